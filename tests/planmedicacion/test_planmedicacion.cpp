// The repetition plan, opened through the medication hand-over by record
// windows standing in for a hospitalisation, a psychiatric stay and a
// psychiatric episode, on their stored rows.

#include "beneficiaries/ventanasbeneficiarios.h"
#include "core/conexion.h"
#include "core/mensajes.h"
#include "core/ui/cajamascara.h"
#include "core/ui/combo.h"
#include "core/ui/grilla.h"
#include "core/valores.h"
#include "services/inpatient/frmprestacionesinternacionabm.h"
#include "services/inpatient/frmprestacionesinternacionbusqueda.h"
#include "services/medication/entradamedicacion.h"
#include "services/medication/frmplanm.h"
#include "tests/support/basedeprueba.h"
#include "tests/support/commitcortado.h"
#include "tests/support/guion.h"
#include "tests/support/ventanas.h"

#include <QMainWindow>
#include <QPushButton>
#include <QtTest>

Q_DECLARE_METATYPE(vrd::VarianteMedicacion)

using namespace vrd;

namespace {

// Stay 7 (20/02/2024 10:00 to 10/03/2024 12:00), psychiatric stay 8 (the
// same, still open), episode 9 (from 20/02/2024, no end). Each holds the
// medicine 2/"0012345" at 2.5 (entries 100, 101, 102); stay 7 also the
// monodrug 7 with a potency unit and unit type "NO CLASIFICADA" (110); stay
// 99 the same medicine under the highest key (150), on 01/03 at 08:00.
const QString kFicha = QStringLiteral(
    "DELETE FROM MEDICACION; DELETE FROM MEDICACIONXINTERNACION; DELETE FROM MEDICACIONXINTERNACIONPSI;"
    "DELETE FROM MEDICACIONXAMBULATORIOPSI; DELETE FROM INTERNACION; DELETE FROM INTERNACIONPSI;"
    "DELETE FROM AMBULATORIOPSI; DELETE FROM MONODROGA; DELETE FROM NMT_UNIDAD_POTENCIA_MED;"
    "DELETE FROM NMT_TIPO_UNIDAD_MED; DELETE FROM NMT_FORMA_MED; DELETE FROM MEDICAMENTOS;"
    "INSERT INTO INTERNACION (c_internacion, c_prestador, c_boca_atencion, id_beneficio, id_parentesco, "
    "f_fecha_ingreso, d_hora_ingreso, f_fecha_egreso, d_hora_egreso) VALUES "
    "(7, 5, 1, '600000000001', '00', '2024-02-20', '10:00', '2024-03-10', '12:00'),"
    "(99, 5, 1, '600000000002', '00', '2024-02-01', '10:00', NULL, NULL);"
    "INSERT INTO INTERNACIONPSI (C_INTERNACION, c_prestador, c_boca_atencion, id_beneficio, id_parentesco, "
    "f_fecha_ingreso, d_hora_ingreso) VALUES (8, 5, 1, '600000000001', '00', '2024-02-20', '10:00');"
    "INSERT INTO AMBULATORIOPSI (c_ambulatorio, c_prestador, c_boca_atencion, f_fecha_atencion, id_beneficio, "
    "id_parentesco) VALUES (9, 5, 1, '2024-02-20', '600000000001', '00');"
    "INSERT INTO MEDICAMENTOS (ni_codpresta, vch_codprestacion, vch_nombre, vch_presentacion, ni_activo) VALUES "
    "(2, '0012345', 'ASPIRINA', '20 COMP', 1);"
    "INSERT INTO MONODROGA (C_MONODROGA, DESCRIPCION) VALUES (7, 'PARACETAMOL');"
    "INSERT INTO NMT_FORMA_MED (C_FORMA_MED, D_FORMA_MED) VALUES (1, 'COMPRIMIDO');"
    "INSERT INTO NMT_UNIDAD_POTENCIA_MED (C_UNIDAD_POTENCIA_MED, D_UNIDAD_POTENCIA_MED) VALUES "
    "(1, 'MG'), (9, 'NO CLASIFICADA');"
    "INSERT INTO NMT_TIPO_UNIDAD_MED (C_TIPO_UNIDAD_MED, D_TIPO_UNIDAD_MED) VALUES (1, 'UNIDAD'), "
    "(9, 'NO CLASIFICADA');"
    "INSERT INTO MEDICACION (C_MEDICACION, C_MONODROGA, NI_CODPRESTA, VCH_CODPRESTACION, N_TIPOMEDICACION, "
    "Q_DOSIS, F_FECHA_MEDICACION, D_HORA_MEDICACION, N_ACTIVO, D_POTENCIAS, c_unidad_potencia_med, c_forma_med, "
    "c_tipo_unidad_med) VALUES "
    "(100, NULL, 2, '0012345', 1, 2.5, '2024-02-28', '10:00', 1, NULL, NULL, NULL, NULL),"
    "(101, NULL, 2, '0012345', 1, 2.5, '2024-02-28', '10:00', 1, NULL, NULL, NULL, NULL),"
    "(102, NULL, 2, '0012345', 1, 2.5, '2024-02-28', '10:00', 1, NULL, NULL, NULL, NULL),"
    "(110, 7, NULL, NULL, 0, 1, '2024-02-28', '10:00', 1, '500', 9, 1, 9),"
    "(150, NULL, 2, '0012345', 1, 1, '2024-03-01', '08:00', 1, NULL, NULL, NULL, NULL);"
    "INSERT INTO MEDICACIONXINTERNACION VALUES (100, 7, 1), (110, 7, 1), (150, 99, 1);"
    "INSERT INTO MEDICACIONXINTERNACIONPSI VALUES (101, 8, 1);"
    "INSERT INTO MEDICACIONXAMBULATORIOPSI VALUES (102, 9, 1)");

// Ties one kind of record to its rows in kFicha, so a case can run for the three kinds without
// branching. The table and column names are spliced into the SQL as text, since identifiers can't
// be bound to a placeholder; the key is bound.
struct Variante {
    VarianteMedicacion variante;
    qint32 padre;
    // The entry the plan is asked to repeat. It must be linked to padre in the table named by
    // enlace, or the hand-over refuses to open the plan.
    qint32 entrada;
    const char *enlace;
    const char *columna;
};
// The keys repeat those inserted by kFicha, so a change to either must be made in both. The stay
// and the psychiatric stay share a column name but not a link table; the episode has its own
// column.
const Variante kVariantes[] = {
    {VarianteMedicacion::Internacion, 7, 100, "MEDICACIONXINTERNACION", "C_INTERNACION"},
    {VarianteMedicacion::InternacionPsi, 8, 101, "MEDICACIONXINTERNACIONPSI", "C_INTERNACION"},
    {VarianteMedicacion::AmbulatorioPsi, 9, 102, "MEDICACIONXAMBULATORIOPSI", "C_AMBULATORIO"},
};

// Linear search over kVariantes. The reference points at static data, so callers may keep it.
const Variante &DatosDe(VarianteMedicacion v)
{
    for (const Variante &d : kVariantes)
        if (d.variante == v)
            return d;
    // Reached only by a value with no row in the table, which would then be treated as the plain
    // stay; a new kind of record needs its own row first.
    return kVariantes[0];
}

class VentanaRegistro : public VentanaMdi {
public:
    VentanaRegistro() { setCaption(QStringLiteral("Registro")); }
};

// A record window's side of the hand-over, on its stored row: its bounds as
// its boxes would show them, and a medication grid of the stored link rows.
class PadreFicticio : public PadreMedicacion {
public:
    // Reads the record's bounds once, here. A later UPDATE or DELETE of the stored row doesn't
    // reach m_inicio or m_fin, as with a window whose boxes were filled earlier;
    // registroCambiadoEnOtraEstacion depends on this gap.
    PadreFicticio(const QString &cadena, VarianteMedicacion variante) : m_cadena(cadena), m_datos(DatosDe(variante))
    {
        ventana = &Formulario<VentanaRegistro>();
        ventana->Show();
        auto con = AbrirConexion(cadena);
        // The three queries return the same four positions: start date, start hour, end date, end
        // hour. The episode query supplies '00:00' for both hours, so episode 9 starts at
        // 20/02/2024 00:00 while stay 7 starts that day at 10:00. That is why 08:00 on the 20th is
        // accepted for one and refused for the other.
        const QString sql =
            variante == VarianteMedicacion::AmbulatorioPsi
                ? QStringLiteral("SELECT f_fecha_atencion, '00:00', f_fecha_egreso, '00:00' "
                                 "FROM AMBULATORIOPSI WHERE c_ambulatorio = ?")
            : variante == VarianteMedicacion::Internacion
                ? QStringLiteral("SELECT f_fecha_ingreso, d_hora_ingreso, f_fecha_egreso, d_hora_egreso "
                                 "FROM INTERNACION WHERE c_internacion = ?")
                : QStringLiteral("SELECT f_fecha_ingreso, d_hora_ingreso, f_fecha_egreso, d_hora_egreso "
                                 "FROM INTERNACIONPSI WHERE C_INTERNACION = ?");
        auto rs = con->Execute(sql, {m_datos.padre});
        // Takes the column of a date and the column of its hour. A NULL date gives an invalid
        // QDateTime without reading the hour, and that is how an open record, such as stay 8 or
        // episode 9, shows its missing end.
        auto momento = [&](int f, int h) {
            return rs->Fields(f).IsNull() ? QDateTime()
                                          : QDateTime(rs->Fields(f).Fecha(), LeerHora(rs->Fields(h).Texto()));
        };
        m_inicio = momento(0, 1);
        m_fin = momento(2, 3);
    }
    // A record window closes its plan before it goes.
    ~PadreFicticio() override
    {
        // The plan was given the address of this object and calls back through it, so it has to be
        // closed while the object is still whole. The cases hold the caller as a local, which goes
        // before cleanup() runs; closing only there would be too late.
        CerrarTodasLasVentanas();
        prueba::Vaciar();
    }
    QWidget *VentanaPadre() override { return ventana; }
    int ClavePadre() const override { return m_datos.padre; }
    QDateTime InicioPadre() const override { return m_inicio; }
    QDateTime FinPadre() const override { return m_fin; }
    // Counts the stored link rows instead of filling a grid. The count is taken at the moment of
    // the call, so a total that includes the new doses also shows that they were already stored
    // when the plan asked for the rebuild.
    void ReconstruirGrillaMedicacion() override
    {
        auto con = AbrirConexion(m_cadena);
        filasGrilla =
            int(con->Execute(QStringLiteral("SELECT C_MEDICACION FROM ") + QLatin1String(m_datos.enlace) +
                                 QStringLiteral(" WHERE ") + QLatin1String(m_datos.columna) + QStringLiteral(" = ?"),
                             {m_datos.padre})
                    ->RecordCount());
        ++reconstrucciones;
    }
    // Each notice is appended instead of overwriting a flag, so a plan that reported its closing
    // twice would fail the comparison with a one-element list.
    void AlCerrarMedicacion(bool huboGuardado) override { cierres << huboGuardado; }

