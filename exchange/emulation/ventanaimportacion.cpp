/*
 * Runs a sectioned file import behind a small window with two progress bars. The constructor
 * builds the controls and hides the bars, and AlCargar reads strConexion and checks the
 * permission. The accept button then builds a CorridaEmulacion whose callbacks drive the bars,
 * locks the controls with PreparaFunct, runs the chosen file and unlocks with LiberaMEM.
 * m_corriendo spans that stretch and makes AlPedirCierre refuse to close the window. The end state
 * and log paths are copied into members, so they can be read after the run object is gone.
 */
#include "exchange/emulation/ventanaimportacion.h"

#include "core/config.h"
#include "core/mensajes.h"
#include "core/ui/ajuste.h"
#include "core/ui/barraprogreso.h"
#include "core/ui/disposicion.h"
#include "core/ui/errorventana.h"
#include "core/ui/medidas.h"
#include "core/ui/servicios.h"
#include "core/ui/utilidades.h"
#include "security/funciones.h"
#include "security/permisos.h"

#include <QCheckBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vrd {

VentanaImportacionSeccionada::VentanaImportacionSeccionada(AjustesCorrida ajustes, const QString &titulo, bool conCheck)
    : m_ajustes(std::move(ajustes))
{
    setCaption(titulo);
    Label2 = new QLabel(QStringLiteral("Progreso proceso Actual:"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    LetraDerivada(Label2, 0, true);
    Pb = new BarraProgreso(this);
    Pb->setObjectName(QStringLiteral("Pb"));
    Pb->setMin(0);
    Label1 = new QLabel(QStringLiteral("Progreso Total:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    LetraDerivada(Label1, 0, true);
    PgBar = new BarraProgreso(this);
    PgBar->setObjectName(QStringLiteral("PgBar"));
    PgBar->setMin(0);
    // The total bar's range is fixed by the settings, while Pb gets a new maximum from the run
    // through maximoActual.
    PgBar->setMax(m_ajustes.maximoTotal);
    // Hidden widgets keep their place in the layout, so the window does not jump when PreparaFunct
    // shows them and LiberaMEM hides them.
    for (QWidget *w : std::initializer_list<QWidget *>{Label2, Pb, Label1, PgBar}) {
        QSizePolicy politica = w->sizePolicy();
        politica.setRetainSizeWhenHidden(true);
        w->setSizePolicy(politica);
        w->setVisible(false);
    }
    if (conCheck) {
        Check1 = new QCheckBox(QStringLiteral("No mostrar errores de Base de Datos durante el Proceso"), this);
        Check1->setObjectName(QStringLiteral("Check1"));
    }
    cmdAceptar = new QPushButton(QStringLiteral("&Importar"), this);
    cmdAceptar->setObjectName(QStringLiteral("cmdAceptar"));
    cmdCancelar = new QPushButton(QStringLiteral("&Cerrar"), this);
    cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
    setBotonCancelar(cmdCancelar);

    auto *capa = new QVBoxLayout(this);
    capa->addWidget(Label2);
    capa->addWidget(Pb);
    capa->addWidget(Label1);
    capa->addWidget(PgBar);
    // Check1 stays null when conCheck is false, so each use of it has to test the pointer first.
    if (Check1)
        capa->addWidget(Check1);
    auto *pie = new QHBoxLayout;
    pie->addWidget(cmdAceptar);
    pie->addStretch(1);
    pie->addWidget(cmdCancelar);
    capa->addLayout(pie);

    connect(cmdAceptar, &QPushButton::clicked, this, [this] { cmdAceptar_Click(); });
    connect(cmdCancelar, &QPushButton::clicked, this, [this] { cmdCancelar_Click(); });
}

void VentanaImportacionSeccionada::AlCargar()
{
    PasoVentana(this, [&] {
        QuitarBotonCerrar(this);
        DisenoSegunContenido(this);
        Centrar(5895, m_ajustes.legado ? 1920 : 2115, 420 + 420 + 320);
        // Must come before the permission check, which takes this connection string;
        // cmdAceptar_Click later hands the same one to the run.
        strConexion = LeerArchivoConfig(RutaArchivoConfig(), QStringLiteral("Base"), QStringLiteral("Ruta"));
        // It writes shared data: whichever way led here, it opens only with
        // its module's grant.
        if (!ExigirPermisoFuncion(funcion::Importaciones, Caption(), strConexion)) {
            Unload();
            return;
        }
    });
}

void VentanaImportacionSeccionada::PreparaFunct()
{
    cmdAceptar->setEnabled(false);
    if (Check1)
        Check1->setEnabled(false);
    for (QWidget *w : std::initializer_list<QWidget *>{PgBar, Pb, Label1, Label2})
        w->setVisible(true);
    QDir().mkpath(ResolverRuta(QDir(CarpetaPrograma()).filePath(QStringLiteral("ErrLog"))));
}

void VentanaImportacionSeccionada::LiberaMEM()
{
    // The run's etapa callback overwrites this label with stage names, so the base text is put
    // back for the next run.
    Label2->setText(QStringLiteral("Progreso proceso Actual: "));
    cmdAceptar->setEnabled(true);
    if (Check1)
        Check1->setEnabled(true);
    for (QWidget *w : std::initializer_list<QWidget *>{PgBar, Pb, Label1, Label2})
        w->setVisible(false);
}

void VentanaImportacionSeccionada::cmdAceptar_Click()
{
    VistaCorrida vista;
    vista.total = [this](int v) { PgBar->setValue(v); };
    // A stage announcing 0 items gets a maximum of 1, so the bar's range never collapses to 0..0.
    vista.maximoActual = [this](int m) { Pb->setMax(qMax(1, m)); };
    vista.actual = [this](int v) { Pb->setValue(v); };
    vista.etapa = [this](const QString &t) { Label2->setText(t); };
    CorridaEmulacion corrida(m_ajustes, vista, strConexion);
    // Nothing has been locked yet, so a failed opening leaves the controls usable and the previous
    // run's m_fin and log paths unchanged.
    if (!corrida.Abrir())
        return;
    corrida.silencioso = Check1 && Check1->isChecked();
    // Called after silencioso is set and before Ejecutar, so a derived window can still change any
    // setting of the run, that one included.
    AlArmarCorrida(corrida);
    m_corriendo = true;
    PreparaFunct();
    // The dialog opens with m_corriendo already true and the buttons locked. Its result is passed
    // to Ejecutar untested, a cancelled choice included.
    const QString archivo =
        m_ajustes.legado
            ? ElegirArchivo(this, QString(), CarpetaPrograma())
            : ElegirArchivo(this, QStringLiteral("Abrir Archivo de Emulacion"),
                            ResolverRuta(QDir(CarpetaPrograma()).filePath(QStringLiteral("aplicacion exportaciones"))),
                            QStringLiteral("Archivos TXT (Texto plano para Emulacion) (*.txt *.TXT);;Todos (*)"));
    // Whatever escapes the run's own handling gets the window's error box,
    // never the end of the program.
    m_fin = CorridaEmulacion::Fin::Error;
    const bool seguir = PasoVentana(this, [&] { m_fin = corrida.Ejecutar(archivo); });
    m_rutaLog = corrida.RutaLog();
    m_rutaAdv = corrida.RutaAdvertencias();
    // Cleared before the possible Unload below, since AlPedirCierre answers false while it is set.
    m_corriendo = false;
    LiberaMEM();
    if (!seguir)
        Unload();
}

void VentanaImportacionSeccionada::cmdCancelar_Click()
{
    // PreparaFunct is public and can disable the button without a run started here, so both signs
    // are tested.
    if (m_corriendo || !cmdAceptar->isEnabled()) {
        MsgBox(QStringLiteral("El sistema aun esta importando datos, por favor aguarde a que termine!"), vbInformation);
        return;
    }
    Unload();
}

bool VentanaImportacionSeccionada::AlPedirCierre(bool porCodigo)
{
    Q_UNUSED(porCodigo);
    return !m_corriendo;
}

} // namespace vrd
