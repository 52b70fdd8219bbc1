#pragma once
// Before an item is deleted: do rows of other tables still refer to it? And the
// deactivation of an item's dependent rows, table by table.
//
// It works on a connection of its own, opened from the connection string it is
// given. Tables, conditions and select lists are the program's own texts,
// several of them joined by "|"; outside values go into the conditions as "?"
// with their values beside them (one list of values per condition).

#include "core/conexion.h"

#include <QList>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <memory>

namespace vrd {

class BorradoLogico {
public:
    BorradoLogico();
    ~BorradoLogico();

    QString NombreObjeto;

    void setTablaCO(const QString &Valor) { m_tablaCO = Valor; }
    QString getTablaCO() const { return m_tablaCO; }
    void setCondicionCO(const QString &Valor, const QVariantList &parametros = {})
    {
        m_condicionCO = Valor;
        m_parametrosCO = parametros;
    }
    QString getCondicionCO() const { return m_condicionCO; }
    void setTablas(const QString &Valor) { m_tablas = Valor; }
    QString getTablas() const { return m_tablas; }
    // parametros: the values of the n-th condition's "?" in the n-th list.
    void setCondiciones(const QString &Valor, const QList<QVariantList> &parametros = {})
    {
        m_condiciones = Valor;
        m_parametros = parametros;
    }
    QString getCondiciones() const { return m_condiciones; }
    void setCampos(const QString &Valor) { m_campos = Valor; }
    QString getCampos() const { return m_campos; }
    void setCadenaConexion(const QString &Valor) { m_cadena = Valor; }
    QString getMensajeError() const { return m_mensajeError; }

    // True when the CO table's rows that the CO condition picks could be
    // deleted; the delete is always undone. False with the related-rows message
    // when the database refuses because of related rows.
    bool VerificarCO();
    // True when none of the listed tables has a row that its condition picks.
    bool VerificarCBL();
    // Soft-deletes (the gateway's Eliminar) the rows that each condition picks
    // in its table, in order, through a gateway whose connection the caller has
    // set; stops at the first failure. Opens no transaction of its own.
    template <class Pasarela>
    bool EliminarCascada(Pasarela &objEliminacion)
    {
        return EliminarCascadaCon(
            [&objEliminacion](const QString &tabla, const QString &condicion, const QVariantList &parametros) {
                objEliminacion.strTabla = tabla;
                objEliminacion.strCondicion = condicion;
                objEliminacion.parametros = parametros;
                return objEliminacion.Eliminar();
            });
    }

private:
    using Eliminador = std::function<bool(const QString &, const QString &, const QVariantList &)>;
    bool EliminarCascadaCon(const Eliminador &eliminar);
    // Splits the "|" lists (the select lists too with conCampos); false with
    // the mismatch message when their counts differ.
    bool SepararListas(bool conCampos);
    void AbrirSiHaceFalta();
    // Reports a failure; answer 1 asks for the step again (true).
    bool Reintentar(const ErrorVrd &error);

    QString m_tablaCO, m_condicionCO, m_tablas, m_condiciones, m_campos, m_cadena, m_mensajeError;
    QVariantList m_parametrosCO;
    QList<QVariantList> m_parametros;
    QStringList m_listaTablas, m_listaCondiciones, m_listaCampos;
    std::unique_ptr<Conexion> m_conexion;
};

} // namespace vrd
