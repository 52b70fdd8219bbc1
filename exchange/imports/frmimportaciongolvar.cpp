/*
 * Runs the import of a register file through ImportacionPadron and shows the line it has reached,
 * with a button that closes the window or stops the run. The run takes place inside the click on
 * the import button; its progress callback lets events in, and that is how a click on the other
 * button gets through. The two handlers talk through intTecla, where 27 asks for a stop, and
 * m_cerrarAlTerminar, which puts off the close until the run has returned. m_importando marks the
 * time in which neither a second run nor a close is accepted.
 */
#include "exchange/imports/frmimportaciongolvar.h"

#include "core/config.h"
#include "core/mensajes.h"
#include "core/ui/ajuste.h"
#include "core/ui/barraprogreso.h"
#include "core/ui/disposicion.h"
#include "core/ui/errorventana.h"
#include "core/ui/foco.h"
#include "core/ui/medidas.h"
#include "core/ui/reloj.h"
#include "core/ui/servicios.h"
#include "core/ui/utilidades.h"
#include "exchange/imports/importacionpadron.h"
#include "security/funciones.h"
#include "security/permisos.h"

#include <QApplication>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vrd {

namespace {
const QString kNombre = QStringLiteral("frmImportacionGolvar");
}

frmImportacionGolvar::frmImportacionGolvar()
{
    setCaption(QStringLiteral("Importación de Padron"));
    LblFecha = new QLabel(QStringLiteral("Fecha del Padrón:"), this);
    TxtFecha = new QLineEdit(this);
    TxtFecha->setObjectName(QStringLiteral("TxtFecha"));
    // Shows the day's date and takes no typing; the options built for the run do not carry it.
    TxtFecha->setEnabled(false);
    TxtFecha->setMaxLength(10);
    Img = new QLabel(QStringLiteral("▦"), this);
    Img->setObjectName(QStringLiteral("Img"));
    Img->setEnabled(false);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    AltoDeLineas(Label1, 3);
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setAlignment(Qt::AlignCenter);
    // In the palette: a style sheet would hold the font it found.
    QPalette azul = Label2->palette();
    azul.setColor(QPalette::WindowText, Qt::blue);
    Label2->setPalette(azul);
    AltoDeLineas(Label2, 1);
    PgBar = new BarraProgreso(this);
    // The hidden bar keeps its space, so the labels and buttons stay put when it is shown.
    QSizePolicy politica = PgBar->sizePolicy();
    politica.setRetainSizeWhenHidden(true);
    PgBar->setSizePolicy(politica);
    PgBar->setVisible(false);
    cmdAceptar = new QPushButton(QStringLiteral("&Importar"), this);
    cmdCancelar = new QPushButton(QStringLiteral("&Cerrar"), this);
    setBotonPorDefecto(cmdAceptar);
    setBotonCancelar(cmdCancelar);

    auto *capa = new QVBoxLayout(this);
    auto *fecha = new QHBoxLayout;
    fecha->addWidget(LblFecha);
    fecha->addWidget(TxtFecha);
    fecha->addWidget(Img);
    fecha->addStretch(1);
    capa->addLayout(fecha);
    capa->addWidget(Label1);
    capa->addWidget(Label2);
    capa->addWidget(PgBar);
    auto *pie = new QHBoxLayout;
    pie->addStretch(1);
    pie->addWidget(cmdAceptar);
    pie->addWidget(cmdCancelar);
    capa->addLayout(pie);

    connect(cmdAceptar, &QPushButton::clicked, this, [this] { cmdAceptar_Click(); });
    connect(cmdCancelar, &QPushButton::clicked, this, [this] { cmdCancelar_Click(); });
}

void frmImportacionGolvar::AlCargar()
{
    PasoVentana(
        this,
        [&] {
            QuitarBotonCerrar(this);
            Label2->clear();
            strConexion = LeerArchivoConfig(RutaArchivoConfig(), QStringLiteral("Base"), QStringLiteral("Ruta"));
            // It writes shared data: whichever way led here, it opens only with
            // its module's grant.
            if (!ExigirPermisoFuncion(funcion::Importaciones, Caption(), strConexion)) {
                Unload();
                return;
            }
            // Filled in after the grant check, so a refused window leaves before this point.
            TxtFecha->setText(Hoy().toString(QStringLiteral("dd/MM/yyyy")));
            DisenoSegunContenido(this);
            Centrar(6500, 2600, 1160);
            intTecla = 0;
        },
        kNombre);
}

