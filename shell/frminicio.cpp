/*
 * Draws the start panel and turns each click into the opening of a window. The constructor pairs
 * every button but the exit with a Destino, and Abrir takes that record through a fixed sequence:
 * the grant in ReglaDerechos, then the working provider in ReglaPrestador where the record asks
 * for one, then the opening by name. The provider is read from the shared working values, so an
 * assignment made elsewhere counts at the next click. A refused check can also unload a window
 * that is already open, found by VentanaAbierta. The exit button has its own path, which signs the
 * user out before the program ends.
 */
#include "shell/frminicio.h"

#include "core/config.h"
#include "core/mensajes.h"
#include "core/ui/disposicion.h"
#include "core/ui/errorventana.h"
#include "core/ui/medidas.h"
#include "core/ui/utilidades.h"
#include "core/ui/ventanaspornombre.h"
#include "core/valores.h"
#include "security/funciones.h"
#include "security/permisos.h"
#include "shell/dibujos.h"
#include "shell/salida.h"

#include <QFocusEvent>
#include <QLabel>
#include <QPushButton>

namespace vrd {

namespace {
// Design units, not pixels: the constructor converts them with Px, while Centrar receives them
// unconverted.
constexpr int kAncho = 6135;
constexpr int kAlto = 5295;

// The open instance of a window given by its name, if any (nothing is created).
VentanaMdi *VentanaAbierta(const QString &nombre)
{
    for (VentanaMdi *v : VentanasAbiertas()) {
        // The class name carries its namespace: "vrd::FrmInicio" is cut after its last colon to
        // "FrmInicio". Without a colon lastIndexOf gives -1, and mid(0) keeps the whole name.
        QString clase = QString::fromLatin1(v->metaObject()->className());
        clase = clase.mid(clase.lastIndexOf(QLatin1Char(':')) + 1);
        // Either name will do and case is ignored, since the names in the Destino table mix "Frm"
        // and "frm".
        if (v->objectName().compare(nombre, Qt::CaseInsensitive) == 0 ||
            clase.compare(nombre, Qt::CaseInsensitive) == 0)
            return v;
    }
    return nullptr;
}

// The caption is never set as the button's text: it goes into the drawing, the tooltip and the
// accessible name. Position and height are in design units, relative to the parent.
QPushButton *Boton(QWidget *padre, const QString &nombre, const QString &rotulo, int izquierda, int arriba, int alto,
                   const QColor &acento)
{
    auto *b = new QPushButton(padre);
    b->setObjectName(nombre);
    b->setToolTip(rotulo);
    b->setAccessibleName(rotulo);
    const QSize tam(Px(1260), Px(alto));
    b->setGeometry(QRect(QPoint(Px(izquierda), Px(arriba)), tam));
    // The picture is the whole button (no frame of the style's): with the
    // focus, the picture shows it, from the panel's first showing on.
    QIcon dibujo(DibujoBotonInicio(rotulo, tam, acento));
    dibujo.addPixmap(DibujoBotonInicio(rotulo, tam, acento, true), QIcon::Active);
    b->setIcon(dibujo);
    b->setIconSize(tam);
    b->setCursor(Qt::PointingHandCursor);
    // With the border gone nothing else would show a press, so the pressed state pushes the
    // picture down by its top padding.
    b->setStyleSheet(QStringLiteral("QPushButton { border: none; padding: 0px; background: white; }"
                                    "QPushButton:pressed { padding-top: 2px; }"
                                    "QPushButton:focus { outline: none; }"));
    LetraDerivada(b);
    return b;
}
} // namespace

FrmInicio::FrmInicio()
{
    setObjectName(QStringLiteral("FrmInicio"));
    setWindowTitle(QStringLiteral("Form1"));
    PctInicio = new QLabel(this);
    PctInicio->setObjectName(QStringLiteral("PctInicio"));
    // The picture starts at the panel's own origin, so a button has the same coordinates whether
    // its parent is the picture or the panel.
    PctInicio->setGeometry(0, 0, Px(kAncho), Px(kAlto));
    PctInicio->setPixmap(DibujoFondoInicio(QSize(Px(kAncho), Px(kAlto))));

    const QColor azul = colores::kAzulClaro;
    const QColor verde = colores::kVerde;
    CmdAfiliados = Boton(PctInicio, QStringLiteral("CmdAfiliados"), QStringLiteral("Beneficiarios"), 2520, 1080, 325,
                         colores::kAzul);
    CmdAmbulatioP =
        Boton(PctInicio, QStringLiteral("CmdAmbulatioP"), QStringLiteral("Ambulatorias"), 950, 1770, 325, azul);
    // This button and CmdAmbulatorioPsi are children of the panel, siblings of the picture. They
    // show because they are created after it and so stack above it; created earlier, they would be
    // covered.
    CmdInternacionP =
        Boton(this, QStringLiteral("CmdInternacionP"), QStringLiteral("Internaciones"), 3980, 1800, 330, azul);
    CmdAmbulatorioPsi =
        Boton(this, QStringLiteral("CmdAmbulatorioPsi"), QStringLiteral("Ambulatorias"), 965, 2520, 325, verde);
    CmdInternacionPsi =
        Boton(PctInicio, QStringLiteral("CmdInternacionPsi"), QStringLiteral("Internaciones"), 3980, 2520, 325, verde);
    CmdTraslados =
        Boton(PctInicio, QStringLiteral("CmdTraslados"), QStringLiteral("Traslados"), 2520, 3040, 325, colores::kAzul);
    CmdAsignarRed = Boton(PctInicio, QStringLiteral("CmdAsignarRed"), QStringLiteral("Asignar Red"), 2520, 3430, 325,
                          colores::kAzul);
    CmdExportacion = Boton(PctInicio, QStringLiteral("CmdExportacion"), QStringLiteral("Exportación"), 2520, 3830, 325,
                           colores::kAzul);
    CmdSalir = Boton(PctInicio, QStringLiteral("CmdSalir"), QStringLiteral("Salir"), 2520, 4190, 325, colores::kRojo);

    // The function of each window is its menu item's; the titles of the
    // psychiatric and export boxes are their own of old, the rest name the window.
    const std::pair<QPushButton *, Destino> destinos[] = {
        {CmdAfiliados,
         {QStringLiteral("FrmPrestadorAfiliadoBusqueda"), funcion::Beneficiarios,
          QStringLiteral("Vordanes Beneficiarios"), false, false}},
        {CmdAmbulatioP,
         {QStringLiteral("frmPrestacionesAmbulatorioABM"), funcion::PrestacionesAmbulatorias,
          QStringLiteral("Vordanes Prestaciones Ambulatorio"), true, false}},
        {CmdInternacionP,
         {QStringLiteral("frmPrestacionesInternacionABM"), funcion::PrestacionesInternacion,
          QStringLiteral("Vordanes Prestaciones Internacion"), true, false}},
        {CmdAmbulatorioPsi,
         {QStringLiteral("frmPsiquiatriaAmbulatorioABM"), funcion::PsiquiatriaAmbulatoria,
          QStringLiteral("Vordanes Psiquiatria Ambulatorio"), true, true}},
        {CmdInternacionPsi,
         {QStringLiteral("frmPsiquiatriaInternacionABM"), funcion::PsiquiatriaInternacion,
          QStringLiteral("Vordanes Psiquiatria Internacion"), true, true}},
        {CmdTraslados,
         {QStringLiteral("frmTraslado"), funcion::Traslados, QStringLiteral("Vordanes Traslados"), true, false}},
        {CmdAsignarRed,
         {QStringLiteral("frmAsignarRed"), funcion::AsignarRed, QStringLiteral("Vordanes Asignar Red"), false, false}},
        {CmdExportacion,
         {QStringLiteral("frmVordanesExportacion"), funcion::Exportacion, QStringLiteral("Vordanes Exportacion"), false,
          false}},
    };
    // Each connection keeps its own copy of the record, because the table is gone when the
    // constructor returns.
    for (const auto &[boton, destino] : destinos)
        connect(boton, &QPushButton::clicked, this, [this, destino] { Abrir(destino); });
    connect(CmdSalir, &QPushButton::clicked, this, [this] { CmdSalir_Click(); });
}

void FrmInicio::AlCargar()
{
    // It closes with the main window only: Ctrl+F4 finds no close command
    // and no closing button on it.
    QuitarBotonCerrar(this);
    // No border and no title bar: the panel is a picture among the windows.
    Marco()->setWindowFlags(Qt::SubWindow | Qt::FramelessWindowHint);
    // The same two constants size the background picture, so panel and picture change together.
    Centrar(kAncho, kAlto, 420 + 420 + 320);
}

// Raising changes only the stacking order; the keyboard stays with whoever took it. A menu or
// other popup borrows the focus, so it causes no raise, and neither does the loss of focus of a
// panel already closed.
void FrmInicio::focusOutEvent(QFocusEvent *evento)
{
    VentanaMdi::focusOutEvent(evento);
    if (evento->reason() != Qt::PopupFocusReason && !Cerrada())
        Marco()->raise();
}

// The grant comes first, so a user without it is never asked for a provider. For Traslados without
// the grant, an open frmTraslado is unloaded; with the grant but no provider, the message appears
// and frmTraslado stays open, because its last flag is false.
void FrmInicio::Abrir(const Destino &d)
{
    if (!ReglaDerechos(d.funcion, d.titulo, d.ventana))
        return;
    if (d.prestador)
        ReglaPrestador(d.ventana, d.cerrarSinPrestador);
    else
        PasoVentana(this, [&] { AbrirVentana(d.ventana); });
}

void FrmInicio::ReglaPrestador(const QString &ventana, bool cerrarSiAbierta)
{
    if (!SinAsignar(Valores().strPrestadorActual)) {
        PasoVentana(this, [&] { AbrirVentana(ventana); });
        return;
    }
    // Whatever text SinAsignar took as unassigned is replaced by "_" before the message is shown.
    FijarValor(&ValoresTrabajo::strPrestadorActual, QStringLiteral("_"));
    MsgBox(QStringLiteral("Tiene que Asignar un Prestador"), vbOKOnly);
    // The window is looked up after the message has been answered, so the pointer is not one held
    // from before it.
    if (cerrarSiAbierta)
        if (VentanaMdi *v = VentanaAbierta(ventana))
            v->Unload();
}

bool FrmInicio::ReglaDerechos(int codigoFuncion, const QString &titulo, const QString &ventana)
{
    if (ExigirPermisoFuncion(codigoFuncion, titulo, CadenaConexion()))
        return true;
    // Losing the grant also closes a window opened while the user still had it; a null result
    // means there was none to close.
    if (VentanaMdi *v = VentanaAbierta(ventana))
        v->Unload();
    return false;
}

void FrmInicio::CmdSalir_Click()
{
    if (MsgBox(QStringLiteral("El Sistema se cerrara automaticamente\r\nDesea realmente abandonar el sistema?"),
               vbYesNo) != vbYes)
        return;
    // The program ends only when the sign-out reports success; on false the panel and the session
    // stay as they were. This path does not go through the main window's closeEvent, nor through
    // its retry loop.
    PasoVentana(this, [] {
        if (RegistrarSalidaUsuario())
            TerminarPrograma(0);
    });
}

} // namespace vrd
