/*
 * Lets the user pick a catalogue file and loads it through ImportacionNV, painting the run's
 * progress in the window. Opening the window reads the connection string and checks the grant; one
 * click handler then does the rest and returns when the run is over. Two callbacks repaint the
 * window from inside that call, so events can arrive in mid-run, and m_importando turns away a
 * second run or a close until it ends. The outcome decides whether the import button opens again.
 */
#include "exchange/imports/frmimponv.h"

#include "core/config.h"
#include "core/ui/ajuste.h"
#include "core/ui/barraprogreso.h"
#include "core/ui/disposicion.h"
#include "core/ui/errorventana.h"
#include "core/ui/foco.h"
#include "core/ui/medidas.h"
#include "core/ui/servicios.h"
#include "core/ui/utilidades.h"
#include "exchange/imports/importacionnv.h"
#include "security/funciones.h"
#include "security/permisos.h"

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vrd {

namespace {
const QString kNombre = QStringLiteral("FrmImpoNV");
}

FrmImpoNV::FrmImpoNV()
{
    setCaption(QStringLiteral("Importacion de Nomenclador y Vademecum"));
    setBorde(Borde::FijoSinBotones);
    Label1 = new QLabel(QStringLiteral("Progreso Total:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    PgBar = new BarraProgreso(this);
    PgBar->setMin(0);
    PgBar->setMax(20);
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    LetraDerivada(Label2, 0, true);
    AltoDeLineas(Label2, 1);
    // Hidden until PreparaFunct shows them, yet they keep their place in the layout, so nothing
    // shifts when they appear or go.
    for (QWidget *w : std::initializer_list<QWidget *>{Label1, PgBar, Label2}) {
        QSizePolicy politica = w->sizePolicy();
        politica.setRetainSizeWhenHidden(true);
        w->setSizePolicy(politica);
        w->setVisible(false);
    }
    cmdAceptar = new QPushButton(QStringLiteral("&Importar"), this);
    cmdCancelar = new QPushButton(QStringLiteral("&Cerrar"), this);
    setBotonPorDefecto(cmdAceptar);
    setBotonCancelar(cmdCancelar);

    auto *capa = new QVBoxLayout(this);
    capa->addWidget(Label1);
    capa->addWidget(PgBar);
    capa->addWidget(Label2);
    auto *pie = new QHBoxLayout;
    pie->addStretch(1);
    pie->addWidget(cmdAceptar);
    pie->addWidget(cmdCancelar);
    capa->addLayout(pie);

    connect(cmdAceptar, &QPushButton::clicked, this, [this] { cmdAceptar_Click(); });
    connect(cmdCancelar, &QPushButton::clicked, this, [this] { Unload(); });
}

void FrmImpoNV::AlCargar()
{
    PasoVentana(
        this,
        [&] {
            QuitarBotonCerrar(this);
            Label2->clear();
            DisenoSegunContenido(this);
            Centrar(6500, 2000, 1160);
            // Read before the grant is checked, since that check takes the connection; the import
            // later uses the same string.
            strConexion = LeerArchivoConfig(RutaArchivoConfig(), QStringLiteral("Base"), QStringLiteral("Ruta"));
            // It writes shared data: whichever way led here, it opens only with
            // its module's grant.
            if (!ExigirPermisoFuncion(funcion::Importaciones, Caption(), strConexion)) {
                Unload();
                return;
            }
        },
        kNombre);
}

// Called before the file is chosen, so a run that never starts must have this undone: its branch
// in cmdAceptar_Click hides the three widgets again.
void FrmImpoNV::PreparaFunct()
{
    Label2->clear();
    cmdAceptar->setEnabled(false);
    PgBar->setVisible(true);
    Label1->setVisible(true);
    Label2->setVisible(true);
}

void FrmImpoNV::cmdAceptar_Click()
{
    if (m_importando)
        return;
    MandoEnCurso importar(this, cmdAceptar);
    PreparaFunct();
    const QString ruta =
        ElegirArchivo(this, QStringLiteral("Importacion de Nomenclador y Vademecum"),
                      ResolverRuta(QDir(CarpetaPrograma()).filePath(QStringLiteral("aplicacion exportaciones"))),
                      QStringLiteral("Texto (*.txt);;Todos (*)"));
    // A finished run leaves the bar full, so a second one in the same window has to start from
    // zero.
    PgBar->setValue(0);
    OpcionesNV op;
    op.archivo = ruta;
    op.cadenaConexion = strConexion;
    ImportacionNV imp(op);
    imp.alAvanzar = [&](const QString &estado) {
        Label2->setText(estado);
        // Clicks are handled here too, in the middle of the run; m_importando is what stops them
        // from starting another or closing the window.
        QApplication::processEvents();
    };
    // The pause after each table is most of a run: the bar shows how much of
    // the file is read, the label names the table and says that the run
    // waits, and the window repaints (no click or key is taken meanwhile).
    imp.alEsperar = [&](const EsperaNV &e) {
        if (e.lineas > 0)
            PgBar->setValue(int(qMin<qint64>(PgBar->Max() - 1, e.linea * PgBar->Max() / e.lineas)));
        // Rounded up to whole seconds: 1500 ms shows 2 and 1 ms still shows 1.
        Label2->setText(
            QStringLiteral("Insertada Tabla: %1 - esperando %2 s").arg(e.tabla).arg((e.faltanMs + 999) / 1000));
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    m_importando = true;
    // Starts as Fallo so that a run cut short by an error, which never assigns r, falls into the
    // default branch.
    ImportacionNV::Resultado r = ImportacionNV::Resultado::Fallo;
    PasoVentana(
        this, [&] { r = imp.Ejecutar(); }, kNombre);
    m_importando = false;
    switch (r) {
    case ImportacionNV::Resultado::SinArchivo:
    case ImportacionNV::Resultado::EnCurso: // nothing started: the user may try again
        Label2->clear();
        importar.Reabrir();
        PgBar->setVisible(false);
        Label1->setVisible(false);
        Label2->setVisible(false);
        break;
    case ImportacionNV::Resultado::Terminado:
        PgBar->setValue(PgBar->Max());
        importar.Reabrir();
        Label2->clear();
        break;
    default:
        // Suspended or failed: the window is closed and opened again.
        break;
    }
}

// Refuses the close during a run whoever asks, the window's own Unload included, because the
// callbacks still write to its widgets.
bool FrmImpoNV::AlPedirCierre(bool porCodigo)
{
    Q_UNUSED(porCodigo);
    return !m_importando;
}

} // namespace vrd