void frmImportacionGolvar::cmdAceptar_Click()
{
    if (m_importando)
        return;
    Label2->clear();
    Label1->clear();
    // A stop asked for before this run does not count for it.
    intTecla = 0;
    MandoEnCurso importar(this, cmdAceptar);
    const QString ruta =
        ElegirArchivo(this, QStringLiteral("Importación de Padron"), QDir(CarpetaPrograma()).absolutePath(),
                      QStringLiteral("Texto (*.txt);;Todos (*)"));
    OpcionesPadron op;
    op.archivo = ruta;
    op.cadenaConexion = strConexion;
    op.tamanoTramo = tamanoTramo;
    ImportacionPadron imp(op);
    imp.alAvanzar = [this](const AvancePadron &a) {
        // A hidden bar marks the first progress report of a run: the range is set then, when the
        // total is known, and the close button turns into the one that cancels.
        if (!PgBar->isVisible()) {
            PgBar->setMin(0);
            // The bar counts in int while the totals are 64 bits: 3000000000 lines give a maximum
            // of 2147483647, and the value below is held to that same limit.
            PgBar->setMax(int(qMin<qint64>(a.total, std::numeric_limits<int>::max())));
            PgBar->setVisible(true);
            cmdCancelar->setText(QStringLiteral("&Cancelar"));
        }
        PgBar->setValue(int(qMin<qint64>(a.leidas, PgBar->Max())));
        Label1->setText(QStringLiteral("Linea Nro. %1 de %2").arg(a.leidas).arg(a.total));
        Label2->setText(a.actual);
        // Lets a click on the cancel button be handled in mid-run; it sets intTecla to 27, which
        // the detener callback then reports to the import.
        QApplication::processEvents();
    };
    imp.detener = [this] { return intTecla == 27; };
    m_importando = true;
    cmdAceptar->setEnabled(false);
    // If Ejecutar fails before giving a result, r matches neither branch below, and the last line
    // shown stays on screen.
    ImportacionPadron::Resultado r = ImportacionPadron::Resultado::SinArchivo;
    PasoVentana(
        this, [&] { r = imp.Ejecutar(); }, kNombre);
    m_importando = false;
    importar.Reabrir();
    // Done for every outcome, since the first progress report may have changed the caption.
    cmdCancelar->setText(QStringLiteral("&Cerrar"));
    if (r == ImportacionPadron::Resultado::Detenido)
        intTecla = 80;
    else if (r == ImportacionPadron::Resultado::Terminado) {
        // The summary replaces the line counter. Hiding the bar also makes the next run set its
        // range afresh.
        Label1->setText(imp.TextoResultado());
        Label2->clear();
        PgBar->setVisible(false);
    }
    // Carries out the close asked for during the run. It has to come after m_importando is
    // cleared, or AlPedirCierre would refuse it.
    if (m_cerrarAlTerminar) {
        m_cerrarAlTerminar = false;
        Unload();
    }
}

// Serves as both close and cancel. With no run under way it unloads at once; the 27 it leaves does
// no harm, as the next run resets intTecla before starting.
void frmImportacionGolvar::cmdCancelar_Click()
{
    intTecla = 27;
    PgBar->setValue(0);
    PgBar->setVisible(false);
    Label2->clear();
    if (m_importando) {
        // The run stops before its next line; the window closes after it.
        m_cerrarAlTerminar = true;
        return;
    }
    Unload();
}

// A close in mid-run is refused even when it comes from code, as the import is still using this
// window; cmdCancelar_Click defers its own for that reason.
bool frmImportacionGolvar::AlPedirCierre(bool porCodigo)
{
    Q_UNUSED(porCodigo);
    return !m_importando;
}

} // namespace vrd
