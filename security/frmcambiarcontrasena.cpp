/*
 * Lets the signed-in user replace the password, and holds the window open while that change is
 * compulsory. Cargar puts the state back to its start, and the caller then sets blCambiar and
 * strClaveActual before showing the window. Accepting first checks what the two boxes alone can
 * tell; Guardar then does the checks that need the database and the writing in one transaction.
 * The outcome leaves through the dialog's result and two flags, one for a stored change and one
 * for a password already changed elsewhere. closeEvent reads blCambiar and the first flag to
 * decide whether the window may go.
 */
#include "security/frmcambiarcontrasena.h"

#include "core/conexion.h"
#include "core/guardado.h"
#include "core/mensajes.h"
#include "core/pasarela.h"
#include "core/ui/ajuste.h"
#include "core/ui/errorventana.h"
#include "core/ui/foco.h"
#include "core/ui/medidas.h"
#include "core/ui/registroventana.h"
#include "core/valores.h"
#include "security/politicacuenta.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

namespace vrd {

namespace {

const QString kAtencion = QStringLiteral("Atención");

} // namespace

frmCambiarContrasena::frmCambiarContrasena(QWidget *padre) : QDialog(padre)
{
    setWindowTitle(QStringLiteral("Cambiar Contraseña"));
    // CustomizeWindowHint drops the default title bar buttons, so only those named here appear:
    // close, but no minimize or maximize.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    FijarTamanoDiseno(this, 5355, 1425);
    setModal(true);

    lblDestinatario = new QLabel(QStringLiteral("Contraseña Nueva:"), this);
    Ubicar(lblDestinatario, 120, 255, 1455, 255);
    txtContrasenaNueva = new QLineEdit(this);
    txtContrasenaNueva->setObjectName(QStringLiteral("txtContrasenaNueva"));
    txtContrasenaNueva->setEchoMode(QLineEdit::Password);
    // Wide enough for every echo character of the longest password, which
    // the box does not cut: a longer one pasted is refused with a message.
    LargoDeSuValor(txtContrasenaNueva, kLargoMaximoClave);
    Ubicar(txtContrasenaNueva, 1800, 240, 3375, 285);
    Label1 = new QLabel(QStringLiteral("Confirmar Contraseña:"), this);
    Ubicar(Label1, 120, 615, 1695, 255);
    txtContrasenaConfirma = new QLineEdit(this);
    txtContrasenaConfirma->setObjectName(QStringLiteral("txtContrasenaConfirma"));
    txtContrasenaConfirma->setEchoMode(QLineEdit::Password);
    LargoDeSuValor(txtContrasenaConfirma, kLargoMaximoClave);
    Ubicar(txtContrasenaConfirma, 1800, 600, 3375, 285);
    cmdAceptar = new QPushButton(QStringLiteral("Aceptar"), this);
    cmdAceptar->setDefault(true);
    Ubicar(cmdAceptar, 2520, 960, 1215, 375);
    cmdCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    Ubicar(cmdCancelar, 3960, 960, 1215, 375);
    setTabOrder(txtContrasenaNueva, txtContrasenaConfirma);
    setTabOrder(txtContrasenaConfirma, cmdAceptar);
    setTabOrder(cmdAceptar, cmdCancelar);

    connect(cmdAceptar, &QPushButton::clicked, this, [this] { cmdAceptar_Click(); });
    // close() and not reject(): the button has to pass through closeEvent, which holds the window
    // while the change is compulsory.
    connect(cmdCancelar, &QPushButton::clicked, this, [this] { close(); });
}

// Call it before setting strClaveActual as well as blCambiar, since both are reset here. clear()
// leaves strClaveActual null, which Guardar takes as "do not compare with the stored password".
void frmCambiarContrasena::Cargar()
{
    NombreObjeto = QStringLiteral("frmCambiarContraseña");
    blCambiar = false;
    blContrasenaCambiada = false;
    m_cambiadaEnOtraEstacion = false;
    strClaveActual.clear();
}

void frmCambiarContrasena::cmdAceptar_Click()
{
    if (Valores().intCodUsuarioActual == 0) {
        MsgBox(QStringLiteral("Para cambiar la contraseña de iniciar sesión."), vbOKOnly | vbInformation, kAtencion);
        return;
    }
    // The texts are compared as typed, blanks included: "abc" and "abc " are refused as different
    // although both would be stored as "abc".
    if (txtContrasenaNueva->text() != txtContrasenaConfirma->text()) {
        MsgBox(QStringLiteral("La Contraseña Nueva difiere de la Confirmación de Contraseña, por favor corrijalas."),
               vbOKOnly | vbInformation, kAtencion);
        Foco(txtContrasenaNueva);
        return;
    }
    // A longer one could be stored but never typed into the sign-in.
    if (txtContrasenaNueva->text().trimmed().size() > kLargoMaximoClave) {
        MsgBox(MensajeClaveLarga(), vbOKOnly | vbInformation, kAtencion);
        Foco(txtContrasenaNueva);
        return;
    }
    PasoVentana(this, [this] { Guardar(); });
}

// The checks run inside the save, after the user's row is locked, so that what they read of that
// row still holds when the new password is written. The step returning false undoes the save; a
// read that fails leaves rechazo empty, and then no box is shown from here.
void frmCambiarContrasena::Guardar()
{
    using P = PoliticaCuenta;
    // What is stored is what the sign-in compares: the text without blanks at its ends.
    const QString nueva = txtContrasenaNueva->text().trimmed();
    const qint32 codigo = Valores().intCodUsuarioActual;
    auto conexion = AbrirConexion();
    // A refusal is recorded by the save and shown once it rolled back: no box
    // waits with the transaction open.
    QString rechazo;
    QString tituloRechazo;
    bool ajena = false;
    const bool guardada = EjecutarGuardado(
        *conexion,
        [&] {
            // Were the step run again, a refusal left from the earlier run would otherwise be
            // shown for the later one.
            rechazo.clear();
            tituloRechazo.clear();
            ajena = false;
            // Returns false so that "return rechazar(...)" both notes the message and ends the
            // step without storing.
            auto rechazar = [&](const QString &mensaje, const QString &titulo = QString()) {
                rechazo = mensaje;
                tituloRechazo = titulo;
                return false;
            };
            UsuarioTevan u;
            u.conConexion = conexion.get();
            // The user's row stays locked to the commit: a change at another
            // workstation either ended before (and is seen here) or waits.
            u.strTabla = QStringLiteral("USUARIOSVORDANES");
            u.strCamposTabla = QStringLiteral("ni_codusuario");
            u.strCondicion = QStringLiteral("ni_codusuario = ?");
            u.strOrden.clear();
            u.parametros = {codigo};
            if (!u.SeleccionBloqueada())
                return false;
            // isNull and not isEmpty: a blank password proved at the sign-in is empty but not
            // null, and must still be compared.
            if (!strClaveActual.isNull()) {
                if (!Seleccionar(u, QStringLiteral("USUARIOSVORDANES"), QStringLiteral("ni_codusuario"),
                                 QStringLiteral("ni_codusuario = ? AND vch_password = ?"), {codigo, strClaveActual}))
                    return false;
                // The user's row was found and locked above, so no row here means that its
                // password is no longer strClaveActual.
                if (u.regCampos->Eof()) {
                    ajena = true;
                    return rechazar(QStringLiteral("La contraseña ya fue modificada desde otra estación de trabajo. "
                                                   "Ingrese nuevamente con la contraseña nueva."),
                                    kAtencion);
                }
            }

            QDate fechaServidor;
            ClaveUsuario clave;
            if (!LeerFechaServidor(u, &fechaServidor) || !LeerClaveUsuario(u, codigo, &clave))
                return false;
            if (clave.noCambiar)
                return rechazar(QStringLiteral("La contraseña no puede ser modificada por políticas de seguridad."));

            PoliticaCuenta politica;
            if (!LeerPoliticaCuenta(u, &politica))
                return false;
            if (!politica.Marcada(P::CambioInmediato)) {
                // The wait is counted from the date read over the connection, not from this
                // workstation's clock. A result of 3 refuses with "dentro de 3 días"; 0 or less
                // lets the change go on.
                const qint64 espera = clave.DiasHasta(fechaServidor, politica.Numero(P::CambioCantDias));
                if (espera >= 1)
                    return rechazar(QStringLiteral("La contraseña puede ser modificada dentro de ") +
                                        QString::number(espera) + QStringLiteral(" días."),
                                    kAtencion);
            }
            if (politica.Numero(P::ClaveEnBlanco) == 0) {
                // Without blank passwords an empty one could never sign in again.
                const qint64 exigido = std::max<qint64>(politica.Numero(P::AlMenosCantCaract), 1);
                if (nueva.size() < exigido)
                    return rechazar(QStringLiteral("La contraseña debe tener al menos ") + QString::number(exigido) +
                                    QStringLiteral(" caracteres."));
            }

            if (!Seleccionar(u, QStringLiteral("USUARIOSVORDANES"), QStringLiteral("ni_codusuario"),
                             QStringLiteral("ni_codusuario = ? AND VCH_PASSWORD = ?"), {codigo, nueva}))
                return false;
            // A row found means that the user already has this password.
            if (!u.regCampos->Eof())
                return rechazar(QStringLiteral("La contraseña nueva debe ser distinta de la actual."));

            // The new password, and the end of the obligation to change it.
            ApartarIngresoDeLaRelectura();
            // Both writes belong to the same transaction: if either fails, the password and the
            // mark that forces its change both stay as they were.
            bool cambiada = GuardarContrasena(u, codigo, nueva);
            if (cambiada) {
                // Twelve positions, of which only the last is filled; the others stay null
                // strings.
                QStringList valores(12);
                valores[11] = QStringLiteral("0"); // ni_debecambiarpass
                u.propiedades = ValoresDeTextos(valores);
                cambiada = u.Modificar();
            }
            if (!cambiada)
                return rechazar(QStringLiteral("Ha ocurrido un error al intentar modificar la contraseña."));
            return true;
        },
        NombreObjeto, RegistroDeVentana(this));
    // The connection is released before any box waits for the user.
    conexion.reset();
    if (!guardada) {
        if (!rechazo.isEmpty())
            MsgBox(rechazo, vbOKOnly | vbInformation, tituloRechazo);
        // Nothing is left to change here: the sign-in asks again.
        if (ajena) {
            m_cambiadaEnOtraEstacion = true;
            // Ends the obligation, so that closeEvent would no longer hold the window.
            blCambiar = false;
            done(QDialog::Rejected);
        }
        return;
    }
    // Set before the box and accept(), since closeEvent lets a compulsory change go only once this
    // is true.
    blContrasenaCambiada = true;
    MsgBox(QStringLiteral("La contraseña ha sido modificada con éxito."), vbOKOnly | vbInformation);
    accept();
}

// Reached from Cancelar and from the title bar's button. While a compulsory change is pending, any
// answer but No keeps the window open, and No ends the program.
void frmCambiarContrasena::closeEvent(QCloseEvent *evento)
{
    if (blCambiar && !blContrasenaCambiada) {
        if (MsgBox(
                QStringLiteral("Debe cambiar la contraseña. Si desea salir del sistema TEVAN presiona el botón -No-."),
                vbYesNo | vbInformation, kAtencion) != vbNo) {
            evento->ignore();
            return;
        }
        TerminarPrograma(0);
    }
    evento->accept();
    done(QDialog::Rejected);
}

// QDialog answers Esc with reject(), which hides the window without asking closeEvent, so the key
// is consumed here. Other keys go on to QDialog, where Enter presses the default button,
// cmdAceptar.
void frmCambiarContrasena::keyPressEvent(QKeyEvent *evento)
{
    // Esc is no way out of this window.
    if (evento->key() == Qt::Key_Escape && evento->modifiers() == Qt::NoModifier) {
        evento->accept();
        return;
    }
    QDialog::keyPressEvent(evento);
}

} // namespace vrd
