#include "services/medication/editormedicacion.h"
#include "services/medication/frmmedicamentosbusqueda.h"
#include "services/medication/frmprestacionesintmedic.h"
#include "services/medication/frmpsiquiatriaambmedic.h"
#include "services/medication/frmpsiquiatriaintmedic.h"
#include "services/medication/medicacion.h"
#include "services/medication/ventanasmedicacion.h"

#include "core/ui/cajamascara.h"
#include "core/ui/cajatexto.h"
#include "core/ui/colores.h"
#include "core/ui/combo.h"
#include "core/ui/egresopsi.h"
#include "core/ui/ventanaspornombre.h"
#include "tests/support/padremedicacion.h"
#include "tests/support/ventanas.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QToolButton>

#include "core/conexion.h"
#include "core/errores.h"
#include "core/guardado.h"
#include "core/mensajes.h"
#include "core/pasarela.h"
#include "core/registroleido.h"
#include "core/valores.h"
#include "tests/support/basedeprueba.h"
#include "tests/support/commitcortado.h"
#include "tests/support/guion.h"
#include "tests/support/primerguardado.h"

#include <QSemaphore>
#include <QThread>
#include <QtTest>
#include <atomic>
#include <tuple>

using namespace vrd;
using prueba::PadrePrueba;

namespace {

// Catalogues: monodrugs (one with two presentations, one without any, one
// with a code beyond 16 bits, one with hostile characters), forms, units,
// medicines (one name with three presentations, one inactive; a code with
// leading zeros; a non-numeric code; two that share one half of that code's
// key each).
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
    " (1, '0012348', 'TAFIROL FORTE', '10 COMP', 1, 20, 30),"
    " (2, '0012345', 'OTRA MITAD', '10 COMP', 1, 20, 30), (1, '12345', 'SIN CEROS', '10 COMP', 1, 20, 30);");