    // Borrowed from Formulario and set in the constructor; this class doesn't delete it.
    VentanaRegistro *ventana;
    int reconstrucciones = 0;
    // Meaningful only after a rebuild: it stays 0 until the plan asks for one.
    int filasGrilla = 0;
    QList<bool> cierres;

private:
    QString m_cadena;
    Variante m_datos;
    // An invalid m_fin means the record has no end.
    QDateTime m_inicio, m_fin;
};

} // namespace

// The database, the message script and the main window live for the whole run; rows and windows
// are renewed around every case and every data row. Cases can therefore assume the kFicha rows, no
// open plan and an empty list of boxes, and must not rely on what an earlier case wrote.
class TestPlanMedicacion : public QObject {
    Q_OBJECT

    std::unique_ptr<prueba::BaseDePrueba> m_base;
    // Collects the boxes the windows show and supplies answers to them. Its list grows until
    // limpiar(), so a case that checks boxes in several steps clears it between them.
    std::unique_ptr<prueba::GuionMensajes> m_guion;
    QMainWindow m_principal;

    // Opens the plan through the same call the record windows use and returns the window found
    // afterwards. The result is null when the hand-over refuses, so callers check it before use.
    // The pointer is good only while the plan is open; after an accepted or closed plan the cases
    // look the window up again.
    FrmPlanM *Abrir(PadreFicticio &padre, VarianteMedicacion variante, qint32 entrada)
    {
        if (!AbrirPlanMedicacion(variante, &padre, entrada))
            return nullptr;
        QCoreApplication::processEvents();
        return FormularioExistente<FrmPlanM>();
    }

