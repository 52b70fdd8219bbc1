// The medicine catalogue: its record window and its search, reached by name
// as the program reaches them, against the real server.

#include "core/conexion.h"
#include "core/guardado.h"
#include "core/mensajes.h"
#include "core/registroleido.h"
#include "core/ui/cajatexto.h"
#include "core/ui/combo.h"
#include "core/ui/grilla.h"
#include "core/ui/lista.h"
#include "core/ui/listapaginada.h"
#include "core/ui/ventanaspornombre.h"
#include "core/valores.h"
#include "services/medication/frmmedicamentos.h"
#include "services/medication/frmmedicamentosbusqueda.h"
#include "services/medication/ventanasmedicacion.h"
#include "tests/support/basedeprueba.h"
#include "tests/support/carreradecerrojos.h"
#include "tests/support/commitcortado.h"
#include "tests/support/guion.h"
#include "tests/support/idasbajoclave.h"
#include "tests/support/primerguardado.h"
#include "tests/support/tablas.h"
#include "tests/support/paginas.h"
#include "tests/support/ventanas.h"

#include <QCheckBox>
#include <QMainWindow>
#include <QPushButton>
#include <QScopeGuard>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <memory>
#include <vector>

using namespace vrd;

namespace {

// Two ASPIRINA presentations, a deleted ASPIRINETA, an IBUPROFENO that a
// medication row and a monodrug link name, and a name holding "%".
const QString kCatalogo = QStringLiteral(
    "DELETE FROM MEDICACION; DELETE FROM NMT_MEDICAMENTOSXMONODROGA; DELETE FROM MEDICAMENTOS;"
    "INSERT INTO MEDICAMENTOS (ni_codpresta, vch_codprestacion, vch_nombre, vch_presentacion, ni_activo) VALUES "
    "(2, '100', 'ASPIRINA', '20 COMP', 1), (2, '050', 'ASPIRINA', '10 COMP', 1),"
    "(2, '200', 'ASPIRINETA', '5 COMP', 0), (2, '300', 'IBUPROFENO', '10 COMP', 1),"
    "(2, '400', 'ASP%X', '1 FCO', 1), (2, '500', 'DIPIRONA', '1 AMP', 1);"
    "INSERT INTO MEDICACION (C_MEDICACION, NI_CODPRESTA, VCH_CODPRESTACION, N_TIPOMEDICACION, Q_DOSIS, "
    "F_FECHA_MEDICACION, D_HORA_MEDICACION, N_ACTIVO) VALUES (1, 2, '300', 1, 1, '2024-03-01', '08:00', 1);"
    "INSERT INTO NMT_MEDICAMENTOSXMONODROGA VALUES (2, '500', 9, '900', 1, NULL)");

// A second child window to switch to.
class Otra : public VentanaMdi {
public:
    Otra() { setCaption(QStringLiteral("Otra")); }
};

} // namespace

class TestMedicamentos : public QObject {
    Q_OBJECT

    std::unique_ptr<prueba::BaseDePrueba> m_base;
    std::unique_ptr<prueba::GuionMensajes> m_guion;
    QMainWindow m_principal;

    frmMedicamentos *Registro()
    {
        if (!AbrirVentana(QStringLiteral("frmMedicamentos")))
            return nullptr;
        QCoreApplication::processEvents();
        return FormularioExistente<frmMedicamentos>();
    }

    frmMedicamentosBusqueda *BuscarDesde(frmMedicamentos *f, const QString &texto)
    {
        f->Command1->click();
        QCoreApplication::processEvents();
        auto *b = FormularioExistente<frmMedicamentosBusqueda>();
        if (!b)
            return nullptr;
        b->TxtDescripcion->setText(texto);
        b->CmdBuscar->click();
        return b;
    }

    // Two saves of the record window, each typed by tipear(f, i) (i: 0, 1),
    // measured as the first of its kind and the next (see PrimerGuardado),
    // neither with a box; guardado(i) runs after each. The round trips each
    // made under a key row.
    QList<qint64> DosGuardadosMedidos(const std::function<void(frmMedicamentos *, int)> &tipear,
                                      const std::function<void(int)> &guardado = {})
    {
        prueba::PrimerGuardado primero(*m_base, prueba::PrimerGuardado::Via::Ventanas,
                                       {QStringLiteral("medicamentos")});
        [&] {
            QVERIFY(primero.listo());
            frmMedicamentos *f = Registro();
            QVERIFY(f);
            for (int i = 0; i < 2; ++i) {
                tipear(f, i);
                if (QTest::currentTestFailed())
                    return;
                primero.Medido([&] { f->cmdAceptar->click(); });
                QCOMPARE(m_guion->textos(), QStringList());
                if (guardado)
                    guardado(i);
            }
        }();
        return primero.bajoClave();
    }

    // The first medicine the search from f lists for texto, handed over to
    // f by the search's Editar: false when the search did not open.
    bool EditarHallado(frmMedicamentos *f, const QString &texto)
    {
        frmMedicamentosBusqueda *b = BuscarDesde(f, texto);
        if (!b)
            return false;
        b->LstMedicamentos->setListIndex(0);
        b->cmdEditar->click();
        prueba::Vaciar();
        return true;
    }

    QString Fila(const QString &tipo, const QString &codigo)
    {
        auto con = AbrirConexion(m_base->cadenaConexion());
        return prueba::FilaComoTexto(*con,
                                     QStringLiteral("SELECT vch_nombre, vch_presentacion, ni_activo, "
                                                    "DA_TIMESTAMP = curdate() FROM MEDICAMENTOS "
                                                    "WHERE ni_codpresta = ? AND vch_codprestacion = ?"),
                                     {tipo.toInt(), codigo});
    }

    int Cantidad() { return m_base->fila(QStringLiteral("SELECT COUNT(*) FROM MEDICAMENTOS")).value(0).toInt(); }

    template <class L>
    static QStringList Lista_(const L *l)
    {
        QStringList r;
        for (int i = 0; i < l->ListCount(); ++i)
            r << l->List(i);
        return r;
    }

    static QStringList Grilla_(const Grilla *g)
    {
        QStringList r;
        for (int i = 1; i < g->Rows(); ++i) {
            QStringList c;
            for (int j = 0; j < g->Cols(); ++j)
                c << g->TextMatrix(i, j);
            r << c.join(QLatin1Char('|'));
        }
        return r;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_base = std::make_unique<prueba::BaseDePrueba>(QStringLiteral("medicamentos"), prueba::OpcionesBase{true});
        QVERIFY2(m_base->ok(), qPrintable(m_base->error()));
        m_guion = std::make_unique<prueba::GuionMensajes>();
        prueba::PrepararPrincipal(m_principal);
        m_principal.show();
        QVERIFY(QTest::qWaitForWindowActive(&m_principal));
        RegistrarVentanasMedicamentos();
        FijarValor(&ValoresTrabajo::strFuncionFechaSql, QStringLiteral("curdate()"));
    }

    void init()
    {
        QVERIFY(m_base->ejecutarSql(kCatalogo));
        m_guion->limpiar();
    }

    void cleanup()
    {
        CerrarTodasLasVentanas();
        prueba::Vaciar();
        m_base->ejecutarSql(QStringLiteral(
            "DELETE FROM TIPOPRESTA WHERE NI_CODPRESTA > 2;"
            "INSERT IGNORE INTO TIPOPRESTA (NI_CODPRESTA, VCH_NOMBRE, NI_ACTIVO) VALUES (2, 'Medicamentos', 1)"));
    }

