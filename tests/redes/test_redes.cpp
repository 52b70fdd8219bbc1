// The networks: the record with its member grid, the list and the provider
// picker, against the real server.

#include "core/conexion.h"
#include "core/mensajes.h"
#include "core/pasarela.h"
#include "core/registroleido.h"
#include "core/ui/cajatexto.h"
#include "core/ui/combo.h"
#include "core/ui/grilla.h"
#include "core/ui/lista.h"
#include "core/ui/listapaginada.h"
#include "core/ui/ventanaspornombre.h"
#include "core/valores.h"
#include "providers/bloquedomicilio.h"
#include "providers/frmbuscarprestadorxred.h"
#include "providers/frmprestadorabm.h"
#include "providers/frmredabm.h"
#include "providers/frmredes.h"
#include "providers/ventanasprestadores.h"
#include "shell/frmcugeo.h"
#include "tests/support/basedeprueba.h"
#include "tests/support/commitcortado.h"
#include "tests/support/guion.h"
#include "tests/support/primerguardado.h"
#include "tests/support/paginas.h"
#include "tests/support/sinpermiso.h"
#include "tests/support/tablas.h"
#include "tests/support/ventanas.h"

#include <QCheckBox>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QtTest>

using namespace vrd;
using prueba::Elegir;
using prueba::FilaDe;

namespace {

// Networks: 7 active (its own provider 54 is a member), 8 inactive, 9
// inactive without a description, 10 inactive with a quote in its
// abbreviation, 11 "ABC". Providers: 52 individual, 53 institution, 54
// network 7, 55 without a subtype row, 56 both individual and institution, 57
// an inactive individual, 58 an institution whose membership row of 7 is
// inactive; all are members of 7.
const QString kBase = QStringLiteral(
    "INSERT INTO PROFESIONAL (C_PROFESIONAL, D_APELLIDOYNOMBRE, ID_ESPECIALIDAD, N_MATRICULA_NAC, ID_TIPO_DOCUMENTO, "
    "N_DOCUMENTO, N_ACTIVO) VALUES (1, 'ALVAREZ ANA', 1, 1111, 'DNI', 111, 1), (2, 'BENITEZ BETO', 2, 2222, 'DNI', "
    "222, 1);"
    "INSERT INTO CUIT (C_CUIT, D_NRO_CUIT, N_ACTIVO) VALUES (100, '30-50000001-1', 1), (101, '30-71234567-1', 1), "
    "(102, '27-22222222-8', 1), (103, '30-60000002-7', 1), (104, '20-30000000-3', 0), (105, '30-11111111-1', 1), "
    "(106, '30-22222222-2', 1), (107, '20-44444444-4', 1), (108, '30-55555555-5', 1);"
    "INSERT INTO RED (ID_RED, ABREVIATURA, DESCRIPCION, C_CUIT, CALLE, PUERTA, NPOSTAL, NI_ACTIVO) VALUES "
    "(7, 'REDSUR', 'Red del Sur', 100, 'BELGRANO', '10', '4000', 1), "
    "(8, 'REDNOR', 'Red del Norte', 101, 'MITRE', '20', NULL, 0), "
    "(9, 'REDSIN', NULL, 105, 'SALTA', '1', NULL, 0), "
    "(10, 'O''HARA', 'Red O''Hara', 106, 'JUJUY', '2', NULL, 0), "
    "(11, 'ABC', 'Red Abc', 108, 'CATAMARCA', '3', NULL, 1);"
    "INSERT INTO PRESTADOR (C_PRESTADOR, N_TIPO_PRESTADOR, N_ACTIVO) VALUES (52, 1, 1), (53, 2, 1), (54, 3, 1), "
    "(55, 2, 1), (56, 1, 1), (57, 1, 0), (58, 2, 1);"
    "INSERT INTO PRESTADOR_INDIVIDUAL (C_PRESTADOR, C_CUIT, C_PROFESIONAL, N_ACTIVO) VALUES (52, 102, 2, 1), "
    "(56, 107, 1, 1), (57, 104, 1, 1);"
    "INSERT INTO PRESTADOR_INSTITUCION (C_PRESTADOR, D_DENOMINACION, C_CUIT, N_ACTIVO) VALUES "
    "(53, 'CLINICA 100%', 103, 1), (56, 'DOBLE', 103, 1), (58, 'SANATORIO O''NEIL', 104, 1);"
    "INSERT INTO PRESTADOR_RED (C_PRESTADOR, ID_RED, N_ACTIVO) VALUES (54, 7, 1);"
    "INSERT INTO REL_PRESTADORESXRED (ID_RED, C_PRESTADOR, F_FECHA_RELACION, N_ACTIVO) VALUES "
    "(7, 52, '2026-01-01', 1), (7, 53, '2026-01-01', 1), (7, 54, '2026-01-01', 1), (7, 55, '2026-01-01', 1), "
    "(7, 56, '2026-01-01', 1), (7, 57, '2026-01-01', 1), (7, 58, '2026-01-01', 0);");

const QString kCuitLibre = QStringLiteral("20-12345678-6");

} // namespace

class TestRedes : public QObject {
    Q_OBJECT

    std::unique_ptr<prueba::BaseDePrueba> m_base;
    QMainWindow m_principal;

    QString Filas(const QString &sql) { return prueba::Filas(*m_base, sql); }
    QString Todo()
    {
        return Filas(QStringLiteral("SELECT * FROM RED ORDER BY 1")) + QLatin1Char('\n') +
               Filas(QStringLiteral("SELECT * FROM CUIT ORDER BY 1")) + QLatin1Char('\n') +
               Filas(QStringLiteral("SELECT * FROM REL_PRESTADORESXRED ORDER BY 1, 2"));
    }
    static QString Grilla_(const Grilla *g, bool ordenar = false)
    {
        QStringList filas;
        for (int r = 1; r < g->Rows(); ++r) {
            QStringList celdas;
            for (int c = 0; c < g->Cols(); ++c)
                celdas << g->TextMatrix(r, c);
            filas << celdas.join(QLatin1Char('|'));
        }
        if (ordenar)
            filas.sort();
        return filas.join(QLatin1Char(';'));
    }

    frmRedes *AbrirLista()
    {
        if (!AbrirVentana(QStringLiteral("frmRedes")))
            return nullptr;
        QCoreApplication::processEvents();
        return FormularioExistente<frmRedes>();
    }
    // Network 7 in Editar on a relay to the test server; member BENITEZ
    // BETO's removal (the clerk answers Sí) whose COMMIT's answer is lost
    // (stored) and whose fate is left unknown. error: what failed, empty
    // when none did.
    struct MiembroSinDestino {
        explicit MiembroSinDestino(TestRedes &t)
            : enRelevo(*t.m_base, QStringLiteral("VRDRED")),
              f(t.AbrirRegistro(QStringLiteral("Editar"), QStringLiteral("7")))
        {
            if (!f) {
                error = QStringLiteral("the record did not open");
                return;
            }
            Elegir(f->flgPrestador, FilaDe(f->flgPrestador, QStringLiteral("BENITEZ BETO"), 1));
            error = prueba::BorrarSinDestino(guion, enRelevo.relevo, [this] { f->cmdEliminar->click(); });
        }
        prueba::EnRelevo enRelevo;
        frmRedABM *const f;
        prueba::GuionMensajes guion;
        QString error;
    };

    // The clerk's Eliminar of member BENITEZ BETO again on the open record:
    // the record, null when it or the member is not there.
    static frmRedABM *EliminarBenitezOtraVez()
    {
        frmRedABM *f = FormularioExistente<frmRedABM>();
        const int fila = f ? FilaDe(f->flgPrestador, QStringLiteral("BENITEZ BETO"), 1) : -1;
        if (fila <= 0)
            return nullptr;
        Elegir(f->flgPrestador, fila);
        f->cmdEliminar->click();
        return f;
    }

    // The record of a network opened from the list in a mode.
    frmRedABM *AbrirRegistro(const QString &modo, const QString &id = QString())
    {
        frmRedes *l = AbrirLista();
        if (!l)
            return nullptr;
        if (modo == QLatin1String("Nuevo")) {
            l->cmdNuevo->click();
        } else {
            Elegir(l->flgPrestador, FilaDe(l->flgPrestador, id));
            (modo == QLatin1String("Editar") ? l->cmdEditar : l->cmdEliminar)->click();
        }
        QCoreApplication::processEvents();
        return FormularioExistente<frmRedABM>();
    }
    static void Llenar(frmRedABM *f, const QString &id, const QString &abrev, const QString &cuit)
    {
        f->txtIdentificador->setText(id);
        f->txtAbreviatura->setText(abrev);
        f->txtDescripcion->setText(QStringLiteral("Red Nueva"));
        f->txtCUIT->setText(cuit);
        f->txtCalle->setText(QStringLiteral("SARMIENTO"));
        f->txtPuerta->setText(QStringLiteral("12"));
    }
    void Derechos(int funcion, const QString &derechos)
    {
        QVERIFY(prueba::DerechosPropios(*m_base, funcion, derechos));
    }