    // Types a plan as the clerk would: both dates, then each hour followed by a click on the add
    // button. Nothing is checked here, so a refused date or hour shows up later in m_guion. The
    // hours go in as listed; the order seen in the combo is the window's own work.
    static void Programar(FrmPlanM *p, const QString &desde, const QString &hasta, const QStringList &horas)
    {
        p->TxTFechaI->setText(desde);
        p->TxtFechaF->setText(hasta);
        for (const QString &h : horas) {
            p->txtHora->setText(h);
            p->CmdAdd->click();
        }
    }

    // Returns the hours in the order the combo holds them, so a comparison checks the sorting as
    // well as the content.
    static QStringList Horas(const FrmPlanM *p)
    {
        QStringList r;
        for (int i = 0; i < p->CboHoras->ListCount(); ++i)
            r << p->CboHoras->List(i);
        return r;
    }

    // The doses written after key 150, in key order.
    QStringList Escritas(VarianteMedicacion variante)
    {
        const Variante &d = DatosDe(variante);
        auto con = AbrirConexion(m_base->cadenaConexion());
        // Joining through the link table keeps out doses of other records, and the limit of 150
        // keeps out the fixture's entries. The last field is the active flag of the link row, not
        // that of the medication. Date and dose are turned into text by the server, so the stored
        // decimals stay visible: 2.5 comes back as 2.50.
        auto rs = con->Execute(
            QStringLiteral("SELECT M.C_MEDICACION, DATE_FORMAT(M.F_FECHA_MEDICACION, '%d/%m/%Y'), M.D_HORA_MEDICACION, "
                           "CAST(M.Q_DOSIS AS CHAR), M.N_TIPOMEDICACION, M.C_MONODROGA, M.NI_CODPRESTA, "
                           "M.VCH_CODPRESTACION, M.D_POTENCIAS, M.c_unidad_potencia_med, M.c_forma_med, "
                           "M.c_tipo_unidad_med, MI.N_ACTIVO FROM MEDICACION AS M JOIN ") +
                QLatin1String(d.enlace) + QStringLiteral(" AS MI ON MI.C_MEDICACION = M.C_MEDICACION WHERE MI.") +
                QLatin1String(d.columna) + QStringLiteral(" = ? AND M.C_MEDICACION > 150 ORDER BY M.C_MEDICACION"),
            {d.padre});
        QStringList r;
        for (; !rs->Eof(); rs->MoveNext()) {
            QStringList c;
            // NULL gets its own mark, because an empty string in a column would otherwise compare
            // equal to a missing value.
            for (int i = 0; i < rs->FieldCount(); ++i)
                c << (rs->Fields(i).IsNull() ? QStringLiteral("<nulo>") : rs->Fields(i).Texto());
            r << c.join(QLatin1Char('|'));
        }
        return r;
    }

    // Counts the table whole, whatever the link rows say. Escritas would miss a dose stored
    // without its link, or one whose record has been deleted; this total wouldn't.
    int TotalMedicacion() { return m_base->fila(QStringLiteral("SELECT COUNT(*) FROM MEDICACION")).value(0).toInt(); }

private Q_SLOTS:
    // What is slow to build is built once. The database is checked first because the cases and
    // init() work on it, and a failed QVERIFY leaves the function at that point.
    void initTestCase()
    {
        m_base = std::make_unique<prueba::BaseDePrueba>(QStringLiteral("planmedicacion"), prueba::OpcionesBase{true});
        QVERIFY2(m_base->ok(), qPrintable(m_base->error()));
        m_guion = std::make_unique<prueba::GuionMensajes>();
        prueba::PrepararPrincipal(m_principal);
        m_principal.show();
        QVERIFY(QTest::qWaitForWindowActive(&m_principal));
        RegistrarVentanasBeneficiarios();
        RegistrarVentanasInternacion();
    }

    // Runs before each data row too, not just each case. Reloading kFicha removes the doses of the
    // previous run, which brings the next key back to 151; without it the expected keys would
    // shift.
    void init()
    {
        QVERIFY(m_base->ejecutarSql(kFicha));
        m_guion->limpiar();
        // The signed-in user, whose grant on the record's function every save reads.
        FijarValor(&ValoresTrabajo::intCodUsuarioActual, 1);
    }

    // Also runs when a failed check made the case return early, so a plan left open there isn't
    // found by the next case through FormularioExistente.
    void cleanup()
    {
        CerrarTodasLasVentanas();
        prueba::Vaciar();
    }

    void ejemploTrabajado_data()
    {
        QTest::addColumn<VarianteMedicacion>("variante");
        QTest::newRow("internación") << VarianteMedicacion::Internacion;
        QTest::newRow("internación psiquiátrica") << VarianteMedicacion::InternacionPsi;
        QTest::newRow("ambulatorio psiquiátrico") << VarianteMedicacion::AmbulatorioPsi;
    }

    // 01/03 to 03/03 at 08:00 and 20:00 (added out of order): six doses, in
    // day and hour order, each key one above the last, the medicine's code
    // with its zeros and the dose with its decimals.
    void ejemploTrabajado()
    {
        QFETCH(VarianteMedicacion, variante);
        PadreFicticio padre(m_base->cadenaConexion(), variante);
        FrmPlanM *p = Abrir(padre, variante, DatosDe(variante).entrada);
        QVERIFY(p);
        QCOMPARE(p->Caption(), QStringLiteral("Plan de Repeticiones de Medicacion"));
        // The caller is disabled while its plan is open, so the record can't be worked on under
        // it; the check after Aceptar shows that it is given back.
        QVERIFY(!padre.ventana->isEnabled());
        Programar(p, QStringLiteral("01/03/2024"), QStringLiteral("03/03/2024"),
                  {QStringLiteral("20:00"), QStringLiteral("08:00")});
        QCOMPARE(Horas(p), (QStringList{QStringLiteral("08:00"), QStringLiteral("20:00")}));
        p->CmdAceptar->click();
        prueba::Vaciar();
        QCOMPARE(m_guion->textos(), QStringList());
        // What follows the hour in every expected row: dose 2.50, type 1, no monodrug, medicine 2
        // with code 0012345, four empty fields for potency, its unit, form and unit type, then the
        // link's active flag. All but that flag must match the repeated entry.
        const QString resto = QStringLiteral("|2.50|1|<nulo>|2|0012345|<nulo>|<nulo>|<nulo>|<nulo>|1");
        QCOMPARE(Escritas(variante), (QStringList{
                                         QStringLiteral("151|01/03/2024|08:00") + resto,
                                         QStringLiteral("152|01/03/2024|20:00") + resto,
                                         QStringLiteral("153|02/03/2024|08:00") + resto,
                                         QStringLiteral("154|02/03/2024|20:00") + resto,
                                         QStringLiteral("155|03/03/2024|08:00") + resto,
                                         QStringLiteral("156|03/03/2024|20:00") + resto,
                                     }));
        QVERIFY(!FormularioExistente<FrmPlanM>());
        QVERIFY(padre.ventana->isEnabled());
        QCOMPARE(padre.reconstrucciones, 1);
        // Stay 7 starts with two linked entries, 100 and 110, so six doses make 8. The psychiatric
        // stay and the episode start with one each, which makes 7.
        QCOMPARE(padre.filasGrilla, variante == VarianteMedicacion::Internacion ? 8 : 7);
        QCOMPARE(padre.cierres, QList<bool>{true});
    }

