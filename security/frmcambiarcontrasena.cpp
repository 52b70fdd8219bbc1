#include "security/frmcambiarcontrasena.h"

#include "core/config.h"
#include "core/conexion.h"
#include "core/mensajes.h"
#include "core/pasarela.h"
#include "core/ui/errorventana.h"
#include "core/ui/medidas.h"
#include "core/ui/reloj.h"
#include "core/valores.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <algorithm>
#include <optional>

namespace vrd {

namespace {

const QString kAtencion = QStringLiteral("Atención");

void Ubicar(QWidget *control, int izquierda, int arriba, int ancho, int alto)
{
    control->setGeometry(Px(izquierda), Px(arriba), Px(ancho), Px(alto));
}

} // namespace

frmCambiarContrasena::frmCambiarContrasena(QWidget *padre) : QDialog(padre)
{
    setWindowTitle(QStringLiteral("Cambiar Contraseña"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(Px(5355), Px(1425));
    setModal(true);

    lblDestinatario = new QLabel(QStringLiteral("Contraseña Nueva:"), this);
    Ubicar(lblDestinatario, 120, 255, 1455, 255);
    txtContrasenaNueva = new QLineEdit(this);
    txtContrasenaNueva->setEchoMode(QLineEdit::Password);
    Ubicar(txtContrasenaNueva, 1800, 240, 3375, 285);
    Label1 = new QLabel(QStringLiteral("Confirmar Contraseña:"), this);
    Ubicar(Label1, 120, 615, 1695, 255);
    txtContrasenaConfirma = new QLineEdit(this);
    txtContrasenaConfirma->setEchoMode(QLineEdit::Password);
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
    connect(cmdCancelar, &QPushButton::clicked, this, [this] { close(); });
}

void frmCambiarContrasena::Cargar()
{
    NombreObjeto = QStringLiteral("frmCambiarContraseña");
    blCambiar = false;
    blContrasenaCambiada = false;
}

void frmCambiarContrasena::cmdAceptar_Click()
{
    if (intCodUsuarioActual == 0) {
        MsgBox(QStringLiteral("Para cambiar la contraseña de iniciar sesión."), vbOKOnly | vbInformation, kAtencion);
        return;
    }
    if (txtContrasenaNueva->text() != txtContrasenaConfirma->text()) {
        MsgBox(QStringLiteral("La Contraseña Nueva difiere de la Confirmación de Contraseña, por favor corrijalas."),
               vbOKOnly | vbInformation, kAtencion);
        if (txtContrasenaNueva->isEnabled())
            txtContrasenaNueva->setFocus();
        return;
    }
    PasoVentana(this, [this] { Guardar(); });
}

void frmCambiarContrasena::Guardar()
{
    // What is stored is what the sign-in compares: the text without blanks at its ends.
    const QString nueva = txtContrasenaNueva->text().trimmed();
    const qint32 codigo = intCodUsuarioActual;
    auto conexion = AbrirConexion(CadenaConexion());
    std::optional<Transaccion> t(std::in_place, *conexion);
    UsuarioTevan u;
    u.conConexion = conexion.get();

    if (!Seleccionar(u, QStringLiteral("DUAL"), strFuncionFechaSql.isEmpty() ? QStringLiteral("curdate()") : strFuncionFechaSql,
              QString()))
        return;
    const QDate fechaServidor = u.regCampos->Eof() ? QDate() : u.regCampos->Fields(0).Fecha();

    if (!Seleccionar(u, QStringLiteral("USUARIOSVORDANES"),
              QStringLiteral("ni_nocambiarpass, ni_novencepass, DA_FECHAALTA, DA_FECHACAMBIOPASS"),
              QStringLiteral("ni_codusuario = ?"), {codigo}))
        return;
    bool noCambiar = false;
    QDate alta, cambio;
    if (!u.regCampos->Eof()) {
        const Recordset &fila = *u.regCampos;
        noCambiar = fila.Fields(QStringLiteral("ni_nocambiarpass")).Entero() == 1;
        alta = fila.Fields(2).Fecha();
        cambio = fila.Fields(3).Fecha();
    }
    if (noCambiar) {
        t.reset();
        MsgBox(QStringLiteral("La contraseña no puede ser modificada por políticas de seguridad."),
               vbOKOnly | vbInformation);
        return;
    }

    if (!Seleccionar(u, QStringLiteral("POLITICAS_CUENTAS"),
              QStringLiteral("ni_claveenblanco, ni_almenoscantcaract, ni_cambioinmediato,ni_cambiocantdias"), QString()))
        return;
    qint64 blancoPermitido = 0, minimo = 0, edadMinima = 0;
    bool inmediato = false;
    if (!u.regCampos->Eof()) {
        const Recordset &p = *u.regCampos;
        blancoPermitido = p.Fields(QStringLiteral("ni_claveenblanco")).Entero();
        minimo = p.Fields(QStringLiteral("ni_almenoscantcaract")).Entero();
        inmediato = !p.Fields(2).IsNull() && p.Fields(2).Entero() == 1;
        edadMinima = p.Fields(3).Entero();
    }

    if (!inmediato) {
        const QDate base = cambio.isValid() ? cambio : alta.isValid() ? alta : Hoy();
        const qint64 espera = fechaServidor.daysTo(base.addDays(edadMinima));
        if (espera >= 1) {
            t.reset();
            MsgBox(QStringLiteral("La contraseña puede ser modificada dentro de ") + QString::number(espera) +
                       QStringLiteral(" días."),
                   vbOKOnly | vbInformation, kAtencion);
            return;
        }
    }
    if (blancoPermitido == 0) {
        // Without blank passwords an empty one could never sign in again.
        const qint64 exigido = std::max<qint64>(minimo, 1);
        if (nueva.size() < exigido) {
            t.reset();
            MsgBox(QStringLiteral("La contraseña debe tener al menos ") + QString::number(exigido) +
                       QStringLiteral(" caracteres."),
                   vbOKOnly | vbInformation);
            return;
        }
    }

    if (!Seleccionar(u, QStringLiteral("USUARIOSVORDANES"), QStringLiteral("ni_codusuario"),
              QStringLiteral("ni_codusuario = ? AND VCH_PASSWORD = ?"), {codigo, nueva}))
        return;
    if (!u.regCampos->Eof()) {
        t.reset();
        MsgBox(QStringLiteral("La contraseña nueva debe ser distinta de la actual."), vbOKOnly | vbInformation);
        return;
    }

    // The new password, and the end of the obligation to change it.
    u.strTabla = QStringLiteral("USUARIOSVORDANES");
    u.strCamposTabla.clear();
    u.strCondicion = QStringLiteral("ni_codusuario = ?");
    u.parametros = {codigo};
    bool guardada = u.ActualizarContrasena(nueva, TextoFecha(fechaServidor));
    if (guardada) {
        QStringList valores(12);
        valores[11] = QStringLiteral("0"); // ni_debecambiarpass
        u.strPropiedades = UnirValores(valores);
        guardada = u.Modificar();
    }
    if (!guardada) {
        t.reset();
        MsgBox(QStringLiteral("Ha ocurrido un error al intentar modificar la contraseña."), vbOKOnly | vbInformation);
        return;
    }
    t->Commit();
    t.reset();
    conexion.reset();
    blContrasenaCambiada = true;
    MsgBox(QStringLiteral("La contraseña ha sido modificada con éxito."), vbOKOnly | vbInformation);
    accept();
}

void frmCambiarContrasena::closeEvent(QCloseEvent *evento)
{
    if (blCambiar && !blContrasenaCambiada) {
        if (MsgBox(QStringLiteral("Debe cambiar la contraseña. Si desea salir del sistema TEVAN presiona el botón -No-."),
                   vbYesNo | vbInformation, kAtencion) != vbNo) {
            evento->ignore();
            return;
        }
        TerminarPrograma(0);
    }
    evento->accept();
    done(QDialog::Rejected);
}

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
