#pragma once
// The record of one user group with its member users: created ("Nuevo"),
// changed ("Editar") or deactivated with its grants and memberships
// ("Eliminar"). Opened only from the group list, whose mode and key it copies
// when it loads. Only active users that are not the default user are listed,
// and only the memberships of listed users change. An edit writes nothing
// when another workstation changed the group's shown columns, or the
// memberships of the listed users, since the window read them.

#include "core/registroleido.h"
#include "core/ui/ventanamdi.h"

#include <QList>
#include <QPointer>
#include <QSize>
#include <QString>

class QCheckBox;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace vrd {

class Lista;
class ListaCuentas;
class Recordset;

class frmGrupoTevanABM : public VentanaMdi {
    Q_OBJECT
public:
    frmGrupoTevanABM();

    QString strAccion;
    qint32 intCodGrupo = 0;
    QString strConexion;
    QString NombreObjeto;

    QLineEdit *txtNombreGrupo;
    QLineEdit *txtDescripcion;
    QCheckBox *chkDefault;
    QCheckBox *chkActivo;
    QCheckBox *chkCuentaDeshabilitada;
    Lista *lstMiembros;
    Lista *lstNoMiembros;
    QPushButton *cmdAgregar;
    QPushButton *cmdQuitar;
    QPushButton *cmdAceptar;
    QPushButton *cmdBuscar;
    QPushButton *cmdCerrar;
    QToolButton *Image1;

    void TraerUsuariosMiembros();
    void TraerUsuariosTevan();

    void cmdAceptar_Click();
    void cmdBuscar_Click();

    int GrupoDefault() const { return intGrupoDefault; }

protected:
    void AlCargar() override;
    void AlDescargar() override;

private:
    void LimpiarFormulario();
    void HabilitarEdicion(bool habilitar);
    void CargarGrupo(Recordset &rs);
    QString ValidarDatosGrupo();
    void TraerUsuarios(Lista *lista, bool miembros);
    void AlDesmarcarDefault();
    bool GuardarNuevo(const QStringList &valores);
    bool GuardarEdicion(const QStringList &valores);
    bool GuardarEliminacion();
    bool ReconstruirLista();

    int intGrupoDefault = 0;
    QPointer<ListaCuentas> m_lista;
    // The group's shown columns and its listed members, as read.
    RegistroLeido m_leido;
    QList<qint32> m_miembrosLeidos;
};

// Moves the chosen entries of one list to the end of another, in their order.
void MoverElegidos(Lista *origen, Lista *destino);

// The members and the non-members side by side from row fila of the grid on:
// each list under its caption, as wide as its longest name and the design's
// size (twips) at least, the arrows (agregar, quitar) between them.
void DisponerMiembros(QGridLayout *rejilla, int fila, const QString &rotuloMiembros, Lista *miembros,
                      const QString &rotuloNoMiembros, Lista *noMiembros, QPushButton *agregar, QPushButton *quitar,
                      QSize listaTwips, QSize flechaTwips);

} // namespace vrd
