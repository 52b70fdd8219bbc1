// The save of a stay's care-area period, called as the stay-area editor calls
// it (inside the save runner, on one connection) but with no window: one table
// of cases over a fresh database. Every case states every period of both
// stays and both stays' discharge as the save leaves them, so a refusal
// leaves all as it was and a save changes nothing beyond its own stay.

#include "core/conexion.h"
#include "core/guardado.h"
#include "core/registroleido.h"
#include "services/inpatient/datosinternacion.h"
#include "services/inpatient/detallesinternacion.h"
#include "services/inpatient_details/datosdiasestadia.h"
#include "services/psych_inpatient/datosinternacionpsi.h"
#include "tests/support/basedeprueba.h"
#include "tests/support/commitcortado.h"
#include "tests/support/guion.h"
#include "tests/support/relevo.h"

#include <QtTest>

#include <memory>

using namespace vrd;

Q_DECLARE_METATYPE(vrd::RechazoPeriodo)

namespace {

// Stays 20 and 21 of provider 5, both admitted 01/05/2008 10:00, without
// discharge; stay 20 in UTI until 03/05/2008 10:00, then in PISO (open), with
// medication given on 02/05/2008 12:00; stay 21 with no period yet.
const QString kBase = QStringLiteral(
    "DELETE FROM INTERNACION; DELETE FROM DIA_ESTADIA_INTERNACION; DELETE FROM MEDICACIONXINTERNACION;"
    "DELETE FROM MEDICACION;"
    "INSERT INTO INTERNACION (c_internacion, c_prestador, c_boca_atencion, id_beneficio, id_parentesco, "
    "f_fecha_ingreso, d_hora_ingreso, d_hora_egreso, m_autopsia, n_dias_uti, n_dias_uce, n_dias_piso, "
    "n_dias_guardia, n_activo) VALUES (20, 5, 1, '600000000001', '00', '2008-05-01', '10:00', '00:00', 0, 0, 0, 0, "
    "0, 1), (21, 5, 1, '600000000001', '00', '2008-05-01', '10:00', '00:00', 0, 0, 0, 0, 0, 1);"
    "INSERT INTO DIA_ESTADIA_INTERNACION VALUES (20, 'UTI', '2008-05-01', '10:00', '2008-05-03', '10:00', 0, 1),"
    " (20, 'PISO', '2008-05-03', '10:00', NULL, NULL, 0, 1);"
    "INSERT INTO MEDICACION (C_MEDICACION, N_TIPOMEDICACION, Q_DOSIS, F_FECHA_MEDICACION, D_HORA_MEDICACION, "
    "N_ACTIVO) VALUES (1, 0, 1, '2008-05-02', '12:00', 1);"
    "INSERT INTO MEDICACIONXINTERNACION VALUES (1, 20, 1)");

// Stay 20's PISO period closed on 06/05/2008 10:00.
const QString kPisoCerrado = QStringLiteral("UPDATE DIA_ESTADIA_INTERNACION SET F_FECHA_EGRESO_AREA = '2008-05-06', "
                                            "D_HORA_EGRESO_AREA = '10:00' WHERE D_AREA_INTERNACION = 'PISO'");

// The periods of both stays as stored at the start of every case.
const QString kPeriodos = QStringLiteral("20|UTI|2008-05-01|10:00|2008-05-03|10:00|0;20|PISO|2008-05-03|10:00|N|N|0");
// Both stays' discharge (date, hour, motive, autopsy, days UTI, UCE, PISO,
// GUARDIA) at the start of every case.
const QString kSinEgreso = QStringLiteral("20|N|00:00|N|0|0|0|0|0;21|N|00:00|N|0|0|0|0|0");

} // namespace

class TestDatosDiasEstadia : public QObject {
    Q_OBJECT

    std::unique_ptr<prueba::BaseDePrueba> m_base;

    QString Valor(const QString &sql) const { return m_base->fila(sql).value(0).toString(); }

    QString Periodos() const
    {
        return Valor(QStringLiteral(
            "SELECT GROUP_CONCAT(CONCAT_WS('|', C_INTERNACION, D_AREA_INTERNACION, F_FECHA_INGRESO_AREA, "
            "D_HORA_INGRESO_AREA, IFNULL(F_FECHA_EGRESO_AREA, 'N'), IFNULL(D_HORA_EGRESO_AREA, 'N'), M_ES_EGRESO) "
            "ORDER BY C_INTERNACION, F_FECHA_INGRESO_AREA, D_HORA_INGRESO_AREA SEPARATOR ';') "
            "FROM DIA_ESTADIA_INTERNACION"));
    }