// Parents: stays 100 and 101 (the first discharged), psychiatric stay 200,
// psychiatric episode 300 (with an end of treatment).
const QString kPadres = QStringLiteral(
    "DELETE FROM MEDICACION; DELETE FROM MEDICACIONXINTERNACION; DELETE FROM MEDICACIONXINTERNACIONPSI;"
    "DELETE FROM MEDICACIONXAMBULATORIOPSI; DELETE FROM INTERNACION; DELETE FROM INTERNACIONPSI;"
    "DELETE FROM AMBULATORIOPSI;"
    "INSERT INTO INTERNACION (c_internacion, c_prestador, c_boca_atencion, id_beneficio, id_parentesco,"
    " f_fecha_ingreso, d_hora_ingreso, f_fecha_egreso, d_hora_egreso) VALUES"
    " (100, 5, 1, '600000000001', '00', '2024-03-01', '10:00', '2024-03-05', '18:00'),"
    " (101, 5, 1, '600000000001', '00', '2024-03-01', '08:00', NULL, NULL);"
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

// Monodrug 1 of 500 (unit 20) in form 10, unit kind 30: dose 2 at 10:30 on
// 2024-03-02.
EntradaMedicacion Mono500()
{
    EntradaMedicacion e = Mono(1, "2024-03-02", "10:30", "2");
    e.potencia = QStringLiteral("500");
    e.unidadPotencia = 20;
    e.forma = 10;
    e.tipoUnidad = 30;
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

QDateTime Momento(const QString &texto)
{
    return LeerFechaHora(texto);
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
    ResultadoMedicacion Insertar(VarianteMedicacion v, qint64 padre, const EntradaMedicacion &e,
                                 qint32 *clave = nullptr)
    {
        auto con = AbrirConexion(m_base->cadenaConexion());
        ResultadoMedicacion r = ResultadoMedicacion::Fallo;
        EjecutarGuardado(*con, [&] {
            r = InsertarMedicacion(*con, v, padre, e, clave);
            return r == ResultadoMedicacion::Guardado;
        });
        return r;
    }

    ResultadoMedicacion Actualizar(VarianteMedicacion v, qint64 padre, qint32 clave, const RegistroLeido &leida,
                                   const EntradaMedicacion &nueva)
    {
        auto con = AbrirConexion(m_base->cadenaConexion());
        ResultadoMedicacion r = ResultadoMedicacion::Fallo;
        EjecutarGuardado(*con, [&] {
            r = ActualizarMedicacion(*con, v, padre, clave, leida, nueva);
            return r == ResultadoMedicacion::Guardado;
        });
        return r;
    }

    // The entry's shown columns as an editor reads them now.
    RegistroLeido Leida(qint32 clave)
    {
        auto con = AbrirConexion(m_base->cadenaConexion());
        return LeerRegistro(*con, QStringLiteral("MEDICACION"), {QStringLiteral("C_MEDICACION")}, {clave},
                            ColumnasMedicacionMostradas())
            .value_or(RegistroLeido{});
    }

    QMainWindow m_principal;

    // The fixture parent of a variant on its fixture row, shown as a record window.
    PadrePrueba *Padre(VarianteMedicacion v)
    {
        auto &p = Formulario<PadrePrueba>();
        switch (v) {
        case VarianteMedicacion::Internacion:
            p.clave = 100;
            p.inicio = Momento("01/03/2024 10:00");
            p.fin = Momento("05/03/2024 18:00");
            break;
        case VarianteMedicacion::InternacionPsi:
            p.clave = 200;
            p.inicio = Momento("01/03/2024 10:00");
            p.fin = Momento("05/03/2024 18:00");
            p.modoAlCerrar = QStringLiteral("Editar");
            break;
        case VarianteMedicacion::AmbulatorioPsi:
            p.clave = 300;
            p.inicio = Momento("01/03/2024");
            p.fin = Momento("10/03/2024");
            break;
        }
        if (!p.Cargar() || !p.Show())
            return nullptr;
        return &p;
    }

    EditorMedicacion *Editor(VarianteMedicacion v)
    {
        switch (v) {
        case VarianteMedicacion::Internacion: return FormularioExistente<frmPrestacionesIntMedic>();
        case VarianteMedicacion::InternacionPsi: return FormularioExistente<frmPsiquiatriaIntMedic>();
        case VarianteMedicacion::AmbulatorioPsi: return FormularioExistente<frmPsiquiatriaAmbMedic>();
        }
        return nullptr;
    }

    EditorMedicacion *AbrirEditor(VarianteMedicacion v, const QString &modo = "Nuevo", qint32 clave = 0)
    {
        PadrePrueba *p = Padre(v);
        if (!p || !AbrirEditorMedicacion(v, modo, p, clave))
            return nullptr;
        QCoreApplication::processEvents();
        return Editor(v);
    }

    // A monodrug chosen as the user does: typed description, search, choice.
    static void ElegirMonodroga(EditorMedicacion *e, const QString &texto, int forma = -1, int concentracion = -1)
    {
        e->CboDescripcion->setText(texto);
        e->CmdBusca_Click(1);
        e->CboDescripcion->hidePopup();
        if (e->CboDescripcion->ListIndex() < 0 && e->CboDescripcion->ListCount() > 0)
            e->CboDescripcion->setListIndex(0);
        if (forma >= 0)
            e->CboForma->setListIndex(forma);
        if (concentracion >= 0) {
            e->CboConcentracion->setListIndex(concentracion);
            e->CboTipUnidad->setListIndex(concentracion);
        }
    }

    static void ElegirMedicamento(EditorMedicacion *e, const QString &nombre, const QString &presentacion)
    {
        e->CboNombre->setText(nombre);
        e->CmdBusca_Click(2);
        e->CboNombre->hidePopup();
        for (int i = 0; i < e->CboNombre->ListCount(); ++i)
            if (e->CboNombre->List(i) == nombre) {
                e->CboNombre->setListIndex(i);
                break;
            }
        for (int i = 0; i < e->CboPresentacion->ListCount(); ++i)
            if (e->CboPresentacion->List(i) == presentacion)
                e->CboPresentacion->setListIndex(i);
    }

    static void Completar(EditorMedicacion *e, const QString &dosis, const QString &fecha, const QString &hora)
    {
        e->TxtCantidad->setText(dosis);
        e->txtFecha2->setText(fecha);
        e->txtHora->setText(hora);
    }

    static QString Items(Combo *c)
    {
        QStringList r;
        for (int i = 0; i < c->ListCount(); ++i)
            r << c->List(i);
        return r.join(QLatin1Char('|'));
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_base = std::make_unique<prueba::BaseDePrueba>(QStringLiteral("medicacion"), prueba::OpcionesBase{true});
        QVERIFY2(m_base->ok(), qPrintable(m_base->error()));
        QVERIFY(m_base->ejecutarSql(kCatalogo));
        prueba::PrepararPrincipal(m_principal);
        m_principal.show();
        QVERIFY(QTest::qWaitForWindowActive(&m_principal));
        RegistrarVentanasMedicacion();
    }

    void cleanup()
    {
        CerrarTodasLasVentanas();
        prueba::Vaciar();
    }

    void init()
    {
        QVERIFY(m_base->ejecutarSql(kPadres));
        ReiniciarValoresTrabajo();
        FijarValor(&ValoresTrabajo::intCodUsuarioActual, 1);
    }

    void dosis_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("guardada");
        QTest::newRow("entero") << "7"
                                << "7";
        QTest::newRow("tres y dos") << "123.45"
                                    << "123.45";
        QTest::newRow("punto final") << "12."
                                     << "12";
        QTest::newRow("sin entero") << ".5"
                                    << "0.5";
        QTest::newRow("punto solo") << "."
                                    << "";
        QTest::newRow("vacia") << ""
                               << "";
        QTest::newRow("cuatro enteros") << "1234"
                                        << "";
        QTest::newRow("tres decimales") << "1.234"
                                        << "";
        QTest::newRow("coma") << "1,5"
                              << "";
        QTest::newRow("letras") << "1e2"
                                << "";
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
        // A parent deleted by another workstation takes no entry: its key may
        // come back for another patient's stay or episode.
        QVERIFY(m_base->ejecutarSql(
            QStringLiteral("DELETE FROM INTERNACION WHERE c_internacion = 101; DELETE FROM INTERNACIONPSI;"
                           "DELETE FROM AMBULATORIOPSI")));
        const QString antes = Fila("SELECT COUNT(*) FROM MEDICACION");
        for (auto [v, padre] :
             {std::pair{VarianteMedicacion::Internacion, 101}, std::pair{VarianteMedicacion::InternacionPsi, 200},
              std::pair{VarianteMedicacion::AmbulatorioPsi, 300}})
            QCOMPARE(Insertar(v, padre, Mono(1, "2024-04-02", "10:30")), ResultadoMedicacion::SinPadre);
        QCOMPARE(Fila("SELECT COUNT(*) FROM MEDICACION"), antes);
    }

    // Inside the save an entry is held against its parent's dates as stored
    // then (another workstation may have moved them since the editor checked
    // them): the stays to the minute, the episode by days; a correction too.
    void fueraDelPadre_data()
    {
        QTest::addColumn<int>("variante");
        QTest::addColumn<qint64>("padre");
        QTest::addColumn<QString>("fecha");
        QTest::addColumn<QString>("hora");
        QTest::addColumn<int>("resultado");
        const int i = int(VarianteMedicacion::Internacion), p = int(VarianteMedicacion::InternacionPsi),
                  a = int(VarianteMedicacion::AmbulatorioPsi);
        const int antes = int(ResultadoMedicacion::AntesDelPadre), despues = int(ResultadoMedicacion::DespuesDelPadre),
                  ok = int(ResultadoMedicacion::Guardado);
        QTest::newRow("minuto antes del ingreso") << i << qint64(100) << "2024-03-01"
                                                  << "09:59" << antes;
        QTest::newRow("minuto del egreso") << i << qint64(100) << "2024-03-05"
                                           << "18:00" << ok;
        QTest::newRow("minuto despues del egreso") << i << qint64(100) << "2024-03-05"
                                                   << "18:01" << despues;
        QTest::newRow("psiquiatria abierta, antes") << p << qint64(200) << "2024-03-01"
                                                    << "09:00" << antes;
        QTest::newRow("psiquiatria abierta, mucho despues") << p << qint64(200) << "2030-01-01"
                                                            << "09:00" << ok;
        QTest::newRow("dia antes del tratamiento") << a << qint64(300) << "2024-02-29"
                                                   << "23:00" << antes;
        QTest::newRow("ultimo dia del tratamiento") << a << qint64(300) << "2024-03-10"
                                                    << "23:00" << ok;
        QTest::newRow("dia despues del tratamiento") << a << qint64(300) << "2024-03-11"
                                                     << "00:00" << despues;
    }
    void fueraDelPadre()
    {
        QFETCH(int, variante);
        QFETCH(qint64, padre);
        QFETCH(QString, fecha);
        QFETCH(QString, hora);
        QFETCH(int, resultado);
        QCOMPARE(int(Insertar(VarianteMedicacion(variante), padre, Mono(1, fecha, hora))), resultado);
        QCOMPARE(Fila("SELECT COUNT(*) FROM MEDICACION"),
                 QString::number(resultado == int(ResultadoMedicacion::Guardado) ? 1 : 0));
        // A stored entry corrected to that moment after the discharge moved earlier.
        if (variante != int(VarianteMedicacion::Internacion) || resultado != int(ResultadoMedicacion::Guardado))
            return;
        qint32 clave = 0;
        QCOMPARE(Insertar(VarianteMedicacion::Internacion, 100, Mono(2, "2024-03-02", "10:30"), &clave),
                 ResultadoMedicacion::Guardado);
        QVERIFY(m_base->ejecutarSql(
            QStringLiteral("UPDATE INTERNACION SET f_fecha_egreso = '2024-03-04' WHERE c_internacion = 100")));
        QCOMPARE(Actualizar(VarianteMedicacion::Internacion, 100, clave, Leida(clave), Mono(2, fecha, hora)),
                 ResultadoMedicacion::DespuesDelPadre);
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
        QTest::newRow("misma monodroga") << i << qint64(100) << false << 1 << ""
                                         << "10:30" << false;
        QTest::newRow("otra internacion") << i << qint64(101) << false << 1 << ""
                                          << "10:30" << true;
        QTest::newRow("otra hora") << i << qint64(100) << false << 1 << ""
                                   << "10:31" << true;
        QTest::newRow("otra monodroga") << i << qint64(100) << false << 2 << ""
                                        << "10:30" << true;
        QTest::newRow("mismo medicamento") << i << qint64(100) << true << 1 << "0012345"
                                           << "10:30" << false;
        QTest::newRow("otra mitad") << i << qint64(100) << true << 2 << "0012345"
                                    << "10:30" << true;
        QTest::newRow("sin ceros") << i << qint64(100) << true << 1 << "12345"
                                   << "10:30" << true;
        QTest::newRow("misma clave en psiquiatria")
            << int(VarianteMedicacion::InternacionPsi) << qint64(100) << false << 1 << ""
            << "10:30" << true;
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
        // A psychiatric stay under the same key as the hospitalisation.
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "INSERT INTO INTERNACIONPSI (C_INTERNACION, c_prestador, c_boca_atencion, id_beneficio, id_parentesco,"
            " f_fecha_ingreso, d_hora_ingreso) VALUES (100, 5, 1, '600000000001', '00', '2024-03-01', '10:00')")));
        const EntradaMedicacion e =
            medicamento ? Med(codigo, prestacion, "2024-03-02", hora) : Mono(codigo, "2024-03-02", hora);
        QCOMPARE(Insertar(VarianteMedicacion(variante), padre, e),
                 guardado ? ResultadoMedicacion::Guardado : ResultadoMedicacion::Duplicado);
        QCOMPARE(Fila("SELECT COUNT(*) FROM MEDICACION"), QString::number(guardado ? 3 : 2));
        QCOMPARE(Fila("SELECT (SELECT COUNT(*) FROM MEDICACIONXINTERNACION) + "
                      "(SELECT COUNT(*) FROM MEDICACIONXINTERNACIONPSI)"),
                 QString::number(guardado ? 3 : 2));
    }

    // No key left in the entries' table: one box with the key's words, no
    // entry and no link stored.
    void sinClaveLibre()
    {
        QVERIFY(m_base->ejecutarSql(QStringLiteral("INSERT INTO MEDICACION (C_MEDICACION) VALUES (2147483647)")));
        prueba::GuionMensajes guion;
        QCOMPARE(Insertar(VarianteMedicacion::Internacion, 100, Mono(1, "2024-03-02", "10:30")),
                 ResultadoMedicacion::Fallo);
        QCOMPARE(guion.cantidad(), 1);
        QCOMPARE(prueba::NumeroDeError(guion.ultimo()), nroerror::Desbordamiento);
        QVERIFY2(
            guion.ultimo().texto.contains(TextoClaveAgotada(QStringLiteral("C_MEDICACION"), 2147483647, 2147483647)),
            qPrintable(guion.ultimo().texto));
        QCOMPARE(Fila("SELECT GROUP_CONCAT(C_MEDICACION) FROM MEDICACION"), QStringLiteral("2147483647"));
        QCOMPARE(Fila("SELECT COUNT(*) FROM MEDICACIONXINTERNACION"), QStringLiteral("0"));
    }

    // A dose out of form never reaches the row.
    void valoresRechazados()
    {
        QCOMPARE(Insertar(VarianteMedicacion::Internacion, 100, Mono(1, "2024-03-02", "10:30", ".")),
                 ResultadoMedicacion::NoAdmitido);
        QCOMPARE(Fila("SELECT COUNT(*) FROM MEDICACION"), QStringLiteral("0"));
    }

    // Corrections: the entry found by its key and parent, every column the
    // editor showed still as it read them.
    void actualizar()
    {
        qint32 a = 0, b = 0;
        QCOMPARE(Insertar(VarianteMedicacion::Internacion, 100, Mono(1, "2024-03-02", "10:30"), &a),
                 ResultadoMedicacion::Guardado);
        QCOMPARE(Insertar(VarianteMedicacion::Internacion, 100, Mono(2, "2024-03-02", "11:00"), &b),
                 ResultadoMedicacion::Guardado);
        const RegistroLeido primera = Leida(a);

        // The dose alone: the entry itself is no duplicate.
        QCOMPARE(Actualizar(VarianteMedicacion::Internacion, 100, a, primera, Mono(1, "2024-03-02", "10:30", "3")),
                 ResultadoMedicacion::Guardado);
        QCOMPARE(Fila("SELECT Q_DOSIS FROM MEDICACION WHERE C_MEDICACION = ?", {a}), QStringLiteral("3.00"));

        // A screen that still shows the dose before that correction: refused,
        // nothing written (the hour stays, the dose is not set back).
        QCOMPARE(Actualizar(VarianteMedicacion::Internacion, 100, a, primera, Mono(1, "2024-03-02", "10:45")),
                 ResultadoMedicacion::Modificado);
        QCOMPARE(Fila("SELECT D_HORA_MEDICACION, Q_DOSIS FROM MEDICACION WHERE C_MEDICACION = ?", {a}),
                 QStringLiteral("10:30|3.00"));

        // Onto the other entry's drug and moment: nothing changes.
        QCOMPARE(Actualizar(VarianteMedicacion::Internacion, 100, a, Leida(a), Mono(2, "2024-03-02", "11:00", "9")),
                 ResultadoMedicacion::Duplicado);
        QCOMPARE(Fila("SELECT C_MONODROGA, D_HORA_MEDICACION, Q_DOSIS FROM MEDICACION WHERE C_MEDICACION = ?", {a}),
                 QStringLiteral("1|10:30|3.00"));

        // Another parent's key: not found.
        QCOMPARE(Actualizar(VarianteMedicacion::Internacion, 101, a, Leida(a), Mono(1, "2024-03-02", "10:30", "4")),
                 ResultadoMedicacion::NoEncontrado);

        // A monodrug entry turned into a medicine: its monodrug columns go NULL.
        QCOMPARE(
            Actualizar(VarianteMedicacion::Internacion, 100, a, Leida(a), Med(1, "0012345", "2024-03-03", "09:00")),
            ResultadoMedicacion::Guardado);
        QCOMPARE(Fila("SELECT C_MONODROGA, NI_CODPRESTA, VCH_CODPRESTACION, N_TIPOMEDICACION, D_POTENCIAS, "
                      "c_unidad_potencia_med, c_forma_med, c_tipo_unidad_med, F_FECHA_MEDICACION FROM MEDICACION "
                      "WHERE C_MEDICACION = ?",
                      {a}),
                 QStringLiteral("<nulo>|1|0012345|1|<nulo>|<nulo>|<nulo>|<nulo>|03/03/2024"));
        // And back.
        QCOMPARE(Actualizar(VarianteMedicacion::Internacion, 100, a, Leida(a), Mono(1, "2024-03-03", "09:00")),
                 ResultadoMedicacion::Guardado);
        QCOMPARE(Fila("SELECT C_MONODROGA, NI_CODPRESTA, VCH_CODPRESTACION, N_TIPOMEDICACION, D_POTENCIAS, "
                      "c_forma_med FROM MEDICACION WHERE C_MEDICACION = ?",
                      {a}),
                 QStringLiteral("1|<nulo>|<nulo>|0|1|1"));

        // Deleted meanwhile.
        const RegistroLeido otra = Leida(b);
        QVERIFY(m_base->ejecutarSql(QStringLiteral("DELETE FROM MEDICACIONXINTERNACION WHERE C_MEDICACION = %1;"
                                                   "DELETE FROM MEDICACION WHERE C_MEDICACION = %1")
                                        .arg(b)));
        QCOMPARE(Actualizar(VarianteMedicacion::Internacion, 100, b, otra, Mono(2, "2024-03-02", "11:00", "5")),
                 ResultadoMedicacion::NoEncontrado);
        QCOMPARE(Fila("SELECT COUNT(*) FROM MEDICACION WHERE C_MEDICACION = ?", {b}), QStringLiteral("0"));
    }

    // A stay that already holds two entries of one drug at one moment
    // (older data, stored without a test under a lock, or a run that tests
    // nothing): a correction of either
    // that only types its dose again counts more than one entry of that drug
    // and moment, and is refused as a duplicate, nothing written. That it
    // keeps its own drug and moment does not make the other entry go away.
    void correccionConGemelaGuardada_data()
    {
        QTest::addColumn<bool>("medicamento");
        QTest::newRow("monodroga") << false;
        QTest::newRow("medicamento") << true;
    }
    void correccionConGemelaGuardada()
    {
        QFETCH(bool, medicamento);
        const auto entrada = [&](const QString &dosis) {
            return medicamento ? Med(1, "0012345", "2024-03-02", "10:30", dosis)
                               : Mono(1, "2024-03-02", "10:30", dosis);
        };
        qint32 a = 0;
        QCOMPARE(Insertar(VarianteMedicacion::Internacion, 100, entrada("1"), &a), ResultadoMedicacion::Guardado);
        QVERIFY(m_base->ejecutarSql(
            QStringLiteral("INSERT INTO MEDICACION (C_MEDICACION, C_MONODROGA, NI_CODPRESTA, VCH_CODPRESTACION, "
                           "N_TIPOMEDICACION, Q_DOSIS, F_FECHA_MEDICACION, D_HORA_MEDICACION, N_ACTIVO) VALUES "
                           "(500, %1, '2', '2024-03-02', '10:30', 1);"
                           "INSERT INTO MEDICACIONXINTERNACION (C_MEDICACION, C_INTERNACION, N_ACTIVO) VALUES "
                           "(500, 100, 1)")
                .arg(medicamento ? QStringLiteral("NULL, 1, '0012345', 1") : QStringLiteral("1, NULL, NULL, 0"))));
        const QString dosis = QStringLiteral("SELECT GROUP_CONCAT(CONCAT(C_MEDICACION, '/', Q_DOSIS) ORDER BY "
                                             "C_MEDICACION) FROM MEDICACION");
        const QString antes = Fila(dosis);
        QCOMPARE(antes, QStringLiteral("%1/1.00,500/2.00").arg(a));
        QCOMPARE(Actualizar(VarianteMedicacion::Internacion, 100, a, Leida(a), entrada("3")),
                 ResultadoMedicacion::Duplicado);
        QCOMPARE(Fila(dosis), antes);
    }

    // A correction that moves a stored entry to another moment queues on the
    // entries' key row (as new entries do) and holds it for its duplicate
    // test, its update and the COMMIT: three round trips, on the
    // workstation's first correction as on its next one. A correction that
    // keeps the entry's drug and moment (only its dose typed again) has no
    // duplicate to test: a new entry of that drug and moment finds this one.
    // It draws no key and inserts nothing, so it holds its parent and its
    // entry and no key row at all (tope 0), which every other workstation's
    // entry would wait for. Each correction stores its dose (and its hour),
    // nothing else changes.
    void correccionBajoClave_data()
    {
        QTest::addColumn<int>("variante");
        QTest::addColumn<qint64>("padre");
        QTest::addColumn<QStringList>("corregidas"); // the hour each correction gives its entry
        QTest::addColumn<qint64>("tope");
        const QStringList mismas{QStringLiteral("10:30"), QStringLiteral("11:30")};
        const QStringList otras{QStringLiteral("12:30"), QStringLiteral("13:30")};
        for (const auto &[nombre, variante, padre] :
             {std::tuple{"internación", VarianteMedicacion::Internacion, 100},
              std::tuple{"internación psiquiátrica", VarianteMedicacion::InternacionPsi, 200},
              std::tuple{"episodio psiquiátrico", VarianteMedicacion::AmbulatorioPsi, 300}}) {
            QTest::addRow("%s, otra hora", nombre) << int(variante) << qint64(padre) << otras << qint64(3);
            QTest::addRow("%s, solo la dosis", nombre) << int(variante) << qint64(padre) << mismas << qint64(0);
        }
    }

    void correccionBajoClave()
    {
        QFETCH(int, variante);
        QFETCH(qint64, padre);
        QFETCH(QStringList, corregidas);
        QFETCH(qint64, tope);
        const auto v = VarianteMedicacion(variante);
        const QStringList horas{QStringLiteral("10:30"), QStringLiteral("11:30")};
        QList<qint32> claves;
        for (const QString &hora : horas) {
            qint32 clave = 0;
            QCOMPARE(Insertar(v, padre, Mono(1, "2024-03-02", hora), &clave), ResultadoMedicacion::Guardado);
            claves << clave;
        }
        const QString dosis = QStringLiteral("SELECT GROUP_CONCAT(CONCAT(C_MEDICACION, '/', Q_DOSIS, '/', "
                                             "D_HORA_MEDICACION) ORDER BY C_MEDICACION) FROM MEDICACION");
        QCOMPARE(Fila(dosis), QStringLiteral("%1/1.00/10:30,%2/1.00/11:30").arg(claves[0]).arg(claves[1]));
        QList<qint64> bajoClave;
        {
            prueba::PrimerGuardado primero(*m_base, prueba::PrimerGuardado::Via::Conexion,
                                           {QStringLiteral("medicacion")});
            QVERIFY(primero.listo());
            Conexion &con = primero.conexion();
            for (int i = 0; i < 2; ++i) {
                const RegistroLeido leida = Leida(claves[i]);
                ResultadoMedicacion r = ResultadoMedicacion::Fallo;
                primero.Medido([&] {
                    return EjecutarGuardado(con, [&] {
                        r = ActualizarMedicacion(con, v, padre, claves[i], leida,
                                                 Mono(1, "2024-03-02", corregidas[i], "3"));
                        return r == ResultadoMedicacion::Guardado;
                    });
                });
                QCOMPARE(r, ResultadoMedicacion::Guardado);
            }
            bajoClave = primero.bajoClave();
        }
        QCOMPARE(Fila(dosis), QStringLiteral("%1/3.00/%2,%3/3.00/%4")
                                  .arg(claves[0])
                                  .arg(corregidas[0])
                                  .arg(claves[1])
                                  .arg(corregidas[1]));
        PRIMERO_NO_MAS_QUE_SEGUNDO(bajoClave, tope);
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
                    r = InsertarMedicacion(*con, VarianteMedicacion::Internacion, 100, Mono(1, "2024-03-02", "10:30"));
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

    // A correction on another stay holds its stay, its entry's link and the
    // entry while it waits for the entries' key lock. An entry of this stay,
    // of the same drug and moment, is stored and corrected meanwhile without
    // waiting for any of them (its duplicate test, under that key lock, reads
    // this stay's entries alone: reading the other's would deadlock the two
    // workstations), without a box; the other stay's entry stays as it was. (The held entry is not the newest one:
    // the key read locks the newest entry's row, so that it waits for an
    // entry a writer without the key lock has not committed yet.)
    void otraEstadiaRetenidaNoDetiene()
    {
        // An entry of this stay stored and deleted while an older snapshot
        // keeps it from being purged: the stay's index still counts it, which
        // is what makes a small entries table look cheaper to scan whole.
        auto vista = AbrirConexion(m_base->cadenaConexion());
        vista->Ejecutar(QStringLiteral("SET SESSION TRANSACTION ISOLATION LEVEL REPEATABLE READ"));
        vista->Ejecutar(QStringLiteral("START TRANSACTION WITH CONSISTENT SNAPSHOT"));
        QCOMPARE(vista->Execute(QStringLiteral("SELECT COUNT(*) FROM MEDICACION"))->Fields(0).Entero(), 0);
        qint32 borrada = 0;
        QCOMPARE(Insertar(VarianteMedicacion::Internacion, 100, Mono(1, "2024-03-04", "09:00"), &borrada),
                 ResultadoMedicacion::Guardado);
        QVERIFY(m_base->ejecutarSql(QStringLiteral("DELETE FROM MEDICACIONXINTERNACION WHERE C_MEDICACION = %1;"
                                                   "DELETE FROM MEDICACION WHERE C_MEDICACION = %1")
                                        .arg(borrada)));
        qint32 ajena = 0;
        QCOMPARE(Insertar(VarianteMedicacion::Internacion, 101, Mono(1, "2024-03-02", "10:30"), &ajena),
                 ResultadoMedicacion::Guardado);
        QCOMPARE(Insertar(VarianteMedicacion::Internacion, 101, Mono(2, "2024-03-02", "11:00")),
                 ResultadoMedicacion::Guardado);
        auto otra = AbrirConexion(m_base->cadenaConexion());
        Transaccion retiene(*otra, Conexion::Aislamiento::LecturaConfirmada);
        otra->Execute(QStringLiteral("SELECT C_INTERNACION FROM INTERNACION WHERE C_INTERNACION = 101 FOR UPDATE"));
        otra->Execute(QStringLiteral("SELECT C_MEDICACION FROM MEDICACIONXINTERNACION WHERE C_MEDICACION = ? AND "
                                     "C_INTERNACION = 101 FOR UPDATE"),
                      {ajena});
        otra->Execute(QStringLiteral("SELECT C_MEDICACION FROM MEDICACION WHERE C_MEDICACION = ? FOR UPDATE"), {ajena});

        prueba::GuionMensajes guion;
        auto con = AbrirConexion(m_base->cadenaConexion());
        // A wait for the other's rows would end in a lock-wait timeout.
        con->Ejecutar(QStringLiteral("SET SESSION innodb_lock_wait_timeout = 1"));
        qint32 propia = 0;
        ResultadoMedicacion r = ResultadoMedicacion::Fallo;
        EjecutarGuardado(*con, [&] {
            r = InsertarMedicacion(*con, VarianteMedicacion::Internacion, 100, Mono(1, "2024-03-02", "10:30"), &propia);
            return r == ResultadoMedicacion::Guardado;
        });
        QCOMPARE(r, ResultadoMedicacion::Guardado);
        const RegistroLeido leida = Leida(propia);
        EjecutarGuardado(*con, [&] {
            r = ActualizarMedicacion(*con, VarianteMedicacion::Internacion, 100, propia, leida,
                                     Mono(1, "2024-03-02", "10:30", "2"));
            return r == ResultadoMedicacion::Guardado;
        });
        QVERIFY2(guion.cantidad() == 0, qPrintable(guion.ultimo().texto));
        QCOMPARE(r, ResultadoMedicacion::Guardado);
        retiene.Commit();
        vista->Ejecutar(QStringLiteral("COMMIT"));
        QCOMPARE(Fila("SELECT GROUP_CONCAT(CONCAT(MI.C_INTERNACION, ':', M.C_MONODROGA, ':', M.Q_DOSIS) ORDER BY "
                      "MI.C_INTERNACION, M.C_MEDICACION) FROM MEDICACION AS M INNER JOIN MEDICACIONXINTERNACION AS MI "
                      "ON MI.C_MEDICACION = M.C_MEDICACION"),
                 QStringLiteral("100:1:2.00,101:1:1.00,101:2:1.00"));
    }

    // Every entry takes the entries' key row, which every other
    // workstation's entry waits for. The first a workstation saves after it
    // starts holds it no longer than its next one: the key row with its key
    // and the duplicate test, the entry's two inserts, the COMMIT; its writes
    // are made ready before the row is asked for (corrections:
    // correccionBajoClave). Each save leaves its entry as typed.
    void primeraEntradaBajoClave()
    {
        prueba::GuionMensajes guion;
        QList<qint64> bajoClave;
        {
            prueba::PrimerGuardado primero(*m_base, prueba::PrimerGuardado::Via::Conexion,
                                           {QStringLiteral("medicacion")});
            QVERIFY(primero.listo());
            Conexion &con = primero.conexion();
            for (int i = 0; i < 2; ++i) {
                ResultadoMedicacion r = ResultadoMedicacion::Fallo;
                primero.Medido([&] {
                    EjecutarGuardado(con, [&] {
                        r = InsertarMedicacion(con, VarianteMedicacion::Internacion, 100,
                                               Mono(1 + i, "2024-03-02", i == 0 ? "10:30" : "11:00"));
                        return r == ResultadoMedicacion::Guardado;
                    });
                });
                QCOMPARE(r, ResultadoMedicacion::Guardado);
            }
            bajoClave = primero.bajoClave();
        }
        QVERIFY2(guion.cantidad() == 0, qPrintable(guion.ultimo().texto));
        QCOMPARE(Fila("SELECT GROUP_CONCAT(CONCAT(MI.C_INTERNACION, ':', M.C_MONODROGA, ':', M.Q_DOSIS) ORDER BY "
                      "MI.C_INTERNACION, M.C_MEDICACION) FROM MEDICACION AS M INNER JOIN MEDICACIONXINTERNACION AS MI "
                      "ON MI.C_MEDICACION = M.C_MEDICACION"),
                 QStringLiteral("100:1:1.00,100:2:1.00"));
        PRIMERO_NO_MAS_QUE_SEGUNDO(bajoClave, 4);
    }

    // The keyboard alone records an entry: Tab reaches each search button in
    // the order the window shows its fields, and Space runs the search.
    void teclado()
    {
        prueba::GuionMensajes guion;
        EditorMedicacion *e = AbrirEditor(VarianteMedicacion::Internacion);
        QVERIFY(e);
        QTRY_COMPARE(QApplication::focusWidget(),
                     e->CboDescripcion->focusProxy() ? e->CboDescripcion->focusProxy() : e->CboDescripcion);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("IBU"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(e->CmdBusca[1]));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        // The search opens its list; Enter in the list takes the match.
        QTRY_VERIFY(e->CboDescripcion->view()->isVisible());
        QTest::keyClick(e->CboDescripcion->view(), Qt::Key_Return);
        QCOMPARE(e->CboDescripcion->Text(), QStringLiteral("IBUPROFENO"));
        QCOMPARE(e->CboForma->Text(), QStringLiteral("COMPRIMIDO"));
        // The medicine's search button comes right after its name.
        e->CboDescripcion->setText(QString());
        e->CboNombre->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(e->CmdBusca[2]));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(e->CboPresentacion));
        QVERIFY2(guion.cantidad() == 0, qPrintable(guion.textos().join('/')));
    }

    // Settings of the three windows, opened by name on their parents.
    void ventanas_data()
    {
        QTest::addColumn<int>("variante");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("dosis");
        QTest::newRow("internacion") << int(VarianteMedicacion::Internacion) << "frmPrestacionesIntMedic"
                                     << "Medicamentos en Internación"
                                     << "Cantidad:";
        QTest::newRow("psiquiatria") << int(VarianteMedicacion::InternacionPsi) << "frmPsiquiatriaIntMedic"
                                     << "Medicamentos en Internación de Psiquiatría"
                                     << "Dosis (mg):";
        QTest::newRow("ambulatorio") << int(VarianteMedicacion::AmbulatorioPsi) << "frmPsiquiatriaAmbMedic"
                                     << "Medicamentos en Ambulatorio"
                                     << "Dosis (mg):";
    }
    void ventanas()
    {
        QFETCH(int, variante);
        QFETCH(QString, nombre);
        QFETCH(QString, caption);
        QFETCH(QString, dosis);
        QVERIFY(VentanaRegistrada(nombre));
        EditorMedicacion *e = AbrirEditor(VarianteMedicacion(variante));
        QVERIFY(e);
        QCOMPARE(e->objectName(), nombre);
        QCOMPARE(e->Caption(), caption);
        QCOMPARE(e->lblCantidad->text(), dosis);
        QVERIFY(!Formulario<PadrePrueba>().isEnabled());
        QCOMPARE(e->txtFecha2->Text(), QStringLiteral("__/__/____"));
        QCOMPARE(e->txtHora->Text(), QStringLiteral("00:00"));
        // Only the hospitalisation's editor holds the hidden "Busqueda", which
        // opens the medicine catalogue's search on top and leaves it enabled.
        auto *busqueda = e->findChild<QPushButton *>(QStringLiteral("CmdBuscar"));
        QCOMPARE(busqueda != nullptr, variante == int(VarianteMedicacion::Internacion));
        if (!busqueda)
            return;
        QCOMPARE(busqueda->text(), QStringLiteral("Busqueda"));
        QVERIFY(busqueda->isHidden());
        busqueda->click();
        prueba::Vaciar();
        frmMedicamentosBusqueda *b = FormularioExistente<frmMedicamentosBusqueda>();
        QVERIFY(b && !b->Cerrada() && b->isVisible());
        QVERIFY(e->isEnabled());
        QVERIFY(b->Unload());
        QVERIFY(e->isEnabled() && !e->Cerrada());
    }

    // Lookups: a single description match fills its lists; forms without a
    // medicine; no form rows; a code beyond 16 bits; hostile text; names
    // listed once per active presentation.
    void busquedas()
    {
        prueba::GuionMensajes guion;
        EditorMedicacion *e = AbrirEditor(VarianteMedicacion::Internacion);
        QVERIFY(e);
        ElegirMonodroga(e, "PARA");
        QCOMPARE(Items(e->CboDescripcion), QStringLiteral("PARACETAMOL|PARALELO"));
        e->CboDescripcion->setText(QStringLiteral("PARAC"));
        e->CmdBusca_Click(1);
        e->CboDescripcion->hidePopup();
        QCOMPARE(e->CboDescripcion->ListIndex(), 0);
        QCOMPARE(Items(e->CboForma), QStringLiteral("JARABE|COMPRIMIDO"));
        QCOMPARE(Items(e->CboConcentracion), QStringLiteral("120 - ml|500 - mg"));
        QCOMPARE(Items(e->CboTipUnidad), QStringLiteral("FRASCO|UNIDAD"));
        QCOMPARE(e->CboForma->ListIndex(), -1);

        // One form row, no medicine contains it: the form only.
        ElegirMonodroga(e, "IBU");
        QCOMPARE(Items(e->CboForma), QStringLiteral("COMPRIMIDO"));
        QCOMPARE(e->CboForma->ListIndex(), 0);
        QCOMPARE(e->CboConcentracion->ListCount(), 0);

        // One form row with a medicine, code 40000: all three chosen.
        ElegirMonodroga(e, "MONO");
        QCOMPARE(e->CboDescripcion->ItemData(0), 40000);
        QCOMPARE(e->CboConcentracion->Text(), QStringLiteral("5 - mg"));
        QCOMPARE(e->CboTipUnidad->Text(), QStringLiteral("UNIDAD"));
        QCOMPARE(e->CboForma->Text(), QStringLiteral("COMPRIMIDO"));

        // No form rows: the message and four empty lists.
        guion.limpiar();
        ElegirMonodroga(e, "SIN");
        QCOMPARE(guion.textos(), QStringList{QStringLiteral(" La monodroga no existe en el Nomenclador")});
        QCOMPARE(guion.ultimo().titulo, QStringLiteral("DATO NO EXISTE "));
        for (Combo *c : {e->CboDescripcion, e->CboForma, e->CboConcentracion, e->CboTipUnidad})
            QCOMPARE(c->ListCount(), 0);

        // Quotes and wildcards match themselves.
        guion.limpiar();
        ElegirMonodroga(e, "AMOXI'C_%!");
        QCOMPARE(Items(e->CboDescripcion), QStringLiteral("AMOXI'C_%!LINA"));
        e->CboDescripcion->setText(QString());
        ElegirMedicamento(e, "O'BRIEN_%", "UNICA");
        QCOMPARE(Items(e->CboNombre), QStringLiteral("O'BRIEN_%"));
        QCOMPARE(e->ClavesPresentacion().value(0).second, QStringLiteral("12"));
        QVERIFY2(guion.cantidad() == 0, qPrintable(guion.textos().join('/')));

        // A name listed once per active presentation; its presentations only.
        e->CboNombre->setText(QString());
        e->CboNombre->setText(QStringLiteral("TAF"));
        e->CmdBusca_Click(2);
        e->CboNombre->hidePopup();
        QCOMPARE(Items(e->CboNombre), QStringLiteral("TAFIROL|TAFIROL|TAFIROL FORTE"));
        e->CboNombre->setListIndex(2);
        QCOMPARE(Items(e->CboPresentacion), QStringLiteral("10 COMP"));
        QCOMPARE(e->CboPresentacion->ListIndex(), 0);
        e->CboNombre->setListIndex(0);
        QCOMPARE(Items(e->CboPresentacion), QStringLiteral("10 COMP|20 COMP"));
        QCOMPARE(e->ClavesPresentacion().value(1), qMakePair(1, QStringLiteral("0012346")));
    }

    // The medicine search opens the name list in the psychiatric editors,
    // with several names found or one; the stay's editor opens none. An empty
    // list has nothing to drop down.
    // The monodrugs whose code begins with the digits typed, in code order:
    // a whole code, a beginning shared by a longer code, one led by a zero
    // (no code is written so), nothing typed (every one), and a text that is
    // no number, which begins no code.
    void monodrogaPorCodigo_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("monodrogas");
        QTest::newRow("whole code") << "2"
                                    << "2";
        QTest::newRow("beginning of a longer one") << "4"
                                                   << "40000";
        QTest::newRow("led by a zero") << "04"
                                       << "";
        QTest::newRow("nothing typed") << ""
                                       << "1,2,3,5,6,7,40000";
        QTest::newRow("not a number") << "4%"
                                      << "";
        QTest::newRow("past every code") << "400001"
                                         << "";
    }
    void monodrogaPorCodigo()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, monodrogas);
        EditorMedicacion *e = AbrirEditor(VarianteMedicacion::Internacion);
        QVERIFY(e);
        prueba::GuionMensajes guion;
        e->cboCodigo->setText(codigo);
        e->ArmarCombo(0);
        e->CboDescripcion->hidePopup();
        QStringList claves;
        for (int i = 0; i < e->CboDescripcion->ListCount(); ++i)
            claves << QString::number(e->CboDescripcion->ItemData(i));
        QCOMPARE(claves.join(QLatin1Char(',')), monodrogas);
        QCOMPARE(guion.textos(), QStringList());
    }

    void listaDeNombres_data()
    {
        QTest::addColumn<int>("variante");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<bool>("lista");
        const std::pair<const char *, VarianteMedicacion> variantes[] = {
            {"internacion", VarianteMedicacion::Internacion},
            {"internacion psi", VarianteMedicacion::InternacionPsi},
            {"ambulatorio psi", VarianteMedicacion::AmbulatorioPsi}};
        for (const auto &[texto, v] : variantes)
            for (const char *nombre : {"TAF", "O'BRIEN", "NINGUNO"})
                QTest::addRow("%s %s", texto, nombre)
                    << int(v) << QString::fromLatin1(nombre)
                    << (v != VarianteMedicacion::Internacion && qstrcmp(nombre, "NINGUNO") != 0);
    }
    void listaDeNombres()
    {
        QFETCH(int, variante);
        QFETCH(QString, nombre);
        QFETCH(bool, lista);
        prueba::GuionMensajes guion;
        EditorMedicacion *e = AbrirEditor(VarianteMedicacion(variante));
        QVERIFY(e);
        e->CboNombre->setText(nombre);
        e->CmdBusca[2]->click();
        QCoreApplication::processEvents();
        const bool abierta = e->CboNombre->view()->isVisible();
        e->CboNombre->hidePopup();
        QCOMPARE(abierta, lista);
    }

    // The rules that keep the two ways apart, and the dose keys.
    void habilitacion()
    {
        EditorMedicacion *e = AbrirEditor(VarianteMedicacion::Internacion);
        QVERIFY(e);
        e->CboDescripcion->setText(QStringLiteral("P"));
        QVERIFY(!e->CboNombre->isEnabled() && !e->CboPresentacion->isEnabled() && !e->CmdBusca[2]->isEnabled());
        QCOMPARE(ColorTexto(e->laber3), qint64(0x80000012));
        e->CboDescripcion->setText(QString());
        QVERIFY(e->CboNombre->isEnabled() && e->CboPresentacion->isEnabled() && e->CmdBusca[2]->isEnabled());
        QCOMPARE(ColorTexto(e->laber3), vbResaltado);
        e->CboNombre->setText(QStringLiteral("T"));
        for (QWidget *w : std::initializer_list<QWidget *>{e->CboDescripcion, e->CboForma, e->CboConcentracion,
                                                           e->CboTipUnidad, e->CmdBusca[1]})
            QVERIFY(!w->isEnabled());
        e->CboNombre->setText(QString());
        QVERIFY(e->CboDescripcion->isEnabled() && e->CboForma->isEnabled() && e->CmdBusca[1]->isEnabled());

        // In "Editar" an emptied name leaves the monodrug part locked.
        e->strAccion = QStringLiteral("Editar");
        e->CboNombre->setText(QStringLiteral("T"));
        e->CboNombre->setText(QString());
        QVERIFY(!e->CboDescripcion->isEnabled());

        // Dose keys, typed at the end of what is there.
        const QList<QPair<QString, QString>> teclas{{"1234", "123"}, {"123.", "123."}, {"12.345", "12.34"},
                                                    {"1..2", "1.2"}, {"a1,b2", "12"},  {".5", ".5"}};
        for (const auto &[tecleado, queda] : teclas) {
            e->TxtCantidad->setText(QString());
            e->TxtCantidad->setFocus();
            QTest::keyClicks(e->TxtCantidad, tecleado);
            QCOMPARE(e->TxtCantidad->Text(), queda);
        }
        QTest::keyClick(e->TxtCantidad, Qt::Key_Backspace);
        QCOMPARE(e->TxtCantidad->Text(), QStringLiteral("."));
    }

    // Inpatient saves: rows, grid rebuilds and refusals, fields kept.
    void guardarInternacion_data()
    {
        QTest::addColumn<QString>("droga"); // "m:<description>" or "c:<name>/<presentation>"
        QTest::addColumn<QString>("fecha");
        QTest::addColumn<QString>("hora");
        QTest::addColumn<QString>("mensaje"); // empty: saved
        QTest::addColumn<QString>("fila");
        const QString fila = "SELECT C_MONODROGA, NI_CODPRESTA, VCH_CODPRESTACION, D_POTENCIAS, "
                             "c_unidad_potencia_med, c_forma_med, c_tipo_unidad_med FROM MEDICACION";
        QTest::newRow("con concentracion") << "m:MONO"
                                           << "02/03/2024"
                                           << "10:30"
                                           << ""
                                           << "40000|<nulo>|<nulo>|5|20|10|30";
        QTest::newRow("sin concentracion") << "m:IBU"
                                           << "02/03/2024"
                                           << "10:30"
                                           << ""
                                           << "2|<nulo>|<nulo>|1|1|10|1";
        QTest::newRow("medicamento con ceros") << "c:TAFIROL/10 COMP"
                                               << "02/03/2024"
                                               << "10:30"
                                               << ""
                                               << "<nulo>|1|0012345|<nulo>|<nulo>|<nulo>|<nulo>";
        QTest::newRow("minuto de ingreso") << "m:IBU"
                                           << "01/03/2024"
                                           << "10:00"
                                           << ""
                                           << "2|<nulo>|<nulo>|1|1|10|1";
        QTest::newRow("minuto antes") << "m:IBU"
                                      << "01/03/2024"
                                      << "09:59"
                                      << "la Fecha de Práctica no Puede ser menor a la de Ingreso de la Internación."
                                      << "<ninguna>";
        QTest::newRow("minuto de egreso") << "m:IBU"
                                          << "05/03/2024"
                                          << "18:00"
                                          << ""
                                          << "2|<nulo>|<nulo>|1|1|10|1";
        QTest::newRow("minuto despues") << "m:IBU"
                                        << "05/03/2024"
                                        << "18:01"
                                        << "la Fecha de Práctica no Puede ser Mayor a la de Egreso de la Internación."
                                        << "<ninguna>";
        QTest::newRow("24:00") << "m:IBU"
                               << "02/03/2024"
                               << "24:00"
                               << "El Formato para la hora es HH:MM, y la hora no debe ser mayor a 24"
                               << "<ninguna>";
        QTest::newRow("10:60") << "m:IBU"
                               << "02/03/2024"
                               << "10:60"
                               << "El Formato para la hora es HH:MM, y los minutos no deben ser mayor a 60"
                               << "<ninguna>";
        QTest::newRow("fecha imposible") << "m:IBU"
                                         << "31/02/2024"
                                         << "10:00"
                                         << "Fecha Inválida."
                                         << "<ninguna>";
    }
    void guardarInternacion()
    {
        QFETCH(QString, droga);
        QFETCH(QString, fecha);
        QFETCH(QString, hora);
        QFETCH(QString, mensaje);
        QFETCH(QString, fila);
        prueba::GuionMensajes guion;
        EditorMedicacion *e = AbrirEditor(VarianteMedicacion::Internacion);
        QVERIFY(e);
        if (droga.startsWith("m:"))
            ElegirMonodroga(e, droga.mid(2));
        else
            ElegirMedicamento(e, droga.mid(2).section('/', 0, 0), droga.mid(2).section('/', 1));
        Completar(e, "2.5", fecha, hora);
        guion.limpiar();
        e->cmdAceptar->click();
        QCOMPARE(guion.textos().join('/'), mensaje);
        QCOMPARE(Fila("SELECT C_MONODROGA, NI_CODPRESTA, VCH_CODPRESTACION, D_POTENCIAS, c_unidad_potencia_med, "
                      "c_forma_med, c_tipo_unidad_med FROM MEDICACION"),
                 fila);
        PadrePrueba &p = Formulario<PadrePrueba>();
        if (mensaje.isEmpty()) {
            QCOMPARE(Fila("SELECT C_INTERNACION, Q_DOSIS FROM MEDICACIONXINTERNACION MI JOIN MEDICACION M "
                          "ON M.C_MEDICACION = MI.C_MEDICACION"),
                     QStringLiteral("100|2.50"));
            QCOMPARE(p.reconstrucciones, 1);
            // Cleared for the next entry, still open in "Nuevo".
            QCOMPARE(e->TxtCantidad->Text(), QString());
            QCOMPARE(e->txtFecha2->Text(), QStringLiteral("__/__/____"));
            QVERIFY(e->isVisible());
        } else {
            QCOMPARE(p.reconstrucciones, 0);
            QCOMPARE(e->TxtCantidad->Text(), QStringLiteral("2.5"));
        }
    }

    // Same drug and moment in the stay, then in another stay; a lone "."
    // dose; closing: the parent back enabled, its mode per its rule.
    void duplicadoYCierre()
    {
        prueba::GuionMensajes guion;
        EditorMedicacion *e = AbrirEditor(VarianteMedicacion::Internacion);
        QVERIFY(e);
        for (int vez = 0; vez < 2; ++vez) {
            ElegirMedicamento(e, "TAFIROL", "10 COMP");
            Completar(e, "1", "02/03/2024", "10:30");
            e->cmdAceptar->click();
        }
        QCOMPARE(guion.textos(), QStringList{QStringLiteral("Ya existe la Monodroga o el Medicamento")});
        QCOMPARE(e->CboPresentacion->Text(), QStringLiteral("10 COMP"));
        Formulario<PadrePrueba>().clave = 101;
        Formulario<PadrePrueba>().fin = QDateTime();
        guion.limpiar();
        e->cmdAceptar->click();
        QVERIFY2(guion.cantidad() == 0, qPrintable(guion.textos().join('/')));
        QCOMPARE(Fila("SELECT COUNT(*) FROM MEDICACIONXINTERNACION WHERE C_INTERNACION = 101"), QStringLiteral("1"));

        ElegirMonodroga(e, "IBU");
        Completar(e, ".", "02/03/2024", "10:30");
        e->cmdAceptar->click();
        QVERIFY(guion.ultimo().texto.startsWith(QStringLiteral("La dosis debe ser")));

        PadrePrueba &p = Formulario<PadrePrueba>();
        p.strAccion = QStringLiteral("Consultar");
        e->cmdCancelar->click();
        prueba::Vaciar();
        QVERIFY(p.isEnabled());
        QCOMPARE(p.cierres, 1);
        QVERIFY(p.guardoAlCerrar);
        QCOMPARE(p.strAccion, QStringLiteral("Consultar"));
    }

    // A stay's medication entry edited (its hour 10:30 typed as 09:00), its
    // COMMIT cut and its fate left unknown. Then, by case: that fate is learnt
    // by the editor's next save, or by a save of another window first, or the
    // editor is closed and opened again on the entry; another workstation may
    // change the dose to 4 meanwhile. The clerk types 09:30 and accepts. The
    // fate is told once, first; the editor's own stored 09:00 never refuses
    // the 09:30, another workstation's dose does unless the editor was opened
    // again after it (it shows it then). The stay's other entry never changes.
    void internacionTrasDestinoAprendido_data()
    {
        QTest::addColumn<bool>("llego");
        QTest::addColumn<bool>("otraVentana");
        QTest::addColumn<bool>("reabrir");
        QTest::addColumn<bool>("otroPuesto"); // the dose set to 4
        QTest::addColumn<QString>("queda");   // dose|hour
        QTest::addColumn<QStringList>("cajas");
        const QString guardado = QStringLiteral("Los datos del guardado anterior, que se estaban guardando cuando se "
                                                "perdió la conexión con el servidor, quedaron guardados.");
        const QString noGuardado = QStringLiteral("Los datos del guardado anterior, que se estaban guardando cuando "
                                                  "se perdió la conexión con el servidor, no quedaron guardados.");
        const QString modificado = MensajeRegistroModificado();
        QTest::newRow("aprendido por el editor")
            << true << false << false << false << "2.00|09:30" << QStringList{guardado};
        QTest::newRow("aprendido por otra ventana") << true << true << false << false << "2.00|09:30" << QStringList();
        QTest::newRow("aprendido por otra ventana, otro puesto")
            << true << true << false << true << "4.00|09:00" << QStringList{modificado};
        QTest::newRow("no guardado, otro puesto")
            << false << false << false << true << "4.00|10:30" << QStringList{noGuardado, modificado};
        QTest::newRow("reabierto tras otro puesto")
            << true << false << true << true << "4.00|09:30" << QStringList{guardado};
    }
    void internacionTrasDestinoAprendido()
    {
        QFETCH(bool, llego);
        QFETCH(bool, otraVentana);
        QFETCH(bool, reabrir);
        QFETCH(bool, otroPuesto);
        QFETCH(QString, queda);
        QFETCH(QStringList, cajas);
        prueba::SoltarDestinoPendiente(*m_base);
        qint32 a = 0, b = 0;
        QCOMPARE(Insertar(VarianteMedicacion::Internacion, 100, Mono500(), &a), ResultadoMedicacion::Guardado);
        QCOMPARE(Insertar(VarianteMedicacion::Internacion, 100, Mono(1, "2024-03-02", "11:00"), &b),
                 ResultadoMedicacion::Guardado);
        const QString fila = QStringLiteral("SELECT Q_DOSIS, D_HORA_MEDICACION FROM MEDICACION WHERE C_MEDICACION = ?");
        const QString otra = Fila(QStringLiteral("SELECT * FROM MEDICACION WHERE C_MEDICACION = ?"), {b});
        prueba::EnRelevo enRelevo(*m_base, QStringLiteral("VRDRED"));
        prueba::GuionMensajes guion;
        EditorMedicacion *e = AbrirEditor(VarianteMedicacion::Internacion, "Editar", a);
        QVERIFY(e);
        e->txtHora->setText(QStringLiteral("09:00"));
        const QString incierto = prueba::DejarDestinoIncierto(
            guion, enRelevo.relevo, [e] { e->cmdAceptar->click(); }, llego);
        QVERIFY2(incierto.isEmpty(), qPrintable(incierto));
        QVERIFY(Editor(VarianteMedicacion::Internacion) == e);
        if (otraVentana) {
            const QString aprendido = prueba::AprendidoEnOtraVentana(*m_base, guion);
            QVERIFY2(aprendido.isEmpty(), qPrintable(aprendido));
        }
        if (reabrir) {
            e->cmdCancelar->click();
            prueba::Vaciar();
            QVERIFY(!Editor(VarianteMedicacion::Internacion));
        }
        if (otroPuesto)
            QVERIFY(m_base->ejecutarSql(
                QStringLiteral("UPDATE MEDICACION SET Q_DOSIS = 4 WHERE C_MEDICACION = %1").arg(a)));
        if (reabrir) {
            e = AbrirEditor(VarianteMedicacion::Internacion, "Editar", a);
            QVERIFY(e);
            QCOMPARE(e->txtHora->Text(), QStringLiteral("09:00"));
        }
        e->txtHora->setText(QStringLiteral("09:30"));
        e->cmdAceptar->click();
        prueba::Vaciar();
        const QStringList vistas = guion.textos();
        const QString caso = Fila(fila, {a}) + QStringLiteral(": ") + vistas.join(QStringLiteral(" / "));
        QVERIFY2(prueba::CajasComienzan(vistas, cajas), qPrintable(caso));
        QVERIFY2(Fila(fila, {a}) == queda, qPrintable(caso));
        QCOMPARE(Fila(QStringLiteral("SELECT * FROM MEDICACION WHERE C_MEDICACION = ?"), {b}), otra);
    }

    // Editar reads the stored entry by key and selects its items.
    void editar()
    {
        qint32 a = 0, b = 0, c = 0;
        QCOMPARE(Insertar(VarianteMedicacion::Internacion, 100, Mono500(), &a), ResultadoMedicacion::Guardado);
        QCOMPARE(Insertar(VarianteMedicacion::Internacion, 100, Mono(1, "2024-03-02", "11:00"), &b),
                 ResultadoMedicacion::Guardado);
        QCOMPARE(Insertar(VarianteMedicacion::Internacion, 100, Med(1, "0012346", "2024-03-03", "08:00"), &c),
                 ResultadoMedicacion::Guardado);
        prueba::GuionMensajes guion;

        // Dose only: saved, closed, the parent's grid rebuilt and mode set.
        EditorMedicacion *e = AbrirEditor(VarianteMedicacion::Internacion, "Editar", a);
        QVERIFY(e);
        QCOMPARE(e->CboDescripcion->Text(), QStringLiteral("PARACETAMOL"));
        QCOMPARE(e->CboConcentracion->Text(), QStringLiteral("500 - mg"));
        QCOMPARE(e->CboForma->Text(), QStringLiteral("COMPRIMIDO"));
        QCOMPARE(e->CboTipUnidad->Text(), QStringLiteral("UNIDAD"));
        QCOMPARE(e->txtFecha2->Text(), QStringLiteral("02/03/2024"));
        QCOMPARE(e->txtHora->Text(), QStringLiteral("10:30"));
        e->TxtCantidad->setText(QStringLiteral("7"));
        e->cmdAceptar->click();
        prueba::Vaciar();
        QVERIFY2(guion.cantidad() == 0, qPrintable(guion.textos().join('/')));
        QVERIFY(!Editor(VarianteMedicacion::Internacion));
        QCOMPARE(Fila("SELECT Q_DOSIS, D_POTENCIAS, c_forma_med FROM MEDICACION WHERE C_MEDICACION = ?", {a}),
                 QStringLiteral("7.00|500|10"));
        PadrePrueba &p = Formulario<PadrePrueba>();
        QCOMPARE(p.reconstrucciones, 1);
        QCOMPARE(p.strAccion, QStringLiteral("Editando Relaciones"));

        // A plan's entry (no potency, unit, form or unit type): a dose-only
        // correction writes the dose alone; what the editor shows by itself
        // (the monodrug's only form) stays NULL as stored.
        qint32 plan = 0;
        EntradaMedicacion sinClasificar = Mono(2, "2024-03-04", "09:00", "3");
        sinClasificar.potencia.reset();
        sinClasificar.unidadPotencia.reset();
        sinClasificar.forma.reset();
        sinClasificar.tipoUnidad.reset();
        QCOMPARE(Insertar(VarianteMedicacion::Internacion, 100, sinClasificar, &plan), ResultadoMedicacion::Guardado);
        e = AbrirEditor(VarianteMedicacion::Internacion, "Editar", plan);
        QVERIFY(e);
        QCOMPARE(e->CboForma->Text(), QStringLiteral("COMPRIMIDO"));
        e->TxtCantidad->setText(QStringLiteral("4.5"));
        e->cmdAceptar->click();
        prueba::Vaciar();
        QVERIFY2(guion.cantidad() == 0, qPrintable(guion.textos().join('/')));
        QCOMPARE(Fila("SELECT Q_DOSIS, D_POTENCIAS, c_unidad_potencia_med, c_forma_med, c_tipo_unidad_med "
                      "FROM MEDICACION WHERE C_MEDICACION = ?",
                      {plan}),
                 QStringLiteral("4.50|<nulo>|<nulo>|<nulo>|<nulo>"));
        // A form the clerk picks, even the one shown, is written; the rest
        // keeps its NULL.
        e = AbrirEditor(VarianteMedicacion::Internacion, "Editar", plan);
        QVERIFY(e);
        e->CboForma->setListIndex(0);
        Q_EMIT e->CboForma->activated(0);
        e->cmdAceptar->click();
        prueba::Vaciar();
        QVERIFY2(guion.cantidad() == 0, qPrintable(guion.textos().join('/')));
        QCOMPARE(Fila("SELECT Q_DOSIS, D_POTENCIAS, c_unidad_potencia_med, c_forma_med, c_tipo_unidad_med "
                      "FROM MEDICACION WHERE C_MEDICACION = ?",
                      {plan}),
                 QStringLiteral("4.50|<nulo>|<nulo>|10|<nulo>"));
        p.reconstrucciones = 0;

        // Onto another entry's drug and moment: refused, nothing changed, open.
        e = AbrirEditor(VarianteMedicacion::Internacion, "Editar", a);
        QVERIFY(e);
        e->txtHora->setText(QStringLiteral("11:00"));
        e->cmdAceptar->click();
        QCOMPARE(guion.ultimo().texto, QStringLiteral("Ya se cargo  UNA MONODROGA con esos datos "));
        QCOMPARE(guion.ultimo().titulo, QStringLiteral("Dato Duplicado"));
        QVERIFY(Editor(VarianteMedicacion::Internacion));
        QCOMPARE(Fila("SELECT D_HORA_MEDICACION FROM MEDICACION WHERE C_MEDICACION = ?", {a}), QStringLiteral("10:30"));
        e->cmdCancelar->click();
        prueba::Vaciar();

        // The medicine entry opens on its own presentation (the second of its name).
        e = AbrirEditor(VarianteMedicacion::Internacion, "Editar", c);
        QVERIFY(e);
        QCOMPARE(e->CboNombre->Text(), QStringLiteral("TAFIROL"));
        QCOMPARE(e->CboPresentacion->Text(), QStringLiteral("20 COMP"));
        QVERIFY(!e->CboDescripcion->isEnabled());
        e->cmdCancelar->click();
        prueba::Vaciar();

        // A monodrug switched to a medicine.
        e = AbrirEditor(VarianteMedicacion::Internacion, "Editar", b);
        QVERIFY(e);
        e->CboDescripcion->setText(QString());
        e->CboForma->Clear();
        ElegirMedicamento(e, "JARABIN", "100 ML");
        guion.limpiar();
        e->cmdAceptar->click();
        prueba::Vaciar();
        QVERIFY2(guion.cantidad() == 0, qPrintable(guion.textos().join('/')));
        QCOMPARE(Fila("SELECT C_MONODROGA, NI_CODPRESTA, VCH_CODPRESTACION, N_TIPOMEDICACION, D_POTENCIAS, "
                      "c_forma_med FROM MEDICACION WHERE C_MEDICACION = ?",
                      {b}),
                 QStringLiteral("<nulo>|2|77|1|<nulo>|<nulo>"));

        // Deleted meanwhile: a message, nothing written; nothing is left to
        // edit, so the editor closes and the record's list is read again.
        e = AbrirEditor(VarianteMedicacion::Internacion, "Editar", c);
        QVERIFY(e);
        QVERIFY(m_base->ejecutarSql(QStringLiteral("DELETE FROM MEDICACION WHERE C_MEDICACION = %1").arg(c)));
        e->TxtCantidad->setText(QStringLiteral("9"));
        const int lecturas = Formulario<PadrePrueba>().reconstrucciones;
        e->cmdAceptar->click();
        prueba::Vaciar();
        QCOMPARE(guion.ultimo().texto, MensajeRegistroEliminado());
        QVERIFY(!Editor(VarianteMedicacion::Internacion));
        QCOMPARE(Formulario<PadrePrueba>().reconstrucciones, lecturas + 1);
        QCOMPARE(Fila("SELECT COUNT(*) FROM MEDICACION WHERE C_MEDICACION = ?", {c}), QStringLiteral("0"));
    }

    // Psychiatric stay: its link table, a medicine after a mixed name
    // search, "24:00" made "00:00", and the discharge controls given back
    // after a save and however the editor closes.
    void psiquiatriaInternacion()
    {
        prueba::GuionMensajes guion;
        EditorMedicacion *e = AbrirEditor(VarianteMedicacion::InternacionPsi);
        QVERIFY(e);
        PadrePrueba &p = Formulario<PadrePrueba>();
        for (QPushButton *b : p.egreso)
            b->setEnabled(false);
        // Every active medicine listed; the one chosen keeps its own pair.
        e->CboNombre->setText(QString());
        e->CmdBusca_Click(2);
        e->CboNombre->hidePopup();
        QVERIFY(e->CboNombre->ListCount() > 3);
        for (int i = 0; i < e->CboNombre->ListCount(); ++i)
            if (e->CboNombre->List(i) == QLatin1String("JARABIN"))
                e->CboNombre->setListIndex(i);
        QCOMPARE(e->CboPresentacion->Text(), QStringLiteral("100 ML"));
        Completar(e, "5", "01/03/2024", "24:00");
        e->cmdAceptar->click();
        QCOMPARE(e->txtHora->Text(), QStringLiteral("00:00"));
        QCOMPARE(guion.cantidad(), 0);
        // Midnight of the admission day comes before the admission hour.
        e->cmdAceptar->click();
        QCOMPARE(guion.ultimo().texto,
                 QStringLiteral(
                     "la Fecha de Suministro de Monodroga no Puede ser menor a la de Ingreso de la Internación."));
        e->txtHora->setText(QStringLiteral("10:00"));
        guion.limpiar();
        e->cmdAceptar->click();
        QVERIFY2(guion.cantidad() == 0, qPrintable(guion.textos().join('/')));
        QCOMPARE(Fila("SELECT MI.C_INTERNACION, M.NI_CODPRESTA, M.VCH_CODPRESTACION FROM MEDICACIONXINTERNACIONPSI MI "
                      "JOIN MEDICACION M ON M.C_MEDICACION = MI.C_MEDICACION"),
                 QStringLiteral("200|2|77"));
        for (QPushButton *b : p.egreso)
            QVERIFY(b->isEnabledTo(&p));
        // The close box gives them back too, and sets the stay's mode.
        for (QPushButton *b : p.egreso)
            b->setEnabled(false);
        p.strAccion = QStringLiteral("Nuevo");
        e->close();
        prueba::Vaciar();
        QVERIFY(!Editor(VarianteMedicacion::InternacionPsi));
        for (QPushButton *b : p.egreso)
            QVERIFY(b->isEnabledTo(&p));
        QCOMPARE(p.strAccion, QStringLiteral("Editar"));
        QVERIFY(p.isEnabled());
    }

    // Psychiatric episode: days within the treatment for new entries too,
    // the hour tested at Accept, the presentation required after a name.
    void psiquiatriaAmbulatorio()
    {
        prueba::GuionMensajes guion;
        EditorMedicacion *e = AbrirEditor(VarianteMedicacion::AmbulatorioPsi);
        QVERIFY(e);
        e->CboNombre->setText(QStringLiteral("TAFIROL"));
        Completar(e, "5", "02/03/2024", "10:00");
        e->cmdAceptar->click();
        QCOMPARE(guion.ultimo().texto, QStringLiteral("Debe completar la presentación del Medicamento "));
        e->CboNombre->setText(QString());
        ElegirMonodroga(e, "IBU");
        Completar(e, "5", "11/03/2024", "10:00");
        guion.limpiar();
        e->cmdAceptar->click();
        QCOMPARE(guion.textos(),
                 QStringList{QStringLiteral("La fecha de Medicacion no puede ser mayor a la fecha de Finalizacion!")});
        QCOMPARE(e->txtFecha2->Text(), QStringLiteral("__/__/____"));
        Completar(e, "5", "10/03/2024", "25:70");
        guion.limpiar();
        e->cmdAceptar->click();
        QCOMPARE(guion.textos(),
                 QStringList{QStringLiteral("El Formato para la hora es HH:MM, y la hora no debe ser mayor a 23")});
        QCOMPARE(Fila("SELECT COUNT(*) FROM MEDICACION"), QStringLiteral("0"));
        e->txtHora->setText(QStringLiteral("23:59"));
        guion.limpiar();
        e->cmdAceptar->click();
        QVERIFY2(guion.cantidad() == 0, qPrintable(guion.textos().join('/')));
        QCOMPARE(Fila("SELECT MI.C_AMBULATORIO, M.C_MONODROGA, M.F_FECHA_MEDICACION FROM MEDICACIONXAMBULATORIOPSI MI "
                      "JOIN MEDICACION M ON M.C_MEDICACION = MI.C_MEDICACION"),
                 QStringLiteral("300|2|10/03/2024"));
        // Leaving the date box tests the treatment's days as well.
        e->txtFecha2->setText(QStringLiteral("29/02/2024"));
        guion.limpiar();
        e->txtFecha2_LostFocus();
        QCOMPARE(guion.textos(),
                 QStringList{QStringLiteral("La Fecha del medicamento no puede ser menor a la Fecha de Ingreso ")});
        QCOMPARE(e->txtFecha2->Text(), QStringLiteral("__/__/____"));
    }
};

QTEST_MAIN(TestMedicacion)
#include "test_medicacion.moc"
