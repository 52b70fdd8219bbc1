// Pictures of every window of the program, one PNG each, for looking at them
// and for comparing two builds: against a database of its own with fixed rows
// (tests/capturas/datos.sql), a fixed day and the desktop font at the size
// asked, it opens each registered window (and those that open otherwise: the
// main window, the sign-in, the pickers), then the scenes that show data: each
// search with its results, each service record loaded from its search, the
// record's tabs and its detail editors on a row, the beneficiary lists after
// ten searches, and last the catalogue import while it waits after a table.
// The same build over the same rows writes the same bytes.
// Each window's controls must be within the reach of the main window's work
// area and its scroll bars, and show their texts whole (no label, button,
// grid header, list entry or window caption cut; see ControlesRecortados),
// their short boxes their longest values and their grids their cells; the
// window must fit the work area, keep its focused control in sight and its
// grids at least the whole rows they show at 8 points (read from that size's
// capturas.txt): what does not is listed, and the run ends with status 3.
//
//   capturas --puntos 12 --salida DIR [--solo REGEX]
//
// It waits for no window to become active, so it needs no window manager: a
// bare virtual display (xvfb-run) or the offscreen platform both do. Every box
// a window shows is answered with its default button and listed, with the
// pictures, in DIR/capturas.txt. scripts/capturas.sh runs it for 8, 12 and 20
// points.

#include "beneficiaries/ventanasbeneficiarios.h"
#include "core/config.h"
#include "core/ui/grilla.h"
#include "core/ui/reloj.h"
#include "core/ui/servicios.h"
#include "core/ui/ventanaspornombre.h"
#include "core/valores.h"
#include "exchange/emulation/ventanasemulacion.h"
#include "exchange/imports/frmimponv.h"
#include "exchange/imports/ventanasimportaciones.h"
#include "exchange/ventanasexchange.h"
#include "providers/ventanasprestadores.h"
#include "services/ambulatory/frmprestacionesambulatorioabm.h"
#include "services/inpatient/frmprestacionesinternacionabm.h"
#include "services/inpatient_details/frmprestacionesintdiasestadia.h"
#include "services/medication/ventanasmedicacion.h"
#include "services/psych_inpatient/frmpsiquiatriainternacionabm.h"
#include "services/psych_outpatient/frmpsiquiatriaambulatorioabm.h"
#include "services/transfers/frmtraslado.h"
#include "shell/ventanasshell.h"
#include "tests/support/aperturas.h"
#include "tests/support/basedeprueba.h"
#include "tests/support/guion.h"
#include "tests/support/ventanas.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCommandLineParser>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRegularExpression>
#include <QStyleFactory>
#include <QTabWidget>
#include <QTextStream>

using namespace vrd;