    QString Egresos() const
    {
        return Valor(QStringLiteral(
            "SELECT GROUP_CONCAT(CONCAT_WS('|', c_internacion, IFNULL(f_fecha_egreso, 'N'), d_hora_egreso, "
            "IFNULL(id_tipo_egreso, 'N'), m_autopsia, n_dias_uti, n_dias_uce, CAST(ROUND(n_dias_piso, 4) AS DOUBLE), n_dias_guardia) "
            "ORDER BY c_internacion SEPARATOR ';') FROM INTERNACION"));
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_base = std::make_unique<prueba::BaseDePrueba>(QStringLiteral("datosdiasestadia"));
        QVERIFY2(m_base->ok(), qPrintable(m_base->error()));
    }

    // periodo: stay, area, entry date and hour, end date and hour ("" none),
    // area moved to, then "definitivo" with the motive and autopsy, for the
    // stay's definitive discharge. editado: the stored period edited (area,
    // date, hour), as the stay's window read it after antes; empty for a new
    // one. otra: what another workstation commits after that reading.
    void guardar_data()
    {
        QTest::addColumn<QString>("antes");
        QTest::addColumn<QStringList>("editado");
        QTest::addColumn<QStringList>("periodo");
        QTest::addColumn<QString>("otra");
        QTest::addColumn<RechazoPeriodo>("rechazo");
        QTest::addColumn<QString>("area");
        // Both stays' periods and discharge as the save leaves them; "" as
        // they stood before it (the other workstation's change kept).
        QTest::addColumn<QString>("periodos");
        QTest::addColumn<QString>("egresos");
        const QStringList piso{"PISO", "2008-05-03", "10:00"};
        const QStringList uti{"UTI", "2008-05-01", "10:00"};
        const QString utiCerrada = QStringLiteral("20|UTI|2008-05-01|10:00|2008-05-03|10:00|0;");
        const auto ninguno = RechazoPeriodo::Ninguno;

        // New periods.
        QTest::newRow("primera en el ingreso")
            << "" << QStringList() << QStringList{"21", "UTI", "2008-05-01", "10:00", "", "00:00"} << "" << ninguno
            << "" << kPeriodos + ";21|UTI|2008-05-01|10:00|N|00:00|0"
            << "";
        QTest::newRow("primera fuera del ingreso")
            << "" << QStringList() << QStringList{"21", "UTI", "2008-05-02", "09:00", "", "00:00"}
            << "UPDATE INTERNACION SET d_hora_ingreso = '09:00' WHERE c_internacion = 21"
            << RechazoPeriodo::PrimeraFueraDelIngreso << ""
            << ""
            << "";
        QTest::newRow("otra sin egreso") << "" << QStringList()
                                         << QStringList{"20", "UCE", "2008-05-04", "10:00", "", "00:00"} << ""
                                         << RechazoPeriodo::AreaSinEgreso << "PISO"
                                         << ""
                                         << "";
        QTest::newRow("día ocupado") << kPisoCerrado << QStringList()
                                     << QStringList{"20", "UCE", "2008-05-04", "08:00", "", "00:00"} << ""
                                     << RechazoPeriodo::FechaIngresoOcupada << "PISO"
                                     << ""
                                     << "";
        QTest::newRow("hora ocupada") << kPisoCerrado << QStringList()
                                      << QStringList{"20", "UCE", "2008-05-06", "09:00", "", "00:00"} << ""
                                      << RechazoPeriodo::IngresoOcupado << "PISO"
                                      << ""
                                      << "";
        QTest::newRow("nueva tras la última")
            << kPisoCerrado << QStringList()
            << QStringList{"20", "UCE", "2008-05-06", "10:00", "2008-05-07", "08:00", "GUARDIA"} << "" << ninguno << ""
            << utiCerrada + "20|PISO|2008-05-03|10:00|2008-05-06|10:00|0;20|UCE|2008-05-06|10:00|2008-05-07|08:00|0;"
                            "20|GUARDIA|2008-05-07|08:00|N|N|0"
            << "";

        // Edited periods.
        QTest::newRow("cambio de área")
            << "" << piso << QStringList{"20", "PISO", "2008-05-03", "10:00", "2008-05-05", "12:00", "UCE"} << ""
            << ninguno << "" << utiCerrada + "20|PISO|2008-05-03|10:00|2008-05-05|12:00|0;20|UCE|2008-05-05|12:00|N|N|0"
            << "";
        // UTI 2880 minutes, PISO 4440: five days, PISO keeps its two hours.
        QTest::newRow("egreso definitivo")
            << "" << piso
            << QStringList{"20", "PISO", "2008-05-03", "10:00", "2008-05-06", "12:00", "", "definitivo", "4", "1"} << ""
            << ninguno << "" << utiCerrada + "20|PISO|2008-05-03|10:00|2008-05-06|12:00|1"
            << "20|2008-05-06|12:00|4|1|2|0|3.0833|0;21|N|00:00|N|0|0|0|0|0";
        // The discharge period saved without its end and its tick; the stay's
        // medication, after its admission, is no reason to refuse an open end.
        QTest::newRow("egreso deshecho")
            << "UPDATE DIA_ESTADIA_INTERNACION SET F_FECHA_EGRESO_AREA = '2008-05-06', D_HORA_EGRESO_AREA = '12:00', "
               "M_ES_EGRESO = 1 WHERE D_AREA_INTERNACION = 'PISO';"
               "UPDATE INTERNACION SET f_fecha_egreso = '2008-05-06', d_hora_egreso = '12:00', id_tipo_egreso = 4, "
               "n_dias_uti = 2, n_dias_piso = 3 WHERE c_internacion = 20"
            << piso << QStringList{"20", "PISO", "2008-05-03", "10:00", "", "12:00"} << "" << ninguno << ""
            << utiCerrada + "20|PISO|2008-05-03|10:00|N|12:00|0" << kSinEgreso;
        QTest::newRow("período cambiado en otra estación")
            << "" << piso << QStringList{"20", "PISO", "2008-05-03", "10:00", "2008-05-05", "12:00", "UCE"}
            << kPisoCerrado << RechazoPeriodo::Modificado << ""
            << utiCerrada + "20|PISO|2008-05-03|10:00|2008-05-06|10:00|0"
            << "";
        QTest::newRow("egreso cambiado en otra estación")
            << "" << piso
            << QStringList{"20", "PISO", "2008-05-03", "10:00", "2008-05-06", "12:00", "", "definitivo", "4", "1"}
            << "UPDATE INTERNACION SET id_tipo_egreso = 2 WHERE c_internacion = 20" << RechazoPeriodo::Modificado << ""
            << ""
            << "20|N|00:00|2|0|0|0|0|0;21|N|00:00|N|0|0|0|0|0";
        QTest::newRow("período borrado en otra estación")
            << "" << piso << QStringList{"20", "PISO", "2008-05-03", "10:00", "2008-05-05", "12:00", "UCE"}
            << "DELETE FROM DIA_ESTADIA_INTERNACION WHERE D_AREA_INTERNACION = 'PISO'" << RechazoPeriodo::Eliminado
            << ""
            << ""
            << "";
        QTest::newRow("estadía borrada en otra estación")
            << "" << piso << QStringList{"20", "PISO", "2008-05-03", "10:00", "2008-05-05", "12:00", "UCE"}
            << "DELETE FROM INTERNACION WHERE c_internacion = 20" << RechazoPeriodo::EstadiaDesaparecida << ""
            << ""
            << "21|N|00:00|N|0|0|0|0|0";
        QTest::newRow("medicación fuera")
            << "" << uti << QStringList{"20", "UTI", "2008-05-01", "10:00", "2008-05-02", "09:00"} << ""
            << RechazoPeriodo::MedicacionFuera << ""
            << ""
            << "";
        QTest::newRow("identidad de otro período")
            << "" << uti << QStringList{"20", "PISO", "2008-05-03", "10:00", "2008-05-04", "10:00"} << ""
            << RechazoPeriodo::PeriodoRepetido << "PISO"
            << ""
            << "";
        QTest::newRow("período ilegible")
            << "UPDATE DIA_ESTADIA_INTERNACION SET F_FECHA_EGRESO_AREA = NULL WHERE D_AREA_INTERNACION = 'UTI'" << piso
            << QStringList{"20", "PISO", "2008-05-03", "10:00", "2008-05-06", "12:00", "", "definitivo", "4", "0"} << ""
            << RechazoPeriodo::PeriodoIlegible << "UTI"
            << "20|UTI|2008-05-01|10:00|N|10:00|0;20|PISO|2008-05-03|10:00|N|N|0"
            << "";
    }

