// What both kinds of stay share: the pieces of the stay base checked without
// a window (the order-number rule, the Aceptar checks, a date column from its
// box), and the runs both stay windows answer alike, one table over the two
// kinds. What a kind does its own way stays in its own program.

#include "beneficiaries/ventanasbeneficiarios.h"
#include "core/ui/cajamascara.h"
#include "core/ui/cajatexto.h"
#include "core/ui/combo.h"
#include "core/ui/ventanaspornombre.h"
#include "core/valores.h"
#include "services/inpatient/datosinternacion.h"
#include "services/inpatient/frmprestacionesinternacionabm.h"
#include "services/psych_inpatient/frmpsiquiatriainternacionabm.h"
#include "services/shared/reglaorden.h"
#include "services/stay/aceptarestadia.h"
#include "services/stay/datosestadia.h"
#include "tests/support/arranque.h"
#include "tests/support/basedeprueba.h"
#include "tests/support/guion.h"
#include "tests/support/registroservicio.h"
#include "tests/support/textostipeados.h"
#include "tests/support/ventanas.h"

#include <QMainWindow>
#include <QPushButton>
#include <QtTest>

using namespace vrd;
using vrd::prueba::Textos;

namespace {

// Beneficiaries 600000000001/00 and 600000000002/00, and stay 10 of provider
// 5 at point of care 1 in each kind's table.
const QString kBase =
    QStringLiteral("DELETE FROM INTERNACION; DELETE FROM INTERNACIONPSI; DELETE FROM AFILIADO;"
                   "DELETE FROM PERSONA; DELETE FROM BENEFICIO;") +
    prueba::kAfiliadosPerezYDangelo +
    QStringLiteral("INSERT INTO INTERNACION (c_internacion, id_red, c_prestador, c_boca_atencion, "
                   "id_modalidad_presta, id_beneficio, id_parentesco, n_nro_historia_clinica, "
                   "id_tipo_internacion, f_fecha_ingreso, d_hora_ingreso, d_hora_egreso, m_autopsia, "
                   "n_dias_uti, n_dias_uce, n_dias_piso, n_dias_guardia, n_activo) VALUES "
                   "(10, NULL, 5, 1, 1, '600000000001', '00', 55, 1, '2024-03-01', '08:00', '00:00', 0, 0, 0, "
                   "0, 0, 1);"
                   "INSERT INTO INTERNACIONPSI (c_internacion, id_red, c_prestador, c_boca_atencion, "
                   "id_modalidad_presta, id_beneficio, id_parentesco, n_nro_historia_clinica, "
                   "id_tipo_internacion, f_fecha_ingreso, d_hora_ingreso, d_hora_egreso, n_activo) VALUES "
                   "(10, NULL, 5, 1, 1, '600000000001', '00', 55, 5, '2024-03-01', '08:00', '00:00', 1)");

template <class F>
VentanaEstadia *Abrir()
{
    return prueba::AbrirRegistro<F>();
}

template <class F>
VentanaEstadia *Abierta()
{
    return FormularioExistente<F>();
}

template <class F>
VentanaEstadia &Instancia()
{
    return Formulario<F>();
}

// A kind of stay as these runs drive it.
struct Clase {
    VentanaEstadia *(*abrir)();
    VentanaEstadia *(*abierta)();
    VentanaEstadia &(*instancia)();
    const char *tipoInternacion; // one of the kind's stay types
    const char *tabulacion;      // the first six stops of the Tab order
};

const Clase kInternacion{Abrir<frmPrestacionesInternacionABM>, Abierta<frmPrestacionesInternacionABM>,
                         Instancia<frmPrestacionesInternacionABM>, "Quirurgica",
                         "qt_tabwidget_tabbar,cboBeneficio,TxtParentesco,cboSexo,TxtFechaAlt,CboApeNom"};
const Clase kPsiquiatria{Abrir<frmPsiquiatriaInternacionABM>, Abierta<frmPsiquiatriaInternacionABM>,
                         Instancia<frmPsiquiatriaInternacionABM>, "Hospital de Dia",
                         "qt_tabwidget_tabbar,flgMedicamentos,cboBeneficio,TxtParentesco,cboSexo,TxtFechaAlt"};

const Clase &DeClase(bool psiquiatria)
{
    return psiquiatria ? kPsiquiatria : kInternacion;
}

} // namespace

