#include "security/frmusuariotevancambiarcontrasena.h"

#include "core/conexion.h"
#include "core/config.h"
#include "core/guardado.h"
#include "core/mensajes.h"
#include "core/pasarela.h"
#include "core/ui/ajuste.h"
#include "core/ui/colores.h"
#include "core/ui/disposicion.h"
#include "core/ui/errorventana.h"
#include "core/ui/foco.h"
#include "core/ui/medidas.h"
#include "core/ui/registroventana.h"
#include "core/valores.h"
#include "security/politicacuenta.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vrd {

frmUsuarioTevanCambiarContrasena::frmUsuarioTevanCambiarContrasena()
{
    setCaption(QStringLiteral("Cambio de Contraseña"));
    setBorde(Borde::Dialogo);
    Label3 = new QLabel(QStringLiteral("Nueva Clave de Acceso:"), this);
    FijarColorTexto(Label3, 0x80000002);
    txtClaveAcceso = new QLineEdit(this);
    txtClaveAcceso->setObjectName(QStringLiteral("txtClaveAcceso"));
    txtClaveAcceso->setEchoMode(QLineEdit::Password);
    txtClaveAcceso->setMaxLength(kLargoMaximoClave);
    // Every echo character of the longest password in sight at any font,
    // never narrower than drawn.
    AnchoDeCajaLarga(txtClaveAcceso, 3795);
    Label12 = new QLabel(QStringLiteral("Confirma clave:"), this);
    FijarColorTexto(Label12, 0x80000002);
    txtClaveAccesoConfirmada = new QLineEdit(this);
    txtClaveAccesoConfirmada->setObjectName(QStringLiteral("txtClaveAccesoConfirmada"));
    txtClaveAccesoConfirmada->setEchoMode(QLineEdit::Password);
    txtClaveAccesoConfirmada->setMaxLength(kLargoMaximoClave);
    AnchoDeCajaLarga(txtClaveAccesoConfirmada, 3795);
    cmdAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    cmdCerrar = new QPushButton(QStringLiteral("Ce&rrar"), this);
    for (QPushButton *b : {cmdAceptar, cmdCerrar})
        TamanoDeDiseno(b, 1245, 345);
    // Each label on its box's row at any font: placed by position, a label
    // taller at a large font took the row below.
    auto *capa = new QGridLayout(this);
    capa->setContentsMargins(Px(240), Px(240), Px(240), Px(240));
    capa->setHorizontalSpacing(Px(75));
    capa->addWidget(Label3, 0, 0);
    capa->addWidget(txtClaveAcceso, 0, 1);
    capa->addWidget(cmdAceptar, 0, 2);
    capa->addWidget(Label12, 1, 0);
    capa->addWidget(txtClaveAccesoConfirmada, 1, 1);
    capa->addWidget(cmdCerrar, 1, 2);
    capa->setColumnStretch(1, 1);
    capa->setRowStretch(2, 1);
    setBotonPorDefecto(cmdAceptar);
    setTabOrder(txtClaveAcceso, txtClaveAccesoConfirmada);
    setTabOrder(txtClaveAccesoConfirmada, cmdAceptar);
    setTabOrder(cmdAceptar, cmdCerrar);

    connect(cmdAceptar, &QPushButton::clicked, this, [this] { cmdAceptar_Click(); });
    connect(cmdCerrar, &QPushButton::clicked, this, [this] { Unload(); });
}

void frmUsuarioTevanCambiarContrasena::AlCargar()
{
    NombreObjeto = QStringLiteral("frmUsuarioTevanCambiarContraseña");
    Centrar(7785, 1965, 420 + 420 + 400);
    intCodUsuario = Valores().intCodUsuarioActual;
    strConexion = CadenaConexion();
}

void frmUsuarioTevanCambiarContrasena::cmdAceptar_Click()
{
    const QString nueva = txtClaveAcceso->text().trimmed();
    if (nueva != txtClaveAccesoConfirmada->text().trimmed()) {
        MsgBox(QStringLiteral("La Nueva Clave de Acceso Ingresada no coincide con la Clave de Acceso Confirmada."),
               vbOKOnly | vbInformation);
        Foco(txtClaveAcceso);
        return;
    }
    // An empty entry is no new password: stored, it would be a blank one whatever the policy allows.
    if (nueva.isEmpty()) {
        MsgBox(QStringLiteral("Debe ingresar la Nueva Clave de Acceso."), vbOKOnly | vbInformation);
        if (txtClaveAcceso->isEnabled())
            txtClaveAcceso->setFocus();
        return;
    }
    if (nueva.size() > kLargoMaximoClave) {
        MsgBox(MensajeClaveLarga(), vbOKOnly | vbInformation);
        Foco(txtClaveAcceso);
        return;
    }
    PasoVentana(
        this,
        [&] {
            const bool guardada = Guardar(nueva);
            if (guardada)
                MsgBox(QStringLiteral("La contraseña ha sido modificada con éxito."), vbOKOnly | vbInformation);
            // Nothing stored for a cause that passes (the clerk said Cancelar
            // to trying again): the new password typed stays for the next try.
            else if (GuardadoPorReintentar())
                return;
            Unload();
        },
        NombreObjeto);
}

bool frmUsuarioTevanCambiarContrasena::Guardar(const QString &nueva)
{
    auto conexion = AbrirConexion(strConexion);
    return EjecutarGuardado(
        *conexion,
        [&] {
            // Every signed-in user changes its own password: no grant asked.
            UsuarioTevan u;
            u.conConexion = conexion.get();
            return GuardarContrasena(u, intCodUsuario, nueva);
        },
        NombreObjeto, RegistroDeVentana(this, {intCodUsuario}));
}

} // namespace vrd