    // An empty message stands for an accepted plan: no box, the doses stored and the window
    // closed. Any other text is the whole box expected, and goes with no dose written.
    void fechas_data()
    {
        QTest::addColumn<VarianteMedicacion>("variante");
        QTest::addColumn<QString>("desde");
        QTest::addColumn<QString>("hasta");
        QTest::addColumn<QStringList>("horas");
        QTest::addColumn<QString>("mensaje"); // the box shown, "" none
        QTest::addColumn<int>("dosis");
        const auto I = VarianteMedicacion::Internacion;
        const auto A = VarianteMedicacion::AmbulatorioPsi;
        const QStringList dos{QStringLiteral("08:00"), QStringLiteral("20:00")};
        const QStringList ocho{QStringLiteral("08:00")};
        // Equal start and end dates make a plan of one day, not an empty one: one day by two hours
        // gives two doses.
        QTest::newRow("un día") << I << "05/03/2024"
                                << "05/03/2024" << dos << "" << 2;
        QTest::newRow("fin antes del inicio")
            << I << "03/03/2024"
            << "01/03/2024" << dos << "La fecha de Fin no puede ser anterior a la fecha de Inicio!" << 0;
        // Discharge is on 10/03 at 12:00. The two doses of 09/03 and the one of 10/03 at 08:00
        // fit; 10/03 at 20:00 is the first outside and the one named. The count of 0 shows that
        // the three that fit aren't written either.
        QTest::newRow("tras el egreso") << I << "09/03/2024"
                                        << "11/03/2024" << dos
                                        << "La medicación del dia: 10/03/2024 Hora: 20:00 queda fuera de las fechas de "
                                           "la internación. No se grabó ninguna dosis."
                                        << 0;
        // Day alone isn't enough for a stay: admission was at 10:00 on that same date, so a dose
        // at 08:00 comes before it.
        QTest::newRow("antes de la hora de ingreso") << I << "20/02/2024"
                                                     << "20/02/2024" << ocho
                                                     << "La medicación del dia: 20/02/2024 Hora: 08:00 queda fuera de "
                                                        "las fechas de la internación. No se grabó ninguna dosis."
                                                     << 0;
        QTest::newRow("sin inicio") << I << ""
                                    << "01/03/2024" << dos << "Por Favor complete la fecha de Inicio en forma Correcta!"
                                    << 0;
        // A well-formed text that is no calendar date is refused like an empty one, with the
        // message for its own box.
        QTest::newRow("fin inválido") << I << "01/03/2024"
                                      << "31/02/2024" << dos << "Por Favor complete la fecha de Fin en forma Correcta!"
                                      << 0;
        QTest::newRow("sin horas") << I << "01/03/2024"
                                   << "01/03/2024" << QStringList() << "Por Favor complete las horas de toma!" << 0;
        // Episode 9 has no end date, so no day after its start is too late.
        QTest::newRow("tratamiento abierto") << A << "01/01/2030"
                                             << "01/01/2030" << ocho << "" << 1;
        // The dose of 20/02 would fit, but the plan begins a day too early and is refused whole.
        QTest::newRow("antes del tratamiento") << A << "19/02/2024"
                                               << "20/02/2024" << ocho
                                               << "La medicación del dia: 19/02/2024 Hora: 08:00 queda fuera de las "
                                                  "fechas del tratamiento. No se grabó ninguna dosis."
                                               << 0;
        // The counterpart of the admission case above: the episode counts from the start of its
        // first day, so 08:00 is inside.
        QTest::newRow("el día de inicio del tratamiento") << A << "20/02/2024"
                                                          << "20/02/2024" << ocho << "" << 1;
    }

    void fechas()
    {
        QFETCH(VarianteMedicacion, variante);
        QFETCH(QString, desde);
        QFETCH(QString, hasta);
        QFETCH(QStringList, horas);
        QFETCH(QString, mensaje);
        QFETCH(int, dosis);
        PadreFicticio padre(m_base->cadenaConexion(), variante);
        FrmPlanM *p = Abrir(padre, variante, DatosDe(variante).entrada);
        QVERIFY(p);
        Programar(p, desde, hasta, horas);
        p->CmdAceptar->click();
        prueba::Vaciar();
        // Joining the texts lets one comparison cover both outcomes: no box gives the empty
        // string, and a second, unexpected box would add a line and fail.
        QCOMPARE(m_guion->textos().join(QLatin1Char('\n')), mensaje);
        QCOMPARE(Escritas(variante).size(), dosis);
        // A refused plan stays open as typed, its caller disabled.
        QCOMPARE(FormularioExistente<FrmPlanM>() != nullptr, !mensaje.isEmpty());
        QCOMPARE(padre.ventana->isEnabled(), mensaje.isEmpty());
        // Only a refused plan may be read through p; after an accepted one the window has been
        // closed.
        if (!mensaje.isEmpty())
            QCOMPARE(Horas(p), horas);
    }