    void guardar()
    {
        QFETCH(QString, antes);
        QFETCH(QStringList, editado);
        QFETCH(QStringList, periodo);
        QFETCH(QString, otra);
        QFETCH(RechazoPeriodo, rechazo);
        QFETCH(QString, area);
        QFETCH(QString, periodos);
        QFETCH(QString, egresos);
        QVERIFY(m_base->ejecutarSql(kBase));
        if (!antes.isEmpty())
            QVERIFY(m_base->ejecutarSql(antes));

        DatosPeriodo d;
        d.internacion = periodo.value(0).toLongLong();
        d.area = periodo.value(1);
        d.fechaIngreso = periodo.value(2);
        d.horaIngreso = periodo.value(3);
        d.fechaEgreso = periodo.value(4);
        d.horaEgreso = periodo.value(5);
        d.areaCambia = periodo.value(6);
        d.definitivo = periodo.value(7) == QLatin1String("definitivo");
        if (d.definitivo) {
            d.motivoEgreso = periodo.value(8).toInt();
            d.autopsia = periodo.value(9).toInt();
        }
        auto con = AbrirConexion(m_base->cadenaConexion());
        d.nuevo = editado.isEmpty();
        if (!d.nuevo) {
            // What the stay's window read: the period with its grid, the
            // discharge with the stay.
            d.anteriorArea = editado[0];
            d.anteriorFecha = editado[1];
            d.anteriorHora = editado[2];
            d.ingresoMovido = d.fechaIngreso + d.horaIngreso != editado[1] + editado[2];
            d.periodoLeido =
                LeerRegistro(*con, QStringLiteral("DIA_ESTADIA_INTERNACION"),
                             {QStringLiteral("C_INTERNACION"), QStringLiteral("D_AREA_INTERNACION"),
                              QStringLiteral("F_FECHA_INGRESO_AREA"), QStringLiteral("D_HORA_INGRESO_AREA")},
                             QVariantList{d.internacion} + QVariantList{editado[0], editado[1], editado[2]},
                             ColumnasFinArea())
                    .value_or(RegistroLeido{});
            QVERIFY(!d.periodoLeido.vacio());
        }
        const std::optional<RegistroLeido> egreso = LeerEgresoInternacion(*con, d.internacion);
        QVERIFY(egreso);
        d.egresoLeido = *egreso;
        d.verificaEgreso = d.definitivo || d.periodoLeido.valor(QStringLiteral("M_ES_EGRESO")).toInt() == 1;
        if (!otra.isEmpty())
            QVERIFY(m_base->ejecutarSql(otra));
        const QString periodosOtra = Periodos();
        const QString egresosOtra = Egresos();
        const QString sqlEgreso =
            QStringLiteral("SELECT f_fecha_egreso IS NOT NULL FROM INTERNACION WHERE c_internacion = %1")
                .arg(d.internacion);
        const bool conEgreso = Valor(sqlEgreso) == QLatin1String("1");

        prueba::GuionMensajes guion;
        ResultadoPeriodo r;
        const bool ok = EjecutarGuardado(
            *con, [&] { return GuardarPeriodo(*con, d, &r); }, QStringLiteral("prueba"));
        QVERIFY2(guion.cantidad() == 0, qPrintable(guion.textos().join(QLatin1Char('/'))));
        QCOMPARE(r.rechazo, rechazo);
        QCOMPARE(ok, rechazo == RechazoPeriodo::Ninguno);
        QCOMPARE(r.area, area);
        QCOMPARE(Periodos(), periodos.isEmpty() ? periodosOtra : periodos);
        QCOMPARE(Egresos(), egresos.isEmpty() ? egresosOtra : egresos);
        if (!ok)
            return;
        // What the stay's window keeps as read is the discharge as stored now.
        QVERIFY(r.egresoGuardado);
        QCOMPARE(r.egresoGuardado->valores, LeerEgresoInternacion(*con, d.internacion)->valores);
        QCOMPARE(r.egresoDeshecho, conEgreso && Valor(sqlEgreso) == QLatin1String("0"));
        // The day count the stay's window shows is the one stored.
        if (d.definitivo)
            QCOMPARE(QStringList({QString::number(r.dias.uti), QString::number(r.dias.uce),
                                  QString::number(r.dias.piso, 'f', 4), QString::number(r.dias.guardia)})
                         .join(QLatin1Char('|')),
                     Egresos().section(QLatin1Char(';'), 0, 0).section(QLatin1Char('|'), 5, 8));
    }

