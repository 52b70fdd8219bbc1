#pragma once
// The account list base: every user (frmUsuarioTevan) or every group
// (frmGrupoTevan), active and inactive, with the buttons that open the record
// window (accounts mode) or the grant editor (permissions mode) of a row. The
// menu sets strFormularioDestino and calls BuscarAcciones; the window opened
// reads the list's members in its own load step and, when it closes, puts the
// list back in order with Restaurar.

#include "core/ui/ventanamdi.h"

#include <QString>
#include <QStringList>
#include <QVector>

class QPushButton;

namespace vrd {

class Grilla;

// What tells the user list from the group list.
struct ConfigLista {
    QString nombre;          // the window's name
    QString destinoCuentas;  // record window opened in accounts mode
    QString destinoPermisos; // grant editor opened in permissions mode
    QString tabla, campos, orden;
    QString titulos, anchos;
    QStringList columnasSiNo; // fields shown as "Si"/"No"
    int columnaActivo = 0;    // grid column of the Activo test
    int funcionCuentas = 0, funcionPermisos = 0;
    bool arribaIzquierda = false;
};

class ListaCuentas : public VentanaMdi {
    Q_OBJECT
    Q_PROPERTY(QString strFormularioDestino MEMBER strFormularioDestino)
public:
    explicit ListaCuentas(const ConfigLista &config);

    int intCodFuncion = 0;
    QString strAcciones;
    QString strAccion;
    QString strConexion;
    qint32 intCodigo = 0; // key of the chosen row; 0 for Nuevo
    QString strNombre;    // name of the chosen row
    int intActivo = 0;
    QString strFormularioDestino;
    QString NombreObjeto;

    QPushButton *CmdNuevo;
    QPushButton *cmdEditar;
    QPushButton *cmdEliminar;
    QPushButton *cmdCerrar;
    Grilla *grilla;

    Q_INVOKABLE void BuscarAcciones();
    // Reads the table again into the grid; false when the read failed (the
    // list has then closed itself and must not be touched).
    bool ConstruirGrilla();

    void CmdNuevo_Click();
    void cmdEditar_Click();
    void cmdEliminar_Click();

    // What a window opened from the list does when it closes: the rights again,
    // the grid enabled, no row chosen, no mode; the focus on Nuevo (record
    // windows) or Editar (grant editors).
    void Restaurar(bool focoEnNuevo);

    // The key of data row fila (0 when there is none).
    qint32 ClaveDeFila(int fila) const;

protected:
    void AlCargar() override;

private:
    void Abrir();
    void SinFilasSinBotones();

    ConfigLista m_config;
    QVector<qint32> m_claves;
};

} // namespace vrd