    bool Preparar()
    {
        ReiniciarValoresTrabajo();
        FijarValor(&ValoresTrabajo::intCodUsuarioActual, 1);
        return m_base->ejecutarSql(
            QStringLiteral("DROP TRIGGER IF EXISTS falla_prueba; DELETE FROM CUIT; DELETE FROM PRESTADOR; "
                           "DELETE FROM PRESTADOR_INDIVIDUAL; DELETE FROM PRESTADOR_INSTITUCION; "
                           "DELETE FROM PRESTADOR_RED; DELETE FROM REL_PRESTADORESXRED; DELETE FROM PROFESIONAL; "
                           "DELETE FROM RED; DELETE FROM USUARIOSVORDANES; "
                           "INSERT INTO USUARIOSVORDANES SELECT * FROM copia_usuarios; "
                           "DELETE FROM REL_USUARIOS_FUNCIONES; "
                           "INSERT INTO REL_USUARIOS_FUNCIONES SELECT * FROM copia_funciones;") +
            kBase);
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_base = std::make_unique<prueba::BaseDePrueba>(QStringLiteral("redes"), prueba::OpcionesBase{true});
        QVERIFY2(m_base->ok(), qPrintable(m_base->error()));
        prueba::PrepararPrincipal(m_principal);
        m_principal.show();
        QVERIFY(QTest::qWaitForWindowActive(&m_principal));
        RegistrarVentanasPrestadores();
        RegistrarVentana<FrmCugeo>(QStringLiteral("FrmCugeo"));
        QVERIFY(m_base->ejecutarSql(
            QStringLiteral("CREATE TABLE copia_usuarios AS SELECT * FROM USUARIOSVORDANES;"
                           "CREATE TABLE copia_funciones AS SELECT * FROM REL_USUARIOS_FUNCIONES;")));
    }

    void init() { QVERIFY(Preparar()); }

    void cleanup()
    {
        CerrarTodasLasVentanas();
        prueba::Vaciar();
        FijarValor(&ValoresTrabajo::strFuncionFechaSql, {});
    }

    // A new network draws its CUIT's key under the CUIT and network key
    // rows, which every other workstation's new network or provider waits
    // for. The first save after the workstation starts holds them no longer
    // than a later one: both inserts are made ready before the rows are
    // asked for. Over a link, from the request that takes the key rows to
    // the COMMIT: the key request with its tests, the two inserts (each
    // reads its row back as stored), the COMMIT, on the first save as on the
    // second. Each save stores its two rows. An edit of a network checks its
    // abbreviation and its new CUIT under the same rows: its two rewrites
    // are made ready before them as well, and one that leaves its row as it
    // was (the CUIT kept) spends no request of its own; its two rows are then
    // read back in one request. An edit that keeps the abbreviation and the
    // CUIT (only the description typed) draws no key, inserts nothing and
    // has nothing to check against other networks: it holds its own two
    // rows and no key row at all (tope 0), which every other workstation's
    // new network or provider would wait for.
    void primeraRedBajoClave_data()
    {
        QTest::addColumn<bool>("editar");
        QTest::addColumn<QStringList>("cuits"); // typed by the first and the second save
        // When given, each save types only its description, the rest as
        // stored (cuits unused); otherwise every field.
        QTest::addColumn<QStringList>("descripciones");
        QTest::addColumn<QStringList>("cambios"); // what the two saves leave, row by row
        QTest::addColumn<qint64>("tope");
        const QStringList nuevos{kCuitLibre, QStringLiteral("20-33333333-4")};
        QTest::newRow("alta") << false << nuevos << QStringList()
                              << QStringList{"RED +20|NUEVA20|Red Nueva|109|SARMIENTO|12|N|N|N|N|1|N",
                                             "RED +21|NUEVA21|Red Nueva|110|SARMIENTO|12|N|N|N|N|1|N",
                                             "CUIT +109|20-12345678-6|1|N", "CUIT +110|20-33333333-4|1|N"}
                              << qint64(4);
        QTest::newRow("edición") << true << nuevos << QStringList()
                                 << QStringList{"RED -7|REDSUR|Red del Sur|100|BELGRANO|10|N|N|4000|N|1|N",
                                                "RED +7|NUEVA21|Red Nueva|100|SARMIENTO|12|N|N|4000|N|1|N",
                                                "CUIT -100|30-50000001-1|1|N", "CUIT +100|20-33333333-4|1|N"}
                                 << qint64(5);
        QTest::newRow("edición con su CUIT") << true << QStringList(2, QStringLiteral("30-50000001-1")) << QStringList()
                                             << QStringList{"RED -7|REDSUR|Red del Sur|100|BELGRANO|10|N|N|4000|N|1|N",
                                                            "RED +7|NUEVA21|Red Nueva|100|SARMIENTO|12|N|N|4000|N|1|N"}
                                             << qint64(5);
        QTest::newRow("edición de la descripción")
            << true << QStringList() << QStringList{"Primera", "Segunda"}
            << QStringList{"RED -7|REDSUR|Red del Sur|100|BELGRANO|10|N|N|4000|N|1|N",
                           "RED +7|REDSUR|Segunda|100|BELGRANO|10|N|N|4000|N|1|N"}
            << qint64(0);
    }
    void primeraRedBajoClave()
    {
        QFETCH(bool, editar);
        QFETCH(QStringList, cuits);
        QFETCH(QStringList, descripciones);
        QFETCH(QStringList, cambios);
        QFETCH(qint64, tope);
        const QStringList tablas{"RED", "CUIT", "REL_PRESTADORESXRED"};
        const prueba::Instantanea antes = prueba::Tomar(*m_base, tablas);
        QList<qint64> bajoClave;
        {
            prueba::PrimerGuardado primero(*m_base, prueba::PrimerGuardado::Via::Ventanas,
                                           {QStringLiteral("cuit"), QStringLiteral("red")});
            QVERIFY(primero.listo());
            prueba::GuionMensajes guion;
            for (int i = 0; i < 2; ++i) {
                const QString id = QString::number(20 + i);
                CerrarTodasLasVentanas();
                frmRedABM *f = editar ? AbrirRegistro(QStringLiteral("Editar"), QStringLiteral("7"))
                                      : AbrirRegistro(QStringLiteral("Nuevo"));
                QVERIFY(f);
                if (descripciones.isEmpty())
                    Llenar(f, editar ? QStringLiteral("7") : id, QStringLiteral("NUEVA") + id, cuits[i]);
                else
                    f->txtDescripcion->setText(descripciones[i]);
                primero.Medido([&] { f->cmdAceptar->click(); });
                // A stored edit leaves nothing to accept.
                if (editar)
                    QVERIFY(!f->cmdAceptar->isEnabled());
            }
            QCOMPARE(guion.textos(), QStringList());
            bajoClave = primero.bajoClave();
        }
        QCOMPARE(prueba::Diferencias(antes, prueba::Tomar(*m_base, tablas)), cambios);
        PRIMERO_NO_MAS_QUE_SEGUNDO(bajoClave, tope);
    }