    void tiposDePrestacion()
    {
        frmMedicamentos *f = Registro();
        QVERIFY(f);
        QCOMPARE(f->Caption(), QStringLiteral("Nuevo Medicamento"));
        QCOMPARE(f->cboTipoPresta->ListCount(), 2);
        QCOMPARE(f->cboTipoPresta->List(0), QStringLiteral("1_Prácticas"));
        QCOMPARE(f->cboTipoPresta->List(1), QStringLiteral("2_Medicamentos"));
        QCOMPARE(f->cboTipoPresta->ListIndex(), 1);
        QVERIFY(f->chkActivo->isChecked());
        QVERIFY(!f->chkActivo->isEnabled());
        f->Unload();
        prueba::Vaciar();
        // With one type only, that one is preselected.
        QVERIFY(m_base->ejecutarSql(QStringLiteral("DELETE FROM TIPOPRESTA WHERE NI_CODPRESTA = 2")));
        f = Registro();
        QVERIFY(f);
        QCOMPARE(f->cboTipoPresta->ListCount(), 1);
        QCOMPARE(f->cboTipoPresta->ListIndex(), 0);
        f->Limpiar();
        QCOMPARE(f->cboTipoPresta->ListIndex(), 0);
    }

    void nuevo_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("presentacion");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("guardada"); // the stored row, "" when nothing is stored
        QTest::newRow("nombre y presentación") << "999"
                                               << "ASPIRINA"
                                               << "20 COMP"
                                               << "Ya existe ESE MEDICAMENTO con ese Nombre y Presentación"
                                               << "";
        QTest::newRow("de un borrado") << "999"
                                       << "ASPIRINETA"
                                       << "5 COMP"
                                       << "Ya existe ESE MEDICAMENTO con ese Nombre y Presentación"
                                       << "";
        QTest::newRow("tras un blanco") << "999"
                                        << " ASPIRINA"
                                        << "20 COMP "
                                        << "Ya existe ESE MEDICAMENTO con ese Nombre y Presentación"
                                        << "";
        QTest::newRow("tipo y código") << "100"
                                       << "OTRO"
                                       << "1 AMP"
                                       << "Ya existe un MEDICAMENTO con ese Código"
                                       << "";
        QTest::newRow("código tras un blanco") << " 100"
                                               << "OTRO"
                                               << "1 AMP"
                                               << "Ya existe un MEDICAMENTO con ese Código"
                                               << "";
        QTest::newRow("sin código") << ""
                                    << "OTRO"
                                    << "1 AMP"
                                    << "Debe completar el Código"
                                    << "";
        QTest::newRow("sin nombre") << "999"
                                    << " "
                                    << "1 AMP"
                                    << "Debe completar el Nombre"
                                    << "";
        QTest::newRow("sin presentación") << "999"
                                          << "OTRO"
                                          << ""
                                          << "Debe completar la presentación"
                                          << "";
        QTest::newRow("guardado") << " 0012345 "
                                  << " NUEVA "
                                  << "1 AMP"
                                  << ""
                                  << "NUEVA|1 AMP|1|<nulo>";
        QTest::newRow("comillas") << "O'1"
                                  << "D'ARC; DROP"
                                  << "1 %_"
                                  << ""
                                  << "D'ARC; DROP|1 %_|1|<nulo>";
    }

    void nuevo()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, nombre);
        QFETCH(QString, presentacion);
        QFETCH(QString, mensaje);
        QFETCH(QString, guardada);
        frmMedicamentos *f = Registro();
        QVERIFY(f);
        const int antes = Cantidad();
        f->txtCodigo->setText(codigo);
        f->TxtDescripcion->setText(nombre);
        f->txtPresentacion->setText(presentacion);
        f->cmdAceptar->click();
        QCOMPARE(m_guion->textos().join(QLatin1Char('\n')), mensaje);
        QCOMPARE(Cantidad(), antes + (guardada.isEmpty() ? 0 : 1));
        if (!guardada.isEmpty()) {
            QCOMPARE(Fila(QStringLiteral("2"), codigo.trimmed()), guardada);
            // Cleared for the next one, still a new medicine.
            QVERIFY(f->txtCodigo->text().isEmpty());
            QCOMPARE(f->cboTipoPresta->ListIndex(), 1);
        } else {
            QCOMPARE(f->TxtDescripcion->text(), nombre);
        }
    }

    void editar()
    {
        frmMedicamentos *f = Registro();
        QVERIFY(f);
        // Another type was chosen before the search handed the row over.
        f->cboTipoPresta->setListIndex(0);
        frmMedicamentosBusqueda *b = BuscarDesde(f, QStringLiteral("ibu"));
        QVERIFY(b);
        QVERIFY(!f->isEnabled());
        b->LstMedicamentos->setListIndex(0);
        b->cmdEditar->click();
        prueba::Vaciar();
        QVERIFY(!FormularioExistente<frmMedicamentosBusqueda>());
        QVERIFY(f->isEnabled());
        QCOMPARE(f->Caption(), QStringLiteral("Editar Medicamento"));
        QCOMPARE(f->txtCodigo->text(), QStringLiteral("300"));
        QCOMPARE(f->TxtDescripcion->text(), QStringLiteral("IBUPROFENO"));
        QCOMPARE(f->txtPresentacion->text(), QStringLiteral("10 COMP"));
        QCOMPARE(f->cboTipoPresta->Text(), QStringLiteral("2_Medicamentos"));
        // Onto a taken key.
        f->txtCodigo->setText(QStringLiteral("100"));
        f->cmdAceptar->click();
        QCOMPARE(m_guion->textos(), QStringList{QStringLiteral("Ya existe ese MEDICAMENTO")});
        // A referenced medicine keeps its key.
        m_guion->limpiar();
        f->txtCodigo->setText(QStringLiteral("301"));
        f->cmdAceptar->click();
        QCOMPARE(m_guion->cantidad(), 1);
        QVERIFY(m_guion->ultimo().texto.startsWith(QStringLiteral("No se puede cambiar el Tipo ni el Código")));
        QCOMPARE(Fila(QStringLiteral("2"), QStringLiteral("300")), QStringLiteral("IBUPROFENO|10 COMP|1|<nulo>"));
        // The key unchanged: the row is updated, and the window goes on with a new medicine.
        m_guion->limpiar();
        f->txtCodigo->setText(QStringLiteral("300"));
        f->TxtDescripcion->setText(QStringLiteral("IBUPROFENO FORTE"));
        f->cmdAceptar->click();
        QCOMPARE(m_guion->cantidad(), 0);
        QCOMPARE(Fila(QStringLiteral("2"), QStringLiteral("300")), QStringLiteral("IBUPROFENO FORTE|10 COMP|1|<nulo>"));
        QCOMPARE(f->Caption(), QStringLiteral("Nuevo Medicamento"));
        QCOMPARE(f->strAccion, QStringLiteral("Nuevo"));
        const int antes = Cantidad();
        f->txtCodigo->setText(QStringLiteral("301"));
        f->TxtDescripcion->setText(QStringLiteral("KETOROLAC"));
        f->txtPresentacion->setText(QStringLiteral("10 COMP"));
        f->cmdAceptar->click();
        QCOMPARE(m_guion->cantidad(), 0);
        QCOMPARE(Cantidad(), antes + 1);
        QCOMPARE(Fila(QStringLiteral("2"), QStringLiteral("300")), QStringLiteral("IBUPROFENO FORTE|10 COMP|1|<nulo>"));
        QCOMPARE(Fila(QStringLiteral("2"), QStringLiteral("301")), QStringLiteral("KETOROLAC|10 COMP|1|<nulo>"));
    }

    void editarDesdeLaBusquedaSola()
    {
        // The search opened on its own opens the record window to edit.
        QVERIFY(AbrirVentana(QStringLiteral("frmMedicamentosBusqueda")));
        auto *b = FormularioExistente<frmMedicamentosBusqueda>();
        b->TxtDescripcion->setText(QStringLiteral("asp"));
        b->CmdBuscar->click();
        b->LstMedicamentos->setListIndex(1);
        b->cmdEditar->click();
        prueba::Vaciar();
        QVERIFY(!FormularioExistente<frmMedicamentosBusqueda>());
        auto *f = FormularioExistente<frmMedicamentos>();
        QVERIFY(f && f->isVisible());
        QCOMPARE(f->Caption(), QStringLiteral("Editar Medicamento"));
        QCOMPARE(f->txtCodigo->text(), QStringLiteral("100"));
        QCOMPARE(f->txtPresentacion->text(), QStringLiteral("20 COMP"));
        QCOMPARE(f->cboTipoPresta->Text(), QStringLiteral("2_Medicamentos"));
        f->txtPresentacion->setText(QStringLiteral("30 COMP"));
        f->cmdAceptar->click();
        QCOMPARE(m_guion->cantidad(), 0);
        QCOMPARE(Fila(QStringLiteral("2"), QStringLiteral("100")), QStringLiteral("ASPIRINA|30 COMP|1|<nulo>"));
    }

    void editarSinFila()
    {
        // Buscar forgets the edited key; a search closed without a choice
        // leaves nothing to update, and that is told.
        frmMedicamentos *f = Registro();
        QVERIFY(f);
        frmMedicamentosBusqueda *b = BuscarDesde(f, QStringLiteral("dip"));
        b->LstMedicamentos->setListIndex(0);
        b->cmdEditar->click();
        prueba::Vaciar();
        b = BuscarDesde(f, QString());
        b->cmdCerrar->click();
        prueba::Vaciar();
        QVERIFY(f->isEnabled());
        f->TxtDescripcion->setText(QStringLiteral("DIPIRONA 2"));
        f->cmdAceptar->click();
        QCOMPARE(m_guion->cantidad(), 1);
        QVERIFY(m_guion->ultimo().texto.startsWith(QStringLiteral("El MEDICAMENTO a modificar ya no existe")));
        QCOMPARE(Fila(QStringLiteral("2"), QStringLiteral("500")), QStringLiteral("DIPIRONA|1 AMP|1|<nulo>"));
        QCOMPARE(f->TxtDescripcion->text(), QStringLiteral("DIPIRONA 2"));
    }

    // Another workstation deactivates the medicine the window is editing,
    // moves it to another code or changes its presentation: the save brings
    // nothing back, and tells a deletion from a change of what the window
    // shows, whether it keeps the code (tecleado 500) or gives another one
    // (502, read with the catalogue's key row). A code change of a medicine
    // a monodrug link names is refused, with nothing changed at another
    // workstation.
    void editarCambiadoMientras_data()
    {
        QTest::addColumn<QString>("ajeno");
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<QString>("aviso");
        QTest::addColumn<QString>("codigo"); // where the row is afterwards
        QTest::addColumn<QString>("fila");
        const QString baja = QStringLiteral("UPDATE MEDICAMENTOS SET NI_ACTIVO = 0, DA_TIMESTAMP = CURDATE() "
                                            "WHERE vch_codprestacion = '500'");
        const QString otroCodigo =
            QStringLiteral("UPDATE MEDICAMENTOS SET vch_codprestacion = '501' WHERE vch_codprestacion = '500'");
        QTest::newRow("dado de baja") << baja << "500" << MensajeRegistroEliminado() << "500"
                                      << "DIPIRONA|1 AMP|0";
        QTest::newRow("otro codigo") << otroCodigo << "500" << MensajeRegistroModificado() << "501"
                                     << "DIPIRONA|1 AMP|1";
        QTest::newRow("dado de baja, codigo tecleado") << baja << "502" << MensajeRegistroEliminado() << "500"
                                                       << "DIPIRONA|1 AMP|0";
        QTest::newRow("otro codigo, codigo tecleado") << otroCodigo << "502" << MensajeRegistroModificado() << "501"
                                                      << "DIPIRONA|1 AMP|1";
        QTest::newRow("otra presentacion, codigo tecleado")
            << "UPDATE MEDICAMENTOS SET vch_presentacion = '2 AMP' WHERE vch_codprestacion = '500'"
            << "502" << MensajeRegistroModificado() << "500"
            << "DIPIRONA|2 AMP|1";
        QTest::newRow("nombrado por una monodroga")
            << ""
            << "502"
            << "No se puede cambiar el Tipo ni el Código de un MEDICAMENTO registrado en la medicación o en sus "
               "monodrogas."
            << "500"
            << "DIPIRONA|1 AMP|1";
    }

    void editarCambiadoMientras()
    {
        QFETCH(QString, ajeno);
        QFETCH(QString, tecleado);
        QFETCH(QString, aviso);
        QFETCH(QString, codigo);
        QFETCH(QString, fila);
        frmMedicamentos *f = Registro();
        QVERIFY(f);
        frmMedicamentosBusqueda *b = BuscarDesde(f, QStringLiteral("dip"));
        b->LstMedicamentos->setListIndex(0);
        b->cmdEditar->click();
        prueba::Vaciar();
        QCOMPARE(f->txtCodigo->text(), QStringLiteral("500"));
        QVERIFY(ajeno.isEmpty() || m_base->ejecutarSql(ajeno));
        const int antes = Cantidad();
        m_guion->limpiar();
        f->txtCodigo->setText(tecleado);
        f->TxtDescripcion->setText(QStringLiteral("DIPIRONA 2"));
        f->cmdAceptar->click();
        QCOMPARE(m_guion->textos(), QStringList{aviso});
        QCOMPARE(Fila(QStringLiteral("2"), codigo).section(QLatin1Char('|'), 0, 2), fila);
        QCOMPARE(Fila(QStringLiteral("2"), QStringLiteral("502")), QStringLiteral("<ninguna>"));
        QCOMPARE(Cantidad(), antes);
        QCOMPARE(prueba::Filas(*m_base, QStringLiteral("SELECT * FROM NMT_MEDICAMENTOSXMONODROGA")),
                 QStringLiteral("2|500|9|900|1|N"));
    }

    void cambioDeVentana()
    {
        frmMedicamentos *f = Registro();
        QVERIFY(f);
        f->txtCodigo->setText(QStringLiteral("777"));
        f->TxtDescripcion->setText(QStringLiteral("A MEDIO ESCRIBIR"));
        auto &otra = Formulario<Otra>();
        QVERIFY(otra.Show());
        QCoreApplication::processEvents();
        f->Activar();
        QCoreApplication::processEvents();
        QCOMPARE(f->txtCodigo->text(), QStringLiteral("777"));
        QCOMPARE(f->TxtDescripcion->text(), QStringLiteral("A MEDIO ESCRIBIR"));
        otra.Unload();
    }

    void activo()
    {
        frmMedicamentos *f = Registro();
        QVERIFY(f);
        frmMedicamentosBusqueda *b = BuscarDesde(f, QStringLiteral("aspirinet"));
        b->LstMedicamentos->setListIndex(0);
        b->cmdEditar->click();
        prueba::Vaciar();
        // A deleted row: shown, locked, and Aceptar does nothing.
        QVERIFY(!f->chkActivo->isChecked());
        QVERIFY(!f->txtCodigo->isEnabled());
        f->cmdAceptar->click();
        QCOMPARE(m_guion->cantidad(), 0);
        QCOMPARE(Fila(QStringLiteral("2"), QStringLiteral("200")), QStringLiteral("ASPIRINETA|5 COMP|0|<nulo>"));
        // The search's Nuevo starts a new medicine, ticked, that saves.
        b = BuscarDesde(f, QString());
        b->cmdNuevo->click();
        prueba::Vaciar();
        QCOMPARE(f->Caption(), QStringLiteral("Nuevo Medicamento"));
        QVERIFY(f->chkActivo->isChecked());
        QVERIFY(f->txtCodigo->isEnabled());
        QVERIFY(f->TxtDescripcion->text().isEmpty());
        f->txtCodigo->setText(QStringLiteral("600"));
        f->TxtDescripcion->setText(QStringLiteral("AMOXICILINA"));
        f->txtPresentacion->setText(QStringLiteral("8 COMP"));
        f->cmdAceptar->click();
        QCOMPARE(m_guion->cantidad(), 0);
        QCOMPARE(Fila(QStringLiteral("2"), QStringLiteral("600")), QStringLiteral("AMOXICILINA|8 COMP|1|<nulo>"));
    }

    void buscar_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("filas");
        const QString a050 = QStringLiteral("2|050|ASPIRINA|10 COMP|Si");
        const QString a100 = QStringLiteral("2|100|ASPIRINA|20 COMP|Si");
        const QString a200 = QStringLiteral("2|200|ASPIRINETA|5 COMP|No");
        const QString a400 = QStringLiteral("2|400|ASP%X|1 FCO|Si");
        QTest::newRow("asp") << "asp" << QStringList{a050, a100, a200, a400};
        QTest::newRow("con blancos") << "  ASPIRINA " << QStringList{a050, a100};
        QTest::newRow("porcentaje literal") << "asp%" << QStringList{a400};
        QTest::newRow("guion bajo literal") << "_sp" << QStringList{};
        QTest::newRow("comilla") << "a'b" << QStringList{};
        QTest::newRow("barra") << "asp\\" << QStringList{};
    }

    void buscar()
    {
        QFETCH(QString, texto);
        QFETCH(QStringList, filas);
        QVERIFY(AbrirVentana(QStringLiteral("frmMedicamentosBusqueda")));
        auto *b = FormularioExistente<frmMedicamentosBusqueda>();
        b->TxtDescripcion->setText(texto);
        b->CmdBuscar->click();
        QCOMPARE(m_guion->cantidad(), 0);
        QCOMPARE(Grilla_(b->flgMedicamentos), filas);
        QStringList nombres;
        for (const QString &f : filas)
            nombres << f.section(QLatin1Char('|'), 2, 2);
        QCOMPARE(Lista_(b->LstMedicamentos), nombres);
    }

    void buscarVacio()
    {
        QVERIFY(AbrirVentana(QStringLiteral("frmMedicamentosBusqueda")));
        auto *b = FormularioExistente<frmMedicamentosBusqueda>();
        b->CmdBuscar->click();
        QCOMPARE(b->LstMedicamentos->ListCount(), 6);
        b->TxtDescripcion->setText(QStringLiteral("ibu"));
        b->CmdBuscar->click();
        QCOMPARE(Lista_(b->LstMedicamentos), QStringList{QStringLiteral("IBUPROFENO")});
        b->TxtDescripcion->setText(QStringLiteral("  "));
        b->CmdBuscar->click();
        QCOMPARE(Lista_(b->LstMedicamentos), QStringList{QStringLiteral("IBUPROFENO")});
    }

    void presentaciones()
    {
        QVERIFY(AbrirVentana(QStringLiteral("frmMedicamentosBusqueda")));
        auto *b = FormularioExistente<frmMedicamentosBusqueda>();
        b->TxtDescripcion->setText(QStringLiteral("asp"));
        b->CmdBuscar->click();
        QCOMPARE(b->flgMedicamentos->RowSel(), 0);
        // The second ASPIRINA line is its "20 COMP" row.
        b->LstMedicamentos->setListIndex(1);
        QCOMPARE(b->flgMedicamentos->RowSel(), 2);
        QCOMPARE(Lista_(b->LstPresentacion), (QStringList{QStringLiteral("10 COMP"), QStringLiteral("20 COMP")}));
        b->LstPresentacion->setListIndex(0);
        QCOMPARE(b->flgMedicamentos->TextMatrix(b->flgMedicamentos->RowSel(), 1), QStringLiteral("050"));
        // Every row of the name deleted: no presentation.
        b->LstMedicamentos->setListIndex(2);
        QCOMPARE(b->LstPresentacion->ListCount(), 0);
        QCOMPARE(b->flgMedicamentos->RowSel(), 3);
    }

    // A presentation whose row is on a page not read yet: the pages come in
    // until it is found, and it is the row Editar takes.
    void presentacionMasAllaDeLaPagina()
    {
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "INSERT INTO MEDICAMENTOS (ni_codpresta, vch_codprestacion, vch_nombre, vch_presentacion, ni_activo) "
            "SELECT 2, LPAD(50 + seq, 3, '0'), 'ASPID', '1 FCO', 1 FROM seq_1_to_40")));
        prueba::PaginasDe paginas(1);
        frmMedicamentos *f = Registro();
        QVERIFY(f);
        frmMedicamentosBusqueda *b = BuscarDesde(f, QStringLiteral("asp"));
        QVERIFY(b);
        QVERIFY(b->LstMedicamentos->ListCount() < 40);
        b->LstMedicamentos->setListIndex(0);
        QCOMPARE(Lista_(b->LstPresentacion), (QStringList{QStringLiteral("10 COMP"), QStringLiteral("20 COMP")}));
        b->LstPresentacion->setListIndex(1);
        QCOMPARE(b->flgMedicamentos->TextMatrix(b->flgMedicamentos->RowSel(), 1), QStringLiteral("100"));
        b->cmdEditar->click();
        prueba::Vaciar();
        QCOMPARE(f->txtCodigo->text(), QStringLiteral("100"));
        QCOMPARE(f->txtPresentacion->text(), QStringLiteral("20 COMP"));
    }

    // The catalogue in pages of two: the first page at once, the list and its
    // selection grid row for row; End reads the rest in code order, and a
    // medicine beyond the first page shows its presentations and goes to the
    // record window.
    void paginas()
    {
        prueba::PaginasDe paginas(2);
        frmMedicamentos *f = Registro();
        QVERIFY(f);
        frmMedicamentosBusqueda *b = BuscarDesde(f, QString());
        QVERIFY(b);
        QCOMPARE(Lista_(b->LstMedicamentos), (QStringList{"ASPIRINA", "ASPIRINA"}));
        QCOMPARE(b->flgMedicamentos->Rows(), 3);
        b->LstMedicamentos->setFocus();
        QTest::keyClick(b->LstMedicamentos, Qt::Key_End);
        QCOMPARE(Lista_(b->LstMedicamentos),
                 (QStringList{"ASPIRINA", "ASPIRINA", "ASPIRINETA", "IBUPROFENO", "ASP%X", "DIPIRONA"}));
        QCOMPARE(Grilla_(b->flgMedicamentos).join(QLatin1Char(';')),
                 QStringLiteral("2|050|ASPIRINA|10 COMP|Si;2|100|ASPIRINA|20 COMP|Si;2|200|ASPIRINETA|5 COMP|No;"
                                "2|300|IBUPROFENO|10 COMP|Si;2|400|ASP%X|1 FCO|Si;2|500|DIPIRONA|1 AMP|Si"));
        QCOMPARE(b->LstMedicamentos->ListIndex(), 5);
        b->LstMedicamentos->setListIndex(4);
        QCOMPARE(b->flgMedicamentos->RowSel(), 5);
        QCOMPARE(Lista_(b->LstPresentacion), QStringList{QStringLiteral("1 FCO")});
        b->cmdEditar->click();
        prueba::Vaciar();
        QVERIFY(!FormularioExistente<frmMedicamentosBusqueda>());
        QCOMPARE(f->txtCodigo->text(), QStringLiteral("400"));
        QCOMPARE(f->TxtDescripcion->text(), QStringLiteral("ASP%X"));
        QCOMPARE(f->txtPresentacion->text(), QStringLiteral("1 FCO"));
    }

    void eliminar()
    {
        QVERIFY(AbrirVentana(QStringLiteral("frmMedicamentosBusqueda")));
        auto *b = FormularioExistente<frmMedicamentosBusqueda>();
        b->TxtDescripcion->setText(QStringLiteral("asp"));
        b->CmdBuscar->click();
        // Nothing chosen.
        b->cmdEliminar->click();
        b->cmdEditar->click();
        QCOMPARE(m_guion->textos(), QStringList(2, QStringLiteral("Debe seleccionar un item de la lista")));
        // A deleted row: told, nothing asked.
        m_guion->limpiar();
        b->LstMedicamentos->setListIndex(2);
        b->cmdEliminar->click();
        QCOMPARE(m_guion->textos(), QStringList{QStringLiteral("El registro ya ha sido eliminado en forma lógica.")});
        // Answered No: nothing changes, nothing stays chosen.
        m_guion->limpiar();
        b->LstMedicamentos->setListIndex(1);
        m_guion->responder(vbNo);
        b->cmdEliminar->click();
        QCOMPARE(m_guion->textos(),
                 QStringList{QStringLiteral("Está por eliminar el MEDICAMENTO: 100. ¿Desea continuar?")});
        QCOMPARE(b->Caption(), QStringLiteral("Eliminar MEDICAMENTOS"));
        QCOMPARE(b->flgMedicamentos->RowSel(), 0);
        QCOMPARE(Fila(QStringLiteral("2"), QStringLiteral("100")), QStringLiteral("ASPIRINA|20 COMP|1|<nulo>"));
        // Yes: that one row is deactivated today and stays listed.
        m_guion->limpiar();
        b->LstMedicamentos->setListIndex(1);
        m_guion->responder(vbYes);
        b->cmdEliminar->click();
        QCOMPARE(m_guion->cantidad(), 1);
        QCOMPARE(Fila(QStringLiteral("2"), QStringLiteral("100")), QStringLiteral("ASPIRINA|20 COMP|0|1"));
        QCOMPARE(Fila(QStringLiteral("2"), QStringLiteral("050")), QStringLiteral("ASPIRINA|10 COMP|1|<nulo>"));
        QCOMPARE(b->flgMedicamentos->TextMatrix(2, 4), QStringLiteral("No"));
        QCOMPARE(b->LstMedicamentos->ListCount(), 4);
        // One the list still shows active, deactivated at another
        // workstation meanwhile: told it was deleted already, its date as
        // that workstation left it, the list read again.
        QVERIFY(m_base->ejecutarSql(QStringLiteral("UPDATE MEDICAMENTOS SET ni_activo = 0, DA_TIMESTAMP = "
                                                   "'2001-01-01' WHERE vch_codprestacion = '050'")));
        m_guion->limpiar();
        b->LstMedicamentos->setListIndex(0);
        QCOMPARE(b->flgMedicamentos->TextMatrix(1, 4), QStringLiteral("Si"));
        m_guion->responder(vbYes);
        b->cmdEliminar->click();
        QCOMPARE(m_guion->textos().mid(1), QStringList{MensajeRegistroInactivo()});
        QCOMPARE(prueba::ValorUnico(*AbrirConexion(m_base->cadenaConexion()),
                                    QStringLiteral("SELECT DA_TIMESTAMP FROM MEDICAMENTOS WHERE "
                                                   "vch_codprestacion = '050'")),
                 QStringLiteral("01/01/2001"));
        QCOMPARE(b->flgMedicamentos->TextMatrix(1, 4), QStringLiteral("No"));
    }

    // Medicine 100's deletion whose COMMIT was cut and whose fate was left
    // unknown (see ProbarBorradoIncierto): found stored, the next Eliminar of
    // that row is told so without the question, and the list shows it
    // deleted as after its own deletion; not stored, the question comes
    // again and the row is deleted once. The other medicines stay as they
    // were.
    void eliminarTrasDestinoIncierto_data()
    {
        QTest::addColumn<bool>("otraVez");
        QTest::newRow("row left chosen") << false;
        QTest::newRow("row chosen again") << true;
    }
    void eliminarTrasDestinoIncierto()
    {
        // otraVez: the clerk clicks the same row again before Eliminar; the
        // presentations list then holds another choice, and the deletion is
        // the same all the same (that of the row's key).
        QFETCH(bool, otraVez);
        prueba::GuardadoCortado c;
        c.preparar = [this] { return m_base->ejecutarSql(kCatalogo); };
        c.abrirYTipear = [] {
            if (!AbrirVentana(QStringLiteral("frmMedicamentosBusqueda")))
                return false;
            auto *b = FormularioExistente<frmMedicamentosBusqueda>();
            b->TxtDescripcion->setText(QStringLiteral("asp"));
            b->CmdBuscar->click();
            return b->LstMedicamentos->ListCount() == 4;
        };
        c.ventana = [] { return FormularioExistente<frmMedicamentosBusqueda>(); };
        c.aceptar = [otraVez] {
            auto *b = FormularioExistente<frmMedicamentosBusqueda>();
            if (otraVez || b->LstMedicamentos->ListIndex() != 1)
                b->LstMedicamentos->setListIndex(1);
            b->cmdEliminar->click();
        };
        c.registro = [this] { return Fila(QStringLiteral("2"), QStringLiteral("100")); };
        c.esperado = QStringLiteral("ASPIRINA|20 COMP|0|1");
        c.resto = [this] {
            return prueba::Filas(*m_base, QStringLiteral("SELECT * FROM MEDICAMENTOS WHERE vch_codprestacion <> '100' "
                                                         "ORDER BY 1, 2"));
        };
        prueba::ProbarBorradoIncierto(*m_base, c,
                                      QStringLiteral("Está por eliminar el MEDICAMENTO: 100. ¿Desea continuar?"));
    }

    // A medicine's save whose COMMIT a relay cuts
    // (see ProbarGuardadoCortado and ProbarDestinoIncierto): a new one (555,
    // NUEVA) and medicine 300 renamed (IBUPROFENO FORTE). Stored, the window
    // looks as after its own save and nothing is stored twice; not stored,
    // nothing is written and the next Aceptar stores it once; left unknown,
    // the next save learns it first. The other medicines stay as they were.
    void guardadoCortado_data() { prueba::NuevoYEditado(); }
    void guardadoCortado()
    {
        QFETCH(bool, nuevo);
        const QString nombre = nuevo ? QStringLiteral("NUEVA") : QStringLiteral("IBUPROFENO FORTE");
        const QString otro = QStringLiteral("OTRA");
        prueba::GuardadoCortado c;
        c.preparar = [this] { return m_base->ejecutarSql(kCatalogo); };
        c.abrirYTipear = [this, nuevo, nombre] {
            frmMedicamentos *f = Registro();
            if (!f)
                return false;
            if (!nuevo) {
                frmMedicamentosBusqueda *b = BuscarDesde(f, QStringLiteral("ibu"));
                if (!b)
                    return false;
                b->LstMedicamentos->setListIndex(0);
                b->cmdEditar->click();
                prueba::Vaciar();
                if (f->txtCodigo->text() != QLatin1String("300"))
                    return false;
            } else {
                f->txtCodigo->setText(QStringLiteral("555"));
                f->txtPresentacion->setText(QStringLiteral("1 AMP"));
            }
            f->TxtDescripcion->setText(nombre);
            return true;
        };
        c.ventana = [] { return FormularioExistente<frmMedicamentos>(); };
        c.aceptar = [] { FormularioExistente<frmMedicamentos>()->cmdAceptar->click(); };
        c.registro = [this, nombre, otro] {
            return prueba::Filas(*m_base, QStringLiteral("SELECT vch_codprestacion, vch_nombre, vch_presentacion, "
                                                         "ni_activo FROM MEDICAMENTOS WHERE vch_nombre IN ('%1', "
                                                         "'%2') ORDER BY 1, 2")
                                              .arg(nombre, otro));
        };
        c.esperado = nuevo ? QStringLiteral("555|NUEVA|1 AMP|1") : QStringLiteral("300|IBUPROFENO FORTE|10 COMP|1");
        c.resto = [this, nuevo] {
            return prueba::Filas(*m_base, QStringLiteral("SELECT * FROM MEDICAMENTOS WHERE vch_codprestacion %1 "
                                                         "ORDER BY 1, 2")
                                              .arg(nuevo ? QStringLiteral("NOT IN ('555', '556')")
                                                         : QStringLiteral("<> '300'"))) +
                   QLatin1Char('\n') + prueba::Filas(*m_base, QStringLiteral("SELECT * FROM MEDICACION ORDER BY 1"));
        };
        c.tipearOtro = [otro, nuevo] {
            frmMedicamentos *f = FormularioExistente<frmMedicamentos>();
            f->TxtDescripcion->setText(otro);
            if (nuevo)
                f->txtCodigo->setText(QStringLiteral("556"));
        };
        // Edited, the same record typed over: the second name is what stands.
        c.Otro(nuevo, QStringLiteral("555|NUEVA|1 AMP|1;556|OTRA|1 AMP|1"), QStringLiteral("556|OTRA|1 AMP|1"),
               QStringLiteral("300|OTRA|10 COMP|1"));
        m_guion.reset();
        prueba::ProbarGuardadoYDestino(*m_base, c);
        m_guion = std::make_unique<prueba::GuionMensajes>();
    }

    // A code change whose COMMIT is cut: its answer lost, the window goes on
    // as after the save and the medicine is under its new code once; the
    // COMMIT lost, it is under the old one and the window keeps what was
    // typed. The other medicines stay as they were.
    void cambioDeClaveCommitCortado()
    {
        prueba::GuardadoCortado c;
        c.preparar = [this] { return m_base->ejecutarSql(kCatalogo); };
        c.abrirYTipear = [this] {
            frmMedicamentos *f = Registro();
            if (!f)
                return false;
            frmMedicamentosBusqueda *b = BuscarDesde(f, QStringLiteral("asp%x"));
            if (!b || b->LstMedicamentos->ListCount() != 1)
                return false;
            b->LstMedicamentos->setListIndex(0);
            b->cmdEditar->click();
            prueba::Vaciar();
            f->txtCodigo->setText(QStringLiteral("401"));
            return true;
        };
        c.ventana = [] { return FormularioExistente<frmMedicamentos>(); };
        c.aceptar = [] { FormularioExistente<frmMedicamentos>()->cmdAceptar->click(); };
        c.registro = prueba::Lectura(*m_base, QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('|', ni_codpresta, "
                                                             "vch_codprestacion, vch_nombre, ni_activo)) FROM "
                                                             "MEDICAMENTOS WHERE vch_nombre = 'ASP%X' AND "
                                                             "vch_codprestacion = '401'"));
        c.esperado = QStringLiteral("2|401|ASP%X|1");
        c.resto = [this] {
            return prueba::Filas(*m_base, QStringLiteral("SELECT * FROM MEDICAMENTOS WHERE vch_nombre <> 'ASP%X' "
                                                         "ORDER BY 1, 2")) +
                   QLatin1Char('/') + prueba::Filas(*m_base, QStringLiteral("SELECT COUNT(*) FROM MEDICAMENTOS"));
        };
        prueba::ProbarGuardadoCortado(*m_base, c);
    }

    // The catalogue's load stores the code a code change types while that
    // change runs, as the load does: the key row held, then the stored rows
    // it meets (the edited one among them) and its insert. The change waits
    // for the key row, neither side deadlocks, and it is refused with "Ya
    // existe": the medicine stays under its code, the load's row once.
    void cambioDeClaveContraLaCarga()
    {
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "INSERT INTO MEDICAMENTOS (ni_codpresta, vch_codprestacion, vch_nombre, vch_presentacion, ni_activo) "
            "VALUES (2, '730', 'REVCARRERA', '1 AMP', 1)")));
        const QString resto = prueba::Filas(*m_base, QStringLiteral("SELECT * FROM MEDICAMENTOS WHERE "
                                                                    "vch_codprestacion NOT IN ('730', '731') "
                                                                    "ORDER BY 1, 2"));
        frmMedicamentos *f = Registro();
        QVERIFY(f);
        QVERIFY(EditarHallado(f, QStringLiteral("revcarrera")));
        m_guion->limpiar();
        f->txtCodigo->setText(QStringLiteral("731"));
        {
            prueba::CarreraDeCerrojos carrera(m_base->cadenaConexion(), [&](Conexion &con, const auto &retener) {
                con.BloquearClave(QStringLiteral("MEDICAMENTOS"));
                retener();
                con.LeerBloqueadas({{QStringLiteral("SELECT vch_codprestacion FROM MEDICAMENTOS WHERE ni_codpresta "
                                                    "= ? AND vch_codprestacion IN ('730', '731')"),
                                     {2},
                                     true}});
                con.Ejecutar(QStringLiteral("INSERT INTO MEDICAMENTOS (ni_codpresta, vch_codprestacion, vch_nombre, "
                                            "vch_presentacion, ni_activo) VALUES (2, '731', 'CARGADO', '2 AMP', 1)"));
                return true;
            });
            QVERIFY(carrera.Correr([&] { f->cmdAceptar->click(); }));
            QVERIFY(carrera.OtraGuardo());
            QVERIFY2(carrera.UnaVezCadaUna(), qPrintable(carrera.Veces()));
        }
        QCOMPARE(m_guion->textos(), QStringList{QStringLiteral("Ya existe ese MEDICAMENTO")});
        QCOMPARE(prueba::Filas(*m_base, QStringLiteral("SELECT vch_codprestacion, vch_nombre, ni_activo FROM "
                                                       "MEDICAMENTOS WHERE vch_codprestacion IN ('730', '731') "
                                                       "ORDER BY 1")),
                 QStringLiteral("730|REVCARRERA|1;731|CARGADO|1"));
        QCOMPARE(prueba::Filas(*m_base, QStringLiteral("SELECT * FROM MEDICAMENTOS WHERE vch_codprestacion NOT IN "
                                                       "('730', '731') ORDER BY 1, 2")),
                 resto);
    }

    void cerrarHabilitaElRegistro()
    {
        frmMedicamentos *f = Registro();
        QVERIFY(f);
        for (int boton = 0; boton < 3; ++boton) {
            frmMedicamentosBusqueda *b = BuscarDesde(f, QStringLiteral("asp"));
            QVERIFY(b);
            QVERIFY(!f->isEnabled());
            b->LstMedicamentos->setListIndex(0);
            (boton == 0 ? b->cmdCerrar : boton == 1 ? b->cmdNuevo : b->cmdEditar)->click();
            prueba::Vaciar();
            QVERIFY(!FormularioExistente<frmMedicamentosBusqueda>());
            QVERIFY(f->isEnabled());
        }
    }

    // A new medicine's checks of its name and presentation and of its code
    // run under the catalogue's key row, which every other workstation's new
    // medicine and the catalogue import wait for. Over a link, from the
    // request that takes that row to the COMMIT, the save spends the round
    // trips its insert needs: the key row with both checks, the insert, the
    // COMMIT. Measured on the window's second save (the first reads the
    // table's columns); the rows stored are the ones typed.
    void claveSoloParaLaInsercion()
    {
        const int antes = Cantidad();
        QList<qint64> bajoClave;
        {
            prueba::EnRelevo enRelevo(*m_base, QStringLiteral("VRDRED"));
            prueba::IdasBajoClave idas(enRelevo.relevo);
            frmMedicamentos *f = Registro();
            QVERIFY(f);
            for (int i = 0; i < 2; ++i) {
                idas.medir = i == 1;
                f->txtCodigo->setText(QStringLiteral("90%1").arg(i));
                f->TxtDescripcion->setText(QStringLiteral("NUEVA %1").arg(i));
                f->txtPresentacion->setText(QStringLiteral("1 AMP"));
                f->cmdAceptar->click();
            }
            idas.medir = false;
            bajoClave = idas.porTransaccion;
        }
        QCOMPARE(m_guion->textos(), QStringList());
        QCOMPARE(Cantidad(), antes + 2);
        QCOMPARE(Fila(QStringLiteral("2"), QStringLiteral("901")), QStringLiteral("NUEVA 1|1 AMP|1|<nulo>"));
        QCOMPARE(bajoClave.size(), 1);
        qInfo().noquote() << "round trips holding the key row:" << bajoClave.value(0);
        QVERIFY2(bajoClave.value(0) <= 3, qPrintable(QString::number(bajoClave.value(0))));
    }

    // The first new medicine, or the first edit of one, a workstation saves
    // after it starts holds the catalogue's key row for no more round trips
    // than its next one. A new one: the key row with both checks, the
    // insert, the COMMIT. Nothing the writes could have
    // made ready before (their statements, the table's columns) costs a
    // round trip while others wait for the key row.
    void primerGuardadoBajoClave_data()
    {
        QTest::addColumn<bool>("editar");
        QTest::addColumn<QStringList>("filas"); // each save's row as stored: type|code|name|presentation|active
        QTest::addColumn<qint64>("tope");
        QTest::newRow("alta") << false << QStringList{"2|950|REVISION 0|1 AMP|1", "2|951|REVISION 1|1 AMP|1"}
                              << qint64(3);
        // An edit that keeps its type and code (the name typed again) draws
        // no key, inserts nothing and has no key to test: it holds its own
        // row, and no key row at all (tope 0), which every new medicine and
        // the catalogue import wait for. Only an edit that changes the key
        // tests it under the row (and so takes it first, as the import does).
        QTest::newRow("edición que conserva la clave")
            << true << QStringList{"2|300|REVISION 0|10 COMP|1", "2|300|REVISION 1|10 COMP|1"} << qint64(0);
    }
    void primerGuardadoBajoClave()
    {
        QFETCH(bool, editar);
        QFETCH(QStringList, filas);
        QFETCH(qint64, tope);
        const int antes = Cantidad();
        const QString leer = QStringLiteral("SELECT CONCAT_WS('|', ni_codpresta, vch_codprestacion, vch_nombre, "
                                            "vch_presentacion, ni_activo) FROM MEDICAMENTOS WHERE vch_nombre = "
                                            "'REVISION %1'");
        QStringList guardadas;
        const QList<qint64> bajoClave = DosGuardadosMedidos(
            [&](frmMedicamentos *f, int i) {
                if (editar) {
                    QVERIFY(EditarHallado(f, i == 0 ? QStringLiteral("ibu") : QStringLiteral("rev")));
                    QCOMPARE(f->strAccion, QStringLiteral("Editar"));
                } else {
                    f->txtCodigo->setText(QStringLiteral("95%1").arg(i));
                    f->txtPresentacion->setText(QStringLiteral("1 AMP"));
                }
                f->TxtDescripcion->setText(QStringLiteral("REVISION %1").arg(i));
            },
            [&](int i) { guardadas << m_base->fila(leer.arg(i)).value(0).toString(); });
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(guardadas, filas);
        QCOMPARE(Cantidad(), antes + (editar ? 0 : 2));
        PRIMERO_NO_MAS_QUE_SEGUNDO(bajoClave, tope);
    }

    // An edit that gives a medicine another code holds the catalogue's key
    // row, which new medicines and the catalogue import wait for, only for
    // the request taking it (with the edited row, the new code's check and
    // the references to the row), the update and the COMMIT. Each edit
    // stores the code typed; nothing else changes.
    void edicionQueCambiaLaClave()
    {
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "INSERT INTO MEDICAMENTOS (ni_codpresta, vch_codprestacion, vch_nombre, vch_presentacion, ni_activo) "
            "VALUES (2, '710', 'REVCLAVE A', '1 AMP', 1), (2, '711', 'REVCLAVE B', '1 AMP', 1)")));
        const int antes = Cantidad();
        const QList<qint64> bajoClave = DosGuardadosMedidos([this](frmMedicamentos *f, int i) {
            QVERIFY(EditarHallado(f, i == 0 ? QStringLiteral("revclave a") : QStringLiteral("revclave b")));
            QCOMPARE(f->strAccion, QStringLiteral("Editar"));
            f->txtCodigo->setText(QStringLiteral("72%1").arg(i));
        });
        if (QTest::currentTestFailed())
            return;
        auto con = AbrirConexion(m_base->cadenaConexion());
        QCOMPARE(prueba::FilaComoTexto(*con, QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('|', ni_codpresta, "
                                                            "vch_codprestacion, vch_nombre, ni_activo) ORDER BY "
                                                            "vch_nombre SEPARATOR ' / ') FROM MEDICAMENTOS WHERE "
                                                            "vch_nombre LIKE 'REVCLAVE%'")),
                 QStringLiteral("2|720|REVCLAVE A|1 / 2|721|REVCLAVE B|1"));
        QCOMPARE(Cantidad(), antes);
        QCOMPARE(Fila(QStringLiteral("2"), QStringLiteral("300")), QStringLiteral("IBUPROFENO|10 COMP|1|<nulo>"));
        PRIMERO_NO_MAS_QUE_SEGUNDO(bajoClave, 3);
    }

    // A medication entry or a monodrug link that another workstation saves
    // while a code change runs, as those saves do: the medicine's row held in
    // share mode, then the insert. Committed just before the request that
    // takes the key row, it is counted: the change is refused and the entry
    // kept. Begun just before the UPDATE, it waits for the change and then
    // finds its medicine gone: nothing names the old code.
    void cambioDeClaveConReferenciaAjena_data()
    {
        QTest::addColumn<bool>("antesDeLaClave");
        QTest::addColumn<QString>("insercion");
        QTest::addColumn<QString>("tabla");
        const QString medicacion =
            QStringLiteral("INSERT INTO MEDICACION (C_MEDICACION, NI_CODPRESTA, VCH_CODPRESTACION, N_TIPOMEDICACION, "
                           "Q_DOSIS, F_FECHA_MEDICACION, D_HORA_MEDICACION, N_ACTIVO) VALUES (7, 2, '730', 1, 1, "
                           "'2024-03-02', '09:00', 1)");
        const QString monodroga =
            QStringLiteral("INSERT INTO NMT_MEDICAMENTOSXMONODROGA VALUES (2, '730', 9, '900', 1, NULL)");
        QTest::newRow("medication, before the key") << true << medicacion << "MEDICACION";
        QTest::newRow("monodrug, before the key") << true << monodroga << "NMT_MEDICAMENTOSXMONODROGA";
        QTest::newRow("medication, before the update") << false << medicacion << "MEDICACION";
        QTest::newRow("monodrug, before the update") << false << monodroga << "NMT_MEDICAMENTOSXMONODROGA";
    }
    void cambioDeClaveConReferenciaAjena()
    {
        QFETCH(bool, antesDeLaClave);
        QFETCH(QString, insercion);
        QFETCH(QString, tabla);
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "INSERT INTO MEDICAMENTOS (ni_codpresta, vch_codprestacion, vch_nombre, vch_presentacion, ni_activo) "
            "VALUES (2, '730', 'REVCARRERA', '1 AMP', 1)")));
        const QString otras = prueba::Filas(*m_base, QStringLiteral("SELECT * FROM MEDICACION ORDER BY 1")) + "/" +
                              prueba::Filas(*m_base, QStringLiteral("SELECT * FROM NMT_MEDICAMENTOSXMONODROGA ORDER BY 1, 2"));
        const QString cadena = m_base->cadenaConexion();
        std::atomic<bool> otraGuardo{false};
        auto otraEstacion = [&] {
            auto otra = AbrirConexion(cadena);
            otraGuardo = EjecutarGuardado(*otra, [&] {
                const QList<QVariantList> leidas = otra->LeerBloqueadas(
                    {{QStringLiteral("SELECT ni_codpresta FROM MEDICAMENTOS WHERE ni_codpresta = ? AND "
                                     "vch_codprestacion = ? AND ni_activo = 1"),
                      {2, QStringLiteral("730")},
                      true}});
                if (leidas.value(0).isEmpty())
                    return false;
                otra->Ejecutar(insercion);
                return true;
            });
        };
        QThread *principal = QThread::currentThread();
        bool claveVista = false;
        bool hecho = false;
        std::vector<std::unique_ptr<QThread>> hilos;
        Conexion::FijarTrazaDelPrograma([&](const QString &texto) {
            if (QThread::currentThread() != principal || hecho)
                return;
            const bool pedido = texto.contains(QLatin1String("CLAVES_BLOQUEO"));
            claveVista = claveVista || pedido;
            const bool momento = antesDeLaClave ? pedido
                                                : claveVista && texto.startsWith(QLatin1String("UPDATE MEDICAMENTOS"));
            if (!momento)
                return;
            hecho = true;
            std::unique_ptr<QThread> hilo(QThread::create(otraEstacion));
            hilo->start();
            // Waiting for this save's row lock, the other goes on after it.
            hilo->wait(antesDeLaClave ? 15000 : 1500);
            hilos.push_back(std::move(hilo));
        });
        const auto soltar = qScopeGuard([&] {
            Conexion::FijarTrazaDelPrograma({});
            for (auto &h : hilos)
                h->wait();
        });
        frmMedicamentos *f = Registro();
        QVERIFY(f);
        QVERIFY(EditarHallado(f, QStringLiteral("revcarrera")));
        QCOMPARE(f->txtCodigo->text(), QStringLiteral("730"));
        m_guion->limpiar();
        f->txtCodigo->setText(QStringLiteral("731"));
        f->cmdAceptar->click();
        Conexion::FijarTrazaDelPrograma({});
        for (auto &h : hilos)
            QVERIFY(h->wait(60000));
        QVERIFY(hecho);
        QCOMPARE(bool(otraGuardo), antesDeLaClave);
        const QString nombran = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = '730'")
                                    .arg(tabla, tabla == QLatin1String("MEDICACION") ? "VCH_CODPRESTACION"
                                                                                     : "VCH_CODPRESTACION_MED");
        if (antesDeLaClave) {
            QCOMPARE(m_guion->textos(),
                     QStringList{QStringLiteral("No se puede cambiar el Tipo ni el Código de un MEDICAMENTO "
                                                "registrado en la medicación o en sus monodrogas.")});
            QCOMPARE(Fila(QStringLiteral("2"), QStringLiteral("730")).section(QLatin1Char('|'), 0, 2),
                     QStringLiteral("REVCARRERA|1 AMP|1"));
            QCOMPARE(Fila(QStringLiteral("2"), QStringLiteral("731")), QStringLiteral("<ninguna>"));
            QCOMPARE(prueba::Filas(*m_base, nombran), QStringLiteral("1"));
        } else {
            QCOMPARE(m_guion->textos(), QStringList());
            QCOMPARE(Fila(QStringLiteral("2"), QStringLiteral("730")), QStringLiteral("<ninguna>"));
            QCOMPARE(Fila(QStringLiteral("2"), QStringLiteral("731")).section(QLatin1Char('|'), 0, 2),
                     QStringLiteral("REVCARRERA|1 AMP|1"));
            QCOMPARE(prueba::Filas(*m_base, nombran), QStringLiteral("0"));
        }
        // What other saves stored before stays.
        const QString despues =
            prueba::Filas(*m_base, QStringLiteral("SELECT * FROM MEDICACION WHERE C_MEDICACION <> 7 ORDER BY 1")) + "/" +
            prueba::Filas(*m_base, QStringLiteral("SELECT * FROM NMT_MEDICAMENTOSXMONODROGA WHERE "
                                                  "VCH_CODPRESTACION_MED <> '730' ORDER BY 1, 2"));
        QCOMPARE(despues, otras);
    }
};

QTEST_MAIN(TestMedicamentos)
#include "test_medicamentos.moc"
