#include "services/medication/medicacion.h"

#include "core/conexion.h"
#include "core/guardado.h"
#include "core/mensajes.h"
#include "core/valores.h"
#include "tests/support/basedeprueba.h"
#include "tests/support/guion.h"

#include <QSemaphore>
#include <QThread>
#include <QtTest>
#include <atomic>

using namespace vrd;

namespace {

// Catalogues: monodrugs (one with two presentations, one without any, one
// with a code beyond 16 bits, one with hostile characters), forms, units,
// medicines (one name with three presentations, one inactive; a code with
// leading zeros; a non-numeric code).
const QString kCatalogo = QStringLiteral(
    "DELETE FROM MONODROGA; DELETE FROM NMT_FORMA_MED; DELETE FROM NMT_UNIDAD_POTENCIA_MED;"
    "DELETE FROM NMT_TIPO_UNIDAD_MED; DELETE FROM NMT_MED_MONODROGA; DELETE FROM NMT_MEDICAMENTOSXMONODROGA;"
    "DELETE FROM MEDICAMENTOS;"
    "INSERT INTO MONODROGA (C_MONODROGA, DESCRIPCION) VALUES (1, 'PARACETAMOL'), (2, 'IBUPROFENO'),"
    " (3, 'SIN FORMAS'), (40000, 'MONO ALTA'), (5, 'AMOXI''C_%!LINA'), (6, 'AMOXIXCXXLINA'), (7, 'PARALELO');"
    "INSERT INTO NMT_FORMA_MED (C_FORMA_MED, D_FORMA_MED) VALUES (1, 'NO CLASIFICADA'), (10, 'COMPRIMIDO'),"
    " (11, 'JARABE');"
    "INSERT INTO NMT_UNIDAD_POTENCIA_MED (C_UNIDAD_POTENCIA_MED, D_UNIDAD_POTENCIA_MED) VALUES"
    " (1, 'NO CLASIFICADA'), (20, 'mg'), (21, 'ml');"
    "INSERT INTO NMT_TIPO_UNIDAD_MED (C_TIPO_UNIDAD_MED, D_TIPO_UNIDAD_MED) VALUES (1, 'NO CLASIFICADA'),"
    " (30, 'UNIDAD'), (31, 'FRASCO');"
    "INSERT INTO NMT_MED_MONODROGA (C_MONODROGA, C_FORMA_MED, D_POTENCIAS, NI_CODPRESTA, VCH_CODPRESTACION) VALUES"
    " (1, 10, '500', 900, 'P500'), (1, 11, '120', 900, 'P120'), (2, 10, '400', 900, 'I400'),"
    " (40000, 10, '5', 900, 'A5'), (5, 11, '250', 900, 'X250');"
    "INSERT INTO NMT_MEDICAMENTOSXMONODROGA VALUES (1, '0012345', 900, 'P500', 1, NULL),"
    " (2, '77', 900, 'P120', 1, NULL), (1, '0012345', 900, 'A5', 1, NULL);"
    "INSERT INTO MEDICAMENTOS (ni_codpresta, vch_codprestacion, vch_nombre, vch_presentacion, ni_activo,"
    " c_unidad_potencia_med, c_tipo_unidad_med) VALUES"
    " (1, '0012345', 'TAFIROL', '10 COMP', 1, 20, 30), (1, '0012346', 'TAFIROL', '20 COMP', 1, 20, 30),"
    " (1, '0012347', 'TAFIROL', '30 COMP', 0, 20, 30), (2, '77', 'JARABIN', '100 ML', 1, 21, 31),"
    " (3, 'X-9', 'ASPIRINETA', '1 BLISTER', 1, 20, 30), (4, '12', 'O''BRIEN_%', 'UNICA', 1, 20, 30),"
    " (1, '0012348', 'TAFIROL FORTE', '10 COMP', 1, 20, 30);");

// Parents: stays 100 and 101 (the first discharged), psychiatric stay 200,
// psychiatric episode 300 (with an end of treatment).
const QString kPadres = QStringLiteral(
    "DELETE FROM MEDICACION; DELETE FROM MEDICACIONXINTERNACION; DELETE FROM MEDICACIONXINTERNACIONPSI;"
    "DELETE FROM MEDICACIONXAMBULATORIOPSI; DELETE FROM INTERNACION; DELETE FROM INTERNACIONPSI;"
    "DELETE FROM AMBULATORIOPSI;"
    "INSERT INTO INTERNACION (c_internacion, c_prestador, c_boca_atencion, id_beneficio, id_parentesco,"
    " f_fecha_ingreso, d_hora_ingreso, f_fecha_egreso, d_hora_egreso) VALUES"
    " (100, 5, 1, '600000000001', '00', '2024-03-01', '10:00', '2024-03-05', '18:00'),"
    " (101, 5, 1, '600000000001', '00', '2024-04-01', '08:00', NULL, NULL);"
    "INSERT INTO INTERNACIONPSI (C_INTERNACION, c_prestador, c_boca_atencion, id_beneficio, id_parentesco,"
    " f_fecha_ingreso, d_hora_ingreso) VALUES (200, 5, 1, '600000000001', '00', '2024-03-01', '10:00');"
    "INSERT INTO AMBULATORIOPSI (c_ambulatorio, c_prestador, c_boca_atencion, f_fecha_atencion, id_beneficio,"
    " id_parentesco, f_fecha_egreso) VALUES (300, 5, 1, '2024-03-01', '600000000001', '00', '2024-03-10');");

EntradaMedicacion Mono(qint32 codigo, const QString &fecha, const QString &hora, const QString &dosis = "1")
{
    EntradaMedicacion e;
    e.monodroga = codigo;
    e.fecha = QDate::fromString(fecha, QStringLiteral("yyyy-MM-dd"));
    e.hora = hora;
    e.dosis = dosis;
    return e;
}

EntradaMedicacion Med(qint32 presta, const QString &prestacion, const QString &fecha, const QString &hora,
                      const QString &dosis = "1")
{
    EntradaMedicacion e = Mono(0, fecha, hora, dosis);
    e.medicamento = true;
    e.codPresta = presta;
    e.codPrestacion = prestacion;
    return e;
}

} // namespace

