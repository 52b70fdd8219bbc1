// The emulation import and the legacy master-data import against the real
// server: the file index, the run's ends, and each stage's checks and rows.

#include "core/conexion.h"
#include "core/config.h"
#include "core/guardado.h"
#include "core/ui/barraprogreso.h"
#include "core/ui/reloj.h"
#include "core/ui/servicios.h"
#include "core/ui/ventanaspornombre.h"
#include "core/validadores.h"
#include "core/valores.h"
#include "exchange/common/contextocorrida.h"
#include "exchange/common/emu.h"
#include "exchange/common/finimportacion.h"
#include "exchange/common/textoarchivo.h"
#include "exchange/emulation/archivoseccionado.h"
#include "exchange/emulation/corridaemulacion.h"
#include "exchange/emulation/escritorregistros.h"
#include "exchange/emulation/frmemulacionimportacion.h"
#include "exchange/emulation/frmimportacionfp.h"
#include "exchange/emulation/ventanasemulacion.h"
#include "providers/datosprestador.h"
#include "tests/support/archivoemulacion.h"
#include "tests/support/basedeprueba.h"
#include "tests/support/guion.h"
#include "tests/support/relevo.h"
#include "tests/support/ventanas.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QStringDecoder>
#include <QtTest>

#include <QFileDialog>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <thread>

using namespace vrd;
using prueba::Campos;
using prueba::Cuit;
using prueba::kCrLf;

namespace {

// The readers as the rereading program would answer them: the file walked
// item by item from its start for every question.
struct Releido {
    QStringList items;
    bool Trae(const QString &nombre, QStringList &lineas) const
    {
        lineas.clear();
        bool r = false;
        for (const QString &item : items) {
            if (r) {
                if (!item.contains(QLatin1Char(';')))
                    return true;
                if (item.count(QLatin1Char(';')) == EMU::Cant_Campos(nombre))
                    lineas << item;
            }
            if (item == nombre) {
                if (EMU::Cant_Campos(nombre) <= 0)
                    return false;
                r = true;
            }
        }
        return r && !lineas.isEmpty();
    }
    bool Check(const QString &nombre, QStringList &campos) const
    {
        int esperado = -1;
        for (const QString &item : items) {
            if (esperado > 0 && item.count(QLatin1Char(';')) == esperado) {
                campos = item.split(QLatin1Char(';'));
                return true;
            }
            if (item == nombre) {
                esperado = EMU::Cant_Campos(nombre);
                if (esperado <= 0)
                    return false;
            }
        }
        return false;
    }
    QString Bloque(const QString &nombre, qint64 &pos) const
    {
        QStringList texto;
        bool abierto = false;
        for (qint64 n = 1; n <= items.size(); ++n) {
            const QString &item = items.at(n - 1);
            if (abierto) {
                if (item.toUpper() == QStringLiteral("FIN ") + nombre.toUpper()) {
                    pos = n;
                    return texto.join(kCrLf);
                }
                texto << item;
            } else if (item.toUpper() == nombre.toUpper() && n >= pos) {
                abierto = true;
            }
        }
        pos = -1;
        return texto.join(kCrLf);
    }
};

QString BloqueComoTexto(const ArchivoSeccionado::Bloque &b)
{
    QStringList t;
    for (const ArchivoSeccionado::Item &i : b.items)
        t << i.texto;
    return t.join(kCrLf);
}

// Lines of a sectioned file.
struct Fichero {
    QStringList lineas;
    Fichero &sec(const QString &nombre, const QStringList &registros)
    {
        lineas << nombre;
        lineas << registros;
        return *this;
    }
    QString texto() const { return lineas.join(kCrLf) + kCrLf; }
};

const QString kCuitCab = Cuit(QStringLiteral("2012345678"));
const QString kCuitRed = Cuit(QStringLiteral("3070000001"));
const QString kCuitInd = Cuit(QStringLiteral("2070000002"));
const QString kCuitIns = Cuit(QStringLiteral("3070000003"));
const QString kCuitRed2 = Cuit(QStringLiteral("3070000004"));

QString Cabecera(const QString &usuario = QStringLiteral("usuario"), const QString &inst = QStringLiteral("INST1"),
                 const QString &cuit = kCuitCab, const QString &tres = QStringLiteral("d"))
{
    return Campos(8, {{0, cuit}, {1, "a"}, {2, "b"}, {3, tres}, {4, "e"}, {5, "f"}, {6, usuario}, {7, inst}});
}
QString LineaRed(const QString &cuit, const QString &abrev = QStringLiteral("RED1"),
                 const QString &npostal = QStringLiteral("1000"))
{
    return Campos(
        13,
        {{0, cuit}, {3, "0"}, {4, abrev}, {5, "Red de prueba"}, {7, "Calle"}, {8, "123"}, {11, npostal}, {12, "555"}});
}
// A professional another workstation stored with its licence alone, against
// what LineaProf gives.
const QString kProfesionalAjeno = QStringLiteral(
    " (difiere de lo guardado: D_APELLIDOYNOMBRE \"Perez Juan\" (guardado \"\"), ID_ESPECIALIDAD \"1\" (guardado "
    "\"\"), ID_TIPO_DOCUMENTO \"DNI\" (guardado \"\"), N_DOCUMENTO \"20111222\" (guardado \"\"), D_CALLE \"Calle\" "
    "(guardado \"\"), D_PUERTA \"12\" (guardado \"\"), NPOSTAL \"1000\" (guardado \"\"))");

QString LineaProf(const QString &matricula, const QString &nombre = QStringLiteral("Perez Juan"),
                  const QString &tipoDoc = QStringLiteral("DNI"))
{
    return Campos(17, {{3, "0"},
                       {4, nombre},
                       {5, "1"},
                       {6, matricula},
                       {8, tipoDoc},
                       {9, "20111222"},
                       {11, "Calle"},
                       {12, "12"},
                       {15, "1000"}});
}
QString LineaPrest(const QString &cuit, const QString &tipo, const QString &nro, const QString &matricula = QString(),
                   const QString &iva = QStringLiteral("1"), const QString &mail = QStringLiteral("a@b.com"))
{
    return Campos(26, {{1, cuit},
                       {2, matricula},
                       {5, nro},
                       {6, "12"},
                       {7, tipo},
                       {8, iva},
                       {9, "0"},
                       {10, mail},
                       {11, "01/02/2020"},
                       {18, "Clinica"},
                       {19, "Calle"},
                       {20, "1"},
                       {25, "INST1"}});
}
QString LineaBen(const QString &numero, const QString &tipo = QStringLiteral("1"),
                 const QString &denom = QStringLiteral("Jubilacion"),
                 const QString &fecha = QStringLiteral("15/03/2001"))
{
    return Campos(8, {{3, numero}, {4, tipo}, {5, denom}, {6, "1"}, {7, fecha}});
}
QString LineaAfi(const QString &beneficio, const QString &parentesco, const QString &doc,
                 const QString &sexo = QStringLiteral("M"), const QString &nombre = QStringLiteral("Gomez Ana"),
                 const QString &vto = QString())
{
    return Campos(26, {{0, nombre},
                       {1, "DNI"},
                       {2, doc},
                       {6, " Calle "},
                       {12, "01/02/1950"},
                       {13, sexo},
                       {16, beneficio},
                       {17, parentesco},
                       {18, "1"},
                       {22, vto}});
}

// The master data every later stage needs: a network, a professional, an
// individual and an institution provider, a network provider.
Fichero Base()
{
    Fichero f;
    f.sec("CABECERA", {Cabecera()});
    f.sec("RED", {LineaRed(kCuitRed)});
    f.sec("PROFESIONAL", {LineaProf("1111")});
    f.sec("PRESTADOR",
          {LineaPrest(kCuitInd, "1", "P1", "1111"), LineaPrest(kCuitIns, "2", "P2"), LineaPrest(kCuitRed, "3", "P3")});
    return f;
}

// Another workstation on a thread of its own: antes runs in its open
// transaction, then the call returns (also when antes failed) while despues
// goes on, until the transaction ends.
std::thread OtroPuesto(const QString &cadena, std::function<void(Conexion &)> antes,
                       std::function<void(Conexion &)> despues)
{
    auto listo = std::make_shared<std::promise<void>>();
    std::thread otro([cadena, antes = std::move(antes), despues = std::move(despues), listo] {
        bool avisado = false;
        try {
            auto con = AbrirConexion(cadena);
            con->BeginTrans();
            antes(*con);
            avisado = true;
            listo->set_value();
            despues(*con);
        } catch (const ErrorVrd &e) {
            qWarning("otro puesto: %s", qPrintable(e.descripcion));
            if (!avisado)
                listo->set_value();
        }
    });
    listo->get_future().wait();
    return otro;
}

// Another workstation takes the table's key lock, writes a row under it and
// commits 1.5 s later; the call returns once the row is written.
std::thread OtroPuestoEscribe(const QString &cadena, const QString &tabla, const QString &insercion)
{
    return OtroPuesto(
        cadena,
        [tabla, insercion](Conexion &con) {
            con.BloquearClave(tabla);
            con.Ejecutar(insercion);
        },
        [](Conexion &con) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            con.CommitTrans();
        });
}

// Benefit 600000000001 as another workstation inserts it.
const QString kBeneficioAjeno =
    QStringLiteral("INSERT INTO BENEFICIO (id_beneficio, id_tipo_beneficio, denominacion_beneficio, fecha_alta) "
                   "VALUES ('600000000001', 1, 'OTRO PUESTO', '2000-03-15')");

// Another workstation writes insercion and holds it until a statement of
// the run (its text LIKE sentencia) has waited 0.3 s on it, then 1.2 s more,
// past the server's lock wait (1 s), and commits it (confirmar) or rolls it
// back; vio tells it saw the wait.
std::thread OtroPuestoTrasEspera(const QString &cadena, const QString &insercion, const QString &sentencia,
                                 bool confirmar, std::atomic<bool> &vio)
{
    return OtroPuesto(
        cadena, [insercion](Conexion &con) { con.Ejecutar(insercion); },
        [cadena, sentencia, confirmar, &vio](Conexion &con) {
            auto mirar = AbrirConexion(cadena);
            for (int i = 0; i < 600 && !vio; ++i) {
                if (prueba::ValorUnico(*mirar, QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST "
                                                              "WHERE DB = DATABASE() AND ID <> CONNECTION_ID() AND "
                                                              "COMMAND <> 'Sleep' AND TIME_MS > 300 AND INFO LIKE '") +
                                                   sentencia + QLatin1Char('\'')) != QLatin1String("0"))
                    vio = true;
                else
                    std::this_thread::sleep_for(std::chrono::milliseconds(25));
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1200));
            if (confirmar)
                con.CommitTrans();
            else
                con.RollbackTrans();
        });
}

// Another workstation inserts the row 5 of diferidas2 (after rows enough to
// be the heavier transaction) and then waits for row 1 of diferidas3, which
// this one holds: once this one inserts its own row 5, the server gives the
// lighter transaction, this one, up. Returns once the other one waits.
std::thread OtroPuestoEsperaAEste(const QString &cadena)
{
    std::thread otro = OtroPuesto(
        cadena,
        [](Conexion &con) {
            con.Ejecutar(QStringLiteral("INSERT INTO diferidas3 SELECT seq + 10, 0 FROM seq_1_to_200"));
            con.Ejecutar(QStringLiteral("INSERT INTO diferidas2 VALUES (5)"));
        },
        [](Conexion &con) {
            con.Ejecutar(QStringLiteral("UPDATE diferidas3 SET v = 2 WHERE id = 1"));
            con.RollbackTrans();
        });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    return otro;
}
// A row of lineasSinLeer: the lines of cola between a beneficiary's section
// and a module's, the log's entries given cola's first line number.
void CasoSinLeer(const char *nombre, const QStringList &cola, const std::function<QStringList(int)> &entradas,
                 const QString &filas, int noGrabadas)
{
    Fichero f = Base();
    f.sec("BENEFICIO", {LineaBen("600000000001")});
    const int desde = int(f.lineas.size()) + 1; // the first line of cola
    f.lineas << cola;
    f.sec("REL_MODULOSXPRESTADOR", {Campos(6, {{1, kCuitInd}, {4, "5"}})});
    QTest::newRow(nombre) << f.texto() << entradas(desde) << filas << noGrabadas;
}

// A log entry: "[title]", then its text.
QString EntradaDeLog(const QString &titulo, const QString &texto)
{
    return QLatin1Char('[') + titulo + QStringLiteral("]\r\n") + texto;
}

} // namespace

class TestEmulacion : public QObject {
    Q_OBJECT
    std::unique_ptr<prueba::BaseDePrueba> m_base;
    std::unique_ptr<prueba::GuionMensajes> m_guion;
    std::unique_ptr<Conexion> m_con;
    QList<int> m_totales;
    QString m_log, m_adv;
    QMainWindow m_principal;

    QString Ruta() const { return QDir(m_base->carpetaPrograma()).filePath(QStringLiteral("prueba.txt")); }

    void Escribir(const QString &texto) { QVERIFY(prueba::EscribirAnsi(Ruta(), texto)); }

