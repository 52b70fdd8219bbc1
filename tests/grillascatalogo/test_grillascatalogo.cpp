// Every detail grid of a record that shows a catalogue's description, on a
// code the catalogue holds under two numbers (a diagnosis, a practice of two
// kinds): a stored row is one grid row, with its own number's description,
// or the code's lowest number's when the row names none; deleting it as its
// window does deletes that row and no other.

#include "core/conexion.h"
#include "core/guardado.h"
#include "core/pasarela.h"
#include "services/ambulatory/detallesambulatorio.h"
#include "services/inpatient/detallesinternacion.h"
#include "services/psych_inpatient/detallesinternacionpsi.h"
#include "services/psych_outpatient/detallespsiambulatorio.h"
#include "tests/support/basedeprueba.h"
#include "tests/support/guion.h"

#include <QtTest>

#include <functional>

using namespace vrd;

// Lets QtTest store the builder function as a column of the data table and fetch it back by type.
// The macro must stand outside any namespace.
Q_DECLARE_METATYPE(std::function<ConfigGrillaDetalle()>)

namespace {

// C03 under numbers 1 and 2; 880001 under kinds 0 and 2. A01 and 420101 are
// the other row of each grid, which must stay.
const QString kCatalogo =
    QStringLiteral("DELETE FROM DIAGNOSTICO; DELETE FROM PRACTICA;"
                   "INSERT INTO DIAGNOSTICO (NI_CODDIAGNO, VCH_CODDIAGNOSTICO, VCH_DESCRIPDIAGNOSTICO) VALUES "
                   "(1, 'C03', 'GRIPE'), (2, 'C03', 'GRIPE AVIAR'), (1, 'A01', 'FIEBRE');"
                   "INSERT INTO PRACTICA (NI_CODPRESTA, VCH_CODPRESTACION, VCH_DESCRIPPRESTACION) VALUES "
                   "(0, '880001', 'RAYOS'), (2, '880001', 'OTRO TIPO'), (1, '420101', 'CONSULTA');");

// Counts the placeholders of a condition, which is how many values have to be bound to it: "a = ?
// AND b = ?" gives 2. It looks at characters alone, so it suits conditions where the question mark
// appears just as a placeholder.
int Marcas(const QString &texto)
{
    return int(texto.count(QLatin1Char('?')));
}

} // namespace

// One database serves all the data rows. The catalogue is loaded once and stays as it is, while
// each data row empties and refills its own link table.
class TestGrillasCatalogo : public QObject {
    Q_OBJECT

    std::unique_ptr<prueba::BaseDePrueba> m_base;

private Q_SLOTS:
    void initTestCase()
    {
        m_base = std::make_unique<prueba::BaseDePrueba>(QStringLiteral("grillascatalogo"));
        QVERIFY2(m_base->ok(), qPrintable(m_base->error()));
        // Both catalogue tables are emptied first, so the codes have exactly the numbers listed
        // above.
        QVERIFY(m_base->ejecutarSql(kCatalogo));
    }

