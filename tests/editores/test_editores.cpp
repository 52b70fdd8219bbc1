#include "services/ambulatory/editoresambulatorio.h"
#include "services/ambulatory/frmdiagnosticosabm.h"
#include "services/ambulatory/frmpracticasrealizadasabm.h"
#include "services/ambulatory/frmpracticassolicitadasabm.h"
#include "services/ambulatory/frmprestacionesambulatorioabm.h"

#include "beneficiaries/copiaafiliado.h"
#include "beneficiaries/ventanasbeneficiarios.h"
#include "core/conexion.h"
#include "core/mensajes.h"
#include "core/registroleido.h"
#include "core/ui/cajamascara.h"
#include "core/ui/cajatexto.h"
#include "core/ui/combo.h"
#include "core/ui/grilla.h"
#include "core/ui/tablascodigo.h"
#include "core/valores.h"
#include "security/permisos.h"
#include "services/shared/grilladetalle.h"
#include "tests/support/arranque.h"
#include "tests/support/basedeprueba.h"
#include "tests/support/commitcortado.h"
#include "tests/support/guion.h"
#include "tests/support/sinpermiso.h"
#include "tests/support/ventanas.h"

#include <QDir>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QToolButton>
#include <QtTest>
#include <atomic>
#include <functional>
#include <optional>
#include <thread>

using namespace vrd;

namespace {

// Visit 10 of provider 5 on 01/03/2024; visit 11 of the same provider holds
// rows that no save of visit 10 may touch. Diagnosis "A010" sorts before
// "A01" in the catalogue's key. Practices: module 100 (linked and active:
// 420101, 420102), module 200 (linked, inactive: 660001), 770001 in no
// module, 880001 of another kind. Modality ids do not follow name order:
// "Afiliado Propio" 1, "Ambulatoria" 3, "Por orden de Prestacion" 2.
const QString kFixture = QStringLiteral(
    "DELETE FROM AMBULATORIO; DELETE FROM REL_DIAGNOSTICOSXAMBULATORIO;"
    "DELETE FROM REL_PRACTICASREALIZADASXAMBULATORIO; DELETE FROM REL_PRACTICASSOLICITADASXAMBULATORIO;"
    "DELETE FROM DIAGNOSTICO; DELETE FROM PRACTICA; DELETE FROM REL_PRACTICASXMODULO;"
    "DELETE FROM REL_MODULOSXPRESTADOR; DELETE FROM MODALIDAD_PRESTACION;"
    "INSERT INTO AMBULATORIO VALUES (10, NULL, 5, 1, 1, '2024-03-01', NULL, NULL, 1, NULL, NULL, "
    "'600000000001', '00', 1), (11, NULL, 5, 1, 1, '2024-03-01', NULL, NULL, 1, NULL, NULL, "
    "'600000000001', '01', 1);"
    "INSERT INTO DIAGNOSTICO (NI_CODDIAGNO, VCH_CODDIAGNOSTICO, VCH_DESCRIPDIAGNOSTICO) VALUES "
    "(0, 'A010', 'FIEBRE TIFOIDEA'), (1, 'A01', 'FIEBRE'), (1, 'B02', 'TOS'), (1, 'C03', 'GRIPE');"
    "INSERT INTO PRACTICA (NI_CODPRESTA, VCH_CODPRESTACION, VCH_DESCRIPPRESTACION) VALUES "
    "(1, '420101', 'CONSULTA'), (1, '420102', 'CONSULTA URGENTE'), (1, '660001', 'HEMOGRAMA'),"
    "(1, '770001', 'RADIOGRAFIA'), (2, '880001', 'OTRO TIPO');"
    "INSERT INTO REL_PRACTICASXMODULO (ID_MODULO_NOMEN, VCH_CODPRESTACION) VALUES "
    "(100, '420101'), (100, '420102'), (200, '660001');"
    "INSERT INTO REL_MODULOSXPRESTADOR (C_PRESTADOR, ID_MODULO_NOMEN, N_ACTIVO) VALUES (5, 100, 1), (5, 200, 0);"
    "INSERT INTO MODALIDAD_PRESTACION (id_modalidad_presta, vch_nombre, ni_activo) VALUES "
    "(1, 'Afiliado Propio', 1), (2, 'Por orden de Prestacion', 1), (3, 'Ambulatoria', 1);"
    "INSERT INTO REL_DIAGNOSTICOSXAMBULATORIO VALUES (11, 1, 'A01', 1, 1);"
    "INSERT INTO REL_PRACTICASSOLICITADASXAMBULATORIO VALUES (11, 1, '420101', '2024-03-01', 1, 1);"
    "INSERT INTO REL_PRACTICASREALIZADASXAMBULATORIO VALUES (11, 1, '420101', '2024-03-01 10:00', 1, 1, 1, '');");

const QString kPregunta = QStringLiteral("Esta seguro que desea que el nuevo diagnostico principal sea este?!");
const QString kUnaPrincipal = QStringLiteral("No puede tener mas de un diagnóstico principal");

// Chooses the entry with that code after a search by code (or types it).
void Elegir(ParCodigo *par, const QString &codigo)
{
    par->cboCodigo()->setText(codigo);
    par->ArmarCombo(0);
    for (int i = 0; i < par->cboCodigo()->ListCount(); ++i)
        if (par->cboCodigo()->List(i) == codigo) {
            par->cboCodigo()->setListIndex(i);
            return;
        }
}

} // namespace

class TestEditores : public QObject {
    Q_OBJECT

    std::unique_ptr<prueba::BaseDePrueba> m_base;
    QMainWindow m_principal;

    QString Filas(const QString &sql) const
    {
        auto con = AbrirConexion(m_base->cadenaConexion());
        QStringList filas;
        RecordsetPtr rs = con->Execute(sql);
        for (; !rs->Eof(); rs->MoveNext()) {
            QStringList c;
            for (int i = 0; i < rs->FieldCount(); ++i)
                c << rs->Fields(i).Texto();
            filas << c.join(QLatin1Char('|'));
        }
        return filas.join(QLatin1Char(';'));
    }
    QString Diagnosticos() const
    {
        return Filas(QStringLiteral("SELECT vch_coddiagnostico, m_tipo_diagnostico, ni_coddiagno FROM "
                                    "REL_DIAGNOSTICOSXAMBULATORIO WHERE c_ambulatorio = 10 ORDER BY 1"));
    }
    QString Solicitadas() const
    {
        return Filas(QStringLiteral("SELECT vch_codprestacion, f_fecha_practica, q_cantidad FROM "
                                    "REL_PRACTICASSOLICITADASXAMBULATORIO WHERE c_ambulatorio = 10 ORDER BY 1"));
    }
    QString Realizadas() const
    {
        return Filas(QStringLiteral(
            "SELECT vch_codprestacion, f_fecha_practica, q_cantidad, id_modalidad_presta, N_nro_orden FROM "
            "REL_PRACTICASREALIZADASXAMBULATORIO WHERE c_ambulatorio = 10 ORDER BY 1, 2"));
    }
    // What no save of visit 10 may change.
    QString OtraVisita() const
    {
        return Filas(QStringLiteral("SELECT vch_coddiagnostico, m_tipo_diagnostico FROM REL_DIAGNOSTICOSXAMBULATORIO "
                                    "WHERE c_ambulatorio = 11")) +
               QLatin1Char(';') +
               Filas(QStringLiteral("SELECT vch_codprestacion, f_fecha_practica, q_cantidad FROM "
                                    "REL_PRACTICASSOLICITADASXAMBULATORIO WHERE c_ambulatorio = 11")) +
               QLatin1Char(';') +
               Filas(QStringLiteral("SELECT vch_codprestacion, f_fecha_practica, q_cantidad FROM "
                                    "REL_PRACTICASREALIZADASXAMBULATORIO WHERE c_ambulatorio = 11"));
    }

    // The visit window on visit 10, its grids read.
    frmPrestacionesAmbulatorioABM *Visita()
    {
        auto &f = Formulario<frmPrestacionesAmbulatorioABM>();
        if (!f.Cargar() || !f.Show())
            return nullptr;
        QCoreApplication::processEvents();
        f.intCodAmbulatorio = 10;
        f.strAccion = QStringLiteral("Editar");
        f.TxtFechaAtencion->setText(QStringLiteral("01/03/2024"));
        CargarComboModalidad(f.cboModPrestacion);
        f.cboModPrestacion->setListIndex(0);
        f.ConstruirGrillaDiagnostico();
        f.ConstruirGrillaPracticaR();
        f.ConstruirGrillaPracticaS();
        return &f;
    }
    template <class Editor>
    Editor *Nuevo(frmPrestacionesAmbulatorioABM *f, int tab)
    {
        f->cmdNuevoDetalle_Click(tab);
        QCoreApplication::processEvents();
        return FormularioExistente<Editor>();
    }
    template <class Editor>
    Editor *Editar(frmPrestacionesAmbulatorioABM *f, int tab, int fila)
    {
        f->Detalle(tab)->grilla()->setRow(fila);
        f->cmdEditarDetalle_Click(tab);
        QCoreApplication::processEvents();
        return FormularioExistente<Editor>();
    }
    // Visit 10's performed practice of 10:00, as a row another workstation
    // stores it.
    static QString RealizadaDeLasDiez()
    {
        return QStringLiteral("INSERT INTO REL_PRACTICASREALIZADASXAMBULATORIO VALUES "
                              "(10, 1, '420101', '2024-03-01 10:00', 1, 1, 1, '')");
    }
    // Visit 10 open on a relay, its practice of 10:00 moved to 11:00 in the
    // editor and accepted with the COMMIT's answer lost (stored), the fate
    // left unknown; the boxes scripted from the accept on. error: what went
    // otherwise, if anything.
    // The clerk's 8 after the window's own move of 10:00 to 11:00: stored
    // on his 11:00 with no box, or refused with the move's box and nothing
    // written; antes, the rows listed before his 11:00, untouched either way.
    // Empty when so; else the rows and boxes seen.
    QString OchoEnSuFilaORechazado(const QStringList &vistas, const QString &antes)
    {
        const QString filas = Realizadas();
        const bool seguida = vistas.isEmpty() && filas == antes + QStringLiteral("420101|01/03/2024 11:00:00|8|1|");
        const bool rechazada = vistas == QStringList{MensajeClaveCambiadaAntes()} &&
                               filas == antes + QStringLiteral("420101|01/03/2024 11:00:00|1|1|");
        return seguida || rechazada ? QString() : filas + QStringLiteral(": ") + vistas.join(QStringLiteral(" / "));
    }
    struct MovidaALasOnce {
        explicit MovidaALasOnce(TestEditores &t) : t(t), enRelevo(*t.m_base, QStringLiteral("VRDRED"))
        {
            f = t.Visita();
            // The clerk's 10:00, wherever the list shows it (a case may add
            // rows before it).
            int fila = -1;
            Grilla *g = f ? f->Detalle(1)->grilla() : nullptr;
            for (int r = 1; g && fila < 0 && r < g->Rows(); ++r)
                for (int c = 0; c < g->Cols(); ++c)
                    if (g->TextMatrix(r, c).contains(QStringLiteral("10:00")))
                        fila = r;
            e = fila > 0 ? t.Editar<frmPracticasRealizadasABM>(f, 1, fila) : nullptr;
            if (!e) {
                error =
                    f ? QStringLiteral("the practice's editor did not open") : QStringLiteral("visit 10 did not open");
                return;
            }
            e->txtHoraIng->setText(QStringLiteral("11:00"));
            guion.emplace();
            error = prueba::DejarDestinoIncierto(*guion, enRelevo.relevo, [this] { e->cmdAceptar->click(); });
        }
        // The clerk leaves the editor; true once it is gone.
        bool cerrarEditor()
        {
            e->cmdCancelar->click();
            prueba::Vaciar();
            return !FormularioExistente<frmPracticasRealizadasABM>();
        }
        // The clerk leaves the editor, then another workstation stores its
        // own practice at 10:00, where the clerk's was.
        bool cerrarYOtraALasDiez() { return cerrarEditor() && t.m_base->ejecutarSql(t.RealizadaDeLasDiez()); }
        // From the list, row fila deleted (its question answered yes), or
        // opened again and accepted with quantity 8. vistas: the boxes
        // shown, the deletion's question left out. False: no editor opened.
        bool borrarOPonerOcho(bool borrar, int fila, QStringList *vistas)
        {
            if (borrar) {
                guion->responder(vbYes);
                f->Detalle(1)->grilla()->setRow(fila);
                f->Detalle(1)->Eliminar();
            } else {
                e = t.Editar<frmPracticasRealizadasABM>(f, 1, fila);
                if (!e)
                    return false;
                e->TxtCantidad->setText(QStringLiteral("8"));
                e->cmdAceptar->click();
            }
            prueba::Vaciar();
            *vistas = guion->textos();
            if (borrar && !vistas->isEmpty())
                vistas->removeFirst();
            return true;
        }
        TestEditores &t;
        prueba::EnRelevo enRelevo;
        std::optional<prueba::GuionMensajes> guion;
        frmPrestacionesAmbulatorioABM *f = nullptr;
        frmPracticasRealizadasABM *e = nullptr;
        QString error;
    };
    // The grid row whose first column holds the code (and column 2 begins with cuando).
    static int Fila(Grilla *g, const QString &codigo, const QString &cuando = QString())
    {
        for (int r = 1; r < g->Rows(); ++r)
            if (g->TextMatrix(r, 0) == codigo && g->TextMatrix(r, 2).startsWith(cuando))
                return r;
        return -1;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_base = std::make_unique<prueba::BaseDePrueba>(QStringLiteral("editores"), prueba::OpcionesBase{true});
        QVERIFY2(m_base->ok(), qPrintable(m_base->error()));
        QVERIFY(prueba::AbrirPrincipal(m_principal));
        RegistrarVentanasBeneficiarios();
        RegistrarVentanasAmbulatorio();
    }

    void init()
    {
        QVERIFY(m_base->ejecutarSql(kFixture));
        prueba::ValoresDeUsuario1();
    }

    void cleanup()
    {
        QCOMPARE(OtraVisita(), QStringLiteral("A01|1;420101|01/03/2024|1;420101|01/03/2024 10:00:00|1"));
        CerrarTodasLasVentanas();
        prueba::Vaciar();
    }

    // ---- diagnoses ----