    // Another workstation changed the record after the plan was checked
    // against it: a discharge or an end moved earlier, the record deleted.
    // The run checks again under the record's lock and says why nothing of
    // the plan was written.
    void registroCambiadoEnOtraEstacion_data()
    {
        QTest::addColumn<VarianteMedicacion>("variante");
        QTest::addColumn<QString>("otra");
        QTest::addColumn<QString>("mensaje");
        const auto I = VarianteMedicacion::Internacion;
        const auto A = VarianteMedicacion::AmbulatorioPsi;
        // The ending shared by the four messages, kept apart so that each row shows only its own
        // reason.
        const QString nada = QStringLiteral(" No se grabó ninguna dosis.");
        // With the discharge moved to 02/03 at 12:00, both doses of 01/03 and the one of 02/03 at
        // 08:00 still fit. The next, 02/03 at 20:00, is the one named.
        QTest::newRow("egreso adelantado")
            << I
            << "UPDATE INTERNACION SET f_fecha_egreso = '2024-03-02', d_hora_egreso = '12:00' WHERE c_internacion = 7"
            << "La medicación del dia: 02/03/2024 Hora: 20:00 queda fuera de las fechas de la internación." + nada;
        // The link rows go before the stay, as a deletion in the application would leave none
        // behind. Entry 100 itself stays in MEDICACION, so the total compared later isn't moved by
        // this step.
        QTest::newRow("internación borrada")
            << I
            << "DELETE FROM MEDICACIONXINTERNACION WHERE C_INTERNACION = 7; DELETE FROM INTERNACION WHERE c_internacion = 7"
            << "La Internación seleccionada ya no existe." + nada;
        // The first dose refused is 02/03 at 08:00, so the one of 01/03 at 20:00 counts as inside:
        // an episode's end date covers that whole day.
        QTest::newRow("tratamiento cerrado antes")
            << A << "UPDATE AMBULATORIOPSI SET f_fecha_egreso = '2024-03-01' WHERE c_ambulatorio = 9"
            << "La medicación del dia: 02/03/2024 Hora: 08:00 queda fuera de las fechas del tratamiento." + nada;
        QTest::newRow("episodio borrado")
            << A
            << "DELETE FROM MEDICACIONXAMBULATORIOPSI WHERE C_AMBULATORIO = 9; DELETE FROM AMBULATORIOPSI WHERE c_ambulatorio = 9"
            << "El Ambulatorio seleccionado ya no existe." + nada;
    }
    void registroCambiadoEnOtraEstacion()
    {
        QFETCH(VarianteMedicacion, variante);
        QFETCH(QString, otra);
        QFETCH(QString, mensaje);
        PadreFicticio padre(m_base->cadenaConexion(), variante);
        FrmPlanM *p = Abrir(padre, variante, DatosDe(variante).entrada);
        QVERIFY(p);
        Programar(p, QStringLiteral("01/03/2024"), QStringLiteral("03/03/2024"),
                  {QStringLiteral("08:00"), QStringLiteral("20:00")});
        // Taken before the other station's change, which touches only the record and its link
        // rows. The comparison uses the whole table because, once the link rows or the record are
        // gone, a dose left behind might not be found through them.
        const int antes = TotalMedicacion();
        // Runs after the plan is open and typed. The caller still answers with its old bounds,
        // which all six doses satisfy, so the refusal has to come from the stored row.
        QVERIFY(m_base->ejecutarSql(otra));
        p->CmdAceptar->click();
        prueba::Vaciar();
        QCOMPARE(m_guion->textos().join(QLatin1Char('\n')), mensaje);
        QCOMPARE(TotalMedicacion(), antes);
        QVERIFY(FormularioExistente<FrmPlanM>());
    }

    // Entry 110 has unit 9 and unit type 9, both described as "NO CLASIFICADA". The repeated dose
    // must carry NULL in those two fields, while the potency 500, the form 1 and the monodrug 7
    // are copied and the medicine's code stays NULL.
    void monodrogaNoClasificada()
    {
        PadreFicticio padre(m_base->cadenaConexion(), VarianteMedicacion::Internacion);
        FrmPlanM *p = Abrir(padre, VarianteMedicacion::Internacion, 110);
        QVERIFY(p);
        Programar(p, QStringLiteral("01/03/2024"), QStringLiteral("01/03/2024"), {QStringLiteral("08:00")});
        p->CmdAceptar->click();
        QCOMPARE(m_guion->cantidad(), 0);
        QCOMPARE(Escritas(VarianteMedicacion::Internacion),
                 QStringList{QStringLiteral("151|01/03/2024|08:00|1.00|0|7|<nulo>|<nulo>|500|<nulo>|1|<nulo>|1")});
    }

