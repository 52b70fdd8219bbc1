#include "core/conexion.h"
#include "core/mensajes.h"
#include "core/registroleido.h"
#include "core/ui/cajamascara.h"
#include "core/ui/cajatexto.h"
#include "core/ui/combo.h"
#include "core/ui/grilla.h"
#include "core/valores.h"
#include "services/inpatient/frmprestacionesinternacionabm.h"
#include "services/inpatient/frmprestacionesinternacionbusqueda.h"
#include "services/inpatient_details/diasestadia.h"
#include "services/inpatient_details/frmprestacionesintdiagnosticos.h"
#include "services/inpatient_details/frmprestacionesintdiasestadia.h"
#include "services/inpatient_details/frmprestacionesintpracreal.h"
#include "services/inpatient_details/frmprestacionesintpracsol.h"
#include "tests/support/basedeprueba.h"
#include "tests/support/commitcortado.h"
#include "tests/support/guion.h"
#include "tests/support/otraestacion.h"
#include "tests/support/ventanas.h"

#include <QCheckBox>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <functional>

using namespace vrd;
using F = frmPrestacionesInternacionABM;
using D = frmPrestacionesIntDiasEstadia;
using G = frmPrestacionesIntDiagnosticos;
using S = frmPrestacionesIntPracSol;
using R = frmPrestacionesIntPracReal;

namespace {

// Stay 20 of provider 5, admitted 01/05/2008 10:00, no areas yet, with a
// principal admission diagnosis (A01) and a principal discharge one (C03);
// stay 21, admitted the same day, with no diagnosis at all.
const QString kBase = QStringLiteral(
    "DROP TRIGGER IF EXISTS falla_internacion;"
    "DELETE FROM INTERNACION; DELETE FROM DIA_ESTADIA_INTERNACION; DELETE FROM REL_DIAGNOSTICOSXINTERNACION;"
    "DELETE FROM REL_PRACTICASREALIZADASXINTERNACION; DELETE FROM REL_PRACTICASSOLICITADASXINTERNACION;"
    "DELETE FROM MEDICACIONXINTERNACION; DELETE FROM MEDICACION; DELETE FROM AFILIADO; DELETE FROM PERSONA;"
    "DELETE FROM BENEFICIO; DELETE FROM DIAGNOSTICO; DELETE FROM PRACTICA; DELETE FROM PROFESIONAL;"
    "DELETE FROM REL_PROFESIONALESXPRESTADOR;"
    "INSERT INTO PROFESIONAL (C_PROFESIONAL, D_APELLIDOYNOMBRE, N_ACTIVO) VALUES (1, 'GARCIA', 1), (2, 'LOPEZ', 1),"
    " (3, 'RUIZ', 0), (4, 'DIAZ', 1);"
    "INSERT INTO REL_PROFESIONALESXPRESTADOR (C_PRESTADOR, C_PROFESIONAL, N_ACTIVO) VALUES (5, 1, 1), (5, 2, 1),"
    " (5, 3, 1), (5, 4, 1);"
    "INSERT INTO DIAGNOSTICO (NI_CODDIAGNO, VCH_CODDIAGNOSTICO, VCH_DESCRIPDIAGNOSTICO) VALUES "
    "(1, 'A01', 'FIEBRE'), (1, 'B02', 'TOS'), (1, 'C03', 'DOLOR'), (7, 'D04', 'MAREO'), (1, 'E05', 'ASMA');"
    "INSERT INTO PRACTICA (NI_CODPRESTA, VCH_CODPRESTACION, VCH_DESCRIPPRESTACION) VALUES (1, '420101', 'CONSULTA'),"
    " (1, '660001', 'HEMOGRAMA'), (2, '660001', 'HEMOGRAMA BIS');"
    "INSERT INTO REL_PRACTICASSOLICITADASXINTERNACION VALUES (20, 5, 1, 1, '420101', '2008-05-02', 1, NULL, 1),"
    " (20, 5, 2, 1, '420101', '2008-05-02', 2, '20-12345678-9', 1);"
    "INSERT INTO BENEFICIO VALUES ('600000000001', NULL, NULL, 1, '2020-01-01', 1, NULL);"
    "INSERT INTO PERSONA (id_persona, apellido_nombre, id_tipo_documento, nro_documento, fecha_nacimiento, sexo, "
    "ni_alta_por_presta, fecha_alta, ni_activo) VALUES (5, 'PEREZ JUAN', 'DNI', 111, '1980-03-05', 'M', 1, "
    "'2020-01-01', 1);"
    "INSERT INTO AFILIADO (id_beneficio, id_parentesco, id_persona, ni_alta_por_presta, fecha_alta, ni_activo) "
    "VALUES ('600000000001', '00', 5, 1, '2020-01-01', 1);"
    "INSERT INTO INTERNACION (c_internacion, id_red, c_prestador, c_boca_atencion, id_modalidad_presta, "
    "id_beneficio, id_parentesco, n_nro_historia_clinica, id_tipo_internacion, f_fecha_ingreso, d_hora_ingreso, "
    "d_hora_egreso, m_autopsia, n_dias_uti, n_dias_uce, n_dias_piso, n_dias_guardia, n_activo) VALUES "
    "(20, NULL, 5, 1, 1, '600000000001', '00', 55, 1, '2008-05-01', '10:00', '00:00', 0, 0, 0, 0, 0, 1),"
    "(21, NULL, 5, 1, 1, '600000000001', '00', 56, 1, '2008-05-01', '10:00', '00:00', 0, 0, 0, 0, 0, 1);"
    "INSERT INTO REL_DIAGNOSTICOSXINTERNACION VALUES (20, 1, 'A01', 1, 1, 1), (20, 1, 'C03', 2, 1, 1);"
    "DELETE FROM REL_MODULOSXPRESTADOR WHERE C_PRESTADOR = 5 OR ID_MODULO_NOMEN = 900;"
    "DELETE FROM REL_PRACTICASXMODULO WHERE ID_MODULO_NOMEN = 900;"
    "INSERT INTO REL_MODULOSXPRESTADOR (C_PRESTADOR, ID_MODULO_NOMEN, N_ACTIVO) VALUES (5, 900, 1);"
    "INSERT INTO REL_PRACTICASXMODULO (ID_MODULO_NOMEN, VCH_CODPRESTACION) VALUES (900, '420101'), (900, '660001');"
    "UPDATE PRESTADOR SET N_ACTIVO = 1 WHERE C_PRESTADOR = 5;"
    "UPDATE MODALIDAD_PRESTACION SET ni_activo = 1 WHERE id_modalidad_presta = 1");

// Performed practices of stay 20: CONSULTA on 02/05 10:00 and 03/05 10:00,
// HEMOGRAMA stored under nomenclator 2 on 02/05 11:00.
const QString kRealizadas = QStringLiteral("INSERT INTO REL_PRACTICASREALIZADASXINTERNACION VALUES "
                                           "(20, 5, 1, 1, '420101', '2008-05-02 10:00:00', 1, 1, 'A01', 1, 1, ''),"
                                           "(20, 5, 2, 1, '420101', '2008-05-03 10:00:00', 2, 1, 'C03', 1, 2, '55'),"
                                           "(20, 5, 1, 2, '660001', '2008-05-02 11:00:00', 1, 1, 'A01', 1, 1, '')");

// UTI from the admission to 03/05/2008 10:00, then PISO, still open.
const QString kDosAreas = QStringLiteral(
    "INSERT INTO DIA_ESTADIA_INTERNACION VALUES (20, 'UTI', '2008-05-01', '10:00', '2008-05-03', '10:00', 0, 1),"
    " (20, 'PISO', '2008-05-03', '10:00', NULL, NULL, 0, 1)");

// UTI as above, then PISO to 06/05/2008 12:00 carrying the stay's definitive
// discharge (Alta Medica), the stay's day counts as they follow.
const QString kPisoConEgreso = QStringLiteral(
    "INSERT INTO DIA_ESTADIA_INTERNACION VALUES (20, 'UTI', '2008-05-01', '10:00', '2008-05-03', '10:00', 0, 1),"
    " (20, 'PISO', '2008-05-03', '10:00', '2008-05-06', '12:00', 1, 1);"
    "UPDATE INTERNACION SET f_fecha_egreso = '2008-05-06', d_hora_egreso = '12:00', id_tipo_egreso = 1, "
    "m_autopsia = 0, n_dias_uti = 2, n_dias_piso = 3 WHERE c_internacion = 20");

QString Periodos(prueba::BaseDePrueba &b, qint64 stay = 20)
{
    return b
        .fila(
            QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('|', D_AREA_INTERNACION, F_FECHA_INGRESO_AREA, "
                           "D_HORA_INGRESO_AREA, IFNULL(F_FECHA_EGRESO_AREA,'N'), IFNULL(D_HORA_EGRESO_AREA,'N'), "
                           "IFNULL(M_ES_EGRESO,'N')) ORDER BY F_FECHA_INGRESO_AREA, D_HORA_INGRESO_AREA SEPARATOR ';') "
                           "FROM DIA_ESTADIA_INTERNACION WHERE C_INTERNACION = %1")
                .arg(stay))
        .value(0)
        .toString();
}

// A period of the given minutes starting at midnight of 01/01/2024.
PeriodoArea Periodo(const QString &area, int minutos)
{
    PeriodoArea p;
    p.area = area;
    p.desde = QDate(2024, 1, 1);
    p.minutoDesde = 0;
    p.hasta = p.desde.addDays(minutos >= 0 ? minutos / 1440 : -((-minutos + 1439) / 1440));
    p.minutoHasta = minutos - int(p.desde.daysTo(p.hasta)) * 1440;
    return p;
}

} // namespace

// A scripted answer: the box closed without a button (Esc).
constexpr int kEsc = -1;

class TestDetallesInternacion : public QObject {
    Q_OBJECT

    std::unique_ptr<prueba::BaseDePrueba> m_base;
    QMainWindow m_principal;

    QString Valor(const QString &sql) const { return m_base->fila(sql).value(0).toString(); }
    static QString Textos(const prueba::GuionMensajes &g) { return g.textos().join(QLatin1Char('/')); }

    F *AbrirEstadia(qint64 clave)
    {
        auto &f = Formulario<F>();
        f.intCodInternacion = clave;
        if (!f.Cargar() || !frmPrestacionesInternacionBusqueda::CargarInternacion(f, clave))
            return nullptr;
        f.strAccion = QStringLiteral("Editar");
        f.Show();
        f.cmdAceptar->setEnabled(false);
        QCoreApplication::processEvents();
        return &f;
    }

    // The stay-area editor opened by the tab's New, or by its Edit on a row.
    D *AbrirArea(F *f, int fila = 0)
    {
        if (fila > 0) {
            f->flgDias->setRow(fila);
            f->flgDias->setRowSel(fila);
            f->cmdEditarDetalle_Click(F::Dias);
        } else {
            f->cmdNuevoDetalle_Click(F::Dias);
        }
        QCoreApplication::processEvents();
        return FormularioExistente<D>();
    }

    static void Egreso(D *d, const QString &fecha, const QString &hora, const QString &motivo,
                       const QString &autopsia = QString())
    {
        d->TxtFecha2->setText(fecha);
        d->txtHora2->setText(hora);
        d->chkSinEgreso->setChecked(true);
        d->chkSinEgreso_Click();
        d->cboMotEgreso->setText(motivo);
        if (!autopsia.isEmpty())
            d->cboAutopsia->setText(autopsia);
    }

    // Practice 660001 typed in a new performed practice, at fecha hora by GARCIA.
    static void TipearRealizada(R *e, const QString &fecha, const QString &hora)
    {
        e->cboCodigo->setText(QStringLiteral("660001"));
        e->ArmarCombo(0);
        e->TxtFecha->setText(fecha);
        e->txtHoraIng->setText(hora);
        e->CboProfesional->setText(QStringLiteral("GARCIA"));
    }

    // Practice 660001 chosen in a new requested practice, cantidad of them on
    // fecha by profesional.
    static void TipearSolicitada(S *e, const QString &fecha, const QString &cantidad, const QString &profesional)
    {
        e->cboCodigo->setText(QStringLiteral("660001"));
        e->ArmarCombo(0);
        e->cboCodigo->setListIndex(0);
        e->TxtFecha->setText(fecha);
        e->TxtCantidad->setText(cantidad);
        e->CboProfesional->setText(profesional);
    }

    // Stay 20 open on a relay, with no fate an earlier case left unknown
    // pending, its boxes scripted. f: null when the stay did not open.
    struct EstadiaEnRelevo {
        explicit EstadiaEnRelevo(TestDetallesInternacion &t)
            : enRelevo((prueba::SoltarDestinoPendiente(*t.m_base), *t.m_base), QStringLiteral("VRDRED")),
              f(t.AbrirEstadia(20))
        {
        }
        prueba::EnRelevo enRelevo;
        prueba::GuionMensajes guion;
        F *f;
    };

    // LOPEZ's requested practice of stay 20 open in its editor on a relay
    // (no fate an earlier case left unknown pending), its quantity (2) typed
    // as 5: where the cut edits of it start. error: what failed, if any.
    struct LopezEnCinco {
        explicit LopezEnCinco(TestDetallesInternacion &t)
            : enRelevo((prueba::SoltarDestinoPendiente(*t.m_base), *t.m_base), QStringLiteral("VRDRED"))
        {
            f = t.AbrirEstadia(20);
            e = f ? t.AbrirSolicitada(f, QStringLiteral("LOPEZ")) : nullptr;
            if (e)
                e->TxtCantidad->setText(QStringLiteral("5"));
            else
                error = f ? QStringLiteral("LOPEZ's editor did not open") : QStringLiteral("stay 20 did not open");
        }
        prueba::EnRelevo enRelevo;
        prueba::GuionMensajes guion;
        F *f = nullptr;
        S *e = nullptr;
        QString error;
    };

private Q_SLOTS:
    void initTestCase()
    {
        m_base =
            std::make_unique<prueba::BaseDePrueba>(QStringLiteral("detallesinternacion"), prueba::OpcionesBase{true});
        QVERIFY2(m_base->ok(), qPrintable(m_base->error()));
        prueba::PrepararPrincipal(m_principal);
        m_principal.show();
        QVERIFY(QTest::qWaitForWindowActive(&m_principal));
        RegistrarVentanasInternacion();
        RegistrarVentanasDetallesInternacion();
    }

    void init()
    {
        QVERIFY(m_base->ejecutarSql(kBase));
        ReiniciarValoresTrabajo();
        FijarValor(&ValoresTrabajo::intCodUsuarioActual, 1);
        FijarValor(&ValoresTrabajo::strRedActual, QStringLiteral("0"));
        FijarValor(&ValoresTrabajo::strPrestadorActual, QStringLiteral("5"));
        FijarValor(&ValoresTrabajo::strBocaActual, QStringLiteral("1"));
    }

    void cleanup()
    {
        CerrarTodasLasVentanas();
        prueba::Vaciar();
    }

    // ------------------------------------------------------------------
    // The stay-area editor and its save.

    // The first period starts at the admission; the editor stays open,
    // cleared, for the next one; a second open period is refused.
    void areaPrimeraYSegunda()
    {
        prueba::GuionMensajes guion;
        F *f = AbrirEstadia(20);
        QVERIFY(f);
        D *d = AbrirArea(f);
        QVERIFY(d);
        QCOMPARE(d->TxtFecha->Text(), QStringLiteral("01/05/2008"));
        QCOMPARE(d->txtHora->Text(), QStringLiteral("10:00"));
        QVERIFY(!f->isEnabled());
        d->cboArea->setText(QStringLiteral("UTI"));
        d->cmdAceptar_Click();
        QVERIFY2(guion.cantidad() == 0, qPrintable(Textos(guion)));
        QCOMPARE(Periodos(*m_base), QStringLiteral("UTI|2008-05-01|10:00|N|00:00|0"));
        QVERIFY(FormularioExistente<D>());
        QCOMPARE(d->cboArea->ListIndex(), -1);
        QCOMPARE(f->flgDias->TextMatrix(1, 0), QStringLiteral("UTI"));
        d->cmdAceptar_Click();
        QCOMPARE(guion.ultimo().texto, QStringLiteral("Debe completar el Area de Internación"));
        d->cboArea->setText(QStringLiteral("PISO"));
        d->TxtFecha->setText(QStringLiteral("02/05/2008"));
        d->cmdAceptar_Click();
        QCOMPARE(guion.ultimo().texto, QStringLiteral("Al Area UTI le falta la fecha de Egreso"));
        d->cmdCancelar->click();
        prueba::Vaciar();
        QVERIFY(f->isEnabled());
        QCOMPARE(f->strAccion, QStringLiteral("Editando Relaciones"));
    }

