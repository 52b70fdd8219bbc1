// A clerk without a mouse, in every child window of the program, against the
// real server: each window opens with the focus on its first field; every
// underlined letter of a window (with the menu bar's) reaches one command;
// Ctrl+Tab and Ctrl+PageDown (Shift, or PageUp, back) go along the tabs
// wherever the focus is inside the window and never to another child window,
// while a window without tabs still hands Ctrl+Tab to the MDI area; Ctrl+F4
// closes the active child from any control (a window without close box
// through its own closing button), a record opened over its list first; Esc
// closes a picker without Cerrar, presses a cancel button, and in a
// drop-down or a date picker leaves the value as it was; Enter on a list's
// row works the list's opening command and never the search again, as a
// double-click does; a closed picker gives its window back, in front, with
// the focus in the field that opened it.

#include "core/ui/ventanamdi.h"
#include "beneficiaries/frmafiliadobusquedagral.h"
#include "beneficiaries/frmprestadorafiliadobusqueda.h"
#include "providers/frmbuscarprestadorxred.h"
#include "providers/frmprestadorabm.h"
#include "providers/frmprestadoresbusqueda.h"
#include "providers/frmprofesional.h"
#include "providers/frmprofesionalabm.h"
#include "providers/frmredabm.h"
#include "providers/frmredes.h"
#include "services/ambulatory/frmprestacionesambulatorioabm.h"
#include "services/ambulatory/frmprestacionesambulatoriobusqueda.h"
#include "services/psych_outpatient/frmpsiquiatriaambulatorioabm.h"
#include "services/psych_outpatient/frmpsiquiatriaambulatoriobusqueda.h"
#include "services/transfers/frmtraslado.h"
#include "services/transfers/frmtrasladosbusqueda.h"
#include "core/ui/cajamascara.h"
#include "core/ui/botoncampo.h"
#include "core/ui/cajatexto.h"
#include "core/ui/grillacheck.h"
#include "core/ui/servicios.h"
#include "services/inpatient/frmprestacionesinternacionabm.h"
#include "services/inpatient/frmprestacionesinternacionbusqueda.h"
#include "services/medication/frmprestacionesintmedic.h"
#include "services/medication/frmplanm.h"
#include "services/psych_inpatient/frmpsiquiatriainternacionabm.h"
#include "services/psych_inpatient/frmpsiquiatriainternacionbusqueda.h"
#include "services/inpatient_details/frmprestacionesintdiasestadia.h"
#include "services/inpatient_details/frmprestacionesintdiagnosticos.h"
#include "core/ui/combo.h"
#include "services/shared/parcodigo.h"
#include "services/editors/editordetalle.h"
#include "services/editors/editorrealizadas.h"
#include "services/editors/editorsolicitadas.h"
#include "shell/eligefechacg.h"
#include "tests/support/estadias.h"
#include "core/ui/grilla.h"
#include "core/ui/listapaginada.h"
#include "core/ui/ventanaspornombre.h"
#include "core/ui/mensajesventana.h"
#include "core/valores.h"
#include "security/principal.h"
#include "security/editorpermisos.h"
#include "security/frmgrupotevanabm.h"
#include "security/frmusuariotevanabm.h"
#include "security/listacuentas.h"
#include "shell/mdiformprincipal.h"
#include "tests/support/aperturas.h"
#include "tests/support/basedeprueba.h"
#include "tests/support/guion.h"
#include "tests/support/registroprestador.h"
#include "tests/support/registroservicio.h"
#include "tests/support/ventanas.h"

#include <functional>
#include <QAbstractButton>
#include <QApplication>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>
#include <QToolButton>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QTimer>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QtTest>

using namespace vrd;

namespace {

// A child window of no kind of the program's, open behind the one tried, so
// that a key that goes to another child window shows.
class Fondo : public VentanaMdi {
public:
    QLineEdit *caja;
    Fondo()
    {
        setCaption(QStringLiteral("Fondo"));
        caja = new QLineEdit(this);
        (new QVBoxLayout(this))->addWidget(caja);
    }

protected:
    void AlCargar() override { Dimensionar(3000, 1500); }
};

// The kinds of control a clerk's focus may stand on.
enum class Clase { Caja, Fecha, Combo, Grilla, Pestanas, Casilla };

const char *NombreClase(Clase c)
{
    switch (c) {
    case Clase::Caja: return "text box";
    case Clase::Fecha: return "masked box";
    case Clase::Combo: return "combo";
    case Clase::Grilla: return "grid";
    case Clase::Pestanas: return "tab bar";
    case Clase::Casilla: return "check box";
    }
    return "";
}

bool EsDeClase(QWidget *w, Clase c)
{
    switch (c) {
    case Clase::Caja: return qobject_cast<QLineEdit *>(w) && !qobject_cast<CajaMascara *>(w) &&
                             !qobject_cast<QComboBox *>(w->parentWidget());
    case Clase::Fecha: return qobject_cast<CajaMascara *>(w);
    case Clase::Combo: return qobject_cast<QComboBox *>(w);
    case Clase::Grilla: return qobject_cast<Grilla *>(w);
    case Clase::Pestanas: return qobject_cast<QTabBar *>(w);
    case Clase::Casilla: return qobject_cast<QCheckBox *>(w);
    }
    return false;
}

// The first control of that kind inside dentro (and outside fuera) that the
// clerk's Tab reaches.
QWidget *ControlDeClase(QWidget *dentro, Clase c, QWidget *fuera = nullptr)
{
    const QList<QWidget *> todos = dentro->findChildren<QWidget *>();
    for (QWidget *w : todos)
        if (EsDeClase(w, c) && (w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled() &&
            !w->focusProxy() && !(fuera && (fuera == w || fuera->isAncestorOf(w))))
            return w;
    return nullptr;
}

QString Nombre(QWidget *w)
{
    if (!w)
        return QStringLiteral("(nothing)");
    return QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + w->objectName();
}

// The key as a keyboard gives it: Ctrl (and Shift) pressed first, to the
// focused control.
void Pulsar(Qt::Key tecla, Qt::KeyboardModifiers mods)
{
    QWidget *f = QApplication::focusWidget();
    if (!f)
        f = VentanaPrincipal();
    QTest::keyClick(f, tecla, mods);
    prueba::Vaciar();
}

// The kinds of control a clerk fills: the first of them is where a window
// opens.
bool EsCampo(QWidget *w)
{
    return qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractItemView *>(w) ||
           qobject_cast<QAbstractSpinBox *>(w) || qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w) ||
           qobject_cast<QPlainTextEdit *>(w) || qobject_cast<QTextEdit *>(w);
}

bool TomaFoco(QWidget *ventana, QWidget *w)
{
    return ventana->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled() &&
           !w->focusProxy();
}

// The first field Tab reaches from the window's start, or else its first
// control.
QWidget *PrimerCampo(QWidget *ventana)
{
    QWidget *primero = nullptr;
    for (QWidget *w = ventana->nextInFocusChain(); w && w != ventana; w = w->nextInFocusChain()) {
        if (!TomaFoco(ventana, w))
            continue;
        if (EsCampo(w))
            return w;
        if (!primero)
            primero = w;
    }
    return primero;
}

// Runs paso with the window as it opens and then once with each tab of each
// tab widget shown (the pages' controls are seen only then).
void EnCadaPestana(QWidget *ventana, const std::function<void(const QString &)> &paso)
{
    paso(QString());
    for (QTabWidget *tw : ventana->findChildren<QTabWidget *>()) {
        if (!tw->isVisible())
            continue;
        const int antes = tw->currentIndex();
        for (int i = 0; i < tw->count(); ++i) {
            if (!tw->isTabEnabled(i) || !tw->isTabVisible(i) || i == antes)
                continue;
            tw->setCurrentIndex(i);
            prueba::Vaciar();
            paso(tw->tabText(i).remove(QLatin1Char('&')));
        }
        tw->setCurrentIndex(antes);
        prueba::Vaciar();
    }
}

// Every underlined letter a window shows, with what shows it: its buttons,
// check boxes and options, the labels of fields, the titles of frames and
// the tabs; and the titles of the main window's menu bar.
QMultiMap<QString, QString> LetrasEnVista(QWidget *ventana)
{
    QMultiMap<QString, QString> letras;
    auto anotar = [&](const QString &texto, const QString &quien) {
        const QKeySequence tecla = QKeySequence::mnemonic(texto);
        if (!tecla.isEmpty())
            letras.insert(tecla.toString(), quien);
    };
    for (QWidget *w : ventana->findChildren<QWidget *>()) {
        if (!w->isVisible())
            continue;
        if (auto *b = qobject_cast<QAbstractButton *>(w))
            anotar(b->text(), QStringLiteral("\"%1\"").arg(b->text()));
        else if (auto *e = qobject_cast<QLabel *>(w); e && e->buddy())
            anotar(e->text(), QStringLiteral("label \"%1\"").arg(e->text()));
        else if (auto *g = qobject_cast<QGroupBox *>(w))
            anotar(g->title(), QStringLiteral("frame \"%1\"").arg(g->title()));
        else if (auto *t = qobject_cast<QTabBar *>(w))
            for (int i = 0; i < t->count(); ++i)
                if (t->isTabVisible(i))
                    anotar(t->tabText(i), QStringLiteral("tab \"%1\"").arg(t->tabText(i)));
    }
    if (QWidget *p = VentanaPrincipal())
        if (QMenuBar *barra = p->findChild<QMenuBar *>())
            for (QAction *a : barra->actions())
                if (a->isVisible())
                    anotar(a->text(), QStringLiteral("menu \"%1\"").arg(a->text()));
    return letras;
}

// Runs paso as soon as the date picker is open and modal (once).
void AlAbrirseElSelector(std::function<void(EligeFechaCG *)> paso)
{
    auto *reloj = new QTimer(qApp);
    reloj->setInterval(5);
    QObject::connect(reloj, &QTimer::timeout, reloj, [reloj, paso] {
        if (auto *d = qobject_cast<EligeFechaCG *>(QApplication::activeModalWidget())) {
            reloj->stop();
            reloj->deleteLater();
            paso(d);
        }
    });
    reloj->start();
}

// The picture buttons a window shows beside a field (a calendar beside a
// date, a magnifier beside a number or a name): a tool button whose left
// edge meets, on the same line, the right edge of a field the clerk fills
// (or, conDeshabilitados, one the window keeps disabled).
struct BotonJunto {
    QWidget *campo;
    QAbstractButton *boton;
};
QList<BotonJunto> BotonesJuntoACampos(QWidget *ventana, bool conDeshabilitados = false)
{
    auto rect = [ventana](QWidget *w) { return QRect(w->mapTo(ventana, QPoint(0, 0)), w->size()); };
    QList<BotonJunto> pares;
    for (QAbstractButton *b : ventana->findChildren<QAbstractButton *>()) {
        if (!qobject_cast<QToolButton *>(b) || !b->isVisible() || !b->isEnabled())
            continue;
        const QRect rb = rect(b);
        QWidget *mejor = nullptr;
        int hueco = 17;
        for (QWidget *w : ventana->findChildren<QWidget *>()) {
            if (!(qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w)) ||
                qobject_cast<QComboBox *>(w->parentWidget()) || !w->isVisible() ||
                (!w->isEnabled() && !conDeshabilitados))
                continue;
            const QRect rc = rect(w);
            const int h = rb.left() - rc.right();
            if (h >= 0 && h < hueco && rc.top() <= rb.center().y() && rb.center().y() <= rc.bottom())
                hueco = h, mejor = w;
        }
        if (mejor)
            pares << BotonJunto{mejor, b};
    }
    return pares;
}

// The drugs the medication editor searches.
const char *const kDrogas = prueba::kCatalogoDrogas;

// The fields a layout holds that the clerk types into (or chooses in) and
// Tab stops at, as a clerk reads them: a grid row by row, each row from the
// left (a cell's own layout in its order), any other layout in its own
// order. Buttons and check boxes are left out: commands beside the fields
// (a search's "Activo" with its Buscar) come after them wherever they
// stand, and a picture button follows its own field (botonesJuntoACampos).
void ControlesEnLectura(QLayout *capa, QWidget *ventana, QList<QWidget *> &controles)
{
    QList<std::tuple<int, int, QLayoutItem *>> items;
    auto *rejilla = qobject_cast<QGridLayout *>(capa);
    for (int i = 0; i < capa->count(); ++i) {
        int fila = 0, columna = i, f2, c2;
        if (rejilla)
            rejilla->getItemPosition(i, &fila, &columna, &f2, &c2);
        items.append({fila, columna, capa->itemAt(i)});
    }
    std::stable_sort(items.begin(), items.end(), [](const auto &a, const auto &b) {
        return std::pair(std::get<0>(a), std::get<1>(a)) < std::pair(std::get<0>(b), std::get<1>(b));
    });
    for (const auto &item : items) {
        QLayoutItem *it = std::get<2>(item);
        if (QLayout *dentro = it->layout())
            ControlesEnLectura(dentro, ventana, controles);
        else if (QWidget *w = it->widget(); w && TomaFoco(ventana, w) && EsCampo(w) && !qobject_cast<QCheckBox *>(w) &&
                 !qobject_cast<QRadioButton *>(w))
            controles << w;
    }
}

// The child window in front of the others in the area.
QMdiSubWindow *EnFrente()
{
    const QList<QMdiSubWindow *> pila = AreaMdi()->subWindowList(QMdiArea::StackingOrder);
    for (qsizetype i = pila.size() - 1; i >= 0; --i)
        if (pila[i]->isVisible())
            return pila[i];
    return nullptr;
}

// The class of the area's active child, or "none".
QString Activa()
{
    QMdiSubWindow *s = AreaMdi()->activeSubWindow();
    return s ? QString::fromUtf8(s->widget()->metaObject()->className()) : QStringLiteral("none");
}

// The names of the child windows shown, bottom to top.
QStringList Pila()
{
    QStringList nombres;
    for (QMdiSubWindow *s : AreaMdi()->subWindowList(QMdiArea::StackingOrder))
        if (s->isVisible())
            nombres << QString::fromUtf8(s->widget()->metaObject()->className());
    return nombres;
}

// Empty when exactly one window takes keys: the area's active child stands
// in front, enabled, with the focus inside it (on campo when named), and
// every window shown disabled waits under an open window it called.
QString UnaVentanaConTeclado(QWidget *campo = nullptr)
{
    QStringList f;
    QMdiSubWindow *activa = AreaMdi()->activeSubWindow();
    QWidget *foco = QApplication::focusWidget();
    if (!activa) {
        f << QStringLiteral("no active window");
    } else {
        if (EnFrente() != activa)
            f << QStringLiteral("the active %1 is not in front (%2 is)")
                     .arg(Activa(), EnFrente() ? Nombre(EnFrente()->widget()) : QStringLiteral("none"));
        if (!activa->isEnabled() || !activa->widget()->isEnabled())
            f << QStringLiteral("the active %1 is disabled").arg(Activa());
        if (!foco || !activa->isAncestorOf(foco))
            f << QStringLiteral("the focus on %1, outside the active %2").arg(Nombre(foco), Activa());
    }
    if (campo && foco != campo)
        f << QStringLiteral("the focus on %1, not on %2").arg(Nombre(foco), Nombre(campo));
    for (VentanaMdi *v : VentanasAbiertas()) {
        if (v->Cerrada() || !v->isVisible() || v->Marco()->isEnabled())
            continue;
        bool espera = false;
        for (VentanaMdi *o : VentanasAbiertas())
            espera = espera || (o != v && !o->Cerrada() && o->isVisible() && o->Llamador() == v);
        if (!espera)
            f << Nombre(v) + QStringLiteral(" left disabled, under no window it called");
    }
    if (!f.isEmpty())
        f << QStringLiteral("windows bottom to top [%1]").arg(Pila().join(QLatin1Char(',')));
    return f.join(QStringLiteral("; "));
}
} // namespace


// An institution provider (53), its professional 77, and nothing else on its
// tabs: the professionals' list has a row, the modules' and points of care's
// are empty.
const char kPrestadorInstitucion[] =
    "DELETE FROM PRESTADOR WHERE C_PRESTADOR = 53; DELETE FROM PRESTADOR_INSTITUCION WHERE C_PRESTADOR = 53;"
    "DELETE FROM CUIT WHERE C_CUIT = 103; DELETE FROM REL_PROFESIONALESXPRESTADOR WHERE C_PRESTADOR = 53;"
    "DELETE FROM BOCA_ATENCION WHERE C_PRESTADOR = 53; DELETE FROM REL_MODULOSXPRESTADOR WHERE C_PRESTADOR = 53;"
    "DELETE FROM PROFESIONAL WHERE C_PROFESIONAL = 77; DELETE FROM ESPECIALIDAD WHERE ID_ESPECIALIDAD = 77;"
    "INSERT INTO ESPECIALIDAD (ID_ESPECIALIDAD, DESCRIPCION) VALUES (77, 'CLINICA MEDICA');"
    "INSERT INTO PROFESIONAL (C_PROFESIONAL, D_APELLIDOYNOMBRE, ID_ESPECIALIDAD, N_ACTIVO) VALUES "
    "(77, 'ROJAS RUTH', 77, 1);"
    "INSERT INTO CUIT (C_CUIT, D_NRO_CUIT, N_ACTIVO) VALUES (103, '30-60000002-7', 1);"
    "INSERT INTO PRESTADOR (C_PRESTADOR, N_NRO_PRESTADOR, N_TIPO_PRESTADOR, N_ACTIVO, D_MAIL) VALUES "
    "(53, 'P53', 2, 1, 'c@d.com');"
    "INSERT INTO PRESTADOR_INSTITUCION (C_PRESTADOR, D_DENOMINACION, C_CUIT, D_CALLE, D_PUERTA, N_ACTIVO) VALUES "
    "(53, 'CLINICA', 103, 'MITRE', '1', 1);"
    "INSERT INTO REL_PROFESIONALESXPRESTADOR (C_PRESTADOR, C_PROFESIONAL, F_FECHA_RELACION, N_ACTIVO) VALUES "
    "(53, 77, '2020-01-01', 1)";

// Provider 53 stored while it lives and taken away after: the lists the
// next tests walk hold what they held.
class ConPrestador53 {
public:
    explicit ConPrestador53(prueba::BaseDePrueba &base) : m_base(base)
    {
        m_ok = base.ejecutarSql(QString::fromUtf8(kPrestadorInstitucion));
    }
    ~ConPrestador53()
    {
        const QString semilla = QString::fromUtf8(kPrestadorInstitucion);
        m_base.ejecutarSql(semilla.left(semilla.indexOf(QLatin1String("INSERT"))));
    }
    bool ok() const { return m_ok; }

private:
    prueba::BaseDePrueba &m_base;
    bool m_ok = false;
};

// Transfer 10 of beneficiary 600000000001/00 (with the stay's seed) and what
// a new one names: a place, the transfers' practice.
const char kTraslados[] =
    "DELETE FROM TRASLADO; DELETE FROM LUGAR_OCURRENCIA;"
    "INSERT INTO LUGAR_OCURRENCIA (ID_LUGAR_OCURRENCIA, VCH_NOMBRE) VALUES (1, 'HOSPITAL');"
    "DELETE FROM REL_PRACTICASXMODULO WHERE ID_MODULO_NOMEN = 39;"
    "INSERT INTO REL_PRACTICASXMODULO (ID_MODULO_NOMEN, VCH_CODPRESTACION) VALUES (39, '420101');"
    "INSERT INTO TRASLADO VALUES "
    "(10, NULL, 5, 1, '600000000001', '00', '2024-03-01', '10:00', '2024-03-01', '10:10', '2024-03-01', '10:30',"
    " 1, 'DESC', 1, '420101', '2024-03-01', '11:00', 1, 'CALLE 1', 12.5, '2', 1, 'A01', NULL, NULL, 1, 2, '55', NULL)";

// The first control of a page that Tab reaches.
QWidget *PrimerControlDe(QWidget *pagina)
{
    for (QWidget *w = pagina->nextInFocusChain(); w && w != pagina; w = w->nextInFocusChain())
        if (pagina->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled() &&
            !w->focusProxy())
            return w;
    return nullptr;
}

class TestTeclado : public QObject {
    Q_OBJECT

    std::unique_ptr<prueba::GuionMensajes> m_guion;
    std::unique_ptr<prueba::BaseDePrueba> m_base;

    static void Asignar(const QString &prestador = QStringLiteral("5"))
    {
        FijarValor(&ValoresTrabajo::strRedActual, QStringLiteral("0"));
        FijarValor(&ValoresTrabajo::strPrestadorActual, prestador);
        FijarValor(&ValoresTrabajo::strBocaActual, QStringLiteral("1"));
    }

    // The named window open and active over the Fondo window, or nullptr when
    // it does not open here (it needs what this database lacks).
    QPointer<VentanaMdi> Abrir(const QString &nombre, const QString &prestador = QStringLiteral("5"))
    {
        CerrarTodasLasVentanas();
        prueba::Vaciar();
        Asignar(prestador);
        if (!Formulario<Fondo>().Show())
            return nullptr;
        QWidget *foto = nullptr;
        std::function<void()> cerrar;
        QPointer<VentanaMdi> v = qobject_cast<VentanaMdi *>(prueba::AbrirVentanaPorNombre(nombre, *m_base, foto, cerrar));
        prueba::Vaciar();
        if (!v || v->Cerrada() || !v->isVisible() || !AreaMdi() || AreaMdi()->activeSubWindow() != v->Marco())
            return nullptr;
        QApplication::setActiveWindow(v->window());
        return v;
    }

    void Cerrar()
    {
        CerrarTodasLasVentanas();
        prueba::Vaciar();
    }

    // The named window opened as the menu opens it, over the start panel,
    // alone with it; nullptr when it did not open.
    static QPointer<VentanaMdi> SobreElPanel(const QString &nombre)
    {
        CerrarTodasLasVentanas();
        prueba::Vaciar();
        Asignar();
        QApplication::setActiveWindow(VentanaPrincipal());
        if (!AbrirVentana(QStringLiteral("FrmInicio")) || !AbrirVentana(nombre))
            return nullptr;
        prueba::Vaciar();
        return prueba::VentanaAbierta(nombre);
    }

    // Each registered window opened as the menu opens it, and in it each tab
    // shown: paso gets the window while it is open, its name and where it is
    // ("name" or "name/tab"). The windows are closed after each one.
    void EnCadaVentanaYPestana(
        const std::function<void(QPointer<VentanaMdi> &, const QString &, const QString &)> &paso)
    {
        for (const QString &nombre : VentanasRegistradas()) {
            QPointer<VentanaMdi> v = Abrir(nombre);
            if (!v)
                continue;
            EnCadaPestana(v, [&](const QString &pestana) {
                if (v && !v->Cerrada())
                    paso(v, nombre, pestana.isEmpty() ? nombre : nombre + QLatin1Char('/') + pestana);
            });
            Cerrar();
        }
    }

    // Episode 20 of the kind's window F, handed over by its search B for
    // removal and removed by Alt+A (the question answered yes); a failure's
    // words, empty when the window was left as a new record, empty, with
    // the focus where Nuevo starts the clerk (the first field still empty,
    // the acting professional), and only that episode was removed.
    template <class F, class B>
    QString EpisodioEliminadoPorTeclas(const QString &tabla)
    {
        // The table's name is the test's own, never typed.
        const QString semilla =
            QStringLiteral("DELETE FROM REL_PROFESIONALESXPRESTADOR;"
                           "INSERT INTO REL_PROFESIONALESXPRESTADOR (C_PRESTADOR, C_PROFESIONAL, N_ACTIVO) VALUES "
                           "(5, 1, 1), (5, 2, 1); DELETE FROM %1;"
                           "INSERT INTO %1 (c_ambulatorio, id_red, c_prestador, c_boca_atencion, c_profesional, "
                           "f_fecha_atencion, id_beneficio, id_parentesco, n_activo) VALUES "
                           "(20, NULL, 5, 1, 1, '2024-03-01', '600000000001', '00', 1), "
                           "(21, NULL, 5, 1, 2, '2024-03-02', '600000000001', '00', 1)")
                .arg(tabla);
        if (!m_base->ejecutarSql(prueba::SemillaEstadia(false) + QLatin1Char(';') + semilla))
            return QStringLiteral("seed refused");
        Cerrar();
        Asignar();
        if (!prueba::AbrirRegistro<F>())
            return QStringLiteral("window not opened");
        FormularioExistente<F>()->cmdBuscar->click();
        auto *b = FormularioExistente<B>();
        if (!b)
            return QStringLiteral("search not opened");
        b->TxtBeneficio->setText(QStringLiteral("600000000001"));
        b->TxtFdesde->setText(QStringLiteral("01/03/2024"));
        b->TxtFhasta->setText(QStringLiteral("02/03/2024"));
        b->cmdBuscar->click();
        for (int r = 1; r < b->FlgAmbulatorio->Rows(); ++r)
            if (b->busqueda().ClaveFila(r).value(0).toLongLong() == 20) {
                b->FlgAmbulatorio->setRow(r);
                b->FlgAmbulatorio->setRowSel(r);
            }
        if (!b->Entregar(B::Entrega::Eliminar))
            return QStringLiteral("episode 20 not handed over");
        prueba::Vaciar();
        QPointer<F> f = FormularioExistente<F>();
        if (!f || !f->cmdAceptar->isEnabled())
            return QStringLiteral("no Aceptar for the removal");
        QApplication::setActiveWindow(f->window());
        f->cmdAceptar->setFocus(Qt::TabFocusReason);
        prueba::Vaciar();
        m_guion->limpiar();
        m_guion->responder(vbYes);
        Pulsar(Qt::Key_A, Qt::AltModifier);
        m_guion->limpiar();
        const QString leer =
            QStringLiteral("SELECT GROUP_CONCAT(c_ambulatorio ORDER BY c_ambulatorio) FROM %1 WHERE n_activo = 1")
                .arg(tabla);
        const QString quedan = m_base->fila(leer).value(0).toString();
        QStringList fallas;
        if (quedan != QLatin1String("21"))
            fallas << QStringLiteral("stored after the removal: ") + quedan;
        if (!f || f->strAccion != QLatin1String("Nuevo") || !f->cboBeneficio->isEnabled() ||
            !f->cboBeneficio->Text().isEmpty() || f->cboProfesional->ListIndex() >= 0)
            fallas << QStringLiteral("the window is no new record, empty");
        else if (QApplication::focusWidget() != f->cboProfesional)
            fallas << QStringLiteral("the focus is on ") + Nombre(QApplication::focusWidget());
        Cerrar();
        return fallas.join(QStringLiteral("; "));
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_guion = std::make_unique<prueba::GuionMensajes>();
        m_base = std::make_unique<prueba::BaseDePrueba>(QStringLiteral("teclado"), prueba::OpcionesBase{true});
        QVERIFY2(m_base->ok(), qPrintable(m_base->error()));
        QVERIFY(prueba::PrincipalConTodasLasVentanas());
    }

    void cleanupTestCase()
    {
        Cerrar();
        if (MDIFormPrincipal::Existente())
            Principal()->CerrarPrincipal();
        FijarValor(&ValoresTrabajo::intCodUsuarioActual, 0);
    }

    // Every tab widget of every window, every way of the keys, with the focus
    // on each kind of control a page (or the window around the tabs) holds:
    // each press shows the next usable tab, round past the last, and the
    // window stays the active child.
    void ctrlTabRecorreLasPestanas()
    {
        struct Modo {
            Qt::Key tecla;
            Qt::KeyboardModifiers mods;
            int paso;
            const char *nombre;
        };
        const Modo modos[] = {{Qt::Key_Tab, Qt::ControlModifier, 1, "Ctrl+Tab"},
                              {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, -1, "Ctrl+Shift+Tab"},
                              {Qt::Key_PageDown, Qt::ControlModifier, 1, "Ctrl+PageDown"},
                              {Qt::Key_PageUp, Qt::ControlModifier, -1, "Ctrl+PageUp"}};
        QStringList fallas;
        QSet<QString> probadas;
        for (const QString &nombre : VentanasRegistradas()) {
            QPointer<VentanaMdi> v = Abrir(nombre);
            if (!v)
                continue;
            const QList<QTabWidget *> pestanas = v->findChildren<QTabWidget *>();
            Cerrar();
            for (int t = 0; t < pestanas.size(); ++t) {
                for (const Modo &m : modos) {
                    for (Clase c : {Clase::Caja, Clase::Fecha, Clase::Combo, Clase::Grilla, Clase::Pestanas,
                                    Clase::Casilla}) {
                        // Each try on a window as it opens.
                        v = Abrir(nombre);
                        if (!v)
                            break;
                        QTabWidget *tw = v->findChildren<QTabWidget *>().value(t);
                        if (!tw || !tw->isVisible() || !tw->isEnabled())
                            break;
                        QList<int> usables;
                        for (int i = 0; i < tw->count(); ++i)
                            if (tw->isTabEnabled(i) && tw->isTabVisible(i))
                                usables << i;
                        if (usables.size() < 2)
                            break;
                        // The key pressed on a control: the control that had
                        // the focus, the tab shown before and the tab due after.
                        struct Pulsada {
                            QWidget *foco;
                            int desde, esperado;
                        };
                        auto pulsarEn = [&](QWidget *control) {
                            control->setFocus(Qt::TabFocusReason);
                            prueba::Vaciar();
                            Pulsada p{QApplication::focusWidget(), tw->currentIndex(), 0};
                            p.esperado =
                                usables[(usables.indexOf(p.desde) + m.paso + usables.size()) % usables.size()];
                            Pulsar(m.tecla, m.mods);
                            return p;
                        };
                        // Round the whole set and one more: past the last comes the first.
                        for (int vuelta = 0; vuelta <= usables.size(); ++vuelta) {
                            QWidget *control = ControlDeClase(tw->currentWidget(), c);
                            if (c == Clase::Pestanas)
                                control = tw->tabBar();
                            if (!control)
                                break;
                            const auto [foco, desde, esperado] = pulsarEn(control);
                            probadas.insert(nombre);
                            if (!v || v->Cerrada()) {
                                fallas << QStringLiteral("%1: %2 on a %3 closed the window")
                                              .arg(nombre, m.nombre, NombreClase(c));
                                break;
                            }
                            if (AreaMdi()->activeSubWindow() != v->Marco()) {
                                fallas << QStringLiteral("%1: %2 on a %3 (%4) went to another window")
                                              .arg(nombre, m.nombre, NombreClase(c), Nombre(foco));
                                break;
                            }
                            if (tw->currentIndex() != esperado) {
                                fallas << QStringLiteral("%1: %2 on a %3 (%4) on tab %5 shows tab %6, not %7")
                                              .arg(nombre, m.nombre, NombreClase(c), Nombre(foco))
                                              .arg(desde)
                                              .arg(tw->currentIndex())
                                              .arg(esperado);
                                break;
                            }
                        }
                        // The same from the controls around the tabs.
                        if (QWidget *fuera = ControlDeClase(v, c, tw); fuera && c != Clase::Pestanas) {
                            const auto [foco, desde, esperado] = pulsarEn(fuera);
                            if (v && !v->Cerrada() && AreaMdi()->activeSubWindow() != v->Marco())
                                fallas << QStringLiteral("%1: %2 on a %3 (%4) outside the tabs went to another window")
                                              .arg(nombre, m.nombre, NombreClase(c), Nombre(foco));
                            else if (v && !v->Cerrada() && tw->currentIndex() != esperado)
                                fallas << QStringLiteral("%1: %2 on a %3 (%4) outside the tabs shows tab %5, not %6")
                                              .arg(nombre, m.nombre, NombreClase(c), Nombre(foco))
                                              .arg(tw->currentIndex())
                                              .arg(esperado);
                        }
                        Cerrar();
                    }
                }
            }
            Cerrar();
        }
        for (const char *n : {"frmPrestacionesAmbulatorioABM", "frmPsiquiatriaAmbulatorioABM",
                              "frmPrestacionesInternacionABM", "frmPsiquiatriaInternacionABM"})
            QVERIFY2(probadas.contains(QString::fromUtf8(n)), n);
        fallas.removeDuplicates();
        QVERIFY2(fallas.isEmpty(), qPrintable(fallas.join(QStringLiteral("\n"))));
    }

