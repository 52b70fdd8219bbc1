#include "beneficiaries/ventanasbeneficiarios.h"
#include "core/config.h"
#include "core/lecturapaginada.h"
#include "core/ui/mensajesventana.h"
#include "core/ui/traduccionqt.h"
#include "exchange/emulation/ventanasemulacion.h"
#include "exchange/imports/ventanasimportaciones.h"
#include "exchange/ventanasexchange.h"
#include "providers/ventanasprestadores.h"
#include "security/seguridad.h"
#include "services/ambulatory/frmprestacionesambulatorioabm.h"
#include "services/inpatient/frmprestacionesinternacionabm.h"
#include "services/inpatient_details/frmprestacionesintdiasestadia.h"
#include "services/medication/ventanasmedicacion.h"
#include "services/psych_inpatient/frmpsiquiatriainternacionabm.h"
#include "services/psych_outpatient/frmpsiquiatriaambulatorioabm.h"
#include "services/transfers/frmtraslado.h"
#include "shell/dibujos.h"
#include "shell/finsesion.h"
#include "shell/frmpresenta.h"
#include "shell/ventanasshell.h"

#include <QApplication>
#include <QIcon>
#include <QPainter>
#include <QTimer>

namespace {
// The program ends where its windows say so (sign-out, exit, the sign-in's
// Close). Windows come and go on the way (the splash before the sign-in, the
// main window before a new sign-in), so the program does not end merely
// because no window is shown for a moment; only when none is left.
void TerminarSinVentanas()
{
    QTimer::singleShot(0, qApp, [] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                return;
        QApplication::quit();
    });
}
QIcon IconoPrograma()
{
    QIcon icono;
    for (int lado : {16, 24, 32, 48, 64}) {
        QPixmap pm(lado, lado);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        vrd::DibujarEmblema(p, QRectF(0, 0, lado, lado));
        p.end();
        icono.addPixmap(pm);
    }
    return icono;
}
} // namespace

int main(int argc, char *argv[])
{
    vrd::ConservarMemoriaDeListas();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vordanes"));
    QApplication::setApplicationVersion(vrd::VersionPrograma());
    QApplication::setWindowIcon(IconoPrograma());
    QApplication::setQuitOnLastWindowClosed(false);
    QObject::connect(&app, &QGuiApplication::lastWindowClosed, &app, TerminarSinVentanas);

    // Without it the standard dialogs and buttons speak English; the program goes on.
    vrd::InstalarTraduccionQt();
    vrd::InstalarFinDeSesion(&app);
    vrd::InstalarServiciosVentana();
    vrd::RegistrarVentanasSeguridad();
    vrd::RegistrarVentanasShell();
    vrd::RegistrarVentanasBeneficiarios();
    vrd::RegistrarVentanasAmbulatorio();
    vrd::RegistrarVentanasMedicacion();
    vrd::RegistrarVentanasMedicamentos();
    vrd::RegistrarVentanasTraslados();
    vrd::RegistrarVentanasInternacion();
    vrd::RegistrarVentanasInternacionPsi();
    vrd::RegistrarVentanasDetallesInternacion();
    vrd::RegistrarVentanasPsiAmbulatorio();
    vrd::RegistrarVentanasExchange();
    vrd::RegistrarVentanasImportaciones();
    vrd::RegistrarVentanasPrestadores();
    vrd::RegistrarVentanasEmulacion();

    auto *presentacion = new vrd::frmPresenta;
    if (!presentacion->Cargar())
        return 0;
    presentacion->show();
    return app.exec();
}