    // "Nuevo": what is stored, or the message and nothing stored.
    void nuevo_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("abrev");
        QTest::addColumn<QString>("cuit");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("red");
        const QString fila = QStringLiteral("20|NUEVA|Red Nueva|109|SARMIENTO|12|N|N|N|N|1|N");
        QTest::newRow("free data, empty optional fields") << "20"
                                                          << "NUEVA" << kCuitLibre << "" << fila;
        QTest::newRow("CUIT without hyphens") << "20"
                                              << "NUEVA"
                                              << "20123456786"
                                              << "" << fila;
        QTest::newRow("identifier of an active network")
            << "7"
            << "NUEVA" << kCuitLibre << "Ya existe una Red con ese Identificador y/o Abreviatura."
            << "";
        QTest::newRow("identifier of an inactive network")
            << "8"
            << "NUEVA" << kCuitLibre << "Ya existe una Red con ese Identificador y/o Abreviatura."
            << "";
        QTest::newRow("abbreviation of an active network")
            << "20"
            << "REDSUR" << kCuitLibre << "Ya existe una Red con ese Identificador y/o Abreviatura."
            << "";
        QTest::newRow("abbreviation of an inactive network")
            << "20"
            << "REDNOR" << kCuitLibre << "Ya existe una Red con ese Identificador y/o Abreviatura."
            << "";
        QTest::newRow("abbreviation with a leading blank")
            << "20"
            << " ABC" << kCuitLibre << "Ya existe una Red con ese Identificador y/o Abreviatura."
            << "";
        QTest::newRow("a provider's CUIT") << "20"
                                           << "NUEVA"
                                           << "27-22222222-8"
                                           << "Ya existe un CUIT con ese Número."
                                           << "";
        QTest::newRow("an inactive CUIT row") << "20"
                                              << "NUEVA"
                                              << "20-30000000-3"
                                              << "Ya existe un CUIT con ese Número."
                                              << "";
        QTest::newRow("identifier 0") << "0"
                                      << "NUEVA" << kCuitLibre << "Debe ingresar el identificador"
                                      << "";
        QTest::newRow("identifier 000") << "000"
                                        << "NUEVA" << kCuitLibre << "Debe ingresar el identificador"
                                        << "";
        QTest::newRow("no door") << "20"
                                 << "NUEVA" << kCuitLibre << "Debe ingresar la puerta"
                                 << "";
    }
    void nuevo()
    {
        QFETCH(QString, id);
        QFETCH(QString, abrev);
        QFETCH(QString, cuit);
        QFETCH(QString, mensaje);
        QFETCH(QString, red);
        const QString antes = Todo();
        frmRedABM *f = AbrirRegistro(QStringLiteral("Nuevo"));
        QVERIFY(f);
        QCOMPARE(f->Caption(), QStringLiteral("Nuevo Red"));
        Llenar(f, id, abrev, cuit);
        if (QTest::currentDataTag() == QByteArray("no door"))
            f->txtPuerta->clear();
        prueba::GuionMensajes guion;
        f->cmdAceptar->click();
        if (mensaje.isEmpty()) {
            QCOMPARE(guion.textos(), QStringList());
            QCOMPARE(Filas(QStringLiteral("SELECT * FROM RED WHERE ID_RED = 20")), red);
            QCOMPARE(Filas(QStringLiteral("SELECT * FROM CUIT WHERE C_CUIT = 109")),
                     QStringLiteral("109|%1|1|N").arg(kCuitLibre));
            QCOMPARE(f->intCodRed, QStringLiteral("20"));
            QVERIFY(!f->cmdAceptar->isEnabled());
            QVERIFY(f->CmdAsignar->isEnabled());
            QVERIFY(!f->txtAbreviatura->isEnabled());
            // The list shows it at once.
            QVERIFY(FilaDe(FormularioExistente<frmRedes>()->flgPrestador, QStringLiteral("20")) > 0);
        } else {
            QCOMPARE(guion.textos(), QStringList{mensaje});
            QCOMPARE(Todo(), antes);
            QVERIFY(!f->Cerrada());
            QCOMPARE(f->txtAbreviatura->Text(), abrev);
            QCOMPARE(f->intCodRed, QStringLiteral("0"));
        }
    }

    // A wrong check digit stops at the CUIT check's own box.
    void nuevoCuitInvalido()
    {
        const QString antes = Todo();
        frmRedABM *f = AbrirRegistro(QStringLiteral("Nuevo"));
        QVERIFY(f);
        Llenar(f, QStringLiteral("20"), QStringLiteral("NUEVA"), QStringLiteral("20-12345678-7"));
        prueba::GuionMensajes guion;
        f->cmdAceptar->click();
        QCOMPARE(guion.cantidad(), 1);
        QCOMPARE(guion.ultimo().titulo, QStringLiteral("Error en el C.U.I.T."));
        QCOMPARE(Todo(), antes);
        QCOMPARE(f->txtCUIT->Text(), QStringLiteral("20-12345678-7"));
    }

    // A statement that fails rolls the whole save back (the CUIT row too)
    // and the record closes after the error box.
    void nuevoFalla()
    {
        QVERIFY(m_base->ejecutarSql(QStringLiteral("CREATE TRIGGER falla_prueba BEFORE INSERT ON RED FOR EACH ROW "
                                                   "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla'")));
        const QString antes = Todo();
        frmRedABM *f = AbrirRegistro(QStringLiteral("Nuevo"));
        QVERIFY(f);
        Llenar(f, QStringLiteral("20"), QStringLiteral("NUEVA"), kCuitLibre);
        prueba::GuionMensajes guion;
        f->cmdAceptar->click();
        prueba::Vaciar();
        QCOMPARE(guion.cantidad(), 1);
        QVERIFY(!FormularioExistente<frmRedABM>());
        QCOMPARE(Todo(), antes);
        frmRedes *l = FormularioExistente<frmRedes>();
        QVERIFY(l && l->Marco()->isEnabled() && l->cmdNuevo->isEnabled());
    }

    // A new network whose COMMIT is cut: its answer lost, the record shows
    // it saved and the list lists it, stored once; the COMMIT lost, nothing
    // is stored and the record stays open as typed for the next Aceptar.
    void nuevaCommitCortado()
    {
        const QStringList tablas{"RED", "CUIT", "REL_PRESTADORESXRED"};
        const prueba::Instantanea antes = prueba::Tomar(*m_base, tablas);
        const auto registro = [] {
            frmRedABM *f = FormularioExistente<frmRedABM>();
            return f && !f->Cerrada() ? f : nullptr;
        };
        prueba::GuardadoCortado c;
        c.preparar = [this] { return Preparar(); };
        c.abrirYTipear = [&] {
            frmRedABM *f = AbrirRegistro(QStringLiteral("Nuevo"));
            if (f)
                Llenar(f, QStringLiteral("20"), QStringLiteral("NUEVA"), kCuitLibre);
            return f != nullptr;
        };
        c.ventana = registro;
        c.lista = [] { return FormularioExistente<frmRedes>(); };
        // Once the record closed, Aceptar again is the same network typed anew.
        c.aceptar = [&] {
            if (!registro())
                c.abrirYTipear();
            registro()->cmdAceptar->click();
        };
        c.registro = [&] { return prueba::Diferencias(antes, prueba::Tomar(*m_base, tablas)).join(QLatin1Char('\n')); };
        c.esperado = QStringLiteral("RED +20|NUEVA|Red Nueva|109|SARMIENTO|12|N|N|N|N|1|N\n"
                                    "CUIT +109|20-12345678-6|1|N");
        prueba::ProbarGuardadoCortado(*m_base, c);
    }

    // Every field and the locality, and a second Accept after the save.
    void nuevoCompletoYSegundoAceptar()
    {
        frmRedABM *f = AbrirRegistro(QStringLiteral("Nuevo"));
        QVERIFY(f);
        Llenar(f, QStringLiteral("20"), QStringLiteral("NUEVA"), kCuitLibre);
        f->txtPiso->setText(QStringLiteral("3"));
        f->txtDepto->setText(QStringLiteral("B"));
        f->txtTelefono->setText(QStringLiteral("(381)-4"));
        // The phone box shows all twenty characters it takes.
        prueba::Vaciar();
        QVERIFY(f->txtTelefono->width() - 8 >=
                f->txtTelefono->fontMetrics().horizontalAdvance(QStringLiteral("(0381)-4000000000000")));
        f->domicilio->TomarRespuesta(QStringLiteral("4000 _ San Miguel de Tucumán"));
        prueba::GuionMensajes guion;
        f->cmdAceptar->click();
        QCOMPARE(guion.textos(), QStringList());
        const QString fila = QStringLiteral("20|NUEVA|Red Nueva|109|SARMIENTO|12|3|B|4000|(381)-4|1|N");
        QCOMPARE(Filas(QStringLiteral("SELECT * FROM RED WHERE ID_RED = 20")), fila);
        // A member added: Accept is offered again and writes the same network.
        f->CmdAsignar->click();
        auto *p = FormularioExistente<frmBuscarPrestadorxRed>();
        QVERIFY(p);
        QCOMPARE(p->intCodRed, 20);
        p->LstProfesional->setListIndex(0);
        p->cmdAceptar->click();
        p->cmdCerrar->click();
        prueba::Vaciar();
        QVERIFY(f->cmdAceptar->isEnabled());
        f->cmdAceptar->click();
        QCOMPARE(guion.textos(), QStringList());
        QCOMPARE(Filas(QStringLiteral("SELECT * FROM RED WHERE ID_RED = 20")), fila);
        QCOMPARE(Filas(QStringLiteral("SELECT COUNT(*) FROM CUIT")), QStringLiteral("10"));
    }

    // "Editar": the CUIT row rewritten in place, the abbreviation compared as stored.
    void editar_data()
    {
        QTest::addColumn<QString>("abrev");
        QTest::addColumn<QString>("cuit");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("filas");
        QTest::newRow("CUIT unchanged") << "REDSUR"
                                        << "30-50000001-1"
                                        << ""
                                        << "7|REDSUR|Cambiada|100|BELGRANO|10|N|N|4000|N|1|N;100|30-50000001-1|1|N";
        QTest::newRow("CUIT changed to a free number")
            << "REDSUR" << kCuitLibre << ""
            << "7|REDSUR|Cambiada|100|BELGRANO|10|N|N|4000|N|1|N;100|20-12345678-6|1|N";
        QTest::newRow("CUIT changed to a taken one") << "REDSUR"
                                                     << "27-22222222-8"
                                                     << "Ya existe un CUIT con ese Número."
                                                     << "";
        QTest::newRow("another network's abbreviation") << "REDNOR"
                                                        << "30-50000001-1"
                                                        << "Ya existe una red Con esa Abreviatura."
                                                        << "";
        QTest::newRow("the same with a leading blank") << " ABC"
                                                       << "30-50000001-1"
                                                       << "Ya existe una red Con esa Abreviatura."
                                                       << "";
    }
    void editar()
    {
        QFETCH(QString, abrev);
        QFETCH(QString, cuit);
        QFETCH(QString, mensaje);
        QFETCH(QString, filas);
        const QString antes = Todo();
        frmRedABM *f = AbrirRegistro(QStringLiteral("Editar"), QStringLiteral("7"));
        QVERIFY(f);
        QCOMPARE(f->Caption(), QStringLiteral("Editar Red"));
        QVERIFY(!f->txtIdentificador->isEnabled());
        QCOMPARE(f->TxtCuGeo->Text(), QStringLiteral("San Miguel de Tucumán"));
        f->txtAbreviatura->setText(abrev);
        f->txtDescripcion->setText(QStringLiteral("Cambiada"));
        f->txtCUIT->setText(cuit);
        prueba::GuionMensajes guion;
        f->cmdAceptar->click();
        if (mensaje.isEmpty()) {
            QCOMPARE(guion.textos(), QStringList());
            QCOMPARE(Filas(QStringLiteral("SELECT * FROM RED WHERE ID_RED = 7")) + QLatin1Char(';') +
                         Filas(QStringLiteral("SELECT * FROM CUIT WHERE C_CUIT = 100")),
                     filas);
            QCOMPARE(Filas(QStringLiteral("SELECT COUNT(*) FROM CUIT")), QStringLiteral("9"));
            QVERIFY(!f->cmdAceptar->isEnabled());
        } else {
            QCOMPARE(guion.textos(), QStringList{mensaje});
            QCOMPARE(Todo(), antes);
            QVERIFY(f->cmdAceptar->isEnabled());
        }
    }

    // Another network came to hold network 7's abbreviation
    // (a roll's network section stores the abbreviation its line gives,
    // testing only the CUIT; or older data): an
    // edit of network 7 that keeps its abbreviation and types only a new
    // description still finds that other network, as every edit does, and
    // is refused with the abbreviation's box, nothing stored. The rows: the
    // same text, and the same under the collation.
    void abreviaturaDeOtraAlConservarla_data()
    {
        QTest::addColumn<QString>("otra"); // network 11's abbreviation
        QTest::newRow("la misma") << "REDSUR";
        QTest::newRow("en minúsculas") << "redsur";
    }
    void abreviaturaDeOtraAlConservarla()
    {
        QFETCH(QString, otra);
        QVERIFY(m_base->ejecutarSql(QStringLiteral("UPDATE RED SET ABREVIATURA = '%1' WHERE ID_RED = 11").arg(otra)));
        const QString antes = Todo();
        frmRedABM *f = AbrirRegistro(QStringLiteral("Editar"), QStringLiteral("7"));
        QVERIFY(f);
        QCOMPARE(f->txtAbreviatura->Text(), QStringLiteral("REDSUR"));
        f->txtDescripcion->setText(QStringLiteral("Cambiada"));
        prueba::GuionMensajes guion;
        f->cmdAceptar->click();
        QCOMPARE(guion.textos(), QStringList{QStringLiteral("Ya existe una red Con esa Abreviatura.")});
        QCOMPARE(Todo(), antes);
        QVERIFY(f->cmdAceptar->isEnabled());
    }

    // Network 7's description edited, its CUIT kept as shown, in a save whose
    // COMMIT's answer is lost (stored) and whose fate is left unknown; then
    // another workstation changes that CUIT's number. The clerk accepts the
    // same record again: nothing is stored twice, and the box must not say
    // plainly that the network stands as he saved it (its CUIT is part of
    // what he accepted).
    void cuitCambiadoTrasGuardadoIncierto()
    {
        prueba::EnRelevo enRelevo(*m_base, QStringLiteral("VRDRED"));
        frmRedABM *f = AbrirRegistro(QStringLiteral("Editar"), QStringLiteral("7"));
        QVERIFY(f);
        f->txtDescripcion->setText(QStringLiteral("Cambiada"));
        prueba::GuionMensajes guion;
        const QString incierto = prueba::DejarDestinoIncierto(guion, enRelevo.relevo, [f] { f->cmdAceptar->click(); });
        QVERIFY2(incierto.isEmpty(), qPrintable(incierto));
        const QString fila = QStringLiteral("SELECT CONCAT_WS('|', R.DESCRIPCION, C.D_NRO_CUIT) FROM RED R JOIN CUIT C "
                                            "ON C.C_CUIT = R.C_CUIT WHERE R.ID_RED = 7");
        QCOMPARE(Filas(fila), QStringLiteral("Cambiada|30-50000001-1"));
        QVERIFY(m_base->ejecutarSql(QStringLiteral("UPDATE CUIT SET D_NRO_CUIT = '30-50000009-1' WHERE C_CUIT = 100")));
        f = FormularioExistente<frmRedABM>();
        QVERIFY(f);
        f->cmdAceptar->click();
        GUARDADO_NO_DICHO_INTACTO(guion);
        QCOMPARE(Filas(fila), QStringLiteral("Cambiada|30-50000009-1"));
    }

    // Network 7 edited (primero) with the COMMIT's answer lost (stored) and
    // the fate left unknown: the window stays open on the edit. The clerk
    // changes the description and accepts again. The first save is told
    // stored; what it wrote (a new CUIT, or the description) is the window's
    // own, not another network's or workstation's: the second is stored over
    // it, with no refusal.
    void edicionSobreLaPropiaIncierta_data()
    {
        QTest::addColumn<QString>("primero"); // box|value
        QTest::addColumn<QString>("queda");   // description|CUIT
        QTest::newRow("la descripcion") << "descripcion|Primera" << "Segunda|30-50000001-1";
        QTest::newRow("el cuit") << "cuit|" + kCuitLibre << "Segunda|" + kCuitLibre;
    }
    void edicionSobreLaPropiaIncierta()
    {
        QFETCH(QString, primero);
        QFETCH(QString, queda);
        prueba::SoltarDestinoPendiente(*m_base);
        const QString fila = QStringLiteral("SELECT CONCAT_WS('|', R.DESCRIPCION, C.D_NRO_CUIT) FROM RED R JOIN CUIT C "
                                            "ON C.C_CUIT = R.C_CUIT WHERE R.ID_RED = 7");
        prueba::EnRelevo enRelevo(*m_base, QStringLiteral("VRDRED"));
        frmRedABM *f = AbrirRegistro(QStringLiteral("Editar"), QStringLiteral("7"));
        QVERIFY(f);
        (primero.startsWith(QLatin1String("cuit")) ? f->txtCUIT : f->txtDescripcion)
            ->setText(primero.section(QLatin1Char('|'), 1));
        prueba::GuionMensajes guion;
        const QString incierto = prueba::DejarDestinoIncierto(guion, enRelevo.relevo, [f] { f->cmdAceptar->click(); });
        QVERIFY2(incierto.isEmpty(), qPrintable(incierto));
        f = FormularioExistente<frmRedABM>();
        QVERIFY(f && f->cmdAceptar->isEnabled());
        f->txtDescripcion->setText(QStringLiteral("Segunda"));
        f->cmdAceptar->click();
        const QStringList cajas = guion.textos();
        const QString vistas = Filas(fila) + QStringLiteral(": ") + cajas.join(QStringLiteral(" / "));
        QVERIFY2(cajas.value(0).startsWith(QStringLiteral("Los datos del guardado anterior")), qPrintable(vistas));
        QVERIFY2(Filas(fila) == queda, qPrintable(vistas));
    }

    // Two workstations edit network 7: A saves first; B, whose screen is
    // older, is refused and A's change stays; B reopens, sees A's change and
    // saves on top of it.
    void dosEstaciones_data()
    {
        QTest::addColumn<QString>("campoA");
        QTest::addColumn<QString>("valorA");
        QTest::addColumn<QString>("campoB");
        QTest::addColumn<QString>("valorB");
        QTest::addColumn<QString>("final");
        QTest::newRow("A the description, B the phone") << "descripcion"
                                                        << "DE A"
                                                        << "telefono"
                                                        << "4000555"
                                                        << "DE A|BELGRANO|4000555|30-50000001-1";
        QTest::newRow("both the description") << "descripcion"
                                              << "DE A"
                                              << "descripcion"
                                              << "DE B"
                                              << "DE B|BELGRANO|N|30-50000001-1";
        QTest::newRow("A the CUIT, B the street") << "cuit" << kCuitLibre << "calle"
                                                  << "DE B"
                                                  << "Red del Sur|DE B|N|20-12345678-6";
    }
    void dosEstaciones()
    {
        QFETCH(QString, campoA);
        QFETCH(QString, valorA);
        QFETCH(QString, campoB);
        QFETCH(QString, valorB);
        QFETCH(QString, final);
        auto caja = [](frmRedABM *f, const QString &campo) {
            return campo == QLatin1String("descripcion") ? f->txtDescripcion
                   : campo == QLatin1String("telefono")  ? f->txtTelefono
                   : campo == QLatin1String("calle")     ? f->txtCalle
                                                         : f->txtCUIT;
        };
        const QString guardada = QStringLiteral("SELECT R.DESCRIPCION, R.CALLE, R.TELEFONO, C.D_NRO_CUIT FROM RED R "
                                                "JOIN CUIT C ON C.C_CUIT = R.C_CUIT WHERE R.ID_RED = 7");
        frmRedABM *b = AbrirRegistro(QStringLiteral("Editar"), QStringLiteral("7"));
        QVERIFY(b);
        frmRedABM *a = prueba::OtraVentana<frmRedABM>();
        QVERIFY(a && a != b);
        QCOMPARE(a->txtDescripcion->Text(), QStringLiteral("Red del Sur"));
        prueba::GuionMensajes guion;
        caja(a, campoA)->setText(valorA);
        a->cmdAceptar->click();
        QCOMPARE(guion.textos(), QStringList());
        a->cmdCerrar->click();
        prueba::Vaciar();
        const QString trasA = Todo();

        caja(b, campoB)->setText(valorB);
        b->cmdAceptar->click();
        QCOMPARE(guion.textos(), QStringList{MensajeRegistroModificado()});
        QCOMPARE(Todo(), trasA);
        QVERIFY(!b->Cerrada() && b->cmdAceptar->isEnabled());
        b->cmdCerrar->click();
        prueba::Vaciar();
        guion.limpiar();

        b = AbrirRegistro(QStringLiteral("Editar"), QStringLiteral("7"));
        QVERIFY(b);
        QCOMPARE(caja(b, campoA)->Text(), valorA);
        caja(b, campoB)->setText(valorB);
        b->cmdAceptar->click();
        QCOMPARE(guion.textos(), QStringList());
        QCOMPARE(Filas(guardada), final);
        // Accept offered again (a member added): the window now holds what it
        // saved, so writing it again is no conflict.
        b->cmdAceptar->setEnabled(true);
        b->cmdAceptar->click();
        QCOMPARE(guion.textos(), QStringList());
        QCOMPARE(Filas(guardada), final);
    }

    // A deactivated network is shown read-only and cannot be saved; one
    // deactivated by another workstation after opening is not saved either:
    // it is refused as a deleted record.
    void editarInactiva()
    {
        frmRedABM *f = AbrirRegistro(QStringLiteral("Editar"), QStringLiteral("8"));
        QVERIFY(f);
        QVERIFY(!f->chkActivo->isChecked());
        QVERIFY(!f->txtAbreviatura->isEnabled());
        QVERIFY(!f->cmdAceptar->isEnabled());
        f->cmdCerrar->click();
        prueba::Vaciar();

        f = AbrirRegistro(QStringLiteral("Editar"), QStringLiteral("7"));
        QVERIFY(f);
        QVERIFY(m_base->ejecutarSql(QStringLiteral("UPDATE RED SET NI_ACTIVO = 0 WHERE ID_RED = 7")));
        const QString antes = Todo();
        f->txtDescripcion->setText(QStringLiteral("Cambiada"));
        prueba::GuionMensajes guion;
        f->cmdAceptar->click();
        QCOMPARE(guion.textos(), QStringList{MensajeRegistroEliminado()});
        QCOMPARE(Todo(), antes);
    }

    // The deactivation asks first; Yes keeps the row with its flag down.
    void eliminar_data()
    {
        QTest::addColumn<int>("respuesta");
        QTest::newRow("yes") << int(vbYes);
        QTest::newRow("no") << int(vbNo);
    }
    void eliminar()
    {
        QFETCH(int, respuesta);
        FijarValor(&ValoresTrabajo::strFuncionFechaSql, QStringLiteral("DATE('2026-03-04')"));
        frmRedABM *f = AbrirRegistro(QStringLiteral("Eliminar"), QStringLiteral("7"));
        QVERIFY(f);
        QVERIFY(!f->txtAbreviatura->isEnabled());
        const QString antes = Todo();
        prueba::GuionMensajes guion;
        guion.responder(respuesta);
        f->cmdAceptar->click();
        prueba::Vaciar();
        QCOMPARE(guion.textos(),
                 QStringList{QStringLiteral("Está por Eliminar la Red seleccionada. ¿Desea continuar?")});
        QCOMPARE(guion.ultimo().titulo, QStringLiteral("Atención"));
        frmRedes *l = FormularioExistente<frmRedes>();
        if (respuesta == vbNo) {
            QCOMPARE(Todo(), antes);
            QVERIFY(FormularioExistente<frmRedABM>());
            return;
        }
        QCOMPARE(Filas(QStringLiteral("SELECT * FROM RED WHERE ID_RED = 7")),
                 QStringLiteral("7|REDSUR|Red del Sur|100|BELGRANO|10|N|N|4000|N|0|04/03/2026"));
        QVERIFY(!FormularioExistente<frmRedABM>());
        QCOMPARE(l->flgPrestador->TextMatrix(FilaDe(l->flgPrestador, QStringLiteral("7")), 4), QStringLiteral("No"));
        QVERIFY(l->isEnabled() && l->Marco()->isEnabled());
        QVERIFY(l->cmdNuevo->isEnabled());
    }

    // Network 7's deactivation whose COMMIT was cut (see ProbarBorradoIncierto):
    // found stored, the clerk's next Aceptar is told so without the question,
    // and the record closes as after its own deactivation, the list showing
    // it inactive; not stored, he is asked again and it is deactivated once.
    void eliminarTrasDestinoIncierto()
    {
        prueba::GuardadoCortado c;
        c.preparar = [this] {
            const bool hecho = Preparar();
            FijarValor(&ValoresTrabajo::strFuncionFechaSql, QStringLiteral("DATE('2026-03-04')"));
            return hecho;
        };
        c.abrirYTipear = [this] { return AbrirRegistro(QStringLiteral("Eliminar"), QStringLiteral("7")) != nullptr; };
        c.ventana = [] { return FormularioExistente<frmRedABM>(); };
        c.lista = [] { return FormularioExistente<frmRedes>(); };
        c.aceptar = [] { FormularioExistente<frmRedABM>()->cmdAceptar->click(); };
        c.registro = [this] { return Filas(QStringLiteral("SELECT * FROM RED WHERE ID_RED = 7")); };
        c.esperado = QStringLiteral("7|REDSUR|Red del Sur|100|BELGRANO|10|N|N|4000|N|0|04/03/2026");
        c.resto = [this] {
            return Filas(QStringLiteral("SELECT * FROM RED WHERE ID_RED <> 7 ORDER BY 1")) + QLatin1Char('\n') +
                   Filas(QStringLiteral("SELECT * FROM CUIT ORDER BY 1")) + QLatin1Char('\n') +
                   Filas(QStringLiteral("SELECT * FROM REL_PRESTADORESXRED ORDER BY 1, 2"));
        };
        prueba::ProbarBorradoIncierto(*m_base, c,
                                      QStringLiteral("Está por Eliminar la Red seleccionada. ¿Desea continuar?"));
    }

    // The member grid: one row per active member, by the first subtype found.
    void miembros()
    {
        frmRedABM *f = AbrirRegistro(QStringLiteral("Editar"), QStringLiteral("7"));
        QVERIFY(f);
        QCOMPARE(Grilla_(f->flgPrestador, true),
                 QStringLiteral("20-30000000-3|SANATORIO O'NEIL|Institución|Si;20-44444444-4|ALVAREZ ANA|"
                                "Individual|Si;27-22222222-8|BENITEZ BETO|Individual|Si;30-50000001-1|Red del Sur|Red|"
                                "Si;30-60000002-7|CLINICA 100%|Institución|Si;|||Si"));
        QCOMPARE(f->flgPrestador->RowSel(), 0);
        QVERIFY(f->cmdEliminar->isEnabled());
        QStringList claves = f->Prestadores();
        claves.sort();
        QCOMPARE(claves, (QStringList{"52", "53", "54", "55", "56", "58"}));
    }

    // The removal: asks, deletes the pair only; refused on a network
    // deactivated meanwhile and while the data shown differ from the basis.
    void quitarMiembro_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QStringList>("mensajes");
        QTest::addColumn<int>("quedan");
        const QString pregunta = QStringLiteral("Está por eliminar El Prestador: BENITEZ BETO. ¿Desea continuar?");
        QTest::newRow("yes") << "si" << QStringList{pregunta} << 6;
        QTest::newRow("no") << "no" << QStringList{pregunta} << 7;
        QTest::newRow("deactivated meanwhile")
            << "baja" << QStringList{"La Red esta Inhabilitada, No puede ELIMINAR"} << 7;
        QTest::newRow("typed and not saved")
            << "cambio" << QStringList{"Primero debe guardar los cambios realizados!"} << 7;
        QTest::newRow("no row chosen") << "ninguna" << QStringList{"Debe seleccionar un item de la lista"} << 7;
    }
    void quitarMiembro()
    {
        QFETCH(QString, caso);
        QFETCH(QStringList, mensajes);
        QFETCH(int, quedan);
        frmRedABM *f = AbrirRegistro(QStringLiteral("Editar"), QStringLiteral("7"));
        QVERIFY(f);
        if (caso != QLatin1String("ninguna"))
            Elegir(f->flgPrestador, FilaDe(f->flgPrestador, QStringLiteral("BENITEZ BETO"), 1));
        if (caso == QLatin1String("baja"))
            QVERIFY(m_base->ejecutarSql(QStringLiteral("UPDATE RED SET NI_ACTIVO = 0 WHERE ID_RED = 7")));
        if (caso == QLatin1String("cambio"))
            f->txtTelefono->setText(QStringLiteral("1"));
        prueba::GuionMensajes guion;
        guion.responder(caso == QLatin1String("no") ? vbNo : vbYes);
        f->cmdEliminar->click();
        QCOMPARE(guion.textos(), mensajes);
        QCOMPARE(Filas(QStringLiteral("SELECT COUNT(*) FROM REL_PRESTADORESXRED WHERE ID_RED = 7")),
                 QString::number(quedan));
        if (caso == QLatin1String("si")) {
            QCOMPARE(Filas(QStringLiteral("SELECT COUNT(*) FROM REL_PRESTADORESXRED WHERE C_PRESTADOR = 52")),
                     QStringLiteral("0"));
            QCOMPARE(f->flgPrestador->Rows(), 6);
            QVERIFY(f->cmdAceptar->isEnabled());
        }
        if (caso == QLatin1String("cambio")) {
            guion.limpiar();
            f->CmdAsignar->click();
            QCOMPARE(guion.textos(), mensajes);
            QVERIFY(!FormularioExistente<frmBuscarPrestadorxRed>());
        }
    }

    // Network 7 accepted in Editar as read, its COMMIT's answer lost and its
    // fate left unknown; the clerk then removes member BENITEZ BETO, the row
    // he had chosen before. That is another save than the edit: he must be
    // asked, and the member removed once (the edit's fate may be told on the
    // way).
    void quitarMiembroTrasEdicionIncierta()
    {
        prueba::EnRelevo enRelevo(*m_base, QStringLiteral("VRDRED"));
        frmRedABM *f = AbrirRegistro(QStringLiteral("Editar"), QStringLiteral("7"));
        QVERIFY(f);
        const int fila = FilaDe(f->flgPrestador, QStringLiteral("BENITEZ BETO"), 1);
        Elegir(f->flgPrestador, fila);
        prueba::GuionMensajes guion;
        const QString incierto = prueba::DejarDestinoIncierto(guion, enRelevo.relevo, [f] { f->cmdAceptar->click(); });
        QVERIFY2(incierto.isEmpty(), qPrintable(incierto));
        f = FormularioExistente<frmRedABM>();
        QVERIFY(f);
        Elegir(f->flgPrestador, fila);
        f->cmdEliminar->click();
        const QString vistas = guion.textos().join(QStringLiteral(" / ")) + QStringLiteral(" [members: ") +
                               Filas(QStringLiteral("SELECT GROUP_CONCAT(C_PRESTADOR ORDER BY 1) FROM "
                                                    "REL_PRESTADORESXRED WHERE ID_RED = 7")) +
                               QLatin1Char(']');
        QVERIFY2(guion.textos().contains(
                     QStringLiteral("Está por eliminar El Prestador: BENITEZ BETO. ¿Desea continuar?")),
                 qPrintable(vistas));
        QCOMPARE(Filas(QStringLiteral("SELECT COUNT(*) FROM REL_PRESTADORESXRED WHERE C_PRESTADOR = 52")),
                 QStringLiteral("0"));
        QCOMPARE(Filas(QStringLiteral("SELECT COUNT(*) FROM REL_PRESTADORESXRED WHERE ID_RED = 7")),
                 QStringLiteral("6"));
    }

    // Member BENITEZ BETO removed in a save whose COMMIT's answer is lost
    // (stored) and whose fate is left unknown; another workstation then
    // deactivates network 7. The clerk's next Eliminar of that member learns
    // the removal's fate before the window's own check of the network: he
    // is told it was stored (the network's state may follow), never only
    // that the network is disabled with the removal left untold; nothing is
    // removed twice and the other members stay.
    void miembroHalladoConLaRedInhabilitada()
    {
        MiembroSinDestino incierto(*this);
        QVERIFY2(incierto.error.isEmpty(), qPrintable(incierto.error));
        prueba::GuionMensajes &guion = incierto.guion;
        QVERIFY(m_base->ejecutarSql(QStringLiteral("UPDATE RED SET NI_ACTIVO = 0 WHERE ID_RED = 7")));
        guion.limpiar();
        frmRedABM *f = EliminarBenitezOtraVez();
        QVERIFY(f);
        const QString vistas = guion.textos().join(QStringLiteral(" / "));
        QVERIFY2(guion.textos().filter(QStringLiteral("quedaron guardados")).size() == 1, qPrintable(vistas));
        QVERIFY2(guion.textos().filter(QStringLiteral("¿Desea continuar?")).isEmpty(), qPrintable(vistas));
        QCOMPARE(Filas(QStringLiteral("SELECT COUNT(*) FROM REL_PRESTADORESXRED WHERE C_PRESTADOR = 52")),
                 QStringLiteral("0"));
        QCOMPARE(Filas(QStringLiteral("SELECT COUNT(*) FROM REL_PRESTADORESXRED WHERE ID_RED = 7")),
                 QStringLiteral("6"));
    }

    // Member BENITEZ BETO's removal left unknown (stored); another
    // workstation then switches network 7 off and on again. The clerk's next
    // Eliminar of that member: exactly the plain box of a removal stored (the
    // network stands, as he left it), no question, nothing removed twice, and
    // the list no longer shows the member.
    void miembroHalladoConLaRedApagadaYEncendida()
    {
        MiembroSinDestino incierto(*this);
        QVERIFY2(incierto.error.isEmpty(), qPrintable(incierto.error));
        prueba::GuionMensajes &guion = incierto.guion;
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "UPDATE RED SET NI_ACTIVO = 0 WHERE ID_RED = 7; UPDATE RED SET NI_ACTIVO = 1 WHERE ID_RED = 7")));
        guion.limpiar();
        frmRedABM *f = EliminarBenitezOtraVez();
        QVERIFY(f);
        QCOMPARE(guion.textos(), QStringList{QStringLiteral("Los datos que se estaban guardando cuando se perdió la "
                                                            "conexión con el servidor quedaron guardados.")});
        QCOMPARE(Filas(QStringLiteral("SELECT COUNT(*) FROM REL_PRESTADORESXRED WHERE C_PRESTADOR = 52")),
                 QStringLiteral("0"));
        QCOMPARE(Filas(QStringLiteral("SELECT COUNT(*) FROM REL_PRESTADORESXRED WHERE ID_RED = 7")),
                 QStringLiteral("6"));
        QCOMPARE(FilaDe(f->flgPrestador, QStringLiteral("BENITEZ BETO"), 1), -1);
    }

    // The list's buttons follow the rights after the load, after a build and
    // after the record closes; an empty list disables Editar and Eliminar on top.
    void derechosLista_data()
    {
        QTest::addColumn<QString>("derechos");
        QTest::addColumn<bool>("vacia");
        QTest::addColumn<QString>("botones"); // nuevo, editar, eliminar, rehabilitar
        QTest::newRow("no grant") << "" << false << "";
        QTest::newRow("no action") << "000" << false << "0000";
        QTest::newRow("edit only") << "001" << false << "0100";
        QTest::newRow("all") << "111" << false << "1111";
        QTest::newRow("all, empty list") << "111" << true << "1001";
    }
    void derechosLista()
    {
        QFETCH(QString, derechos);
        QFETCH(bool, vacia);
        QFETCH(QString, botones);
        Derechos(13001, derechos);
        if (vacia)
            QVERIFY(m_base->ejecutarSql(QStringLiteral("DELETE FROM RED")));
        prueba::GuionMensajes guion;
        frmRedes *l = AbrirLista();
        // No grant: the list does not open, and the box names the right.
        if (botones.isEmpty()) {
            prueba::Vaciar();
            QVERIFY(!l && !FormularioExistente<frmRedes>());
            QCOMPARE(guion.textos(), QStringList{prueba::TextoSinPermiso(QStringLiteral("Redes"), 13001,
                                                                         QStringLiteral("Prestadores"))});
            return;
        }
        QVERIFY(l);
        auto estado = [l] {
            QString s;
            for (QPushButton *b : {l->cmdNuevo, l->cmdEditar, l->cmdEliminar, l->CmdRehabilitar})
                s += b->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
            return s;
        };
        QCOMPARE(estado(), botones);
        QCOMPARE(guion.cantidad(), 0);
        QVERIFY(l->ConstruirGrillaPrestador());
        QCOMPARE(estado(), botones);
        if (!vacia) {
            Elegir(l->flgPrestador, FilaDe(l->flgPrestador, QStringLiteral("7")));
            l->cmdEditar_Click();
            frmRedABM *f = FormularioExistente<frmRedABM>();
            QVERIFY(f);
            QVERIFY(!l->Marco()->isEnabled());
            f->cmdCerrar->click();
            prueba::Vaciar();
            QCOMPARE(estado(), botones);
            QVERIFY(l->Marco()->isEnabled());
            QCOMPARE(l->strAccion, QString());
        }
    }

    // Back from the record, in any mode, the list's focus is on "&Nuevo",
    // not on the button that the disabling left it on.
    void focoAlVolver_data()
    {
        QTest::addColumn<QString>("modo");
        QTest::newRow("new") << "Nuevo";
        QTest::newRow("edit") << "Editar";
        QTest::newRow("delete") << "Eliminar";
    }
    void focoAlVolver()
    {
        QFETCH(QString, modo);
        frmRedes *l = AbrirLista();
        QVERIFY(l);
        Elegir(l->flgPrestador, FilaDe(l->flgPrestador, QStringLiteral("7")));
        QPushButton *boton = modo == QLatin1String("Nuevo")    ? l->cmdNuevo
                             : modo == QLatin1String("Editar") ? l->cmdEditar
                                                               : l->cmdEliminar;
        boton->setFocus();
        QTest::keyClick(boton, Qt::Key_Space);
        QCoreApplication::processEvents();
        frmRedABM *f = FormularioExistente<frmRedABM>();
        QVERIFY(f);
        QCOMPARE(f->strAccion, modo);
        QTest::keyClick(f->cmdCerrar, Qt::Key_R, Qt::AltModifier);
        prueba::Vaciar();
        QVERIFY(!FormularioExistente<frmRedABM>());
        QVERIFY(l->Marco()->isEnabled());
        QCOMPARE(QApplication::focusWidget(), l->cmdNuevo);
    }

    // Re-activation matches the row as read, NULL and quotes included.
    void rehabilitar_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QStringList>("mensajes");
        QTest::addColumn<QString>("activo");
        const QString pregunta =
            QStringLiteral("Esta a punto de Rehabilitar una Red, desea continuar con esta accion?");
        QTest::newRow("inactive") << "8" << QStringList{pregunta} << "1";
        QTest::newRow("NULL description") << "9" << QStringList{pregunta} << "1";
        QTest::newRow("quote in the abbreviation") << "10" << QStringList{pregunta} << "1";
        QTest::newRow("active") << "7" << QStringList{"La RED Seleccionada se  encuentra Activa!"} << "1";
    }
    void rehabilitar()
    {
        QFETCH(QString, id);
        QFETCH(QStringList, mensajes);
        QFETCH(QString, activo);
        frmRedes *l = AbrirLista();
        QVERIFY(l);
        Elegir(l->flgPrestador, FilaDe(l->flgPrestador, id));
        prueba::GuionMensajes guion;
        guion.responder(vbYes);
        l->CmdRehabilitar->click();
        QCOMPARE(guion.textos(), mensajes);
        QCOMPARE(Filas(QStringLiteral("SELECT NI_ACTIVO FROM RED WHERE ID_RED = ") + id), activo);
        QCOMPARE(l->flgPrestador->TextMatrix(FilaDe(l->flgPrestador, id), 4), QStringLiteral("Si"));
    }

    // The picker's searches: active providers only, filters bound and literal.
    void buscar_data()
    {
        QTest::addColumn<int>("opcion");
        QTest::addColumn<QString>("cuit");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("individuals") << 0 << ""
                                     << ""
                                     << QStringList{"20-44444444-4 _ ALVAREZ ANA", "27-22222222-8 _ BENITEZ BETO"};
        QTest::newRow("individual by CUIT") << 0 << "27-22222222-8"
                                            << "" << QStringList{"27-22222222-8 _ BENITEZ BETO"};
        QTest::newRow("CUIT without hyphens") << 0 << "27222222228"
                                              << "" << QStringList{};
        QTest::newRow("individual by name part") << 0 << ""
                                                 << "VAREZ" << QStringList{"20-44444444-4 _ ALVAREZ ANA"};
        QTest::newRow("both filters") << 0 << "27-22222222-8"
                                      << "VAREZ" << QStringList{};
        QTest::newRow("institutions") << 1 << ""
                                      << ""
                                      << QStringList{"20-30000000-3 _ SANATORIO O'NEIL", "30-60000002-7 _ CLINICA 100%",
                                                     "30-60000002-7 _ DOBLE"};
        QTest::newRow("a quote") << 1 << ""
                                 << "O'N" << QStringList{"20-30000000-3 _ SANATORIO O'NEIL"};
        QTest::newRow("a percent sign") << 1 << ""
                                        << "0%" << QStringList{"30-60000002-7 _ CLINICA 100%"};
        QTest::newRow("an underscore") << 1 << ""
                                       << "_" << QStringList{};
        QTest::newRow("a quote in the CUIT") << 1 << "' OR '1'='1"
                                             << "" << QStringList{};
        QTest::newRow("networks") << 2 << ""
                                  << "" << QStringList{"30-50000001-1 _ Red del Sur"};
    }
    void buscar()
    {
        QFETCH(int, opcion);
        QFETCH(QString, cuit);
        QFETCH(QString, nombre);
        QFETCH(QStringList, items);
        frmRedABM *f = AbrirRegistro(QStringLiteral("Editar"), QStringLiteral("7"));
        QVERIFY(f);
        f->CmdAsignar->click();
        auto *p = FormularioExistente<frmBuscarPrestadorxRed>();
        QVERIFY(p);
        QVERIFY(!f->Marco()->isEnabled());
        p->TxtCuit->setText(cuit);
        p->TxtNumero->setText(nombre);
        QRadioButton *op[] = {p->OpTipoDoc, p->OpNombre, p->OpRed};
        op[opcion]->click();
        if (opcion == 0)
            p->Buscar(frmBuscarPrestadorxRed::kIndividual);
        QStringList leidos;
        for (int i = 0; i < p->LstProfesional->ListCount(); ++i)
            leidos << p->LstProfesional->List(i);
        // Ordered by CUIT; within one CUIT in any order.
        leidos.sort();
        items.sort();
        QCOMPARE(leidos, items);
    }

    // The addition: a new pair dated today; any existing row of the pair refused.
    void agregar_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<int>("opcion");
        QTest::addColumn<QString>("mensaje");
        QTest::newRow("new pair") << "ALVAREZ" << 0 << "";
        QTest::newRow("active pair") << "BENITEZ" << 0 << "Ya existe la  relación con esa Red";
        QTest::newRow("only an inactive row") << "NEIL" << 1 << "Ya existe la  relación con esa Red";
    }
    void agregar()
    {
        QFETCH(QString, nombre);
        QFETCH(int, opcion);
        QFETCH(QString, mensaje);
        QVERIFY(m_base->ejecutarSql(QStringLiteral("DELETE FROM REL_PRESTADORESXRED WHERE C_PRESTADOR = 56")));
        frmRedABM *f = AbrirRegistro(QStringLiteral("Editar"), QStringLiteral("7"));
        QVERIFY(f);
        const int filas = f->flgPrestador->Rows();
        f->CmdAsignar->click();
        auto *p = FormularioExistente<frmBuscarPrestadorxRed>();
        QVERIFY(p);
        p->TxtNumero->setText(nombre);
        (opcion == 0 ? p->OpNombre : p->OpTipoDoc)->click();
        (opcion == 0 ? p->OpTipoDoc : p->OpNombre)->click();
        QCOMPARE(p->LstProfesional->ListCount(), 1);
        p->LstProfesional->setListIndex(0);
        const QString antes = Todo();
        prueba::GuionMensajes guion;
        p->cmdAceptar->click();
        QCOMPARE(p->LstProfesional->ListCount(), 1);
        if (mensaje.isEmpty()) {
            QCOMPARE(guion.textos(), QStringList());
            QCOMPARE(Filas(QStringLiteral("SELECT * FROM REL_PRESTADORESXRED WHERE C_PRESTADOR = 56")),
                     QStringLiteral("7|56|%1|1").arg(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))));
            QCOMPARE(f->flgPrestador->Rows(), filas + 1);
            QCOMPARE(p->TxtNumero->Text(), QString());
            QVERIFY(f->cmdAceptar->isEnabledTo(f));
        } else {
            QCOMPARE(guion.textos(), QStringList{mensaje});
            QCOMPARE(Todo(), antes);
            QCOMPARE(p->TxtNumero->Text(), nombre);
        }
        guion.limpiar();
        p->LstProfesional->setListIndex(-1);
        p->cmdAceptar->click();
        QCOMPARE(guion.textos(), QStringList{"Debe seleccionar un item de la lista"});
        p->cmdCerrar->click();
        prueba::Vaciar();
        QVERIFY(f->Marco()->isEnabled());
    }

    // The picker in pages of one: the first institution at once, the rest on
    // End in CUIT order, the two institutions of one CUIT row both listed
    // across the page boundary; the last one, beyond the first page, joins
    // the network.
    void selectorPaginas()
    {
        QVERIFY(m_base->ejecutarSql(QStringLiteral("DELETE FROM REL_PRESTADORESXRED WHERE C_PRESTADOR = 56")));
        frmRedABM *f = AbrirRegistro(QStringLiteral("Editar"), QStringLiteral("7"));
        QVERIFY(f);
        const int filas = f->flgPrestador->Rows();
        prueba::PaginasDe paginas(1);
        f->CmdAsignar->click();
        auto *p = FormularioExistente<frmBuscarPrestadorxRed>();
        QVERIFY(p);
        auto lista = [p] {
            QStringList l;
            for (int i = 0; i < p->LstProfesional->ListCount(); ++i)
                l << p->LstProfesional->List(i) + QLatin1Char('=') + QString::number(p->LstProfesional->ItemData(i));
            return l;
        };
        p->OpNombre->click();
        QCOMPARE(lista(), QStringList{"20-30000000-3 _ SANATORIO O'NEIL=58"});
        p->LstProfesional->setFocus();
        QTest::keyClick(p->LstProfesional, Qt::Key_End);
        QCOMPARE(lista(), (QStringList{"20-30000000-3 _ SANATORIO O'NEIL=58", "30-60000002-7 _ CLINICA 100%=53",
                                       "30-60000002-7 _ DOBLE=56"}));
        QCOMPARE(p->LstProfesional->ListIndex(), 2);
        prueba::GuionMensajes guion;
        p->cmdAceptar->click();
        QCOMPARE(guion.textos(), QStringList());
        QCOMPARE(Filas(QStringLiteral("SELECT ID_RED, N_ACTIVO FROM REL_PRESTADORESXRED WHERE C_PRESTADOR = 56")),
                 QStringLiteral("7|1"));
        f->flgPrestador->TraerTodo();
        QCOMPARE(f->flgPrestador->Rows(), filas + 1);
    }

    // A network deactivated in another workstation while the picker is open
    // takes no more members: the addition answers as "&Asignar" would.
    void agregarRedDadaDeBaja()
    {
        frmRedABM *f = AbrirRegistro(QStringLiteral("Editar"), QStringLiteral("7"));
        QVERIFY(f);
        QVERIFY(m_base->ejecutarSql(QStringLiteral("DELETE FROM REL_PRESTADORESXRED WHERE C_PRESTADOR = 56")));
        f->CmdAsignar->click();
        auto *p = FormularioExistente<frmBuscarPrestadorxRed>();
        QVERIFY(p);
        p->TxtNumero->setText(QStringLiteral("ALVAREZ"));
        p->Buscar(frmBuscarPrestadorxRed::kIndividual);
        QCOMPARE(p->LstProfesional->ListCount(), 1);
        p->LstProfesional->setListIndex(0);
        QVERIFY(m_base->ejecutarSql(QStringLiteral("UPDATE RED SET NI_ACTIVO = 0 WHERE ID_RED = 7")));
        const QString antes = Todo();
        prueba::GuionMensajes guion;
        p->cmdAceptar->click();
        QCOMPARE(guion.textos(), QStringList{QStringLiteral("La Red esta Inhabilitada")});
        QCOMPARE(Todo(), antes);
        QCOMPARE(p->TxtNumero->Text(), QStringLiteral("ALVAREZ"));
    }

    // A user's round: a new network with a CUIT and a locality, two members
    // through the picker, one removed, the network deactivated and back.
    void recorrido()
    {
        frmRedABM *f = AbrirRegistro(QStringLiteral("Nuevo"));
        QVERIFY(f);
        Llenar(f, QStringLiteral("20"), QStringLiteral("NUEVA"), QStringLiteral("20123456786"));
        QVERIFY(prueba::ElegirLocalidad(f->CmdBusca1, QStringLiteral("1900 _ La Plata")));
        QCOMPARE(f->TxtCuGeo->Text(), QStringLiteral("La Plata"));
        prueba::GuionMensajes guion;
        f->cmdAceptar->click();
        QCOMPARE(guion.textos(), QStringList());
        QCOMPARE(Filas(QStringLiteral("SELECT NPOSTAL, C.D_NRO_CUIT FROM RED R, CUIT C WHERE R.C_CUIT = C.C_CUIT AND "
                                      "ID_RED = 20")),
                 QStringLiteral("1900|") + kCuitLibre);
        f->CmdAsignar->click();
        auto *p = FormularioExistente<frmBuscarPrestadorxRed>();
        QVERIFY(p);
        for (int i = 0; i < 2; ++i) {
            p->LstProfesional->setListIndex(i);
            p->cmdAceptar->click();
        }
        p->cmdCerrar->click();
        prueba::Vaciar();
        QCOMPARE(guion.textos(), QStringList());
        QCOMPARE(f->flgPrestador->Rows(), 3);
        QVERIFY(f->Marco()->isEnabled());
        Elegir(f->flgPrestador, 1);
        guion.responder(vbYes);
        f->cmdEliminar->click();
        QCOMPARE(guion.cantidad(), 1);
        QCOMPARE(f->flgPrestador->Rows(), 2);
        QCOMPARE(Filas(QStringLiteral("SELECT COUNT(*) FROM REL_PRESTADORESXRED WHERE ID_RED = 20")),
                 QStringLiteral("1"));
        f->cmdCerrar->click();
        prueba::Vaciar();

        frmRedes *l = FormularioExistente<frmRedes>();
        QVERIFY(l && l->Marco()->isEnabled());
        Elegir(l->flgPrestador, FilaDe(l->flgPrestador, QStringLiteral("20")));
        QCOMPARE(l->flgPrestador->TextMatrix(l->flgPrestador->RowSel(), 3), QStringLiteral("La Plata"));
        l->cmdEliminar->click();
        f = FormularioExistente<frmRedABM>();
        QVERIFY(f);
        guion.limpiar();
        guion.responder(vbYes);
        f->cmdAceptar->click();
        prueba::Vaciar();
        QCOMPARE(Filas(QStringLiteral("SELECT NI_ACTIVO FROM RED WHERE ID_RED = 20")), QStringLiteral("0"));
        Elegir(l->flgPrestador, FilaDe(l->flgPrestador, QStringLiteral("20")));
        guion.responder(vbYes);
        l->CmdRehabilitar->click();
        QCOMPARE(Filas(QStringLiteral("SELECT NI_ACTIVO FROM RED WHERE ID_RED = 20")), QStringLiteral("1"));
        QCOMPARE(guion.cantidad(), 2);
    }

    // Pages of two networks in abbreviation order: Ctrl+End fetches the rest,
    // and rows of the last pages are edited and re-enabled by their own keys;
    // the record's members page the same way.
    void paginasDeLaLista()
    {
        prueba::PaginasDe paginas(2);
        frmRedes *l = AbrirLista();
        QVERIFY(l);
        auto ids = [l] {
            QStringList c;
            for (int r = 1; r < l->flgPrestador->Rows(); ++r)
                c << l->flgPrestador->TextMatrix(r, 0);
            return c.join(QLatin1Char(','));
        };
        QCOMPARE(ids(), QStringLiteral("11,10"));
        l->flgPrestador->setFocus();
        QTest::keyClick(l->flgPrestador, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(ids(), QStringLiteral("11,10,8,9,7"));
        prueba::GuionMensajes guion;
        guion.responder(vbYes);
        Elegir(l->flgPrestador, 4);
        l->CmdRehabilitar->click();
        QCOMPARE(Filas(QStringLiteral("SELECT NI_ACTIVO FROM RED WHERE ID_RED = 9")), QStringLiteral("1"));
        QCOMPARE(ids(), QStringLiteral("11,10"));
        QTest::keyClick(l->flgPrestador, Qt::Key_End, Qt::ControlModifier);
        Elegir(l->flgPrestador, 5);
        l->cmdEditar->click();
        QCoreApplication::processEvents();
        frmRedABM *f = FormularioExistente<frmRedABM>();
        QVERIFY(f);
        QCOMPARE(f->txtIdentificador->Text(), QStringLiteral("7"));
        QCOMPARE(f->txtAbreviatura->Text(), QStringLiteral("REDSUR"));
        QCOMPARE(f->TxtCuGeo->Text(), QStringLiteral("San Miguel de Tucumán"));
        // Its members page the same way, in their key order; the last one is
        // removed by its own key.
        QCOMPARE(f->Prestadores(), (QStringList{"52", "53"}));
        f->flgPrestador->setFocus();
        QTest::keyClick(f->flgPrestador, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(f->Prestadores(), (QStringList{"52", "53", "54", "55", "56", "58"}));
        Elegir(f->flgPrestador, 6);
        guion.limpiar();
        guion.responder(vbYes);
        f->cmdEliminar->click();
        QCOMPARE(guion.cantidad(), 1);
        QCOMPARE(Filas(QStringLiteral("SELECT C_PRESTADOR FROM REL_PRESTADORESXRED WHERE ID_RED = 7 ORDER BY 1")),
                 QStringLiteral("52;53;54;55;56;57"));
    }

    // The list's cells: what reads as a number stands to the right (the
    // identifier, and an abbreviation or description that is a number, blanks
    // around it or not), texts, empty cells and the active flag to the left.
    void alineacionLista()
    {
        QVERIFY(m_base->ejecutarSql(
            QStringLiteral("INSERT INTO RED (ID_RED, ABREVIATURA, DESCRIPCION, C_CUIT, CALLE, PUERTA, NPOSTAL, "
                           "NI_ACTIVO) VALUES (12, '0042', ' 15 ', 107, 'LA RIOJA', '4', NULL, 1)")));
        frmRedes *l = AbrirLista();
        QVERIFY(l);
        l->flgPrestador->Refresh();
        auto lado = [l](int fila) {
            QString r;
            for (int c = 0; c < l->flgPrestador->Cols(); ++c) {
                const auto a =
                    l->flgPrestador->model()->index(fila - 1, c).data(Qt::TextAlignmentRole).value<Qt::Alignment>();
                r += a & Qt::AlignRight ? QLatin1Char('D') : a & Qt::AlignLeft ? QLatin1Char('I') : QLatin1Char('?');
            }
            return r;
        };
        QCOMPARE(l->flgPrestador->TextMatrix(1, 1), QStringLiteral("0042"));
        QCOMPARE(lado(1), QStringLiteral("DDDII"));
        QCOMPARE(l->flgPrestador->TextMatrix(2, 1), QStringLiteral("ABC"));
        QCOMPARE(lado(2), QStringLiteral("DIIII"));
    }

    // One network record at a time: with one open for the provider window,
    // the list brings it forward and hands it nothing; the list stays usable.
    void registroYaAbierto()
    {
        frmRedes *l = AbrirLista();
        QVERIFY(l);
        Formulario<frmRedABM>().blNuevoDesdePrestador = true;
        QVERIFY(AbrirVentana(QStringLiteral("frmRedABM")));
        frmRedABM *f = FormularioExistente<frmRedABM>();
        QVERIFY(f);
        Elegir(l->flgPrestador, FilaDe(l->flgPrestador, QStringLiteral("7")));
        l->cmdEditar->click();
        QCoreApplication::processEvents();
        QCOMPARE(FormularioExistente<frmRedABM>(), f);
        QCOMPARE(f->strAccion, QStringLiteral("Nuevo"));
        QCOMPARE(l->strAccion, QString());
        QVERIFY(l->Marco()->isEnabled());
        f->cmdCerrar->click();
        prueba::Vaciar();
        QCOMPARE(l->strAccion, QString());
        QVERIFY(l->Marco()->isEnabled());
        QVERIFY(l->cmdNuevo->isEnabled() && l->cmdEditar->isEnabled());
        l->cmdCerrar->click();
        prueba::Vaciar();
        QVERIFY(!FormularioExistente<frmRedes>());
    }

    // The provider window's "N&uevo" does not take over a record that the
    // network list opened: the list gets it back when it closes.
    void registroDeLaListaDesdePrestador()
    {
        frmRedABM *f = AbrirRegistro(QStringLiteral("Editar"), QStringLiteral("7"));
        QVERIFY(f);
        frmRedes *l = FormularioExistente<frmRedes>();
        auto *prov = qobject_cast<frmPrestadorABM *>(VentanaPorNombre(QStringLiteral("frmPrestadorABM")));
        QVERIFY(prov && prov->Cargar() && prov->Show());
        prov->cboTipoPrestador->setListIndex(2);
        prov->cmdNuevoRP->click();
        QCoreApplication::processEvents();
        QCOMPARE(FormularioExistente<frmRedABM>(), f);
        QVERIFY(!f->blNuevoDesdePrestador);
        QCOMPARE(f->strAccion, QStringLiteral("Editar"));
        QVERIFY(prov->Marco()->isEnabled());
        f->cmdCerrar->click();
        prueba::Vaciar();
        QCOMPARE(prov->PrestadorId, 0);
        QCOMPARE(l->strAccion, QString());
        QVERIFY(l->Marco()->isEnabled());
        QVERIFY(l->cmdNuevo->isEnabled());
    }

    // A network made from the provider window comes back selected there;
    // closed unsaved, it hands back 0.
    void desdePrestador()
    {
        auto *prov = qobject_cast<frmPrestadorABM *>(VentanaPorNombre(QStringLiteral("frmPrestadorABM")));
        QVERIFY(prov && prov->Cargar() && prov->Show());
        prov->cboTipoPrestador->setListIndex(2);
        prov->cmdNuevoRP->click();
        frmRedABM *f = FormularioExistente<frmRedABM>();
        QVERIFY(f);
        QVERIFY(f->blNuevoDesdePrestador);
        QCOMPARE(f->strAccion, QStringLiteral("Nuevo"));
        f->cmdCerrar->click();
        prueba::Vaciar();
        QCOMPARE(prov->PrestadorId, 0);

        prov->cmdNuevoRP->click();
        f = FormularioExistente<frmRedABM>();
        QVERIFY(f);
        Llenar(f, QStringLiteral("30"), QStringLiteral("DESDEPREST"), kCuitLibre);
        prueba::GuionMensajes guion;
        f->cmdAceptar->click();
        QCOMPARE(guion.textos(), QStringList());
        f->cmdCerrar->click();
        prueba::Vaciar();
        QCOMPARE(prov->PrestadorId, 30);
        QVERIFY(prov->Marco()->isEnabled());
        prov->Activacion();
        QCOMPARE(prov->cboPrestador->ItemData(prov->cboPrestador->ListIndex()), 30);
        QCOMPARE(prov->txtCUIT->Text(), kCuitLibre);
    }
};

QTEST_MAIN(TestRedes)
#include "test_redes.moc"