    void dosisExistente()
    {
        // The same medicine at 02/03 08:00 in the stay; stay 99's dose at
        // 01/03 08:00 is another record's.
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "INSERT INTO MEDICACION (C_MEDICACION, NI_CODPRESTA, VCH_CODPRESTACION, N_TIPOMEDICACION, Q_DOSIS, "
            "F_FECHA_MEDICACION, D_HORA_MEDICACION, N_ACTIVO) VALUES (120, 2, '0012345', 1, 1, '2024-03-02', '08:00', 1);"
            "INSERT INTO MEDICACIONXINTERNACION VALUES (120, 7, 1)")));
        PadreFicticio padre(m_base->cadenaConexion(), VarianteMedicacion::Internacion);
        FrmPlanM *p = Abrir(padre, VarianteMedicacion::Internacion, 100);
        QVERIFY(p);
        Programar(p, QStringLiteral("01/03/2024"), QStringLiteral("03/03/2024"),
                  {QStringLiteral("08:00"), QStringLiteral("20:00")});
        p->CmdAceptar->click();
        // A dose already recorded is reported and skipped, unlike one outside the record's dates,
        // which stops the whole plan. Only the stay's own dose counts: 01/03 at 08:00 exists under
        // stay 99 and raises no box.
        QCOMPARE(m_guion->textos(),
                 QStringList{QStringLiteral("Ya existe una medicacion para el dia: 02/03/2024 Hora: 08:00")});
        QCOMPARE(m_guion->ultimo().icono(), int(vbInformation));
        QStringList momentos;
        for (const QString &f : Escritas(VarianteMedicacion::Internacion))
            momentos << f.section(QLatin1Char('|'), 0, 2);
        // Six moments less the skipped one leave five, with keys 151 to 155 in a row: the skipped
        // dose uses up no key.
        QCOMPARE(momentos, (QStringList{QStringLiteral("151|01/03/2024|08:00"), QStringLiteral("152|01/03/2024|20:00"),
                                        QStringLiteral("153|02/03/2024|20:00"), QStringLiteral("154|03/03/2024|08:00"),
                                        QStringLiteral("155|03/03/2024|20:00")}));
    }

    // A plan whose COMMIT's answer was lost (its doses stored) and whose fate
    // was left unknown; the plan stays open as typed and the clerk accepts it
    // again. The window's own count of doses already recorded, before the
    // runner, asks the pending fate first: the plan's own doses are not taken
    // for another entry's ("Ya existe una medicacion..." once per dose), and
    // the runner alone says they were this plan's, stored.
    void planInciertoAceptadoOtraVez()
    {
        // Declared before the caller, so it is destroyed after it: the windows are closed while
        // the relay is still there. The two cases that follow keep the same order.
        prueba::EnRelevo enRelevo(*m_base, QStringLiteral("VRDRED"));
        PadreFicticio padre(m_base->cadenaConexion(), VarianteMedicacion::Internacion);
        FrmPlanM *p = Abrir(padre, VarianteMedicacion::Internacion, 100);
        QVERIFY(p);
        Programar(p, QStringLiteral("01/03/2024"), QStringLiteral("02/03/2024"), {QStringLiteral("08:00")});
        // Returns an empty string once the save has been left with its fate unknown, and otherwise
        // the reason it couldn't be, which the next check prints.
        const QString incierto =
            prueba::DejarDestinoIncierto(*m_guion, enRelevo.relevo, [p] { p->CmdAceptar->click(); });
        QVERIFY2(incierto.isEmpty(), qPrintable(incierto));
        const int total = TotalMedicacion();
        // Two days at 08:00: both doses are stored although the plan is still open and its clerk
        // hasn't been told so.
        QCOMPARE(Escritas(VarianteMedicacion::Internacion).size(), 2);
        QVERIFY(FormularioExistente<FrmPlanM>());
        p->CmdAceptar->click();
        prueba::Vaciar();
        // The comparison is with the whole list, so a single "Ya existe una medicacion" box beside
        // the expected one would fail it.
        QVERIFY2(m_guion->textos() == QStringList{QStringLiteral("Los datos que se estaban guardando cuando se "
                                                                 "perdió la conexión con el servidor quedaron "
                                                                 "guardados.")},
                 qPrintable(m_guion->textos().join(QStringLiteral(" / "))));
        // The second Aceptar adds no row; a second copy of the two doses would raise the total by
        // two.
        QCOMPARE(TotalMedicacion(), total);
        QVERIFY(!FormularioExistente<FrmPlanM>());
        // The caller hears true, as after an ordinary save, because the doses it should show are
        // in fact stored.
        QCOMPARE(padre.cierres, QList<bool>{true});
    }

    // As above, but the server is still away when the clerk accepts the plan
    // again: one Aceptar asks him once whether to ask the server again about
    // the earlier save, not once for the window's own count and once more
    // for the runner. Nothing is written, and the plan stays open.
    void planInciertoPreguntadoUnaVez()
    {
        prueba::EnRelevo enRelevo(*m_base, QStringLiteral("VRDRED"));
        PadreFicticio padre(m_base->cadenaConexion(), VarianteMedicacion::Internacion);
        FrmPlanM *p = Abrir(padre, VarianteMedicacion::Internacion, 100);
        QVERIFY(p);
        Programar(p, QStringLiteral("01/03/2024"), QStringLiteral("02/03/2024"), {QStringLiteral("08:00")});
        const QString incierto =
            prueba::DejarDestinoIncierto(*m_guion, enRelevo.relevo, [p] { p->CmdAceptar->click(); });
        QVERIFY2(incierto.isEmpty(), qPrintable(incierto));
        const int total = TotalMedicacion();
        // Set up before the click, since the server has to be out of reach while Aceptar is
        // running. The flag it returns is checked afterwards: if that point was never reached, the
        // count of questions would prove nothing.
        const auto lejos = prueba::LejosAlComprobar(*m_guion, enRelevo.relevo);
        p->CmdAceptar->click();
        prueba::Vaciar();
        // The hook is removed and connections are accepted again before the first check, because a
        // failed QVERIFY returns at once and would leave both in force for the cases that follow.
        m_guion->alEsperar = {};
        enRelevo.relevo.RechazarConexiones(false);
        QVERIFY(*lejos);
        // Copied now because the list is about to be cleared, together with whatever the save
        // below may show.
        const QStringList cajas = m_guion->textos();
        // The fate is let go before the next case (the server back now).
        {
            // A save with nothing to write: the function only returns true. It is run so that the
            // runner meets the pending fate with the server reachable and settles it.
            auto con = AbrirConexion(m_base->cadenaConexion());
            EjecutarGuardado(*con, [] { return true; });
        }
        m_guion->limpiar();
        // Other boxes may appear; only those holding the question are counted, and there must be
        // exactly one.
        QVERIFY2(cajas.filter(QStringLiteral("¿Desea volver a consultarlo?")).size() == 1,
                 qPrintable(cajas.join(QStringLiteral(" / "))));
        QCOMPARE(TotalMedicacion(), total);
    }

    // A plan of one hour (08:00) whose COMMIT's answer
    // was lost (its doses stored) and whose fate was left unknown; the clerk
    // closes the plan, opens it again and types the plan with the hour he had
    // left out, 20:00 then 08:00. That is another plan: his Aceptar must not
    // be answered "quedaron guardados" while the 20:00 doses are stored
    // nowhere: a plan told stored has every dose it lists stored.
    void planConOtrasHorasNoSeDiceGuardado()
    {
        // Days of their own: a plan typed alike is the same plan, and the
        // cases above leave the fate of theirs known to the runner.
        prueba::EnRelevo enRelevo(*m_base, QStringLiteral("VRDRED"));
        PadreFicticio padre(m_base->cadenaConexion(), VarianteMedicacion::Internacion);
        FrmPlanM *p = Abrir(padre, VarianteMedicacion::Internacion, 100);
        QVERIFY(p);
        // Two days at one hour, so two doses are stored when the answer is lost. The plan typed
        // later covers the same days with two hours and lists four.
        Programar(p, QStringLiteral("03/03/2024"), QStringLiteral("04/03/2024"), {QStringLiteral("08:00")});
        const QString incierto =
            prueba::DejarDestinoIncierto(*m_guion, enRelevo.relevo, [p] { p->CmdAceptar->click(); });
        QVERIFY2(incierto.isEmpty(), qPrintable(incierto));
        QCOMPARE(Escritas(VarianteMedicacion::Internacion).size(), 2);
        p->CmdCerrar->click();
        prueba::Vaciar();
        m_guion->limpiar();
        QVERIFY(!FormularioExistente<FrmPlanM>());
        // The old pointer belonged to the window just closed, so it is replaced before anything
        // else is typed.
        p = Abrir(padre, VarianteMedicacion::Internacion, 100);
        QVERIFY(p);
        Programar(p, QStringLiteral("03/03/2024"), QStringLiteral("04/03/2024"),
                  {QStringLiteral("20:00"), QStringLiteral("08:00")});
        QCOMPARE(Horas(p), (QStringList{QStringLiteral("08:00"), QStringLiteral("20:00")}));
        p->CmdAceptar->click();
        prueba::Vaciar();
        const QString cajas = m_guion->textos().join(QStringLiteral(" / "));
        QStringList horas;
        for (const QString &f : Escritas(VarianteMedicacion::Internacion))
            horas << f.section(QLatin1Char('|'), 1, 2);
        // Checks an implication and doesn't fix the outcome: either the clerk isn't told that the
        // data was stored, or the dose of 03/03 at 20:00, which only the second plan has, is among
        // the rows. On failure both the boxes and the doses are printed.
        QVERIFY2(!cajas.contains(QStringLiteral("quedaron guardados")) ||
                     horas.contains(QStringLiteral("03/03/2024|20:00")),
                 qPrintable(QStringLiteral("told: %1; doses: %2").arg(cajas, horas.join(','))));
    }

    void falloEnLaCuartaDosis()
    {
        // The fourth dose's key is already tied to the stay: its link row fails.
        QVERIFY(m_base->ejecutarSql(QStringLiteral("INSERT INTO MEDICACIONXINTERNACION VALUES (154, 7, 1)")));
        PadreFicticio padre(m_base->cadenaConexion(), VarianteMedicacion::Internacion);
        FrmPlanM *p = Abrir(padre, VarianteMedicacion::Internacion, 100);
        QVERIFY(p);
        // Three days by two hours give keys 151 to 156, so the fourth dose, 02/03 at 20:00, takes
        // 154 and meets the planted link row. That row isn't in MEDICACION, so the numbering still
        // starts after 150.
        Programar(p, QStringLiteral("01/03/2024"), QStringLiteral("03/03/2024"),
                  {QStringLiteral("08:00"), QStringLiteral("20:00")});
        const int antes = TotalMedicacion();
        // Queued before the click, because the error box is shown and answered while click() is
        // still running.
        m_guion->responder(vbCancel);
        p->CmdAceptar->click();
        prueba::Vaciar();
        QCOMPARE(m_guion->cantidad(), 1);
        QVERIFY(prueba::NumeroDeError(m_guion->ultimo()) != 0);
        // The three doses written before the failure are gone as well: the plan is stored whole or
        // not at all.
        QCOMPARE(TotalMedicacion(), antes);
        QVERIFY(FormularioExistente<FrmPlanM>());
        QVERIFY(!padre.ventana->isEnabled());
        // No rebuild either, as the caller's list has nothing new to show.
        QCOMPARE(padre.reconstrucciones, 0);
        // Mended, the same plan runs again whole, with nothing to skip.
        QVERIFY(m_base->ejecutarSql(QStringLiteral("DELETE FROM MEDICACIONXINTERNACION WHERE C_MEDICACION = 154")));
        m_guion->limpiar();
        p->CmdAceptar->click();
        prueba::Vaciar();
        // If any dose of the failed run had stayed, this run would report it as already recorded.
        // No box and six doses show that it started from nothing.
        QCOMPARE(m_guion->cantidad(), 0);
        QCOMPARE(Escritas(VarianteMedicacion::Internacion).size(), 6);
        QVERIFY(padre.ventana->isEnabled());
        QCOMPARE(padre.cierres, QList<bool>{true});
    }

    // The rows come from kVariantes itself, so a kind of record added there is covered here too;
    // the link table's name serves as the row's name.
    void horas_data()
    {
        QTest::addColumn<VarianteMedicacion>("variante");
        for (const Variante &v : kVariantes)
            QTest::newRow(v.enlace) << v.variante;
    }

    void horas()
    {
        QFETCH(VarianteMedicacion, variante);
        PadreFicticio padre(m_base->cadenaConexion(), variante);
        FrmPlanM *p = Abrir(padre, variante, DatosDe(variante).entrada);
        QVERIFY(p);
        QCOMPARE(p->txtHora->Text(), QStringLiteral("00:00"));
        p->txtHora->setText(QStringLiteral("08:00"));
        p->CmdAdd->click();
        // The box keeps its hour after an addition, so a second click offers 08:00 again and must
        // be refused, not listed twice.
        p->CmdAdd->click();
        QCOMPARE(m_guion->textos(), QStringList{QStringLiteral("La hora de toma ya existe!")});
        m_guion->limpiar();
        // Hour and minutes are both wrong, and each gets its own box, the hour first. Nothing is
        // added, as the list checked further down shows.
        p->txtHora->setText(QStringLiteral("25:70"));
        p->CmdAdd->click();
        QCOMPARE(
            m_guion->textos(),
            (QStringList{QStringLiteral("El Formato para la hora es HH:MM, y la hora no debe ser mayor a 23"),
                         QStringLiteral("El Formato para la hora es HH:MM, y los minutos no deben ser mayor a 59")}));
        m_guion->limpiar();
        // 24:00 is taken as midnight without a message: it enters the list as 00:00, ahead of
        // 08:00, and the box is rewritten to match.
        p->txtHora->setText(QStringLiteral("24:00"));
        p->CmdAdd->click();
        QCOMPARE(m_guion->cantidad(), 0);
        QCOMPARE(Horas(p), (QStringList{QStringLiteral("00:00"), QStringLiteral("08:00")}));
        QCOMPARE(p->txtHora->Text(), QStringLiteral("00:00"));
        // Leaving the box runs the same check.
        p->txtHora->setText(QStringLiteral("24:00"));
        // The signal is emitted directly, so the check runs without depending on which window has
        // the focus.
        emit p->txtHora->LostFocus();
        QCOMPARE(p->txtHora->Text(), QStringLiteral("00:00"));
        QCOMPARE(m_guion->cantidad(), 0);
        // 23 is a valid hour, so only the message about the minutes appears.
        p->txtHora->setText(QStringLiteral("23:60"));
        emit p->txtHora->LostFocus();
        QCOMPARE(m_guion->textos(), QStringList{QStringLiteral(
                                        "El Formato para la hora es HH:MM, y los minutos no deben ser mayor a 59")});
    }

    void cerrar()
    {
        PadreFicticio padre(m_base->cadenaConexion(), VarianteMedicacion::InternacionPsi);
        FrmPlanM *p = Abrir(padre, VarianteMedicacion::InternacionPsi, 101);
        QVERIFY(p);
        QVERIFY(!padre.ventana->isEnabled());
        Programar(p, QStringLiteral("01/03/2024"), QStringLiteral("03/03/2024"), {QStringLiteral("08:00")});
        const int antes = TotalMedicacion();
        // A typed but unaccepted plan is dropped: no dose, no rebuild, and a single notice of
        // false, so the caller knows there is nothing to reload.
        p->CmdCerrar->click();
        prueba::Vaciar();
        QVERIFY(!FormularioExistente<FrmPlanM>());
        QVERIFY(padre.ventana->isEnabled());
        QCOMPARE(TotalMedicacion(), antes);
        QCOMPARE(padre.reconstrucciones, 0);
        QCOMPARE(padre.cierres, QList<bool>{false});
    }

    // The hospitalisation window's Copiar on its stored stay: the plan
    // repeats the selected row, and the window's grid shows the new doses.
    void desdeLaInternacion()
    {
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "DELETE FROM AFILIADO; DELETE FROM PERSONA; DELETE FROM BENEFICIO;"
            "INSERT INTO BENEFICIO VALUES ('600000000001', NULL, NULL, 1, '2020-01-01', 1, NULL);"
            "INSERT INTO PERSONA (id_persona, apellido_nombre, id_tipo_documento, nro_documento, fecha_nacimiento, "
            "sexo, ni_alta_por_presta, fecha_alta, ni_activo) VALUES (5, 'PEREZ JUAN', 'DNI', 111, '1980-03-05', "
            "'M', 1, '2020-01-01', 1);"
            "INSERT INTO AFILIADO (id_beneficio, id_parentesco, id_persona, ni_alta_por_presta, fecha_alta, "
            "ni_activo) VALUES ('600000000001', '00', 5, 1, '2020-01-01', 1);"
            "UPDATE INTERNACION SET id_modalidad_presta = 1, id_tipo_internacion = 1, m_autopsia = 0, n_dias_uti = 0, "
            "n_dias_uce = 0, n_dias_piso = 0, n_dias_guardia = 0, n_activo = 1, id_tipo_egreso = 1 "
            "WHERE c_internacion = 7")));
        // Resets the working values, including the user set by init(), so he is set again.
        // Provider 5 and site 1 are those stored on stay 7.
        ReiniciarValoresTrabajo();
        FijarValor(&ValoresTrabajo::intCodUsuarioActual, 1);
        FijarValor(&ValoresTrabajo::strRedActual, QStringLiteral("0"));
        FijarValor(&ValoresTrabajo::strPrestadorActual, QStringLiteral("5"));
        FijarValor(&ValoresTrabajo::strBocaActual, QStringLiteral("1"));
        auto &f = Formulario<frmPrestacionesInternacionABM>();
        // The key goes in before Cargar, the stored stay is loaded next, and the action is set
        // before the window is shown.
        f.intCodInternacion = 7;
        QVERIFY(f.Cargar());
        QVERIFY(frmPrestacionesInternacionBusqueda::CargarInternacion(f, 7));
        f.strAccion = QStringLiteral("Editar");
        QVERIFY(f.Show());
        QCoreApplication::processEvents();
        // Rows() counts the heading row, so the entries are one fewer and sit in rows 1 to antes.
        // Here they are the stay's two, 100 and 110.
        const int antes = f.flgMedicamentos->Rows() - 1;
        QCOMPARE(antes, 2);
        int fila = 0;
        // The row is found by its key, so the case doesn't depend on how the grid orders its
        // entries. Row 0 is the heading, which lets 0 mean not found.
        for (int i = 1; i <= antes; ++i)
            if (f.ClaveFila(frmPrestacionesInternacionABM::Medicamentos, i).value(0).toInt() == 100)
                fila = i;
        QVERIFY(fila > 0);
        // Both ends of the selection are put on the same row, so exactly one entry is selected for
        // Copiar.
        f.flgMedicamentos->setRow(fila);
        f.flgMedicamentos->setRowSel(fila);
        f.CmdCopiarM_Click();
        QCoreApplication::processEvents();
        QCOMPARE(m_guion->textos(), QStringList());
        FrmPlanM *p = FormularioExistente<FrmPlanM>();
        QVERIFY(p && p->isVisible());
        QVERIFY(!f.isEnabled());
        Programar(p, QStringLiteral("01/03/2024"), QStringLiteral("03/03/2024"),
                  {QStringLiteral("08:00"), QStringLiteral("20:00")});
        p->CmdAceptar->click();
        prueba::Vaciar();
        QCOMPARE(m_guion->textos(), QStringList());
        QVERIFY(!FormularioExistente<FrmPlanM>());
        QVERIFY(f.isEnabled());
        // Read from the window's own grid without reloading it here: the two entries have become
        // eight only if the plan had the window rebuild it.
        QCOMPARE(f.flgMedicamentos->Rows() - 1, antes + 6);
        QCOMPARE(Escritas(VarianteMedicacion::Internacion).size(), 6);
    }

    void entradaDeOtroRegistro()
    {
        // An entry that is not the caller's (or no longer stored) opens nothing.
        PadreFicticio padre(m_base->cadenaConexion(), VarianteMedicacion::Internacion);
        // Entry 101 is stored but belongs to psychiatric stay 8, and 999 isn't stored at all. Both
        // get the same message, so the list must hold it twice.
        QVERIFY(!AbrirPlanMedicacion(VarianteMedicacion::Internacion, &padre, 101));
        QVERIFY(!AbrirPlanMedicacion(VarianteMedicacion::Internacion, &padre, 999));
        QCOMPARE(m_guion->textos(), QStringList(2, QStringLiteral("La medicación seleccionada ya no existe.")));
        // No events are processed after the refusals, so a window object that is already closed
        // may still be found; it is accepted as long as it reports itself closed.
        QVERIFY(!FormularioExistente<FrmPlanM>() || FormularioExistente<FrmPlanM>()->Cerrada());
        QVERIFY(padre.ventana->isEnabled());
        QVERIFY(padre.cierres.isEmpty());
    }
};

// Supplies main() with a GUI application, which the windows need. The .moc include after it is
// required because the Q_OBJECT class is declared in a .cpp, so its generated code has to be
// compiled in this same unit.
QTEST_MAIN(TestPlanMedicacion)
#include "test_planmedicacion.moc"