    void diagnosticos_data()
    {
        QTest::addColumn<QString>("previos"); // m_tipo_diagnostico by code
        QTest::addColumn<QString>("editar");  // code of the row edited; empty: Nuevo
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<bool>("principal");
        QTest::addColumn<int>("respuesta");
        QTest::addColumn<QStringList>("mensajes");
        QTest::addColumn<QString>("despues");
        QTest::addColumn<bool>("abierto");
        QTest::newRow("primera: principal sin pregunta") << ""
                                                         << ""
                                                         << "A01" << true << 0 << QStringList{} << "A01|1|1" << true;
        QTest::newRow("nueva principal, Si")
            << "A01:1"
            << ""
            << "B02" << true << int(vbYes) << QStringList{kPregunta} << "A01|2|1;B02|1|1" << true;
        QTest::newRow("nueva principal, No")
            << "A01:1"
            << ""
            << "B02" << true << int(vbNo) << QStringList{kPregunta, kUnaPrincipal} << "A01|1|1" << true;
        QTest::newRow("Si y un codigo que la visita tiene")
            << "A01:1,B02:2"
            << ""
            << "B02" << true << int(vbYes) << QStringList{kPregunta, QStringLiteral("Ya existe el diagnóstico")}
            << "A01|1|1;B02|2|1" << true;
        QTest::newRow("solo secundarias, No: principal igual")
            << "B02:2"
            << ""
            << "A01" << true << int(vbNo) << QStringList{kPregunta} << "A01|1|1;B02|2|1" << true;
        QTest::newRow("secundaria") << "A01:1"
                                    << ""
                                    << "B02" << false << 0 << QStringList{} << "A01|1|1;B02|2|1" << true;
        QTest::newRow("editar la principal, No: sigue principal")
            << "A01:1,B02:2"
            << "A01"
            << "C03" << true << int(vbNo) << QStringList{kPregunta} << "B02|2|1;C03|1|1" << false;
        QTest::newRow("editar la principal, Si")
            << "A01:1,B02:2"
            << "A01"
            << "A01" << true << int(vbYes) << QStringList{kPregunta} << "A01|1|1;B02|2|1" << false;
        QTest::newRow("secundaria a principal, Si")
            << "A01:1,B02:2"
            << "B02"
            << "B02" << true << int(vbYes) << QStringList{kPregunta} << "A01|2|1;B02|1|1" << false;
        QTest::newRow("secundaria a principal, No")
            << "A01:1,B02:2"
            << "B02"
            << "B02" << true << int(vbNo) << QStringList{kPregunta, kUnaPrincipal} << "A01|1|1;B02|2|1" << true;
        QTest::newRow("codigo sobre otro de la visita")
            << "A01:1,B02:2"
            << "B02"
            << "A01" << false << 0 << QStringList{QStringLiteral("Ya existe el diagnóstico")} << "A01|1|1;B02|2|1"
            << true;
        QTest::newRow("codigo y descripcion hostiles")
            << "A01:1"
            << ""
            << "A01' OR '1'='1" << false << 0 << QStringList{QStringLiteral("No existe el Diagnóstico")} << "A01|1|1"
            << true;
    }
    void diagnosticos()
    {
        QFETCH(QString, previos);
        QFETCH(QString, editar);
        QFETCH(QString, codigo);
        QFETCH(bool, principal);
        QFETCH(int, respuesta);
        QFETCH(QStringList, mensajes);
        QFETCH(QString, despues);
        QFETCH(bool, abierto);
        for (const QString &p : previos.split(QLatin1Char(','), Qt::SkipEmptyParts))
            QVERIFY(m_base->ejecutarSql(
                QStringLiteral("INSERT INTO REL_DIAGNOSTICOSXAMBULATORIO VALUES (10, 1, '%1', %2, 1)")
                    .arg(p.section(QLatin1Char(':'), 0, 0), p.section(QLatin1Char(':'), 1))));
        frmPrestacionesAmbulatorioABM *f = Visita();
        QVERIFY(f);
        prueba::GuionMensajes guion;
        frmDiagnosticosABM *e = editar.isEmpty() ? Nuevo<frmDiagnosticosABM>(f, 0)
                                                 : Editar<frmDiagnosticosABM>(f, 0, Fila(f->flgDiagnosticos, editar));
        QVERIFY(e);
        QVERIFY(!f->isEnabled());
        if (codigo.contains(QLatin1Char('\''))) {
            e->cboCodigo->setText(codigo);
            e->CboDescripcion->setText(codigo);
        } else if (codigo != editar) {
            Elegir(e->par, codigo);
        }
        QCOMPARE(e->cboCodigo->Text(), codigo);
        (principal ? e->OpPrincipal : e->OpSecundario)->setChecked(true);
        if (respuesta)
            guion.responder(respuesta);
        e->cmdAceptar->click();
        prueba::Vaciar();
        QCOMPARE(guion.textos(), mensajes);
        QCOMPARE(Diagnosticos(), despues);
        QCOMPARE(FormularioExistente<frmDiagnosticosABM>() != nullptr, abierto);
        QCOMPARE(f->isEnabled(), !abierto);
        // The grid follows what was stored.
        QCOMPARE(f->flgDiagnosticos->Rows() - 1, int(despues.split(QLatin1Char(';')).size()));
    }

    // Secundario needs a principal on the visit, and a principal being
    // edited cannot become secondary.
    void secundarioHabilitado()
    {
        frmPrestacionesAmbulatorioABM *f = Visita();
        prueba::GuionMensajes guion;
        auto *e = Nuevo<frmDiagnosticosABM>(f, 0);
        QVERIFY(!e->OpSecundario->isEnabled());
        QVERIFY(e->OpPrincipal->isChecked());
        Elegir(e->par, QStringLiteral("A01"));
        e->cmdAceptar->click();
        QCOMPARE(guion.cantidad(), 0);
        QVERIFY(e->OpSecundario->isEnabled());
        QCOMPARE(e->cboCodigo->Text(), QString());
        e->Unload();
        prueba::Vaciar();
        e = Editar<frmDiagnosticosABM>(f, 0, 1);
        QVERIFY(!e->OpSecundario->isEnabled());
        QVERIFY(e->OpPrincipal->isChecked());
    }