namespace {

// The display the windows must fit at every font.
constexpr QSize kPantalla(1600, 1000);
// What a window manager keeps of that display for its own title bar over the
// main window maximised (a plain one draws 19 pixels): the main window has
// the rest, and its work area is that less its menu, banner and status bars
// at the font in use.
constexpr int kTituloDelSistema = 19;

// A scene: the steps a clerk takes (see DarPaso in tests/support/aperturas.h,
// and "veces k", which repeats the next step k times), then its picture.
struct Escena {
    QString nombre;  // the picture's name
    QString ventana; // the window pictured
    QStringList pasos;
};

// A stored record loaded from its search, and its detail editors on a row of
// each grid (the first, or the one with a cell that reads the fourth entry).
QList<Escena> EscenasDeRegistro(const char *abm, const char *busqueda, const char *grillaBusqueda,
                                const QList<std::array<const char *, 4>> &detalles = {})
{
    const QString a = QLatin1String(abm), b = QLatin1String(busqueda);
    // Every record of the rows belongs to this beneficiary.
    const QStringList cargar = {QStringLiteral("abrir ") + b, QStringLiteral("clic %1.cmdBuscar").arg(b),
                                QStringLiteral("fila %1.%2 600000000001").arg(b, QLatin1String(grillaBusqueda)),
                                QStringLiteral("clic %1.cmdEditar").arg(b)};
    QList<Escena> escenas;
    escenas.append({b + QStringLiteral("-resultados"), b, cargar.mid(0, 2)});
    escenas.append({a + QStringLiteral("-registro"), a, cargar});
    for (const auto &[editor, grilla, boton, fila] : detalles) {
        QStringList pasos = cargar;
        pasos << QStringLiteral("pestana %1.%2").arg(a, QLatin1String(grilla))
              << QStringLiteral("fila %1.%2 %3").arg(a, QLatin1String(grilla), QLatin1String(fila ? fila : "1"))
              << QStringLiteral("clic %1.%2").arg(a, QLatin1String(boton));
        escenas.append({a + QLatin1Char('-') + QLatin1String(grilla), a, pasos.mid(0, pasos.size() - 2)});
        escenas.append({QLatin1String(editor) + QStringLiteral("-registro"), QLatin1String(editor), pasos});
    }
    return escenas;
}

QList<Escena> Escenas()
{
    QList<Escena> e;
    for (const char *lista : {"FrmPrestadorAfiliadoBusqueda", "frmAfiliadoBusquedaGral"}) {
        const QString l = QLatin1String(lista);
        e.append({l + QStringLiteral("-10-busquedas"),
                  l,
                  {QStringLiteral("abrir ") + l, QStringLiteral("texto %1.TxtBeneficio 3").arg(l),
                   QStringLiteral("veces 10"), QStringLiteral("clic %1.cmdBuscar").arg(l)}});
        e.append({l + QStringLiteral("-pagina-2"),
                  l,
                  {QStringLiteral("abrir ") + l, QStringLiteral("texto %1.TxtBeneficio 3").arg(l),
                   QStringLiteral("clic %1.cmdBuscar").arg(l), QStringLiteral("clic %1.>").arg(l)}});
        // A long name typed, before any search.
        e.append({l + QStringLiteral("-nombre"),
                  l,
                  {QStringLiteral("abrir ") + l, QStringLiteral("texto %1.TxtApeNom MUÑOZ CARLOS ALBERTO").arg(l)}});
    }
    e.append({"frmPrestadorAfiliadoABM-registro",
              "frmPrestadorAfiliadoABM",
              {"abrir FrmPrestadorAfiliadoBusqueda", "texto FrmPrestadorAfiliadoBusqueda.TxtBeneficio 600000000001",
               "clic FrmPrestadorAfiliadoBusqueda.cmdBuscar", "fila FrmPrestadorAfiliadoBusqueda.flgPrestador 1",
               "clic FrmPrestadorAfiliadoBusqueda.cmdEditar"}});
    e << EscenasDeRegistro("frmPrestacionesInternacionABM", "frmPrestacionesInternacionBusqueda", "FlgInternacion",
                           {{"frmPrestacionesIntDiagnosticos", "flgDiagnosticos", "cmdEditarDiagnosticos", "B02"},
                            {"frmPrestacionesIntPracReal", "flgPracRealizadas", "cmdEditarPracReal"},
                            {"frmPrestacionesIntPracSol", "flgPracSolicitadas", "cmdEditarPracSol"},
                            {"frmPrestacionesIntMedic", "flgMedicamentos", "cmdEditarMed"},
                            {"frmPrestacionesIntDiasEstadia", "flgDias", "cmdEditarDias"}});
    // The stay's day counts, one of them with a fraction.
    e.append({"frmPrestacionesInternacionABM-dias",
              "frmPrestacionesInternacionABM",
              {"abrir frmPrestacionesInternacionBusqueda", "clic frmPrestacionesInternacionBusqueda.cmdBuscar",
               "fila frmPrestacionesInternacionBusqueda.FlgInternacion 600000000001",
               "clic frmPrestacionesInternacionBusqueda.cmdEditar", "pestana frmPrestacionesInternacionABM.txtPiso"}});
    e << EscenasDeRegistro("frmPsiquiatriaInternacionABM", "frmPsiquiatriaInternacionBusqueda", "FlgInternacion",
                           {{"frmPsiquiatriaIntDiagnosticos", "flgDiagnosticos", "cmdEditarDiagnosticos", "A01"},
                            {"frmPsiquiatriaIntPracReal", "flgPracRealizadas", "cmdEditarPracReal"},
                            {"frmPsiquiatriaIntPracSol", "flgPracSolicitadas", "cmdEditarPracSol"},
                            {"frmPsiquiatriaIntMedic", "flgMedicamentos", "cmdEditarMed"}});
    e << EscenasDeRegistro("frmPrestacionesAmbulatorioABM", "FrmPrestacionesAmbulatorioBusqueda", "FlgAmbulatorio",
                           {{"frmDiagnosticosABM", "flgDiagnosticos", "cmdEditarDiagnosticos"},
                            {"frmPracticasRealizadasABM", "flgPracRealizadas", "cmdEditarPracReal"},
                            {"frmPracticasSolicitadasABM", "flgPracSolicitadas", "cmdEditarPracSol"}});
    e << EscenasDeRegistro("frmPsiquiatriaAmbulatorioABM", "FrmPsiquiatriaAmbulatorioBusqueda", "FlgAmbulatorio",
                           {{"frmPsiquiatriaAmbDiagnosticos", "flgDiagnosticos", "cmdEditarDiagnosticos"},
                            {"frmPsiquiatriaAmbPracReal", "flgPracRealizadas", "cmdEditarPracReal"},
                            {"frmPsiquiatriaAmbPracSol", "flgPracSolicitadas", "cmdEditarPracSol"},
                            {"frmPsiquiatriaAmbMedic", "flgMedicamentos", "cmdEditarMed"}});
    e << EscenasDeRegistro("frmTraslado", "FrmTrasladosBusqueda", "FlgAmbulatorio");
    e.append({"frmMedicamentosBusqueda-resultados",
              "frmMedicamentosBusqueda",
              {"abrir frmMedicamentosBusqueda", "clic frmMedicamentosBusqueda.CmdBuscar"}});
    e.append({"frmPrestadoresBúsqueda-resultados",
              "frmPrestadoresBúsqueda",
              {"abrir frmPrestadoresBúsqueda", "clic frmPrestadoresBúsqueda.CmdBuscar"}});
    return e;
}

class Capturador {
public:
    Capturador(prueba::BaseDePrueba &base, const QString &carpeta) : m_base(base), m_carpeta(carpeta)
    {
        m_guion.alMostrar = [this](const Mensaje &m) {
            QString texto = m.texto;
            texto.replace(QLatin1Char('\n'), QLatin1Char('|'));
            m_registro << QStringLiteral("  caja \"%1\" \"%2\" %3").arg(m.titulo, texto).arg(m.estilo);
        };
    }