    void Limpiar()
    {
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "DELETE FROM CUIT; DELETE FROM RED; DELETE FROM PROFESIONAL; DELETE FROM PRESTADOR;"
            "DELETE FROM PRESTADOR_INDIVIDUAL; DELETE FROM PRESTADOR_INSTITUCION; DELETE FROM PRESTADOR_RED;"
            "DELETE FROM REL_PROFESIONALESXPRESTADOR; DELETE FROM BOCA_ATENCION; DELETE FROM REL_MODULOSXPRESTADOR;"
            "DELETE FROM REL_PRESTADORESXRED; DELETE FROM BENEFICIO; DELETE FROM PERSONA; DELETE FROM AFILIADO;"
            "DELETE FROM Instalacion")));
        QDir(QDir(m_base->carpetaPrograma()).filePath(QStringLiteral("ErrLog"))).removeRecursively();
        m_guion->limpiar();
    }

    bool m_optimista = true;
    int m_repetidas = 0;
    qint64 m_noGrabadas = 0; // the lines the last run did not store
    QString m_rutaLog;
    VistaCorrida m_vista; // what a test hooks into the run besides the totals

    // Hooks accion into the next run, once, as the stage whose title holds
    // etapa reaches its item linea; the flag tells whether it ran.
    std::shared_ptr<bool> AlLlegar(const QString &etapa, int linea, std::function<void()> accion)
    {
        auto hecho = std::make_shared<bool>(false);
        auto titulo = std::make_shared<QString>();
        m_vista.etapa = [titulo](const QString &t) { *titulo = t; };
        m_vista.actual = [=, accion = std::move(accion)](int i) {
            if (i != linea || !titulo->contains(etapa) || *hecho)
                return;
            *hecho = true;
            accion();
        };
        return hecho;
    }

    CorridaEmulacion::Fin Correr(const QString &texto, bool legado = false, bool silencioso = false,
                                 bool escribir = true)
    {
        if (escribir)
            Escribir(texto);
        m_totales.clear();
        VistaCorrida vista = m_vista;
        vista.total = [this](int v) { m_totales << v; };
        CorridaEmulacion c(legado ? AjustesCorrida::Legado() : AjustesCorrida::Emulacion(), vista,
                           m_cadenaCorrida.isEmpty() ? m_base->cadenaConexion() : m_cadenaCorrida);
        c.silencioso = silencioso;
        c.optimista = m_optimista;
        const auto fin = c.Ejecutar(escribir ? Ruta() : texto);
        m_repetidas = c.TandasRepetidas();
        m_noGrabadas = c.LineasNoGrabadasHastaAhora();
        m_rutaLog = c.RutaLog();
        m_log = prueba::LeerAnsi(c.RutaLog());
        m_adv = prueba::LeerAnsi(c.RutaAdvertencias());
        // Whatever the test: every entry of both logs names its line.
        const qint64 lineas = prueba::LineasDe(escribir ? texto : prueba::LeerAnsi(texto));
        for (const QString &log : {m_log, m_adv})
            if (const QString e = prueba::EntradaSinLinea(log, lineas); !e.isEmpty())
                m_sinLinea << e;
        return fin;
    }
    QStringList m_sinLinea;  // entries that name no line, for cleanup
    QString m_cadenaCorrida; // the runs' connection string when not the base's own

    // The beneficiaries' stored rows, column by column as named, and the
    // benefits'.
    QString AfiliadosGuardados()
    {
        return Uno("SELECT GROUP_CONCAT(CONCAT_WS('|', A.id_beneficio, A.id_parentesco, IFNULL(A.id_sucursal, '-'), "
                   "IFNULL(A.id_agencia, '-'), A.ni_alta_por_presta, A.fecha_alta, A.ni_activo, P.apellido_nombre, "
                   "P.id_tipo_documento, P.nro_documento, P.calle, IFNULL(P.puerta, '-'), P.fecha_nacimiento, P.sexo, "
                   "P.ni_alta_por_presta, P.fecha_alta, P.ni_activo) ORDER BY A.id_beneficio SEPARATOR ' / ') "
                   "FROM AFILIADO A JOIN PERSONA P ON P.id_persona = A.id_persona");
    }
    QString BeneficiosGuardados()
    {
        return Uno("SELECT GROUP_CONCAT(CONCAT_WS('|', id_beneficio, id_tipo_beneficio, denominacion_beneficio, "
                   "ni_alta_por_presta, fecha_alta, ni_activo) ORDER BY id_beneficio SEPARATOR ' / ') FROM BENEFICIO");
    }
    // Two benefits and a beneficiary of each, as AfiliadosGuardados and
    // BeneficiosGuardados read them once stored.
    static Fichero ConBeneficiarios()
    {
        Fichero f = Base();
        f.sec("BENEFICIO", {LineaBen("600000000001"), LineaBen("600000000002", "2", "Pension", "01/06/2010")});
        f.sec("AFILIADO",
              {LineaAfi("600000000001", "00", "100"), LineaAfi("600000000002", "01", "101", "F", "Perez Eva")});
        return f;
    }
    static inline const QString kAfiliadosGuardados =
        QStringLiteral("600000000001|00|1|-|1|2026-05-04|1|Gomez Ana|DNI|100|Calle|-|1950-02-01|M|1|2026-05-04|1 / "
                       "600000000002|01|1|-|1|2026-05-04|1|Perez Eva|DNI|101|Calle|-|1950-02-01|F|1|2026-05-04|1");
    static inline const QString kBeneficiosGuardados =
        QStringLiteral("600000000001|1|Jubilacion|0|2001-03-15|1 / 600000000002|2|Pension|0|2010-06-01|1");

    QString Uno(const QString &sql) { return prueba::ValorUnico(*m_con, sql); }

    // Another workstation's thread racing the run: until it is done, or one
    // of its statements waits (for a lock the run holds), 10 s at most.
    void HastaQueEspereOTermine(const std::atomic<bool> &hecho)
    {
        for (int n = 0; n < 500 && !hecho; ++n) {
            if (Uno(QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE DB = DATABASE() "
                                   "AND ID <> CONNECTION_ID() AND COMMAND <> 'Sleep' AND TIME_MS > 100")) !=
                QLatin1String("0"))
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    int Cuenta(const QString &tabla) { return Uno(QStringLiteral("SELECT COUNT(*) FROM ") + tabla).toInt(); }
    // A run's session cut at the relay holds the run's turn until the server
    // notices it is gone: the clerk's run again comes after that.
    void HastaSoltarTurno()
    {
        QTRY_VERIFY_WITH_TIMEOUT(
            Uno(QStringLiteral("SELECT IS_FREE_LOCK(CONCAT('vrd:', LEFT(DATABASE(), 40), ':EMULACION')) AND "
                               "IS_FREE_LOCK(CONCAT('vrd:', LEFT(DATABASE(), 40), ':IMPORTACION FOXPRO'))")) ==
                QLatin1String("1"),
            10000);
    }
    // A save a run left of unknown fate is learnt by the next save, here
    // one that writes nothing: the cases after start with none pending.
    void AprenderPendiente()
    {
        auto con = AbrirConexion(m_base->cadenaConexion());
        EjecutarGuardado(*con, [] { return true; });
    }
    // The runs go through a relay to the test server while it lives. Cortar
    // cuts the next COMMIT of the stage whose title holds etapa, armed as it
    // reads its first line (armado: it was); Lejos puts the server out of
    // reach while the run asks what became of a save, and back when the
    // clerk is asked whether to ask again (he declines).
    class EnRelevo {
    public:
        explicit EnRelevo(TestEmulacion &t)
            : m_t(t), relevo(quint16(LeerCadenaConexion(t.m_base->cadenaConexion()).puerto))
        {
            m_t.m_cadenaCorrida = prueba::PorTcp(m_t.m_base->cadenaConexion(), relevo.Puerto());
        }
        ~EnRelevo() { Dejar(); }
        void Cortar(const QString &etapa, prueba::Relevo::Corte corte)
        {
            armado = m_t.AlLlegar(etapa, 1, [this, corte] { relevo.CortarProximoCommit(corte); });
        }
        void Lejos()
        {
            m_lejos = true;
            m_t.m_guion->alEsperar = [this](const QString &texto) {
                if (texto.startsWith(QLatin1String("Comprobando si los datos")))
                    relevo.RechazarConexiones(true);
            };
            m_t.m_guion->alMostrar = [this](const Mensaje &m) {
                if (m.texto.contains(QLatin1String("volver a consultarlo")))
                    relevo.RechazarConexiones(false);
            };
        }
        // A run (see Correr) through the relay; the runs after it go straight
        // to the server, with the server in reach.
        CorridaEmulacion::Fin Correr(const QString &texto, bool legado = false, bool silencioso = false)
        {
            const auto fin = m_t.Correr(texto, legado, silencioso);
            m_t.m_vista = {};
            Dejar();
            return fin;
        }
        // A run with the next COMMIT of etapa's stage lost on the way (known
        // not stored): the cut was armed and made once and the run ended
        // through its error path; cajas: the boxes it showed, taken off the
        // script and logged with the log.
        void CorrerCortada(QStringList &cajas, const QString &etapa, const QString &texto, bool legado = false,
                           bool silencioso = false)
        {
            Cortar(etapa, prueba::Relevo::Corte::Commit);
            const auto fin = Correr(texto, legado, silencioso);
            cajas = m_t.m_guion->textos();
            m_t.m_guion->limpiar();
            qInfo().noquote() << "log:" << m_t.m_log << "/ boxes:" << cajas.join(QStringLiteral(" // "))
                              << "/ end:" << int(fin) << "/ not stored:" << m_t.m_noGrabadas;
            QVERIFY(*armado);
            QCOMPARE(relevo.Cortados(), 1);
            QCOMPARE(fin, CorridaEmulacion::Fin::Error);
        }

    private:
        void Dejar()
        {
            m_t.m_cadenaCorrida.clear();
            if (!std::exchange(m_lejos, false))
                return;
            m_t.m_guion->alEsperar = {};
            m_t.m_guion->alMostrar = {};
            relevo.RechazarConexiones(false);
        }
        TestEmulacion &m_t;
        bool m_lejos = false;

    public:
        prueba::Relevo relevo;
        std::shared_ptr<bool> armado = std::make_shared<bool>(true);
    };

    // Both ways a run writes a chunk: optimistic, and record by record.
    static void OptimistaYRegistroARegistro()
    {
        QTest::addColumn<bool>("optimista");
        QTest::newRow("optimista") << true;
        QTest::newRow("registro a registro") << false;
    }

    // The same file with chunks and with the records one by one, in normal
    // and quiet mode: the same rows, both logs and the boxes.
    void ComoUnoAUno(const QString &texto, bool repite)
    {
        const QStringList &tablas = prueba::TablasMaestras();
        const auto volcado = [&] {
            QStringList filas;
            for (const QString &t : tablas) {
                const RecordsetPtr rs = m_con->Execute(QStringLiteral("SELECT * FROM ") + t);
                for (const QVariantList &fila : rs->Filas()) {
                    QStringList c;
                    for (const QVariant &v : fila)
                        c << (v.isNull() ? QStringLiteral("<NULL>") : v.toString());
                    filas << t + QLatin1Char(':') + c.join(QLatin1Char('|'));
                }
            }
            filas.sort();
            return filas;
        };
        struct Resultado {
            QString log, adv;
            QStringList filas, cajas;
        };
        for (const bool silencioso : {false, true}) {
            QList<Resultado> resultados;
            for (const bool optimista : {true, false}) {
                Limpiar();
                m_optimista = optimista;
                QCOMPARE(Correr(texto, false, silencioso), CorridaEmulacion::Fin::Normal);
                resultados << Resultado{m_log, m_adv, volcado(), m_guion->textos()};
                if (optimista)
                    QCOMPARE(m_repetidas > 0, repite);
            }
            m_optimista = true;
            QCOMPARE(resultados.at(0).log, resultados.at(1).log);
            QCOMPARE(resultados.at(0).adv, resultados.at(1).adv);
            QCOMPARE(resultados.at(0).filas, resultados.at(1).filas);
            QCOMPARE(resultados.at(0).cajas, resultados.at(1).cajas);
            QVERIFY(!resultados.at(0).filas.isEmpty());
        }
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_base = std::make_unique<prueba::BaseDePrueba>(QStringLiteral("emulacion"), prueba::OpcionesBase{true});
        QVERIFY2(m_base->ok(), qPrintable(m_base->error()));
        // The runs' working files go to a temporary folder of the test's own.
        const QString tmp = QDir(m_base->carpetaPrograma()).filePath(QStringLiteral("tmp"));
        QVERIFY(QDir().mkpath(tmp));
        qputenv("TMPDIR", QFile::encodeName(tmp));
        m_guion = std::make_unique<prueba::GuionMensajes>();
        prueba::InstalarRelojFijo();
        m_con = AbrirConexion(m_base->cadenaConexion());
        QVERIFY(m_base->ejecutarSql(QStringLiteral("INSERT INTO AFJP (ID_AFJP, ABREVIATURA) VALUES (7, 'X')")));
        prueba::PrepararPrincipal(m_principal);
        RegistrarVentanasEmulacion();
        // The seeded administrator, whose grant opens the import windows.
        FijarValor(&ValoresTrabajo::intCodUsuarioActual, 1);
        // Every read inside a chunk must be one the chunk's check sees.
        ContextoCorrida::VigilarLecturas(true);
    }

    void init() { Limpiar(); }
    void cleanup()
    {
        const QStringList sinLinea = std::exchange(m_sinLinea, {});
        QVERIFY2(sinLinea.isEmpty(), qPrintable(sinLinea.join(QStringLiteral("\n----\n"))));
    }

    // Two workstations at once: a key another one commits while this run
    // waits for the key lock (after the record's look-ups) is not given again.
    void claveConOtroPuesto()
    {
        std::thread otro = OtroPuestoEscribe(m_base->cadenaConexion(), QStringLiteral("PERSONA"),
                                             QStringLiteral("INSERT INTO PERSONA (id_persona, apellido_nombre) "
                                                            "VALUES (1, 'OTRO PUESTO')"));
        ContextoCorrida ctx(m_base->cadenaConexion());
        EscritorRegistros w(ctx, {});
        qint32 clave = 0;
        const bool escrito = w.Registro([&] {
            // A look-up of the record, as the stages make before their keys.
            ctx.conexion().Execute(QStringLiteral("SELECT COUNT(*) FROM PERSONA"));
            clave = w.NuevaClave(QStringLiteral("PERSONA"), QStringLiteral("id_persona"));
            return w.Insertar(QStringLiteral("PERSONA"), {QString::number(clave), QStringLiteral("ESTE PUESTO")}) ==
                   EscritorRegistros::Escrito;
        });
        w.Terminar();
        otro.join();
        QVERIFY(escrito);
        QCOMPARE(clave, 2);
        QCOMPARE(Uno(QStringLiteral("SELECT GROUP_CONCAT(apellido_nombre ORDER BY id_persona) FROM PERSONA")),
                 QStringLiteral("OTRO PUESTO,ESTE PUESTO"));
    }

    // Rows that wait and go many to a statement end as they would have one by
    // one: a server that does not refuse NULL in a multi-row statement still
    // refuses it here, rows too big for one packet together are all stored,
    // and a connection lost before they go is the run's failure, not a box
    // and a failed row for each of them.
    void diferidasComoUnaAUna_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::newRow("servidor sin modo estricto") << "no estricto";
        QTest::newRow("filas que no caben en un paquete") << "grandes";
        QTest::newRow("conexion cortada") << "cortada";
        QTest::newRow("bloqueo mutuo tras una refusada") << "bloqueo";
        QTest::newRow("leidas antes del fin del tramo") << "leidas";
        QTest::newRow("fila que otro puesto bloquea") << "espera";
    }
    void diferidasComoUnaAUna()
    {
        QFETCH(QString, caso);
        QVERIFY(m_base->ejecutarSql(
            QStringLiteral("CREATE TABLE IF NOT EXISTS diferidas (id INT PRIMARY KEY, f DATE NOT NULL, t MEDIUMTEXT);"
                           "CREATE TABLE IF NOT EXISTS diferidas2 (id INT PRIMARY KEY);"
                           "CREATE TABLE IF NOT EXISTS diferidas3 (id INT PRIMARY KEY, v INT);"
                           "DELETE FROM diferidas; DELETE FROM diferidas2; DELETE FROM diferidas3;"
                           "INSERT INTO diferidas3 VALUES (1, 0)")));
        const QString hostil = QStringLiteral("' OR '1'='1 % \\ \u00a4 ").repeated(5000); // 90,000 characters
        // The rows refused, and of those the ones that met a stored key: a
        // record that exists, which the run names, with no box.
        QList<qint64> fallidas, duplicadas;
        {
            ContextoCorrida ctx(m_base->cadenaConexion());
            EscritorRegistros w(ctx, {});
            w.FijarFallas([&](const QList<qint64> &m) {
                fallidas << m;
                for (const qint64 x : m)
                    if (w.FallidaDuplicada(x))
                        duplicadas << x;
            });
            if (caso == QLatin1String("no estricto")) {
                ctx.conexion().Ejecutar(QStringLiteral("SET SESSION sql_mode = ''"));
                QVERIFY(w.Diferir("diferidas", {"1", "01/02/2026", "a"}, 1));
                QVERIFY(w.Diferir("diferidas", {"2", "null", "b"}, 2));
                QVERIFY(w.Diferir("diferidas", {"3", "03/02/2026", "c"}, 3));
                w.Terminar();
                QCOMPARE(fallidas, QList<qint64>{2});
                QCOMPARE(m_guion->cantidad(), 1);
                QCOMPARE(Uno("SELECT GROUP_CONCAT(id ORDER BY id) FROM diferidas"), QStringLiteral("1,3"));
            } else if (caso == QLatin1String("grandes")) {
                for (int i = 1; i <= 200; ++i)
                    QVERIFY(w.Diferir("diferidas", {QString::number(i), "01/02/2026", hostil}, i));
                w.Terminar();
                QCOMPARE(fallidas, QList<qint64>{});
                QCOMPARE(m_guion->cantidad(), 0);
                QCOMPARE(Uno("SELECT CONCAT(COUNT(*), '/', SUM(CHAR_LENGTH(t))) FROM diferidas"),
                         QStringLiteral("200/18000000"));
                QCOMPARE(Uno("SELECT t FROM diferidas WHERE id = 200"), hostil);
            } else if (caso == QLatin1String("leidas")) {
                // A read of the run that names the table finds the rows; a
                // row refused on the way is reported once the chunk ends.
                QVERIFY(w.Diferir("diferidas", {"1", "01/02/2026", "a"}, 1));
                QVERIFY(w.Diferir("diferidas", {"1", "01/02/2026", "b"}, 2));
                QVERIFY(w.Diferir("diferidas2", {"5"}, 3));
                const QString cuenta = QStringLiteral("SELECT COUNT(*) FROM diferidas");
                QCOMPARE(ctx.PrimerValor(cuenta, {}, {"DIFERIDAS"}).toInt(), 1);
                QCOMPARE(m_guion->cantidad(), 0);
                w.Terminar();
                QCOMPARE(fallidas, QList<qint64>{2});
                QCOMPARE(duplicadas, QList<qint64>{2});
                QCOMPARE(m_guion->cantidad(), 0);
                QCOMPARE(Uno("SELECT CONCAT((SELECT t FROM diferidas), COUNT(*)) FROM diferidas2"),
                         QStringLiteral("a1"));
            } else if (caso == QLatin1String("espera")) {
                // Another workstation holds the key of the middle row past the
                // lock wait: that row fails, the rows around it are kept.
                auto otro = AbrirConexion(m_base->cadenaConexion());
                otro->BeginTrans();
                otro->Ejecutar(QStringLiteral("INSERT INTO diferidas VALUES (2, '2026-02-01', 'otro')"));
                ctx.conexion().Ejecutar(QStringLiteral("SET SESSION innodb_lock_wait_timeout = 1"));
                for (int i = 1; i <= 3; ++i)
                    QVERIFY(w.Diferir("diferidas", {QString::number(i), "01/02/2026", "x"}, i));
                w.Terminar();
                otro->RollbackTrans();
                QCOMPARE(fallidas, QList<qint64>{2});
                QCOMPARE(duplicadas, QList<qint64>{});
                QCOMPARE(m_guion->cantidad(), 1);
                QCOMPARE(Uno("SELECT GROUP_CONCAT(id ORDER BY id) FROM diferidas"), QStringLiteral("1,3"));
            } else if (caso == QLatin1String("bloqueo")) {
                // The first table's rows are refused and kept apart before
                // the second table's rows meet another workstation that waits
                // for this one: the server gives this chunk up.
                QVERIFY(w.Diferir("diferidas", {"1", "01/02/2026", "a"}, 1));
                QVERIFY(w.Diferir("diferidas", {"1", "01/02/2026", "b"}, 2));
                QVERIFY(w.Diferir("diferidas2", {"5"}, 3));
                ctx.conexion().Ejecutar(QStringLiteral("UPDATE diferidas3 SET v = 1 WHERE id = 1"));
                std::thread otro = OtroPuestoEsperaAEste(m_base->cadenaConexion());
                QVERIFY_THROWS_EXCEPTION(ErrorVrd, w.Terminar());
                otro.join();
                w.Conservar(); // as the run's error handler does
                // The refused row fails as it would have one by one; the rest
                // went with the chunk.
                QCOMPARE(fallidas, QList<qint64>{2});
                QCOMPARE(duplicadas, QList<qint64>{2});
                QCOMPARE(m_guion->cantidad(), 0);
                QCOMPARE(Cuenta("diferidas") + Cuenta("diferidas2"), 0);
            } else {
                const qint64 id = ctx.conexion().Execute(QStringLiteral("SELECT CONNECTION_ID()"))->Fields(0).Entero();
                for (int i = 1; i <= 3; ++i)
                    QVERIFY(w.Diferir("diferidas", {QString::number(i), "01/02/2026", "x"}, i));
                QVERIFY(m_base->ejecutarSql(QStringLiteral("KILL %1").arg(id)));
                QVERIFY_THROWS_EXCEPTION(ErrorVrd, w.Terminar());
                w.Conservar(); // as the run's error handler does
                QCOMPARE(fallidas, QList<qint64>{});
                QCOMPARE(m_guion->cantidad(), 0);
                QCOMPARE(Cuenta("diferidas"), 0);
            }
        }
    }

    // Records of a row under a new key and its link row wait as well: the
    // table's key lock and maximum are taken at the chunk's first such record,
    // as a record written at once takes them, and a read that names either
    // table finds the rows.
    void enlazadasComoUnaAUna_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::newRow("clave que otro puesto retiene") << "retenida";
        QTest::newRow("clave que otro puesto confirma mientras") << "confirmada";
        QTest::newRow("lectura del enlace") << "leida";
        QTest::newRow("lectura dentro de un registro que falla") << "registro";
        QTest::newRow("bloqueo mutuo tras una refusada") << "bloqueo";
        QTest::newRow("conexion cortada") << "cortada";
    }
    void enlazadasComoUnaAUna()
    {
        QFETCH(QString, caso);
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS enlazadas (id INT PRIMARY KEY, v INT);"
            "CREATE TABLE IF NOT EXISTS enlazadas_x (id INT, p INT, n INT, PRIMARY KEY (id, p));"
            "CREATE TABLE IF NOT EXISTS enlazadas_y (id INT, p INT, n INT, PRIMARY KEY (id, p));"
            "CREATE TABLE IF NOT EXISTS diferidas2 (id INT PRIMARY KEY);"
            "CREATE TABLE IF NOT EXISTS diferidas3 (id INT PRIMARY KEY, v INT);"
            "DELETE FROM enlazadas; DELETE FROM enlazadas_x; DELETE FROM enlazadas_y; DELETE FROM diferidas2;"
            "DELETE FROM diferidas3; INSERT INTO diferidas3 VALUES (1, 0)")));
        const auto suelta = [](EscritorRegistros &w, int id) {
            return w.Registro(
                [&] { return w.Insertar("diferidas2", {QString::number(id)}) == EscritorRegistros::Escrito; }, true);
        };
        const auto medicacion = [](EscritorRegistros &w, int v, qint64 marca) {
            return w.DiferirConEnlace("enlazadas", "id", {QString::number(v)}, "enlazadas_x", {"1", "1"}, marca);
        };
        QList<qint64> fallidas;
        if (caso == QLatin1String("retenida")) {
            // Another workstation holds the key past the lock wait: the run
            // stops at the first such record, keeping what came before it.
            auto otro = AbrirConexion(m_base->cadenaConexion());
            otro->BeginTrans();
            otro->BloquearClave(QStringLiteral("enlazadas"));
            {
                ContextoCorrida ctx(m_base->cadenaConexion());
                EscritorRegistros w(ctx, {});
                w.FijarFallas([&](const QList<qint64> &m) { fallidas << m; });
                ctx.conexion().Ejecutar(QStringLiteral("SET SESSION innodb_lock_wait_timeout = 1"));
                bool detenida = false;
                try {
                    QVERIFY(suelta(w, 1));
                    QVERIFY(medicacion(w, 10, 1));
                    QVERIFY(suelta(w, 2));
                    w.Terminar();
                } catch (const ErrorVrd &) {
                    detenida = true;
                    w.Conservar(); // as the run's error handler does
                }
                QVERIFY(detenida);
            }
            otro->RollbackTrans();
            QCOMPARE(fallidas, QList<qint64>{});
            QCOMPARE(Uno("SELECT CONCAT(GROUP_CONCAT(id), '/', (SELECT COUNT(*) FROM enlazadas)) FROM diferidas2"),
                     QStringLiteral("1/0"));
        } else if (caso == QLatin1String("confirmada")) {
            // A key another workstation commits while this run waits for the
            // lock is not given again, and none is written under this chunk's.
            QVERIFY(m_base->ejecutarSql(QStringLiteral("INSERT INTO enlazadas VALUES (1, 0)")));
            std::thread otro = OtroPuestoEscribe(m_base->cadenaConexion(), QStringLiteral("enlazadas"),
                                                 QStringLiteral("INSERT INTO enlazadas VALUES (2, 0)"));
            {
                ContextoCorrida ctx(m_base->cadenaConexion());
                EscritorRegistros w(ctx, {});
                QVERIFY(medicacion(w, 10, 1));
                QVERIFY(medicacion(w, 11, 2));
                w.Terminar();
            }
            otro.join();
            QCOMPARE(Uno("SELECT GROUP_CONCAT(CONCAT(e.id, ':', e.v, ':', IFNULL(x.p, '-')) ORDER BY e.id) "
                         "FROM enlazadas e LEFT JOIN enlazadas_x x ON x.id = e.id"),
                     QStringLiteral("1:0:-,2:0:-,3:10:1,4:11:1"));
        } else if (caso == QLatin1String("registro")) {
            // Rows sent by a read inside a record are not the record's to undo.
            {
                ContextoCorrida ctx(m_base->cadenaConexion());
                EscritorRegistros w(ctx, {});
                w.FijarFallas([&](const QList<qint64> &m) { fallidas << m; });
                QVERIFY(medicacion(w, 10, 1));
                QVERIFY(!w.Registro([&] {
                    if (w.Insertar("diferidas2", {"1"}) != EscritorRegistros::Escrito)
                        return false;
                    ctx.PrimerValor(QStringLiteral("SELECT COUNT(*) FROM enlazadas"), {}, {"ENLAZADAS"});
                    return false;
                }));
                QVERIFY(medicacion(w, 11, 2));
                w.Terminar();
            }
            QCOMPARE(fallidas, QList<qint64>{});
            QCOMPARE(
                Uno("SELECT CONCAT(GROUP_CONCAT(CONCAT(e.id, ':', e.v, ':', IFNULL(x.p, '-')) ORDER BY e.id), '/', "
                    "(SELECT COUNT(*) FROM diferidas2)) FROM enlazadas e LEFT JOIN enlazadas_x x ON x.id = e.id"),
                QStringLiteral("1:10:1,2:11:1/0"));
        } else if (caso == QLatin1String("bloqueo") || caso == QLatin1String("cortada")) {
            // The chunk is given up while its rows are sent: the run's
            // failure; a record refused before it still fails, and none is
            // kept.
            QVERIFY(m_base->ejecutarSql(QStringLiteral("INSERT INTO enlazadas_x VALUES (2, 1, 0)")));
            {
                ContextoCorrida ctx(m_base->cadenaConexion());
                EscritorRegistros w(ctx, {});
                w.FijarFallas([&](const QList<qint64> &m) { fallidas << m; });
                QVERIFY(medicacion(w, 10, 1));
                QVERIFY(medicacion(w, 11, 2)); // its link is there already
                QVERIFY(w.DiferirConEnlace("enlazadas", "id", {"12"}, "enlazadas_y", {"1", "1"}, 3));
                std::thread otro;
                if (caso == QLatin1String("cortada")) {
                    const qint64 id =
                        ctx.conexion().Execute(QStringLiteral("SELECT CONNECTION_ID()"))->Fields(0).Entero();
                    QVERIFY(m_base->ejecutarSql(QStringLiteral("KILL %1").arg(id)));
                } else {
                    ctx.conexion().Ejecutar(QStringLiteral("UPDATE diferidas3 SET v = 1 WHERE id = 1"));
                    std::promise<void> listo;
                    otro = std::thread([&, cadena = m_base->cadenaConexion()] {
                        try {
                            auto con = AbrirConexion(cadena);
                            con->BeginTrans();
                            // Heavier than this chunk, so that it is this chunk the server gives up.
                            con->Ejecutar(
                                QStringLiteral("INSERT INTO diferidas3 SELECT seq + 10, 0 FROM seq_1_to_200"));
                            con->Ejecutar(QStringLiteral("INSERT INTO enlazadas_y VALUES (2, 1, 0)"));
                            listo.set_value();
                            con->Ejecutar(QStringLiteral("UPDATE diferidas3 SET v = 2 WHERE id = 1"));
                            con->RollbackTrans();
                        } catch (const ErrorVrd &e) {
                            qWarning("otro puesto: %s", qPrintable(e.descripcion));
                        }
                    });
                    listo.get_future().wait();
                    std::this_thread::sleep_for(std::chrono::milliseconds(300));
                }
                QVERIFY_THROWS_EXCEPTION(ErrorVrd, w.Terminar());
                if (otro.joinable())
                    otro.join();
                w.Conservar(); // as the run's error handler does
            }
            // Its refusal is a key stored already: a record that exists,
            // which the run names, with no box.
            QCOMPARE(fallidas, caso == QLatin1String("cortada") ? QList<qint64>{} : QList<qint64>{2});
            QCOMPARE(m_guion->cantidad(), 0);
            QCOMPARE(
                Uno("SELECT CONCAT((SELECT COUNT(*) FROM enlazadas), '/', (SELECT COUNT(*) FROM enlazadas_x), '/', "
                    "(SELECT COUNT(*) FROM enlazadas_y), '/', (SELECT v FROM diferidas3 WHERE id = 1))"),
                QStringLiteral("0/1/0/0"));
        } else {
            ContextoCorrida ctx(m_base->cadenaConexion());
            EscritorRegistros w(ctx, {});
            QVERIFY(medicacion(w, 10, 1));
            QCOMPARE(ctx.PrimerValor(QStringLiteral("SELECT COUNT(*) FROM enlazadas_x"), {}, {"ENLAZADAS_X"}).toInt(),
                     1);
            w.Terminar();
        }
    }

    // ---- the file index ---------------------------------------------------

    void indice_data()
    {
        QTest::addColumn<QString>("texto");
        const QString rel = Campos(6, {{1, "x"}});
        QTest::newRow("entre comillas con comas") << QStringLiteral("RED\r\n\"%1\"\r\n%1\r\nPROFESIONAL\r\n")
                                                         .arg(QStringLiteral("a,b;;;0;c;d;e;f;g;h;i;j;k"));
        QTest::newRow("nombre en minusculas")
            << QStringLiteral("red\r\n%1\r\nAMBULATORIO\r\nx;y\r\nfin ambulatorio\r\n").arg(LineaRed(kCuitRed));
        QTest::newRow("cabecera primer item de 8")
            << QStringLiteral("CABECERA\r\na;b\r\nRED\r\n%1\r\n").arg(Cabecera());
        QTest::newRow("dos secciones iguales")
            << QStringLiteral("REL_MODULOSXPRESTADOR\r\n%1\r\nX\r\nREL_MODULOSXPRESTADOR\r\n%1\r\n%1\r\n").arg(rel);
        QTest::newRow("bloque sin fin") << QStringLiteral(
            "AMBULATORIO\r\n1;2\r\nFIN AMBULATORIO\r\nambulatorio\r\n3;4\r\nOTRA\r\n");
        QTest::newRow("vacia y blancos")
            << QStringLiteral("  RED  \r\n\r\n   \r\n%1  \r\nBENEFICIO\r\n").arg(LineaRed(kCuitRed));
    }
    void indice()
    {
        QFETCH(QString, texto);
        ArchivoSeccionado a;
        a.CargarTexto(texto);
        Releido r{a.Items()};
        // Only the sections a run reads are asked: a name line "red" opens no "RED".
        for (const char *nombre : {"CABECERA", "RED", "PROFESIONAL", "REL_MODULOSXPRESTADOR", "BENEFICIO"}) {
            QStringList l1, l2, c1, c2;
            QCOMPARE(a.Trae_Cabecera(QString::fromLatin1(nombre), l1), r.Trae(QString::fromLatin1(nombre), l2));
            QCOMPARE(l1, l2);
            QCOMPARE(a.Check_Cabecera(QString::fromLatin1(nombre), c1), r.Check(QString::fromLatin1(nombre), c2));
            QCOMPARE(c1, c2);
        }
        for (const char *bloque : {"AMBULATORIO", "INTERNACION"}) {
            QStringList esperados, leidos;
            for (qint64 p = 0; p >= 0;)
                if (const QString t = r.Bloque(QString::fromLatin1(bloque), p); !t.isEmpty())
                    esperados << t;
            QCOMPARE(a.CantidadBloques(QString::fromLatin1(bloque)), qint64(esperados.size()));
            ArchivoSeccionado::LectorBloques lector = a.Bloques(QString::fromLatin1(bloque));
            for (ArchivoSeccionado::Bloque b; lector.Siguiente(b);)
                leidos << BloqueComoTexto(b);
            QCOMPARE(leidos, esperados);
        }
    }

    void items()
    {
        ArchivoSeccionado a;
        a.CargarTexto(QStringLiteral("\"a,b;c\" ,d\r\n  e , f\r\nAMBULATORIO\r\n1;2\r\nfin ambulatorio\r\n"
                                     "AMBULATORIO\r\n3;4\r\n"));
        QCOMPARE(a.Items(),
                 (QStringList{"a,b;c", "d", "e", "f", "AMBULATORIO", "1;2", "fin ambulatorio", "AMBULATORIO", "3;4"}));
        ArchivoSeccionado::LectorBloques lector = a.Bloques(QStringLiteral("Ambulatorio"));
        ArchivoSeccionado::Bloque b;
        QVERIFY(lector.Siguiente(b));
        QCOMPARE(BloqueComoTexto(b), QStringLiteral("1;2"));
        QCOMPARE(b.lineaNombre, 3);
        QCOMPARE(b.lineaFin, 5);
        QVERIFY(lector.Siguiente(b));
        QCOMPARE(BloqueComoTexto(b), QStringLiteral("3;4"));
        QCOMPARE(b.lineaFin, -1);
        QCOMPARE(b.items.first().linea, 7);
        QVERIFY(!lector.Siguiente(b));
        QStringList l;
        QVERIFY(!a.Trae_Cabecera(QStringLiteral("ambulatorio"), l));
        // The refusals of the cut; lines that no stage reads are the walk's.
        const auto delCorte = [&a] {
            QList<ArchivoSeccionado::LineaRechazada> r = a.Rechazadas();
            r.removeIf([](const ArchivoSeccionado::LineaRechazada &x) {
                return x.motivo == ArchivoSeccionado::Motivo::SinLeer;
            });
            return r;
        };
        QVERIFY(delCorte().isEmpty());
        // No stage reads the items of the first two lines, each named at its line.
        QCOMPARE(a.Rechazadas().size(), 4);
        for (const auto &r : a.Rechazadas())
            QVERIFY(r.motivo == ArchivoSeccionado::Motivo::SinLeer && r.numero == (r.texto.startsWith('"') ? 1 : 2) &&
                    r.hasta == r.numero);
        // A section's name and its record on one line are cut at the comma;
        // a word after a comma that names no section stays in the field.
        const QString ben = Campos(8, {{3, "1"}}), afi = Campos(26, {{0, "A"}});
        a.CargarTexto("BENEFICIO\r\n" + ben + "\r\nAFILIADO, " + afi + "\r\n" + afi + ", int 12\r\n" + afi + ",\r\n");
        QCOMPARE(a.Items(), (QStringList{"BENEFICIO", ben, "AFILIADO", afi, afi + ", int 12", afi}));
        QCOMPARE(delCorte().size(), 0);
        // Text after a closing quote is not dropped unseen: the line is
        // refused, and no piece of it is read.
        a.CargarTexto(QStringLiteral("\"a;b\" resto,d\r\ne\r\n"));
        QCOMPARE(a.Items(), QStringList{"e"});
        QCOMPARE(delCorte().size(), 1);
        QCOMPARE(delCorte().at(0).motivo, ArchivoSeccionado::Motivo::TrasComillas);
        QCOMPARE(delCorte().at(0).numero, 1);
        QCOMPARE(delCorte().at(0).texto, QStringLiteral("\"a;b\" resto,d"));
        // A record of another field count than its section's refuses its own
        // line only, in line order; line ends of every kind count. A quote
        // after a comma that follows no record nor section's name is the
        // field's text, so "a, "b;c" is one record of two fields. Nothing of
        // a refused line is read, a section's name neither.
        a.CargarTexto(QStringLiteral("RED\r\nx;y\n\ra, \"b;c\r\nd\r\n"));
        QCOMPARE(a.Items(), (QStringList{"RED", "d"}));
        QCOMPARE(delCorte().size(), 2);
        QCOMPARE(delCorte().at(0).motivo, ArchivoSeccionado::Motivo::Campos);
        QCOMPARE(delCorte().at(0).numero, 2);
        QCOMPARE(delCorte().at(0).texto, QStringLiteral("x;y"));
        QCOMPARE(delCorte().at(0).seccion, QStringLiteral("RED"));
        QCOMPARE(delCorte().at(1).motivo, ArchivoSeccionado::Motivo::Campos);
        QCOMPARE(delCorte().at(1).numero, 4);
        QCOMPARE(delCorte().at(1).texto, QStringLiteral("a, \"b;c"));
        QCOMPARE(delCorte().at(1).seccion, QStringLiteral("RED"));
        // A line cut at its commas is refused once; an episode line is left to
        // its stage, a child section's line is not; an unknown section's lines
        // have no count to miss.
        a.CargarTexto(QStringLiteral("BENEFICIO\r\n1;2;3,4;5;6;7;8\r\nAMBULATORIO\r\n1;2\r\n"
                                     "REL_DIAGNOSTICOSXAMBULATORIO\r\n1;2\r\nFIN AMBULATORIO\r\nX\r\n1;2\r\n"));
        QCOMPARE(delCorte().size(), 2);
        QCOMPARE(delCorte().at(0).numero, 2);
        QCOMPARE(delCorte().at(0).texto, QStringLiteral("1;2;3,4;5;6;7;8"));
        QCOMPARE(delCorte().at(0).seccion, QStringLiteral("BENEFICIO"));
        QCOMPARE(delCorte().at(1).numero, 6);
        QCOMPARE(delCorte().at(1).seccion, QStringLiteral("REL_DIAGNOSTICOSXAMBULATORIO"));
    }

    // ---- the run's ends -----------------------------------------------------

    void archivoRechazado_data()
    {
        QTest::addColumn<bool>("legado");
        QTest::addColumn<QString>("ruta");
        QTest::addColumn<QString>("primera");
        QTest::newRow("cancelado") << false << QString() << "Ingrese un nombre de Archivo para Importar.";
        QTest::newRow("no existe") << false << "/no/existe.txt"
                                   << "Ingrese un nombre de Archivo para Importar.";
        QTest::newRow("vacio") << false << "vacio"
                               << "El archivo está vacio No se importó nada.";
        QTest::newRow("legado no existe") << true << "/no/existe.txt"
                                          << "Ingrese un nombre de Archivo valido para Importar.";
    }
    void archivoRechazado()
    {
        QFETCH(bool, legado);
        QFETCH(QString, ruta);
        QFETCH(QString, primera);
        if (ruta == QLatin1String("vacio")) {
            Escribir(QString());
            ruta = Ruta();
        }
        QCOMPARE(Correr(ruta, legado, false, false), CorridaEmulacion::Fin::Suspendida);
        QCOMPARE(m_guion->textos(),
                 (QStringList{primera, "Uno o mas datos leidos en el archivo a importar no es valido!\r\nEl proceso ha "
                                       "sido suspendido!"}));
        QVERIFY(
            !QDir(QDir(m_base->carpetaPrograma()).filePath(QStringLiteral("ErrLog"))).exists() ||
            QDir(QDir(m_base->carpetaPrograma()).filePath(QStringLiteral("ErrLog"))).entryList(QDir::Files).isEmpty());
    }

    void cabecera_data()
    {
        QTest::addColumn<QString>("cabecera");
        QTest::addColumn<bool>("legado");
        QTest::addColumn<QString>("entrada"); // empty: accepted
        QTest::newRow("cuit vacio") << Cabecera("u", "i", "") << false << "El cuit es invalido! ()";
        QTest::newRow("[3] vacio") << Cabecera("u", "i", kCuitCab, "") << false
                                   << "Se encontro un valor NULL en el campo: 3 de la Cabecera!";
        QTest::newRow("usuario 16") << Cabecera(QString(16, 'u')) << false << "";
        QTest::newRow("usuario 17") << Cabecera(QString(17, 'u')) << false
                                    << "El nombre de usuario tiene mas de 16 chars: (" + QString(17, 'u') + ")";
        QTest::newRow("instalacion 20") << Cabecera("u", QString(20, '1')) << false << "";
        QTest::newRow("instalacion 21") << Cabecera("u", QString(21, '1')) << false
                                        << "El numero de instalacion tiene mas de 20 chars: (" + QString(21, '1') + ")";
        QTest::newRow("legado usuario 10") << Cabecera(QString(10, 'u')) << true << "";
        QTest::newRow("legado usuario 11") << Cabecera(QString(11, 'u')) << true
                                           << "El nombre de usuario tiene mas de 10 chars: (" + QString(11, 'u') + ")";
    }
    void cabecera()
    {
        QFETCH(QString, cabecera);
        QFETCH(bool, legado);
        QFETCH(QString, entrada);
        Fichero f = Base();
        f.lineas[1] = cabecera;
        const auto fin = Correr(f.texto(), legado);
        if (entrada.isEmpty()) {
            QCOMPARE(fin, CorridaEmulacion::Fin::Normal);
            QCOMPARE(Cuenta("PRESTADOR"), 3);
        } else {
            QCOMPARE(fin, CorridaEmulacion::Fin::Suspendida);
            QVERIFY2(m_log.contains("[CABECERA]\r\nLinea 2: " + entrada + kCrLf), qPrintable(m_log));
            QVERIFY(prueba::TieneEntrada(m_log, "[ERROR GENERAL EXITF]"));
            QCOMPARE(Cuenta("RED"), 0);
        }
    }

    void finNormal()
    {
        QCOMPARE(Correr(Base().texto()), CorridaEmulacion::Fin::Normal);
        QCOMPARE(m_totales, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 15, 20, 20, 26, 30, 30, 32}));
        const QString fin = m_guion->ultimo().texto;
        QVERIFY(fin.startsWith("El proceso de Importacion ha finalizado\r\nPara conocer mas detalles"));
        QVERIFY(fin.contains("EMU-IMP-04-05-2026_10-30.LOG") && fin.contains("EMU-04-05-2026_10-30.WAR"));
        QVERIFY(m_log.startsWith("Iniciando Proceso - 05-04-2026 10:30:15\r\n" + QString(52, '*')));
        QVERIFY(m_adv.startsWith("Iniciando Proceso de Emulacion - 05-04-2026 10:30:15\r\n"));
        QCOMPARE(Cuenta("CUIT"), 3);
        QCOMPARE(Cuenta("PRESTADOR_INDIVIDUAL"), 1);
        QCOMPARE(Cuenta("PRESTADOR_INSTITUCION"), 1);
        QCOMPARE(Cuenta("PRESTADOR_RED"), 1);
        QCOMPARE(Uno("SELECT C_IVA FROM PRESTADOR WHERE N_NRO_PRESTADOR = 'P1'"), QStringLiteral("1"));
        // A second run in the same minute keeps the first one's logs.
        QVERIFY(Correr(Base().texto()) == CorridaEmulacion::Fin::Normal);
        QVERIFY(m_guion->ultimo().texto.contains("EMU-IMP-04-05-2026_10-30-2.LOG"));
    }

    void seccionesFaltantes_data()
    {
        QTest::addColumn<QString>("quitar");
        QTest::addColumn<bool>("legado");
        QTest::addColumn<int>("fin");
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<int>("redes");
        QTest::newRow("sin RED") << "RED" << false << int(CorridaEmulacion::Fin::Normal)
                                 << "[RED]\r\nNo se encontro la cabecera" << 0;
        QTest::newRow("sin PROFESIONAL") << "PROFESIONAL" << false << int(CorridaEmulacion::Fin::Suspendida)
                                         << "[PROFESIONAL]\r\nLa cabecera tiene una falla.\r\n" + LineaRed(kCuitRed)
                                         << 1;
        QTest::newRow("sin PRESTADOR") << "PRESTADOR" << false << int(CorridaEmulacion::Fin::Suspendida)
                                       << "[PRESTADOR]\r\nNo se encontro la cabecera o bien hay un problema de campos"
                                       << 1;
        QTest::newRow("legado sin RED") << "RED" << true << int(CorridaEmulacion::Fin::Suspendida)
                                        << "[RED]\r\nNo se encontro la cabecera" << 0;
        QTest::newRow("legado sin PROFESIONAL") << "PROFESIONAL" << true << int(CorridaEmulacion::Fin::Normal)
                                                << "[PROFESIONAL]\r\nLa cabecera tiene una falla." << 1;
    }
    void seccionesFaltantes()
    {
        QFETCH(QString, quitar);
        QFETCH(bool, legado);
        QFETCH(int, fin);
        QFETCH(QString, entrada);
        QFETCH(int, redes);
        Fichero f = Base();
        const int i = int(f.lineas.indexOf(quitar));
        f.lineas.removeAt(i);
        f.lineas.removeAt(i);
        QCOMPARE(int(Correr(f.texto(), legado)), fin);
        QVERIFY2(prueba::TieneEntrada(m_log, entrada), qPrintable(m_log));
        QCOMPARE(Cuenta("RED"), redes);
        if (quitar == QLatin1String("RED") && !legado)
            QCOMPARE(m_totales.mid(0, 2), (QList<int>{1, 3}));
    }

    // ---- providers ------------------------------------------------------------

    void prestadores_data()
    {
        QTest::addColumn<QStringList>("lineas");
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<int>("prestadores");
        QTest::addColumn<int>("cuits");
        const QString c1 = Cuit("2080000001");
        // Each refusal names the field it read and its value.
        QTest::newRow("tipo 0") << QStringList{LineaPrest(c1, "0", "N1")}
                                << "El Tipo de PRESTADOR es INVALIDO (campo 8: \"0\")" << 0 << 0;
        QTest::newRow("tipo 4") << QStringList{LineaPrest(c1, "4", "N1")}
                                << "El Tipo de PRESTADOR es INVALIDO (campo 8: \"4\")" << 0 << 0;
        QTest::newRow("iva vacio") << QStringList{LineaPrest(c1, "2", "N1", "", "")} << "" << 1 << 1;
        QTest::newRow("cuit existente") << QStringList{LineaPrest(kCuitInd, "2", "N1")}
                                        << "El CUIT " + kCuitInd + " ya existe! (campo 2: \"" + kCuitInd + "\")" << 0
                                        << 0;
        QTest::newRow("numero existente")
            << QStringList{LineaPrest(c1, "2", "P1")} << "El nombre de usuario ya existe (campo 6: \"P1\")" << 0 << 0;
        QTest::newRow("matricula invalida sin CUIT")
            << QStringList{LineaPrest(c1, "1", "N1", "0")}
            << "No se ha encontrado una matricula Nacional Valida! (campo 3: \"0\")" << 0 << 0;
        // Written whole or not at all: no CUIT and no provider without its subtype.
        QTest::newRow("individual sin profesional")
            << QStringList{LineaPrest(c1, "1", "N1", "9999")}
            << "[PRESTADOR INDIVIDUAL]\r\nNo se encontro la Matricula Nacional: 9999 relacionada con el "
               "Profesional (campo 3: \"9999\")\r\n" +
                   LineaPrest(c1, "1", "N1", "9999")
            << 0 << 0;
        QTest::newRow("red sin red") << QStringList{LineaPrest(c1, "3", "N1")}
                                     << "[PRESTADOR_RED]\r\nNo se encontro el ID de RED (campo 2: \"" + c1 + "\")\r\n" +
                                            LineaPrest(c1, "3", "N1")
                                     << 0 << 0;
        QTest::newRow("segundo de la red") << QStringList{LineaPrest(kCuitRed, "3", "N1")}
                                           << "[PRESTADOR_RED]\r\nExiste duplicacion de datos con CUIT. (campo 2: \"" +
                                                  kCuitRed + "\")\r\n" + LineaPrest(kCuitRed, "3", "N1")
                                           << 0 << 0;
        QTest::newRow("hostil") << QStringList{LineaPrest(c1, "2", "' OR '1'='1")} << "" << 1 << 1;
        QTest::newRow("mail invalido") << QStringList{LineaPrest(c1, "2", "N1", "", "1", "a%b")}
                                       << "Existe un Mail incorrecto (campo 11: \"a%b\")" << 0 << 0;
    }
    void prestadores()
    {
        QFETCH(QStringList, lineas);
        QFETCH(QString, entrada);
        QFETCH(int, prestadores);
        QFETCH(int, cuits);
        QCOMPARE(Correr(Base().texto()), CorridaEmulacion::Fin::Normal);
        Fichero f;
        f.sec("CABECERA", {Cabecera()}).sec("PROFESIONAL", {LineaProf("1111")}).sec("PRESTADOR", lineas);
        QCOMPARE(Correr(f.texto()), CorridaEmulacion::Fin::Normal);
        if (!entrada.isEmpty())
            QVERIFY2(prueba::TieneEntrada(m_log, entrada), qPrintable(m_log));
        QCOMPARE(Cuenta("PRESTADOR"), 3 + prestadores);
        QCOMPARE(Cuenta("CUIT"), 3 + cuits);
        QVERIFY(m_guion->textos().size() == 2); // the two end boxes
    }

    // A record refused before its subtype row leaves nothing of itself (no
    // CUIT, no provider row), and the corrected file imports it whole.
    void prestadorCorregido_data()
    {
        QTest::addColumn<QString>("cuit");
        QTest::addColumn<QString>("mala");
        QTest::addColumn<QString>("buena");
        QTest::addColumn<QString>("red");
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<QString>("subtipo");
        const QString c1 = Cuit("2080000001");
        QTest::newRow("matricula") << c1 << LineaPrest(c1, "1", "N1", "x") << LineaPrest(c1, "1", "N1", "1111") << ""
                                   << "[PRESTADOR]\r\nNo se ha encontrado una matricula Nacional Valida! (campo 3: "
                                      "\"x\")"
                                   << "PRESTADOR_INDIVIDUAL";
        // The network's own line was missing from the first file.
        QTest::newRow("red sin red") << kCuitRed2 << LineaPrest(kCuitRed2, "3", "N1")
                                     << LineaPrest(kCuitRed2, "3", "N1") << LineaRed(kCuitRed2, "RED2")
                                     << "[PRESTADOR_RED]\r\nNo se encontro el ID de RED (campo 2: \"" + kCuitRed2 +
                                            "\")\r\n" + LineaPrest(kCuitRed2, "3", "N1")
                                     << "PRESTADOR_RED";
    }
    void prestadorCorregido()
    {
        QFETCH(QString, cuit);
        QFETCH(QString, mala);
        QFETCH(QString, buena);
        QFETCH(QString, red);
        QFETCH(QString, entrada);
        QFETCH(QString, subtipo);
        const auto prestador = [&] { return Uno("SELECT COUNT(*) FROM PRESTADOR WHERE N_NRO_PRESTADOR = 'N1'"); };
        Fichero f = Base();
        f.lineas.insert(f.lineas.indexOf("PRESTADOR") + 1, mala);
        QCOMPARE(Correr(f.texto()), CorridaEmulacion::Fin::Normal);
        QVERIFY2(prueba::TieneEntrada(m_log, entrada), qPrintable(m_log));
        QCOMPARE(prestador(), QStringLiteral("0"));
        QCOMPARE(Uno("SELECT COUNT(*) FROM CUIT WHERE D_NRO_CUIT = '" + cuit + "'"), QStringLiteral("0"));
        // The file's other providers are all there, each with its subtype.
        QCOMPARE(Cuenta("PRESTADOR"), 3);
        QCOMPARE(Cuenta(subtipo), 1);
        f.lineas[f.lineas.indexOf("PRESTADOR") + 1] = buena;
        if (!red.isEmpty())
            f.lineas.insert(f.lineas.indexOf("RED") + 1, red);
        QCOMPARE(Correr(f.texto()), CorridaEmulacion::Fin::Normal);
        QCOMPARE(prestador(), QStringLiteral("1"));
        QCOMPARE(Uno("SELECT COUNT(*) FROM CUIT WHERE D_NRO_CUIT = '" + cuit + "'"), QStringLiteral("1"));
        QCOMPARE(Cuenta("PRESTADOR"), 4);
        QCOMPARE(Cuenta(subtipo), 2);
        QCOMPARE(Uno("SELECT COUNT(*) FROM PRESTADOR p JOIN " + subtipo +
                     " s ON s.C_PRESTADOR = p.C_PRESTADOR WHERE p.N_NRO_PRESTADOR = 'N1'"),
                 QStringLiteral("1"));
    }

    void prestadorSinLineasValidas_data()
    {
        QTest::addColumn<bool>("conAfiliado");
        QTest::newRow("con una linea de 26 despues") << true;
        QTest::newRow("sin ninguna") << false;
    }
    void prestadorSinLineasValidas()
    {
        QFETCH(bool, conAfiliado);
        Fichero f;
        f.sec("CABECERA", {Cabecera()}).sec("PROFESIONAL", {LineaProf("1111")}).sec("PRESTADOR", {"a;b"});
        f.lineas << "OTRA";
        if (conAfiliado)
            f.sec("AFILIADO", {LineaAfi("600000000001", "00", "1")});
        const auto fin = Correr(f.texto());
        QCOMPARE(fin, conAfiliado ? CorridaEmulacion::Fin::Normal : CorridaEmulacion::Fin::Suspendida);
        QVERIFY(prueba::TieneEntrada(m_log, conAfiliado
                                                ? "No se han encontrado datos dentro de la cabecera prestador!"
                                                : "No se encontro la cabecera o bien hay un problema de campos"));
    }

    void redYProfesional_data()
    {
        QTest::addColumn<QString>("seccion");
        QTest::addColumn<QString>("linea");
        QTest::addColumn<QString>("entrada");
        QTest::newRow("cuit de red existente")
            << "RED" << LineaRed(kCuitInd)
            << "El CUIT " + kCuitInd + " ya existe! (campo 1: \"" + kCuitInd + "\") (no se encontro la fila guardada)";
        QTest::newRow("postal vacio") << "RED" << LineaRed(kCuitRed2, "R2", "") << "";
        QTest::newRow("postal desconocido") << "RED" << LineaRed(kCuitRed2, "R2", "9999")
                                            << "No se ha encontrado el codigo postal: 9999 (campo 12: \"9999\")";
        QTest::newRow("matricula existente")
            << "PROFESIONAL" << LineaProf("1111") << "La matricula ya existe!. (campo 7: \"1111\")";
        QTest::newRow("hostil") << "PROFESIONAL" << LineaProf("2222", "O'Brien \\ % \u00a4 ' OR '1'='1") << "";
    }
    void redYProfesional()
    {
        QFETCH(QString, seccion);
        QFETCH(QString, linea);
        QFETCH(QString, entrada);
        QCOMPARE(Correr(Base().texto()), CorridaEmulacion::Fin::Normal);
        Fichero f;
        f.sec("CABECERA", {Cabecera()});
        if (seccion == QLatin1String("RED"))
            f.sec("RED", {linea}).sec("PROFESIONAL", {LineaProf("3333")});
        else
            f.sec("PROFESIONAL", {linea});
        f.sec("PRESTADOR", {"x;y"});
        f.lineas << "FIN";
        f.lineas << LineaPrest(Cuit("2099999998"), "9", "Z");
        const int redes = Cuenta("RED"), profs = Cuenta("PROFESIONAL"), cuits = Cuenta("CUIT");
        Correr(f.texto());
        if (!entrada.isEmpty()) {
            QVERIFY2(prueba::TieneEntrada(m_log, "[" + seccion + "]\r\n" + entrada + kCrLf + linea), qPrintable(m_log));
            QCOMPARE(Cuenta("RED"), redes);
            QCOMPARE(Cuenta("CUIT"), cuits);
        } else if (seccion == QLatin1String("RED")) {
            QCOMPARE(Cuenta("RED"), redes + 1);
        } else {
            QCOMPARE(Cuenta("PROFESIONAL"), profs + 1);
            QCOMPARE(Uno("SELECT D_APELLIDOYNOMBRE FROM PROFESIONAL WHERE N_MATRICULA_NAC = 2222"),
                     QString("O'Brien \\ % \u00a4 ' OR '1'='1"));
        }
    }

    // A network, professional or provider the file gives again is named at
    // its line; it counts among the lines not stored only when the stored
    // record is not what the line gives, and the stored record stays.
    void maestrosDadosOtraVez_data()
    {
        QTest::addColumn<bool>("legado");
        QTest::addColumn<QString>("seccion");
        QTest::addColumn<QString>("linea");
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<int>("noGrabadas");
        const QString red = "El CUIT " + kCuitRed + " ya existe! (campo 1: \"" + kCuitRed + "\")";
        const QString prof = "La matricula ya existe!. (campo 7: \"1111\")";
        const QString ind = "El CUIT " + kCuitInd + " ya existe! (campo 2: \"" + kCuitInd + "\")";
        for (const bool legado : {false, true}) {
            const QString modo = legado ? " (legado)" : "";
            QTest::newRow(qPrintable("red igual" + modo)) << legado << "RED" << LineaRed(kCuitRed) << red << 0;
            QTest::newRow(qPrintable("red distinta" + modo))
                << legado << "RED" << LineaRed(kCuitRed, "RED1", "2000")
                << red + " (difiere de lo guardado: NPOSTAL \"2000\" (guardado \"1000\"))" << 1;
            QTest::newRow(qPrintable("profesional igual" + modo))
                << legado << "PROFESIONAL" << LineaProf("1111") << prof << 0;
            QTest::newRow(qPrintable("profesional distinto" + modo))
                << legado << "PROFESIONAL" << LineaProf("1111", "Perez Jose")
                << prof + " (difiere de lo guardado: D_APELLIDOYNOMBRE \"" + (legado ? "PEREZ JOSE" : "Perez Jose") +
                       "\" (guardado \"" + (legado ? "PEREZ JUAN" : "Perez Juan") + "\"))"
                << 1;
            QTest::newRow(qPrintable("prestador igual" + modo))
                << legado << "PRESTADOR" << LineaPrest(kCuitInd, "1", "P1", "1111") << ind << 0;
            QTest::newRow(qPrintable("prestador con otro mail" + modo))
                << legado << "PRESTADOR" << LineaPrest(kCuitInd, "1", "P1", "1111", "1", "c@d.com")
                << ind + " (difiere de lo guardado: D_MAIL \"" + (legado ? "C@D.COM" : "c@d.com") + "\" (guardado \"" +
                       (legado ? "A@B.COM" : "a@b.com") + "\"))"
                << 1;
        }
        // A new CUIT whose number another provider holds is not that provider.
        QTest::newRow("numero de otro prestador")
            << false << "PRESTADOR" << LineaPrest(Cuit("2080000001"), "2", "P2")
            << "El nombre de usuario ya existe (campo 6: \"P2\") (no se encontro la fila guardada)" << 1;
    }
    void maestrosDadosOtraVez()
    {
        QFETCH(bool, legado);
        QFETCH(QString, seccion);
        QFETCH(QString, linea);
        QFETCH(QString, entrada);
        QFETCH(int, noGrabadas);
        QCOMPARE(Correr(Base().texto(), legado), CorridaEmulacion::Fin::Normal);
        const QString todo = QStringLiteral(
            "SELECT CONCAT_WS('|', (SELECT GROUP_CONCAT(CONCAT_WS(',', ID_RED, ABREVIATURA, NPOSTAL)) FROM RED), "
            "(SELECT GROUP_CONCAT(CONCAT_WS(',', C_PROFESIONAL, D_APELLIDOYNOMBRE)) FROM PROFESIONAL), "
            "(SELECT GROUP_CONCAT(CONCAT_WS(',', C_PRESTADOR, N_NRO_PRESTADOR, D_MAIL) ORDER BY C_PRESTADOR) "
            "FROM PRESTADOR), (SELECT COUNT(*) FROM CUIT))");
        const QString antes = Uno(todo);
        // The first file again, the section given by that line alone: every
        // other record again as stored.
        Fichero f;
        QString actual;
        for (const QString &l : Base().lineas) {
            if (!l.contains(QLatin1Char(';')))
                actual = l;
            if (actual != seccion)
                f.lineas << l;
            else if (l == seccion)
                f.lineas << l << linea;
        }
        Correr(f.texto(), legado);
        const QString esperada = "[" + seccion + QStringLiteral("]\r\nLinea %1: ").arg(f.lineas.indexOf(linea) + 1) +
                                 entrada + kCrLf + linea + kCrLf;
        QVERIFY2(m_log.contains(esperada), qPrintable(m_log));
        QCOMPARE(m_noGrabadas, noGrabadas);
        QCOMPARE(Uno(todo), antes);
    }

    // Two workstations at once: what the other one writes while this run
    // checks it (a CUIT, a licence, a provider number) is not written again.
    void otroPuestoEscribeLoMismo_data()
    {
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QString>("insercion");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("cuenta");
        QTest::addColumn<QString>("entrada");
        QTest::newRow("cuit") << "CUIT"
                              << "INSERT INTO CUIT (C_CUIT, D_NRO_CUIT, N_ACTIVO) VALUES (1, ?, 1)" << kCuitRed
                              << "SELECT COUNT(*) FROM CUIT WHERE D_NRO_CUIT = ?"
                              << "[RED]\r\nExistio un error al intentar escribir El CUIT " + kCuitRed + kCrLf;
        QTest::newRow("matricula") << "PROFESIONAL"
                                   << "INSERT INTO PROFESIONAL (C_PROFESIONAL, N_MATRICULA_NAC) VALUES (1, ?)"
                                   << "1111"
                                   << "SELECT COUNT(*) FROM PROFESIONAL WHERE N_MATRICULA_NAC = ?"
                                   << "[PROFESIONAL]\r\nLa matricula ya existe!. (campo 7: \"1111\")" +
                                          kProfesionalAjeno + kCrLf;
        QTest::newRow("numero de prestador")
            << "PRESTADOR"
            << "INSERT INTO PRESTADOR (C_PRESTADOR, N_NRO_PRESTADOR, N_TIPO_PRESTADOR) VALUES (1, ?, 3)"
            << "P3"
            << "SELECT COUNT(*) FROM PRESTADOR WHERE N_NRO_PRESTADOR = ?"
            << "[PRESTADOR]\r\nEl nombre de usuario ya existe (campo 6: \"P3\") (no se encontro la fila guardada)\r\n" +
                   LineaPrest(kCuitRed, "3", "P3");
    }
    void otroPuestoEscribeLoMismo()
    {
        QFETCH(QString, tabla);
        QFETCH(QString, insercion);
        QFETCH(QString, valor);
        QFETCH(QString, cuenta);
        QFETCH(QString, entrada);
        std::promise<void> listo;
        std::thread otro([&, cadena = m_base->cadenaConexion()] {
            try {
                auto con = AbrirConexion(cadena);
                con->BeginTrans();
                con->BloquearClave(tabla);
                con->Ejecutar(insercion, {valor});
                listo.set_value();
                std::this_thread::sleep_for(std::chrono::milliseconds(1500));
                con->CommitTrans();
            } catch (const ErrorVrd &e) {
                qWarning("otro puesto: %s", qPrintable(e.descripcion));
                listo.set_value();
            }
        });
        listo.get_future().wait();
        // The provider alone in its section: no earlier record of the stage
        // waits for the lock before its check.
        Fichero f = Base();
        if (tabla == QLatin1String("PRESTADOR")) {
            f = Fichero();
            f.sec("CABECERA", {Cabecera()}).sec("RED", {LineaRed(kCuitRed)}).sec("PROFESIONAL", {LineaProf("1111")});
            f.sec("PRESTADOR", {LineaPrest(kCuitRed, "3", "P3")});
        }
        Correr(f.texto());
        otro.join();
        QCOMPARE(prueba::FilaComoTexto(*m_con, cuenta, {valor}), QStringLiteral("1"));
        QVERIFY2(prueba::TieneEntrada(m_log, entrada), qPrintable(m_log));
    }

    // A licence another workstation commits between two chunks of the stage
    // (it waits for the first chunk's key lock) is met by a line of the
    // second chunk as the records one by one meet it: refused, never a second
    // row. The first chunk's lines, that licence among them, fail a check
    // before their look-up, so the chunk writes nothing.
    void otroPuestoEntreTandas()
    {
        for (const bool optimista : {true, false}) {
            Limpiar();
            m_optimista = optimista;
            std::thread otro;
            std::atomic<bool> hecho = false;
            AlLlegar(QStringLiteral("Profesionales"), 1, [&] {
                otro = std::thread([&hecho, cadena = m_base->cadenaConexion()] {
                    try {
                        auto con = AbrirConexion(cadena);
                        con->BeginTrans();
                        con->BloquearClave(QStringLiteral("PROFESIONAL"));
                        con->Ejecutar(QStringLiteral(
                            "INSERT INTO PROFESIONAL (C_PROFESIONAL, N_MATRICULA_NAC) VALUES (900, 2222)"));
                        con->CommitTrans();
                    } catch (const ErrorVrd &e) {
                        qWarning("otro puesto: %s", qPrintable(e.descripcion));
                    }
                    hecho = true;
                });
                // Until it has written, or waits for the key lock this run holds.
                HastaQueEspereOTermine(hecho);
            });
            Fichero f;
            f.sec("CABECERA", {Cabecera()}).sec("RED", {LineaRed(kCuitRed)});
            QStringList profs{LineaProf("2222", "Perez Juan", "XX")};
            for (int i = 1; i < 500; ++i)
                profs << LineaProf(QString::number(5000 + i), "Perez Juan", "XX");
            profs << LineaProf("2222") << LineaProf("1111");
            f.sec("PROFESIONAL", profs);
            f.sec("PRESTADOR", {LineaPrest(kCuitInd, "1", "P1", "1111"), LineaPrest(kCuitIns, "2", "P2")});
            const auto fin = Correr(f.texto());
            if (otro.joinable())
                otro.join();
            m_vista = {};
            m_optimista = true;
            QCOMPARE(fin, CorridaEmulacion::Fin::Normal);
            QCOMPARE(Uno(QStringLiteral("SELECT COUNT(*) FROM PROFESIONAL WHERE N_MATRICULA_NAC = 2222")),
                     QStringLiteral("1"));
            QVERIFY2(prueba::TieneEntrada(m_log, "[PROFESIONAL]\r\nLa matricula ya existe!. (campo 7: \"2222\")" +
                                                     kProfesionalAjeno + kCrLf + LineaProf("2222")),
                     qPrintable(m_log));
        }
    }

    // A chunk of providers that holds the providers' key (a network's
    // provider, which has no CUIT of its own) and then needs the CUIT key
    // (an institution's CUIT), while a window saves a new institution: the
    // window takes the CUIT key and then the providers' key. Neither may end
    // in a deadlock and run again; all three providers are stored.
    void prestadoresSinInterbloqueoConVentana_data() { OptimistaYRegistroARegistro(); }

    void prestadoresSinInterbloqueoConVentana()
    {
        QFETCH(bool, optimista);
        Limpiar();
        m_optimista = optimista;
        std::thread otro;
        std::atomic<int> veces = 0;
        std::atomic<bool> guardo = false, hecho = false;
        // Once the network's provider has been written.
        AlLlegar(QStringLiteral("Prestadores"), 2, [&] {
            otro = std::thread([&, cadena = m_base->cadenaConexion()] {
                try {
                    auto con = AbrirConexion(cadena);
                    DatosPrestador d;
                    d.objeto = QStringLiteral("frmPrestadorABM");
                    d.tipo = QStringLiteral("2");
                    d.numero = QStringLiteral("V1");
                    d.iva = QStringLiteral("1");
                    d.email = QStringLiteral("v@w.com");
                    d.cuit = Cuit(QStringLiteral("3070000009"));
                    d.denominacion = QStringLiteral("VENTANA");
                    d.calle = QStringLiteral("Calle");
                    d.puerta = QStringLiteral("9");
                    ResultadoPrestador r;
                    guardo = EjecutarGuardado(*con, [&] {
                        ++veces;
                        return GuardarPrestadorNuevo(*con, d, &r);
                    }, d.objeto);
                } catch (const ErrorVrd &e) {
                    qWarning("otro puesto: %s", qPrintable(e.descripcion));
                }
                hecho = true;
            });
            // Until it has stored, or waits for the key this run holds.
            HastaQueEspereOTermine(hecho);
        });
        Fichero f;
        f.sec("CABECERA", {Cabecera()}).sec("RED", {LineaRed(kCuitRed)}).sec("PROFESIONAL", {LineaProf("1111")});
        f.sec("PRESTADOR", {LineaPrest(kCuitRed, "3", "P3"), LineaPrest(kCuitIns, "2", "P2")});
        const auto fin = Correr(f.texto());
        if (otro.joinable())
            otro.join();
        m_vista = {};
        m_optimista = true;
        qInfo().noquote() << QStringLiteral("the window's save ran %1 times").arg(veces.load());
        QCOMPARE(fin, CorridaEmulacion::Fin::Normal);
        QVERIFY(guardo);
        QCOMPARE(veces.load(), 1);
        QCOMPARE(m_repetidas, 0);
        QCOMPARE(Uno(QStringLiteral("SELECT GROUP_CONCAT(N_NRO_PRESTADOR ORDER BY N_NRO_PRESTADOR) FROM PRESTADOR")),
                 QStringLiteral("P2,P3,V1"));
        QCOMPARE(Uno(QStringLiteral("SELECT GROUP_CONCAT(D_NRO_CUIT ORDER BY D_NRO_CUIT) FROM CUIT")),
                 QStringList({kCuitRed, kCuitIns, Cuit(QStringLiteral("3070000009"))}).join(QLatin1Char(',')));
    }

    // The connection cut in the middle of a chunk: the run ends through its
    // error path with the boxes of the records one by one, and keeps whole
    // chunks only (here the first 500 lines but their repeated licence and
    // the five with an unknown document type).
    void cortadaEnTanda()
    {
        QStringList cajas;
        for (const bool optimista : {true, false}) {
            Limpiar();
            m_optimista = optimista;
            const auto cortada = AlLlegar(QStringLiteral("Profesionales"), 700, [&] {
                const RecordsetPtr rs = m_con->Execute(QStringLiteral(
                    "SELECT ID FROM information_schema.PROCESSLIST WHERE DB = DATABASE() AND ID <> CONNECTION_ID()"));
                for (const QVariantList &f : rs->Filas())
                    m_con->Ejecutar(QStringLiteral("KILL CONNECTION ") + f.first().toString());
            });
            Fichero f;
            f.sec("CABECERA", {Cabecera()}).sec("RED", {LineaRed(kCuitRed)});
            QStringList profs;
            for (int i = 1; i <= 1100; ++i)
                profs << LineaProf(QString::number(1000 + i), "Perez Juan", i % 97 == 0 ? "XX" : "DNI");
            profs.insert(300, LineaProf("1005"));
            f.sec("PROFESIONAL", profs);
            f.sec("PRESTADOR", {LineaPrest(kCuitInd, "1", "P1", "1111"), LineaPrest(kCuitIns, "2", "P2")});
            const auto fin = Correr(f.texto());
            m_vista = {};
            m_optimista = true;
            QVERIFY(*cortada);
            QCOMPARE(fin, CorridaEmulacion::Fin::Suspendida);
            cajas << m_guion->textos().join(QLatin1Char('|'));
            if (optimista)
                QCOMPARE(Cuenta("PROFESIONAL"), 494);
        }
        QCOMPARE(cajas.at(0), cajas.at(1));
    }

    // Another workstation edits a professional's licence (an edit takes no
    // key lock) while a chunk works: a later line with the new licence is
    // refused as the record's locking re-check refuses it.
    void otroPuestoCambiaEnTanda()
    {
        for (const bool optimista : {true, false}) {
            Limpiar();
            Fichero f;
            f.sec("CABECERA", {Cabecera()}).sec("RED", {LineaRed(kCuitRed)});
            f.sec("PROFESIONAL", {LineaProf("1111"), LineaProf("2500"), LineaProf("9999")});
            f.sec("PRESTADOR", {LineaPrest(kCuitInd, "1", "P1", "1111"), LineaPrest(kCuitIns, "2", "P2")});
            QCOMPARE(Correr(f.texto()), CorridaEmulacion::Fin::Normal);
            // The edit names its row by key: looked up by licence it would
            // also have to lock the rows an earlier case left deleted but not
            // yet purged, which the chunk's key lock holds, and this thread
            // would wait on its own run.
            const QString clave =
                Uno(QStringLiteral("SELECT C_PROFESIONAL FROM PROFESIONAL WHERE N_MATRICULA_NAC = 1111"));
            QVERIFY(!clave.isEmpty());
            m_optimista = optimista;
            const auto cambiada = AlLlegar(QStringLiteral("Profesionales"), 2, [&] {
                m_con->Ejecutar(QStringLiteral("UPDATE PROFESIONAL SET N_MATRICULA_NAC = 3333 WHERE C_PROFESIONAL = ?"),
                                {clave.toInt()});
            });
            f.lineas.clear();
            f.sec("CABECERA", {Cabecera()}).sec("RED", {LineaRed(kCuitRed)});
            f.sec("PROFESIONAL", {LineaProf("2222"), LineaProf("5555"), LineaProf("3333")});
            f.sec("PRESTADOR", {LineaPrest(kCuitInd, "1", "P1", "1111"), LineaPrest(kCuitIns, "2", "P2")});
            const auto fin = Correr(f.texto());
            m_vista = {};
            m_optimista = true;
            QVERIFY(*cambiada);
            QCOMPARE(fin, CorridaEmulacion::Fin::Normal);
            QCOMPARE(Uno(QStringLiteral("SELECT COUNT(*) FROM PROFESIONAL WHERE N_MATRICULA_NAC = 3333")),
                     QStringLiteral("1"));
            QVERIFY2(prueba::TieneEntrada(m_log, "[PROFESIONAL]\r\nLa matricula ya existe!. (campo 7: \"3333\")\r\n" +
                                                     LineaProf("3333")),
                     qPrintable(m_log));
        }
    }

    // Another workstation gives a network its provider (an edit, no key
    // lock) as the providers stage begins. A type-3 line of that network
    // meets it as the records one by one meet it. (An edit committed while a
    // chunk works is seen as of the chunk's start, as the records one by one
    // see one as of their batch's first read.)
    void otroPuestoCambiaRedEnTanda()
    {
        for (const bool optimista : {true, false}) {
            Limpiar();
            QCOMPARE(Correr(Base().texto()), CorridaEmulacion::Fin::Normal);
            const QString red = Uno(QStringLiteral("SELECT ID_RED FROM RED"));
            m_con->Ejecutar(QStringLiteral("UPDATE PRESTADOR_RED SET ID_RED = NULL"));
            m_optimista = optimista;
            QString etapa;
            bool cambiada = false;
            m_vista.etapa = [&](const QString &t) {
                etapa = t;
                if (!etapa.contains(QLatin1String("Prestadores")) || cambiada)
                    return;
                cambiada = true;
                m_con->Ejecutar(QStringLiteral("UPDATE PRESTADOR_RED SET ID_RED = ?"), {red});
            };
            Fichero f;
            f.sec("CABECERA", {Cabecera()}).sec("RED", {LineaRed(kCuitRed)});
            f.sec("PROFESIONAL", {LineaProf("1111")});
            f.sec("PRESTADOR", {LineaPrest(kCuitRed, "3", "P7"), LineaPrest(Cuit("2070000021"), "2", "P8")});
            const auto fin = Correr(f.texto());
            m_vista = {};
            m_optimista = true;
            QVERIFY(cambiada);
            QCOMPARE(fin, CorridaEmulacion::Fin::Normal);
            QCOMPARE(prueba::FilaComoTexto(
                         *m_con, QStringLiteral("SELECT COUNT(*) FROM PRESTADOR_RED WHERE ID_RED = ?"), {red}),
                     QStringLiteral("1"));
            QVERIFY2(prueba::TieneEntrada(m_log, "[PRESTADOR_RED]\r\nExiste duplicacion de datos con CUIT."),
                     qPrintable(m_log));
        }
    }

    // A failure of another kind thrown in the middle of a chunk (here by the
    // window's bar) leaves the run as it leaves the records one by one: the
    // failure reaches the caller, and the chunk's rows are not kept unchecked.
    void fallaAjenaEnTanda()
    {
        for (const bool optimista : {true, false}) {
            Limpiar();
            m_optimista = optimista;
            AlLlegar(QStringLiteral("Profesionales"), 3, [] { throw std::runtime_error("barra"); });
            Fichero f;
            f.sec("CABECERA", {Cabecera()}).sec("RED", {LineaRed(kCuitRed)});
            f.sec("PROFESIONAL", {LineaProf("2222"), LineaProf("3333"), LineaProf("4444")});
            QVERIFY_THROWS_EXCEPTION(std::runtime_error, Correr(f.texto()));
            m_vista = {};
            m_optimista = true;
            QCOMPARE(Cuenta("PROFESIONAL"), optimista ? 0 : 2);
        }
        // Nothing of it is left locked.
        Limpiar();
        QCOMPARE(Correr(Base().texto()), CorridaEmulacion::Fin::Normal);
    }

    // The master-data stages write a chunk of records at once and check it
    // afterwards: the rows, both logs and the boxes are those of the records
    // written one by one, also where two records of a chunk meet (values the
    // server compares equal, a section longer than a chunk), and a chunk
    // whose check disagrees is worked again.
    void optimistaComoUnoAUno_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("repite");
        const auto con = [](const QString &seccion, const QStringList &lineas) {
            Fichero f = Base();
            f.sec(seccion, lineas);
            return f.texto();
        };
        const auto boca = [](const QString &codigo) {
            return Campos(12, {{1, kCuitInd}, {4, codigo}, {5, "1"}, {6, "Calle"}, {7, "1"}});
        };
        // Equal to the server (accents and case do not count), apart to the chunk's own test.
        Fichero usuarios;
        usuarios.sec("CABECERA", {Cabecera()}).sec("RED", {LineaRed(kCuitRed)}).sec("PROFESIONAL", {LineaProf("1111")});
        usuarios.sec("PRESTADOR", {LineaPrest(kCuitInd, "1", "P1", "1111"), LineaPrest(kCuitIns, "2", "Jos\u00e9"),
                                   LineaPrest(Cuit("3070000005"), "2", "JOSE"), LineaPrest(kCuitRed, "3", "P3"),
                                   LineaPrest(Cuit("3070000006"), "2", "' OR '1'='1"),
                                   LineaPrest(Cuit("3070000007"), "2", "% \\ \u00a4")});
        QTest::newRow("usuarios iguales por acento") << usuarios.texto() << true;
        // Codes no integer column holds fail at once, as one by one: no chunk worked again.
        QTest::newRow("bocas iguales por acento")
            << con("BOCA_ATENCION", {boca("\u00c11"), boca("A1"), boca("B1")}) << false;
        // Equal to the chunk's own test too: the second goes to the next chunk.
        QTest::newRow("modulo en otra forma") << con("REL_MODULOSXPRESTADOR", {Campos(6, {{1, kCuitInd}, {4, "5"}}),
                                                                               Campos(6, {{1, kCuitInd}, {4, "05"}})})
                                              << false;
        Fichero largo;
        largo.sec("CABECERA", {Cabecera()}).sec("RED", {LineaRed(kCuitRed)});
        QStringList profs;
        for (int i = 1; i <= 1100; ++i) {
            profs << LineaProf(QString::number(1000 + i));
            if (i == 300)
                profs << LineaProf(QStringLiteral("1005"));
            if (i == 1050)
                profs << LineaProf(QStringLiteral("0001007"));
        }
        largo.sec("PROFESIONAL", profs);
        largo.sec("PRESTADOR", {LineaPrest(kCuitInd, "1", "P1", "1111"), LineaPrest(kCuitIns, "2", "P2")});
        QTest::newRow("mas de una tanda") << largo.texto() << false;
        // Repeats the chunk's own test sees stay in the chunk and meet the earlier rows there.
        Fichero enTanda;
        enTanda.sec("CABECERA", {Cabecera()}).sec("RED", {LineaRed(kCuitRed), LineaRed(kCuitRed2, "RED2")});
        enTanda.sec("PROFESIONAL",
                    {LineaProf("3001"), LineaProf("3002"), LineaProf("3001"), LineaProf("03002"),
                     LineaProf("3003", "Perez Juan", "XX"), LineaProf("3003"), LineaProf("3002.0"), LineaProf("1111")});
        enTanda.sec("PRESTADOR", {LineaPrest(kCuitInd, "1", "P1", "1111"), LineaPrest(kCuitRed2, "3", "R1"),
                                  LineaPrest(kCuitRed2, "3", "R2"), LineaPrest(kCuitIns, "2", "r1"),
                                  LineaPrest(" " + kCuitInd, "2", "P7"), LineaPrest(Cuit("2070000031"), "2", "P1 ")});
        enTanda.sec("BOCA_ATENCION", {boca("1"), boca("2"), boca("1"), boca(" 2"), boca("3"), boca("03")});
        QTest::newRow("repetidos dentro de la tanda") << enTanda.texto() << false;
        // Numbers as text on an integer column, empty and null, hostile text.
        Fichero numeros;
        numeros.sec("CABECERA", {Cabecera()}).sec("RED", {LineaRed(kCuitRed)});
        numeros.sec("PROFESIONAL",
                    {LineaProf("12"), LineaProf("12.0"), LineaProf("12abc"), LineaProf(" 12"), LineaProf("012"),
                     LineaProf(""), LineaProf("null"), LineaProf("1e1"), LineaProf("10"), LineaProf("' OR '1'='1"),
                     LineaProf("1111"), LineaProf("-0"), LineaProf("0")});
        numeros.sec("PRESTADOR", {LineaPrest(kCuitInd, "1", "P1", "12"), LineaPrest(kCuitIns, "2", "P2")});
        QTest::newRow("matriculas como numeros") << numeros.texto() << false;
        // The same CUIT, provider number and network in other forms and kinds.
        Fichero prest;
        prest.sec("CABECERA", {Cabecera()}).sec("RED", {LineaRed(kCuitRed), LineaRed(kCuitRed2, "RED2")});
        prest.sec("PROFESIONAL", {LineaProf("1111"), LineaProf("2222")});
        prest.sec("PRESTADOR",
                  {LineaPrest(kCuitInd, "1", "P1", "1111"), LineaPrest(kCuitInd, "2", "P9"),
                   LineaPrest(" " + kCuitIns, "2", "P2"), LineaPrest(kCuitIns, "1", "P8", "2222"),
                   LineaPrest(Cuit("2070000009"), "1", "p1", "2222"),
                   LineaPrest(Cuit("2070000010"), "1", "P1 ", "2222"), LineaPrest(kCuitRed, "3", "P3"),
                   LineaPrest(kCuitRed, "3", "P4"), LineaPrest(kCuitRed2, "3", "P5"),
                   LineaPrest(Cuit("3070000011"), "3", "P6"), LineaPrest(Cuit("2070000012"), "1", "%", "9999"),
                   LineaPrest(Cuit("2070000013"), "2", "_"), LineaPrest(Cuit("2070000014"), "2", "\\"),
                   LineaPrest(Cuit("2070000015"), "2", "\u00d1")});
        QTest::newRow("prestadores repetidos") << prest.texto() << false;
        // Each relation repeated, in forms the server takes as equal, and across a chunk's end.
        Fichero rel = Base();
        rel.sec("REL_PROFESIONALESXPRESTADOR",
                {Campos(6, {{1, kCuitInd}, {2, "1111"}}), Campos(6, {{1, kCuitInd}, {2, "01111"}}),
                 Campos(6, {{1, " " + kCuitInd}, {2, "1111"}}), Campos(6, {{1, kCuitIns}, {2, "1111"}}),
                 Campos(6, {{1, kCuitIns}, {2, "1111.0"}}), Campos(6, {{1, kCuitRed}, {2, "1111abc"}})});
        QStringList bocas;
        for (int i = 1; i <= 560; ++i) {
            bocas << boca(QString::number(i));
            if (i == 499 || i == 500 || i == 501)
                bocas << boca(QStringLiteral("3")) << boca(QStringLiteral(" 4 ")) << boca(QStringLiteral("05"));
        }
        bocas << boca("7abc") << boca("'8'") << boca("");
        rel.sec("BOCA_ATENCION", bocas);
        rel.sec("REL_MODULOSXPRESTADOR",
                {Campos(6, {{1, kCuitInd}, {4, "5"}}), Campos(6, {{1, kCuitIns}, {4, "5.0"}}),
                 Campos(6, {{1, kCuitIns}, {4, "5"}}), Campos(6, {{1, kCuitInd}, {4, "5abc"}}),
                 Campos(6, {{1, kCuitInd}, {4, " 5"}}), Campos(6, {{1, kCuitRed}, {4, "null"}})});
        rel.sec("REL_PRESTADORESXRED",
                {Campos(6, {{0, kCuitRed}, {1, kCuitInd}}), Campos(6, {{0, kCuitRed}, {1, kCuitInd}}),
                 Campos(6, {{0, kCuitRed}, {1, kCuitIns}}), Campos(6, {{0, kCuitRed}, {1, kCuitRed}}),
                 Campos(6, {{0, kCuitRed}, {1, " " + kCuitIns}}), Campos(6, {{0, kCuitInd}, {1, kCuitIns}})});
        QTest::newRow("relaciones repetidas") << rel.texto() << false;
    }
    void optimistaComoUnoAUno()
    {
        QFETCH(QString, texto);
        QFETCH(bool, repite);
        ComoUnoAUno(texto, repite);
    }

    // A row the server refuses when a repeating item sends the chunk's
    // waiting rows before its read: the chunk is worked again one by one,
    // with that record's entry and box where the records one by one give them.
    void refusadaEnEnvioDeTanda()
    {
        m_con->Ejecutar(QStringLiteral("DROP TRIGGER IF EXISTS vrd_prueba_prest"));
        m_con->Ejecutar(QStringLiteral(
            "CREATE TRIGGER vrd_prueba_prest BEFORE INSERT ON PRESTADOR FOR EACH ROW "
            "IF NEW.N_NRO_PRESTADOR = 'MAL' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'prestador rechazado'; END IF"));
        Fichero f;
        f.sec("CABECERA", {Cabecera()}).sec("RED", {LineaRed(kCuitRed)}).sec("PROFESIONAL", {LineaProf("1111")});
        f.sec("PRESTADOR", {LineaPrest(Cuit("2070000041"), "2", "MAL"), LineaPrest(Cuit("2070000042"), "2", "Q1"),
                            LineaPrest(Cuit("2070000043"), "2", "mal"), LineaPrest(Cuit("2070000042"), "2", "Q2"),
                            LineaPrest(Cuit("2070000044"), "2", "Q3")});
        ComoUnoAUno(f.texto(), true);
        m_con->Ejecutar(QStringLiteral("DROP TRIGGER vrd_prueba_prest"));
        QVERIFY2(prueba::TieneEntrada(m_log, QLatin1String("Ocurrio un error ya que no se pudo escribir en la DB")),
                 qPrintable(m_log));
    }

    // What a chunk's check makes of its reads. A count of a table the chunk
    // writes but does not check is never taken for true, also when an earlier
    // chunk left a copy of that table; a read that ends in its own limit is
    // asked again as it stands; a read that bypasses the run's reads is
    // refused while the chunk notes them.
    void lecturasDeTanda()
    {
        QVERIFY(m_base->ejecutarSql(
            QStringLiteral("CREATE TABLE IF NOT EXISTS tanda_lecturas (id INT PRIMARY KEY, v INT);"
                           "DELETE FROM tanda_lecturas; INSERT INTO tanda_lecturas VALUES (1, 0)")));
        ContextoCorrida ctx(m_base->cadenaConexion());
        EscritorRegistros w(ctx, {});
        const QStringList tabla{QStringLiteral("TANDA_LECTURAS")};
        // A chunk that checks the table leaves its copy on the connection.
        w.IniciarOptimista({}, tabla);
        w.NuevoElemento();
        QVERIFY(w.Diferir("tanda_lecturas", {"2", "0"}, 1));
        QVERIFY(w.CerrarOptimista());
        w.Terminar();
        // Two items count v = 7; the first writes such a row, so one by one
        // the second would count 1 where the chunk answered 0.
        const QString cuenta = QStringLiteral("SELECT COUNT(*) FROM tanda_lecturas WHERE v = ?");
        w.IniciarOptimista({}, {});
        w.NuevoElemento();
        QCOMPARE(ctx.PrimerValor(cuenta, {7}, tabla).toInt(), 0);
        QVERIFY(w.Diferir("tanda_lecturas", {"3", "7"}, 2));
        w.NuevoElemento();
        QCOMPARE(ctx.PrimerValor(cuenta, {7}, tabla).toInt(), 0);
        QVERIFY(!w.CerrarOptimista());
        w.DescartarOptimista();
        QCOMPARE(Cuenta("tanda_lecturas"), 2);
        // A look-up that takes its first row by a limit of its own.
        const QString primera = QStringLiteral("SELECT id FROM tanda_lecturas WHERE v = ? ORDER BY id LIMIT 1");
        w.IniciarOptimista({}, {});
        w.NuevoElemento();
        QVERIFY(w.Diferir("tanda_lecturas", {"4", "8"}, 3));
        w.NuevoElemento();
        QVERIFY(!ctx.PrimerValor(primera, {9}, tabla).isValid());
        QCOMPARE(ctx.PrimerValor(primera, {0}, tabla).toInt(), 1);
        QVERIFY(w.CerrarOptimista());
        w.Terminar();
        QCOMPARE(Cuenta("tanda_lecturas"), 3);
        // A direct read inside a chunk; the same read outside one goes.
        w.IniciarOptimista({}, {});
        w.NuevoElemento();
        QVERIFY_THROWS_EXCEPTION(std::logic_error,
                                 ctx.conexion().Execute(QStringLiteral("SELECT COUNT(*) FROM tanda_lecturas")));
        QVERIFY(ctx.PrimerValor(cuenta, {8}, tabla).isValid());
        w.DescartarOptimista();
        QCOMPARE(ctx.conexion().Execute(QStringLiteral("SELECT COUNT(*) FROM tanda_lecturas"))->Fields(0).Entero(), 3);
    }

    // A chunk's rows sent for a read meet another workstation that waits
    // for this one: the server gives the chunk's transaction up. The step
    // that read goes on (a look-up that fails reads as not found), but the
    // chunk does not pass its check, so it is worked again one record at a
    // time rather than ending the run at its commit.
    void bloqueoEnTanda()
    {
        QVERIFY(m_base->ejecutarSql(
            QStringLiteral("CREATE TABLE IF NOT EXISTS diferidas2 (id INT PRIMARY KEY);"
                           "CREATE TABLE IF NOT EXISTS diferidas3 (id INT PRIMARY KEY, v INT);"
                           "DELETE FROM diferidas2; DELETE FROM diferidas3; INSERT INTO diferidas3 VALUES (1, 0)")));
        ContextoCorrida ctx(m_base->cadenaConexion());
        EscritorRegistros w(ctx, {});
        w.IniciarOptimista({}, {});
        w.NuevoElemento();
        ctx.conexion().Ejecutar(QStringLiteral("UPDATE diferidas3 SET v = 1 WHERE id = 1"));
        std::thread otro = OtroPuestoEsperaAEste(m_base->cadenaConexion());
        QVERIFY(w.Diferir("diferidas2", {"5"}, 1));
        bool fallo = false;
        try {
            ctx.PrimerValor(QStringLiteral("SELECT COUNT(*) FROM diferidas2 WHERE id = ?"), {5}, {"DIFERIDAS2"});
        } catch (const ErrorVrd &e) {
            fallo = EsConflictoDeBloqueo(e);
        }
        QVERIFY(fallo);
        const bool pasa = w.CerrarOptimista();
        w.DescartarOptimista();
        otro.join();
        QVERIFY(!pasa);
        QCOMPARE(Cuenta("diferidas2"), 0);
    }

    // A chunk worked again gives back, with its undone transaction, the row
    // copies of the chunk before it that it had emptied: the next chunk
    // empties them again, so the stage ends with its last chunk's copies only.
    void copiasTrasTandaRepetida()
    {
        Limpiar();
        m_con->Ejecutar(QStringLiteral("DROP TRIGGER IF EXISTS vrd_prueba_prof"));
        m_con->Ejecutar(QStringLiteral(
            "CREATE TRIGGER vrd_prueba_prof BEFORE INSERT ON PROFESIONAL FOR EACH ROW "
            "IF NEW.N_MATRICULA_NAC = 1600 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'profesional rechazado'; END IF"));
        Fichero f;
        f.sec("CABECERA", {Cabecera()}).sec("RED", {LineaRed(kCuitRed)});
        QStringList profs;
        for (int i = 1; i <= 1100; ++i)
            profs << LineaProf(QString::number(1000 + i));
        f.sec("PROFESIONAL", profs);
        f.sec("PRESTADOR", {LineaPrest(kCuitInd, "1", "P1", "1111"), LineaPrest(kCuitIns, "2", "P2")});
        Escribir(f.texto());
        CorridaEmulacion *corrida = nullptr;
        QString copias;
        VistaCorrida vista;
        vista.etapa = [&](const QString &t) {
            if (corrida && copias.isEmpty() && t.contains(QLatin1String("Prestadores")))
                copias = prueba::ValorUnico(corrida->Contexto().conexion(),
                                            QStringLiteral("SELECT COUNT(*) FROM vrd_sombra_PROFESIONAL"));
        };
        CorridaEmulacion c(AjustesCorrida::Emulacion(), vista, m_base->cadenaConexion());
        corrida = &c;
        const auto fin = c.Ejecutar(Ruta());
        m_con->Ejecutar(QStringLiteral("DROP TRIGGER vrd_prueba_prof"));
        QCOMPARE(fin, CorridaEmulacion::Fin::Normal);
        QCOMPARE(c.TandasRepetidas(), 1);
        QCOMPARE(Cuenta("PROFESIONAL"), 1099);
        QCOMPARE(copias, QStringLiteral("100"));
    }

    // ---- relations and points of care -----------------------------------------

    void relaciones_data()
    {
        QTest::addColumn<QString>("seccion");
        QTest::addColumn<QStringList>("lineas");
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<int>("filas");
        QTest::addColumn<QString>("log");
        QTest::addColumn<QString>("aviso");
        const QString rp = Campos(6, {{1, kCuitInd}, {2, "1111"}});
        QTest::newRow("prof fecha vacia, repetida")
            << "REL_PROFESIONALESXPRESTADOR" << QStringList{rp, rp}
            << "REL_PROFESIONALESXPRESTADOR WHERE F_FECHA_RELACION = '2026-05-04'" << 1 << ""
            << "Ya existe un registro para el prestador: ";
        auto boca = [](const QString &c0, const QString &c2, const QString &boca, const QString &cp,
                       const QString &cuit = kCuitInd) {
            return Campos(12, {{0, c0}, {1, cuit}, {2, c2}, {4, boca}, {5, "1"}, {6, "Calle"}, {7, "1"}, {10, cp}});
        };
        QTest::newRow("boca [0] lleno") << "BOCA_ATENCION" << QStringList{boca("x", "", "1", "")} << "BOCA_ATENCION"
                                        << 0 << "Los valores NULL obligatorios tienen una falla! "
                                        << "";
        QTest::newRow("boca [2] lleno") << "BOCA_ATENCION" << QStringList{boca("", "x", "1", "")} << "BOCA_ATENCION"
                                        << 0 << "Los valores NULL obligatorios tienen una falla! "
                                        << "";
        QTest::newRow("boca postal de 1")
            << "BOCA_ATENCION" << QStringList{boca("", "", "1", "9")} << "BOCA_ATENCION" << 1 << ""
            << "";
        QTest::newRow("boca postal de 2") << "BOCA_ATENCION" << QStringList{boca("", "", "1", "99")} << "BOCA_ATENCION"
                                          << 0 << "No se ha encontrado el codigo postal: 99"
                                          << "";
        QTest::newRow("boca repetida y otra")
            << "BOCA_ATENCION"
            << QStringList{boca("", "", "1", ""), boca("", "", "1", ""), boca("", "", "1", "", kCuitIns)}
            << "BOCA_ATENCION" << 2 << ""
            << "Este prestador ya se encuentra en esta boca:";
        QTest::newRow("boca hostil") << "BOCA_ATENCION" << QStringList{boca("", "", "'1'", "")} << "BOCA_ATENCION" << 0
                                     << "Ocurrio un error ya que no se pudo escribir en la DB"
                                     << "";
        // A link without its module is refused before the insert: no
        // database error box.
        QTest::newRow("modulo vacio") << "REL_MODULOSXPRESTADOR"
                                      << QStringList{Campos(6, {{1, kCuitInd}}), Campos(6, {{1, kCuitInd}, {4, " "}})}
                                      << "REL_MODULOSXPRESTADOR" << 0
                                      << "Falta el codigo de modulo (ID_MODULO_NOMEN) en: (campo 5: \"\")\r\n" +
                                             Campos(6, {{1, kCuitInd}})
                                      << "";
        QTest::newRow("modulo con fecha de hoy")
            << "REL_MODULOSXPRESTADOR" << QStringList{Campos(6, {{1, kCuitInd}, {4, "5"}})}
            << "REL_MODULOSXPRESTADOR WHERE F_FECHA_RELACION = '2026-05-04'" << 1 << ""
            << "";
        QTest::newRow("red sin prestador de red")
            << "REL_PRESTADORESXRED" << QStringList{Campos(6, {{0, Cuit("2099999998")}, {1, Cuit("2099999998")}})}
            << "REL_PRESTADORESXRED" << 0
            << "No se ha encontrado el CUIT en ningun tipo de prestador: (campo 2: \"" + Cuit("2099999998") +
                   "\")\r\n" + Campos(6, {{0, Cuit("2099999998")}, {1, Cuit("2099999998")}})
            << "";
        QTest::newRow("red con institucion")
            << "REL_PRESTADORESXRED" << QStringList{Campos(6, {{0, kCuitRed}, {1, kCuitIns}})} << "REL_PRESTADORESXRED"
            << 1 << ""
            << "";
    }
    void relaciones()
    {
        QFETCH(QString, seccion);
        QFETCH(QStringList, lineas);
        QFETCH(QString, tabla);
        QFETCH(int, filas);
        QFETCH(QString, log);
        QFETCH(QString, aviso);
        Fichero f = Base();
        f.sec(seccion, lineas);
        QCOMPARE(Correr(f.texto()), CorridaEmulacion::Fin::Normal);
        QCOMPARE(Cuenta(tabla), filas);
        if (log.isEmpty())
            QVERIFY2(!m_log.contains("[" + seccion + "]"), qPrintable(m_log));
        else
            QVERIFY2(prueba::TieneEntrada(m_log, "[" + seccion + "]\r\n" + log), qPrintable(m_log));
        if (!aviso.isEmpty())
            QCOMPARE(prueba::CuentaEntradas(m_adv, "[" + seccion + "]\r\n" + aviso), 1);
        // Only an insert the server refused shows a box before the end box;
        // a value its column cannot hold ("'1'") is refused in the log alone.
        const bool caja =
            log.startsWith(QLatin1String("Ocurrio")) && QTest::currentDataTag() != QLatin1String("boca hostil");
        QCOMPARE(m_guion->cantidad(), caja ? 2 : 1);
        if (QTest::currentDataTag() == QLatin1String("modulo vacio"))
            QCOMPARE(prueba::CuentaEntradas(m_log, "Falta el codigo de modulo"), 2);
    }

    void inactivoVinculado()
    {
        QCOMPARE(Correr(Base().texto()), CorridaEmulacion::Fin::Normal);
        QVERIFY(m_base->ejecutarSql(QStringLiteral("UPDATE PROFESIONAL SET N_ACTIVO = 0")));
        Fichero f;
        f.sec("CABECERA", {Cabecera()}).sec("PROFESIONAL", {LineaProf("4444")}).sec("PRESTADOR", {"a;b"});
        f.lineas << "X";
        f.sec("PRESTADOR_X", {LineaPrest(Cuit("2099999998"), "9", "Z")});
        f.sec("REL_PROFESIONALESXPRESTADOR", {Campos(6, {{1, kCuitInd}, {2, "1111"}, {5, "03/02/2020"}})});
        QCOMPARE(Correr(f.texto()), CorridaEmulacion::Fin::Normal);
        QCOMPARE(Cuenta("REL_PROFESIONALESXPRESTADOR"), 1);
    }

    // ---- benefits and beneficiaries -------------------------------------------

    void beneficios()
    {
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "INSERT INTO BENEFICIO (id_beneficio, denominacion_beneficio) VALUES ('600000000009', 'previa')")));
        Fichero f = Base();
        f.sec("BENEFICIO", {LineaBen("600000000009", "2", "nueva"), LineaBen("600000000001", "", ""),
                            LineaBen("600000000002", "1", " "), LineaBen("600000000003", "1", "a\\b;c"),
                            LineaBen("600000000004", "1", "x", "31/02/2001"), LineaBen("123", "1", "x")});
        f.sec("AFILIADO",
              {LineaAfi("600000000001", "00", "100", "f"), LineaAfi("600000000001", "00", "101"),
               LineaAfi("600000000001", "01", "100"), LineaAfi("600000000002", "00", "102", "M", "x", "12/12/2030"),
               LineaAfi("600000000099", "00", "103"), LineaAfi("600000000002", "01", "104", "M", "x", "12")});
        QCOMPARE(Correr(f.texto()), CorridaEmulacion::Fin::Normal);
        QCOMPARE(Uno("SELECT denominacion_beneficio FROM BENEFICIO WHERE id_beneficio = '600000000009'"),
                 QStringLiteral("previa"));
        QCOMPARE(prueba::FilaComoTexto(*m_con,
                                       "SELECT id_tipo_beneficio, denominacion_beneficio, fecha_alta FROM BENEFICIO "
                                       "WHERE id_beneficio = '600000000001'"),
                 QStringLiteral("<nulo>|<nulo>|15/03/2001"));
        QCOMPARE(
            Uno("SELECT CONCAT('[', denominacion_beneficio, ']') FROM BENEFICIO WHERE id_beneficio = '600000000002'"),
            QStringLiteral("[ ]"));
        QVERIFY(
            prueba::TieneEntrada(m_log, "[BENEFICIO]\r\nFecha invalida!: 31/02/2001 (campo 8: \"31/02/2001\")\r\n"));
        QVERIFY(prueba::TieneEntrada(m_log, "[BENEFICIO]\r\nNumero de Benecifio Invalido: 123 (campo 4: \"123\")"));
        QVERIFY(!m_log.contains("1062"));
        // A benefit stored before is named, with what the stored row holds
        // otherwise, and counted: the line's values were not stored.
        QVERIFY2(prueba::TieneEntrada(
                     m_adv, "[BENEFICIO]\r\nYa existe un registro para el beneficio: 600000000009 y para el tipo: 2 "
                            "(campo 4: \"600000000009\") (difiere de lo guardado: id_tipo_beneficio \"2\" (guardado "
                            "\"\"), denominacion_beneficio \"nueva\" (guardado \"previa\"), fecha_alta \"15/03/2001\" "
                            "(guardado \"\"))\r\n" +
                                LineaBen("600000000009", "2", "nueva") + kCrLf),
                 qPrintable(m_adv));
        QVERIFY(!QFile::exists(QDir(m_base->carpetaPrograma()).filePath("EMU_BEN.txt")));
        // Beneficiaries: a benefit of the same file, sex kept, a pair repeated,
        // two kinships two persons, a date in [22] refused, a failed insert
        // leaves no person.
        QCOMPARE(
            Uno("SELECT sexo FROM PERSONA P, AFILIADO A WHERE A.id_persona = P.id_persona AND A.id_parentesco = '00' "
                "AND A.id_beneficio = '600000000001'"),
            QStringLiteral("f"));
        QCOMPARE(prueba::CuentaEntradas(m_adv, "[AFILIADO]\r\nEste Afiliado Ya existe!"), 1);
        // The existing pair's person holds another document and sex.
        QVERIFY2(
            prueba::TieneEntrada(m_adv, "[AFILIADO]\r\nEste Afiliado Ya existe! (campo 17: \"600000000001\", campo "
                                        "18: \"00\") (difiere de lo guardado: nro_documento \"101\" (guardado "
                                        "\"100\"), sexo \"M\" (guardado \"f\"))\r\n" +
                                            LineaAfi("600000000001", "00", "101") + kCrLf),
            qPrintable(m_adv));
        QCOMPARE(Uno("SELECT COUNT(*) FROM AFILIADO WHERE id_beneficio = '600000000001'"), QStringLiteral("2"));
        QVERIFY(prueba::TieneEntrada(m_log, "[AFILIADO]\r\nProblema con Longitud de Campos en: (campo 23: "
                                            "\"12/12/2030\")\r\n" +
                                                LineaAfi("600000000002", "00", "102", "M", "x", "12/12/2030")));
        QVERIFY(prueba::TieneEntrada(m_log, "[AFILIADO]\r\nEl beneficio no existe (campo 17: \"600000000099\")"));
        // A value its column does not take is named with its column.
        QVERIFY2(prueba::TieneEntrada(m_log, "[AFILIADO]\r\nOcurrio un error y no se pudo escribir en la DB (El valor "
                                             "\"12\" no se puede convertir al tipo de la columna vto_afiliacion)\r\n" +
                                                 LineaAfi("600000000002", "01", "104", "M", "x", "12")),
                 qPrintable(m_log));
        QCOMPARE(Cuenta("PERSONA"), 2);
        // Three benefit lines refused (one cut by the ";" in its name) and
        // one stored otherwise; four beneficiary lines refused or stored
        // otherwise.
        QVERIFY2(m_noGrabadas == 8, qPrintable(m_log + m_adv));
        QCOMPARE(Uno("SELECT fecha_alta FROM PERSONA LIMIT 1"), QStringLiteral("04/05/2026"));
        QCOMPARE(Uno("SELECT calle FROM PERSONA LIMIT 1"), QStringLiteral("Calle"));
    }

    // The beneficiary stage's rows reach their columns by name whatever the
    // institute did to PERSONA, AFILIADO and BENEFICIO: a column added at the
    // start, in the middle or at the end, or two columns swapped. The file's
    // values are in the columns they mean, the added column holds nothing,
    // and the same file again finds every row stored as the file gives it
    // (no line counted, nothing said to differ).
    // A fault once here: exchange/emulation/etapasbeneficiarios.cpp (CargarBloque) loaded
    // PERSONA and AFILIADO into the first columns of the tables' physical
    // order, and the stored rows were compared by physical place.
    void beneficiariosColumnasPorNombre_data()
    {
        QTest::addColumn<QString>("cambio");
        QTest::addColumn<QString>("deshacer");
        // The same column added to the three tables, where each is told.
        const auto agregada = [](const QString &persona, const QString &afiliado, const QString &beneficio) {
            return QStringLiteral("ALTER TABLE PERSONA ADD COLUMN vrd_nueva VARCHAR(60) NULL %1;"
                                  "ALTER TABLE AFILIADO ADD COLUMN vrd_nueva VARCHAR(60) NULL %2;"
                                  "ALTER TABLE BENEFICIO ADD COLUMN vrd_nueva VARCHAR(60) NULL %3")
                .arg(persona, afiliado, beneficio);
        };
        const QString quitar = QStringLiteral("ALTER TABLE PERSONA DROP COLUMN vrd_nueva; ALTER TABLE AFILIADO DROP "
                                              "COLUMN vrd_nueva; ALTER TABLE BENEFICIO DROP COLUMN vrd_nueva");
        QTest::newRow("al principio") << agregada("FIRST", "FIRST", "FIRST") << quitar;
        // Between columns of one kind, where a value put one place off still
        // goes in without a word.
        QTest::newRow("en el medio") << agregada("AFTER fecha_alta", "AFTER codigo_baja", "AFTER id_tipo_beneficio")
                                     << quitar;
        QTest::newRow("al final") << agregada("", "", "") << quitar;
        QTest::newRow("dos cambiadas")
            << "ALTER TABLE PERSONA MODIFY COLUMN calle VARCHAR(40) NULL DEFAULT NULL AFTER puerta;"
               "ALTER TABLE AFILIADO MODIFY COLUMN id_sucursal INT NULL DEFAULT NULL AFTER id_agencia;"
               "ALTER TABLE BENEFICIO MODIFY COLUMN id_tipo_beneficio INT NULL DEFAULT NULL AFTER "
               "denominacion_beneficio"
            << "ALTER TABLE PERSONA MODIFY COLUMN calle VARCHAR(40) NULL DEFAULT NULL AFTER id_pais;"
               "ALTER TABLE AFILIADO MODIFY COLUMN id_sucursal INT NULL DEFAULT NULL AFTER id_persona;"
               "ALTER TABLE BENEFICIO MODIFY COLUMN id_tipo_beneficio INT NULL DEFAULT NULL AFTER id_beneficio";
    }
    void beneficiariosColumnasPorNombre()
    {
        QFETCH(QString, cambio);
        QFETCH(QString, deshacer);
        QVERIFY(m_base->ejecutarSql(cambio));
        const prueba::CambioDeColumnas vuelta{*m_base, deshacer};
        const Fichero f = ConBeneficiarios();
        QCOMPARE(Correr(f.texto()), CorridaEmulacion::Fin::Normal);
        QCOMPARE(m_noGrabadas, qint64(0));
        QCOMPARE(AfiliadosGuardados(), kAfiliadosGuardados);
        QCOMPARE(BeneficiosGuardados(), kBeneficiosGuardados);
        if (cambio.contains(QLatin1String("vrd_nueva")))
            QCOMPARE(Uno("SELECT (SELECT COUNT(vrd_nueva) FROM PERSONA) + (SELECT COUNT(vrd_nueva) FROM AFILIADO) + "
                         "(SELECT COUNT(vrd_nueva) FROM BENEFICIO)"),
                     QStringLiteral("0"));
        QCOMPARE(m_guion->cantidad(), 1); // the end box only
        // Again: every line is found stored as given.
        QCOMPARE(Correr(f.texto()), CorridaEmulacion::Fin::Normal);
        QVERIFY2(m_noGrabadas == 0 && !m_adv.contains(QLatin1String("difiere")), qPrintable(m_log + m_adv));
        QCOMPARE(prueba::CuentaEntradas(m_adv, "[AFILIADO]\r\nEste Afiliado Ya existe!"), 2);
        QCOMPARE(AfiliadosGuardados(), kAfiliadosGuardados);
    }

    // A column the beneficiary stage writes gone from PERSONA: one box that
    // names the table and the column, and no beneficiary stored.
    void beneficiariosColumnaQueFalta()
    {
        QVERIFY(m_base->ejecutarSql(QStringLiteral("ALTER TABLE PERSONA DROP COLUMN sexo")));
        const prueba::CambioDeColumnas vuelta{*m_base,
                                              QStringLiteral("ALTER TABLE PERSONA ADD COLUMN sexo VARCHAR(1) NULL "
                                                             "DEFAULT NULL AFTER fecha_nacimiento")};
        Correr(ConBeneficiarios().texto());
        const QStringList cajas = m_guion->textos();
        QCOMPARE(cajas.size(), 1);
        QVERIFY2(cajas.constFirst().contains(QLatin1String("PERSONA")) &&
                     cajas.constFirst().contains(QLatin1String("sexo")),
                 qPrintable(cajas.constFirst()));
        QCOMPARE(Cuenta("PERSONA") + Cuenta("AFILIADO"), 0);
        QCOMPARE(BeneficiosGuardados(), kBeneficiosGuardados);
    }

    // A COMMIT that reached the server and whose answer was lost, on the
    // benefits' load and on the beneficiaries' bloc: the run finds the rows
    // stored and goes on; each row is there once, no line is counted.
    // Faults once here: exchange/emulation/etapasbeneficiarios.cpp commits both
    // (EMU_I_Beneficio, CargaAfiliados::Vaciar) with CommitTrans and no
    // witness: the benefits were logged as not stored, the bloc's loss ended
    // the run.
    void beneficiariosCommitSinRespuesta_data()
    {
        QTest::addColumn<QString>("etapa");
        QTest::newRow("beneficios") << "'Beneficio'";
        QTest::newRow("afiliados") << "'Afiliados y Personas'";
    }
    void beneficiariosCommitSinRespuesta()
    {
        QFETCH(QString, etapa);
        EnRelevo r(*this);
        // Armed as the stage reads its first line: its next COMMIT is the load's.
        r.Cortar(etapa, prueba::Relevo::Corte::RespuestaCommit);
        const auto fin = r.Correr(ConBeneficiarios().texto());
        QVERIFY(*r.armado);
        QCOMPARE(r.relevo.Cortados(), 1);
        QVERIFY2(fin == CorridaEmulacion::Fin::Normal && m_noGrabadas == 0,
                 qPrintable(m_log + m_guion->textos().join(" / ")));
        QCOMPARE(BeneficiosGuardados(), kBeneficiosGuardados);
        QCOMPARE(AfiliadosGuardados(), kAfiliadosGuardados);
    }

    // A save of the run's own (the benefits' load, the beneficiaries' bloc,
    // the record writer's chunk of providers) loses its COMMIT's answer and the server is out of reach while its
    // fate is asked (the clerk answers Cancelar): the server ran that
    // COMMIT. The load's lines are named as of unknown fate, never as not
    // inserted nor counted; the run stops there, the lines after them named
    // as not read, and nothing after them is stored.
    void cargaPropiaDestinoIncierto_data()
    {
        QTest::addColumn<QString>("etapa");
        QTest::addColumn<QString>("entrada");   // the load's lines, as the log names them
        QTest::addColumn<QString>("noLeidas");  // the lines not read, empty when none
        QTest::addColumn<QString>("beneficios"); // the benefits stored after the run
        QTest::addColumn<QString>("afiliados");  // the beneficiaries stored after the run
        QTest::addColumn<QString>("caja");       // the stop box's line on where it stopped
        QTest::newRow("prestadores") << "'Prestadores'"
                                     << "[IMPORTACION DETENIDA]\r\nLineas 8 a 10: se grababan juntas y no se sabe si "
                                        "quedaron importadas (Se perdió la conexión"
                                     << "las lineas 11 a %1 del archivo" << QString() << QString()
                                     << "La importación terminó en las líneas 8 a 10 del archivo, que se grababan "
                                        "juntas: no se sabe si quedaron importadas, y las posteriores a la línea 10 "
                                        "no se importaron. Las anteriores quedaron importadas.";
        QTest::newRow("beneficios") << "'Beneficio'"
                                    << "[IMPORTACION DETENIDA]\r\nLineas 12 a 13: se grababan juntas y no se sabe si "
                                       "quedaron importadas (Se perdió la conexión"
                                    << "las lineas 14 a %1 del archivo" << kBeneficiosGuardados << QString()
                                    << "La importación terminó en las líneas 12 a 13 del archivo, que se grababan "
                                       "juntas: no se sabe si quedaron importadas, y las posteriores a la línea 13 "
                                       "no se importaron. Las anteriores quedaron importadas.";
        QTest::newRow("afiliados") << "'Afiliados y Personas'"
                                   << "[IMPORTACION DETENIDA]\r\nLineas 15 a 16: se grababan juntas y no se sabe si "
                                      "quedaron importadas (Se perdió la conexión"
                                   << QString() << kBeneficiosGuardados << kAfiliadosGuardados
                                   << "La importación terminó en las líneas 15 a 16 del archivo, que se grababan "
                                      "juntas: no se sabe si quedaron importadas. Las anteriores quedaron "
                                      "importadas.";
    }
    void cargaPropiaDestinoIncierto()
    {
        QFETCH(QString, etapa);
        QFETCH(QString, entrada);
        QFETCH(QString, noLeidas);
        QFETCH(QString, beneficios);
        QFETCH(QString, afiliados);
        QFETCH(QString, caja);
        EnRelevo r(*this);
        r.Lejos();
        r.Cortar(etapa, prueba::Relevo::Corte::RespuestaCommit);
        const Fichero f = ConBeneficiarios();
        const auto fin = r.Correr(f.texto());
        const QStringList cajas = m_guion->textos();
        AprenderPendiente();
        m_guion->limpiar();
        QVERIFY(*r.armado);
        QCOMPARE(r.relevo.Cortados(), 1);
        QCOMPARE(fin, CorridaEmulacion::Fin::Error);
        const QString todas = cajas.join(QStringLiteral(" // "));
        QVERIFY2(todas.contains(QLatin1String("volver a consultarlo")), qPrintable(todas));
        // The stop's box: the fate unknown, where it stopped (no line
        // counted: nothing known lost), and where the log is.
        QCOMPARE(cajas.constLast(), QStringLiteral("Se perdió la conexión con el servidor al confirmar los registros, "
                                                   "y no se sabe si quedaron guardados.\r\n") +
                                        caja + QStringLiteral("\r\nVea el log: ") + m_rutaLog);
        QCOMPARE(Cuenta(QStringLiteral("PRESTADOR")), 3); // stored in every case
        QCOMPARE(BeneficiosGuardados(), beneficios);
        QCOMPARE(AfiliadosGuardados(), afiliados);
        QCOMPARE(m_noGrabadas, qint64(0));
        QVERIFY2(prueba::CuentaEntradas(m_log, entrada) == 1, qPrintable(m_log));
        QVERIFY2(!m_log.contains(QStringLiteral("no han sido insertados")) &&
                     !m_log.contains(QStringLiteral("ERROR GENERAL")),
                 qPrintable(m_log));
        if (noLeidas.isEmpty()) {
            QVERIFY2(!m_log.contains(QLatin1String("LINEAS NO LEIDAS")), qPrintable(m_log));
        } else {
            const QString texto = QStringLiteral("[LINEAS NO LEIDAS]\r\nEl proceso se detuvo: no se importaron ") +
                                  noLeidas.arg(prueba::LineasDe(f.texto())) + QStringLiteral("\r\n");
            QVERIFY2(m_log.contains(texto), qPrintable(m_log));
            // After the load's entry.
            QVERIFY2(m_log.indexOf(texto) > prueba::PosicionEntrada(m_log, entrada), qPrintable(m_log));
        }
    }

    // The benefits' load loses its COMMIT's answer and its fate stays
    // unknown (the clerk answers Cancelar) after the server would have
    // changed one of its rows (a type holding a line break), which was taken
    // out of the load and refused at its two lines. They are named once, as
    // refused, and counted, and are none of the lines the stop names as of
    // unknown fate; the stop box counts them apart, between the load's lines.
    void beneficiosInciertosConRechazada()
    {
        EnRelevo r(*this);
        r.Lejos();
        r.Cortar(QStringLiteral("'Beneficio'"), prueba::Relevo::Corte::RespuestaCommit);
        Fichero f = Base();
        f.sec("BENEFICIO", {LineaBen("600000000001"),
                            QStringLiteral("\"") + LineaBen("600000000002", "\r\n", "x") + QStringLiteral("\""),
                            LineaBen("600000000003")});
        f.sec("AFILIADO", {LineaAfi("600000000001", "00", "100")});
        const int primera = int(f.lineas.indexOf("BENEFICIO")) + 2; // the first benefit's line
        const int refusada = primera + 1, ultima = primera + 3;    // the quoted one takes two lines
        const auto fin = r.Correr(f.texto());
        const QStringList cajas = m_guion->textos();
        AprenderPendiente();
        m_guion->limpiar();
        const QString todas = cajas.join(QStringLiteral(" // "));
        qInfo().noquote() << "log:" << m_log << "/ boxes:" << todas << "/ not stored:" << m_noGrabadas;
        QVERIFY(*r.armado);
        QCOMPARE(r.relevo.Cortados(), 1);
        QCOMPARE(fin, CorridaEmulacion::Fin::Error);
        QCOMPARE(prueba::CuentaEntradas(m_log, QStringLiteral("[BENEFICIO]\r\nLineas %1 a %2: ").arg(refusada).arg(refusada + 1)),
                 1);
        QVERIFY2(prueba::CuentaEntradas(m_log, QStringLiteral("[IMPORTACION DETENIDA]\r\nLineas %1 y %2: se grababan "
                                                              "juntas y no se sabe si quedaron importadas")
                                                   .arg(primera)
                                                   .arg(ultima)) == 1,
                 qPrintable(m_log));
        QCOMPARE(m_noGrabadas, qint64(2));
        QVERIFY2(cajas.constLast().contains(QStringLiteral("Entre la línea %1 y la %2, 2 líneas no se grabaron (vea el "
                                                           "log).")
                                                .arg(primera)
                                                .arg(ultima)),
                 qPrintable(todas));
    }

    // The providers' chunk loses its COMMIT's answer and the server is out
    // of reach while its fate is asked (the clerk answers Cancelar); the
    // server ran it. Line 9 of the chunk names a professional that does not
    // exist and is refused: it was never sent, so it is named once, as
    // refused, and counted; the entry of unknown fate names the lines the
    // chunk sent (8, 10 and 11), not line 9 again.
    void prestadoresInciertoConRechazada()
    {
        EnRelevo r(*this);
        r.Lejos();
        r.Cortar(QStringLiteral("'Prestadores'"), prueba::Relevo::Corte::RespuestaCommit);
        Fichero f = Base();
        const int linea = int(f.lineas.indexOf("PRESTADOR")) + 3; // the file's line of the refused provider
        const QString c1 = Cuit("2080000001");
        f.lineas.insert(linea - 1, LineaPrest(c1, "1", "N1", "x"));
        const auto fin = r.Correr(f.texto());
        AprenderPendiente();
        m_guion->limpiar();
        qInfo().noquote() << "log:" << m_log << "/ not stored:" << m_noGrabadas;
        QVERIFY(*r.armado);
        QCOMPARE(r.relevo.Cortados(), 1);
        QCOMPARE(fin, CorridaEmulacion::Fin::Error);
        QCOMPARE(linea, 9);
        QCOMPARE(Cuenta(QStringLiteral("PRESTADOR")), 3);
        QCOMPARE(prueba::CuentaEntradas(m_log, QStringLiteral("[PRESTADOR]\r\nLinea 9: ")), 1);
        QVERIFY2(prueba::CuentaEntradas(m_log, QStringLiteral("[IMPORTACION DETENIDA]\r\nLineas 8 y 10 a 11: se "
                                                              "grababan juntas y no se sabe si quedaron "
                                                              "importadas")) == 1,
                 qPrintable(m_log));
        QCOMPARE(m_noGrabadas, qint64(1));
    }

    // Another workstation has inserted benefit 600000000001 and not
    // committed; it lets it go (rolls back) 1.2 s after the benefits'
    // load has waited past the server's lock wait (1 s). A lock held past
    // the wait is what a save is run again for: the load is run again and
    // stores both benefits once; no line is logged as not inserted nor
    // counted, and the beneficiaries that need them are stored.
    void beneficiosTrasBloqueo()
    {
        const prueba::AjusteGlobal espera(QStringLiteral("innodb_lock_wait_timeout"), QStringLiteral("1"));
        QVERIFY2(espera.ok(), qPrintable(espera.error()));
        std::atomic<bool> vioEspera{false};
        std::thread otro = OtroPuestoTrasEspera(m_base->cadenaConexion(), kBeneficioAjeno,
                                                QStringLiteral("%LOAD DATA%BENEFICIO%"), false, vioEspera);
        const auto fin = Correr(ConBeneficiarios().texto());
        otro.join();
        qInfo().noquote() << "log:" << m_log << "/ boxes:" << m_guion->textos().join(QStringLiteral(" // "))
                          << "/ not stored:" << m_noGrabadas;
        QVERIFY(vioEspera);
        QCOMPARE(fin, CorridaEmulacion::Fin::Normal);
        QVERIFY2(!m_log.contains(QStringLiteral("no han sido insertados")), qPrintable(m_log));
        QCOMPARE(BeneficiosGuardados(), kBeneficiosGuardados);
        QCOMPARE(AfiliadosGuardados(), kAfiliadosGuardados);
        QCOMPARE(m_noGrabadas, qint64(0));
    }

    // Another workstation has inserted benefit 600000000001 and not
    // committed; it rolls back 1.2 s after the benefits' load has waited
    // past the server's lock wait (1 s). Among the file's benefits is one
    // whose type the server would change (a line break). The load is run
    // again after the wait, the changed row is left out and the rest loaded:
    // benefits 1 and 3 stored as given, the changed record named at its two
    // lines and both counted, nothing said to be not inserted.
    void beneficiosEsperaYCambiada_data()
    {
        QTest::addColumn<bool>("cambiadaPrimero"); // the changed row before the one that waits
        QTest::newRow("cambiada antes de la que espera") << true;
        QTest::newRow("cambiada despues de la que espera") << false;
    }
    void beneficiosEsperaYCambiada()
    {
        QFETCH(bool, cambiadaPrimero);
        const prueba::AjusteGlobal espera(QStringLiteral("innodb_lock_wait_timeout"), QStringLiteral("1"));
        QVERIFY2(espera.ok(), qPrintable(espera.error()));
        std::atomic<bool> vioEspera{false};
        std::thread otro = OtroPuestoTrasEspera(m_base->cadenaConexion(), kBeneficioAjeno,
                                                QStringLiteral("%LOAD DATA%BENEFICIO%"), false, vioEspera);
        // Joined whatever the test's end, so that a failed check does not end the program.
        const auto unir = qScopeGuard([&] {
            if (otro.joinable())
                otro.join();
        });
        const QString cambiada = QStringLiteral("\"") + LineaBen("600000000002", "\r\n", "x") + QStringLiteral("\"");
        const QString espera1 = LineaBen("600000000001");
        Fichero f = Base();
        f.sec("BENEFICIO", cambiadaPrimero ? QStringList{cambiada, espera1, LineaBen("600000000003")}
                                           : QStringList{espera1, cambiada, LineaBen("600000000003")});
        const qint64 linea = prueba::LineasDe(f.lineas.mid(0, f.lineas.indexOf(cambiada)).join(kCrLf) + kCrLf) + 1;
        const auto fin = Correr(f.texto());
        otro.join();
        qInfo().noquote() << "log:" << m_log << "/ boxes:" << m_guion->textos().join(QStringLiteral(" // "))
                          << "/ not stored:" << m_noGrabadas;
        QVERIFY(vioEspera);
        QCOMPARE(fin, CorridaEmulacion::Fin::Normal);
        QVERIFY2(!m_log.contains(QStringLiteral("no han sido insertados")), qPrintable(m_log));
        QCOMPARE(Uno(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('|', id_beneficio, denominacion_beneficio) ORDER "
                                    "BY id_beneficio) FROM BENEFICIO")),
                 QStringLiteral("600000000001|Jubilacion,600000000003|Jubilacion"));
        QVERIFY2(prueba::CuentaEntradas(m_log, QStringLiteral("[BENEFICIO]\r\nLineas %1 a %2: Ocurrio un error y no "
                                                              "se pudo escribir en la DB: ")
                                                   .arg(linea)
                                                   .arg(linea + 1)) == 1,
                 qPrintable(m_log));
        QCOMPARE(prueba::CuentaEntradas(m_log, QStringLiteral("[BENEFICIO]")), 1);
        QCOMPARE(m_noGrabadas, qint64(2));
    }

    // Another workstation has inserted beneficiary 600000000001/00 (a
    // person of its own) and commits it 1.2 s after the beneficiaries' bloc
    // has waited past the server's lock wait (1 s). The bloc is run again,
    // meets that pair stored and is written line by line: line 15 is
    // refused and named at its line (its person not left behind), line 16
    // stored as given, one line counted; the other workstation's row kept.
    void bloqueRechazadoTrasEspera()
    {
        const prueba::AjusteGlobal espera(QStringLiteral("innodb_lock_wait_timeout"), QStringLiteral("1"));
        QVERIFY2(espera.ok(), qPrintable(espera.error()));
        std::atomic<bool> vioEspera{false};
        std::thread otro = OtroPuestoTrasEspera(m_base->cadenaConexion(),
                                                QStringLiteral("INSERT INTO AFILIADO (id_beneficio, id_parentesco, "
                                                               "id_persona) VALUES ('600000000001', '00', 999)"),
                                                QStringLiteral("%AFILIADO%"), true, vioEspera);
        // Joined whatever the test's end, so that a failed check does not end the program.
        const auto unir = qScopeGuard([&] {
            if (otro.joinable())
                otro.join();
        });
        const Fichero f = ConBeneficiarios();
        const qint64 linea = f.lineas.indexOf(LineaAfi("600000000001", "00", "100")) + 1;
        const auto fin = Correr(f.texto());
        otro.join();
        qInfo().noquote() << "log:" << m_log << "/ adv:" << m_adv
                          << "/ boxes:" << m_guion->textos().join(QStringLiteral(" // "))
                          << "/ not stored:" << m_noGrabadas;
        QVERIFY(vioEspera);
        QCOMPARE(linea, qint64(15));
        QCOMPARE(fin, CorridaEmulacion::Fin::Normal);
        QCOMPARE(BeneficiosGuardados(), kBeneficiosGuardados);
        QCOMPARE(
            Uno(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('|', id_beneficio, id_parentesco, IFNULL(id_persona, "
                               "'-')) ORDER BY id_beneficio) FROM AFILIADO WHERE id_beneficio = '600000000001'")),
            QStringLiteral("600000000001|00|999"));
        QCOMPARE(Uno(QStringLiteral("SELECT CONCAT_WS('|', A.id_parentesco, P.apellido_nombre, P.nro_documento) FROM "
                                    "AFILIADO A JOIN PERSONA P ON P.id_persona = A.id_persona WHERE A.id_beneficio = "
                                    "'600000000002'")),
                 QStringLiteral("01|Perez Eva|101"));
        QCOMPARE(Cuenta(QStringLiteral("PERSONA")), 1);
        const QRegularExpression nombrada(QStringLiteral("\\[AFILIADO\\]\r\nLinea %1: ").arg(linea));
        QVERIFY2(nombrada.match(m_log + m_adv).hasMatch(), qPrintable(m_log + m_adv));
        QVERIFY2(!m_log.contains(QStringLiteral("ERROR GENERAL")), qPrintable(m_log));
        QCOMPARE(m_noGrabadas, qint64(1));
    }

    // A run of the same file after the providers' chunk lost its COMMIT and
    // its fate was left unknown (the server out of reach while asked). The
    // run again learns that fate before it writes: stored, or not stored
    // (the COMMIT never reached the server). The clerk is told what became
    // of it, and not of data he has just accepted (he accepted none: the
    // run writes next). Every line stored once, none counted.
    void emulacionAprendeAlComenzar_data()
    {
        QTest::addColumn<int>("corte");
        QTest::addColumn<QString>("destino"); // the box's word on the earlier save
        QTest::newRow("guardado") << int(prueba::Relevo::Corte::RespuestaCommit) << "quedaron guardados.";
        QTest::newRow("no guardado") << int(prueba::Relevo::Corte::Commit) << "no quedaron guardados.";
    }
    void emulacionAprendeAlComenzar()
    {
        QFETCH(int, corte);
        QFETCH(QString, destino);
        const Fichero f = ConBeneficiarios();
        {
            EnRelevo r(*this);
            r.Lejos();
            r.Cortar(QStringLiteral("'Prestadores'"), prueba::Relevo::Corte(corte));
            const auto fin = r.Correr(f.texto());
            QVERIFY(*r.armado);
            QCOMPARE(r.relevo.Cortados(), 1);
            QCOMPARE(fin, CorridaEmulacion::Fin::Error);
        }
        m_guion->limpiar();
        HastaSoltarTurno();
        const auto fin = Correr(f.texto());
        const QStringList cajas = m_guion->textos();
        m_guion->limpiar();
        AprenderPendiente();
        const QStringList despues = m_guion->textos();
        m_guion->limpiar();
        const QString todas = cajas.join(QStringLiteral(" // "));
        qInfo().noquote() << "second run boxes:" << todas << "/ log:" << m_log << "/ not stored:" << m_noGrabadas
                          << "/ later boxes:" << despues.join(QStringLiteral(" // "));
        QCOMPARE(fin, CorridaEmulacion::Fin::Normal);
        QCOMPARE(Cuenta(QStringLiteral("PRESTADOR")), 3);
        QCOMPARE(BeneficiosGuardados(), kBeneficiosGuardados);
        QCOMPARE(AfiliadosGuardados(), kAfiliadosGuardados);
        QCOMPARE(m_noGrabadas, qint64(0));
        const auto previa = std::find_if(cajas.cbegin(), cajas.cend(), [](const QString &c) {
            return c.contains(QLatin1String("guardado anterior"));
        });
        QVERIFY2(previa != cajas.cend(), qPrintable(todas));
        QVERIFY2(previa->contains(destino) && (destino.startsWith(QLatin1String("no")) ||
                                               !previa->contains(QLatin1String("no quedaron guardados"))),
                 qPrintable(*previa));
        QVERIFY2(!previa->contains(QLatin1String("acaba de aceptar")), qPrintable(*previa));
        QVERIFY2(!despues.join(QLatin1Char(' ')).contains(QStringLiteral("guardado anterior")),
                 qPrintable(despues.join(QStringLiteral(" // "))));
    }

    // The beneficiaries' bloc stores nothing and the clerk answers
    // Cancelar to the retry box: its COMMIT lost on the way ("sin
    // confirmar"), or another workstation holds a row the bloc writes past
    // the runner's tries ("espera agotada"; it lets go at the box). Between
    // the bloc's two lines a line is refused (its benefit does not exist).
    // The run stops at the bloc: every line of the section is named in the
    // log with its line number, the bloc's two as not imported and the
    // refused one with its reason, and nothing of the section is stored.
    void bloqueSinGuardarNombraLineas_data()
    {
        QTest::addColumn<bool>("espera");
        QTest::newRow("sin confirmar") << false;
        QTest::newRow("espera agotada") << true;
    }
    void bloqueSinGuardarNombraLineas()
    {
        QFETCH(bool, espera);
        const prueba::AjusteGlobal corta(QStringLiteral("innodb_lock_wait_timeout"), QStringLiteral("1"));
        QVERIFY2(corta.ok(), qPrintable(corta.error()));
        EnRelevo r(*this);
        std::atomic<bool> soltar{false};
        std::thread otro;
        if (espera) {
            otro = OtroPuesto(
                m_base->cadenaConexion(),
                [](Conexion &con) {
                    con.Ejecutar(QStringLiteral("INSERT INTO AFILIADO (id_beneficio, id_parentesco, id_persona) "
                                                "VALUES ('600000000002', '01', 999)"));
                },
                [&soltar](Conexion &con) {
                    for (int i = 0; i < 1200 && !soltar; ++i)
                        std::this_thread::sleep_for(std::chrono::milliseconds(25));
                    con.RollbackTrans();
                });
            m_guion->alMostrar = [&](const Mensaje &) { soltar = true; };
        } else {
            r.Cortar(QStringLiteral("'Afiliados y Personas'"), prueba::Relevo::Corte::Commit);
        }
        const auto unir = qScopeGuard([&] {
            soltar = true;
            if (otro.joinable())
                otro.join();
            m_guion->alMostrar = {};
        });
        Fichero f = Base();
        const QString primera = LineaAfi("600000000001", "00", "100");
        const QString rechazada = LineaAfi("600000000099", "00", "103");
        const QString ultima = LineaAfi("600000000002", "01", "101", "F", "Perez Eva");
        f.sec("BENEFICIO", {LineaBen("600000000001"), LineaBen("600000000002", "2", "Pension", "01/06/2010")});
        f.sec("AFILIADO", {primera, rechazada, ultima});
        const qint64 linea = f.lineas.indexOf(primera) + 1;
        const auto fin = r.Correr(f.texto());
        soltar = true;
        if (otro.joinable())
            otro.join();
        const QStringList cajas = m_guion->textos();
        m_guion->limpiar();
        qInfo().noquote() << "log:" << m_log << "/ boxes:" << cajas.join(QStringLiteral(" // "))
                          << "/ not stored:" << m_noGrabadas;
        QVERIFY(*r.armado);
        QCOMPARE(r.relevo.Cortados(), espera ? 0 : 1);
        QCOMPARE(fin, CorridaEmulacion::Fin::Error);
        QCOMPARE(BeneficiosGuardados(), kBeneficiosGuardados);
        QCOMPARE(Cuenta(QStringLiteral("AFILIADO")), 0);
        QCOMPARE(Cuenta(QStringLiteral("PERSONA")), 0);
        QVERIFY2(prueba::CuentaEntradas(
                     m_log, QStringLiteral("[AFILIADO]\r\nLinea %1: El beneficio no existe").arg(linea + 1)) == 1,
                 qPrintable(m_log));
        for (const qint64 l : {linea, linea + 2}) {
            const QRegularExpression nombrada(
                QStringLiteral("\\bLineas? (%1|[0-9]+ a %1|%1 a [0-9]+|%1 y [0-9]+|[0-9]+ y %1)\\b").arg(l));
            QVERIFY2(nombrada.match(m_log).hasMatch(), qPrintable(QStringLiteral("line %1 / ").arg(l) + m_log));
        }
        // The refused line and the bloc's two, known not stored: each counted once.
        QCOMPARE(m_noGrabadas, qint64(3));
        // The stop's box says where it stopped, the bloc's lines not
        // imported (the last of the file), the refused one between them
        // counted apart, and the lines before all stored.
        QVERIFY2(cajas.constLast().contains(
                     QStringLiteral("\r\nLa importación terminó en las líneas %1 y %2 del archivo, que se grababan "
                                    "juntas: esas líneas no se importaron. Entre la línea %1 y la %2, 1 línea no se "
                                    "grabó (vea el log). Las anteriores quedaron importadas.\r\nVea el log: ")
                         .arg(linea)
                         .arg(linea + 2)),
                 qPrintable(cajas.join(QStringLiteral(" // "))));
    }

    // The beneficiaries' bloc loses its COMMIT on the way (known not stored)
    // after a line refused as it was read, the section's last, after the
    // bloc's two lines. The stop box names the bloc's lines and never counts
    // the later refused line among the earlier ones (all stored); the
    // refused line is named once and every line of the section counted once.
    void bloqueSinGuardarRechazadaDespues()
    {
        EnRelevo r(*this);
        Fichero f = Base();
        f.sec("BENEFICIO", {LineaBen("600000000001"), LineaBen("600000000002", "2", "Pension", "01/06/2010")});
        f.sec("AFILIADO", {LineaAfi("600000000001", "00", "100"), LineaAfi("600000000002", "01", "101", "F", "Perez Eva"),
                           LineaAfi("600000000099", "00", "103")});
        const qint64 linea = f.lineas.indexOf(LineaAfi("600000000001", "00", "100")) + 1;
        QStringList cajas;
        r.CorrerCortada(cajas, QStringLiteral("'Afiliados y Personas'"), f.texto());
        if (QTest::currentTestFailed())
            return;
        const QString todas = cajas.join(QStringLiteral(" // "));
        QCOMPARE(BeneficiosGuardados(), kBeneficiosGuardados);
        QCOMPARE(Cuenta(QStringLiteral("AFILIADO")), 0);
        QVERIFY2(prueba::CuentaEntradas(
                     m_log, QStringLiteral("[AFILIADO]\r\nLinea %1: El beneficio no existe").arg(linea + 2)) == 1,
                 qPrintable(m_log));
        QCOMPARE(m_noGrabadas, qint64(3));
        QVERIFY2(!cajas.isEmpty(), qPrintable(todas));
        // The box never counts the refused line before the stop, and names it
        // among the later lines, none imported.
        QVERIFY2(cajas.constLast().contains(QStringLiteral("La importación terminó en las líneas %1 a %2 del archivo, "
                                                           "que se grababan juntas: esas líneas y las posteriores a "
                                                           "la línea %2 no se importaron. Las anteriores quedaron "
                                                           "importadas.\r\n")
                                                .arg(linea)
                                                .arg(linea + 1)),
                 qPrintable(todas));
    }

    // The providers' chunk loses its COMMIT on the way (nothing stored; the
    // server answers when its fate is asked). Every line of the chunk
    // (8 to 10) is named once in the log with its line number as not
    // imported and counted; the run stops there, the lines after them named
    // as not read, and its box says where it stopped, that those lines and
    // the later ones were not imported and the earlier ones were, never the
    // technical box of the server's error. What the
    // stages before stored (the network, the professional) stays, and no
    // provider nor anything after them is stored. The same whether the
    // chunk went optimistic or record by record.
    void prestadoresSinConfirmarNombraLineas_data() { OptimistaYRegistroARegistro(); }
    void prestadoresSinConfirmarNombraLineas()
    {
        QFETCH(bool, optimista);
        m_optimista = optimista;
        const auto restaurar = qScopeGuard([this] { m_optimista = true; });
        EnRelevo r(*this);
        const Fichero f = ConBeneficiarios();
        QStringList cajas;
        r.CorrerCortada(cajas, QStringLiteral("'Prestadores'"), f.texto());
        if (QTest::currentTestFailed())
            return;
        const QString todas = cajas.join(QStringLiteral(" // "));
        QCOMPARE(Cuenta(QStringLiteral("PRESTADOR")), 0);
        QCOMPARE(Cuenta(QStringLiteral("RED")), 1);
        QCOMPARE(Cuenta(QStringLiteral("PROFESIONAL")), 1);
        QCOMPARE(BeneficiosGuardados(), QString());
        QCOMPARE(AfiliadosGuardados(), QString());
        for (const int l : {8, 9, 10}) {
            const QRegularExpression nombrada(
                QStringLiteral("\\bLineas? (%1|[0-9]+ a %1|%1 a [0-9]+|[0-9]+ a [0-9]+)\\b").arg(l));
            QVERIFY2(nombrada.match(m_log).hasMatch(), qPrintable(QStringLiteral("line %1 / ").arg(l) + m_log));
        }
        QVERIFY2(prueba::CuentaEntradas(m_log, QStringLiteral("[IMPORTACION DETENIDA]\r\nLineas 8 a 10: se grababan "
                                                              "juntas y no se importaron (Se perdió la conexión con el "
                                                              "servidor al confirmar los registros, que no quedaron "
                                                              "guardados")) == 1,
                 qPrintable(m_log));
        QVERIFY2(prueba::CuentaEntradas(m_log, QStringLiteral("[LINEAS NO LEIDAS]\r\nEl proceso se detuvo: no se "
                                                              "importaron las lineas 11 a %1 del archivo")
                                                   .arg(prueba::LineasDe(f.texto()))) == 1,
                 qPrintable(m_log));
        QVERIFY2(!m_log.contains(QLatin1String("ERROR GENERAL")), qPrintable(m_log));
        QCOMPARE(m_noGrabadas, qint64(3));
        // One box, the stop's: its cause, where it stopped, the count and the log.
        QCOMPARE(cajas.size(), 1);
        QCOMPARE(cajas.constFirst(),
                 QStringLiteral("Se perdió la conexión con el servidor al confirmar los registros, que no quedaron "
                                "guardados.\r\nLa importación terminó en las líneas 8 a 10 del archivo, que se "
                                "grababan juntas: esas líneas y las posteriores a la línea 10 no se importaron. Las "
                                "anteriores quedaron importadas.\r\nVea el log: ") +
                     m_rutaLog);
    }

    // The providers' chunk loses its COMMIT on the way (known not stored)
    // with a provider line refused before it was ever sent: between the
    // chunk's lines, or after its last (the section's last line). The
    // refused line is named once with its reason and counted once; the
    // stop box names the chunk's lines and never counts a line after them
    // among the earlier ones (lines 1 to 7 were all stored); the same with
    // boxes, quiet and in the legacy run. Run again, the same file stores
    // every provider once and counts the refused line alone.
    void prestadoresSinGuardarConRechazada_data()
    {
        QTest::addColumn<int>("posicion"); // the refused line's place among the providers (0 = first)
        QTest::addColumn<int>("modo");     // 0 emulation, 1 quiet, 2 legacy
        QTest::addColumn<QString>("caja"); // the stop box's line on where it stopped
        const QString entre =
            "La importación terminó en las líneas 8 y 10 a 11 del archivo, que se grababan juntas: esas líneas y "
            "las posteriores a la línea 11 no se importaron. Entre la línea 8 y la 11, 1 línea no se grabó (vea el "
            "log). Las anteriores quedaron importadas.";
        const QString tras = "La importación terminó en las líneas 8 a 10 del archivo, que se grababan juntas: esas "
                             "líneas y las posteriores a la línea 10 no se importaron. Las anteriores quedaron "
                             "importadas.";
        QTest::newRow("entre las del tramo") << 1 << 0 << entre;
        QTest::newRow("entre las del tramo, legado") << 1 << 2 << entre;
        QTest::newRow("tras la ultima del tramo") << 3 << 0 << tras;
        QTest::newRow("tras la ultima del tramo, silencioso") << 3 << 1 << tras;
        QTest::newRow("tras la ultima del tramo, legado") << 3 << 2 << tras;
    }
    void prestadoresSinGuardarConRechazada()
    {
        QFETCH(int, posicion);
        QFETCH(int, modo);
        QFETCH(QString, caja);
        Fichero f = ConBeneficiarios();
        const int linea = int(f.lineas.indexOf("PRESTADOR")) + 2 + posicion; // the refused line's number
        // Its professional does not exist: refused as it is read, never sent.
        f.lineas.insert(linea - 1, LineaPrest(Cuit("2080000001"), "1", "N1", "x"));
        const qint64 total = prueba::LineasDe(f.texto());
        // The refused line's entry (the legacy run names the provider's kind).
        const QString rechazo =
            QStringLiteral("[%1]\r\nLinea %2: ").arg(modo == 2 ? "PRESTADOR INDIVIDUAL" : "PRESTADOR").arg(linea);
        {
            EnRelevo r(*this);
            QStringList cajas;
            r.CorrerCortada(cajas, QStringLiteral("'Prestadores'"), f.texto(), modo == 2, modo == 1);
            if (QTest::currentTestFailed())
                return;
            const QString todas = cajas.join(QStringLiteral(" // "));
            QCOMPARE(Cuenta(QStringLiteral("PRESTADOR")), 0);
            QCOMPARE(Cuenta(QStringLiteral("RED")), 1);
            QCOMPARE(Cuenta(QStringLiteral("PROFESIONAL")), 1);
            QCOMPARE(prueba::CuentaEntradas(m_log, rechazo), 1);
            QVERIFY2(prueba::CuentaEntradas(m_log, QStringLiteral("[LINEAS NO LEIDAS]\r\nEl proceso se detuvo: no se "
                                                                  "importaron las lineas 12 a %1 del archivo")
                                                       .arg(total)) == 1,
                     qPrintable(m_log));
            QCOMPARE(m_noGrabadas, qint64(4));
            QVERIFY2(!cajas.isEmpty(), qPrintable(todas));
            QCOMPARE(cajas.constLast(), QStringLiteral("Se perdió la conexión con el servidor al confirmar los "
                                                       "registros, que no quedaron guardados.\r\n") +
                                            caja + QStringLiteral("\r\nVea el log: ") + m_rutaLog);
        }
        HastaSoltarTurno();
        Correr(f.texto(), modo == 2, modo == 1);
        m_guion->limpiar();
        QCOMPARE(Cuenta(QStringLiteral("PRESTADOR")), 3);
        QCOMPARE(Cuenta(QStringLiteral("RED")), 1);
        QCOMPARE(Cuenta(QStringLiteral("PROFESIONAL")), 1);
        if (modo != 2) {
            QCOMPARE(BeneficiosGuardados(), kBeneficiosGuardados);
            QCOMPARE(AfiliadosGuardados(), kAfiliadosGuardados);
        }
        QCOMPARE(prueba::CuentaEntradas(m_log, rechazo), 1);
        QCOMPARE(m_noGrabadas, qint64(1));
    }

    // A save loses its COMMIT on the way (known not stored): the network's
    // (line 4, the first line a save writes), the professional's (line 6) or
    // the providers' chunk (lines 8 to 10, the file's last), the file ending
    // in CR LF, in LF, or with no line end at all. As at any other stop, the
    // log names the stop's lines once and the lines after them as not read
    // (only when some follow), and one box, the stop's, says where it
    // stopped, never that the file's data are not valid. Run again, every
    // row is stored once. The network's and the professional's stages let
    // the stop through: no "ERROR GENERAL" entry, no box saying the file's
    // data are not valid, and the lines after the stop named as not read.
    void paradaEnLosExtremos_data()
    {
        QTest::addColumn<QString>("etapa");
        QTest::addColumn<QString>("fin");      // what ends the file's lines
        QTest::addColumn<bool>("ultimoSalto"); // whether the last line has its end too
        QTest::addColumn<QString>("detenida"); // the stop's entry
        QTest::addColumn<QString>("caja");     // the stop box's line on where it stopped
        QTest::addColumn<QString>("noLeidas"); // the entry of lines not read; empty: none
        QTest::addColumn<qint64>("noGrabadas");
        const QString primera = "[IMPORTACION DETENIDA]\r\nLinea 4: no se importo (";
        const QString cajaPrimera = "La importación terminó en la línea 4 del archivo: esa línea y las siguientes no "
                                    "se importaron. Las anteriores quedaron importadas.";
        const QString noLeidas = "[LINEAS NO LEIDAS]\r\nEl proceso se detuvo: no se importaron las lineas 5 a 10 "
                                 "del archivo";
        const QString ultima = "[IMPORTACION DETENIDA]\r\nLineas 8 a 10: se grababan juntas y no se importaron (";
        const QString cajaUltima = "La importación terminó en las líneas 8 a 10 del archivo, que se grababan juntas: "
                                   "esas líneas no se importaron. Las anteriores quedaron importadas.";
        QTest::newRow("primera, CR LF") << "'Redes'" << "\r\n" << true << primera << cajaPrimera << noLeidas
                                        << qint64(1);
        QTest::newRow("profesional, CR LF")
            << "'Profesionales'" << "\r\n" << true
            << QString("[IMPORTACION DETENIDA]\r\nLinea 6: no se importo (")
            << QString("La importación terminó en la línea 6 del archivo: esa línea y las siguientes no se importaron. "
                       "Las anteriores quedaron importadas.")
            << QString("[LINEAS NO LEIDAS]\r\nEl proceso se detuvo: no se importaron las lineas 7 a 10 del archivo")
            << qint64(1);
        QTest::newRow("ultima, CR LF") << "'Prestadores'" << "\r\n" << true << ultima << cajaUltima << QString()
                                       << qint64(3);
        QTest::newRow("ultima, LF") << "'Prestadores'" << "\n" << true << ultima << cajaUltima << QString()
                                    << qint64(3);
        QTest::newRow("ultima, sin salto final") << "'Prestadores'" << "\r\n" << false << ultima << cajaUltima
                                                 << QString() << qint64(3);
    }
    void paradaEnLosExtremos()
    {
        QFETCH(QString, etapa);
        QFETCH(QString, fin);
        QFETCH(bool, ultimoSalto);
        QFETCH(QString, detenida);
        QFETCH(QString, caja);
        QFETCH(QString, noLeidas);
        QFETCH(qint64, noGrabadas);
        const Fichero f = Base();
        const QString texto = f.lineas.join(fin) + (ultimoSalto ? fin : QString());
        {
            EnRelevo r(*this);
            QStringList cajas;
            r.CorrerCortada(cajas, etapa, texto);
            if (QTest::currentTestFailed())
                return;
            const QString todas = cajas.join(QStringLiteral(" // "));
            QCOMPARE(Cuenta(QStringLiteral("PRESTADOR")), 0);
            QCOMPARE(Cuenta(QStringLiteral("RED")), etapa == QLatin1String("'Redes'") ? 0 : 1);
            QCOMPARE(Cuenta(QStringLiteral("PROFESIONAL")), etapa == QLatin1String("'Prestadores'") ? 1 : 0);
            QCOMPARE(prueba::CuentaEntradas(m_log, detenida), 1);
            QCOMPARE(prueba::CuentaEntradas(m_log, QStringLiteral("[LINEAS NO LEIDAS]")), noLeidas.isEmpty() ? 0 : 1);
            if (!noLeidas.isEmpty())
                QCOMPARE(prueba::CuentaEntradas(m_log, noLeidas), 1);
            QCOMPARE(m_noGrabadas, noGrabadas);
            QVERIFY2(cajas.size() == 1 && cajas.constFirst().contains(QStringLiteral("\r\n") + caja +
                                                                       QStringLiteral("\r\nVea el log: ")),
                     qPrintable(todas));
        }
        HastaSoltarTurno();
        QCOMPARE(Correr(texto), CorridaEmulacion::Fin::Normal);
        m_guion->limpiar();
        QCOMPARE(Cuenta(QStringLiteral("PRESTADOR")), 3);
        QCOMPARE(Cuenta(QStringLiteral("RED")), 1);
        QCOMPARE(Cuenta(QStringLiteral("PROFESIONAL")), 1);
        QCOMPARE(m_noGrabadas, qint64(0));
    }

    // The providers' chunk loses its COMMIT on the way (known not stored)
    // and its last record, the file's last, is quoted and holds a line break
    // (lines 10 and 11). The stop names every line of the chunk's records
    // (8 to 11, the last record's second line with it) and counts them, and
    // nothing follows them: no line is named as not read and the box does
    // not speak of later lines. Run again, the three providers are stored.
    void ultimoRegistroDeDosLineas()
    {
        Fichero f = Base();
        f.lineas.last() = QStringLiteral("\"") + QString(f.lineas.last()).replace("Clinica", "Clinica\r\nSur") +
                          QStringLiteral("\"");
        QCOMPARE(prueba::LineasDe(f.texto()), qint64(11));
        {
            EnRelevo r(*this);
            QStringList cajas;
            r.CorrerCortada(cajas, QStringLiteral("'Prestadores'"), f.texto());
            if (QTest::currentTestFailed())
                return;
            const QString todas = cajas.join(QStringLiteral(" // "));
            QCOMPARE(Cuenta(QStringLiteral("PRESTADOR")), 0);
            QCOMPARE(prueba::CuentaEntradas(m_log, QStringLiteral("[IMPORTACION DETENIDA]\r\nLineas 8 a 11: se "
                                                                  "grababan juntas y no se importaron (")),
                     1);
            QVERIFY2(!m_log.contains(QLatin1String("LINEAS NO LEIDAS")), qPrintable(m_log));
            QCOMPARE(m_noGrabadas, qint64(4));
            QVERIFY2(cajas.size() == 1 && cajas.constFirst().contains(QStringLiteral(
                                              "La importación terminó en las líneas 8 a 11 del archivo, que se "
                                              "grababan juntas: esas líneas no se importaron. Las anteriores "
                                              "quedaron importadas.\r\n")),
                     qPrintable(todas));
        }
        HastaSoltarTurno();
        Correr(f.texto());
        m_guion->limpiar();
        QCOMPARE(Cuenta(QStringLiteral("PRESTADOR")), 3);
        QCOMPARE(m_noGrabadas, qint64(0));
    }

    // A providers' chunk that loses its COMMIT on the way (known not stored)
    // with a quoted record holding a line break: a record the save sent in
    // the middle of the chunk (lines 9 and 10 of 8 to 11), a record refused
    // as it was read in the middle (its professional does not exist; lines 9
    // and 10 of 8 to 12), or the chunk's last record, the file's last (lines
    // 10 and 11 of 8 to 11). Every line of the file from 8 on is named in
    // the log once and counted once: the sent record's two lines among the
    // stop's, the refused record's two lines by its refusal. No line is named
    // as not read, and the box names the stop's lines as the log does (a gap
    // in them is a line the save did not send). Run again, the three
    // providers are stored once.
    void registroDeDosLineasDentroDelTramo_data()
    {
        QTest::addColumn<int>("caso");         // 0 sent in the middle, 1 refused in the middle, 2 the last
        QTest::addColumn<QString>("detenida"); // the stop's entry
        QTest::addColumn<QString>("caja");     // the stop box's line on where it stopped
        QTest::addColumn<qint64>("noGrabadas");
        const QString todas = "La importación terminó en las líneas 8 a 11 del archivo, que se grababan juntas: esas "
                              "líneas no se importaron. Las anteriores quedaron importadas.";
        const QString entrada = "[IMPORTACION DETENIDA]\r\nLineas 8 a 11: se grababan juntas y no se importaron (";
        QTest::newRow("enviado en medio") << 0 << entrada << todas << qint64(4);
        QTest::newRow("rechazado en medio")
            << 1 << QString("[IMPORTACION DETENIDA]\r\nLineas 8 y 11 a 12: se grababan juntas y no se importaron (")
            << QString("La importación terminó en las líneas 8 y 11 a 12 del archivo, que se grababan juntas: esas "
                       "líneas no se importaron. Entre la línea 8 y la 12, 2 líneas no se grabaron (vea el log). Las "
                       "anteriores quedaron importadas.")
            << qint64(5);
        QTest::newRow("ultimo") << 2 << entrada << todas << qint64(4);
    }
    void registroDeDosLineasDentroDelTramo()
    {
        QFETCH(int, caso);
        QFETCH(QString, detenida);
        QFETCH(QString, caja);
        QFETCH(qint64, noGrabadas);
        Fichero f = Base();
        // The two-line record's place: the second provider, or the last.
        const qsizetype doble = caso == 2 ? f.lineas.size() - 1 : f.lineas.indexOf("PRESTADOR") + 2;
        if (caso == 1)
            f.lineas.insert(doble, LineaPrest(Cuit("2080000001"), "1", "N1", "x"));
        f.lineas[doble] =
            QStringLiteral("\"") + QString(f.lineas.at(doble)).replace("Clinica", "Clinica\r\nSur") + QStringLiteral("\"");
        const qint64 total = prueba::LineasDe(f.texto());
        QCOMPARE(total, caso == 1 ? qint64(12) : qint64(11));
        {
            EnRelevo r(*this);
            QStringList cajas;
            r.CorrerCortada(cajas, QStringLiteral("'Prestadores'"), f.texto());
            if (QTest::currentTestFailed())
                return;
            const QString todas = cajas.join(QStringLiteral(" // "));
            QCOMPARE(Cuenta(QStringLiteral("PRESTADOR")), 0);
            const QMap<qint64, int> veces = prueba::LineasNombradas(m_log);
            QStringList mal;
            for (qint64 l = 8; l <= total; ++l)
                if (veces.value(l) != 1)
                    mal << QStringLiteral("%1 (%2)").arg(l).arg(veces.value(l));
            QVERIFY2(mal.isEmpty(), qPrintable(QStringLiteral("lines not named once: ") + mal.join(", ") + "\n" + m_log));
            QVERIFY2(!m_log.contains(QLatin1String("LINEAS NO LEIDAS")), qPrintable(m_log));
            QVERIFY2(prueba::CuentaEntradas(m_log, detenida) == 1, qPrintable(m_log));
            QCOMPARE(m_noGrabadas, noGrabadas);
            QVERIFY2(cajas.size() == 1 && cajas.constFirst().contains(QStringLiteral("\r\n") + caja +
                                                                       QStringLiteral("\r\nVea el log: ")),
                     qPrintable(todas));
        }
        HastaSoltarTurno();
        Correr(f.texto());
        m_guion->limpiar();
        QCOMPARE(Cuenta(QStringLiteral("PRESTADOR")), 3);
    }

    // A save of the benefits' load or of the beneficiaries' bloc loses its
    // COMMIT on the way (known not stored), the file in CR LF, its first
    // record plain or quoted and holding a line break. As at the providers'
    // chunk: the run ends there, and after the clerk declines to try again
    // one box, the stop's, says where it stopped; no stage failure is told;
    // every line from the stopped section's first record to the file's end
    // is named in the log once (the stop's, those refused, those not read).
    // Run again, every benefit and beneficiary is stored once. (A benefits'
    // load not stored once went on: its beneficiaries refused as naming
    // benefits that do not exist, and no stop box; a two-line record's
    // second line was named nowhere.)
    void paradaEnBeneficiarios_data()
    {
        QTest::addColumn<QString>("etapa");
        QTest::addColumn<QString>("seccion");
        QTest::addColumn<QString>("palabra"); // the first record's words a line break splits; empty: none
        QTest::addColumn<QString>("partida"); // those words split
        QTest::newRow("beneficios") << "'Beneficio'" << "BENEFICIO" << QString() << QString();
        QTest::newRow("beneficios, registro de dos lineas")
            << "'Beneficio'" << "BENEFICIO" << "Jubilacion" << "Jubi\r\nlacion";
        QTest::newRow("afiliados") << "'Afiliados y Personas'" << "AFILIADO" << QString() << QString();
        QTest::newRow("afiliados, registro de dos lineas")
            << "'Afiliados y Personas'" << "AFILIADO" << "Gomez Ana" << "Gomez\r\nAna";
    }
    void paradaEnBeneficiarios()
    {
        QFETCH(QString, etapa);
        QFETCH(QString, seccion);
        QFETCH(QString, palabra);
        QFETCH(QString, partida);
        Fichero f = ConBeneficiarios();
        const qsizetype primero = f.lineas.indexOf(seccion) + 1;
        if (!palabra.isEmpty())
            f.lineas[primero] =
                QStringLiteral("\"") + QString(f.lineas.at(primero)).replace(palabra, partida) + QStringLiteral("\"");
        const qint64 total = prueba::LineasDe(f.texto());
        QCOMPARE(total, palabra.isEmpty() ? qint64(16) : qint64(17));
        {
            EnRelevo r(*this);
            QStringList cajas;
            r.CorrerCortada(cajas, etapa, f.texto());
            if (QTest::currentTestFailed())
                return;
            const QString todas = cajas.join(QStringLiteral(" // "));
            QVERIFY2(!m_log.contains(QLatin1String("ERROR GENERAL")), qPrintable(m_log));
            // The clerk is asked whether to try again (the script declines),
            // then told where the run stopped.
            QVERIFY2(cajas.size() == 2 && cajas.constFirst().contains(QLatin1String("intentar guardarlos otra vez")) &&
                         cajas.constLast().contains(QStringLiteral("La importación terminó")),
                     qPrintable(todas));
            const QMap<qint64, int> veces = prueba::LineasNombradas(m_log);
            QStringList mal;
            for (qint64 l = primero + 1; l <= total; ++l)
                if (veces.value(l) != 1)
                    mal << QStringLiteral("%1 (%2)").arg(l).arg(veces.value(l));
            QVERIFY2(mal.isEmpty(), qPrintable(QStringLiteral("lines not named once: ") + mal.join(", ") + "\n" + m_log));
        }
        HastaSoltarTurno();
        Correr(f.texto());
        m_guion->limpiar();
        QCOMPARE(Cuenta(QStringLiteral("PRESTADOR")), 3);
        QCOMPARE(Cuenta(QStringLiteral("BENEFICIO")), 2);
        QCOMPARE(Cuenta(QStringLiteral("AFILIADO")), 2);
    }

    // The same file stopped twice: first at the providers' chunk (lines 8 to
    // 10), then, run again, at the beneficiaries' bloc (lines 15 and 16),
    // each losing its COMMIT on the way; its last line (17) names a benefit
    // that does not exist and holds a windows-1252 name. Each run names each
    // line at most once (the refused one as the file gives it), counts what
    // it did not store, and the third run stores every row once.
    void dosParadasEnDosCorridas()
    {
        Fichero f = ConBeneficiarios();
        const QString nombre = QStringLiteral("Pe\u00f1a \u00c1ngel");
        f.lineas << LineaAfi("600000000099", "00", "103", "M", nombre);
        const qint64 total = prueba::LineasDe(f.texto());
        QCOMPARE(total, qint64(17));
        // The line numbers a log names, each with the entries that name it.
        const auto nombradas = [](const QString &log) {
            static const QRegularExpression numeros(
                QStringLiteral("\\bLineas? (\\d+)(?: a (\\d+))?(?: y (\\d+))?|\\blas lineas (\\d+) a (\\d+) del archivo"));
            QMap<qint64, int> veces;
            for (const QString &entrada : log.split(QStringLiteral("\r\n["))) {
                QSet<qint64> aqui;
                for (auto it = numeros.globalMatch(entrada); it.hasNext();) {
                    const auto m = it.next();
                    for (const auto &[desde, hasta] : {std::pair{1, 2}, std::pair{4, 5}})
                        if (!m.captured(desde).isEmpty())
                            for (qint64 l = m.captured(desde).toLongLong();
                                 l <= (m.captured(hasta).isEmpty() ? m.captured(desde) : m.captured(hasta)).toLongLong();
                                 ++l)
                                aqui << l;
                    if (!m.captured(3).isEmpty())
                        aqui << m.captured(3).toLongLong();
                }
                for (const qint64 l : aqui)
                    ++veces[l];
            }
            QStringList dos;
            for (auto it = veces.cbegin(); it != veces.cend(); ++it)
                if (it.value() > 1)
                    dos << QString::number(it.key());
            return dos;
        };
        const QString rechazo = QStringLiteral("[AFILIADO]\r\nLinea 17: El beneficio no existe");
        const auto corrida = [&](const QString &etapa) {
            EnRelevo r(*this);
            QStringList cajas;
            r.CorrerCortada(cajas, etapa, f.texto());
            if (QTest::currentTestFailed())
                return;
            QCOMPARE(nombradas(m_log), QStringList());
        };
        corrida(QStringLiteral("'Prestadores'"));
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(prueba::CuentaEntradas(m_log, QStringLiteral("[LINEAS NO LEIDAS]\r\nEl proceso se detuvo: no se "
                                                              "importaron las lineas 11 a 17 del archivo")),
                 1);
        QCOMPARE(m_noGrabadas, qint64(3));
        QCOMPARE(Cuenta(QStringLiteral("PRESTADOR")), 0);
        HastaSoltarTurno();
        corrida(QStringLiteral("'Afiliados y Personas'"));
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(prueba::CuentaEntradas(m_log, rechazo), 1);
        QVERIFY2(m_log.contains(nombre), qPrintable(m_log));
        QVERIFY2(!m_log.contains(QLatin1String("LINEAS NO LEIDAS")), qPrintable(m_log));
        QCOMPARE(m_noGrabadas, qint64(3));
        QCOMPARE(Cuenta(QStringLiteral("PRESTADOR")), 3);
        QCOMPARE(BeneficiosGuardados(), kBeneficiosGuardados);
        QCOMPARE(Cuenta(QStringLiteral("AFILIADO")), 0);
        HastaSoltarTurno();
        Correr(f.texto());
        m_guion->limpiar();
        QCOMPARE(nombradas(m_log), QStringList());
        QCOMPARE(prueba::CuentaEntradas(m_log, rechazo), 1);
        QCOMPARE(m_noGrabadas, qint64(1));
        QCOMPARE(Cuenta(QStringLiteral("RED")), 1);
        QCOMPARE(Cuenta(QStringLiteral("PROFESIONAL")), 1);
        QCOMPARE(Cuenta(QStringLiteral("PRESTADOR")), 3);
        QCOMPARE(BeneficiosGuardados(), kBeneficiosGuardados);
        QCOMPARE(AfiliadosGuardados(), kAfiliadosGuardados);
    }

    // The same file run again after a save of the run's own whose COMMIT's
    // answer was lost and whose fate stayed unknown (the server ran it).
    // The run again stores nothing twice, counts no line, and is the
    // workstation's next writing of those rows: it learns the fate left
    // pending and tells it, so that no later save of another window is left
    // to tell the clerk of it.
    void emulacionRepetidaAprendeDestino_data()
    {
        QTest::addColumn<QString>("etapa");
        QTest::newRow("prestadores") << "'Prestadores'";
        QTest::newRow("beneficios") << "'Beneficio'";
        QTest::newRow("afiliados") << "'Afiliados y Personas'";
    }
    void emulacionRepetidaAprendeDestino()
    {
        QFETCH(QString, etapa);
        const Fichero f = ConBeneficiarios();
        {
            EnRelevo r(*this);
            r.Lejos();
            r.Cortar(etapa, prueba::Relevo::Corte::RespuestaCommit);
            const auto fin = r.Correr(f.texto());
            QVERIFY(*r.armado);
            QCOMPARE(r.relevo.Cortados(), 1);
            QCOMPARE(fin, CorridaEmulacion::Fin::Error);
        }
        m_guion->limpiar();
        // The first run's session, cut at the relay, holds the run's turn
        // until the server notices it is gone: the clerk's run again comes
        // after that.
        HastaSoltarTurno();
        const auto fin = Correr(f.texto());
        const QStringList cajasOtra = m_guion->textos();
        const QString logOtra = m_log;
        const qint64 noGrabadasOtra = m_noGrabadas;
        m_guion->limpiar();
        AprenderPendiente();
        const QStringList cajasDespues = m_guion->textos();
        m_guion->limpiar();
        qInfo().noquote() << "second run boxes:" << cajasOtra.join(QStringLiteral(" // ")) << "/ log:" << logOtra
                          << "/ not stored:" << noGrabadasOtra
                          << "/ later boxes:" << cajasDespues.join(QStringLiteral(" // "));
        QCOMPARE(fin, CorridaEmulacion::Fin::Normal);
        QCOMPARE(Cuenta(QStringLiteral("PRESTADOR")), 3);
        QCOMPARE(BeneficiosGuardados(), kBeneficiosGuardados);
        QCOMPARE(AfiliadosGuardados(), kAfiliadosGuardados);
        QCOMPARE(noGrabadasOtra, qint64(0));
        QVERIFY2(cajasOtra.join(QLatin1Char(' ')).contains(QStringLiteral("quedaron guardados")),
                 qPrintable(cajasOtra.join(QStringLiteral(" // "))));
        QVERIFY2(!cajasDespues.join(QLatin1Char(' ')).contains(QStringLiteral("guardado anterior")),
                 qPrintable(cajasDespues.join(QStringLiteral(" // "))));
    }

    // Bytes windows-1252 gives no character (0x81, 0x8D, 0x8F, 0x90, 0x9D)
    // in a professional's name: each line is stored as the file gives it or
    // refused and named with its line number, never stored changed
    // without a word.
    void bytesSinCaracter()
    {
        const QByteArray bytes("\x81\x8D\x8F\x90\x9D");
        Fichero f = Base();
        const int primera = int(f.lineas.indexOf("PROFESIONAL")) + 3; // after the base's own
        for (int i = 0; i < bytes.size(); ++i)
            f.lineas.insert(primera - 1 + i, LineaProf(QString::number(2221 + i), QStringLiteral("A~B")));
        Escribir(f.texto());
        {
            QFile archivo(Ruta());
            QVERIFY(archivo.open(QIODevice::ReadWrite));
            QByteArray datos = archivo.readAll();
            for (int i = 0; i < bytes.size(); ++i) {
                const qsizetype p = datos.indexOf("A~B");
                QVERIFY(p >= 0);
                datos[p + 1] = bytes.at(i);
            }
            archivo.seek(0);
            archivo.write(datos);
        }
        const auto fin = Correr(Ruta(), false, false, false);
        qInfo().noquote() << "log:" << m_log << "/ boxes:" << m_guion->textos().join(QStringLiteral(" // "))
                          << "/ not stored:" << m_noGrabadas;
        QCOMPARE(fin, CorridaEmulacion::Fin::Normal);
        qint64 rechazadas = 0;
        for (int i = 0; i < bytes.size(); ++i) {
            const QString linea = QStringLiteral("inea %1").arg(primera + i);
            const QString guardado = Uno(QStringLiteral("SELECT IFNULL(MAX(D_APELLIDOYNOMBRE), '<none>') FROM "
                                                        "PROFESIONAL WHERE N_MATRICULA_NAC = %1")
                                             .arg(2221 + i));
            if (guardado == QLatin1String("<none>")) {
                ++rechazadas;
                const QRegularExpression nombrada(QStringLiteral("\\b[Ll]") + linea + QStringLiteral("\\b"));
                QVERIFY2(nombrada.match(m_log).hasMatch(), qPrintable(linea + QStringLiteral(" / ") + m_log));
                continue;
            }
            QVERIFY2(guardado == QStringLiteral("A") + QChar(uchar(bytes.at(i))) + QStringLiteral("B"),
                     qPrintable(linea + QStringLiteral(" stored as U+") +
                                QString::number(guardado.size() > 1 ? guardado.at(1).unicode() : 0, 16)));
        }
        QCOMPARE(m_noGrabadas, rechazadas);
    }

    // A very long line (1 MiB) among the professionals: it is refused and
    // named with its line number, and the lines around it are stored.
    void lineaMuyLarga()
    {
        Fichero f = Base();
        const int linea = int(f.lineas.indexOf("PROFESIONAL")) + 3; // after the base's own
        f.lineas.insert(linea - 1, LineaProf(QStringLiteral("2222"), QString(1 << 20, QLatin1Char('x'))));
        f.lineas.insert(linea, LineaProf(QStringLiteral("3333")));
        const auto fin = Correr(f.texto());
        QString breve = m_log;
        breve.replace(QRegularExpression(QStringLiteral("x{100,}")), QStringLiteral("x..."));
        qInfo().noquote() << "log:" << breve << "/ not stored:" << m_noGrabadas;
        QCOMPARE(fin, CorridaEmulacion::Fin::Normal);
        QCOMPARE(Uno(QStringLiteral("SELECT GROUP_CONCAT(N_MATRICULA_NAC ORDER BY 1) FROM PROFESIONAL")),
                 QStringLiteral("1111,3333"));
        const QRegularExpression nombrada(QStringLiteral("\\b[Ll]inea %1\\b").arg(linea));
        QVERIFY2(nombrada.match(m_log).hasMatch(), qPrintable(breve));
        QCOMPARE(m_noGrabadas, qint64(1));
    }

    // One run of each import at a time across workstations: a second one
    // is told before it opens anything. The benefits' bulk file is the run's
    // own: a file of the user's of that name stays as it was.
    void unaCorridaALaVez()
    {
        const QString propio = QDir(m_base->carpetaPrograma()).filePath(QStringLiteral("EMU_BEN.txt"));
        {
            QFile u(propio);
            QVERIFY(u.open(QIODevice::WriteOnly | QIODevice::Truncate));
            u.write("del usuario\r\n");
        }
        bool abrio = true, legadoAbrio = false;
        QString caja;
        const auto hecho = AlLlegar(QStringLiteral("Beneficio"), 1, [&] {
            CorridaEmulacion otra(AjustesCorrida::Emulacion(), VistaCorrida{}, m_base->cadenaConexion());
            abrio = otra.Abrir();
            caja = m_guion->ultimo().texto;
            // The legacy import is another import: it may run.
            CorridaEmulacion legado(AjustesCorrida::Legado(), VistaCorrida{}, m_base->cadenaConexion());
            legadoAbrio = legado.Abrir();
        });
        Fichero f = Base();
        f.sec("BENEFICIO", {LineaBen("600000000001"), LineaBen("600000000002")});
        QCOMPARE(Correr(f.texto()), CorridaEmulacion::Fin::Normal);
        m_vista = {};
        QVERIFY(*hecho);
        QVERIFY(!abrio);
        QVERIFY(legadoAbrio);
        QCOMPARE(caja, QStringLiteral(
                           "Hay una importación en curso en otro puesto.\r\nPodrá importar cuando haya finalizado."));
        QCOMPARE(Cuenta("BENEFICIO"), 2);
        QFile u(propio);
        QVERIFY(u.open(QIODevice::ReadOnly));
        QCOMPARE(u.readAll(), QByteArray("del usuario\r\n"));
        u.close();
        QVERIFY(QFile::remove(propio));
        QCOMPARE(QDir(qEnvironmentVariable("TMPDIR")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{});
        // The run has ended: its turn with it.
        CorridaEmulacion luego(AjustesCorrida::Emulacion(), VistaCorrida{}, m_base->cadenaConexion());
        QVERIFY(luego.Abrir());
    }

    // Quoted benefit lines that hold line breaks: a name keeps its break, a
    // type the server would change is refused at its line, in line order,
    // and nothing of it is stored.
    void beneficiosConSaltos()
    {
        const QString nombre =
            QStringLiteral("\"") + LineaBen("600000000001", "1", "Jubi\r\nlacion") + QStringLiteral("\"");
        const QString tipo = LineaBen("600000000002", "\r\n", "x");
        Fichero f = Base();
        f.sec("BENEFICIO",
              {nombre, QStringLiteral("\"") + tipo + QStringLiteral("\""), LineaBen("123"), LineaBen("600000000003")});
        QCOMPARE(Correr(f.texto()), CorridaEmulacion::Fin::Normal);
        QCOMPARE(Uno("SELECT GROUP_CONCAT(id_beneficio ORDER BY id_beneficio) FROM BENEFICIO"),
                 QStringLiteral("600000000001,600000000003"));
        QCOMPARE(Uno("SELECT denominacion_beneficio FROM BENEFICIO WHERE id_beneficio = '600000000001'"),
                 QStringLiteral("Jubi\r\nlacion"));
        // The row the server refused is named at both its lines (its value
        // holds a line break), before the later line's entry.
        const auto numero = [&f](const QString &linea) {
            return prueba::LineasDe(f.lineas.mid(0, f.lineas.indexOf(linea)).join(kCrLf) + kCrLf) + 1;
        };
        const qint64 refusada = numero("\"" + tipo + "\"");
        const qsizetype rechazo = m_log.indexOf(QStringLiteral("[BENEFICIO]\r\nLineas %1 a %2: Ocurrio un error y no se "
                                                               "pudo escribir en la DB: ")
                                                    .arg(refusada)
                                                    .arg(refusada + 1));
        QVERIFY2(rechazo >= 0, qPrintable(m_log));
        QVERIFY2(m_log.indexOf(kCrLf + tipo + kCrLf, rechazo) > rechazo, qPrintable(m_log));
        QVERIFY(m_log.indexOf(QStringLiteral("[BENEFICIO]\r\nLinea %1: Numero de Benecifio Invalido: 123")
                                  .arg(numero(LineaBen("123")))) > rechazo);
        QCOMPARE(prueba::CuentaEntradas(m_log, QStringLiteral("[BENEFICIO]")), 2);
        QCOMPARE(m_noGrabadas, qint64(3));
    }

    // A field above the server's packet limit is refused at its line before
    // anything sends it; the lines after it meet a sound connection and their
    // own checks.
    void campoSobreElPaquete_data()
    {
        QTest::addColumn<int>("campo");
        QTest::addColumn<QString>("entrada");
        // The value is named by its beginning and its length.
        QTest::newRow("beneficio") << 16
                                   << "[AFILIADO]\r\nBENEFICIO INVALIDO: (campo 17: \"" + QString(80, '6') +
                                          "...\" (%1 caracteres))\r\n";
        QTest::newRow("afjp") << 21
                              << "[AFILIADO]\r\nNo Existe la AFJP! (campo 22: \"" + QString(80, '6') +
                                     "...\" (%1 caracteres))\r\n";
    }
    void campoSobreElPaquete()
    {
        QFETCH(int, campo);
        QFETCH(QString, entrada);
        const qint64 paquete = Uno(QStringLiteral("SELECT @@max_allowed_packet")).toLongLong();
        entrada = entrada.arg(paquete + 1);
        QStringList enorme = LineaAfi("600000000001", "00", "1").split(QLatin1Char(';'));
        enorme[campo] = QString(paquete + 1, QLatin1Char('6'));
        Fichero f = Base();
        f.sec("BENEFICIO", {LineaBen("600000000001")});
        QStringList buena = LineaAfi("600000000001", "01", "2").split(QLatin1Char(';'));
        buena[21] = QStringLiteral("7");
        f.sec("AFILIADO",
              {enorme.join(QLatin1Char(';')), buena.join(QLatin1Char(';')), LineaAfi("600000000009", "00", "3")});
        QCOMPARE(Correr(f.texto()), CorridaEmulacion::Fin::Normal);
        QCOMPARE(
            Uno("SELECT GROUP_CONCAT(P.nro_documento) FROM PERSONA P, AFILIADO A WHERE A.id_persona = P.id_persona"),
            QStringLiteral("2"));
        QCOMPARE(prueba::CuentaEntradas(m_log, entrada), 1);
        QCOMPARE(prueba::CuentaEntradas(
                     m_log, QStringLiteral("[AFILIADO]\r\nEl beneficio no existe (campo 17: \"600000000009\")\r\n")),
                 1);
        QCOMPARE(prueba::CuentaEntradas(m_log, QStringLiteral("[AFILIADO]")), 2);
    }

    // A file through every flat stage against its fixture: the rows, and
    // both logs entry by entry in file order. A
    // beneficiary whose write fails leaves its pair to a later line of the
    // same pair, and its entry comes before those of the lines after it.
    void fixturaEtapas()
    {
        const QString rp = Campos(6, {{1, kCuitInd}, {2, "1111"}});
        const QString rpDesconocida = Campos(6, {{1, kCuitInd}, {2, "9999"}});
        const QString rpNula = Campos(6, {{2, "1111"}});
        const auto boca = [](const QString &cero, const QString &codigo) {
            return Campos(12, {{0, cero}, {1, kCuitInd}, {4, codigo}, {5, "1"}, {6, "Calle"}, {7, "1"}});
        };
        const QString modulo = Campos(6, {{1, kCuitInd}, {4, "5"}});
        const QString moduloFecha = Campos(6, {{1, kCuitInd}, {4, "6"}, {5, "31/02/2020"}});
        const QString red = Campos(6, {{0, kCuitRed}, {1, kCuitIns}});
        const QString redAjena = Campos(6, {{0, kCuitInd}, {1, kCuitIns}});
        const QString benNulo = Campos(8, {{0, "x"}, {3, "600000000003"}, {6, "1"}, {7, "15/03/2001"}});
        const QString afiMala = LineaAfi("600000000001", "00", "100", "M", "Gomez Ana", "12");
        const QString afiSexo = LineaAfi("600000000001", "01", "101", "X");
        const QString afiRepetida = LineaAfi("600000000001", "00", "103");
        const QString afiSinBeneficio = LineaAfi("600000000099", "00", "105");
        const QString redNula = LineaRed(kCuitRed2, "");
        const QString profOtroDoc = LineaProf("2222", "Perez Juan", "XX");
        const QString prestTipo = LineaPrest(Cuit("2080000001"), "4", "N1");
        Fichero f;
        f.sec("CABECERA", {Cabecera()});
        f.sec("RED", {LineaRed(kCuitRed), redNula});
        f.sec("PROFESIONAL", {LineaProf("1111"), LineaProf("1111"), profOtroDoc});
        f.sec("PRESTADOR", {LineaPrest(kCuitInd, "1", "P1", "1111"), LineaPrest(kCuitIns, "2", "P2"),
                            LineaPrest(kCuitRed, "3", "P3"), prestTipo});
        f.sec("REL_PROFESIONALESXPRESTADOR", {rp, rp, rpDesconocida, rpNula});
        f.sec("BOCA_ATENCION", {boca("", "1"), boca("", "1"), boca("x", "2")});
        f.sec("REL_MODULOSXPRESTADOR", {modulo, modulo, moduloFecha});
        f.sec("REL_PRESTADORESXRED", {red, red, redAjena});
        f.sec("BENEFICIO", {LineaBen("600000000001"), LineaBen("600000000002"), benNulo, LineaBen("123")});
        f.sec("AFILIADO", {afiMala, afiSexo, LineaAfi("600000000001", "00", "102"), afiRepetida,
                           LineaAfi("600000000002", "00", "104", "f"), afiSinBeneficio});
        // Each entry names its line: the first line of that text, or the last.
        const auto entrada = [&f](const QString &titulo, const QString &linea, const QString &texto,
                                  bool ultima = false) {
            const qsizetype n = (ultima ? f.lineas.lastIndexOf(linea) : f.lineas.indexOf(linea)) + 1;
            return QLatin1Char('[') + titulo + QStringLiteral("]\r\nLinea %1: ").arg(n) + texto + kCrLf;
        };
        const auto cuerpo = [](const QString &log) {
            const QString linea = QString(52, QLatin1Char('*')) + kCrLf;
            return log.mid(log.indexOf(linea) + linea.size());
        };
        for (const bool optimista : {true, false}) {
            Limpiar();
            m_optimista = optimista;
            const auto fin = Correr(f.texto());
            m_optimista = true;
            QCOMPARE(fin, CorridaEmulacion::Fin::Normal);
            const QString prof = Uno("SELECT CONCAT(c_prestador, ' y para el profesional: ', c_profesional) FROM "
                                     "REL_PROFESIONALESXPRESTADOR");
            const QString mod =
                Uno("SELECT CONCAT(c_prestador, ' y para el modulo: ', id_modulo_nomen) FROM REL_MODULOSXPRESTADOR");
            const QString enRed =
                Uno("SELECT CONCAT(c_prestador, ' y para la red: ', id_red) FROM REL_PRESTADORESXRED");
            QCOMPARE(Uno("SELECT CONCAT_WS('|', (SELECT COUNT(*) FROM RED), (SELECT COUNT(*) FROM PROFESIONAL), "
                         "(SELECT COUNT(*) FROM PRESTADOR), (SELECT COUNT(*) FROM REL_PROFESIONALESXPRESTADOR), "
                         "(SELECT COUNT(*) FROM BOCA_ATENCION), (SELECT COUNT(*) FROM REL_MODULOSXPRESTADOR), "
                         "(SELECT COUNT(*) FROM REL_PRESTADORESXRED), (SELECT COUNT(*) FROM BENEFICIO), "
                         "(SELECT COUNT(*) FROM PERSONA))"),
                     QStringLiteral("1|1|3|1|1|1|1|2|2"));
            QCOMPARE(Uno("SELECT GROUP_CONCAT(CONCAT_WS('/', a.id_beneficio, a.id_parentesco, p.nro_documento, p.sexo) "
                         "ORDER BY p.nro_documento) FROM AFILIADO a JOIN PERSONA p ON p.id_persona = a.id_persona"),
                     QStringLiteral("600000000001/00/102/M,600000000002/00/104/f"));
            // Each refusal names the fields it read and their values.
            const QString log =
                entrada("RED", redNula, "Se encontro un valor NULL (campo 5: \"\")\r\n" + redNula) +
                entrada("PROFESIONAL", LineaProf("1111"),
                        "La matricula ya existe!. (campo 7: \"1111\")\r\n" + LineaProf("1111"), true) +
                entrada("PROFESIONAL", profOtroDoc,
                        "El TIPO DE DOC XX es invalido!. (campo 9: \"XX\")\r\n" + profOtroDoc) +
                entrada("PRESTADOR", prestTipo, "El Tipo de PRESTADOR es INVALIDO (campo 8: \"4\")\r\n" + prestTipo) +
                entrada("REL_PROFESIONALESXPRESTADOR", rpDesconocida,
                        "No se ha encontrado la Matricula Nac correspondiente a: (campo 3: \"9999\")\r\n" +
                            rpDesconocida) +
                entrada("REL_PROFESIONALESXPRESTADOR", rpNula,
                        "Se han encontrado Valores Null en: (campo 2: \"\")\r\n" + rpNula) +
                entrada("BOCA_ATENCION", boca("x", "2"),
                        "Los valores NULL obligatorios tienen una falla! (campo 1: \"x\")\r\n" + boca("x", "2")) +
                entrada("REL_MODULOSXPRESTADOR", moduloFecha,
                        "La fecha es invalida: " + moduloFecha + " (campo 6: \"31/02/2020\")") +
                entrada("REL_PRESTADORESXRED", redAjena,
                        "No se encontro el ID de RED (campo 1: \"" + kCuitInd + "\")\r\n" + redAjena) +
                entrada("BENEFICIO", benNulo, "Problema con Valores Null (campo 1: \"x\")\r\n" + benNulo) +
                entrada("BENEFICIO", LineaBen("123"), "Numero de Benecifio Invalido: 123 (campo 4: \"123\")") +
                entrada("AFILIADO", afiMala,
                        "Ocurrio un error y no se pudo escribir en la DB (El valor \"12\" no se puede convertir al "
                        "tipo de la columna vto_afiliacion)\r\n" +
                            afiMala) +
                entrada("PERSONA", afiSexo, "SEXO Invalido: (campo 14: \"X\")\r\n" + afiSexo) +
                entrada("AFILIADO", afiSinBeneficio,
                        "El beneficio no existe (campo 17: \"600000000099\")\r\n" + afiSinBeneficio);
            QCOMPARE(cuerpo(m_log), log);
            // An existing record is named with the fields that found it; the
            // beneficiary given again with another document is counted as
            // not stored.
            const QString adv =
                entrada("REL_PROFESIONALESXPRESTADOR", rp,
                        "Ya existe un registro para el prestador: " + prof + " (campo 2: \"" + kCuitInd +
                            "\", campo 3: \"1111\")",
                        true) +
                entrada("BOCA_ATENCION", boca("", "1"),
                        "Este prestador ya se encuentra en esta boca: (campo 2: \"" + kCuitInd +
                            "\", campo 5: \"1\")\r\n" + boca("", "1"),
                        true) +
                entrada("REL_MODULOSXPRESTADOR", modulo,
                        "Ya existe un registro para el prestador: " + mod + " (campo 2: \"" + kCuitInd +
                            "\", campo 5: \"5\")",
                        true) +
                entrada("REL_PRESTADORESXRED", red,
                        "Ya existe un registro para el prestador: " + enRed + " (campo 1: \"" + kCuitRed +
                            "\", campo 2: \"" + kCuitIns + "\")",
                        true) +
                entrada("AFILIADO", afiRepetida,
                        "Este Afiliado Ya existe! (campo 17: \"600000000001\", campo 18: \"00\") (difiere de lo "
                        "guardado: nro_documento \"103\" (guardado \"102\"))\r\n" +
                            afiRepetida);
            QCOMPARE(cuerpo(m_adv), adv);
            // Thirteen lines refused, one stored otherwise; the licence given
            // twice alike is named, not counted.
            QCOMPARE(m_noGrabadas, 14);
        }
    }

    void afiliadosLargos()
    {
        // Past 32,767 lines the section still imports to its end.
        Fichero f = Base();
        f.sec("BENEFICIO", {LineaBen("600000000001")});
        QStringList lineas;
        for (int i = 0; i < 39999; ++i)
            lineas << LineaAfi("600000000001", "00", "", "M");
        lineas << LineaAfi("600000000001", "00", "7");
        f.sec("AFILIADO", lineas);
        QCOMPARE(Correr(f.texto()), CorridaEmulacion::Fin::Normal);
        QCOMPARE(Cuenta("PERSONA"), 1);
        QCOMPARE(prueba::CuentaEntradas(m_log, "Problema con Valores Null"), 39999);
    }

    // The end box, in every mode of both imports: the warning one whenever
    // a line was not stored, with their number and the log; a required
    // field of blanks is empty.
    void finConRechazos_data()
    {
        QTest::addColumn<int>("modo"); // 0 emulation, 1 emulation quiet, 2 legacy
        QTest::addColumn<QString>("seccion");
        QTest::addColumn<QString>("linea"); // added after the section's first line; empty: none
        QTest::addColumn<QString>("entrada");
        const QString redSinNombre = LineaRed(kCuitRed2, "R2").replace("Red de prueba", "   ");
        const QString profSinNombre = LineaProf("2222", "   ");
        for (int modo : {0, 1, 2}) {
            const QString m = QStringList{"emulacion", "silencioso", "legado"}.at(modo);
            QTest::newRow(qPrintable(m + ": sin rechazos")) << modo << ""
                                                            << ""
                                                            << "";
            // The entry names the blank field and its blanks.
            QTest::newRow(qPrintable(m + ": red sin nombre"))
                << modo << "RED" << redSinNombre
                << "[RED]\r\nLinea 5: Se encontro un valor NULL (campo 6: \"   \")\r\n" + redSinNombre;
            QTest::newRow(qPrintable(m + ": profesional sin nombre"))
                << modo << "PROFESIONAL" << profSinNombre
                << "[PROFESIONAL]\r\nLinea 7: Se encontro un valor NULL en [PROFESIONAL] (campo 5: \"   \")\r\n" +
                       profSinNombre;
        }
    }
    void finConRechazos()
    {
        QFETCH(int, modo);
        QFETCH(QString, seccion);
        QFETCH(QString, linea);
        QFETCH(QString, entrada);
        Fichero f = Base();
        if (!linea.isEmpty())
            f.lineas[f.lineas.indexOf(seccion) + 1] += kCrLf + linea;
        QCOMPARE(Correr(f.texto(), modo == 2, modo == 1), CorridaEmulacion::Fin::Normal);
        QCOMPARE(Uno("SELECT CONCAT_WS('|', (SELECT COUNT(*) FROM CUIT), (SELECT COUNT(*) FROM RED), "
                     "(SELECT COUNT(*) FROM PROFESIONAL), (SELECT COUNT(*) FROM PRESTADOR))"),
                 QStringLiteral("3|1|1|3"));
        // The legacy import's professional stage has a box of its own.
        QCOMPARE(m_guion->cantidad(), modo == 2 ? 2 : 1);
        const Mensaje fin = m_guion->ultimo();
        if (entrada.isEmpty()) {
            QVERIFY2(!m_log.contains(QLatin1Char('[')), qPrintable(m_log));
            QCOMPARE(fin.icono(), int(vbInformation));
            QVERIFY2(modo == 2 ? fin.texto == "El proceso de Importacion FoxPro ha finalizado en forma Correcta!"
                               : fin.texto.startsWith("El proceso de Importacion ha finalizado\r\n"),
                     qPrintable(fin.texto));
            return;
        }
        QVERIFY2(prueba::TieneEntrada(m_log, entrada + kCrLf), qPrintable(m_log));
        QCOMPARE(m_log.count(QStringLiteral("\r\n[")), 1);
        QCOMPARE(fin.icono(), int(vbExclamation));
        const QString esperado =
            modo == 2 ? "El proceso de Importacion FoxPro ha finalizado, pero 1 linea del archivo no se grabo\r\n"
                        "Para conocer mas detalles puede revisar el archivo de LOG:\r\n"
                      : "El proceso de Importacion ha finalizado, pero 1 linea del archivo no se grabo\r\n"
                        "Para conocer mas detalles de la EMULACION puede revisar el archivo de LOG:\r\n";
        QVERIFY2(fin.texto.startsWith(esperado + m_rutaLog), qPrintable(fin.texto));
    }

    // A write the server refuses: with the check box ticked the run shows no
    // box of the server's, never dropping the line's entry nor its count. A
    // key met stored (another workstation's link, whose row the run then
    // cannot find here) is no box in either mode: it is the record's own
    // word, not a failure of the database.
    void silencioso_data()
    {
        QTest::addColumn<bool>("silencioso");
        QTest::addColumn<QString>("error"); // the trigger's SIGNAL
        QTest::addColumn<int>("cajas");     // the server's boxes
        const QString dup = QStringLiteral("SQLSTATE '23000' SET MYSQL_ERRNO = 1062, MESSAGE_TEXT = 'Duplicate entry'");
        const QString otro = QStringLiteral("SQLSTATE '45000' SET MESSAGE_TEXT = 'Fallo del servidor'");
        QTest::newRow("con caja, clave repetida") << false << dup << 0;
        QTest::newRow("silencioso, clave repetida") << true << dup << 0;
        QTest::newRow("con caja, otra falla") << false << otro << 1;
        QTest::newRow("silencioso, otra falla") << true << otro << 0;
    }
    void silencioso()
    {
        QFETCH(bool, silencioso);
        QFETCH(QString, error);
        QFETCH(int, cajas);
        QCOMPARE(Correr(Base().texto()), CorridaEmulacion::Fin::Normal);
        // Another workstation adds the link between the check and the write.
        m_con->Ejecutar(QStringLiteral("CREATE TRIGGER t_dup BEFORE INSERT ON REL_MODULOSXPRESTADOR FOR EACH ROW "
                                       "BEGIN IF NEW.ID_MODULO_NOMEN = 9 THEN SIGNAL ") +
                        error + QStringLiteral("; END IF; END"));
        Fichero f;
        f.sec("CABECERA", {Cabecera()}).sec("PROFESIONAL", {LineaProf("5555")}).sec("PRESTADOR", {"a;b"});
        f.lineas << "X";
        f.sec("PRESTADOR_X", {LineaPrest(Cuit("2099999998"), "9", "Z")});
        f.sec("REL_MODULOSXPRESTADOR", {Campos(6, {{1, kCuitInd}, {4, "9"}}), Campos(6, {{1, kCuitInd}, {4, "8"}})});
        m_guion->limpiar();
        QCOMPARE(Correr(f.texto(), false, silencioso), CorridaEmulacion::Fin::Normal);
        m_con->Ejecutar(QStringLiteral("DROP TRIGGER t_dup"));
        QCOMPARE(Cuenta("REL_MODULOSXPRESTADOR"), 1);
        QCOMPARE(m_guion->cantidad(), cajas + 1);
        const QString dup = Campos(6, {{1, kCuitInd}, {4, "9"}});
        QVERIFY2(prueba::TieneEntrada(m_log, QStringLiteral("[REL_MODULOSXPRESTADOR]\r\nLinea %1: Ocurrio un error ya "
                                                            "que no se pudo escribir en la DB (")
                                                 .arg(f.lineas.indexOf(dup) + 1)),
                 qPrintable(m_log));
        QCOMPARE(m_guion->ultimo().icono(), int(vbExclamation));
        QVERIFY2(m_guion->ultimo().texto.startsWith(QStringLiteral("El proceso de Importacion ha finalizado, pero ") +
                                                    TextoNoGrabadas(m_noGrabadas) + kCrLf),
                 qPrintable(m_guion->ultimo().texto));
        // The header line left alone in its section, the section no stage
        // reads and the refused link.
        QVERIFY(m_noGrabadas >= 1);
        for (const Mensaje &m : m_guion->mostrados())
            QVERIFY2(!m.texto.contains(QLatin1String("No puede eliminar este Item")), qPrintable(m.texto));
    }

    void hostiles_data()
    {
        QTest::addColumn<QString>("seccion");
        QTest::addColumn<QString>("linea");
        QTest::addColumn<QString>("consulta");
        QTest::addColumn<QString>("esperado"); // the stored value, or the log entry's start
        const QString h = QStringLiteral("x' OR '1'='1 %¤\\\"");
        const QString largo(10000, QLatin1Char('a'));
        QTest::newRow("red") << "RED" << LineaRed(kCuitRed2, "R2").replace("Red de prueba", h)
                             << "SELECT DESCRIPCION FROM RED WHERE ABREVIATURA = 'R2'" << h;
        QTest::newRow("red largo") << "RED" << LineaRed(kCuitRed2, largo) << ""
                                   << "[RED]\r\nSe encontraron campos con desbordamiento!";
        QTest::newRow("boca") << "BOCA_ATENCION" << Campos(12, {{1, kCuitInd}, {4, "3"}, {5, "1"}, {6, h}, {7, "1"}})
                              << "SELECT D_CALLE FROM BOCA_ATENCION" << h;
        QTest::newRow("cuit hostil") << "REL_PROFESIONALESXPRESTADOR" << Campos(6, {{1, "' OR '1'='1"}, {2, "1111"}})
                                     << ""
                                     << "[REL_PROFESIONALESXPRESTADOR]\r\nNo se ha encontrado el CUIT";
        QTest::newRow("beneficio") << "BENEFICIO" << LineaBen("600000000007", "1", h.left(30))
                                   << "SELECT denominacion_beneficio FROM BENEFICIO WHERE id_beneficio = '600000000007'"
                                   << h.left(30);
        QTest::newRow("afiliado") << "AFILIADO" << LineaAfi("600000000001", "00", "77", "M", h)
                                  << "SELECT apellido_nombre FROM PERSONA WHERE nro_documento = 77" << h;
        QTest::newRow("afiliado largo") << "AFILIADO" << LineaAfi("600000000001", "00", "77", "M", largo) << ""
                                        << "[AFILIADO]\r\nProblema con Longitud de Campos en: ";
        QTest::newRow("parentesco hostil") << "AFILIADO" << LineaAfi("600000000001", "' OR '1'='1", "77") << ""
                                           << "[AFILIADO]\r\nProblema con Longitud de Campos en: ";
    }
    void hostiles()
    {
        QFETCH(QString, seccion);
        QFETCH(QString, linea);
        QFETCH(QString, consulta);
        QFETCH(QString, esperado);
        Fichero f = Base();
        if (seccion == QLatin1String("RED"))
            f.lineas[f.lineas.indexOf("RED") + 1] += kCrLf + linea;
        else
            f.sec("BENEFICIO", {LineaBen("600000000001")});
        if (seccion != QLatin1String("RED") && seccion != QLatin1String("BENEFICIO"))
            f.sec(seccion, {linea});
        else if (seccion == QLatin1String("BENEFICIO"))
            f.lineas << linea;
        QCOMPARE(Correr(f.texto()), CorridaEmulacion::Fin::Normal);
        if (consulta.isEmpty())
            QVERIFY2(prueba::TieneEntrada(m_log, esperado), qPrintable(m_log));
        else
            QCOMPARE(Uno(consulta), esperado);
        QCOMPARE(Cuenta("PRESTADOR"), 3);
    }

    void errorInesperado()
    {
        // The run's connection is lost at the box of a failed write: the run
        // ends through its error handler, with what it committed kept.
        QCOMPARE(Correr(Base().texto()), CorridaEmulacion::Fin::Normal);
        m_con->Ejecutar(QStringLiteral(
            "CREATE TRIGGER t_falla BEFORE INSERT ON REL_MODULOSXPRESTADOR FOR EACH ROW "
            "BEGIN IF NEW.ID_MODULO_NOMEN = 9 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla'; END IF; END"));
        Fichero f;
        f.sec("CABECERA", {Cabecera()}).sec("PROFESIONAL", {LineaProf("6666")}).sec("PRESTADOR", {"a;b"});
        f.lineas << "X";
        f.sec("PRESTADOR_X", {LineaPrest(Cuit("2099999998"), "9", "Z")});
        f.sec("REL_MODULOSXPRESTADOR", {Campos(6, {{1, kCuitInd}, {4, "9"}})});
        f.sec("AFILIADO", {LineaAfi("600000000001", "00", "1")});
        m_guion->limpiar();
        m_guion->alMostrar = [this](const Mensaje &) {
            m_guion->alMostrar = nullptr;
            const QString id = Uno(QStringLiteral(
                "SELECT ID FROM information_schema.PROCESSLIST WHERE DB = DATABASE() AND ID <> CONNECTION_ID() "
                "ORDER BY ID DESC LIMIT 1"));
            m_con->Ejecutar(QStringLiteral("KILL ") + QString::number(id.toLongLong()));
        };
        const auto fin = Correr(f.texto());
        m_con->Ejecutar(QStringLiteral("DROP TRIGGER t_falla"));
        QCOMPARE(fin, CorridaEmulacion::Fin::Error);
        QVERIFY2(prueba::TieneEntrada(m_log, "[ERROR GENERAL]\r\nSe ha producido un fallo GENERAL en la operacion! "),
                 qPrintable(m_log));
        QVERIFY(prueba::TieneEntrada(m_log, "[ERROR GENERAL]\r\n*** EOF ***"));
        QCOMPARE(Cuenta("PROFESIONAL"), 2);
        QCOMPARE(m_guion->cantidad(), 2); // the write's box and the error box
    }

    // A double quote that nothing closes: its line is refused and logged where
    // it stands, the rest of the file is imported, and the end box says that
    // lines were not read.
    void comillaSinCerrar_data()
    {
        QTest::addColumn<bool>("legado");
        QTest::addColumn<QString>("fin");
        QTest::newRow("emulacion") << false
                                   << "El proceso de Importacion ha finalizado, pero %1\r\n"
                                      "Para conocer mas detalles de la EMULACION";
        QTest::newRow("legado") << true
                                << "El proceso de Importacion FoxPro ha finalizado, pero %1\r\n"
                                   "Para conocer mas detalles puede revisar el archivo de LOG:";
    }
    void comillaSinCerrar()
    {
        QFETCH(bool, legado);
        QFETCH(QString, fin);
        Fichero f = Base();
        const QString rota = QLatin1Char('"') + LineaBen("600000000001");
        f.sec("BENEFICIO", {rota, LineaBen("600000000002")});
        f.sec("AFILIADO", {LineaAfi("600000000002", "00", "5")});
        const qsizetype numero = f.lineas.indexOf(rota) + 1;
        QCOMPARE(Correr(f.texto(), legado), CorridaEmulacion::Fin::Normal);
        QVERIFY2(
            prueba::TieneEntrada(
                m_log,
                QStringLiteral("[BENEFICIO]\r\nSe encontraron comillas sin cerrar en la linea %1\r\n").arg(numero) +
                    rota + kCrLf),
            qPrintable(m_log));
        QCOMPARE(Uno("SELECT GROUP_CONCAT(id_beneficio) FROM BENEFICIO"), QStringLiteral("600000000002"));
        QCOMPARE(Cuenta("AFILIADO"), 1);
        QVERIFY2(m_guion->ultimo().texto.startsWith(fin.arg("1 linea del archivo no se grabo")),
                 qPrintable(m_guion->ultimo().texto));
        QCOMPARE(m_guion->ultimo().icono(), int(vbExclamation));
    }

    // A record line with one field too few and one with a field too many
    // among good ones: each is refused and logged under its section in line
    // order, the good lines are imported, and the end box says that lines
    // were not read.
    void camposIncorrectos_data() { comillaSinCerrar_data(); }
    void camposIncorrectos()
    {
        QFETCH(bool, legado);
        QFETCH(QString, fin);
        Fichero f = Base();
        const QString corta = LineaBen("600000000001").section(QLatin1Char(';'), 0, -2);
        const QString larga = LineaBen("600000000003") + QStringLiteral(";X");
        f.sec("BENEFICIO",
              {LineaBen("600000000002"), corta, LineaBen("600000000004"), larga, LineaBen("600000000005")});
        const qsizetype nCorta = f.lineas.indexOf(corta) + 1;
        const qsizetype nLarga = f.lineas.indexOf(larga) + 1;
        QCOMPARE(Correr(f.texto(), legado), CorridaEmulacion::Fin::Normal);
        const QString esperado =
            QStringLiteral("[BENEFICIO]\r\nCantidad de campos incorrecta en la linea %1\r\n").arg(nCorta) + corta +
            kCrLf;
        const QString esperado2 =
            QStringLiteral("[BENEFICIO]\r\nCantidad de campos incorrecta en la linea %1\r\n").arg(nLarga) + larga +
            kCrLf;
        QVERIFY2(prueba::TieneEntrada(m_log, esperado), qPrintable(m_log));
        QVERIFY2(prueba::PosicionEntrada(m_log, esperado2) > prueba::PosicionEntrada(m_log, esperado),
                 qPrintable(m_log));
        QCOMPARE(prueba::CuentaEntradas(m_log, QStringLiteral("Cantidad de campos incorrecta")), 2);
        QCOMPARE(Uno("SELECT GROUP_CONCAT(id_beneficio ORDER BY id_beneficio) FROM BENEFICIO"),
                 QStringLiteral("600000000002,600000000004,600000000005"));
        QVERIFY2(m_guion->ultimo().texto.startsWith(fin.arg("2 lineas del archivo no se grabaron")),
                 qPrintable(m_guion->ultimo().texto));
        QCOMPARE(m_guion->ultimo().icono(), int(vbExclamation));
    }

    // A comma inside a field, first, middle or last, quoted or not: the
    // field keeps it, the section's later lines are read, and the run ends
    // with the plain box. A line whose pieces are no record is refused at
    // its line, and the lines after it are still the section's.
    void comaEnCampo_data()
    {
        QTest::addColumn<QString>("seccion");
        QTest::addColumn<QString>("linea");
        QTest::addColumn<QString>("consulta");
        QTest::addColumn<QString>("esperado"); // the stored value; empty: the line is refused
        const auto con = [](QString linea, int campo, const QString &valor) {
            QStringList c = linea.split(QLatin1Char(';'));
            c[campo] = valor;
            return c.join(QLatin1Char(';'));
        };
        const QString afi = LineaAfi("600000000001", "00", "100");
        const QString boca = Campos(12, {{1, kCuitInd}, {4, "3"}, {5, "1"}, {6, "Calle"}, {7, "1"}});
        const struct {
            const char *nombre;
            QString seccion, linea, consulta, esperado;
        } casos[] = {
            {"primer campo", "AFILIADO", con(afi, 0, "PEREZ, MARIA"),
             "SELECT apellido_nombre FROM PERSONA WHERE nro_documento = 100", "PEREZ, MARIA"},
            {"campo del medio", "AFILIADO", con(afi, 6, "Belgrano 12, 2do B"),
             "SELECT calle FROM PERSONA WHERE nro_documento = 100", "Belgrano 12, 2do B"},
            {"ultimo campo", "BOCA_ATENCION", con(boca, 11, "4444, int 12"), "SELECT D_TELEFONO FROM BOCA_ATENCION",
             "4444, int 12"},
            {"varias comas", "AFILIADO", con(con(afi, 0, "PEREZ, MARIA, DEL"), 6, ",Belgrano,"),
             "SELECT CONCAT(apellido_nombre, '|', calle) FROM PERSONA WHERE nro_documento = 100",
             "PEREZ, MARIA, DEL|,Belgrano,"},
        };
        for (const auto &c : casos) {
            QTest::newRow(c.nombre) << c.seccion << c.linea << c.consulta << c.esperado;
            QTest::newRow(qPrintable(QStringLiteral("%1 entre comillas").arg(QLatin1String(c.nombre))))
                << c.seccion << QLatin1Char('"') + c.linea + QLatin1Char('"') << c.consulta << c.esperado;
        }
        // A comma after a whole record ends the item, as the items are cut:
        // it is no part of the last field.
        QTest::newRow("coma al final") << "AFILIADO" << afi + ", "
                                       << "SELECT COUNT(*) FROM AFILIADO WHERE codigo_baja IS NULL"
                                       << "2";
        // A comma before a quoted word inside a field: the field keeps both.
        QTest::newRow("coma y palabra entre comillas")
            << "AFILIADO" << con(afi, 0, "PEREZ, \"TITO\" JUAN")
            << "SELECT apellido_nombre FROM PERSONA WHERE nro_documento = 100"
            << "PEREZ, \"TITO\" JUAN";
        // The same in a record's last field: what the quotes hold is no record.
        QTest::newRow("ultimo campo con palabra entre comillas")
            << "BOCA_ATENCION" << con(boca, 11, "4444, \"int\" 12") << "SELECT D_TELEFONO FROM BOCA_ATENCION"
            << "4444, \"int\" 12";
        QTest::newRow("piezas que no son registro")
            << "AFILIADO" << con(afi, 0, "PEREZ, MARIA").section(';', 0, -2)
            << "SELECT COUNT(*) FROM PERSONA WHERE nro_documento = 100" << QString();
    }
    void comaEnCampo()
    {
        QFETCH(QString, seccion);
        QFETCH(QString, linea);
        QFETCH(QString, consulta);
        QFETCH(QString, esperado);
        Fichero f = Base();
        f.sec("BENEFICIO", {LineaBen("600000000001")});
        f.sec(seccion, {linea, seccion == QLatin1String("AFILIADO")
                                   ? LineaAfi("600000000001", "01", "101")
                                   : Campos(12, {{1, kCuitInd}, {4, "4"}, {5, "1"}, {6, "Calle"}, {7, "1"}})});
        QCOMPARE(Correr(f.texto()), CorridaEmulacion::Fin::Normal);
        // The line after it was read as the section's.
        QCOMPARE(Cuenta(seccion), 2 - int(esperado.isEmpty()));
        if (esperado.isEmpty()) {
            QCOMPARE(Uno(consulta), QStringLiteral("0"));
            QVERIFY2(prueba::TieneEntrada(
                         m_log, QStringLiteral("[AFILIADO]\r\nCantidad de campos incorrecta en la linea %1\r\n")
                                        .arg(f.lineas.indexOf(linea) + 1) +
                                    linea + kCrLf),
                     qPrintable(m_log));
            QCOMPARE(m_guion->ultimo().icono(), int(vbExclamation));
            return;
        }
        QCOMPARE(Uno(consulta), esperado);
        QVERIFY2(!m_log.contains(QLatin1Char('[')), qPrintable(m_log));
        QVERIFY2(m_guion->ultimo().texto.startsWith("El proceso de Importacion ha finalizado\r\n"),
                 qPrintable(m_guion->ultimo().texto));
        QCOMPARE(m_guion->ultimo().icono(), int(vbInformation));
    }

    // Lines no stage reads: what the stages read is kept, and every other
    // line is named in the log at its number, with the reason, and the end
    // box warns; it counts the records, not the name lines that hold no data. The rows of every table are those of the lines read.
    void lineasSinLeer_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("entradas"); // the log's entries after the header lines, in order
        QTest::addColumn<QString>("filas");        // BENEFICIO|PERSONA|AFILIADO|REL_MODULOSXPRESTADOR
        QTest::addColumn<int>("noGrabadas");       // the lines the end box counts
        const QString a1 = LineaAfi("600000000001", "00", "100");
        const QString a2 = LineaAfi("600000000001", "01", "101");
        const QString desconocida =
            QStringLiteral(" no es el nombre de ninguna seccion que se lea (los nombres van exactos y en mayusculas)");
        CasoSinLeer(
            "seccion en minusculas", {"afiliado", a1, a2},
            [&](int n) {
                return QStringList{
                    EntradaDeLog("afiliado", QStringLiteral("Lineas %1 a %2 no leidas: \"afiliado\"").arg(n).arg(n + 2) +
                                            desconocida + kCrLf + "afiliado\r\n" + a1 + kCrLf + a2)};
            },
            "1|0|0|1", 2);
        CasoSinLeer(
            "seccion mal escrita", {"AFILIADOS", a1},
            [&](int n) {
                return QStringList{
                    EntradaDeLog("AFILIADOS", QStringLiteral("Lineas %1 a %2 no leidas: \"AFILIADOS\"").arg(n).arg(n + 1) +
                                             desconocida + kCrLf + "AFILIADOS\r\n" + a1)};
            },
            "1|0|0|1", 1);
        CasoSinLeer(
            "seccion seguida de NUL", {QStringLiteral("AFILIADO") + QChar(0), a1},
            [&](int n) {
                return QStringList{
                    EntradaDeLog("BENEFICIO",
                            QStringLiteral("Se encontro el caracter de control NUL (código 0) en la linea %1\r\n"
                                           "AFILIADO<NUL>")
                                .arg(n)),
                    EntradaDeLog("BENEFICIO",
                            QStringLiteral("Cantidad de campos incorrecta en la linea %1\r\n").arg(n + 1) + a1)};
            },
            "1|0|0|1", 2);
        for (const QString &vacia : {QStringLiteral("\"\""), QStringLiteral(","), QStringLiteral(" \"\" , ")})
            CasoSinLeer(
                qPrintable("linea " + vacia), {"AFILIADO", a1, vacia, a2},
                [&, vacia](int n) {
                    return QStringList{
                        EntradaDeLog("AFILIADO", QStringLiteral("La linea %1 no tiene datos\r\n").arg(n + 2) + vacia)};
                },
                "1|2|2|1", 1);
        CasoSinLeer(
            "linea NUL", {"AFILIADO", a1, QString(QChar(0)), a2},
            [&](int n) {
                return QStringList{
                    EntradaDeLog("AFILIADO",
                            QStringLiteral("Se encontro el caracter de control NUL (código 0) en la linea %1\r\n<NUL>")
                                .arg(n + 2))};
            },
            "1|2|2|1", 1);
        CasoSinLeer(
            "NUL en un campo",
            {"AFILIADO", QString(a1).replace("Gomez Ana", QStringLiteral("Gomez") + QChar(0) + "Ana"), a2},
            [&](int n) {
                return QStringList{
                    EntradaDeLog("AFILIADO", QStringLiteral("Se encontro el caracter de control NUL (código 0) "
                                                       "en el campo [0] de la linea %1\r\n")
                                                .arg(n + 1) +
                                            QString(a1).replace("Gomez Ana", "Gomez<NUL>Ana"))};
            },
            "1|1|1|1", 1);
        CasoSinLeer(
            "control en un campo", {"AFILIADO", QString(a1).replace(";100;", QStringLiteral(";10\f0;")), a2},
            [&](int n) {
                return QStringList{EntradaDeLog("AFILIADO", QStringLiteral("Se encontro el caracter de control código 12 "
                                                                      "en el campo [2] de la linea %1\r\n")
                                                               .arg(n + 1) +
                                                           QString(a1).replace(";100;", ";10<código 12>0;"))};
            },
            "1|1|1|1", 1);
        // A good record before an unclosed quote on its line: nothing of the
        // refused line is stored, the good record neither.
        CasoSinLeer(
            "registro y comilla sin cerrar", {"AFILIADO", a1 + ",\"" + a2},
            [&](int n) {
                return QStringList{EntradaDeLog(
                    "AFILIADO", QStringLiteral("Se encontraron comillas sin cerrar en la linea %1\r\n").arg(n + 1) +
                                    a1 + ",\"" + a2)};
            },
            "1|0|0|1", 1);
        // Text after the closing quote on its line: the line is refused, not
        // taken for a section name, and the lines after it are the section's.
        const QList<QPair<QString, QString>> malas{{"campo entre comillas", "\"Gomez, Ana\";" + a1.section(';', 1)},
                                                   {"letra", "\"" + a1 + "\"x"},
                                                   {"NUL", "\"" + a1 + "\"" + QChar(0)}};
        for (const auto &[nombre, mala] : malas)
            CasoSinLeer(
                qPrintable("texto tras las comillas: " + nombre), {"AFILIADO", mala, a2},
                [&, mala](int n) {
                    return QStringList{
                        EntradaDeLog("AFILIADO", QStringLiteral("Hay texto despues de las comillas que cierran "
                                                           "el registro en la linea %1\r\n")
                                                    .arg(n + 1) +
                                                QString(mala).replace(QChar(0), "<NUL>"))};
                },
                "1|1|1|1", 1);
        CasoSinLeer(
            "segunda seccion AFILIADO", {"AFILIADO", a1, "AFILIADO", a2},
            [&](int n) {
                return QStringList{
                    EntradaDeLog("AFILIADO", QStringLiteral("Lineas %1 a %2 no leidas: la seccion AFILIADO ya "
                                                       "empezo en la linea %3: solo se lee la primera\r\n")
                                                .arg(n + 2)
                                                .arg(n + 3)
                                                .arg(n) +
                                            "AFILIADO\r\n" + a2)};
            },
            "1|1|1|1", 1);
        // A line of megabytes without ";" names a section: named by its start.
        const QString larga(300000, QLatin1Char('A'));
        CasoSinLeer(
            "linea larga sin punto y coma", {"AFILIADO", a1, larga, a2},
            [&](int n) {
                const QString inicio = larga.left(60) + "...";
                return QStringList{EntradaDeLog(
                    inicio, QStringLiteral("Lineas %1 a %2 no leidas: \"").arg(n + 2).arg(n + 3) + inicio + "\"" +
                                desconocida + kCrLf + larga.left(1000) + "... (300000 caracteres)\r\n" + a2)};
            },
            "1|1|1|1", 1);
        CasoSinLeer(
            "seccion X y segunda BENEFICIO", {"X", a1, "BENEFICIO", LineaBen("600000000002")},
            [&](int n) {
                return QStringList{
                    EntradaDeLog("X", QStringLiteral("Lineas %1 a %2 no leidas: \"X\"").arg(n).arg(n + 1) + desconocida +
                                     kCrLf + "X\r\n" + a1),
                    EntradaDeLog("BENEFICIO",
                            QStringLiteral("Lineas %1 a %2 no leidas: la seccion BENEFICIO ya empezo en la linea "
                                           "%3: solo se lee la primera\r\nBENEFICIO\r\n")
                                    .arg(n + 2)
                                    .arg(n + 3)
                                    .arg(n - 2) +
                                LineaBen("600000000002"))};
            },
            "1|0|0|1", 2);
    }
    void lineasSinLeer()
    {
        QFETCH(QString, texto);
        QFETCH(QStringList, entradas);
        QFETCH(QString, filas);
        QFETCH(int, noGrabadas);
        {
            QCOMPARE(Correr(texto), CorridaEmulacion::Fin::Normal);
            const QString linea = QString(52, QLatin1Char('*')) + kCrLf;
            const QString cuerpo = m_log.mid(m_log.indexOf(linea) + linea.size());
            QCOMPARE(cuerpo, entradas.join(kCrLf) + kCrLf);
            QCOMPARE(Uno("SELECT CONCAT_WS('|', (SELECT COUNT(*) FROM BENEFICIO), (SELECT COUNT(*) FROM PERSONA), "
                         "(SELECT COUNT(*) FROM AFILIADO), (SELECT COUNT(*) FROM REL_MODULOSXPRESTADOR))"),
                     filas);
            QCOMPARE(Uno("SELECT CONCAT_WS('|', (SELECT COUNT(*) FROM CUIT), (SELECT COUNT(*) FROM RED), "
                         "(SELECT COUNT(*) FROM PROFESIONAL), (SELECT COUNT(*) FROM PRESTADOR))"),
                     QStringLiteral("3|1|1|3"));
            QVERIFY2(m_guion->ultimo().texto.contains(QStringLiteral(", pero %1\r\n").arg(TextoNoGrabadas(noGrabadas))),
                     qPrintable(m_guion->ultimo().texto));
            QCOMPARE(m_guion->ultimo().icono(), int(vbExclamation));
        }
    }

    // The sections a provider's file carries that no stage reads (the
    // subtype rows of the providers, the persons, the services marker) lose
    // nothing: their lines get a note in the log and the end box is the
    // plain one. Lines of the sections read are all stored.
    void seccionesQueNoSeLeen()
    {
        Fichero f = Base();
        const int prestador = int(f.lineas.size()) + 1;
        f.sec("PRESTADOR_INDIVIDUAL", {";" + kCuitInd + ";1111;15;22;40"});
        f.sec("PRESTADOR_INSTITUCION", {";" + kCuitIns + ";;16;23;CLINICA;Calle;1;;;;"});
        f.sec("PRESTADOR_RED", {kCuitRed + ";" + kCuitRed + ";;17;1"});
        f.sec("BENEFICIO", {LineaBen("600000000001")});
        const int persona = int(f.lineas.size()) + 1;
        f.sec("AFILIADO", {LineaAfi("600000000001", "00", "100")});
        f.sec("PERSONA", {";;;1;Gomez Ana;DNI;100"});
        f.sec("PRESTACIONES", {});
        f.sec("REL_MODULOSXPRESTADOR", {Campos(6, {{1, kCuitInd}, {4, "5"}})});
        QCOMPARE(Correr(f.texto()), CorridaEmulacion::Fin::Normal);
        QCOMPARE(
            Uno("SELECT CONCAT_WS('|', (SELECT COUNT(*) FROM PRESTADOR), (SELECT COUNT(*) FROM PRESTADOR_INDIVIDUAL), "
                "(SELECT COUNT(*) FROM PRESTADOR_INSTITUCION), (SELECT COUNT(*) FROM PRESTADOR_RED), "
                "(SELECT COUNT(*) FROM PERSONA), (SELECT COUNT(*) FROM AFILIADO), "
                "(SELECT COUNT(*) FROM REL_MODULOSXPRESTADOR))"),
            QStringLiteral("3|1|1|1|1|1|1"));
        const QString nota = QStringLiteral("[%1]\r\nLineas %2 a %3: la seccion %1 no la lee esta importacion; "
                                            "sus datos no se importan de aqui\r\n");
        const QString linea = QString(52, QLatin1Char('*')) + kCrLf;
        QCOMPARE(m_log.mid(m_log.indexOf(linea) + linea.size()),
                 nota.arg("PRESTADOR_INDIVIDUAL").arg(prestador).arg(prestador + 1) + f.lineas.at(prestador - 1) +
                     kCrLf + f.lineas.at(prestador) + kCrLf +
                     nota.arg("PRESTADOR_INSTITUCION").arg(prestador + 2).arg(prestador + 3) +
                     f.lineas.at(prestador + 1) + kCrLf + f.lineas.at(prestador + 2) + kCrLf +
                     nota.arg("PRESTADOR_RED").arg(prestador + 4).arg(prestador + 5) + f.lineas.at(prestador + 3) +
                     kCrLf + f.lineas.at(prestador + 4) + kCrLf +
                     nota.arg("PERSONA").arg(persona + 2).arg(persona + 3) + "PERSONA\r\n" + f.lineas.at(persona + 2) +
                     kCrLf +
                     QStringLiteral("[PRESTACIONES]\r\nLinea %1: la seccion PRESTACIONES no la lee esta importacion; "
                                    "sus datos no se importan de aqui\r\nPRESTACIONES\r\n")
                         .arg(persona + 4));
        QVERIFY2(m_guion->ultimo().texto.startsWith("El proceso de Importacion ha finalizado\r\n"),
                 qPrintable(m_guion->ultimo().texto));
        QCOMPARE(m_guion->ultimo().icono(), int(vbInformation));
    }

    // A file saved in UTF-8 is refused before anything is written: no row,
    // no log, and the box says why.
    void archivoUtf8()
    {
        Fichero f = Base();
        f.sec("BENEFICIO", {LineaBen("600000000001")});
        f.sec("AFILIADO", {LineaAfi("600000000001", "00", "100", "M", QStringLiteral("PÉREZ ÑANDÚ"))});
        QFile archivo(Ruta());
        QVERIFY(archivo.open(QIODevice::WriteOnly | QIODevice::Truncate));
        archivo.write(f.texto().toUtf8());
        archivo.close();
        QCOMPARE(Correr(Ruta(), false, false, false), CorridaEmulacion::Fin::Suspendida);
        QCOMPARE(m_guion->textos(), (QStringList{MensajeArchivoNoWindows1252(Ruta()),
                                                 "Uno o mas datos leidos en el archivo a importar no es valido!\r\nEl "
                                                 "proceso ha sido suspendido!"}));
        QCOMPARE(Cuenta("CUIT") + Cuenta("PRESTADOR") + Cuenta("BENEFICIO") + Cuenta("PERSONA"), 0);
        QVERIFY(
            QDir(QDir(m_base->carpetaPrograma()).filePath(QStringLiteral("ErrLog"))).entryList(QDir::Files).isEmpty());
        // The same names in windows-1252 import.
        QCOMPARE(Correr(f.texto()), CorridaEmulacion::Fin::Normal);
        QCOMPARE(Uno("SELECT apellido_nombre FROM PERSONA"), QStringLiteral("PÉREZ ÑANDÚ"));
    }

    // A new key past its column's range ends the run through the error
    // handler; the keys before it are stored, no key is wrapped. The entry
    // names the line the run stopped at: the second network (line 5), the
    // second professional (8), the second provider (12), the second
    // beneficiary (18).
    void clavePasaElRango_data()
    {
        QTest::addColumn<QString>("sembrar");
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<QString>("columna");
        QTest::addColumn<int>("fin");
        QTest::addColumn<QString>("entrada");
        // The network and professional stages end the run through their own
        // error path, naming the cause in the entry and the box as the others do.
        QTest::newRow("cuit") << "INSERT INTO CUIT (C_CUIT, D_NRO_CUIT) VALUES (2147483646, 'x')"
                              << "CUIT"
                              << "c_cuit" << int(CorridaEmulacion::Fin::Suspendida)
                              << "[ERROR GENERAL EXITF]\r\nLinea 5: Se ha producido un error en la EMULACION";
        QTest::newRow("profesional")
            << "INSERT INTO PROFESIONAL (C_PROFESIONAL, N_MATRICULA_NAC) VALUES (2147483646, 9)"
            << "PROFESIONAL"
            << "c_profesional" << int(CorridaEmulacion::Fin::Suspendida)
            << "[ERROR GENERAL en PROFESIONAL]\r\nLinea 8: Se ha producido un error en la EMULACION";
        QTest::newRow("prestador") << "INSERT INTO PRESTADOR (C_PRESTADOR, N_TIPO_PRESTADOR) VALUES (2147483646, 1)"
                                   << "PRESTADOR"
                                   << "c_prestador" << int(CorridaEmulacion::Fin::Error)
                                   << "[ERROR GENERAL]\r\nLinea 12: Se ha producido un fallo GENERAL en la operacion! ";
        QTest::newRow("persona") << "INSERT INTO PERSONA (id_persona) VALUES (2147483646)"
                                 << "PERSONA"
                                 << "id_persona" << int(CorridaEmulacion::Fin::Error)
                                 << "[ERROR GENERAL]\r\nLinea 18: Se ha producido un fallo GENERAL en la operacion! ";
    }
    void clavePasaElRango()
    {
        QFETCH(QString, sembrar);
        QFETCH(QString, tabla);
        QFETCH(QString, columna);
        QFETCH(int, fin);
        QFETCH(QString, entrada);
        Fichero f = Base();
        f.lineas.insert(f.lineas.indexOf("RED") + 2, LineaRed(kCuitRed2, "RED2"));
        f.lineas.insert(f.lineas.indexOf("PROFESIONAL") + 1, LineaProf("2222"));
        f.lineas.insert(f.lineas.indexOf("PROFESIONAL") + 1, LineaProf("3333"));
        f.sec("BENEFICIO", {LineaBen("600000000001")});
        f.sec("AFILIADO", {LineaAfi("600000000001", "00", "100"), LineaAfi("600000000001", "01", "101")});
        for (const bool optimista : {true, false}) {
            Limpiar();
            QVERIFY(m_base->ejecutarSql(sembrar));
            m_optimista = optimista;
            const auto resultado = Correr(f.texto());
            m_optimista = true;
            QCOMPARE(int(resultado), fin);
            QCOMPARE(
                Uno(QStringLiteral("SELECT CONCAT(MIN(%1), '/', MAX(%1), '/', COUNT(*)) FROM %2").arg(columna, tabla)),
                QStringLiteral("2147483646/2147483647/2"));
            QVERIFY2(m_log.contains(entrada), qPrintable(m_log));
            // The cause is logged and shown, whichever stage met it.
            QVERIFY2(m_log.contains(QStringLiteral("Desbordamiento: la clave siguiente a 2147483647 de ") + tabla),
                     qPrintable(m_log));
            const QStringList cajas = m_guion->textos();
            QVERIFY2(
                std::any_of(cajas.cbegin(), cajas.cend(),
                            [](const QString &t) { return t.contains(QStringLiteral("pasa el rango de la columna")); }),
                qPrintable(cajas.join('|')));
        }
    }

    // The run's connection is lost while the professional stage works: the
    // run ends through the stage's suspension, its entry and its box naming
    // the cause, not only that a datum was not valid.
    void conexionPerdida()
    {
        Fichero f = Base();
        const auto perdida = AlLlegar(QStringLiteral("Profesionales"), 1, [this] {
            const QString id = Uno(QStringLiteral(
                "SELECT ID FROM information_schema.PROCESSLIST WHERE DB = DATABASE() AND ID <> CONNECTION_ID() "
                "ORDER BY ID DESC LIMIT 1"));
            m_con->Ejecutar(QStringLiteral("KILL ") + QString::number(id.toLongLong()));
        });
        const auto fin = Correr(f.texto());
        m_vista = {};
        QVERIFY(*perdida);
        QCOMPARE(fin, CorridaEmulacion::Fin::Suspendida);
        const qsizetype entrada = m_log.indexOf(
            QStringLiteral("[ERROR GENERAL en PROFESIONAL]\r\nLinea %1: Se ha producido un error en la EMULACION")
                .arg(f.lineas.indexOf(LineaProf("1111")) + 1));
        QVERIFY2(entrada >= 0, qPrintable(m_log));
        QVERIFY2(m_log.indexOf(QStringLiteral("---[MariaDB "), entrada) > entrada, qPrintable(m_log));
        const QString caja = m_guion->textos().value(m_guion->cantidad() - 2);
        QVERIFY2(caja.startsWith(QStringLiteral("Uno o mas datos leidos en el archivo a importar no es valido!")) &&
                     caja.contains(QStringLiteral("[MariaDB ")),
                 qPrintable(m_guion->textos().join('|')));
        QCOMPARE(Cuenta("PRESTADOR"), 0);
    }

    // The file is changed on disk while the run works it: the run imports the
    // file as it was when the run began, every line of it.
    void archivoCambiadoEnLaCorrida()
    {
        Fichero f = Base();
        f.sec("BENEFICIO", {LineaBen("600000000001")});
        f.sec("AFILIADO", {LineaAfi("600000000001", "00", "100", "M", "Gomez Ana"),
                           LineaAfi("600000000001", "01", "101", "F", "Diaz Eva")});
        Fichero otro = Base();
        otro.sec("AFILIADO", {LineaAfi("600000000001", "00", "200", "M", "Otro Nombre")});
        const auto cambiado =
            AlLlegar(QStringLiteral("Redes"), 1, [this, otro] { Escribir(otro.texto() + "X;Y\r\n"); });
        QCOMPARE(Correr(f.texto()), CorridaEmulacion::Fin::Normal);
        m_vista = {};
        QVERIFY(*cambiado);
        QCOMPARE(Uno("SELECT GROUP_CONCAT(CONCAT(apellido_nombre, '/', nro_documento) ORDER BY nro_documento) FROM "
                     "PERSONA"),
                 QStringLiteral("Gomez Ana/100,Diaz Eva/101"));
        const QString linea = QString(52, QLatin1Char('*')) + kCrLf;
        QCOMPARE(m_log.mid(m_log.indexOf(linea) + linea.size()), QString());
        QCOMPARE(m_guion->ultimo().icono(), int(vbInformation));
    }

    // A stray double quote before a quoted record of a later line: the
    // quote that closes it opens that record. Its line is refused as one
    // that nothing closes, and the lines after it, the quoted one too, are
    // read and imported.
    void comillaCerradaPorOtroRegistro()
    {
        Fichero f = Base();
        const QString rota = QLatin1Char('"') + LineaBen("600000000001");
        f.sec("BENEFICIO", {rota, LineaBen("600000000002"),
                            QLatin1Char('"') + LineaBen("600000000003", "1", "Jubi\r\nlacion") + QLatin1Char('"'),
                            LineaBen("600000000004")});
        const qsizetype numero = f.lineas.indexOf(rota) + 1;
        QCOMPARE(Correr(f.texto()), CorridaEmulacion::Fin::Normal);
        QVERIFY2(
            prueba::TieneEntrada(
                m_log,
                QStringLiteral("[BENEFICIO]\r\nSe encontraron comillas sin cerrar en la linea %1\r\n").arg(numero) +
                    rota + kCrLf),
            qPrintable(m_log));
        QCOMPARE(Uno("SELECT GROUP_CONCAT(id_beneficio ORDER BY id_beneficio) FROM BENEFICIO"),
                 QStringLiteral("600000000002,600000000003,600000000004"));
        QCOMPARE(Uno("SELECT denominacion_beneficio FROM BENEFICIO WHERE id_beneficio = '600000000003'"),
                 QStringLiteral("Jubi\r\nlacion"));
        QCOMPARE(m_guion->ultimo().icono(), int(vbExclamation));
    }

    // The log's disk fills while the network or the professional stage
    // rejects a line: the run ends through the suspension exit and tells the
    // user of the full disk instead of ending the program.
    void discoLleno_data()
    {
        QTest::addColumn<QString>("etapa");
        QTest::addColumn<int>("redes");
        QTest::newRow("redes") << "Redes" << 0;
        QTest::newRow("profesionales") << "Profesionales" << 1;
    }
    void discoLleno()
    {
        QFETCH(QString, etapa);
        QFETCH(int, redes);
        Fichero f = Base();
        if (etapa == QLatin1String("Redes"))
            f.lineas[f.lineas.indexOf("RED") + 1] = LineaRed(kCuitRed, QString(100, 'r'));
        else
            f.lineas[f.lineas.indexOf("PROFESIONAL") + 1] = LineaProf("1111", "Perez", "ZZZ");
        const QString log =
            QDir(m_base->carpetaPrograma()).filePath(QStringLiteral("ErrLog/EMU-IMP-04-05-2026_10-30.LOG"));
        // From the stage's first line on, every write of the log meets a full device.
        const auto lleno = AlLlegar(etapa, 1, [log] {
            QFile::remove(log);
            QVERIFY(QFile::link(QStringLiteral("/dev/full"), log));
        });
        // The full device is taken away once the user was told, before the
        // log is read back.
        m_guion->alMostrar = [log](const Mensaje &m) {
            if (m.texto.contains(QStringLiteral("Disco lleno")))
                QFile::remove(log);
        };
        const auto fin = Correr(f.texto());
        m_vista = {};
        m_guion->alMostrar = nullptr;
        QVERIFY(*lleno);
        QCOMPARE(fin, CorridaEmulacion::Fin::Suspendida);
        const QString suspendido = QStringLiteral(
            "Uno o mas datos leidos en el archivo a importar no es valido!\r\nEl proceso ha sido suspendido!");
        // The stage's box tells why; the run's suspension follows.
        const QStringList cajas = m_guion->textos();
        QVERIFY2(cajas.size() >= 2 && cajas.at(cajas.size() - 2).startsWith(suspendido) &&
                     cajas.at(cajas.size() - 2).contains(QStringLiteral("Disco lleno")),
                 qPrintable(cajas.join('|')));
        QCOMPARE(cajas.last(), suspendido);
        QCOMPARE(Cuenta("RED"), redes);
        QCOMPARE(Cuenta("PRESTADOR"), 0);
        QFile::remove(log);
    }

    // ---- the legacy import -----------------------------------------------------

    void legado()
    {
        Fichero f;
        f.sec("CABECERA", {Cabecera()});
        f.sec("RED", {Campos(13, {{0, " " + kCuitRed},
                                  {3, "5"},
                                  {4, "red"},
                                  {5, "desc"},
                                  {6, "123456789"},
                                  {7, "calle"},
                                  {8, "1"},
                                  {11, "9999"}})});
        f.sec("PROFESIONAL", {Campos(17, {{3, "7"},
                                          {4, "perez"},
                                          {5, "99"},
                                          {6, "1111"},
                                          {8, "DNI"},
                                          {9, "1"},
                                          {11, "c"},
                                          {12, "1"},
                                          {15, "123456789"}})});
        f.sec("PRESTADOR", {LineaPrest(kCuitInd, "1", "P1", "1111"), LineaPrest(kCuitRed, "3", "P3"),
                            LineaPrest(kCuitRed, "3", "P4"), LineaPrest(kCuitIns, "2", QString(11, '1'))});
        f.sec("REL_PROFESIONALESXPRESTADOR", {Campos(6, {{1, kCuitInd}, {2, "1111"}})});
        f.sec("BOCA_ATENCION", {Campos(12, {{1, kCuitInd}, {4, "123"}, {5, "1"}, {6, "c"}, {7, "1"}}),
                                Campos(12, {{1, kCuitInd}, {4, "12"}, {5, "1"}, {6, "c"}, {7, "1"}, {10, "9999"}})});
        f.sec("BENEFICIO",
              {LineaBen("600000000001"), LineaBen("600000000001"), LineaBen("600000000002", "1", "x", "99/99/9999")});
        f.sec("AFILIADO", {LineaAfi("600000000001", "00", "100", "f"), LineaAfi("600000000001", "01", "100"),
                           LineaAfi("600000000005", "00", "105")});
        QCOMPARE(Correr(f.texto(), true), CorridaEmulacion::Fin::Normal);
        // Four lines refused (a provider, a point of care, a benefit, a
        // person): the box warns and counts them. A benefit given again
        // with the values stored is named, not counted: nothing of it is lost.
        QCOMPARE(m_guion->ultimo().texto,
                 QStringLiteral("El proceso de Importacion FoxPro ha finalizado, pero 4 lineas del archivo no se "
                                "grabaron\r\nPara conocer mas detalles puede revisar el archivo de LOG:\r\n") +
                     m_rutaLog);
        QCOMPARE(m_guion->ultimo().icono(), int(vbExclamation));
        QCOMPARE(m_totales.last(), 10);
        QCOMPARE(Uno("SELECT ABREVIATURA FROM RED"), QStringLiteral("RED"));
        QVERIFY2(Uno("SELECT D_APELLIDOYNOMBRE FROM PROFESIONAL") == QStringLiteral("PEREZ"), qPrintable(m_log));
        // The empty CUIL showed its box.
        QVERIFY(m_guion->textos().contains("El CUIT ingresado no es valido"));
        QCOMPARE(Cuenta("PRESTADOR_RED"), 2);
        QVERIFY(prueba::TieneEntrada(m_log, "[PRESTADOR]\r\nError de Longitud de Cadena"));
        QCOMPARE(Uno("SELECT sexo FROM PERSONA WHERE nro_documento = 100"), QStringLiteral("F"));
        QCOMPARE(Uno("SELECT calle FROM PERSONA WHERE nro_documento = 100"), QStringLiteral(" CALLE "));
        QVERIFY(prueba::TieneEntrada(m_log, "[PERSONA]\r\nEsta Persona Ya existe!"));
        QVERIFY(prueba::TieneEntrada(m_log, "Ya existe un registro para el beneficio: 600000000001 y para el tipo: 1"));
        QVERIFY(prueba::TieneEntrada(m_log, "[BENEFICIO]\r\nOcurrio un error y no se pudo escribir en la DB"));
        QCOMPARE(Cuenta("PERSONA"), 2); // no look-up of BENEFICIO in the legacy import
        QCOMPARE(Uno("SELECT F_FECHA_RELACION FROM REL_PROFESIONALESXPRESTADOR"), QStringLiteral("04/05/2026"));
        QVERIFY(!QFile::exists(RutaLogAdvertencias()));
        // Points of care: a 3-character code refused, an empty floor kept empty,
        // no postcode look-up.
        QVERIFY(prueba::TieneEntrada(m_log, "[BOCA_ATENCION]\r\nError de Longitud de Cadena en:"));
        QCOMPARE(prueba::FilaComoTexto(*m_con,
                                       "SELECT C_BOCA_ATENCION, CONCAT('[', D_PISO, ']'), NPOSTAL FROM BOCA_ATENCION"),
                 QStringLiteral("12|[]|9999"));
    }
    // The legacy window stores a network's abbreviation, description,
    // street and door and a professional's name, specialty, provincial
    // licence and document type trimmed (measured so, too), in capitals;
    // every other text with its blanks.
    void legadoTextosRecortados_data()
    {
        QTest::addColumn<QString>("abreviatura");
        QTest::addColumn<QString>("red");         // the RED row, or the log's entry for the line
        QTest::addColumn<QString>("profesional"); // the PROFESIONAL row
        const QString x20(20, QLatin1Char('x'));
        QTest::newRow("blancos alrededor") << " red1 "
                                           << "RED1|DESCRIPCION UNO|CALLE|12| 1| A |1000| 4444"
                                           << "PEREZ JUAN|5|7|DNI| CALLE | 2|1000| 555";
        QTest::newRow("20 letras entre blancos")
            << "  " + x20 + " " << x20.toUpper() + "|DESCRIPCION UNO|CALLE|12| 1| A |1000| 4444"
            << "PEREZ JUAN|5|7|DNI| CALLE | 2|1000| 555";
        QTest::newRow("21 letras") << x20 + "x"
                                   << "[RED]\r\nLa abreviatura de RED tiene mas de 20 chars"
                                   << "PEREZ JUAN|5|7|DNI| CALLE | 2|1000| 555";
    }
    void legadoTextosRecortados()
    {
        QFETCH(QString, abreviatura);
        QFETCH(QString, red);
        QFETCH(QString, profesional);
        Fichero f;
        f.sec("CABECERA", {Cabecera()});
        f.sec("RED", {Campos(13, {{0, kCuitRed},
                                  {4, abreviatura},
                                  {5, "  descripcion uno "},
                                  {7, " calle "},
                                  {8, " 12 "},
                                  {9, " 1"},
                                  {10, " a "},
                                  {11, "1000"},
                                  {12, " 4444"}})});
        f.sec("PROFESIONAL", {Campos(17, {{3, "7"},
                                          {4, "  perez juan  "},
                                          {5, " 5 "},
                                          {6, "1111"},
                                          {7, " 7 "},
                                          {8, " dni "},
                                          {9, " 9"},
                                          {11, " calle "},
                                          {12, " 2"},
                                          {15, "1000"},
                                          {16, " 555"}})});
        f.sec("PRESTADOR", {LineaPrest(kCuitIns, "2", "P2")});
        QVERIFY2(Correr(f.texto(), true) == CorridaEmulacion::Fin::Normal, qPrintable(m_log));
        if (red.startsWith(QLatin1Char('[')))
            QVERIFY2(prueba::TieneEntrada(m_log, red), qPrintable(m_log));
        else
            QCOMPARE(prueba::FilaComoTexto(*m_con, "SELECT ABREVIATURA, DESCRIPCION, CALLE, PUERTA, PISO, "
                                                   "DEPARTAMENTO, NPOSTAL, TELEFONO FROM RED"),
                     red);
        QCOMPARE(Cuenta("RED"), red.startsWith(QLatin1Char('[')) ? 0 : 1);
        QCOMPARE(prueba::FilaComoTexto(*m_con, "SELECT D_APELLIDOYNOMBRE, ID_ESPECIALIDAD, N_MATRICULA_PROV, "
                                               "ID_TIPO_DOCUMENTO, D_CALLE, D_PUERTA, NPOSTAL, D_TELEFONO "
                                               "FROM PROFESIONAL"),
                 profesional);
    }
    QString RutaLogAdvertencias() const
    {
        return QDir(m_base->carpetaPrograma()).filePath("ErrLog/EMU-04-05-2026_10-30.WAR");
    }

    // ---- the window --------------------------------------------------------------

    void ventana()
    {
        QVERIFY(AbrirVentana(QStringLiteral("frmEmulacionImportacion")));
        auto &w = Formulario<frmEmulacionImportacion>();
        QVERIFY(w.cmdAceptar->isEnabled());
        QVERIFY(!w.PgBar->isVisible());
        Escribir(Base().texto());
        // The dialog opens in the exports folder however its name is spelt on disk.
        const QString exportaciones = QDir(m_base->carpetaPrograma()).filePath("Aplicacion Exportaciones");
        QVERIFY(QDir().mkpath(exportaciones));
        QString carpeta;
        const QSize tamano = w.Marco()->size();
        QSize tamanoEnCurso;
        bool ocupada = false;
        DialogoArchivo anterior;
        // A real dialog on the window while the bars show, as the user sees it.
        anterior = InstalarDialogoArchivo([&](QWidget *padre, const QString &, const QString &dir, const QString &) {
            carpeta = dir;
            QFileDialog d(padre, QString(), dir);
            QTimer::singleShot(50, &d, &QDialog::reject);
            d.exec();
            return Ruta();
        });
        m_guion->alMostrar = [&](const Mensaje &m) {
            if (m.texto.startsWith("El proceso de Importacion ha finalizado")) {
                tamanoEnCurso = w.Marco()->size();
                ocupada = !w.cmdAceptar->isEnabled();
                // While the run goes on, "Cerrar" only asks to wait.
                m_guion->alMostrar = nullptr;
                w.cmdCancelar->click();
            }
        };
        w.cmdAceptar->click();
        m_guion->alMostrar = nullptr;
        InstalarDialogoArchivo(anterior);
        QVERIFY(ocupada);
        QCOMPARE(carpeta, exportaciones);
        // Neither the bars nor a dialog opened on the window make it grow.
        QCOMPARE(tamanoEnCurso, tamano);
        QCOMPARE(w.Marco()->size(), tamano);
        QVERIFY(m_guion->textos().contains("El sistema aun esta importando datos, por favor aguarde a que termine!"));
        QCOMPARE(w.UltimoFin(), CorridaEmulacion::Fin::Normal);
        QVERIFY(w.cmdAceptar->isEnabled());
        QVERIFY(!w.PgBar->isVisible());
        QVERIFY(QFile::exists(w.RutaLog()) && QFile::exists(w.RutaAdvertencias()));
        // A cancelled dialog: its box, the suspension box, and idle again.
        anterior = InstalarDialogoArchivo(
            [](QWidget *, const QString &, const QString &, const QString &) { return QString(); });
        m_guion->limpiar();
        w.cmdAceptar->click();
        InstalarDialogoArchivo(anterior);
        QCOMPARE(m_guion->cantidad(), 2);
        QCOMPARE(w.UltimoFin(), CorridaEmulacion::Fin::Suspendida);
        QVERIFY(w.cmdAceptar->isEnabled() && w.Check1->isEnabled() && !w.Pb->isVisible());
        w.cmdCancelar->click();
        prueba::Vaciar();
    }

    void ventanaLegado()
    {
        QVERIFY(AbrirVentana(QStringLiteral("frmImportacionFP")));
        auto &w = Formulario<frmImportacionFP>();
        QVERIFY(!w.Check1);
        QCOMPARE(w.PgBar->Max(), 10);
        Escribir(Base().texto());
        auto anterior = InstalarDialogoArchivo(
            [this](QWidget *, const QString &, const QString &, const QString &) { return Ruta(); });
        w.cmdAceptar->click();
        InstalarDialogoArchivo(anterior);
        QCOMPARE(m_guion->ultimo().texto,
                 QStringLiteral("El proceso de Importacion FoxPro ha finalizado en forma Correcta!"));
        QVERIFY(w.RutaLog().contains("IMP-FOX-04-05-2026_10-30") && w.RutaAdvertencias().isEmpty());
        QCOMPARE(Cuenta("PRESTADOR"), 3);
        QVERIFY(w.cmdAceptar->isEnabled());
        w.cmdCancelar->click();
        prueba::Vaciar();
    }
};

QTEST_MAIN(TestEmulacion)
#include "test_emulacion.moc"
