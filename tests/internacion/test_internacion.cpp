/*
 * Drives the inpatient stay window against a test database and checks its boxes, its messages and
 * the stored rows after each command. init() stores the fixture again and resets the user values;
 * a test then opens the window empty with Abrir() or on a stored stay with AbrirEstadia(), queues
 * answers in a GuionMensajes, calls a command and reads the result back with Valor(). Four detail
 * editors are replaced by recorders that keep the row handed to them in static members and can be
 * opened only while EditorDePrueba::activo is true. Another workstation is played by SQL run while
 * the window is open. The medication tests type into frmPrestacionesIntMedic itself, so they load
 * a drug catalogue first and leave the recorders off.
 */
#include "beneficiaries/bloqueafiliado.h"
#include "beneficiaries/copiaafiliado.h"
#include "beneficiaries/ventanasbeneficiarios.h"
#include "core/conexion.h"
#include "core/guardado.h"
#include "core/mensajes.h"
#include "core/registroleido.h"
#include "core/ui/cajamascara.h"
#include "core/ui/cajatexto.h"
#include "core/ui/combo.h"
#include "core/ui/grilla.h"
#include "core/ui/ventanaspornombre.h"
#include "core/valores.h"
#include "security/funciones.h"
#include "security/permisos.h"
#include "services/inpatient/datosinternacion.h"
#include "services/inpatient/frmprestacionesinternacionabm.h"
#include "services/inpatient/frmprestacionesinternacionbusqueda.h"
#include "services/inpatient/traspasointernacion.h"
#include "services/medication/editormedicacion.h"
#include "services/medication/frmprestacionesintmedic.h"
#include "services/shared/grilladetalle.h"
#include "tests/support/arranque.h"
#include "tests/support/basedeprueba.h"
#include "tests/support/capturas.h"
#include "tests/support/estadias.h"
#include "tests/support/guion.h"
#include "tests/support/registroservicio.h"
#include "tests/support/sinderecho.h"
#include "tests/support/sinpermiso.h"
#include "tests/support/textostipeados.h"
#include "tests/support/ventanas.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QMainWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

#include <optional>

using namespace vrd;
using vrd::prueba::Avisos;
using vrd::prueba::Textos;
using F = frmPrestacionesInternacionABM;

namespace {

// The stay window tests' rows, this kind's.
const QString kBase = prueba::SemillaEstadia(false);

// Every column of a stay, NULL as "N".
const QString kFilaInternacion = QStringLiteral(
    "SELECT CONCAT_WS('|', c_internacion, IFNULL(id_red,'N'), c_prestador, c_boca_atencion, IFNULL(vch_dato_aux1,'N'), "
    "IFNULL(vch_dato_aux2,'N'), IFNULL(id_modalidad_presta,'N'), IFNULL(n_nro_orden,'N'), "
    "IFNULL(id_tipo_atencion,'N'), id_beneficio, id_parentesco, IFNULL(n_nro_historia_clinica,'N'), "
    "IFNULL(id_tipo_internacion,'N'), IFNULL(d_hospitalizado_por,'N'), f_fecha_ingreso, IFNULL(d_hora_ingreso,'N'), "
    "IFNULL(f_fecha_egreso,'N'), IFNULL(d_hora_egreso,'N'), IFNULL(id_tipo_egreso,'N'), IFNULL(m_autopsia,'N'), "
    "IFNULL(d_tipo_parto,'N'), IFNULL(n_hijos_varones_vivos,'N'), IFNULL(n_hijas_mujeres_vivas,'N'), "
    "IFNULL(n_hijos_varones_muertos,'N'), IFNULL(n_hijas_mujeres_muertas,'N'), n_dias_uti, n_dias_uce, n_dias_piso, "
    "n_dias_guardia, n_activo) FROM INTERNACION WHERE c_internacion = %1");

// Run by each test that picks a drug in the medication editor, after init() has stored kBase. The
// texts typed there, "PARA" for a monodrug and TAFIROL with its presentation "20 COMP", are looked
// up once this catalogue is loaded.
const QString kCatalogoMedicacion = QString::fromUtf8(prueba::kCatalogoDrogas);

// Stand-ins for the editors of the details library, registered under their
// names while EditorDePrueba::activo: the row each was handed.
template <class Fila>
struct Entregado {
    // Static members of a template, so there is one set per row type: a diagnosis handed over does
    // not overwrite the last practice. The values also outlive the editor window, which lets a
    // test read them after the editor has closed.
    static inline QString accion;
    static inline Fila fila;
    // Tells a refused command from one that handed over the same row again. Nothing clears it
    // between tests, so guarda() sets it to zero first and traspasos() compares it with a count
    // saved beforehand.
    static inline int veces = 0;
    static void Tomar(const QString &a, const Fila &f)
    {
        accion = a;
        fila = f;
        ++veces;
    }
};

// An editor reduced to its receiving end. It gets its settings from the same function as the stay
// editors, for the INTERNACION table, so the stay window opens it, disables itself behind it and
// hears of its closing as with a full editor, while the test looks at what was handed over.
template <class Fila>
class EditorDePruebaDe : public EditorDetalleDe<Fila> {
public:
    EditorDePruebaDe(const char *nombre, const char *tabla)
        : EditorDetalleDe<Fila>(ConfigEditorDeEstadia(QStringLiteral("INTERNACION"), QString::fromUtf8(nombre),
                                                      QString::fromUtf8(nombre), 4000, 3000, QString::fromUtf8(tabla)))
    {
    }
    // Keeps the row and does not call the base method, so what the test compares is the row as the
    // stay window built it, before any editor has reformatted it for its boxes.
    void Recibir(const QString &accion, const Fila &fila) override { Entregado<Fila>::Tomar(accion, fila); }

protected:
    // Both save steps of a recorder answer false and its row condition is empty. A change found in
    // the detail tables after such an editor was open therefore comes from the stay window or from
    // the test's own SQL.
    bool PrepararGuardado() override { return false; }
    QString CondicionFilaEditada(QVariantList &) const override { return {}; }
    bool Escribir(Conexion &, RechazoGuardado &) override { return false; }
};

// The diagnosis editor's: its mode in its load step, and its closing step.
class EditorDePrueba : public EditorDePruebaDe<FilaDiagnostico> {
public:
    // The first text has to be the name under which initTestCase() registers the class, since that
    // name is what leads the stay window to this editor.
    EditorDePrueba() : EditorDePruebaDe("frmPrestacionesIntDiagnosticos", "REL_DIAGNOSTICOSXINTERNACION") {}
    // Copied from strAccion in the load step. It shows that the mode is already set when the
    // editor loads, which a look at strAccion after opening could not prove. Being static it keeps
    // its last value, so editorRegistrado() clears it before opening.
    static inline QString modoAlCargar;
    // One switch for the four recorders, although it sits in the diagnosis one:
    // RegistrarDePrueba() reads it for each of them. cleanup() turns it off again, so a test that
    // stops halfway does not leave the recorders in place for the next.
    static inline bool activo = false;

protected:
    void Cargado() override { modoAlCargar = strAccion; }
    // The base step runs first, then the stay window is told that the diagnosis editor has closed;
    // that call enables the window again. The cast yields null when the window is gone or is of
    // another class, and then nobody is told.
    void AlDescargar() override
    {
        EditorDetalle::AlDescargar();
        if (auto *v = qobject_cast<frmPrestacionesInternacionABM *>(registro.ventana.data()))
            v->AlCerrarEditor(EditorInternacion::Diagnosticos);
    }
};

class SolicitadaDePrueba : public EditorDePruebaDe<FilaSolicitada> {
public:
    SolicitadaDePrueba() : EditorDePruebaDe("frmPrestacionesIntPracSol", "REL_PRACTICASSOLICITADASXINTERNACION") {}
};

// The performed-practice editor's is one: a copy is shown by the editor's
// own steps.
class RealizadaDePrueba : public EditorPracticasRealizadas {
public:
    // Config() is a static function because its result feeds the base constructor, at a moment
    // when no member of this object exists yet.
    RealizadaDePrueba() : EditorPracticasRealizadas(Config()) {}
    // Only records, like the other recorders. The boxes that traspasos() reads after a copy
    // (quantity, date, modality, professional, codes) are members inherited from
    // EditorPracticasRealizadas, filled outside this method.
    void Recibir(const QString &accion, const FilaRealizada &fila) override
    {
        Entregado<FilaRealizada>::Tomar(accion, fila);
    }

private:
    // Starts from the settings the stay kinds share, given the diagnosis table, and replaces only
    // the editor part, so the rest of the practice settings is what a stay's own editor would get.
    static ConfigRealizadas Config()
    {
        ConfigRealizadas c = ConfigRealizadasDeEstadia(QStringLiteral("REL_DIAGNOSTICOSXINTERNACION"));
        c.editor = ConfigEditorDeEstadia(QStringLiteral("INTERNACION"), QStringLiteral("frmPrestacionesIntPracReal"),
                                         QStringLiteral("frmPrestacionesIntPracReal"), 7950, 4830,
                                         QStringLiteral("REL_PRACTICASREALIZADASXINTERNACION"));
        return c;
    }
};

// Not built on EditorDetalleDe like the others: a plain window that also implements the receiver
// of an area row. The two bases together are enough for the stay window to show it and hand it a
// FilaDias.
class DiasDePrueba : public VentanaMdi, public ReceptorDe<FilaDias> {
public:
    // No editor settings carry the name here, so the window sets its object name itself, equal to
    // the one it is registered under.
    DiasDePrueba() { setObjectName(QStringLiteral("frmPrestacionesIntDiasEstadia")); }
    void Recibir(const QString &accion, const FilaDias &fila) override { Entregado<FilaDias>::Tomar(accion, fila); }
};

// Registers a factory that asks the switch at every request, so the one registration in
// initTestCase() serves all tests. With the switch on it returns the T window; with it off it
// returns null, which the stay window meets as a name without an editor and stays enabled, as the
// end of traspasos() checks.
template <class T>
void RegistrarDePrueba(const QString &nombre)
{
    RegistrarVentana(nombre, []() -> VentanaMdi * { return EditorDePrueba::activo ? &Formulario<T>() : nullptr; });
}

// A third stay kind, written the way the episode kinds pass their settings:
// the settings object it was built from is gone once its constructor returns.
AjustesVentanaEstadia AjustesTercera(const QString &nombre)
{
    // Every text below is built from the name, so two settings objects never hold equal texts. For
    // "frmTerceraEstadia" the first column becomes "frmTerceraEstadia_INGRESO", for
    // "frmOtraEstadia" it becomes "frmOtraEstadia_INGRESO", and ajustesDeUnTemporal() can tell
    // which object a window is reading.
    AjustesVentanaEstadia a;
    a.nombre = nombre;
    a.titulo = nombre + QStringLiteral(" Internación");
    a.columnasLeidas = {nombre + QStringLiteral("_INGRESO"), nombre + QStringLiteral("_EGRESO")};
    a.aceptar.tituloFaltante = nombre + QStringLiteral(" Validación");
    return a;
}

// The smallest stay window that can be built: its commands do nothing, its save and delete steps
// answer false and its row builders return empty rows. Only the settings kept by the base matter,
// and Chequeos() lets the test read a part of them.
class TerceraEstadia : public VentanaEstadia {
public:
    TerceraEstadia() : VentanaEstadia(AjustesTercera(QStringLiteral("frmTerceraEstadia"))) {}
    void CmdNuevo_Click() override {}
    void cmdBuscar_Click() override {}
    void txtHoraIng_LostFocus() override {}
    void txtFecEgreso_LostFocus() override {}
    void txtHoraEgr_LostFocus() override {}
    void cboModPrestacion_Cambio() override {}
    bool DebeGrabarAntes(int) override { return false; }
    FilaEscrita ValoresInternacion(qint64, const QString &, const QString &, const QVariantList &) const override
    {
        return {};
    }
    void AlCerrarMedicacion(bool) override {}
    const ChequeosAceptarEstadia &Chequeos() const { return m_ajustes.aceptar; }

protected:
    bool ConstruirGrilla(Pestana) override { return true; }
    void DesactivarControles() override {}
    QString NombreEditor(Pestana) const override { return {}; }
    FilaSolicitada FilaSolicitadaDe(int, const QVariantList &) const override { return {}; }
    void AbrirMedicacion(const QString &, int) override {}
    FilaEscrita FilaComparada(const QString &, const Recordset &) const override { return {}; }
    bool EliminarGuardada(Conexion &, qint64, ResultadoEstadia *) override { return false; }
    void EliminacionHecha() override {}
    bool Guardar(Conexion &, bool, const QString &) override { return false; }
    void EstadoFinal() override {}
};

} // namespace

// Qt Test runs the private slots in the order they are declared, with init() and cleanup() around
// each one and around each of its data rows. A slot whose name ends in _data fills the table its
// partner reads with QFETCH. The helpers above the slots section are not run as tests.
class TestInternacion : public QObject {
    Q_OBJECT

    std::unique_ptr<prueba::BaseDePrueba> m_base;
    // Opened once and kept for all tests, as the frame of the windows they open. Members are
    // destroyed in reverse order, so this window goes before the test database declared above it.
    QMainWindow m_principal;

    // The first column of the first row as text. A NULL and an absent row both come out empty:
    // egresoSinDiagnosticos() relies on the first, eliminarAreaDeOtraEstacion() on the second. A
    // query that must show a NULL wraps the column in IFNULL(..., 'N').
    QString Valor(const QString &sql) const { return m_base->fila(sql).value(0).toString(); }

    F *Abrir() { return prueba::AbrirRegistro<F>(); }

    // The stay loaded as the search hands it over for editing.
    F *AbrirEstadia(qint64 clave, const QString &modo = QStringLiteral("Editar"))
    {
        return prueba::CargarEstadia<F, frmPrestacionesInternacionBusqueda>(clave, modo);
    }

private Q_SLOTS:
    // Runs once. A failed check here ends the whole run, since no test makes sense without the
    // database and the main window. The recorders are registered while their switch is still off,
    // so the four names give no window until a test turns it on.
    void initTestCase()
    {
        m_base = std::make_unique<prueba::BaseDePrueba>(QStringLiteral("internacion"), prueba::OpcionesBase{true});
        QVERIFY2(m_base->ok(), qPrintable(m_base->error()));
        QVERIFY(prueba::AbrirPrincipal(m_principal));
        RegistrarVentanasBeneficiarios();
        RegistrarVentanasInternacion();
        RegistrarDePrueba<EditorDePrueba>(QStringLiteral("frmPrestacionesIntDiagnosticos"));
        RegistrarDePrueba<SolicitadaDePrueba>(QStringLiteral("frmPrestacionesIntPracSol"));
        RegistrarDePrueba<RealizadaDePrueba>(QStringLiteral("frmPrestacionesIntPracReal"));
        RegistrarDePrueba<DiasDePrueba>(QStringLiteral("frmPrestacionesIntDiasEstadia"));
    }