class TestEstadia : public QObject {
    Q_OBJECT

    std::unique_ptr<prueba::BaseDePrueba> m_base;
    QMainWindow m_principal;

    QString Valor(const QString &sql) const { return m_base->fila(sql).value(0).toString(); }

private Q_SLOTS:
    void initTestCase()
    {
        m_base = std::make_unique<prueba::BaseDePrueba>(QStringLiteral("estadia"), prueba::OpcionesBase{true});
        QVERIFY2(m_base->ok(), qPrintable(m_base->error()));
        QVERIFY(prueba::AbrirPrincipal(m_principal));
        RegistrarVentanasBeneficiarios();
        RegistrarVentanasInternacion();
        RegistrarVentanasInternacionPsi();
    }

    void init()
    {
        QVERIFY(m_base->ejecutarSql(kBase));
        prueba::ValoresDeUsuario1();
    }

    void cleanup()
    {
        CerrarTodasLasVentanas();
        prueba::Vaciar();
    }

    // ------------------------------------------------------------------
    // Both windows.

    // Without a provider assigned the window closes after its box, unless it
    // was handed a stored stay with the "_" of no provider chosen.
    void prestador_data()
    {
        QTest::addColumn<bool>("psiquiatria");
        QTest::addColumn<QString>("prestador");
        QTest::addColumn<qint64>("estadia");
        QTest::addColumn<bool>("queda");
        for (bool psi : {false, true}) {
            const char *k = psi ? "psi " : "int ";
            QTest::addRow("%sasignado", k) << psi << "5" << qint64(0) << true;
            QTest::addRow("%sguion", k) << psi << "_" << qint64(0) << false;
            QTest::addRow("%sguion con estadia", k) << psi << "_" << qint64(10) << true;
            QTest::addRow("%scero", k) << psi << "0" << qint64(0) << false;
        }
        QTest::newRow("int vacio con estadia") << false << "" << qint64(10) << false;
        QTest::newRow("psi cero con estadia") << true << "0" << qint64(10) << false;
    }
    void prestador()
    {
        QFETCH(bool, psiquiatria);
        QFETCH(QString, prestador);
        QFETCH(qint64, estadia);
        QFETCH(bool, queda);
        const Clase &k = DeClase(psiquiatria);
        FijarValor(&ValoresTrabajo::strPrestadorActual, prestador);
        prueba::GuionMensajes guion;
        VentanaEstadia &f = k.instancia();
        f.intCodInternacion = estadia;
        QVERIFY(f.Cargar());
        f.Show();
        QCoreApplication::processEvents();
        prueba::Vaciar();
        QCOMPARE(k.abierta() != nullptr, queda);
        QCOMPARE(guion.textos().count(QStringLiteral("Tiene que Asignar un Prestador")), queda ? 0 : 1);
        if (!queda)
            QCOMPARE(Valores().strPrestadorActual, QStringLiteral("_"));
        if (queda && prestador == QLatin1String("_"))
            QVERIFY(!f.cmdAceptar->isEnabled() && !f.CmdNuevo->isEnabled() && !f.cmdBuscar->isEnabled());
    }

    // Active, the window puts its tabs first in the Tab order, the fields of
    // the shown tab after them, then the rest in the order they stand.
    void tabulacion_data()
    {
        QTest::addColumn<bool>("psiquiatria");
        QTest::newRow("internación") << false;
        QTest::newRow("psiquiatría") << true;
    }
    void tabulacion()
    {
        QFETCH(bool, psiquiatria);
        VentanaEstadia *f = DeClase(psiquiatria).abrir();
        QVERIFY(f);
        QCOMPARE(prueba::CadenaTabulacion(f, 6).join(QLatin1Char(',')),
                 QString::fromUtf8(DeClase(psiquiatria).tabulacion));
    }