    // The first period starts at the admission as stored when it is saved:
    // an admission moved at another workstation after this one opened the
    // stay refuses a first period at the admission shown, and takes one at
    // the admission now stored.
    void areaPrimeraTrasIngresoMovido_data()
    {
        QTest::addColumn<QString>("inicio");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("periodos");
        QTest::newRow("ingreso mostrado")
            << "01/05/2008 10:00"
            << "La Fecha y Hora de Ingreso de la primer Area Debe coincidir con la de la internación."
            << "";
        QTest::newRow("ingreso guardado") << "02/05/2008 09:00"
                                          << ""
                                          << "UTI|2008-05-02|09:00|N|00:00|0";
    }
    void areaPrimeraTrasIngresoMovido()
    {
        QFETCH(QString, inicio);
        QFETCH(QString, mensaje);
        QFETCH(QString, periodos);
        prueba::GuionMensajes guion;
        F *f = AbrirEstadia(20);
        QVERIFY(f);
        D *d = AbrirArea(f);
        QVERIFY(d);
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "UPDATE INTERNACION SET f_fecha_ingreso = '2008-05-02', d_hora_ingreso = '09:00' WHERE c_internacion = 20")));
        d->cboArea->setText(QStringLiteral("UTI"));
        d->TxtFecha->setText(inicio.left(10));
        d->txtHora->setText(inicio.mid(11));
        d->cmdAceptar_Click();
        QCOMPARE(guion.cantidad() ? guion.ultimo().texto : QString(), mensaje);
        QCOMPARE(Periodos(*m_base), periodos);
    }

    // The checks before anything is written, each on the latest open period.
    void areaRechazos_data()
    {
        QTest::addColumn<QString>("cambia");
        QTest::addColumn<QString>("fin");
        QTest::addColumn<QString>("motivo");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("same area") << "PISO"
                                   << "05/05/2008 10:00"
                                   << ""
                                   << ""
                                   << "No Puede cambiar a la misma Area";
        QTest::newRow("no next area") << ""
                                      << "05/05/2008 10:00"
                                      << ""
                                      << ""
                                      << "Debe indicar a que Area cambia";
        QTest::newRow("death without autopsy") << ""
                                               << "05/05/2008 10:00"
                                               << "Defuncion"
                                               << ""
                                               << "Debe indicar si se realizo Autopsia o no.";
        QTest::newRow("no motive") << ""
                                   << "05/05/2008 10:00"
                                   << "-"
                                   << ""
                                   << "Debe ingresar el Motivo de Egreso";
        QTest::newRow("no principal discharge diagnosis")
            << ""
            << "05/05/2008 10:00"
            << "Alta Medica"
            << "DELETE FROM REL_DIAGNOSTICOSXINTERNACION WHERE C_INTERNACION = 20 AND M_TIPO_DIAGNO_IN_EG = 2"
            << "Antes de Grabar el Egreso Definitivo debe grabar al menos un diagnóstico Principal de EGRESO";
        QTest::newRow("practice after the discharge")
            << ""
            << "05/05/2008 10:00"
            << "Alta Medica"
            << "INSERT INTO REL_PRACTICASREALIZADASXINTERNACION VALUES (20, 5, 1, 1, '420101', "
               "'2008-05-06 08:00:00', 1, 1, 'A01', 1, 1, '')"
            << "Tiene Practicas realizadas posteriores a la fecha de Egreso Definitivo";
        QTest::newRow("end before start") << "UCE"
                                          << "02/05/2008 10:00"
                                          << ""
                                          << ""
                                          << "la Fecha del Egreso no debe ser menor a la fecha de Ingreso";
        QTest::newRow("hour out of range") << "UCE"
                                           << "05/05/2008 25:00"
                                           << ""
                                           << ""
                                           << "El Formato para la hora es HH:MM, y la hora no debe ser mayor a 23";
    }

    void areaRechazos()
    {
        QFETCH(QString, cambia);
        QFETCH(QString, fin);
        QFETCH(QString, motivo);
        QFETCH(QString, sql);
        QFETCH(QString, mensaje);
        QVERIFY(m_base->ejecutarSql(kDosAreas));
        if (!sql.isEmpty())
            QVERIFY(m_base->ejecutarSql(sql));
        const QString antes = Periodos(*m_base);
        prueba::GuionMensajes guion;
        F *f = AbrirEstadia(20);
        QVERIFY(f);
        D *d = AbrirArea(f, 2);
        QVERIFY(d);
        QCOMPARE(d->cboArea->Text(), QStringLiteral("PISO"));
        d->TxtFecha2->setText(fin.left(10));
        d->txtHora2->setText(fin.mid(11));
        if (!motivo.isEmpty()) {
            d->chkSinEgreso->setChecked(true);
            d->chkSinEgreso_Click();
            if (motivo != QLatin1String("-"))
                d->cboMotEgreso->setText(motivo);
        } else if (!cambia.isEmpty()) {
            d->cboAreaCambia->setText(cambia);
        }
        d->cmdAceptar_Click();
        QCOMPARE(guion.ultimo().texto, mensaje);
        QCOMPARE(Periodos(*m_base), antes);
        QCOMPARE(Valor("SELECT IFNULL(f_fecha_egreso, 'N') FROM INTERNACION WHERE c_internacion = 20"),
                 QStringLiteral("N"));
        QVERIFY(FormularioExistente<D>());
    }

    // UTI to PISO on 03/05/2008 10:00: the UTI period ends there and an open
    // PISO period starts there, with no end at all.
    void areaCambio()
    {
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "INSERT INTO DIA_ESTADIA_INTERNACION VALUES (20, 'UTI', '2008-05-01', '10:00', NULL, '00:00', 0, 1)")));
        prueba::GuionMensajes guion;
        F *f = AbrirEstadia(20);
        D *d = AbrirArea(f, 1);
        QVERIFY(d && d->cboAreaCambia->isEnabled());
        d->TxtFecha2->setText(QStringLiteral("03/05/2008"));
        d->txtHora2->setText(QStringLiteral("10:00"));
        d->cboAreaCambia->setText(QStringLiteral("PISO"));
        d->cmdAceptar_Click();
        QVERIFY2(guion.cantidad() == 0, qPrintable(Textos(guion)));
        QCOMPARE(Periodos(*m_base), QStringLiteral("UTI|2008-05-01|10:00|2008-05-03|10:00|0;"
                                                   "PISO|2008-05-03|10:00|N|N|0"));
        prueba::Vaciar();
        QVERIFY(!FormularioExistente<D>());
        QVERIFY(f->isEnabled());
        QCOMPARE(f->flgDias->Rows(), 3);
    }

    // The definitive discharge: one Accept writes the period, the day count
    // and the stay; the window shows them. Then the earlier period saved
    // again leaves the discharge, and the discharge period saved unticked
    // undoes it, on the stay and on the window.
    void areaEgresoYDeshacer()
    {
        QVERIFY(m_base->ejecutarSql(kDosAreas));
        prueba::GuionMensajes guion;
        F *f = AbrirEstadia(20);
        D *d = AbrirArea(f, 2);
        QVERIFY(d);
        Egreso(d, QStringLiteral("06/05/2008"), QStringLiteral("12:00"), QStringLiteral("Defuncion"),
               QStringLiteral("SI"));
        d->cmdAceptar_Click();
        QVERIFY2(guion.cantidad() == 0, qPrintable(Textos(guion)));
        QCOMPARE(Periodos(*m_base), QStringLiteral("UTI|2008-05-01|10:00|2008-05-03|10:00|0;"
                                                   "PISO|2008-05-03|10:00|2008-05-06|12:00|1"));
        // UTI 2880 minutes, PISO 4440: five days, PISO keeps its two hours.
        QCOMPARE(Valor("SELECT CONCAT_WS('|', f_fecha_egreso, d_hora_egreso, id_tipo_egreso, m_autopsia, n_dias_uti, "
                       "n_dias_uce, ROUND(n_dias_piso, 4), n_dias_guardia) FROM INTERNACION WHERE c_internacion = 20"),
                 QStringLiteral("2008-05-06|12:00|4|1|2|0|3.0833|0"));
        prueba::Vaciar();
        QCOMPARE(f->txtFecEgreso->Text(), QStringLiteral("06/05/2008"));
        QCOMPARE(f->txtHoraEgr->Text(), QStringLiteral("12:00"));
        QCOMPARE(f->cboMotEgreso->Text(), QStringLiteral("Defuncion"));
        QCOMPARE(f->cboAutopsia->Text(), QStringLiteral("SI"));
        QCOMPARE(f->txtUTI->Text(), QStringLiteral("2"));
        // Two decimals shown; the stored count is the exact one above.
        QCOMPARE(f->txtPiso->Text(), QStringLiteral("3.08"));
        QCOMPARE(f->txtTotal->Text(), QStringLiteral("5.08"));

        // The earlier period, shown locked, saved again.
        d = AbrirArea(f, 1);
        QVERIFY(d && !d->cboArea->isEnabled() && !d->chkSinEgreso->isChecked());
        d->cmdAceptar_Click();
        QVERIFY2(guion.cantidad() == 0, qPrintable(Textos(guion)));
        prueba::Vaciar();
        QCOMPARE(Valor("SELECT IFNULL(f_fecha_egreso, 'N') FROM INTERNACION WHERE c_internacion = 20"),
                 QStringLiteral("2008-05-06"));
        QCOMPARE(f->txtFecEgreso->Text(), QStringLiteral("06/05/2008"));

        // The discharge period without its tick.
        d = AbrirArea(f, 2);
        QVERIFY(d && d->chkSinEgreso->isChecked());
        QCOMPARE(d->cboMotEgreso->Text(), QStringLiteral("Defuncion"));
        d->chkSinEgreso->setChecked(false);
        d->chkSinEgreso_Click();
        d->TxtFecha2->Limpiar();
        d->cmdAceptar_Click();
        QVERIFY2(guion.cantidad() == 0, qPrintable(Textos(guion)));
        prueba::Vaciar();
        QCOMPARE(Valor("SELECT CONCAT_WS('|', IFNULL(f_fecha_egreso, 'N'), d_hora_egreso, IFNULL(id_tipo_egreso, 'N'), "
                       "m_autopsia, n_dias_uti, n_dias_piso) FROM INTERNACION WHERE c_internacion = 20"),
                 QStringLiteral("N|00:00|N|0|0|0"));
        QCOMPARE(Periodos(*m_base), QStringLiteral("UTI|2008-05-01|10:00|2008-05-03|10:00|0;"
                                                   "PISO|2008-05-03|10:00|N|12:00|0"));
        QVERIFY(f->txtFecEgreso->Vacia());
        QCOMPARE(f->txtUTI->Text(), QString());
        QCOMPARE(f->cboMotEgreso->ListIndex(), -1);
    }

    // One window's own saves, one after the other, on stay 20: the discharge
    // through the area editor, the header, the newborn data, the header
    // again, the discharge period again, and its delete (which undoes the
    // discharge) followed by the header. None is refused by another: what
    // each save stored is what the window compares with next.
    void propiosGuardadosSeguidos()
    {
        QVERIFY(m_base->ejecutarSql(
            kDosAreas +
            QStringLiteral(";UPDATE INTERNACION SET f_fecha_ingreso = '2009-01-01' WHERE c_internacion = 21")));
        prueba::GuionMensajes guion;
        F *f = AbrirEstadia(20);
        QVERIFY(f);
        auto cabecera = [&](const QString &historia) {
            f->strAccion = QStringLiteral("Editar");
            f->ActivarControles();
            f->cmdAceptar->setEnabled(true);
            f->txtHistCli->setText(historia);
            f->cmdAceptar_Click();
            prueba::Vaciar();
            f->cmdAceptar->setEnabled(false);
        };
        D *d = AbrirArea(f, 2);
        QVERIFY(d);
        Egreso(d, QStringLiteral("06/05/2008"), QStringLiteral("12:00"), QStringLiteral("Alta Medica"));
        d->cmdAceptar_Click();
        d->cmdCancelar->click();
        prueba::Vaciar();
        QVERIFY2(guion.cantidad() == 0, qPrintable(Textos(guion)));

        cabecera(QStringLiteral("77"));
        QVERIFY2(guion.cantidad() == 0, qPrintable(Textos(guion)));
        f->cmdEditarExtra_Click();
        f->cboTipoParto->setText(QStringLiteral("Simple"));
        f->txtHijosVarVivos->setText(QStringLiteral("1"));
        f->cmdAceptarExtra_Click();
        QVERIFY2(guion.cantidad() == 0, qPrintable(Textos(guion)));
        f->cmdEditarExtra_Click();
        f->txtHijasMuVivas->setText(QStringLiteral("1"));
        f->cmdAceptarExtra_Click();
        QVERIFY2(guion.cantidad() == 0, qPrintable(Textos(guion)));
        cabecera(QStringLiteral("78"));
        QVERIFY2(guion.cantidad() == 0, qPrintable(Textos(guion)));

        d = AbrirArea(f, 2);
        QVERIFY(d && d->chkSinEgreso->isChecked());
        d->cboMotEgreso->setText(QStringLiteral("Fuga"));
        d->cmdAceptar_Click();
        d->cmdCancelar->click();
        prueba::Vaciar();
        QVERIFY2(guion.cantidad() == 0, qPrintable(Textos(guion)));
        cabecera(QStringLiteral("79"));
        QVERIFY2(guion.cantidad() == 0, qPrintable(Textos(guion)));
        QCOMPARE(Valor("SELECT CONCAT_WS('|', n_nro_historia_clinica, f_fecha_egreso, id_tipo_egreso, d_tipo_parto, "
                       "n_hijos_varones_vivos, n_hijas_mujeres_vivas) FROM INTERNACION WHERE c_internacion = 20"),
                 QStringLiteral("79|2008-05-06|5|S|1|1"));

        guion.responder(vbYes);
        f->flgDias->setRow(2);
        f->flgDias->setRowSel(2);
        f->cmdEliminarDetalle_Click(F::Dias);
        prueba::Vaciar();
        QVERIFY2(guion.cantidad() == 1, qPrintable(Textos(guion))); // the question only
        cabecera(QStringLiteral("80"));
        d = AbrirArea(f, 1);
        QVERIFY(d);
        Egreso(d, QStringLiteral("03/05/2008"), QStringLiteral("10:00"), QStringLiteral("Alta Medica"));
        d->cmdAceptar_Click();
        d->cmdCancelar->click();
        prueba::Vaciar();
        QVERIFY2(guion.cantidad() == 1, qPrintable(Textos(guion)));
        QCOMPARE(Valor("SELECT CONCAT_WS('|', n_nro_historia_clinica, f_fecha_egreso, id_tipo_egreso) FROM INTERNACION "
                       "WHERE c_internacion = 20"),
                 QStringLiteral("80|2008-05-03|1"));
    }

    // Two workstations on stay 20, whose last area PISO carries the
    // definitive discharge (06/05/2008 12:00, "Alta Medica"). This window (B)
    // opens the period in the editor; the other workstation (A) commits a
    // change as the editor writes it; B then changes only the motive: refused
    // with the box, and A's periods, the stay's discharge and its day counts
    // stay as A left them. Reopened, B's motive is stored over A's period,
    // and a second edit from the same window is not refused by the first.
    void areaCambioDeOtraEstacion_data()
    {
        QTest::addColumn<QString>("otra");
        QTest::addColumn<QString>("piso"); // PISO's end as A leaves it
        QTest::newRow("fin movido")
            << "UPDATE DIA_ESTADIA_INTERNACION SET F_FECHA_EGRESO_AREA = '2008-05-07', D_HORA_EGRESO_AREA = '16:00' "
               "WHERE C_INTERNACION = 20 AND D_AREA_INTERNACION = 'PISO';"
               "UPDATE INTERNACION SET f_fecha_egreso = '2008-05-07', d_hora_egreso = '16:00', n_dias_piso = 4.25 "
               "WHERE c_internacion = 20"
            << "2008-05-07|16:00|1";
        QTest::newRow("motivo cambiado") << "UPDATE INTERNACION SET id_tipo_egreso = 2 WHERE c_internacion = 20"
                                         << "2008-05-06|12:00|1";
        QTest::newRow("autopsia") << "UPDATE INTERNACION SET id_tipo_egreso = 4, m_autopsia = 1 "
                                     "WHERE c_internacion = 20"
                                  << "2008-05-06|12:00|1";
        QTest::newRow("egreso deshecho")
            << "UPDATE DIA_ESTADIA_INTERNACION SET M_ES_EGRESO = 0 WHERE C_INTERNACION = 20;"
               "UPDATE INTERNACION SET f_fecha_egreso = NULL, d_hora_egreso = '00:00', id_tipo_egreso = NULL, "
               "m_autopsia = 0, n_dias_uti = 0, n_dias_piso = 0 WHERE c_internacion = 20"
            << "2008-05-06|12:00|0";
    }
    void areaCambioDeOtraEstacion()
    {
        QFETCH(QString, otra);
        QFETCH(QString, piso);
        QVERIFY(m_base->ejecutarSql(kPisoConEgreso));
        const QString estadia = QStringLiteral(
            "SELECT CONCAT_WS('|', IFNULL(f_fecha_egreso, 'N'), d_hora_egreso, IFNULL(id_tipo_egreso, 'N'), m_autopsia, "
            "n_dias_uti, n_dias_piso) FROM INTERNACION WHERE c_internacion = 20");
        const QString uti = QStringLiteral("UTI|2008-05-01|10:00|2008-05-03|10:00|0;PISO|2008-05-03|10:00|");
        prueba::GuionMensajes guion;
        F *f = AbrirEstadia(20);
        D *d = AbrirArea(f, 2);
        QVERIFY(d && d->chkSinEgreso->isChecked());
        QCOMPARE(d->cboMotEgreso->Text(), QStringLiteral("Alta Medica"));

        QVERIFY(m_base->ejecutarSql(otra));
        const QString estadiaA = Valor(estadia);
        d->cboMotEgreso->setText(QStringLiteral("Derivacion"));
        d->cmdAceptar_Click();
        QCOMPARE(guion.textos(), QStringList{MensajeRegistroModificado()});
        QCOMPARE(Periodos(*m_base), uti + piso);
        QCOMPARE(Valor(estadia), estadiaA);

        // Reopened: what A left is on screen, and B's motive is stored.
        CerrarTodasLasVentanas();
        prueba::Vaciar();
        f = AbrirEstadia(20);
        d = AbrirArea(f, 2);
        QVERIFY(d);
        if (!d->chkSinEgreso->isChecked()) {
            d->chkSinEgreso->setChecked(true);
            d->chkSinEgreso_Click();
        }
        d->cboMotEgreso->setText(QStringLiteral("Derivacion"));
        d->cmdAceptar_Click();
        QVERIFY2(guion.cantidad() == 1, qPrintable(Textos(guion)));
        QCOMPARE(Periodos(*m_base), uti + piso.left(16) + QStringLiteral("|1"));
        QCOMPARE(Valor(QStringLiteral("SELECT CONCAT_WS('|', f_fecha_egreso, d_hora_egreso, id_tipo_egreso) "
                                      "FROM INTERNACION WHERE c_internacion = 20")),
                 piso.left(16) + QStringLiteral("|3"));

        // The same window again: its own save is what it now compares with.
        prueba::Vaciar();
        d = AbrirArea(f, 2);
        QVERIFY(d && d->chkSinEgreso->isChecked());
        d->cboMotEgreso->setText(QStringLiteral("Fuga"));
        d->cmdAceptar_Click();
        QVERIFY2(guion.cantidad() == 1, qPrintable(Textos(guion)));
        QCOMPARE(Valor(QStringLiteral("SELECT id_tipo_egreso FROM INTERNACION WHERE c_internacion = 20")),
                 QStringLiteral("5"));
    }

    // Stay 20: UTI, then PISO carrying the discharge. PISO is deleted from
    // the stay's window, which clears the stay's discharge: on a whole link,
    // or with its COMMIT's answer lost (stored) and its fate left unknown.
    // The clerk then opens UTI in the area editor, while the window still
    // lists PISO, and makes it the definitive discharge (Alta Medica). The
    // editor's save learns first that PISO's deletion was stored (one box
    // says so, nothing else): the discharge it then compares with is the one
    // that deletion left (none), so UTI is stored with the discharge, the
    // stay carries it, and the tab lists UTI alone.
    void egresoTrasBorradoDeArea_data()
    {
        QTest::addColumn<bool>("cortado");
        QTest::newRow("whole link") << false;
        QTest::newRow("answer lost, learnt by the editor") << true;
    }
    void egresoTrasBorradoDeArea()
    {
        QFETCH(bool, cortado);
        QVERIFY(m_base->ejecutarSql(kPisoConEgreso));
        const QString estadia = QStringLiteral(
            "SELECT CONCAT_WS('|', IFNULL(f_fecha_egreso, 'N'), d_hora_egreso, IFNULL(id_tipo_egreso, 'N'), "
            "(SELECT COUNT(*) FROM INTERNACION)) FROM INTERNACION WHERE c_internacion = 20");
        prueba::EnRelevo enRelevo(*m_base, QStringLiteral("VRDRED"));
        prueba::GuionMensajes guion;
        F *f = AbrirEstadia(20);
        QVERIFY(f);
        QCOMPARE(f->flgDias->Rows(), 3);
        f->flgDias->setRowSel(2);
        f->flgDias->setRow(2);
        guion.responder(vbYes);
        std::shared_ptr<bool> lejos;
        if (cortado) {
            enRelevo.relevo.CortarProximoCommit(prueba::Relevo::Corte::RespuestaCommit);
            lejos = prueba::LejosAlComprobar(guion, enRelevo.relevo);
        }
        f->cmdEliminarDetalle_Click(F::Dias);
        enRelevo.relevo.RechazarConexiones(false);
        if (cortado) {
            QVERIFY2(*lejos && guion.ultimo().texto.contains(QStringLiteral("todavía no se puede saber")),
                     qPrintable(Textos(guion)));
            QCOMPARE(f->flgDias->Rows(), 3); // PISO still listed
        }
        guion.limpiar();
        guion.alEsperar = nullptr;
        QCOMPARE(Periodos(*m_base), QStringLiteral("UTI|2008-05-01|10:00|2008-05-03|10:00|0"));
        QCOMPARE(Valor(estadia), QStringLiteral("N|00:00|N|2"));
        D *d = AbrirArea(f, 1);
        QVERIFY(d);
        QCOMPARE(d->cboArea->Text(), QStringLiteral("UTI"));
        Egreso(d, QStringLiteral("03/05/2008"), QStringLiteral("10:00"), QStringLiteral("Alta Medica"));
        d->cmdAceptar_Click();
        QVERIFY2(guion.cantidad() == (cortado ? 1 : 0), qPrintable(Textos(guion)));
        if (cortado)
            QVERIFY2(guion.ultimo().texto.contains(QStringLiteral("quedaron guardados")), qPrintable(Textos(guion)));
        QCOMPARE(Periodos(*m_base), QStringLiteral("UTI|2008-05-01|10:00|2008-05-03|10:00|1"));
        QCOMPARE(Valor(estadia), QStringLiteral("2008-05-03|10:00|1|2"));
        QCOMPARE(f->flgDias->Rows(), 2);
        QCOMPARE(f->flgDias->TextMatrix(1, 0), QStringLiteral("UTI"));
    }

    // Part days under one day are raised to one; a failure at the stay's
    // update leaves no period written.
    void areaEgresoCorto()
    {
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "INSERT INTO DIA_ESTADIA_INTERNACION VALUES (20, 'UTI', '2008-05-01', '10:00', '2008-05-01', '17:00', 0, 1),"
            " (20, 'PISO', '2008-05-01', '17:00', NULL, NULL, 0, 1);"
            "CREATE TRIGGER falla_internacion BEFORE UPDATE ON INTERNACION FOR EACH ROW "
            "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'prueba'")));
        const QString antes = Periodos(*m_base);
        prueba::GuionMensajes guion;
        guion.responder(vbAbort);
        F *f = AbrirEstadia(20);
        D *d = AbrirArea(f, 2);
        QVERIFY(d);
        Egreso(d, QStringLiteral("02/05/2008"), QStringLiteral("09:00"), QStringLiteral("Alta Medica"));
        d->cmdAceptar_Click();
        QVERIFY(guion.cantidad() >= 1);
        QCOMPARE(Periodos(*m_base), antes);
        QVERIFY(f->txtFecEgreso->Vacia());
        QVERIFY(m_base->ejecutarSql(QStringLiteral("DROP TRIGGER falla_internacion")));
        guion.limpiar();
        d = FormularioExistente<D>();
        QVERIFY(d);
        d->cmdAceptar_Click();
        QVERIFY2(guion.cantidad() == 0, qPrintable(Textos(guion)));
        // UTI 420 minutes and PISO 960: 0.29 and 0.67 days, each raised to 1.
        QCOMPARE(Valor("SELECT CONCAT_WS('|', n_dias_uti, n_dias_uce, n_dias_piso, n_dias_guardia) FROM INTERNACION "
                       "WHERE c_internacion = 20"),
                 QStringLiteral("1|0|1|0"));
    }

    // A definitive discharge without a principal admission diagnosis hands
    // over to the diagnosis editor, preset to admission; its save brings the
    // stay-area editor back.
    void areaADiagnosticos()
    {
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "UPDATE REL_DIAGNOSTICOSXINTERNACION SET M_TIPO_DIAGNO_IN_EG = 2, VCH_CODDIAGNOSTICO = 'B02' "
            "WHERE C_INTERNACION = 20 AND VCH_CODDIAGNOSTICO = 'A01';"
            "UPDATE REL_DIAGNOSTICOSXINTERNACION SET M_TIPO_DIAGNOSTICO = 2 WHERE VCH_CODDIAGNOSTICO = 'B02';"
            "INSERT INTO DIA_ESTADIA_INTERNACION VALUES (20, 'UTI', '2008-05-01', '10:00', NULL, '00:00', 0, 1)")));
        prueba::GuionMensajes guion;
        F *f = AbrirEstadia(20);
        D *d = AbrirArea(f, 1);
        QVERIFY(d);
        Egreso(d, QStringLiteral("03/05/2008"), QStringLiteral("10:00"), QStringLiteral("Alta Medica"));
        d->cmdAceptar_Click();
        QCOMPARE(guion.ultimo().texto,
                 QStringLiteral("Antes de Grabar debe ingresar al menos un diagnóstico Principal de INGRESO"));
        prueba::Vaciar();
        G *g = FormularioExistente<G>();
        QVERIFY(g && g->isVisible());
        QVERIFY(!d->Marco()->isVisible());
        QVERIFY(d->RetFormDiasEst);
        QVERIFY(g->OpIngreso->isChecked() && !g->opEgreso->isEnabled());
        QVERIFY(!f->isEnabled());
        g->cboCodigo->setText(QStringLiteral("E05"));
        g->ArmarCombo(0);
        g->cmdAceptar_Click();
        QCOMPARE(guion.cantidad(), 1);
        prueba::Vaciar();
        QVERIFY(!FormularioExistente<G>());
        QCOMPARE(Valor("SELECT CONCAT_WS('|', M_TIPO_DIAGNO_IN_EG, M_TIPO_DIAGNOSTICO) FROM "
                       "REL_DIAGNOSTICOSXINTERNACION WHERE C_INTERNACION = 20 AND VCH_CODDIAGNOSTICO = 'E05'"),
                 QStringLiteral("1|1"));
        QVERIFY(d->Marco()->isVisible());
        QVERIFY(!f->isEnabled());
        QVERIFY(d->chkSinEgreso->isChecked());
        d->cmdAceptar_Click();
        QVERIFY2(guion.cantidad() == 1, qPrintable(Textos(guion)));
        QCOMPARE(Valor("SELECT IFNULL(f_fecha_egreso, 'N') FROM INTERNACION WHERE c_internacion = 20"),
                 QStringLiteral("2008-05-03"));
        prueba::Vaciar();
        QVERIFY(f->isEnabled());
    }

    // The discharge period's start moves within its own span: the period
    // itself is no other period holding that instant.
    void areaInicioDentroDeSiMismo()
    {
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "INSERT INTO DIA_ESTADIA_INTERNACION VALUES (20, 'UTI', '2008-05-01', '10:00', '2008-05-03', '10:00', 0, 1),"
            " (20, 'PISO', '2008-05-03', '10:00', '2008-05-06', '10:00', 1, 1);"
            "UPDATE INTERNACION SET f_fecha_egreso = '2008-05-06', d_hora_egreso = '10:00', id_tipo_egreso = 1 "
            "WHERE c_internacion = 20")));
        prueba::GuionMensajes guion;
        F *f = AbrirEstadia(20);
        D *d = AbrirArea(f, 2);
        QVERIFY(d && d->chkSinEgreso->isChecked() && d->TxtFecha->isEnabled());
        QCOMPARE(d->cboMotEgreso->Text(), QStringLiteral("Alta Medica"));
        d->txtHora->setText(QStringLiteral("12:00"));
        d->cmdAceptar_Click();
        QVERIFY2(guion.cantidad() == 0, qPrintable(Textos(guion)));
        QCOMPARE(Periodos(*m_base), QStringLiteral("UTI|2008-05-01|10:00|2008-05-03|10:00|0;"
                                                   "PISO|2008-05-03|12:00|2008-05-06|10:00|1"));
        QCOMPARE(
            Valor("SELECT CONCAT_WS('|', f_fecha_egreso, id_tipo_egreso) FROM INTERNACION WHERE c_internacion = 20"),
            QStringLiteral("2008-05-06|1"));
    }

    // An edited period is refused while the stay has medication before its
    // admission or after the period's end; inside them it saves.
    void areaMedicacionFuera()
    {
        QVERIFY(m_base->ejecutarSql(
            kDosAreas + QStringLiteral(";INSERT INTO MEDICACION (C_MEDICACION, NI_CODPRESTA, VCH_CODPRESTACION, "
                                       "N_TIPOMEDICACION, Q_DOSIS, F_FECHA_MEDICACION, D_HORA_MEDICACION, N_ACTIVO) "
                                       "VALUES (1, 1, '420101', 1, 1, '2008-05-01', '09:59', 1);"
                                       "INSERT INTO MEDICACIONXINTERNACION VALUES (1, 20, 1)")));
        prueba::GuionMensajes guion;
        F *f = AbrirEstadia(20);
        D *d = AbrirArea(f, 1);
        QVERIFY(d);
        d->txtHora2->setText(QStringLiteral("09:00"));
        d->cmdAceptar_Click();
        QCOMPARE(guion.cantidad(), 1);
        QCOMPARE(guion.ultimo().texto, QStringLiteral("Existen MEDICAMENTOS con Fechas fuera del rango establecido \n "
                                                      "Por la Fecha de Inicio y Egreso de la Prestación "));
        QCOMPARE(guion.ultimo().titulo, QStringLiteral("FECHAS INVALIDAS"));
        QVERIFY(Periodos(*m_base).startsWith(QStringLiteral("UTI|2008-05-01|10:00|2008-05-03|10:00|0;")));
        QVERIFY(m_base->ejecutarSql(QStringLiteral("UPDATE MEDICACION SET F_FECHA_MEDICACION = '2008-05-03', "
                                                   "D_HORA_MEDICACION = '09:00'")));
        d->cmdAceptar_Click();
        QCOMPARE(guion.cantidad(), 1);
        QVERIFY(Periodos(*m_base).startsWith(QStringLiteral("UTI|2008-05-01|10:00|2008-05-03|09:00|0;")));
    }

    // "&Diagnosticos" hands over for a discharge diagnosis; closed without a
    // save, the stay-area editor stays hidden and the window is enabled.
    void areaBotonDiagnosticos()
    {
        prueba::GuionMensajes guion;
        F *f = AbrirEstadia(20);
        D *d = AbrirArea(f);
        QVERIFY(d);
        d->cmdDiag->click();
        prueba::Vaciar();
        G *g = FormularioExistente<G>();
        QVERIFY(g && g->isVisible());
        QVERIFY(g->opEgreso->isChecked() && !g->OpIngreso->isEnabled());
        QVERIFY(!d->Marco()->isVisible());
        QVERIFY(!f->isEnabled());
        g->cmdCancelar->click();
        prueba::Vaciar();
        QVERIFY(!d->Marco()->isVisible());
        QVERIFY(f->isEnabled());
        QCOMPARE(guion.cantidad(), 0);
    }

    // ------------------------------------------------------------------
    // Diagnoses of the stay.

    G *AbrirDiagnostico(F *f, int fila = 0)
    {
        if (fila > 0) {
            f->flgDiagnosticos->setRow(fila);
            f->flgDiagnosticos->setRowSel(fila);
            f->cmdEditarDetalle_Click(F::Diagnosticos);
        } else {
            f->cmdNuevoDetalle_Click(F::Diagnosticos);
        }
        QCoreApplication::processEvents();
        return FormularioExistente<G>();
    }
    // The admission's diagnosis A01 opened from the list, B02 chosen in it;
    // null when no editor opened.
    G *A01ComoB02(F *f)
    {
        G *g = AbrirDiagnostico(f, Fila(f, QStringLiteral("A01"), QStringLiteral("Ingreso")));
        if (g) {
            g->cboCodigo->setText(QStringLiteral("B02"));
            g->ArmarCombo(0);
        }
        return g;
    }

    // The grid row of a code and stage ("Ingreso", "Egreso").
    static int Fila(F *f, const QString &codigo, const QString &etapa)
    {
        for (int r = 1; r < f->flgDiagnosticos->Rows(); ++r)
            if (f->flgDiagnosticos->TextMatrix(r, 0) == codigo && f->flgDiagnosticos->TextMatrix(r, 3) == etapa)
                return r;
        return -1;
    }

    QString Diagnosticos(qint64 stay = 20) const
    {
        return Valor(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('|', vch_coddiagnostico, ni_coddiagno, "
                                    "M_TIPO_DIAGNO_IN_EG, M_TIPO_DIAGNOSTICO) ORDER BY M_TIPO_DIAGNO_IN_EG, "
                                    "vch_coddiagnostico SEPARATOR ';') FROM REL_DIAGNOSTICOSXINTERNACION WHERE "
                                    "C_INTERNACION = %1")
                         .arg(stay));
    }

    // New diagnoses: the principal question (Yes demotes, No saves the new
    // one as secondary, Esc saves nothing and leaves the editor as filled),
    // a secondary without its stage's principal, one code in both stages, a
    // refusal after Yes that keeps the old principal, a code typed without a
    // pick.
    void diagnosticoNuevo_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<bool>("egreso");
        QTest::addColumn<bool>("principal");
        QTest::addColumn<int>("respuesta");   // to the principal question, 0 none asked, kEsc
        QTest::addColumn<bool>("elegir");     // picked from the search list
        QTest::addColumn<QString>("mensaje"); // the last box, "" none
        QTest::addColumn<QString>("filas");
        const QString base = QStringLiteral("A01|1|1|1;C03|1|2|1");
        QTest::newRow("principal, Yes") << "B02" << false << true << int(vbYes) << true << ""
                                        << "A01|1|1|2;B02|1|1|1;C03|1|2|1";
        QTest::newRow("principal, No") << "B02" << false << true << int(vbNo) << true << ""
                                       << "A01|1|1|1;B02|1|1|2;C03|1|2|1";
        QTest::newRow("principal, Esc") << "B02" << false << true << kEsc << true
                                        << "Esta seguro que desea que el nuevo diagnostico principal sea este?!"
                                        << base;
        QTest::newRow("same code, other stage") << "A01" << true << false << 0 << true << ""
                                                << "A01|1|1|1;A01|1|2|2;C03|1|2|1";
        QTest::newRow("same code, same stage")
            << "A01" << false << false << 0 << true << "Ya existe el diagnóstico" << base;
        QTest::newRow("refused after Yes")
            << "A01" << false << true << int(vbYes) << true << "Ya existe el diagnóstico" << base;
        QTest::newRow("catalogue id written") << "D04" << true << false << 0 << true << ""
                                              << "A01|1|1|1;C03|1|2|1;D04|7|2|2";
        QTest::newRow("typed without a pick")
            << "D04" << true << false << 0 << false << "Debe seleccionar el Código del Diagnóstico." << base;
        QTest::newRow("not in the catalogue")
            << "Z99" << true << false << 0 << false << "No Existe el Diagnóstico" << base;
    }

    void diagnosticoNuevo()
    {
        QFETCH(QString, codigo);
        QFETCH(bool, egreso);
        QFETCH(bool, principal);
        QFETCH(int, respuesta);
        QFETCH(bool, elegir);
        QFETCH(QString, mensaje);
        QFETCH(QString, filas);
        prueba::GuionMensajes guion;
        if (respuesta == kEsc)
            guion.alMostrar = [&guion](const Mensaje &m) { guion.responder(m.respuestaAlCerrar()); };
        else if (respuesta)
            guion.responder(respuesta);
        F *f = AbrirEstadia(20);
        G *g = AbrirDiagnostico(f);
        QVERIFY(g);
        QVERIFY(g->OpIngreso->isEnabled());
        g->cboCodigo->setText(codigo);
        if (elegir)
            g->ArmarCombo(0);
        else
            g->CboDescripcion->setText(codigo + QStringLiteral(" X"));
        (egreso ? g->opEgreso : g->OpIngreso)->setChecked(true);
        (principal ? g->OpPrincipal : g->OpSecundario)->setChecked(true);
        g->cmdAceptar_Click();
        prueba::Vaciar();
        const bool pregunta = std::any_of(guion.mostrados().begin(), guion.mostrados().end(), [](const Mensaje &m) {
            return m.texto == QLatin1String("Esta seguro que desea que el nuevo diagnostico principal sea este?!");
        });
        QCOMPARE(pregunta, respuesta != 0);
        if (mensaje.isEmpty()) {
            QCOMPARE(guion.cantidad(), respuesta ? 1 : 0);
            QVERIFY(!FormularioExistente<G>());
            QVERIFY(f->isEnabled());
            QCOMPARE(f->strAccion, QStringLiteral("Editar"));
        } else {
            QCOMPARE(guion.ultimo().texto, mensaje);
            QVERIFY(FormularioExistente<G>());
        }
        if (respuesta == kEsc)
            QVERIFY(g->OpPrincipal->isChecked() && g->cboCodigo->Text() == codigo && !g->opEgreso->isChecked());
        QCOMPARE(Diagnosticos(), filas);
    }

    void diagnosticoSecundarioSinPrincipal()
    {
        prueba::GuionMensajes guion;
        F *f = AbrirEstadia(21);
        G *g = AbrirDiagnostico(f);
        QVERIFY(g);
        // Several hits choose none, a single one is chosen.
        g->ArmarCombo(0);
        QCOMPARE(g->cboCodigo->ListCount(), 5);
        QCOMPARE(g->cboCodigo->ListIndex(), -1);
        g->cboCodigo->setText(QStringLiteral("B02"));
        g->ArmarCombo(0);
        QCOMPARE(g->cboCodigo->ListIndex(), 0);
        g->opEgreso->setChecked(true);
        g->OpSecundario->setChecked(true);
        g->cmdAceptar_Click();
        QCOMPARE(guion.ultimo().texto,
                 QStringLiteral("No puede ingresar un Diagnostico secundario, sin que haya un diagnostico Principal!"));
        QCOMPARE(Diagnosticos(21), QString());
    }

    // The same secondary on a stay another workstation deleted meanwhile:
    // the refusal names the deleted stay, not the missing principal.
    void diagnosticoSecundarioEstadiaBorrada()
    {
        prueba::GuionMensajes guion;
        F *f = AbrirEstadia(21);
        G *g = AbrirDiagnostico(f);
        QVERIFY(g);
        g->cboCodigo->setText(QStringLiteral("B02"));
        g->ArmarCombo(0);
        g->opEgreso->setChecked(true);
        g->OpSecundario->setChecked(true);
        QVERIFY(m_base->ejecutarSql(QStringLiteral("DELETE FROM INTERNACION WHERE c_internacion = 21")));
        g->cmdAceptar_Click();
        QCOMPARE(guion.textos(), QStringList{QStringLiteral("La Internación seleccionada ya no existe.")});
        QCOMPARE(Diagnosticos(21), QString());
    }

    // Edits: a code held in both stages is edited in one of them only, with
    // the catalogue's id; a secondary made principal is asked about, No
    // ends the save; an edited principal that stays principal is not.
    void diagnosticoEditar()
    {
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "INSERT INTO REL_DIAGNOSTICOSXINTERNACION VALUES (20, 1, 'A01', 2, 2, 1), (20, 1, 'B02', 1, 2, 1)")));
        prueba::GuionMensajes guion;
        F *f = AbrirEstadia(20);
        G *g = AbrirDiagnostico(f, Fila(f, QStringLiteral("A01"), QStringLiteral("Egreso")));
        QVERIFY(g);
        QVERIFY(!g->OpIngreso->isEnabled() && !g->opEgreso->isEnabled());
        QVERIFY(g->opEgreso->isChecked());
        QCOMPARE(g->cboCodigo->Text(), QStringLiteral("A01"));
        g->cboCodigo->setText(QStringLiteral("D04"));
        g->ArmarCombo(0);
        g->cmdAceptar_Click();
        QVERIFY2(guion.cantidad() == 0, qPrintable(Textos(guion)));
        prueba::Vaciar();
        QCOMPARE(Diagnosticos(), QStringLiteral("A01|1|1|1;B02|1|1|2;C03|1|2|1;D04|7|2|2"));

        // The admission principal kept principal: no question.
        g = AbrirDiagnostico(f, Fila(f, QStringLiteral("A01"), QStringLiteral("Ingreso")));
        QVERIFY(g && !g->OpSecundario->isEnabled());
        g->cboCodigo->setText(QStringLiteral("E05"));
        g->ArmarCombo(0);
        g->cmdAceptar_Click();
        QVERIFY2(guion.cantidad() == 0, qPrintable(Textos(guion)));
        prueba::Vaciar();
        QCOMPARE(Diagnosticos(), QStringLiteral("B02|1|1|2;E05|1|1|1;C03|1|2|1;D04|7|2|2"));

        // A secondary made principal: No ends the save, Yes demotes.
        g = AbrirDiagnostico(f, Fila(f, QStringLiteral("B02"), QStringLiteral("Ingreso")));
        QVERIFY(g);
        g->OpPrincipal->setChecked(true);
        guion.responder(vbNo);
        g->cmdAceptar_Click();
        QCOMPARE(guion.cantidad(), 1);
        QVERIFY(FormularioExistente<G>());
        QCOMPARE(Diagnosticos(), QStringLiteral("B02|1|1|2;E05|1|1|1;C03|1|2|1;D04|7|2|2"));
        guion.responder(vbYes);
        g->cmdAceptar_Click();
        QCOMPARE(guion.cantidad(), 2);
        prueba::Vaciar();
        QCOMPARE(Diagnosticos(), QStringLiteral("B02|1|1|1;E05|1|1|2;C03|1|2|1;D04|7|2|2"));
    }

    // The admission principal A01 edited to B02, its COMMIT cut: stored with
    // its fate left unknown, or not stored. Another workstation may change
    // the stay's diagnoses meanwhile. Then, by case, the clerk goes on in the
    // same editor (a code typed and Aceptar, or Enter), closes it and opens
    // the row again from the stay's list (the editor follows the row to B02
    // and stores what he typed), deletes that row from the list, or closes
    // the stay and opens it again. The fate is told once, first; the save's
    // own B02 is never taken for another workstation's change or deletion;
    // another workstation's change still refuses the save, and stays; C03 of
    // the discharge never changes.
    void diagnosticoSobreSuPropiaIncierta_data()
    {
        QTest::addColumn<bool>("llego");
        QTest::addColumn<QString>("otroPuesto"); // run after the unknown save
        QTest::addColumn<QString>(
            "sigue"); // "editar", "enter" (", esc": each box closed), "reabrir", "borrar", "estadia"
        QTest::addColumn<QString>("codigo");    // typed next; empty: none
        QTest::addColumn<QString>("queda");     // the stay's diagnoses
        QTest::addColumn<QStringList>("cajas"); // by their start
        const QString guardado = QStringLiteral("Los datos del guardado anterior, que se estaban guardando cuando se "
                                                "perdió la conexión con el servidor, quedaron guardados.");
        const QString noGuardado = QStringLiteral("Los datos del guardado anterior, que se estaban guardando cuando "
                                                  "se perdió la conexión con el servidor, no quedaron guardados.");
        const QString modificado = MensajeRegistroModificado();
        QTest::newRow("otro codigo") << true << QString() << "editar"
                                     << "E05"
                                     << "E05|1|1|1;C03|1|2|1" << QStringList{guardado};
        QTest::newRow("otro codigo con Enter") << true << QString() << "enter"
                                               << "E05"
                                               << "E05|1|1|1;C03|1|2|1" << QStringList{guardado};
        QTest::newRow("otro codigo con Enter, Esc en la caja") << true << QString() << "enter, esc"
                                                               << "E05"
                                                               << "E05|1|1|1;C03|1|2|1" << QStringList{guardado};
        // Accepted again as it was: that very save, found stored, is not
        // stored twice.
        QTest::newRow("sin cambios") << true << QString() << "editar" << QString() << "B02|1|1|1;C03|1|2|1"
                                     << QStringList{
                                            QStringLiteral("Los datos que se estaban guardando cuando se perdió "
                                                           "la conexión con el servidor quedaron guardados.")};
        QTest::newRow("otro puesto lo hace secundario")
            << true
            << "UPDATE REL_DIAGNOSTICOSXINTERNACION SET M_TIPO_DIAGNOSTICO = 2 WHERE C_INTERNACION = 20 AND "
               "vch_coddiagnostico = 'B02'"
            << "editar"
            << "E05"
            << "B02|1|1|2;C03|1|2|1" << QStringList{guardado, modificado};
        QTest::newRow("no guardado") << false << QString() << "editar"
                                     << "E05"
                                     << "E05|1|1|1;C03|1|2|1" << QStringList{noGuardado};
        QTest::newRow("no guardado, otro puesto cambia A01")
            << false
            << "UPDATE REL_DIAGNOSTICOSXINTERNACION SET M_TIPO_DIAGNOSTICO = 2 WHERE C_INTERNACION = 20 AND "
               "vch_coddiagnostico = 'A01'"
            << "editar"
            << "E05"
            << "A01|1|1|2;C03|1|2|1" << QStringList{noGuardado, modificado};
        // The very save accepted again, not stored: it runs as the first
        // would have, and meets the row another workstation put under B02.
        QTest::newRow("no guardado, otro puesto agrega B02")
            << false << "INSERT INTO REL_DIAGNOSTICOSXINTERNACION VALUES (20, 1, 'B02', 1, 2, 1)"
            << "editar" << QString() << "A01|1|1|1;B02|1|1|2;C03|1|2|1"
            << QStringList{QStringLiteral("Ya existe el diagnóstico")};
        QTest::newRow("reabierto") << true << QString() << "reabrir"
                                   << "E05"
                                   << "E05|1|1|1;C03|1|2|1" << QStringList{guardado};
        // The list still shows A01: the deletion is refused as the
        // window's own change of the key, nothing is deleted, and the list
        // is read again for the clerk to choose anew.
        QTest::newRow("borrado desde la lista") << true << QString() << "borrar" << QString() << "B02|1|1|1;C03|1|2|1"
                                                << QStringList{guardado, MensajeClaveCambiadaAntes()};
        QTest::newRow("estadia cerrada y abierta") << true << QString() << "estadia"
                                                   << "E05"
                                                   << "E05|1|1|1;C03|1|2|1" << QStringList{guardado};
        // Opened again from the list that still shows A01 and accepted from
        // the keyboard, every box closed by Esc: the same as by the button.
        QTest::newRow("reabierto con Enter, Esc en la caja") << true << QString() << "reabrir, enter, esc"
                                                             << "E05"
                                                             << "E05|1|1|1;C03|1|2|1" << QStringList{guardado};
        // Opened again from that list, the fate learnt first by a save of
        // another window (its box): the clerk's Aceptar then stores E05 on
        // the row with no box at all.
        QTest::newRow("reabierto, aprendido por otra ventana") << true << QString() << "reabrir, otra ventana"
                                                               << "E05"
                                                               << "E05|1|1|1;C03|1|2|1" << QStringList{guardado};
        // Another workstation deleted the row where the clerk's own save
        // moved it: the editor opened again follows it there and finds it
        // gone, told as such; nothing is written.
        QTest::newRow("reabierto, otro puesto borra B02")
            << true
            << "DELETE FROM REL_DIAGNOSTICOSXINTERNACION WHERE C_INTERNACION = 20 AND vch_coddiagnostico = 'B02'"
            << "reabrir"
            << "E05"
            << "C03|1|2|1" << QStringList{guardado, MensajeRegistroEliminado()};
        // Another workstation added A01 as a secondary diagnosis after the
        // clerk's own move: the editor opened from the list's (principal)
        // A01 finds that row, not the one it showed; it is refused with the
        // box of the window's own move, and both rows stay as stored.
        const QString otroA01 =
            QStringLiteral("INSERT INTO REL_DIAGNOSTICOSXINTERNACION VALUES (20, 1, 'A01', 1, 2, 1)");
        QTest::newRow("reabierto, otro puesto agrega A01")
            << true << otroA01 << "reabrir"
            << "E05"
            << "A01|1|1|2;B02|1|1|1;C03|1|2|1" << QStringList{guardado, MensajeClaveCambiadaAntes()};
        // The same, then the list's A01 deleted: the clerk chose his own
        // row, which his save moved to B02; the secondary A01 another
        // workstation added is not what he chose and stays. Nothing deleted,
        // told why.
        QTest::newRow("borrado desde la lista, otro puesto agrega A01")
            << true << otroA01 << "borrar" << QString() << "A01|1|1|2;B02|1|1|1;C03|1|2|1"
            << QStringList{guardado, MensajeClaveCambiadaAntes()};
    }
    void diagnosticoSobreSuPropiaIncierta()
    {
        QFETCH(bool, llego);
        QFETCH(QString, otroPuesto);
        QFETCH(QString, sigue);
        QFETCH(QString, codigo);
        QFETCH(QString, queda);
        QFETCH(QStringList, cajas);
        EstadiaEnRelevo estadia(*this);
        prueba::EnRelevo &enRelevo = estadia.enRelevo;
        prueba::GuionMensajes &guion = estadia.guion;
        F *f = estadia.f;
        QVERIFY(f);
        G *g = A01ComoB02(f);
        QVERIFY(g);
        const QString incierto = prueba::DejarDestinoIncierto(
            guion, enRelevo.relevo, [g] { g->cmdAceptar_Click(); }, llego);
        QVERIFY2(incierto.isEmpty(), qPrintable(incierto));
        QCOMPARE(Diagnosticos(), llego ? QStringLiteral("B02|1|1|1;C03|1|2|1") : QStringLiteral("A01|1|1|1;C03|1|2|1"));
        QVERIFY(FormularioExistente<G>() == g);
        if (!otroPuesto.isEmpty())
            QVERIFY(m_base->ejecutarSql(otroPuesto));
        if (sigue.startsWith(QLatin1String("reabrir")) || sigue == QLatin1String("borrar") ||
            sigue == QLatin1String("estadia")) {
            g->cmdCancelar->click();
            prueba::Vaciar();
            QVERIFY(!FormularioExistente<G>());
        }
        if (sigue == QLatin1String("estadia")) {
            f->Unload();
            prueba::Vaciar();
            f = AbrirEstadia(20);
            QVERIFY(f);
            // Read afresh: the row as the save stored it.
            g = AbrirDiagnostico(f, Fila(f, QStringLiteral("B02"), QStringLiteral("Ingreso")));
        } else if (sigue.startsWith(QLatin1String("reabrir"))) {
            // The list, not built again, still shows A01.
            g = AbrirDiagnostico(f, Fila(f, QStringLiteral("A01"), QStringLiteral("Ingreso")));
            if (sigue.contains(QLatin1String("otra ventana"))) {
                auto con = AbrirConexion(m_base->cadenaConexion());
                QVERIFY(EjecutarGuardado(*con, [] { return true; }));
                prueba::Vaciar();
            }
        }
        if (sigue == QLatin1String("borrar")) {
            const int fila = Fila(f, QStringLiteral("A01"), QStringLiteral("Ingreso"));
            QVERIFY(fila > 0);
            guion.responder(vbYes);
            f->flgDiagnosticos->setRow(fila);
            f->flgDiagnosticos->setRowSel(fila);
            f->cmdEliminarDetalle_Click(F::Diagnosticos);
        } else {
            QVERIFY(g);
            if (!codigo.isEmpty()) {
                g->cboCodigo->setText(codigo);
                g->ArmarCombo(0);
            }
            if (sigue.contains(QLatin1String("enter"))) {
                if (sigue.endsWith(QLatin1String("esc")))
                    guion.alMostrar = [&guion](const Mensaje &m) { guion.responder(m.respuestaAlCerrar()); };
                g->OpPrincipal->setFocus();
                QTest::keyClick(g->OpPrincipal, Qt::Key_Return);
            } else {
                g->cmdAceptar_Click();
            }
        }
        prueba::Vaciar();
        QStringList vistas = guion.textos();
        // A deletion's own question comes first, as ever.
        if (sigue == QLatin1String("borrar") && !vistas.isEmpty())
            vistas.removeFirst();
        const QString caso = Diagnosticos() + QStringLiteral(": ") + vistas.join(QStringLiteral(" / "));
        QVERIFY2(prueba::CajasComienzan(vistas, cajas), qPrintable(caso));
        QVERIFY2(Diagnosticos() == queda, qPrintable(caso));
        if (FormularioExistente<G>())
            return;
        // The editor closed: the stay's list shows what is stored.
        QStringList listadas;
        for (int r = 1; r < f->flgDiagnosticos->Rows(); ++r)
            if (!f->flgDiagnosticos->TextMatrix(r, 0).isEmpty())
                listadas << f->flgDiagnosticos->TextMatrix(r, 0);
        listadas.sort();
        QStringList guardadas;
        for (const QString &d : Diagnosticos().split(QLatin1Char(';'), Qt::SkipEmptyParts))
            guardadas << d.section(QLatin1Char('|'), 0, 0);
        guardadas.sort();
        QVERIFY2(listadas == guardadas,
                 qPrintable(caso + QStringLiteral(" listed: ") + listadas.join(QLatin1Char(','))));
    }

    // A01 moved to B02 by the clerk's own save (stored, its fate left
    // unknown), the editor closed; another workstation may add its own A01
    // (a secondary) meanwhile. Then, in turn: a save of another window
    // learns the fate ("aprender", the list read again), a row is edited
    // ("editar A01 E05": opened from the list as it is now, the code typed,
    // accepted) or deleted ("borrar A01"), the requested practices' list
    // alone is read again ("releer solicitadas"), or the stay window is
    // given stay 21 ("estadia 21"). What a list read after the fate shows is the clerk's
    // to edit or delete, even under the old key; an editor or a deletion
    // refused by the move works once chosen again from the list read again;
    // stay 21's rows are never taken for stay 20's.
    void diagnosticoTrasSaberSuMovida_data()
    {
        QTest::addColumn<QString>("otroPuesto");
        QTest::addColumn<QStringList>("pasos");
        QTest::addColumn<QString>("queda");     // stay 20's diagnoses
        QTest::addColumn<QString>("queda21");   // stay 21's
        QTest::addColumn<QStringList>("cajas"); // by their start ("": any box, a deletion's question)
        const QString guardado = QStringLiteral("Los datos del guardado anterior");
        const QString movida = MensajeClaveCambiadaAntes();
        const QString otroA01 =
            QStringLiteral("INSERT INTO REL_DIAGNOSTICOSXINTERNACION VALUES (20, 1, 'A01', 1, 2, 1)");
        QTest::newRow("aprendida, A01 del otro puesto editada")
            << otroA01 << QStringList{"aprender", "editar A01 E05"} << "B02|1|1|1;E05|1|1|2;C03|1|2|1" << QString()
            << QStringList{guardado};
        QTest::newRow("aprendida, A01 del otro puesto borrada")
            << otroA01 << QStringList{"aprender", "borrar A01"} << "B02|1|1|1;C03|1|2|1" << QString()
            << QStringList{guardado, QString()};
        QTest::newRow("rechazada, A01 del otro puesto abierta de nuevo")
            << otroA01 << QStringList{"editar A01 E05", "editar A01 E05"} << "B02|1|1|1;E05|1|1|2;C03|1|2|1"
            << QString() << QStringList{guardado, movida};
        QTest::newRow("rechazada, B02 abierta de nuevo")
            << otroA01 << QStringList{"editar A01 E05", "editar B02 E05"} << "A01|1|1|2;E05|1|1|1;C03|1|2|1"
            << QString() << QStringList{guardado, movida};
        QTest::newRow("borrado rechazado, A01 del otro puesto borrada de nuevo")
            << otroA01 << QStringList{"borrar A01", "borrar A01"} << "B02|1|1|1;C03|1|2|1" << QString()
            << QStringList{QString(), guardado, movida, QString()};
        // The window shows stay 21, then stay 20 again: its list, read
        // after the move (the fate still unknown), shows B02 and the other
        // workstation's A01. That A01 is what the clerk chose; the fate is
        // learnt by his own save or deletion of it.
        QTest::newRow("lista leida de nuevo sin saber, A01 del otro puesto editada")
            << otroA01 << QStringList{"estadia 21", "estadia 20", "editar A01 E05"} << "B02|1|1|1;E05|1|1|2;C03|1|2|1"
            << QString() << QStringList{guardado};
        QTest::newRow("lista leida de nuevo sin saber, A01 del otro puesto borrada")
            << otroA01 << QStringList{"estadia 21", "estadia 20", "borrar A01"} << "B02|1|1|1;C03|1|2|1" << QString()
            << QStringList{QString(), guardado};
        // Only the requested practices' list is read again: the diagnoses'
        // list still shows the clerk's A01 as it was before his move, and
        // what he chooses there is his own row, never the other
        // workstation's A01.
        QTest::newRow("otra pestana leida de nuevo sin saber, A01 de la lista vieja abierta")
            << otroA01 << QStringList{"releer solicitadas", "editar A01 E05"} << "A01|1|1|2;B02|1|1|1;C03|1|2|1"
            << QString() << QStringList{guardado, movida};
        QTest::newRow("otra pestana leida de nuevo sin saber, A01 de la lista vieja borrada")
            << otroA01 << QStringList{"releer solicitadas", "borrar A01"} << "A01|1|1|2;B02|1|1|1;C03|1|2|1"
            << QString() << QStringList{QString(), guardado, movida};
        // The list read again shows the other workstation's A01, as
        // principal as the clerk's was; that workstation deletes it before
        // the clerk opens it: told as a row deleted elsewhere, his B02 left
        // as it is.
        QTest::newRow("lista leida de nuevo sin saber, A01 del otro puesto borrada alla y abierta")
            << QStringLiteral("INSERT INTO REL_DIAGNOSTICOSXINTERNACION VALUES (20, 1, 'A01', 1, 1, 1)")
            << QStringList{"estadia 21", "estadia 20", "otro-borra A01", "editar A01 E05"} << "B02|1|1|1;C03|1|2|1"
            << QString() << QStringList{guardado, MensajeRegistroEliminado()};
        const QString a01De21 =
            QStringLiteral("INSERT INTO REL_DIAGNOSTICOSXINTERNACION VALUES (21, 1, 'A01', 1, 1, 1)");
        QTest::newRow("otra estadia, su A01 editada")
            << a01De21 << QStringList{"estadia 21", "editar A01 E05"} << "B02|1|1|1;C03|1|2|1"
            << "E05|1|1|1" << QStringList{guardado};
        QTest::newRow("otra estadia, su A01 borrada")
            << a01De21 << QStringList{"estadia 21", "borrar A01"} << "B02|1|1|1;C03|1|2|1" << QString()
            << QStringList{QString(), guardado};
    }
    void diagnosticoTrasSaberSuMovida()
    {
        QFETCH(QString, otroPuesto);
        QFETCH(QStringList, pasos);
        QFETCH(QString, queda);
        QFETCH(QString, queda21);
        QFETCH(QStringList, cajas);
        EstadiaEnRelevo estadia(*this);
        prueba::EnRelevo &enRelevo = estadia.enRelevo;
        prueba::GuionMensajes &guion = estadia.guion;
        F *f = estadia.f;
        QVERIFY(f);
        G *g = A01ComoB02(f);
        QVERIFY(g);
        const QString incierto = prueba::DejarDestinoIncierto(guion, enRelevo.relevo, [g] { g->cmdAceptar_Click(); });
        QVERIFY2(incierto.isEmpty(), qPrintable(incierto));
        QCOMPARE(Diagnosticos(), QStringLiteral("B02|1|1|1;C03|1|2|1"));
        g->cmdCancelar->click();
        prueba::Vaciar();
        QVERIFY(!FormularioExistente<G>());
        QVERIFY(m_base->ejecutarSql(otroPuesto));
        for (const QString &paso : pasos) {
            const QStringList p = paso.split(QLatin1Char(' '));
            if (p.at(0) == QLatin1String("aprender")) {
                auto con = AbrirConexion(m_base->cadenaConexion());
                QVERIFY(EjecutarGuardado(*con, [] { return true; }));
            } else if (p.at(0) == QLatin1String("estadia")) {
                f = AbrirEstadia(p.at(1).toLongLong());
                QVERIFY(f);
            } else if (p.at(0) == QLatin1String("otro-borra")) {
                QVERIFY(m_base->ejecutarSql(QStringLiteral("DELETE FROM REL_DIAGNOSTICOSXINTERNACION WHERE "
                                                           "C_INTERNACION = 20 AND vch_coddiagnostico = '%1'")
                                                .arg(p.at(1))));
            } else if (p.at(0) == QLatin1String("releer")) {
                QVERIFY(f->ConstruirGrillaPracticaS());
            } else if (p.at(0) == QLatin1String("borrar")) {
                const int fila = Fila(f, p.at(1), QStringLiteral("Ingreso"));
                QVERIFY2(fila > 0, qPrintable(paso));
                guion.responder(vbYes);
                f->flgDiagnosticos->setRow(fila);
                f->flgDiagnosticos->setRowSel(fila);
                f->cmdEliminarDetalle_Click(F::Diagnosticos);
            } else {
                g = AbrirDiagnostico(f, Fila(f, p.at(1), QStringLiteral("Ingreso")));
                QVERIFY2(g, qPrintable(paso));
                g->cboCodigo->setText(p.at(2));
                g->ArmarCombo(0);
                g->cmdAceptar_Click();
            }
            prueba::Vaciar();
        }
        const QStringList vistas = guion.textos();
        const QString caso = Diagnosticos() + QStringLiteral(" / 21: ") + Diagnosticos(21) + QStringLiteral(": ") +
                             vistas.join(QStringLiteral(" / "));
        QVERIFY2(prueba::CajasComienzan(vistas, cajas), qPrintable(caso));
        QVERIFY2(Diagnosticos() == queda && Diagnosticos(21) == queda21, qPrintable(caso));
    }

    // ------------------------------------------------------------------
    // Requested practices.

    S *AbrirSolicitada(F *f, const QString &profesional = QString())
    {
        if (!profesional.isEmpty()) {
            for (int r = 1; r < f->flgPracSolicitadas->Rows(); ++r) {
                if (f->flgPracSolicitadas->TextMatrix(r, 5).trimmed() == profesional) {
                    f->flgPracSolicitadas->setRow(r);
                    f->flgPracSolicitadas->setRowSel(r);
                }
            }
            f->cmdEditarDetalle_Click(F::PracSolicitadas);
        } else {
            f->cmdNuevoDetalle_Click(F::PracSolicitadas);
        }
        QCoreApplication::processEvents();
        return FormularioExistente<S>();
    }

    // The quantity the stay's list shows for that professional's requested practice.
    static QString CantidadListada(F *f, const QString &profesional)
    {
        for (int r = 1; r < f->flgPracSolicitadas->Rows(); ++r)
            if (f->flgPracSolicitadas->TextMatrix(r, 5).trimmed() == profesional)
                return f->flgPracSolicitadas->TextMatrix(r, 3).trimmed();
        return QString();
    }

    QString Solicitadas() const
    {
        return Valor(QStringLiteral(
            "SELECT GROUP_CONCAT(CONCAT_WS('|', vch_codprestacion, ni_codpresta, C_PRESTADOR, C_PROFESIONAL, "
            "F_FECHA_PRACTICA, q_cantidad, IFNULL(C_PRESTADOR_ADERIVAR, 'N')) ORDER BY vch_codprestacion, "
            "F_FECHA_PRACTICA, C_PROFESIONAL SEPARATOR ';') FROM REL_PRACTICASSOLICITADASXINTERNACION "
            "WHERE C_INTERNACION = 20"));
    }

    void solicitadaNueva_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("dia");
        QTest::addColumn<QString>("profesional");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("agregada"); // the row added, "" none
        QTest::newRow("admission day") << "660001"
                                       << "01/05/2008"
                                       << "GARCIA"
                                       << ""
                                       << "660001|1|5|1|2008-05-01|3|N";
        QTest::newRow("discharge day") << "660001"
                                       << "05/05/2008"
                                       << "GARCIA"
                                       << ""
                                       << "660001|1|5|1|2008-05-05|3|N";
        QTest::newRow("before the admission")
            << "660001"
            << "30/04/2008"
            << "GARCIA"
            << "Debe completar la Fecha de la Práctica no Puede ser menor a la de Ingreso de la Internación."
            << "";
        QTest::newRow("after the discharge")
            << "660001"
            << "06/05/2008"
            << "GARCIA"
            << "la Fecha de la Práctica no Puede ser mayor a la de Egreso de la Internación."
            << "";
        QTest::newRow("no date") << "660001"
                                 << ""
                                 << "GARCIA"
                                 << "Falta la fecha de Práctica!"
                                 << "";
        QTest::newRow("deactivated professional")
            << "660001"
            << "02/05/2008"
            << "RUIZ"
            << "Debe completar Cambiar el profesional, ya que el mismo se encuentra Desactivado!"
            << "";
        QTest::newRow("same code, professional and day") << "420101"
                                                         << "02/05/2008"
                                                         << "GARCIA"
                                                         << "Ya existe la Práctica"
                                                         << "";
        QTest::newRow("another professional") << "420101"
                                              << "02/05/2008"
                                              << "DIAZ"
                                              << ""
                                              << "420101|1|5|4|2008-05-02|3|N";
        QTest::newRow("no professional") << "660001"
                                         << "02/05/2008"
                                         << ""
                                         << "Debe completar el Profesional"
                                         << "";
    }

    void solicitadaNueva()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, dia);
        QFETCH(QString, profesional);
        QFETCH(QString, mensaje);
        QFETCH(QString, agregada);
        const QString antes = Solicitadas();
        prueba::GuionMensajes guion;
        F *f = AbrirEstadia(20);
        f->txtFecEgreso->setText(QStringLiteral("05/05/2008"));
        S *e = AbrirSolicitada(f);
        QVERIFY(e);
        QVERIFY(e->TxtFecha->Vacia());
        e->cboCodigo->setText(codigo);
        e->ArmarCombo(0);
        // Nomenclator 1 only, and nothing chosen by the search.
        QCOMPARE(e->cboCodigo->ListCount(), 1);
        QCOMPARE(e->cboCodigo->ListIndex(), -1);
        e->cboCodigo->setListIndex(0);
        if (!dia.isEmpty())
            e->TxtFecha->setText(dia);
        e->TxtCantidad->setText(QStringLiteral("3"));
        if (!profesional.isEmpty())
            e->CboProfesional->setText(profesional);
        e->cmdAceptar_Click();
        if (mensaje.isEmpty()) {
            QVERIFY2(guion.cantidad() == 0, qPrintable(Textos(guion)));
            QVERIFY(FormularioExistente<S>());
            QCOMPARE(e->cboCodigo->Text(), QString());
            QCOMPARE(e->TxtFecha->Text(), dia);
        } else {
            QCOMPARE(guion.ultimo().texto, mensaje);
        }
        QStringList esperadas = antes.split(QLatin1Char(';'));
        if (!agregada.isEmpty()) {
            esperadas << agregada;
            std::sort(esperadas.begin(), esperadas.end(), [](const QString &a, const QString &b) {
                const QStringList x = a.split(QLatin1Char('|')), y = b.split(QLatin1Char('|'));
                return std::tie(x[0], x[4], x[3]) < std::tie(y[0], y[4], y[3]);
            });
        }
        QCOMPARE(Solicitadas(), esperadas.join(QLatin1Char(';')));
    }

    // Two professionals on one code and day: each row is edited by its own
    // key, the referral provider stays, a day can be corrected, and a move
    // onto the other professional's row is refused.
    void solicitadaEditar()
    {
        prueba::GuionMensajes guion;
        F *f = AbrirEstadia(20);
        S *e = AbrirSolicitada(f, QStringLiteral("LOPEZ"));
        QVERIFY(e);
        QCOMPARE(e->cboCodigo->Text(), QStringLiteral("420101"));
        QCOMPARE(e->CboProfesional->Text(), QStringLiteral("LOPEZ"));
        QCOMPARE(e->TxtFecha->Text(), QStringLiteral("02/05/2008"));
        e->TxtCantidad->setText(QStringLiteral("5"));
        e->cmdAceptar_Click();
        QVERIFY2(guion.cantidad() == 0, qPrintable(Textos(guion)));
        prueba::Vaciar();
        QVERIFY(!FormularioExistente<S>());
        QCOMPARE(Solicitadas(), QStringLiteral("420101|1|5|1|2008-05-02|1|N;420101|1|5|2|2008-05-02|5|20-12345678-9"));
        QCOMPARE(f->strAccion, QStringLiteral("Editando Relaciones"));

        e = AbrirSolicitada(f, QStringLiteral("GARCIA"));
        QVERIFY(e);
        e->CboProfesional->setText(QStringLiteral("LOPEZ"));
        e->cmdAceptar_Click();
        QCOMPARE(guion.ultimo().texto,
                 QStringLiteral("Ya existe esa practica, por favor chequee los datos y vuelva a intentarlo!"));
        e->CboProfesional->setText(QStringLiteral("GARCIA"));
        e->TxtFecha->setText(QStringLiteral("03/05/2008"));
        e->cmdAceptar_Click();
        QCOMPARE(guion.cantidad(), 1);
        prueba::Vaciar();
        QCOMPARE(Solicitadas(), QStringLiteral("420101|1|5|2|2008-05-02|5|20-12345678-9;420101|1|5|1|2008-05-03|1|N"));
    }

    // A requested practice's edit (LOPEZ's quantity, 2, typed as 5) whose COMMIT's
    // answer is lost (stored) and whose fate is left unknown: the editor stays
    // open. The clerk types another quantity and accepts again. The first
    // save is told stored; the quantity it wrote is the editor's own, not
    // another workstation's change: the second is stored over it, with no box
    // that blames another workstation. A change another workstation made to
    // that row meanwhile still refuses it, and stays; GARCIA's row is never
    // touched.
    void solicitadaSobreLaPropiaIncierta_data()
    {
        QTest::addColumn<QString>("dia"); // the first save's day (part of the row's key); empty: as it was
        QTest::addColumn<QString>("otroPuesto");
        QTest::addColumn<QString>("queda"); // the requested practices; empty: refused, as they were left
        QTest::newRow("sin otro puesto") << QString() << QString()
                                         << "420101|1|5|1|2008-05-02|1|N;420101|1|5|2|2008-05-02|7|20-12345678-9";
        QTest::newRow("otro dia") << "03/05/2008" << QString()
                                  << "420101|1|5|1|2008-05-02|1|N;420101|1|5|2|2008-05-03|7|20-12345678-9";
        QTest::newRow("otro puesto cambia la cantidad")
            << QString()
            << "UPDATE REL_PRACTICASSOLICITADASXINTERNACION SET q_cantidad = 9 WHERE C_INTERNACION = 20 AND "
               "C_PROFESIONAL = 2"
            << QString();
    }
    void solicitadaSobreLaPropiaIncierta()
    {
        QFETCH(QString, dia);
        QFETCH(QString, otroPuesto);
        QFETCH(QString, queda);
        LopezEnCinco lopez(*this);
        QVERIFY2(lopez.error.isEmpty(), qPrintable(lopez.error));
        prueba::GuionMensajes &guion = lopez.guion;
        S *e = lopez.e;
        if (!dia.isEmpty())
            e->TxtFecha->setText(dia);
        const QString incierto =
            prueba::DejarDestinoIncierto(guion, lopez.enRelevo.relevo, [e] { e->cmdAceptar_Click(); });
        QVERIFY2(incierto.isEmpty(), qPrintable(incierto));
        QCOMPARE(Solicitadas(), QStringLiteral("420101|1|5|1|2008-05-02|1|N;420101|1|5|2|%1|5|20-12345678-9")
                                    .arg(dia.isEmpty() ? QStringLiteral("2008-05-02") : QStringLiteral("2008-05-03")));
        QVERIFY(FormularioExistente<S>() == e);
        if (!otroPuesto.isEmpty())
            QVERIFY(m_base->ejecutarSql(otroPuesto));
        const QString dejadas = Solicitadas();
        e->TxtCantidad->setText(QStringLiteral("7"));
        e->cmdAceptar_Click();
        prueba::Vaciar();
        const QStringList cajas = guion.textos();
        const QString vistas = Solicitadas() + QStringLiteral(": ") + cajas.join(QStringLiteral(" / "));
        QVERIFY2(cajas.value(0).startsWith(QStringLiteral("Los datos del guardado anterior")), qPrintable(vistas));
        QVERIFY2(cajas.contains(MensajeRegistroModificado()) == queda.isEmpty(), qPrintable(vistas));
        QVERIFY2(Solicitadas() == (queda.isEmpty() ? dejadas : queda), qPrintable(vistas));
    }

    // LOPEZ's requested practice edited (2 typed as 5), its COMMIT cut and
    // its fate left unknown. Then, by case: that fate is learnt by a save of
    // another window first (its box tells it there), or the editor is closed
    // and opened again on LOPEZ; another workstation may change the quantity
    // to 9 meanwhile. The clerk types 7 and accepts. The fate is told once,
    // first; the editor compares the row with what its own stored save wrote,
    // or with its first read when that save was not stored: its own 5 never
    // refuses the 7, opened again from a list that still shows 2 or not;
    // another workstation's 9, which the editor never showed, does, and
    // stays. GARCIA's row never changes.
    void solicitadaTrasDestinoAprendido_data()
    {
        QTest::addColumn<bool>("llego");
        QTest::addColumn<bool>("otraVentana");  // the fate learnt by another window's save
        QTest::addColumn<bool>("reabrir");      // the editor closed and opened again on LOPEZ
        QTest::addColumn<bool>("otroPuesto");   // another workstation sets 9 before the 7
        QTest::addColumn<QString>("queda");     // LOPEZ's quantity left
        QTest::addColumn<QStringList>("cajas"); // the boxes of the 7's Aceptar, by their start
        const QString guardado = QStringLiteral("Los datos del guardado anterior, que se estaban guardando cuando se "
                                                "perdió la conexión con el servidor, quedaron guardados.");
        const QString noGuardado = QStringLiteral("Los datos del guardado anterior, que se estaban guardando cuando "
                                                  "se perdió la conexión con el servidor, no quedaron guardados.");
        const QString modificado = MensajeRegistroModificado();
        QTest::newRow("aprendido por otra ventana") << true << true << false << false << "7" << QStringList();
        QTest::newRow("aprendido por otra ventana, otro puesto")
            << true << true << false << true << "9" << QStringList{modificado};
        QTest::newRow("no guardado") << false << false << false << false << "7" << QStringList{noGuardado};
        QTest::newRow("no guardado, otro puesto")
            << false << false << false << true << "9" << QStringList{noGuardado, modificado};
        QTest::newRow("reabierto") << true << false << true << false << "7" << QStringList{guardado};
        QTest::newRow("reabierto tras otro puesto")
            << true << false << true << true << "9" << QStringList{guardado, modificado};
    }
    void solicitadaTrasDestinoAprendido()
    {
        QFETCH(bool, llego);
        QFETCH(bool, otraVentana);
        QFETCH(bool, reabrir);
        QFETCH(bool, otroPuesto);
        QFETCH(QString, queda);
        QFETCH(QStringList, cajas);
        LopezEnCinco lopez(*this);
        QVERIFY2(lopez.error.isEmpty(), qPrintable(lopez.error));
        prueba::GuionMensajes &guion = lopez.guion;
        F *f = lopez.f;
        S *e = lopez.e;
        const QString incierto = prueba::DejarDestinoIncierto(
            guion, lopez.enRelevo.relevo, [e] { e->cmdAceptar_Click(); }, llego);
        QVERIFY2(incierto.isEmpty(), qPrintable(incierto));
        QVERIFY(FormularioExistente<S>() == e);
        if (otraVentana) {
            const QString aprendido = prueba::AprendidoEnOtraVentana(*m_base, guion);
            QVERIFY2(aprendido.isEmpty(), qPrintable(aprendido));
            // The stay's list shows what that save stored.
            QCOMPARE(CantidadListada(f, QStringLiteral("LOPEZ")), QStringLiteral("5"));
            QCOMPARE(CantidadListada(f, QStringLiteral("GARCIA")), QStringLiteral("1"));
        }
        if (reabrir) {
            e->cmdCancelar->click();
            prueba::Vaciar();
            QVERIFY(!FormularioExistente<S>());
        }
        if (otroPuesto)
            QVERIFY(m_base->ejecutarSql(QStringLiteral("UPDATE REL_PRACTICASSOLICITADASXINTERNACION SET q_cantidad = 9 "
                                                       "WHERE C_INTERNACION = 20 AND C_PROFESIONAL = 2")));
        if (reabrir) {
            e = AbrirSolicitada(f, QStringLiteral("LOPEZ"));
            QVERIFY(e);
        }
        e->TxtCantidad->setText(QStringLiteral("7"));
        e->cmdAceptar_Click();
        prueba::Vaciar();
        const QStringList vistas = guion.textos();
        const QString caso = Solicitadas() + QStringLiteral(": ") + vistas.join(QStringLiteral(" / "));
        QVERIFY2(prueba::CajasComienzan(vistas, cajas), qPrintable(caso));
        QVERIFY2(Solicitadas() ==
                     QStringLiteral("420101|1|5|1|2008-05-02|1|N;420101|1|5|2|2008-05-02|%1|20-12345678-9").arg(queda),
                 qPrintable(caso));
    }

    // LOPEZ's requested practice edited (2 typed as 5, on its day or moved
    // to 03/05), its COMMIT's answer lost and its fate left unknown; the
    // clerk closes the editor and stands on a row of the stay's list.
    // Another workstation adds DIAZ's request meanwhile. A save of another
    // window learns the fate (told there): the list is read again, shows
    // LOPEZ's row as stored and DIAZ's too, and the clerk stays on his row
    // (LOPEZ's, on its day).
    void solicitadaListaTrasDestinoAprendido_data()
    {
        QTest::addColumn<QString>("dia");     // the save's day; empty: as it was
        QTest::addColumn<QString>("elegida"); // the professional of the row the clerk stands on
        QTest::addColumn<bool>("cabecera");   // learnt by the stay's own save (its clinical record number)
        QTest::newRow("en GARCIA") << QString() << "GARCIA" << false;
        QTest::newRow("en GARCIA, otro dia") << "03/05/2008"
                                             << "GARCIA" << false;
        QTest::newRow("en LOPEZ") << QString() << "LOPEZ" << false;
        QTest::newRow("en GARCIA, la estadia guardada") << "03/05/2008"
                                                        << "GARCIA" << true;
    }
    void solicitadaListaTrasDestinoAprendido()
    {
        QFETCH(QString, dia);
        QFETCH(QString, elegida);
        QFETCH(bool, cabecera);
        // Stay 21, of the same beneficiary and day, would refuse the stay's save.
        if (cabecera)
            QVERIFY(m_base->ejecutarSql(QStringLiteral("DELETE FROM INTERNACION WHERE c_internacion = 21")));
        EstadiaEnRelevo estadia(*this);
        prueba::EnRelevo &enRelevo = estadia.enRelevo;
        prueba::GuionMensajes &guion = estadia.guion;
        F *f = estadia.f;
        QVERIFY(f);
        S *e = AbrirSolicitada(f, QStringLiteral("LOPEZ"));
        QVERIFY(e);
        e->TxtCantidad->setText(QStringLiteral("5"));
        if (!dia.isEmpty())
            e->TxtFecha->setText(dia);
        const QString incierto = prueba::DejarDestinoIncierto(guion, enRelevo.relevo, [e] { e->cmdAceptar_Click(); });
        QVERIFY2(incierto.isEmpty(), qPrintable(incierto));
        e->cmdCancelar->click();
        prueba::Vaciar();
        QVERIFY(!FormularioExistente<S>());
        for (int r = 1; r < f->flgPracSolicitadas->Rows(); ++r)
            if (f->flgPracSolicitadas->TextMatrix(r, 5).trimmed() == elegida) {
                f->flgPracSolicitadas->setRow(r);
                f->flgPracSolicitadas->setRowSel(r);
            }
        QCOMPARE(f->flgPracSolicitadas->TextMatrix(f->flgPracSolicitadas->Row(), 5).trimmed(), elegida);
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "INSERT INTO REL_PRACTICASSOLICITADASXINTERNACION VALUES (20, 5, 4, 1, '420101', '2008-05-04', 3, NULL, 1)")));
        if (cabecera) {
            f->strAccion = QStringLiteral("Editar");
            f->ActivarControles();
            f->cmdAceptar->setEnabled(true);
            f->txtHistCli->setText(QStringLiteral("77"));
            f->cmdAceptar_Click();
        } else {
            auto con = AbrirConexion(m_base->cadenaConexion());
            QVERIFY(EjecutarGuardado(*con, [] { return true; }));
        }
        prueba::Vaciar();
        QVERIFY2(guion.cantidad() == 1 && guion.ultimo().texto.contains(QStringLiteral("quedaron guardados")),
                 qPrintable(Textos(guion)));
        QCOMPARE(Valor("SELECT n_nro_historia_clinica FROM INTERNACION WHERE c_internacion = 20"),
                 cabecera ? QStringLiteral("77") : QStringLiteral("55"));
        QStringList listadas;
        for (int r = 1; r < f->flgPracSolicitadas->Rows(); ++r)
            listadas << f->flgPracSolicitadas->TextMatrix(r, 5).trimmed() + QLatin1Char('|') +
                            f->flgPracSolicitadas->TextMatrix(r, 3).trimmed();
        listadas.sort();
        const QString caso = listadas.join(QLatin1Char(','));
        QVERIFY2(listadas ==
                     (QStringList{QStringLiteral("DIAZ|3"), QStringLiteral("GARCIA|1"), QStringLiteral("LOPEZ|5")}),
                 qPrintable(caso));
        const int fila = f->flgPracSolicitadas->Row();
        QVERIFY2(fila >= 1 && f->flgPracSolicitadas->TextMatrix(fila, 5).trimmed() == elegida,
                 qPrintable(caso + QStringLiteral(" on row %1").arg(fila)));
    }

    // Two editors of stay 20 whose saves are left unknown in turn: the
    // admission principal A01 edited to B02, the editor closed; then LOPEZ's
    // requested practice 2 typed as 5, whose Aceptar tells the first fate
    // (stored) and is left unknown in its turn. The clerk types 7 there and
    // accepts (its fate told, the 7 stored), then opens the diagnosis again
    // from the stay's list and makes it E05: stored with no box. Neither
    // save's own change is taken for another workstation's; GARCIA's row and
    // the discharge diagnosis never change.
    void dosEditoresInciertosSeguidos()
    {
        const QString guardado = QStringLiteral("Los datos del guardado anterior, que se estaban guardando cuando se "
                                                "perdió la conexión con el servidor, quedaron guardados.");
        EstadiaEnRelevo estadia(*this);
        prueba::EnRelevo &enRelevo = estadia.enRelevo;
        prueba::GuionMensajes &guion = estadia.guion;
        F *f = estadia.f;
        QVERIFY(f);
        G *g = A01ComoB02(f);
        QVERIFY(g);
        const QString incierto = prueba::DejarDestinoIncierto(guion, enRelevo.relevo, [g] { g->cmdAceptar_Click(); });
        QVERIFY2(incierto.isEmpty(), qPrintable(incierto));
        g->cmdCancelar->click();
        prueba::Vaciar();

        S *e = AbrirSolicitada(f, QStringLiteral("LOPEZ"));
        QVERIFY(e);
        e->TxtCantidad->setText(QStringLiteral("5"));
        enRelevo.relevo.CortarProximoCommit(prueba::Relevo::Corte::RespuestaCommit);
        // The server goes away when the program asks after this save, not
        // after the first one (learnt first, stored).
        int comprobaciones = 0;
        guion.alEsperar = [&](const QString &texto) {
            if (texto.startsWith(QStringLiteral("Comprobando si los datos quedaron guardados")) &&
                ++comprobaciones == 2) {
                enRelevo.relevo.RechazarConexiones(true);
                enRelevo.relevo.CortarTodas();
            }
        };
        e->cmdAceptar_Click();
        enRelevo.relevo.RechazarConexiones(false);
        guion.alEsperar = nullptr;
        QVERIFY2(comprobaciones == 2 && guion.cantidad() == 2 && guion.textos().constFirst().startsWith(guardado) &&
                     guion.ultimo().texto.contains(QStringLiteral("todavía no se puede saber")),
                 qPrintable(Textos(guion)));
        guion.limpiar();
        QCOMPARE(Diagnosticos(), QStringLiteral("B02|1|1|1;C03|1|2|1"));
        QCOMPARE(Solicitadas(), QStringLiteral("420101|1|5|1|2008-05-02|1|N;420101|1|5|2|2008-05-02|5|20-12345678-9"));

        QVERIFY(FormularioExistente<S>() == e);
        e->TxtCantidad->setText(QStringLiteral("7"));
        e->cmdAceptar_Click();
        prueba::Vaciar();
        QVERIFY2(guion.cantidad() == 1 && guion.ultimo().texto.startsWith(guardado), qPrintable(Textos(guion)));
        QVERIFY(!FormularioExistente<S>());
        guion.limpiar();
        QCOMPARE(Solicitadas(), QStringLiteral("420101|1|5|1|2008-05-02|1|N;420101|1|5|2|2008-05-02|7|20-12345678-9"));

        // The list was read again when the first fate was learnt.
        g = AbrirDiagnostico(f, Fila(f, QStringLiteral("B02"), QStringLiteral("Ingreso")));
        QVERIFY(g);
        g->cboCodigo->setText(QStringLiteral("E05"));
        g->ArmarCombo(0);
        g->cmdAceptar_Click();
        prueba::Vaciar();
        QVERIFY2(guion.cantidad() == 0, qPrintable(Textos(guion)));
        QCOMPARE(Diagnosticos(), QStringLiteral("E05|1|1|1;C03|1|2|1"));
        QCOMPARE(Solicitadas(), QStringLiteral("420101|1|5|1|2008-05-02|1|N;420101|1|5|2|2008-05-02|7|20-12345678-9"));
    }

    // LOPEZ's requested practice moved to another day (02/05 to 03/05, the
    // quantity 2 typed as 5), its COMMIT's answer lost and its fate left
    // unknown. The clerk closes the editor and opens LOPEZ again from the
    // stay's list, which still shows 02/05; another workstation may set
    // the quantity to 9 meanwhile. He types 7 and accepts. The fate is told
    // once, first; the row his own save moved is not taken for one another
    // workstation deleted: the 7 is stored on LOPEZ's one row, on the day
    // the editor shows; another workstation's 9 refuses it as a change, and
    // stays. GARCIA's row never changes.
    void solicitadaReabiertaTrasMoverla_data()
    {
        QTest::addColumn<QString>("otroPuesto"); // run once the editor is closed
        QTest::addColumn<QString>("lopez");      // LOPEZ's rows left: day|quantity, by day
        QTest::addColumn<QStringList>("cajas");  // by their start ("": a box, whichever)
        const QString guardado = QStringLiteral("Los datos del guardado anterior, que se estaban guardando cuando se "
                                                "perdió la conexión con el servidor, quedaron guardados.");
        // The editor follows the row to 03/05; the day it shows (02/05, as
        // the list did) is what is stored.
        QTest::newRow("reabierta") << QString() << "2008-05-02|7" << QStringList{guardado};
        QTest::newRow("reabierta tras otro puesto")
            << "UPDATE REL_PRACTICASSOLICITADASXINTERNACION SET q_cantidad = 9 WHERE C_INTERNACION = 20 AND "
               "C_PROFESIONAL = 2"
            << "2008-05-03|9" << QStringList{guardado, MensajeRegistroModificado()};
        // Another workstation requested LOPEZ's practice for 02/05 again,
        // just as the list still shows it, after the clerk's own save moved
        // his to 03/05. What the clerk opened was his own row: the 7 is not
        // written over the other workstation's request; his row keeps the 5
        // and a box says why.
        QTest::newRow("reabierta, otro puesto pide LOPEZ el 02/05")
            << "INSERT INTO REL_PRACTICASSOLICITADASXINTERNACION VALUES "
               "(20, 5, 2, 1, '420101', '2008-05-02', 2, '20-12345678-9', 1)"
            << "2008-05-02|2,2008-05-03|5" << QStringList{guardado, QString()};
    }
    void solicitadaReabiertaTrasMoverla()
    {
        QFETCH(QString, otroPuesto);
        QFETCH(QString, lopez);
        QFETCH(QStringList, cajas);
        EstadiaEnRelevo estadia(*this);
        prueba::EnRelevo &enRelevo = estadia.enRelevo;
        prueba::GuionMensajes &guion = estadia.guion;
        F *f = estadia.f;
        QVERIFY(f);
        S *e = AbrirSolicitada(f, QStringLiteral("LOPEZ"));
        QVERIFY(e);
        e->TxtCantidad->setText(QStringLiteral("5"));
        e->TxtFecha->setText(QStringLiteral("03/05/2008"));
        const QString incierto = prueba::DejarDestinoIncierto(guion, enRelevo.relevo, [e] { e->cmdAceptar_Click(); });
        QVERIFY2(incierto.isEmpty(), qPrintable(incierto));
        QCOMPARE(Solicitadas(), QStringLiteral("420101|1|5|1|2008-05-02|1|N;420101|1|5|2|2008-05-03|5|20-12345678-9"));
        e->cmdCancelar->click();
        prueba::Vaciar();
        QVERIFY(!FormularioExistente<S>());
        if (!otroPuesto.isEmpty())
            QVERIFY(m_base->ejecutarSql(otroPuesto));
        e = AbrirSolicitada(f, QStringLiteral("LOPEZ"));
        QVERIFY(e);
        e->TxtCantidad->setText(QStringLiteral("7"));
        e->cmdAceptar_Click();
        prueba::Vaciar();
        const QStringList vistas = guion.textos();
        const QString caso = Solicitadas() + QStringLiteral(": ") + vistas.join(QStringLiteral(" / "));
        QVERIFY2(prueba::CajasComienzan(vistas, cajas), qPrintable(caso));
        const QString lopezQueda =
            Valor("SELECT GROUP_CONCAT(CONCAT_WS('|', F_FECHA_PRACTICA, q_cantidad) ORDER BY F_FECHA_PRACTICA) FROM "
                  "REL_PRACTICASSOLICITADASXINTERNACION WHERE C_INTERNACION = 20 AND C_PROFESIONAL = 2");
        QVERIFY2(lopezQueda == lopez, qPrintable(caso));
        QVERIFY2(Solicitadas().startsWith(QStringLiteral("420101|1|5|1|2008-05-02|1|N;")), qPrintable(caso));
    }

    // LOPEZ's requested practice edited (quantity 2 typed as 5) and its COMMIT
    // cut: not stored (the retry box answered Cancelar) or stored with its
    // fate left unknown. The clerk goes on from the keyboard in the editor:
    // Enter accepts again and the edit is there once (told stored when it
    // was, with no box of its own otherwise), the editor closed as after a
    // save; Escape leaves the editor and stores nothing. GARCIA's row never
    // changes.
    void solicitadaTeclasTrasElCorte_data()
    {
        QTest::addColumn<bool>("llego");
        QTest::addColumn<int>("tecla");
        QTest::addColumn<QString>("queda"); // LOPEZ's quantity
        QTest::addColumn<QStringList>("cajas");
        QTest::newRow("no guardada, Enter") << false << int(Qt::Key_Return) << "5" << QStringList();
        QTest::newRow("no guardada, Esc") << false << int(Qt::Key_Escape) << "2" << QStringList();
        QTest::newRow("incierta, Enter")
            << true << int(Qt::Key_Return) << "5"
            << QStringList{QStringLiteral("Los datos que se estaban guardando cuando se perdió la conexión con el "
                                          "servidor quedaron guardados.")};
    }
    void solicitadaTeclasTrasElCorte()
    {
        QFETCH(bool, llego);
        QFETCH(int, tecla);
        QFETCH(QString, queda);
        QFETCH(QStringList, cajas);
        LopezEnCinco lopez(*this);
        QVERIFY2(lopez.error.isEmpty(), qPrintable(lopez.error));
        prueba::GuionMensajes &guion = lopez.guion;
        S *e = lopez.e;
        if (llego) {
            const QString incierto =
                prueba::DejarDestinoIncierto(guion, lopez.enRelevo.relevo, [e] { e->cmdAceptar_Click(); });
            QVERIFY2(incierto.isEmpty(), qPrintable(incierto));
        } else {
            guion.responder(vbCancel);
            lopez.enRelevo.relevo.CortarProximoCommit(prueba::Relevo::Corte::Commit);
            e->cmdAceptar_Click();
            QVERIFY2(guion.cantidad() == 1 && guion.ultimo().texto.contains(QStringLiteral("no quedaron guardados")),
                     qPrintable(Textos(guion)));
            guion.limpiar();
        }
        QVERIFY(FormularioExistente<S>() == e);
        QCOMPARE(e->TxtCantidad->Text(), QStringLiteral("5"));
        e->TxtCantidad->setFocus();
        QTest::keyClick(e->TxtCantidad, Qt::Key(tecla));
        prueba::Vaciar();
        QVERIFY2(guion.textos() == cajas, qPrintable(Textos(guion)));
        QVERIFY(!FormularioExistente<S>());
        QCOMPARE(Solicitadas(),
                 QStringLiteral("420101|1|5|1|2008-05-02|1|N;420101|1|5|2|2008-05-02|%1|20-12345678-9").arg(queda));
    }

    // The discharge typed in stay 20's second area, saved with the COMMIT's
    // answer lost (stored) and the fate left unknown: the area editor stays
    // open. The clerk changes the discharge's motive and accepts again. The
    // first save is told stored; the discharge it wrote is the window's own,
    // not another workstation's: the motive is stored, the discharge kept,
    // with no box that blames another workstation. A discharge hour another
    // workstation wrote meanwhile still refuses it, and stays.
    void areaEgresoSobreLaPropiaIncierta_data()
    {
        QTest::addColumn<QString>("otroPuesto");
        QTest::addColumn<QString>("queda"); // the stay's discharge; empty: refused, as it was left
        QTest::newRow("sin otro puesto") << QString() << "2008-05-06|12:00|5";
        QTest::newRow("otro puesto cambia la hora")
            << "UPDATE INTERNACION SET d_hora_egreso = '13:00' WHERE c_internacion = 20" << QString();
    }
    void areaEgresoSobreLaPropiaIncierta()
    {
        QFETCH(QString, otroPuesto);
        QFETCH(QString, queda);
        prueba::SoltarDestinoPendiente(*m_base);
        QVERIFY(m_base->ejecutarSql(kDosAreas));
        const QString egreso = QStringLiteral("SELECT CONCAT_WS('|', IFNULL(f_fecha_egreso, 'N'), d_hora_egreso, "
                                              "IFNULL(id_tipo_egreso, 'N')) FROM INTERNACION WHERE c_internacion = 20");
        prueba::EnRelevo enRelevo(*m_base, QStringLiteral("VRDRED"));
        prueba::GuionMensajes guion;
        F *f = AbrirEstadia(20);
        QVERIFY(f);
        D *d = AbrirArea(f, 2);
        QVERIFY(d);
        Egreso(d, QStringLiteral("06/05/2008"), QStringLiteral("12:00"), QStringLiteral("Alta Medica"));
        const QString incierto = prueba::DejarDestinoIncierto(guion, enRelevo.relevo, [d] { d->cmdAceptar_Click(); });
        QVERIFY2(incierto.isEmpty(), qPrintable(incierto));
        QVERIFY2(Valor(egreso).startsWith(QStringLiteral("2008-05-06|12:00|")), qPrintable(Valor(egreso)));
        QVERIFY(FormularioExistente<D>() == d);
        if (!otroPuesto.isEmpty())
            QVERIFY(m_base->ejecutarSql(otroPuesto));
        const QString dejado = Valor(egreso);
        d->cboMotEgreso->setText(QStringLiteral("Fuga"));
        d->cmdAceptar_Click();
        prueba::Vaciar();
        const QStringList cajas = guion.textos();
        const QString vistas = Valor(egreso) + QStringLiteral(": ") + cajas.join(QStringLiteral(" / "));
        QVERIFY2(cajas.value(0).startsWith(QStringLiteral("Los datos del guardado anterior")), qPrintable(vistas));
        QVERIFY2(queda.isEmpty() ? cajas.size() == 2 : !cajas.contains(MensajeRegistroModificado()),
                 qPrintable(vistas));
        QVERIFY2(Valor(egreso) == (queda.isEmpty() ? dejado : queda), qPrintable(vistas));
    }

    // Search text goes in literally.
    // The stay's editors list each entry as its code, a blank and its
    // description; the search by description reads the description alone,
    // also when the box shows a chosen entry.
    void descripcionConCodigo()
    {
        prueba::GuionMensajes guion;
        F *f = AbrirEstadia(20);
        QVERIFY(f);
        auto revisar = [](ParCodigo *par, const QString &busca, const QString &mostrada) {
            par->cboDescripcion()->setText(busca);
            par->ArmarCombo(1);
            QStringList lista;
            for (int i = 0; i < par->cboDescripcion()->ListCount(); ++i)
                lista << par->cboDescripcion()->List(i);
            if (lista != QStringList{mostrada})
                return QStringLiteral("lista: ") + lista.join(QLatin1Char('/'));
            par->cboDescripcion()->setListIndex(0);
            if (par->cboDescripcion()->Text() != mostrada || par->Codigo() != mostrada.section(QLatin1Char(' '), 0, 0))
                return QStringLiteral("elegida: ") + par->Codigo() + QLatin1Char('|') + par->cboDescripcion()->Text();
            if (par->Descripcion() != mostrada.section(QLatin1Char(' '), 1))
                return QStringLiteral("descripción: ") + par->Descripcion();
            par->ArmarCombo(1);
            if (par->cboDescripcion()->ListCount() != 1)
                return QStringLiteral("otra vez: %1").arg(par->cboDescripcion()->ListCount());
            return QString();
        };
        G *g = AbrirDiagnostico(f);
        QVERIFY(g);
        QCOMPARE(revisar(g->par, QStringLiteral("MARE"), QStringLiteral("D04 MAREO")), QString());
        g->cmdCancelar->click();
        prueba::Vaciar();
        S *s = AbrirSolicitada(f);
        QVERIFY(s);
        QCOMPARE(revisar(s->par, QStringLiteral("GRAM"), QStringLiteral("660001 HEMOGRAMA")), QString());
        s->cmdCancelar->click();
        prueba::Vaciar();
        R *r = AbrirRealizada(f);
        QVERIFY(r);
        QCOMPARE(revisar(r->par, QStringLiteral("CONSUL"), QStringLiteral("420101 CONSULTA")), QString());
        r->cmdCancelar->click();
        prueba::Vaciar();
        QVERIFY2(guion.cantidad() == 0, qPrintable(Textos(guion)));
    }

    void solicitadaBusquedaHostil()
    {
        prueba::GuionMensajes guion;
        F *f = AbrirEstadia(20);
        S *e = AbrirSolicitada(f);
        QVERIFY(e);
        e->CboDescripcion->setText(QStringLiteral("%' OR '1'='1"));
        e->ArmarCombo(1);
        QCOMPARE(e->cboCodigo->ListCount(), 0);
        e->CboDescripcion->setText(QStringLiteral("GRAM"));
        e->ArmarCombo(1);
        QCOMPARE(e->cboCodigo->ListCount(), 1);
        QVERIFY2(guion.cantidad() == 0, qPrintable(Textos(guion)));
    }

    // ------------------------------------------------------------------
    // Performed practices.

    R *AbrirRealizada(F *f, int fila = 0, bool copia = false)
    {
        if (fila > 0) {
            f->flgPracRealizadas->setRow(fila);
            f->flgPracRealizadas->setRowSel(fila);
            if (copia)
                f->CmdCopiarPR_Click();
            else
                f->cmdEditarDetalle_Click(F::PracRealizadas);
        } else {
            f->cmdNuevoDetalle_Click(F::PracRealizadas);
        }
        QCoreApplication::processEvents();
        return FormularioExistente<R>();
    }

    // The editor has no default button: Enter in the code box searches that
    // code and saves nothing.
    void realizadaEnterBusca()
    {
        F *f = AbrirEstadia(20);
        QVERIFY(f);
        R *e = AbrirRealizada(f);
        QVERIFY(e);
        prueba::GuionMensajes guion;
        const QString filas = QStringLiteral("SELECT COUNT(*) FROM REL_PRACTICASREALIZADASXINTERNACION");
        const QString antes = Valor(filas);
        e->cboCodigo->setText(QStringLiteral("660001"));
        QTest::keyClick(e->cboCodigo->lineEdit(), Qt::Key_Return);
        QVERIFY2(guion.cantidad() == 0, qPrintable(guion.textos().join(QLatin1Char('/'))));
        QVERIFY(e->cboCodigo->ListCount() > 0);
        QCOMPARE(Valor(filas), antes);
        e->Unload();
        prueba::Vaciar();
    }

    static int FilaRealizada(F *f, const QString &codigo, const QString &momento)
    {
        for (int r = 1; r < f->flgPracRealizadas->Rows(); ++r)
            if (f->flgPracRealizadas->TextMatrix(r, 0) == codigo && f->flgPracRealizadas->TextMatrix(r, 3) == momento)
                return r;
        return -1;
    }

    QString Realizadas() const
    {
        return Valor(QStringLiteral(
            "SELECT GROUP_CONCAT(CONCAT_WS('|', vch_codprestacion, ni_codpresta, C_PROFESIONAL, "
            "DATE_FORMAT(f_fecha_practica, '%Y-%m-%d %H:%i'), q_cantidad, VCH_CODDIAGNOSTICO, id_modalidad_presta, "
            "IFNULL(n_nro_orden, 'N')) ORDER BY f_fecha_practica, vch_codprestacion SEPARATOR ';') "
            "FROM REL_PRACTICASREALIZADASXINTERNACION WHERE C_INTERNACION = 20"));
    }

    void realizadaNueva_data()
    {
        QTest::addColumn<QString>("momento");
        QTest::addColumn<QString>("modalidad");
        QTest::addColumn<QString>("orden");
        QTest::addColumn<QString>("profesional");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("fila"); // the row written, "" none
        QTest::newRow("at the admission") << "01/05/2008 10:00"
                                          << ""
                                          << ""
                                          << "GARCIA"
                                          << ""
                                          << "660001|1|1|2008-05-01 10:00|1|A01|1|";
        QTest::newRow("a minute before the admission")
            << "01/05/2008 09:59"
            << ""
            << ""
            << "GARCIA"
            << "la Fecha de Práctica no Puede ser menor a la de Ingreso de la Internación."
            << "";
        QTest::newRow("at the discharge") << "05/05/2008 12:00"
                                          << ""
                                          << ""
                                          << "GARCIA"
                                          << ""
                                          << "660001|1|1|2008-05-05 12:00|1|A01|1|";
        QTest::newRow("a minute after the discharge")
            << "05/05/2008 12:01"
            << ""
            << ""
            << "GARCIA"
            << "la Fecha de Práctica no Puede ser Mayor a la de Egreso de la Internación."
            << "";
        QTest::newRow("24:00 at one Accept") << "03/05/2008 24:00"
                                             << ""
                                             << ""
                                             << "GARCIA"
                                             << ""
                                             << "660001|1|1|2008-05-03 00:00|1|A01|1|";
        QTest::newRow("by order") << "02/05/2008 15:00"
                                  << "Por orden de Prestacion"
                                  << "77"
                                  << "LOPEZ"
                                  << ""
                                  << "660001|1|2|2008-05-02 15:00|1|A01|2|77";
        QTest::newRow("hidden order number") << "02/05/2008 15:00"
                                             << "Afiliado Propio"
                                             << "88"
                                             << "LOPEZ"
                                             << ""
                                             << "660001|1|2|2008-05-02 15:00|1|A01|1|";
        QTest::newRow("deactivated professional")
            << "02/05/2008 15:00"
            << ""
            << ""
            << "RUIZ"
            << "Debe completar Cambiar el profesional, ya que el mismo se encuentra Desactivado!"
            << "";
    }

    void realizadaNueva()
    {
        QFETCH(QString, momento);
        QFETCH(QString, modalidad);
        QFETCH(QString, orden);
        QFETCH(QString, profesional);
        QFETCH(QString, mensaje);
        QFETCH(QString, fila);
        prueba::GuionMensajes guion;
        F *f = AbrirEstadia(20);
        f->txtFecEgreso->setText(QStringLiteral("05/05/2008"));
        f->txtHoraEgr->setText(QStringLiteral("12:00"));
        R *e = AbrirRealizada(f);
        QVERIFY(e);
        // A new row starts on the first modality and the first diagnosis.
        QCOMPARE(e->cboModPrestacion->ListIndex(), 0);
        QCOMPARE(e->cboCodigoD->Text(), QStringLiteral("A01"));
        QCOMPARE(e->cboCodigoD->ListCount(), 2);
        if (!modalidad.isEmpty()) {
            e->cboModPrestacion->setText(QStringLiteral("Por orden de Prestacion"));
            e->txtNroOrden->setText(orden);
            if (modalidad != e->cboModPrestacion->Text())
                e->cboModPrestacion->setText(modalidad);
        }
        e->cboCodigo->setText(QStringLiteral("660001"));
        e->ArmarCombo(0);
        QCOMPARE(e->cboCodigo->ListIndex(), 0);
        e->TxtFecha->setText(momento.left(10));
        e->txtHoraIng->setText(momento.mid(11));
        e->CboProfesional->setText(profesional);
        e->cmdAceptar_Click();
        if (mensaje.isEmpty()) {
            QVERIFY2(guion.cantidad() == 0, qPrintable(Textos(guion)));
            QCOMPARE(Valor("SELECT CONCAT_WS('|', vch_codprestacion, ni_codpresta, C_PROFESIONAL, "
                           "DATE_FORMAT(f_fecha_practica, '%Y-%m-%d %H:%i'), q_cantidad, VCH_CODDIAGNOSTICO, "
                           "id_modalidad_presta, n_nro_orden) FROM REL_PRACTICASREALIZADASXINTERNACION"),
                     fila);
            // Open for the next one: the practice cleared, date, hour and professional kept.
            QVERIFY(FormularioExistente<R>());
            QCOMPARE(e->cboCodigo->Text(), QString());
            QCOMPARE(e->TxtCantidad->Text(), QStringLiteral("1"));
            QCOMPARE(e->TxtFecha->Text(), momento.left(10));
            QCOMPARE(e->CboProfesional->Text(), profesional);
            // The same minute again.
            e->cboCodigo->setText(QStringLiteral("660001"));
            e->ArmarCombo(0);
            e->cmdAceptar_Click();
            QVERIFY(guion.ultimo().texto.startsWith(QStringLiteral("La Práctica: ")));
            QVERIFY(guion.ultimo().texto.contains(QStringLiteral("Ya existe!")));
        } else {
            QCOMPARE(guion.ultimo().texto, mensaje);
            QCOMPARE(Realizadas(), QString());
        }
    }

    // The discharge moved earlier at another workstation while the editor
    // was open: the save checks the day and hour again against the stay as
    // stored under its lock, and writes nothing outside it.
    void egresoAdelantadoEnOtraEstacion_data()
    {
        QTest::addColumn<bool>("realizada");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("practica realizada")
            << true << "la Fecha de Práctica no Puede ser Mayor a la de Egreso de la Internación.";
        QTest::newRow("practica solicitada")
            << false << "la Fecha de la Práctica no Puede ser mayor a la de Egreso de la Internación.";
    }
    void egresoAdelantadoEnOtraEstacion()
    {
        QFETCH(bool, realizada);
        QFETCH(QString, mensaje);
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "UPDATE INTERNACION SET f_fecha_egreso = '2008-05-05', d_hora_egreso = '12:00' WHERE c_internacion = 20")));
        const QString antes = Realizadas() + Solicitadas();
        prueba::GuionMensajes guion;
        F *f = AbrirEstadia(20);
        QVERIFY(f);
        QCOMPARE(f->txtFecEgreso->Text(), QStringLiteral("05/05/2008"));
        const QString moverEgreso = QStringLiteral(
            "UPDATE INTERNACION SET f_fecha_egreso = '2008-05-03', d_hora_egreso = '12:00' WHERE c_internacion = 20");
        if (realizada) {
            R *e = AbrirRealizada(f);
            QVERIFY(e);
            TipearRealizada(e, QStringLiteral("04/05/2008"), QStringLiteral("10:00"));
            QVERIFY(m_base->ejecutarSql(moverEgreso));
            e->cmdAceptar_Click();
        } else {
            S *e = AbrirSolicitada(f);
            QVERIFY(e);
            TipearSolicitada(e, QStringLiteral("04/05/2008"), QStringLiteral("3"), QStringLiteral("GARCIA"));
            QVERIFY(m_base->ejecutarSql(moverEgreso));
            e->cmdAceptar_Click();
        }
        QCOMPARE(Textos(guion), mensaje);
        QCOMPARE(Realizadas() + Solicitadas(), antes);
    }

    // The professional, the working provider or the modality a new practice
    // names, deactivated at another workstation while the practice is being
    // stored (the row held changed until the other commits): the save waits
    // for it, then refuses with the record-deleted box; nothing is written.
    void detalleYBajaAlMismoTiempo_data()
    {
        QTest::addColumn<bool>("realizada");
        QTest::addColumn<QString>("baja");
        const QString profesional = QStringLiteral("UPDATE PROFESIONAL SET N_ACTIVO = 0 WHERE C_PROFESIONAL = 1");
        const QString prestador = QStringLiteral("UPDATE PRESTADOR SET N_ACTIVO = 0 WHERE C_PRESTADOR = 5");
        QTest::newRow("realizada: profesional") << true << profesional;
        QTest::newRow("realizada: prestador") << true << prestador;
        QTest::newRow("realizada: modalidad")
            << true << "UPDATE MODALIDAD_PRESTACION SET ni_activo = 0 WHERE id_modalidad_presta = 1";
        QTest::newRow("solicitada: profesional") << false << profesional;
        QTest::newRow("solicitada: prestador") << false << prestador;
    }
    void detalleYBajaAlMismoTiempo()
    {
        QFETCH(bool, realizada);
        QFETCH(QString, baja);
        QVERIFY(m_base->ejecutarSql(kRealizadas));
        const QString antes = Realizadas() + QLatin1Char('/') + Solicitadas();
        prueba::GuionMensajes guion;
        F *f = AbrirEstadia(20);
        QVERIFY(f);
        std::function<void()> aceptar;
        if (realizada) {
            R *e = AbrirRealizada(f);
            QVERIFY(e);
            QCOMPARE(e->cboModPrestacion->ItemData(e->cboModPrestacion->ListIndex()), 1);
            TipearRealizada(e, QStringLiteral("04/05/2008"), QStringLiteral("15:00"));
            aceptar = [e] { e->cmdAceptar_Click(); };
        } else {
            S *e = AbrirSolicitada(f);
            QVERIFY(e);
            TipearSolicitada(e, QStringLiteral("04/05/2008"), QStringLiteral("1"), QStringLiteral("GARCIA"));
            aceptar = [e] { e->cmdAceptar_Click(); };
        }
        QVERIFY2(guion.cantidad() == 0, qPrintable(Textos(guion)));
        prueba::OtraEstacion otra(m_base->cadenaConexion(), [baja](Conexion &con) {
            con.Ejecutar(baja);
            return true;
        });
        otra.Empezar();
        aceptar();
        prueba::Vaciar();
        QVERIFY(otra.Esperar());
        QVERIFY(otra.Confirmo());
        QCOMPARE(guion.textos(), QStringList{MensajeRegistroEliminado()});
        QCOMPARE(Realizadas() + QLatin1Char('/') + Solicitadas(), antes);
        QCOMPARE(Valor(QStringLiteral("SELECT GROUP_CONCAT(vch_coddiagnostico ORDER BY 1) FROM "
                                      "REL_DIAGNOSTICOSXINTERNACION WHERE C_INTERNACION = 20")),
                 QStringLiteral("A01,C03"));
    }

    void realizadaEditar()
    {
        QVERIFY(m_base->ejecutarSql(kRealizadas));
        prueba::GuionMensajes guion;
        F *f = AbrirEstadia(20);
        R *e = AbrirRealizada(f, FilaRealizada(f, QStringLiteral("420101"), QStringLiteral("02/05/2008 10:00")));
        QVERIFY(e);
        QCOMPARE(e->TxtFecha->Text(), QStringLiteral("02/05/2008"));
        QCOMPARE(e->txtHoraIng->Text(), QStringLiteral("10:00"));
        QCOMPARE(e->CboProfesional->Text(), QStringLiteral("GARCIA"));
        QCOMPARE(e->cboCodigoD->Text(), QStringLiteral("A01"));
        e->cmdAceptar_Click();
        QCOMPARE(guion.ultimo().texto, QStringLiteral("La Práctica no se ha  Modificado"));
        e->TxtFecha->setText(QStringLiteral("03/05/2008"));
        e->cmdAceptar_Click();
        QCOMPARE(guion.ultimo().texto,
                 QStringLiteral("Ya existe esa practica, por favor chequee los datos y vuelva a intentarlo!"));
        e->TxtFecha->setText(QStringLiteral("02/05/2008"));
        e->TxtCantidad->setText(QStringLiteral("4"));
        e->CboProfesional->setText(QStringLiteral("LOPEZ"));
        e->cmdAceptar_Click();
        QCOMPARE(guion.cantidad(), 2);
        prueba::Vaciar();
        QVERIFY(!FormularioExistente<R>());
        QCOMPARE(Realizadas(), QStringLiteral("420101|1|2|2008-05-02 10:00|4|A01|1|;"
                                              "660001|2|1|2008-05-02 11:00|1|A01|1|;"
                                              "420101|1|2|2008-05-03 10:00|2|C03|2|55"));
        // A row stored under another nomenclator code is found by its own.
        e = AbrirRealizada(f, FilaRealizada(f, QStringLiteral("660001"), QStringLiteral("02/05/2008 11:00")));
        QVERIFY(e);
        e->TxtCantidad->setText(QStringLiteral("6"));
        e->cmdAceptar_Click();
        QCOMPARE(guion.cantidad(), 2);
        prueba::Vaciar();
        QCOMPARE(Realizadas(), QStringLiteral("420101|1|2|2008-05-02 10:00|4|A01|1|;"
                                              "660001|1|1|2008-05-02 11:00|6|A01|1|;"
                                              "420101|1|2|2008-05-03 10:00|2|C03|2|55"));
        QCOMPARE(f->strAccion, QStringLiteral("Editar"));
    }

    // A row given by order opens for editing with its modality, order
    // number, quantity, diagnosis and professional as stored: Aceptar
    // without a change finds nothing to write.
    void realizadaEditarPorOrden()
    {
        QVERIFY(m_base->ejecutarSql(kRealizadas));
        prueba::GuionMensajes guion;
        F *f = AbrirEstadia(20);
        R *e = AbrirRealizada(f, FilaRealizada(f, QStringLiteral("420101"), QStringLiteral("03/05/2008 10:00")));
        QVERIFY(e);
        QCOMPARE(e->strAccion, QStringLiteral("Editar"));
        QCOMPARE(e->cboModPrestacion->Text(), QStringLiteral("Por orden de Prestacion"));
        QCOMPARE(e->txtNroOrden->Text(), QStringLiteral("55"));
        QCOMPARE(e->TxtCantidad->Text(), QStringLiteral("2"));
        QCOMPARE(e->cboCodigoD->Text(), QStringLiteral("C03"));
        QCOMPARE(e->CboProfesional->Text(), QStringLiteral("LOPEZ"));
        QCOMPARE(e->TxtFecha->Text(), QStringLiteral("03/05/2008"));
        e->cmdAceptar_Click();
        QCOMPARE(Textos(guion), QStringLiteral("La Práctica no se ha  Modificado"));
        QCOMPARE(Realizadas(), QStringLiteral("420101|1|1|2008-05-02 10:00|1|A01|1|;"
                                              "660001|2|1|2008-05-02 11:00|1|A01|1|;"
                                              "420101|1|2|2008-05-03 10:00|2|C03|2|55"));
    }

    // GARCIA's CONSULTA of 02/05 10:00 moved to 12:00 by the clerk's own
    // save (stored, its fate left unknown), the editor closed. Another
    // workstation stores its own CONSULTA by GARCIA at 10:00 (quantity 3),
    // and the window shows stay 21, then stay 20 again: its list, read after
    // the move, shows that 10:00 and the clerk's 12:00. He opens the 10:00
    // (Editar, or Enter on the row) and types 4, or deletes it: what he chose
    // from a list that showed it truly. The fate is told once and first, his
    // choice is carried out, and his own 12:00 is left alone. When the other
    // workstation deletes its 10:00 before he opens it, the save is refused
    // as for a row deleted elsewhere, and his 12:00 still left alone.
    void realizadaMovidaYListaLeidaDeNuevo_data()
    {
        QTest::addColumn<QString>("como"); // "editar", "enter", "borrar"
        QTest::newRow("la otra abierta con Editar") << "editar";
        QTest::newRow("la otra abierta con Enter") << "enter";
        QTest::newRow("la otra borrada desde la lista") << "borrar";
        // The other workstation deletes its 10:00 before the clerk opens it:
        // told as a row deleted elsewhere, and his own 12:00 left as it is.
        QTest::newRow("la otra borrada alla, luego abierta") << "editar tras borrarla alla";
        // The same, the other workstation's 10:00 holding what the clerk's
        // held before his move (quantity 1).
        QTest::newRow("la otra como era la suya, borrada alla, luego abierta")
            << "editar la de cantidad 1 tras borrarla alla";
    }
    void realizadaMovidaYListaLeidaDeNuevo()
    {
        QFETCH(QString, como);
        QVERIFY(m_base->ejecutarSql(kRealizadas));
        EstadiaEnRelevo estadia(*this);
        prueba::GuionMensajes &guion = estadia.guion;
        F *f = estadia.f;
        QVERIFY(f);
        R *e = AbrirRealizada(f, FilaRealizada(f, QStringLiteral("420101"), QStringLiteral("02/05/2008 10:00")));
        QVERIFY(e);
        e->txtHoraIng->setText(QStringLiteral("12:00"));
        const QString incierto =
            prueba::DejarDestinoIncierto(guion, estadia.enRelevo.relevo, [e] { e->cmdAceptar_Click(); });
        QVERIFY2(incierto.isEmpty(), qPrintable(incierto));
        const QString suya = QStringLiteral("420101|1|1|2008-05-02 12:00|1|A01|1|");
        const QString resto = QStringLiteral("660001|2|1|2008-05-02 11:00|1|A01|1|;%1;"
                                             "420101|1|2|2008-05-03 10:00|2|C03|2|55")
                                  .arg(suya);
        QCOMPARE(Realizadas(), resto);
        e->cmdCancelar->click();
        prueba::Vaciar();
        QVERIFY(!FormularioExistente<R>());
        QVERIFY(m_base->ejecutarSql(QStringLiteral("INSERT INTO REL_PRACTICASREALIZADASXINTERNACION VALUES "
                                                   "(20, 5, 1, 1, '420101', '2008-05-02 10:00:00', %1, 1, 'A01', 1, "
                                                   "1, '')")
                                        .arg(como.contains(QLatin1String("cantidad 1")) ? 1 : 3)));
        QVERIFY(AbrirEstadia(21));
        f = AbrirEstadia(20);
        QVERIFY(f);
        const int fila = FilaRealizada(f, QStringLiteral("420101"), QStringLiteral("02/05/2008 10:00"));
        QVERIFY(fila > 0);
        const QString listada = f->flgPracRealizadas->TextMatrix(fila, 4).trimmed();
        QCOMPARE(listada, como.contains(QLatin1String("cantidad 1")) ? QStringLiteral("1") : QStringLiteral("3"));
        QVERIFY(FilaRealizada(f, QStringLiteral("420101"), QStringLiteral("02/05/2008 12:00")) > 0);
        const bool borradaAlla = como.endsWith(QLatin1String("alla"));
        if (borradaAlla)
            QVERIFY(m_base->ejecutarSql(QStringLiteral("DELETE FROM REL_PRACTICASREALIZADASXINTERNACION WHERE "
                                                       "C_INTERNACION = 20 AND f_fecha_practica = '2008-05-02 10:00:00'")));
        if (como == QLatin1String("borrar")) {
            guion.responder(vbYes);
            f->flgPracRealizadas->setRow(fila);
            f->flgPracRealizadas->setRowSel(fila);
            f->cmdEliminarDetalle_Click(F::PracRealizadas);
        } else {
            if (como == QLatin1String("enter")) {
                f->TabPresInt->setCurrentWidget(f->flgPracRealizadas->parentWidget());
                f->flgPracRealizadas->setRow(fila);
                f->flgPracRealizadas->setRowSel(fila);
                f->flgPracRealizadas->setFocus();
                QTest::keyClick(f->flgPracRealizadas, Qt::Key_Return);
                QCoreApplication::processEvents();
                e = FormularioExistente<R>();
            } else {
                e = AbrirRealizada(f, fila);
            }
            QVERIFY(e);
            QCOMPARE(e->TxtCantidad->Text(), listada);
            e->TxtCantidad->setText(QStringLiteral("4"));
            e->cmdAceptar_Click();
        }
        prueba::Vaciar();
        QStringList vistas = guion.textos();
        // A deletion's own question comes first, as ever.
        if (como == QLatin1String("borrar") && !vistas.isEmpty())
            vistas.removeFirst();
        const QString caso = Realizadas() + QStringLiteral(": ") + vistas.join(QStringLiteral(" / "));
        const QStringList cajas = borradaAlla ? QStringList{QStringLiteral("Los datos del guardado anterior"),
                                                            MensajeRegistroEliminado()}
                                              : QStringList{QStringLiteral("Los datos del guardado anterior")};
        QVERIFY2(prueba::CajasComienzan(vistas, cajas), qPrintable(caso));
        const QString otra = QStringLiteral("420101|1|1|2008-05-02 10:00|4|A01|1|;");
        QVERIFY2(Realizadas() == (como == QLatin1String("borrar") || borradaAlla ? resto : otra + resto),
                 qPrintable(caso));
    }

    // A new practice on a stay without diagnoses: told so, and Aceptar is off.
    void realizadaSinDiagnosticos()
    {
        prueba::GuionMensajes guion;
        F *f = AbrirEstadia(21);
        R *e = AbrirRealizada(f);
        QVERIFY(e);
        QCOMPARE(Textos(guion), QStringLiteral("Debe ingresar al menos un diagnostico!"));
        QVERIFY(!e->cmdAceptar->isEnabled());
        QCOMPARE(e->cboCodigoD->ListCount(), 0);
    }

    // A row stored under another nomenclator code is saved under the chosen
    // practice's: when that key is another row's, the edit is refused, not
    // sent to the server as a duplicate key.
    void realizadaEditarSobreOtroNomenclador()
    {
        QVERIFY(m_base->ejecutarSql(
            kRealizadas + QStringLiteral(";INSERT INTO REL_PRACTICASREALIZADASXINTERNACION VALUES "
                                         "(20, 5, 1, 1, '660001', '2008-05-02 11:00:00', 3, 1, 'A01', 1, 1, '')")));
        prueba::GuionMensajes guion;
        F *f = AbrirEstadia(20);
        int fila = -1;
        for (int r = 1; r < f->flgPracRealizadas->Rows(); ++r)
            if (f->flgPracRealizadas->TextMatrix(r, 0) == QLatin1String("660001") &&
                f->flgPracRealizadas->TextMatrix(r, 7).trimmed() == QLatin1String("2"))
                fila = r;
        QVERIFY(fila > 0);
        R *e = AbrirRealizada(f, fila);
        QVERIFY(e);
        QCOMPARE(e->codPrestaFila, 2);
        e->TxtCantidad->setText(QStringLiteral("6"));
        e->cmdAceptar_Click();
        QCOMPARE(Textos(guion),
                 QStringLiteral("Ya existe esa practica, por favor chequee los datos y vuelva a intentarlo!"));
        QVERIFY(FormularioExistente<R>());
        QCOMPARE(Valor("SELECT GROUP_CONCAT(CONCAT_WS('|', ni_codpresta, q_cantidad) ORDER BY ni_codpresta) FROM "
                       "REL_PRACTICASREALIZADASXINTERNACION WHERE vch_codprestacion = '660001'"),
                 QStringLiteral("1|3,2|1"));
    }

    // The copy opens a new row with the copied row's practice, diagnosis,
    // professional, modality and order number, quantity 1 and no date.
    void realizadaCopia()
    {
        QVERIFY(m_base->ejecutarSql(kRealizadas));
        prueba::GuionMensajes guion;
        F *f = AbrirEstadia(20);
        R *e = AbrirRealizada(f, FilaRealizada(f, QStringLiteral("420101"), QStringLiteral("03/05/2008 10:00")), true);
        QVERIFY(e);
        QCOMPARE(e->strAccion, QStringLiteral("Nuevo"));
        QCOMPARE(e->cboCodigo->Text(), QStringLiteral("420101"));
        QCOMPARE(e->cboCodigo->ListIndex() >= 0, true);
        QCOMPARE(e->cboCodigoD->Text(), QStringLiteral("C03"));
        QCOMPARE(e->CboProfesional->Text(), QStringLiteral("LOPEZ"));
        QCOMPARE(e->cboModPrestacion->Text(), QStringLiteral("Por orden de Prestacion"));
        QCOMPARE(e->txtNroOrden->Text(), QStringLiteral("55"));
        QCOMPARE(e->TxtCantidad->Text(), QStringLiteral("1"));
        QVERIFY(e->TxtFecha->Vacia());
        e->TxtFecha->setText(QStringLiteral("04/05/2008"));
        e->txtHoraIng->setText(QStringLiteral("08:30"));
        e->cmdAceptar_Click();
        QVERIFY2(guion.cantidad() == 0, qPrintable(Textos(guion)));
        QCOMPARE(
            Valor("SELECT CONCAT_WS('|', C_PROFESIONAL, VCH_CODDIAGNOSTICO, id_modalidad_presta, n_nro_orden) FROM "
                  "REL_PRACTICASREALIZADASXINTERNACION WHERE f_fecha_practica = '2008-05-04 08:30:00'"),
            QStringLiteral("2|C03|2|55"));
    }

    // The hour box's leaving step: midnight written as 24:00 is put right,
    // an hour or minutes past the day clear the box with their message, and
    // Accept never stores what was refused.
    void realizadaHora_data()
    {
        QTest::addColumn<QString>("hora");
        QTest::addColumn<QString>("queda");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("24:00") << "24:00"
                               << "00:00"
                               << "";
        QTest::newRow("23:59") << "23:59"
                               << "23:59"
                               << "";
        QTest::newRow("25:00") << "25:00"
                               << "00:00"
                               << "El Formato para la hora es HH:MM, y la hora no debe ser mayor a 23";
        QTest::newRow("10:61") << "10:61"
                               << "00:00"
                               << "El Formato para la hora es HH:MM, y los minutos no deben ser mayor a 59";
        QTest::newRow("99:99") << "99:99"
                               << "00:00"
                               << "El Formato para la hora es HH:MM, y la hora no debe ser mayor a 23";
    }

    void realizadaHora()
    {
        QFETCH(QString, hora);
        QFETCH(QString, queda);
        QFETCH(QString, mensaje);
        prueba::GuionMensajes guion;
        F *f = AbrirEstadia(20);
        R *e = AbrirRealizada(f);
        QVERIFY(e);
        e->txtHoraIng->setText(hora);
        e->txtHoraIng_LostFocus();
        QCOMPARE(e->txtHoraIng->Text(), queda);
        QCOMPARE(guion.ultimo().texto, mensaje);
        // The same hour typed again and accepted straight away.
        guion.limpiar();
        TipearRealizada(e, QStringLiteral("02/05/2008"), hora);
        e->cmdAceptar_Click();
        QCOMPARE(guion.ultimo().texto, mensaje);
        QCOMPARE(Realizadas(),
                 mensaje.isEmpty() ? QStringLiteral("660001|1|1|2008-05-02 %1|1|A01|1|").arg(queda) : QString());
    }

    // "&Limpiar": every entry emptied, then quantity 1, the first modality,
    // the stay's diagnoses listed with none chosen, the focus on the modality;
    // nothing is saved, and a save after it asks for what is missing.
    void realizadaLimpiar()
    {
        prueba::GuionMensajes guion;
        F *f = AbrirEstadia(20);
        R *e = AbrirRealizada(f);
        QVERIFY(e);
        QVERIFY(QTest::qWaitForWindowExposed(e));
        e->cboModPrestacion->setText(QStringLiteral("Por orden de Prestacion"));
        e->txtNroOrden->setText(QStringLiteral("77"));
        e->cboCodigo->setText(QStringLiteral("660001"));
        e->ArmarCombo(0);
        e->cboCodigo->hidePopup();
        e->CboDescripcion->hidePopup();
        e->TxtCantidad->setText(QStringLiteral("3"));
        e->TxtFecha->setText(QStringLiteral("02/05/2008"));
        e->txtHoraIng->setText(QStringLiteral("11:30"));
        e->CboProfesional->setText(QStringLiteral("LOPEZ"));
        e->cboCodigoD->setListIndex(1);
        QCOMPARE(e->Command1->text(), QStringLiteral("&Limpiar"));
        QTest::mouseClick(e->Command1, Qt::LeftButton);
        QCOMPARE(e->cboModPrestacion->ListIndex(), 0);
        QVERIFY(!e->txtNroOrden->isVisible());
        QCOMPARE(e->txtNroOrden->Text(), QString());
        QCOMPARE(e->cboCodigo->ListCount(), 0);
        QCOMPARE(e->cboCodigo->Text(), QString());
        QCOMPARE(e->CboDescripcion->Text(), QString());
        QCOMPARE(e->TxtCantidad->Text(), QStringLiteral("1"));
        QVERIFY(e->TxtFecha->Vacia());
        QCOMPARE(e->txtHoraIng->Text(), QStringLiteral("00:00"));
        QCOMPARE(e->CboProfesional->ListIndex(), -1);
        QCOMPARE(e->cboCodigoD->ListCount(), 2);
        QCOMPARE(e->cboCodigoD->ListIndex(), -1);
        QCOMPARE(e->focusWidget(), e->cboModPrestacion);
        QCOMPARE(guion.cantidad(), 0);
        QVERIFY(FormularioExistente<R>());
        e->cmdAceptar_Click();
        QCOMPARE(guion.ultimo().texto, QStringLiteral("Debe completar el Código de la Práctica"));
        QCOMPARE(Realizadas(), QString());
    }

    // Another workstation deletes the row an editor shows: the save says so,
    // writes nothing, and the editor closes, its grid read again without the
    // row, in each of the four editors.
    void filaBorradaEnOtraEstacion()
    {
        const QString mensaje =
            QStringLiteral("El registro fue eliminado desde otra estación de trabajo. No se guardaron los cambios.");
        QVERIFY(m_base->ejecutarSql(kRealizadas + QStringLiteral(";") + kDosAreas +
                                    QStringLiteral(";INSERT INTO REL_DIAGNOSTICOSXINTERNACION VALUES "
                                                   "(20, 1, 'B02', 1, 2, 1)")));
        prueba::GuionMensajes guion;
        F *f = AbrirEstadia(20);

        R *r = AbrirRealizada(f, FilaRealizada(f, QStringLiteral("420101"), QStringLiteral("02/05/2008 10:00")));
        QVERIFY(r);
        QVERIFY(m_base->ejecutarSql(QStringLiteral("DELETE FROM REL_PRACTICASREALIZADASXINTERNACION WHERE "
                                                   "f_fecha_practica = '2008-05-02 10:00:00'")));
        r->TxtCantidad->setText(QStringLiteral("9"));
        r->cmdAceptar_Click();
        QCOMPARE(guion.ultimo().texto, mensaje);
        QCOMPARE(Valor("SELECT COUNT(*) FROM REL_PRACTICASREALIZADASXINTERNACION WHERE q_cantidad = 9"),
                 QStringLiteral("0"));
        prueba::Vaciar();
        QVERIFY(!FormularioExistente<R>());
        QCOMPARE(FilaRealizada(f, QStringLiteral("420101"), QStringLiteral("02/05/2008 10:00")), -1);

        S *e = AbrirSolicitada(f, QStringLiteral("LOPEZ"));
        QVERIFY(e);
        QVERIFY(m_base->ejecutarSql(
            QStringLiteral("DELETE FROM REL_PRACTICASSOLICITADASXINTERNACION WHERE C_PROFESIONAL = 2")));
        e->TxtCantidad->setText(QStringLiteral("9"));
        e->cmdAceptar_Click();
        QCOMPARE(guion.ultimo().texto, mensaje);
        QCOMPARE(Solicitadas(), QStringLiteral("420101|1|5|1|2008-05-02|1|N"));
        prueba::Vaciar();
        QVERIFY(!FormularioExistente<S>());
        for (int fila = 1; fila < f->flgPracSolicitadas->Rows(); ++fila)
            QVERIFY(!f->flgPracSolicitadas->TextMatrix(fila, 5).contains(QStringLiteral("LOPEZ")));

        G *g = AbrirDiagnostico(f, Fila(f, QStringLiteral("B02"), QStringLiteral("Ingreso")));
        QVERIFY(g);
        QVERIFY(m_base->ejecutarSql(
            QStringLiteral("DELETE FROM REL_DIAGNOSTICOSXINTERNACION WHERE VCH_CODDIAGNOSTICO = 'B02'")));
        g->cboCodigo->setText(QStringLiteral("D04"));
        g->ArmarCombo(0);
        g->cmdAceptar_Click();
        QCOMPARE(guion.ultimo().texto, mensaje);
        QCOMPARE(Diagnosticos(), QStringLiteral("A01|1|1|1;C03|1|2|1"));
        prueba::Vaciar();
        QVERIFY(!FormularioExistente<G>());
        QCOMPARE(Fila(f, QStringLiteral("B02"), QStringLiteral("Ingreso")), -1);

        D *d = AbrirArea(f, 1);
        QVERIFY(d);
        QCOMPARE(d->cboArea->Text(), QStringLiteral("UTI"));
        QVERIFY(m_base->ejecutarSql(
            QStringLiteral("DELETE FROM DIA_ESTADIA_INTERNACION WHERE D_AREA_INTERNACION = 'UTI'")));
        d->txtHora2->setText(QStringLiteral("09:00"));
        d->cmdAceptar_Click();
        QCOMPARE(guion.ultimo().texto, mensaje);
        QCOMPARE(Periodos(*m_base), QStringLiteral("PISO|2008-05-03|10:00|N|N|0"));
        prueba::Vaciar();
        QVERIFY(!FormularioExistente<D>());
        for (int fila = 1; fila < f->flgDias->Rows(); ++fila)
            QVERIFY(f->flgDias->TextMatrix(fila, 0) != QLatin1String("UTI"));
    }

    // Search text reaches the performed-practice and diagnosis searches
    // literally; a hostile code typed without a pick is refused.
    void busquedasHostiles_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::newRow("quote") << "' OR '1'='1";
        QTest::newRow("percent quote") << "%' OR '1'='1";
        QTest::newRow("underscore") << "4_0101";
        QTest::newRow("backslash") << "42\\";
        QTest::newRow("separator") << QString::fromUtf8("420101¤1");
        QTest::newRow("null") << "null";
        QTest::newRow("long") << QString(10000, QLatin1Char('A'));
        QTest::newRow("accents") << QString::fromUtf8("ÑANDÚ");
    }

    void busquedasHostiles()
    {
        QFETCH(QString, texto);
        prueba::GuionMensajes guion;
        F *f = AbrirEstadia(20);
        R *r = AbrirRealizada(f);
        QVERIFY(r);
        for (int i : {0, 1}) {
            (i == 0 ? r->cboCodigo : r->CboDescripcion)->setText(texto);
            r->ArmarCombo(i);
            QCOMPARE(r->cboCodigo->ListCount(), 0);
        }
        r->cboCodigo->setText(texto.left(20));
        r->TxtFecha->setText(QStringLiteral("02/05/2008"));
        r->txtHoraIng->setText(QStringLiteral("10:00"));
        r->CboProfesional->setText(QStringLiteral("GARCIA"));
        r->cmdAceptar_Click();
        QVERIFY(guion.cantidad() >= 1);
        for (const QString &t : guion.textos())
            QVERIFY2(!t.contains(QStringLiteral("SQL"), Qt::CaseInsensitive), qPrintable(t));
        QCOMPARE(Realizadas(), QString());
        r->cmdCancelar->click();
        prueba::Vaciar();
        guion.limpiar();

        G *g = AbrirDiagnostico(f);
        QVERIFY(g);
        g->cboCodigo->setText(texto);
        g->ArmarCombo(0);
        QCOMPARE(g->cboCodigo->ListCount(), 0);
        g->cmdAceptar_Click();
        QVERIFY(guion.cantidad() >= 1);
        for (const QString &t : guion.textos())
            QVERIFY2(!t.contains(QStringLiteral("SQL"), Qt::CaseInsensitive), qPrintable(t));
        QCOMPARE(Diagnosticos(), QStringLiteral("A01|1|1|1;C03|1|2|1"));
    }

    // ------------------------------------------------------------------
    // A user's round on one saved stay, through the window's own buttons.

    void recorrido()
    {
        prueba::GuionMensajes guion;
        F *f = AbrirEstadia(20);
        QVERIFY(f);
        // UTI from the admission.
        D *d = AbrirArea(f);
        QVERIFY(d);
        d->cboArea->setText(QStringLiteral("UTI"));
        d->cmdAceptar_Click();
        d->cmdCancelar->click();
        prueba::Vaciar();
        // Its end, into PISO.
        d = AbrirArea(f, 1);
        QVERIFY(d);
        d->TxtFecha2->setText(QStringLiteral("02/05/2008"));
        d->txtHora2->setText(QStringLiteral("22:00"));
        d->cboAreaCambia->setText(QStringLiteral("PISO"));
        d->cmdAceptar_Click();
        prueba::Vaciar();
        // A diagnosis, a requested practice and a performed one, and its copy.
        G *g = AbrirDiagnostico(f);
        g->cboCodigo->setText(QStringLiteral("B02"));
        g->ArmarCombo(0);
        g->OpSecundario->setChecked(true);
        g->cmdAceptar_Click();
        prueba::Vaciar();
        S *s = AbrirSolicitada(f);
        TipearSolicitada(s, QStringLiteral("03/05/2008"), QStringLiteral("1"), QStringLiteral("DIAZ"));
        s->cmdAceptar_Click();
        s->cmdCancelar->click();
        prueba::Vaciar();
        R *r = AbrirRealizada(f);
        r->cboCodigo->setText(QStringLiteral("420101"));
        r->ArmarCombo(0);
        r->TxtFecha->setText(QStringLiteral("03/05/2008"));
        r->txtHoraIng->setText(QStringLiteral("09:15"));
        r->CboProfesional->setText(QStringLiteral("GARCIA"));
        r->cmdAceptar_Click();
        r->cmdCancelar->click();
        prueba::Vaciar();
        r = AbrirRealizada(f, FilaRealizada(f, QStringLiteral("420101"), QStringLiteral("03/05/2008 09:15")), true);
        QVERIFY(r);
        r->TxtFecha->setText(QStringLiteral("04/05/2008"));
        r->txtHoraIng->setText(QStringLiteral("09:15"));
        r->cmdAceptar_Click();
        r->cmdCancelar->click();
        prueba::Vaciar();
        QCOMPARE(f->flgPracRealizadas->Rows(), 3);
        // The definitive discharge from PISO, with motive and autopsy.
        d = AbrirArea(f, 2);
        QVERIFY(d);
        Egreso(d, QStringLiteral("05/05/2008"), QStringLiteral("10:00"), QStringLiteral("Defuncion"),
               QStringLiteral("NO"));
        d->cmdAceptar_Click();
        prueba::Vaciar();
        QVERIFY2(guion.cantidad() == 0, qPrintable(Textos(guion)));
        QVERIFY(f->isEnabled());
        QCOMPARE(f->strAccion, QStringLiteral("Editando Relaciones"));
        QCOMPARE(f->flgDias->Rows(), 3);
        QCOMPARE(f->flgDiagnosticos->Rows(), 4);
        QCOMPARE(f->flgPracSolicitadas->Rows(), 4);
        // UTI 36 hours, PISO 60: two days and two and a half, on the "Egreso" tab.
        QCOMPARE(f->txtFecEgreso->Text(), QStringLiteral("05/05/2008"));
        QCOMPARE(f->cboMotEgreso->Text(), QStringLiteral("Defuncion"));
        QCOMPARE(f->cboAutopsia->Text(), QStringLiteral("NO"));
        QCOMPARE(QStringList({f->txtUTI->Text(), f->txtUCE->Text(), f->txtPiso->Text(), f->txtGuardia->Text(),
                              f->txtTotal->Text()}),
                 QStringList({"2", "0", "2", "0", "4"}));
        if (qEnvironmentVariableIsSet("VRD_CAPTURAS"))
            f->Marco()->grab().save(QDir(qEnvironmentVariable("VRD_CAPTURAS")).filePath("estadia_egreso.png"));
    }

    // ------------------------------------------------------------------
    // The day count, without a database.

    void conteo_data()
    {
        QTest::addColumn<QList<PeriodoArea>>("periodos");
        QTest::addColumn<QList<double>>("dias"); // UTI, UCE, PISO, GUARDIA
        auto m = [](double x) { return x / 1440.0; };
        QTest::newRow("UTI 1000, PISO 3000")
            << QList{Periodo("UTI", 1000), Periodo("PISO", 3000)} << QList<double>{1, 0, 2, 0};
        QTest::newRow("UTI 1500, PISO 2000")
            << QList{Periodo("UTI", 1500), Periodo("PISO", 2000)} << QList<double>{1, 0, 2, 0};
        QTest::newRow("PISO 4440") << QList{Periodo("PISO", 4440)} << QList<double>{0, 0, m(4440), 0};
        QTest::newRow("UTI 300, UCE 200")
            << QList{Periodo("UTI", 300), Periodo("UCE", 200)} << QList<double>{m(500), 0, 0, 0};
        // The moves end short of the rounded total: the areas keep what they reached.
        QTest::newRow("UTI 2445, PISO 49, GUARDIA 354")
            << QList{Periodo("UTI", 2445), Periodo("PISO", 49), Periodo("GUARDIA", 354)}
            << QList<double>{m(2494), 0, 0, m(354)};
        QTest::newRow("PISO 1800, GUARDIA 100")
            << QList{Periodo("PISO", 1800), Periodo("GUARDIA", 100)} << QList<double>{0, 0, m(1900), 0};
        QTest::newRow("PISO 1800") << QList{Periodo("PISO", 1800)} << QList<double>{0, 0, 2, 0};
        QTest::newRow("no periods") << QList<PeriodoArea>{} << QList<double>{0, 0, 0, 0};
        QTest::newRow("GUARDIA 200") << QList{Periodo("GUARDIA", 200)} << QList<double>{0, 0, 0, 1};
        QTest::newRow("UCE 300, PISO 200, GUARDIA 100")
            << QList{Periodo("UCE", 300), Periodo("PISO", 200), Periodo("GUARDIA", 100)}
            << QList<double>{0, m(500), 0, m(100)};
        QTest::newRow("UTI 1000, UCE 500")
            << QList{Periodo("UTI", 1000), Periodo("UCE", 500)} << QList<double>{m(1000), m(500), 0, 0};
        QTest::newRow("UCE 1000, PISO 500")
            << QList{Periodo("UCE", 1000), Periodo("PISO", 500)} << QList<double>{0, m(1500), 0, 0};
        QTest::newRow("PISO 4000") << QList{Periodo("PISO", 4000)} << QList<double>{0, 0, 3, 0};
        QTest::newRow("other letter case")
            << QList{Periodo("Piso", 3000), Periodo("SALA", 100)} << QList<double>{0, 0, 0, 0};
        QTest::newRow("end before start")
            << QList{Periodo("PISO", 3000), Periodo("UTI", -100)} << QList<double>{0, 0, m(3000), 0};
    }

    void conteo()
    {
        QFETCH(QList<PeriodoArea>, periodos);
        QFETCH(QList<double>, dias);
        const DiasPorArea d = CalcularDiasEstadia(periodos);
        const double r[4] = {d.uti, d.uce, d.piso, d.guardia};
        for (int i = 0; i < 4; ++i)
            QVERIFY2(qAbs(r[i] - dias[i]) < 1e-9,
                     qPrintable(QStringLiteral("area %1: %2 instead of %3").arg(i).arg(r[i]).arg(dias[i])));
    }

    // Minutes go by the calendar: a night with a clock change is 180 minutes
    // from 01:00 to 04:00 and a day is 1440, whatever the local time does.
    void conteoCambioHorario()
    {
        qputenv("TZ", "Europe/Madrid");
        PeriodoArea p{QStringLiteral("PISO"), QDate(2024, 3, 31), 60, QDate(2024, 3, 31), 240};
        QCOMPARE(p.Minutos(), qint64(180));
        p = {QStringLiteral("PISO"), QDate(2024, 3, 30), 22 * 60, QDate(2024, 3, 31), 22 * 60};
        QCOMPARE(p.Minutos(), qint64(1440));
        QCOMPARE(MinutoDelDia(QStringLiteral("24:00")), -1);
        QCOMPARE(MinutoDelDia(QStringLiteral("23:59")), 23 * 60 + 59);
        QCOMPARE(MinutoDelDia(QStringLiteral("10:60")), -1);
        qunsetenv("TZ");
    }
};

QTEST_MAIN(TestDetallesInternacion)
#include "test_detallesinternacion.moc"