class TestMedicacion : public QObject {
    Q_OBJECT

    std::unique_ptr<prueba::BaseDePrueba> m_base;

    QString Fila(const QString &sql, const QVariantList &p = {}) const
    {
        auto con = AbrirConexion(m_base->cadenaConexion());
        return prueba::FilaComoTexto(*con, sql, p);
    }

    // One save through the runner, as the editor and the plan run it.
    ResultadoMedicacion Insertar(VarianteMedicacion v, qint64 padre, const EntradaMedicacion &e, qint32 *clave = nullptr)
    {
        auto con = AbrirConexion(m_base->cadenaConexion());
        ResultadoMedicacion r = ResultadoMedicacion::Fallo;
        EjecutarGuardado(*con, [&] {
            r = InsertarMedicacion(*con, v, padre, e, clave);
            return r == ResultadoMedicacion::Guardado;
        });
        return r;
    }

    ResultadoMedicacion Actualizar(VarianteMedicacion v, qint64 padre, qint32 clave, const EntradaMedicacion &previa,
                                   const EntradaMedicacion &nueva)
    {
        auto con = AbrirConexion(m_base->cadenaConexion());
        ResultadoMedicacion r = ResultadoMedicacion::Fallo;
        EjecutarGuardado(*con, [&] {
            r = ActualizarMedicacion(*con, v, padre, clave, previa, nueva);
            return r == ResultadoMedicacion::Guardado;
        });
        return r;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_base = std::make_unique<prueba::BaseDePrueba>(QStringLiteral("medicacion"), prueba::OpcionesBase{true});
        QVERIFY2(m_base->ok(), qPrintable(m_base->error()));
        QVERIFY(m_base->ejecutarSql(kCatalogo));
    }

    void init()
    {
        QVERIFY(m_base->ejecutarSql(kPadres));
        ReiniciarValoresTrabajo();
        intCodUsuarioActual = 1;
    }

