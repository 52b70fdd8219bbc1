#pragma once
// The table gateway: the one way every window reads and writes the database.
//
//   auto con = AbrirConexion();                  // each step its own connection
//   Prestacion p;
//   p.conConexion = con.get();
//   p.strTabla = "AMBULATORIO";
//   p.strCamposTabla = "*";
//   p.strCondicion = "id_beneficio = ? AND id_parentesco = ?";
//   p.parametros = {beneficio, parentesco};      // typed text never goes into the SQL text
//   if (!p.Seleccion()) return;                  // the failure has been reported already
//   for (auto &rs = *p.regCampos; !rs.Eof(); rs.MoveNext()) ... rs["f_atencion"].Texto() ...
//
// Writes take one row's values in strPropiedades, joined by "¤" (U+00A4) in the
// table's physical column order, and bind them as typed parameters after
// converting each text to its column's type. They run inside the caller's
// transaction (see Transaccion in conexion.h): the gateway never begins, commits
// or rolls back. Every method reports its own failure through ManejarError and
// returns false, or -1 for counts and maxima; callers only test the result.
//
// Prestacion is the reference; Red, Npostal, Cuit, Cuenta, UsuarioTevan and
// GrupoTevan are the same body with their own rules (which methods exist, how
// "null" and empty values are read, where value 0 lands, who makes the key).

#include "core/conexion.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace vrd {

inline constexpr QChar kSeparador = QChar(0x00A4); // "¤"

// Splits a row value list at every "¤": two in a row enclose an empty value,
// one at the end adds a last empty value, an empty list holds no values.
QStringList SepararValores(const QString &propiedades);

// Joins values into a row value list.
QString UnirValores(const QStringList &valores);

class PasarelaBase {
public:
    virtual ~PasarelaBase();

    QString strPropiedades;
    QString strTabla;
    QString strCamposTabla;
    QString strCampoCodigo;
    QString strCondicion;
    QString strOrden;
    QString strError;
    // Values bound to the "?" placeholders that the caller wrote in strTabla,
    // strCamposTabla, strCondicion and strOrden, in the order they stand in the
    // statement. For updates they follow the row's own values.
    QVariantList parametros;
    Conexion *conConexion = nullptr;
    RecordsetPtr regCampos;
    QString NombreObjeto;

protected:
    struct Reglas;
    PasarelaBase(const Reglas &reglas, const QString &nombreObjeto);

    qint32 Maximo();
    qint32 MaximoC();
    bool Seleccion();
    bool Insertar();
    bool Eliminar();
    bool Eliminar2();
    bool Eliminar3();
    bool EliminarFisico();
    bool Modificar();
    bool VerificoCampos();
    bool InsertarRelacion();
    bool ModificarRelacion();
    qint32 CantRegistros();
    qint32 CantRegistrosC(const QString &condi, const QVariantList &parametrosCondicion = {});
    qint32 CantRegistrosClave(const QString &clave, const QString &condi,
                              const QVariantList &parametrosCondicion = {});

    bool m_emulacion = false;

private:
    const Reglas *m_reglas;
};

} // namespace vrd