    // Stay 20's definitive discharge (motive 4, autopsy) saved with its PISO
    // period, whose COMMIT's answer is lost (stored) and whose fate is left
    // unknown; then another workstation changes the discharge's motive. The
    // clerk accepts the same period again: the save is not run again, and
    // its box must not say plainly that the discharge he typed stands.
    void egresoCambiadoTrasGuardadoIncierto()
    {
        QVERIFY(m_base->ejecutarSql(kBase));
        prueba::Relevo relevo(quint16(LeerCadenaConexion(m_base->cadenaConexion()).puerto));
        auto con = AbrirConexion(prueba::PorTcp(m_base->cadenaConexion(), relevo.Puerto()));
        DatosPeriodo d;
        d.nuevo = false;
        d.internacion = 20;
        d.area = d.anteriorArea = QStringLiteral("PISO");
        d.fechaIngreso = d.anteriorFecha = QStringLiteral("2008-05-03");
        d.horaIngreso = d.anteriorHora = QStringLiteral("10:00");
        d.fechaEgreso = QStringLiteral("2008-05-06");
        d.horaEgreso = QStringLiteral("12:00");
        d.definitivo = true;
        d.motivoEgreso = 4;
        d.autopsia = 1;
        d.periodoLeido = LeerRegistro(*con, QStringLiteral("DIA_ESTADIA_INTERNACION"),
                                      {QStringLiteral("C_INTERNACION"), QStringLiteral("D_AREA_INTERNACION"),
                                       QStringLiteral("F_FECHA_INGRESO_AREA"), QStringLiteral("D_HORA_INGRESO_AREA")},
                                      QVariantList{20, d.area, d.fechaIngreso, d.horaIngreso}, ColumnasFinArea())
                             .value_or(RegistroLeido{});
        QVERIFY(!d.periodoLeido.vacio());
        const std::optional<RegistroLeido> egreso = LeerEgresoInternacion(*con, 20);
        QVERIFY(egreso);
        d.egresoLeido = *egreso;
        d.verificaEgreso = true;
        int corridas = 0;
        const auto guardar = [&] {
            ResultadoPeriodo r;
            return EjecutarGuardado(
                *con,
                [&] {
                    ++corridas;
                    return GuardarPeriodo(*con, d, &r);
                },
                QStringLiteral("prueba revision"), QStringLiteral("periodo 20 PISO"));
        };
        prueba::GuionMensajes guion;
        relevo.CortarProximoCommit(prueba::Relevo::Corte::RespuestaCommit);
        prueba::LejosAlComprobar(guion, relevo);
        QVERIFY(!guardar());
        guion.alEsperar = nullptr;
        relevo.RechazarConexiones(false);
        QVERIFY(GuardadoIncierto());
        QCOMPARE(Egresos(), QStringLiteral("20|2008-05-06|12:00|4|1|2|0|3.0833|0;21|N|00:00|N|0|0|0|0|0"));
        QVERIFY(
            m_base->ejecutarSql(QStringLiteral("UPDATE INTERNACION SET id_tipo_egreso = 2 WHERE c_internacion = 20")));
        guion.limpiar();
        QVERIFY(guardar());
        QCOMPARE(corridas, 1);
        QCOMPARE(guion.textos().size(), 1);
        // Told as changed since, or as not checked: never as standing.
        QVERIFY2(guion.textos().value(0) !=
                     QStringLiteral("Los datos que se estaban guardando cuando se perdió la conexión con el servidor "
                                    "quedaron guardados."),
                 qPrintable(guion.textos().value(0)));
        QCOMPARE(Egresos(), QStringLiteral("20|2008-05-06|12:00|2|1|2|0|3.0833|0;21|N|00:00|N|0|0|0|0|0"));
        con.reset();
        Conexion::CerrarGuardadas();
    }