    // Whatever is typed as a new beneficiary's name is stored as typed by the
    // stay's save; the box holds no more than the column.
    void nombreComoSeEscribio_data()
    {
        QTest::addColumn<bool>("psiquiatria");
        QTest::addColumn<QString>("texto");
        for (bool psi : {false, true})
            for (const prueba::TextoTipeado &t : prueba::TextosTipeados(60))
                QTest::addRow("%s %s", psi ? "psi" : "int", t.nombre) << psi << t.texto;
    }
    void nombreComoSeEscribio()
    {
        QFETCH(bool, psiquiatria);
        QFETCH(QString, texto);
        const Clase &k = DeClase(psiquiatria);
        prueba::GuionMensajes guion;
        VentanaEstadia *f = k.abrir();
        QVERIFY(f);
        prueba::TipearAfiliado(*f, {"700000000009", "01", "F", "05/03/1990", texto, "DNI", "444"});
        f->txtFecIngreso->setText(QStringLiteral("05/03/2024"));
        f->txtHoraIng->setText(QStringLiteral("14:30"));
        f->txtHistCli->setText(QStringLiteral("77"));
        f->cboTipoInt->setText(QString::fromUtf8(k.tipoInternacion));
        f->cboHosp->setText(QStringLiteral("Especialista"));
        if (f->txtCUIT)
            f->txtCUIT->setText(QStringLiteral("20-12345678-6"));
        f->cmdAceptar_Click();
        QVERIFY2(guion.cantidad() == 0, qPrintable(Textos(guion)));
        QCOMPARE(f->intCodInternacion, qint64(11));
        QCOMPARE(Valor(QStringLiteral(
                     "SELECT P.apellido_nombre FROM AFILIADO A JOIN PERSONA P ON P.id_persona = A.id_persona "
                     "WHERE A.id_beneficio = '700000000009'")),
                 texto.left(60));
    }

    // ------------------------------------------------------------------
    // The stay base's pieces, without a window.

    // The order-number rule of both kinds of stay, without a database: only
    // modality 2 needs a number; "0" is none; blanks are none where the kind
    // trims the number (the hospitalisation), a number where it does not.
    // The visit's reading, which the stays share the rule with, also takes a
    // "0" among blanks as none; the hospitalisation does not.
    void ordenFaltante_data()
    {
        QTest::addColumn<QVariant>("modalidad");
        QTest::addColumn<QString>("orden");
        QTest::addColumn<int>("regla");
        QTest::addColumn<bool>("falta");
        const QVariant dos = QStringLiteral("2");
        const int internacion = int(AjustesGuardadoInternacion().reglaOrden);
        const int psi = int(ReglaNroOrden::TextoCeroOVacio);
        const int visita = int(ReglaNroOrden::RecortadoCeroOVacio);
        QTest::newRow("vacío") << dos << "" << internacion << true;
        QTest::newRow("vacío sin recortar") << dos << "" << psi << true;
        QTest::newRow("cero") << dos << "0" << internacion << true;
        QTest::newRow("cero sin recortar") << dos << "0" << psi << true;
        QTest::newRow("blancos") << dos << "   " << internacion << true;
        QTest::newRow("blancos sin recortar") << dos << "   " << psi << false;
        QTest::newRow("número") << dos << "15" << internacion << false;
        QTest::newRow("otra modalidad") << QVariant(QStringLiteral("1")) << "" << internacion << false;
        QTest::newRow("sin modalidad") << QVariant() << "" << internacion << false;
        QTest::newRow("dos ceros") << dos << "00" << internacion << false;
        QTest::newRow("cero entre blancos") << dos << " 0 " << internacion << false;
        QTest::newRow("cero entre blancos sin recortar") << dos << " 0 " << psi << false;
        QTest::newRow("visita: cero entre blancos") << dos << " 0 " << visita << true;
        QTest::newRow("visita: blancos") << dos << "   " << visita << true;
        QTest::newRow("visita: dos ceros") << dos << "00" << visita << false;
        QTest::newRow("modalidad numérica") << QVariant(2) << "0" << internacion << true;
    }
    void ordenFaltante()
    {
        QFETCH(QVariant, modalidad);
        QFETCH(QString, orden);
        QFETCH(int, regla);
        QFETCH(bool, falta);
        QCOMPARE(FaltaNroOrden(modalidad, orden, ReglaNroOrden(regla)), falta);
    }