    // Saves the picture of w as nombre.png and lists it.
    void Guardar(QWidget *w, const QString &nombre)
    {
        prueba::AsentarDisposiciones();
        QString archivo = nombre;
        archivo.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9._-]")), QStringLiteral("_"));
        const QPixmap foto = w->grab();
        if (!foto.save(m_carpeta + QLatin1Char('/') + archivo + QStringLiteral(".png"), "PNG"))
            m_registro << QStringLiteral("  no se pudo guardar ") + archivo;
        m_registro << QStringLiteral("%1.png %2x%3").arg(archivo).arg(foto.width()).arg(foto.height());
    }

    // Lists the controls of a child window that the main window's work area
    // cannot bring into sight (see ControlesFueraDeAlcance), and those that
    // cut their texts (ControlesRecortados), after its picture.
    void Alcance(QWidget *w, const QString &nombre)
    {
        const QStringList fuera = prueba::ControlesFueraDeAlcance(w);
        for (const QString &c : fuera)
            m_registro << QStringLiteral("  fuera de alcance: ") + c;
        QStringList cortados = prueba::ControlesRecortadosEnPestanas(w);
        // A short box narrower than its longest value; a grid that measures
        // its columns and still cuts a cell of its rows.
        for (const QString &c : prueba::CajasAngostas(w))
            cortados << QStringLiteral("caja angosta ") + c;
        for (Grilla *g : w->findChildren<Grilla *>())
            if (g->isVisible() && g->Rows() > 1)
                for (const QString &c : prueba::CeldasCortadas(g))
                    cortados << QStringLiteral("celda de %1 %2").arg(g->objectName(), c);
        for (const QString &c : cortados)
            m_registro << QStringLiteral("  cortado: ") + c;
        // The window's frame wider or taller than the work area, its grids
        // with fewer whole rows than at the design's 8 points (their rows at
        // 8 points listed in that size's capturas.txt), and the control with
        // the focus out of sight.
        QStringList vista;
        auto *v = qobject_cast<VentanaMdi *>(w);
        QMdiArea *area = v ? AreaMdi() : nullptr;
        if (area && v->Marco()->parentWidget() == area->viewport()) {
            const QSize sitio = m_area.isValid() ? m_area : area->viewport()->size();
            const QSize marco = v->Marco()->size();
            if (marco.width() > sitio.width() || marco.height() > sitio.height())
                vista << QStringLiteral("ventana %1x%2 en un area de %3x%4")
                             .arg(marco.width())
                             .arg(marco.height())
                             .arg(sitio.width())
                             .arg(sitio.height());
            if (QWidget *foco = w->focusWidget(); foco && foco->isVisible())
                if (!prueba::EnVista(foco, area->viewport()))
                    vista << QStringLiteral("foco fuera de la vista: %1").arg(foco->objectName());
        }
        const QMap<QString, int> filas = prueba::FilasDeLasGrillas(w);
        for (auto [grilla, n] : filas.asKeyValueRange()) {
            m_registro << QStringLiteral("  filas %1 %2").arg(grilla).arg(n);
            QString imagen = nombre;
            imagen.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9._-]")), QStringLiteral("_"));
            const int diseno = m_filasDiseno.value(imagen + QLatin1Char(' ') + grilla, 0);
            if (n < diseno)
                vista << QStringLiteral("grilla %1: %2 filas, %3 a 8 puntos").arg(grilla).arg(n).arg(diseno);
        }
        for (const QString &c : vista)
            m_registro << QStringLiteral("  fuera de la vista: ") + c;
        if (!fuera.isEmpty() || !cortados.isEmpty() || !vista.isEmpty()) {
            m_fallas << nombre;
            qWarning("capturas: %s: %d controls out of reach, %d cut, %d out of sight", qPrintable(nombre),
                     int(fuera.size()), int(cortados.size()), int(vista.size()));
        }
    }

    // The work area the windows must fit.
    void FijarArea(const QSize &area) { m_area = area; }

    // The windows and scenes with a control out of reach or cut.
    const QStringList &Fallas() const { return m_fallas; }

    // The whole rows each grid showed at 8 points, read from that size's
    // list of pictures ("  filas GRID N" under each picture's line).
    void LeerFilasDeDiseno(const QString &archivo)
    {
        QFile f(archivo);
        if (!f.open(QIODevice::ReadOnly))
            return;
        QString imagen;
        for (const QString &linea : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
            if (!linea.startsWith(QLatin1Char(' '))) {
                imagen = linea.section(QStringLiteral(".png"), 0, 0);
                continue;
            }
            const QStringList partes = linea.trimmed().split(QLatin1Char(' '));
            if (partes.size() == 3 && partes[0] == QLatin1String("filas"))
                m_filasDiseno.insert(imagen + QLatin1Char(' ') + partes[1], partes[2].toInt());
        }
    }

    void Ventana(const QString &nombre)
    {
        QWidget *foto = nullptr;
        std::function<void()> cerrar;
        Asignar();
        QWidget *w = prueba::AbrirVentanaPorNombre(nombre, m_base, foto, cerrar);
        if (!w) {
            m_registro << nombre + QStringLiteral(": no abre");
        } else {
            auto *v = qobject_cast<VentanaMdi *>(w);
            Guardar(v ? v->Marco() : w, nombre);
            Alcance(w, nombre);
            cerrar();
        }
        CerrarTodo();
    }

    void Tomar(const Escena &escena)
    {
        Asignar();
        int veces = 1;
        bool bien = true;
        for (const QString &paso : escena.pasos) {
            const QStringList partes = paso.split(QLatin1Char(' '));
            const QString orden = partes.value(0);
            if (orden == QLatin1String("veces")) {
                veces = partes.value(1).toInt();
                continue;
            }
            for (int i = 0; i < veces && bien; ++i)
                bien = prueba::DarPaso(orden, partes.value(1), partes.mid(2).join(QLatin1Char(' ')));
            veces = 1;
            prueba::Vaciar();
            if (!bien) {
                m_registro << escena.nombre + QStringLiteral(": falla en \"") + paso + QLatin1Char('"');
                break;
            }
        }
        VentanaMdi *v = bien ? prueba::VentanaAbierta(escena.ventana) : nullptr;
        if (bien && !v)
            m_registro << escena.nombre + QStringLiteral(": no abre ") + escena.ventana;
        if (v) {
            Guardar(v->Marco(), escena.nombre);
            Alcance(v, escena.nombre);
        }
        CerrarTodo();
    }

    // The catalogue import while it waits after a table (most of a run): the
    // label and the bar as they stand then, with the longest table name of
    // the example catalogue. The waits pass at once.
    void EsperaImportacion()
    {
        const QString nombre = QStringLiteral("FrmImpoNV-espera");
        Asignar();
        QWidget *foto = nullptr;
        std::function<void()> cerrar;
        auto *v =
            qobject_cast<FrmImpoNV *>(prueba::AbrirVentanaPorNombre(QStringLiteral("FrmImpoNV"), m_base, foto, cerrar));
        if (!v) {
            m_registro << nombre + QStringLiteral(": no abre");
            CerrarTodo();
            return;
        }
        const QString ejemplo = prueba::CarpetaFuentes() + QStringLiteral("/db/catalogo-ejemplo.txt");
        const DialogoArchivo dialogo = InstalarDialogoArchivo(
            [&](QWidget *, const QString &, const QString &, const QString &) { return ejemplo; });
        const Reloj anterior = InstalarReloj({});
        Reloj reloj = anterior;
        qint64 ms = 0;
        bool tomada = false;
        reloj.milisegundos = [&ms] { return ms; };
        reloj.dormir = [&](int paso) {
            if (!tomada && v->Label2->text().contains(QStringLiteral("NMT_MEDICAMENTOSXMONODROGA"))) {
                tomada = true;
                Guardar(v->Marco(), nombre);
                Alcance(v, nombre);
            }
            ms += paso;
        };
        InstalarReloj(reloj);
        v->cmdAceptar->click();
        InstalarReloj(anterior);
        InstalarDialogoArchivo(dialogo);
        if (!tomada)
            m_registro << nombre + QStringLiteral(": no espera");
        cerrar();
        CerrarTodo();
    }

    void EscribirRegistro()
    {
        QFile f(m_carpeta + QStringLiteral("/capturas.txt"));
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write((m_registro.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    }

private:
    static void Asignar()
    {
        FijarValor(&ValoresTrabajo::strRedActual, QStringLiteral("0"));
        FijarValor(&ValoresTrabajo::strPrestadorActual, QStringLiteral("5"));
        FijarValor(&ValoresTrabajo::strBocaActual, QStringLiteral("1"));
    }

    static void CerrarTodo()
    {
        CerrarTodasLasVentanas();
        prueba::Vaciar();
    }

    prueba::BaseDePrueba &m_base;
    QString m_carpeta;
    prueba::GuionMensajes m_guion;
    QStringList m_registro;
    QStringList m_fallas;
    QHash<QString, int> m_filasDiseno;
    QSize m_area;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QCommandLineParser opciones;
    opciones.addOption({QStringLiteral("puntos"), QStringLiteral("desktop font size in points"), QStringLiteral("n"),
                        QStringLiteral("8")});
    opciones.addOption(
        {QStringLiteral("salida"), QStringLiteral("folder for the pictures"), QStringLiteral("carpeta")});
    opciones.addOption(
        {QStringLiteral("solo"), QStringLiteral("only the pictures whose name matches"), QStringLiteral("expresion")});
    opciones.addHelpOption();
    opciones.process(app);
    const int puntos = opciones.value(QStringLiteral("puntos")).toInt();
    const QString carpeta = opciones.value(QStringLiteral("salida"));
    if (puntos <= 0 || carpeta.isEmpty())
        opciones.showHelp(2);
    QDir().mkpath(carpeta);
    const QRegularExpression solo(opciones.value(QStringLiteral("solo")));

    // What would make two runs differ: the style and font the desktop
    // chooses, a blinking caret, the pointer over a control, today's date.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QFont fuente(QStringLiteral("DejaVu Sans"));
    fuente.setPointSize(puntos);
    QApplication::setFont(fuente);
    QApplication::setCursorFlashTime(0);
    QCursor::setPos(0, 0);
    const QDateTime ahora(QDate(2024, 6, 14), QTime(10, 30));
    InstalarReloj({[ahora] { return ahora; }, {}, {}});
    FijarValor(&ValoresTrabajo::strFuncionFechaSql, QStringLiteral("DATE('2024-06-14')"));

    prueba::BaseDePrueba base(QStringLiteral("capturas"), prueba::OpcionesBase{true});
    QFile datos(prueba::CarpetaFuentes() + QStringLiteral("/tests/capturas/datos.sql"));
    if (!base.ok() || !datos.open(QIODevice::ReadOnly) || !base.ejecutarSql(QString::fromUtf8(datos.readAll()))) {
        qCritical("capturas: no database: %s", qPrintable(base.error()));
        return 1;
    }
    // The program folder shows in the export window: one of the build's own
    // rather than the database's temporary one.
    const QString programa = QCoreApplication::applicationDirPath() + QStringLiteral("/programa");
    const QString config = QStringLiteral("/Aplicacion Distribucion/RuriVodizeConfig.ini");
    QDir(programa).removeRecursively();
    QDir().mkpath(programa + QStringLiteral("/Aplicacion Distribucion"));
    if (!QFile::copy(base.carpetaPrograma() + config, programa + config)) {
        qCritical("capturas: cannot write %s", qPrintable(programa));
        return 1;
    }
    FijarCarpetaPrograma(programa);
    FijarValor(&ValoresTrabajo::intCodUsuarioActual, 1);
    prueba::RegistrarTodasLasVentanas();

    Capturador capturador(base, carpeta);
    if (puntos != 8)
        capturador.LeerFilasDeDiseno(carpeta + QStringLiteral("/../8pt/capturas.txt"));
    if (!Principal()->MostrarPrincipal()) {
        qCritical("capturas: the main window does not open");
        return 1;
    }
    // The clerk's display: the main window maximised fills it but for the
    // window manager's title bar, and its work area is the MDI area less the
    // bars at this font, read with no window open (the area's scroll bars
    // come and go with the windows).
    if (QWidget *p = VentanaPrincipal()) {
        p->showNormal();
        p->setGeometry(QRect(QPoint(0, kTituloDelSistema), kPantalla - QSize(0, kTituloDelSistema)));
    }
    prueba::AsentarDisposiciones();
    if (QMdiArea *area = AreaMdi())
        capturador.FijarArea(area->viewport()->size());

    QStringList nombres = VentanasRegistradas();
    nombres << QStringLiteral("MDIFormPrincipal") << QStringLiteral("frmLogin")
            << QStringLiteral("frmCambiarContrasena") << QStringLiteral("EligeFechaCG")
            << QStringLiteral("frmUsuarioTevanObtenerPermisos") << QStringLiteral("frmPresenta");
    nombres.removeDuplicates();
    nombres.sort(Qt::CaseInsensitive);
    for (const QString &nombre : nombres)
        if (solo.match(nombre).hasMatch())
            capturador.Ventana(nombre);
    for (const Escena &escena : Escenas())
        if (solo.match(escena.nombre).hasMatch())
            capturador.Tomar(escena);
    // Last: the import writes the example catalogue's rows.
    if (solo.match(QStringLiteral("FrmImpoNV-espera")).hasMatch())
        capturador.EsperaImportacion();
    capturador.EscribirRegistro();
    CerrarTodasLasVentanas();
    Principal()->CerrarPrincipal();
    // Pictures are written either way; a control the user cannot reach, or
    // one that cuts its text, fails the run.
    return capturador.Fallas().isEmpty() ? 0 : 3;
}
