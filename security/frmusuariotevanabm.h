#pragma once
// The record of one user account: created ("Nuevo"), changed ("Editar") or
// deactivated with its grants and memberships ("Eliminar"). Opened only from
// the user list, whose mode and key it copies when it loads. The password
// stays clear text in the shared security tables; it is never shown (the
// boxes echo "*") and is written only when the box no longer holds the stored
// text. The window keeps what it read of the account for the edit's check
// against another administrator's change; of the password it keeps a digest
// only.

#include "core/registroleido.h"
#include "core/ui/ventanamdi.h"

#include <QByteArray>
#include <QPointer>
#include <QString>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace vrd {

class CajaMascara;
class Combo;
class ListaCuentas;

class frmUsuarioTevanABM : public VentanaMdi {
    Q_OBJECT
public:
    frmUsuarioTevanABM();

    QString strAccion;
    QString strConexion;
    qint32 intCodUsuario = 0;
    QString NombreObjeto;

    QLineEdit *txtNombreUsuario;
    QLineEdit *txtApellidoNombre;
    Combo *cboTipoIdentidad;
    QLineEdit *txtNumero;
    QLineEdit *txtClaveAcceso;
    QLineEdit *txtClaveAccesoConfirmada;
    QCheckBox *chkDefault;
    QCheckBox *chkActivo;
    QGroupBox *fraSeguridad;
    QCheckBox *chkDebeCambiar;
    QCheckBox *chkNoPuedeCambiar;
    QCheckBox *chkClaveNuncaVence;
    QCheckBox *chkCuentaDeshabilitada;
    QCheckBox *chkCuentaBloqueada;
    QCheckBox *chkPermisosPropios;
    QGroupBox *fraLogs;
    CajaMascara *txtFechaAlta;
    QToolButton *imgFechaAlta;
    QLineEdit *txtFechaCambioClave;
    QLineEdit *txtFechaPrimerLogueo;
    QLineEdit *txtFechaUltimoLogueo;
    QLineEdit *txtCantidadLogueos;
    QGroupBox *fraConexion;
    QCheckBox *chkSi;
    QCheckBox *chkNo;
    QLineEdit *txtNroIP;
    QLineEdit *txtEstado;
    QPushButton *cmdAceptar;
    QPushButton *cmdCerrar;
    QPushButton *cmdBuscar;
    QPushButton *Cmd_Re;
    QPushButton *cmdGrupos;
    QPushButton *cmdPermisos;
    QToolButton *Image1;

    bool CargarCombosUsuario();
    void LimpiarDatosUsuario();
    void HabilitarDatosUsuario(bool blHabilitar);
    QString ValidarDatosUsuario();

    void cmdAceptar_Click();
    void cmdBuscar_Click();
    void Cmd_Re_Click();
    void cmdGrupos_Click();
    void cmdPermisos_Click();
    void txtFechaAlta_LostFocus();

    int UsuarioDefault() const { return intUsuarioDefault; }

protected:
    void AlCargar() override;
    void AlDescargar() override;

private:
    void ArmarMarcoSeguridad();
    void ArmarMarcoLogs();
    void ArmarMarcoConexion();
    void Disponer();
    void CargarDatosUsuario(class Recordset &rs);
    void AlMarcar(QCheckBox *casilla);
    bool GuardarNuevo(const QString &tipo, const QString &fechaAlta);
    bool GuardarEdicion(const QString &tipo, const QString &fechaAlta);
    bool GuardarEliminacion();
    void ReconstruirLista();

    int intUsuarioDefault = 0;
    // A password's digest: what the window keeps of the stored one.
    static QByteArray HuellaClave(const QString &clave);

    QByteArray m_huellaClave = HuellaClave(QString());
    bool m_bloqueadaCargada = false; // the lock tick as read, to tell the administrator's change
    // A new password an edit of this window wrote, its save left unknown and
    // learnt stored later (m_huellaClave is its digest): never told as
    // saved, it is written again by the next save, over a row that must
    // still hold it; one another workstation stored since refuses that save.
    bool m_claveSinConfirmar = false;
    // The columns an edit writes, as read (or as the last save left them).
    RegistroLeido m_leido;
    QPointer<ListaCuentas> m_lista;
};

} // namespace vrd