    // The checks of Aceptar of both kinds of stay, without a window: each row
    // breaks one check and every later one, so the refusal answered is the
    // first in the kind's order; the hospitalisation reads the hour by its
    // length and "24:00", the psychiatric stay checks the whole discharge
    // entry and the referring CUIT. A box is "text|style|title".
    void chequeosAceptar_data()
    {
        QTest::addColumn<bool>("psiquiatria");
        QTest::addColumn<QStringList>("valores"); // admission date, hour, discharge date, hour, motive, provider, CUIT
        QTest::addColumn<QStringList>("avisos");
        QTest::addColumn<int>("reescribe");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("foco");
        QTest::addColumn<QString>("horaEgreso"); // as the checks leave it
        QTest::addColumn<QString>("cuit");
        const QString vacia = QStringLiteral("__/__/____");
        const QString mayor23 = QStringLiteral("El Formato para la hora es HH:MM, y la hora no debe ser mayor a 23");
        const QString minutos59 =
            QStringLiteral("El Formato para la hora es HH:MM, y los minutos no deben ser mayor a 59");
        const QString prestador = QStringLiteral("Tiene que Asignar un Prestador|64|");
        const int ninguno = int(CampoAceptar::Ninguno);
        const int fechaIng = int(CampoAceptar::FechaIngreso), horaIng = int(CampoAceptar::HoraIngreso);
        const int fechaEgr = int(CampoAceptar::FechaEgreso), horaEgr = int(CampoAceptar::HoraEgreso);
        auto fila = [](const char *nombre, bool psi, QStringList valores, QStringList avisos, int reescribe,
                       const QString &texto, int foco) {
            const QString hora = valores[3], cuit = valores[6];
            QTest::newRow(nombre) << psi << valores << avisos << reescribe << texto << foco << hora << cuit;
        };
        // The hospitalisation.
        fila("int fecha de ingreso", false, {"31/02/2024", "8:00", "32/01/2024", "00:00", "0", "_", ""},
             {"Fecha de Ingreso Inválida.|64|"}, ninguno, {}, fechaIng);
        fila("int hora de otro largo", false, {"01/03/2024", "8:00", "32/01/2024", "00:00", "0", "_", ""},
             {"El Formato para la hora es HH:MM|0|"}, horaIng, "00:00", ninguno);
        fila("int hora 24:00", false, {"01/03/2024", "24:00", "32/01/2024", "00:00", "0", "_", ""},
             {mayor23 + "|64|", mayor23 + "|0|"}, ninguno, {}, horaIng);
        fila("int minutos", false, {"01/03/2024", "12:75", "32/01/2024", "00:00", "0", "_", ""}, {minutos59 + "|64|"},
             ninguno, {}, horaIng);
        fila("int fecha de egreso", false, {"01/03/2024", "08:00", "32/01/2024", "00:00", "0", "_", ""},
             {"Fecha Inválida.|0|"}, ninguno, {}, fechaEgr);
        fila("int prestador", false, {"01/03/2024", "08:00", vacia, "00:00", "0", "_", ""}, {prestador}, ninguno, {},
             ninguno);
        fila("int sin prestador", false, {"01/03/2024", "08:00", vacia, "00:00", "0", "0", ""}, {prestador}, ninguno,
             {}, ninguno);
        // What only the psychiatric stay checks passes here.
        fila("int aceptada", false, {"01/03/2024", "08:00", "01/03/2024", "24:00", "0", "5", ""}, {}, ninguno, {},
             ninguno);
        // The psychiatric stay.
        fila("psi fecha de ingreso", true, {"31/02/2024", "24:00", "32/01/2024", "10:61", "1", "_", "123"},
             {"Fecha de Ingreso Inválida.|0|"}, ninguno, {}, fechaIng);
        fila("psi hora 24:00", true, {"01/03/2024", "24:00", "32/01/2024", "10:61", "1", "_", "123"},
             {mayor23 + "|64|", mayor23 + "|0|"}, ninguno, {}, horaIng);
        fila("psi minutos", true, {"01/03/2024", "12:75", "32/01/2024", "10:61", "1", "_", "123"},
             {minutos59 + "|64|", mayor23 + "|0|"}, ninguno, {}, horaIng);
        fila("psi fecha de egreso", true, {"01/03/2024", "8:00", "32/01/2024", "10:61", "1", "_", "123"},
             {"Fecha de Egreso Inválida.|64|"}, ninguno, {}, fechaEgr);
        fila("psi hora de egreso", true, {"01/03/2024", "08:00", "02/03/2024", "10:61", "0", "_", "123"},
             {minutos59 + "|64|", mayor23 + "|0|"}, ninguno, {}, horaEgr);
        fila("psi egreso no posterior", true, {"01/03/2024", "08:00", "01/03/2024", "08:00", "0", "_", "123"},
             {"La Fecha y hora de Egreso debe ser mayor a la de Ingreso.|0|"}, ninguno, {}, ninguno);
        fila("psi sin motivo", true, {"01/03/2024", "08:00", "02/03/2024", "08:00", "0", "_", "123"},
             {"Debe Ingresar Motivo de Egreso.|0|"}, ninguno, {}, ninguno);
        fila("psi motivo sin fecha", true, {"01/03/2024", "08:00", vacia, "00:00", "1", "_", "123"},
             {"Debe Ingresar la Fecha  del Egreso.|0|"}, ninguno, {}, ninguno);
        fila("psi prestador", true, {"01/03/2024", "08:00", vacia, "00:00", "0", "_", "123"}, {prestador}, ninguno, {},
             ninguno);
        fila("psi cuit", true, {"01/03/2024", "08:00", vacia, "00:00", "0", "5", "123"},
             {"El CUIT ingresado no es valido|0|Error en el C.U.I.T."}, int(CampoAceptar::Cuit), "",
             int(CampoAceptar::Cuit));
        // A discharge at "24:00" is taken as "00:00" of that day; the CUIT is
        // left formatted.
        QTest::newRow("psi aceptada") << true << QStringList{"01/03/2024", "8:00", "02/03/2024", "24:00",
                                                             "1",          "5",    "20123456786"}
                                      << QStringList() << ninguno << QString() << ninguno << "00:00"
                                      << "20-12345678-6";
    }
    void chequeosAceptar()
    {
        QFETCH(bool, psiquiatria);
        QFETCH(QStringList, valores);
        QFETCH(QStringList, avisos);
        QFETCH(int, reescribe);
        QFETCH(QString, texto);
        QFETCH(int, foco);
        QFETCH(QString, horaEgreso);
        QFETCH(QString, cuit);
        ValoresAceptarEstadia v;
        v.fechaIngreso = valores[0];
        v.horaIngreso = valores[1];
        v.fechaEgreso = valores[2];
        v.egresoVacio = valores[2] == QLatin1String("__/__/____");
        v.horaEgreso = valores[3];
        v.motivoEgreso = valores[4] == QLatin1String("1");
        v.prestador = valores[5];
        v.cuit = valores[6];
        const RechazoAceptar r = PrimerRechazoAceptar(psiquiatria ? frmPsiquiatriaInternacionABM::ChequeosAceptar()
                                                                  : frmPrestacionesInternacionABM::ChequeosAceptar(),
                                                      &v);
        QStringList mostrados;
        for (const AvisoAceptar &a : r.avisos)
            mostrados << a.texto + QLatin1Char('|') + QString::number(a.estilo) + QLatin1Char('|') + a.titulo;
        QCOMPARE(mostrados, avisos);
        QCOMPARE(r.rechaza, !avisos.isEmpty());
        QCOMPARE(int(r.reescribe), reescribe);
        QCOMPARE(r.texto, texto);
        QCOMPARE(int(r.foco), foco);
        QCOMPARE(v.horaEgreso, horaEgreso);
        QCOMPARE(v.cuit, cuit);
    }

    // A date column from its box: NULL while blank, "dd/mm/yyyy" when it
    // reads as a date; what does not read is kept as typed only where the
    // kind stores it so.
    void valorFecha_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("conserva");
        QTest::addColumn<QVariant>("valor");
        QTest::newRow("vacía") << "" << true << QVariant();
        QTest::newRow("fecha") << "05/03/2024" << false << QVariant(QStringLiteral("05/03/2024"));
        QTest::newRow("sin ceros") << "5/3/2024" << true << QVariant(QStringLiteral("05/03/2024"));
        QTest::newRow("ilegible") << "31/02/2024" << false << QVariant(QString());
        QTest::newRow("ilegible conservada") << "31/02/2024" << true << QVariant(QStringLiteral("31/02/2024"));
    }
    void valorFecha()
    {
        QFETCH(QString, texto);
        QFETCH(bool, conserva);
        QFETCH(QVariant, valor);
        const QVariant v = ValorFecha(texto, conserva);
        QCOMPARE(v.isNull(), valor.isNull());
        QCOMPARE(v.toString(), valor.toString());
    }
};

QTEST_MAIN(TestEstadia)
#include "test_estadia.moc"