    void init()
    {
        // Stored again for each data row too, so a test may delete or change any fixture row. The
        // user values are set again as well, because nuevo() changes the current provider and
        // busquedaSinDerechos() the current user, and neither puts them back.
        QVERIFY(m_base->ejecutarSql(kBase));
        prueba::ValoresDeUsuario1();
    }

    void cleanup()
    {
        // Runs even when a check has ended the test early. The switch goes off first, then the
        // windows are closed, and Vaciar() lets the pending work of that closing finish, so no
        // window of this test is still alive when the next one opens its own.
        EditorDePrueba::activo = false;
        CerrarTodasLasVentanas();
        prueba::Vaciar();
        // The stay's fixture lists no professional for the provider; a test
        // that adds some takes them away again.
        QVERIFY(m_base->ejecutarSql(QStringLiteral("DELETE FROM REL_PROFESIONALESXPRESTADOR")));
    }

    // ------------------------------------------------------------------
    // Set-up and modes.

    // Ctrl+Tab and Ctrl+PageDown go through the detail tabs with the focus in
    // a grid or in a box outside the tabs, past the last to the first again;
    // Ctrl+Shift+Tab and Ctrl+PageUp go back. The focus stays in the window
    // all along.
    void pestanasConTeclado()
    {
        F *f = AbrirEstadia(10);
        QVERIFY(f);
        QTabWidget *t = f->TabPresInt;
        const int n = t->count();
        // With more than two tabs the second and the last are different ones, so a step forward
        // from the first cannot be mistaken for a step back. With only two, both would land on
        // index 1.
        QVERIFY(n > 2);
        t->setCurrentIndex(0);
        f->flgDiagnosticos->setFocus();
        QTRY_VERIFY(f->flgDiagnosticos->hasFocus());
        // The key goes to the widget that has the focus, as a real keystroke would, and not to the
        // window. A failed check leaves only this lambda: the failure is recorded, but the caller
        // goes on, so the index comparisons after each call still run.
        auto tecla = [&](Qt::Key k, Qt::KeyboardModifiers m) {
            QWidget *foco = QApplication::focusWidget();
            QVERIFY(foco && f->isAncestorOf(foco));
            QTest::keyClick(foco, k, m);
        };
        // One press more than there are steps to the last tab, to see the wrap. With six tabs the
        // first five presses give 1 to 5 and the sixth gives 6 % 6 = 0.
        for (int i = 1; i <= n; ++i) {
            tecla(Qt::Key_Tab, Qt::ControlModifier);
            QCOMPARE(t->currentIndex(), i % n);
        }
        tecla(Qt::Key_PageDown, Qt::ControlModifier);
        QCOMPARE(t->currentIndex(), 1);
        tecla(Qt::Key_PageUp, Qt::ControlModifier);
        QCOMPARE(t->currentIndex(), 0);
        // Qt delivers Shift+Tab as Key_Backtab and not as Key_Tab with Shift, so this is the
        // Ctrl+Shift+Tab of the keyboard. From the first tab it has to reach the last.
        tecla(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(t->currentIndex(), n - 1);
        QVERIFY(f->isAncestorOf(QApplication::focusWidget()));
        // From a box of the admission data, outside the tabs, too.
        f->txtHistCli->setFocus();
        QTRY_VERIFY(f->txtHistCli->hasFocus());
        tecla(Qt::Key_PageDown, Qt::ControlModifier);
        QCOMPARE(t->currentIndex(), 0);
    }

    // The state after Nuevo on a window that showed a stored stay, the
    // psychiatric stay types left out, and the headers without a provider.
    void nuevo()
    {
        prueba::GuionMensajes guion;
        F *f = AbrirEstadia(10);
        QVERIFY(f);
        QCOMPARE(f->cboTipoInt->ListCount(), 4);
        for (int i = 0; i < f->cboTipoInt->ListCount(); ++i)
            QVERIFY(!f->cboTipoInt->List(i).startsWith(QStringLiteral("Psiquiatrica")));
        // Row 0 of a grid holds the headers, so more than one row means there is data. After Nuevo
        // the same grid is expected to have exactly one row, which is an empty grid.
        QVERIFY(f->flgDiagnosticos->Rows() > 1);
        // Moves away from the first tab beforehand; otherwise the later check for index 0 would
        // pass even if Nuevo left the tabs alone.
        f->TabPresInt->setCurrentIndex(3);
        f->BorrarFormulario->click();
        QCOMPARE(f->strAccion, QStringLiteral("Nuevo"));
        QCOMPARE(f->intCodInternacion, qint64(0));
        QVERIFY(!Valores().blAfiliadoCompletado);
        QCOMPARE(f->txtHoraIng->Text(), QStringLiteral("00:00"));
        QCOMPARE(f->txtHoraEgr->Text(), QStringLiteral("00:00"));
        QVERIFY(f->txtFecIngreso->Vacia() && f->txtFecEgreso->Vacia() && f->TxtFechaAlt->Vacia());
        QCOMPARE(f->cboModPrestacion->ListIndex(), 0);
        QCOMPARE(f->TabPresInt->currentIndex(), 0);
        // The pair is always opposite in the states checked here: a new stay can be accepted and
        // not started again, while guardarNuevo() finds the reverse once the stay is stored.
        QVERIFY(f->cmdAceptar->isEnabled() && !f->CmdNuevo->isEnabled());
        QVERIFY(!f->cmdAceptarExtra->isEnabled() && !f->cmdEditarExtra->isEnabled());
        // With the key at 0 there is no stay that a detail row could belong to, so the detail
        // commands are off. guardarNuevo() sees the New commands come on as soon as the stay has
        // its key.
        for (QPushButton *b : {f->cmdNuevoDiagnosticos, f->cmdEditarDiagnosticos, f->cmdEliminarDias, f->CmdCopiarM,
                               f->CmdCopiarPR, f->cmdNuevoMed, f->cmdEditarPracSol})
            QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
        // The discharge boxes are closed on a new stay while the admission and beneficiary boxes
        // in the next list are open. Each check names its widget, so a failure says which one is
        // in the wrong state.
        for (QWidget *w : std::initializer_list<QWidget *>{f->txtFecEgreso, f->txtHoraEgr, f->Image2, f->cboMotEgreso,
                                                           f->cboAutopsia})
            QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
        for (QWidget *w :
             std::initializer_list<QWidget *>{f->cboBeneficio, f->TxtFechaAlt, f->CmdBusca1, f->txtFecIngreso,
                                              f->txtHoraIng, f->cboHosp, f->txtHistCli, f->Image1})
            QVERIFY2(w->isEnabled(), qPrintable(w->objectName()));
        QCOMPARE(f->flgDiagnosticos->Rows(), 1);
        QCOMPARE(f->flgDias->TextMatrix(0, 0), QStringLiteral("Area Int."));
        // No provider: Nuevo stops before the grids, with the clearing headers.
        FijarValor(&ValoresTrabajo::strPrestadorActual, QStringLiteral("_"));
        // Called directly: CmdNuevo is disabled at this point, and click() does nothing on a
        // disabled button. The provider set above stays changed until the next init().
        f->CmdNuevo_Click();
        QCOMPARE(f->flgDias->Cols(), 7);
        QCOMPARE(f->flgDias->TextMatrix(0, 1), QStringLiteral(" Cant.Dias"));
        QVERIFY2(guion.cantidad() == 0, qPrintable(Textos(guion)));
    }

    // The closing rule of the detail editors.
    void cierreEditor_data()
    {
        QTest::addColumn<QString>("modo");
        QTest::addColumn<int>("editor");
        QTest::addColumn<QString>("queda");
        // A column of a data table takes the enumeration as an int. The value -1, used below,
        // stands for the medication editor, which closes through AlCerrarMedicacion() and not
        // through AlCerrarEditor().
        const int dias = int(EditorInternacion::DiasEstadia), diag = int(EditorInternacion::Diagnosticos);
        QTest::newRow("eliminar") << "Eliminar" << dias << "Eliminar";
        QTest::newRow("consultar") << "Consultar" << dias << "Consultar";
        // Closing a detail editor moves a window that was in "Editar" or "Nuevo" to "Editando
        // Relaciones", a mode in which guarda() finds that pending header changes no longer stop a
        // detail command. "Eliminar" and "Consultar" are kept, and so is "Editar" when the editor
        // was the diagnosis one.
        QTest::newRow("editar") << "Editar" << dias << "Editando Relaciones";
        QTest::newRow("nuevo") << "Nuevo" << dias << "Editando Relaciones";
        QTest::newRow("editar diagnostico") << "Editar" << diag << "Editar";
        QTest::newRow("medicacion eliminar") << "Eliminar" << -1 << "Eliminar";
        QTest::newRow("medicacion editar") << "Editar" << -1 << "Editando Relaciones";
    }
    void cierreEditor()
    {
        QFETCH(QString, modo);
        QFETCH(int, editor);
        QFETCH(QString, queda);
        F *f = AbrirEstadia(10, modo);
        QVERIFY(f);
        // Puts the window in the state it has behind an open editor, so the last check proves that
        // the closing call itself enables it.
        f->setEnabled(false);
        if (editor < 0)
            f->AlCerrarMedicacion(true);
        else
            f->AlCerrarEditor(EditorInternacion(editor));
        QCOMPARE(f->strAccion, queda);
        QVERIFY(f->isEnabled());
    }

    // The admission boxes' own checks.
    void camposIngreso_data()
    {
        QTest::addColumn<QString>("fecha");
        QTest::addColumn<QString>("egreso");
        QTest::addColumn<QString>("hora");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("horaQueda");
        // The admission is one day after the discharge and is refused, though the typed text stays
        // in the box. The next row uses the same day for both and is accepted without a box:
        // comparing the hours of one day is left to the discharge side, tested in egreso().
        QTest::newRow("posterior al egreso") << "31/12/2023"
                                             << "30/12/2023"
                                             << "10:00"
                                             << "La Fecha de Ingreso debe ser menor a la de Egreso."
                                             << "10:00";
        QTest::newRow("mismo dia") << "30/12/2023"
                                   << "30/12/2023"
                                   << "10:00"
                                   << ""
                                   << "10:00";
        QTest::newRow("mes 13") << "15/13/2023"
                                << ""
                                << "10:00"
                                << "Fecha de Ingreso Inválida."
                                << "10:00";
        // At the admission "24:00" is taken silently as "00:00". The discharge hour treats the
        // same text as an error, as the "24:00" row of egreso_data() shows, so the two hour boxes
        // do not follow one rule.
        QTest::newRow("24:00") << ""
                               << ""
                               << "24:00"
                               << ""
                               << "00:00";
        QTest::newRow("25:10") << ""
                               << ""
                               << "25:10"
                               << "El Formato para la hora es HH:MM, y la hora no debe ser mayor a 23"
                               << "25:10";
    }
    void camposIngreso()
    {
        QFETCH(QString, fecha);
        QFETCH(QString, egreso);
        QFETCH(QString, hora);
        QFETCH(QString, mensaje);
        QFETCH(QString, horaQueda);
        prueba::GuionMensajes guion;
        F *f = Abrir();
        QVERIFY(f);
        // The discharge has to be in its box before the admission loses the focus, because that
        // step compares the two dates.
        if (!egreso.isEmpty())
            f->txtFecEgreso->setText(egreso);
        if (!fecha.isEmpty()) {
            f->txtFecIngreso->setText(fecha);
            f->txtFecIngreso_LostFocus();
            QCOMPARE(f->txtFecIngreso->Text(), fecha);
        }
        f->txtHoraIng->setText(hora);
        f->txtHoraIng_LostFocus();
        // When no box was shown the last message has an empty text, so the rows with an empty
        // mensaje also check that the window kept quiet. For a bad date followed by a good hour,
        // the last message is still the one of the date.
        QCOMPARE(guion.ultimo().texto, mensaje);
        QCOMPARE(f->txtHoraIng->Text(), horaQueda);
        // The birth date: an impossible one is emptied.
        f->TxtFechaAlt->setText(QStringLiteral("15/13/2023"));
        f->fraAfiliado->TxtFechaAlt_LostFocus();
        QCOMPARE(guion.ultimo().texto, QStringLiteral("Fecha de Nac. Inválida."));
        QVERIFY(f->TxtFechaAlt->Vacia());
    }

    // ------------------------------------------------------------------
    // Save.

    void obligatorios_data()
    {
        QTest::addColumn<QStringList>("datos");
        QTest::addColumn<QString>("mensaje");
        // A valid patient as a list of texts; each case changes a copy. Position 0 is the benefit
        // number, 1 the kinship, 2 the sex, 3 the birth date, 5 the document type, 7 the admission
        // date and 8 the admission hour, the order LlenarEstadia() types them in.
        QStringList p = prueba::PacienteEstadia(QStringLiteral("05/03/2024"));
        QStringList sinBeneficioNiSexo = p;
        sinBeneficioNiSexo[0] = QString();
        sinBeneficioNiSexo[2] = QString();
        // Two fields are empty but one box is expected, the one for the benefit: the checks stop
        // at the first field that fails. obligatorios() enforces this by counting the boxes.
        QTest::newRow("beneficio y sexo") << sinBeneficioNiSexo << "Debe completar el Beneficio";
        QStringList sinFecha = p;
        sinFecha[7] = QString();
        QTest::newRow("fecha de ingreso") << sinFecha << "Debe completar la Fecha de Ingreso";
        QStringList inactivo = p;
        // A kinship that is stored but inactive is answered like one that does not exist, so the
        // clerk cannot use it for a new stay.
        inactivo[1] = QStringLiteral("98");
        QTest::newRow("parentesco inactivo") << inactivo << "El parentesco no existe";
        QStringList sinNacimiento = p;
        sinNacimiento[3] = QString();
        QTest::newRow("nacimiento") << sinNacimiento << "Debe completar la Fecha de Nacimiento";
        QStringList sinTipo = p;
        sinTipo[5] = QString();
        QTest::newRow("tipo doc") << sinTipo << "Debe completar el Tipo de Documento";
        QStringList ingresoMalo = p;
        ingresoMalo[7] = QStringLiteral("31/02/2024");
        QTest::newRow("ingreso imposible") << ingresoMalo << "Fecha de Ingreso Inválida.";
        QStringList horaMala = p;
        horaMala[8] = QStringLiteral("12:75");
        QTest::newRow("hora imposible") << horaMala
                                        << "El Formato para la hora es HH:MM, y los minutos no deben ser mayor a 59";
    }
    void obligatorios()
    {
        QFETCH(QStringList, datos);
        QFETCH(QString, mensaje);
        prueba::GuionMensajes guion;
        F *f = Abrir();
        QVERIFY(f);
        prueba::LlenarEstadia(*f, datos);
        f->cmdAceptar_Click();
        QCOMPARE(guion.cantidad(), 1);
        QCOMPARE(guion.ultimo().texto, mensaje);
        // The beneficiary search is still enabled, so the refused entry can be corrected in place.
        // The count of 1 in the next check is the fixture's stay 10 alone.
        QVERIFY(f->CmdBusca1->isEnabled());
        QCOMPARE(Valor(QStringLiteral("SELECT COUNT(*) FROM INTERNACION")), QStringLiteral("1"));
    }

    // The kinship that cannot be looked up (the server away, or its
    // statement failing) is told with the error box alone, never as a
    // kinship that does not exist, and nothing is stored.
    void parentescoSinRespuesta_data() { prueba::CasosSinRespuesta(); }
    void parentescoSinRespuesta()
    {
        QFETCH(bool, conexion);
        prueba::GuionMensajes guion;
        F *f = Abrir();
        QVERIFY(f);
        prueba::LlenarEstadia(*f, prueba::PacienteEstadia(QStringLiteral("05/03/2024")));
        {
            // The block limits the outage to the save. It has to be over before the count below,
            // which reads the same database. The flag selects between losing the connection and
            // making only the statement on PARENTESCO fail.
            prueba::SinRespuesta sinRespuesta(*m_base, conexion, QStringLiteral("PARENTESCO"));
            QVERIFY(sinRespuesta.ok());
            f->cmdAceptar_Click();
        }
        QCOMPARE(guion.cantidad(), 1);
        // "DETALLE TECNICO" appears in the error box for a failed database call, so finding it
        // shows that the failure was told as such and not as a refusal of the typed kinship.
        QVERIFY2(guion.ultimo().texto.contains(QLatin1String("DETALLE TECNICO")), qPrintable(prueba::Textos(guion)));
        QCOMPARE(Valor(QStringLiteral("SELECT COUNT(*) FROM INTERNACION")), QStringLiteral("1"));
        QVERIFY(!f->Cerrada());
    }

    // The grant read again at the save: the right to add taken away while
    // the window is open refuses the stay with the rights box, nothing
    // stored (no beneficiary either) and the window as typed.
    void permisoRetiradoConLaVentanaAbierta()
    {
        prueba::GuionMensajes guion;
        F *f = Abrir();
        QVERIFY(f);
        prueba::LlenarEstadia(*f, prueba::PacienteEstadia(QStringLiteral("05/03/2024")));
        // Both counts in one text, such as "1/3", so a single comparison after the refusal shows
        // that neither a stay nor a beneficiary was added.
        const QString antes = Valor(QStringLiteral("SELECT CONCAT((SELECT COUNT(*) FROM INTERNACION), '/', "
                                                   "(SELECT COUNT(*) FROM AFILIADO))"));
        {
            // Taken away after the window was opened and filled, which is the case that a check
            // made only on opening would let through. The right is back when the block ends.
            prueba::SinDerecho sin(*m_base, funcion::PrestacionesInternacion, QStringLiteral("ni_accionnuevo"));
            QVERIFY(sin.ok());
            f->cmdAceptar_Click();
        }
        QCOMPARE(guion.textos(), QStringList{prueba::TextoSinPermiso(QStringLiteral("Prestaciones Internaciones"), 14002, QStringLiteral("Prestaciones"))});
        QCOMPARE(Valor(QStringLiteral("SELECT CONCAT((SELECT COUNT(*) FROM INTERNACION), '/', "
                                      "(SELECT COUNT(*) FROM AFILIADO))")),
                 antes);
        // The key still at 0 and the date still in its box mean that the clerk can try again
        // without typing the stay anew.
        QCOMPARE(f->intCodInternacion, qint64(0));
        QCOMPARE(f->txtFecIngreso->Text(), QStringLiteral("05/03/2024"));
    }

    // A new stay for a typed beneficiary: the 30 values as the window shows
    // them, the beneficiary rows, and the states after the save.
    void guardarNuevo()
    {
        prueba::GuionMensajes guion;
        F *f = Abrir();
        QVERIFY(f);
        prueba::LlenarEstadia(
            *f, {"700000000009", "01", "F", "05/03/1990", "NUEVA ANA", "DNI", "444", "05/03/2024", "14:30"});
        f->txtHistCli->setText(QStringLiteral("77"));
        f->cboTipoInt->setText(QStringLiteral("Quirurgica"));
        f->cboHosp->setText(QStringLiteral("Especialista"));
        f->cmdAceptar_Click();
        QVERIFY2(guion.cantidad() == 0, qPrintable(Textos(guion)));
        // The fixture holds stay 10, and the new one takes the next key.
        QCOMPARE(f->intCodInternacion, qint64(11));
        // What the boxes left empty turn into: no network, order number, discharge date or newborn
        // data are NULL, shown as N, while the discharge hour is stored as 00:00, the autopsy as 0
        // and the four day counts as 0. The combos store codes: "Quirurgica" is written as 2,
        // whereas "Especialista" is written as its text.
        QCOMPARE(Valor(kFilaInternacion.arg(11)),
                 QStringLiteral("11|N|5|1|N|N|1|N|N|700000000009|01|77|2|Especialista|2024-03-05|14:30|N|00:00|N|0|N|"
                                "N|N|N|N|0|0|0|0|1"));
        QCOMPARE(Valor(QStringLiteral("SELECT COUNT(*) FROM AFILIADO WHERE id_beneficio = '700000000009'")),
                 QStringLiteral("1"));
        QVERIFY(!f->cmdAceptar->isEnabled() && f->CmdNuevo->isEnabled());
        QVERIFY(f->cmdNuevoDiagnosticos->isEnabled() && f->cmdNuevoDias->isEnabled() && f->cmdNuevoMed->isEnabled());
        // The stay was stored a moment ago and has no detail rows, so adding is possible while
        // copying and editing stay off.
        QVERIFY(!f->CmdCopiarPR->isEnabled() && !f->cmdEditarDiagnosticos->isEnabled());
        QVERIFY(f->cmdEditarExtra->isEnabled() && f->FrameExtra->isEnabled() && !f->cmdAceptarExtra->isEnabled());
        QVERIFY(!f->cboBeneficio->isEnabled() && !f->txtFecIngreso->isEnabled() && !f->CmdBusca1->isEnabled());
        QCOMPARE(f->strAccion, QStringLiteral("Nuevo"));
        // Right after the save the header is stored as shown.
        f->strAccion = QStringLiteral("Editar");
        // Aceptar is switched on by hand to watch the check switch it off again. Finding no change
        // is more than a false answer: HayCambiosSinGrabar() also puts the buttons back into the
        // state they have after a save.
        f->cmdAceptar->setEnabled(true);
        QVERIFY(!f->HayCambiosSinGrabar());
        QVERIFY(!f->cmdAceptar->isEnabled() && f->CmdNuevo->isEnabled() && f->cmdEditarExtra->isEnabled());
    }

    // A header edit writes only what the window lets the user change: a
    // definitive discharge recorded (or undone) at another workstation after
    // this one opened the stay, its day counts and the newborn data stay as
    // the other workstation left them, and the edit is stored beside them.
    void egresoDeOtraEstacion_data()
    {
        QTest::addColumn<QString>("alAbrir"); // the stay as this workstation opens it
        QTest::addColumn<QString>("otra");    // what the other workstation commits meanwhile
        // A complete discharge with its day counts. It serves twice: as what the other workstation
        // commits in the first case and as the state this window opens on in the second, where the
        // other workstation then undoes it.
        const QString egreso = QStringLiteral(
            "UPDATE INTERNACION SET f_fecha_egreso = '2024-03-05', d_hora_egreso = '11:00', id_tipo_egreso = 1, "
            "m_autopsia = 1, n_dias_guardia = 1, n_dias_piso = 3.5 WHERE c_internacion = 10");
        QTest::newRow("egreso registrado")
            << ""
            << egreso + QStringLiteral(";UPDATE INTERNACION SET d_tipo_parto = 'S', n_hijos_varones_vivos = 1 "
                                       "WHERE c_internacion = 10");
        QTest::newRow("egreso deshecho")
            << egreso
            << "UPDATE INTERNACION SET F_FECHA_EGRESO = NULL, D_HORA_EGRESO = '00:00', ID_TIPO_EGRESO = NULL, "
               "M_AUTOPSIA = 0, N_DIAS_UTI = 0, N_DIAS_UCE = 0, N_DIAS_PISO = 0, N_DIAS_GUARDIA = 0 "
               "WHERE C_INTERNACION = 10";
        // Day counts as the stay-area editor stores them (hours over 24): kept
        // to the last bit, not rounded to what a text of 15 digits holds.
        QTest::newRow("dias fraccionarios")
            << ""
            << "UPDATE INTERNACION SET f_fecha_egreso = '2024-03-05', d_hora_egreso = '11:00', "
               "id_tipo_egreso = 1, m_autopsia = 0, n_dias_uti = 32e0/24e0, n_dias_piso = 0.1e0 + 0.2e0 "
               "WHERE c_internacion = 10";
    }
    void egresoDeOtraEstacion()
    {
        QFETCH(QString, alAbrir);
        QFETCH(QString, otra);
        if (!alAbrir.isEmpty())
            QVERIFY(m_base->ejecutarSql(alAbrir));
        prueba::GuionMensajes guion;
        F *f = AbrirEstadia(10);
        QVERIFY(f);
        f->cmdAceptar->setEnabled(true);
        QVERIFY(m_base->ejecutarSql(otra));
        // Read after the other workstation's commit and before this window's save. Only position
        // 11, the clinical history number, is then replaced by the typed 99, so a column written
        // back from the older screen values makes the comparison fail. The positions hold because
        // IFNULL fills in an N: CONCAT_WS leaves NULL arguments out and would shift the rest.
        QStringList esperada = Valor(kFilaInternacion.arg(10)).split(QLatin1Char('|'));
        esperada[11] = QStringLiteral("99");
        f->txtHistCli->setText(QStringLiteral("99"));
        f->cmdAceptar_Click();
        QVERIFY2(guion.cantidad() == 0, qPrintable(Textos(guion)));
        QCOMPARE(Valor(kFilaInternacion.arg(10)), esperada.join(QLatin1Char('|')));
        // The two comparisons are made by the server, on the stored doubles, since the text above
        // could hide a lost last digit. Each gives 1 when the fraction is intact or when the case
        // never set one (0, 3.5 or NULL), so "11" means both columns are as they should be.
        QCOMPARE(Valor(QStringLiteral("SELECT CONCAT(n_dias_uti = 32e0/24e0 OR n_dias_uti IS NULL OR n_dias_uti = 0, "
                                      "n_dias_piso = 0.1e0 + 0.2e0 OR n_dias_piso IN (0, 3.5) OR n_dias_piso IS NULL) "
                                      "FROM INTERNACION WHERE c_internacion = 10")),
                 QStringLiteral("11"));
        // Nor is what the other workstation wrote taken for a change of this one.
        f->cmdAceptar->setEnabled(true);
        // Back to the mode in which changes are looked for. The window still shows the old
        // discharge data while the table holds the new, and that difference must not count as an
        // edit made here.
        f->strAccion = QStringLiteral("Editar");
        QVERIFY(!f->HayCambiosSinGrabar());
    }

    // A discharge shown without both principal diagnoses is not stored, and
    // the discharge boxes are emptied.
    void egresoSinDiagnosticos()
    {
        // C03 is the principal diagnosis of the discharge. Without it the stay keeps A01 and B02,
        // both of the admission, so the typed discharge lacks one of the two principal diagnoses
        // the save asks for.
        QVERIFY(m_base->ejecutarSql(QStringLiteral("DELETE FROM REL_DIAGNOSTICOSXINTERNACION WHERE "
                                                   "vch_coddiagnostico = 'C03'")));
        prueba::GuionMensajes guion;
        F *f = AbrirEstadia(10);
        QVERIFY(f);
        f->cmdAceptar->setEnabled(true);
        f->txtFecEgreso->setText(QStringLiteral("05/03/2024"));
        f->txtHoraEgr->setText(QStringLiteral("10:00"));
        f->cmdAceptar_Click();
        QVERIFY(guion.ultimo().texto.startsWith(QStringLiteral("Para poder guardar un egreso")));
        QVERIFY(f->txtFecEgreso->Vacia());
        QCOMPARE(f->txtHoraEgr->Text(), QStringLiteral("00:00"));
        QVERIFY(Valor(QStringLiteral("SELECT f_fecha_egreso FROM INTERNACION WHERE c_internacion = 10")).isEmpty());
    }

    // Eliminar: every detail row and the stay go together (the MEDICACION
    // rows stay); a failure at the last statement removes nothing; a
    // discharged stay without principal diagnosis is deleted all the same.
    void eliminar_data()
    {
        QTest::addColumn<bool>("falla");
        QTest::addColumn<bool>("egresada");
        QTest::newRow("borra") << false << false;
        QTest::newRow("falla al final") << true << false;
        QTest::newRow("egresada sin diagnostico principal") << false << true;
    }
    void eliminar()
    {
        QFETCH(bool, falla);
        QFETCH(bool, egresada);
        // The trigger makes the delete on INTERNACION fail, which comes after the deletes on the
        // detail tables. If those tables still have rows afterwards, the earlier deletes were
        // rolled back along with it.
        if (falla)
            QVERIFY(m_base->ejecutarSql(QStringLiteral(
                "CREATE TRIGGER t_falla BEFORE DELETE ON INTERNACION FOR EACH ROW SIGNAL SQLSTATE '45000'")));
        if (egresada)
            QVERIFY(m_base->ejecutarSql(
                QStringLiteral("UPDATE INTERNACION SET f_fecha_egreso = '2024-03-05' WHERE c_internacion = 10;"
                               "DELETE FROM REL_DIAGNOSTICOSXINTERNACION")));
        prueba::GuionMensajes guion;
        // Answers are used in the order they are queued: Yes for the question, Cancel for the
        // further box that the failing case brings. The cases without a failure leave the second
        // answer unused.
        guion.responder(vbYes);
        guion.responder(vbCancel);
        F *f = AbrirEstadia(10, QStringLiteral("Eliminar"));
        QVERIFY(f);
        f->cmdAceptar_Click();
        // Dropped before the comparisons, because a failed comparison returns at once and would
        // leave the trigger in the database to break the deletes of later tests.
        if (falla)
            QVERIFY(m_base->ejecutarSql(QStringLiteral("DROP TRIGGER t_falla")));
        QCOMPARE(guion.mostrados().first().texto,
                 QStringLiteral("Está por eliminar  la Internación de : PEREZ JUAN. ¿Desea continuar?"));
        const QString quedan = falla ? QStringLiteral("1") : QStringLiteral("0");
        // COUNT(*) > 0 gives 1 or 0, so one expected text fits all five tables whatever number of
        // rows the fixture has in each.
        for (const char *tabla : {"INTERNACION", "DIA_ESTADIA_INTERNACION", "MEDICACIONXINTERNACION",
                                  "REL_PRACTICASREALIZADASXINTERNACION", "REL_PRACTICASSOLICITADASXINTERNACION"})
            QCOMPARE(Valor(QStringLiteral("SELECT COUNT(*) > 0 FROM %1").arg(QLatin1String(tabla))), quedan);
        QCOMPARE(Valor(QStringLiteral("SELECT COUNT(*) FROM MEDICACION")), QStringLiteral("1"));
        if (!falla) {
            QCOMPARE(f->strAccion, QStringLiteral("Nuevo"));
            QCOMPARE(f->intCodInternacion, qint64(0));
            QVERIFY(!f->cmdAceptar->isEnabled() && f->CmdNuevo->isEnabled());
        }
    }

    // A stay another workstation deleted after this one opened it for
    // deletion: said to exist no more instead of reported deleted; the window
    // starts a new stay.
    void eliminarYaBorrada()
    {
        prueba::GuionMensajes guion;
        guion.responder(vbYes);
        F *f = AbrirEstadia(10, QStringLiteral("Eliminar"));
        QVERIFY(f);
        // The detail rows go before the stay they belong to. All of it happens after the window
        // has loaded the stay, so the window still believes that stay 10 exists when the deletion
        // is confirmed.
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "DELETE FROM DIA_ESTADIA_INTERNACION; DELETE FROM REL_DIAGNOSTICOSXINTERNACION;"
            "DELETE FROM REL_PRACTICASREALIZADASXINTERNACION; DELETE FROM REL_PRACTICASSOLICITADASXINTERNACION;"
            "DELETE FROM MEDICACIONXINTERNACION; DELETE FROM INTERNACION")));
        f->cmdAceptar_Click();
        // The question and the notice. The question comes first because the window finds out that
        // the stay is gone only when it tries to delete it.
        QCOMPARE(guion.cantidad(), 2);
        QCOMPARE(guion.ultimo().texto, MensajeRegistroEliminado());
        QCOMPARE(f->strAccion, QStringLiteral("Nuevo"));
        QCOMPARE(f->intCodInternacion, qint64(0));
    }

    // A beneficiary handed over from the provider's list or the general
    // search lands locked in the block (this window's sex and date rules; an
    // empty birth date clears the box); over a stored stay the window starts
    // a new one first; the stay is then stored for it.
    void traspasoAfiliado_data()
    {
        QTest::addColumn<int>("origen");
        QTest::addColumn<QStringList>("celdas");
        QTest::addColumn<qint64>("estadia");
        QTest::addColumn<QString>("visto");
        // The three cells are the sex, the birth date and the document type as the source grid
        // holds them, and visto is what the block shows, followed by 0 when the benefit box is
        // locked. "f" arrives as F, "2/3/2001" as 02/03/2001, and in the last case " DNI " loses
        // its spaces.
        QTest::newRow("lista") << int(OrigenTraspaso::Lista) << QStringList{"f", "2/3/2001", "LC"} << qint64(0)
                               << "F|02/03/2001|LC|0";
        QTest::newRow("lista sin nacimiento")
            << int(OrigenTraspaso::Lista) << QStringList{"M", "", "DNI"} << qint64(0) << "M|__/__/____|DNI|0";
        QTest::newRow("general sobre una estadia")
            << int(OrigenTraspaso::BusquedaGeneral) << QStringList{"F", "02/03/2001", " DNI "} << qint64(10)
            << "F|02/03/2001|DNI|0";
    }
    void traspasoAfiliado()
    {
        QFETCH(int, origen);
        QFETCH(QStringList, celdas);
        QFETCH(qint64, estadia);
        QFETCH(QString, visto);
        prueba::GuionMensajes guion;
        F *f = estadia ? AbrirEstadia(estadia) : Abrir();
        QVERIFY(f);
        // Plays the list the beneficiary is chosen from. Only the first seven of its columns are
        // filled, and setRow(1) marks the row that is handed over.
        Grilla fuente;
        fuente.setCols(9);
        fuente.setRows(2);
        const QStringList fila = {"100000000009", "03", celdas[0], celdas[1], "NOMBRE X", celdas[2], "777"};
        for (int c = 0; c < 7; ++c)
            fuente.setTextMatrix(1, c, fila[c]);
        fuente.setRow(1);
        QCOMPARE(TraspasarAfiliado(&fuente, OrigenTraspaso(origen), QStringLiteral("frmPrestacionesInternacionABM")),
                 ResultadoTraspaso::Copiado);
        // The first call fills %1 to %3 at once, so a percent sign inside one of the texts could
        // not be taken for a place marker. The lock state goes in last as 0 or 1.
        QCOMPARE(QStringLiteral("%1|%2|%3|%4")
                     .arg(f->cboSexo->Text(), f->TxtFechaAlt->Text(), f->cboTipoDoc->Text())
                     .arg(f->cboBeneficio->isEnabled()),
                 visto);
        QCOMPARE(f->intCodInternacion, qint64(0));
        QCOMPARE(f->strAccion, QStringLiteral("Nuevo"));
        // Without a birth date the stay cannot be stored, as the "nacimiento" case of
        // obligatorios() shows, so this case ends here.
        if (f->TxtFechaAlt->Vacia())
            return;
        f->txtFecIngreso->setText(QStringLiteral("05/03/2024"));
        f->cmdAceptar_Click();
        QVERIFY2(guion.cantidad() == 0, qPrintable(Textos(guion)));
        QCOMPARE(Valor(QStringLiteral("SELECT CONCAT(id_beneficio, '/', id_parentesco) FROM INTERNACION WHERE "
                                      "c_internacion = 11")),
                 QStringLiteral("100000000009/03"));
    }

    // ------------------------------------------------------------------
    // Discharge entry.

    void egreso_data()
    {
        QTest::addColumn<QString>("ingreso");
        QTest::addColumn<QString>("fecha");
        QTest::addColumn<QString>("hora");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<bool>("fechaQueda");
        QTest::newRow("anterior") << "10/05/2008"
                                  << "09/05/2008"
                                  << "00:00"
                                  << "La fecha de Egreso no puede ser anterior a la fecha de Ingreso!" << false;
        QTest::newRow("imposible") << "10/05/2008"
                                   << "31/02/2008"
                                   << "00:00"
                                   << "Fecha Inválida." << false;
        // With no admission date there is nothing to compare, so the discharge date is accepted as
        // typed.
        QTest::newRow("sin ingreso") << ""
                                     << "09/05/2008"
                                     << "10:00"
                                     << "" << true;
        // The discharge has to be later than the admission: 14:30 against 14:30 on one day is
        // refused and 14:31 passes. The box complains about the hour, so the date is kept.
        QTest::newRow("mismo dia y hora") << "10/05/2008"
                                          << "10/05/2008"
                                          << "14:30"
                                          << "La Fecha y hora de Egreso debe ser mayor a la de Ingreso." << true;
        QTest::newRow("mismo dia despues") << "10/05/2008"
                                           << "10/05/2008"
                                           << "14:31"
                                           << "" << true;
        QTest::newRow("24:00") << "10/05/2008"
                               << ""
                               << "24:00"
                               << "El Formato para la hora es HH:MM, y la hora no debe ser mayor a 23" << false;
        QTest::newRow("12:60") << "10/05/2008"
                               << ""
                               << "12:60"
                               << "El Formato para la hora es HH:MM, y los minutos no deben ser mayor a 59" << false;
        // An hour of 00:00 without a date is what an empty discharge looks like, so it is accepted
        // in silence. The refused dates above depend on this: their date has been cleared by the
        // time the hour is checked, and the last box is still the one about the date.
        QTest::newRow("00:00 sin fecha") << "10/05/2008"
                                         << ""
                                         << "00:00"
                                         << "" << false;
    }
    void egreso()
    {
        QFETCH(QString, ingreso);
        QFETCH(QString, fecha);
        QFETCH(QString, hora);
        QFETCH(QString, mensaje);
        QFETCH(bool, fechaQueda);
        prueba::GuionMensajes guion;
        F *f = Abrir();
        QVERIFY(f);
        if (!ingreso.isEmpty())
            f->txtFecIngreso->setText(ingreso);
        // Fixed for all cases; the two cases of equal days are measured against this 14:30.
        f->txtHoraIng->setText(QStringLiteral("14:30"));
        if (!fecha.isEmpty()) {
            f->txtFecEgreso->setText(fecha);
            f->txtFecEgreso_LostFocus();
        }
        f->txtHoraEgr->setText(hora);
        f->txtHoraEgr_LostFocus();
        QCOMPARE(guion.ultimo().texto, mensaje);
        QCOMPARE(!f->txtFecEgreso->Vacia(), fechaQueda);
    }

    // Choosing "Por orden de Prestacion" empties the order number.
    void modalidad()
    {
        F *f = Abrir();
        QVERIFY(f);
        f->txtNroOrden->setText(QStringLiteral("12"));
        f->cboModPrestacion->setText(QStringLiteral("Por orden de Prestacion"));
        QCOMPARE(f->txtNroOrden->Text(), QString());
        // The number is typed again to show that the clearing belongs to that one choice: changing
        // to "Afiliado Propio" leaves it alone.
        f->txtNroOrden->setText(QStringLiteral("12"));
        f->cboModPrestacion->setText(QStringLiteral("Afiliado Propio"));
        QCOMPARE(f->txtNroOrden->Text(), QStringLiteral("12"));
    }

    // ------------------------------------------------------------------
    // Save-first rule and change check.

    void guarda_data()
    {
        QTest::addColumn<QString>("modo");
        QTest::addColumn<bool>("aceptar");
        QTest::addColumn<QString>("cambio"); // what is changed on screen
        QTest::addColumn<QString>("mensajes");
        const QString debe = QStringLiteral("Debe Grabar Antes la Internación.");
        // The save-first rule applies while Aceptar is enabled. In "Nuevo" it refuses even without
        // an edit; in "Editar" it refuses only when something on screen differs from what is
        // stored; in "Editando Relaciones", "Consultar" and "Eliminar" an edited box does not stop
        // the detail command.
        QTest::newRow("nuevo") << "Nuevo" << true << "" << debe;
        QTest::newRow("nuevo sin aceptar") << "Nuevo" << false << ""
                                           << "";
        QTest::newRow("editar sin cambio") << "Editar" << true << ""
                                           << "";
        QTest::newRow("editar historia") << "Editar" << true << "historia" << debe;
        QTest::newRow("editar orden vaciado") << "Editar" << true << "orden" << debe;
        // Two boxes, joined with a slash as Textos() lists them: the change is found, the missing
        // benefit is told first and the save-first refusal follows.
        QTest::newRow("editar falta beneficio") << "Editar" << true << "beneficio"
                                                << "Debe completar el Beneficio/" + debe;
        QTest::newRow("editar sin aceptar") << "Editar" << false << "historia"
                                            << "";
        QTest::newRow("editando relaciones") << "Editando Relaciones" << true << "historia"
                                             << "";
        QTest::newRow("consultar") << "Consultar" << true << "historia"
                                   << "";
        QTest::newRow("eliminar") << "Eliminar" << true << "historia"
                                  << "";
    }
    void guarda()
    {
        QFETCH(QString, modo);
        QFETCH(bool, aceptar);
        QFETCH(QString, cambio);
        QFETCH(QString, mensajes);
        // Stores an order number, so that emptying the box in the "orden" case is a real change
        // and not an empty box left empty.
        QVERIFY(m_base->ejecutarSql(QStringLiteral("UPDATE INTERNACION SET n_nro_orden = 5 WHERE c_internacion = 10")));
        prueba::GuionMensajes guion;
        F *f = AbrirEstadia(10, modo);
        QVERIFY(f);
        f->cmdAceptar->setEnabled(aceptar);
        if (cambio == QLatin1String("historia"))
            f->txtHistCli->setText(QStringLiteral("56"));
        else if (cambio == QLatin1String("orden"))
            f->txtNroOrden->setText(QString());
        else if (cambio == QLatin1String("beneficio"))
            f->cboBeneficio->setText(QString());
        EditorDePrueba::activo = true;
        Entregado<FilaDiagnostico>::veces = 0;
        f->cmdNuevoDetalle_Click(F::Diagnosticos);
        QCOMPARE(Textos(guion), mensajes);
        auto *e = FormularioExistente<EditorDePrueba>();
        // Opened means all of this together: exactly one hand-over, an editor that exists,
        // attached to stay 10, and in the mode "Nuevo".
        const bool abrio = Entregado<FilaDiagnostico>::veces == 1 && e && e->registro.clave() == 10 &&
                           Entregado<FilaDiagnostico>::accion == QLatin1String("Nuevo");
        // Compared in both directions, so the test fails when an editor opens in spite of a
        // refusal and also when it stays closed without one.
        QCOMPARE(abrio, !mensajes.endsWith(QStringLiteral("Internación.")));
        // The guard refuses copies and deletions alike.
        if (mensajes.endsWith(QStringLiteral("Internación."))) {
            guion.limpiar();
            f->flgDiagnosticos->setRowSel(1);
            f->cmdEliminarDetalle_Click(F::Diagnosticos);
            QVERIFY(guion.ultimo().texto.endsWith(QStringLiteral("Debe Grabar Antes la Internación.")));
            QCOMPARE(Valor(QStringLiteral("SELECT COUNT(*) FROM REL_DIAGNOSTICOSXINTERNACION")), QStringLiteral("3"));
        }
    }

    // ------------------------------------------------------------------
    // Tab commands: each hand-over from its fixture row.

    void traspasos()
    {
        EditorDePrueba::activo = true;
        // Both professionals active for the provider: the copy's list holds
        // them, so the one it shows is the copied row's.
        QVERIFY(m_base->ejecutarSql(
            QStringLiteral("DELETE FROM REL_PROFESIONALESXPRESTADOR;"
                           "INSERT INTO REL_PROFESIONALESXPRESTADOR (C_PRESTADOR, C_PROFESIONAL, N_ACTIVO) VALUES "
                           "(5, 1, 1), (5, 2, 1)")));
        prueba::GuionMensajes guion;
        F *f = AbrirEstadia(10);
        QVERIFY(f);
        // With Aceptar off the save-first rule does not apply, as the "sin aceptar" cases of
        // guarda() show, so each command below reaches its own checks. The other detail tests
        // switch it off for the same reason.
        f->cmdAceptar->setEnabled(false);
        // Diagnosis B02 (secondary, admission): no practice uses it.
        f->flgDiagnosticos->setRowSel(2);
        f->flgDiagnosticos->setRow(2);
        f->cmdEditarDetalle_Click(F::Diagnosticos);
        QCOMPARE(Entregado<FilaDiagnostico>::accion, QStringLiteral("Editar"));
        const FilaDiagnostico d = Entregado<FilaDiagnostico>::fila;
        QCOMPARE(d.codigo, QStringLiteral("B02"));
        QVERIFY(!d.principal);
        QCOMPARE(d.etapa, 1);
        QVERIFY(!d.codigoFijo);
        QVERIFY(FormularioExistente<EditorDePrueba>() && !f->isEnabled());
        // A01 is used by a performed practice.
        const int veces = Entregado<FilaDiagnostico>::veces;
        f->flgDiagnosticos->setRowSel(1);
        f->cmdEditarDetalle_Click(F::Diagnosticos);
        QCOMPARE(guion.ultimo().texto,
                 QStringLiteral("No puede Editar el Diagnóstico ya que tiene Prácticas Realizadas Asociadas."));
        QCOMPARE(Entregado<FilaDiagnostico>::veces, veces);
        // Performed practice: the row of the second prestation type, its
        // professional and modality by code.
        int fila = 0;
        // The practice is searched for by its text and not by a fixed row number, so the test does
        // not depend on how the grid sorts its two rows.
        for (int r = 1; r < f->flgPracRealizadas->Rows(); ++r)
            if (f->flgPracRealizadas->TextMatrix(r, 1) == QLatin1String("HEMOGRAMA BIS"))
                fila = r;
        QVERIFY(fila > 0);
        QCOMPARE(f->flgPracRealizadas->Rows(), 3);
        f->flgPracRealizadas->setRow(fila);
        f->cmdEditarDetalle_Click(F::PracRealizadas);
        QCOMPARE(Entregado<FilaRealizada>::accion, QStringLiteral("Editar"));
        const FilaRealizada r = Entregado<FilaRealizada>::fila;
        QCOMPARE(r.tipo, 2);
        QCOMPARE(r.momento, QDateTime(QDate(2024, 3, 2), QTime(10, 0)));
        // The grid shows the professional and the modality by name; the editor has to receive
        // their codes, which is what it will store.
        QCOMPARE(r.profesional, 1);
        QCOMPARE(r.modalidad, 1);
        // The mode "Editar" was already the window's own, and handing a practice over has not
        // moved it on to "Editando Relaciones". That change belongs to the closing of an editor.
        QCOMPARE(f->strAccion, QStringLiteral("Editar"));
        // Copy of the other row: a new row, quantity 1, date empty, the row's
        // modality and order number.
        f->flgPracRealizadas->setRow(fila == 1 ? 2 : 1);
        f->CmdCopiarPR_Click();
        QCOMPARE(Entregado<FilaRealizada>::accion, QStringLiteral("Nuevo"));
        auto *copia = FormularioExistente<RealizadaDePrueba>();
        QVERIFY(copia && copia->isVisible());
        QCOMPARE(copia->TxtCantidad->Text(), QStringLiteral("1"));
        QVERIFY(copia->TxtFecha->Vacia());
        QVERIFY(copia->cboModPrestacion->ListIndex() >= 0);
        QCOMPARE(copia->cboModPrestacion->ItemData(copia->cboModPrestacion->ListIndex()), 2);
        QCOMPARE(copia->txtNroOrden->Text(), QStringLiteral("77"));
        QCOMPARE(copia->CboProfesional->ListCount(), 2);
        QCOMPARE(copia->CboProfesional->Text(), QStringLiteral("LOPEZ"));
        QCOMPARE(copia->cboCodigo->Text(), QStringLiteral("660001"));
        QCOMPARE(copia->cboCodigoD->Text(), QStringLiteral("A01"));
        // Requested practice of professional 2 with its referral.
        fila = f->flgPracSolicitadas->TextMatrix(1, 5) == QLatin1String("LOPEZ") ? 1 : 2;
        f->flgPracSolicitadas->setRowSel(fila);
        f->flgPracSolicitadas->setRow(fila);
        f->cmdEditarDetalle_Click(F::PracSolicitadas);
        const FilaSolicitada s = Entregado<FilaSolicitada>::fila;
        QCOMPARE(s.profesional, 2);
        QCOMPARE(s.derivacion, QStringLiteral("20-12345678-9"));
        QCOMPARE(s.dia, QDate(2024, 3, 3));
        // After the hand-over the grid is back on row 0, the header, so no requested practice
        // remains chosen.
        QCOMPARE(f->flgPracSolicitadas->Row(), 0);
        // Areas: the latest may change, an earlier one is locked.
        f->flgDias->setRowSel(2);
        f->flgDias->setRow(2);
        f->cmdEditarDetalle_Click(F::Dias);
        FilaDias a = Entregado<FilaDias>::fila;
        QCOMPARE(a.area, QStringLiteral("PISO"));
        QCOMPARE(a.internacion, qint64(10));
        QVERIFY(a.editable);
        // The area PISO is still open, so its closing hour arrives as 00:00. The optional fields
        // are read with value_or, which turns an absent value into an empty text and lets the
        // comparison fail with a readable message.
        QCOMPARE(a.horaFin.value_or(QString()), QStringLiteral("00:00"));
        QCOMPARE(a.fecha.value_or(QString()) + a.hora, QStringLiteral("02/03/202410:00"));
        f->flgDias->setRowSel(1);
        f->flgDias->setRow(1);
        f->cmdEditarDetalle_Click(F::Dias);
        QCOMPARE(Entregado<FilaDias>::fila.area, QStringLiteral("GUARDIA"));
        QVERIFY(!Entregado<FilaDias>::fila.editable);
        // New area: pre-filled only for the first area of a stay.
        f->cmdNuevoDetalle_Click(F::Dias);
        // The fixture stay already has two areas, so the new one arrives without a date. Once the
        // rows are deleted the next New brings the stay's admission, 01/03/2024 at 08:00. The rows
        // are changed by SQL with the window open, so the answer comes from the table at the
        // moment of the click.
        QCOMPARE(Entregado<FilaDias>::accion, QStringLiteral("Nuevo"));
        QVERIFY(!Entregado<FilaDias>::fila.fecha);
        QVERIFY(m_base->ejecutarSql(QStringLiteral("DELETE FROM DIA_ESTADIA_INTERNACION")));
        f->cmdNuevoDetalle_Click(F::Dias);
        a = Entregado<FilaDias>::fila;
        QCOMPARE(a.fecha.value_or(QString()), QStringLiteral("01/03/2024"));
        QCOMPARE(a.horaIngreso.value_or(QString()), QStringLiteral("08:00"));
        // A definitive discharge stops a new area.
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "INSERT INTO DIA_ESTADIA_INTERNACION VALUES (10, 'PISO', '2024-03-02', '10:00', '2024-03-05', '12:00', 1, 1)")));
        f->cmdNuevoDetalle_Click(F::Dias);
        QCOMPARE(guion.ultimo().texto, QStringLiteral("El Area PISO es un Egreso Definitivo"));
        // No row chosen.
        f->flgMedicamentos->setRowSel(0);
        f->CmdCopiarM_Click();
        QCOMPARE(guion.ultimo().texto, QStringLiteral("Debe seleccionar un item de la lista"));
        QCOMPARE(guion.ultimo().icono(), int(vbInformation));
        // The medication grid keeps the dose as stored and its key beside it.
        QCOMPARE(f->flgMedicamentos->TextMatrix(1, 5), QStringLiteral("1.50"));
        // The key 50 does not come from a visible text of the row; ClaveFila() gives the values
        // that identify the record behind it, and the edit and delete commands need those.
        QCOMPARE(f->ClaveFila(F::Medicamentos, 1).value(0).toInt(), 50);
        // The performed-practice New keeps the window's mode.
        f->strAccion = QStringLiteral("Eliminar");
        // Counted before the command, because the earlier edit and copy of practices have already
        // raised it.
        const int nuevas = Entregado<FilaRealizada>::veces;
        f->cmdNuevoDetalle_Click(F::PracRealizadas);
        QCOMPARE(f->strAccion, QStringLiteral("Eliminar"));
        QCOMPARE(Entregado<FilaRealizada>::veces, nuevas + 1);
        QCOMPARE(Entregado<FilaRealizada>::accion, QStringLiteral("Nuevo"));
        // With no editor registered under the names the window stays enabled.
        CerrarTodasLasVentanas();
        // The windows are closed before the switch goes off, so no recorder that is already open
        // can be found again under its name. Closing them also ends the stay window, and f has to
        // be opened anew before it is used.
        EditorDePrueba::activo = false;
        f = AbrirEstadia(10);
        QVERIFY(f);
        f->cmdNuevoDetalle_Click(F::PracRealizadas);
        QVERIFY(f->isEnabled());
    }

    // A registered editor knows its mode in its load step, opens with the
    // window disabled behind it, and its closing enables the window again.
    void editorRegistrado()
    {
        EditorDePrueba::activo = true;
        prueba::GuionMensajes guion;
        F *f = AbrirEstadia(10);
        QVERIFY(f);
        f->cmdAceptar->setEnabled(false);
        // Static, so it could still hold the mode of an earlier opening; cleared, the value
        // compared below can only come from this one.
        EditorDePrueba::modoAlCargar.clear();
        f->cmdNuevoDetalle_Click(F::Diagnosticos);
        QCOMPARE(EditorDePrueba::modoAlCargar, QStringLiteral("Nuevo"));
        auto *e = FormularioExistente<EditorDePrueba>();
        QVERIFY(e && e->isVisible());
        QVERIFY(!f->isEnabled());
        // The date box was not disabled itself: in Qt a child of a disabled window reports itself
        // disabled too.
        QVERIFY(!f->txtFecIngreso->isEnabled());
        // Unloading reaches EditorDePrueba::AlDescargar(), which calls the closing rule of the
        // stay window. As this is the diagnosis editor the mode stays "Editar", like the "editar
        // diagnostico" case of cierreEditor().
        e->Unload();
        prueba::Vaciar();
        QVERIFY(f->isEnabled());
        QCOMPARE(f->strAccion, QStringLiteral("Editar"));
        QVERIFY2(guion.cantidad() == 0, qPrintable(Textos(guion)));
        EditorDePrueba::activo = false;
    }

    // ------------------------------------------------------------------
    // The medication tab with the real editor.

    static frmPrestacionesIntMedic *Medic() { return FormularioExistente<frmPrestacionesIntMedic>(); }

    // Gives the first row whose cell has this text, or 0, the header row, when there is none, so
    // callers can test for a result above 0. It stands among the slots, but Qt Test runs only
    // those that return void and take no arguments.
    static int FilaMedicacion(F *f, int col, const QString &texto)
    {
        for (int r = 1; r < f->flgMedicamentos->Rows(); ++r)
            if (f->flgMedicamentos->TextMatrix(r, col) == texto)
                return r;
        return 0;
    }

    // Types an entry as a clerk would. "m:PARA" looks for a monodrug starting from the text PARA.
    // "c:TAFIROL/20 COMP" is split at the slash: TAFIROL is searched for as a trade name, the
    // first hit is taken, and the presentation equal to "20 COMP" is then chosen. The lists that a
    // search drops down are closed again so that they do not keep the input.
    static void MedicacionEnPantalla(EditorMedicacion *e, const QString &droga, const QString &dosis,
                                     const QString &fecha, const QString &hora)
    {
        if (droga.startsWith(QLatin1String("m:"))) {
            e->CboDescripcion->setText(droga.mid(2));
            e->CmdBusca_Click(1);
            e->CboDescripcion->hidePopup();
        } else {
            e->CboNombre->setText(droga.mid(2).section(QLatin1Char('/'), 0, 0));
            e->CmdBusca_Click(2);
            e->CboNombre->hidePopup();
            e->CboNombre->setListIndex(0);
            for (int i = 0; i < e->CboPresentacion->ListCount(); ++i)
                if (e->CboPresentacion->List(i) == droga.section(QLatin1Char('/'), 1))
                    e->CboPresentacion->setListIndex(i);
        }
        e->TxtCantidad->setText(dosis);
        e->txtFecha2->setText(fecha);
        e->txtHora->setText(hora);
    }

    // New and Edit from the stay's medication tab open the real editor on
    // the stay; every save shows in the tab's grid; the editor's closing
    // gives the window back under its closing rule.
    void medicacionPestana()
    {
        QVERIFY(m_base->ejecutarSql(kCatalogoMedicacion));
        prueba::GuionMensajes guion;
        F *f = AbrirEstadia(10);
        QVERIFY(f);
        // Freshly handed over for editing: the save guard finds no change.
        f->TabPresInt->setCurrentIndex(F::Medicamentos + 1);
        f->cmdNuevoMed->click();
        QCoreApplication::processEvents();
        frmPrestacionesIntMedic *e = Medic();
        QVERIFY2(e && e->isVisible(), qPrintable(Textos(guion)));
        QCOMPARE(e->strAccion, QStringLiteral("Nuevo"));
        QVERIFY(!f->isEnabled());

        // A monodrug and a medicine, one after the other.
        MedicacionEnPantalla(e, "m:PARA", "2.5", "02/03/2024", "12:00");
        QCOMPARE(e->CboForma->Text(), QStringLiteral("COMPRIMIDO"));
        // In "Nuevo" the editor stays open after a save, so the second drug is typed into the same
        // window. In "Editar" it closes on its own, as the end of this test shows.
        e->cmdAceptar->click();
        MedicacionEnPantalla(e, "c:TAFIROL/20 COMP", "1", "03/03/2024", "08:15");
        e->cmdAceptar->click();
        QVERIFY2(guion.cantidad() == 0, qPrintable(Textos(guion)));
        // The header, the fixture's entry and the two just saved. The grid was read again while
        // the stay window was still disabled behind the editor.
        QCOMPARE(f->flgMedicamentos->Rows(), 4);
        const int mono = FilaMedicacion(f, 1, QStringLiteral("PARACETAMOL"));
        const int med = FilaMedicacion(f, 2, QStringLiteral("TAFIROL"));
        QVERIFY(mono > 0 && med > 0);
        QCOMPARE(f->flgMedicamentos->TextMatrix(mono, 5), QStringLiteral("2.50"));
        QCOMPARE(f->flgMedicamentos->TextMatrix(med, 3), QStringLiteral("20 COMP"));
        QCOMPARE(f->flgMedicamentos->TextMatrix(med, 4), QStringLiteral("Medicamento"));
        // Compared as text so that the leading zeros count.
        QCOMPARE(Valor(QStringLiteral("SELECT VCH_CODPRESTACION FROM MEDICACION WHERE N_TIPOMEDICACION = 1")),
                 QStringLiteral("0012346"));

        // The refusals, against the stay's own admission as its boxes show it.
        MedicacionEnPantalla(e, "m:PARA", "1", "01/03/2024", "07:59");
        e->cmdAceptar->click();
        QCOMPARE(guion.ultimo().texto,
                 QStringLiteral("la Fecha de Práctica no Puede ser menor a la de Ingreso de la Internación."));
        e->txtHora->setText(QStringLiteral("08:00"));
        e->cmdAceptar->click();
        QCOMPARE(guion.cantidad(), 1);
        // The same drug, presentation, day and minute as an entry saved above, which is what makes
        // it a duplicate. The paracetamol was accepted twice because its two moments differ.
        MedicacionEnPantalla(e, "c:TAFIROL/20 COMP", "1", "03/03/2024", "08:15");
        e->cmdAceptar->click();
        QCOMPARE(guion.ultimo().texto, QStringLiteral("Ya existe la Monodroga o el Medicamento"));
        QCOMPARE(Valor(QStringLiteral("SELECT COUNT(*) FROM MEDICACIONXINTERNACION WHERE C_INTERNACION = 10")),
                 QStringLiteral("4"));
        // One fixture entry, the first two saves and the paracetamol at 08:00 make four stored
        // rows, and the header makes five.
        QCOMPARE(f->flgMedicamentos->Rows(), 5);

        // Closing: the window back, its mode "Editando Relaciones".
        e->cmdCancelar->click();
        prueba::Vaciar();
        QVERIFY(!Medic());
        QVERIFY(f->isEnabled());
        QCOMPARE(f->strAccion, QStringLiteral("Editando Relaciones"));

        // Edit the medicine row: the editor opens on its own presentation;
        // the corrected dose shows in the grid and the editor closes.
        f->flgMedicamentos->setRowSel(FilaMedicacion(f, 2, QStringLiteral("TAFIROL")));
        f->flgMedicamentos->setRow(f->flgMedicamentos->RowSel());
        // Forgets the refusals above, so that the count of zero boxes further down speaks of the
        // edit alone.
        guion.limpiar();
        f->cmdEditarMed->click();
        QCoreApplication::processEvents();
        e = Medic();
        QVERIFY2(e && e->isVisible(), qPrintable(Textos(guion)));
        QCOMPARE(e->strAccion, QStringLiteral("Editar"));
        QCOMPARE(e->CboNombre->Text(), QStringLiteral("TAFIROL"));
        QCOMPARE(e->CboPresentacion->Text(), QStringLiteral("20 COMP"));
        QCOMPARE(e->TxtCantidad->Text(), QStringLiteral("1.00"));
        e->TxtCantidad->setText(QStringLiteral("3.75"));
        e->cmdAceptar->click();
        prueba::Vaciar();
        QVERIFY2(guion.cantidad() == 0, qPrintable(Textos(guion)));
        QVERIFY(!Medic());
        QVERIFY(f->isEnabled());
        QCOMPARE(f->flgMedicamentos->TextMatrix(FilaMedicacion(f, 2, QStringLiteral("TAFIROL")), 5),
                 QStringLiteral("3.75"));
        QCOMPARE(f->strAccion, QStringLiteral("Editando Relaciones"));
    }

    // The editor's bounds are the stay's admission and discharge as the
    // window shows them, and again, inside the save, as stored then: a
    // discharge moved earlier at another workstation meanwhile refuses an
    // entry now after it.
    void medicacionLimites_data()
    {
        QTest::addColumn<QString>("fecha");
        QTest::addColumn<QString>("hora");
        QTest::addColumn<QString>("otra"); // what another workstation commits while the editor is open
        QTest::addColumn<QString>("mensaje");
        const QString antes =
            QStringLiteral("la Fecha de Práctica no Puede ser menor a la de Ingreso de la Internación.");
        const QString despues =
            QStringLiteral("la Fecha de Práctica no Puede ser Mayor a la de Egreso de la Internación.");
        // Both limits belong to the stay: with an admission at 08:00 on the first and a discharge
        // at 18:30 on the fifth, those two minutes pass, while 07:59 and 18:31 are refused.
        QTest::newRow("minuto de ingreso") << "01/03/2024"
                                           << "08:00"
                                           << ""
                                           << "";
        QTest::newRow("minuto antes") << "01/03/2024"
                                      << "07:59"
                                      << "" << antes;
        QTest::newRow("minuto de egreso") << "05/03/2024"
                                          << "18:30"
                                          << ""
                                          << "";
        QTest::newRow("minuto despues") << "05/03/2024"
                                        << "18:31"
                                        << "" << despues;
        QTest::newRow("dia despues") << "06/03/2024"
                                     << "00:00"
                                     << "" << despues;
        // 04/03 at 10:00 lies before the discharge this window shows, 05/03 at 18:30, so the check
        // on the boxes lets it through. By then the stored discharge is 03/03 at 12:00, and the
        // check inside the save refuses the entry.
        QTest::newRow("egreso adelantado en otra estacion")
            << "04/03/2024"
            << "10:00"
            << "UPDATE INTERNACION SET f_fecha_egreso = '2024-03-03', d_hora_egreso = '12:00' WHERE c_internacion = 10"
            << despues;
    }
    void medicacionLimites()
    {
        QFETCH(QString, fecha);
        QFETCH(QString, hora);
        QFETCH(QString, otra);
        QFETCH(QString, mensaje);
        QVERIFY(m_base->ejecutarSql(kCatalogoMedicacion));
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "UPDATE INTERNACION SET f_fecha_egreso = '2024-03-05', d_hora_egreso = '18:30', id_tipo_egreso = 1 "
            "WHERE c_internacion = 10")));
        prueba::GuionMensajes guion;
        F *f = AbrirEstadia(10);
        QVERIFY(f);
        f->cmdAceptar->setEnabled(false);
        f->cmdNuevoDetalle_Click(F::Medicamentos);
        frmPrestacionesIntMedic *e = Medic();
        QVERIFY2(e, qPrintable(Textos(guion)));
        MedicacionEnPantalla(e, "m:PARA", "1", fecha, hora);
        // Committed after the entry is typed and before it is accepted, so the window has no
        // occasion to read the new discharge in between.
        if (!otra.isEmpty())
            QVERIFY(m_base->ejecutarSql(otra));
        e->cmdAceptar->click();
        QCOMPARE(Textos(guion), mensaje);
        // The fixture has one entry. A case without a message must leave two, and a refused one
        // must leave no trace.
        QCOMPARE(Valor(QStringLiteral("SELECT COUNT(*) FROM MEDICACION")), mensaje.isEmpty() ? "2" : "1");
    }

    // A window in "Eliminar" or "Consultar" keeps its mode whichever way the
    // editor closes; an entry gone before Edit opens nothing and leaves the
    // window as it was, its grid read again.
    void medicacionCierreYBorrada()
    {
        QVERIFY(m_base->ejecutarSql(kCatalogoMedicacion));
        prueba::GuionMensajes guion;
        F *f = AbrirEstadia(10, QStringLiteral("Eliminar"));
        QVERIFY(f);
        // Aceptar is not switched off here: in "Eliminar" the save-first rule does not hold detail
        // commands back.
        f->cmdNuevoDetalle_Click(F::Medicamentos);
        frmPrestacionesIntMedic *e = Medic();
        QVERIFY(e);
        e->close(); // the close box
        prueba::Vaciar();
        QVERIFY(!Medic());
        QVERIFY(f->isEnabled());
        QCOMPARE(f->strAccion, QStringLiteral("Eliminar"));
        CerrarTodasLasVentanas();
        prueba::Vaciar();

        f = AbrirEstadia(10);
        QVERIFY(f);
        f->cmdAceptar->setEnabled(true);
        // Remembered as it was, since the point is that a failed opening changes nothing in the
        // window, whatever the box's state was before.
        const bool fechaHabilitada = f->txtFecIngreso->isEnabled();
        f->flgMedicamentos->setRowSel(1);
        QVERIFY(m_base->ejecutarSql(QStringLiteral("DELETE FROM MEDICACION WHERE C_MEDICACION = 50")));
        guion.limpiar();
        f->cmdEditarDetalle_Click(F::Medicamentos);
        QCOMPARE(Textos(guion), QStringLiteral("La medicación seleccionada ya no existe."));
        QVERIFY(!Medic());
        QVERIFY(f->isEnabled());
        QCOMPARE(f->strAccion, QStringLiteral("Editar"));
        QCOMPARE(f->txtFecIngreso->isEnabled(), fechaHabilitada);
        // Only the header is left: the grid was read again after the entry turned out to be gone.
        QCOMPARE(f->flgMedicamentos->Rows(), 1);
        CerrarTodasLasVentanas();
        prueba::Vaciar();

        // The stay deleted by another workstation while the editor is open:
        // no entry is left behind for a later stay that takes its key.
        f = AbrirEstadia(10);
        QVERIFY(f);
        f->cmdAceptar->setEnabled(false);
        f->cmdNuevoDetalle_Click(F::Medicamentos);
        frmPrestacionesIntMedic *m = Medic();
        QVERIFY(m);
        // The link rows go before the stay. The editor is already open and keeps the key 10, so
        // only a check during the save can find that the stay no longer exists.
        QVERIFY(m_base->ejecutarSql(
            QStringLiteral("DELETE FROM MEDICACIONXINTERNACION WHERE C_INTERNACION = 10; DELETE FROM INTERNACION")));
        MedicacionEnPantalla(m, "m:PARA", "1", "02/03/2024", "12:00");
        guion.limpiar();
        m->cmdAceptar->click();
        QCOMPARE(Textos(guion), QStringLiteral("La Internación seleccionada ya no existe."));
        QCOMPARE(Valor(QStringLiteral("SELECT COUNT(*) FROM MEDICACIONXINTERNACION")), QStringLiteral("0"));
        // The save writes a medication and its link to the stay. Counting the monodrug used here,
        // and not the whole table, leaves aside the rows the fixture may still have; zero means
        // that no medication was stored without its stay.
        QCOMPARE(Valor(QStringLiteral("SELECT COUNT(*) FROM MEDICACION WHERE C_MONODROGA = 1")), QStringLiteral("0"));
        QCOMPARE(m->TxtCantidad->Text(), QStringLiteral("1"));
    }

    // A beneficiary handed over while the stay's medication editor is open
    // leaves the stay, its window and its editor alone: the editor never
    // writes onto another patient's stay.
    void traspasoConEditorAbierto()
    {
        QVERIFY(m_base->ejecutarSql(kCatalogoMedicacion));
        prueba::GuionMensajes guion;
        F *f = AbrirEstadia(10);
        QVERIFY(f);
        f->cmdAceptar->setEnabled(false);
        f->cmdNuevoDetalle_Click(F::Medicamentos);
        frmPrestacionesIntMedic *e = Medic();
        QVERIFY(e && !f->isEnabled());
        Grilla fuente;
        fuente.setCols(9);
        fuente.setRows(2);
        const QStringList fila = {"600000000002", "00", "F", "02/01/1990", "D'ANGELO 100% ANA", "LC", "2222"};
        for (int c = 0; c < 7; ++c)
            fuente.setTextMatrix(1, c, fila[c]);
        fuente.setRow(1);
        // The answer is "busy" and not "copied", because the stay window is disabled behind its
        // editor. Starting a new stay at this moment, as traspasoAfiliado() does with an idle
        // window, would change the stay under the open editor.
        QCOMPARE(TraspasarAfiliado(&fuente, OrigenTraspaso::Lista, QStringLiteral("frmPrestacionesInternacionABM")),
                 ResultadoTraspaso::Ocupado);
        QCOMPARE(f->intCodInternacion, qint64(10));
        QCOMPARE(f->cboBeneficio->Text(), QStringLiteral("600000000001"));
        QVERIFY(!f->isEnabled());
        QVERIFY(Medic());
        MedicacionEnPantalla(e, "m:PARA", "1", "02/03/2024", "12:00");
        e->cmdAceptar->click();
        // Entry 50 is the fixture's. The text "10" means one more entry, on stay 10; a second one
        // would show as another number after a comma.
        QCOMPARE(Valor(QStringLiteral("SELECT GROUP_CONCAT(C_INTERNACION) FROM MEDICACIONXINTERNACION "
                                      "WHERE C_MEDICACION <> 50")),
                 QStringLiteral("10"));
    }

    // ------------------------------------------------------------------
    // Deletions.

    void eliminarDetalle_data()
    {
        QTest::addColumn<int>("pestana");
        QTest::addColumn<QString>("elegir");  // the row chosen: the text of a cell "col=text"
        QTest::addColumn<QString>("previo");  // SQL run first
        QTest::addColumn<QString>("mensaje"); // last box shown ("" = the question answered Yes)
        QTest::addColumn<QString>("cuenta");  // SQL whose count is checked afterwards
        QTest::addColumn<QString>("esperado");
        // A01 is the principal diagnosis of the admission and B02 a secondary one of the same
        // stage, so A01 has to stay while B02 exists. C03 is the principal of the discharge and
        // has no secondary, so the next case may delete it.
        QTest::newRow("principal con secundario")
            << int(F::Diagnosticos) << "0=A01"
            << ""
            << "No puede eliminar un Diagnostico Principal habiendo Diagnosticos Secundarios!"
            << "SELECT COUNT(*) FROM REL_DIAGNOSTICOSXINTERNACION"
            << "3";
        QTest::newRow("principal de egreso sin secundario")
            << int(F::Diagnosticos) << "0=C03"
            << ""
            << ""
            << "SELECT COUNT(*) FROM REL_DIAGNOSTICOSXINTERNACION WHERE vch_coddiagnostico = 'C03'"
            << "0";
        // Once an area is marked as the definitive discharge no diagnosis may be deleted, not even
        // the secondary B02 that is otherwise free to go. The box text starts with a blank, which
        // the comparison includes.
        QTest::newRow("tras egreso definitivo")
            << int(F::Diagnosticos) << "0=B02"
            << "UPDATE DIA_ESTADIA_INTERNACION SET M_ES_EGRESO = 1 WHERE D_AREA_INTERNACION = 'PISO'"
            << " No se puede eliminar ningún Diagnostico por tener EGRESO definitivo"
            << "SELECT COUNT(*) FROM REL_DIAGNOSTICOSXINTERNACION"
            << "3";
        // The two requested practices are told apart by their professional. The list of those left
        // reads "1", so LOPEZ, code 2, was removed and the other row was not taken with it.
        QTest::newRow("solicitada de un profesional")
            << int(F::PracSolicitadas) << "5=LOPEZ"
            << ""
            << ""
            << "SELECT GROUP_CONCAT(C_PROFESIONAL) FROM REL_PRACTICASSOLICITADASXINTERNACION"
            << "1";
        QTest::newRow("realizada de un tipo")
            << int(F::PracRealizadas) << "1=HEMOGRAMA BIS"
            << ""
            << ""
            << "SELECT GROUP_CONCAT(ni_codpresta) FROM REL_PRACTICASREALIZADASXINTERNACION"
            << "1";
        // Areas follow one another in time, so only the latest may be deleted; GUARDIA comes
        // before PISO.
        QTest::newRow("area anterior") << int(F::Dias) << "0=GUARDIA"
                                       << ""
                                       << "No puede eliminar esta Area ya que hay otra con Fecha Mayor."
                                       << "SELECT COUNT(*) FROM DIA_ESTADIA_INTERNACION"
                                       << "2";
        // Deleting an entry from its tab removes the MEDICACION row as well, whereas deleting the
        // whole stay, in eliminar(), leaves it.
        QTest::newRow("medicacion") << int(F::Medicamentos) << "4=Monodroga"
                                    << ""
                                    << ""
                                    << "SELECT COUNT(*) FROM MEDICACION"
                                    << "0";
    }
    void eliminarDetalle()
    {
        QFETCH(int, pestana);
        QFETCH(QString, elegir);
        QFETCH(QString, previo);
        QFETCH(QString, mensaje);
        QFETCH(QString, cuenta);
        QFETCH(QString, esperado);
        if (!previo.isEmpty())
            QVERIFY(m_base->ejecutarSql(previo));
        prueba::GuionMensajes guion;
        F *f = AbrirEstadia(10);
        QVERIFY(f);
        f->cmdAceptar->setEnabled(false);
        const auto p = F::Pestana(pestana);
        Grilla *g = f->Detalle(p)->grilla();
        // "5=LOPEZ" gives column 5 and the text LOPEZ: what stands before the first equals sign is
        // the column, and everything after it is the text.
        const int col = elegir.section(QLatin1Char('='), 0, 0).toInt();
        const QString texto = elegir.section(QLatin1Char('='), 1);
        int fila = 0;
        for (int r = 1; r < g->Rows(); ++r)
            if (g->TextMatrix(r, col) == texto)
                fila = r;
        QVERIFY(fila > 0);
        g->setRowSel(fila);
        g->setRow(fila);
        // Queued for every case; those refused before the question never use it.
        guion.responder(vbYes);
        f->cmdEliminarDetalle_Click(p);
        // An empty mensaje expects the question to be the last box, which also means that no error
        // or notice came after it.
        if (mensaje.isEmpty())
            QVERIFY2(guion.ultimo().texto.startsWith(QStringLiteral("Está por eliminar")), qPrintable(Textos(guion)));
        else
            QCOMPARE(guion.ultimo().texto, mensaje);
        QCOMPARE(Valor(cuenta), esperado);
    }

    // A detail row another workstation deleted while the clerk confirmed its
    // deletion, in each tab of the stay: the deleted-record box after the
    // question and nothing else; the other rows stay, and the grid is read
    // again without the row.
    void eliminarDetalleYaBorrado_data()
    {
        QTest::addColumn<int>("pestana");
        QTest::addColumn<QString>("elegir"); // as in eliminarDetalle
        QTest::addColumn<QString>("otra");   // the other workstation's delete
        QTest::addColumn<QString>("cuenta");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("diagnostico") << int(F::Diagnosticos) << "0=C03"
                                     << "DELETE FROM REL_DIAGNOSTICOSXINTERNACION WHERE vch_coddiagnostico = 'C03'"
                                     << "SELECT COUNT(*) FROM REL_DIAGNOSTICOSXINTERNACION"
                                     << "2";
        QTest::newRow("solicitada") << int(F::PracSolicitadas) << "5=LOPEZ"
                                    << "DELETE R FROM REL_PRACTICASSOLICITADASXINTERNACION R JOIN PROFESIONAL P ON "
                                       "P.C_PROFESIONAL = R.C_PROFESIONAL WHERE P.D_APELLIDOYNOMBRE = 'LOPEZ'"
                                    << "SELECT GROUP_CONCAT(C_PROFESIONAL) FROM REL_PRACTICASSOLICITADASXINTERNACION"
                                    << "1";
        QTest::newRow("realizada") << int(F::PracRealizadas) << "1=HEMOGRAMA BIS"
                                   << "DELETE FROM REL_PRACTICASREALIZADASXINTERNACION WHERE ni_codpresta = 2"
                                   << "SELECT GROUP_CONCAT(ni_codpresta) FROM REL_PRACTICASREALIZADASXINTERNACION"
                                   << "1";
        // Only the link row is removed by the other workstation. The MEDICACION row is still there
        // and must stay: the refused deletion may not go on to remove it.
        QTest::newRow("medicacion") << int(F::Medicamentos) << "4=Monodroga"
                                    << "DELETE FROM MEDICACIONXINTERNACION"
                                    << "SELECT COUNT(*) FROM MEDICACION"
                                    << "1";
    }
    void eliminarDetalleYaBorrado()
    {
        QFETCH(int, pestana);
        QFETCH(QString, elegir);
        QFETCH(QString, otra);
        QFETCH(QString, cuenta);
        QFETCH(QString, esperado);
        prueba::GuionMensajes guion;
        F *f = AbrirEstadia(10);
        QVERIFY(f);
        f->cmdAceptar->setEnabled(false);
        const auto p = F::Pestana(pestana);
        Grilla *g = f->Detalle(p)->grilla();
        const int col = elegir.section(QLatin1Char('='), 0, 0).toInt();
        const QString texto = elegir.section(QLatin1Char('='), 1);
        // Looks the row up by its text each time, because the second call, at the end, runs on a
        // grid that has been read again. It answers 0 when the text is gone, which is the expected
        // result there.
        const auto filaDe = [&] {
            for (int r = 1; r < g->Rows(); ++r)
                if (g->TextMatrix(r, col) == texto)
                    return r;
            return 0;
        };
        const int fila = filaDe();
        QVERIFY(fila > 0);
        g->setRowSel(fila);
        g->setRow(fila);
        bool borrada = false;
        // Runs while a box is on screen. The first box is the question, so the row disappears
        // after the command has chosen it and before the Yes is processed. The flag keeps the
        // second box from running the delete again, and it is checked later so that a failing SQL
        // does not pass unnoticed.
        guion.alMostrar = [&](const Mensaje &) {
            if (!borrada)
                borrada = m_base->ejecutarSql(otra);
        };
        guion.responder(vbYes);
        f->cmdEliminarDetalle_Click(p);
        QVERIFY(borrada);
        QVERIFY2(guion.cantidad() == 2, qPrintable(Textos(guion)));
        QCOMPARE(guion.ultimo().texto, MensajeRegistroEliminado());
        QCOMPARE(Valor(cuenta), esperado);
        QCOMPARE(filaDe(), 0);
    }

    // Deleting the discharge area undoes the discharge on the stay and on
    // screen; a failed write leaves both as they were.
    void eliminarAreaEgreso_data()
    {
        QTest::addColumn<bool>("falla");
        QTest::newRow("borra") << false;
        QTest::newRow("falla") << true;
    }
    void eliminarAreaEgreso()
    {
        QFETCH(bool, falla);
        // A discharged stay in both tables: the area PISO carries the discharge mark with its date
        // and hour, and the stay repeats them along with 3 floor days and 1 guard day, which the
        // total box adds up to 4.
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "UPDATE DIA_ESTADIA_INTERNACION SET M_ES_EGRESO = 1, F_FECHA_EGRESO_AREA = '2024-03-05', "
            "D_HORA_EGRESO_AREA = '12:00' WHERE D_AREA_INTERNACION = 'PISO';"
            "UPDATE INTERNACION SET f_fecha_egreso = '2024-03-05', d_hora_egreso = '12:00', id_tipo_egreso = 1, "
            "m_autopsia = 1, n_dias_piso = 3, n_dias_guardia = 1 WHERE c_internacion = 10")));
        if (falla)
            QVERIFY(m_base->ejecutarSql(
                QStringLiteral("CREATE TRIGGER t_falla_area BEFORE DELETE ON DIA_ESTADIA_INTERNACION FOR EACH ROW "
                               "SIGNAL SQLSTATE '45000'")));
        prueba::GuionMensajes guion;
        guion.responder(vbYes);
        guion.responder(vbCancel);
        F *f = AbrirEstadia(10);
        QVERIFY(f);
        f->cmdAceptar->setEnabled(false);
        QCOMPARE(f->txtFecEgreso->Text(), QStringLiteral("05/03/2024"));
        QCOMPARE(f->txtTotal->Text(), QStringLiteral("4"));
        f->flgDias->setRowSel(2);
        f->flgDias->setRow(2);
        f->cmdEliminarDetalle_Click(F::Dias);
        // Removed before the comparisons for the same reason as in eliminar(): a failed one would
        // leave it in the database.
        if (falla)
            QVERIFY(m_base->ejecutarSql(QStringLiteral("DROP TRIGGER t_falla_area")));
        const QString fila = Valor(QStringLiteral(
            "SELECT CONCAT_WS('|', IFNULL(f_fecha_egreso,'N'), d_hora_egreso, IFNULL(id_tipo_egreso,'N'), m_autopsia, "
            "n_dias_piso, n_dias_guardia) FROM INTERNACION WHERE c_internacion = 10"));
        if (falla) {
            // The failing delete concerns the area, yet the stay's row is intact as well: the two
            // writes hold or fall together, and the boxes are cleared only after both have been
            // stored.
            QCOMPARE(fila, QStringLiteral("2024-03-05|12:00|1|1|3|1"));
            QCOMPARE(f->txtFecEgreso->Text(), QStringLiteral("05/03/2024"));
            QCOMPARE(f->txtTotal->Text(), QStringLiteral("4"));
            // After the failure the area commands are on again, so the deletion can be repeated.
            QVERIFY(f->cmdEliminarDias->isEnabled() && f->cmdNuevoDias->isEnabled());
        } else {
            // All traces of the discharge go with its area: date, motive, autopsy and also the day
            // counts, including that of GUARDIA, whose area is still there. On screen the total
            // becomes empty and not 0.
            QCOMPARE(fila, QStringLiteral("N|00:00|N|0|0|0"));
            QVERIFY(f->txtFecEgreso->Vacia());
            QCOMPARE(f->txtHoraEgr->Text(), QStringLiteral("00:00"));
            QCOMPARE(f->cboMotEgreso->ListIndex(), -1);
            QCOMPARE(f->txtTotal->Text(), QString());
            QCOMPARE(f->flgDias->Rows(), 2);
        }
    }

    // The last area of stay 10 (PISO, open) closed at another workstation
    // after this window read its grid: deleting it is refused with the box and
    // the other's period stays; reopened, it is deleted.
    void eliminarAreaDeOtraEstacion()
    {
        prueba::GuionMensajes guion;
        // One Yes for the refused attempt and one for the attempt after reopening.
        guion.responder(vbYes);
        guion.responder(vbYes);
        F *f = AbrirEstadia(10);
        QVERIFY(f);
        f->cmdAceptar->setEnabled(false);
        const QString piso =
            QStringLiteral("SELECT CONCAT_WS('|', IFNULL(F_FECHA_EGRESO_AREA,'N'), IFNULL(D_HORA_EGRESO_AREA,'N')) "
                           "FROM DIA_ESTADIA_INTERNACION WHERE C_INTERNACION = 10 AND D_AREA_INTERNACION = 'PISO'");
        // The grid of the open window still shows PISO without a closing. The deletion compares
        // the period it read with the stored one, finds that they differ and refuses, so a period
        // closed elsewhere is not lost.
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "UPDATE DIA_ESTADIA_INTERNACION SET F_FECHA_EGRESO_AREA = '2024-03-04', D_HORA_EGRESO_AREA = '09:00' "
            "WHERE C_INTERNACION = 10 AND D_AREA_INTERNACION = 'PISO'")));
        f->flgDias->setRowSel(2);
        f->flgDias->setRow(2);
        f->cmdEliminarDetalle_Click(F::Dias);
        QCOMPARE(guion.ultimo().texto, MensajeRegistroModificado());
        QCOMPARE(Valor(piso), QStringLiteral("2024-03-04|09:00"));

        CerrarTodasLasVentanas();
        prueba::Vaciar();
        f = AbrirEstadia(10);
        QVERIFY(f);
        f->cmdAceptar->setEnabled(false);
        // The script keeps the boxes of the first half, so the second half is measured from here.
        const int antes = guion.cantidad();
        f->flgDias->setRowSel(2);
        f->flgDias->setRow(2);
        f->cmdEliminarDetalle_Click(F::Dias);
        QCOMPARE(guion.cantidad(), antes + 1); // the question only
        QCOMPARE(Valor(piso), QString());
    }

    // A stay whose floor days carry a fraction (one period of 4,440 minutes):
    // shown with two decimals in boxes that hold them, never taken as an
    // unsaved change, and an Aceptar without edits keeps the stored value.
    void diasFraccionarios()
    {
        // 4440 minutes over 1440 per day are 3.08333... days. The e0 makes the division a double,
        // so the stored value has more digits than the box can show.
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "UPDATE INTERNACION SET n_dias_piso = 4440 / 1440e0, n_dias_guardia = 1 WHERE c_internacion = 10")));
        const double piso = m_base->fila(QStringLiteral("SELECT n_dias_piso FROM INTERNACION")).value(0).toDouble();
        QCOMPARE(piso, 4440.0 / 1440.0);
        prueba::GuionMensajes guion;
        F *f = AbrirEstadia(10);
        QVERIFY(f);
        f->TabPresInt->setCurrentIndex(0);
        QCoreApplication::processEvents();
        // The box rounds 3.08333... to 3.08. The total is 3.08333... + 1, shown as 4.08. If the
        // rounded text were compared with the stored value, or written back, the window would see
        // a change that nobody made.
        QCOMPARE(f->txtPiso->Text(), QStringLiteral("3.08"));
        QCOMPARE(f->txtGuardia->Text(), QStringLiteral("1"));
        QCOMPARE(f->txtTotal->Text(), QStringLiteral("4.08"));
        prueba::CapturaDePantalla(QStringLiteral("internacion-dias-fraccionarios"));
        for (CajaTexto *c : {f->txtPiso, f->txtTotal}) {
            // The whole text fits inside the frame, with room for a larger count.
            const int necesario = c->fontMetrics().horizontalAdvance(QStringLiteral("9999.99"));
            QVERIFY2(c->width() - 8 >= necesario, qPrintable(c->objectName() + QString::number(c->width())));
        }
        QVERIFY(!f->HayCambiosSinGrabar());
        f->cmdAceptar->setEnabled(true);
        QVERIFY(!f->DebeGrabarAntes());
        // Switched on once more, because a check that finds no change turns Aceptar off, as
        // guardarNuevo() shows.
        f->cmdAceptar->setEnabled(true);
        f->cmdAceptar_Click();
        // A save that took the value from the box would have stored 3.08, which this comparison
        // tells apart from 3.08333...
        QCOMPARE(m_base->fila(QStringLiteral("SELECT n_dias_piso FROM INTERNACION")).value(0).toDouble(), piso);
        QVERIFY2(!guion.textos().contains(QStringLiteral("Debe Grabar Antes la Internación.")),
                 qPrintable(Textos(guion)));
        // The counts belong to the stay-area editor: the header never takes
        // one typed into its box, and its save keeps the stored count.
        f = AbrirEstadia(10);
        QVERIFY(!f->txtPiso->isEnabled());
        // The box is disabled for the clerk, so only code can put 2.75 there. Neither the change
        // check nor the save may look at it.
        f->txtPiso->setText(QStringLiteral("2.75"));
        QVERIFY(!f->HayCambiosSinGrabar());
        f->cmdAceptar->setEnabled(true);
        f->cmdAceptar_Click();
        QCOMPARE(m_base->fila(QStringLiteral("SELECT n_dias_piso FROM INTERNACION")).value(0).toDouble(), piso);
    }

    // Dates, benefit numbers and practice hours read whole: every column of
    // the search and of the detail grids holds its header and its values.
    void columnasSinRecortar()
    {
        F *f = AbrirEstadia(10);
        QVERIFY(f);
        QList<Grilla *> grillas{f->flgDiagnosticos, f->flgPracRealizadas, f->flgPracSolicitadas, f->flgMedicamentos,
                                f->flgDias};
        f->cmdBuscar_Click();
        auto *b = FormularioExistente<frmPrestacionesInternacionBusqueda>();
        QVERIFY(b);
        // The search opens with the stay window behind it, and its grid is filled here; the next
        // check makes sure there is a value row to measure, besides the headers.
        b->Buscar();
        QVERIFY(b->FlgInternacion->Rows() > 1);
        grillas << b->FlgInternacion;
        prueba::CapturaDePantalla(QStringLiteral("busqueda-internacion-fechas"));
        for (Grilla *g : grillas) {
            QVERIFY2(g->Rows() > 1, qPrintable(g->objectName()));
            const QFontMetrics medida(g->font());
            for (int c = 0; c < g->Cols(); ++c) {
                // A column of width 0 is hidden, so its texts are not on screen and need no room.
                if (g->columnWidth(c) == 0)
                    continue;
                // Starts at row 0 to measure the headers as well. The text has to be narrower than
                // the column, not just as wide.
                for (int r = 0; r < g->Rows(); ++r)
                    QVERIFY2(medida.horizontalAdvance(g->TextMatrix(r, c)) < g->columnWidth(c),
                             qPrintable(g->objectName() + QLatin1Char(' ') + g->TextMatrix(r, c)));
            }
        }
    }

    // ------------------------------------------------------------------
    // Newborn data.

    void recienNacido_data()
    {
        QTest::addColumn<bool>("aceptar");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QStringList>("cuentas");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("guardado");
        // The counts are boys alive, girls alive, boys dead and girls dead. Here Aceptar is still
        // on when the newborn data are accepted, so the header has to be saved first and the five
        // columns stay NULL.
        QTest::newRow("sin grabar") << true << "Simple" << QStringList{"1", "", "", ""}
                                    << "Debe Grabar Antes la Internación."
                                    << "N|N|N|N|N";
        QTest::newRow("sin tipo") << false << "" << QStringList{"1", "", "", ""} << "Debe seleccionar el tipo de Parto"
                                  << "N|N|N|N|N";
        QTest::newRow("multiple en cero") << false << "Multiple" << QStringList{"0", "", "0", ""}
                                          << "Alguno de los campos de Hijos debe ser mayor a cero."
                                          << "N|N|N|N|N";
        // Once one count is above zero the empty boxes are stored as 0, not as NULL. In the next
        // case "00" counts as zero too, and "2" and "1" make the entry valid: the row reads
        // M|0|2|0|1.
        QTest::newRow("simple") << false << "Simple" << QStringList{"1", "", "", ""} << ""
                                << "S|1|0|0|0";
        QTest::newRow("00 pasa") << false << "Multiple" << QStringList{"00", "2", "", "1"} << ""
                                 << "M|0|2|0|1";
    }
    void recienNacido()
    {
        QFETCH(bool, aceptar);
        QFETCH(QString, tipo);
        QFETCH(QStringList, cuentas);
        QFETCH(QString, mensaje);
        QFETCH(QString, guardado);
        prueba::GuionMensajes guion;
        F *f = AbrirEstadia(10);
        QVERIFY(f);
        // Off while the newborn frame is opened for editing; the value the case asks for is set
        // only afterwards, just before the newborn data are accepted.
        f->cmdAceptar->setEnabled(false);
        f->cmdEditarExtra_Click();
        QVERIFY(f->cmdAceptarExtra->isEnabled() && !f->cmdEditarExtra->isEnabled() && f->FrameExtra->isEnabled());
        f->cmdAceptar->setEnabled(aceptar);
        f->cboTipoParto->setText(tipo);
        if (tipo.isEmpty())
            f->cboTipoParto->setListIndex(-1);
        const QList<CajaTexto *> cajas{f->txtHijosVarVivos, f->txtHijasMuVivas, f->txtHijosVaFall, f->txtHijasMuFall};
        for (int i = 0; i < 4; ++i)
            cajas[i]->setText(cuentas[i]);
        // A widget gets the keyboard focus only in an active window, so the main window is
        // activated and waited for; otherwise the focus checks at the end would find no widget.
        m_principal.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&m_principal));
        f->cmdAceptarExtra->setFocus();
        f->cmdAceptarExtra_Click();
        QCOMPARE(Textos(guion), mensaje);
        QCOMPARE(
            Valor(QStringLiteral("SELECT CONCAT_WS('|', IFNULL(d_tipo_parto,'N'), IFNULL(n_hijos_varones_vivos,'N'), "
                                 "IFNULL(n_hijas_mujeres_vivas,'N'), IFNULL(n_hijos_varones_muertos,'N'), "
                                 "IFNULL(n_hijas_mujeres_muertas,'N')) FROM INTERNACION WHERE c_internacion = 10")),
            guardado);
        if (!mensaje.isEmpty())
            return;
        QVERIFY(!f->cmdAceptarExtra->isEnabled() && f->cmdEditarExtra->isEnabled() && !f->FrameExtra->isEnabled());
        // The Aceptar that disabled itself handed the focus on within the
        // window: its Alt keys are the window's ("&Buscar").
        QTRY_VERIFY(QApplication::focusWidget() && f->isAncestorOf(QApplication::focusWidget()));
        QVERIFY(QApplication::focusWidget()->isEnabled());
        // Proves that the focus landed on a widget from which the window's Alt keys work: Alt+B
        // opens the search.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_B, Qt::AltModifier);
        QVERIFY(FormularioExistente<frmPrestacionesInternacionBusqueda>());
    }

    // A stay deleted by another workstation is reported, not "saved".
    void recienNacidoDesaparecida()
    {
        prueba::GuionMensajes guion;
        F *f = AbrirEstadia(10);
        QVERIFY(f);
        f->cmdAceptar->setEnabled(false);
        f->cmdEditarExtra_Click();
        f->cboTipoParto->setText(QStringLiteral("Simple"));
        f->txtHijosVarVivos->setText(QStringLiteral("1"));
        QVERIFY(m_base->ejecutarSql(QStringLiteral("DELETE FROM INTERNACION")));
        f->cmdAceptarExtra_Click();
        QCOMPARE(guion.ultimo().texto, MensajeRegistroEliminado());
        // Still enabled, so the window has not gone into the state that follows a successful save,
        // which recienNacido() checks with the button off.
        QVERIFY(f->cmdAceptarExtra->isEnabled());
    }

    // The newborn data of stay 10 saved at another workstation (A, through
    // the same save from the data as this window read them) while this window
    // (B) edits them: B is refused with the box and A's data stay; reopened,
    // B's are stored, and saved again from the same window.
    void recienNacidoDeOtraEstacion()
    {
        const QString recienNacido = QStringLiteral(
            "SELECT CONCAT_WS('|', IFNULL(d_tipo_parto,'N'), n_hijos_varones_vivos, n_hijas_mujeres_vivas, "
            "n_hijos_varones_muertos, n_hijas_mujeres_muertas) FROM INTERNACION WHERE c_internacion = 10");
        // One complete round of this window's edit: Aceptar off, the newborn frame opened, a
        // multiple birth with only live girls, and the save. It opens the frame anew each time,
        // because a successful save closes it.
        auto editarB = [](F *f, const QString &hijas) {
            f->cmdAceptar->setEnabled(false);
            f->cmdEditarExtra_Click();
            f->cboTipoParto->setText(QStringLiteral("Multiple"));
            for (CajaTexto *c : {f->txtHijosVarVivos, f->txtHijosVaFall, f->txtHijasMuFall})
                c->setText(QStringLiteral("0"));
            f->txtHijasMuVivas->setText(hijas);
            f->cmdAceptarExtra_Click();
        };
        prueba::GuionMensajes guion;
        F *f = AbrirEstadia(10);
        QVERIFY(f);
        DatosRecienNacido a;
        a.tipoParto = QStringLiteral("S");
        a.hijos[0] = 1;
        // The other workstation starts from the same data as this window read, before either has
        // written. Both saves therefore claim the same starting point, and only the first can find
        // it still true.
        a.leido = f->leidoRecienNacido;
        {
            // A connection of its own, closed at the end of the block, so the write is committed
            // from outside the window before this one tries to save.
            auto con = AbrirConexion(m_base->cadenaConexion());
            ResultadoEstadia r;
            QVERIFY(EjecutarGuardado(*con, [&] { return GuardarRecienNacido(*con, 10, a, &r); }));
        }
        editarB(f, QStringLiteral("2"));
        // This window read a stay without newborn data, and the table now holds S|1|0|0|0. The
        // save finds the difference and refuses, so the other entry is not overwritten.
        QCOMPARE(guion.textos(), QStringList{MensajeRegistroModificado()});
        QCOMPARE(Valor(recienNacido), QStringLiteral("S|1|0|0|0"));

        CerrarTodasLasVentanas();
        prueba::Vaciar();
        f = AbrirEstadia(10);
        QVERIFY(f);
        QCOMPARE(f->txtHijosVarVivos->Text(), QStringLiteral("1"));
        editarB(f, QStringLiteral("2"));
        QVERIFY2(guion.cantidad() == 1, qPrintable(Textos(guion)));
        QCOMPARE(Valor(recienNacido), QStringLiteral("M|0|2|0|0"));
        // The second save from the same window must not be refused as a foreign change: what the
        // window holds as read has to follow what it stored in the first save, M|0|2|0|0.
        editarB(f, QStringLiteral("3"));
        QVERIFY2(guion.cantidad() == 1, qPrintable(Textos(guion)));
        QCOMPARE(Valor(recienNacido), QStringLiteral("M|0|3|0|0"));
    }

    // ------------------------------------------------------------------
    // Search.

    // Without a grant the search does not open (the box names the right);
    // with a grant that allows no action its commands stay off, also after
    // a search; a failed search applies them again.
    void busquedaSinDerechos()
    {
        prueba::GuionMensajes guion;
        F *f = Abrir();
        QVERIFY(f);
        QVERIFY(f->cmdBuscar->isEnabled());
        f->cmdBuscar_Click();
        auto *b = FormularioExistente<frmPrestacionesInternacionBusqueda>();
        QVERIFY(b);
        b->Unload();
        prueba::Vaciar();
        // The search opened above is closed first, so that the next one is created under the new
        // user. The user code is restored by init() before the next test.
        FijarValor(&ValoresTrabajo::intCodUsuarioActual, 999);
        guion.limpiar();
        // Show() itself refuses and says so with false. No search window is left behind and the
        // stay window is not kept disabled by one that never appeared.
        QVERIFY(!Formulario<frmPrestacionesInternacionBusqueda>().Show(f));
        prueba::Vaciar();
        QVERIFY(!FormularioExistente<frmPrestacionesInternacionBusqueda>() && f->isEnabled());
        QCOMPARE(guion.textos(), QStringList{prueba::TextoSinPermiso(QStringLiteral("Prestaciones Internaciones"),
                                                                     14002, QStringLiteral("Prestaciones"))});
        // User 998 may enter the function but has no action in it, so the search opens with its
        // four commands off. User 999, above, has no grant and gets the rights box.
        QVERIFY(m_base->ejecutarSql(prueba::UsuarioSinAcciones(998, 14002)));
        FijarValor(&ValoresTrabajo::intCodUsuarioActual, 998);
        b = &Formulario<frmPrestacionesInternacionBusqueda>();
        QVERIFY(b->Show(f));
        QCoreApplication::processEvents();
        for (QPushButton *c : {b->cmdBuscar, b->cmdConsultar, b->cmdEditar, b->cmdEliminar})
            QVERIFY2(!c->isEnabled(), qPrintable(c->objectName()));
        // Called directly, since the button is off. A finished search sets the commands according
        // to its result, and here it must not switch on those the user has no right to.
        b->Buscar();
        for (QPushButton *c : {b->cmdBuscar, b->cmdConsultar, b->cmdEditar, b->cmdEliminar})
            QVERIFY2(!c->isEnabled(), qPrintable(c->objectName()));
        b->cmdCerrar->click();
        prueba::Vaciar();
        QVERIFY(f->isEnabled());
    }

    // A stay kind built from a temporary settings object keeps what it was
    // given: settings of the same shape built after it (reusing the freed
    // memory a kept reference would read) change nothing it holds.
    void ajustesDeUnTemporal()
    {
        TerceraEstadia v;
        // Has to be built after the window, so that its texts can take the memory that the
        // window's temporary settings gave back. The comparisons below then show whether the
        // window holds copies or still looks at that memory.
        const AjustesVentanaEstadia otra = AjustesTercera(QStringLiteral("frmOtraEstadia"));
        QCOMPARE(otra.nombre, QStringLiteral("frmOtraEstadia"));
        QCOMPARE(v.objectName(), QStringLiteral("frmTerceraEstadia"));
        QCOMPARE(v.ColumnasLeidas(), QStringList({QStringLiteral("frmTerceraEstadia_INGRESO"),
                                                  QStringLiteral("frmTerceraEstadia_EGRESO")}));
        QCOMPARE(v.Chequeos().tituloFaltante, QStringLiteral("frmTerceraEstadia Validación"));
    }

    // The INTERNACION row a stay's values make, column by column.
    void filaInternacion()
    {
        DatosInternacion d;
        // A network of "0" means none and has to become NULL at position 1. The fields not set
        // here, such as the discharge date, stay empty texts and must become NULL as well.
        d.red = QStringLiteral("0");
        d.prestador = QStringLiteral("5");
        d.boca = QStringLiteral("1");
        d.modalidad = QStringLiteral("2");
        d.nroOrden = QStringLiteral("77");
        d.historiaClinica = QStringLiteral("H1");
        d.tipoInternacion = QStringLiteral("3");
        d.hospitalizadoPor = QStringLiteral("Especialista");
        d.fechaIngreso = QStringLiteral("01/03/2024");
        d.horaIngreso = QStringLiteral("08:00");
        d.horaEgreso = QStringLiteral("00:00");
        d.autopsia = QStringLiteral("0");
        d.tipoParto = QStringLiteral("S");
        d.hijosVivos = QStringLiteral("1");
        d.diasUti = QStringLiteral("2.5");
        d.diasUce = d.diasPiso = d.diasGuardia = QStringLiteral("0");
        // The last argument lists the auxiliary values. Only one is given, so it fills position 4
        // and position 5 is left NULL.
        const QVariantList f =
            FilaInternacion(d, 10, QStringLiteral("600000000001"), QStringLiteral("00"), {QStringLiteral("x")})
                .Valores();
        // The 30 values follow the column order of kFilaInternacion, so position 11 is the
        // clinical history in both and position 29 is the active mark, 1 for a stay being stored.
        QCOMPARE(f.size(), 30);
        const QStringList esperado{"10",         "",
                                   "5",          "1",
                                   "x",          "",
                                   "2",          "77",
                                   "",           "600000000001",
                                   "00",         "H1",
                                   "3",          "Especialista",
                                   "01/03/2024", "08:00",
                                   "",           "00:00",
                                   "",           "0",
                                   "S",          "1",
                                   "",           "",
                                   "",           "2.5",
                                   "0",          "0",
                                   "0",          "1"};
        // toString() turns a NULL into an empty text, so this loop cannot tell the two apart. The
        // loop after it tests for NULL itself at six of the empty positions.
        for (int i = 0; i < f.size(); ++i)
            QCOMPARE(f[i].toString(), esperado[i]);
        // No network, no discharge and no aux value are NULL, not empty texts.
        for (int i : {1, 5, 8, 16, 18, 22})
            QVERIFY2(f[i].isNull(), qPrintable(QString::number(i)));
    }
};

// Supplies main() with the application object that the windows need. As the test class is declared
// in a source file and not in a header, its generated meta-object code has to be included below
// it.
QTEST_MAIN(TestInternacion)
#include "test_internacion.moc"
