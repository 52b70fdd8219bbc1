#include "core/guardado.h"
#include "core/pasarela.h"
#include "core/referencias.h"
#include "core/registroleido.h"
#include "core/ui/combo.h"
#include "core/ui/ventanamdi.h"
#include "core/ui/ventanaspornombre.h"
#include "core/valores.h"
#include "shell/asignaciondefault.h"
#include "shell/frmasignarred.h"
#include "shell/ventanasselectores.h"
#include "tests/support/basedeprueba.h"
#include "tests/support/carreradecerrojos.h"
#include "tests/support/commitcortado.h"
#include "tests/support/guion.h"
#include "tests/support/idasbajoclave.h"
#include "tests/support/primerguardado.h"
#include "tests/support/ventanas.h"

#include <QCheckBox>
#include <QMainWindow>
#include <QPushButton>
#include <QtTest>

#include <atomic>
#include <memory>

using namespace vrd;

namespace {
const QString kTitulo = QStringLiteral("Sistema de Vordanes: Prestadores Version: 1.2.8");

QStringList Items(const Combo *c, bool conDatos = true)
{
    QStringList t;
    for (int i = 0; i < c->ListCount(); ++i)
        t << (conDatos ? c->List(i) + QLatin1Char('=') + QString::number(c->ItemData(i)) : c->List(i));
    return t;
}

int Indice(const Combo *c, const QString &comienzo)
{
    for (int i = 0; i < c->ListCount(); ++i)
        if (c->List(i).startsWith(comienzo))
            return i;
    return -1;
}

// The six working values of the assignment, in a fixed order.
QStringList Asignacion()
{
    return {Valores().strRedActual,      Valores().strRedTexto,   Valores().strPrestadorActual,
            Valores().strPrestadorTexto, Valores().strBocaActual, Valores().strBocaTexto};
}
} // namespace

class TestAsignarRed : public QObject {
    Q_OBJECT

    std::unique_ptr<prueba::BaseDePrueba> m_base;
    QMainWindow m_principal;

    frmAsignarRed *Abrir()
    {
        if (!AbrirVentana(QStringLiteral("frmAsignarRed")))
            return nullptr;
        return FormularioExistente<frmAsignarRed>();
    }