    void dosis_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("guardada");
        QTest::newRow("entero") << "7" << "7";
        QTest::newRow("tres y dos") << "123.45" << "123.45";
        QTest::newRow("punto final") << "12." << "12";
        QTest::newRow("sin entero") << ".5" << "0.5";
        QTest::newRow("punto solo") << "." << "";
        QTest::newRow("vacia") << "" << "";
        QTest::newRow("cuatro enteros") << "1234" << "";
        QTest::newRow("tres decimales") << "1.234" << "";
        QTest::newRow("coma") << "1,5" << "";
        QTest::newRow("letras") << "1e2" << "";
    }
    void dosis()
    {
        QFETCH(QString, texto);
        QFETCH(QString, guardada);
        QCOMPARE(NormalizarDosis(texto), guardada);
    }

    // New entries: the row, its link in the variant's table, the defaults
    // of a monodrug without choices, a medicine code kept as stored text, a
    // plan's NULL codes; keys MAX+1.
    void insertar()
    {
        qint32 clave = 0;
        QCOMPARE(Insertar(VarianteMedicacion::Internacion, 100, Mono(1, "2024-03-02", "10:30", "2.5"), &clave),
                 ResultadoMedicacion::Guardado);
        QCOMPARE(clave, 1);
        QCOMPARE(Fila("SELECT C_MONODROGA, NI_CODPRESTA, VCH_CODPRESTACION, N_TIPOMEDICACION, Q_DOSIS, "
                      "F_FECHA_MEDICACION, D_HORA_MEDICACION, N_ACTIVO, D_POTENCIAS, c_unidad_potencia_med, "
                      "c_forma_med, c_tipo_unidad_med FROM MEDICACION WHERE C_MEDICACION = 1"),
                 QStringLiteral("1|<nulo>|<nulo>|0|2.50|02/03/2024|10:30|1|1|1|1|1"));
        QCOMPARE(Fila("SELECT C_INTERNACION, N_ACTIVO FROM MEDICACIONXINTERNACION WHERE C_MEDICACION = 1"),
                 QStringLiteral("100|1"));

        QCOMPARE(Insertar(VarianteMedicacion::InternacionPsi, 200, Med(1, "0012345", "2024-03-02", "10:30"), &clave),
                 ResultadoMedicacion::Guardado);
        QCOMPARE(clave, 2);
        QCOMPARE(Fila("SELECT C_MONODROGA, NI_CODPRESTA, VCH_CODPRESTACION, N_TIPOMEDICACION, D_POTENCIAS, "
                      "c_unidad_potencia_med, c_forma_med, c_tipo_unidad_med FROM MEDICACION WHERE C_MEDICACION = 2"),
                 QStringLiteral("<nulo>|1|0012345|1|<nulo>|<nulo>|<nulo>|<nulo>"));
        QCOMPARE(Fila("SELECT C_INTERNACION FROM MEDICACIONXINTERNACIONPSI WHERE C_MEDICACION = 2"),
                 QStringLiteral("200"));

        EntradaMedicacion plan = Mono(40000, "2024-03-02", "11:00");
        plan.potencia = QStringLiteral("5");
        plan.unidadPotencia.reset();
        plan.forma = 10;
        plan.tipoUnidad.reset();
        QCOMPARE(Insertar(VarianteMedicacion::AmbulatorioPsi, 300, plan, &clave), ResultadoMedicacion::Guardado);
        QCOMPARE(Fila("SELECT C_MONODROGA, D_POTENCIAS, c_unidad_potencia_med, c_forma_med, c_tipo_unidad_med "
                      "FROM MEDICACION WHERE C_MEDICACION = 3"),
                 QStringLiteral("40000|5|<nulo>|10|<nulo>"));
        QCOMPARE(Fila("SELECT C_AMBULATORIO FROM MEDICACIONXAMBULATORIOPSI WHERE C_MEDICACION = 3"),
                 QStringLiteral("300"));
        // A key written by someone else counts.
        QVERIFY(m_base->ejecutarSql(QStringLiteral("INSERT INTO MEDICACION (C_MEDICACION) VALUES (50)")));
        QCOMPARE(Insertar(VarianteMedicacion::Internacion, 100, Mono(2, "2024-03-02", "10:30"), &clave),
                 ResultadoMedicacion::Guardado);
        QCOMPARE(clave, 51);
    }

    // The duplicate rule: the same drug at the same date and hour in one
    // parent; both halves of a medicine's pair count; other parents, hours
    // and drugs are free.
    void duplicado_data()
    {
        QTest::addColumn<int>("variante");
        QTest::addColumn<qint64>("padre");
        QTest::addColumn<bool>("medicamento");
        QTest::addColumn<qint32>("codigo");
        QTest::addColumn<QString>("prestacion");
        QTest::addColumn<QString>("hora");
        QTest::addColumn<bool>("guardado");
        const int i = int(VarianteMedicacion::Internacion);
        QTest::newRow("misma monodroga") << i << qint64(100) << false << 1 << "" << "10:30" << false;
        QTest::newRow("otra internacion") << i << qint64(101) << false << 1 << "" << "10:30" << true;
        QTest::newRow("otra hora") << i << qint64(100) << false << 1 << "" << "10:31" << true;
        QTest::newRow("otra monodroga") << i << qint64(100) << false << 2 << "" << "10:30" << true;
        QTest::newRow("mismo medicamento") << i << qint64(100) << true << 1 << "0012345" << "10:30" << false;
        QTest::newRow("otra mitad") << i << qint64(100) << true << 2 << "0012345" << "10:30" << true;
        QTest::newRow("sin ceros") << i << qint64(100) << true << 1 << "12345" << "10:30" << true;
        QTest::newRow("misma clave en psiquiatria")
            << int(VarianteMedicacion::InternacionPsi) << qint64(100) << false << 1 << "" << "10:30" << true;
    }
    void duplicado()
    {
        QFETCH(int, variante);
        QFETCH(qint64, padre);
        QFETCH(bool, medicamento);
        QFETCH(qint32, codigo);
        QFETCH(QString, prestacion);
        QFETCH(QString, hora);
        QFETCH(bool, guardado);
        QCOMPARE(Insertar(VarianteMedicacion::Internacion, 100, Mono(1, "2024-03-02", "10:30")),
                 ResultadoMedicacion::Guardado);
        QCOMPARE(Insertar(VarianteMedicacion::Internacion, 100, Med(1, "0012345", "2024-03-02", "10:30")),
                 ResultadoMedicacion::Guardado);
        const EntradaMedicacion e =
            medicamento ? Med(codigo, prestacion, "2024-03-02", hora) : Mono(codigo, "2024-03-02", hora);
        QCOMPARE(Insertar(VarianteMedicacion(variante), padre, e),
                 guardado ? ResultadoMedicacion::Guardado : ResultadoMedicacion::Duplicado);
        QCOMPARE(Fila("SELECT COUNT(*) FROM MEDICACION"), QString::number(guardado ? 3 : 2));
        QCOMPARE(Fila("SELECT (SELECT COUNT(*) FROM MEDICACIONXINTERNACION) + "
                      "(SELECT COUNT(*) FROM MEDICACIONXINTERNACIONPSI)"),
                 QString::number(guardado ? 3 : 2));
    }

    // Values that would shift the value list never reach it.
    void valoresRechazados()
    {
        QCOMPARE(Insertar(VarianteMedicacion::Internacion, 100, Med(1, QStringLiteral("12\u00A434"), "2024-03-02", "10:30")),
                 ResultadoMedicacion::Fallo);
        QCOMPARE(Insertar(VarianteMedicacion::Internacion, 100, Med(1, "null", "2024-03-02", "10:30")),
                 ResultadoMedicacion::Fallo);
        QCOMPARE(Insertar(VarianteMedicacion::Internacion, 100, Mono(1, "2024-03-02", "10:30", ".")),
                 ResultadoMedicacion::Fallo);
        QCOMPARE(Fila("SELECT COUNT(*) FROM MEDICACION"), QStringLiteral("0"));
    }

    // Corrections: located by key, parent and the stored drug and moment.
    void actualizar()
    {
        qint32 a = 0, b = 0;
        QCOMPARE(Insertar(VarianteMedicacion::Internacion, 100, Mono(1, "2024-03-02", "10:30"), &a),
                 ResultadoMedicacion::Guardado);
        QCOMPARE(Insertar(VarianteMedicacion::Internacion, 100, Mono(2, "2024-03-02", "11:00"), &b),
                 ResultadoMedicacion::Guardado);
        const EntradaMedicacion previa = Mono(1, "2024-03-02", "10:30");

        // The dose alone: the entry itself is no duplicate.
        QCOMPARE(Actualizar(VarianteMedicacion::Internacion, 100, a, previa, Mono(1, "2024-03-02", "10:30", "3")),
                 ResultadoMedicacion::Guardado);
        QCOMPARE(Fila("SELECT Q_DOSIS FROM MEDICACION WHERE C_MEDICACION = ?", {a}), QStringLiteral("3.00"));

        // Onto the other entry's drug and moment: nothing changes.
        QCOMPARE(Actualizar(VarianteMedicacion::Internacion, 100, a, previa, Mono(2, "2024-03-02", "11:00", "9")),
                 ResultadoMedicacion::Duplicado);
        QCOMPARE(Fila("SELECT C_MONODROGA, D_HORA_MEDICACION, Q_DOSIS FROM MEDICACION WHERE C_MEDICACION = ?", {a}),
                 QStringLiteral("1|10:30|3.00"));

        // Another parent's key, or stored values changed elsewhere: not found.
        QCOMPARE(Actualizar(VarianteMedicacion::Internacion, 101, a, previa, Mono(1, "2024-03-02", "10:30", "4")),
                 ResultadoMedicacion::NoEncontrado);
        QCOMPARE(Actualizar(VarianteMedicacion::Internacion, 100, a, Mono(1, "2024-03-02", "10:31"),
                            Mono(1, "2024-03-02", "10:30", "4")),
                 ResultadoMedicacion::NoEncontrado);

        // A monodrug entry turned into a medicine: its monodrug columns go NULL.
        QCOMPARE(Actualizar(VarianteMedicacion::Internacion, 100, a, previa, Med(1, "0012345", "2024-03-03", "09:00")),
                 ResultadoMedicacion::Guardado);
        QCOMPARE(Fila("SELECT C_MONODROGA, NI_CODPRESTA, VCH_CODPRESTACION, N_TIPOMEDICACION, D_POTENCIAS, "
                      "c_unidad_potencia_med, c_forma_med, c_tipo_unidad_med, F_FECHA_MEDICACION FROM MEDICACION "
                      "WHERE C_MEDICACION = ?",
                      {a}),
                 QStringLiteral("<nulo>|1|0012345|1|<nulo>|<nulo>|<nulo>|<nulo>|03/03/2024"));
        // And back, found by its medicine pair.
        QCOMPARE(Actualizar(VarianteMedicacion::Internacion, 100, a, Med(1, "0012345", "2024-03-03", "09:00"),
                            Mono(1, "2024-03-03", "09:00")),
                 ResultadoMedicacion::Guardado);
        QCOMPARE(Fila("SELECT C_MONODROGA, NI_CODPRESTA, VCH_CODPRESTACION, N_TIPOMEDICACION, D_POTENCIAS, "
                      "c_forma_med FROM MEDICACION WHERE C_MEDICACION = ?",
                      {a}),
                 QStringLiteral("1|<nulo>|<nulo>|0|1|1"));

        // Deleted meanwhile.
        QVERIFY(m_base->ejecutarSql(QStringLiteral("DELETE FROM MEDICACIONXINTERNACION WHERE C_MEDICACION = %1;"
                                                   "DELETE FROM MEDICACION WHERE C_MEDICACION = %1").arg(b)));
        QCOMPARE(Actualizar(VarianteMedicacion::Internacion, 100, b, Mono(2, "2024-03-02", "11:00"),
                            Mono(2, "2024-03-02", "11:00", "5")),
                 ResultadoMedicacion::NoEncontrado);
        QCOMPARE(Fila("SELECT COUNT(*) FROM MEDICACION WHERE C_MEDICACION = ?", {b}), QStringLiteral("0"));
    }

    // Several workstations storing the same drug and moment at once: one row.
    void concurrencia()
    {
        constexpr int kPuestos = 6;
        const QString cadena = m_base->cadenaConexion();
        std::atomic<int> guardados{0}, duplicados{0}, otros{0};
        QSemaphore listos, largada;
        QList<QThread *> hilos;
        for (int i = 0; i < kPuestos; ++i) {
            hilos << QThread::create([&] {
                std::unique_ptr<Conexion> con;
                try {
                    con = AbrirConexion(cadena);
                } catch (const ErrorVrd &) {
                }
                listos.release();
                largada.acquire();
                if (!con) {
                    ++otros;
                    return;
                }
                ResultadoMedicacion r = ResultadoMedicacion::Fallo;
                EjecutarGuardado(*con, [&] {
                    r = InsertarMedicacion(*con, VarianteMedicacion::Internacion, 100,
                                           Mono(1, "2024-03-02", "10:30"));
                    return r == ResultadoMedicacion::Guardado;
                });
                if (r == ResultadoMedicacion::Guardado)
                    ++guardados;
                else if (r == ResultadoMedicacion::Duplicado)
                    ++duplicados;
                else
                    ++otros;
            });
            hilos.last()->start();
        }
        listos.acquire(kPuestos);
        largada.release(kPuestos);
        for (QThread *h : hilos) {
            QVERIFY(h->wait(120000));
            delete h;
        }
        QCOMPARE(otros.load(), 0);
        QCOMPARE(guardados.load(), 1);
        QCOMPARE(duplicados.load(), kPuestos - 1);
        QCOMPARE(Fila("SELECT COUNT(*) FROM MEDICACIONXINTERNACION"), QStringLiteral("1"));
    }
};

QTEST_MAIN(TestMedicacion)
#include "test_medicacion.moc"
