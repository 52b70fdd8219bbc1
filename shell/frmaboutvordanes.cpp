/*
 * Lays out a dialog of labels, a two-tone rule and two buttons, and leaves the version texts empty
 * until the window loads. AlCargar then fills them from the version block, so the constructor must
 * have created the labels first. Aceptar unloads the window, which leads to AlDescargar;
 * Información... runs StartSysInfo, which looks for a program in the registry or on the
 * workstation and shows a message when none could be started.
 */
#include "shell/frmaboutvordanes.h"

#include "core/archivos.h"
#include "core/config.h"
#include "core/mensajes.h"
#include "core/ui/servicios.h"
#include "shell/dibujos.h"
#include "shell/mdiformprincipal.h"
#include "shell/programasexternos.h"
#include "shell/version.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vrd {

namespace {
// The label starts without text, and mouse selection lets the user copy what is put in it later.
// With ajustar, long texts wrap over several lines. padre owns the label.
QLabel *Etiqueta(QWidget *padre, const QString &nombre, bool ajustar = false)
{
    auto *l = new QLabel(padre);
    l->setObjectName(nombre);
    l->setWordWrap(ajustar);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

// A rule made of a frame with no shape, so its background is all that shows: autoFillBackground
// has to be on for the palette's Window colour to be painted.
QFrame *Linea(QWidget *padre, const QColor &color, int grosor)
{
    auto *l = new QFrame(padre);
    l->setFrameShape(QFrame::NoFrame);
    l->setFixedHeight(grosor);
    l->setAutoFillBackground(true);
    QPalette paleta = l->palette();
    paleta.setColor(QPalette::Window, color);
    l->setPalette(paleta);
    return l;
}

bool Iniciar(const QString &programa)
{
    PedidoPrograma pedido;
    pedido.programa = programa;
    pedido.estado = EstadoVentanaPrograma::Normal;
    return EjecutarPrograma(pedido);
}
} // namespace

frmAboutVordanes::frmAboutVordanes()
{
    setObjectName(QStringLiteral("frmAboutVordanes"));
    setBorde(Borde::Dialogo);
    Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setPixmap(DibujoLogo(QSize(56, 56)));
    Picture1->setFixedSize(56, 56);
    lblTitle = Etiqueta(this, QStringLiteral("lblTitle"));
    QFont titulo(QStringLiteral("Bookman Old Style"));
    titulo.setStyleHint(QFont::Serif);
    // This list replaces the single family given above and is tried in order; the serif hint
    // guides the choice when none of the three is installed.
    titulo.setFamilies(
        {QStringLiteral("Bookman Old Style"), QStringLiteral("URW Bookman"), QStringLiteral("DejaVu Serif")});
    titulo.setPointSizeF(15.75);
    titulo.setBold(true);
    lblTitle->setFont(titulo);
    QPalette rojo = lblTitle->palette();
    rojo.setColor(QPalette::WindowText, colores::kBordo);
    lblTitle->setPalette(rojo);
    lblVersion = Etiqueta(this, QStringLiteral("lblVersion"));
    lblDescription = Etiqueta(this, QStringLiteral("lblDescription"), true);
    lblCompany = Etiqueta(this, QStringLiteral("lblCompany"));
    QFont negrita = lblCompany->font();
    negrita.setBold(true);
    lblCompany->setFont(negrita);
    lblTrademark = Etiqueta(this, QStringLiteral("lblTrademark"), true);
    lblDisclaimer = Etiqueta(this, QStringLiteral("lblDisclaimer"), true);
    Line1[0] = Linea(this, colores::kBordo, 2);
    Line1[1] = Linea(this, Qt::white, 1);
    cmdOK = new QPushButton(QStringLiteral("Aceptar"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdSysInfo = new QPushButton(QStringLiteral("&Información..."), this);
    cmdSysInfo->setObjectName(QStringLiteral("cmdSysInfo"));

    auto *capa = new QVBoxLayout(this);
    capa->setContentsMargins(5, 5, 8, 6);
    auto *cabecera = new QHBoxLayout;
    cabecera->addWidget(Picture1, 0, Qt::AlignTop);
    cabecera->addSpacing(8);
    auto *identidad = new QVBoxLayout;
    identidad->setSpacing(2);
    for (QLabel *l : {lblTitle, lblVersion, lblDescription, lblCompany})
        identidad->addWidget(l);
    cabecera->addLayout(identidad, 1);
    capa->addLayout(cabecera);
    capa->addSpacing(6);
    capa->addWidget(lblDisclaimer);
    capa->addWidget(lblTrademark);
    capa->addStretch(1);
    capa->addWidget(Line1[0]);
    // Applies to the whole column, items already added included, not just to those that follow.
    capa->setSpacing(4);
    capa->addWidget(Line1[1]);
    auto *botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(cmdSysInfo);
    botones->addWidget(cmdOK);
    capa->addLayout(botones);

    // One button takes both roles, so Esc closes the window just as Aceptar does.
    setBotonPorDefecto(cmdOK);
    setBotonCancelar(cmdOK);
    // Not the style's default button: its outline would look the same with
    // the focus as without it, and Enter presses the focused button here
    // (Información... once the clerk is on it), which the outline marks.
    connect(cmdOK, &QPushButton::clicked, this, [this] { Unload(); });
    connect(cmdSysInfo, &QPushButton::clicked, this, [this] { StartSysInfo(); });
}

void frmAboutVordanes::AlCargar()
{
    Dimensionar(5775, 4110);
    Mover(2115, 1935);
    const BloqueVersion &v = VersionDelPrograma();
    setCaption(QStringLiteral("Acerca de ") + v.producto);
    lblTitle->setText(v.producto);
    lblVersion->setText(QStringLiteral("Versión ") + VersionPrograma());
    lblDescription->setText(v.descripcion);
    lblCompany->setText(v.empresa);
    lblTrademark->setText(v.marcas);
    lblDisclaimer->setText(v.comentarios);
}

void frmAboutVordanes::AlDescargar()
{
    // Existente() can give null, and then there is no panel to clear.
    if (MDIFormPrincipal *principal = MDIFormPrincipal::Existente())
        principal->EscribirPanelUsuario(QString());
}

// The lookups decide which branch runs: the second key is read only when the first gives no value,
// and the workstation's tool is asked for only when neither key serves. A program that is found
// but does not start leads to the message, not to the next source.
void frmAboutVordanes::StartSysInfo()
{
    QString ruta;
    if (GetKeyValue(RaizRegistro::MaquinaLocal, QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO"),
                    QStringLiteral("PATH"), ruta)) {
        if (Iniciar(ruta))
            return;
    } else if (GetKeyValue(RaizRegistro::MaquinaLocal, QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location"),
                           QStringLiteral("MSINFO"), ruta) &&
               ExisteArchivo(ruta + QStringLiteral("\\MSINFO32.EXE"))) {
        // This value is a folder, while the first key's is started as it stands: C:\Info becomes
        // C:\Info\MSINFO32.EXE.
        if (Iniciar(ruta + QStringLiteral("\\MSINFO32.EXE")))
            return;
    } else {
        // This workstation's own tool, when one is installed.
        const QString programa = ProgramaInformacionSistema();
        if (!programa.isEmpty() && Iniciar(programa))
            return;
    }
    MsgBox(QStringLiteral("La información del Sistema no está disponible en este momento"), vbOKOnly);
}

} // namespace vrd