    // Editar shows and keeps the row's own code, not a longer one that the
    // prefix lookup may list first.
    void editarConservaElCodigo()
    {
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "INSERT INTO REL_DIAGNOSTICOSXAMBULATORIO VALUES (10, 1, 'A01', 1, 1), (10, 1, 'B02', 2, 1)")));
        frmPrestacionesAmbulatorioABM *f = Visita();
        prueba::GuionMensajes guion;
        auto *e = Editar<frmDiagnosticosABM>(f, 0, Fila(f->flgDiagnosticos, QStringLiteral("A01")));
        QCOMPARE(e->cboCodigo->Text(), QStringLiteral("A01"));
        QCOMPARE(e->CboDescripcion->Text(), QStringLiteral("FIEBRE"));
        guion.responder(vbNo);
        e->cmdAceptar->click();
        QCOMPARE(guion.textos(), QStringList{kPregunta});
        QCOMPARE(Diagnosticos(), QStringLiteral("A01|1|1;B02|2|1"));
    }

    // Another workstation stores a principal while the question is up: the
    // save ends, nothing written, one principal left.
    void principalMientrasLaPregunta()
    {
        QVERIFY(m_base->ejecutarSql(
            QStringLiteral("INSERT INTO REL_DIAGNOSTICOSXAMBULATORIO VALUES (10, 1, 'B02', 2, 1)")));
        frmPrestacionesAmbulatorioABM *f = Visita();
        prueba::GuionMensajes guion;
        auto *e = Nuevo<frmDiagnosticosABM>(f, 0);
        Elegir(e->par, QStringLiteral("A01"));
        guion.alMostrar = [this](const Mensaje &m) {
            if (m.texto == kPregunta)
                m_base->ejecutarSql(
                    QStringLiteral("INSERT INTO REL_DIAGNOSTICOSXAMBULATORIO VALUES (10, 1, 'C03', 1, 1)"));
        };
        guion.responder(vbYes);
        e->cmdAceptar->click();
        QCOMPARE(guion.textos(), (QStringList{kPregunta, kUnaPrincipal}));
        QCOMPARE(Diagnosticos(), QStringLiteral("B02|2|1;C03|1|1"));
    }

    // The principal being edited became a secondary elsewhere, another row the
    // principal, while the editor was open: No keeps one principal, Yes
    // takes the principal over.
    // The principal being edited became a secondary elsewhere, another row the
    // principal, while the editor was open: whatever the answer would have
    // been, the edit is refused before the question, the other
    // workstation's rows stay.
    void principalCambiadaEnOtraEstacion()
    {
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "INSERT INTO REL_DIAGNOSTICOSXAMBULATORIO VALUES (10, 1, 'A01', 1, 1), (10, 1, 'B02', 2, 1)")));
        frmPrestacionesAmbulatorioABM *f = Visita();
        prueba::GuionMensajes guion;
        auto *e = Editar<frmDiagnosticosABM>(f, 0, Fila(f->flgDiagnosticos, QStringLiteral("A01")));
        QVERIFY(e);
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "UPDATE REL_DIAGNOSTICOSXAMBULATORIO SET m_tipo_diagnostico = 3 - m_tipo_diagnostico WHERE c_ambulatorio = 10")));
        guion.responder(vbYes);
        e->cmdAceptar->click();
        QCOMPARE(guion.textos(), QStringList{MensajeRegistroModificado()});
        QCOMPARE(Diagnosticos(), QStringLiteral("A01|2|1;B02|1|1"));
    }

    // Every editor of a stored row, open while another workstation saves a
    // change of that row (or opened from a list read before that change):
    // the editor's save is refused with the message, writes nothing and
    // closes, its list rebuilt; opened again it shows and saves over the
    // other's change.
    void filaCambiadaEnOtraEstacion_data()
    {
        QTest::addColumn<bool>("listaVieja");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("fila");
        QTest::addColumn<QString>("otra");
        QTest::addColumn<QString>("despuesOtra");
        QTest::addColumn<QString>("alFinal");
        QTest::addColumn<QStringList>("mensajesAlFinal");
        // The diagnosis: the other workstation swaps principal and secondary;
        // the edited row, a principal when opened again, is asked about.
        for (const bool listaVieja : {false, true}) {
            const QByteArray sufijo = listaVieja ? " lista vieja" : "";
            QTest::newRow(("diagnostico" + sufijo).constData())
                << listaVieja << 0
                << "INSERT INTO REL_DIAGNOSTICOSXAMBULATORIO VALUES (10, 1, 'A01', 1, 1), (10, 1, 'B02', 2, 1)"
                << "UPDATE REL_DIAGNOSTICOSXAMBULATORIO SET m_tipo_diagnostico = 3 - m_tipo_diagnostico WHERE "
                   "c_ambulatorio = 10"
                << "A01|2|1;B02|1|1"
                << "A01|2|1;C03|1|1" << QStringList{kPregunta};
            QTest::newRow(("realizada" + sufijo).constData())
                << listaVieja << 1
                << "INSERT INTO REL_PRACTICASREALIZADASXAMBULATORIO VALUES (10, 1, '420101', '2024-03-01 10:00', 1, 1, 1, '')"
                << "UPDATE REL_PRACTICASREALIZADASXAMBULATORIO SET q_cantidad = 4 WHERE c_ambulatorio = 10"
                << "420101|01/03/2024 10:00:00|4|1|"
                << "420101|01/03/2024 10:00:00|7|1|" << QStringList();
            QTest::newRow(("solicitada" + sufijo).constData())
                << listaVieja << 2
                << "INSERT INTO REL_PRACTICASSOLICITADASXAMBULATORIO VALUES (10, 1, '420101', '2024-03-01', 1, 1)"
                << "UPDATE REL_PRACTICASSOLICITADASXAMBULATORIO SET q_cantidad = 4 WHERE c_ambulatorio = 10"
                << "420101|01/03/2024|4"
                << "420101|01/03/2024|7" << QStringList();
        }
    }
    void filaCambiadaEnOtraEstacion()
    {
        QFETCH(bool, listaVieja);
        QFETCH(int, tab);
        QFETCH(QString, fila);
        QFETCH(QString, otra);
        QFETCH(QString, despuesOtra);
        QFETCH(QString, alFinal);
        QFETCH(QStringList, mensajesAlFinal);
        QVERIFY(m_base->ejecutarSql(fila));
        frmPrestacionesAmbulatorioABM *f = Visita();
        QVERIFY(f);
        prueba::GuionMensajes guion;
        const auto filas = [&] { return tab == 0 ? Diagnosticos() : tab == 1 ? Realizadas() : Solicitadas(); };
        // The editor's own change: another code for the diagnosis, another
        // quantity for a practice.
        const auto abrirYCambiar = [&]() -> EditorDetalle * {
            Grilla *g = f->Detalle(tab)->grilla();
            const int r = tab == 0 ? Fila(g, QStringLiteral("B02")) : 1;
            if (tab == 0) {
                auto *e = Editar<frmDiagnosticosABM>(f, 0, r);
                if (e)
                    Elegir(e->par, QStringLiteral("C03"));
                return e;
            }
            if (tab == 1) {
                auto *e = Editar<frmPracticasRealizadasABM>(f, 1, r);
                if (e)
                    e->TxtCantidad->setText(QStringLiteral("7"));
                return e;
            }
            auto *e = Editar<frmPracticasSolicitadasABM>(f, 2, r);
            if (e)
                e->TxtCantidad->setText(QStringLiteral("7"));
            return e;
        };
        // The other workstation, on a connection of its own.
        if (listaVieja)
            QVERIFY(m_base->ejecutarSql(otra));
        EditorDetalle *e = abrirYCambiar();
        QVERIFY(e);
        if (!listaVieja)
            QVERIFY(m_base->ejecutarSql(otra));
        e->cmdAceptar->click();
        prueba::Vaciar();
        QCOMPARE(guion.textos(), QStringList{MensajeRegistroModificado()});
        QCOMPARE(filas(), despuesOtra);
        QVERIFY(!FormularioExistente<frmDiagnosticosABM>() && !FormularioExistente<frmPracticasRealizadasABM>() &&
                !FormularioExistente<frmPracticasSolicitadasABM>());
        // Opened again: its change is stored over the other's.
        guion.limpiar();
        e = abrirYCambiar();
        QVERIFY(e);
        guion.responder(vbNo);
        e->cmdAceptar->click();
        prueba::Vaciar();
        QCOMPARE(guion.textos(), mensajesAlFinal);
        QCOMPARE(filas(), alFinal);
    }

    // A new principal diagnosis (C03) of visit 10 demotes the one stored
    // (A01) in a save whose COMMIT's answer is lost (stored) and whose fate
    // is left unknown; then another workstation deletes A01, the row the
    // save demoted. The clerk accepts the same diagnosis again: nothing is
    // stored twice, and the box must not say plainly that what he saved
    // stands, whether or not the visit has another secondary diagnosis.
    void degradadaBorradaTrasGuardadoIncierto_data()
    {
        QTest::addColumn<QString>("previos");
        QTest::addColumn<QString>("alFinal");
        QTest::newRow("sin otra secundaria") << "(10, 1, 'A01', 1, 1)"
                                             << "C03|1|1";
        QTest::newRow("con otra secundaria") << "(10, 1, 'A01', 1, 1), (10, 1, 'B02', 2, 1)"
                                             << "B02|2|1;C03|1|1";
    }
    void degradadaBorradaTrasGuardadoIncierto()
    {
        QFETCH(QString, previos);
        QFETCH(QString, alFinal);
        QVERIFY(m_base->ejecutarSql(QStringLiteral("INSERT INTO REL_DIAGNOSTICOSXAMBULATORIO VALUES ") + previos));
        prueba::EnRelevo enRelevo(*m_base, QStringLiteral("VRDRED"));
        frmPrestacionesAmbulatorioABM *f = Visita();
        QVERIFY(f);
        prueba::GuionMensajes guion;
        auto *e = Nuevo<frmDiagnosticosABM>(f, 0);
        QVERIFY(e);
        Elegir(e->par, QStringLiteral("C03"));
        e->OpPrincipal->setChecked(true);
        // Its question first (Si), then the cut COMMIT left unknown.
        guion.responder(vbYes);
        enRelevo.relevo.CortarProximoCommit(prueba::Relevo::Corte::RespuestaCommit);
        const auto lejos = prueba::LejosAlComprobar(guion, enRelevo.relevo);
        e->cmdAceptar->click();
        enRelevo.relevo.RechazarConexiones(false);
        QVERIFY(*lejos);
        QVERIFY2(guion.ultimo().texto.contains(QStringLiteral("todavía no se puede saber")),
                 qPrintable(guion.ultimo().texto));
        QVERIFY(FormularioExistente<frmDiagnosticosABM>());
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "DELETE FROM REL_DIAGNOSTICOSXAMBULATORIO WHERE c_ambulatorio = 10 AND vch_coddiagnostico = 'A01'")));
        QCOMPARE(Diagnosticos(), alFinal);
        guion.limpiar();
        guion.responder(vbYes);
        e->cmdAceptar->click();
        prueba::Vaciar();
        GUARDADO_NO_DICHO_INTACTO(guion);
        QCOMPARE(Diagnosticos(), alFinal);
    }

    // A row's edit whose COMMIT's answer was lost (stored) and whose fate was
    // left unknown, accepted again as it stands in the editor. The editor's
    // look-up of the row as the list showed it must not answer before the
    // save runner learns what became of the first save (it would take the
    // editor's own stored change for another workstation's: a new code as the
    // row gone, a new quantity as the row changed): told stored, the editor
    // closes as after its own save, the row stored once.
    void edicionInciertaAceptadaOtraVez_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("fila");
        QTest::addColumn<QString>("alFinal");
        QTest::newRow("diagnostico, otro codigo")
            << 0 << "INSERT INTO REL_DIAGNOSTICOSXAMBULATORIO VALUES (10, 1, 'A01', 1, 1), (10, 1, 'B02', 2, 1)"
            << "A01|1|1;C03|2|1";
        QTest::newRow("realizada, otra cantidad")
            << 1
            << "INSERT INTO REL_PRACTICASREALIZADASXAMBULATORIO VALUES (10, 1, '420101', '2024-03-01 10:00', 1, 1, 1, '')"
            << "420101|01/03/2024 10:00:00|7|1|";
    }
    void edicionInciertaAceptadaOtraVez()
    {
        QFETCH(int, tab);
        QFETCH(QString, fila);
        QFETCH(QString, alFinal);
        QVERIFY(m_base->ejecutarSql(fila));
        prueba::EnRelevo enRelevo(*m_base, QStringLiteral("VRDRED"));
        frmPrestacionesAmbulatorioABM *f = Visita();
        QVERIFY(f);
        Grilla *g = f->Detalle(tab)->grilla();
        EditorDetalle *e = nullptr;
        if (tab == 0) {
            auto *d = Editar<frmDiagnosticosABM>(f, 0, Fila(g, QStringLiteral("B02")));
            QVERIFY(d);
            Elegir(d->par, QStringLiteral("C03"));
            e = d;
        } else {
            auto *d = Editar<frmPracticasRealizadasABM>(f, 1, 1);
            QVERIFY(d);
            d->TxtCantidad->setText(QStringLiteral("7"));
            e = d;
        }
        prueba::GuionMensajes guion;
        const QString incierto = prueba::DejarDestinoIncierto(guion, enRelevo.relevo, [e] { e->cmdAceptar->click(); });
        QVERIFY2(incierto.isEmpty(), qPrintable(incierto));
        QVERIFY(FormularioExistente<frmDiagnosticosABM>() || FormularioExistente<frmPracticasRealizadasABM>());
        e->cmdAceptar->click();
        prueba::Vaciar();
        // Seen before: the record-changed or row-deleted box.
        QCOMPARE(guion.textos(), QStringList{QStringLiteral("Los datos que se estaban guardando cuando se perdió la "
                                                            "conexión con el servidor quedaron guardados.")});
        QCOMPARE(tab == 0 ? Diagnosticos() : Realizadas(), alFinal);
        QVERIFY(!FormularioExistente<frmDiagnosticosABM>() && !FormularioExistente<frmPracticasRealizadasABM>());
        QVERIFY(Fila(g, alFinal.section(QLatin1Char(';'), -1).section(QLatin1Char('|'), 0, 0)) > 0);
    }

    // Visit 10's performed practice of 10:00 edited (quantity 1 typed as 7,
    // or its hour typed as 11:00), its COMMIT's answer lost (stored) and its
    // fate left unknown; the editor stays open. The clerk types quantity 8 and
    // accepts. The fate is told once, first (or already, in the box of another
    // window's save that learnt it); what the editor's own save wrote, its new
    // hour among it, never refuses the 8 nor reads as the row gone. Another
    // workstation's order number meanwhile still refuses it, and stays.
    void realizadaTrasSuPropiaIncierta_data()
    {
        QTest::addColumn<QString>("hora");     // the first save's hour
        QTest::addColumn<QString>("cantidad"); // the first save's quantity
        QTest::addColumn<bool>("otraVentana"); // its fate learnt by another window's save
        QTest::addColumn<QString>("otroPuesto");
        QTest::addColumn<QString>("alFinal");
        QTest::addColumn<QStringList>("cajas"); // by their start
        const QString guardado = QStringLiteral("Los datos del guardado anterior, que se estaban guardando cuando se "
                                                "perdió la conexión con el servidor, quedaron guardados.");
        const QString orden = QStringLiteral(
            "UPDATE REL_PRACTICASREALIZADASXAMBULATORIO SET n_nro_orden = 'X9' WHERE c_ambulatorio = 10");
        QTest::newRow("otra cantidad") << "10:00"
                                       << "7" << false << QString() << "420101|01/03/2024 10:00:00|8|1|"
                                       << QStringList{guardado};
        QTest::newRow("otra hora") << "11:00"
                                   << "1" << false << QString() << "420101|01/03/2024 11:00:00|8|1|"
                                   << QStringList{guardado};
        QTest::newRow("otra hora, aprendida por otra ventana")
            << "11:00"
            << "1" << true << QString() << "420101|01/03/2024 11:00:00|8|1|" << QStringList();
        QTest::newRow("otra cantidad, otro puesto cambia el orden")
            << "10:00"
            << "7" << false << orden << "420101|01/03/2024 10:00:00|7|1|X9"
            << QStringList{guardado, MensajeRegistroModificado()};
    }
    void realizadaTrasSuPropiaIncierta()
    {
        QFETCH(QString, hora);
        QFETCH(QString, cantidad);
        QFETCH(bool, otraVentana);
        QFETCH(QString, otroPuesto);
        QFETCH(QString, alFinal);
        QFETCH(QStringList, cajas);
        prueba::SoltarDestinoPendiente(*m_base);
        QVERIFY(m_base->ejecutarSql(RealizadaDeLasDiez()));
        const QString resto = OtraVisita();
        prueba::EnRelevo enRelevo(*m_base, QStringLiteral("VRDRED"));
        frmPrestacionesAmbulatorioABM *f = Visita();
        QVERIFY(f);
        auto *e = Editar<frmPracticasRealizadasABM>(f, 1, 1);
        QVERIFY(e);
        e->txtHoraIng->setText(hora);
        e->TxtCantidad->setText(cantidad);
        prueba::GuionMensajes guion;
        const QString incierto = prueba::DejarDestinoIncierto(guion, enRelevo.relevo, [e] { e->cmdAceptar->click(); });
        QVERIFY2(incierto.isEmpty(), qPrintable(incierto));
        QVERIFY(FormularioExistente<frmPracticasRealizadasABM>() == e);
        QCOMPARE(Realizadas(), QStringLiteral("420101|01/03/2024 %1:00|%2|1|").arg(hora, cantidad));
        if (otraVentana) {
            const QString aprendido = prueba::AprendidoEnOtraVentana(*m_base, guion);
            QVERIFY2(aprendido.isEmpty(), qPrintable(aprendido));
        }
        if (!otroPuesto.isEmpty())
            QVERIFY(m_base->ejecutarSql(otroPuesto));
        e->TxtCantidad->setText(QStringLiteral("8"));
        e->cmdAceptar->click();
        prueba::Vaciar();
        const QStringList vistas = guion.textos();
        const QString caso = Realizadas() + QStringLiteral(": ") + vistas.join(QStringLiteral(" / "));
        QVERIFY2(prueba::CajasComienzan(vistas, cajas), qPrintable(caso));
        QVERIFY2(Realizadas() == alFinal, qPrintable(caso));
        QCOMPARE(OtraVisita(), resto);
    }

    // Visit 10's performed practice of 10:00 moved to 11:00, its COMMIT's
    // answer lost (stored) and its fate left unknown. The clerk closes the
    // editor; the visit's list still shows 10:00. He opens the practice
    // again from it, types quantity 8 and accepts, or deletes it from the
    // list. The fate is told once, first; the row his own save moved is not
    // taken for one another workstation deleted: the editor follows it to
    // 11:00, and the 8 is stored on the visit's one practice, at the hour
    // the editor shows; the deletion is refused as the window's own change
    // of the key, nothing is deleted, and the list shows 11:00.
    void realizadaReabiertaTrasOtraHora_data()
    {
        QTest::addColumn<bool>("borrar");
        QTest::addColumn<QString>("queda");
        QTest::addColumn<QStringList>("cajas"); // after the deletion's question, by their start
        const QString guardado = QStringLiteral("Los datos del guardado anterior, que se estaban guardando cuando se "
                                                "perdió la conexión con el servidor, quedaron guardados.");
        QTest::newRow("reabierta") << false << "420101|01/03/2024 10:00:00|8|1|" << QStringList{guardado};
        QTest::newRow("borrada desde la lista")
            << true << "420101|01/03/2024 11:00:00|1|1|" << QStringList{guardado, MensajeClaveCambiadaAntes()};
    }
    void realizadaReabiertaTrasOtraHora()
    {
        QFETCH(bool, borrar);
        QFETCH(QString, queda);
        QFETCH(QStringList, cajas);
        prueba::SoltarDestinoPendiente(*m_base);
        QVERIFY(m_base->ejecutarSql(RealizadaDeLasDiez()));
        const QString resto = OtraVisita();
        MovidaALasOnce movida(*this);
        QVERIFY2(movida.error.isEmpty(), qPrintable(movida.error));
        QCOMPARE(Realizadas(), QStringLiteral("420101|01/03/2024 11:00:00|1|1|"));
        QVERIFY(movida.cerrarEditor());
        Grilla *g = movida.f->Detalle(1)->grilla();
        // The list's rows, each as its cells joined.
        auto listadas = [g] {
            QStringList filas;
            for (int r = 1; r < g->Rows(); ++r) {
                QStringList celdas;
                for (int c = 0; c < g->Cols(); ++c)
                    celdas << g->TextMatrix(r, c);
                if (!celdas.constFirst().isEmpty())
                    filas << celdas.join(QLatin1Char('|'));
            }
            return filas;
        };
        QVERIFY(listadas().size() == 1 && listadas().constFirst().contains(QStringLiteral("10:00")));
        QStringList vistas;
        QVERIFY(movida.borrarOPonerOcho(borrar, 1, &vistas));
        const QString caso = Realizadas() + QStringLiteral(": ") + vistas.join(QStringLiteral(" / "));
        QVERIFY2(prueba::CajasComienzan(vistas, cajas), qPrintable(caso));
        QVERIFY2(Realizadas() == queda, qPrintable(caso));
        // The list shows the practice as stored, once.
        const QStringList vistasEnLista = listadas();
        QVERIFY2(vistasEnLista.size() == 1 &&
                     vistasEnLista.constFirst().contains(queda.section(QLatin1Char('|'), 1, 1).mid(11, 5)),
                 qPrintable(caso + QStringLiteral(" listed: ") + vistasEnLista.join(QStringLiteral(" / "))));
        QCOMPARE(OtraVisita(), resto);
    }

    // The same move of 10:00 to 11:00 (stored, fate unknown, editor
    // closed), then another workstation stores a practice at 10:00 just as
    // the visit's list still shows the clerk's. From that list the clerk
    // opens 10:00 again and types 8, or deletes it. What he chose was his
    // own practice: the other workstation's 10:00 is neither written over
    // nor deleted. His own is changed (or deleted) as he asked with only
    // the fate told, or left as it was with a box that says why.
    void realizadaMovidaYOtraALaHoraVieja_data()
    {
        QTest::addColumn<bool>("borrar");
        QTest::newRow("reabierta") << false;
        QTest::newRow("borrada desde la lista") << true;
    }
    void realizadaMovidaYOtraALaHoraVieja()
    {
        QFETCH(bool, borrar);
        prueba::SoltarDestinoPendiente(*m_base);
        QVERIFY(m_base->ejecutarSql(RealizadaDeLasDiez()));
        MovidaALasOnce movida(*this);
        QVERIFY2(movida.error.isEmpty(), qPrintable(movida.error));
        QVERIFY(movida.cerrarYOtraALasDiez());
        QCOMPARE(Realizadas(), QStringLiteral("420101|01/03/2024 10:00:00|1|1|;420101|01/03/2024 11:00:00|1|1|"));
        Grilla *g = movida.f->Detalle(1)->grilla();
        // The list, not read again, still shows the clerk's practice alone.
        QVERIFY(g->TextMatrix(1, 0) == QLatin1String("420101") && (g->Rows() < 3 || g->TextMatrix(2, 0).isEmpty()));
        QStringList vistas;
        QVERIFY(movida.borrarOPonerOcho(borrar, 1, &vistas));
        const QString caso = Realizadas() + QStringLiteral(": ") + vistas.join(QStringLiteral(" / "));
        QVERIFY2(vistas.value(0).startsWith(QStringLiteral("Los datos del guardado anterior")), qPrintable(caso));
        const QString otra = QStringLiteral("420101|01/03/2024 10:00:00|1|1|");
        const QString hecho = borrar ? otra : otra + QStringLiteral(";420101|01/03/2024 11:00:00|8|1|");
        const QString intacto = otra + QStringLiteral(";420101|01/03/2024 11:00:00|1|1|");
        QVERIFY2((vistas.size() == 1 && Realizadas() == hecho) || (vistas.size() == 2 && Realizadas() == intacto),
                 qPrintable(caso));
    }

    // The same move of 10:00 to 11:00 (stored, fate unknown, editor
    // closed), another workstation stores its practice at 10:00, and the
    // visit's list is read again before the fate is learnt: it shows the
    // other workstation's 10:00 and the clerk's 11:00. He opens 10:00 and
    // types 8, or deletes it: that is what he chose from a list that showed
    // it truly. The fate is told once and first, and his choice is carried
    // out; his own 11:00 is left alone.
    void realizadaMovidaYListaLeidaDeNuevo_data()
    {
        QTest::addColumn<bool>("borrar");
        QTest::newRow("la otra abierta") << false;
        QTest::newRow("la otra borrada desde la lista") << true;
    }
    void realizadaMovidaYListaLeidaDeNuevo()
    {
        QFETCH(bool, borrar);
        prueba::SoltarDestinoPendiente(*m_base);
        QVERIFY(m_base->ejecutarSql(RealizadaDeLasDiez()));
        const QString resto = OtraVisita();
        MovidaALasOnce movida(*this);
        QVERIFY2(movida.error.isEmpty(), qPrintable(movida.error));
        QVERIFY(movida.cerrarYOtraALasDiez());
        movida.f->ConstruirGrillaPracticaR();
        Grilla *g = movida.f->Detalle(1)->grilla();
        int fila = -1;
        for (int r = 1; r < g->Rows(); ++r)
            for (int c = 0; c < g->Cols(); ++c)
                if (g->TextMatrix(r, c).contains(QStringLiteral("10:00")))
                    fila = r;
        QVERIFY(fila > 0);
        QStringList vistas;
        QVERIFY(movida.borrarOPonerOcho(borrar, fila, &vistas));
        const QString caso = Realizadas() + QStringLiteral(": ") + vistas.join(QStringLiteral(" / "));
        QVERIFY2(vistas.size() == 1 &&
                     vistas.constFirst().startsWith(QStringLiteral("Los datos del guardado anterior")),
                 qPrintable(caso));
        const QString suya = QStringLiteral("420101|01/03/2024 11:00:00|1|1|");
        QVERIFY2(Realizadas() == (borrar ? suya : QStringLiteral("420101|01/03/2024 10:00:00|8|1|;") + suya),
                 qPrintable(caso));
        QCOMPARE(OtraVisita(), resto);
    }

    // The move of 10:00 to 11:00 (stored, fate unknown, editor closed);
    // another workstation stores its practice at 10:00, as the clerk's was
    // (quantity 1). The clerk opens 09:00 (or a new practice), then, that
    // editor still open, gives it 10:00 from the list not read since the
    // move: his own practice. The fate is learnt by his Aceptar (the list
    // read again before it, or not), or first by a save of another window,
    // which reads the list again; he types 8 and accepts. The other
    // workstation's 10:00 is not written over: the edit lands on his own
    // 11:00, or is refused with the box of the window's own move.
    void realizadaDadaAlEditorAbiertoDesdeLaListaVieja_data()
    {
        QTest::addColumn<bool>("desdeNuevo");
        QTest::addColumn<bool>("otraVentana");
        QTest::addColumn<bool>("releer"); // the list read again before the fate is learnt (by his Aceptar)
        QTest::newRow("abierto en 09:00, aprendido al aceptar") << false << false << false;
        QTest::newRow("abierto en 09:00, aprendido por otra ventana") << false << true << false;
        QTest::newRow("abierto con Nuevo, aprendido por otra ventana") << true << true << false;
        QTest::newRow("abierto en 09:00, lista leida de nuevo sin saber") << false << false << true;
    }
    void realizadaDadaAlEditorAbiertoDesdeLaListaVieja()
    {
        QFETCH(bool, desdeNuevo);
        QFETCH(bool, otraVentana);
        QFETCH(bool, releer);
        prueba::SoltarDestinoPendiente(*m_base);
        QVERIFY(m_base->ejecutarSql(RealizadaDeLasDiez()));
        QVERIFY(m_base->ejecutarSql(QStringLiteral("INSERT INTO REL_PRACTICASREALIZADASXAMBULATORIO VALUES "
                                                   "(10, 1, '420101', '2024-03-01 09:00', 2, 1, 1, '')")));
        const QString resto = OtraVisita();
        MovidaALasOnce movida(*this);
        QVERIFY2(movida.error.isEmpty(), qPrintable(movida.error));
        QVERIFY(movida.cerrarEditor());
        QCOMPARE(Realizadas(), QStringLiteral("420101|01/03/2024 09:00:00|2|1|;420101|01/03/2024 11:00:00|1|1|"));
        QVERIFY(m_base->ejecutarSql(RealizadaDeLasDiez()));
        frmPrestacionesAmbulatorioABM *f = movida.f;
        Grilla *g = f->Detalle(1)->grilla();
        auto filaDe = [g](const QString &hora) {
            for (int r = 1; r < g->Rows(); ++r)
                for (int c = 0; c < g->Cols(); ++c)
                    if (g->TextMatrix(r, c).contains(hora))
                        return r;
            return -1;
        };
        // The list, not read again, shows the clerk's 10:00 and 09:00 only.
        QVERIFY(filaDe(QStringLiteral("10:00")) > 0 && filaDe(QStringLiteral("11:00")) < 0);
        auto *e = desdeNuevo ? Nuevo<frmPracticasRealizadasABM>(f, 1)
                             : Editar<frmPracticasRealizadasABM>(f, 1, filaDe(QStringLiteral("09:00")));
        QVERIFY(e);
        movida.guion->limpiar();
        QCOMPARE(Editar<frmPracticasRealizadasABM>(f, 1, filaDe(QStringLiteral("10:00"))), e);
        QCOMPARE(e->txtHoraIng->Text(), QStringLiteral("10:00"));
        QCOMPARE(e->TxtCantidad->Text(), QStringLiteral("1"));
        if (otraVentana) {
            const QString aprendido = prueba::AprendidoEnOtraVentana(*m_base, *movida.guion);
            QVERIFY2(aprendido.isEmpty(), qPrintable(aprendido));
        }
        if (releer)
            QVERIFY(f->ConstruirGrillaPracticaR());
        e->TxtCantidad->setText(QStringLiteral("8"));
        e->cmdAceptar->click();
        prueba::Vaciar();
        QStringList vistas = movida.guion->textos();
        // Learnt by this Aceptar, the fate is told first.
        if (!otraVentana && !vistas.isEmpty() &&
            vistas.constFirst().startsWith(QStringLiteral("Los datos del guardado anterior")))
            vistas.removeFirst();
        const QString fallo = OchoEnSuFilaORechazado(
            vistas, QStringLiteral("420101|01/03/2024 09:00:00|2|1|;420101|01/03/2024 10:00:00|1|1|;"));
        QVERIFY2(fallo.isEmpty(), qPrintable(fallo));
        QCOMPARE(OtraVisita(), resto);
    }

    // The move of 10:00 to 11:00 (stored, fate unknown, editor closed);
    // another workstation stores its practice at 10:00, as the clerk's was.
    // The clerk opens 10:00 from the list not read since the move; the fate
    // is learnt by a save of another window, which reads the list again: it
    // shows the other workstation's 10:00 and the clerk's 11:00. From that
    // list the clerk gives the editor still open the 10:00 again and types
    // 8: the row he chose now is the one the list read after the move
    // shows, so the 8 is stored on it with no box.
    void realizadaDadaDeNuevoDesdeLaListaLeidaTrasSaber()
    {
        prueba::SoltarDestinoPendiente(*m_base);
        QVERIFY(m_base->ejecutarSql(RealizadaDeLasDiez()));
        const QString resto = OtraVisita();
        MovidaALasOnce movida(*this);
        QVERIFY2(movida.error.isEmpty(), qPrintable(movida.error));
        QVERIFY(movida.cerrarYOtraALasDiez());
        frmPrestacionesAmbulatorioABM *f = movida.f;
        Grilla *g = f->Detalle(1)->grilla();
        auto filaDe = [g](const QString &hora) {
            for (int r = 1; r < g->Rows(); ++r)
                for (int c = 0; c < g->Cols(); ++c)
                    if (g->TextMatrix(r, c).contains(hora))
                        return r;
            return -1;
        };
        // The list, not read again, shows the clerk's 10:00 alone.
        QVERIFY(filaDe(QStringLiteral("10:00")) == 1 && filaDe(QStringLiteral("11:00")) < 0);
        auto *e = Editar<frmPracticasRealizadasABM>(f, 1, 1);
        QVERIFY(e);
        const QString aprendido = prueba::AprendidoEnOtraVentana(*m_base, *movida.guion);
        QVERIFY2(aprendido.isEmpty(), qPrintable(aprendido));
        // The list read again shows both rows.
        QVERIFY(filaDe(QStringLiteral("10:00")) > 0 && filaDe(QStringLiteral("11:00")) > 0);
        QCOMPARE(Editar<frmPracticasRealizadasABM>(f, 1, filaDe(QStringLiteral("10:00"))), e);
        QCOMPARE(e->txtHoraIng->Text(), QStringLiteral("10:00"));
        e->TxtCantidad->setText(QStringLiteral("8"));
        e->cmdAceptar->click();
        prueba::Vaciar();
        const QStringList vistas = movida.guion->textos();
        const QString caso = Realizadas() + QStringLiteral(": ") + vistas.join(QStringLiteral(" / "));
        QVERIFY2(vistas.isEmpty(), qPrintable(caso));
        QVERIFY2(Realizadas() == QStringLiteral("420101|01/03/2024 10:00:00|8|1|;420101|01/03/2024 11:00:00|1|1|"),
                 qPrintable(caso));
        QCOMPARE(OtraVisita(), resto);
    }

    // Visit 10's performed practice of 10:00 (and one of 09:00) in the list;
    // the clerk opens an editor on 10:00 (or on 09:00), the visit's list is
    // read again, and from it he gives that editor, still open, the 10:00.
    // Only then another workstation stores order number X9 on the 10:00.
    // He types quantity 8 and accepts: the row changed after he was given
    // it, so the save is refused as changed elsewhere and X9 stays.
    void realizadaDadaDeNuevoYCambiadaEnOtroPuesto_data()
    {
        QTest::addColumn<QString>("abierta"); // the hour the editor was first opened on
        QTest::newRow("la misma fila desde la lista leida de nuevo") << "10:00";
        QTest::newRow("otra fila, luego la de las 10 desde la lista leida de nuevo") << "09:00";
    }
    void realizadaDadaDeNuevoYCambiadaEnOtroPuesto()
    {
        QFETCH(QString, abierta);
        QVERIFY(m_base->ejecutarSql(RealizadaDeLasDiez()));
        QVERIFY(m_base->ejecutarSql(QStringLiteral("INSERT INTO REL_PRACTICASREALIZADASXAMBULATORIO VALUES "
                                                   "(10, 1, '420101', '2024-03-01 09:00', 2, 1, 1, '')")));
        const QString resto = OtraVisita();
        frmPrestacionesAmbulatorioABM *f = Visita();
        QVERIFY(f);
        Grilla *g = f->Detalle(1)->grilla();
        auto filaDe = [g](const QString &hora) {
            for (int r = 1; r < g->Rows(); ++r)
                for (int c = 0; c < g->Cols(); ++c)
                    if (g->TextMatrix(r, c).contains(hora))
                        return r;
            return -1;
        };
        prueba::GuionMensajes guion;
        auto *e = Editar<frmPracticasRealizadasABM>(f, 1, filaDe(abierta));
        QVERIFY(e);
        QVERIFY(f->ConstruirGrillaPracticaR());
        QCOMPARE(Editar<frmPracticasRealizadasABM>(f, 1, filaDe(QStringLiteral("10:00"))), e);
        QCOMPARE(e->txtHoraIng->Text(), QStringLiteral("10:00"));
        QVERIFY(m_base->ejecutarSql(QStringLiteral("UPDATE REL_PRACTICASREALIZADASXAMBULATORIO SET n_nro_orden = "
                                                   "'X9' WHERE c_ambulatorio = 10 AND f_fecha_practica = "
                                                   "'2024-03-01 10:00'")));
        e->TxtCantidad->setText(QStringLiteral("8"));
        e->cmdAceptar->click();
        prueba::Vaciar();
        const QStringList vistas = guion.textos();
        const QString caso = Realizadas() + QStringLiteral(": ") + vistas.join(QStringLiteral(" / "));
        QVERIFY2(vistas == QStringList{MensajeRegistroModificado()}, qPrintable(caso));
        QVERIFY2(Realizadas() == QStringLiteral("420101|01/03/2024 09:00:00|2|1|;420101|01/03/2024 10:00:00|1|1|X9"),
                 qPrintable(caso));
        QCOMPARE(OtraVisita(), resto);
    }

    // The move of 10:00 to 11:00 (stored, fate unknown, editor closed);
    // another workstation stores its practice at 10:00, as the clerk's was,
    // and the clerk opens 10:00 from the list not read since the move; the
    // fate is learnt by a save of another window. Before the clerk types in
    // that editor, the visit's requested practice is moved from 420101 to
    // 420102 and back, again and again, each save left unknown (stored) and
    // learnt by a save of another window, its editor opened afresh from the
    // list each time. Then he types 8 in the performed practice's editor and
    // accepts: the 10:00 it holds was chosen from the list read before his
    // own move, so the other workstation's 10:00 is not written over however
    // many moves came since: the 8 lands on his own 11:00, or the save is
    // refused with the box of the window's own move.
    void realizadaDeLaListaViejaTrasMuchasMovidas()
    {
        prueba::SoltarDestinoPendiente(*m_base);
        QVERIFY(m_base->ejecutarSql(RealizadaDeLasDiez()));
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "INSERT INTO REL_PRACTICASSOLICITADASXAMBULATORIO VALUES (10, 1, '420101', '2024-03-01', 1, 1)")));
        const QString resto = OtraVisita();
        MovidaALasOnce movida(*this);
        QVERIFY2(movida.error.isEmpty(), qPrintable(movida.error));
        QVERIFY(movida.cerrarYOtraALasDiez());
        frmPrestacionesAmbulatorioABM *f = movida.f;
        Grilla *g = f->Detalle(1)->grilla();
        // The list, not read again, shows the clerk's 10:00 alone.
        QVERIFY(g->TextMatrix(1, 0) == QLatin1String("420101") && (g->Rows() < 3 || g->TextMatrix(2, 0).isEmpty()));
        auto *e = Editar<frmPracticasRealizadasABM>(f, 1, 1);
        QVERIFY(e);
        prueba::GuionMensajes &guion = *movida.guion;
        const QString aprendido = prueba::AprendidoEnOtraVentana(*m_base, guion);
        QVERIFY2(aprendido.isEmpty(), qPrintable(aprendido));
        for (int i = 0; i < 16; ++i) {
            const QString desde = i % 2 ? QStringLiteral("420102") : QStringLiteral("420101");
            const QString hacia = i % 2 ? QStringLiteral("420101") : QStringLiteral("420102");
            auto *s = Editar<frmPracticasSolicitadasABM>(f, 2, Fila(f->Detalle(2)->grilla(), desde));
            QVERIFY2(s, qPrintable(QString::number(i)));
            Elegir(s->par, hacia);
            const QString incierto =
                prueba::DejarDestinoIncierto(guion, movida.enRelevo.relevo, [s] { s->cmdAceptar->click(); });
            QVERIFY2(incierto.isEmpty(), qPrintable(QString::number(i) + QStringLiteral(": ") + incierto));
            const QString sabido = prueba::AprendidoEnOtraVentana(*m_base, guion);
            QVERIFY2(sabido.isEmpty(), qPrintable(QString::number(i) + QStringLiteral(": ") + sabido));
            s->cmdCancelar->click();
            prueba::Vaciar();
            QVERIFY(!FormularioExistente<frmPracticasSolicitadasABM>());
        }
        QCOMPARE(Solicitadas(), QStringLiteral("420101|01/03/2024|1"));
        QCOMPARE(FormularioExistente<frmPracticasRealizadasABM>(), e);
        QCOMPARE(e->txtHoraIng->Text(), QStringLiteral("10:00"));
        e->TxtCantidad->setText(QStringLiteral("8"));
        e->cmdAceptar->click();
        prueba::Vaciar();
        const QStringList vistas = guion.textos();
        const QString fallo = OchoEnSuFilaORechazado(vistas, QStringLiteral("420101|01/03/2024 10:00:00|1|1|;"));
        QVERIFY2(fallo.isEmpty(), qPrintable(fallo));
        QCOMPARE(OtraVisita(), resto);
    }

    // The editor's own row moved there and back by two saves, each left
    // unknown (stored) and learnt by a save of another window: the editor,
    // still open, follows it each time. A requested practice's code
    // (420101 to 420102 and back), a performed practice's hour (10:00 to
    // 11:00 and back), a secondary diagnosis's code (B02 to C03 and back).
    // Then the clerk accepts once more from that editor: quantity 7 on a
    // practice, C03 again on the diagnosis. The row it holds is his own as
    // his last save left it, so that is stored with no box, and nothing else
    // of the visit changes.
    void seguidaIdaYVueltaYGuardadaOtraVez_data()
    {
        QTest::addColumn<int>("tab"); // 0 diagnoses, 1 performed, 2 requested
        QTest::addColumn<QString>("fila");
        QTest::addColumn<QString>("alFinal");
        QTest::newRow("solicitada, codigo") << 2
                                            << "INSERT INTO REL_PRACTICASSOLICITADASXAMBULATORIO VALUES "
                                               "(10, 1, '420101', '2024-03-01', 1, 1)"
                                            << "420101|01/03/2024|7";
        QTest::newRow("realizada, hora") << 1 << RealizadaDeLasDiez() << "420101|01/03/2024 10:00:00|7|1|";
        QTest::newRow("diagnostico, codigo")
            << 0 << "INSERT INTO REL_DIAGNOSTICOSXAMBULATORIO VALUES (10, 1, 'A01', 1, 1), (10, 1, 'B02', 2, 1)"
            << "A01|1|1;C03|2|1";
    }
    void seguidaIdaYVueltaYGuardadaOtraVez()
    {
        QFETCH(int, tab);
        QFETCH(QString, fila);
        QFETCH(QString, alFinal);
        prueba::SoltarDestinoPendiente(*m_base);
        QVERIFY(m_base->ejecutarSql(fila));
        const QString resto = OtraVisita();
        prueba::EnRelevo enRelevo(*m_base, QStringLiteral("VRDRED"));
        frmPrestacionesAmbulatorioABM *f = Visita();
        QVERIFY(f);
        auto filas = [this, tab] { return tab == 0 ? Diagnosticos() : tab == 1 ? Realizadas() : Solicitadas(); };
        const QString alEmpezar = filas();
        EditorDetalle *e = nullptr;
        std::function<void(int)> llevar; // 1: there (420102, 11:00, C03); 0: back
        std::function<void()> otraVez;
        if (tab == 1) {
            auto *r = Editar<frmPracticasRealizadasABM>(f, 1, 1);
            e = r;
            llevar = [r](int i) { r->txtHoraIng->setText(i ? QStringLiteral("11:00") : QStringLiteral("10:00")); };
            otraVez = [r] { r->TxtCantidad->setText(QStringLiteral("7")); };
        } else if (tab == 2) {
            auto *s = Editar<frmPracticasSolicitadasABM>(f, 2, Fila(f->Detalle(2)->grilla(), QStringLiteral("420101")));
            e = s;
            llevar = [s](int i) { Elegir(s->par, i ? QStringLiteral("420102") : QStringLiteral("420101")); };
            otraVez = [s] { s->TxtCantidad->setText(QStringLiteral("7")); };
        } else {
            auto *d = Editar<frmDiagnosticosABM>(f, 0, Fila(f->flgDiagnosticos, QStringLiteral("B02")));
            e = d;
            llevar = [d](int i) { Elegir(d->par, i ? QStringLiteral("C03") : QStringLiteral("B02")); };
            otraVez = [d] { Elegir(d->par, QStringLiteral("C03")); };
        }
        QVERIFY(e);
        prueba::GuionMensajes guion;
        for (int i : {1, 0}) {
            llevar(i);
            const QString incierto =
                prueba::DejarDestinoIncierto(guion, enRelevo.relevo, [e] { e->cmdAceptar->click(); });
            QVERIFY2(incierto.isEmpty(), qPrintable(QString::number(i) + QStringLiteral(": ") + incierto));
            const QString aprendido = prueba::AprendidoEnOtraVentana(*m_base, guion);
            QVERIFY2(aprendido.isEmpty(), qPrintable(QString::number(i) + QStringLiteral(": ") + aprendido));
        }
        QCOMPARE(filas(), alEmpezar);
        otraVez();
        e->cmdAceptar->click();
        prueba::Vaciar();
        const QStringList vistas = guion.textos();
        const QString caso = filas() + QStringLiteral(": ") + vistas.join(QStringLiteral(" / "));
        QVERIFY2(vistas.isEmpty(), qPrintable(caso));
        QVERIFY2(filas() == alFinal, qPrintable(caso));
        QCOMPARE(OtraVisita(), resto);
    }

    // Visit 10's requested practice 420101 changed to 420102, its COMMIT's
    // answer lost (stored), its fate left unknown, the editor closed. From
    // the list, which still shows 420101, the clerk opens it again and
    // types 7: the fate is told once and first, and the 7 is stored on the
    // visit's one requested practice (no second row, no box that blames
    // another workstation).
    void solicitadaReabiertaTrasOtroCodigo()
    {
        prueba::SoltarDestinoPendiente(*m_base);
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "INSERT INTO REL_PRACTICASSOLICITADASXAMBULATORIO VALUES (10, 1, '420101', '2024-03-01', 1, 1)")));
        prueba::EnRelevo enRelevo(*m_base, QStringLiteral("VRDRED"));
        frmPrestacionesAmbulatorioABM *f = Visita();
        QVERIFY(f);
        Grilla *g = f->Detalle(2)->grilla();
        auto *e = Editar<frmPracticasSolicitadasABM>(f, 2, Fila(g, QStringLiteral("420101")));
        QVERIFY(e);
        Elegir(e->par, QStringLiteral("420102"));
        prueba::GuionMensajes guion;
        const QString incierto = prueba::DejarDestinoIncierto(guion, enRelevo.relevo, [e] { e->cmdAceptar->click(); });
        QVERIFY2(incierto.isEmpty(), qPrintable(incierto));
        QCOMPARE(Solicitadas(), QStringLiteral("420102|01/03/2024|1"));
        e->cmdCancelar->click();
        prueba::Vaciar();
        QVERIFY(!FormularioExistente<frmPracticasSolicitadasABM>());
        e = Editar<frmPracticasSolicitadasABM>(f, 2, Fila(g, QStringLiteral("420101")));
        QVERIFY(e);
        e->TxtCantidad->setText(QStringLiteral("7"));
        e->cmdAceptar->click();
        prueba::Vaciar();
        const QStringList vistas = guion.textos();
        const QString caso = Solicitadas() + QStringLiteral(": ") + vistas.join(QStringLiteral(" / "));
        QVERIFY2(vistas.size() == 1 &&
                     vistas.constFirst().startsWith(QStringLiteral("Los datos del guardado anterior")),
                 qPrintable(caso));
        // One row, the 7 on it (under the code the editor shows, or the one the save left).
        QVERIFY2(Solicitadas() == QStringLiteral("420101|01/03/2024|7") ||
                     Solicitadas() == QStringLiteral("420102|01/03/2024|7"),
                 qPrintable(caso));
    }

    // A diagnosis stored with no kind (an imported row) is listed as a
    // secondary: edited with nothing changed elsewhere, it is stored.
    void diagnosticoSinTipo()
    {
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "INSERT INTO REL_DIAGNOSTICOSXAMBULATORIO VALUES (10, 1, 'A01', 1, 1), (10, 1, 'B02', NULL, 1)")));
        frmPrestacionesAmbulatorioABM *f = Visita();
        QVERIFY(f);
        prueba::GuionMensajes guion;
        auto *e = Editar<frmDiagnosticosABM>(f, 0, Fila(f->Detalle(0)->grilla(), QStringLiteral("B02")));
        QVERIFY(e);
        Elegir(e->par, QStringLiteral("C03"));
        e->cmdAceptar->click();
        prueba::Vaciar();
        QVERIFY2(guion.cantidad() == 0, qPrintable(guion.textos().join(QLatin1Char('/'))));
        QCOMPARE(Diagnosticos(), QStringLiteral("A01|1|1;C03|2|1"));
    }

    // The editor, still open on one row (or open for a new row), is given
    // another row of the list by Editar: the save compares against the row
    // it now shows, never against the one shown before. Nothing changed
    // elsewhere, so nothing is refused; a change made elsewhere to the row
    // now shown is refused.
    void editorAbiertoTomaOtraFila_data()
    {
        QTest::addColumn<bool>("desdeNuevo");
        QTest::addColumn<bool>("otraCambia");
        QTest::newRow("de una fila a otra") << false << false;
        QTest::newRow("de Nuevo a una fila") << true << false;
        QTest::newRow("de una fila a otra cambiada") << false << true;
        QTest::newRow("de Nuevo a una fila cambiada") << true << true;
    }
    void editorAbiertoTomaOtraFila()
    {
        QFETCH(bool, desdeNuevo);
        QFETCH(bool, otraCambia);
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "INSERT INTO REL_PRACTICASSOLICITADASXAMBULATORIO VALUES (10, 1, '420101', '2024-03-01', 1, 1), "
            "(10, 1, '420102', '2024-03-01', 2, 1)")));
        frmPrestacionesAmbulatorioABM *f = Visita();
        QVERIFY(f);
        prueba::GuionMensajes guion;
        Grilla *g = f->Detalle(2)->grilla();
        auto *e = desdeNuevo ? Nuevo<frmPracticasSolicitadasABM>(f, 2)
                             : Editar<frmPracticasSolicitadasABM>(f, 2, Fila(g, QStringLiteral("420101")));
        QVERIFY(e);
        auto *e2 = Editar<frmPracticasSolicitadasABM>(f, 2, Fila(g, QStringLiteral("420102")));
        QCOMPARE(e2, e);
        QCOMPARE(e->strAccion, QStringLiteral("Editar"));
        if (otraCambia)
            QVERIFY(m_base->ejecutarSql(QStringLiteral(
                "UPDATE REL_PRACTICASSOLICITADASXAMBULATORIO SET q_cantidad = 4 WHERE vch_codprestacion = '420102'")));
        e->TxtCantidad->setText(QStringLiteral("7"));
        e->cmdAceptar->click();
        prueba::Vaciar();
        if (otraCambia) {
            QCOMPARE(guion.textos(), QStringList{MensajeRegistroModificado()});
            QCOMPARE(Solicitadas(), QStringLiteral("420101|01/03/2024|1;420102|01/03/2024|4"));
        } else {
            QCOMPARE(guion.textos(), QStringList());
            QCOMPARE(Solicitadas(), QStringLiteral("420101|01/03/2024|1;420102|01/03/2024|7"));
        }
    }

    // The editor, open on 420101, is given 420102 by the list's Editar, but
    // 420102 cannot be read as it is handed over: the server is out of
    // reach (the clerk is told), or the row was deleted elsewhere since the
    // list was read. Then another workstation stores 420102 with quantity
    // 4; the clerk types 7 and accepts. The row he was shown is not the one
    // stored now: the save is refused and the 4 stays.
    void editorAbiertoTomaOtraFilaSinLeerla_data()
    {
        QTest::addColumn<bool>("servidorCaido");
        QTest::newRow("servidor caido al entregarla") << true;
        QTest::newRow("borrada en otro puesto y vuelta a guardar") << false;
    }
    void editorAbiertoTomaOtraFilaSinLeerla()
    {
        QFETCH(bool, servidorCaido);
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "INSERT INTO REL_PRACTICASSOLICITADASXAMBULATORIO VALUES (10, 1, '420101', '2024-03-01', 1, 1), "
            "(10, 1, '420102', '2024-03-01', 2, 1)")));
        const QString resto = OtraVisita();
        prueba::EnRelevo enRelevo(*m_base, QStringLiteral("VRDRED"));
        frmPrestacionesAmbulatorioABM *f = Visita();
        QVERIFY(f);
        Grilla *g = f->Detalle(2)->grilla();
        QPointer<frmPracticasSolicitadasABM> e(Editar<frmPracticasSolicitadasABM>(f, 2, Fila(g, QStringLiteral("420101"))));
        QVERIFY(e);
        prueba::GuionMensajes guion;
        for (int i = 0; i < 4; ++i)
            guion.responder(vbCancel);
        if (servidorCaido) {
            enRelevo.relevo.RechazarConexiones(true);
            enRelevo.relevo.CortarTodas();
        } else {
            QVERIFY(m_base->ejecutarSql(QStringLiteral(
                "DELETE FROM REL_PRACTICASSOLICITADASXAMBULATORIO WHERE vch_codprestacion = '420102'")));
        }
        Editar<frmPracticasSolicitadasABM>(f, 2, Fila(g, QStringLiteral("420102")));
        prueba::Vaciar();
        enRelevo.relevo.RechazarConexiones(false);
        const QStringList alEntregar = guion.textos();
        // An unreachable server is told. Closed by it, the editor gives the
        // visit back to the clerk, nothing written.
        QVERIFY2(!servidorCaido || !alEntregar.isEmpty(), "no box at the failed read");
        if (!e) {
            QVERIFY2(f->isEnabled(), qPrintable(alEntregar.join(QStringLiteral(" / "))));
            QCOMPARE(Solicitadas(), QStringLiteral("420101|01/03/2024|1;420102|01/03/2024|2"));
            return;
        }
        guion.limpiar();
        if (servidorCaido)
            QVERIFY(m_base->ejecutarSql(QStringLiteral("UPDATE REL_PRACTICASSOLICITADASXAMBULATORIO SET q_cantidad = 4 "
                                                       "WHERE vch_codprestacion = '420102'")));
        else
            QVERIFY(m_base->ejecutarSql(QStringLiteral(
                "INSERT INTO REL_PRACTICASSOLICITADASXAMBULATORIO VALUES (10, 1, '420102', '2024-03-01', 4, 1)")));
        e->TxtCantidad->setText(QStringLiteral("7"));
        e->cmdAceptar->click();
        prueba::Vaciar();
        const QStringList vistas = guion.textos();
        const QString caso = Solicitadas() + QStringLiteral(": at hand-over [") + alEntregar.join(QStringLiteral(" / ")) +
                             QStringLiteral("], at Aceptar [") + vistas.join(QStringLiteral(" / ")) +
                             QLatin1Char(']');
        QVERIFY2(Solicitadas() == QStringLiteral("420101|01/03/2024|1;420102|01/03/2024|4"), qPrintable(caso));
        QVERIFY2(vistas.size() == 1, qPrintable(caso));
        QCOMPARE(OtraVisita(), resto);
    }

    // The requested practice 420101 edited (quantity 1 typed as 5), its
    // COMMIT's answer lost (stored) and its fate left unknown; the editor,
    // still open, is given 420102 by the list's Editar. That fate is learnt
    // by the clerk's next Aceptar there, or first by a save of another
    // window (told in its box). He types 7 for 420102 and accepts: the 7 is
    // stored on 420102, compared with 420102 as read, with no box of its
    // own; 420101 keeps the 5 its save stored.
    void editorAbiertoTomaOtraFilaTrasSuPropiaIncierta_data()
    {
        QTest::addColumn<bool>("otraVentana");
        QTest::addColumn<QStringList>("cajas"); // of the 7's Aceptar, by their start
        QTest::newRow("aprendido al aceptar")
            << false
            << QStringList{QStringLiteral("Los datos del guardado anterior, que se estaban guardando cuando se perdió "
                                          "la conexión con el servidor, quedaron guardados.")};
        QTest::newRow("aprendido por otra ventana") << true << QStringList();
    }
    void editorAbiertoTomaOtraFilaTrasSuPropiaIncierta()
    {
        QFETCH(bool, otraVentana);
        QFETCH(QStringList, cajas);
        prueba::SoltarDestinoPendiente(*m_base);
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "INSERT INTO REL_PRACTICASSOLICITADASXAMBULATORIO VALUES (10, 1, '420101', '2024-03-01', 1, 1), "
            "(10, 1, '420102', '2024-03-01', 2, 1)")));
        const QString resto = OtraVisita();
        prueba::EnRelevo enRelevo(*m_base, QStringLiteral("VRDRED"));
        frmPrestacionesAmbulatorioABM *f = Visita();
        QVERIFY(f);
        Grilla *g = f->Detalle(2)->grilla();
        auto *e = Editar<frmPracticasSolicitadasABM>(f, 2, Fila(g, QStringLiteral("420101")));
        QVERIFY(e);
        e->TxtCantidad->setText(QStringLiteral("5"));
        prueba::GuionMensajes guion;
        const QString incierto = prueba::DejarDestinoIncierto(guion, enRelevo.relevo, [e] { e->cmdAceptar->click(); });
        QVERIFY2(incierto.isEmpty(), qPrintable(incierto));
        QCOMPARE(Solicitadas(), QStringLiteral("420101|01/03/2024|5;420102|01/03/2024|2"));
        QCOMPARE(Editar<frmPracticasSolicitadasABM>(f, 2, Fila(g, QStringLiteral("420102"))), e);
        if (otraVentana) {
            const QString aprendido = prueba::AprendidoEnOtraVentana(*m_base, guion);
            QVERIFY2(aprendido.isEmpty(), qPrintable(aprendido));
        }
        e->TxtCantidad->setText(QStringLiteral("7"));
        e->cmdAceptar->click();
        prueba::Vaciar();
        const QStringList vistas = guion.textos();
        const QString caso = Solicitadas() + QStringLiteral(": ") + vistas.join(QStringLiteral(" / "));
        QVERIFY2(prueba::CajasComienzan(vistas, cajas), qPrintable(caso));
        QVERIFY2(Solicitadas() == QStringLiteral("420101|01/03/2024|5;420102|01/03/2024|7"), qPrintable(caso));
        QCOMPARE(OtraVisita(), resto);
    }

    // The performed practice of 10:00 edited (quantity 1 typed as 7), its
    // COMMIT's answer lost (stored) and its fate left unknown; the editor,
    // still open, is given the one of 12:00 by the list's Editar, and a save
    // of another window learns that fate (told in its box). The clerk moves
    // the 12:00 practice to 13:00 and accepts: 12:00 becomes 13:00, and the
    // 10:00 practice keeps the 7 its save stored.
    void realizadaAbiertaTomaOtraFilaTrasSuPropiaIncierta()
    {
        prueba::SoltarDestinoPendiente(*m_base);
        QVERIFY(m_base->ejecutarSql(QStringLiteral("INSERT INTO REL_PRACTICASREALIZADASXAMBULATORIO VALUES "
                                                   "(10, 1, '420101', '2024-03-01 10:00', 1, 1, 1, ''), "
                                                   "(10, 1, '420101', '2024-03-01 12:00', 2, 1, 1, '')")));
        const QString resto = OtraVisita();
        prueba::EnRelevo enRelevo(*m_base, QStringLiteral("VRDRED"));
        frmPrestacionesAmbulatorioABM *f = Visita();
        QVERIFY(f);
        Grilla *g = f->Detalle(1)->grilla();
        // The list's row of the practice at that hour.
        auto filaDe = [g](const QString &hora) {
            for (int r = 1; r < g->Rows(); ++r)
                for (int c = 0; c < g->Cols(); ++c)
                    if (g->TextMatrix(r, c).contains(hora))
                        return r;
            return -1;
        };
        auto *e = Editar<frmPracticasRealizadasABM>(f, 1, filaDe(QStringLiteral("10:00")));
        QVERIFY(e);
        QCOMPARE(e->txtHoraIng->Text(), QStringLiteral("10:00"));
        e->TxtCantidad->setText(QStringLiteral("7"));
        prueba::GuionMensajes guion;
        const QString incierto = prueba::DejarDestinoIncierto(guion, enRelevo.relevo, [e] { e->cmdAceptar->click(); });
        QVERIFY2(incierto.isEmpty(), qPrintable(incierto));
        QCOMPARE(Realizadas(), QStringLiteral("420101|01/03/2024 10:00:00|7|1|;420101|01/03/2024 12:00:00|2|1|"));
        QCOMPARE(Editar<frmPracticasRealizadasABM>(f, 1, filaDe(QStringLiteral("12:00"))), e);
        QCOMPARE(e->txtHoraIng->Text(), QStringLiteral("12:00"));
        const QString aprendido = prueba::AprendidoEnOtraVentana(*m_base, guion);
        QVERIFY2(aprendido.isEmpty(), qPrintable(aprendido));
        e->txtHoraIng->setText(QStringLiteral("13:00"));
        e->cmdAceptar->click();
        prueba::Vaciar();
        const QString caso = Realizadas() + QStringLiteral(": ") + guion.textos().join(QStringLiteral(" / "));
        QVERIFY2(guion.cantidad() == 0, qPrintable(caso));
        QVERIFY2(Realizadas() == QStringLiteral("420101|01/03/2024 10:00:00|7|1|;420101|01/03/2024 13:00:00|2|1|"),
                 qPrintable(caso));
        QCOMPARE(OtraVisita(), resto);
    }

    // A visit deleted while an editor was open: the refusal says so before
    // any check of what was typed (a code the catalogue does not hold).
    void visitaBorradaAntesQueLosControles()
    {
        frmPrestacionesAmbulatorioABM *f = Visita();
        prueba::GuionMensajes guion;
        auto *e = Nuevo<frmDiagnosticosABM>(f, 0);
        QVERIFY(e);
        e->cboCodigo->setText(QStringLiteral("ZZZ"));
        e->CboDescripcion->setText(QStringLiteral("NADA"));
        QVERIFY(m_base->ejecutarSql(QStringLiteral("DELETE FROM AMBULATORIO WHERE c_ambulatorio = 10")));
        e->cmdAceptar->click();
        QCOMPARE(guion.textos(), QStringList{QStringLiteral("El Ambulatorio seleccionado ya no existe.")});
        QCOMPARE(Diagnosticos(), QString());
    }

    // The visit's grant read again at the save: the right to add taken away
    // while the editor was open refuses it with the rights box after the
    // rollback, nothing written and the editor open with what was typed;
    // given back, the same Accept stores the row.
    void permisoRetiradoConElEditorAbierto()
    {
        frmPrestacionesAmbulatorioABM *f = Visita();
        QVERIFY(f);
        prueba::GuionMensajes guion;
        auto *e = Nuevo<frmDiagnosticosABM>(f, 0);
        QVERIFY(e);
        Elegir(e->par, QStringLiteral("A01"));
        const QString nuevo = QStringLiteral("UPDATE REL_USUARIOS_FUNCIONES SET ni_accionnuevo = %1 WHERE "
                                             "ni_codfuncion = 14001; UPDATE REL_GRUPOSUSER_FUNCIONES SET "
                                             "ni_accionnuevo = %1 WHERE ni_codfuncion = 14001");
        QVERIFY(m_base->ejecutarSql(nuevo.arg(0)));
        e->cmdAceptar->click();
        prueba::Vaciar();
        QCOMPARE(guion.textos(), QStringList{prueba::TextoSinPermiso(QStringLiteral("Prestaciones Ambulatorias"), 14001,
                                                                     QStringLiteral("Prestaciones"))});
        QCOMPARE(guion.ultimo().estilo, int(vbOKOnly | vbInformation));
        QCOMPARE(Diagnosticos(), QString());
        QVERIFY(FormularioExistente<frmDiagnosticosABM>());
        QCOMPARE(e->cboCodigo->Text(), QStringLiteral("A01"));
        QVERIFY(m_base->ejecutarSql(nuevo.arg(1)));
        guion.limpiar();
        e->cmdAceptar->click();
        QCOMPARE(guion.cantidad(), 0);
        QCOMPARE(Diagnosticos(), QStringLiteral("A01|1|1"));
    }

    // Two workstations add principals to a visit without diagnoses at once:
    // the second waits on the visit and then finds the first one's principal.
    void dosEstacionesALaVez()
    {
        frmPrestacionesAmbulatorioABM *f = Visita();
        prueba::GuionMensajes guion;
        auto *e = Nuevo<frmDiagnosticosABM>(f, 0);
        Elegir(e->par, QStringLiteral("A01"));
        std::atomic<int> paso{0};
        std::thread otra([&] {
            {
                QSqlDatabase db = m_base->abrirQt(QStringLiteral("otra"));
                QSqlQuery q(db);
                q.exec(QStringLiteral("START TRANSACTION"));
                q.exec(QStringLiteral("SELECT c_ambulatorio FROM AMBULATORIO WHERE c_ambulatorio = 10 FOR UPDATE"));
                q.exec(QStringLiteral("INSERT INTO REL_DIAGNOSTICOSXAMBULATORIO VALUES (10, 1, 'C03', 1, 1)"));
                paso = 1;
                QThread::msleep(1500);
                q.exec(QStringLiteral("COMMIT"));
                db.close();
            }
            QSqlDatabase::removeDatabase(QStringLiteral("otra"));
        });
        while (paso == 0)
            QThread::msleep(10);
        e->cmdAceptar->click();
        otra.join();
        QCOMPARE(guion.textos(), QStringList{kUnaPrincipal});
        QCOMPARE(Diagnosticos(), QStringLiteral("C03|1|1"));
    }

    // A beneficiary handed over from a list into the visit window while an
    // editor is open: the window goes on to another visit (here the one it
    // then stores), and the editor, opened for visit 10, writes into no other.
    void traspasoConEditorAbierto()
    {
        frmPrestacionesAmbulatorioABM *f = Visita();
        prueba::GuionMensajes guion;
        auto *e = Nuevo<frmPracticasSolicitadasABM>(f, 2);
        Elegir(e->par, QStringLiteral("420102"));
        e->TxtCantidad->setText(QStringLiteral("1"));
        Grilla lista(nullptr);
        lista.setCols(7);
        lista.setRows(2);
        const QStringList fila{"600000000002", "00", "M", "01/01/1980", "OTRO", "DNI", "1"};
        for (int c = 0; c < 7; ++c)
            lista.setTextMatrix(1, c, fila[c]);
        lista.setRow(1);
        TraspasarAfiliado(&lista, OrigenTraspaso::Lista, QStringLiteral("frmPrestacionesAmbulatorioABM"));
        prueba::Vaciar();
        QVERIFY(FormularioExistente<frmPracticasSolicitadasABM>());
        f->intCodAmbulatorio = 11;
        f->TxtFechaAtencion->setText(QStringLiteral("01/03/2024"));
        e->cmdAceptar->click();
        QCOMPARE(guion.textos(), QStringList{QStringLiteral("El Ambulatorio seleccionado ya no existe.")});
        QCOMPARE(Solicitadas(), QString());
    }

    // The visit window closed under an open diagnosis editor (the hand-over
    // no longer re-enables it, but the program can still unload it): the
    // editor reads no list of the closed window.
    void editorTrasCerrarLaVisita()
    {
        QVERIFY(m_base->ejecutarSql(
            QStringLiteral("INSERT INTO REL_DIAGNOSTICOSXAMBULATORIO VALUES (10, 1, 'A01', 1, 1)")));
        frmPrestacionesAmbulatorioABM *f = Visita();
        prueba::GuionMensajes guion;
        auto *e = Nuevo<frmDiagnosticosABM>(f, 0);
        QCOMPARE(e->tiposGrilla(), QStringList{QStringLiteral("Principal")});
        Elegir(e->par, QStringLiteral("B02"));
        Grilla lista(nullptr);
        lista.setCols(7);
        lista.setRows(2);
        const QStringList fila{"600000000002", "00", "M", "01/01/1980", "OTRO", "DNI", "1"};
        for (int c = 0; c < 7; ++c)
            lista.setTextMatrix(1, c, fila[c]);
        lista.setRow(1);
        TraspasarAfiliado(&lista, OrigenTraspaso::Lista, QStringLiteral("frmPrestacionesAmbulatorioABM"));
        prueba::Vaciar();
        QVERIFY(!f->isEnabled());
        f->Unload();
        prueba::Vaciar();
        QVERIFY(!FormularioExistente<frmPrestacionesAmbulatorioABM>());
        QCOMPARE(e->tiposGrilla(), QStringList());
        e->cmdAceptar->click();
        QCOMPARE(guion.textos(), QStringList{QStringLiteral("El Ambulatorio seleccionado ya no existe.")});
        QCOMPARE(Diagnosticos(), QStringLiteral("A01|1|1"));
    }

    // ---- requested practices ----

    void solicitadas_data()
    {
        QTest::addColumn<QString>("editar"); // code of the row edited; empty: Nuevo
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("cantidad");
        QTest::addColumn<QStringList>("mensajes");
        QTest::addColumn<QString>("despues");
        const QString base = QStringLiteral("420101|01/03/2024|1;660001|01/03/2024|3");
        QTest::newRow("cantidad 0") << ""
                                    << "420102"
                                    << "0" << QStringList{}
                                    << QStringLiteral("420101|01/03/2024|1;420102|02/03/2024|0;660001|01/03/2024|3");
        QTest::newRow("cantidad vacia") << ""
                                        << "420102"
                                        << "" << QStringList{QStringLiteral("Debe completar la Cantidad")} << base;
        QTest::newRow("codigo repetido") << ""
                                         << "420101"
                                         << "5" << QStringList{QStringLiteral("Ya existe la Práctica")} << base;
        QTest::newRow("sobre otro codigo, misma cantidad")
            << "660001"
            << "420101"
            << "1" << QStringList{QStringLiteral("Ya existe la Práctica")} << base;
        QTest::newRow("sobre otro codigo, otra cantidad")
            << "660001"
            << "420101"
            << "7"
            << QStringList{QStringLiteral("Ya existe esa practica, por favor chequee los datos y vuelva a intentarlo!")}
            << base;
        QTest::newRow("cambio de cantidad: la fecha mostrada")
            << "660001"
            << "660001"
            << "4" << QStringList{} << QStringLiteral("420101|01/03/2024|1;660001|02/03/2024|4");
        QTest::newRow("cambio de codigo")
            << "660001"
            << "770001"
            << "3" << QStringList{} << QStringLiteral("420101|01/03/2024|1;770001|02/03/2024|3");
        QTest::newRow("codigo y descripcion hostiles")
            << "660001"
            << "420101' OR '1'='1"
            << "3" << QStringList{QStringLiteral("No existe la Práctica")} << base;
    }
    void solicitadas()
    {
        QFETCH(QString, editar);
        QFETCH(QString, codigo);
        QFETCH(QString, cantidad);
        QFETCH(QStringList, mensajes);
        QFETCH(QString, despues);
        QVERIFY(m_base->ejecutarSql(
            QStringLiteral("INSERT INTO REL_PRACTICASSOLICITADASXAMBULATORIO VALUES "
                           "(10, 1, '420101', '2024-03-01', 1, 1), (10, 1, '660001', '2024-03-01', 3, 1)")));
        frmPrestacionesAmbulatorioABM *f = Visita();
        prueba::GuionMensajes guion;
        auto *e = editar.isEmpty() ? Nuevo<frmPracticasSolicitadasABM>(f, 2)
                                   : Editar<frmPracticasSolicitadasABM>(f, 2, Fila(f->flgPracSolicitadas, editar));
        QVERIFY(e);
        QCOMPARE(e->TxtFecha->Text(), QStringLiteral("01/03/2024"));
        QVERIFY(!e->TxtFecha->isEnabled());
        if (codigo.contains(QLatin1Char('\''))) {
            e->cboCodigo->setText(codigo);
            e->CboDescripcion->setText(codigo);
        } else if (codigo != editar) {
            Elegir(e->par, codigo);
        }
        e->TxtCantidad->setText(cantidad);
        // The visit's date changed on screen, not saved: the practice takes it.
        f->TxtFechaAtencion->setText(QStringLiteral("02/03/2024"));
        e->cmdAceptar->click();
        prueba::Vaciar();
        QCOMPARE(guion.textos(), mensajes);
        QCOMPARE(Solicitadas(), despues);
        // Nuevo stays open for the next one, cleared, with the visit's date;
        // a saved edit closes.
        e = FormularioExistente<frmPracticasSolicitadasABM>();
        QCOMPARE(e != nullptr, editar.isEmpty() || !mensajes.isEmpty());
        if (e && mensajes.isEmpty()) {
            QCOMPARE(e->cboCodigo->Text() + e->TxtCantidad->Text(), QString());
            QCOMPARE(e->TxtFecha->Text(), QStringLiteral("02/03/2024"));
        }
    }

    // The visit's date box emptied on screen: refused before anything is
    // written, never a failed write.
    void solicitadaSinFechaDeVisita()
    {
        frmPrestacionesAmbulatorioABM *f = Visita();
        prueba::GuionMensajes guion;
        auto *e = Nuevo<frmPracticasSolicitadasABM>(f, 2);
        Elegir(e->par, QStringLiteral("420102"));
        e->TxtCantidad->setText(QStringLiteral("2"));
        f->TxtFechaAtencion->Limpiar();
        e->cmdAceptar->click();
        QCOMPARE(guion.textos(), QStringList{QStringLiteral("Fecha Inválida.")});
        QCOMPARE(Solicitadas(), QString());
        QCOMPARE(e->cboCodigo->Text(), QStringLiteral("420102"));
    }

    // Button 1 searches the description, anywhere in it.
    void solicitadasPorDescripcion()
    {
        frmPrestacionesAmbulatorioABM *f = Visita();
        auto *e = Nuevo<frmPracticasSolicitadasABM>(f, 2);
        e->CboDescripcion->setText(QStringLiteral("URGEN"));
        e->CmdBusca[1]->click();
        QCOMPARE(e->cboCodigo->ListCount(), 1);
        QCOMPARE(e->cboCodigo->Text(), QStringLiteral("420102"));
    }

    // A row another workstation deleted, edited from the list that still
    // showed it (one case per grid of the visit): the box, nothing written,
    // the editor closed and the grid read again without the row; the other
    // row of the grid stays.
    void filaBorradaEnOtraEstacion_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("filas");
        QTest::addColumn<QString>("borrado");
        QTest::addColumn<QString>("queda");
        QTest::newRow("diagnostico")
            << 0 << "INSERT INTO REL_DIAGNOSTICOSXAMBULATORIO VALUES (10, 1, 'A01', 1, 1), (10, 1, 'B02', 2, 1)"
            << "DELETE FROM REL_DIAGNOSTICOSXAMBULATORIO WHERE c_ambulatorio = 10 AND vch_coddiagnostico = 'B02'"
            << "A01|1|1";
        QTest::newRow("realizada") << 1
                                   << "INSERT INTO REL_PRACTICASREALIZADASXAMBULATORIO VALUES "
                                      "(10, 1, '420101', '2024-03-01 10:00', 1, 1, 1, ''), "
                                      "(10, 1, '420102', '2024-03-01 11:00', 2, 1, 1, '')"
                                   << "DELETE FROM REL_PRACTICASREALIZADASXAMBULATORIO WHERE c_ambulatorio = 10 "
                                      "AND vch_codprestacion = '420101'"
                                   << "420102|01/03/2024 11:00:00|2|1|";
        QTest::newRow("solicitada") << 2
                                    << "INSERT INTO REL_PRACTICASSOLICITADASXAMBULATORIO VALUES "
                                       "(10, 1, '660001', '2024-03-01', 3, 1), (10, 1, '770001', '2024-03-01', 1, 1)"
                                    << "DELETE FROM REL_PRACTICASSOLICITADASXAMBULATORIO WHERE c_ambulatorio = 10 "
                                       "AND vch_codprestacion = '660001'"
                                    << "770001|01/03/2024|1";
    }
    void filaBorradaEnOtraEstacion()
    {
        QFETCH(int, tab);
        QFETCH(QString, filas);
        QFETCH(QString, borrado);
        QFETCH(QString, queda);
        QVERIFY(m_base->ejecutarSql(filas));
        frmPrestacionesAmbulatorioABM *f = Visita();
        QVERIFY(f);
        prueba::GuionMensajes guion;
        Grilla *g = f->Detalle(tab)->grilla();
        const QString codigo = tab == 0 ? QStringLiteral("B02") : tab == 1 ? QStringLiteral("420101") : "660001";
        const int r = Fila(g, codigo);
        QVERIFY(r > 0);
        EditorDetalle *e = nullptr;
        if (tab == 0) {
            auto *d = Editar<frmDiagnosticosABM>(f, 0, r);
            QVERIFY(d);
            Elegir(d->par, QStringLiteral("C03"));
            e = d;
        } else if (tab == 1) {
            auto *d = Editar<frmPracticasRealizadasABM>(f, 1, r);
            QVERIFY(d);
            d->TxtCantidad->setText(QStringLiteral("7"));
            e = d;
        } else {
            auto *d = Editar<frmPracticasSolicitadasABM>(f, 2, r);
            QVERIFY(d);
            Elegir(d->par, QStringLiteral("420102"));
            e = d;
        }
        const QString mensaje = e->config().mensajeFilaDesaparecida;
        QVERIFY(m_base->ejecutarSql(borrado));
        e->cmdAceptar->click();
        prueba::Vaciar();
        QCOMPARE(guion.textos(), QStringList{mensaje});
        QCOMPARE(tab == 0 ? Diagnosticos() : tab == 1 ? Realizadas() : Solicitadas(), queda);
        QVERIFY(!FormularioExistente<frmDiagnosticosABM>() && !FormularioExistente<frmPracticasRealizadasABM>() &&
                !FormularioExistente<frmPracticasSolicitadasABM>());
        QCOMPARE(Fila(g, codigo), -1);
        QVERIFY(Fila(g, queda.section(QLatin1Char('|'), 0, 0)) > 0);
    }

    // A grid row another workstation deleted while the clerk confirmed its
    // deletion (one case per grid of the visit): the deleted-record box
    // after the confirmation and nothing else, the grid read again, the
    // other row still stored and listed.
    void borrarFilaYaBorrada_data() { filaBorradaEnOtraEstacion_data(); }
    void borrarFilaYaBorrada()
    {
        QFETCH(int, tab);
        QFETCH(QString, filas);
        QFETCH(QString, borrado);
        QFETCH(QString, queda);
        QVERIFY(m_base->ejecutarSql(filas));
        frmPrestacionesAmbulatorioABM *f = Visita();
        QVERIFY(f);
        Grilla *g = f->Detalle(tab)->grilla();
        const QString codigo = tab == 0 ? QStringLiteral("B02") : tab == 1 ? QStringLiteral("420101") : "660001";
        const int r = Fila(g, codigo);
        QVERIFY(r > 0);
        prueba::GuionMensajes guion;
        bool borradoAlConfirmar = false;
        guion.alMostrar = [&](const Mensaje &) {
            if (!borradoAlConfirmar)
                borradoAlConfirmar = m_base->ejecutarSql(borrado);
        };
        guion.responder(vbYes);
        g->setRow(r);
        f->Detalle(tab)->Eliminar();
        prueba::Vaciar();
        QVERIFY(borradoAlConfirmar);
        QCOMPARE(guion.cantidad(), 2);
        QCOMPARE(guion.ultimo().texto, MensajeRegistroEliminado());
        QCOMPARE(tab == 0 ? Diagnosticos() : tab == 1 ? Realizadas() : Solicitadas(), queda);
        QCOMPARE(Fila(g, codigo), -1);
        QVERIFY(Fila(g, queda.section(QLatin1Char('|'), 0, 0)) > 0);
    }

    // A code the catalogue holds under two numbers (a diagnosis, a practice
    // of two kinds): each grid of the visit lists a stored row once, with
    // its own number's description, or the code's lowest number's when the
    // row names none; deleting it deletes that row only.
    void codigoEnDosNumeros_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("filas");
        QTest::addColumn<QString>("descripcion");
        QTest::addColumn<QString>("queda");
        const QString realizada = QStringLiteral("INSERT INTO REL_PRACTICASREALIZADASXAMBULATORIO VALUES "
                                                 "(10, %1, '880001', '2024-03-01 10:00', 1, 1, 1, ''), "
                                                 "(10, 1, '420101', '2024-03-01 11:00', 2, 1, 1, '')");
        const QString solicitada = QStringLiteral("INSERT INTO REL_PRACTICASSOLICITADASXAMBULATORIO VALUES "
                                                  "(10, %1, '880001', '2024-03-01', 3, 1), "
                                                  "(10, 1, '420101', '2024-03-01', 1, 1)");
        const QString diagnostico = QStringLiteral("INSERT INTO REL_DIAGNOSTICOSXAMBULATORIO VALUES "
                                                   "(10, %1, 'C03', 2, 1), (10, 1, 'A01', 1, 1)");
        for (const char *numero : {"2", "NULL"}) {
            const bool nulo = QByteArray(numero) == "NULL";
            const QByteArray s = nulo ? " sin numero" : " con numero";
            QTest::newRow(("diagnostico" + s).constData())
                << 0 << diagnostico.arg(QLatin1String(numero)) << (nulo ? "GRIPE" : "GRIPE AVIAR") << "A01|1|1";
            QTest::newRow(("realizada" + s).constData())
                << 1 << realizada.arg(QLatin1String(numero)) << (nulo ? "RAYOS" : "OTRO TIPO")
                << "420101|01/03/2024 11:00:00|2|1|";
            QTest::newRow(("solicitada" + s).constData()) << 2 << solicitada.arg(QLatin1String(numero))
                                                          << (nulo ? "RAYOS" : "OTRO TIPO") << "420101|01/03/2024|1";
        }
    }
    void codigoEnDosNumeros()
    {
        QFETCH(int, tab);
        QFETCH(QString, filas);
        QFETCH(QString, descripcion);
        QFETCH(QString, queda);
        // C03 under numbers 1 and 2; 880001 under kinds 0 and 2.
        QVERIFY(m_base->ejecutarSql(
            QStringLiteral("INSERT INTO DIAGNOSTICO (NI_CODDIAGNO, VCH_CODDIAGNOSTICO, VCH_DESCRIPDIAGNOSTICO) VALUES "
                           "(2, 'C03', 'GRIPE AVIAR');"
                           "INSERT INTO PRACTICA (NI_CODPRESTA, VCH_CODPRESTACION, VCH_DESCRIPPRESTACION) VALUES "
                           "(0, '880001', 'RAYOS');")));
        QVERIFY(m_base->ejecutarSql(filas));
        frmPrestacionesAmbulatorioABM *f = Visita();
        QVERIFY(f);
        Grilla *g = f->Detalle(tab)->grilla();
        const QString codigo = tab == 0 ? QStringLiteral("C03") : QStringLiteral("880001");
        QStringList listadas;
        for (int r = 1; r < g->Rows(); ++r)
            if (g->TextMatrix(r, 0) == codigo)
                listadas << g->TextMatrix(r, 1);
        QCOMPARE(listadas, QStringList{descripcion});
        prueba::GuionMensajes guion;
        guion.responder(vbYes);
        g->setRow(Fila(g, codigo));
        f->Detalle(tab)->Eliminar();
        prueba::Vaciar();
        QCOMPARE(guion.cantidad(), 1);
        QCOMPARE(tab == 0 ? Diagnosticos() : tab == 1 ? Realizadas() : Solicitadas(), queda);
        QCOMPARE(Fila(g, codigo), -1);
    }

    // ---- performed practices ----

    // Where the practices come from: the provider's active module links in
    // Nuevo, every link in Editar, every kind-1 practice under the by-order
    // modality, the whole catalogue when the visit itself is by order.
    void modulos_data()
    {
        QTest::addColumn<QString>("prestador");
        QTest::addColumn<bool>("editar");
        QTest::addColumn<int>("modalidadEditor");
        QTest::addColumn<int>("modalidadVisita");
        QTest::addColumn<QString>("codigos");
        QTest::newRow("nuevo: modulos activos") << "5" << false << 1 << 1 << "420101|420102";
        QTest::newRow("editar: todos los modulos") << "5" << true << 1 << 1 << "420101|420102|660001";
        QTest::newRow("prestador sin modulos") << "6" << false << 1 << 1 << "";
        QTest::newRow("por orden en el editor") << "6" << false << 2 << 1 << "420101|420102|660001|770001";
        QTest::newRow("visita por orden") << "6" << false << 1 << 2 << "420101|420102|660001|770001|880001";
    }
    void modulos()
    {
        QFETCH(QString, prestador);
        QFETCH(bool, editar);
        QFETCH(int, modalidadEditor);
        QFETCH(int, modalidadVisita);
        QFETCH(QString, codigos);
        QVERIFY(m_base->ejecutarSql(QStringLiteral("INSERT INTO REL_PRACTICASREALIZADASXAMBULATORIO VALUES "
                                                   "(10, 1, '420101', '2024-03-01 09:00', 1, 1, 1, '')")));
        frmPrestacionesAmbulatorioABM *f = Visita();
        for (int i = 0; i < f->cboModPrestacion->ListCount(); ++i)
            if (f->cboModPrestacion->ItemData(i) == modalidadVisita)
                f->cboModPrestacion->setListIndex(i);
        FijarValor(&ValoresTrabajo::strPrestadorActual, prestador);
        auto *e = editar ? Editar<frmPracticasRealizadasABM>(f, 1, 1) : Nuevo<frmPracticasRealizadasABM>(f, 1);
        QVERIFY(e);
        e->ElegirModalidad(modalidadEditor);
        e->cboCodigo->setText(QString());
        e->CmdBusca[0]->click();
        QStringList lista;
        for (int i = 0; i < e->cboCodigo->ListCount(); ++i)
            lista << e->cboCodigo->List(i);
        lista.sort();
        QCOMPARE(lista.join(QLatin1Char('|')), codigos);
    }

    // A search of a new row's practices that finds nothing: a practice of
    // the catalogue that the provider's active modules do not offer is named
    // and the typed text stays; a text the catalogue does not hold goes.
    void practicaAjena_data()
    {
        QTest::addColumn<int>("indice"); // the search button: 0 code, 1 description
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mensaje"); // empty: no box
        QTest::addColumn<QString>("queda");   // the searched box's text afterwards
        const QString pie = QStringLiteral(
            " no está entre las prácticas del prestador.\r\nSe ofrecen las prácticas de los módulos activos de la "
            "solapa \"Módulos\" del prestador (Prestadores > Prestadores > Prestadores).");
        QTest::newRow("en ningun modulo") << 0 << "770001" << QStringLiteral("El código 770001") + pie << "770001";
        QTest::newRow("modulo inactivo") << 0 << "660001" << QStringLiteral("El código 660001") + pie << "660001";
        QTest::newRow("de otro tipo") << 0 << "880001" << QStringLiteral("El código 880001") + pie << "880001";
        QTest::newRow("por descripcion") << 1 << "RADIO" << QStringLiteral("La descripción \"RADIO\"") + pie << "RADIO";
        QTest::newRow("fuera del catalogo") << 0 << "999999"
                                            << ""
                                            << "";
        QTest::newRow("del prestador") << 0 << "420102"
                                       << ""
                                       << "420102";
    }
    void practicaAjena()
    {
        QFETCH(int, indice);
        QFETCH(QString, texto);
        QFETCH(QString, mensaje);
        QFETCH(QString, queda);
        frmPrestacionesAmbulatorioABM *f = Visita();
        prueba::GuionMensajes guion;
        auto *e = Nuevo<frmPracticasRealizadasABM>(f, 1);
        QVERIFY(e);
        Combo *caja = indice == 0 ? e->cboCodigo : e->CboDescripcion;
        caja->setText(texto);
        e->CmdBusca[indice]->click();
        prueba::Vaciar();
        QCOMPARE(guion.textos(), mensaje.isEmpty() ? QStringList{} : QStringList{mensaje});
        QCOMPARE(caja->Text(), queda);
        // Nothing of the catalogue is offered in its place.
        QCOMPARE(e->cboCodigo->ListCount(), queda == QLatin1String("420102") ? 1 : 0);
        QCOMPARE(Realizadas(), QString());
    }

    // The save of a performed practice: hours, the modality stored by id,
    // duplicates to the minute, the order number, the date box.
    void realizadas_data()
    {
        QTest::addColumn<QString>("editar"); // "code date hour" of the row edited; empty: Nuevo
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("fecha");
        QTest::addColumn<QString>("hora");
        QTest::addColumn<int>("modalidad");
        QTest::addColumn<QString>("orden");
        QTest::addColumn<int>("luego"); // a modality chosen after the order was typed, 0 none
        QTest::addColumn<QStringList>("mensajes");
        QTest::addColumn<QString>("despues");
        const QString base = QStringLiteral("420101|01/03/2024 10:00:00|1|1|");
        const QString orden =
            QStringLiteral("Ya existe esa practica, por favor chequee los datos y vuelva a intentarlo!");
        QTest::newRow("medianoche sin tocar")
            << ""
            << "420102"
            << "01/03/2024"
            << "00:00" << 1 << "" << 0 << QStringList{} << base + ";420102|01/03/2024|1|1|";
        QTest::newRow("25:00 rechazada") << ""
                                         << "420102"
                                         << "01/03/2024"
                                         << "25:00" << 1 << "" << 0
                                         << QStringList{QStringLiteral(
                                                "El Formato para la hora es HH:MM, y la hora no debe ser mayor a 23")}
                                         << base;
        QTest::newRow("misma practica mismo minuto")
            << ""
            << "420101"
            << "01/03/2024"
            << "10:00" << 1 << "" << 0 << QStringList{QStringLiteral("Ya existe la Práctica para este Ambulatorio")}
            << base;
        QTest::newRow("otro minuto") << ""
                                     << "420101"
                                     << "01/03/2024"
                                     << "10:01" << 1 << "" << 0 << QStringList{}
                                     << base + ";420101|01/03/2024 10:01:00|1|1|";
        QTest::newRow("modalidad por id, no por posicion")
            << ""
            << "420102"
            << "02/03/2024"
            << "08:30" << 3 << "" << 0 << QStringList{} << base + ";420102|02/03/2024 08:30:00|1|3|";
        QTest::newRow("por orden con numero")
            << ""
            << "420102"
            << "01/03/2024"
            << "08:30" << 2 << "123" << 0 << QStringList{} << base + ";420102|01/03/2024 08:30:00|1|2|123";
        QTest::newRow("por orden sin numero")
            << ""
            << "420102"
            << "01/03/2024"
            << "08:30" << 2 << "" << 0 << QStringList{QStringLiteral("Debe completar El numero de Orden!")} << base;
        QTest::newRow("numero y luego otra modalidad")
            << ""
            << "420102"
            << "01/03/2024"
            << "08:30" << 2 << "123" << 1 << QStringList{} << base + ";420102|01/03/2024 08:30:00|1|1|";
        QTest::newRow("fecha anterior a la visita")
            << ""
            << "420102"
            << "28/02/2024"
            << "08:30" << 1 << "" << 0
            << QStringList{QStringLiteral("La Fecha de Práctica no puede ser menor  a la Fecha de Atención ")} << base;
        QTest::newRow("editar: la fecha del cuadro")
            << "420101 01/03/2024 10:00"
            << "420101"
            << "05/03/2024"
            << "10:00" << 1 << "" << 0 << QStringList{} << "420101|05/03/2024 10:00:00|1|1|";
        QTest::newRow("editar: fecha anterior a la visita")
            << "420101 01/03/2024 10:00"
            << "420101"
            << "29/02/2024"
            << "10:00" << 1 << "" << 0
            << QStringList{QStringLiteral("La Fecha de Práctica no puede ser menor  a la Fecha de Atención ")} << base;
        QTest::newRow("editar: sin cambios")
            << "420101 01/03/2024 10:00"
            << "420101"
            << "01/03/2024"
            << "10:00" << 1 << "" << 0 << QStringList{QStringLiteral("La Práctica no tiene cambios")} << base;
        QTest::newRow("editar: sobre otra de la visita")
            << "420101 01/03/2024 10:00"
            << "420101"
            << "01/03/2024"
            << "11:00" << 1 << "" << 0 << QStringList{orden} << base + ";420101|01/03/2024 11:00:00|2|1|";
    }
    void realizadas()
    {
        QFETCH(QString, editar);
        QFETCH(QString, codigo);
        QFETCH(QString, fecha);
        QFETCH(QString, hora);
        QFETCH(int, modalidad);
        QFETCH(QString, orden);
        QFETCH(int, luego);
        QFETCH(QStringList, mensajes);
        QFETCH(QString, despues);
        QVERIFY(m_base->ejecutarSql(QStringLiteral("INSERT INTO REL_PRACTICASREALIZADASXAMBULATORIO VALUES "
                                                   "(10, 1, '420101', '2024-03-01 10:00', 1, 1, 1, '')")));
        if (QTest::currentDataTag() == QLatin1String("editar: sobre otra de la visita"))
            QVERIFY(m_base->ejecutarSql(QStringLiteral("INSERT INTO REL_PRACTICASREALIZADASXAMBULATORIO VALUES "
                                                       "(10, 1, '420101', '2024-03-01 11:00', 2, 1, 1, '')")));
        frmPrestacionesAmbulatorioABM *f = Visita();
        prueba::GuionMensajes guion;
        frmPracticasRealizadasABM *e = nullptr;
        if (editar.isEmpty()) {
            e = Nuevo<frmPracticasRealizadasABM>(f, 1);
        } else {
            e = Editar<frmPracticasRealizadasABM>(
                f, 1, Fila(f->flgPracRealizadas, editar.section(' ', 0, 0), editar.section(' ', 1)));
            QCOMPARE(e->TxtFecha->Text(), editar.section(' ', 1, 1));
            QCOMPARE(e->txtHoraIng->Text(), editar.section(' ', 2, 2));
        }
        QVERIFY(e);
        e->ElegirModalidad(modalidad);
        e->txtNroOrden->setText(orden);
        if (luego)
            e->ElegirModalidad(luego);
        if (codigo != editar.section(' ', 0, 0))
            Elegir(e->par, codigo);
        e->TxtFecha->setText(fecha);
        e->txtHoraIng->setText(hora);
        e->cmdAceptar->click();
        prueba::Vaciar();
        QCOMPARE(guion.textos(), mensajes);
        QCOMPARE(Realizadas(), despues);
    }

    // "24:00" at Accept: shown as "00:00" and nothing saved until Accept again.
    void hora24()
    {
        frmPrestacionesAmbulatorioABM *f = Visita();
        prueba::GuionMensajes guion;
        auto *e = Nuevo<frmPracticasRealizadasABM>(f, 1);
        Elegir(e->par, QStringLiteral("420102"));
        e->txtHoraIng->setText(QStringLiteral("24:00"));
        e->cmdAceptar->click();
        QCOMPARE(e->txtHoraIng->Text(), QStringLiteral("00:00"));
        QCOMPARE(Realizadas(), QString());
        e->cmdAceptar->click();
        QCOMPARE(guion.cantidad(), 0);
        QCOMPARE(Realizadas(), QStringLiteral("420102|01/03/2024|1|1|"));
        // Cleared for the next one, with the first modality and quantity 1.
        QCOMPARE(e->cboCodigo->Text(), QString());
        QCOMPARE(e->TxtCantidad->Text(), QStringLiteral("1"));
        QCOMPARE(e->cboModPrestacion->ListIndex(), 0);
        QCOMPARE(f->flgPracRealizadas->Rows(), 2);
    }

    // Editar reselects the stored modality by its id.
    void modalidadReelegida()
    {
        QVERIFY(m_base->ejecutarSql(QStringLiteral("INSERT INTO REL_PRACTICASREALIZADASXAMBULATORIO VALUES "
                                                   "(10, 1, '420101', '2024-03-01 10:00', 1, 1, 3, ''),"
                                                   "(10, 1, '420102', '2024-03-01 10:00', 1, 1, 2, '77')")));
        frmPrestacionesAmbulatorioABM *f = Visita();
        auto *e = Editar<frmPracticasRealizadasABM>(f, 1, Fila(f->flgPracRealizadas, QStringLiteral("420101")));
        QCOMPARE(e->cboModPrestacion->Text(), QStringLiteral("Ambulatoria"));
        e->Unload();
        prueba::Vaciar();
        e = Editar<frmPracticasRealizadasABM>(f, 1, Fila(f->flgPracRealizadas, QStringLiteral("420102")));
        QCOMPARE(e->cboModPrestacion->Text(), QStringLiteral("Por orden de Prestacion"));
        QCOMPARE(e->txtNroOrden->Text(), QStringLiteral("77"));
        QVERIFY(e->blPorOrden);
    }

    // At a large font the code box still shows a whole code.
    void codigoLegibleALetraGrande()
    {
        const QFont original = QApplication::font();
        QFont grande = original;
        grande.setPointSize(20);
        QApplication::setFont(grande);
        frmPrestacionesAmbulatorioABM *f = Visita();
        QStringList cortos;
        for (int tab : {0, 1, 2}) {
            VentanaMdi *e = tab == 0   ? static_cast<VentanaMdi *>(Nuevo<frmDiagnosticosABM>(f, 0))
                            : tab == 1 ? static_cast<VentanaMdi *>(Nuevo<frmPracticasRealizadasABM>(f, 1))
                                       : static_cast<VentanaMdi *>(Nuevo<frmPracticasSolicitadasABM>(f, 2));
            auto *codigo = e->findChild<Combo *>(QStringLiteral("cboCodigo"));
            codigo->setText(QStringLiteral("J45.9011"));
            prueba::AsentarDisposiciones();
            if (codigo->lineEdit()->width() < codigo->fontMetrics().horizontalAdvance(codigo->Text()))
                cortos << e->objectName();
            e->Unload();
            prueba::Vaciar();
        }
        QApplication::setFont(original);
        QCOMPARE(cortos, QStringList());
    }

    // The keyboard: Tab passes each search button right after its box;
    // Enter in the code or description box searches that box, in an editor
    // with Aceptar as its default button too, and in another box presses
    // Aceptar there; after a Nuevo save the first field (the code, the
    // modality of a performed practice) has the focus again.
    void teclado()
    {
        frmPrestacionesAmbulatorioABM *f = Visita();
        prueba::GuionMensajes guion;
        auto enfocado = [](VentanaMdi *e, Combo *c) {
            return e->focusWidget() == c || (c->lineEdit() && e->focusWidget() == c->lineEdit());
        };
        for (int tab : {0, 1, 2}) {
            VentanaMdi *e = tab == 0   ? static_cast<VentanaMdi *>(Nuevo<frmDiagnosticosABM>(f, 0))
                            : tab == 1 ? static_cast<VentanaMdi *>(Nuevo<frmPracticasRealizadasABM>(f, 1))
                                       : static_cast<VentanaMdi *>(Nuevo<frmPracticasSolicitadasABM>(f, 2));
            QVERIFY(e);
            auto *codigo = e->findChild<Combo *>(QStringLiteral("cboCodigo"));
            auto *descripcion = e->findChild<Combo *>(QStringLiteral("CboDescripcion"));
            auto *aceptar = e->findChild<QPushButton *>(QStringLiteral("cmdAceptar"));
            prueba::AsentarDisposiciones();
            QStringList orden;
            QWidget *w = codigo;
            while (orden.size() < 3) {
                w = w->nextInFocusChain();
                if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(e) && w->isEnabled() &&
                    !qobject_cast<QComboBox *>(w->parentWidget()))
                    orden << w->objectName();
            }
            QCOMPARE(orden, (QStringList{QStringLiteral("CmdBusca0"), QStringLiteral("CboDescripcion"),
                                         QStringLiteral("CmdBusca1")}));
            if (tab != 0) {
                // Where Aceptar is the default button the search still wins.
                const QString antes = tab == 1 ? Realizadas() : Solicitadas();
                codigo->setText(QStringLiteral("42"));
                QTest::keyClick(codigo->lineEdit(), Qt::Key_Return);
                codigo->hidePopup();
                descripcion->hidePopup();
                prueba::Vaciar();
                QVERIFY2(codigo->ListCount() > 0, qPrintable(guion.textos().join(QLatin1Char('/'))));
                QCOMPARE(tab == 1 ? Realizadas() : Solicitadas(), antes);
            }
            if (tab == 0) {
                codigo->setText(QStringLiteral("B0"));
                QTest::keyClick(codigo->lineEdit(), Qt::Key_Return);
                QCOMPARE(codigo->Text() + QLatin1Char('|') + descripcion->Text(), QStringLiteral("B02|TOS"));
                descripcion->setText(QStringLiteral("RIP"));
                QTest::keyClick(descripcion->lineEdit(), Qt::Key_Return);
                QCOMPARE(codigo->Text() + QLatin1Char('|') + descripcion->Text(), QStringLiteral("C03|GRIPE"));
                QCOMPARE(Diagnosticos(), QString());
                aceptar->setFocus();
                aceptar->click();
                QCOMPARE(Diagnosticos(), QStringLiteral("C03|1|1"));
            } else {
                const QString practica = tab == 1 ? QStringLiteral("420101") : QStringLiteral("660001");
                Elegir(e->findChild<ParCodigo *>(), practica);
                e->findChild<QLineEdit *>(QStringLiteral("TxtCantidad"))->setText(QStringLiteral("1"));
                if (tab == 1)
                    e->findChild<CajaMascara *>(QStringLiteral("txtHoraIng"))->setText(QStringLiteral("09:15"));
                auto *cantidad = e->findChild<QLineEdit *>(QStringLiteral("TxtCantidad"));
                cantidad->setFocus();
                QTest::keyClick(cantidad, Qt::Key_Return);
                const QString guardadas = tab == 1 ? Realizadas() : Solicitadas();
                QVERIFY2(guardadas.startsWith(practica + QLatin1Char('|')),
                         qPrintable(guardadas + guion.textos().join(QLatin1Char('/'))));
            }
            // The next entry starts where the editor opened: its first field.
            Combo *primero = tab == 1 ? e->findChild<Combo *>(QStringLiteral("cboModPrestacion")) : codigo;
            QVERIFY2(enfocado(e, primero), qPrintable(e->focusWidget() ? e->focusWidget()->objectName() : QString()));
            e->Unload();
            prueba::Vaciar();
        }
        QCOMPARE(guion.textos(), QStringList());
    }

    // A user's round on a stored visit: a principal and a secondary
    // diagnosis, a requested and two performed practices, then one edit of
    // each; the tabs follow every save. With VRD_CAPTURAS set, each step is
    // pictured there.
    void recorrido()
    {
        frmPrestacionesAmbulatorioABM *f = Visita();
        prueba::GuionMensajes guion;
        int paso = 0;
        auto foto = [&](const char *nombre) {
            const QString carpeta = qEnvironmentVariable("VRD_CAPTURAS");
            if (carpeta.isEmpty())
                return;
            prueba::AsentarDisposiciones();
            QDir().mkpath(carpeta);
            m_principal.grab().save(
                QStringLiteral("%1/recorrido-%2-%3.png").arg(carpeta).arg(++paso).arg(QLatin1String(nombre)));
        };
        auto columna = [](Grilla *g, int c) {
            QStringList r;
            for (int i = 1; i < g->Rows(); ++i)
                r << g->TextMatrix(i, c);
            return r.join(QLatin1Char('|'));
        };

        auto *d = Nuevo<frmDiagnosticosABM>(f, 0);
        Elegir(d->par, QStringLiteral("A01"));
        foto("diagnostico");
        d->cmdAceptar->click();
        d->OpSecundario->setChecked(true);
        Elegir(d->par, QStringLiteral("B02"));
        d->cmdAceptar->click();
        d->Unload();
        prueba::Vaciar();
        QCOMPARE(columna(f->flgDiagnosticos, 2), QStringLiteral("Principal|Secundario"));

        auto *s = Nuevo<frmPracticasSolicitadasABM>(f, 2);
        Elegir(s->par, QStringLiteral("660001"));
        s->TxtCantidad->setText(QStringLiteral("2"));
        foto("solicitada");
        s->cmdAceptar->click();
        s->Unload();
        prueba::Vaciar();
        QCOMPARE(columna(f->flgPracSolicitadas, 0), QStringLiteral("660001"));

        auto *r = Nuevo<frmPracticasRealizadasABM>(f, 1);
        Elegir(r->par, QStringLiteral("420101"));
        r->txtHoraIng->setText(QStringLiteral("09:15"));
        foto("realizada");
        r->cmdAceptar->click();
        Elegir(r->par, QStringLiteral("420102"));
        r->txtHoraIng->setText(QStringLiteral("09:45"));
        r->cmdAceptar->click();
        r->Unload();
        prueba::Vaciar();
        QCOMPARE(columna(f->flgPracRealizadas, 2), QStringLiteral("01/03/2024 09:15|01/03/2024 09:45"));
        foto("tabs");

        auto *d2 = Editar<frmDiagnosticosABM>(f, 0, 2);
        Elegir(d2->par, QStringLiteral("C03"));
        d2->cmdAceptar->click();
        prueba::Vaciar();
        QCOMPARE(columna(f->flgDiagnosticos, 0), QStringLiteral("A01|C03"));
        auto *s2 = Editar<frmPracticasSolicitadasABM>(f, 2, 1);
        s2->TxtCantidad->setText(QStringLiteral("5"));
        s2->cmdAceptar->click();
        prueba::Vaciar();
        QCOMPARE(columna(f->flgPracSolicitadas, 3), QStringLiteral("5"));
        auto *r2 = Editar<frmPracticasRealizadasABM>(f, 1, 2);
        r2->txtHoraIng->setText(QStringLiteral("10:00"));
        foto("editar-realizada");
        r2->cmdAceptar->click();
        prueba::Vaciar();
        QCOMPARE(columna(f->flgPracRealizadas, 2), QStringLiteral("01/03/2024 09:15|01/03/2024 10:00"));
        foto("final");
        QCOMPARE(guion.cantidad(), 0);
        QVERIFY(f->isEnabled());
    }
};

QTEST_MAIN(TestEditores)
#include "test_editores.moc"