    // QtTest calls this before the test of the same name, which then runs once for each row added
    // here.
    void unaFilaPorFilaGuardada_data()
    {
        QTest::addColumn<std::function<ConfigGrillaDetalle()>>("config");
        // The two stored rows of record 10, %1 the number of the row on the
        // shared code.
        QTest::addColumn<QString>("filas");
        // Chooses between C03 and 880001 and between the diagnosis and practice column names.
        QTest::addColumn<bool>("diagnostico");
        QTest::addColumn<bool>("sinNumero"); // the link table allows a row without a number

        // The table name is put in with replace(), not arg(): arg() fills the lowest marker first
        // and would spend %1, which must stay open for the row's number.
        const QString diagAmb = QStringLiteral(
            "INSERT INTO %3 (c_ambulatorio, ni_coddiagno, vch_coddiagnostico, m_tipo_diagnostico, n_activo) VALUES "
            "(10, %1, 'C03', 2, 1), (10, 1, 'A01', 1, 1)");
        // The inpatient link tables have one more type column, given the same value in both rows.
        const QString diagEst = QStringLiteral(
            "INSERT INTO %3 (C_INTERNACION, ni_coddiagno, vch_coddiagnostico, M_TIPO_DIAGNO_IN_EG, M_TIPO_DIAGNOSTICO, "
            "n_activo) VALUES (10, %1, 'C03', 1, 2, 1), (10, 1, 'A01', 1, 1, 1)");
        // The cases below are filled by position, so the order of these fields matters; the two
        // flags at the end could be swapped without a compile error.
        struct Caso {
            const char *nombre;
            std::function<ConfigGrillaDetalle()> config;
            QString filas;
            bool diagnostico, sinNumero;
        };
        // Four services with three grids each. Three of the twelve cases don't allow a missing
        // number, so the table comes to 12 + 9 = 21 rows.
        const QList<Caso> casos{
            {"ambulatorio diagnosticos", ConfigDiagnosticosAmbulatorio,
             QString(diagAmb).replace(QStringLiteral("%3"), QStringLiteral("REL_DIAGNOSTICOSXAMBULATORIO")), true,
             true},
            {"ambulatorio realizadas", ConfigPracticasRealizadasAmbulatorio,
             "INSERT INTO REL_PRACTICASREALIZADASXAMBULATORIO (c_ambulatorio, ni_codpresta, vch_codprestacion, "
             "f_fecha_practica, q_cantidad, n_activo) VALUES (10, %1, '880001', '2024-03-01 10:00', 1, 1), "
             "(10, 1, '420101', '2024-03-01 11:00', 1, 1)",
             false, true},
            {"ambulatorio solicitadas", ConfigPracticasSolicitadasAmbulatorio,
             "INSERT INTO REL_PRACTICASSOLICITADASXAMBULATORIO (c_ambulatorio, ni_codpresta, vch_codprestacion, "
             "f_fecha_practica, q_cantidad, n_activo) VALUES (10, %1, '880001', '2024-03-01', 1, 1), "
             "(10, 1, '420101', '2024-03-01', 1, 1)",
             false, true},
            {"psiquiatria ambulatoria diagnosticos", ConfigDiagnosticosPsiAmbulatorio,
             QString(diagAmb).replace(QStringLiteral("%3"), QStringLiteral("REL_DIAGNOSTICOSXAMBULATORIOPSI")), true,
             true},
            {"psiquiatria ambulatoria realizadas", ConfigPracticasRealizadasPsiAmbulatorio,
             "INSERT INTO REL_PRACTICASREALIZADASXAMBULATORIOPSI (c_ambulatorio, ni_codpresta, vch_codprestacion, "
             "f_fecha_practica, q_cantidad, n_activo) VALUES (10, %1, '880001', '2024-03-01 10:00', 1, 1), "
             "(10, 1, '420101', '2024-03-01 11:00', 1, 1)",
             false, true},
            {"psiquiatria ambulatoria solicitadas", ConfigPracticasSolicitadasPsiAmbulatorio,
             "INSERT INTO REL_PRACTICASSOLICITADASXAMBULATORIOPSI (c_ambulatorio, ni_codpresta, vch_codprestacion, "
             "f_fecha_practica, q_cantidad, n_activo) VALUES (10, %1, '880001', '2024-03-01', 1, 1), "
             "(10, 1, '420101', '2024-03-01', 1, 1)",
             false, true},
            {"internacion diagnosticos", ConfigDiagnosticosInternacion,
             QString(diagEst).replace(QStringLiteral("%3"), QStringLiteral("REL_DIAGNOSTICOSXINTERNACION")), true,
             true},
            {"internacion realizadas", ConfigPracticasRealizadasInternacion,
             "INSERT INTO REL_PRACTICASREALIZADASXINTERNACION (C_INTERNACION, C_PRESTADOR, C_PROFESIONAL, "
             "ni_codpresta, vch_codprestacion, f_fecha_practica, q_cantidad, n_activo) VALUES "
             "(10, 5, 7, %1, '880001', '2024-03-01 10:00', 1, 1), (10, 5, 7, 1, '420101', '2024-03-01 11:00', 1, 1)",
             false, false},
            {"internacion solicitadas", ConfigPracticasSolicitadasInternacion,
             "INSERT INTO REL_PRACTICASSOLICITADASXINTERNACION (C_INTERNACION, C_PRESTADOR, C_PROFESIONAL, "
             "ni_codpresta, vch_codprestacion, F_FECHA_PRACTICA, q_cantidad, n_activo) VALUES "
             "(10, 5, 7, %1, '880001', '2024-03-01', 1, 1), (10, 5, 7, 1, '420101', '2024-03-01', 1, 1)",
             false, true},
            {"psiquiatria internacion diagnosticos", ConfigDiagnosticosInternacionPsi,
             QString(diagEst).replace(QStringLiteral("%3"), QStringLiteral("REL_DIAGNOSTICOSXINTERNACIONPSI")), true,
             true},
            {"psiquiatria internacion realizadas", ConfigPracticasRealizadasInternacionPsi,
             "INSERT INTO REL_PRACTICASREALIZADASXINTERNACIONPSI (C_INTERNACION, C_PRESTADOR, c_profesional, "
             "NI_CODPRESTA, vch_codprestacion, F_FECHA_PRACTICA, q_cantidad, n_activo) VALUES "
             "(10, 5, 7, %1, '880001', '2024-03-01 10:00', 1, 1), (10, 5, 7, 1, '420101', '2024-03-01 11:00', 1, 1)",
             false, false},
            {"psiquiatria internacion solicitadas", ConfigPracticasSolicitadasInternacionPsi,
             "INSERT INTO REL_PRACTICASSOLICITADASXINTERNACIONPSI (C_INTERNACION, C_PRESTADOR, C_PROFESIONAL, "
             "ni_codpresta, vch_codprestacion, f_fecha_practica, q_cantidad, n_activo) VALUES "
             "(10, 5, 7, %1, '880001', '2024-03-01 00:00', 1, 1), (10, 5, 7, 1, '420101', '2024-03-01 00:00', 1, 1)",
             false, false},
        };
        for (const Caso &c : casos) {
            // Number 2 is used because it is not the lowest for either code: a description looked
            // up by code alone would come out as number 1's or kind 0's and be noticed.
            QTest::newRow((QByteArray(c.nombre) + " con numero").constData())
                << c.config << c.filas.arg(QStringLiteral("2")) << c.diagnostico << false;
            // NULL goes into the statement unquoted, so the column is stored as null and not as
            // text.
            if (c.sinNumero)
                QTest::newRow((QByteArray(c.nombre) + " sin numero").constData())
                    << c.config << c.filas.arg(QStringLiteral("NULL")) << c.diagnostico << true;
        }
    }
    void unaFilaPorFilaGuardada()
    {
        QFETCH(std::function<ConfigGrillaDetalle()>, config);
        QFETCH(QString, filas);
        QFETCH(bool, diagnostico);
        QFETCH(bool, sinNumero);
        const ConfigGrillaDetalle c = config();
        // The two variants of a case share a link table, and a failed run leaves its rows there;
        // without this, older rows would be listed and counted too.
        QVERIFY(m_base->ejecutarSql(QStringLiteral("DELETE FROM ") + c.tablaEnlace));
        QVERIFY(m_base->ejecutarSql(filas));
        const QString codigo = diagnostico ? QStringLiteral("C03") : QStringLiteral("880001");
        const QString columnaCodigo = diagnostico ? QStringLiteral("vch_coddiagnostico") : "vch_codprestacion";
        // With number 2, C03 is GRIPE AVIAR and 880001 is OTRO TIPO. With none, the lowest number
        // decides: 1 gives GRIPE and 0 gives RAYOS, so kind 0 is a real number and not a sign of
        // absence.
        const QString esperada =
            diagnostico ? (sinNumero ? "GRIPE" : "GRIPE AVIAR") : (sinNumero ? "RAYOS" : "OTRO TIPO");
        const QString descripcion = diagnostico ? QStringLiteral("vch_descripdiagnostico") : "vch_descripprestacion";

        // The grid's own statement, as its builder sends it.
        auto con = AbrirConexion(m_base->cadenaConexion());
        // Created ahead of the select and the delete, so that its count, expected to be 0 further
        // down, covers both.
        prueba::GuionMensajes guion;
        Prestacion p;
        p.conConexion = con.get();
        // The 10 fills the placeholder for the record, the one both stored rows belong to.
        QVERIFY(Seleccionar(p, c.tablas, c.campos, c.condicion, {10}, c.orden));
        QStringList listadas;
        QVariantList clave;
        for (Recordset &rs = *p.regCampos; !rs.Eof(); rs.MoveNext()) {
            // The other row, A01 or 420101, is passed over, so its values can't get into the key.
            if (rs.Fields(columnaCodigo).Texto() != codigo)
                continue;
            listadas << rs.Fields(descripcion).Texto();
            // The key is read by position: the first camposClave columns of the select list, in
            // the order in which the delete condition takes them.
            for (int i = 0; i < c.camposClave; ++i)
                clave << rs.Fields(i).variant();
        }
        // Comparing whole lists catches a row shown twice, once for each catalogue number, as well
        // as a missing row or a wrong description.
        QCOMPARE(listadas, QStringList{esperada});

        // Deleted by the key the grid keeps, as far as the window's delete takes it.
        const QVariantList parametros = QVariantList{10} + clave.mid(0, Marcas(c.condicionBorrado) - 1);
        // AlMenosUna alone would accept a delete that took both rows, so the count of touched rows
        // must also be exactly 1. The delete runs on the connection that did the select.
        QVERIFY(EjecutarGuardado(*con, [&] {
            Prestacion b;
            b.conConexion = con.get();
            b.strTabla = c.tablaEnlace;
            b.strCondicion = c.condicionBorrado;
            b.parametros = parametros;
            return b.EliminarFisico(FilasEsperadas::AlMenosUna) && b.FilasTocadas() == 1;
        }));
        QCOMPARE(guion.cantidad(), 0);
        // Reads the link table directly, with no join to the catalogue, so a description lookup
        // can't hide or repeat a row. No condition is needed, as the table held just the two rows
        // inserted above. The code column has the same name here as in the grid's select.
        const RecordsetPtr quedan =
            con->Execute(QStringLiteral("SELECT ") + columnaCodigo + QStringLiteral(" FROM ") + c.tablaEnlace);
        QStringList codigos;
        for (; !quedan->Eof(); quedan->MoveNext())
            codigos << quedan->Fields(0).Texto();
        // The survivor must be the row on the other code; a delete that hit the wrong row would
        // also have touched one row, and is told apart here.
        QCOMPARE(codigos, QStringList{diagnostico ? QStringLiteral("A01") : QStringLiteral("420101")});
    }
};

QTEST_MAIN(TestGrillasCatalogo)
#include "test_grillascatalogo.moc"