    // An X keyboard gives Ctrl+Shift+Tab at once as Ctrl+Shift+Backtab and
    // as Ctrl+Shift+Tab: both of the window's keys for going back match the
    // press, and Qt reports it to one of them as ambiguous. Each key of the
    // tabs, so reported, still moves them its own way.
    void ctrlShiftTabConDosNombres()
    {
        QPointer<VentanaMdi> v = Abrir(QStringLiteral("frmPrestacionesInternacionABM"));
        QVERIFY(v);
        QTabWidget *tw = v->findChild<QTabWidget *>();
        QVERIFY(tw);
        const QKeySequence atras[] = {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
                                      QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab),
                                      QKeySequence(Qt::CTRL | Qt::Key_Backtab),
                                      QKeySequence(Qt::CTRL | Qt::Key_PageUp)};
        const QKeySequence adelante[] = {QKeySequence(Qt::CTRL | Qt::Key_Tab),
                                         QKeySequence(Qt::CTRL | Qt::Key_PageDown)};
        QSet<QString> vistas;
        for (QShortcut *s : v->findChildren<QShortcut *>()) {
            const bool va = std::find(std::begin(adelante), std::end(adelante), s->key()) != std::end(adelante);
            const bool vuelve = std::find(std::begin(atras), std::end(atras), s->key()) != std::end(atras);
            if (!va && !vuelve)
                continue;
            vistas.insert(s->key().toString());
            int usables = 0;
            for (int i = 0; i < tw->count(); ++i)
                usables += tw->isTabEnabled(i) && tw->isTabVisible(i);
            QVERIFY(usables > 2);
            tw->setCurrentIndex(2);
            Q_EMIT s->activatedAmbiguously();
            prueba::Vaciar();
            QVERIFY2(tw->currentIndex() == (va ? 3 : 1),
                     qPrintable(s->key().toString() + QStringLiteral(" shows tab %1").arg(tw->currentIndex())));
        }
        QCOMPARE(vistas.size(), 6);
        Cerrar();
    }

    // In a window without tabs Ctrl+Tab is the MDI area's: the next child
    // window becomes the active one.
    void ctrlTabSinPestanasCambiaDeVentana()
    {
        for (const char *nombre : {"frmRedes", "frmMedicamentos", "FrmPrestacionesAmbulatorioBusqueda"}) {
            QPointer<VentanaMdi> v = Abrir(QString::fromUtf8(nombre));
            QVERIFY2(v, nombre);
            QVERIFY(v->findChildren<QTabWidget *>().isEmpty());
            Pulsar(Qt::Key_Tab, Qt::ControlModifier);
            QVERIFY2(v && !v->Cerrada(), nombre);
            QVERIFY2(AreaMdi()->activeSubWindow() == Formulario<Fondo>().Marco(), nombre);
            Cerrar();
        }
    }

    // A record opened over its list keeps the list disabled: Ctrl+Tab from
    // the record goes to the other child window and back, never to the
    // disabled list, where no control could take the keys; a record whose
    // tab widget holds a single tab has no tabs to go along.
    void ctrlTabNoVaALaListaDeshabilitada()
    {
        for (const char *nombre : {"FrmPrestadorAfiliadoBusqueda", "frmRedes"}) {
            for (Qt::KeyboardModifiers mods : {Qt::KeyboardModifiers(Qt::ControlModifier),
                                               Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier)}) {
                QPointer<VentanaMdi> lista = Abrir(QString::fromUtf8(nombre));
                QVERIFY2(lista, nombre);
                QPushButton *nuevo = nullptr;
                for (QPushButton *b : lista->findChildren<QPushButton *>())
                    if (b->text().remove(QLatin1Char('&')) == QLatin1String("Nuevo") && b->isVisible() &&
                        b->isEnabled())
                        nuevo = b;
                QVERIFY2(nuevo, nombre);
                nuevo->click();
                prueba::Vaciar();
                QVERIFY2(!lista->Marco()->isEnabled(), nombre);
                QPointer<QMdiSubWindow> registro = AreaMdi()->activeSubWindow();
                QVERIFY(registro && registro != lista->Marco());
                QMdiSubWindow *fondo = qobject_cast<QMdiSubWindow *>(Formulario<Fondo>().Marco());
                for (int vez = 0; vez < 4; ++vez) {
                    const Qt::Key tecla = (mods & Qt::ShiftModifier) ? Qt::Key_Backtab : Qt::Key_Tab;
                    Pulsar(tecla, mods);
                    QMdiSubWindow *activa = AreaMdi()->activeSubWindow();
                    QMdiSubWindow *esperada = vez % 2 == 0 ? fondo : registro.data();
                    QVERIFY2(activa == esperada,
                             qPrintable(QStringLiteral("%1: press %2 of Ctrl%3+Tab shows \"%4\", not \"%5\"")
                                            .arg(QString::fromUtf8(nombre))
                                            .arg(vez + 1)
                                            .arg((mods & Qt::ShiftModifier) ? QStringLiteral("+Shift") : QString())
                                            .arg(activa ? activa->windowTitle() : QString())
                                            .arg(esperada ? esperada->windowTitle() : QString())));
                    QVERIFY2(QApplication::focusWidget() && activa->isAncestorOf(QApplication::focusWidget()), nombre);
                }
                Cerrar();
            }
        }
    }

    // A visit reached from the main menu by its letters alone; then Tab goes
    // round the window's controls, each shown and enabled, every one of them
    // reached once, and never out of the window.
    void visitaSoloConTeclado()
    {
        Cerrar();
        Asignar();
        MDIFormPrincipal *p = MDIFormPrincipal::Existente();
        QVERIFY(p);
        // The grants are not what is tried here: the item is open to this user.
        p->mnuPrestacionesItem[0]->setEnabled(true);
        QApplication::setActiveWindow(p);
        p->setFocus();
        // Alt+T opens "Pres&taciones" at once: no other title holds the letter.
        QWidget *f = QApplication::focusWidget() ? QApplication::focusWidget() : p;
        QTest::keyClick(f, Qt::Key_T, Qt::AltModifier);
        prueba::Vaciar();
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY2(menu && menu->title() == QLatin1String("Pres&taciones"),
                 qPrintable(menu ? menu->title() : QStringLiteral("(none)")));
        QTest::keyClick(menu, Qt::Key_T);
        prueba::Vaciar();
        auto *sub = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY2(sub && sub != menu, "T opens no submenu");
        if (!sub->activeAction())
            QTest::keyClick(sub, Qt::Key_Down);
        QCOMPARE(sub->activeAction() ? sub->activeAction()->text() : QString(), QStringLiteral("Ambulatorias"));
        QTest::keyClick(sub, Qt::Key_Return);
        prueba::Vaciar();
        QPointer<VentanaMdi> v = prueba::VentanaAbierta(QStringLiteral("frmPrestacionesAmbulatorioABM"));
        QVERIFY(v);
        QCOMPARE(AreaMdi()->activeSubWindow(), v->Marco());
        // The first keys go to the first field, not to the tabs.
        QWidget *primero = QApplication::focusWidget();
        QVERIFY2(primero && v->isAncestorOf(primero), qPrintable(Nombre(primero)));
        QCOMPARE(Nombre(primero), Nombre(PrimerCampo(v)));
        const int cajas = m_guion->cantidad();
        QStringList cadena, fallas;
        QSet<QWidget *> vistos;
        QWidget *w = primero;
        for (int vez = 0; vez < 150; ++vez) {
            cadena << Nombre(w);
            if (!w->isVisible() || !w->isEnabled())
                fallas << QStringLiteral("Tab lands on a hidden or disabled ") + Nombre(w);
            vistos.insert(w);
            QTest::keyClick(w, Qt::Key_Tab);
            prueba::Vaciar();
            w = QApplication::focusWidget();
            if (!w || !v || !v->isAncestorOf(w)) {
                fallas << QStringLiteral("Tab leaves the window for ") + Nombre(w);
                break;
            }
            if (w == primero)
                break;
            if (vistos.contains(w)) {
                fallas << QStringLiteral("Tab goes round without the first control, again at ") + Nombre(w);
                break;
            }
        }
        QVERIFY(v);
        for (QWidget *c : v->findChildren<QWidget *>())
            if ((c->focusPolicy() & Qt::TabFocus) && c->isVisible() && c->isEnabled() && !c->focusProxy() &&
                !vistos.contains(c))
                fallas << QStringLiteral("Tab never reaches ") + Nombre(c);
        if (m_guion->cantidad() != cajas)
            fallas << QStringLiteral("Tab through an empty visit shows: ") +
                          m_guion->textos().mid(cajas).join(QStringLiteral(" | "));
        QVERIFY2(fallas.isEmpty(), qPrintable(fallas.join(QStringLiteral("\n")) + QStringLiteral("\nchain: ") +
                                              cadena.join(QStringLiteral(" > "))));
        Cerrar();
    }

    // Ctrl+F4 from each kind of control of every window closes that window
    // alone (the Fondo behind stays); one without close box closes through
    // its own closing button, and stays only while that one is unusable.
    void ctrlF4DesdeCadaControl()
    {
        QStringList fallas;
        int probadas = 0;
        for (const QString &nombre : VentanasRegistradas()) {
            for (Clase c : {Clase::Caja, Clase::Fecha, Clase::Combo, Clase::Grilla, Clase::Pestanas, Clase::Casilla}) {
                QPointer<VentanaMdi> v = Abrir(nombre);
                if (!v)
                    break;
                QWidget *control = ControlDeClase(v, c);
                if (!control) {
                    Cerrar();
                    continue;
                }
                control->setFocus(Qt::TabFocusReason);
                prueba::Vaciar();
                QWidget *foco = QApplication::focusWidget();
                QAbstractButton *cerrar = v->SinBotonCerrar() ? v->BotonCerrar() : nullptr;
                const bool sinCierre = v->SinBotonCerrar() && !(cerrar && cerrar->isVisible() && cerrar->isEnabled());
                Pulsar(Qt::Key_F4, Qt::ControlModifier);
                ++probadas;
                const bool abierta = v && !v->Cerrada();
                if (sinCierre && !abierta)
                    fallas << QStringLiteral("%1: Ctrl+F4 on a %2 closed a window that cannot close now")
                                  .arg(nombre, NombreClase(c));
                else if (!sinCierre && abierta)
                    fallas << QStringLiteral("%1: Ctrl+F4 on a %2 (%3) left it open")
                                  .arg(nombre, NombreClase(c), Nombre(foco));
                if (Formulario<Fondo>().Cerrada())
                    fallas << QStringLiteral("%1: Ctrl+F4 on a %2 closed the window behind")
                                  .arg(nombre, NombreClase(c));
                Cerrar();
            }
        }
        QVERIFY(probadas > 40);
        QVERIFY2(fallas.isEmpty(), qPrintable(fallas.join(QStringLiteral("\n"))));
    }

    // A list's Nuevo opens a record over it, the list disabled meanwhile:
    // Ctrl+F4 closes the record and gives the list back, active; again,
    // the list closes.
    void ctrlF4CierraElRegistroYLuegoLaLista()
    {
        QStringList fallas;
        int probadas = 0;
        for (const QString &nombre : VentanasRegistradas()) {
            QPointer<VentanaMdi> lista = Abrir(nombre);
            if (!lista)
                continue;
            QPushButton *nuevo = nullptr;
            for (QPushButton *b : lista->findChildren<QPushButton *>())
                if (b->text().remove(QLatin1Char('&')) == QLatin1String("Nuevo") && b->isVisible() && b->isEnabled())
                    nuevo = b;
            if (!nuevo) {
                Cerrar();
                continue;
            }
            // As the clerk presses it: the focus on it first.
            nuevo->setFocus(Qt::TabFocusReason);
            QTest::keyClick(nuevo, Qt::Key_Space);
            prueba::Vaciar();
            auto *activa = AreaMdi()->activeSubWindow();
            auto *registro = activa ? qobject_cast<VentanaMdi *>(activa->widget()) : nullptr;
            // Some lists hand the new record over and close.
            if (!lista || lista->Cerrada() || !registro || registro == lista.data() || lista->Marco()->isEnabled() ||
                registro->SinBotonCerrar()) {
                Cerrar();
                continue;
            }
            ++probadas;
            QPointer<VentanaMdi> r = registro;
            Pulsar(Qt::Key_F4, Qt::ControlModifier);
            if (r && !r->Cerrada()) {
                fallas << nombre + QStringLiteral(": Ctrl+F4 left its record open");
            } else if (!lista || lista->Cerrada()) {
                fallas << nombre + QStringLiteral(": Ctrl+F4 on its record closed the list too");
            } else if (!lista->Marco()->isEnabled() || AreaMdi()->activeSubWindow() != lista->Marco() ||
                       EnFrente() != lista->Marco()) {
                fallas << nombre + QStringLiteral(": the list is not back, enabled, active and in front");
            } else if (QApplication::focusWidget() != nuevo) {
                fallas << nombre + QStringLiteral(": the focus is on %1, not on Nuevo that opened the record")
                                       .arg(Nombre(QApplication::focusWidget()));
            } else {
                Pulsar(Qt::Key_F4, Qt::ControlModifier);
                if (lista && !lista->Cerrada())
                    fallas << nombre + QStringLiteral(": a second Ctrl+F4 left the list open");
            }
            Cerrar();
        }
        QVERIFY(probadas >= 2);
        QVERIFY2(fallas.isEmpty(), qPrintable(fallas.join(QStringLiteral("\n"))));
    }

    // The export and the two imports, opened from the menu over a list with
    // the start panel behind both, and closed by Ctrl+F4 (through their own
    // Cerrar): the list comes back active, in front, with the focus where it
    // was, and the windows stand as they stood before.
    void ctrlF4EnIntercambioDevuelveLaVentanaDeAbajo()
    {
        QStringList fallas;
        for (const char *nombre : {"frmVordanesExportacion", "FrmImpoNV", "frmImportacionGolvar"}) {
            QPointer<VentanaMdi> lista = SobreElPanel(QStringLiteral("frmUsuarioTevan"));
            QVERIFY(lista);
            QWidget *foco = QApplication::focusWidget();
            QVERIFY2(foco && lista->isAncestorOf(foco), qPrintable(Nombre(foco)));
            const QStringList antes = Pila();
            QVERIFY2(AbrirVentana(QString::fromLatin1(nombre)), nombre);
            prueba::Vaciar();
            QPointer<VentanaMdi> v = prueba::VentanaAbierta(QString::fromLatin1(nombre));
            QVERIFY2(v && AreaMdi()->activeSubWindow() == v->Marco(), nombre);
            Pulsar(Qt::Key_F4, Qt::ControlModifier);
            QTest::qWait(50);
            QVERIFY2(!v || v->Cerrada(), nombre);
            if (AreaMdi()->activeSubWindow() != lista->Marco() || QApplication::focusWidget() != foco ||
                Pila() != antes)
                fallas << QStringLiteral("%1: active %2, focus on %3, windows bottom to top [%4] (before: [%5])")
                              .arg(QString::fromLatin1(nombre),
                                   Activa(),
                                   Nombre(QApplication::focusWidget()), Pila().join(QLatin1Char(',')),
                                   antes.join(QLatin1Char(',')));
        }
        Cerrar();
        QVERIFY2(fallas.isEmpty(), qPrintable(fallas.join(QLatin1Char('\n'))));
    }

    // Esc: a picker or search without Cerrar (or Cancelar) closes; one with a
    // cancel button presses it; with a drop-down open only the drop-down
    // closes.
    void escEnBuscadores()
    {
        QStringList fallas;
        int probadas = 0;
        for (const QString &nombre : VentanasRegistradas()) {
            const QString n = nombre.toLower();
            if (!n.contains(QLatin1String("busq")) && !n.contains(QLatin1String("buscar")) &&
                n != QLatin1String("frmcugeo"))
                continue;
            QPointer<VentanaMdi> v = Abrir(nombre);
            if (!v)
                continue;
            bool conCerrar = false;
            for (QAbstractButton *b : v->findChildren<QAbstractButton *>()) {
                const QString t = b->text().remove(QLatin1Char('&'));
                if (b->isVisible() && (t == QLatin1String("Cerrar") || t == QLatin1String("Cancelar")))
                    conCerrar = true;
            }
            QPointer<QAbstractButton> cancelar = v->BotonCancelar();
            QComboBox *combo = qobject_cast<QComboBox *>(ControlDeClase(v, Clase::Combo));
            if (combo && combo->count() > 0 && (cancelar || !conCerrar)) {
                // A drop-down open: Esc closes it alone.
                combo->setFocus(Qt::TabFocusReason);
                combo->showPopup();
                prueba::Vaciar();
                int pulsado = 0;
                QMetaObject::Connection c;
                if (cancelar)
                    c = connect(cancelar.data(), &QAbstractButton::clicked, this, [&pulsado] { ++pulsado; });
                QWidget *lista = combo->view();
                if (lista && lista->isVisible()) {
                    QTest::keyClick(lista, Qt::Key_Escape);
                    prueba::Vaciar();
                    if (!v || v->Cerrada() || pulsado)
                        fallas << nombre + QStringLiteral(": Esc on an open drop-down closed the window");
                    else if (lista->isVisible())
                        fallas << nombre + QStringLiteral(": Esc left the drop-down open");
                }
                disconnect(c);
                if (!v || v->Cerrada()) {
                    Cerrar();
                    continue;
                }
            }
            QWidget *caja = ControlDeClase(v, Clase::Caja);
            if (!caja)
                caja = ControlDeClase(v, Clase::Grilla);
            if (!caja) {
                Cerrar();
                continue;
            }
            caja->setFocus(Qt::TabFocusReason);
            prueba::Vaciar();
            ++probadas;
            int pulsado = 0;
            if (cancelar)
                connect(cancelar.data(), &QAbstractButton::clicked, this, [&pulsado] { ++pulsado; });
            Pulsar(Qt::Key_Escape, Qt::NoModifier);
            if (cancelar && cancelar->isEnabled() && !pulsado && v && !v->Cerrada())
                fallas << nombre + QStringLiteral(": Esc did not press its cancel button");
            if (!cancelar && !conCerrar && v && !v->Cerrada())
                fallas << nombre + QStringLiteral(": Esc left a search without Cerrar open");
            Cerrar();
        }
        QVERIFY(probadas >= 8);
        QVERIFY2(fallas.isEmpty(), qPrintable(fallas.join(QStringLiteral("\n"))));
    }

    // Every window opens with the focus, shown, on the first field Tab
    // reaches (never on its tabs): the clerk's first keys land there. Each
    // tab widget shows its first usable tab.
    void primerFocoEnElPrimerCampo()
    {
        // The medicine's code, where a new medicine starts.
        const QHash<QString, QString> propios = {{"frmMedicamentos", "txtCodigo"}};
        // Its own first tab: the medication, where a stay's entries go.
        const QHash<QString, QString> pestanas = {{"frmPsiquiatriaInternacionABM", "Medicamentos"}};
        QStringList fallas;
        int probadas = 0;
        for (const QString &nombre : VentanasRegistradas()) {
            QPointer<VentanaMdi> v = Abrir(nombre);
            if (!v)
                continue;
            ++probadas;
            QWidget *foco = QApplication::focusWidget();
            QWidget *esperado = propios.contains(nombre) ? v->findChild<QWidget *>(propios[nombre]) : PrimerCampo(v);
            if (!foco || !v->isAncestorOf(foco))
                fallas << QStringLiteral("%1: the focus is on %2, outside the window").arg(nombre, Nombre(foco));
            else if (foco != esperado)
                fallas << QStringLiteral("%1: opens on %2, not on %3").arg(nombre, Nombre(foco), Nombre(esperado));
            else if (!prueba::EnVista(foco, AreaMdi()->viewport()))
                fallas << QStringLiteral("%1: %2 has the focus out of sight").arg(nombre, Nombre(foco));
            for (QTabWidget *tw : v->findChildren<QTabWidget *>()) {
                int primera = 0;
                while (primera < tw->count() && (!tw->isTabVisible(primera) || !tw->isTabEnabled(primera)))
                    ++primera;
                const QString debida = pestanas.value(nombre, tw->tabText(primera));
                if (tw->isVisible() && tw->tabText(tw->currentIndex()) != debida)
                    fallas << QStringLiteral("%1: opens on tab \"%2\", not \"%3\"")
                                  .arg(nombre, tw->tabText(tw->currentIndex()), debida);
            }
            Cerrar();
        }
        QVERIFY(probadas > 40);
        QVERIFY2(fallas.isEmpty(), qPrintable(fallas.join(QStringLiteral("\n"))));
        // Assigned to a provider of one professional, the visit and the
        // psychiatric visit come with the acting professional filled: the
        // clerk starts on the date, the first field still empty.
        const ConPrestador53 prestador53(*m_base);
        QVERIFY(prestador53.ok());
        for (const auto &[nombre, fecha] : {std::pair{"frmPrestacionesAmbulatorioABM", "TxtFechaAtencion"},
                                            std::pair{"frmPsiquiatriaAmbulatorioABM", "txtFechaAtencion"}}) {
            QPointer<VentanaMdi> v = Abrir(QString::fromLatin1(nombre), QStringLiteral("53"));
            QVERIFY2(v, nombre);
            auto *profesional = v->findChild<Combo *>(QStringLiteral("cboProfesional"));
            QVERIFY2(profesional && profesional->ListIndex() == 0, nombre);
            QWidget *foco = QApplication::focusWidget();
            QVERIFY2(foco && foco == v->findChild<QWidget *>(QString::fromLatin1(fecha)),
                     qPrintable(QStringLiteral("%1: opens on %2").arg(QLatin1String(nombre), Nombre(foco))));
            QVERIFY(prueba::EnVista(foco, AreaMdi()->viewport()));
            Cerrar();
        }
    }

    // In every window, with each of its tabs shown, each underlined letter
    // belongs to one control, and none to a control and a title of the menu
    // bar: Alt with it always does the one thing the clerk sees. The titles
    // of the bar, and the items of each menu, are apart among themselves.
    void letrasDeAccesoUnicas()
    {
        QStringList fallas;
        auto repetidas = [&fallas](const QString &donde, const QMultiMap<QString, QString> &letras) {
            for (const QString &letra : letras.uniqueKeys())
                if (letras.count(letra) > 1) {
                    QStringList quienes = letras.values(letra);
                    quienes.sort();
                    fallas << QStringLiteral("%1: %2 on %3").arg(donde, letra, quienes.join(QStringLiteral(", ")));
                }
        };
        MDIFormPrincipal *p = MDIFormPrincipal::Existente();
        QVERIFY(p);
        const QList<QMenu *> menus = p->findChildren<QMenu *>();
        for (QMenu *m : menus) {
            QMultiMap<QString, QString> letras;
            for (QAction *a : m->actions())
                if (a->isVisible() && !a->isSeparator())
                    if (const QKeySequence t = QKeySequence::mnemonic(a->text()); !t.isEmpty())
                        letras.insert(t.toString(), a->text());
            repetidas(QStringLiteral("menu ") + m->title(), letras);
        }
        int probadas = 0;
        for (const QString &nombre : VentanasRegistradas()) {
            QPointer<VentanaMdi> v = Abrir(nombre);
            if (!v)
                continue;
            ++probadas;
            EnCadaPestana(v, [&](const QString &pestana) {
                repetidas(pestana.isEmpty() ? nombre : nombre + QStringLiteral(" (") + pestana + QLatin1Char(')'),
                          LetrasEnVista(v));
            });
            Cerrar();
        }
        QVERIFY(probadas > 40);
        fallas.removeDuplicates();
        QVERIFY2(fallas.isEmpty(), qPrintable(fallas.join(QStringLiteral("\n"))));
    }

    // Every drop-down of any window opened from the keyboard (Alt+Down)
    // highlights the value chosen, or with none its first entry, so the
    // clerk sees where the arrows and Enter start; Esc after the arrows
    // moved that highlight closes the list, the field shows the value it
    // had (still none, where none was chosen), and the window stays.
    void escEnDesplegablesNoCambiaElValor()
    {
        QStringList fallas;
        int probadas = 0, sinValor = 0;
        for (const QString &nombre : VentanasRegistradas()) {
            QPointer<VentanaMdi> v = Abrir(nombre);
            if (!v)
                continue;
            EnCadaPestana(v, [&](const QString &pestana) {
                for (QComboBox *combo : v->findChildren<QComboBox *>()) {
                    // A value other than the first entry, so that the
                    // highlight has somewhere to move either way; then none.
                    for (const int elegido : {1, -1}) {
                        if (!v || v->Cerrada() || !TomaFoco(v, combo) || combo->count() < 2)
                            break;
                        combo->setCurrentIndex(elegido);
                        prueba::Vaciar();
                        const int indice = combo->currentIndex();
                        const QString texto = combo->currentText();
                        combo->setFocus(Qt::TabFocusReason);
                        prueba::Vaciar();
                        QTest::keyClick(combo, Qt::Key_Down, Qt::AltModifier);
                        prueba::Vaciar();
                        QAbstractItemView *lista = combo->view();
                        if (!lista || !lista->isVisible())
                            continue;
                        ++probadas;
                        sinValor += indice < 0;
                        const QString donde = QStringLiteral("%1%2 %3").arg(
                            nombre, pestana.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(pestana),
                            Nombre(combo) + (indice < 0 ? QStringLiteral(" with nothing chosen") : QString()));
                        const int resaltada = qMax(indice, 0);
                        if (lista->currentIndex().row() != resaltada ||
                            !lista->selectionModel()->isSelected(lista->currentIndex()))
                            fallas << donde + QStringLiteral(": the list opens highlighting row %1, not %2")
                                                  .arg(lista->currentIndex().row())
                                                  .arg(resaltada);
                        QTest::keyClick(lista, Qt::Key_Down);
                        QTest::keyClick(lista, Qt::Key_Escape);
                        prueba::Vaciar();
                        if (!v || v->Cerrada())
                            fallas << donde + QStringLiteral(": Esc closed the window");
                        else if (lista->isVisible())
                            fallas << donde + QStringLiteral(": Esc left the list open");
                        else if (combo->currentIndex() != indice || combo->currentText() != texto)
                            fallas << donde + QStringLiteral(": Esc changed \"%1\" into \"%2\"")
                                                  .arg(texto, combo->currentText());
                    }
                }
            });
            Cerrar();
        }
        QVERIFY(probadas > 30 && sinValor > 15);
        QVERIFY2(fallas.isEmpty(), qPrintable(fallas.join(QStringLiteral("\n"))));
    }

    // Enter in every list of every window: a list with an opening command
    // works the first of its buttons that the clerk could press (Editar
    // before Consultar; the picker's choice), nothing else; any other grid of
    // rows presses nothing, least of all the default button (a search that
    // would run again under the chosen row). With provider 53 and its
    // professional stored, the professionals' picker lists a row: Enter
    // chooses it and the picker closes itself, its buttons gone with it.
    void enterEnLasListas()
    {
        const ConPrestador53 prestador53(*m_base);
        QVERIFY(prestador53.ok());
        QStringList fallas, cerradas;
        int conOrden = 0;
        for (const QString &nombre : VentanasRegistradas()) {
            QPointer<VentanaMdi> v = Abrir(nombre);
            if (!v)
                continue;
            QStringList listas;
            for (QAbstractItemView *l : v->findChildren<QAbstractItemView *>())
                if (!qobject_cast<GrillaCheck *>(l) && !qobject_cast<QComboBox *>(l->parentWidget()) &&
                    l->window() == v->window())
                    listas << QString::number(v->findChildren<QAbstractItemView *>().indexOf(l));
            Cerrar();
            for (const QString &i : listas) {
                v = Abrir(nombre);
                if (!v)
                    break;
                // The opening command may close the window (a picker that
                // chose): what is looked at afterwards is held by guarded
                // pointers and copies.
                QPointer<QAbstractItemView> lista = v->findChildren<QAbstractItemView *>().value(i.toInt());
                // Shown on its tab.
                for (QWidget *w = lista; w && w != v; w = w->parentWidget())
                    if (auto *tw = qobject_cast<QTabWidget *>(w->parentWidget() ? w->parentWidget()->parentWidget()
                                                                                 : nullptr);
                        tw && tw->indexOf(w) >= 0)
                        tw->setCurrentWidget(w);
                prueba::Vaciar();
                if (!lista || !TomaFoco(v, lista)) {
                    Cerrar();
                    continue;
                }
                QStringList debidos;
                for (QAbstractButton *b : v->BotonesAbrirFila(lista))
                    if (b->isVisible() && b->isEnabled()) {
                        debidos << b->text();
                        break;
                    }
                const QString donde = QStringLiteral("%1: Enter on %2").arg(nombre, Nombre(lista));
                if (v->ConAbrirFila(lista))
                    ++conOrden;
                QStringList pulsados;
                for (QAbstractButton *b : v->findChildren<QAbstractButton *>())
                    connect(b, &QAbstractButton::clicked, this,
                            [&pulsados, t = b->text()] { pulsados << t; });
                lista->setFocus(Qt::TabFocusReason);
                prueba::Vaciar();
                QTest::keyClick(lista, Qt::Key_Return);
                prueba::Vaciar();
                if (pulsados != debidos)
                    fallas << QStringLiteral("%1 pressed [%2], not [%3]")
                                  .arg(donde, pulsados.join(QStringLiteral(", ")), debidos.join(QStringLiteral(", ")));
                if (!v)
                    cerradas << donde;
                m_guion->limpiar();
                Cerrar();
            }
        }
        QVERIFY(conOrden >= 15);
        QVERIFY2(fallas.isEmpty(), qPrintable(fallas.join(QStringLiteral("\n"))));
        QCOMPARE(cerradas, QStringList{QStringLiteral("frmBuscarProfesional: Enter on vrd::CuadroListaPaginada LstProfesional")});
    }

    // A stored stay from its search by keys alone: Enter in a criteria box
    // searches, Enter on the stay's row opens it for editing (the search
    // does not run again), and a double-click on the row does the same. Esc
    // in the picker of its admission date leaves the stored date in the box,
    // and Aceptar keeps it stored; nothing else of the row changes.
    void filaAbiertaYFechaGuardadaTrasEsc()
    {
        Cerrar();
        Asignar();
        QVERIFY(m_base->ejecutarSql(prueba::SemillaEstadia(false)));
        const QString leer = QStringLiteral(
            "SELECT f_fecha_ingreso, d_hora_ingreso, id_beneficio, id_parentesco, n_nro_historia_clinica, "
            "id_tipo_internacion, f_fecha_egreso, d_hora_egreso, n_activo FROM INTERNACION WHERE c_internacion = 10");
        const QVariantList antes = m_base->fila(leer);
        QCOMPARE(antes.value(0).toDate(), QDate(2024, 3, 1));
        InstalarSelectorFechaCG();
        for (const bool dobleClic : {false, true}) {
            auto *f = prueba::AbrirRegistro<frmPrestacionesInternacionABM>();
            QVERIFY(f);
            f->cmdBuscar_Click();
            prueba::Vaciar();
            QPointer<frmPrestacionesInternacionBusqueda> b =
                FormularioExistente<frmPrestacionesInternacionBusqueda>();
            QVERIFY(b);
            // Enter in the first criteria box runs the search.
            QWidget *criterio = QApplication::focusWidget();
            QVERIFY2(qobject_cast<QLineEdit *>(criterio) && b->isAncestorOf(criterio), qPrintable(Nombre(criterio)));
            QTest::keyClick(criterio, Qt::Key_Return);
            prueba::Vaciar();
            int fila = 0;
            for (int r = 1; r < b->FlgInternacion->Rows(); ++r)
                if (b->busqueda().ClaveFila(r).value(0).toLongLong() == 10)
                    fila = r;
            QVERIFY2(fila > 0, "Enter in a criteria box did not search");
            b->FlgInternacion->setFocus(Qt::TabFocusReason);
            b->FlgInternacion->setRow(fila);
            b->FlgInternacion->setRowSel(fila);
            int busquedas = 0;
            connect(b->cmdBuscar, &QPushButton::clicked, this, [&busquedas] { ++busquedas; });
            if (dobleClic) {
                const QRect celda = b->FlgInternacion->visualRect(b->FlgInternacion->model()->index(fila - 1, 0));
                QTest::mouseClick(b->FlgInternacion->viewport(), Qt::LeftButton, {}, celda.center());
                QTest::mouseDClick(b->FlgInternacion->viewport(), Qt::LeftButton, {}, celda.center());
            } else {
                QTest::keyClick(b->FlgInternacion, Qt::Key_Return);
            }
            prueba::Vaciar();
            QCOMPARE(busquedas, 0);
            f = FormularioExistente<frmPrestacionesInternacionABM>();
            QVERIFY2(f && f->intCodInternacion == 10, dobleClic ? "double-click" : "Enter");
            QCOMPARE(f->strAccion, QStringLiteral("Editar"));
            QCOMPARE(f->txtFecIngreso->Text(), QStringLiteral("01/03/2024"));
            // The picker opens on the stored day; Esc leaves it there.
            QString abierto;
            AlAbrirseElSelector([&abierto](EligeFechaCG *d) {
                abierto = d->lbFechactual->text() + QLatin1Char(' ') + d->MSFlexCalendar->Text();
                QTest::keyClick(d->MSFlexCalendar, Qt::Key_Escape);
            });
            f->Image1->click();
            prueba::Vaciar();
            QCOMPARE(abierto, QStringLiteral("Marzo 2024 1"));
            QCOMPARE(f->txtFecIngreso->Text(), QStringLiteral("01/03/2024"));
            // The main window active again, as the window manager leaves it.
            QApplication::setActiveWindow(f->window());
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f->txtFecIngreso));
            f->cmdAceptar->click();
            prueba::Vaciar();
            QCOMPARE(m_base->fila(leer), antes);
            Cerrar();
        }
        InstalarSelectorFecha({});
    }

    // In every window, with each tab shown, a picture button beside a field
    // is the clerk's from the keyboard: F4 and Alt+Down in a date box open
    // the calendar on the box's day, and in a box beside a magnifier its
    // search; a calendar left with Esc changes nothing. Such a button is no
    // Tab stop: Tab from the box goes on to the next field, where the keys
    // typed next belong (a date's hour). Beside a drop-down list, whose F4
    // opens its own list, Tab from the list lands on the button instead.
    void botonesJuntoACampos()
    {
        std::optional<QDate> respuesta;
        QList<QDate> pedidos;
        InstalarSelectorFecha([&] {
            pedidos << DiaInicialDelSelector();
            return respuesta;
        });
        QStringList fallas;
        int calendarios = 0, lupas = 0;
        for (const QString &nombre : VentanasRegistradas()) {
            QPointer<VentanaMdi> v = Abrir(nombre);
            if (!v)
                continue;
            bool abrioOtra = false;
            EnCadaPestana(v, [&](const QString &pestana) {
                if (abrioOtra || !v || !v->isEnabled())
                    return;
                const QString donde = pestana.isEmpty() ? nombre : nombre + QLatin1Char('/') + pestana;
                for (const BotonJunto &par : BotonesJuntoACampos(v)) {
                    if (!v || !v->Marco()->isEnabled() || !par.campo->isEnabled() || !par.boton->isEnabled())
                        break;
                    const QString que = donde + QLatin1Char(' ') + Nombre(par.boton);
                    par.campo->setFocus(Qt::TabFocusReason);
                    prueba::Vaciar();
                    if (QApplication::focusWidget() != par.campo)
                        continue; // a field the window keeps from the keys
                    const bool lista = qobject_cast<QComboBox *>(par.campo);
                    if (!lista && (par.boton->focusPolicy() & Qt::TabFocus))
                        fallas << que + QStringLiteral(": a Tab stop beside %1").arg(Nombre(par.campo));
                    Pulsar(Qt::Key_Tab, {});
                    if ((QApplication::focusWidget() == par.boton) != lista) {
                        fallas << que + QStringLiteral(": Tab from %1 goes to %2")
                                            .arg(Nombre(par.campo), Nombre(QApplication::focusWidget()));
                        continue;
                    }
                    if (lista)
                        continue; // a drop-down's F4 opens its own list
                    auto *fecha = qobject_cast<CajaMascara *>(par.campo);
                    if (fecha && fecha->Separadores().contains(QLatin1Char('/'))) {
                        ++calendarios;
                        static_cast<QLineEdit *>(fecha)->setText(QStringLiteral("05/02/2024"));
                        const QString antes = static_cast<QLineEdit *>(fecha)->text();
                        pedidos.clear();
                        respuesta.reset();
                        for (auto [tecla, mods] : {std::pair{Qt::Key_F4, Qt::KeyboardModifiers{}},
                                                   std::pair{Qt::Key_Down, Qt::KeyboardModifiers{Qt::AltModifier}}}) {
                            par.campo->setFocus(Qt::TabFocusReason);
                            QTest::keyClick(par.campo, tecla, mods);
                            prueba::Vaciar();
                        }
                        if (pedidos != QList<QDate>(2, QDate(2024, 2, 5)))
                        {
                            QStringList dias;
                            for (const QDate &d : pedidos)
                                dias << d.toString(Qt::ISODate);
                            fallas << que + QStringLiteral(": F4, Alt+Down asked the calendar for [%1]")
                                                .arg(dias.join(QLatin1Char(',')));
                        }
                        if (static_cast<QLineEdit *>(fecha)->text() != antes)
                            fallas << que + QStringLiteral(": a calendar left without a day wrote ") +
                                          static_cast<QLineEdit *>(fecha)->text();
                        respuesta = QDate(2024, 7, 9);
                        par.campo->setFocus(Qt::TabFocusReason);
                        QTest::keyClick(par.campo, Qt::Key_F4);
                        prueba::Vaciar();
                        respuesta.reset();
                        if (!static_cast<QLineEdit *>(fecha)->text().startsWith(QStringLiteral("09/07/2024")))
                            fallas << que + QStringLiteral(": the day chosen by F4 is not in the box: ") +
                                          static_cast<QLineEdit *>(fecha)->text();
                        continue;
                    }
                    // A magnifier's search may disable the window: the last
                    // check of the window.
                    ++lupas;
                    QSignalSpy pulsado(par.boton, &QAbstractButton::clicked);
                    par.campo->setFocus(Qt::TabFocusReason);
                    QTest::keyClick(par.campo, Qt::Key_F4);
                    prueba::Vaciar();
                    if (pulsado.count() != 1)
                        fallas << que + QStringLiteral(": F4 in %1 pressed it %2 times")
                                            .arg(Nombre(par.campo))
                                            .arg(pulsado.count());
                    abrioOtra = true;
                    return;
                }
            });
            Cerrar();
        }
        InstalarSelectorFecha({});
        QVERIFY2(fallas.isEmpty(), qPrintable(fallas.join(QStringLiteral("\n"))));
        QVERIFY(calendarios >= 20);
        QVERIFY(lupas >= 5);
    }

    // In every window, with each tab shown, a box with a search beside it (a
    // code, a description, a medicine's name) is looked up from the keyboard:
    // Tab from the box reaches its search, and Enter in the box presses the
    // search once and never the window's default button (Aceptar would save
    // the record without what was typed, or refuse it). Every code pair of a
    // window does so, and the boxes of the table below are among them.
    void busquedasConEnter()
    {
        QStringList fallas;
        QSet<QString> probadas;
        EnCadaVentanaYPestana([&](QPointer<VentanaMdi> &v, const QString &nombre, const QString &donde) {
            for (ParCodigo *par : v->findChildren<ParCodigo *>())
                for (QWidget *caja : {static_cast<QWidget *>(par->cboCodigo()), static_cast<QWidget *>(par->cboDescripcion())})
                    if (caja->isVisible() && !BusquedaConEnter(caja) && par->BotonBusqueda(caja))
                        fallas << donde + QStringLiteral(": Enter in %1 searches nothing").arg(Nombre(caja));
            // A search may fill or drop lists: the boxes are taken first.
            QList<std::pair<QPointer<QWidget>, QPointer<QAbstractButton>>> cajas;
            for (QWidget *caja : v->findChildren<QWidget *>())
                if (QAbstractButton *busca = BusquedaConEnter(caja))
                    cajas.append({caja, busca});
            for (const auto &[caja, busca] : cajas) {
                if (!caja || !busca || !caja->isVisible() || !caja->isEnabled() || !busca->isVisible() ||
                    !busca->isEnabled() || !v || !v->isEnabled())
                    continue;
                const QString que = donde + QLatin1Char(' ') + Nombre(caja);
                caja->setFocus(Qt::TabFocusReason);
                prueba::Vaciar();
                if (QApplication::focusWidget() != caja)
                    continue;
                probadas.insert(nombre + QLatin1Char('.') + caja->objectName());
                Pulsar(Qt::Key_Tab, {});
                if (QApplication::focusWidget() != busca)
                    fallas << que + QStringLiteral(": Tab goes to %1, not to %2")
                                        .arg(Nombre(QApplication::focusWidget()), Nombre(busca));
                QSignalSpy buscada(busca.data(), &QAbstractButton::clicked);
                int porDefecto = 0;
                QMetaObject::Connection c;
                if (QAbstractButton *d = v->BotonPorDefecto())
                    c = connect(d, &QAbstractButton::clicked, this, [&porDefecto] { ++porDefecto; });
                caja->setFocus(Qt::TabFocusReason);
                prueba::Vaciar();
                Pulsar(Qt::Key_Return, {});
                disconnect(c);
                if (buscada.count() != 1 || porDefecto)
                    fallas << que + QStringLiteral(": Enter pressed the search %1 times, the default button %2")
                                        .arg(buscada.count())
                                        .arg(porDefecto);
                if (QWidget *lista = QApplication::activePopupWidget())
                    lista->close();
                prueba::Vaciar();
            }
        });
        const char *esperadas[] = {"frmTraslado.cboCodigo",
                                   "frmTraslado.CboDescripcion",
                                   "frmTraslado.cboDiagnostico",
                                   "frmTraslado.CboDescriDiagno",
                                   "frmDiagnosticosABM.cboCodigo",
                                   "frmDiagnosticosABM.CboDescripcion",
                                   "frmPracticasRealizadasABM.cboCodigo",
                                   "frmPrestacionesIntPracSol.CboDescripcion",
                                   "frmPrestacionesIntMedic.CboDescripcion",
                                   "frmPrestacionesIntMedic.CboNombre",
                                   "frmPsiquiatriaAmbMedic.CboDescripcion",
                                   "frmPsiquiatriaIntMedic.CboNombre"};
        for (const char *e : esperadas)
            if (!probadas.contains(QString::fromUtf8(e)))
                fallas << QStringLiteral("%1 not tried").arg(QString::fromUtf8(e));
        QVERIFY2(fallas.isEmpty(), qPrintable(fallas.join(QStringLiteral("\n"))));
    }

    // The stay's medication editor by keys: Enter in the monodrug's
    // description searches what was typed (no box, nothing saved), and each
    // refusal of Alt+A leaves the focus on the field its box names.
    void medicacionPorTeclado()
    {
        QVERIFY(m_base->ejecutarSql(prueba::SemillaEstadia(false) + QLatin1Char(';') + QString::fromUtf8(kDrogas)));
        Cerrar();
        Asignar();
        const QString guardadas = QStringLiteral("SELECT COUNT(*), SUM(C_MEDICACION) FROM MEDICACIONXINTERNACION");
        const QVariantList antes = m_base->fila(guardadas);
        using E = frmPrestacionesIntMedic;
        auto buscarConEnter = [](Combo *caja, const char *texto) {
            caja->setFocus(Qt::TabFocusReason);
            QTest::keyClicks(caja, QString::fromUtf8(texto));
            Pulsar(Qt::Key_Return, {});
            caja->hidePopup();
            prueba::Vaciar();
        };
        struct Caso {
            const char *nombre;
            std::function<void(E *)> llenar;
            const char *texto, *foco;
        };
        const Caso casos[] = {
            {"empty", [](E *) {}, "Debe completar el Nombre de la Monodroga o El Medicamento", "CboDescripcion"},
            {"monodrug typed, not searched", [](E *e) { e->CboDescripcion->setText(QStringLiteral("PARA")); },
             "Debe completar la Forma de la Monodroga.", "CboForma"},
            {"monodrug without dose", [&](E *e) { buscarConEnter(e->CboDescripcion, "PARA"); },
             "Debe completar la Cantidad", "TxtCantidad"},
            {"monodrug without day",
             [&](E *e) {
                 buscarConEnter(e->CboDescripcion, "PARA");
                 e->TxtCantidad->setText(QStringLiteral("1"));
             },
             "Debe completar la Fecha de la Práctica", "txtFecha2"},
            {"medicine without presentation",
             [&](E *e) {
                 buscarConEnter(e->CboNombre, "TAF");
                 e->CboNombre->setListIndex(0);
                 e->TxtCantidad->setText(QStringLiteral("1"));
                 e->txtFecha2->setText(QStringLiteral("02/03/2024"));
                 e->txtHora->setText(QStringLiteral("10:00"));
             },
             "Debe completar la Presentacion del Medicamento.", "CboPresentacion"},
        };
        auto *f = prueba::CargarEstadia<frmPrestacionesInternacionABM, frmPrestacionesInternacionBusqueda>(10);
        QVERIFY(f);
        for (const Caso &c : casos) {
            f->TabPresInt->setCurrentIndex(VentanaEstadia::Medicamentos + 1);
            f->cmdNuevoMed->click();
            prueba::Vaciar();
            QPointer<E> e = FormularioExistente<E>();
            QVERIFY2(e && e->isVisible(), c.nombre);
            m_guion->limpiar();
            c.llenar(e);
            // Enter searched: no box, the one monodrug or medicine chosen.
            QVERIFY2(m_guion->cantidad() == 0, qPrintable(m_guion->textos().join(QLatin1Char('/'))));
            if (e->CboDescripcion->ListCount() > 0)
                QCOMPARE(e->CboDescripcion->Text() + QLatin1Char('|') + e->CboForma->Text(),
                         QStringLiteral("PARACETAMOL|COMPRIMIDO"));
            if (e->CboNombre->ListCount() > 0)
                QCOMPARE(e->CboNombre->Text(), QStringLiteral("TAFIROL"));
            // Alt+A from the last field.
            QWidget *desde = qstrcmp(c.foco, "txtHora") == 0 ? static_cast<QWidget *>(e->TxtCantidad) : e->txtHora;
            desde->setFocus(Qt::TabFocusReason);
            prueba::Vaciar();
            Pulsar(Qt::Key_A, Qt::AltModifier);
            QVERIFY2(m_guion->cantidad() == 1, qPrintable(QString::fromUtf8(c.nombre) + QStringLiteral(": ") +
                                                          m_guion->textos().join(QLatin1Char('/'))));
            QCOMPARE(m_guion->ultimo().texto, QString::fromUtf8(c.texto));
            QWidget *foco = QApplication::focusWidget();
            QVERIFY2(foco && foco->objectName() == QLatin1String(c.foco),
                     qPrintable(QString::fromUtf8(c.nombre) + QStringLiteral(": the focus is on ") + Nombre(foco)));
            e->cmdCancelar->click();
            prueba::Vaciar();
        }
        QCOMPARE(m_base->fila(guardadas), antes);
        Cerrar();
    }

    // In every window, with each tab shown, Tab goes along the rows of each
    // grid of fields as the clerk reads them: a row's date, its calendar and
    // its hour, then the next row; keys typed after a Tab land where the eye
    // goes next.
    void tabSigueLasFilas()
    {
        QStringList fallas;
        QSet<QString> probadas;
        int rejillas = 0;
        EnCadaVentanaYPestana([&](QPointer<VentanaMdi> &v, const QString &nombre, const QString &donde) {
            QHash<QWidget *, int> posicion;
            int n = 0;
            for (QWidget *w = v->nextInFocusChain(); w && w != v && n < 2000; w = w->nextInFocusChain())
                if (TomaFoco(v, w) && !posicion.contains(w))
                    posicion.insert(w, n++);
            for (QGridLayout *rejilla : v->findChildren<QGridLayout *>()) {
                QList<QWidget *> controles;
                ControlesEnLectura(rejilla, v, controles);
                if (controles.size() < 2)
                    continue;
                ++rejillas;
                probadas.insert(nombre);
                for (int i = 1; i < controles.size(); ++i)
                    if (posicion.value(controles[i], -1) < posicion.value(controles[i - 1], -1)) {
                        fallas << QStringLiteral("%1: Tab reaches %2 before %3")
                                      .arg(donde, Nombre(controles[i]), Nombre(controles[i - 1]));
                        break;
                    }
            }
        });
        QVERIFY(rejillas > 40);
        for (const char *n : {"frmPrestacionesIntDiasEstadia", "frmPrestacionesInternacionBusqueda", "frmProfesional",
                              "frmPrestadorProfesional", "frmTraslado"})
            QVERIFY2(probadas.contains(QString::fromUtf8(n)), n);
        fallas.removeDuplicates();
        QVERIFY2(fallas.isEmpty(), qPrintable(fallas.join(QStringLiteral("\n"))));
    }

    // An editor that saves a new entry and stays open for the next one puts
    // the focus on its first field, where it opened, whatever field Alt+A
    // was pressed in: the stay's care-area and medication editors.
    void trasGuardarVuelveAlPrimerCampo()
    {
        QVERIFY(m_base->ejecutarSql(prueba::SemillaEstadia(false) + QLatin1Char(';') + QString::fromUtf8(kDrogas) +
                                    QStringLiteral(";DELETE FROM DIA_ESTADIA_INTERNACION WHERE C_INTERNACION = 10")));
        Cerrar();
        Asignar();
        struct Caso {
            const char *editor;
            QPushButton *frmPrestacionesInternacionABM::*nuevo;
            int pestana;
            std::function<QWidget *(VentanaMdi *)> llenar; // the field Alt+A is pressed in
            const char *guardadas;
        };
        const Caso casos[] = {
            {"frmPrestacionesIntDiasEstadia", &frmPrestacionesInternacionABM::cmdNuevoDias, VentanaEstadia::Dias,
             [](VentanaMdi *v) -> QWidget * {
                 auto *d = static_cast<frmPrestacionesIntDiasEstadia *>(v);
                 d->cboArea->setText(QStringLiteral("PISO"));
                 d->txtHora->setText(QStringLiteral("08:00"));
                 return d->txtHora;
             },
             "SELECT GROUP_CONCAT(CONCAT_WS('|', D_AREA_INTERNACION, F_FECHA_INGRESO_AREA, D_HORA_INGRESO_AREA)) "
             "FROM DIA_ESTADIA_INTERNACION WHERE C_INTERNACION = 10"},
            {"frmPrestacionesIntMedic", &frmPrestacionesInternacionABM::cmdNuevoMed, VentanaEstadia::Medicamentos,
             [](VentanaMdi *v) -> QWidget * {
                 auto *e = static_cast<frmPrestacionesIntMedic *>(v);
                 e->CboDescripcion->setFocus(Qt::TabFocusReason);
                 QTest::keyClicks(e->CboDescripcion, QStringLiteral("PARA"));
                 Pulsar(Qt::Key_Return, {});
                 e->CboDescripcion->hidePopup();
                 e->TxtCantidad->setText(QStringLiteral("1"));
                 e->txtFecha2->setText(QStringLiteral("02/03/2024"));
                 e->txtHora->setText(QStringLiteral("10:00"));
                 return e->txtHora;
             },
             "SELECT GROUP_CONCAT(CONCAT_WS('|', M.C_MONODROGA, M.Q_DOSIS, M.F_FECHA_MEDICACION, M.D_HORA_MEDICACION) "
             "ORDER BY M.C_MEDICACION) FROM MEDICACIONXINTERNACION MI JOIN MEDICACION M "
             "ON M.C_MEDICACION = MI.C_MEDICACION WHERE MI.C_INTERNACION = 10"},
        };
        const QStringList esperadas = {QStringLiteral("PISO|2024-03-01|08:00"),
                                       QStringLiteral("1.50|2024-03-02|09:00,1|1.00|2024-03-02|10:00")};
        auto *f = prueba::CargarEstadia<frmPrestacionesInternacionABM, frmPrestacionesInternacionBusqueda>(10);
        QVERIFY(f);
        for (int i = 0; i < int(std::size(casos)); ++i) {
            const Caso &c = casos[i];
            f->TabPresInt->setCurrentIndex(c.pestana + 1);
            (f->*c.nuevo)->click();
            prueba::Vaciar();
            QPointer<VentanaMdi> e = prueba::VentanaAbierta(QString::fromUtf8(c.editor));
            QVERIFY2(e, c.editor);
            QWidget *primero = QApplication::focusWidget();
            QVERIFY2(primero && primero == PrimerCampo(e), qPrintable(Nombre(primero)));
            m_guion->limpiar();
            QWidget *desde = c.llenar(e);
            desde->setFocus(Qt::TabFocusReason);
            prueba::Vaciar();
            Pulsar(Qt::Key_A, Qt::AltModifier);
            QVERIFY2(m_guion->cantidad() == 0, qPrintable(m_guion->textos().join(QLatin1Char('/'))));
            QCOMPARE(m_base->fila(QString::fromUtf8(c.guardadas)).value(0).toString(), esperadas[i]);
            QVERIFY2(e && !e->Cerrada() && e->isVisible(), c.editor);
            QVERIFY2(QApplication::focusWidget() == primero,
                     qPrintable(QString::fromUtf8(c.editor) + QStringLiteral(": the focus is on ") +
                                Nombre(QApplication::focusWidget()) + QStringLiteral(", not on ") + Nombre(primero)));
            e->Unload();
            prueba::Vaciar();
        }
        Cerrar();
    }

    // A grid reached by Tab (or Shift+Tab) with rows and none chosen makes
    // its first row the current one, in sight, as Down would: the stay's
    // detail grids, each on its tab, and the stay search's list after a
    // search. Enter then works the list's opening command on that row; the
    // focus given by the program chooses none.
    void grillaPorTabEligeSuPrimeraFila()
    {
        QVERIFY(m_base->ejecutarSql(prueba::SemillaEstadia(false)));
        Cerrar();
        Asignar();
        // Tab into the grid from the control before it; the program's focus first.
        auto entrar = [](VentanaMdi *v, Grilla *grilla, bool atras) {
            grilla->setFocus(Qt::OtherFocusReason);
            prueba::Vaciar();
            if (grilla->Row() != 0)
                return QStringLiteral("the program's focus chose row %1").arg(grilla->Row());
            QWidget *vecino = atras ? grilla->nextInFocusChain() : grilla->previousInFocusChain();
            while (vecino && !TomaFoco(v, vecino))
                vecino = atras ? vecino->nextInFocusChain() : vecino->previousInFocusChain();
            if (!vecino)
                return QStringLiteral("no control beside it");
            vecino->setFocus(atras ? Qt::BacktabFocusReason : Qt::TabFocusReason);
            QSignalSpy cambio(grilla, &Grilla::SelChange);
            Pulsar(atras ? Qt::Key_Backtab : Qt::Key_Tab, atras ? Qt::ShiftModifier : Qt::NoModifier);
            if (QApplication::focusWidget() != grilla)
                return QStringLiteral("Tab went to ") + Nombre(QApplication::focusWidget());
            if (grilla->Row() != 1 || grilla->RowSel() != 1 || cambio.count() != 1)
                return QStringLiteral("row %1, selected %2, %3 changes")
                    .arg(grilla->Row())
                    .arg(grilla->RowSel())
                    .arg(cambio.count());
            if (!grilla->selectionModel()->isRowSelected(0, QModelIndex()) || grilla->currentIndex().row() != 0)
                return QStringLiteral("the first row is not shown chosen");
            return QString();
        };
        auto *f = prueba::CargarEstadia<frmPrestacionesInternacionABM, frmPrestacionesInternacionBusqueda>(10);
        QVERIFY(f);
        // What Enter on the first row gives: its editor, or the box that
        // refuses it (the seeded diagnosis has practices of its own).
        const std::pair<Grilla *, const char *> grillas[] = {
            {f->flgDiagnosticos, "No puede Editar el Diagnóstico ya que tiene Prácticas Realizadas Asociadas."},
            {f->flgPracRealizadas, nullptr},
            {f->flgPracSolicitadas, nullptr},
            {f->flgMedicamentos, nullptr},
            {f->flgDias, nullptr}};
        for (const auto &[grilla, negativa] : grillas) {
            for (bool atras : {false, true}) {
                const QString que = grilla->objectName() + (atras ? QStringLiteral(" Shift+Tab") : QString());
                for (QWidget *w = grilla; w; w = w->parentWidget())
                    if (f->TabPresInt->indexOf(w) >= 0)
                        f->TabPresInt->setCurrentWidget(w);
                prueba::Vaciar();
                QVERIFY2(grilla->isVisible() && grilla->Rows() > 1, qPrintable(que));
                grilla->setRow(0);
                const QString falla = entrar(f, grilla, atras);
                QVERIFY2(falla.isEmpty(), qPrintable(que + QStringLiteral(": ") + falla));
                m_guion->limpiar();
                Pulsar(Qt::Key_Return, {});
                QMdiSubWindow *delante = AreaMdi()->activeSubWindow();
                const bool abierto = delante && delante != f->Marco();
                QVERIFY2(!m_guion->textos().contains(QStringLiteral("Debe seleccionar un item de la lista")),
                         qPrintable(que));
                if (negativa) {
                    QVERIFY2(!abierto && m_guion->textos() == QStringList{QString::fromUtf8(negativa)},
                             qPrintable(que + QStringLiteral(": ") + m_guion->textos().join(QLatin1Char('|'))));
                } else {
                    QVERIFY2(abierto, qPrintable(que + QStringLiteral(": Enter opened nothing")));
                    qobject_cast<VentanaMdi *>(delante->widget())->Unload();
                }
                m_guion->limpiar();
                prueba::Vaciar();
                QVERIFY2(f->Marco()->isEnabled(), qPrintable(que));
            }
        }
        Cerrar();
        // The search's list, filled by Buscar.
        f = prueba::AbrirRegistro<frmPrestacionesInternacionABM>();
        QVERIFY(f);
        f->cmdBuscar_Click();
        prueba::Vaciar();
        QPointer<frmPrestacionesInternacionBusqueda> b = FormularioExistente<frmPrestacionesInternacionBusqueda>();
        QVERIFY(b);
        b->Buscar();
        prueba::Vaciar();
        QVERIFY(b->FlgInternacion->Rows() > 1 && b->FlgInternacion->Row() == 0);
        const QString falla = entrar(b, b->FlgInternacion, false);
        QVERIFY2(falla.isEmpty(), qPrintable(falla));
        const qint64 primera = b->busqueda().ClaveFila(1).value(0).toLongLong();
        Pulsar(Qt::Key_Return, {});
        f = FormularioExistente<frmPrestacionesInternacionABM>();
        QVERIFY(f && f->intCodInternacion == primera);
        QCOMPARE(f->strAccion, QStringLiteral("Editar"));
        Cerrar();

        // The transfer search's list, wider than its view, with its row
        // chosen: Tab or Shift+Tab into it keeps that row and shows it from
        // its first column, never scrolled to the last caption.
        QVERIFY(m_base->ejecutarSql(QString::fromUtf8(kTraslados)));
        for (bool atras : {false, true}) {
            Cerrar();
            Asignar();
            auto &t = Formulario<frmTraslado>();
            QVERIFY(t.Cargar() && t.Show());
            t.cmdBuscar->click();
            prueba::Vaciar();
            QPointer<FrmTrasladosBusqueda> tb = FormularioExistente<FrmTrasladosBusqueda>();
            QVERIFY(tb);
            tb->cmdBuscar->click();
            prueba::Vaciar();
            Grilla *g = tb->FlgAmbulatorio;
            QVERIFY2(g->Rows() == 2 && g->horizontalScrollBar()->maximum() > 0, qPrintable(QString::number(g->Rows())));
            g->setRow(1);
            QWidget *vecino = atras ? g->nextInFocusChain() : g->previousInFocusChain();
            while (vecino && !TomaFoco(tb, vecino))
                vecino = atras ? vecino->nextInFocusChain() : vecino->previousInFocusChain();
            QVERIFY(vecino);
            vecino->setFocus(atras ? Qt::BacktabFocusReason : Qt::TabFocusReason);
            Pulsar(atras ? Qt::Key_Backtab : Qt::Key_Tab, atras ? Qt::ShiftModifier : Qt::NoModifier);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(g));
            QCOMPARE(g->Row(), 1);
            QCOMPARE(g->currentIndex().column(), 0);
            QVERIFY2(g->horizontalScrollBar()->value() == g->horizontalScrollBar()->minimum(),
                     qPrintable(QStringLiteral("scrolled to %1").arg(g->horizontalScrollBar()->value())));
        }
        Cerrar();
    }

    // The visit by keys alone: F4 in the document number opens the
    // beneficiary search over the visit; Alt+Down in the benefit number does
    // the same.
    void visitaAbreLaBusquedaDeAfiliadosPorTeclado()
    {
        for (const bool conF4 : {true, false}) {
            Cerrar();
            Asignar();
            QVERIFY(AbrirVentana(QStringLiteral("frmPrestacionesAmbulatorioABM")));
            prueba::Vaciar();
            QPointer<VentanaMdi> visita = prueba::VentanaAbierta(QStringLiteral("frmPrestacionesAmbulatorioABM"));
            QVERIFY(visita);
            auto *campo = visita->findChild<QLineEdit *>(conF4 ? QStringLiteral("txtNroDoc")
                                                                : QStringLiteral("cboBeneficio"));
            QVERIFY(campo);
            campo->setFocus(Qt::TabFocusReason);
            prueba::Vaciar();
            if (conF4)
                Pulsar(Qt::Key_F4, {});
            else
                Pulsar(Qt::Key_Down, Qt::AltModifier);
            QPointer<VentanaMdi> selector = prueba::VentanaAbierta(QStringLiteral("frmAfiliadoBusquedaGral"));
            QVERIFY2(selector, conF4 ? "F4" : "Alt+Down");
            QVERIFY(!visita->Marco()->isEnabled());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            prueba::Vaciar();
            QVERIFY(!selector);
            QVERIFY(visita->Marco()->isEnabled());
        }
        Cerrar();
    }

    // Pickers give their window back: the beneficiary search closed with
    // Esc from a visit (the start panel open behind) leaves the visit in
    // front and active, the keys in the field the clerk was in; a search of
    // the menu closed over the assignment window gives that window back,
    // active, its focus where it was.
    void alCerrarUnSelectorVuelveLaVentana()
    {
        QPointer<VentanaMdi> visita = SobreElPanel(QStringLiteral("frmPrestacionesAmbulatorioABM"));
        QVERIFY(visita);
        auto *beneficio = visita->findChild<QLineEdit *>(QStringLiteral("cboBeneficio"));
        QVERIFY(beneficio);
        beneficio->setFocus(Qt::TabFocusReason);
        prueba::Vaciar();
        auto *busca = visita->findChild<QAbstractButton *>(QStringLiteral("CmdBusca(1)"));
        QVERIFY(busca);
        busca->click();
        prueba::Vaciar();
        QPointer<VentanaMdi> selector = prueba::VentanaAbierta(QStringLiteral("frmAfiliadoBusquedaGral"));
        QVERIFY(selector);
        QVERIFY(!visita->Marco()->isEnabled());
        QVERIFY2(QApplication::focusWidget() && selector->isAncestorOf(QApplication::focusWidget()),
                 qPrintable(Nombre(QApplication::focusWidget())));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        prueba::Vaciar();
        QVERIFY2(!selector, "Esc left the beneficiary search open");
        QVERIFY(visita->Marco()->isEnabled());
        QCOMPARE(AreaMdi()->activeSubWindow(), visita->Marco());
        QCOMPARE(EnFrente(), visita->Marco());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(beneficio));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("6"));
        QCOMPARE(beneficio->text(), QStringLiteral("6"));
        Cerrar();

        QVERIFY(AbrirVentana(QStringLiteral("frmAsignarRed")));
        prueba::Vaciar();
        QPointer<VentanaMdi> asignacion = prueba::VentanaAbierta(QStringLiteral("frmAsignarRed"));
        QVERIFY(asignacion);
        QWidget *campo = PrimerCampo(asignacion);
        QVERIFY(campo);
        MDIFormPrincipal::Existente()->BuscaDiag->trigger();
        prueba::Vaciar();
        QPointer<VentanaMdi> pd = prueba::VentanaAbierta(QStringLiteral("FrmBusquedaPD"));
        QVERIFY(pd);
        QVERIFY2(QApplication::focusWidget() && pd->isAncestorOf(QApplication::focusWidget()),
                 qPrintable(Nombre(QApplication::focusWidget())));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        prueba::Vaciar();
        QVERIFY(!pd);
        QCOMPARE(AreaMdi()->activeSubWindow(), asignacion->Marco());
        QCOMPARE(QApplication::focusWidget(), campo);
        Cerrar();
    }

    // A name longer than its box shows its beginning: written by a hand-over
    // as a plain line edit's text, or left by the clerk after typing at its
    // end; a message box taking the focus for a moment moves nothing.
    void cajaLargaMuestraSuComienzo()
    {
        QWidget ventana;
        auto *caja = new CajaTexto(&ventana);
        auto *otra = new QLineEdit(&ventana);
        auto *capa = new QVBoxLayout(&ventana);
        capa->addWidget(caja);
        capa->addWidget(otra);
        caja->setFixedWidth(60);
        ventana.show();
        QApplication::setActiveWindow(&ventana);
        otra->setFocus(Qt::TabFocusReason);
        const QString nombre = QStringLiteral("D'ANGELO BUSTAMANTE, MARIA DE LAS MERCEDES");
        static_cast<QLineEdit *>(caja)->setText(nombre);
        prueba::Vaciar();
        QCOMPARE(caja->cursorPosition(), 0);
        caja->setFocus(Qt::TabFocusReason);
        QTest::keyClick(caja, Qt::Key_End);
        QTest::keyClicks(caja, QStringLiteral(" Y"));
        QCOMPARE(caja->cursorPosition(), int(nombre.size()) + 2);
        QFocusEvent pasajera(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(caja, &pasajera);
        QCOMPARE(caja->cursorPosition(), int(nombre.size()) + 2);
        otra->setFocus(Qt::TabFocusReason);
        QCOMPARE(caja->cursorPosition(), 0);
        QCOMPARE(caja->text(), nombre + QStringLiteral(" Y"));
    }

    // A box the clerk left in the middle of its value ("ABC|DEF": another
    // field, a window opened over it) shows the value's beginning; given
    // the focus back by the program (that window closed, a check sent the
    // clerk back) the cursor is where the clerk left it, or at the end of a
    // value the program wrote meanwhile. Tab back selects the value, as
    // anywhere in Qt. The line of an editable drop-down list does the same.
    void cajaVuelveDondeQuedo_data()
    {
        QTest::addColumn<bool>("lista");
        QTest::addColumn<int>("razon");
        QTest::addColumn<QString>("escrito"); // by the program meanwhile; null: nothing
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QString>("elegido");
        const int otra = Qt::OtherFocusReason;
        QTest::newRow("window closed") << false << otra << QString() << 3 << QString();
        QTest::newRow("window closed, list's line") << true << otra << QString() << 3 << QString();
        QTest::newRow("value written") << false << otra << QStringLiteral("OTRO VALOR") << 10 << QString();
        QTest::newRow("value written, list's line") << true << otra << QStringLiteral("OTRO VALOR") << 10 << QString();
        QTest::newRow("Tab back") << false << int(Qt::TabFocusReason) << QString() << 6 << QStringLiteral("ABCDEF");
    }
    void cajaVuelveDondeQuedo()
    {
        QFETCH(bool, lista);
        QFETCH(int, razon);
        QFETCH(QString, escrito);
        QFETCH(int, cursor);
        QFETCH(QString, elegido);
        QWidget ventana;
        QWidget *campo = nullptr;
        QLineEdit *linea = nullptr;
        if (lista) {
            auto *combo = new Combo(&ventana, Combo::Estilo::Editable);
            campo = combo;
            linea = combo->lineEdit();
        } else {
            linea = new CajaTexto(&ventana);
            campo = linea;
        }
        auto *otra = new QLineEdit(&ventana);
        auto *capa = new QVBoxLayout(&ventana);
        capa->addWidget(campo);
        capa->addWidget(otra);
        ventana.show();
        QApplication::setActiveWindow(&ventana);
        campo->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(campo, QStringLiteral("ABCDEF"));
        QTest::keyClick(campo, Qt::Key_Home);
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(campo, Qt::Key_Right);
        QCOMPARE(linea->cursorPosition(), 3);
        otra->setFocus(Qt::OtherFocusReason);
        prueba::Vaciar();
        QCOMPARE(linea->cursorPosition(), 0);
        if (!escrito.isNull())
            linea->setText(escrito);
        prueba::Vaciar();
        campo->setFocus(Qt::FocusReason(razon));
        prueba::Vaciar();
        QCOMPARE(linea->text(), escrito.isNull() ? QStringLiteral("ABCDEF") : escrito);
        QCOMPARE(linea->cursorPosition(), cursor);
        QCOMPARE(linea->selectedText(), elegido);
    }

    // The institution provider's record, opened for editing as its search
    // hands it over.
    // The stored institution 53 with a module and a point of care listed
    // (its professional comes with ConPrestador53).
    bool ConFilasEnPestanas()
    {
        return m_base->ejecutarSql(QStringLiteral(
            "DELETE FROM MODULO_NOMENCLADOR WHERE ID_MODULO_NOMEN = 953;"
            "INSERT INTO MODULO_NOMENCLADOR (ID_MODULO_NOMEN, VCH_NOMBRE_MODULO, NI_NIVEL_MODULO) VALUES (953, 'MOD', 1);"
            "INSERT INTO REL_MODULOSXPRESTADOR (C_PRESTADOR, ID_MODULO_NOMEN, N_ACTIVO) VALUES (53, 953, 1);"
            "INSERT INTO BOCA_ATENCION (C_PRESTADOR, C_BOCA_ATENCION, ID_SUCURSAL, D_CALLE, D_PUERTA, N_ACTIVO) "
            "VALUES (53, 1, 1, 'MITRE', '1', 1)"));
    }

    // The provider's lists whose rows open in an editor, with its name.
    static QList<std::pair<Grilla *, const char *>> ListasConEditor(frmPrestadorABM *f)
    {
        return {{f->flgProfesional, "frmPrestadorProfesional"},
                {f->flgModulos, "frmModulosPrestador"},
                {f->flgBocas, "frmPrestadorBocas"}};
    }

    // Brings forward the tab that holds g (a list, or a tab's command).
    static void MostrarLista(frmPrestadorABM *f, QWidget *g)
    {
        for (QWidget *w = g; w; w = w->parentWidget())
            if (f->TabPrestador->indexOf(w) >= 0)
                f->TabPrestador->setCurrentWidget(w);
        prueba::Vaciar();
    }

    // Empty when the list g has the focus back with its first row, the one
    // opened, still chosen and drawn so.
    static QString FilaSigueElegida(Grilla *g, const char *editor)
    {
        if (QApplication::focusWidget() != g)
            return QStringLiteral("%1 closed: the focus is on %2, not the list")
                .arg(QString::fromUtf8(editor), Nombre(QApplication::focusWidget()));
        if (!g->currentIndex().isValid() || g->currentIndex().row() != 0 || !g->selectionModel()->isRowSelected(0, {}))
            return QStringLiteral("%1 closed: the list shows no chosen row (current %2)")
                .arg(QString::fromUtf8(editor))
                .arg(g->currentIndex().row());
        return {};
    }

    // The list's first row opened by Enter in its editor, as the clerk does.
    QPointer<VentanaMdi> AbrirPrimeraFila(frmPrestadorABM *f, Grilla *g, const char *editor)
    {
        MostrarLista(f, g);
        if (g->Rows() < 2)
            return nullptr;
        g->setFocus(Qt::TabFocusReason);
        g->setCurrentIndex(g->model()->index(0, 1));
        prueba::Vaciar();
        QTest::keyClick(g, Qt::Key_Return);
        prueba::Vaciar();
        return prueba::VentanaAbierta(QString::fromUtf8(editor));
    }

    frmPrestadorABM *AbrirPrestador()
    {
        Cerrar();
        Asignar();
        frmPrestadorABM *f = prueba::RegistroPrestador({.clave = 53, .prestadorId = 0});
        if (!f)
            return nullptr;
        prueba::Vaciar();
        QApplication::setActiveWindow(f->window());
        return f;
    }

    // The provider's tab bar by its arrows (and the wheel over it) goes along
    // the tabs shown, never to the pages of the other kinds of provider, and
    // stops at the ends; the window stays where it was. Ctrl+Tab from a
    // control of a page leaves the focus on the next page, where it shows: a
    // list with its row chosen, or the page's first command when the list is
    // empty.
    void pestanasDelPrestadorPorTeclado()
    {
        QVERIFY(m_base->ejecutarSql(QString::fromUtf8(kPrestadorInstitucion)));
        frmPrestadorABM *f = AbrirPrestador();
        QVERIFY(f);
        QTabWidget *tw = f->TabPrestador;
        QTabBar *barra = tw->tabBar();
        auto mostrada = [&] {
            return tw->isTabVisible(tw->currentIndex()) ? tw->tabText(tw->currentIndex()).remove(QLatin1Char('&'))
                                                        : QStringLiteral("hidden ") + tw->tabText(tw->currentIndex());
        };
        tw->setCurrentIndex(0);
        barra->setFocus(Qt::TabFocusReason);
        prueba::Vaciar();
        QCOMPARE(mostrada(), QStringLiteral("Institución"));
        const QPoint lugar = f->Marco()->pos();
        const QStringList derecha = {QStringLiteral("Profesionales"), QStringLiteral("Convenios"),
                                     QStringLiteral("Módulos"), QStringLiteral("Bocas de Atención"),
                                     QStringLiteral("Bocas de Atención")};
        QStringList vistas;
        for (int i = 0; i < derecha.size(); ++i) {
            Pulsar(Qt::Key_Right, {});
            vistas << mostrada();
        }
        QCOMPARE(vistas, derecha);
        vistas.clear();
        for (int i = 0; i < derecha.size(); ++i) {
            Pulsar(Qt::Key_Left, {});
            vistas << mostrada();
        }
        QCOMPARE(vistas, (QStringList{QStringLiteral("Módulos"), QStringLiteral("Convenios"),
                                      QStringLiteral("Profesionales"), QStringLiteral("Institución"),
                                      QStringLiteral("Institución")}));
        QWheelEvent rueda(QPointF(5, 5), barra->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(barra, &rueda);
        QCOMPARE(mostrada(), QStringLiteral("Profesionales"));
        QCOMPARE(QApplication::focusWidget(), barra);
        QCOMPARE(f->Marco()->pos(), lugar);

        // Ctrl+Tab from each page's first control.
        const QList<std::pair<const char *, QWidget *>> esperados = {
            {"Profesionales", f->flgProfesional}, {"Convenios", nullptr}, {"Módulos", f->cmdNuevoModulos},
            {"Bocas de Atención", f->cmdNuevoBocas}, {"Institución", f->txtDenSocial}};
        tw->setCurrentIndex(0);
        prueba::Vaciar();
        QStringList fallas;
        for (const auto &[pestana, esperado] : esperados) {
            const QString desde = mostrada();
            QWidget *control = PrimerControlDe(tw->currentWidget());
            if (!control) {
                fallas << desde + QStringLiteral(": no control on the page");
                continue;
            }
            control->setFocus(Qt::TabFocusReason);
            prueba::Vaciar();
            Pulsar(Qt::Key_Tab, Qt::ControlModifier);
            QWidget *foco = QApplication::focusWidget();
            auto *grilla = qobject_cast<Grilla *>(foco);
            // Convenios holds no usable command here: any control of its page.
            if (mostrada() != QString::fromUtf8(pestana) || !foco || !tw->currentWidget()->isAncestorOf(foco) ||
                (esperado && foco != esperado) ||
                (grilla && (grilla->Row() < 1 || !grilla->selectionModel()->isRowSelected(grilla->Row() - 1, {}))))
                fallas << QStringLiteral("%1 -> %2: the focus is on %3%4")
                              .arg(desde, mostrada(), Nombre(foco))
                              .arg(grilla ? QStringLiteral(" row %1").arg(grilla->Row()) : QString());
        }
        QVERIFY2(fallas.isEmpty(), qPrintable(fallas.join(QLatin1Char('\n'))));
        Cerrar();
    }

    // A stored institution with a professional, a point of care and a
    // module, as a clerk edits it. On each of its tabs every underlined
    // letter reaches one command (with the menu bar); Esc in each of its
    // drop-downs leaves the value; Enter and a double-click on each list's
    // row open that row's editor, whose own letters are unique too. Every
    // editor closes by Ctrl+F4 and by Esc, a key typed in it first: nothing
    // stored changes.
    void prestadorGuardadoPorTeclado()
    {
        const ConPrestador53 prestador53(*m_base);
        QVERIFY(prestador53.ok());
        QVERIFY(ConFilasEnPestanas());
        const QString guardado = QStringLiteral(
            "SELECT (SELECT GROUP_CONCAT(CONCAT_WS('/', C_PROFESIONAL, D_APELLIDOYNOMBRE, ID_ESPECIALIDAD, N_ACTIVO) "
            "ORDER BY C_PROFESIONAL) FROM PROFESIONAL),"
            " (SELECT GROUP_CONCAT(CONCAT_WS('/', C_PRESTADOR, C_PROFESIONAL, F_FECHA_RELACION, N_ACTIVO) "
            "ORDER BY C_PRESTADOR, C_PROFESIONAL) FROM REL_PROFESIONALESXPRESTADOR),"
            " (SELECT GROUP_CONCAT(CONCAT_WS('/', C_PRESTADOR, ID_MODULO_NOMEN, N_ACTIVO) "
            "ORDER BY C_PRESTADOR, ID_MODULO_NOMEN) FROM REL_MODULOSXPRESTADOR),"
            " (SELECT GROUP_CONCAT(CONCAT_WS('/', C_PRESTADOR, C_BOCA_ATENCION, ID_SUCURSAL, D_CALLE, D_PUERTA, N_ACTIVO) "
            "ORDER BY C_PRESTADOR, C_BOCA_ATENCION) FROM BOCA_ATENCION)");
        const QVariantList antes = m_base->fila(guardado);
        QVERIFY(!antes.isEmpty() && !antes.first().isNull());
        QStringList fallas;
        auto repetidas = [&fallas](const QString &donde, const QMultiMap<QString, QString> &letras) {
            for (const QString &letra : letras.uniqueKeys())
                if (letras.count(letra) > 1)
                    fallas << QStringLiteral("%1: %2 on %3").arg(donde, letra, QStringList(letras.values(letra)).join(QStringLiteral(", ")));
        };
        frmPrestadorABM *f = AbrirPrestador();
        QVERIFY(f);
        QPointer<VentanaMdi> v = f;
        EnCadaPestana(f, [&](const QString &pestana) {
            repetidas(QStringLiteral("frmPrestadorABM (%1)").arg(pestana), LetrasEnVista(f));
            for (QComboBox *combo : f->findChildren<QComboBox *>()) {
                if (!v || !TomaFoco(f, combo) || combo->count() < 2)
                    continue;
                const QString texto = combo->currentText();
                combo->setFocus(Qt::TabFocusReason);
                prueba::Vaciar();
                QTest::keyClick(combo, Qt::Key_Down, Qt::AltModifier);
                prueba::Vaciar();
                if (!combo->view()->isVisible()) {
                    fallas << QStringLiteral("(%1) %2: Alt+Down opens no list").arg(pestana, Nombre(combo));
                    continue;
                }
                QTest::keyClick(combo->view(), Qt::Key_Down);
                QTest::keyClick(combo->view(), Qt::Key_Escape);
                prueba::Vaciar();
                if (combo->currentText() != texto)
                    fallas << QStringLiteral("(%1) %2: Esc changed \"%3\" into \"%4\"")
                                  .arg(pestana, Nombre(combo), texto, combo->currentText());
            }
        });
        for (const auto &[g, editor] : ListasConEditor(f)) {
            MostrarLista(f, g);
            if (g->Rows() < 2) {
                fallas << QStringLiteral("%1: no row listed").arg(Nombre(g));
                continue;
            }
            for (const bool doble : {false, true}) {
                m_guion->limpiar();
                g->setFocus(Qt::TabFocusReason);
                g->setCurrentIndex(g->model()->index(0, 1));
                prueba::Vaciar();
                if (doble) {
                    const QPoint en = g->visualRect(g->model()->index(0, 1)).center();
                    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, en);
                    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, en);
                } else {
                    QTest::keyClick(g, Qt::Key_Return);
                }
                prueba::Vaciar();
                const QString como = doble ? QStringLiteral("double-click") : QStringLiteral("Enter");
                QPointer<VentanaMdi> e = prueba::VentanaAbierta(QString::fromUtf8(editor));
                if (!e) {
                    fallas << QStringLiteral("%1 on %2 opens no %3 [%4]")
                                  .arg(como, Nombre(g), QString::fromUtf8(editor), m_guion->textos().join(QLatin1Char('|')));
                    continue;
                }
                repetidas(QString::fromUtf8(editor), LetrasEnVista(e));
                QWidget *foco = QApplication::focusWidget();
                if (!foco || !e->isAncestorOf(foco))
                    fallas << QStringLiteral("%1 on %2: the editor opens with the focus on %3")
                                  .arg(como, Nombre(g), Nombre(foco));
                // Closed by Ctrl+F4 after Enter, by Esc after the double-click
                // and a key typed in its first field.
                if (doble && foco && e->isAncestorOf(foco))
                    QTest::keyClicks(foco, QStringLiteral("9"));
                Pulsar(doble ? Qt::Key_Escape : Qt::Key_F4, doble ? Qt::KeyboardModifiers{} : Qt::ControlModifier);
                if (e && !e->Cerrada()) {
                    fallas << QStringLiteral("%1: %2 leaves it open")
                                  .arg(QString::fromUtf8(editor), doble ? QStringLiteral("Esc") : QStringLiteral("Ctrl+F4"));
                    Pulsar(Qt::Key_F4, Qt::ControlModifier);
                }
                if (const QString falla = FilaSigueElegida(g, editor); !falla.isEmpty())
                    fallas << falla;
            }
        }
        Cerrar();
        if (m_base->fila(guardado) != antes)
            fallas << QStringLiteral("stored rows changed: %1").arg(m_base->fila(guardado).first().toString());
        m_base->ejecutarSql(QStringLiteral("DELETE FROM MODULO_NOMENCLADOR WHERE ID_MODULO_NOMEN = 953"));
        QVERIFY2(fallas.isEmpty(), qPrintable(fallas.join(QLatin1Char('\n'))));
    }

    // A stored institution's list opens a row in its editor by Enter; the
    // editor closed, the list has the focus and the row opened is still the
    // chosen one, drawn so (the clerk goes on from it). A new institution:
    // Tab from its CUIT, the last field over the tabs, goes on to the
    // institution's first field, not through the window's commands (keys
    // typed there are lost; Space saves).
    void prestadorFilaElegidaYTabDesdeCuit()
    {
        const ConPrestador53 prestador53(*m_base);
        QVERIFY(prestador53.ok());
        QVERIFY(ConFilasEnPestanas());
        QStringList fallas;
        frmPrestadorABM *f = AbrirPrestador();
        QVERIFY(f);
        for (const auto &[g, editor] : ListasConEditor(f)) {
            QPointer<VentanaMdi> e = AbrirPrimeraFila(f, g, editor);
            QVERIFY2(e, editor);
            Pulsar(Qt::Key_F4, Qt::ControlModifier);
            QVERIFY2(!e || e->Cerrada(), editor);
            if (const QString falla = FilaSigueElegida(g, editor); !falla.isEmpty())
                fallas << falla;
        }
        Cerrar();
        m_base->ejecutarSql(QStringLiteral("DELETE FROM MODULO_NOMENCLADOR WHERE ID_MODULO_NOMEN = 953"));
        Asignar();
        QPointer<frmPrestadorABM> n = qobject_cast<frmPrestadorABM *>(Abrir(QStringLiteral("frmPrestadorABM")).data());
        QVERIFY(n);
        n->cboTipoPrestador->setListIndex(n->cboTipoPrestador->findText(QStringLiteral("2_INSTITUCION")));
        prueba::Vaciar();
        n->txtCUIT->setFocus(Qt::TabFocusReason);
        prueba::Vaciar();
        QStringList pasos;
        for (int i = 0; i < 6 && QApplication::focusWidget() != n->txtDenSocial; ++i) {
            Pulsar(Qt::Key_Tab, {});
            auto *b = qobject_cast<QAbstractButton *>(QApplication::focusWidget());
            pasos << Nombre(QApplication::focusWidget()) + (b ? QStringLiteral(" \"%1\"").arg(b->text()) : QString());
        }
        if (pasos.size() != 1 || QApplication::focusWidget() != n->txtDenSocial)
            fallas << QStringLiteral("new institution, Tab from txtCUIT: %1").arg(pasos.join(QStringLiteral(" -> ")));
        Cerrar();
        QVERIFY2(fallas.isEmpty(), qPrintable(fallas.join(QLatin1Char('\n'))));
    }

    // Keys a clerk types on, that the window must not lose. A record's
    // Nuevo, pressed by its letter, empties the form and leaves the focus
    // on its first field, where the next keys go (the button it disables
    // handed the focus on to the next command, which the next keys
    // pressed); a transfer's empty request hour, refused on Tab, gives the
    // focus back to that hour.
    void nuevoYHoraRechazadaDejanElFoco()
    {
        QStringList fallas;
        for (const char *nombre : {"frmTraslado", "frmPrestacionesAmbulatorioABM", "frmPsiquiatriaAmbulatorioABM",
                                   "frmPrestacionesInternacionABM", "frmPsiquiatriaInternacionABM"}) {
            Asignar();
            QPointer<VentanaMdi> v = Abrir(QString::fromUtf8(nombre));
            if (!v) {
                fallas << QStringLiteral("%1 does not open").arg(QString::fromUtf8(nombre));
                continue;
            }
            QAbstractButton *nuevo = nullptr;
            for (QAbstractButton *b : v->findChildren<QAbstractButton *>())
                if (b->text().remove(QLatin1Char('&')) == QLatin1String("Nuevo") && b->isVisible() && b->isEnabled() &&
                    QStringList{"cmdNuevo", "CmdNuevo", "Command1"}.contains(b->objectName()))
                    nuevo = b;
            if (!nuevo) {
                fallas << QStringLiteral("%1: no Nuevo to press").arg(QString::fromUtf8(nombre));
                Cerrar();
                continue;
            }
            QWidget *antes = QApplication::focusWidget();
            Pulsar(Qt::Key(QKeySequence::mnemonic(nuevo->text())[0].key()), Qt::AltModifier);
            QWidget *foco = QApplication::focusWidget();
            if (!foco || !v->isAncestorOf(foco) || !EsCampo(foco))
                fallas << QStringLiteral("%1: after %2 (Nuevo) the focus is on %3 (before: %4)")
                              .arg(QString::fromUtf8(nombre), QKeySequence::mnemonic(nuevo->text()).toString(),
                                   Nombre(foco), Nombre(antes));
            Cerrar();
        }
        Asignar();
        auto *t = qobject_cast<frmTraslado *>(Abrir(QStringLiteral("frmTraslado")).data());
        QVERIFY(t);
        // Leaving the request's hour empty: its refusal box gives the focus
        // back to the hour it names.
        t->txtHoraPedido->Limpiar();
        t->txtHoraPedido->setFocus(Qt::TabFocusReason);
        prueba::Vaciar();
        m_guion->limpiar();
        Pulsar(Qt::Key_Tab, {});
        if (QApplication::focusWidget() != t->txtHoraPedido)
            fallas << QStringLiteral("frmTraslado: \"%1\" and the focus on %2")
                          .arg(m_guion->textos().join(QLatin1Char('|')), Nombre(QApplication::focusWidget()));
        Cerrar();
        // The whole list: a failure's message is cut short.
        for (const QString &f : fallas)
            qWarning().noquote() << f;
        QVERIFY2(fallas.isEmpty(), qPrintable(fallas.join(QLatin1Char('\n'))));
    }

    // A new transfer by keys, stage by stage: each date typed and Tab, the
    // hour typed next lands in that stage's hour (the date's calendar is no
    // Tab stop between them), and no box refuses a thing.
    void trasladoFechaTabHora()
    {
        QStringList fallas;
        Asignar();
        auto *t = qobject_cast<frmTraslado *>(Abrir(QStringLiteral("frmTraslado")).data());
        QVERIFY(t);
        m_guion->limpiar();
        const std::tuple<CajaMascara *, CajaMascara *, const char *> etapas[] = {
            {t->txtFechaPedido, t->txtHoraPedido, "10:30"},
            {t->TxtFechaDespacho, t->txtHoraDespacho, "10:40"},
            {t->txtFechaArribo, t->txtHoraArribo, "10:50"},
            {t->txtFechaLibera, t->txtHoraLibera, "11:00"}};
        for (const auto &[fecha, hora, texto] : etapas) {
            QVERIFY2(fecha->isEnabled(), qPrintable(fecha->objectName()));
            fecha->setFocus(Qt::TabFocusReason);
            prueba::Vaciar();
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("10122026"));
            Pulsar(Qt::Key_Tab, {});
            QWidget *tras = QApplication::focusWidget();
            QTest::keyClicks(tras, QString::fromLatin1(texto).remove(QLatin1Char(':')));
            prueba::Vaciar();
            if (hora->Text() != QLatin1String(texto))
                fallas << QStringLiteral("%1 \"10/12/2026\", Tab, \"%2\": the keys went to %3, %4 holds \"%5\"")
                              .arg(fecha->objectName(), QLatin1String(texto), Nombre(tras), hora->objectName(),
                                   hora->Text());
        }
        // The last hour left: it is checked as the others were.
        Pulsar(Qt::Key_Tab, {});
        if (!m_guion->textos().isEmpty())
            fallas << QStringLiteral("boxes: ") + m_guion->textos().join(QLatin1Char('|'));
        Cerrar();
        QVERIFY2(fallas.isEmpty(), qPrintable(fallas.join(QLatin1Char('\n'))));
    }

    // A tab's editor, opened by its Nuevo's letter and closed by Ctrl+F4,
    // gives the focus back to that Nuevo, though the command disabled the
    // button while the editor was open.
    void editorDePestanaDevuelveElFocoASuBoton()
    {
        QVERIFY(m_base->ejecutarSql(QString::fromUtf8(kPrestadorInstitucion)));
        frmPrestadorABM *f = AbrirPrestador();
        QVERIFY(f);
        const std::pair<QPushButton *, const char *> casos[] = {{f->cmdNuevoProfesional, "frmPrestadorProfesional"},
                                                                {f->cmdNuevoModulos, "frmModulosPrestador"},
                                                                {f->cmdNuevoBocas, "frmPrestadorBocas"}};
        for (const auto &[nuevo, editor] : casos) {
            MostrarLista(f, nuevo);
            QVERIFY2(nuevo->isVisible() && nuevo->isEnabled(), editor);
            nuevo->setFocus(Qt::TabFocusReason);
            prueba::Vaciar();
            m_guion->limpiar();
            Pulsar(Qt::Key_N, Qt::AltModifier);
            QPointer<VentanaMdi> e = prueba::VentanaAbierta(QString::fromUtf8(editor));
            QVERIFY2(e && AreaMdi()->activeSubWindow() == e->Marco(),
                     qPrintable(QString::fromUtf8(editor) + m_guion->textos().join(QLatin1Char('|'))));
            Pulsar(Qt::Key_F4, Qt::ControlModifier);
            QVERIFY2(!e || e->Cerrada(), editor);
            QVERIFY2(QApplication::focusWidget() == nuevo,
                     qPrintable(QString::fromUtf8(editor) + QStringLiteral(": the focus is on ") +
                                Nombre(QApplication::focusWidget())));
            QVERIFY(nuevo->isEnabled() && AreaMdi()->activeSubWindow() == f->Marco());
        }
        Cerrar();
    }

    // The locality picker, opened by F4 from the box of each of the
    // provider's editors (a dialog over the provider, the start panel open
    // behind both) and closed by Esc, gives back the editor and the box that
    // opened it, active and in front, and raises nothing else: the windows
    // stand as they stood before it opened.
    void localidadDesdeUnEditorVuelveASuVentana()
    {
        const ConPrestador53 prestador53(*m_base);
        QVERIFY(prestador53.ok());
        Cerrar();
        Asignar();
        QApplication::setActiveWindow(VentanaPrincipal());
        QVERIFY(AbrirVentana(QStringLiteral("FrmInicio")));
        prueba::Vaciar();
        QPointer<frmPrestadorABM> f = prueba::RegistroPrestador({.clave = 53, .prestadorId = 0});
        QVERIFY(f);
        prueba::Vaciar();
        QApplication::setActiveWindow(f->window());
        QStringList fallas;
        const std::pair<QPushButton *, const char *> casos[] = {{f->cmdNuevoProfesional, "frmPrestadorProfesional"},
                                                                {f->cmdNuevoBocas, "frmPrestadorBocas"}};
        for (const auto &[nuevo, nombre] : casos) {
            MostrarLista(f, nuevo);
            nuevo->click();
            prueba::Vaciar();
            QPointer<VentanaMdi> v = prueba::VentanaAbierta(QString::fromUtf8(nombre));
            QVERIFY2(v, nombre);
            auto *caja = v->findChild<QLineEdit *>(QStringLiteral("TxtCuGeo"));
            QVERIFY2(caja && caja->isEnabled(), nombre);
            caja->setFocus(Qt::TabFocusReason);
            prueba::Vaciar();
            const QStringList antes = Pila();
            Pulsar(Qt::Key_F4, {});
            QPointer<VentanaMdi> selector = prueba::VentanaAbierta(QStringLiteral("FrmCugeo"));
            QVERIFY2(selector && AreaMdi()->activeSubWindow() == selector->Marco(), nombre);
            Pulsar(Qt::Key_Escape, {});
            QVERIFY2(!selector, nombre);
            if (AreaMdi()->activeSubWindow() != v->Marco() || QApplication::focusWidget() != caja || Pila() != antes)
                fallas << QStringLiteral("%1: active %2, focus on %3, windows bottom to top [%4] (before: [%5])")
                              .arg(QString::fromUtf8(nombre),
                                   Activa(),
                                   Nombre(QApplication::focusWidget()), Pila().join(QLatin1Char(',')),
                                   antes.join(QLatin1Char(',')));
            Pulsar(Qt::Key_F4, Qt::ControlModifier);
        }
        Cerrar();
        QVERIFY2(fallas.isEmpty(), qPrintable(fallas.join(QLatin1Char('\n'))));
    }

    // The professional's editor as a clerk fills it, a name typed in its
    // first box and the locality's box reached by Shift+Tab; the picker
    // opened there by F4, Alt+Down or the magnifier and closed by Esc gives
    // the focus back to that box, not to the editor's Cerrar (whose Enter
    // would drop what was typed), and leaves both boxes as they were.
    void localidadDelProfesionalPorTeclas()
    {
        const ConPrestador53 prestador53(*m_base);
        QVERIFY(prestador53.ok());
        Cerrar();
        Asignar();
        QPointer<frmPrestadorABM> f = prueba::RegistroPrestador({.clave = 53, .prestadorId = 0});
        QVERIFY(f);
        prueba::Vaciar();
        QApplication::setActiveWindow(f->window());
        for (QWidget *w = f->cmdNuevoProfesional; w; w = w->parentWidget())
            if (f->TabPrestador->indexOf(w) >= 0)
                f->TabPrestador->setCurrentWidget(w);
        f->cmdNuevoProfesional->setFocus(Qt::TabFocusReason);
        prueba::Vaciar();
        Pulsar(Qt::Key_N, Qt::AltModifier);
        QPointer<VentanaMdi> v = prueba::VentanaAbierta(QStringLiteral("frmPrestadorProfesional"));
        QVERIFY(v);
        auto *caja = v->findChild<QLineEdit *>(QStringLiteral("TxtCuGeo"));
        QVERIFY(caja && caja->isEnabled());
        auto *nombre = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY2(nombre && v->isAncestorOf(nombre), qPrintable(Nombre(QApplication::focusWidget())));
        QTest::keyClicks(nombre, QStringLiteral("GOMEZ"));
        const QString escrito = nombre->text();
        const QString localidad = caja->text();
        for (int i = 0; i < 40 && QApplication::focusWidget() != caja; ++i)
            Pulsar(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), caja);
        QStringList fallas;
        auto *lupa = v->findChild<QAbstractButton *>(QStringLiteral("CmdBusca1"));
        QVERIFY(lupa);
        const std::pair<const char *, std::function<void()>> maneras[] = {
            {"F4", [] { Pulsar(Qt::Key_F4, {}); }},
            {"Alt+Down", [] { Pulsar(Qt::Key_Down, Qt::AltModifier); }},
            {"the magnifier", [lupa] {
                 QTest::mouseClick(lupa, Qt::LeftButton);
                 prueba::Vaciar();
             }}};
        for (const auto &[manera, abrir] : maneras) {
            caja->setFocus(Qt::TabFocusReason);
            prueba::Vaciar();
            abrir();
            QPointer<VentanaMdi> selector = prueba::VentanaAbierta(QStringLiteral("FrmCugeo"));
            QVERIFY(selector);
            Pulsar(Qt::Key_Escape, {});
            QVERIFY(!selector);
            QTest::qWait(100);
            if (AreaMdi()->activeSubWindow() != v->Marco() || QApplication::focusWidget() != caja ||
                nombre->text() != escrito || caja->text() != localidad)
                fallas << QStringLiteral("%1: active %2, focus on %3, boxes \"%4\" \"%5\"")
                              .arg(QString::fromLatin1(manera),
                                   Activa(),
                                   Nombre(QApplication::focusWidget()), nombre->text(), caja->text());
        }
        if (v)
            v->Unload();
        Cerrar();
        QVERIFY2(fallas.isEmpty(), qPrintable(fallas.join(QLatin1Char('\n'))));
    }

    // The provider's locality box and its magnifier agree in every mode the
    // record opens in: where the box takes a value, F4 in it opens the
    // locality picker, and Esc there leaves the box as it was; where it is
    // locked, the magnifier is off too.
    void localidadDelPrestadorYSuLupa()
    {
        const ConPrestador53 prestador53(*m_base);
        QVERIFY(prestador53.ok());
        QStringList fallas;
        for (const char *modo : {"Nuevo", "Editar", "Consultar", "Eliminar"}) {
            Cerrar();
            Asignar();
            QPointer<frmPrestadorABM> f =
                prueba::RegistroPrestador({.modo = QString::fromLatin1(modo), .clave = 53, .prestadorId = 0});
            QVERIFY2(f, modo);
            prueba::Vaciar();
            QApplication::setActiveWindow(f->window());
            for (QWidget *w = f->TxtCuGeo; w; w = w->parentWidget())
                if (f->TabPrestador->indexOf(w) >= 0)
                    f->TabPrestador->setCurrentWidget(w);
            prueba::Vaciar();
            const bool abierta = f->TxtCuGeo->isEnabled();
            if (abierta != f->CmdBusca1->isEnabled())
                fallas << QStringLiteral("%1: locality box %2, magnifier %3")
                              .arg(QString::fromLatin1(modo), abierta ? "on" : "off",
                                   f->CmdBusca1->isEnabled() ? "on" : "off");
            if (!abierta)
                continue;
            const QString antes = f->TxtCuGeo->text();
            f->TxtCuGeo->setFocus(Qt::TabFocusReason);
            prueba::Vaciar();
            Pulsar(Qt::Key_F4, {});
            QPointer<VentanaMdi> selector = prueba::VentanaAbierta(QStringLiteral("FrmCugeo"));
            if (!selector) {
                fallas << QStringLiteral("%1: F4 in the locality box opens nothing").arg(QString::fromLatin1(modo));
                continue;
            }
            Pulsar(Qt::Key_Escape, {});
            if (selector || QApplication::focusWidget() != f->TxtCuGeo || f->TxtCuGeo->text() != antes)
                fallas << QStringLiteral("%1: after Esc in the picker the focus is on %2, the box holds \"%3\"")
                              .arg(QString::fromLatin1(modo), Nombre(QApplication::focusWidget()), f->TxtCuGeo->text());
        }
        Cerrar();
        QVERIFY2(fallas.isEmpty(), qPrintable(fallas.join(QLatin1Char('\n'))));
    }

    // A record opened from a list keeps what the clerk typed: Esc in the
    // user's and the group's records, a name typed in the box they open on,
    // neither closes them nor clears the box, asks nothing and stores
    // nothing.
    void escDejaAbiertosLosRegistrosDeCuentas()
    {
        const QString guardado = QStringLiteral(
            "SELECT (SELECT GROUP_CONCAT(CONCAT_WS('/', ni_codusuario, vch_username, vch_password) ORDER BY 1) "
            "FROM USUARIOSVORDANES), (SELECT GROUP_CONCAT(CONCAT_WS('/', ni_codgrupouser, vch_gruponame) ORDER BY 1) "
            "FROM GRUPOSUSER)");
        const QVariantList antes = m_base->fila(guardado);
        QStringList fallas;
        for (const char *registro : {"frmUsuarioTevanABM", "frmGrupoTevanABM"}) {
            QPointer<VentanaMdi> e = Abrir(QString::fromLatin1(registro));
            QVERIFY2(e, registro);
            auto *caja = qobject_cast<QLineEdit *>(QApplication::focusWidget());
            QVERIFY2(caja && e->isAncestorOf(caja), qPrintable(Nombre(QApplication::focusWidget())));
            QTest::keyClicks(caja, QStringLiteral("ramos"));
            const QString escrito = caja->text();
            QVERIFY2(escrito.contains(QLatin1String("ramos"), Qt::CaseInsensitive), qPrintable(escrito));
            m_guion->limpiar();
            Pulsar(Qt::Key_Escape, {});
            QTest::qWait(50);
            if (!e || e->Cerrada())
                fallas << QStringLiteral("%1: Esc closed it").arg(QString::fromLatin1(registro));
            else if (caja->text() != escrito || QApplication::focusWidget() != caja ||
                     AreaMdi()->activeSubWindow() != e->Marco())
                fallas << QStringLiteral("%1: the box holds \"%2\", the focus is on %3")
                              .arg(QString::fromLatin1(registro), caja->text(), Nombre(QApplication::focusWidget()));
            if (m_guion->cantidad() > 0)
                fallas << QStringLiteral("%1: boxes %2")
                              .arg(QString::fromLatin1(registro), m_guion->textos().join(QLatin1Char('|')));
            Cerrar();
        }
        if (m_base->fila(guardado) != antes)
            fallas << QStringLiteral("stored rows changed");
        QVERIFY2(fallas.isEmpty(), qPrintable(fallas.join(QLatin1Char('\n'))));
    }

    // Enter on the stay's second care area and Alt+A in its editor: the
    // editor closes and the grid, read again, shows that row as the current
    // one, with the focus; the other area is still listed.
    void filaEditadaSigueElegida()
    {
        QVERIFY(m_base->ejecutarSql(prueba::SemillaEstadia(false)));
        Cerrar();
        Asignar();
        auto *f = prueba::CargarEstadia<frmPrestacionesInternacionABM, frmPrestacionesInternacionBusqueda>(10);
        QVERIFY(f);
        Grilla *g = f->flgDias;
        for (QWidget *w = g; w; w = w->parentWidget())
            if (f->TabPresInt->indexOf(w) >= 0)
                f->TabPresInt->setCurrentWidget(w);
        prueba::Vaciar();
        QVERIFY2(g->isVisible() && g->Rows() == 3, qPrintable(QString::number(g->Rows())));
        QWidget *antes = g->previousInFocusChain();
        while (antes && !TomaFoco(f, antes))
            antes = antes->previousInFocusChain();
        QVERIFY(antes);
        antes->setFocus(Qt::TabFocusReason);
        Pulsar(Qt::Key_Tab, {});
        QCOMPARE(QApplication::focusWidget(), g);
        Pulsar(Qt::Key_Down, {});
        QCOMPARE(g->TextMatrix(g->Row(), 0).trimmed(), QStringLiteral("PISO"));
        const int fila = g->Row();
        m_guion->limpiar();
        Pulsar(Qt::Key_Return, {});
        QPointer<VentanaMdi> e = prueba::VentanaAbierta(QStringLiteral("frmPrestacionesIntDiasEstadia"));
        QVERIFY(e);
        Pulsar(Qt::Key_A, Qt::AltModifier);
        QVERIFY2(m_guion->cantidad() == 0, qPrintable(m_guion->textos().join(QLatin1Char('/'))));
        QVERIFY(!e || e->Cerrada());
        QCOMPARE(QApplication::focusWidget(), g);
        QCOMPARE(g->Rows(), 3);
        QCOMPARE(g->TextMatrix(1, 0).trimmed(), QStringLiteral("GUARDIA"));
        QCOMPARE(g->Row(), fila);
        QCOMPARE(g->TextMatrix(g->Row(), 0).trimmed(), QStringLiteral("PISO"));
        QVERIFY(g->selectionModel()->isRowSelected(fila - 1, {}) && g->currentIndex().row() == fila - 1);
        Cerrar();
    }

    // The transfer window: a new transfer saved by Alt+A leaves the window
    // open for the next one from its request date, the beneficiary kept;
    // a stored one opens for editing on that date, its beneficiary and the
    // beneficiary's magnifier out of reach.
    void trasladoEmpiezaEnLaFechaDePedido()
    {
        QVERIFY(m_base->ejecutarSql(prueba::SemillaEstadia(false) + QLatin1Char(';') + QString::fromUtf8(kTraslados)));
        Cerrar();
        Asignar();
        auto abrir = [](const QString &modo, qint64 clave) -> frmTraslado * {
            auto &t = Formulario<frmTraslado>();
            t.strAccion = modo;
            t.Accion = modo;
            t.intCodTraslado = clave;
            if (!t.Cargar() || !t.Show())
                return nullptr;
            prueba::Vaciar();
            QApplication::setActiveWindow(t.window());
            return FormularioExistente<frmTraslado>();
        };
        frmTraslado *t = abrir(QString(), 0);
        QVERIFY(t);
        const QStringList afiliado = {"600000000001", "00", "M", "05/03/1980", "PEREZ JUAN", "DNI", "111"};
        t->cboBeneficio->setText(afiliado[0]);
        t->TxtParentesco->setText(afiliado[1]);
        t->cboSexo->setText(afiliado[2]);
        t->TxtFechaAlt->setText(afiliado[3]);
        t->CboApeNom->setText(afiliado[4]);
        t->cboTipoDoc->setText(afiliado[5]);
        t->txtNroDoc->setText(afiliado[6]);
        for (CajaMascara *c : {t->txtFechaPedido, t->TxtFechaDespacho, t->txtFechaArribo, t->txtFechaLibera})
            c->setText(QStringLiteral("01/03/2024"));
        t->txtHoraPedido->setText(QStringLiteral("10:00"));
        t->txtHoraDespacho->setText(QStringLiteral("10:10"));
        t->txtHoraArribo->setText(QStringLiteral("10:30"));
        t->txtHoraLibera->setText(QStringLiteral("11:00"));
        t->cboLugarArribo->setText(QStringLiteral("HOSPITAL"));
        t->cboModPrestacion->setListIndex(0);
        t->cboCodigo->setText(QStringLiteral("420101"));
        t->CboDescripcion->setText(QStringLiteral("CONSULTA"));
        t->cboDiagnostico->setText(QStringLiteral("A01"));
        t->ArmarComboDiagnostico(0);
        t->cboDiagnostico->hidePopup();
        t->txtKmrecorridos->setText(QStringLiteral("12.5"));
        t->txtDescriArribo->setFocus(Qt::TabFocusReason);
        prueba::Vaciar();
        m_guion->limpiar();
        Pulsar(Qt::Key_A, Qt::AltModifier);
        QVERIFY2(m_guion->cantidad() == 0, qPrintable(m_guion->textos().join(QLatin1Char('/'))));
        QCOMPARE(m_base->fila(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('|', c_traslado, id_beneficio, "
                                             "f_fecha_pedido) ORDER BY c_traslado) FROM TRASLADO"))
                     .value(0)
                     .toString(),
                 QStringLiteral("10|600000000001|2024-03-01,11|600000000001|2024-03-01"));
        QVERIFY(t->txtFechaPedido->Vacia() && t->cboBeneficio->Text() == afiliado[0]);
        QVERIFY2(QApplication::focusWidget() == t->txtFechaPedido,
                 qPrintable(QStringLiteral("after the save the focus is on ") + Nombre(QApplication::focusWidget())));
        Cerrar();

        t = abrir(QStringLiteral("Editar"), 10);
        QVERIFY(t);
        QCOMPARE(t->Caption(), QStringLiteral("Editar Traslados"));
        QVERIFY2(QApplication::focusWidget() == t->txtFechaPedido,
                 qPrintable(QStringLiteral("editing opens on ") + Nombre(QApplication::focusWidget())));
        for (QWidget *w : std::initializer_list<QWidget *>{t->cboBeneficio, t->TxtParentesco, t->CboApeNom,
                                                           t->txtNroDoc, t->CmdBusca1})
            QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
        QVERIFY(t->txtKmrecorridos->isEnabled() && t->cmdAceptar->isEnabled());
        Cerrar();
    }

    // A picture button beside a field the clerk cannot type into (a search's
    // "Fecha desde", set only by its calendar) is still the clerk's from the
    // keyboard: either the button is a Tab stop or its field takes the focus
    // and its F4 opens it. In every window and tab, a visible, usable tool
    // button that Tab never reaches, whose field to its left on the same line
    // is disabled, leaves that criterion to the mouse alone.
    void botonJuntoACampoDeshabilitado()
    {
        QStringList fallas;
        EnCadaVentanaYPestana([&](QPointer<VentanaMdi> &v, const QString &, const QString &donde) {
            for (const BotonJunto &p : BotonesJuntoACampos(v, true))
                if (!(p.boton->focusPolicy() & Qt::TabFocus) && !TomaFoco(v, p.campo))
                    fallas << QStringLiteral("%1: %2 beside the disabled %3: no key reaches it")
                                  .arg(donde, Nombre(p.boton), Nombre(p.campo));
        });
        // The visit's and the stay's searches reach their dates so, and the
        // boxes still take no typing: only the calendar writes them.
        for (const QString &nombre :
             {QStringLiteral("FrmPrestacionesAmbulatorioBusqueda"), QStringLiteral("frmPrestacionesInternacionBusqueda")}) {
            QPointer<VentanaMdi> v = Abrir(nombre);
            QVERIFY2(v, qPrintable(nombre));
            int fechas = 0;
            for (const char *caja : {"TxtFdesde", "TxtFhasta", "txtFechaEDesde", "txtFechaEHasta"}) {
                auto *c = v->findChild<QLineEdit *>(QLatin1String(caja));
                if (!c)
                    continue;
                ++fechas;
                QVERIFY2(TomaFoco(v, c), caja);
                c->setFocus(Qt::TabFocusReason);
                QTest::keyClicks(c, QStringLiteral("01032024"));
                QTest::keyClick(c, Qt::Key_Delete);
                if (!c->text().isEmpty())
                    fallas << QStringLiteral("%1.%2 took typing: [%3]").arg(nombre, QLatin1String(caja), c->text());
            }
            QCOMPARE(fechas, nombre.startsWith(QLatin1String("frmPrestacionesInternacion")) ? 4 : 2);
            Cerrar();
        }
        QVERIFY2(fallas.isEmpty(), qPrintable(fallas.join(QStringLiteral("\n"))));
    }

    // A detail editor that fills its pair of lists from the code (its
    // magnifier, as Editar does for the chosen row) shows a description
    // longer than its box from the beginning, as every box of the program
    // does: "ASMA BRONQUIAL...", not "...Y SOBREINFECCION". The code keeps
    // the focus, where the clerk is. The four diagnosis editors, and a
    // practice editor over the whole catalogue (the others share its lists).
    void descripcionLargaMuestraSuComienzo()
    {
        const QString larga = QStringLiteral("ASMA BRONQUIAL CRONICA CON EXACERBACION AGUDA Y SOBREINFECCION");
        const QString borrar = QStringLiteral("DELETE FROM DIAGNOSTICO WHERE VCH_CODDIAGNOSTICO = 'Z98';"
                                              "DELETE FROM PRACTICA WHERE VCH_CODPRESTACION = 'Z98'");
        QVERIFY(m_base->ejecutarSql(
            borrar + QStringLiteral(";INSERT INTO DIAGNOSTICO (NI_CODDIAGNO, VCH_CODDIAGNOSTICO, VCH_DESCRIPDIAGNOSTICO) "
                                    "VALUES (1, 'Z98', '%1');"
                                    "INSERT INTO PRACTICA (NI_CODPRESTA, VCH_CODPRESTACION, VCH_DESCRIPPRESTACION) "
                                    "VALUES (1, 'Z98', '%1')")
                         .arg(larga)));
        QStringList fallas;
        for (const QString &nombre :
             {QStringLiteral("frmDiagnosticosABM"), QStringLiteral("frmPsiquiatriaAmbDiagnosticos"),
              QStringLiteral("frmPrestacionesIntDiagnosticos"), QStringLiteral("frmPsiquiatriaIntDiagnosticos"),
              QStringLiteral("frmPracticasSolicitadasABM")}) {
            QPointer<VentanaMdi> v = Abrir(nombre);
            QVERIFY2(v, qPrintable(nombre));
            if (auto *editor = qobject_cast<EditorDetalle *>(v.data()))
                editor->strAccion = QStringLiteral("Nuevo");
            auto *codigo = v->findChild<Combo *>(QStringLiteral("cboCodigo"));
            auto *descripcion = v->findChild<Combo *>(QStringLiteral("CboDescripcion"));
            auto *lupa = v->findChild<QAbstractButton *>(QStringLiteral("CmdBusca0"));
            QVERIFY2(codigo && descripcion && descripcion->lineEdit() && lupa, qPrintable(nombre));
            codigo->setFocus(Qt::TabFocusReason);
            codigo->setText(QStringLiteral("Z98"));
            lupa->click();
            codigo->hidePopup();
            prueba::Vaciar();
            QVERIFY2(descripcion->Text().contains(larga), qPrintable(nombre + QStringLiteral(": ") + descripcion->Text() +
                                                                     m_guion->textos().join(QLatin1Char('/'))));
            QVERIFY2(descripcion->lineEdit()->width() < descripcion->fontMetrics().horizontalAdvance(larga),
                     qPrintable(nombre + QStringLiteral(": the description fits its box; nothing is tried")));
            if (descripcion->lineEdit()->cursorPosition() != 0)
                fallas << QStringLiteral("%1: the description shows its end (cursor at %2 of %3)")
                              .arg(nombre)
                              .arg(descripcion->lineEdit()->cursorPosition())
                              .arg(larga.size());
            m_guion->limpiar();
            Cerrar();
        }
        m_base->ejecutarSql(borrar);
        QVERIFY2(fallas.isEmpty(), qPrintable(fallas.join(QStringLiteral("\n"))));
    }

    // A benefit number and kinship typed into a new visit or episode that
    // name a stored beneficiary ask whether to load its data; Esc on that
    // question (the real box, as the clerk meets it) chooses nothing, so the
    // two boxes keep what the clerk typed and the clerk is back in the
    // kinship box ("No" empties them).
    void escEnLaPreguntaDelAfiliadoNoBorra()
    {
        QVERIFY(m_base->ejecutarSql(
            QStringLiteral("DELETE FROM AFILIADO WHERE id_beneficio = '600000000001';"
                           "DELETE FROM PERSONA WHERE id_persona = 5;"
                           "DELETE FROM BENEFICIO WHERE id_beneficio = '600000000001';") +
            prueba::kAfiliadoPerez));
        QStringList fallas;
        for (const QString &nombre :
             {QStringLiteral("frmPrestacionesAmbulatorioABM"), QStringLiteral("frmPsiquiatriaAmbulatorioABM")}) {
            QPointer<VentanaMdi> v = Abrir(nombre);
            QVERIFY2(v, qPrintable(nombre));
            auto *beneficio = v->findChild<QLineEdit *>(QStringLiteral("cboBeneficio"));
            auto *parentesco = v->findChild<QLineEdit *>(QStringLiteral("TxtParentesco"));
            QVERIFY(beneficio && parentesco);
            beneficio->setFocus(Qt::TabFocusReason);
            QTest::keyClicks(beneficio, QStringLiteral("600000000001"));
            parentesco->setFocus(Qt::TabFocusReason);
            QTest::keyClicks(parentesco, QStringLiteral("00"));
            ServicioMensajesVentana ventanaReal;
            ServicioMensajes *anterior = InstalarServicioMensajes(&ventanaReal);
            QString pregunta;
            auto *reloj = new QTimer(this);
            reloj->setInterval(5);
            connect(reloj, &QTimer::timeout, reloj, [reloj, &pregunta] {
                if (auto *caja = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                    reloj->stop();
                    pregunta = caja->text();
                    QTest::keyClick(caja, Qt::Key_Escape);
                }
            });
            reloj->start();
            QTest::keyClick(parentesco, Qt::Key_Tab);
            prueba::Vaciar();
            reloj->stop();
            reloj->deleteLater();
            InstalarServicioMensajes(anterior);
            QVERIFY2(pregunta.startsWith(QLatin1String("El numero de beneficiario ya")), qPrintable(nombre + pregunta));
            if (beneficio->text() != QLatin1String("600000000001") || parentesco->text() != QLatin1String("00"))
                fallas << QStringLiteral("%1: Esc on \"%2\" left [%3] [%4]")
                              .arg(nombre, pregunta, beneficio->text(), parentesco->text());
            else if (parentesco->window()->focusWidget() != parentesco)
                fallas << QStringLiteral("%1: after Esc the focus is on %2")
                              .arg(nombre, Nombre(parentesco->window()->focusWidget()));
            m_guion->limpiar();
            Cerrar();
        }
        QVERIFY2(fallas.isEmpty(), qPrintable(fallas.join(QStringLiteral("\n"))));
    }

    // The four searches of visits, stays and episodes: each date box is a
    // Tab stop reached from the field before it, F4 and Alt+Down there open
    // its calendar and write the day chosen, and a box only the calendar
    // writes keeps that day against keys, paste and cut.
    void fechasDeBusquedasPorTeclado()
    {
        std::optional<QDate> respuesta;
        int pedidos = 0;
        InstalarSelectorFecha([&] {
            ++pedidos;
            return respuesta;
        });
        QStringList fallas;
        int cajas = 0;
        for (const QString &nombre :
             {QStringLiteral("FrmPrestacionesAmbulatorioBusqueda"), QStringLiteral("frmPrestacionesInternacionBusqueda"),
              QStringLiteral("FrmPsiquiatriaAmbulatorioBusqueda"), QStringLiteral("frmPsiquiatriaInternacionBusqueda")}) {
            QPointer<VentanaMdi> v = Abrir(nombre);
            QVERIFY2(v, qPrintable(nombre));
            for (const BotonJunto &par : BotonesJuntoACampos(v, true)) {
                auto *caja = qobject_cast<QLineEdit *>(par.campo);
                if (!caja || !par.boton->objectName().startsWith(QLatin1String("Image")))
                    continue;
                ++cajas;
                const QString que = nombre + QLatin1Char(' ') + caja->objectName();
                QWidget *antes = caja->previousInFocusChain();
                while (antes && antes != v && !TomaFoco(v, antes))
                    antes = antes->previousInFocusChain();
                if (antes && antes != v) {
                    antes->setFocus(Qt::TabFocusReason);
                    Pulsar(Qt::Key_Tab, {});
                }
                if (QApplication::focusWidget() != caja) {
                    fallas << que + QStringLiteral(": Tab from %1 goes to %2")
                                        .arg(Nombre(antes), Nombre(QApplication::focusWidget()));
                    caja->setFocus(Qt::TabFocusReason);
                    prueba::Vaciar();
                }
                int dia = 3;
                for (auto [tecla, mods] : {std::pair{Qt::Key_F4, Qt::KeyboardModifiers{}},
                                           std::pair{Qt::Key_Down, Qt::KeyboardModifiers{Qt::AltModifier}}}) {
                    respuesta = QDate(2024, 7, ++dia);
                    pedidos = 0;
                    caja->setFocus(Qt::TabFocusReason);
                    QTest::keyClick(caja, tecla, mods);
                    prueba::Vaciar();
                    if (pedidos != 1 || !caja->text().startsWith(respuesta->toString(QStringLiteral("dd/MM/yyyy"))))
                        fallas << que + QStringLiteral(": %1 asked the calendar %2 times; the box holds [%3]")
                                            .arg(QKeySequence(tecla | mods).toString())
                                            .arg(pedidos)
                                            .arg(caja->text());
                }
                respuesta.reset();
                if (!qobject_cast<CajaTexto *>(caja))
                    continue; // a masked date is the clerk's to type
                const QString elegido = caja->text();
                QApplication::clipboard()->setText(QStringLiteral("01/01/2020"));
                caja->setFocus(Qt::TabFocusReason);
                QTest::keyClick(caja, Qt::Key_End);
                QTest::keyClick(caja, Qt::Key_Backspace);
                QTest::keyClick(caja, Qt::Key_Home);
                QTest::keyClick(caja, Qt::Key_Delete);
                QTest::keyClicks(caja, QStringLiteral("12"));
                QTest::keyClick(caja, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClick(caja, Qt::Key_X, Qt::ControlModifier);
                QTest::keyClick(caja, Qt::Key_V, Qt::ControlModifier);
                prueba::Vaciar();
                if (caja->text() != elegido)
                    fallas << que + QStringLiteral(": keys turned [%1] into [%2]").arg(elegido, caja->text());
            }
            m_guion->limpiar();
            Cerrar();
        }
        InstalarSelectorFecha({});
        QVERIFY2(fallas.isEmpty(), qPrintable(fallas.join(QStringLiteral("\n"))));
        QVERIFY(cajas >= 12);
    }


    // The searches of the menu (diagnoses, practices) open over any window
    // with no caller; Esc there brings back the window under them with the
    // field the clerk was in (not its first), whichever window it is.
    void selectorDelMenuDevuelveElCampo()
    {
        QStringList fallas;
        int probadas = 0;
        for (const char *nombre : {"frmAsignarRed", "FrmPrestadorAfiliadoBusqueda", "frmRedes", "frmProfesionalABM",
                                   "frmPrestadorABM", "frmPrestacionesAmbulatorioABM",
                                   "frmPrestacionesInternacionABM", "frmPsiquiatriaAmbulatorioABM",
                                   "frmPsiquiatriaInternacionABM", "frmTraslado", "frmUsuarioTevan"}) {
            for (QAction *menu : {MDIFormPrincipal::Existente()->BuscaDiag, MDIFormPrincipal::Existente()->BuscaPracticas}) {
                QPointer<VentanaMdi> v = SobreElPanel(QString::fromLatin1(nombre));
                if (!v)
                    continue;
                QWidget *primero = PrimerCampo(v);
                if (!primero)
                    continue;
                primero->setFocus(Qt::TabFocusReason);
                prueba::Vaciar();
                Pulsar(Qt::Key_Tab, {});
                QWidget *campo = QApplication::focusWidget();
                if (!campo || campo == primero || !v->isAncestorOf(campo))
                    continue;
                ++probadas;
                const QString que = QStringLiteral("%1 (%2 from %3)").arg(QLatin1String(nombre), menu->objectName(),
                                                                          Nombre(campo));
                menu->trigger();
                prueba::Vaciar();
                QPointer<VentanaMdi> pd = prueba::VentanaAbierta(QStringLiteral("FrmBusquedaPD"));
                if (!pd || !QApplication::focusWidget() || !pd->isAncestorOf(QApplication::focusWidget())) {
                    fallas << que + QStringLiteral(": the search did not take the focus (%1)")
                                        .arg(Nombre(QApplication::focusWidget()));
                    continue;
                }
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                prueba::Vaciar();
                if (pd || !v || AreaMdi()->activeSubWindow() != v->Marco() || QApplication::focusWidget() != campo)
                    fallas << que + QStringLiteral(": after Esc, active %1, focus on %2")
                                        .arg(Activa(), Nombre(QApplication::focusWidget()));
            }
        }
        Cerrar();
        QVERIFY2(fallas.isEmpty(), qPrintable(fallas.join(QStringLiteral("\n"))));
        QVERIFY(probadas >= 10);
    }


    // Ctrl+F4 on any window the menu opens over another brings that one
    // forward, with the field the clerk left in it, and the rest of the
    // windows as they were.
    void ctrlF4TraeLaVentanaDeAbajo()
    {
        QStringList fallas;
        for (const char *nombre :
             {"frmAsignarRed", "FrmPrestadorAfiliadoBusqueda", "frmRedes", "frmProfesionalABM", "frmPrestadorABM",
              "frmPrestacionesAmbulatorioABM", "frmPrestacionesInternacionABM", "frmPsiquiatriaAmbulatorioABM",
              "frmPsiquiatriaInternacionABM", "frmTraslado", "frmVordanesExportacion", "FrmImpoNV"}) {
            QPointer<VentanaMdi> abajo = SobreElPanel(QStringLiteral("FrmPrestadorAfiliadoBusqueda"));
            QVERIFY(abajo);
            if (QWidget *p = PrimerCampo(abajo))
                p->setFocus(Qt::TabFocusReason);
            Pulsar(Qt::Key_Tab, {});
            QWidget *foco = QApplication::focusWidget();
            QVERIFY2(foco && abajo->isAncestorOf(foco), qPrintable(Nombre(foco)));
            const QStringList antes = Pila();
            if (QLatin1String(nombre) == QLatin1String("FrmPrestadorAfiliadoBusqueda"))
                continue; // the same window: the menu brings it forward
            QVERIFY2(AbrirVentana(QString::fromLatin1(nombre)), nombre);
            prueba::Vaciar();
            QPointer<VentanaMdi> v = prueba::VentanaAbierta(QString::fromLatin1(nombre));
            if (!v || AreaMdi()->activeSubWindow() != v->Marco()) {
                fallas << QStringLiteral("%1: did not open in front (active %2)").arg(QLatin1String(nombre), Activa());
                continue;
            }
            Pulsar(Qt::Key_F4, Qt::ControlModifier);
            QTest::qWait(50);
            if (v && !v->Cerrada())
                fallas << QStringLiteral("%1: Ctrl+F4 left it open").arg(QLatin1String(nombre));
            else if (AreaMdi()->activeSubWindow() != abajo->Marco() || EnFrente() != abajo->Marco() ||
                     QApplication::focusWidget() != foco || Pila() != antes)
                fallas << QStringLiteral("%1: active %2, focus on %3 (was %4), windows [%5] (before: [%6])")
                              .arg(QLatin1String(nombre), Activa(), Nombre(QApplication::focusWidget()), Nombre(foco),
                                   Pila().join(QLatin1Char(',')), antes.join(QLatin1Char(',')));
            m_guion->limpiar();
        }
        Cerrar();
        QVERIFY2(fallas.isEmpty(), qPrintable(fallas.join(QLatin1Char('\n'))));
    }

    // Every box of every window (text boxes, locked ones, the lines of
    // drop-down lists, the boxes of the account windows), given by the
    // program a value as long as it takes and wider than the box while the
    // clerk is elsewhere, shows its beginning.
    void cadaCajaLargaMuestraSuComienzo()
    {
        QStringList fallas;
        int probadas = 0;
        for (const QString &nombre : VentanasRegistradas()) {
            QPointer<VentanaMdi> v = Abrir(nombre);
            if (!v)
                continue;
            for (QLineEdit *caja : v->findChildren<QLineEdit *>()) {
                if (!caja->isVisible() || caja->hasFocus() || !caja->inputMask().isEmpty() ||
                    caja->echoMode() != QLineEdit::Normal || qobject_cast<QAbstractSpinBox *>(caja->parentWidget()))
                    continue;
                // Capitals, as the program's names and descriptions are kept.
                const QString largo =
                    QStringLiteral("MARIA DE LAS MERCEDES D'ANGELO BUSTAMANTE, ASMA BRONQUIAL CRONICA CON EXACERBACION "
                                   "AGUDA Y SOBREINFECCION, HOSPITAL MUNICIPAL")
                        .left(std::min(caja->maxLength(), 120));
                if (caja->fontMetrics().horizontalAdvance(largo) <= caja->width())
                    continue;
                ++probadas;
                caja->setText(largo);
                prueba::Vaciar();
                if (!v)
                    break;
                if (caja->text() == largo && caja->cursorPosition() != 0)
                    fallas << QStringLiteral("%1.%2 (%3, %4 characters): shows the end")
                                  .arg(nombre, caja->objectName().isEmpty() ? caja->placeholderText() + caja->accessibleName() + QStringLiteral("box at ") + QString::number(caja->mapTo(v, QPoint()).y()) : caja->objectName(),
                                       QString::fromLatin1(caja->metaObject()->className()))
                                  .arg(largo.size());
            }
            m_guion->limpiar();
            Cerrar();
        }
        QVERIFY2(fallas.isEmpty(), qPrintable(fallas.join(QStringLiteral("\n"))));
        QVERIFY(probadas >= 20);
    }

    // Three windows the menu stacked, each left in its second field:
    // Ctrl+F4 twice walks back down, each with its field.
    void ctrlF4DosVecesBajaLaPila()
    {
        QPointer<VentanaMdi> abajo = SobreElPanel(QStringLiteral("FrmPrestadorAfiliadoBusqueda"));
        QVERIFY(abajo);
        QList<std::pair<QPointer<VentanaMdi>, QWidget *>> pila;
        for (const char *nombre : {"FrmPrestadorAfiliadoBusqueda", "frmRedes", "frmProfesionalABM"}) {
            if (!pila.isEmpty()) {
                QVERIFY2(AbrirVentana(QString::fromLatin1(nombre)), nombre);
                prueba::Vaciar();
            }
            QPointer<VentanaMdi> v = prueba::VentanaAbierta(QString::fromLatin1(nombre));
            QVERIFY2(v && AreaMdi()->activeSubWindow() == v->Marco(), nombre);
            QWidget *p = PrimerCampo(v);
            QVERIFY2(p, nombre);
            p->setFocus(Qt::TabFocusReason);
            Pulsar(Qt::Key_Tab, {});
            QWidget *campo = QApplication::focusWidget();
            QVERIFY2(campo && v->isAncestorOf(campo), nombre);
            pila << std::pair{v, campo};
        }
        QStringList fallas;
        for (int i = 1; i >= 0; --i) {
            Pulsar(Qt::Key_F4, Qt::ControlModifier);
            QTest::qWait(50);
            const auto &[v, campo] = pila[i];
            if (!v || AreaMdi()->activeSubWindow() != v->Marco() || EnFrente() != v->Marco() ||
                QApplication::focusWidget() != campo)
                fallas << QStringLiteral("Ctrl+F4 %1: active %2, focus on %3 (expected %4)")
                              .arg(2 - i)
                              .arg(Activa(), Nombre(QApplication::focusWidget()), Nombre(campo));
        }
        Cerrar();
        QVERIFY2(fallas.isEmpty(), qPrintable(fallas.join(QLatin1Char('\n'))));
    }
    // The stay of the seed open for editing over the start panel, as a
    // clerk's day has it, its care-area tab shown and its care-area editor
    // opened by that tab's Nuevo letter.
    frmPrestacionesIntDiasEstadia *AreaDeLaEstadia(frmPrestacionesInternacionABM *&f)
    {
        QApplication::setActiveWindow(VentanaPrincipal());
        if (!AbrirVentana(QStringLiteral("FrmInicio")))
            return nullptr;
        prueba::Vaciar();
        f = prueba::CargarEstadia<frmPrestacionesInternacionABM, frmPrestacionesInternacionBusqueda>(10);
        if (!f)
            return nullptr;
        for (int i = 0; i < f->TabPresInt->count(); ++i)
            if (f->TabPresInt->widget(i)->isAncestorOf(f->cmdNuevoDias))
                f->TabPresInt->setCurrentIndex(i);
        QApplication::setActiveWindow(f->window());
        f->cmdNuevoDias->setFocus(Qt::TabFocusReason);
        prueba::Vaciar();
        Pulsar(Qt::Key_N, Qt::AltModifier);
        auto *d = FormularioExistente<frmPrestacionesIntDiasEstadia>();
        return d && d->isVisible() ? d : nullptr;
    }

    // The care-area editor hands over to the diagnosis editor by its
    // "Diagnosticos" letter and is put away meanwhile. A diagnosis editor
    // closed by Esc, with nothing saved, gives the stay's window back, in
    // front and with the focus on the care-area tab's Nuevo that opened the
    // care-area editor (not in the start panel behind it, out of sight,
    // where the next keys would go): that Nuevo (its letter) and Enter on a
    // care-area row then open the care-area editor again, shown and active,
    // with the focus in it.
    void areaOtraVezTrasDiagnosticoCerrado()
    {
        QVERIFY(m_base->ejecutarSql(prueba::SemillaEstadia(false)));
        Cerrar();
        Asignar();
        frmPrestacionesInternacionABM *f = nullptr;
        QPointer<frmPrestacionesIntDiasEstadia> d = AreaDeLaEstadia(f);
        QVERIFY(f && d);
        d->cmdDiag->setFocus(Qt::TabFocusReason);
        prueba::Vaciar();
        Pulsar(Qt::Key_I, Qt::AltModifier);
        QPointer<VentanaMdi> g = prueba::VentanaAbierta(QStringLiteral("frmPrestacionesIntDiagnosticos"));
        QVERIFY(g);
        Pulsar(Qt::Key_Escape, {});
        QVERIFY(!g || g->Cerrada());
        QVERIFY(f->isEnabled());
        QStringList fallas;
        if (AreaMdi()->activeSubWindow() != f->Marco() || EnFrente() != f->Marco() ||
            QApplication::focusWidget() != f->cmdNuevoDias)
            fallas << QStringLiteral("Esc in the diagnosis editor: active %1, focus on %2")
                          .arg(Activa(), Nombre(QApplication::focusWidget()));
        // The keys below go where the clerk's eye is: the stay's tab.
        QApplication::setActiveWindow(f->window());
        f->Activar();
        auto abierto = [&fallas](const char *como) {
            auto *e = FormularioExistente<frmPrestacionesIntDiasEstadia>();
            QWidget *foco = QApplication::focusWidget();
            if (!e || e->Cerrada() || !e->isVisible() || AreaMdi()->activeSubWindow() != e->Marco() || !foco ||
                !e->isAncestorOf(foco))
                fallas << QStringLiteral("%1: care-area editor %2, active %3, focus on %4")
                              .arg(QString::fromUtf8(como),
                                   !e ? QStringLiteral("absent")
                                      : e->isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden"),
                                   Activa(), Nombre(foco));
            if (e && e->isVisible())
                e->cmdCancelar->click();
            prueba::Vaciar();
        };
        f->cmdNuevoDias->setFocus(Qt::TabFocusReason);
        prueba::Vaciar();
        Pulsar(Qt::Key_N, Qt::AltModifier);
        abierto("Alt+N on the care-area tab");
        f->flgDias->setFocus(Qt::TabFocusReason);
        f->flgDias->setRow(1);
        f->flgDias->setRowSel(1);
        prueba::Vaciar();
        Pulsar(Qt::Key_Return, {});
        abierto("Enter on the first care-area row");
        Cerrar();
        QVERIFY2(fallas.isEmpty(), qPrintable(fallas.join(QLatin1Char('\n'))));
    }

    // The diagnosis saved on the care-area editor's behalf brings that
    // editor back with the focus on "Diagnosticos", the button that handed
    // over: never on "Cerrar", where the clerk's next Enter (or Space)
    // would throw away the discharge typed before the hand-over.
    void areaVuelveConElFocoEnDiagnosticos()
    {
        QVERIFY(m_base->ejecutarSql(prueba::SemillaEstadia(false) +
                                    QStringLiteral(";INSERT INTO DIAGNOSTICO (NI_CODDIAGNO, VCH_CODDIAGNOSTICO, "
                                                   "VCH_DESCRIPDIAGNOSTICO) VALUES (1, 'D04', 'MAREO')")));
        Cerrar();
        Asignar();
        frmPrestacionesInternacionABM *f = nullptr;
        QPointer<frmPrestacionesIntDiasEstadia> d = AreaDeLaEstadia(f);
        QVERIFY(f && d);
        d->cmdDiag->setFocus(Qt::TabFocusReason);
        prueba::Vaciar();
        Pulsar(Qt::Key_I, Qt::AltModifier);
        QPointer<frmPrestacionesIntDiagnosticos> g = FormularioExistente<frmPrestacionesIntDiagnosticos>();
        QVERIFY(g && g->isVisible());
        g->cboCodigo->setText(QStringLiteral("D04"));
        g->ArmarCombo(0);
        g->OpSecundario->setChecked(true);
        g->cboCodigo->setFocus(Qt::TabFocusReason);
        prueba::Vaciar();
        m_guion->limpiar();
        Pulsar(Qt::Key_A, Qt::AltModifier);
        QVERIFY2(m_guion->cantidad() == 0, qPrintable(m_guion->textos().join(QLatin1Char('/'))));
        QCOMPARE(m_base->fila(QStringLiteral("SELECT M_TIPO_DIAGNO_IN_EG, M_TIPO_DIAGNOSTICO FROM "
                                             "REL_DIAGNOSTICOSXINTERNACION WHERE C_INTERNACION = 10 AND "
                                             "VCH_CODDIAGNOSTICO = 'D04'")),
                 (QVariantList{2, 2}));
        QVERIFY(d && d->isVisible() && AreaMdi()->activeSubWindow() == d->Marco());
        QWidget *foco = QApplication::focusWidget();
        const bool enDiagnosticos = d && foco == d->cmdDiag;
        const QString donde = Nombre(foco);
        Cerrar();
        QVERIFY2(enDiagnosticos, qPrintable(QStringLiteral("the focus is on ") + donde));
    }
    // A stored transfer opened for editing and saved by Alt+A, nothing
    // changed, or opened for removal and removed by Alt+A (its question
    // answered yes), leaves the window as a new transfer, empty: the focus is
    // then on its first field, the beneficiary, as Nuevo leaves it, and the
    // next keys the clerk types land there (not on a button, where they are
    // lost). The edited row is stored as it was.
    void trasladoGuardadoSigueEnElBeneficio()
    {
        QStringList fallas;
        for (const char *modo : {"Editar", "Eliminar"}) {
            QVERIFY(m_base->ejecutarSql(prueba::SemillaEstadia(false) + QLatin1Char(';') +
                                        QString::fromUtf8(kTraslados)));
            Cerrar();
            Asignar();
            const QString leer = QStringLiteral("SELECT * FROM TRASLADO WHERE c_traslado = 10");
            const QVariantList antes = m_base->fila(leer);
            auto &t = Formulario<frmTraslado>();
            t.strAccion = QString::fromLatin1(modo);
            t.Accion = t.strAccion;
            t.intCodTraslado = 10;
            QVERIFY(t.Cargar() && t.Show());
            prueba::Vaciar();
            QApplication::setActiveWindow(t.window());
            QPointer<frmTraslado> f = FormularioExistente<frmTraslado>();
            QVERIFY2(f && f->cmdAceptar->isEnabled(), modo);
            f->cmdAceptar->setFocus(Qt::TabFocusReason);
            prueba::Vaciar();
            m_guion->limpiar();
            m_guion->responder(vbYes);
            Pulsar(Qt::Key_A, Qt::AltModifier);
            if (qstrcmp(modo, "Editar") == 0)
                QCOMPARE(m_base->fila(leer), antes);
            else
                QCOMPARE(m_base->fila(QStringLiteral("SELECT n_activo FROM TRASLADO WHERE c_traslado = 10")),
                         QVariantList{0});
            QVERIFY2(f && f->cboBeneficio->isEnabled() && f->cboBeneficio->Text().isEmpty(), modo);
            QWidget *foco = QApplication::focusWidget();
            const QString donde = Nombre(foco);
            if (foco)
                QTest::keyClicks(foco, QStringLiteral("6000"));
            prueba::Vaciar();
            const QString escrito = f->cboBeneficio->Text();
            if (escrito != QLatin1String("6000"))
                fallas << QStringLiteral("%1: after the save the focus is on %2, the beneficiary holds \"%3\"")
                              .arg(QString::fromLatin1(modo), donde, escrito);
            Cerrar();
        }
        m_guion->limpiar();
        QVERIFY2(fallas.isEmpty(), qPrintable(fallas.join(QLatin1Char('\n'))));
    }
    // A stored visit, or psychiatric episode, removed by Alt+A leaves its
    // window as a new record, empty, and the clerk's next keys go where
    // Nuevo would have put them, not to the Aceptar he pressed.
    void episodioEliminadoEmpiezaEnSuPrimerCampo()
    {
        QStringList fallas;
        const QString a = EpisodioEliminadoPorTeclas<frmPrestacionesAmbulatorioABM, FrmPrestacionesAmbulatorioBusqueda>(
            QStringLiteral("AMBULATORIO"));
        if (!a.isEmpty())
            fallas << QStringLiteral("ambulatory visit: ") + a;
        const QString p = EpisodioEliminadoPorTeclas<frmPsiquiatriaAmbulatorioABM, FrmPsiquiatriaAmbulatorioBusqueda>(
            QStringLiteral("AMBULATORIOPSI"));
        if (!p.isEmpty())
            fallas << QStringLiteral("psychiatric episode: ") + p;
        QVERIFY2(fallas.isEmpty(), qPrintable(fallas.join(QLatin1Char('\n'))));
    }
    // Enter on a list whose opening command needs a chosen row, with none
    // chosen (as the program leaves a list it gives the focus to), answers
    // "Debe seleccionar un item de la lista"; that box closed, the focus is
    // back on the list the clerk pressed Enter in, so that Down chooses a
    // row and Enter opens it. On a button instead, Down walks to the next
    // button and Enter presses it: in "Permisos de Usuarios" that is Cerrar,
    // and the window the clerk was working in closes unasked.
    void enterSinFilaDevuelveLaLista()
    {
        EnterSinFilaEnCadaLista([this](QAbstractItemView *lista) {
            lista->setFocus(Qt::OtherFocusReason);
            prueba::Vaciar();
            m_guion->limpiar();
            QTest::keyClick(lista, Qt::Key_Return);
            prueba::Vaciar();
            const QStringList textos = m_guion->textos();
            m_guion->limpiar();
            return textos.join(QLatin1Char('\n'));
        });
    }

    // Every window opens with its focus shown: the first field, given the
    // focus as the window opens, looks different from the same field
    // without it (a frame, a caret, a chosen row), so the clerk sees where
    // the first keys go. A list given the focus with no row chosen and no
    // frame looks as it did without it.
    void primerFocoSeVe()
    {
        const ConPrestador53 prestador53(*m_base);
        QVERIFY(prestador53.ok());
        const int parpadeo = QApplication::cursorFlashTime();
        QApplication::setCursorFlashTime(0);
        QStringList fallas;
        int probadas = 0;
        for (const QString &nombre : VentanasRegistradas()) {
            QPointer<VentanaMdi> v = Abrir(nombre);
            if (!v)
                continue;
            QPointer<QWidget> foco = QApplication::focusWidget();
            if (!foco || !v->isAncestorOf(foco)) {
                Cerrar();
                continue;
            }
            ++probadas;
            QWidget *mirado = foco;
            if (auto *combo = qobject_cast<QComboBox *>(foco->parentWidget()); combo && combo->lineEdit() == foco)
                mirado = combo;
            const QImage con = mirado->grab().toImage();
            foco->clearFocus();
            prueba::Vaciar();
            const QImage sin = mirado->grab().toImage();
            if (con == sin)
                fallas << QStringLiteral("%1: %2 has the focus and shows nothing of it").arg(nombre, Nombre(foco));
            Cerrar();
        }
        QApplication::setCursorFlashTime(parpadeo);
        QVERIFY(probadas > 40);
        QVERIFY2(fallas.isEmpty(), qPrintable(fallas.join(QLatin1Char('\n'))));
    }
    // A clerk halfway through a box ("123") opens another window from the
    // menu (a menu search, the working assignment) and leaves it by Esc: back
    // in the box, the next key ("4") goes where the typing stopped, after
    // the "123", never before it ("4123", a value the clerk did not type).
    void textoSigueDondeQuedo()
    {
        QStringList fallas;
        int probadas = 0;
        MDIFormPrincipal *p = MDIFormPrincipal::Existente();
        QVERIFY(p);
        const std::pair<const char *, std::function<void()>> otras[] = {
            {"Buscar Diagnosticos", [p] { p->BuscaDiag->trigger(); }},
            {"Asignar Red/Prestador", [] { AbrirVentana(QStringLiteral("frmAsignarRed")); }},
        };
        for (const char *nombre : {"frmProfesionalABM", "FrmPrestadorAfiliadoBusqueda", "frmTraslado",
                                   "frmPrestacionesAmbulatorioABM"}) {
            for (const auto &[otra, abrir] : otras) {
                QPointer<VentanaMdi> v = SobreElPanel(QString::fromLatin1(nombre));
                if (!v)
                    continue;
                QLineEdit *caja = nullptr;
                for (QWidget *w = PrimerCampo(v); w; w = nullptr) {
                    caja = qobject_cast<QLineEdit *>(w);
                    if (auto *combo = qobject_cast<QComboBox *>(w); combo && combo->isEditable())
                        caja = combo->lineEdit();
                }
                if (!caja) {
                    for (QLineEdit *l : v->findChildren<QLineEdit *>())
                        if (TomaFoco(v, l) && !l->isReadOnly()) {
                            caja = l;
                            break;
                        }
                }
                QVERIFY2(caja, nombre);
                caja->setFocus(Qt::TabFocusReason);
                prueba::Vaciar();
                caja->clear();
                QTest::keyClicks(caja, QStringLiteral("123"));
                prueba::Vaciar();
                if (caja->text() != QLatin1String("123"))
                    continue;
                m_guion->limpiar();
                abrir();
                prueba::Vaciar();
                QWidget *encima = QApplication::focusWidget();
                // A box that checks what was typed as the clerk leaves it (a
                // benefit number's check digit) refuses "123" and keeps the
                // clerk there: its own check, not a window over it.
                if (encima == caja && !m_guion->textos().isEmpty()) {
                    m_guion->limpiar();
                    continue;
                }
                ++probadas;
                if (!encima || v->isAncestorOf(encima)) {
                    fallas << QStringLiteral("%1: %2 did not open over it").arg(QLatin1String(nombre), QLatin1String(otra));
                    continue;
                }
                QTest::keyClick(encima, Qt::Key_Escape);
                prueba::Vaciar();
                QWidget *foco = QApplication::focusWidget();
                if (foco)
                    QTest::keyClicks(foco, QStringLiteral("4"));
                prueba::Vaciar();
                if (!v || caja->text() != QLatin1String("1234"))
                    fallas << QStringLiteral("%1 (%2 after %3): the box holds \"%4\", the focus on %5")
                                  .arg(QLatin1String(nombre), Nombre(caja), QLatin1String(otra), caja->text(),
                                       Nombre(foco));
            }
        }
        Cerrar();
        QVERIFY(probadas >= 4);
        QVERIFY2(fallas.isEmpty(), qPrintable(fallas.join(QLatin1Char('\n'))));
    }

    // A value the clerk has selected as he came into its box (Tab and
    // Shift+Tab select the whole value: the next key replaces it) stays
    // selected when a window opened over it from the menu (a menu search,
    // the working assignment) is left by Esc: the next key ("4") replaces
    // the value, as it would have before, never lands after it ("1234", a
    // value the clerk did not type) nor is refused by a full box.
    void seleccionSigueTrasVentanaDelMenu()
    {
        QStringList fallas;
        int probadas = 0;
        MDIFormPrincipal *p = MDIFormPrincipal::Existente();
        QVERIFY(p);
        const std::pair<const char *, std::function<void()>> otras[] = {
            {"Buscar Diagnosticos", [p] { p->BuscaDiag->trigger(); }},
            {"Asignar Red/Prestador", [] { AbrirVentana(QStringLiteral("frmAsignarRed")); }},
        };
        for (const char *nombre : {"frmProfesionalABM", "FrmPrestadorAfiliadoBusqueda"}) {
            for (const auto &[otra, abrir] : otras) {
                QPointer<VentanaMdi> v = SobreElPanel(QString::fromLatin1(nombre));
                QVERIFY2(v, nombre);
                QLineEdit *caja = qobject_cast<QLineEdit *>(PrimerCampo(v));
                QVERIFY2(caja, nombre);
                caja->setFocus(Qt::TabFocusReason);
                prueba::Vaciar();
                caja->clear();
                QTest::keyClicks(caja, QStringLiteral("123"));
                // Out to the next field and back by Shift+Tab: the whole
                // value is selected, as the clerk sees it.
                QTest::keyClick(caja, Qt::Key_Tab);
                prueba::Vaciar();
                QWidget *siguiente = QApplication::focusWidget();
                QVERIFY2(siguiente && siguiente != caja, nombre);
                QTest::keyClick(siguiente, Qt::Key_Backtab, Qt::ShiftModifier);
                prueba::Vaciar();
                QVERIFY2(QApplication::focusWidget() == caja && caja->selectedText() == QLatin1String("123"),
                         nombre);
                m_guion->limpiar();
                abrir();
                prueba::Vaciar();
                QWidget *encima = QApplication::focusWidget();
                QVERIFY2(encima && !v->isAncestorOf(encima), otra);
                ++probadas;
                QTest::keyClick(encima, Qt::Key_Escape);
                prueba::Vaciar();
                QWidget *foco = QApplication::focusWidget();
                const QString seleccion = caja->selectedText();
                if (foco)
                    QTest::keyClicks(foco, QStringLiteral("4"));
                prueba::Vaciar();
                if (!v || foco != caja || caja->text() != QLatin1String("4"))
                    fallas << QStringLiteral("%1 (%2 after %3): selected on return \"%4\", the box holds \"%5\", "
                                             "the focus on %6")
                                  .arg(QLatin1String(nombre), Nombre(caja), QLatin1String(otra), seleccion,
                                       caja->text(), Nombre(foco));
            }
        }
        Cerrar();
        QVERIFY(probadas == 4);
        QVERIFY2(fallas.isEmpty(), qPrintable(fallas.join(QLatin1Char('\n'))));
    }

    // Enter on a list with no row chosen, as the clerk meets it: the real
    // box "Debe seleccionar un item de la lista" takes the keyboard while it
    // shows, and once it is closed by Enter the focus is back on the list
    // the clerk pressed Enter in (Down then chooses a row, Enter opens it),
    // not on the command button, where Down walks to the next button and
    // Enter presses it: in "Permisos de Usuarios" that is Cerrar, and the
    // window closes unasked.
    void enterSinFilaConLaCajaReal()
    {
        ServicioMensajesVentana ventanaReal;
        EnterSinFilaEnCadaLista([this, &ventanaReal](QAbstractItemView *lista) {
            QPointer<QWidget> ventana = lista->window();
            QApplication::setActiveWindow(ventana);
            lista->setFocus(Qt::OtherFocusReason);
            prueba::Vaciar();
            QString texto;
            auto *reloj = new QTimer(this);
            reloj->setInterval(5);
            connect(reloj, &QTimer::timeout, reloj, [reloj, &texto] {
                if (auto *caja = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                    reloj->stop();
                    texto = caja->text();
                    QTest::keyClick(caja, Qt::Key_Return);
                }
            });
            reloj->start();
            // The real box only for this key: the windows' own loading
            // boxes stay scripted.
            ServicioMensajes *anterior = InstalarServicioMensajes(&ventanaReal);
            QTest::keyClick(lista, Qt::Key_Return);
            prueba::Vaciar();
            InstalarServicioMensajes(anterior);
            reloj->stop();
            reloj->deleteLater();
            // The box gone, the desktop gives the main window the keyboard
            // back, as on the clerk's screen.
            if (ventana)
                QApplication::setActiveWindow(ventana);
            prueba::Vaciar();
            return texto;
        });
    }

    // A box that a record or grant editor shows over the list that opened
    // it, the real box closed by Enter: while it shows, the desktop may draw
    // the disabled list over the editor (as it did on the clerk's screen);
    // closed, the editor is in front of the list and active again, with the
    // focus on the field the clerk pressed Enter in (or the one the refusal
    // named), and both windows are still open, the list disabled under it.
    void cajaDelEditorLoDejaDelante()
    {
        using Control = std::function<QWidget *(VentanaMdi *)>;
        struct Caso {
            const char *lista, *destino;
            const char *fila; // the account edited; none: Nuevo
            Control campo;    // where Enter is pressed
            Control foco;     // where the clerk is once the box closed
            const char *texto;
        };
        const Control modulos = [](VentanaMdi *v) -> QWidget * { return static_cast<EditorPermisos *>(v)->ubgModulos; };
        const Control funciones = [](VentanaMdi *v) -> QWidget * {
            return static_cast<EditorPermisos *>(v)->ubgFunciones;
        };
        const Control descripcion = [](VentanaMdi *v) -> QWidget * {
            return static_cast<frmGrupoTevanABM *>(v)->txtDescripcion;
        };
        const Control nombreGrupo = [](VentanaMdi *v) -> QWidget * {
            return static_cast<frmGrupoTevanABM *>(v)->txtNombreGrupo;
        };
        const Control apellido = [](VentanaMdi *v) -> QWidget * {
            return static_cast<frmUsuarioTevanABM *>(v)->txtApellidoNombre;
        };
        const Control nombreUsuario = [](VentanaMdi *v) -> QWidget * {
            return static_cast<frmUsuarioTevanABM *>(v)->txtNombreUsuario;
        };
        const Caso casos[] = {
            {"frmUsuarioTevan", "frmUsuarioTevanPermisos", "Quelvabrintox", modulos, modulos,
             "El usuario es el Default por lo que no se pueden modificar sus permisos."},
            {"frmGrupoTevan", "frmGrupoTevanPermisos", "Administradores", funciones, funciones,
             "El grupo es el Default por lo que no se pueden modificar sus permisos."},
            {"frmGrupoTevan", "frmGrupoTevanABM", nullptr, descripcion, nombreGrupo,
             "Debe ingresar el Nombre de Grupo."},
            {"frmUsuarioTevan", "frmUsuarioTevanABM", nullptr, apellido, nombreUsuario,
             "Debe ingresar el Nombre de Usuario"},
        };
        ServicioMensajesVentana ventanaReal;
        QStringList fallas;
        for (const Caso &c : casos) {
            const QString nombre = QString::fromLatin1(c.destino);
            Cerrar();
            QApplication::setActiveWindow(VentanaPrincipal());
            QVERIFY2(AbrirVentana(QString::fromLatin1(c.lista)), c.lista);
            QPointer<ListaCuentas> lista =
                qobject_cast<ListaCuentas *>(prueba::VentanaAbierta(QString::fromLatin1(c.lista)));
            QVERIFY2(lista, c.lista);
            lista->strFormularioDestino = nombre;
            lista->BuscarAcciones();
            if (c.fila) {
                for (int r = 1; r < lista->grilla->Rows(); ++r)
                    if (lista->grilla->TextMatrix(r, 0) == QLatin1String(c.fila)) {
                        lista->grilla->setRow(r);
                        lista->grilla->setRowSel(r);
                    }
                lista->cmdEditar->click();
            } else {
                lista->CmdNuevo->click();
            }
            prueba::Vaciar();
            QPointer<VentanaMdi> editor = prueba::VentanaAbierta(nombre);
            QVERIFY2(editor && AreaMdi()->activeSubWindow() == editor->Marco(), c.destino);
            QWidget *campo = c.campo(editor);
            campo->setFocus(Qt::TabFocusReason);
            prueba::Vaciar();
            QString texto;
            auto *reloj = new QTimer(this);
            reloj->setInterval(5);
            connect(reloj, &QTimer::timeout, reloj, [reloj, &texto, lista] {
                if (auto *caja = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                    reloj->stop();
                    texto = caja->text();
                    // What the clerk saw while the box showed.
                    if (lista)
                        lista->Marco()->raise();
                    QTest::keyClick(caja, Qt::Key_Return);
                }
            });
            reloj->start();
            ServicioMensajes *anterior = InstalarServicioMensajes(&ventanaReal);
            QTest::keyClick(campo, Qt::Key_Return);
            prueba::Vaciar();
            InstalarServicioMensajes(anterior);
            reloj->stop();
            reloj->deleteLater();
            // The box gone, the desktop gives the main window the keyboard back.
            QApplication::setActiveWindow(VentanaPrincipal());
            prueba::Vaciar();
            if (!texto.startsWith(QLatin1String(c.texto)))
                fallas << QStringLiteral("%1: the box said \"%2\"").arg(nombre, texto);
            else if (!editor || editor->Cerrada() || !lista || lista->Cerrada() || lista->Marco()->isEnabled())
                fallas << nombre + QStringLiteral(": the editor or its list closed, or the list is enabled");
            else if (EnFrente() != editor->Marco() || AreaMdi()->activeSubWindow() != editor->Marco())
                fallas << QStringLiteral("%1: windows bottom to top [%2], active %3")
                              .arg(nombre, Pila().join(QLatin1Char(',')), Activa());
            else if (QApplication::focusWidget() != c.foco(editor))
                fallas << QStringLiteral("%1: the focus is on %2").arg(nombre, Nombre(QApplication::focusWidget()));
            m_guion->limpiar();
        }
        Cerrar();
        QVERIFY2(fallas.isEmpty(), qPrintable(fallas.join(QLatin1Char('\n'))));
    }

private:
    // Enter pressed (by enter, which answers the texts of the boxes shown) on
    // every list of every window whose opening command needs a chosen row,
    // with none chosen: where "Debe seleccionar un item de la lista" was
    // shown, the focus must be back on that list.
    void EnterSinFilaEnCadaLista(const std::function<QString(QAbstractItemView *)> &enter)
    {
        const ConPrestador53 prestador53(*m_base);
        QVERIFY(prestador53.ok());
        QStringList fallas;
        int cajas = 0;
        for (const QString &nombre : VentanasRegistradas()) {
            QPointer<VentanaMdi> v = Abrir(nombre);
            if (!v)
                continue;
            QList<int> listas;
            const QList<QAbstractItemView *> todas = v->findChildren<QAbstractItemView *>();
            for (int i = 0; i < todas.size(); ++i)
                if (v->ConAbrirFila(todas[i]) && todas[i]->isVisible() && todas[i]->isEnabled())
                    listas << i;
            Cerrar();
            for (int i : listas) {
                v = Abrir(nombre);
                if (!v)
                    break;
                QPointer<QAbstractItemView> lista = v->findChildren<QAbstractItemView *>().value(i);
                if (!lista || !TomaFoco(v, lista)) {
                    Cerrar();
                    continue;
                }
                if (enter(lista).split(QLatin1Char('\n')).contains(QStringLiteral("Debe seleccionar un item de la lista"))) {
                    ++cajas;
                    if (!v || !lista || QApplication::focusWidget() != lista)
                        fallas << QStringLiteral("%1: Enter on %2 without a row, the box closed, the focus is on %3")
                                      .arg(nombre, Nombre(lista), Nombre(QApplication::focusWidget()));
                }
                Cerrar();
            }
        }
        QVERIFY(cajas > 0);
        fallas.removeDuplicates();
        QVERIFY2(fallas.isEmpty(), qPrintable(fallas.join(QLatin1Char('\n'))));
    }

private:
    // The repetition plan of stay 10's first medication row, opened by Alt+C
    // on its Copiar as the clerk does; nullptr when it did not open.
    QPointer<FrmPlanM> PlanDeLaEstadia10()
    {
        if (!m_base->ejecutarSql(prueba::SemillaEstadia(false) + QLatin1Char(';') + QString::fromUtf8(kDrogas)))
            return nullptr;
        Cerrar();
        Asignar();
        auto *f = prueba::CargarEstadia<frmPrestacionesInternacionABM, frmPrestacionesInternacionBusqueda>(10);
        if (!f)
            return nullptr;
        QApplication::setActiveWindow(f->window());
        f->TabPresInt->setCurrentIndex(VentanaEstadia::Medicamentos + 1);
        prueba::Vaciar();
        if (f->flgMedicamentos->Rows() < 2)
            return nullptr;
        f->flgMedicamentos->setRow(1);
        f->flgMedicamentos->setRowSel(1);
        f->CmdCopiarM->setFocus(Qt::TabFocusReason);
        Pulsar(Qt::Key_C, Qt::AltModifier);
        return FormularioExistente<FrmPlanM>();
    }

private Q_SLOTS:
    // An hour out of range refused once per key: typed into the repetition
    // plan and added by Alt+R (Agregar), or into the stay's medication editor
    // and saved by Alt+A, it shows one box, after which the clerk is back in
    // the hour box to mend it, and nothing is added or stored.
    void horaMalaUnaSolaCaja()
    {
        QStringList fallas;
        auto revisar = [&](const QString &donde, QWidget *hora, int nada) {
            QTest::qWait(300);
            prueba::Vaciar();
            const QStringList cajas = m_guion->textos();
            if (cajas.size() != 1)
                fallas << QStringLiteral("%1: %2 boxes: %3").arg(donde).arg(cajas.size()).arg(cajas.join(" | "));
            if (QApplication::focusWidget() != hora)
                fallas << donde + QStringLiteral(": the focus is on ") + Nombre(QApplication::focusWidget());
            if (nada != 0)
                fallas << donde + QStringLiteral(": something was added");
        };
        QPointer<FrmPlanM> p = PlanDeLaEstadia10();
        QVERIFY(p && p->isVisible());
        p->txtHora->setFocus(Qt::TabFocusReason);
        prueba::Vaciar();
        QTest::keyClicks(p->txtHora, QStringLiteral("2500"));
        m_guion->limpiar();
        Pulsar(Qt::Key_R, Qt::AltModifier);
        revisar(QStringLiteral("plan, Alt+R"), p->txtHora, p->CboHoras->ListCount());
        p->CmdCerrar->click();
        prueba::Vaciar();

        const QString guardadas = QStringLiteral("SELECT COUNT(*) FROM MEDICACIONXINTERNACION");
        const int antes = m_base->fila(guardadas).value(0).toInt();
        auto *f = FormularioExistente<frmPrestacionesInternacionABM>();
        QVERIFY(f);
        f->cmdNuevoMed->click();
        prueba::Vaciar();
        QPointer<frmPrestacionesIntMedic> e = FormularioExistente<frmPrestacionesIntMedic>();
        QVERIFY(e && e->isVisible());
        e->CboDescripcion->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(e->CboDescripcion, QStringLiteral("PARA"));
        Pulsar(Qt::Key_Return, {});
        e->CboDescripcion->hidePopup();
        prueba::Vaciar();
        e->TxtCantidad->setText(QStringLiteral("1"));
        e->txtFecha2->setText(QStringLiteral("02/03/2024"));
        e->txtHora->setFocus(Qt::TabFocusReason);
        prueba::Vaciar();
        QTest::keyClicks(e->txtHora, QStringLiteral("2500"));
        m_guion->limpiar();
        Pulsar(Qt::Key_A, Qt::AltModifier);
        revisar(QStringLiteral("stay medication editor, Alt+A"), e->txtHora,
                m_base->fila(guardadas).value(0).toInt() - antes);
        if (e)
            e->cmdCancelar->click();
        Cerrar();
        QVERIFY2(fallas.isEmpty(), qPrintable(fallas.join(QLatin1Char('\n'))));
    }

    // The repetition plan is read top to bottom: the hour box, its Agregar,
    // the list of the hours added just under them, then Aceptar and Cerrar.
    // Tab goes the same way, so the clerk checks the hours in the list before
    // reaching the command that writes them, and a Tab meant for the list
    // never lands on Aceptar or Cerrar.
    void planListaAntesDeSusComandos()
    {
        QPointer<FrmPlanM> p = PlanDeLaEstadia10();
        QVERIFY(p && p->isVisible());
        QStringList orden;
        p->txtHora->setFocus(Qt::TabFocusReason);
        prueba::Vaciar();
        for (int i = 0; i < 8 && p; ++i) {
            QWidget *w = QApplication::focusWidget();
            if (!w || !p->isAncestorOf(w) || orden.contains(w->objectName()))
                break;
            orden << w->objectName();
            QTest::keyClick(w, Qt::Key_Tab);
            prueba::Vaciar();
        }
        const QString visto = orden.join(QStringLiteral(" -> "));
        if (p)
            p->CmdCerrar->click();
        Cerrar();
        QVERIFY2(orden.contains(QStringLiteral("CboHoras")),
                 qPrintable(QStringLiteral("Tab from the hour box: ") + visto));
        QVERIFY2(orden.indexOf(QStringLiteral("CboHoras")) < orden.indexOf(QStringLiteral("CmdAceptar")) &&
                     orden.indexOf(QStringLiteral("CboHoras")) < orden.indexOf(QStringLiteral("CmdCerrar")),
                 qPrintable(QStringLiteral("Tab from the hour box: ") + visto));
    }

    // Either stay window's "Datos de Ingreso" is read line by line, each line
    // from the left: Tab from "Tipo Internación" goes to the field beside it
    // ("Hosp. por" / "Hospitalizado por") and only then to the next line
    // (the psychiatric stay's "Cuit Prof.Deriv"), so a value typed after a
    // Tab lands in the field the eye goes to next.
    void ingresoDeLaEstadiaPorFilas()
    {
        QStringList fallas;
        for (const char *nombre : {"frmPrestacionesInternacionABM", "frmPsiquiatriaInternacionABM"}) {
            QPointer<VentanaMdi> v = Abrir(QString::fromUtf8(nombre));
            QVERIFY2(v, nombre);
            auto *ingreso = [&]() -> QGroupBox * {
                for (QGroupBox *g : v->findChildren<QGroupBox *>())
                    if (g->title() == QLatin1String("Datos de Ingreso"))
                        return g;
                return nullptr;
            }();
            QVERIFY2(ingreso, nombre);
            // The fields the clerk fills there, as read: by line, then from the left.
            QList<QWidget *> leidos;
            for (QWidget *w : ingreso->findChildren<QWidget *>())
                if (TomaFoco(v, w) && EsCampo(w))
                    leidos << w;
            auto centro = [ingreso](QWidget *w) { return w->mapTo(ingreso, QPoint(0, w->height() / 2)).y(); };
            std::stable_sort(leidos.begin(), leidos.end(),
                             [&](QWidget *a, QWidget *b) { return centro(a) < centro(b); });
            QList<QList<QWidget *>> lineas;
            for (QWidget *w : leidos)
                if (lineas.isEmpty() || centro(w) - centro(lineas.last().first()) > 8)
                    lineas.append({w});
                else
                    lineas.last().append(w);
            leidos.clear();
            for (QList<QWidget *> &l : lineas) {
                std::stable_sort(l.begin(), l.end(), [ingreso](QWidget *a, QWidget *b) {
                    return a->mapTo(ingreso, QPoint(0, 0)).x() < b->mapTo(ingreso, QPoint(0, 0)).x();
                });
                leidos << l;
            }
            QList<QWidget *> porTab;
            for (QWidget *w = v->nextInFocusChain(); w && w != v && porTab.size() < 400; w = w->nextInFocusChain())
                if (leidos.contains(w) && !porTab.contains(w))
                    porTab << w;
            QStringList a, b;
            for (QWidget *w : leidos)
                a << w->objectName();
            for (QWidget *w : porTab)
                b << w->objectName();
            if (a != b)
                fallas << QStringLiteral("%1: read %2, Tab goes %3")
                              .arg(QString::fromUtf8(nombre), a.join(QLatin1Char(' ')), b.join(QLatin1Char(' ')));
            Cerrar();
        }
        QVERIFY2(fallas.isEmpty(), qPrintable(fallas.join(QLatin1Char('\n'))));
    }

private:
    // A stay search read by Tab goes from its last criterion to the list of
    // stays it found; the "Borrar Formulario" picture, a picture as in every
    // other window, is not on the way: Enter, which in the criteria runs the
    // search, must not meet it and wipe the criteria and the stays found.
    template <class B>
    QString BusquedaPorTabHastaLaLista(const char *nombre, bool psiquiatria)
    {
        if (!m_base->ejecutarSql(prueba::SemillaEstadia(psiquiatria)))
            return QStringLiteral("seed refused");
        QPointer<VentanaMdi> v = Abrir(QString::fromUtf8(nombre));
        auto *b = qobject_cast<B *>(v.data());
        if (!b)
            return QStringLiteral("search not opened");
        b->TxtBeneficio->setText(QStringLiteral("600000000001"));
        b->Buscar();
        prueba::Vaciar();
        const int filas = b->FlgInternacion->Rows();
        if (filas < 2)
            return QStringLiteral("stay 10 not found");
        b->txtFechaEHasta->setFocus(Qt::TabFocusReason);
        prueba::Vaciar();
        Pulsar(Qt::Key_Tab, {});
        // Enter there opens the row (its own case): the list must be where Tab lands.
        QStringList fallas;
        if (QApplication::focusWidget() != b->FlgInternacion)
            fallas << QStringLiteral("Tab from the last criterion went to ") + Nombre(QApplication::focusWidget());
        else if (b->FlgInternacion->Row() < 1)
            fallas << QStringLiteral("Tab reached the list with no row chosen");
        if (b->TxtBeneficio->text() != QLatin1String("600000000001") || b->FlgInternacion->Rows() != filas)
            fallas << QStringLiteral("Tab left Beneficio \"%1\" and %2 rows (had %3)")
                          .arg(b->TxtBeneficio->text())
                          .arg(b->FlgInternacion->Rows())
                          .arg(filas);
        Cerrar();
        return fallas.join(QStringLiteral("; "));
    }

private Q_SLOTS:
    void busquedaDeEstadiasPorTabHastaLaLista()
    {
        const QString general = BusquedaPorTabHastaLaLista<frmPrestacionesInternacionBusqueda>(
            "frmPrestacionesInternacionBusqueda", false);
        const QString psi = BusquedaPorTabHastaLaLista<frmPsiquiatriaInternacionBusqueda>(
            "frmPsiquiatriaInternacionBusqueda", true);
        QVERIFY2(general.isEmpty() && psi.isEmpty(),
                 qPrintable(QStringLiteral("stay search: %1\npsychiatric stay search: %2").arg(general, psi)));
    }
    // A stored institution's row opened by Enter in each of its lists and
    // saved by Alt+A in its editor, unchanged: the list, read again, has the
    // focus with that row still chosen, so the next Enter opens it again
    // rather than "Debe seleccionar un item de la lista" (as the stay's care
    // areas do).
    void filaGuardadaSigueElegidaEnElPrestador()
    {
        const ConPrestador53 prestador53(*m_base);
        QVERIFY(prestador53.ok());
        QVERIFY(ConFilasEnPestanas());
        // Professional 77 as its editor saves it: with its registration.
        QVERIFY(ProfesionalCompleto());
        QStringList fallas;
        frmPrestadorABM *f = AbrirPrestador();
        QVERIFY(f);
        for (const auto &[g, editor] : ListasConEditor(f)) {
            QPointer<VentanaMdi> e = AbrirPrimeraFila(f, g, editor);
            QVERIFY2(e, editor);
            m_guion->limpiar();
            Pulsar(Qt::Key_A, Qt::AltModifier);
            if (e && !e->Cerrada()) {
                fallas << QStringLiteral("%1: Alt+A left it open [%2]")
                              .arg(QString::fromUtf8(editor), m_guion->textos().join(QLatin1Char('|')));
                Pulsar(Qt::Key_F4, Qt::ControlModifier);
                continue;
            }
            if (const QString falla = FilaSigueElegida(g, editor); !falla.isEmpty())
                fallas << falla + QStringLiteral(" (after Alt+A)");
        }
        Cerrar();
        m_base->ejecutarSql(QStringLiteral("DELETE FROM MODULO_NOMENCLADOR WHERE ID_MODULO_NOMEN = 953"));
        QVERIFY2(fallas.isEmpty(), qPrintable(fallas.join(QLatin1Char('\n'))));
    }

private:
    // Tab out of the focused field with the desktop's own box, answered by
    // Enter; then the main window active again, as the desktop leaves it.
    // The box's text (empty: none shown).
    QString TabConCajaReal()
    {
        ServicioMensajesVentana ventanaReal;
        QString texto;
        auto *reloj = new QTimer(this);
        reloj->setInterval(5);
        connect(reloj, &QTimer::timeout, reloj, [reloj, &texto] {
            if (auto *caja = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                reloj->stop();
                texto = caja->text();
                QTest::keyClick(caja, Qt::Key_Return);
            }
        });
        reloj->start();
        ServicioMensajes *anterior = InstalarServicioMensajes(&ventanaReal);
        Pulsar(Qt::Key_Tab, {});
        prueba::Vaciar();
        InstalarServicioMensajes(anterior);
        reloj->stop();
        reloj->deleteLater();
        QApplication::setActiveWindow(VentanaPrincipal());
        prueba::Vaciar();
        return texto;
    }

private Q_SLOTS:
    // An hour box refused on leaving (a transfer's hour left empty, a stay's
    // admission hour out of range) gives the clerk that box back ready for
    // the hour: what he types right after Enter on the box lands in it, as
    // it does after a date's refusal (the real box, the keyboard given back
    // by the desktop once it closed).
    void horaRechazadaRecibeLoTecleadoTrasLaCaja()
    {
        Asignar();
        QStringList fallas;
        // Each hour in a window of its own: a refused hour keeps the focus.
        for (CajaMascara *frmTraslado::*cual :
             {&frmTraslado::txtHoraPedido, &frmTraslado::txtHoraArribo, &frmTraslado::txtHoraLibera}) {
            auto *t = qobject_cast<frmTraslado *>(Abrir(QStringLiteral("frmTraslado")).data());
            QVERIFY(t);
            CajaMascara *hora = t->*cual;
            QApplication::setActiveWindow(VentanaPrincipal());
            hora->setFocus(Qt::TabFocusReason);
            prueba::Vaciar();
            const QString texto = TabConCajaReal();
            QWidget *foco = QApplication::focusWidget();
            if (foco)
                QTest::keyClicks(foco, QStringLiteral("1000"));
            prueba::Vaciar();
            if (texto.isEmpty())
                fallas << hora->objectName() + QStringLiteral(": left empty, no box");
            else if (foco != hora || hora->Text() != QLatin1String("10:00"))
                fallas << QStringLiteral("%1: after \"%2\" and Enter, \"1000\" typed went to %3; the hour holds \"%4\"")
                              .arg(hora->objectName(), texto.trimmed(), Nombre(foco), hora->Text());
            m_guion->limpiar();
            Cerrar();
        }
        // A stored stay's admission hour out of range is kept as typed for the
        // clerk to mend: what he types after Enter on the box replaces it.
        QVERIFY(m_base->ejecutarSql(prueba::SemillaEstadia(false)));
        auto *f = prueba::CargarEstadia<frmPrestacionesInternacionABM, frmPrestacionesInternacionBusqueda>(10);
        QVERIFY(f);
        QApplication::setActiveWindow(VentanaPrincipal());
        f->txtHoraIng->setFocus(Qt::TabFocusReason);
        prueba::Vaciar();
        QTest::keyClicks(f->txtHoraIng, QStringLiteral("2500"));
        const QString texto = TabConCajaReal();
        QWidget *foco = QApplication::focusWidget();
        if (foco)
            QTest::keyClicks(foco, QStringLiteral("0900"));
        prueba::Vaciar();
        if (texto.isEmpty())
            fallas << QStringLiteral("stay admission hour 25:00: no box");
        else if (foco != f->txtHoraIng || f->txtHoraIng->Text() != QLatin1String("09:00"))
            fallas << QStringLiteral("stay admission hour 25:00, \"%1\", Enter: \"0900\" typed went to %2; the hour holds \"%3\"")
                          .arg(texto.trimmed(), Nombre(foco), f->txtHoraIng->Text());
        m_guion->limpiar();
        Cerrar();
        QVERIFY2(fallas.isEmpty(), qPrintable(fallas.join(QLatin1Char('\n'))));
    }

    // The repetition plan refuses what the clerk typed and keeps it for him
    // to mend: an hour out of range (leaving the box by Tab, or adding it by
    // Alt+R) and an end date before the start (Alt+A). After Enter on the real
    // box, once the desktop gives the window its keyboard back, the box he is
    // left in is the refused one and what he types next replaces its value.
    void planRechazoRecibeLoTecleadoTrasLaCaja()
    {
        ServicioMensajesVentana ventanaReal;
        QStringList fallas;
        struct Caso {
            const char *donde;
            CajaMascara *FrmPlanM::*campo;
            QString malo;
            Qt::Key tecla;
            Qt::KeyboardModifiers mod;
            QString nuevo, esperado;
        };
        const QList<Caso> casos = {
            {"plan hour 25:00, Tab", &FrmPlanM::txtHora, QStringLiteral("2500"), Qt::Key_Tab, {},
             QStringLiteral("0900"), QStringLiteral("09:00")},
            {"plan hour 25:00, Alt+R", &FrmPlanM::txtHora, QStringLiteral("2500"), Qt::Key_R, Qt::AltModifier,
             QStringLiteral("0900"), QStringLiteral("09:00")},
            {"plan end 01/01/2024 before its start, Alt+A", &FrmPlanM::TxtFechaF, QStringLiteral("01012024"),
             Qt::Key_A, Qt::AltModifier, QStringLiteral("05032024"), QStringLiteral("05/03/2024")},
        };
        for (const Caso &c : casos) {
            QPointer<FrmPlanM> p = PlanDeLaEstadia10();
            if (!p || !p->isVisible()) {
                fallas << QString::fromUtf8(c.donde) + QStringLiteral(": the plan does not open");
                continue;
            }
            if (c.campo == &FrmPlanM::TxtFechaF) {
                // A start date and one hour listed, so only the end date is wrong.
                p->TxTFechaI->setText(QStringLiteral("02/03/2024"));
                p->txtHora->setFocus(Qt::TabFocusReason);
                prueba::Vaciar();
                QTest::keyClicks(p->txtHora, QStringLiteral("0800"));
                p->CmdAdd->click();
                prueba::Vaciar();
            }
            CajaMascara *caja = p.data()->*c.campo;
            QApplication::setActiveWindow(caja->window());
            caja->setFocus(Qt::TabFocusReason);
            prueba::Vaciar();
            QTest::keyClicks(caja, c.malo);
            QString texto;
            auto *reloj = new QTimer(this);
            reloj->setInterval(5);
            connect(reloj, &QTimer::timeout, reloj, [reloj, &texto] {
                if (auto *m = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                    reloj->stop();
                    texto = m->text();
                    QTest::keyClick(m, Qt::Key_Return);
                }
            });
            reloj->start();
            ServicioMensajes *anterior = InstalarServicioMensajes(&ventanaReal);
            Pulsar(c.tecla, c.mod);
            prueba::Vaciar();
            InstalarServicioMensajes(anterior);
            reloj->stop();
            reloj->deleteLater();
            if (p)
                QApplication::setActiveWindow(caja->window());
            prueba::Vaciar();
            QWidget *foco = QApplication::focusWidget();
            const QString antes = p ? caja->Text() : QString();
            if (foco)
                QTest::keyClicks(foco, c.nuevo);
            prueba::Vaciar();
            if (texto.isEmpty())
                fallas << QString::fromUtf8(c.donde) + QStringLiteral(": no box");
            else if (!p || foco != caja || caja->Text() != c.esperado)
                fallas << QStringLiteral("%1: \"%2\", Enter: the focus on %3 holding \"%4\"; \"%5\" typed leaves \"%6\"")
                              .arg(QString::fromUtf8(c.donde), texto.trimmed(), Nombre(foco), antes, c.nuevo,
                                   p ? caja->Text() : QStringLiteral("(plan closed)"));
            m_guion->limpiar();
            if (p)
                p->CmdCerrar->click();
            prueba::Vaciar();
            Cerrar();
        }
        for (const QString &f : fallas)
            qWarning().noquote() << f;
        QVERIFY2(fallas.isEmpty(), qPrintable(fallas.join(QLatin1Char('\n'))));
    }

    // A performed or requested practice of a stay refuses a date or hour the
    // clerk typed (a date before the stay or outside it, an hour out of
    // range) and sends him back to the box: after Enter on the real box, once
    // the window has its keyboard back, what he types next replaces the value
    // refused (kept or cleared), it is not lost behind the cursor.
    void detalleRechazoRecibeLoTecleadoTrasLaCaja()
    {
        using Real = EditorPracticasRealizadas;
        using Sol = EditorPracticasSolicitadas;
        struct Caso {
            const char *donde;
            bool psiquiatria;
            VentanaEstadia::Pestana pestana;
            // Fills the editor and answers the box the key is pressed in and
            // the box the clerk must be sent back to.
            std::function<std::pair<QLineEdit *, QLineEdit *>(VentanaMdi *)> llenar;
            Qt::Key tecla;
            Qt::KeyboardModifiers mod;
            QString nuevo, esperado;
        };
        auto real = [](VentanaMdi *v) { return qobject_cast<Real *>(v); };
        const QList<Caso> casos = {
            {"stay performed practice, 01/03/2024 07:00 before the admission at 08:00, Alt+A", false,
             VentanaEstadia::PracRealizadas,
             [real](VentanaMdi *v) -> std::pair<QLineEdit *, QLineEdit *> {
                 Real *e = real(v);
                 e->TxtFecha->setText(QStringLiteral("01/03/2024"));
                 e->txtHoraIng->setText(QStringLiteral("07:00"));
                 return {e->txtHoraIng, e->TxtFecha};
             },
             Qt::Key_A, Qt::AltModifier, QStringLiteral("02032024"), QStringLiteral("02/03/2024")},
            {"stay performed practice, date 29/02/2024 before the stay, Tab",
             false,
             VentanaEstadia::PracRealizadas,
             [real](VentanaMdi *v) -> std::pair<QLineEdit *, QLineEdit *> {
                 Real *e = real(v);
                 e->TxtFecha->setText(QStringLiteral("29/02/2024"));
                 return {e->TxtFecha, e->TxtFecha};
             },
             Qt::Key_Tab,
             {},
             QStringLiteral("02032024"),
             QStringLiteral("02/03/2024")},
            {"stay performed practice, hour 25:00, Tab",
             false,
             VentanaEstadia::PracRealizadas,
             [real](VentanaMdi *v) -> std::pair<QLineEdit *, QLineEdit *> {
                 Real *e = real(v);
                 e->txtHoraIng->setText(QStringLiteral("25:00"));
                 return {e->txtHoraIng, e->txtHoraIng};
             },
             Qt::Key_Tab,
             {},
             QStringLiteral("0900"),
             QStringLiteral("09:00")},
            {"psychiatric stay performed practice, hour 25:00 kept, Tab",
             true,
             VentanaEstadia::PracRealizadas,
             [real](VentanaMdi *v) -> std::pair<QLineEdit *, QLineEdit *> {
                 Real *e = real(v);
                 e->txtHoraIng->setText(QStringLiteral("25:00"));
                 return {e->txtHoraIng, e->txtHoraIng};
             },
             Qt::Key_Tab,
             {},
             QStringLiteral("0900"),
             QStringLiteral("09:00")},
            {"stay requested practice, date 01/01/2024 outside the stay, Alt+A", false, VentanaEstadia::PracSolicitadas,
             [](VentanaMdi *v) -> std::pair<QLineEdit *, QLineEdit *> {
                 auto *e = qobject_cast<Sol *>(v);
                 e->TxtFecha->setText(QStringLiteral("01/01/2024"));
                 return {e->TxtCantidad, e->TxtFecha};
             },
             Qt::Key_A, Qt::AltModifier, QStringLiteral("03032024"), QStringLiteral("03/03/2024")},
        };
        QStringList fallas;
        for (const Caso &c : casos) {
            const QString donde = QString::fromUtf8(c.donde);
            // Both professionals work for the stay's provider: the row's own is chosen.
            QVERIFY(m_base->ejecutarSql(prueba::SemillaEstadia(c.psiquiatria) +
                                        QStringLiteral(";DELETE FROM REL_PROFESIONALESXPRESTADOR WHERE C_PRESTADOR = 5;"
                                                       "INSERT INTO REL_PROFESIONALESXPRESTADOR (C_PRESTADOR, "
                                                       "C_PROFESIONAL, N_ACTIVO) VALUES (5, 1, 1), (5, 2, 1)")));
            Cerrar();
            Asignar();
            VentanaEstadia *f = nullptr;
            if (c.psiquiatria)
                f = prueba::CargarEstadia<frmPsiquiatriaInternacionABM, frmPsiquiatriaInternacionBusqueda>(10);
            else
                f = prueba::CargarEstadia<frmPrestacionesInternacionABM, frmPrestacionesInternacionBusqueda>(10);
            QVERIFY2(f, c.donde);
            QApplication::setActiveWindow(f->window());
            f->TabPresInt->setCurrentIndex(c.pestana + 1);
            prueba::Vaciar();
            Grilla *g = c.pestana == VentanaEstadia::PracRealizadas ? f->flgPracRealizadas : f->flgPracSolicitadas;
            QVERIFY2(g->Rows() > 1, c.donde);
            g->setRow(1);
            g->setRowSel(1);
            g->setFocus(Qt::TabFocusReason);
            prueba::Vaciar();
            Pulsar(Qt::Key_Return, {});
            QMdiSubWindow *delante = AreaMdi()->activeSubWindow();
            QPointer<VentanaMdi> e =
                delante && delante != f->Marco() ? qobject_cast<VentanaMdi *>(delante->widget()) : nullptr;
            if (!e || !(real(e) || qobject_cast<Sol *>(e))) {
                fallas << donde + QStringLiteral(": Enter on the row opened no editor");
                Cerrar();
                continue;
            }
            const auto [desde, caja] = c.llenar(e);
            desde->setFocus(Qt::TabFocusReason);
            prueba::Vaciar();
            m_guion->limpiar();
            QString texto;
            auto *reloj = new QTimer(this);
            reloj->setInterval(5);
            connect(reloj, &QTimer::timeout, reloj, [reloj, &texto] {
                if (auto *m = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                    reloj->stop();
                    texto = m->text();
                    QTest::keyClick(m, Qt::Key_Return);
                }
            });
            reloj->start();
            ServicioMensajesVentana ventanaReal;
            ServicioMensajes *anterior = InstalarServicioMensajes(&ventanaReal);
            Pulsar(c.tecla, c.mod);
            prueba::Vaciar();
            InstalarServicioMensajes(anterior);
            reloj->stop();
            reloj->deleteLater();
            if (e)
                QApplication::setActiveWindow(e->window());
            prueba::Vaciar();
            QWidget *foco = QApplication::focusWidget();
            const QString antes = e ? caja->displayText() : QString();
            if (foco)
                QTest::keyClicks(foco, c.nuevo);
            prueba::Vaciar();
            if (texto.isEmpty())
                fallas << donde + QStringLiteral(": no box");
            else if (!e || foco != caja || caja->displayText() != c.esperado)
                fallas << QStringLiteral(
                              "%1: \"%2\", Enter: the focus on %3 holding \"%4\"; \"%5\" typed leaves \"%6\"")
                              .arg(donde, texto.trimmed(), Nombre(foco), antes, c.nuevo,
                                   e ? caja->displayText() : QStringLiteral("(editor closed)"));
            m_guion->limpiar();
            Cerrar();
        }
        for (const QString &f : fallas)
            qWarning().noquote() << f;
        QVERIFY2(fallas.isEmpty(), qPrintable(fallas.join(QLatin1Char('\n'))));
    }

    // A professional opened by Enter on its row of the professionals' list
    // and saved unchanged by Alt+A: the list, read again, has the focus with
    // that row chosen, as a provider's lists do, so the next Enter opens it
    // again.
    void listaDeProfesionalesSigueEnSuFila()
    {
        const ConPrestador53 prestador53(*m_base);
        QVERIFY(prestador53.ok());
        QVERIFY(ProfesionalCompleto());
        Cerrar();
        Asignar();
        QPointer<frmProfesional> l = qobject_cast<frmProfesional *>(Abrir(QStringLiteral("frmProfesional")).data());
        QVERIFY(l);
        QApplication::setActiveWindow(l->window());
        Grilla *g = l->FlgProfesional;
        if (g->Rows() < 2)
            QVERIFY(l->ConstruirGrillaProfesional());
        int fila = 0;
        for (int r = 1; r < g->Rows(); ++r)
            if (g->TextMatrix(r, 0).trimmed() == QLatin1String("77"))
                fila = r;
        QVERIFY2(fila > 0, qPrintable(QString::number(g->Rows())));
        g->setFocus(Qt::TabFocusReason);
        g->setCurrentIndex(g->model()->index(fila - 1, 1));
        prueba::Vaciar();
        m_guion->limpiar();
        QTest::keyClick(g, Qt::Key_Return);
        prueba::Vaciar();
        QPointer<VentanaMdi> e = prueba::VentanaAbierta(QStringLiteral("frmProfesionalABM"));
        QVERIFY(e);
        Pulsar(Qt::Key_A, Qt::AltModifier);
        QVERIFY2(!e || e->Cerrada(), qPrintable(m_guion->textos().join(QLatin1Char('|'))));
        QStringList fallas;
        if (QApplication::focusWidget() != g)
            fallas << QStringLiteral("the focus is on ") + Nombre(QApplication::focusWidget());
        if (!g->currentIndex().isValid() || g->TextMatrix(g->currentIndex().row() + 1, 0).trimmed() != QLatin1String("77")
            || !g->selectionModel()->isRowSelected(g->currentIndex().row(), {}))
            fallas << QStringLiteral("the list shows no chosen row 77 (current %1)").arg(g->currentIndex().row());
        Cerrar();
        QVERIFY2(fallas.isEmpty(), qPrintable(fallas.join(QLatin1Char('\n'))));
    }

private:
    // Empty when the clerk is left with a window that takes keys: the focus
    // on a usable control of a window that is not waiting under another one
    // (a list or a picker the key opened counts, and is closed).
    static QString SigueConTeclado()
    {
        if (QWidget *p = QApplication::activePopupWidget()) {
            p->close();
            prueba::Vaciar();
            return {};
        }
        QWidget *foco = QApplication::focusWidget();
        VentanaMdi *v = nullptr;
        for (QWidget *w = foco; w && !v; w = w->parentWidget())
            v = qobject_cast<VentanaMdi *>(w);
        if (foco && foco->isEnabled() && foco->isVisible() && (!v || (!v->Cerrada() && v->Marco()->isEnabled())))
            return {};
        QStringList ventanas;
        for (VentanaMdi *o : VentanasAbiertas())
            if (!o->Cerrada() && o->isVisible())
                ventanas << Nombre(o) + (o->Marco()->isEnabled() ? QString() : QStringLiteral(" (disabled)"));
        return QStringLiteral("the focus on %1; open: %2").arg(Nombre(foco), ventanas.join(QStringLiteral(", ")));
    }

    // The access keys of an editor's own controls, as the clerk sees them.
    static QList<QKeySequence> TeclasDe(VentanaMdi *v)
    {
        QList<QKeySequence> teclas;
        for (QWidget *w : v->findChildren<QWidget *>()) {
            QString texto;
            if (auto *b = qobject_cast<QAbstractButton *>(w))
                texto = b->text();
            else if (auto *e = qobject_cast<QLabel *>(w); e && e->buddy())
                texto = e->text();
            else if (auto *g = qobject_cast<QGroupBox *>(w))
                texto = g->title();
            const QKeySequence k = QKeySequence::mnemonic(texto);
            if (!k.isEmpty() && !teclas.contains(k))
                teclas << k;
        }
        return teclas;
    }

    // A list whose row opens in an editor, opened with the row to edit chosen
    // and the focus on it; the list's window, or nullptr.
    struct ListaConEditor {
        const char *donde;
        const char *editor;
        std::function<VentanaMdi *()> abrir;
        // What the clerk does after the save to be back on the row: an
        // editor that stays open once saved is closed, a list read again
        // without the row chosen gets it chosen. None: the list is back on it.
        std::function<void()> volver = {};
    };

    // Professional 77 with every field its record asks for, so it saves as read.
    bool ProfesionalCompleto()
    {
        return m_base->ejecutarSql(QStringLiteral(
            "UPDATE PROFESIONAL SET N_MATRICULA_NAC = 1234, ID_TIPO_DOCUMENTO = 'DNI', N_DOCUMENTO = 20111222, "
            "D_CALLE = 'MITRE', D_PUERTA = '1' WHERE C_PROFESIONAL = 77"));
    }

    // The row whose first column reads clave chosen in g, with the focus.
    static bool ElegirFila(Grilla *g, const QString &clave)
    {
        for (int r = 1; g && r < g->Rows(); ++r)
            if (g->TextMatrix(r, 0).trimmed() == clave) {
                g->setFocus(Qt::TabFocusReason);
                g->setCurrentIndex(g->model()->index(r - 1, 1));
                prueba::Vaciar();
                return true;
            }
        return false;
    }

    // The professionals' list with professional 77 chosen and the focus on it.
    static VentanaMdi *ProfesionalElegido(frmProfesional *l)
    {
        if (!l)
            return nullptr;
        QApplication::setActiveWindow(l->window());
        Grilla *g = l->FlgProfesional;
        if (g->Rows() < 2 && !l->ConstruirGrillaProfesional())
            return nullptr;
        for (int r = 1; r < g->Rows(); ++r)
            if (g->TextMatrix(r, 0).trimmed() == QLatin1String("77")) {
                g->setFocus(Qt::TabFocusReason);
                g->setCurrentIndex(g->model()->index(r - 1, 1));
                prueba::Vaciar();
                return l;
            }
        return nullptr;
    }

    // From a list, a row edited twice in a row: Enter on it, Alt+A, Enter
    // again on the row the list chose after the save, then key in the
    // second editor. Empty when the clerk still has a window that takes keys.
    QString SegundaEdicion(const ListaConEditor &c, const QKeySequence &tecla)
    {
        VentanaMdi *l = c.abrir();
        if (!l)
            return QStringLiteral("the list does not open with its row");
        m_guion->limpiar();
        const QString nombre = QString::fromUtf8(c.editor);
        // Which commands the editor offers: the second edit is the same as the first.
        auto comandos = [](VentanaMdi *e) {
            QStringList activos;
            for (QPushButton *b : e->findChildren<QPushButton *>())
                if (b->isVisible() && b->isEnabled())
                    activos << b->text();
            return activos.join(QLatin1Char(' '));
        };
        QString primeros;
        for (int vez = 1; vez <= 2; ++vez) {
            QWidget *foco = QApplication::focusWidget();
            QTest::keyClick(foco ? foco : static_cast<QWidget *>(l), Qt::Key_Return);
            prueba::Vaciar();
            QPointer<VentanaMdi> e = prueba::VentanaAbierta(nombre);
            if (!e)
                return QStringLiteral("Enter number %1 on the row opened no editor (focus on %2) [%3]")
                    .arg(vez)
                    .arg(Nombre(QApplication::focusWidget()), m_guion->textos().join(QLatin1Char('|')));
            if (vez == 1) {
                primeros = comandos(e);
                Pulsar(Qt::Key_A, Qt::AltModifier);
                if ((e && !e->Cerrada() && !c.volver) || (c.volver && !m_guion->textos().isEmpty()))
                    return QStringLiteral("Alt+A did not save: ") + m_guion->textos().join(QLatin1Char('|'));
                if (c.volver)
                    c.volver();
                continue;
            }
            if (comandos(e) != primeros)
                return QStringLiteral("the second edit offers [%1], the first [%2]").arg(comandos(e), primeros);
            const auto combinada = tecla[0];
            Pulsar(combinada.key(), combinada.keyboardModifiers());
        }
        m_guion->limpiar();
        return SigueConTeclado();
    }

private Q_SLOTS:
    // A row edited twice in a row from its list (a professional from the
    // professionals' list, opened alone or by the record's Buscar; a
    // provider's professional, module and point of care), and in the second
    // editor each of its access keys, Esc or Ctrl+F4: the clerk is never left
    // with every window waiting under another, none taking a key.
    void segundaEdicionDesdeUnaLista()
    {
        const ConPrestador53 prestador53(*m_base);
        QVERIFY(prestador53.ok());
        QVERIFY(ConFilasEnPestanas());
        QVERIFY(ProfesionalCompleto());
        QList<ListaConEditor> listas = {
            {"professionals' list", "frmProfesionalABM",
             [this] {
                 return ProfesionalElegido(
                     qobject_cast<frmProfesional *>(Abrir(QStringLiteral("frmProfesional")).data()));
             }},
            {"professionals' list by the record's Buscar", "frmProfesionalABM",
             [this]() -> VentanaMdi * {
                 if (!Abrir(QStringLiteral("frmProfesionalABM")))
                     return nullptr;
                 Pulsar(Qt::Key_B, Qt::AltModifier);
                 return ProfesionalElegido(FormularioExistente<frmProfesional>());
             }},
        };
        for (const char *editor : {"frmPrestadorProfesional", "frmModulosPrestador", "frmPrestadorBocas"})
            listas.append({"provider 53's list", editor, [this, editor]() -> VentanaMdi * {
                               frmPrestadorABM *f = AbrirPrestador();
                               if (!f)
                                   return nullptr;
                               for (const auto &[g, nombre] : ListasConEditor(f))
                                   if (qstrcmp(nombre, editor) == 0) {
                                       MostrarLista(f, g);
                                       g->setFocus(Qt::TabFocusReason);
                                       g->setCurrentIndex(g->model()->index(0, 1));
                                       prueba::Vaciar();
                                       return g->Rows() > 1 ? f : nullptr;
                                   }
                               return nullptr;
                           }});
        // A network and a group of their own; the groups' list as the menu
        // opens it.
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "DELETE FROM RED WHERE ID_RED = 907; DELETE FROM CUIT WHERE C_CUIT = 9107;"
            "INSERT INTO CUIT (C_CUIT, D_NRO_CUIT, N_ACTIVO) VALUES (9107, '30-71234567-1', 1);"
            "INSERT INTO RED (ID_RED, ABREVIATURA, DESCRIPCION, C_CUIT, CALLE, PUERTA, NPOSTAL, NI_ACTIVO) VALUES "
            "(907, 'AAARED', 'AAA Red de prueba', 9107, 'BELGRANO', '1', '4000', 1);"
            "DELETE FROM GRUPOSUSER WHERE ni_codgrupouser = 907;"
            "INSERT INTO GRUPOSUSER (ni_codgrupouser, vch_gruponame, ni_default, vch_descripcion, ni_cuentadeshab, "
            "ni_activo) VALUES (907, 'Turno de prueba', 0, 'Turno de prueba', 0, 1)")));
        const auto red = [] {
            frmRedes *l = FormularioExistente<frmRedes>();
            return l && ElegirFila(l->flgPrestador, QStringLiteral("907")) ? l : nullptr;
        };
        listas.append({"networks' list", "frmRedABM",
                       [this, red]() -> VentanaMdi * { return Abrir(QStringLiteral("frmRedes")) ? red() : nullptr; },
                       [red] {
                           // It stays open once saved, for the members.
                           Pulsar(Qt::Key_F4, Qt::ControlModifier);
                           red();
                       }});
        const auto grupo = [] {
            auto *l = qobject_cast<ListaCuentas *>(prueba::VentanaAbierta(QStringLiteral("frmGrupoTevan")));
            return l && ElegirFila(l->grilla, QStringLiteral("Turno de prueba")) ? l : nullptr;
        };
        listas.append({"groups' list", "frmGrupoTevanABM",
                       [this, grupo]() -> VentanaMdi * {
                           Cerrar();
                           QApplication::setActiveWindow(VentanaPrincipal());
                           if (!AbrirVentana(QStringLiteral("frmGrupoTevan")))
                               return nullptr;
                           auto *l =
                               qobject_cast<ListaCuentas *>(prueba::VentanaAbierta(QStringLiteral("frmGrupoTevan")));
                           if (!l)
                               return nullptr;
                           l->strFormularioDestino = QStringLiteral("frmGrupoTevanABM");
                           l->BuscarAcciones();
                           return grupo();
                       },
                       // Read again, the list is back on no row.
                       [grupo] { grupo(); }});
        QStringList fallas;
        for (const ListaConEditor &c : listas) {
            // The editor's own keys, read from one opened from that list.
            QList<QKeySequence> teclas;
            if (c.abrir()) {
                Pulsar(Qt::Key_Return, {});
                if (VentanaMdi *e = prueba::VentanaAbierta(QString::fromUtf8(c.editor)))
                    teclas = TeclasDe(e);
            }
            if (teclas.isEmpty())
                fallas << QStringLiteral("%1 -> %2: no editor with access keys")
                              .arg(QString::fromUtf8(c.donde), QString::fromUtf8(c.editor));
            teclas << QKeySequence(Qt::Key_Escape) << QKeySequence(Qt::ControlModifier | Qt::Key_F4);
            for (const QKeySequence &tecla : teclas) {
                const QString falla = SegundaEdicion(c, tecla);
                if (!falla.isEmpty())
                    fallas << QStringLiteral("%1 -> %2, %3: %4")
                                  .arg(QString::fromUtf8(c.donde), QString::fromUtf8(c.editor),
                                       tecla.toString(QKeySequence::PortableText), falla);
                m_guion->limpiar();
                Cerrar();
            }
        }
        m_base->ejecutarSql(QStringLiteral("DELETE FROM MODULO_NOMENCLADOR WHERE ID_MODULO_NOMEN = 953"));
        for (const QString &f : fallas)
            qWarning().noquote() << f;
        QVERIFY2(fallas.isEmpty(), qPrintable(fallas.join(QLatin1Char('\n'))));
    }

    // A CUIT that fails its check digit (a new network, a stored provider)
    // or a provider's email without its "@", Alt+A pressed in that box: the
    // refusal shows once, nothing is stored, and the clerk is back in the box
    // to mend it, not on Aceptar, where the next Enter presses the command
    // the refusal stopped.
    void cuitYEmailRechazadosVuelvenAlCampo()
    {
        Cerrar();
        Asignar();
        QPointer<frmRedes> l = qobject_cast<frmRedes *>(Abrir(QStringLiteral("frmRedes")).data());
        QVERIFY(l);
        QApplication::setActiveWindow(l->window());
        l->cmdNuevo->click();
        prueba::Vaciar();
        QPointer<frmRedABM> r = FormularioExistente<frmRedABM>();
        QVERIFY(r && r->isVisible());
        const QString redes = QStringLiteral("SELECT COUNT(*) FROM red");
        const int antes = m_base->fila(redes).value(0).toInt();
        r->txtIdentificador->setText(QStringLiteral("97"));
        r->txtAbreviatura->setText(QStringLiteral("RSUR"));
        r->txtDescripcion->setText(QStringLiteral("RED SUR"));
        r->txtCUIT->setFocus(Qt::TabFocusReason);
        prueba::Vaciar();
        QTest::keyClicks(r->txtCUIT, QStringLiteral("30712345679"));
        m_guion->limpiar();
        Pulsar(Qt::Key_A, Qt::AltModifier);
        QTest::qWait(200);
        prueba::Vaciar();
        QStringList fallas;
        const QStringList cajas = m_guion->textos();
        if (cajas.size() != 1 || !cajas.value(0).contains(QLatin1String("verificador")))
            fallas << QStringLiteral("%1 boxes: %2").arg(cajas.size()).arg(cajas.join(QLatin1String(" | ")));
        if (m_base->fila(redes).value(0).toInt() != antes)
            fallas << QStringLiteral("a network was stored");
        if (QApplication::focusWidget() != r->txtCUIT)
            fallas << QStringLiteral("network: the focus is on ") + Nombre(QApplication::focusWidget());
        // The provider's CUIT and email refuse on leaving as well.
        const ConPrestador53 prestador53(*m_base);
        QVERIFY(prestador53.ok());
        const std::pair<CajaTexto *frmPrestadorABM::*, const char *> campos[] = {
            {&frmPrestadorABM::txtCUIT, "30712345679"}, {&frmPrestadorABM::txtEmail, "sin-arroba"}};
        for (const auto &[cual, texto] : campos) {
            frmPrestadorABM *f = AbrirPrestador();
            QVERIFY(f);
            CajaTexto *campo = f->*cual;
            campo->setFocus(Qt::TabFocusReason);
            prueba::Vaciar();
            campo->setText(QString());
            QTest::keyClicks(campo, QString::fromLatin1(texto));
            m_guion->limpiar();
            Pulsar(Qt::Key_A, Qt::AltModifier);
            QTest::qWait(200);
            prueba::Vaciar();
            if (m_guion->cantidad() != 1)
                fallas << QStringLiteral("provider %1: %2 boxes: %3")
                              .arg(campo->objectName())
                              .arg(m_guion->cantidad())
                              .arg(m_guion->textos().join(QLatin1String(" | ")));
            if (QApplication::focusWidget() != campo)
                fallas << QStringLiteral("provider %1 \"%2\": the focus is on %3")
                              .arg(campo->objectName(), QLatin1String(texto), Nombre(QApplication::focusWidget()));
        }
        Cerrar();
        QVERIFY2(fallas.isEmpty(), qPrintable(fallas.join(QLatin1Char('\n'))));
    }

    // Both imports by keys: Alt+I on Importar opens the file picker; left
    // without a file (Esc, Cancelar) the window says "Ingrese un nombre de
    // Archivo para Importar." and the clerk is back on Importar, enabled, to
    // try again, not on Cerrar, where the next Enter would close the window.
    void importacionSinArchivoVuelveAImportar()
    {
        int pedidos = 0;
        const DialogoArchivo anterior = InstalarDialogoArchivo(
            [&pedidos](QWidget *, const QString &, const QString &, const QString &) {
                ++pedidos;
                return QString();
            });
        QStringList fallas;
        for (const char *nombre : {"FrmImpoNV", "frmImportacionGolvar"}) {
            QPointer<VentanaMdi> v = Abrir(QString::fromLatin1(nombre));
            QVERIFY2(v, nombre);
            QPushButton *importar = v->findChild<QPushButton *>(QStringLiteral("cmdAceptar"));
            if (!importar)
                for (QPushButton *b : v->findChildren<QPushButton *>())
                    if (b->text().remove(QLatin1Char('&')) == QLatin1String("Importar"))
                        importar = b;
            QVERIFY2(importar && importar->isEnabled(), nombre);
            importar->setFocus(Qt::TabFocusReason);
            prueba::Vaciar();
            pedidos = 0;
            m_guion->limpiar();
            Pulsar(Qt::Key_I, Qt::AltModifier);
            prueba::Vaciar();
            const QStringList cajas = m_guion->textos();
            QWidget *foco = QApplication::focusWidget();
            if (pedidos != 1)
                fallas << QStringLiteral("%1: Alt+I asked for a file %2 times").arg(QLatin1String(nombre)).arg(pedidos);
            else if (!v || v->Cerrada())
                fallas << QStringLiteral("%1: closed").arg(QLatin1String(nombre));
            else if (foco != importar || !importar->isEnabled())
                fallas << QStringLiteral("%1: after [%2] the focus is on %3 (Importar %4)")
                              .arg(QLatin1String(nombre), cajas.join(QLatin1String(" | ")), Nombre(foco),
                                   importar->isEnabled() ? QStringLiteral("enabled") : QStringLiteral("disabled"));
            m_guion->limpiar();
            Cerrar();
        }
        InstalarDialogoArchivo(anterior);
        for (const QString &f : fallas)
            qWarning().noquote() << f;
        QVERIFY2(fallas.isEmpty(), qPrintable(fallas.join(QLatin1Char('\n'))));
    }

    // The network's provider picker: the clerk types a provider's CUIT in
    // its box and presses Enter to find it, as in every other criteria box.
    // Enter there searches with the box (the list left with that provider);
    // it does not press Aceptar, which with no entry chosen answers "Debe
    // seleccionar un item de la lista" and leaves the filter unapplied.
    void EnterEnElFiltroDelSelectorDePrestadoresBusca()
    {
        const ConPrestador53 prestador53(*m_base);
        QVERIFY(prestador53.ok());
        QPointer<frmBuscarPrestadorxRed> p =
            qobject_cast<frmBuscarPrestadorxRed *>(Abrir(QStringLiteral("frmBuscarPrestadorxRed")).data());
        QVERIFY(p);
        // Institutions: the clerk moves the option by keys.
        p->OpTipoDoc->setFocus(Qt::TabFocusReason);
        Pulsar(Qt::Key_Down, {});
        QVERIFY2(p->OpNombre->isChecked(), qPrintable(Nombre(QApplication::focusWidget())));
        const int antes = p->LstProfesional->ListCount();
        p->TxtCuit->setFocus(Qt::TabFocusReason);
        prueba::Vaciar();
        QTest::keyClicks(p->TxtCuit, QStringLiteral("30-00000000-0"));
        m_guion->limpiar();
        Pulsar(Qt::Key_Return, {});
        QStringList fallas;
        if (m_guion->cantidad() > 0)
            fallas << QStringLiteral("Enter in the CUIT box showed [%1]").arg(m_guion->textos().join(QLatin1String(" | ")));
        if (!p || p->Cerrada())
            fallas << QStringLiteral("the picker closed");
        else if (p->LstProfesional->ListCount() != 0)
            fallas << QStringLiteral("a CUIT no provider has still lists %1 of %2 entries")
                          .arg(p->LstProfesional->ListCount())
                          .arg(antes);
        m_guion->limpiar();
        Cerrar();
        for (const QString &f : fallas)
            qWarning().noquote() << f;
        QVERIFY2(fallas.isEmpty(), qPrintable(fallas.join(QLatin1Char('\n'))));
    }

    // A list searched by Enter in one of its criteria: the clerk then
    // double-clicks a row found with the mouse, as he may on every list. The
    // row opens, as Enter on it opens it: leaving the box, whose text the
    // search has already used, lists no rows anew between the two clicks.
    // (The provider search by its user-name box, the institution found; the
    // professionals' list by its name box, professional 77 found.)
    void dobleClicTrasEnterEnUnCriterio_data()
    {
        QTest::addColumn<bool>("profesionales");
        QTest::newRow("busqueda de prestadores") << false;
        QTest::newRow("lista de profesionales") << true;
    }

    void dobleClicTrasEnterEnUnCriterio()
    {
        QFETCH(bool, profesionales);
        const ConPrestador53 prestador53(*m_base);
        QVERIFY(prestador53.ok());
        Grilla *g = nullptr;
        QWidget *caja = nullptr;
        const QString clave = profesionales ? QStringLiteral("77") : QStringLiteral("53");
        if (profesionales) {
            QPointer<frmProfesional> l =
                qobject_cast<frmProfesional *>(Abrir(QStringLiteral("frmProfesional")).data());
            QVERIFY(l);
            caja = l->TxtNombre;
            g = l->FlgProfesional;
            caja->setFocus(Qt::TabFocusReason);
            prueba::Vaciar();
            QTest::keyClicks(caja, QStringLiteral("ROJAS"));
        } else {
            QPointer<frmPrestadoresBusqueda> b =
                qobject_cast<frmPrestadoresBusqueda *>(Abrir(QString::fromUtf8("frmPrestadoresBúsqueda")).data());
            QVERIFY(b);
            int institucion = -1;
            for (int i = 0; i < b->cboTipoPrestador->count(); ++i)
                if (b->cboTipoPrestador->itemText(i).startsWith(QLatin1String("2")))
                    institucion = i;
            QVERIFY(institucion >= 0);
            b->cboTipoPrestador->setFocus(Qt::TabFocusReason);
            b->cboTipoPrestador->setCurrentIndex(institucion);
            prueba::Vaciar();
            caja = b->txtNroPrestador;
            g = b->flgPrestador;
            caja->setFocus(Qt::TabFocusReason);
            prueba::Vaciar();
        }
        m_guion->limpiar();
        Pulsar(Qt::Key_Return, {});
        int fila = 0;
        for (int r = 1; r < g->Rows(); ++r)
            if (g->TextMatrix(r, 0).trimmed() == clave)
                fila = r;
        QVERIFY2(fila > 0 && QApplication::focusWidget() == caja,
                 qPrintable(QStringLiteral("%1 rows, focus on %2").arg(g->Rows()).arg(Nombre(QApplication::focusWidget()))));
        // A real double-click: the first click, the events it brings about,
        // then the second press that the desktop makes a double-click.
        const QPoint punto = g->visualRect(g->model()->index(fila - 1, 1)).center();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, punto);
        prueba::Vaciar();
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, punto);
        prueba::Vaciar();
        bool abierto = false;
        if (profesionales) {
            QPointer<VentanaMdi> e = prueba::VentanaAbierta(QStringLiteral("frmProfesionalABM"));
            abierto = e && e->isVisible() && !e->Cerrada() &&
                      FormularioExistente<frmProfesionalABM>()->strAccion == QLatin1String("Editar");
        } else {
            QPointer<frmPrestadorABM> p = FormularioExistente<frmPrestadorABM>();
            abierto = p && p->isVisible() && !p->Cerrada();
        }
        const QStringList cajas = m_guion->textos();
        m_guion->limpiar();
        Cerrar();
        QVERIFY2(abierto, qPrintable(QStringLiteral("double-click on row %1 opened nothing; boxes [%2]")
                                         .arg(clave, cajas.join(QLatin1String(" | ")))));
    }

    // The beneficiary list's pop-up menu, the only road from the list to the
    // service windows with the beneficiary filled in: with a row chosen and
    // the focus on the grid, the keyboard's menu key (or Shift+F10) shows
    // it, as the right mouse button does, over the row.
    void MenuDeLaListaDeAfiliadosPorTeclado()
    {
        QVERIFY(m_base->ejecutarSql(prueba::SemillaEstadia(false)));
        QPointer<FrmPrestadorAfiliadoBusqueda> l = qobject_cast<FrmPrestadorAfiliadoBusqueda *>(
            Abrir(QStringLiteral("FrmPrestadorAfiliadoBusqueda")).data());
        QVERIFY(l);
        l->TxtBeneficio->setText(QStringLiteral("600000000001"));
        l->cmdBuscar->click();
        prueba::Vaciar();
        Grilla *g = l->flgPrestador;
        QVERIFY2(g->Rows() > 1, qPrintable(QString::number(g->Rows())));
        g->setFocus(Qt::TabFocusReason);
        g->setCurrentIndex(g->model()->index(0, 1));
        prueba::Vaciar();
        QVERIFY(QApplication::focusWidget() == g);
        const QPoint punto = g->visualRect(g->currentIndex()).center();
        // Shift+F10 first: it shows the menu; Esc takes it away.
        Pulsar(Qt::Key_F10, Qt::ShiftModifier);
        prueba::Vaciar();
        QStringList fallas;
        if (QWidget *porTecla = QApplication::activePopupWidget(); !porTecla || porTecla->objectName() != QLatin1String("MnuPopup"))
            fallas << QStringLiteral("Shift+F10 on the list shows [%1]").arg(porTecla ? porTecla->objectName() : QString());
        else
            QTest::keyClick(porTecla, Qt::Key_Escape);
        prueba::Vaciar();
        // What the desktop sends the focused control for the menu key.
        QContextMenuEvent pedido(QContextMenuEvent::Keyboard, punto, g->viewport()->mapToGlobal(punto));
        QCoreApplication::sendEvent(g, &pedido);
        prueba::Vaciar();
        QPointer<QWidget> menu = QApplication::activePopupWidget();
        const QString nombre = menu ? menu->objectName() : QString();
        if (nombre != QLatin1String("MnuPopup"))
            fallas << QStringLiteral("the menu key on the list shows [%1]").arg(nombre);
        // Over the chosen row, where the clerk looks; Esc takes it away and
        // leaves him on the grid.
        else if (const QPoint fila = g->viewport()->mapToGlobal(punto); qAbs(menu->y() - fila.y()) > g->rowHeight(0))
            fallas << QStringLiteral("the menu opens at y %1, the row at %2").arg(menu->y()).arg(fila.y());
        if (menu) {
            QTest::keyClick(menu, Qt::Key_Escape);
            prueba::Vaciar();
            if (menu && menu->isVisible())
                fallas << QStringLiteral("Esc left the menu open");
            else if (QApplication::focusWidget() != g)
                fallas << QStringLiteral("after Esc the focus is on %1").arg(Nombre(QApplication::focusWidget()));
            if (menu)
                menu->close();
        }
        prueba::Vaciar();
        Cerrar();
        for (const QString &f : fallas)
            qWarning().noquote() << f;
        QVERIFY2(fallas.isEmpty(), qPrintable(fallas.join(QLatin1Char('\n'))));
    }

    // The stay's medication editor refuses by Alt+A a monodrug typed that is
    // none of its list's and sends the clerk back to that editable
    // drop-down: after Enter on the real box, what he types next replaces
    // the refused text, it does not go on after it.
    void desplegableRechazadoRecibeLoTecleado()
    {
        QVERIFY(m_base->ejecutarSql(prueba::SemillaEstadia(false) + QLatin1Char(';') + QString::fromUtf8(kDrogas)));
        Cerrar();
        Asignar();
        using E = frmPrestacionesIntMedic;
        auto *f = prueba::CargarEstadia<frmPrestacionesInternacionABM, frmPrestacionesInternacionBusqueda>(10);
        QVERIFY(f);
        QStringList fallas;
        {
            const QString donde = QStringLiteral("monodrug");
            QApplication::setActiveWindow(f->window());
            f->TabPresInt->setCurrentIndex(VentanaEstadia::Medicamentos + 1);
            f->cmdNuevoMed->click();
            prueba::Vaciar();
            QPointer<E> e = FormularioExistente<E>();
            QVERIFY(e && e->isVisible());
            QApplication::setActiveWindow(e->window());
            Combo *caja = e->CboDescripcion;
            // Searched and chosen by Enter, then typed on: no row of the list any more.
            caja->setFocus(Qt::TabFocusReason);
            QTest::keyClicks(caja, QStringLiteral("PARA"));
            Pulsar(Qt::Key_Return, {});
            caja->hidePopup();
            prueba::Vaciar();
            caja->setFocus(Qt::TabFocusReason);
            QTest::keyClick(caja, Qt::Key_End);
            QTest::keyClicks(caja, QStringLiteral("X"));
            prueba::Vaciar();
            e->TxtCantidad->setText(QStringLiteral("1"));
            e->txtFecha2->setText(QStringLiteral("02/03/2024"));
            e->txtHora->setText(QStringLiteral("10:00"));
            e->txtHora->setFocus(Qt::TabFocusReason);
            prueba::Vaciar();
            m_guion->limpiar();
            QString texto;
            auto *reloj = new QTimer(this);
            reloj->setInterval(5);
            connect(reloj, &QTimer::timeout, reloj, [reloj, &texto] {
                if (auto *m = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                    reloj->stop();
                    texto = m->text();
                    QTest::keyClick(m, Qt::Key_Return);
                }
            });
            reloj->start();
            ServicioMensajesVentana ventanaReal;
            ServicioMensajes *anterior = InstalarServicioMensajes(&ventanaReal);
            Pulsar(Qt::Key_A, Qt::AltModifier);
            prueba::Vaciar();
            InstalarServicioMensajes(anterior);
            reloj->stop();
            reloj->deleteLater();
            QVERIFY2(e, qPrintable(texto));
            QApplication::setActiveWindow(e->window());
            prueba::Vaciar();
            QWidget *foco = QApplication::focusWidget();
            const QString antes = caja->currentText();
            if (foco)
                QTest::keyClicks(foco, QStringLiteral("IBU"));
            prueba::Vaciar();
            const bool enLaCaja = foco == caja || (foco && caja->isAncestorOf(foco));
            if (!texto.contains(QStringLiteral("válido")) || !enLaCaja || caja->currentText() != QLatin1String("IBU"))
                fallas << QStringLiteral(
                              "%1: \"%2\", Enter: the focus on %3 holding \"%4\"; \"IBU\" typed leaves \"%5\"")
                              .arg(donde, texto.trimmed(), Nombre(foco), antes, caja->currentText());
            if (e) {
                e->cmdCancelar->click();
                prueba::Vaciar();
            }
        }
        Cerrar();
        QVERIFY2(fallas.isEmpty(), qPrintable(fallas.join(QLatin1Char('\n'))));
    }

    // A "Ya existe" refusal of a value the clerk typed, answered by Enter on
    // the real box: the focus is on the field the box names, that value is
    // kept there and selected, and what the clerk types next replaces it.
    // A new network whose abbreviation is another's (the box names the
    // identifier or the abbreviation); a new point of care whose number the
    // provider has already, left by Tab; a stored provider given another's
    // number.
    void yaExisteRecibeLoTecleadoTrasLaCaja()
    {
        const ConPrestador53 prestador53(*m_base);
        QVERIFY(prestador53.ok());
        QVERIFY(ConFilasEnPestanas());
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "DELETE FROM RED WHERE ID_RED IN (907, 20); DELETE FROM CUIT WHERE C_CUIT = 9107;"
            "INSERT INTO CUIT (C_CUIT, D_NRO_CUIT, N_ACTIVO) VALUES (9107, '30-71234567-1', 1);"
            "INSERT INTO RED (ID_RED, ABREVIATURA, DESCRIPCION, C_CUIT, CALLE, PUERTA, NPOSTAL, NI_ACTIVO) VALUES "
            "(907, 'AAARED', 'AAA Red de prueba', 9107, 'BELGRANO', '1', '4000', 1)")));
        struct Caso {
            const char *donde;
            // Opens the window and fills it; answers the field the key is
            // pressed in and the field the box must send the clerk back to.
            std::function<std::pair<QWidget *, QLineEdit *>()> abrir;
            Qt::Key tecla;
            Qt::KeyboardModifiers mod;
            QString nuevo;
        };
        const QList<Caso> casos = {
            {"new network, abbreviation AAARED of network 907, Alt+A",
             [this]() -> std::pair<QWidget *, QLineEdit *> {
                 auto *l = qobject_cast<frmRedes *>(Abrir(QStringLiteral("frmRedes")).data());
                 if (!l)
                     return {};
                 l->cmdNuevo->click();
                 prueba::Vaciar();
                 frmRedABM *r = FormularioExistente<frmRedABM>();
                 if (!r)
                     return {};
                 QApplication::setActiveWindow(r->window());
                 r->txtIdentificador->setText(QStringLiteral("20"));
                 r->txtAbreviatura->setText(QStringLiteral("AAARED"));
                 r->txtDescripcion->setText(QStringLiteral("Red Nueva"));
                 r->txtCUIT->setText(QStringLiteral("20-12345678-6"));
                 r->txtCalle->setText(QStringLiteral("SARMIENTO"));
                 r->txtPuerta->setText(QStringLiteral("12"));
                 return {r->txtPuerta, r->txtAbreviatura};
             },
             Qt::Key_A, Qt::AltModifier, QStringLiteral("RNUEVA")},
            {"provider 53's new point of care, number 1 it has, Tab",
             [this]() -> std::pair<QWidget *, QLineEdit *> {
                 frmPrestadorABM *f = AbrirPrestador();
                 if (!f)
                     return {};
                 MostrarLista(f, f->cmdNuevoBocas);
                 f->cmdNuevoBocas->click();
                 prueba::Vaciar();
                 VentanaMdi *b = prueba::VentanaAbierta(QStringLiteral("frmPrestadorBocas"));
                 auto *caja = b ? b->findChild<QLineEdit *>(QStringLiteral("txtIdBoca")) : nullptr;
                 if (!caja)
                     return {};
                 QApplication::setActiveWindow(b->window());
                 caja->setFocus(Qt::TabFocusReason);
                 QTest::keyClicks(caja, QStringLiteral("1"));
                 return {caja, caja};
             },
             Qt::Key_Tab,
             {},
             QStringLiteral("2")},
            {"provider 53 stored, number P54 of provider 54, Alt+A",
             [this]() -> std::pair<QWidget *, QLineEdit *> {
                 if (!m_base->ejecutarSql(QStringLiteral(
                         "DELETE FROM PRESTADOR WHERE C_PRESTADOR = 54;"
                         "INSERT INTO PRESTADOR (C_PRESTADOR, N_NRO_PRESTADOR, N_TIPO_PRESTADOR, N_ACTIVO, D_MAIL) "
                         "VALUES (54, 'P54', 2, 1, 'e@f.com')")))
                     return {};
                 frmPrestadorABM *f = AbrirPrestador();
                 if (!f)
                     return {};
                 f->txtNroPrestador->setText(QStringLiteral("P54"));
                 return {f->txtNroPrestador, f->txtNroPrestador};
             },
             Qt::Key_A, Qt::AltModifier, QStringLiteral("P55")},
        };
        QStringList fallas;
        for (const Caso &c : casos) {
            const QString donde = QString::fromUtf8(c.donde);
            m_guion->limpiar();
            const auto [desde, caja] = c.abrir();
            if (!desde || !caja) {
                fallas << donde + QStringLiteral(": the window does not open");
                Cerrar();
                continue;
            }
            QPointer<VentanaMdi> v;
            for (QWidget *w = caja; w && !v; w = w->parentWidget())
                v = qobject_cast<VentanaMdi *>(w);
            desde->setFocus(Qt::TabFocusReason);
            prueba::Vaciar();
            const QString valor = caja->text();
            QString texto;
            auto *reloj = new QTimer(this);
            reloj->setInterval(5);
            connect(reloj, &QTimer::timeout, reloj, [reloj, &texto] {
                if (auto *m = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                    reloj->stop();
                    texto = m->text();
                    QTest::keyClick(m, Qt::Key_Return);
                }
            });
            reloj->start();
            ServicioMensajesVentana ventanaReal;
            ServicioMensajes *anterior = InstalarServicioMensajes(&ventanaReal);
            Pulsar(c.tecla, c.mod);
            prueba::Vaciar();
            InstalarServicioMensajes(anterior);
            reloj->stop();
            reloj->deleteLater();
            if (!v) {
                fallas << donde + QStringLiteral(": the window closed after \"%1\"").arg(texto);
                Cerrar();
                continue;
            }
            QApplication::setActiveWindow(v->window());
            prueba::Vaciar();
            QWidget *foco = QApplication::focusWidget();
            const QString antes = foco == caja ? caja->text() : QString();
            if (foco)
                QTest::keyClicks(foco, c.nuevo);
            prueba::Vaciar();
            if (!texto.contains(QLatin1String("existe")) || foco != caja || antes != valor || caja->text() != c.nuevo)
                fallas << QStringLiteral("%1: \"%2\", Enter: the focus on %3 (holding \"%4\"); \"%5\" typed leaves "
                                         "%6 with \"%7\"")
                              .arg(donde, texto.trimmed(), Nombre(foco),
                                   foco ? foco->property("text").toString() : QString(), c.nuevo, caja->objectName(),
                                   caja->text());
            m_guion->limpiar();
            Cerrar();
        }
        m_base->ejecutarSql(QStringLiteral("DELETE FROM PRESTADOR WHERE C_PRESTADOR = 54"));
        QVERIFY2(fallas.isEmpty(), qPrintable(fallas.join(QLatin1Char('\n'))));
    }

    // A beneficiary number refused as the clerk leaves its box (too short:
    // the check digit box) in a record that sends him back to it: after
    // Enter on the real box, what he types next replaces the refused
    // number, it does not go on after it.
    void beneficioRechazadoRecibeLoTecleado()
    {
        QStringList fallas;
        for (const char *nombre : {"frmPrestacionesAmbulatorioABM", "frmTraslado", "frmPrestacionesInternacionABM"}) {
            const QString donde = QString::fromUtf8(nombre);
            m_guion->limpiar();
            QPointer<VentanaMdi> v = Abrir(donde);
            auto *caja = v ? v->findChild<QLineEdit *>(QStringLiteral("cboBeneficio")) : nullptr;
            if (!caja || !caja->isEnabled()) {
                fallas << donde + QStringLiteral(": no beneficiary box to type in");
                Cerrar();
                continue;
            }
            caja->setFocus(Qt::TabFocusReason);
            prueba::Vaciar();
            QTest::keyClicks(caja, QStringLiteral("123"));
            QString texto;
            auto *reloj = new QTimer(this);
            reloj->setInterval(5);
            connect(reloj, &QTimer::timeout, reloj, [reloj, &texto] {
                if (auto *m = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                    reloj->stop();
                    texto = m->text();
                    QTest::keyClick(m, Qt::Key_Return);
                }
            });
            reloj->start();
            ServicioMensajesVentana ventanaReal;
            ServicioMensajes *anterior = InstalarServicioMensajes(&ventanaReal);
            Pulsar(Qt::Key_Tab, {});
            prueba::Vaciar();
            InstalarServicioMensajes(anterior);
            reloj->stop();
            reloj->deleteLater();
            if (!v) {
                fallas << donde + QStringLiteral(": the window closed");
                continue;
            }
            QApplication::setActiveWindow(v->window());
            prueba::Vaciar();
            QWidget *foco = QApplication::focusWidget();
            const QString antes = caja->text();
            if (foco == caja)
                QTest::keyClicks(caja, QStringLiteral("6000"));
            prueba::Vaciar();
            if (texto.isEmpty() || foco != caja || caja->text() != QLatin1String("6000"))
                fallas << QStringLiteral("%1: \"%2\", Enter: the focus on %3, the box holding \"%4\"; \"6000\" typed "
                                         "leaves \"%5\"")
                              .arg(donde, texto.simplified(), Nombre(foco), antes, caja->text());
            m_guion->limpiar();
            Cerrar();
        }
        QVERIFY2(fallas.isEmpty(), qPrintable(fallas.join(QLatin1Char('\n'))));
    }

    // A service window opened from the start panel with no provider
    // assigned: the box asks for one and the assignment window opens in its
    // place. That window is the one in front, active, with the focus on its
    // first field: the clerk's next keys are not taken by the start panel
    // behind it.
    void asignacionEnLugarDeLaVentanaRechazada()
    {
        QStringList fallas;
        for (const char *nombre : {"frmPrestacionesAmbulatorioABM", "frmPrestacionesInternacionABM", "frmTraslado"}) {
            const QString donde = QString::fromUtf8(nombre);
            Cerrar();
            FijarValor(&ValoresTrabajo::strRedActual, QString());
            FijarValor(&ValoresTrabajo::strPrestadorActual, QString());
            FijarValor(&ValoresTrabajo::strBocaActual, QString());
            QApplication::setActiveWindow(VentanaPrincipal());
            QVERIFY(AbrirVentana(QStringLiteral("FrmInicio")));
            prueba::Vaciar();
            m_guion->limpiar();
            AbrirVentana(donde);
            prueba::Vaciar();
            QPointer<VentanaMdi> asignacion = prueba::VentanaAbierta(QStringLiteral("frmAsignarRed"));
            if (!asignacion) {
                fallas << donde + QStringLiteral(": no assignment window [%1]")
                                      .arg(m_guion->textos().join(QLatin1Char('|')));
                continue;
            }
            // The main window has the keyboard again once the box is gone.
            QApplication::setActiveWindow(VentanaPrincipal());
            prueba::Vaciar();
            QWidget *foco = QApplication::focusWidget();
            if (AreaMdi()->activeSubWindow() != asignacion->Marco() || EnFrente() != asignacion->Marco() || !foco ||
                !asignacion->isAncestorOf(foco))
                fallas << QStringLiteral("%1 [%2]: the assignment window opened; active %3, in front %4, the focus on "
                                         "%5; windows bottom to top [%6]")
                              .arg(donde, m_guion->textos().join(QLatin1Char('|')), Activa(),
                                   EnFrente() ? Nombre(EnFrente()->widget()) : QStringLiteral("none"), Nombre(foco),
                                   Pila().join(QLatin1Char(',')));
        }
        Cerrar();
        Asignar();
        QVERIFY2(fallas.isEmpty(), qPrintable(fallas.join(QLatin1Char('\n'))));
    }

    // The same refusal on a desktop: the box is a window of its own, so the
    // main window is inactive while the refused window closes, the
    // assignment window opens and the refused frame goes; the desktop hands
    // the main window back before the program's next round of timers. The
    // main window then gives its keys to the assignment window's field,
    // never to the first control of its focus chain (the start panel's first
    // button, which also brought the panel in front), whether the refused
    // frame is gone by then or still there, hidden.
    void asignacionEnLugarDeLaVentanaRechazadaConLaCajaEnOtraVentana()
    {
        QStringList fallas;
        for (const bool idoAntes : {true, false}) {
            for (const char *nombre :
                 {"frmPrestacionesAmbulatorioABM", "frmPrestacionesInternacionABM", "frmTraslado"}) {
                const QString donde = QString::fromUtf8(nombre) +
                                      (idoAntes ? QStringLiteral(", frame gone") : QStringLiteral(", frame hidden"));
                Cerrar();
                FijarValor(&ValoresTrabajo::strRedActual, QString());
                FijarValor(&ValoresTrabajo::strPrestadorActual, QString());
                FijarValor(&ValoresTrabajo::strBocaActual, QString());
                QApplication::setActiveWindow(VentanaPrincipal());
                QVERIFY(AbrirVentana(QStringLiteral("FrmInicio")));
                prueba::Vaciar();
                QPointer<VentanaMdi> panel = prueba::VentanaAbierta(QStringLiteral("FrmInicio"));
                QVERIFY(panel);
                auto *primero = panel->findChild<QPushButton *>(QStringLiteral("CmdAfiliados"));
                QVERIFY(primero);
                primero->setFocus(Qt::TabFocusReason);
                QCOMPARE(QApplication::focusWidget(), primero);
                m_guion->limpiar();
                m_guion->alMostrar = [](const Mensaje &) { QApplication::setActiveWindow(nullptr); };
                AbrirVentana(QString::fromUtf8(nombre));
                m_guion->alMostrar = nullptr;
                if (idoAntes)
                    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                QApplication::setActiveWindow(VentanaPrincipal());
                prueba::Vaciar();
                QPointer<VentanaMdi> asignacion = prueba::VentanaAbierta(QStringLiteral("frmAsignarRed"));
                QWidget *foco = QApplication::focusWidget();
                if (!asignacion || AreaMdi()->activeSubWindow() != asignacion->Marco() ||
                    EnFrente() != asignacion->Marco() || !foco || !asignacion->isAncestorOf(foco))
                    fallas << QStringLiteral("%1 [%2]: assignment window %3; active %4, in front %5, the focus on "
                                             "%6; windows bottom to top [%7]")
                                  .arg(donde, m_guion->textos().join(QLatin1Char('|')),
                                       asignacion ? QStringLiteral("open") : QStringLiteral("absent"), Activa(),
                                       EnFrente() ? Nombre(EnFrente()->widget()) : QStringLiteral("none"),
                                       Nombre(foco), Pila().join(QLatin1Char(',')));
            }
        }
        Cerrar();
        Asignar();
        QVERIFY2(fallas.isEmpty(), qPrintable(fallas.join(QLatin1Char('\n'))));
    }

    // A window waiting under another one of its chain (the professionals'
    // record under the list its Buscar brought, a stay under its search, a
    // provider under its professional's editor) chosen again from the main
    // window's menu: the clerk still has one window that takes keys, in
    // front and active; the waiting one does not come over its chain
    // disabled.
    void menuSobreUnaVentanaQueEspera()
    {
        const ConPrestador53 prestador53(*m_base);
        QVERIFY(prestador53.ok());
        MDIFormPrincipal *principal = MDIFormPrincipal::Existente();
        QVERIFY(principal);
        struct Caso {
            const char *donde;
            std::function<bool()> abrir;
            QAction *item;
        };
        const QList<Caso> casos = {
            {"professionals' record under the list of its Buscar",
             [this] {
                 if (!Abrir(QStringLiteral("frmProfesionalABM")))
                     return false;
                 Pulsar(Qt::Key_B, Qt::AltModifier);
                 return prueba::VentanaAbierta(QStringLiteral("frmProfesional")) != nullptr;
             },
             principal->mnuPrestadoresTablasItem[1]},
            {"stay under its search",
             [this] {
                 if (!Abrir(QStringLiteral("frmPrestacionesInternacionABM")))
                     return false;
                 Pulsar(Qt::Key_B, Qt::AltModifier);
                 return prueba::VentanaAbierta(QStringLiteral("frmPrestacionesInternacionBusqueda")) != nullptr;
             },
             principal->mnuPrestacionesItem[1]},
            {"provider under its professional's editor",
             [this] {
                 frmPrestadorABM *f = AbrirPrestador();
                 if (!f)
                     return false;
                 MostrarLista(f, f->cmdNuevoProfesional);
                 f->cmdNuevoProfesional->setFocus(Qt::TabFocusReason);
                 prueba::Vaciar();
                 Pulsar(Qt::Key_N, Qt::AltModifier);
                 return prueba::VentanaAbierta(QStringLiteral("frmPrestadorProfesional")) != nullptr;
             },
             principal->mnuPrestadoresTablasItem[2]},
        };
        QStringList fallas;
        for (const Caso &c : casos) {
            m_guion->limpiar();
            if (!c.abrir()) {
                fallas << QString::fromUtf8(c.donde) + QStringLiteral(": the chain does not open");
                Cerrar();
                continue;
            }
            const QString antes = UnaVentanaConTeclado();
            c.item->trigger();
            prueba::Vaciar();
            const QString despues = UnaVentanaConTeclado();
            if (!antes.isEmpty() || !despues.isEmpty())
                fallas << QStringLiteral("%1: before the menu: %2; after: %3")
                              .arg(QString::fromUtf8(c.donde), antes.isEmpty() ? QStringLiteral("held") : antes,
                                   despues);
            Cerrar();
        }
        QVERIFY2(fallas.isEmpty(), qPrintable(fallas.join(QLatin1Char('\n'))));
    }

    // The professionals' record opened alone and its list brought by
    // Buscar: the list left (Esc, Ctrl+F4, Alt+N) gives the record back,
    // a new one, with the focus on Buscar. A row opened from that list and
    // the record left (Esc, Ctrl+F4, its Cerrar) gives the list back with
    // the focus on its rows; Enter opens the row again and Ctrl+F4 leaves
    // it again. After each step one window takes keys, none is left
    // disabled.
    void registroListaRegistroPorBuscar()
    {
        const ConPrestador53 prestador53(*m_base);
        QVERIFY(prestador53.ok());
        QVERIFY(ProfesionalCompleto());
        QStringList fallas;
        const QList<QKeySequence> salidas = {
            QKeySequence(Qt::Key_Escape), QKeySequence(Qt::ControlModifier | Qt::Key_F4),
            QKeySequence(Qt::AltModifier | Qt::Key_N), QKeySequence(Qt::AltModifier | Qt::Key_R)};
        for (const bool fila : {false, true})
            for (const QKeySequence &salida : salidas) {
                const QString como =
                    QStringLiteral("%1, %2").arg(fila ? QStringLiteral("row opened") : QStringLiteral("list left"),
                                                 salida.toString(QKeySequence::PortableText));
                m_guion->limpiar();
                auto paso = [&](const QString &que, QWidget *campo = nullptr) {
                    const QString f = UnaVentanaConTeclado(campo);
                    if (!f.isEmpty())
                        fallas << QStringLiteral("%1, %2: %3").arg(como, que, f);
                    return f.isEmpty();
                };
                QPointer<frmProfesionalABM> r =
                    qobject_cast<frmProfesionalABM *>(Abrir(QStringLiteral("frmProfesionalABM")).data());
                QVERIFY(r);
                r->cmdBuscar->setFocus(Qt::TabFocusReason);
                prueba::Vaciar();
                Pulsar(Qt::Key_B, Qt::AltModifier);
                QPointer<frmProfesional> l = FormularioExistente<frmProfesional>();
                if (!paso(QStringLiteral("list by Buscar")) || !ProfesionalElegido(l)) {
                    Cerrar();
                    continue;
                }
                const auto k = salida[0];
                if (!fila) {
                    Pulsar(k.key(), k.keyboardModifiers());
                    if (l && !l->Cerrada())
                        continue; // Cerrar is no letter of the list.
                    if (paso(QStringLiteral("list left"), r ? r->cmdBuscar : nullptr) && r &&
                        !r->txtNombre->Text().trimmed().isEmpty())
                        fallas << como + QStringLiteral(": the new record shows ") + r->txtNombre->Text();
                    Cerrar();
                    continue;
                }
                Pulsar(Qt::Key_Return, {});
                if (!paso(QStringLiteral("row 77 opened")) || !r || r->strAccion != QLatin1String("Editar")) {
                    Cerrar();
                    continue;
                }
                Pulsar(k.key(), k.keyboardModifiers());
                if (r && !r->Cerrada() && r->strAccion == QLatin1String("Editar")) {
                    Cerrar();
                    continue; // not a letter of the record
                }
                if (!paso(QStringLiteral("record left"), l ? l->FlgProfesional : nullptr) || !ProfesionalElegido(l)) {
                    Cerrar();
                    continue;
                }
                Pulsar(Qt::Key_Return, {});
                r = FormularioExistente<frmProfesionalABM>();
                if (paso(QStringLiteral("row 77 opened again")) && r) {
                    Pulsar(Qt::Key_F4, Qt::ControlModifier);
                    paso(QStringLiteral("record left again"), l ? l->FlgProfesional : nullptr);
                    Pulsar(Qt::Key_F4, Qt::ControlModifier);
                    paso(QStringLiteral("list closed"));
                }
                Cerrar();
            }
        QVERIFY2(fallas.isEmpty(), qPrintable(fallas.join(QLatin1Char('\n'))));
    }

    // Three deep: the provider, its professional's editor, the professionals'
    // picker the editor's Seleccionar opens. The picker closed by Esc or by
    // a choice (Enter on a row) gives the editor back, in front, with the
    // focus on Seleccionar; the editor then closed by Ctrl+F4 gives the
    // provider back with the focus on the command that opened it. No window
    // is left disabled.
    void selectorTresNiveles()
    {
        const ConPrestador53 prestador53(*m_base);
        QVERIFY(prestador53.ok());
        QStringList fallas;
        for (const bool eligiendo : {false, true}) {
            const QString como = eligiendo ? QStringLiteral("chosen") : QStringLiteral("Esc");
            frmPrestadorABM *f = AbrirPrestador();
            QVERIFY(f);
            QPushButton *nuevo = f->cmdNuevoProfesional;
            MostrarLista(f, nuevo);
            nuevo->setFocus(Qt::TabFocusReason);
            prueba::Vaciar();
            Pulsar(Qt::Key_N, Qt::AltModifier);
            QPointer<VentanaMdi> e = prueba::VentanaAbierta(QStringLiteral("frmPrestadorProfesional"));
            QVERIFY(e);
            auto *seleccionar = e->findChild<QPushButton *>(QStringLiteral("cmdSeleccionar"));
            QVERIFY(seleccionar && seleccionar->isEnabled());
            seleccionar->setFocus(Qt::TabFocusReason);
            prueba::Vaciar();
            QTest::keyClick(seleccionar, Qt::Key_Space);
            prueba::Vaciar();
            QPointer<VentanaMdi> p = prueba::VentanaAbierta(QStringLiteral("frmBuscarProfesional"));
            if (!p) {
                fallas << como + QStringLiteral(": Seleccionar opened no picker");
                Cerrar();
                continue;
            }
            if (const QString x = UnaVentanaConTeclado(); !x.isEmpty())
                fallas << como + QStringLiteral(", picker open: ") + x;
            if (eligiendo) {
                auto *lista = p->findChild<QAbstractItemView *>();
                if (lista && lista->model()->rowCount() < 1) {
                    if (auto *op = p->findChild<QRadioButton *>(QStringLiteral("OpNombre")))
                        op->click();
                    if (auto *t = p->findChild<QLineEdit *>(QStringLiteral("TxtNumero"))) {
                        t->setFocus(Qt::TabFocusReason);
                        QTest::keyClicks(t, QStringLiteral("ROJAS"));
                    }
                    prueba::Vaciar();
                }
                if (!lista || lista->model()->rowCount() < 1) {
                    fallas << QStringLiteral("chosen: the picker lists nobody");
                    Cerrar();
                    continue;
                }
                lista->setFocus(Qt::TabFocusReason);
                lista->setCurrentIndex(lista->model()->index(0, 0));
                prueba::Vaciar();
                Pulsar(Qt::Key_Return, {});
            } else {
                Pulsar(Qt::Key_Escape, {});
            }
            if (p) {
                fallas << como + QStringLiteral(": the picker stays open ") + m_guion->textos().join(QLatin1Char('|'));
                Cerrar();
                continue;
            }
            if (const QString x = UnaVentanaConTeclado(seleccionar); !x.isEmpty())
                fallas << como + QStringLiteral(", picker closed: ") + x;
            Pulsar(Qt::Key_F4, Qt::ControlModifier);
            if (e && !e->Cerrada())
                fallas << como + QStringLiteral(": Ctrl+F4 left the editor open ") +
                              m_guion->textos().join(QLatin1Char('|'));
            else if (const QString x = UnaVentanaConTeclado(nuevo); !x.isEmpty())
                fallas << como + QStringLiteral(", editor closed: ") + x;
            m_guion->limpiar();
            Cerrar();
        }
        QVERIFY2(fallas.isEmpty(), qPrintable(fallas.join(QLatin1Char('\n'))));
    }

    // While a window waits under another of its chain, the access letters
    // that only the waiting window shows do nothing: no box, no window
    // opened or closed, the one in front keeps the keys.
    void letrasDeLaVentanaQueEspera()
    {
        const ConPrestador53 prestador53(*m_base);
        QVERIFY(prestador53.ok());
        struct Caso {
            const char *donde, *abajo, *arriba;
            std::function<bool()> abrir;
        };
        const QList<Caso> casos = {
            {"professionals' record under its list", "frmProfesionalABM", "frmProfesional",
             [this] {
                 if (!Abrir(QStringLiteral("frmProfesionalABM")))
                     return false;
                 Pulsar(Qt::Key_B, Qt::AltModifier);
                 return true;
             }},
            {"stay under its search", "frmPrestacionesInternacionABM", "frmPrestacionesInternacionBusqueda",
             [this] {
                 if (!Abrir(QStringLiteral("frmPrestacionesInternacionABM")))
                     return false;
                 Pulsar(Qt::Key_B, Qt::AltModifier);
                 return true;
             }},
            {"provider's professional editor under its picker", "frmPrestadorProfesional", "frmBuscarProfesional",
             [this] {
                 frmPrestadorABM *f = AbrirPrestador();
                 if (!f)
                     return false;
                 MostrarLista(f, f->cmdNuevoProfesional);
                 f->cmdNuevoProfesional->click();
                 prueba::Vaciar();
                 VentanaMdi *e = prueba::VentanaAbierta(QStringLiteral("frmPrestadorProfesional"));
                 auto *s = e ? e->findChild<QPushButton *>(QStringLiteral("cmdSeleccionar")) : nullptr;
                 if (!s)
                     return false;
                 s->click();
                 prueba::Vaciar();
                 return true;
             }},
        };
        QStringList fallas;
        for (const Caso &c : casos) {
            if (!c.abrir()) {
                fallas << QString::fromUtf8(c.donde) + QStringLiteral(": does not open");
                Cerrar();
                continue;
            }
            QPointer<VentanaMdi> abajo = prueba::VentanaAbierta(QString::fromUtf8(c.abajo));
            QPointer<VentanaMdi> arriba = prueba::VentanaAbierta(QString::fromUtf8(c.arriba));
            if (!abajo || !arriba || AreaMdi()->activeSubWindow() != arriba->Marco()) {
                fallas << QString::fromUtf8(c.donde) + QStringLiteral(": the chain does not stand");
                Cerrar();
                continue;
            }
            QList<QKeySequence> propias = TeclasDe(abajo);
            for (const QKeySequence &k : TeclasDe(arriba))
                propias.removeAll(k);
            for (const QKeySequence &k : propias) {
                if (!abajo || !arriba || arriba->Cerrada())
                    break;
                m_guion->limpiar();
                const QStringList antes = Pila();
                const auto t = k[0];
                Pulsar(t.key(), t.keyboardModifiers());
                if (QWidget *m = QApplication::activePopupWidget())
                    m->close();
                prueba::Vaciar();
                if (!m_guion->textos().isEmpty() || Pila() != antes || !abajo || !arriba || arriba->Cerrada() ||
                    AreaMdi()->activeSubWindow() != arriba->Marco())
                    fallas << QStringLiteral("%1, %2: boxes [%3], windows [%4] (before [%5])")
                                  .arg(QString::fromUtf8(c.donde), k.toString(QKeySequence::PortableText),
                                       m_guion->textos().join(QLatin1Char('|')), Pila().join(QLatin1Char(',')),
                                       antes.join(QLatin1Char(',')));
            }
            m_guion->limpiar();
            Cerrar();
        }
        QVERIFY2(fallas.isEmpty(), qPrintable(fallas.join(QLatin1Char('\n'))));
    }

    // A stay shown, its search brought by the record's Buscar, the stay's
    // row chosen there, and then each of the search's own commands (its
    // access letters, Enter on the row, Esc, Ctrl+F4); a row handed over
    // brings the search again and hands the row over once more. After each
    // step one window takes keys, in front, none left disabled; the search
    // left gives the record back with the focus on its Buscar.
    void busquedaSobreSuRegistro()
    {
        using F = frmPrestacionesInternacionABM;
        using B = frmPrestacionesInternacionBusqueda;
        QVERIFY(m_base->ejecutarSql(prueba::SemillaEstadia(false)));
        QStringList fallas;
        QList<QKeySequence> teclas = {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Escape),
                                      QKeySequence(Qt::ControlModifier | Qt::Key_F4)};
        bool leidas = false;
        for (qsizetype i = 0; i < teclas.size(); ++i) {
            const QKeySequence tecla = teclas[i];
            const QString como = tecla.toString(QKeySequence::PortableText);
            Cerrar();
            Asignar();
            m_guion->limpiar();
            QPointer<F> f = prueba::CargarEstadia<F, B>(10);
            QVERIFY(f);
            QApplication::setActiveWindow(f->window());
            prueba::Vaciar();
            for (int vez = 1; vez <= 2 && f; ++vez) {
                const QString paso = QStringLiteral("%1, time %2").arg(como).arg(vez);
                f->cmdBuscar->setFocus(Qt::TabFocusReason);
                prueba::Vaciar();
                QPointer<QPushButton> buscar = f->cmdBuscar;
                Pulsar(Qt::Key_B, Qt::AltModifier);
                QPointer<B> b = FormularioExistente<B>();
                if (!b || !b->isVisible()) {
                    fallas << paso + QStringLiteral(": Alt+B brought no search");
                    break;
                }
                if (const QString x = UnaVentanaConTeclado(); !x.isEmpty())
                    fallas << paso + QStringLiteral(", search brought: ") + x;
                if (!leidas) {
                    leidas = true;
                    for (const QKeySequence &k : TeclasDe(b))
                        if (k != QKeySequence(Qt::AltModifier | Qt::Key_B))
                            teclas << k;
                }
                b->Buscar();
                prueba::Vaciar();
                int fila = 0;
                for (int r = 1; r < b->FlgInternacion->Rows(); ++r)
                    if (b->busqueda().ClaveFila(r).value(0).toLongLong() == 10)
                        fila = r;
                if (!fila) {
                    fallas << paso + QStringLiteral(": the search lists no stay 10");
                    break;
                }
                b->FlgInternacion->setFocus(Qt::TabFocusReason);
                b->FlgInternacion->setCurrentIndex(b->FlgInternacion->model()->index(fila - 1, 1));
                prueba::Vaciar();
                const auto k = tecla[0];
                Pulsar(k.key(), k.keyboardModifiers());
                if (QWidget *m = QApplication::activePopupWidget())
                    m->close();
                prueba::Vaciar();
                const bool dejada = !b || b->Cerrada();
                f = FormularioExistente<F>();
                const bool entregada = dejada && f && buscar.isNull();
                if (const QString x = UnaVentanaConTeclado(dejada && !entregada ? buscar.data() : nullptr);
                    !x.isEmpty())
                    fallas << QStringLiteral("%1: search %2: %3 [boxes: %4]")
                                  .arg(paso,
                                       !dejada     ? QStringLiteral("still open")
                                       : entregada ? QStringLiteral("handed the row over")
                                                   : QStringLiteral("left"),
                                       x, m_guion->textos().join(QLatin1Char('|')));
                m_guion->limpiar();
                if (!entregada || !f)
                    break;
                QApplication::setActiveWindow(f->window());
            }
        }
        Cerrar();
        QVERIFY2(fallas.isEmpty(), qPrintable(fallas.join(QLatin1Char('\n'))));
    }

    // A stay's diagnosis editor open (the stay waits under it) and the main
    // menu's diagnosis search opened over it; the clerk goes back to the
    // editor and leaves it (Ctrl+F4 or Esc), then closes the search (Esc):
    // the stay takes keys again, in front, and no window is left disabled.
    // The search closed first, then the editor, likewise.
    void busquedaDelMenuSobreUnEditor()
    {
        QVERIFY(m_base->ejecutarSql(prueba::SemillaEstadia(false)));
        QStringList fallas;
        for (const bool editorPrimero : {true, false})
            for (const QKeySequence &deja :
                 {QKeySequence(Qt::ControlModifier | Qt::Key_F4), QKeySequence(Qt::Key_Escape)}) {
                const QString como =
                    QStringLiteral("%1, editor left by %2")
                        .arg(editorPrimero ? QStringLiteral("editor first") : QStringLiteral("search first"),
                             deja.toString(QKeySequence::PortableText));
                Cerrar();
                Asignar();
                auto *f = prueba::CargarEstadia<frmPrestacionesInternacionABM, frmPrestacionesInternacionBusqueda>(10);
                QVERIFY(f);
                QApplication::setActiveWindow(f->window());
                f->TabPresInt->setCurrentIndex(VentanaEstadia::Diagnosticos + 1);
                prueba::Vaciar();
                f->cmdNuevoDiagnosticos->setFocus(Qt::TabFocusReason);
                prueba::Vaciar();
                QTest::keyClick(f->cmdNuevoDiagnosticos, Qt::Key_Space);
                prueba::Vaciar();
                QPointer<VentanaMdi> e = prueba::VentanaAbierta(QStringLiteral("frmPrestacionesIntDiagnosticos"));
                if (!e) {
                    fallas << como + QStringLiteral(": no diagnosis editor");
                    continue;
                }
                MDIFormPrincipal::Existente()->BuscaDiag->trigger();
                prueba::Vaciar();
                QPointer<VentanaMdi> pd = prueba::VentanaAbierta(QStringLiteral("FrmBusquedaPD"));
                if (!pd) {
                    fallas << como + QStringLiteral(": no diagnosis search");
                    continue;
                }
                auto dejar = [&](VentanaMdi *v, const QKeySequence &k) {
                    AreaMdi()->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(v->Marco()));
                    QApplication::setActiveWindow(v->window());
                    prueba::Vaciar();
                    v->EnfocarPrimerCampo();
                    prueba::Vaciar();
                    const auto t = k[0];
                    Pulsar(t.key(), t.keyboardModifiers());
                    prueba::Vaciar();
                };
                if (editorPrimero) {
                    dejar(e, deja);
                    if (e && !e->Cerrada()) {
                        fallas << como + QStringLiteral(": the editor stays open");
                        continue;
                    }
                    if (const QString x = UnaVentanaConTeclado(); !x.isEmpty())
                        fallas << como + QStringLiteral(", editor left: ") + x;
                    if (pd)
                        dejar(pd, QKeySequence(Qt::Key_Escape));
                } else {
                    dejar(pd, QKeySequence(Qt::Key_Escape));
                    if (const QString x = UnaVentanaConTeclado(); !x.isEmpty())
                        fallas << como + QStringLiteral(", search left: ") + x;
                    if (e)
                        dejar(e, deja);
                }
                if (const QString x = UnaVentanaConTeclado(); !x.isEmpty())
                    fallas << como + QStringLiteral(", both left: ") + x;
                else if (AreaMdi()->activeSubWindow() != f->Marco())
                    fallas << como + QStringLiteral(", both left: the active is ") + Activa();
                m_guion->limpiar();
            }
        Cerrar();
        QVERIFY2(fallas.isEmpty(), qPrintable(fallas.join(QLatin1Char('\n'))));
    }

    // A value its box refuses on leaving (a beneficiary number too short, a
    // network's CUIT with a wrong check digit) typed, and the window closed
    // from that box by Ctrl+F4 or Esc: at most the one refusal shows, the
    // window is closed or stays with the focus back in the box, and the
    // clerk is left with one window that takes keys.
    void cerrarDesdeUnaCajaRechazada()
    {
        struct Caso {
            const char *ventana, *caja, *texto;
        };
        const Caso casos[] = {{"frmPrestacionesAmbulatorioABM", "cboBeneficio", "123"},
                              {"frmTraslado", "cboBeneficio", "123"},
                              {"frmPrestacionesInternacionABM", "cboBeneficio", "123"}};
        QStringList fallas;
        for (const Caso &c : casos)
            for (const QKeySequence &tecla :
                 {QKeySequence(Qt::ControlModifier | Qt::Key_F4), QKeySequence(Qt::Key_Escape)}) {
                const QString donde = QStringLiteral("%1, %2").arg(QString::fromUtf8(c.ventana),
                                                                   tecla.toString(QKeySequence::PortableText));
                m_guion->limpiar();
                QPointer<VentanaMdi> v = Abrir(QString::fromUtf8(c.ventana));
                auto *caja = v ? v->findChild<QLineEdit *>(QString::fromUtf8(c.caja)) : nullptr;
                if (!caja || !caja->isEnabled()) {
                    fallas << donde + QStringLiteral(": no box to type in");
                    Cerrar();
                    continue;
                }
                caja->setFocus(Qt::TabFocusReason);
                prueba::Vaciar();
                QTest::keyClicks(caja, QString::fromUtf8(c.texto));
                const auto k = tecla[0];
                Pulsar(k.key(), k.keyboardModifiers());
                QTest::qWait(50);
                prueba::Vaciar();
                const QString x = UnaVentanaConTeclado(v && !v->Cerrada() ? caja : nullptr);
                if (m_guion->cantidad() > 1 || !x.isEmpty())
                    fallas << QStringLiteral("%1: window %2, boxes [%3] %4")
                                  .arg(donde, !v || v->Cerrada() ? QStringLiteral("closed") : QStringLiteral("open"),
                                       m_guion->textos().join(QLatin1Char('|')).simplified(), x);
                m_guion->limpiar();
                Cerrar();
            }
        QVERIFY2(fallas.isEmpty(), qPrintable(fallas.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TestTeclado)
#include "test_teclado.moc"