    // The stored default rows, each as "key,network,provider,point of care,mark".
    QStringList Predeterminados()
    {
        const QString filas =
            m_base
                ->fila(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS(',', c_asignaciondefault, IFNULL(id_red, 'NULL'), "
                                      "c_prestador, c_boca_atencion, ni_activo) ORDER BY c_asignaciondefault "
                                      "SEPARATOR '|') FROM ASIGNACIONDEFAULT"))
                .value(0)
                .toString();
        return filas.isEmpty() ? QStringList() : filas.split(QLatin1Char('|'));
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_base = std::make_unique<prueba::BaseDePrueba>(QStringLiteral("asignarred"), prueba::OpcionesBase{true});
        QVERIFY2(m_base->ok(), qPrintable(m_base->error()));
        // Providers: 8 and 1 institutions, 2 an individual, 3 the provider of network
        // NORTE; 4 an inactive individual, 5 an institution without its subtype
        // row, 6 the provider of network SUR whose PRESTADOR row is inactive.
        // (The seeded provider 5 and its point of care give way to these.)
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "DELETE FROM PRESTADOR WHERE C_PRESTADOR = 5; DELETE FROM BOCA_ATENCION WHERE C_PRESTADOR = 5;"
            "INSERT INTO CUIT (C_CUIT, D_NRO_CUIT) VALUES (1, '30-11111111-1'), (2, '20-22222222-2'), "
            "(3, '30-33333333-3'), (4, '27-44444444-4'), (5, '30-55555555-5'), (7, '30-77777777-7'), "
            "(8, '30-00000008-0');"
            "INSERT INTO RED (ID_RED, ABREVIATURA, C_CUIT, NI_ACTIVO) VALUES "
            "(10, 'NORTE', 3, 1), (20, 'SUR', 5, 1), (30, 'VIEJA', 7, 0);"
            "INSERT INTO PROFESIONAL (C_PROFESIONAL, D_APELLIDOYNOMBRE) VALUES (100, 'Perez, Juan'), (101, 'Gomez, Ana');"
            "INSERT INTO PRESTADOR (C_PRESTADOR, N_TIPO_PRESTADOR, N_ACTIVO) VALUES "
            "(1, 2, 1), (2, 1, 1), (3, 3, 1), (4, 1, 0), (5, 2, 1), (6, 3, 0), (8, 2, 1);"
            "INSERT INTO PRESTADOR_INSTITUCION (C_PRESTADOR, D_DENOMINACION, C_CUIT) VALUES "
            "(1, 'Clinica Sol', 1), (8, 'Hospital Rio', 8);"
            "INSERT INTO PRESTADOR_INDIVIDUAL (C_PRESTADOR, C_CUIT, C_PROFESIONAL) VALUES (2, 2, 100), (4, 4, 101);"
            "INSERT INTO PRESTADOR_RED (C_PRESTADOR, ID_RED, N_ACTIVO) VALUES (3, 10, 1), (6, 20, 1);"
            "INSERT INTO REL_PRESTADORESXRED (ID_RED, C_PRESTADOR) VALUES (10, 1), (10, 2), (10, 3), (10, 4), (10, 6), "
            "(20, 2), (20, 6);"
            "INSERT INTO BOCA_ATENCION (C_PRESTADOR, C_BOCA_ATENCION, D_CALLE, D_PUERTA, D_PISO, D_DEPARTAMENTO, "
            "NPOSTAL, N_ACTIVO) VALUES (1, 3, 'Calle C', '300', '2', 'B', '1900', 1), "
            "(1, 1, 'Calle A', '100', NULL, NULL, '1000', 1), (1, 2, 'Cerrada', '200', NULL, NULL, NULL, 0), "
            "(2, 5, 'Calle P', '5', NULL, NULL, NULL, 1), (6, 1, 'Sur', '1', NULL, NULL, NULL, 1);")));
        prueba::PrepararPrincipal(m_principal);
        RegistrarVentanasSelectores();
    }

    void init()
    {
        ReiniciarValoresTrabajo();
        FijarValor(&ValoresTrabajo::strTituloPrincipal, kTitulo);
        m_principal.setWindowTitle(kTitulo);
    }

    void cleanup() { CerrarTodasLasVentanas(); }

    void listas()
    {
        QVERIFY(VentanaRegistrada(QStringLiteral("FrmCugeo")) && VentanaRegistrada(QStringLiteral("FrmBusquedaPD")));
        prueba::GuionMensajes guion;
        frmAsignarRed *f = Abrir();
        QVERIFY(f);
        QCOMPARE(f->Caption(), QStringLiteral("Asignación de Red/Prestador/Boca Atención"));
        QCOMPARE(Items(f->cboRed), QStringList({"10 _ NORTE=10", "20 _ SUR=20"}));
        // Institutions, individuals, network providers, each by CUIT; inactive
        // providers and providers without their subtype row are left out.
        QCOMPARE(Items(f->cboPrestador), QStringList({"30-00000008-0 _ Hospital Rio=8", "30-11111111-1 _ Clinica Sol=1",
                                                      "20-22222222-2 _ Perez, Juan=2", "30-33333333-3 _ NORTE=3"}));
        QCOMPARE(f->cboRed->ListIndex(), -1);
        QCOMPARE(f->cboBocas->ListCount(), 0);
        QVERIFY(!f->ChkDefault->isChecked());

        // A provider's active points of care, by code.
        f->cboPrestador->setListIndex(Indice(f->cboPrestador, QStringLiteral("30-11111111-1")));
        QCOMPARE(Items(f->cboBocas, false), QStringList({"1_Calle A 100   1000", "3_Calle C 300 2 B 1900"}));

        // A network keeps its members; of a network provider only its own
        // PRESTADOR_RED row counts, and it shows its own network.
        f->cboBocas->setListIndex(0);
        f->cboRed->setListIndex(0);
        QCOMPARE(Items(f->cboPrestador), QStringList({"30-11111111-1 _ Clinica Sol=1", "20-22222222-2 _ Perez, Juan=2",
                                                      "30-33333333-3 _ NORTE=3", "30-55555555-5 _ SUR=6"}));
        QCOMPARE(f->cboPrestador->ListIndex(), -1);
        QCOMPARE(f->cboBocas->ListCount(), 0);

        // Limpiar goes back to every provider and unticks the default.
        f->ChkDefault->setChecked(true);
        f->CmdLimpiar->click();
        QCOMPARE(f->cboPrestador->ListCount(), 4);
        QCOMPARE(f->cboRed->ListIndex(), -1);
        QVERIFY(!f->ChkDefault->isChecked());
        QCOMPARE(guion.cantidad(), 0);
        QCOMPARE(Asignacion(), QStringList({"", "", "", "", "", ""}));
    }

    void faltaElegir()
    {
        prueba::GuionMensajes guion;
        FijarValor(&ValoresTrabajo::strPrestadorActual, QStringLiteral("_"));
        frmAsignarRed *f = Abrir();
        f->cmdAceptar->click();
        QCOMPARE(guion.textos(), QStringList({"Debe seleccionar un Prestador."}));
        // A provider without active points of care cannot be accepted either.
        f->cboPrestador->setListIndex(Indice(f->cboPrestador, QStringLiteral("30-00000008-0")));
        QCOMPARE(f->cboBocas->ListCount(), 0);
        f->cmdAceptar->click();
        QCOMPARE(guion.ultimo().texto, QStringLiteral("Debe seleccionar una Boca de Atención."));
        QCOMPARE(guion.ultimo().estilo, int(vbOKOnly));
        QVERIFY(!f->Cerrada());
        // Closing without accepting leaves the request for an assignment.
        f->cmdCancelar->click();
        QVERIFY(!FormularioExistente<frmAsignarRed>());
        QCOMPARE(Valores().strPrestadorActual, QStringLiteral("_"));
        QCOMPARE(m_principal.windowTitle(), kTitulo);
    }

    void aceptar_data()
    {
        QTest::addColumn<QString>("red");
        QTest::addColumn<QString>("prestador");
        QTest::addColumn<QString>("boca");
        QTest::addColumn<bool>("predeterminado");
        QTest::addColumn<QStringList>("asignacion");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QStringList>("guardado");
        QTest::newRow("sin red, sin predeterminado")
            << ""
            << "30-11111111-1"
            << "3_" << false << QStringList{"0", "", "1", "30-11111111-1 _ Clinica Sol", "3", "3_Calle C 300 2 B 1900"}
            << kTitulo + " - Prestador:30-11111111-1 _ Clinica Sol - Boca: 3_Calle C 300 2 B 1900" << QStringList{};
        QTest::newRow("sin red, predeterminado: inserta con red NULL")
            << ""
            << "30-11111111-1"
            << "1_" << true << QStringList{"0", "", "1", "30-11111111-1 _ Clinica Sol", "1", "1_Calle A 100   1000"}
            << kTitulo + " - Prestador:30-11111111-1 _ Clinica Sol - Boca: 1_Calle A 100   1000"
            << QStringList{"1,NULL,1,1,1"};
        QTest::newRow("con red, predeterminado: reescribe la fila")
            << "20 _"
            << "20-22222222-2"
            << "5_" << true << QStringList{"20", "20 _ SUR", "2", "20-22222222-2 _ Perez, Juan", "5", "5_Calle P 5"}
            << kTitulo + " - Red:20 _ SUR - Prestador:20-22222222-2 _ Perez, Juan - Boca: 5_Calle P 5"
            << QStringList{"1,20,2,5,1"};
        QTest::newRow("sin predeterminado no toca la fila")
            << "10 _"
            << "30-55555555-5"
            << "1_" << false << QStringList{"10", "10 _ NORTE", "6", "30-55555555-5 _ SUR", "1", "1_Sur 1"}
            << kTitulo + " - Red:10 _ NORTE - Prestador:30-55555555-5 _ SUR - Boca: 1_Sur 1"
            << QStringList{"1,20,2,5,1"};
    }

    void aceptar()
    {
        QFETCH(QString, red);
        QFETCH(QString, prestador);
        QFETCH(QString, boca);
        QFETCH(bool, predeterminado);
        QFETCH(QStringList, asignacion);
        QFETCH(QString, titulo);
        QFETCH(QStringList, guardado);
        prueba::GuionMensajes guion;
        frmAsignarRed *f = Abrir();
        QVERIFY(f);
        if (!red.isEmpty())
            f->cboRed->setListIndex(Indice(f->cboRed, red));
        f->cboPrestador->setListIndex(Indice(f->cboPrestador, prestador));
        f->cboBocas->setListIndex(Indice(f->cboBocas, boca));
        f->ChkDefault->setChecked(predeterminado);
        f->cmdAceptar->click();
        QCOMPARE(guion.cantidad(), 0);
        QCOMPARE(Asignacion(), asignacion);
        QCOMPARE(m_principal.windowTitle(), titulo);
        QVERIFY(!FormularioExistente<frmAsignarRed>());
        QCOMPARE(Predeterminados(), guardado);
    }

    // A choice another workstation deactivated after the window listed it:
    // the deleted-record box; no working value, caption or stored default
    // changes; the window stays, the list that offered it read again.
    void eleccionDesactivada_data()
    {
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QString>("activo");
        QTest::addColumn<QString>("fila");
        QTest::addColumn<int>("lista"); // 0 networks, 1 providers, 2 points of care
        QTest::addColumn<QString>("item");
        QTest::newRow("red") << "RED"
                             << "NI_ACTIVO"
                             << "ID_RED = 10" << 0 << "10 _";
        QTest::newRow("prestador") << "PRESTADOR"
                                   << "N_ACTIVO"
                                   << "C_PRESTADOR = 1" << 1 << "30-11111111-1";
        QTest::newRow("boca") << "BOCA_ATENCION"
                              << "N_ACTIVO"
                              << "C_PRESTADOR = 1 AND C_BOCA_ATENCION = 3" << 2 << "3_";
    }
    void eleccionDesactivada()
    {
        QFETCH(QString, tabla);
        QFETCH(QString, activo);
        QFETCH(QString, fila);
        QFETCH(int, lista);
        QFETCH(QString, item);
        QVERIFY(m_base->ejecutarSql(
            QStringLiteral("DELETE FROM ASIGNACIONDEFAULT; INSERT INTO ASIGNACIONDEFAULT VALUES (1, 20, 2, 5, 1)")));
        prueba::GuionMensajes guion;
        frmAsignarRed *f = Abrir();
        QVERIFY(f);
        f->cboRed->setListIndex(Indice(f->cboRed, QStringLiteral("10 _")));
        f->cboPrestador->setListIndex(Indice(f->cboPrestador, QStringLiteral("30-11111111-1")));
        f->cboBocas->setListIndex(Indice(f->cboBocas, QStringLiteral("3_")));
        f->ChkDefault->setChecked(true);
        const auto cambiar = [&](int valor) {
            return m_base->ejecutarSql(
                QStringLiteral("UPDATE %1 SET %2 = %3 WHERE %4").arg(tabla, activo).arg(valor).arg(fila));
        };
        QVERIFY(cambiar(0));
        const auto restaurar = qScopeGuard([&] { cambiar(1); });
        f->cmdAceptar->click();
        QCOMPARE(guion.textos(), QStringList{MensajeRegistroEliminado()});
        QCOMPARE(Asignacion(), QStringList({"", "", "", "", "", ""}));
        QCOMPARE(m_principal.windowTitle(), kTitulo);
        QCOMPARE(Predeterminados(), QStringList{"1,20,2,5,1"});
        QCOMPARE(FormularioExistente<frmAsignarRed>(), f);
        const Combo *c = lista == 0 ? f->cboRed : lista == 1 ? f->cboPrestador : f->cboBocas;
        QCOMPARE(Indice(c, item), -1);
    }

    // The stored default another workstation replaced (or stored first)
    // after the window read it: "Predeterminado" refuses with the
    // changed-record box and changes nothing; a second Accept, the clerk
    // told, replaces it.
    void predeterminadoCambiadoEnOtraEstacion_data()
    {
        QTest::addColumn<QString>("alAbrir");
        QTest::addColumn<QString>("otra");
        QTest::addColumn<QString>("guardadoOtra");
        QTest::newRow("reemplazado") << "INSERT INTO ASIGNACIONDEFAULT VALUES (1, NULL, 1, 1, 1)"
                                     << "UPDATE ASIGNACIONDEFAULT SET id_red = 10, c_boca_atencion = 3"
                                     << "1,10,1,3,1";
        QTest::newRow("guardado primero") << ""
                                          << "INSERT INTO ASIGNACIONDEFAULT VALUES (1, 10, 1, 3, 1)"
                                          << "1,10,1,3,1";
    }
    void predeterminadoCambiadoEnOtraEstacion()
    {
        QFETCH(QString, alAbrir);
        QFETCH(QString, otra);
        QFETCH(QString, guardadoOtra);
        QVERIFY(m_base->ejecutarSql(QStringLiteral("DELETE FROM ASIGNACIONDEFAULT")));
        if (!alAbrir.isEmpty())
            QVERIFY(m_base->ejecutarSql(alAbrir));
        prueba::GuionMensajes guion;
        frmAsignarRed *f = Abrir();
        QVERIFY(f);
        f->cboPrestador->setListIndex(Indice(f->cboPrestador, QStringLiteral("20-22222222-2")));
        f->cboBocas->setListIndex(Indice(f->cboBocas, QStringLiteral("5_")));
        f->ChkDefault->setChecked(true);
        QVERIFY(m_base->ejecutarSql(otra));
        f->cmdAceptar->click();
        QCOMPARE(guion.textos(), QStringList{MensajeRegistroModificado()});
        QCOMPARE(Predeterminados(), QStringList{guardadoOtra});
        QCOMPARE(Asignacion(), QStringList({"", "", "", "", "", ""}));
        QCOMPARE(m_principal.windowTitle(), kTitulo);
        QCOMPARE(FormularioExistente<frmAsignarRed>(), f);
        guion.limpiar();
        f->cmdAceptar->click();
        QCOMPARE(guion.cantidad(), 0);
        QCOMPARE(Predeterminados(), QStringList{"1,NULL,2,5,1"});
        QCOMPARE(Valores().strPrestadorActual, QStringLiteral("2"));
        QVERIFY(!FormularioExistente<frmAsignarRed>());
    }

    void cargaDelPredeterminado_data()
    {
        QTest::addColumn<QString>("fila");
        QTest::addColumn<QStringList>("asignacion");
        const QString v = QStringLiteral("viejo");
        QTest::newRow("sin fila: nada cambia") << "" << QStringList{"", v, "", v, "", v};
        QTest::newRow("red NULL") << "NULL, 1, 3" << QStringList{"0", "",
                                                                 "1", "30-11111111-1 _ Clinica Sol",
                                                                 "3", "3_Calle C 300 2 B 1900"};
        // Texts as stored, blanks kept.
        QTest::newRow("con red") << "10, 2, 5" << QStringList{"10", "10 _ NORTE",    "2", "20-22222222-2 _ Perez, Juan",
                                                              "5",  "5_Calle P 5   "};
        QTest::newRow("prestador de red sin red")
            << "NULL, 3, 9" << QStringList{"0", "", "3", "30-33333333-3 _ NORTE", "9", ""};
        // What has become inactive or left the network still is the working
        // assignment; only its text stays empty.
        QTest::newRow("prestador inactivo") << "NULL, 4, 1" << QStringList{"0", "", "4", "", "1", ""};
        QTest::newRow("ya no es miembro de la red")
            << "20, 1, 3" << QStringList{"20", "20 _ SUR", "1", "", "3", "3_Calle C 300 2 B 1900"};
        QTest::newRow("boca inactiva") << "NULL, 1, 2"
                                       << QStringList{"0", "", "1", "30-11111111-1 _ Clinica Sol", "2", ""};
        QTest::newRow("red inactiva") << "30, 1, 1" << QStringList{"30", "", "1", "", "1", "1_Calle A 100   1000"};
    }

    void cargaDelPredeterminado()
    {
        QFETCH(QString, fila);
        QFETCH(QStringList, asignacion);
        QVERIFY(m_base->ejecutarSql(QStringLiteral("DELETE FROM ASIGNACIONDEFAULT")));
        if (!fila.isEmpty())
            QVERIFY(m_base->ejecutarSql(QStringLiteral("INSERT INTO ASIGNACIONDEFAULT VALUES (1, %1, 1)").arg(fila)));
        // Texts of an earlier assignment must not stay beside other codes.
        for (QString ValoresTrabajo::*texto :
             {&ValoresTrabajo::strRedTexto, &ValoresTrabajo::strPrestadorTexto, &ValoresTrabajo::strBocaTexto})
            FijarValor(texto, QStringLiteral("viejo"));
        prueba::GuionMensajes guion;
        CargarAsignacionDefault();
        QCOMPARE(Asignacion(), asignacion);
        QCOMPARE(guion.cantidad(), 0);
        QCOMPARE(m_principal.windowTitle(), kTitulo);
    }

    // Saves take their locks in one order, so that two workstations never
    // deadlock. Another workstation edits a record the default names, and,
    // as such an edit does, holds the record's own rows, then (shared) the
    // parent it names: the network provider 6 moved to stand for network
    // NORTE, or point of care 3 of provider 1. Meanwhile this workstation
    // accepts that choice as the default: stored, no box, and each save run
    // once (a deadlock runs one of them again).
    void predeterminadoSinInterbloqueo_data()
    {
        QTest::addColumn<QString>("red");
        QTest::addColumn<QString>("prestador");
        QTest::addColumn<QString>("boca");
        QTest::addColumn<QStringList>("propias"); // the other's own rows: table and condition
        QTest::addColumn<QString>("padre");       // the parent it then names: network or provider
        QTest::addColumn<QString>("guardado");
        QTest::newRow("prestador de red que pasa a la red")
            << "10 _"
            << "30-55555555-5"
            << "1_" << QStringList{"PRESTADOR", "C_PRESTADOR = 6", "PRESTADOR_RED", "C_PRESTADOR = 6"} << "red 10"
            << "1,10,6,1,1";
        QTest::newRow("boca del prestador")
            << ""
            << "30-11111111-1"
            << "3_" << QStringList{"BOCA_ATENCION", "C_PRESTADOR = 1 AND C_BOCA_ATENCION = 3"} << "prestador 1"
            << "1,NULL,1,3,1";
    }
    void predeterminadoSinInterbloqueo()
    {
        QFETCH(QString, red);
        QFETCH(QString, prestador);
        QFETCH(QString, boca);
        QFETCH(QStringList, propias);
        QFETCH(QString, padre);
        QFETCH(QString, guardado);
        QVERIFY(m_base->ejecutarSql(QStringLiteral("DELETE FROM ASIGNACIONDEFAULT")));
        const auto interbloqueos = [&] {
            return m_base
                ->fila(QStringLiteral("SELECT VARIABLE_VALUE FROM information_schema.GLOBAL_STATUS "
                                      "WHERE VARIABLE_NAME = 'INNODB_DEADLOCKS'"))
                .value(0)
                .toLongLong();
        };
        const qint64 antes = interbloqueos();
        prueba::GuionMensajes guion;
        frmAsignarRed *f = Abrir();
        QVERIFY(f);
        if (!red.isEmpty())
            f->cboRed->setListIndex(Indice(f->cboRed, red));
        f->cboPrestador->setListIndex(Indice(f->cboPrestador, prestador));
        f->cboBocas->setListIndex(Indice(f->cboBocas, boca));
        f->ChkDefault->setChecked(true);
        prueba::CarreraDeCerrojos carrera(m_base->cadenaConexion(), [&](Conexion &con, const auto &retener) {
            Prestacion p;
            p.conConexion = &con;
            for (qsizetype i = 0; i + 1 < propias.size(); i += 2) {
                p.strTabla = propias[i];
                p.strCamposTabla = QStringLiteral("1");
                p.strCondicion = propias[i + 1];
                p.parametros.clear();
                p.strOrden.clear();
                if (!p.SeleccionBloqueada())
                    return false;
            }
            retener();
            const QVariant codigo = padre.section(QLatin1Char(' '), 1).toInt();
            const bool esRed = padre.startsWith(QLatin1String("red"));
            return ExigirReferencias(con, {esRed ? Referencia::Red(codigo) : Referencia::Prestador(codigo)}, QString());
        });
        QVERIFY(carrera.Correr([f] { f->cmdAceptar->click(); }));
        QCOMPARE(guion.textos(), QStringList());
        QVERIFY(carrera.OtraGuardo());
        QCOMPARE(Predeterminados(), QStringList{guardado});
        const QString veces = carrera.Veces() + QStringLiteral("; deadlocks %1").arg(interbloqueos() - antes);
        qInfo().noquote() << veces;
        QVERIFY2(carrera.UnaVezCadaUna(), qPrintable(veces));
    }

    void predeterminadoGuardadoSeCarga()
    {
        QVERIFY(m_base->ejecutarSql(QStringLiteral("DELETE FROM ASIGNACIONDEFAULT")));
        prueba::GuionMensajes guion;
        frmAsignarRed *f = Abrir();
        f->cboRed->setListIndex(Indice(f->cboRed, QStringLiteral("10 _")));
        f->cboPrestador->setListIndex(Indice(f->cboPrestador, QStringLiteral("30-11111111-1")));
        f->cboBocas->setListIndex(Indice(f->cboBocas, QStringLiteral("3_")));
        f->ChkDefault->setChecked(true);
        f->cmdAceptar->click();
        const QStringList aceptada = Asignacion();
        // A new start: the same assignment comes back, the caption stays plain.
        ReiniciarValoresTrabajo();
        m_principal.setWindowTitle(kTitulo);
        CargarAsignacionDefault();
        QCOMPARE(Asignacion(), aceptada);
        QCOMPARE(m_principal.windowTitle(), kTitulo);
        QCOMPARE(guion.cantidad(), 0);
    }

    // Only the first default, which inserts row 1, takes the defaults' key
    // row (every other workstation's first default waits for it): the key
    // row with the look-up of row 1, the insert, the COMMIT, the insert made
    // ready before, so that a workstation's first save holds the row no longer
    // than its next one. A default that replaces the one the window read
    // rewrites that row under its own lock and takes no key row. Each save
    // leaves its assignment as the one default.
    void primerPredeterminadoBajoClave_data()
    {
        QTest::addColumn<QString>("fila");           // the default stored before ("": none)
        QTest::addColumn<QStringList>("elecciones"); // each save's "network|provider|point of care" ("": no network)
        QTest::addColumn<bool>("borrar");            // the default deleted before each save
        QTest::addColumn<QStringList>("guardados");
        QTest::addColumn<int>("conClave"); // the saves that take the key row
        QTest::addColumn<qint64>("tope");
        const QStringList deOtraRed{"20 _|20-22222222-2|5_", "|30-11111111-1|1_"};
        QTest::newRow("reescribe") << "NULL, 1, 1" << deOtraRed << false << QStringList{"1,20,2,5,1", "1,NULL,1,1,1"}
                                   << 0 << qint64(0);
        // The first save inserts the row, the second rewrites it.
        QTest::newRow("el primero") << "" << deOtraRed << false << QStringList{"1,20,2,5,1", "1,NULL,1,1,1"} << 1
                                    << qint64(3);
        // Each save finds none and inserts it.
        QTest::newRow("dos primeros") << "" << deOtraRed << true << QStringList{"1,20,2,5,1", "1,NULL,1,1,1"} << 2
                                      << qint64(3);
        // Each save replaces the default the window read with another point
        // of care of the same provider.
        QTest::newRow("otra boca") << "20, 2, 5" << QStringList{"|30-11111111-1|1_", "|30-11111111-1|3_"} << false
                                   << QStringList{"1,NULL,1,1,1", "1,NULL,1,3,1"} << 0 << qint64(0);
    }
    void primerPredeterminadoBajoClave()
    {
        QFETCH(QString, fila);
        QFETCH(QStringList, elecciones);
        QFETCH(bool, borrar);
        QFETCH(QStringList, guardados);
        QFETCH(int, conClave);
        QFETCH(qint64, tope);
        QVERIFY(m_base->ejecutarSql(QStringLiteral("DELETE FROM ASIGNACIONDEFAULT")));
        if (!fila.isEmpty())
            QVERIFY(m_base->ejecutarSql(QStringLiteral("INSERT INTO ASIGNACIONDEFAULT VALUES (1, %1, 1)").arg(fila)));
        QStringList vistos;
        QList<qint64> bajoClave;
        prueba::GuionMensajes guion;
        {
            prueba::PrimerGuardado primero(*m_base, prueba::PrimerGuardado::Via::Ventanas,
                                           {QStringLiteral("asignaciondefault")});
            QVERIFY(primero.listo());
            for (const QString &eleccion : elecciones) {
                const QStringList e = eleccion.split(QLatin1Char('|'));
                CerrarTodasLasVentanas();
                if (borrar)
                    QVERIFY(m_base->ejecutarSql(QStringLiteral("DELETE FROM ASIGNACIONDEFAULT")));
                frmAsignarRed *f = Abrir();
                QVERIFY(f);
                if (!e[0].isEmpty())
                    f->cboRed->setListIndex(Indice(f->cboRed, e[0]));
                f->cboPrestador->setListIndex(Indice(f->cboPrestador, e[1]));
                f->cboBocas->setListIndex(Indice(f->cboBocas, e[2]));
                f->ChkDefault->setChecked(true);
                primero.Medido([&] { f->cmdAceptar->click(); });
                QCOMPARE(guion.textos(), QStringList());
                vistos << Predeterminados().join(QLatin1Char(';'));
            }
            bajoClave = primero.bajoClave();
        }
        QCOMPARE(vistos, guardados);
        qInfo().noquote() << "round trips holding the key row, by save:" << bajoClave;
        QCOMPARE(bajoClave.size(), conClave);
        for (const qint64 idas : bajoClave)
            QVERIFY2(idas <= tope, qPrintable(QString::number(idas)));
        if (conClave == 2)
            PRIMERO_NO_MAS_QUE_SEGUNDO(bajoClave, tope);
    }
};

QTEST_MAIN(TestAsignarRed)
#include "test_asignarred.moc"