    // Stay 20 deleted (with its periods and its
    // medication link, as the stay's window deletes it) in a save whose
    // COMMIT's answer is lost (stored) and whose fate is left unknown; with
    // nothing of it changed since, the clerk deletes it again: the save is
    // not run again, and he is told plainly that it was stored. The
    // psychiatric stay 20 (its medication link alone) deletes its links the
    // same way.
    void borradoDeEstadiaIncierto_data()
    {
        QTest::addColumn<bool>("psi");
        QTest::newRow("internacion") << false;
        QTest::newRow("internacion psiquiatrica") << true;
    }
    void borradoDeEstadiaIncierto()
    {
        QFETCH(bool, psi);
        QVERIFY(m_base->ejecutarSql(kBase));
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "DELETE FROM INTERNACIONPSI; DELETE FROM MEDICACIONXINTERNACIONPSI;"
            "INSERT INTO INTERNACIONPSI (C_INTERNACION, c_prestador, c_boca_atencion, id_beneficio, id_parentesco, "
            "f_fecha_ingreso, d_hora_ingreso, n_activo) VALUES (20, 5, 1, '600000000001', '00', '2008-05-01', "
            "'10:00', 1);"
            "INSERT INTO MEDICACION (C_MEDICACION, N_TIPOMEDICACION, Q_DOSIS, F_FECHA_MEDICACION, "
            "D_HORA_MEDICACION, N_ACTIVO) VALUES (2, 0, 1, '2008-05-02', '12:00', 1);"
            "INSERT INTO MEDICACIONXINTERNACIONPSI VALUES (2, 20, 1)")));
        prueba::Relevo relevo(quint16(LeerCadenaConexion(m_base->cadenaConexion()).puerto));
        auto con = AbrirConexion(prueba::PorTcp(m_base->cadenaConexion(), relevo.Puerto()));
        int corridas = 0;
        const auto borrar = [&] {
            ResultadoEstadia r;
            return EjecutarGuardado(
                *con,
                [&] {
                    ++corridas;
                    return psi ? EliminarInternacionPsi(*con, 20, &r) : EliminarInternacion(*con, 20, &r);
                },
                psi ? AjustesGuardadoInternacionPsi().objeto : AjustesGuardadoInternacion().objeto,
                QStringLiteral("internacion 20"));
        };
        // Both kinds' stay 20: the one deleted goes whole, the other stays.
        const QString estadia = QStringLiteral(
            "SELECT CONCAT_WS('|', (SELECT COUNT(*) FROM INTERNACION WHERE c_internacion = 20), (SELECT COUNT(*) FROM "
            "DIA_ESTADIA_INTERNACION WHERE C_INTERNACION = 20), (SELECT COUNT(*) FROM MEDICACIONXINTERNACION WHERE "
            "C_INTERNACION = 20), (SELECT COUNT(*) FROM INTERNACIONPSI WHERE C_INTERNACION = 20), (SELECT COUNT(*) "
            "FROM MEDICACIONXINTERNACIONPSI WHERE C_INTERNACION = 20))");
        const QString borrada = psi ? QStringLiteral("1|2|1|0|0") : QStringLiteral("0|0|0|1|1");
        prueba::GuionMensajes guion;
        relevo.CortarProximoCommit(prueba::Relevo::Corte::RespuestaCommit);
        prueba::LejosAlComprobar(guion, relevo);
        QVERIFY(!borrar());
        guion.alEsperar = nullptr;
        relevo.RechazarConexiones(false);
        QVERIFY(GuardadoIncierto());
        QCOMPARE(Valor(estadia), borrada);
        guion.limpiar();
        QVERIFY(borrar());
        QCOMPARE(corridas, 1);
        // Seen: "... quedaron guardados. No se pudo comprobar si después
        // fueron modificados o eliminados desde otra estación de trabajo."
        QCOMPARE(guion.textos(), QStringList{QStringLiteral("Los datos que se estaban guardando cuando se perdió la "
                                                            "conexión con el servidor quedaron guardados.")});
        QCOMPARE(Valor(estadia), borrada);
        QCOMPARE(Egresos(), psi ? kSinEgreso : QStringLiteral("21|N|00:00|N|0|0|0|0|0"));
        con.reset();
        Conexion::CerrarGuardadas();
    }
};

QTEST_MAIN(TestDatosDiasEstadia)
#include "test_datosdiasestadia.moc"
