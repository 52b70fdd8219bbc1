// The save runner and the key locks against the real server: concurrent saves,
// lock conflicts run again, failures reported after the rollback.

#include "core/destinopendiente.h"
#include "core/guardado.h"
#include "core/pasarela.h"
#include "core/registroleido.h"
#include "tests/support/basedeprueba.h"
#include "tests/support/guion.h"
#include "tests/support/relevo.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QQueue>
#include <QRegularExpression>
#include <QSemaphore>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QtTest>
#include <atomic>
#include <functional>
#include <optional>

using namespace vrd;
using prueba::NumeroDeError;

namespace {

// The box of a save found stored: its rows as it wrote them, or changed since.
const QString kTextoGuardados = QStringLiteral(
    "Los datos que se estaban guardando cuando se perdió la conexión con el servidor quedaron guardados.");
const QString kTextoCambiados =
    kTextoGuardados + QStringLiteral(" Después fueron modificados o eliminados desde otra estación de trabajo.");
const QString kTextoSinComprobar = kTextoGuardados + QStringLiteral(" No se pudo comprobar si después fueron "
                                                                    "modificados o eliminados desde otra estación "
                                                                    "de trabajo.");

// Boxes shown from any thread, answered with their default button (or a queued
// answer); an action may run while a box is up, as the user would be reading it.
class Cajas : public ServicioMensajes {
public:
    Cajas()
    {
        m_anterior = InstalarServicioMensajes(this);
        m_finAnterior = InstalarManejadorFin([this](int) { ++m_fines; });
    }
    ~Cajas() override
    {
        InstalarServicioMensajes(m_anterior);
        InstalarManejadorFin(std::move(m_finAnterior));
    }

    int Mostrar(const Mensaje &mensaje) override
    {
        std::function<void()> accion;
        int respuesta = mensaje.respuestaPorDefecto();
        {
            QMutexLocker cierre(&m_mutex);
            m_mostrados.append(mensaje);
            if (!m_respuestas.isEmpty())
                respuesta = m_respuestas.dequeue();
            std::swap(accion, m_accion);
        }
        if (accion)
            accion();
        return respuesta;
    }

    void responder(int respuesta) { m_respuestas.enqueue(respuesta); }
    void alMostrar(std::function<void()> accion) { m_accion = std::move(accion); }
    QList<Mensaje> mostrados()
    {
        QMutexLocker cierre(&m_mutex);
        return m_mostrados;
    }
    int fines() const { return m_fines; }

private:
    QMutex m_mutex;
    QList<Mensaje> m_mostrados;
    QQueue<int> m_respuestas;
    std::function<void()> m_accion;
    std::atomic<int> m_fines{0};
    ServicioMensajes *m_anterior = nullptr;
    ManejadorFin m_finAnterior;
};

// The columns of the tables this test makes: its rows name them, as the
// program's rows are named by its own list of each table it writes.
FilaEscrita Nombrada(const QString &tabla, const QVariantList &valores)
{
    static const QHash<QString, QStringList> columnas{
        {"cruce", {"id", "v"}},
        {"peso", {"id"}},
        {"grupo", {"g", "n", "quien"}},
        {"registro", {"id"}},
        {"enlace", {"id_registro", "codigo"}},
    };
    const QStringList c = columnas.value(tabla.toLower(), {QStringLiteral("id"), QStringLiteral("quien")});
    return FilaEscrita::Con(c.mid(0, valores.size()), valores);
}

// One new row in the table, with the key the gateway reads (maximum plus one).
// A row of tabla with the next id (given in *clave).
bool InsertarFila(Conexion &con, const QString &tabla, const QString &quien, qint32 *clave = nullptr)
{
    Prestacion p;
    p.conConexion = &con;
    p.strTabla = tabla;
    p.strCampoCodigo = QStringLiteral("id");
    const qint32 maximo = p.Maximo();
    if (maximo < 0)
        return false;
    p.propiedades = Nombrada(tabla, {QString::number(maximo + 1), quien});
    if (clave)
        *clave = maximo + 1;
    return p.Insertar();
}

// A save of one row into each table, in the order given.
bool GuardarFilas(Conexion &con, const QStringList &tablas, const QString &quien)
{
    return EjecutarGuardado(
        con,
        [&] {
            for (const QString &tabla : tablas)
                if (!InsertarFila(con, tabla, quien))
                    return false;
            return true;
        },
        QStringLiteral("prueba"));
}

int Contar(const QList<SentenciaEnviada> &enviadas, const QString &texto)
{
    return int(std::count_if(enviadas.cbegin(), enviadas.cend(),
                             [&](const SentenciaEnviada &e) { return e.texto.startsWith(texto); }));
}

} // namespace

class TestGuardado : public QObject {
    Q_OBJECT

    std::unique_ptr<prueba::BaseDePrueba> m_base;
    int m_nuevas = 0;

    QString Cadena() const { return m_base->cadenaConexion(); }
    QString Valor(const QString &sql) const { return m_base->fila(sql).value(0).toString(); }

    // A save (guardar) whose COMMIT, or its answer, is cut, with the server
    // away from the moment the program asks about this save (not an earlier
    // one it learns first): the box's default answer, Cancelar, leaves its
    // fate unknown.
    static bool DejarIncierto(prueba::GuionMensajes &guion, prueba::Relevo &relevo, bool llego,
                              const std::function<bool()> &guardar)
    {
        relevo.CortarProximoCommit(llego ? prueba::Relevo::Corte::RespuestaCommit : prueba::Relevo::Corte::Commit);
        const int cortados = relevo.Cortados();
        guion.alEsperar = [&relevo, cortados](const QString &texto) {
            if (texto.startsWith(QStringLiteral("Comprobando")) && relevo.Cortados() > cortados) {
                relevo.RechazarConexiones(true);
                relevo.CortarTodas();
            }
        };
        const bool ok = guardar();
        guion.alEsperar = nullptr;
        relevo.RechazarConexiones(false);
        return !ok && GuardadoIncierto();
    }

    // Rows 41 and 42 of propia ('antes', 5), row 41 as the window ventana
    // read it, its saves through a relay (relevo). Guardar writes nombre
    // over row 41 (and the key nueva, when given) once the row is as read,
    // its record named suyo; modificado: the last save was refused as
    // changed at another workstation.
    class EdicionPropia {
    public:
        static bool Preparar(prueba::BaseDePrueba &base)
        {
            return base.ejecutarSql(QStringLiteral(
                "CREATE TABLE IF NOT EXISTS propia (id INT PRIMARY KEY, nombre VARCHAR(10), n INT); DELETE FROM "
                "propia; INSERT INTO propia VALUES (41, 'antes', 5), (42, 'antes', 5)"));
        }
        // Every row of propia, "id|nombre|n" in order of id.
        static QString Filas()
        {
            return QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('|', id, nombre, n) ORDER BY id) FROM propia");
        }

        EdicionPropia(const QString &cadena, const QString &ventana)
            : relevo(quint16(LeerCadenaConexion(cadena).puerto)),
              con(AbrirConexion(prueba::PorTcp(cadena, relevo.Puerto()))), m_ventana(ventana)
        {
        }
        ~EdicionPropia()
        {
            con.reset();
            Conexion::CerrarGuardadas();
        }
        bool Guardar(const QString &nombre, const QString &suyo, std::optional<int> nueva = std::nullopt)
        {
            return EjecutarGuardado(
                *con,
                [&] {
                    modificado = false;
                    if (!RegistroComoLeido(VerificarRegistro(*con, QStringLiteral("propia"), {QStringLiteral("id")},
                                                             {41}, m_leido, m_ventana),
                                           &modificado))
                        return false;
                    if (nueva)
                        con->Ejecutar(QStringLiteral("UPDATE propia SET id = ?, nombre = ? WHERE id = ?"),
                                      {*nueva, nombre, 41});
                    else
                        con->Ejecutar(QStringLiteral("UPDATE propia SET nombre = ? WHERE id = ?"), {nombre, 41});
                    return true;
                },
                m_ventana, suyo);
        }

        prueba::Relevo relevo;
        std::unique_ptr<Conexion> con;
        bool modificado = false;

    private:
        const QString m_ventana;
        const RegistroLeido m_leido{{QStringLiteral("nombre"), QStringLiteral("n")}, {QStringLiteral("antes"), 5}};
    };

    // parecido afresh, with the rows 41 and 42 its cases start from.
    bool PrepararParecido()
    {
        return m_base->ejecutarSql(QStringLiteral(
            "DROP TABLE IF EXISTS parecido; CREATE TABLE parecido (id INT PRIMARY KEY, codigo VARCHAR(5) UNIQUE, "
            "nombre VARCHAR(10), nota VARCHAR(10), n INT, dia DATETIME); INSERT INTO parecido VALUES "
            "(41, 'A', 'antes', 'x', 5, '2026-12-01 08:00:00'), (42, 'Z', 'antes', 'x', 5, '2026-12-01 08:00:00')"));
    }
    // A window over row 41 of tabla that read its columnas through a relay
    // (its save can be left of unknown fate). Guardar writes one column of
    // row 41 once the row checks as read: checked by itself, or
    // (conLasClaves) in the request that takes the key row, with a read of
    // row 42's otra column after it (otraFila).
    class EdicionFila41 {
    public:
        EdicionFila41(const QString &cadena, const QString &tabla, const QStringList &columnas, const QString &otra,
                      bool conLasClaves, const QString &ventana)
            : relevo(quint16(LeerCadenaConexion(cadena).puerto)),
              con(AbrirConexion(prueba::PorTcp(cadena, relevo.Puerto()))), m_tabla(tabla), m_otra(otra),
              m_conLasClaves(conLasClaves), m_ventana(ventana),
              m_leido(RegistroLeido::De(
                  *con->Execute(QStringLiteral("SELECT %1 FROM %2 WHERE id = 41").arg(columnas.join(", "), tabla)),
                  columnas))
        {
        }
        ~EdicionFila41()
        {
            con.reset();
            Conexion::CerrarGuardadas();
        }
        bool Guardar(const QString &columna, const QVariant &valor, const QString &suyo)
        {
            return EjecutarGuardado(
                *con,
                [&] {
                    if (!RegistroComoLeido(Verificar(), &modificado))
                        return false;
                    con->Ejecutar(QStringLiteral("UPDATE %1 SET %2 = ? WHERE id = ?").arg(m_tabla, columna),
                                  {valor, 41});
                    return true;
                },
                m_ventana, suyo);
        }

        prueba::Relevo relevo;
        std::unique_ptr<Conexion> con;
        bool modificado = false;
        QVariantList otraFila;

    private:
        EstadoRegistro Verificar()
        {
            if (!m_conLasClaves)
                return VerificarRegistro(*con, m_tabla, {QStringLiteral("id")}, {41}, m_leido, m_ventana);
            const QList<QVariantList> leidas = con->BloquearClavesYLeer(
                {m_tabla}, {LecturaDeVerificacion(m_tabla, {QStringLiteral("id")}, {41}, m_leido),
                            {QStringLiteral("SELECT %1 FROM %2 WHERE id = ?").arg(m_otra, m_tabla), {42}, true}});
            otraFila = leidas.value(1);
            return EstadoDeVerificacion(leidas.value(0), m_tabla, {QStringLiteral("id")}, {41}, m_leido);
        }
        const QString m_tabla, m_otra;
        const bool m_conLasClaves;
        const QString m_ventana;
        const RegistroLeido m_leido;
    };

private Q_SLOTS:
    void initTestCase()
    {
        m_base = std::make_unique<prueba::BaseDePrueba>(QStringLiteral("guardado"));
        QVERIFY2(m_base->ok(), qPrintable(m_base->error()));
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "CREATE TABLE serie (id INT PRIMARY KEY, quien VARCHAR(10));"
            "CREATE TABLE izq (id INT PRIMARY KEY, quien VARCHAR(10));"
            "CREATE TABLE der (id INT PRIMARY KEY, quien VARCHAR(10));"
            "CREATE TABLE importada (id INT PRIMARY KEY, quien VARCHAR(10));"
            "CREATE TABLE marca (id INT PRIMARY KEY, quien VARCHAR(10));"
            "CREATE TABLE cruce (id INT PRIMARY KEY, v INT);"
            "CREATE TABLE peso (id INT PRIMARY KEY);"
            "CREATE TABLE grupo (g INT, n INT, quien VARCHAR(10), PRIMARY KEY (g, n));"
            "CREATE TABLE registro (id INT PRIMARY KEY);"
            "CREATE TABLE enlace (id_registro INT, codigo VARCHAR(10), PRIMARY KEY (id_registro, codigo));")));
    }

    void init()
    {
        QVERIFY(m_base->ejecutarSql(
            QStringLiteral("DELETE FROM serie; DELETE FROM izq; DELETE FROM der; DELETE FROM marca; DELETE FROM peso;"
                           "DELETE FROM cruce; INSERT INTO cruce VALUES (1, 0), (2, 0);"
                           "DELETE FROM enlace; DELETE FROM registro; INSERT INTO registro VALUES (1), (2), (3);"
                           "INSERT INTO enlace VALUES (1, 'A');")));
    }

    void cleanupTestCase() { m_base.reset(); }

    // Eight workstations saving at once: every save succeeds, with its own key,
    // and nobody sees a box. Two tables taken in opposite orders deadlock on
    // their key locks; the runner runs the losing save again, holding the key
    // locks alone.
    void guardadosConcurrentes_data()
    {
        QTest::addColumn<QStringList>("grupo1");
        QTest::addColumn<QStringList>("grupo2");
        QTest::newRow("una tabla") << QStringList{"serie"} << QStringList{"serie"};
        QTest::newRow("dos tablas en orden opuesto") << QStringList{"izq", "der"} << QStringList{"der", "izq"};
    }

    void guardadosConcurrentes()
    {
        QFETCH(QStringList, grupo1);
        QFETCH(QStringList, grupo2);
        constexpr int kPuestos = 8;
        constexpr int kGuardados = 50;
        Cajas cajas;
        const QString cadena = Cadena();
        QSemaphore listos;
        QSemaphore largada;
        std::atomic<int> fallidos{0};
        QList<QThread *> hilos;
        for (int i = 0; i < kPuestos; ++i) {
            const QStringList tablas = i < kPuestos / 2 ? grupo1 : grupo2;
            hilos << QThread::create([&, i, tablas] {
                std::unique_ptr<Conexion> con;
                try {
                    con = AbrirConexion(cadena);
                } catch (const ErrorVrd &) {
                }
                listos.release();
                largada.acquire();
                for (int n = 0; n < kGuardados; ++n)
                    if (!con || !GuardarFilas(*con, tablas, QStringLiteral("p%1").arg(i)))
                        ++fallidos;
            });
            hilos.last()->start();
        }
        listos.acquire(kPuestos);
        largada.release(kPuestos);
        for (QThread *h : hilos) {
            QVERIFY(h->wait(300000));
            delete h;
        }
        QCOMPARE(fallidos.load(), 0);
        QVERIFY2(cajas.mostrados().isEmpty(), qPrintable(cajas.mostrados().value(0).texto));
        QCOMPARE(cajas.fines(), 0);
        const int filas = kPuestos * kGuardados;
        for (const QString &tabla : grupo1) {
            // No key lost or doubled: the keys are exactly 1..400.
            QCOMPARE(
                Valor(QStringLiteral("SELECT CONCAT(COUNT(*), '/', COUNT(DISTINCT id), '/', MAX(id)) FROM ") + tabla),
                QStringLiteral("%1/%1/%1").arg(filas));
            for (int i = 0; i < kPuestos; ++i)
                QCOMPARE(Valor(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE quien = 'p%2'").arg(tabla).arg(i)),
                         QString::number(kGuardados));
        }
    }

    // Two workstations adding the first detail rows of two different records
    // at once, as the detail editors save: each locks its record's row, reads
    // the record's (still missing) rows of the link table with a locking read
    // and inserts. The missing rows of both lie in the same gap, at the end of
    // the link table's index; neither save locks it, so neither waits for the
    // other nor runs again, and nobody sees a box.
    void detallesDeRegistrosDistintos()
    {
        Cajas cajas;
        const QString cadena = Cadena();
        std::atomic<int> leidos{0};
        std::atomic<int> cuerpos{0};
        std::atomic<int> fallidos{0};
        QList<QThread *> hilos;
        for (const int registro : {2, 3}) {
            hilos << QThread::create([&, registro] {
                std::unique_ptr<Conexion> con;
                try {
                    con = AbrirConexion(cadena);
                } catch (const ErrorVrd &) {
                    ++fallidos;
                    return;
                }
                bool primero = true;
                const bool ok = EjecutarGuardado(
                    *con,
                    [&] {
                        ++cuerpos;
                        Prestacion p;
                        p.conConexion = con.get();
                        p.strTabla = QStringLiteral("registro");
                        p.strCamposTabla = QStringLiteral("id");
                        p.strCondicion = QStringLiteral("id = ?");
                        p.parametros = {registro};
                        if (!p.SeleccionBloqueada() || p.regCampos->Eof())
                            return false;
                        p.strTabla = QStringLiteral("enlace");
                        p.strCamposTabla = QStringLiteral("codigo");
                        p.strCondicion = QStringLiteral("id_registro = ? AND codigo = ?");
                        p.parametros = {registro, QStringLiteral("B")};
                        if (!p.SeleccionBloqueada() || !p.regCampos->Eof())
                            return false;
                        if (primero) {
                            // Both have read before either writes.
                            primero = false;
                            ++leidos;
                            QElapsedTimer espera;
                            espera.start();
                            while (leidos < 2 && espera.elapsed() < 3000)
                                QThread::msleep(5);
                        }
                        p.propiedades = Nombrada(p.strTabla, {QString::number(registro), QStringLiteral("B")});
                        return p.Insertar();
                    },
                    QStringLiteral("prueba"));
                if (!ok)
                    ++fallidos;
            });
            hilos.last()->start();
        }
        for (QThread *h : hilos) {
            QVERIFY(h->wait(60000));
            delete h;
        }
        QCOMPARE(fallidos.load(), 0);
        QCOMPARE(cuerpos.load(), 2); // no save ran again after a deadlock
        QVERIFY2(cajas.mostrados().isEmpty(), qPrintable(cajas.mostrados().value(0).texto));
        QCOMPARE(Valor(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(id_registro, codigo) ORDER BY id_registro) "
                                      "FROM enlace")),
                 QStringLiteral("1A,2B,3B"));
    }

    // Rows that others wrote with keys of their own (an import) are above
    // whatever was handed out before: the next key is above them.
    void claveSobreFilasAjenas()
    {
        Cajas cajas;
        auto con = AbrirConexion(Cadena());
        QVERIFY(GuardarFilas(*con, {QStringLiteral("serie")}, QStringLiteral("a")));
        QVERIFY(m_base->ejecutarSql(QStringLiteral("INSERT INTO serie VALUES (1000, 'import');"
                                                   "INSERT INTO importada VALUES (1, 'import'), (7, 'import');")));
        QVERIFY(GuardarFilas(*con, {QStringLiteral("serie"), QStringLiteral("importada")}, QStringLiteral("b")));
        QCOMPARE(Valor(QStringLiteral("SELECT GROUP_CONCAT(id ORDER BY id) FROM serie")),
                 QStringLiteral("1,1000,1001"));
        QCOMPARE(Valor(QStringLiteral("SELECT MAX(id) FROM importada WHERE quien = 'b'")), QStringLiteral("8"));
        QVERIFY(cajas.mostrados().isEmpty());
    }

    // A deadlock on the first try: the runner rolls back and runs the body
    // again, without a box; the try that lost sends nothing after its failure
    // and is never committed, though its body said it succeeded (also when
    // the body let pass the failure of a row reader or a one-value read that
    // met the deadlock).
    void conflictoUnaVezSeRepiteSinCaja_data()
    {
        QTest::addColumn<bool>("conLector");
        QTest::addColumn<bool>("conPrimerValor");
        QTest::newRow("pasarela") << false << false;
        QTest::newRow("lector de filas") << true << false;
        QTest::newRow("primer valor") << false << true;
    }

    void conflictoUnaVezSeRepiteSinCaja()
    {
        QFETCH(bool, conLector);
        QFETCH(bool, conPrimerValor);
        prueba::GuionMensajes guion;
        auto con = AbrirConexion(Cadena());
        con->RegistrarSentencias();
        const QString cadena = Cadena();
        QSemaphore aTomoFila1, bTomoFila2, bTermino;
        QThread *otro = QThread::create([&] {
            try {
                auto conB = AbrirConexion(cadena);
                aTomoFila1.acquire();
                Transaccion t(*conB);
                conB->Ejecutar(QStringLiteral("UPDATE cruce SET v = 100 WHERE id = 2"));
                // B weighs more than A: the server picks A to lose the deadlock.
                conB->Ejecutar(QStringLiteral("INSERT INTO peso SELECT seq FROM seq_1_to_300"));
                bTomoFila2.release();
                conB->Ejecutar(QStringLiteral("UPDATE cruce SET v = 100 WHERE id = 1"));
                t.Commit();
            } catch (const ErrorVrd &) {
            }
            bTermino.release();
        });
        otro->start();

        int intentos = 0;
        bool directoRechazado = false;
        const bool ok = EjecutarGuardado(
            *con,
            [&] {
                ++intentos;
                Prestacion p;
                p.conConexion = con.get();
                p.strTabla = QStringLiteral("cruce");
                p.strCondicion = QStringLiteral("id = ?");
                p.parametros = {1};
                p.propiedades = Nombrada(p.strTabla, {QStringLiteral("1"), QString::number(intentos)});
                if (!p.Modificar())
                    return false;
                if (intentos == 1) {
                    aTomoFila1.release();
                    bTomoFila2.acquire();
                    QThread::msleep(300); // B waits for row 1 by now
                }
                if (conLector) {
                    try {
                        LectorFilas lector(*con, QStringLiteral("SELECT v FROM cruce WHERE id = ? FOR UPDATE"), {2});
                        while (lector.Siguiente()) {
                        }
                    } catch (const ErrorVrd &) {
                        // the deadlock, let pass on purpose
                    }
                }
                if (conPrimerValor) {
                    try {
                        con->PrimerValor(QStringLiteral("SELECT v FROM cruce WHERE id = ? FOR UPDATE"), {2});
                    } catch (const ErrorVrd &) {
                        // the deadlock, let pass on purpose
                    }
                }
                p.parametros = {2};
                p.propiedades = Nombrada(p.strTabla, {QStringLiteral("2"), QString::number(intentos)});
                p.Modificar(); // the deadlock: its result left untested on purpose
                if (intentos == 1) {
                    // The server has rolled the transaction back: a statement sent
                    // now would be committed on its own, so the connection refuses it.
                    try {
                        con->Ejecutar(QStringLiteral("INSERT INTO marca VALUES (99, 'suelto')"));
                    } catch (const ErrorVrd &e) {
                        directoRechazado = e.codigoNativo == 1213;
                    }
                }
                p.strTabla = QStringLiteral("marca");
                p.strCondicion.clear();
                p.parametros.clear();
                p.propiedades = Nombrada(p.strTabla, {QString::number(intentos), QStringLiteral("despues")});
                p.Insertar();
                return true;
            },
            QStringLiteral("prueba"));
        QVERIFY(bTermino.tryAcquire(1, 60000));
        QVERIFY(otro->wait(10000));
        delete otro;

        QVERIFY(ok);
        QCOMPARE(intentos, 2);
        QVERIFY(directoRechazado);
        QCOMPARE(guion.cantidad(), 0);
        const QList<SentenciaEnviada> &enviadas = con->SentenciasRegistradas();
        QCOMPARE(Contar(enviadas, QStringLiteral("COMMIT")), 1);
        QCOMPARE(Contar(enviadas, QStringLiteral("ROLLBACK")), 1);
        QCOMPARE(Contar(enviadas, QStringLiteral("INSERT INTO marca")), 1); // only the second try's
        QCOMPARE(Valor(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(id, ':', v) ORDER BY id) FROM cruce")),
                 QStringLiteral("1:2,2:2"));
        QCOMPARE(Valor(QStringLiteral("SELECT GROUP_CONCAT(id) FROM marca")), QStringLiteral("2"));
    }

    // A conflict every time: three tries, then the usual box once, after the
    // last rollback; nothing of any try is left written.
    void conflictoSiempreUnaCajaAlFinal()
    {
        prueba::GuionMensajes guion;
        // While it runs again the user reads that it waits; the box comes alone.
        QString esperaConLaCaja = QStringLiteral("<sin caja>");
        guion.alMostrar = [&](const Mensaje &) { esperaConLaCaja = guion.esperaActual(); };
        auto retiene = AbrirConexion(Cadena());
        Transaccion bloqueo(*retiene);
        retiene->Ejecutar(QStringLiteral("UPDATE cruce SET v = 9 WHERE id = 1"));

        auto con = AbrirConexion(Cadena());
        con->Ejecutar(QStringLiteral("SET SESSION innodb_lock_wait_timeout = 1"));
        int intentos = 0;
        const bool ok = EjecutarGuardado(
            *con,
            [&] {
                ++intentos;
                if (!InsertarFila(*con, QStringLiteral("marca"), QStringLiteral("x")))
                    return false;
                Prestacion p;
                p.conConexion = con.get();
                p.strTabla = QStringLiteral("cruce");
                p.strCondicion = QStringLiteral("id = 1");
                p.propiedades = Nombrada(p.strTabla, {QStringLiteral("1"), QStringLiteral("5")});
                return p.Modificar();
            },
            QStringLiteral("prueba"));
        QVERIFY(!ok);
        QCOMPARE(intentos, kIntentosGuardado);
        QCOMPARE(guion.cantidad(), 1);
        QCOMPARE(NumeroDeError(guion.ultimo()), nroerror::ConflictoCambios);
        QVERIFY(guion.ultimo().texto.contains(QStringLiteral("[MariaDB 1205]")));
        QVERIFY(guion.ultimo().texto.contains(QStringLiteral("\r\nObjeto: clsPrestacion\r\n")));
        QVERIFY(!guion.terminado());
        QCOMPARE(guion.esperas(), QStringList{TextoEsperaGuardado()});
        QCOMPARE(esperaConLaCaja, QString());
        QCOMPARE(guion.esperaActual(), QString());
        QCOMPARE(Valor(QStringLiteral("SELECT COUNT(*) FROM marca")), QStringLiteral("0"));
    }

    // Deadlocks are the server's ordinary answer to saves that meet under
    // load: the save runs again past the fewest tries for as long as it may
    // wait for a lock (1 s here), then its box comes once; nothing of the
    // tries that lost is kept.
    void interbloqueosHastaElPlazo_data()
    {
        QTest::addColumn<int>("interbloqueos"); // -1: every try
        QTest::newRow("seis y se guarda") << 6;
        QTest::newRow("siempre") << -1;
    }

    void interbloqueosHastaElPlazo()
    {
        QFETCH(int, interbloqueos);
        prueba::GuionMensajes guion;
        auto con = AbrirConexion(Cadena());
        con->Ejecutar(QStringLiteral("SET SESSION innodb_lock_wait_timeout = 1"));
        int intentos = 0;
        QElapsedTimer reloj;
        reloj.start();
        const bool ok = EjecutarGuardado(
            *con,
            [&] {
                ++intentos;
                if (!InsertarFila(*con, QStringLiteral("serie"), QStringLiteral("mia")))
                    return false;
                if (interbloqueos < 0 || intentos <= interbloqueos) {
                    ErrorVrd e{nroerror::ConflictoCambios,
                               QStringLiteral("[MariaDB 1213] Deadlock found when trying to get lock")};
                    e.codigoNativo = 1213;
                    throw e;
                }
                return true;
            },
            QStringLiteral("prueba"));
        QCOMPARE(guion.esperas(), QStringList{TextoEsperaGuardado()});
        QCOMPARE(guion.esperaActual(), QString());
        if (interbloqueos >= 0) {
            QVERIFY(ok);
            QCOMPARE(intentos, interbloqueos + 1);
            QCOMPARE(guion.cantidad(), 0);
            QCOMPARE(Valor(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(id, quien)) FROM serie")),
                     QStringLiteral("1mia"));
            return;
        }
        QVERIFY(!ok);
        QVERIFY2(intentos > kIntentosGuardado, qPrintable(QString::number(intentos)));
        QVERIFY2(reloj.elapsed() >= 1000, qPrintable(QString::number(reloj.elapsed())));
        QCOMPARE(guion.cantidad(), 1);
        QVERIFY(guion.ultimo().texto.contains(QStringLiteral("[MariaDB 1213]")));
        QCOMPARE(Valor(QStringLiteral("SELECT COUNT(*) FROM serie")), QStringLiteral("0"));
    }

    // Any other failure is not run again: it is reported once, after the
    // rollback. While its box is up no lock of the save is held: another
    // workstation saves into the same table at once.
    void otroFalloSeInformaTrasDeshacer()
    {
        Cajas cajas;
        auto con = AbrirConexion(Cadena());
        bool otroGuardo = false;
        qint64 espera = -1;
        cajas.alMostrar([&] {
            auto otra = AbrirConexion(Cadena());
            otra->Ejecutar(QStringLiteral("SET SESSION innodb_lock_wait_timeout = 2"));
            QElapsedTimer reloj;
            reloj.start();
            otroGuardo = GuardarFilas(*otra, {QStringLiteral("serie")}, QStringLiteral("otro"));
            espera = reloj.elapsed();
        });
        int intentos = 0;
        const bool ok = EjecutarGuardado(
            *con,
            [&] {
                ++intentos;
                return InsertarFila(*con, QStringLiteral("serie"), QStringLiteral("mio")) &&
                       InsertarFila(*con, QStringLiteral("serie"), QStringLiteral("demasiado largo"));
            },
            QStringLiteral("prueba"));
        QVERIFY(!ok);
        QCOMPARE(intentos, 1);
        const QList<Mensaje> mostrados = cajas.mostrados();
        QCOMPARE(mostrados.size(), 1);
        QCOMPARE(NumeroDeError(mostrados.first()), nroerror::LongitudCampo);
        QVERIFY(otroGuardo);
        QVERIFY2(espera < 1500, qPrintable(QString::number(espera)));
        QCOMPARE(Valor(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(id, quien)) FROM serie")), QStringLiteral("1otro"));
        QCOMPARE(cajas.fines(), 0);
    }

    // "Retry" on the box runs the whole save again in a new transaction; a
    // refusal of the body rolls back without a box.
    void reintentarRepiteTodoElGuardado()
    {
        prueba::GuionMensajes guion;
        guion.responder(vbRetry);
        auto con = AbrirConexion(Cadena());
        int intentos = 0;
        bool ok = EjecutarGuardado(
            *con,
            [&] {
                ++intentos;
                if (!InsertarFila(*con, QStringLiteral("serie"), QStringLiteral("t%1").arg(intentos)))
                    return false;
                if (intentos == 1)
                    throw ErrorVrd{nroerror::ArchivoNoEncontrado, QStringLiteral("falta el archivo")};
                return true;
            },
            QStringLiteral("frmPrueba"));
        QVERIFY(ok);
        QCOMPARE(intentos, 2);
        QCOMPARE(guion.cantidad(), 1);
        QCOMPARE(guion.ultimo().estilo, int(vbRetryCancel | vbExclamation | vbDefaultButton2));
        QVERIFY(guion.ultimo().texto.contains(QStringLiteral("\r\nObjeto: frmPrueba\r\n")));
        QCOMPARE(Valor(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(id, quien)) FROM serie")), QStringLiteral("1t2"));

        ok = EjecutarGuardado(
            *con, [&] { return InsertarFila(*con, QStringLiteral("serie"), QStringLiteral("no")) && false; });
        QVERIFY(!ok);
        QCOMPARE(guion.cantidad(), 1);
        QCOMPARE(Valor(QStringLiteral("SELECT COUNT(*) FROM serie")), QStringLiteral("1"));
        QVERIFY(!con->EnTransaccion());
    }

    // A save called inside another save's body runs in the outer transaction:
    // it commits with it, and its failure fails the whole save, reported once
    // after the rollback.
    void guardadoDentroDeOtro()
    {
        prueba::GuionMensajes guion;
        auto con = AbrirConexion(Cadena());
        con->RegistrarSentencias();
        auto anidado = [&](const QString &quien) {
            return EjecutarGuardado(*con, [&] {
                return InsertarFila(*con, QStringLiteral("serie"), QStringLiteral("fuera")) &&
                       EjecutarGuardado(*con, [&] { return InsertarFila(*con, QStringLiteral("serie"), quien); });
            });
        };
        QVERIFY(anidado(QStringLiteral("dentro")));
        QCOMPARE(Contar(con->SentenciasRegistradas(), QStringLiteral("BEGIN")), 1);
        QCOMPARE(Contar(con->SentenciasRegistradas(), QStringLiteral("COMMIT")), 1);
        QVERIFY(!anidado(QStringLiteral("demasiado largo")));
        QCOMPARE(guion.cantidad(), 1);
        QCOMPARE(NumeroDeError(guion.ultimo()), nroerror::LongitudCampo);
        QCOMPARE(Valor(QStringLiteral("SELECT GROUP_CONCAT(quien ORDER BY id) FROM serie")),
                 QStringLiteral("fuera,dentro"));
    }

    // A save that waits long behind another on one table holds up no save of
    // another table: after a lock-wait timeout it runs again like any save.
    void esperaLargaNoDetieneOtraTabla()
    {
        Cajas cajas;
        const QString cadena = Cadena();
        QSemaphore largoTomo, largoSuelta, esperaTermino;
        QThread *largo = QThread::create([&] {
            auto con = AbrirConexion(cadena);
            EjecutarGuardado(*con, [&] {
                if (!InsertarFila(*con, QStringLiteral("izq"), QStringLiteral("largo")))
                    return false;
                largoTomo.release();
                largoSuelta.tryAcquire(1, 10000);
                return true;
            });
        });
        largo->start();
        QVERIFY(largoTomo.tryAcquire(1, 10000));
        QThread *espera = QThread::create([&] {
            auto con = AbrirConexion(cadena);
            con->Ejecutar(QStringLiteral("SET SESSION innodb_lock_wait_timeout = 1"));
            GuardarFilas(*con, {QStringLiteral("izq")}, QStringLiteral("espera"));
            esperaTermino.release();
        });
        espera->start();
        QThread::msleep(1400); // the waiting save has timed out once and tries again
        auto con = AbrirConexion(cadena);
        con->Ejecutar(QStringLiteral("SET SESSION innodb_lock_wait_timeout = 5"));
        QElapsedTimer reloj;
        reloj.start();
        const bool ok = GuardarFilas(*con, {QStringLiteral("der")}, QStringLiteral("ajeno"));
        const qint64 ms = reloj.elapsed();
        QVERIFY(esperaTermino.tryAcquire(1, 20000));
        largoSuelta.release();
        QVERIFY(largo->wait(20000));
        QVERIFY(espera->wait(20000));
        delete largo;
        delete espera;
        QVERIFY(ok);
        QVERIFY2(ms < 1000, qPrintable(QString::number(ms)));
    }

    // A save run inside another's body on another connection would commit
    // apart from it (half a save for a program that ends between the two
    // commits): the runner refuses it as a programming error. The whole save
    // fails with one box, shown after the rollback, the inner body never runs,
    // and neither connection keeps anything. After a deadlock, when the outer
    // save runs again holding the key locks alone, the same.
    void anidadoEnOtraConexionRechazado_data()
    {
        QTest::addColumn<bool>("trasInterbloqueo");
        QTest::newRow("primer intento") << false;
        QTest::newRow("tras un interbloqueo") << true;
    }

    void anidadoEnOtraConexionRechazado()
    {
        QFETCH(bool, trasInterbloqueo);
        Cajas cajas;
        auto con = AbrirConexion(Cadena());
        auto otra = AbrirConexion(Cadena());
        bool abiertaConCaja = false;
        cajas.alMostrar([&] { abiertaConCaja = con->EnTransaccion() || otra->EnTransaccion(); });
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("Un guardado dentro de otro")));
        int intentos = 0;
        int internos = 0;
        const bool ok = EjecutarGuardado(
            *con,
            [&] {
                ++intentos;
                if (!InsertarFila(*con, QStringLiteral("serie"), QStringLiteral("mia")))
                    return false;
                if (trasInterbloqueo && intentos == 1) {
                    ErrorVrd e{nroerror::ConflictoCambios, QStringLiteral("[MariaDB 1213] Deadlock")};
                    e.codigoNativo = 1213;
                    throw e;
                }
                return EjecutarGuardado(*otra, [&] {
                    ++internos;
                    return InsertarFila(*otra, QStringLiteral("marca"), QStringLiteral("otra"));
                });
            },
            QStringLiteral("frmPrueba"));
        QVERIFY(!ok);
        QCOMPARE(intentos, trasInterbloqueo ? 2 : 1);
        QCOMPARE(internos, 0);
        QCOMPARE(cajas.mostrados().size(), 1);
        QVERIFY(cajas.mostrados().first().texto.contains(QStringLiteral("Un guardado dentro de otro")));
        QVERIFY(cajas.mostrados().first().texto.contains(QStringLiteral("\r\nObjeto: frmPrueba\r\n")));
        QVERIFY(!abiertaConCaja);
        QVERIFY(!con->EnTransaccion());
        QVERIFY(!otra->EnTransaccion());
        QCOMPARE(Valor(QStringLiteral("SELECT COUNT(*) FROM serie")), QStringLiteral("0"));
        QCOMPARE(Valor(QStringLiteral("SELECT COUNT(*) FROM marca")), QStringLiteral("0"));

        // The key-lock table is anybody's again once that save ended.
        auto tercera = AbrirConexion(Cadena());
        tercera->Ejecutar(QStringLiteral("SET SESSION innodb_lock_wait_timeout = 1"));
        Transaccion t(*tercera);
        tercera->BloquearTodasLasClaves();
    }

    // The connection lost in the middle of a save: reported once (a box with
    // OK alone), after the transaction ended, and nothing of it written; the
    // next Aceptar stores it once. Lost while the user reads a box that offers
    // "Reintentar" (a file the save reads was missing), the answer runs the
    // save again on a connection opened anew, never on the lost one, and
    // stores it once. Ended by the server while the caller held it (a question
    // before the save left open for long), it is opened again before the first
    // try, with no box. Another workstation's row stays as it was.
    void conexionPerdidaEnElGuardado_data()
    {
        QTest::addColumn<QString>("cuando");
        QTest::newRow("en el cuerpo") << QStringLiteral("cuerpo");
        QTest::newRow("con la caja abierta, Reintentar") << QStringLiteral("caja");
        QTest::newRow("antes del guardado") << QStringLiteral("antes");
    }

    void conexionPerdidaEnElGuardado()
    {
        QFETCH(QString, cuando);
        QVERIFY(m_base->ejecutarSql(QStringLiteral("INSERT INTO serie VALUES (1, 'otra')")));
        prueba::GuionMensajes guion;
        auto con = AbrirConexion(Cadena());
        const QString sesion = QStringLiteral("SELECT CONNECTION_ID()");
        const QString id = prueba::FilaComoTexto(*con, sesion);
        const auto cortar = [&] {
            QVERIFY(m_base->ejecutarSql(QStringLiteral("KILL CONNECTION ") + id));
            QTRY_VERIFY_WITH_TIMEOUT(!con->SigueAbierta(), 5000);
        };
        if (cuando == QLatin1String("antes"))
            cortar();
        if (cuando == QLatin1String("caja")) {
            guion.responder(vbRetry);
            guion.alMostrar = [&](const Mensaje &) { cortar(); };
        }
        int intentos = 0;
        QStringList sesiones;
        const bool ok = EjecutarGuardado(
            *con,
            [&] {
                ++intentos;
                sesiones << prueba::FilaComoTexto(*con, sesion);
                if (!InsertarFila(*con, QStringLiteral("serie"), QStringLiteral("antes")))
                    return false;
                if (intentos == 1 && cuando == QLatin1String("cuerpo"))
                    m_base->ejecutarSql(QStringLiteral("KILL CONNECTION ") + id);
                if (intentos == 1 && cuando == QLatin1String("caja"))
                    throw ErrorVrd{nroerror::ArchivoNoEncontrado, QStringLiteral("No se encontró el archivo")};
                return InsertarFila(*con, QStringLiteral("serie"), QStringLiteral("despues"));
            },
            QStringLiteral("prueba"));
        QVERIFY(!con->EnTransaccion());
        const QString guardadas = QStringLiteral("1:otra,2:antes,3:despues");
        const QString filas = QStringLiteral("SELECT GROUP_CONCAT(CONCAT(id, ':', quien) ORDER BY id) FROM serie");
        if (cuando != QLatin1String("cuerpo")) {
            QVERIFY(ok);
            QCOMPARE(guion.cantidad(), cuando == QLatin1String("caja") ? 1 : 0);
            QCOMPARE(intentos, cuando == QLatin1String("caja") ? 2 : 1);
            QCOMPARE(sesiones.first() == id, cuando == QLatin1String("caja"));
            QVERIFY(sesiones.last() != id);
            QCOMPARE(Valor(filas), guardadas);
            return;
        }
        QVERIFY(!ok);
        QCOMPARE(guion.cantidad(), 1);
        QVERIFY(guion.ultimo().texto.contains(QStringLiteral("[MariaDB 2006]")));
        QCOMPARE(Valor(filas), QStringLiteral("1:otra"));
        // The next Aceptar stores it once, on a connection of the program's
        // that works (the lost one is not handed on).
        con.reset();
        auto otra = AbrirConexion(Cadena());
        QVERIFY(prueba::FilaComoTexto(*otra, sesion) != id);
        QVERIFY(EjecutarGuardado(*otra, [&] {
            return InsertarFila(*otra, QStringLiteral("serie"), QStringLiteral("antes")) &&
                   InsertarFila(*otra, QStringLiteral("serie"), QStringLiteral("despues"));
        }));
        QCOMPARE(guion.cantidad(), 1);
        QCOMPARE(Valor(filas), guardadas);
    }

    // A save naming its key tables up front takes the shared row and every
    // table's row in one statement; a table's first key makes its row. While
    // the save runs, another workstation cannot take those rows, nor the
    // shared row alone, and can still share it.
    void clavesDeVariasTablasEnUnPedido_data()
    {
        QTest::addColumn<bool>("primeraClave");
        QTest::newRow("filas hechas") << false;
        QTest::newRow("primera clave de una tabla") << true;
    }

    void clavesDeVariasTablasEnUnPedido()
    {
        QFETCH(bool, primeraClave);
        QVERIFY(m_base->ejecutarSql(
            QStringLiteral(
                "INSERT IGNORE INTO CLAVES_BLOQUEO VALUES ('izq'), ('der'); DELETE FROM CLAVES_BLOQUEO WHERE vch_tabla = "
                "'%1'")
                .arg(primeraClave ? QStringLiteral("izq") : QStringLiteral("ninguna"))));
        prueba::GuionMensajes guion;
        auto con = AbrirConexion(Cadena());
        auto otra = AbrirConexion(Cadena());
        otra->Ejecutar(QStringLiteral("SET SESSION innodb_lock_wait_timeout = 1"));
        const auto toma = [&](const QString &fila, const QString &modo) {
            Transaccion t(*otra);
            try {
                otra->Execute(QStringLiteral("SELECT vch_tabla FROM CLAVES_BLOQUEO WHERE vch_tabla = ? ") + modo,
                              {fila});
                return true;
            } catch (const ErrorVrd &e) {
                return e.codigoNativo != 1205;
            }
        };
        con->RegistrarSentencias();
        QStringList tomadas;
        QVERIFY(EjecutarGuardado(*con, [&] {
            con->BloquearClaves({QStringLiteral("IZQ"), QStringLiteral("der")});
            for (const QString &fila : {QStringLiteral("izq"), QStringLiteral("der"), QStringLiteral("*")})
                if (toma(fila, QStringLiteral("FOR UPDATE")))
                    tomadas << fila;
            if (toma(QStringLiteral("*"), QStringLiteral("LOCK IN SHARE MODE")))
                tomadas << QStringLiteral("* compartida");
            return InsertarFila(*con, QStringLiteral("izq"), QStringLiteral("a")) &&
                   InsertarFila(*con, QStringLiteral("der"), QStringLiteral("a"));
        }));
        QCOMPARE(tomadas, QStringList{QStringLiteral("* compartida")});
        QCOMPARE(guion.cantidad(), 0);
        // Each statement with the first row it takes exclusively: a table's
        // own name stands in the text, so that the wait holds none of the
        // server's room for prepared statements.
        static const QRegularExpression escrita(QStringLiteral("vch_tabla = '([a-z]+)' FOR UPDATE"));
        QStringList claves;
        for (const SentenciaEnviada &e : con->SentenciasRegistradas())
            if (e.texto.contains(QLatin1String("CLAVES_BLOQUEO")))
                claves << e.texto.section(QLatin1Char(' '), 0, 0) + QLatin1Char(' ') +
                              (e.parametros.isEmpty() ? escrita.match(e.texto).captured(1)
                                                      : e.parametros.value(0).toString());
        QStringList esperadas{QStringLiteral("(SELECT izq")};
        if (primeraClave)
            esperadas << QStringLiteral("INSERT izq");
        QCOMPARE(claves, esperadas);
        QCOMPARE(Valor(QStringLiteral("SELECT COUNT(*) FROM CLAVES_BLOQUEO WHERE vch_tabla IN ('izq', 'der')")),
                 QStringLiteral("2"));
        QCOMPARE(Valor(QStringLiteral("SELECT CONCAT((SELECT GROUP_CONCAT(id) FROM izq), '/', "
                                      "(SELECT GROUP_CONCAT(id) FROM der))")),
                 QStringLiteral("1/1"));
    }

    // The answer to a COMMIT lost on the way (the link cut as the answer
    // comes back, or as the COMMIT goes): the runner asks on a new connection
    // whether the save was stored. Stored: it succeeds with no box, its rows
    // there once. Not stored: the retry box, nothing of it kept; Reintentar
    // stores it once. The session that sent the COMMIT is ended, so nothing
    // of it lands later; another workstation's row stays.
    void commitSinRespuesta_data()
    {
        QTest::addColumn<bool>("llego");
        QTest::addColumn<int>("respuesta");
        QTest::newRow("guardado, su respuesta perdida") << true << int(vbCancel);
        QTest::newRow("no llegó, Reintentar") << false << int(vbRetry);
        QTest::newRow("no llegó, Cancelar") << false << int(vbCancel);
    }

    void commitSinRespuesta()
    {
        QFETCH(bool, llego);
        QFETCH(int, respuesta);
        QVERIFY(m_base->ejecutarSql(QStringLiteral("INSERT INTO serie VALUES (1, 'otra')")));
        prueba::GuionMensajes guion;
        guion.responder(respuesta);
        prueba::Relevo relevo(quint16(LeerCadenaConexion(Cadena()).puerto));
        auto con = AbrirConexion(prueba::PorTcp(Cadena(), relevo.Puerto()));
        const quint64 sesion = con->Sesion();
        relevo.CortarProximoCommit(llego ? prueba::Relevo::Corte::RespuestaCommit : prueba::Relevo::Corte::Commit);
        int intentos = 0;
        const bool ok = EjecutarGuardado(
            *con,
            [&] {
                ++intentos;
                return InsertarFila(*con, QStringLiteral("serie"), QStringLiteral("antes")) &&
                       InsertarFila(*con, QStringLiteral("serie"), QStringLiteral("despues"));
            },
            QStringLiteral("prueba"));
        QCOMPARE(relevo.Cortados(), 1);
        QVERIFY(!con->EnTransaccion());
        const QString filas = QStringLiteral("SELECT GROUP_CONCAT(CONCAT(id, ':', quien) ORDER BY id) FROM serie");
        const bool guardado = llego || respuesta == vbRetry;
        QCOMPARE(ok, guardado);
        QCOMPARE(Valor(filas), guardado ? QStringLiteral("1:otra,2:antes,3:despues") : QStringLiteral("1:otra"));
        QCOMPARE(intentos, respuesta == vbRetry ? 2 : 1);
        // Declined, nothing stored: the window keeps what was typed.
        QCOMPARE(GuardadoPorReintentar(), !guardado);
        if (llego) {
            QCOMPARE(guion.textos(), QStringList());
        } else {
            QCOMPARE(guion.cantidad(), 1);
            QCOMPARE(guion.ultimo().botones(), int(vbRetryCancel));
            QCOMPARE(guion.ultimo().respuestaPorDefecto(), int(vbCancel));
            QVERIFY2(guion.ultimo().texto.startsWith(QStringLiteral(
                         "Se perdió la conexión con el servidor al confirmar los datos, que no quedaron guardados.")),
                     qPrintable(guion.ultimo().texto));
            QVERIFY(guion.ultimo().texto.contains(QStringLiteral("\r\nObjeto: prueba")));
        }
        QVERIFY(guion.esperas().contains(QStringLiteral("Comprobando si los datos quedaron guardados...")));
        QCOMPARE(guion.esperaActual(), QString());
        QTRY_COMPARE_WITH_TIMEOUT(
            Valor(QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID = %1").arg(sesion)),
            QStringLiteral("0"), 10000);
        QCOMPARE(Valor(filas), guardado ? QStringLiteral("1:otra,2:antes,3:despues") : QStringLiteral("1:otra"));
        con.reset();
        Conexion::CerrarGuardadas();
    }

    // The server out of reach when the lost COMMIT's fate is asked: the user
    // may ask again or leave it unknown. Left unknown, the next save of the
    // workstation learns it first: it was stored, so that save (the same one,
    // the same window and record, typed again) does not run and answers as
    // after a success, and nothing is stored twice. Once known, the saves
    // after it run as always. The key the stored save drew is handed to its
    // caller all the same, as after a save that ran.
    void commitSinRespuestaServidorAusente()
    {
        prueba::GuionMensajes guion;
        prueba::Relevo relevo(quint16(LeerCadenaConexion(Cadena()).puerto));
        auto con = AbrirConexion(prueba::PorTcp(Cadena(), relevo.Puerto()));
        relevo.CortarProximoCommit(prueba::Relevo::Corte::RespuestaCommit);
        relevo.RechazarConexiones(true);
        guion.responder(vbRetry); // asked again: still out of reach
        guion.responder(vbCancel);
        qint32 clave = 0;
        const auto guardar = [&] {
            clave = 0;
            return EjecutarGuardado(
                *con, [&] { return InsertarFila(*con, QStringLiteral("serie"), QStringLiteral("una"), &clave); },
                QStringLiteral("prueba"), QString(), EntregasGuardado(clave));
        };
        QVERIFY(!guardar());
        QVERIFY(GuardadoPorReintentar()); // its fate unknown: the typing stays
        QCOMPARE(guion.cantidad(), 2);
        for (const Mensaje &m : guion.mostrados()) {
            QCOMPARE(m.botones(), int(vbRetryCancel));
            QVERIFY(m.texto.contains(QStringLiteral("todavía no se puede saber si quedaron guardados")));
        }
        const QString filas = QStringLiteral("SELECT GROUP_CONCAT(CONCAT(id, ':', quien) ORDER BY id) FROM serie");
        QCOMPARE(Valor(filas), QStringLiteral("1:una"));

        relevo.RechazarConexiones(false);
        guion.limpiar();
        QVERIFY(guardar());
        QCOMPARE(guion.textos(), QStringList{QStringLiteral("Los datos que se estaban guardando cuando se perdió la "
                                                            "conexión con el servidor quedaron guardados.")});
        QCOMPARE(Valor(filas), QStringLiteral("1:una"));
        QCOMPARE(clave, 1);
        QVERIFY(!GuardadoPorReintentar()); // it was stored
        guion.limpiar();
        QVERIFY(guardar());
        QCOMPARE(guion.cantidad(), 0);
        QCOMPARE(Valor(filas), QStringLiteral("1:una,2:una"));
        QCOMPARE(clave, 2);
        con.reset();
        Conexion::CerrarGuardadas();
    }

    // A save left unknown (stored, its answer lost and the server away while
    // asked), then, on the same thread, a writer that runs its own
    // transaction with the runner's witness (an import's chunk, the
    // emulation's shipment) before the clerk accepts the same record again.
    // Had the chunk written the pending save's witness row, the runner would
    // read "not stored" and store the record twice.
    void testigoDeOtroEscritorAntesDeSaberlo()
    {
        prueba::GuionMensajes guion;
        prueba::Relevo relevo(quint16(LeerCadenaConexion(Cadena()).puerto));
        auto con = AbrirConexion(prueba::PorTcp(Cadena(), relevo.Puerto()));
        relevo.CortarProximoCommit(prueba::Relevo::Corte::RespuestaCommit);
        relevo.RechazarConexiones(true);
        qint32 clave = 0;
        const auto guardar = [&] {
            clave = 0;
            return EjecutarGuardado(
                *con, [&] { return InsertarFila(*con, QStringLiteral("serie"), QStringLiteral("una"), &clave); },
                QStringLiteral("prueba"), QStringLiteral("registro 1"), EntregasGuardado(clave));
        };
        QVERIFY(!guardar());
        QVERIFY(GuardadoPorReintentar());
        relevo.RechazarConexiones(false);
        const QString filas = QStringLiteral("SELECT GROUP_CONCAT(CONCAT(id, ':', quien) ORDER BY id) FROM serie");
        QCOMPARE(Valor(filas), QStringLiteral("1:una"));

        // An import's chunk on this thread, on a connection of its own.
        auto carga = AbrirConexion(Cadena());
        carga->BeginTrans(Conexion::Aislamiento::LecturaConfirmada, IniciarTestigo(*carga));
        carga->Ejecutar(QStringLiteral("INSERT INTO marca (id, quien) VALUES (1, 'lote')"));
        ConfirmarConTestigo(
            *carga, [&] { carga->CommitTrans(); }, QStringLiteral("marca"));
        carga.reset();

        guion.limpiar();
        const bool ok = guardar();
        QCOMPARE(Valor(filas), QStringLiteral("1:una"));
        QVERIFY(ok);
        QCOMPARE(guion.textos(), QStringList{QStringLiteral("Los datos que se estaban guardando cuando se perdió la "
                                                            "conexión con el servidor quedaron guardados.")});
        QCOMPARE(clave, 1);
        con.reset();
        Conexion::CerrarGuardadas();
    }

    // A save left unknown, then another save (another window or record)
    // learns its fate: one box says what became of the earlier data. The
    // window of the first save was never told and still holds the record as
    // typed; its Aceptar is the same save (same window, same record): stored,
    // it is told so and gets what the stored run drew, nothing stored twice;
    // not stored, it stores it once. The same when the other save's own fate
    // is left unknown in turn (a second unknown fate before the first window
    // hears of its own).
    // A window's save of record "a" left unknown, and its follow-up of a
    // stored fate registered (SeguirSiQuedoGuardado); the clerk then accepts
    // record "b" in the same window, whose own checks read what the window
    // holds. Before those checks, DestinoAnteriorAntes learns the earlier
    // fate and tells it in the runner's box: stored, the follow-up has run
    // (once) and the save of "b" runs with no second box; not stored, the
    // follow-up does not run. Still unknown (the server out of reach, the
    // clerk's Cancelar), the checks are left out and the runner's save of
    // "b" asks no more and stores nothing; the next Aceptar asks again.
    void destinoAnteriorAntesDeLosControles_data()
    {
        QTest::addColumn<bool>("llego");
        QTest::addColumn<bool>("sinServidor");
        QTest::addColumn<QString>("caja"); // the start of the first box
        QTest::addColumn<QString>("filas");
        const QString anterior = QStringLiteral("Los datos del guardado anterior, que se estaban guardando cuando se "
                                                "perdió la conexión con el servidor, ");
        QTest::newRow("guardado") << true << false
                                  << anterior + QStringLiteral("quedaron guardados. Ahora se guardan los que acaba "
                                                               "de aceptar.")
                                  << "1:a,2:b";
        QTest::newRow("no guardado") << false << false
                                     << anterior + QStringLiteral("no quedaron guardados. Ahora se guardan los que "
                                                                  "acaba de aceptar.")
                                     << "1:b";
        QTest::newRow("sin saberse todavia")
            << true << true << QStringLiteral("Se perdió la conexión con el servidor mientras se confirmaban") << "1:a";
    }
    void destinoAnteriorAntesDeLosControles()
    {
        QFETCH(bool, llego);
        QFETCH(bool, sinServidor);
        QFETCH(QString, caja);
        QFETCH(QString, filas);
        prueba::GuionMensajes guion;
        prueba::Relevo relevo(quint16(LeerCadenaConexion(Cadena()).puerto));
        auto con = AbrirConexion(prueba::PorTcp(Cadena(), relevo.Puerto()));
        const QString ventana = QStringLiteral("ventana con controles ") + QLatin1String(QTest::currentDataTag());
        int corridasB = 0;
        const auto guardar = [&](const QString &quien) {
            return EjecutarGuardado(
                *con,
                [&] {
                    corridasB += quien == QLatin1String("b");
                    return InsertarFila(*con, QStringLiteral("serie"), quien);
                },
                ventana, QStringLiteral("registro ") + quien);
        };
        QObject dueno;
        int seguidas = 0;
        QVERIFY(DejarIncierto(guion, relevo, llego, [&] { return guardar(QStringLiteral("a")); }));
        SeguirSiQuedoGuardado(&dueno, [&seguidas] { ++seguidas; });
        guion.limpiar();
        if (sinServidor) {
            relevo.RechazarConexiones(true);
            relevo.CortarTodas();
            guion.responder(vbCancel);
        }
        const bool sinControles = DestinoAnteriorAntes(*con, ventana, QStringLiteral("registro b"));
        QCOMPARE(sinControles, sinServidor);
        QVERIFY2(guion.textos().value(0).startsWith(caja), qPrintable(guion.textos().join(QStringLiteral(" / "))));
        QCOMPARE(guion.cantidad(), 1);
        QCOMPARE(seguidas, llego && !sinServidor ? 1 : 0);
        QCOMPARE(guardar(QStringLiteral("b")), !sinServidor);
        QCOMPARE(guion.cantidad(), 1);
        QCOMPARE(corridasB, sinServidor ? 0 : 1);
        QCOMPARE(seguidas, llego && !sinServidor ? 1 : 0);
        const QString consulta = QStringLiteral("SELECT GROUP_CONCAT(CONCAT(id, ':', quien) ORDER BY id) FROM serie");
        if (sinServidor) {
            // The server back: the next Aceptar learns the fate first.
            relevo.RechazarConexiones(false);
            guion.limpiar();
            QVERIFY(guardar(QStringLiteral("b")));
            QVERIFY2(guion.textos().value(0).startsWith(QStringLiteral("Los datos del guardado anterior")),
                     qPrintable(guion.textos().join(QStringLiteral(" / "))));
            QCOMPARE(seguidas, 1);
            QCOMPARE(corridasB, 1);
            filas = QStringLiteral("1:a,2:b");
        }
        QCOMPARE(Valor(consulta), filas);
        con.reset();
        Conexion::CerrarGuardadas();
    }

    void destinoAprendidoPorOtroGuardado_data()
    {
        QTest::addColumn<bool>("llego"); // the first save's COMMIT reached the server
        QTest::addColumn<bool>("otroIncierto");
        QTest::addColumn<QString>("conOtro");     // the rows once the other save ran
        QTest::addColumn<QStringList>("otraVez"); // the boxes of the first window's Aceptar
        QTest::addColumn<QString>("alFinal");
        QTest::addColumn<qint32>("clave"); // what the first window holds after it
        const QString seGuardo = QStringLiteral("Los datos que se estaban guardando cuando se perdió la conexión con "
                                                "el servidor quedaron guardados.");
        const QString otroGuardado = QStringLiteral("Los datos del guardado anterior, que se estaban guardando cuando "
                                                    "se perdió la conexión con el servidor, quedaron guardados.");
        QTest::newRow("stored, the other save stored")
            << true << false << "1:a,2:b" << QStringList{seGuardo} << "1:a,2:b" << 1;
        QTest::newRow("stored, the other save left unknown too")
            << true << true << "1:a,2:b" << QStringList{otroGuardado, seGuardo} << "1:a,2:b" << 1;
        QTest::newRow("not stored, the other save stored")
            << false << false << "1:b" << QStringList() << "1:b,2:a" << 2;
        QTest::newRow("not stored, the other save left unknown too")
            << false << true << "1:b"
            << QStringList{otroGuardado + QStringLiteral(" Ahora se guardan los que acaba de aceptar.")} << "1:b,2:a"
            << 2;
    }

    void destinoAprendidoPorOtroGuardado()
    {
        QFETCH(bool, llego);
        QFETCH(bool, otroIncierto);
        QFETCH(QString, conOtro);
        QFETCH(QStringList, otraVez);
        QFETCH(QString, alFinal);
        QFETCH(qint32, clave);
        prueba::GuionMensajes guion;
        prueba::Relevo relevo(quint16(LeerCadenaConexion(Cadena()).puerto));
        auto con = AbrirConexion(prueba::PorTcp(Cadena(), relevo.Puerto()));
        // Windows of this row's own: a fate learnt and never told stays
        // with its window.
        const auto guardar = [&](const QString &ventana, const QString &quien, qint32 &clave) {
            clave = 0;
            return EjecutarGuardado(
                *con, [&] { return InsertarFila(*con, QStringLiteral("serie"), quien, &clave); },
                ventana + QString::fromLatin1(QTest::currentDataTag()), QStringLiteral("registro ") + quien,
                EntregasGuardado(clave));
        };
        const auto dejarIncierto = [&](const QString &ventana, const QString &quien, qint32 &clave, bool llego) {
            return DejarIncierto(guion, relevo, llego, [&] { return guardar(ventana, quien, clave); });
        };
        qint32 claveA = 0, claveB = 0;
        QVERIFY(dejarIncierto(QStringLiteral("ventanaA"), QStringLiteral("a"), claveA, llego));
        guion.limpiar();
        if (otroIncierto)
            QVERIFY(dejarIncierto(QStringLiteral("ventanaB"), QStringLiteral("b"), claveB, true));
        else
            QVERIFY(guardar(QStringLiteral("ventanaB"), QStringLiteral("b"), claveB));
        QVERIFY2(guion.textos().value(0).startsWith(llego ? QStringLiteral("Los datos del guardado anterior, que se "
                                                                           "estaban guardando cuando se perdió la "
                                                                           "conexión con el servidor, quedaron")
                                                          : QStringLiteral("Los datos del guardado anterior, que se "
                                                                           "estaban guardando cuando se perdió la "
                                                                           "conexión con el servidor, no quedaron")),
                 qPrintable(guion.textos().join(QStringLiteral(" / "))));
        const QString filas = QStringLiteral("SELECT GROUP_CONCAT(CONCAT(id, ':', quien) ORDER BY id) FROM serie");
        QCOMPARE(Valor(filas), conOtro);

        // Window A, still showing its record as typed: Aceptar again.
        guion.limpiar();
        QVERIFY(guardar(QStringLiteral("ventanaA"), QStringLiteral("a"), claveA));
        QCOMPARE(guion.textos(), otraVez);
        QCOMPARE(Valor(filas), alFinal); // seen before: "1:a,2:b,3:a"
        QCOMPARE(claveA, clave);
        // Told once: its next Aceptar is a save of its own again.
        guion.limpiar();
        QVERIFY(guardar(QStringLiteral("ventanaA"), QStringLiteral("a"), claveA));
        QVERIFY(guion.textos().isEmpty());
        QCOMPARE(Valor(filas), alFinal + QStringLiteral(",3:a"));
        con.reset();
        Conexion::CerrarGuardadas();
    }

    // A save left unknown (stored) whose fate another window's save learnt
    // and told in its box; the first window then accepts another record. The
    // clerk heard of the earlier save already: no box tells it again, and the
    // other record is stored.
    void destinoAprendidoDichoUnaVez()
    {
        prueba::GuionMensajes guion;
        prueba::Relevo relevo(quint16(LeerCadenaConexion(Cadena()).puerto));
        auto con = AbrirConexion(prueba::PorTcp(Cadena(), relevo.Puerto()));
        const auto guardar = [&](const QString &ventana, const QString &quien) {
            return EjecutarGuardado(
                *con, [&] { return InsertarFila(*con, QStringLiteral("serie"), quien); },
                ventana + QStringLiteral(" dicho una vez"), QStringLiteral("registro ") + quien);
        };
        QVERIFY(DejarIncierto(guion, relevo, true,
                              [&] { return guardar(QStringLiteral("ventanaA"), QStringLiteral("a")); }));
        guion.limpiar();
        QVERIFY(guardar(QStringLiteral("ventanaB"), QStringLiteral("b")));
        QCOMPARE(guion.textos(), QStringList{QStringLiteral(
                                     "Los datos del guardado anterior, que se estaban guardando cuando se perdió "
                                     "la conexión con el servidor, quedaron guardados. Ahora se guardan los que "
                                     "acaba de aceptar.")});
        guion.limpiar();
        QVERIFY(guardar(QStringLiteral("ventanaA"), QStringLiteral("c")));
        QCOMPARE(guion.textos(), QStringList()); // seen before: the same box again
        QCOMPARE(Valor(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(id, ':', quien) ORDER BY id) FROM serie")),
                 QStringLiteral("1:a,2:b,3:c"));
        con.reset();
        Conexion::CerrarGuardadas();
    }

    // A save left unknown (stored) whose follow-up (AlSaberDestino) is to
    // tell the clerk its fate: once another save learns it, he hears it once,
    // in the follow-up's words when it told him, else in the runner's box;
    // never nothing, never both.
    void destinoDeSeguimiento_data()
    {
        QTest::addColumn<bool>("cuenta");
        QTest::newRow("contado aparte") << true;
        QTest::newRow("sin contar") << false;
    }
    void destinoDeSeguimiento()
    {
        const bool llego = true;
        QFETCH(bool, cuenta);
        prueba::GuionMensajes guion;
        prueba::Relevo relevo(quint16(LeerCadenaConexion(Cadena()).puerto));
        auto con = AbrirConexion(prueba::PorTcp(Cadena(), relevo.Puerto()));
        const QString filas = QStringLiteral("SELECT COUNT(*) FROM serie WHERE quien IN ('sa', 'sb')");
        QCOMPARE(Valor(filas), QStringLiteral("0"));
        QVERIFY(DejarIncierto(guion, relevo, llego, [&] {
            return EjecutarGuardado(
                *con, [&] { return InsertarFila(*con, QStringLiteral("serie"), QStringLiteral("sa")); },
                QStringLiteral("ventanaA seguimiento ") + QLatin1String(QTest::currentDataTag()),
                QStringLiteral("registro sa"));
        }));
        QList<bool> sabidos;
        AlSaberDestino([&](bool guardado, Conexion &) {
            sabidos << guardado;
            if (cuenta)
                MsgBox(QStringLiteral("seguimiento"), vbInformation);
            return cuenta;
        });
        guion.limpiar();
        QVERIFY(EjecutarGuardado(
            *con, [&] { return InsertarFila(*con, QStringLiteral("serie"), QStringLiteral("sb")); },
            QStringLiteral("ventanaB seguimiento"), QStringLiteral("registro sb")));
        QCOMPARE(sabidos, QList<bool>{llego});
        const QString delRunner =
            QStringLiteral("Los datos del guardado anterior, que se estaban guardando cuando se "
                           "perdió la conexión con el servidor, ") +
            (llego ? QStringLiteral("quedaron guardados.") : QStringLiteral("no quedaron guardados.")) +
            QStringLiteral(" Ahora se guardan los que acaba de aceptar.");
        QCOMPARE(guion.textos(), QStringList{cuenta ? QStringLiteral("seguimiento") : delRunner});
        QCOMPARE(Valor(filas), llego ? QStringLiteral("2") : QStringLiteral("1"));
        m_base->ejecutarSql(QStringLiteral("DELETE FROM serie WHERE quien IN ('sa', 'sb')"));
        con.reset();
        Conexion::CerrarGuardadas();
    }

    // A save left unknown (stored: a header row and its two link rows, in one
    // statement); before the clerk accepts the same record again, another
    // workstation may delete or change a row it stored. It is stored: it never
    // runs again, the window goes on as after its own save, and what the
    // other workstation left stays as it left it. One box tells the clerk it
    // was stored and, when a row it wrote no longer holds what it wrote, that
    // it was changed or deleted since. A change the save itself made after
    // its insert is no change. A window's look-up before the runner says
    // "stored" alike, so that no check of the window refuses it.
    void guardadoCambiadoPorOtroPuesto_data()
    {
        QTest::addColumn<bool>("propia"); // the save changes its own header after inserting it
        QTest::addColumn<QString>("otroPuesto");
        QTest::addColumn<bool>("consulta"); // the window's look-up asks first
        QTest::addColumn<bool>("cambiada"); // the box says changed or deleted since
        QTest::addColumn<QString>("series");
        QTest::addColumn<QString>("enlaces");
        const QString sinCambio = QStringLiteral("1:A,1:x,1:y");
        QTest::newRow("nada cambió") << false << QString() << false << false << "1:r" << sinCambio;
        QTest::newRow("nada cambió, consultado antes") << false << QString() << true << false << "1:r" << sinCambio;
        QTest::newRow("cabecera borrada")
            << false << "DELETE FROM serie WHERE id = 1; DELETE FROM enlace WHERE id_registro = 1 AND codigo <> 'A'"
            << false << true << QString() << "1:A";
        QTest::newRow("cabecera cambiada")
            << false << "UPDATE serie SET quien = 'otro' WHERE id = 1" << false << true << "1:otro" << sinCambio;
        QTest::newRow("cabecera cambiada, consultado antes")
            << false << "UPDATE serie SET quien = 'otro' WHERE id = 1" << true << true << "1:otro" << sinCambio;
        QTest::newRow("un enlace borrado")
            << false << "DELETE FROM enlace WHERE id_registro = 1 AND codigo = 'y'" << false << true << "1:r"
            << "1:A,1:x";
        QTest::newRow("cambio propio") << true << QString() << false << false << "1:r!" << sinCambio;
        QTest::newRow("cambio propio, un enlace borrado")
            << true << "DELETE FROM enlace WHERE id_registro = 1 AND codigo = 'y'" << false << true << "1:r!"
            << "1:A,1:x";
    }
    void guardadoCambiadoPorOtroPuesto()
    {
        QFETCH(bool, propia);
        QFETCH(QString, otroPuesto);
        QFETCH(bool, consulta);
        QFETCH(bool, cambiada);
        QFETCH(QString, series);
        QFETCH(QString, enlaces);
        prueba::GuionMensajes guion;
        prueba::Relevo relevo(quint16(LeerCadenaConexion(Cadena()).puerto));
        auto con = AbrirConexion(prueba::PorTcp(Cadena(), relevo.Puerto()));
        const QString ventana = QStringLiteral("ventana cambiada ") + QLatin1String(QTest::currentDataTag());
        const QString registro = QStringLiteral("registro r");
        int corridas = 0;
        const auto guardar = [&] {
            return EjecutarGuardado(
                *con,
                [&] {
                    ++corridas;
                    qint32 id = 0;
                    if (!InsertarFila(*con, QStringLiteral("serie"), QStringLiteral("r"), &id))
                        return false;
                    Prestacion e;
                    e.conConexion = con.get();
                    e.strTabla = QStringLiteral("enlace");
                    if (!e.InsertarRelaciones({Nombrada(e.strTabla, {QString::number(id), QStringLiteral("x")}),
                                               Nombrada(e.strTabla, {QString::number(id), QStringLiteral("y")})}))
                        return false;
                    if (propia)
                        con->Ejecutar(QStringLiteral("UPDATE serie SET quien = 'r!' WHERE id = ?"), {id});
                    return true;
                },
                ventana, registro);
        };
        QVERIFY(DejarIncierto(guion, relevo, true, guardar));
        QCOMPARE(corridas, 1);
        if (!otroPuesto.isEmpty())
            QVERIFY(m_base->ejecutarSql(otroPuesto));
        guion.limpiar();
        if (consulta)
            QVERIFY(DestinoPendienteAntes(*con, ventana, registro));
        QVERIFY(guardar());
        QCOMPARE(corridas, 1);
        QCOMPARE(guion.textos(), QStringList{cambiada ? kTextoCambiados : kTextoGuardados});
        QCOMPARE(Valor(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(id, ':', quien) ORDER BY id) FROM serie")), series);
        QCOMPARE(Valor(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(id_registro, ':', codigo) ORDER BY id_registro, "
                                      "codigo) FROM enlace")),
                 enlaces);
        con.reset();
        Conexion::CerrarGuardadas();
    }

    // A save left unknown (stored) wrote a row of serie with the text
    // "quien", and maybe a row of another table ("otra": a table of its own
    // session, gone with the lost link, or one of the database).
    // Before the clerk accepts the same record again, another workstation
    // may change that text in a way the column's collation does not tell
    // apart (letter case, an accent, trailing spaces), delete the row, or
    // drop the other table. The save never runs again and serie stays as the
    // other workstation left it. The box says "changed" whenever a row no
    // longer holds, byte for byte, what the save wrote; its own session's
    // table says nothing either way; a read-back that fails is told as not
    // known, never as "as written".
    void guardadoSoloSiLaFilaEsComoSeEscribio_data()
    {
        QTest::addColumn<QString>("quien");
        QTest::addColumn<QString>("otra");       // none, "temporal" or "aparte"
        QTest::addColumn<QString>("otroPuesto"); // %1: the row's id
        QTest::addColumn<QString>("caja");
        QTest::addColumn<QString>("queda"); // serie afterwards
        const QString nada;
        const QString temporal = QStringLiteral("temporal");
        QTest::newRow("acento, sin cambio") << "café" << nada << nada << kTextoGuardados << "[café]";
        QTest::newRow("temporal, sin cambio") << "r" << temporal << nada << kTextoGuardados << "[r]";
        QTest::newRow("temporal, fila borrada")
            << "r" << temporal << "DELETE FROM serie WHERE id = %1" << kTextoCambiados << nada;
        QTest::newRow("mayusculas") << "rev" << nada << "UPDATE serie SET quien = 'REV' WHERE id = %1"
                                    << kTextoCambiados << "[REV]";
        QTest::newRow("acento") << "cafe" << nada << "UPDATE serie SET quien = 'café' WHERE id = %1" << kTextoCambiados
                                << "[café]";
        QTest::newRow("espacios") << "r" << nada << "UPDATE serie SET quien = 'r   ' WHERE id = %1" << kTextoCambiados
                                  << "[r   ]";
        QTest::newRow("lectura fallida") << "r" << QStringLiteral("aparte") << "DROP TABLE aparte" << kTextoSinComprobar
                                         << "[r]";
    }
    void guardadoSoloSiLaFilaEsComoSeEscribio()
    {
        QFETCH(QString, quien);
        QFETCH(QString, otra);
        QFETCH(QString, otroPuesto);
        QFETCH(QString, caja);
        QFETCH(QString, queda);
        QVERIFY(m_base->ejecutarSql(QStringLiteral("DROP TABLE IF EXISTS aparte")));
        if (otra == QLatin1String("aparte"))
            QVERIFY(m_base->ejecutarSql(QStringLiteral("CREATE TABLE aparte (id INT PRIMARY KEY)")));
        prueba::GuionMensajes guion;
        prueba::Relevo relevo(quint16(LeerCadenaConexion(Cadena()).puerto));
        auto con = AbrirConexion(prueba::PorTcp(Cadena(), relevo.Puerto()));
        const QString ventana = QStringLiteral("ventana byte a byte ") + QLatin1String(QTest::currentDataTag());
        qint32 id = 0;
        int corridas = 0;
        const auto guardar = [&] {
            return EjecutarGuardado(
                *con,
                [&] {
                    ++corridas;
                    if (otra == QLatin1String("temporal"))
                        con->Ejecutar(QStringLiteral("CREATE TEMPORARY TABLE IF NOT EXISTS aparte (id INT)"));
                    if (!otra.isEmpty())
                        con->Ejecutar(QStringLiteral("INSERT INTO aparte (id) VALUES (?)"), {1});
                    return InsertarFila(*con, QStringLiteral("serie"), quien, &id);
                },
                ventana, QStringLiteral("registro"));
        };
        QVERIFY(DejarIncierto(guion, relevo, true, guardar));
        if (!otroPuesto.isEmpty())
            QVERIFY(m_base->ejecutarSql(otroPuesto.contains(QLatin1String("%1")) ? otroPuesto.arg(id) : otroPuesto));
        guion.limpiar();
        QVERIFY(guardar());
        QCOMPARE(corridas, 1);
        QCOMPARE(guion.textos(), QStringList{caja});
        QCOMPARE(Valor(QStringLiteral("SELECT GROUP_CONCAT(CONCAT('[', quien, ']') ORDER BY id) FROM serie")), queda);
        con.reset();
        Conexion::CerrarGuardadas();
        QVERIFY(m_base->ejecutarSql(QStringLiteral("DROP TABLE IF EXISTS aparte")));
    }

    // A save left unknown (stored) that also fills a table of its own
    // session, built after a table of the database or with a column named
    // like one. Another workstation then deletes the serie row it wrote. The
    // box must say the row was changed or deleted since: only the session's
    // own table is gone with the link, never a table it merely names.
    void temporalNombraOtraTabla_data()
    {
        QTest::addColumn<QString>("crear");
        QTest::newRow("como serie") << "CREATE TEMPORARY TABLE IF NOT EXISTS copia LIKE serie";
        QTest::newRow("columna llamada serie") << "CREATE TEMPORARY TABLE IF NOT EXISTS copia (serie INT)";
    }
    void temporalNombraOtraTabla()
    {
        QFETCH(QString, crear);
        prueba::GuionMensajes guion;
        prueba::Relevo relevo(quint16(LeerCadenaConexion(Cadena()).puerto));
        auto con = AbrirConexion(prueba::PorTcp(Cadena(), relevo.Puerto()));
        const QString ventana = QStringLiteral("ventana copia ") + QLatin1String(QTest::currentDataTag());
        qint32 id = 0;
        int corridas = 0;
        const auto guardar = [&] {
            return EjecutarGuardado(
                *con,
                [&] {
                    ++corridas;
                    con->Ejecutar(crear);
                    return InsertarFila(*con, QStringLiteral("serie"), QStringLiteral("t"), &id);
                },
                ventana, QStringLiteral("registro"));
        };
        QVERIFY(DejarIncierto(guion, relevo, true, guardar));
        QVERIFY(m_base->ejecutarSql(QStringLiteral("DELETE FROM serie WHERE id = %1").arg(id)));
        guion.limpiar();
        QVERIFY(guardar());
        QCOMPARE(corridas, 1);
        QCOMPARE(guion.textos(), QStringList{kTextoCambiados});
        QCOMPARE(Valor(QStringLiteral("SELECT COUNT(*) FROM serie")), QStringLiteral("0"));
        con.reset();
        Conexion::CerrarGuardadas();
    }

    // An edit of a stored row, left unknown (stored); before the clerk
    // accepts the same edit again, another workstation deletes that row or
    // changes it. The edit never runs again, but its box must not read as
    // if the row stood as the clerk saved it: it says the row was changed
    // or deleted since, or that this could not be checked. The row is found
    // by its key and the values the edit set; an edit whose condition is not
    // a plain key (an OR) can never be told as holding.
    void edicionCambiadaPorOtroPuesto_data()
    {
        QTest::addColumn<QString>("otroPuesto"); // %1: the row's id
        QTest::addColumn<QString>("donde");      // the edit's condition
        QTest::addColumn<QString>("caja");
        const QString clave = QStringLiteral("id = ?");
        QTest::newRow("borrada") << "DELETE FROM serie WHERE id = %1" << clave << kTextoCambiados;
        QTest::newRow("cambiada") << "UPDATE serie SET quien = 'otro' WHERE id = %1" << clave << kTextoCambiados;
        QTest::newRow("sin cambio") << QString() << clave << kTextoGuardados;
        QTest::newRow("otra fila cambiada")
            << "INSERT INTO serie (id, quien) VALUES (%1 + 1, 'otra')" << "(id = ? AND quien <=> 'antes')"
            << kTextoGuardados;
        QTest::newRow("condición no legible, sin cambio") << QString() << "(id = ? OR id = -1)" << kTextoSinComprobar;
    }
    void edicionCambiadaPorOtroPuesto()
    {
        QFETCH(QString, otroPuesto);
        QFETCH(QString, donde);
        QFETCH(QString, caja);
        const qint32 id = 41;
        QVERIFY(m_base->ejecutarSql(QStringLiteral("INSERT INTO serie (id, quien) VALUES (%1, 'antes')").arg(id)));
        prueba::GuionMensajes guion;
        prueba::Relevo relevo(quint16(LeerCadenaConexion(Cadena()).puerto));
        auto con = AbrirConexion(prueba::PorTcp(Cadena(), relevo.Puerto()));
        const QString ventana = QStringLiteral("ventana edicion ") + QLatin1String(QTest::currentDataTag());
        int corridas = 0;
        const auto guardar = [&] {
            return EjecutarGuardado(
                *con,
                [&] {
                    ++corridas;
                    return con->Ejecutar(QStringLiteral("UPDATE serie SET quien = ? WHERE ") + donde,
                                         {QStringLiteral("editada"), id}) == 1;
                },
                ventana, QStringLiteral("registro 41"));
        };
        QVERIFY(DejarIncierto(guion, relevo, true, guardar));
        QCOMPARE(Valor(QStringLiteral("SELECT quien FROM serie WHERE id = 41")), QStringLiteral("editada"));
        if (!otroPuesto.isEmpty())
            QVERIFY(m_base->ejecutarSql(otroPuesto.arg(id)));
        const QString dejado = Valor(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(id, ':', quien)) FROM serie"));
        guion.limpiar();
        QVERIFY(guardar());
        QCOMPARE(corridas, 1);
        QCOMPARE(guion.textos(), QStringList{caja});
        QCOMPARE(Valor(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(id, ':', quien)) FROM serie")), dejado);
        con.reset();
        Conexion::CerrarGuardadas();
    }

    // A save left unknown (stored) in window A; the clerk, at this same
    // workstation, then deletes that row with a save of window B (which
    // learns and tells the first save's fate first). When window A accepts
    // its record again, the box must not blame another workstation for a
    // deletion this clerk made here.
    void borradoPorElMismoPuesto()
    {
        prueba::GuionMensajes guion;
        prueba::Relevo relevo(quint16(LeerCadenaConexion(Cadena()).puerto));
        auto con = AbrirConexion(prueba::PorTcp(Cadena(), relevo.Puerto()));
        qint32 id = 0;
        int corridas = 0;
        const auto guardarA = [&] {
            return EjecutarGuardado(
                *con,
                [&] {
                    ++corridas;
                    return InsertarFila(*con, QStringLiteral("serie"), QStringLiteral("propio"), &id);
                },
                QStringLiteral("ventanaA mismo puesto"), QStringLiteral("registro propio"));
        };
        QVERIFY(DejarIncierto(guion, relevo, true, guardarA));
        guion.limpiar();
        QVERIFY(EjecutarGuardado(
            *con,
            [&] {
                con->Ejecutar(QStringLiteral("DELETE FROM serie WHERE id = ?"), {id});
                return true;
            },
            QStringLiteral("ventanaB mismo puesto"), QStringLiteral("borrar propio")));
        QCOMPARE(Valor(QStringLiteral("SELECT COUNT(*) FROM serie")), QStringLiteral("0"));
        guion.limpiar();
        QVERIFY(guardarA());
        QCOMPARE(corridas, 1);
        QCOMPARE(guion.textos().size(), 1);
        QVERIFY2(guion.textos().value(0).startsWith(kTextoGuardados), qPrintable(guion.textos().value(0)));
        QVERIFY2(!guion.textos().value(0).contains(QStringLiteral("otra estación de trabajo")),
                 qPrintable(guion.textos().value(0)));
        // Changed since, by this workstation's own save: said with no one named.
        QCOMPARE(guion.textos().value(0), kTextoGuardados + QStringLiteral(" Después fueron modificados o eliminados."));
        QCOMPARE(Valor(QStringLiteral("SELECT COUNT(*) FROM serie")), QStringLiteral("0"));
        con.reset();
        Conexion::CerrarGuardadas();
    }

    // As above, but window B's save (which deletes window A's row) loses its
    // own COMMIT's answer and is left unknown too. Window A then accepts its
    // record again: B's fate is learnt first (stored), and A's box must not
    // blame another workstation for the deletion this workstation's save B
    // made.
    void borradoPorElMismoPuestoTambienIncierto()
    {
        prueba::GuionMensajes guion;
        prueba::Relevo relevo(quint16(LeerCadenaConexion(Cadena()).puerto));
        auto con = AbrirConexion(prueba::PorTcp(Cadena(), relevo.Puerto()));
        qint32 id = 0;
        int corridas = 0;
        const auto guardarA = [&] {
            return EjecutarGuardado(
                *con,
                [&] {
                    ++corridas;
                    return InsertarFila(*con, QStringLiteral("serie"), QStringLiteral("propio"), &id);
                },
                QStringLiteral("ventanaA mismo puesto incierto"), QStringLiteral("registro propio"));
        };
        const auto guardarB = [&] {
            return EjecutarGuardado(
                *con,
                [&] {
                    con->Ejecutar(QStringLiteral("DELETE FROM serie WHERE id = ?"), {id});
                    return true;
                },
                QStringLiteral("ventanaB mismo puesto incierto"), QStringLiteral("borrar propio"));
        };
        QVERIFY(DejarIncierto(guion, relevo, true, guardarA));
        guion.limpiar();
        QVERIFY(DejarIncierto(guion, relevo, true, guardarB));
        QCOMPARE(Valor(QStringLiteral("SELECT COUNT(*) FROM serie")), QStringLiteral("0"));
        guion.limpiar();
        QVERIFY(guardarA());
        QCOMPARE(corridas, 1);
        const QStringList propias = guion.textos().filter(QStringLiteral("Los datos que se estaban guardando"));
        QCOMPARE(propias.size(), 1);
        QVERIFY2(propias.value(0).startsWith(kTextoGuardados), qPrintable(propias.value(0)));
        QVERIFY2(!propias.value(0).contains(QStringLiteral("otra estación de trabajo")), qPrintable(propias.value(0)));
        QCOMPARE(Valor(QStringLiteral("SELECT COUNT(*) FROM serie")), QStringLiteral("0"));
        con.reset();
        Conexion::CerrarGuardadas();
    }

    // A save left unknown and found stored is never run again; when the
    // clerk accepts the same record, the box must not say plainly that his
    // data "quedaron guardados" when a row the save wrote was changed or
    // deleted since at another workstation: it says so, or that it could not
    // be checked. Rows 41, 42 (serie) and group 7 (grupo) stand before the
    // save; the body is the save's statements, the other workstation's
    // change comes after the save was stored.
    void noSeDiceIntactoLoCambiado_data()
    {
        QTest::addColumn<QStringList>("cuerpo");
        QTest::addColumn<QString>("otroPuesto");
        // The one box expected; empty: the changed or the unchecked wording, never the plain one.
        QTest::addColumn<QString>("caja");
        // What is told already: one row inserted, deleted later.
        QTest::newRow("una alta, borrada") << QStringList{"INSERT INTO serie (id, quien) VALUES (43, 'nueva')"}
                                           << "DELETE FROM serie WHERE id = 43" << QString();
        // Two rows edited by two updates of one table: the first is changed later.
        QTest::newRow("dos ediciones, la primera cambiada")
            << QStringList{"UPDATE serie SET quien = 'editada' WHERE id = 41",
                           "UPDATE serie SET quien = 'editada' WHERE id = 42"}
            << "UPDATE serie SET quien = 'otro' WHERE id = 41" << QString();
        // A row inserted, then another row of its table edited: the new row is deleted later.
        QTest::newRow("alta y edicion de otra fila, el alta borrada")
            << QStringList{"INSERT INTO serie (id, quien) VALUES (43, 'nueva')",
                           "UPDATE serie SET quien = 'editada' WHERE id = 41"}
            << "DELETE FROM serie WHERE id = 43" << QString();
        // One update over the group's three rows: one of them is changed later.
        QTest::newRow("varias filas, una cambiada")
            << QStringList{"UPDATE grupo SET quien = 'editada' WHERE g = 7"}
            << "UPDATE grupo SET quien = 'otro' WHERE g = 7 AND n = 2" << QString();
        // The edit kept the row as it was (the server counts no changed row): deleted later.
        QTest::newRow("edicion sin cambio, borrada") << QStringList{"UPDATE serie SET quien = 'antes' WHERE id = 41"}
                                                     << "DELETE FROM serie WHERE id = 41" << QString();
        // Statements the reading of the save cannot take apart: each row deleted later.
        QTest::newRow("alta con comentario, borrada")
            << QStringList{"INSERT INTO serie (id, quien) VALUES (43, 'nueva') /* alta */"}
            << "DELETE FROM serie WHERE id = 43" << QString();
        QTest::newRow("alta ignore, borrada")
            << QStringList{"INSERT IGNORE INTO serie (id, quien) VALUES (43, 'nueva')"}
            << "DELETE FROM serie WHERE id = 43" << QString();
        QTest::newRow("alta desde select, borrada") << QStringList{"INSERT INTO serie (id, quien) SELECT 43, 'nueva'"}
                                                    << "DELETE FROM serie WHERE id = 43" << QString();
        QTest::newRow("replace, borrada") << QStringList{"REPLACE INTO serie (id, quien) VALUES (43, 'nueva')"}
                                          << "DELETE FROM serie WHERE id = 43" << QString();
        // What holds: a soft delete whose date the server gave (not set
        // apart by its writer) is not told as standing while another
        // workstation edits another column of the row; it is changed when
        // the row is active again.
        QTest::newRow("baja logica, otra columna editada")
            << QStringList{"UPDATE activa SET n_activo = 0, f_timestamp = CURDATE() WHERE (id = 41) AND NOT "
                           "(n_activo <=> 0)"}
            << "UPDATE activa SET nombre = 'otro' WHERE id = 41" << kTextoSinComprobar;
        QTest::newRow("baja logica, reactivada")
            << QStringList{"UPDATE activa SET n_activo = 0, f_timestamp = CURDATE() WHERE (id = 41) AND NOT "
                           "(n_activo <=> 0)"}
            << "UPDATE activa SET n_activo = 1 WHERE id = 41" << kTextoCambiados;
        // A row deleted and inserted again by the save: its new values are
        // what is read; another row changed says nothing of it.
        const QStringList deNuevo{"DELETE FROM serie WHERE id = 41",
                                  "INSERT INTO serie (id, quien) VALUES (41, 'nueva')"};
        QTest::newRow("baja y alta otra vez, otra fila cambiada")
            << deNuevo << "UPDATE serie SET quien = 'otro' WHERE id = 42" << kTextoGuardados;
        QTest::newRow("baja y alta otra vez, cambiada")
            << deNuevo << "UPDATE serie SET quien = 'otro' WHERE id = 41" << kTextoCambiados;
        // A row the save deleted, there again.
        QTest::newRow("baja, vuelta a dar de alta")
            << QStringList{"DELETE FROM serie WHERE id = 42"} << "INSERT INTO serie (id, quien) VALUES (42, 'otra')"
            << kTextoCambiados;
        // What the save undid to a savepoint is not its own: that row changed later says nothing of it.
        QTest::newRow("punto deshecho, su fila cambiada")
            << QStringList{"SAVEPOINT antes_de_editar", "UPDATE serie SET quien = 'editada' WHERE id = 41",
                           "ROLLBACK TO SAVEPOINT antes_de_editar", "UPDATE serie SET quien = 'editada' WHERE id = 42"}
            << "UPDATE serie SET quien = 'otro' WHERE id = 41" << kTextoGuardados;
        // A row's key changed: found by its new key, a unique one.
        QTest::newRow("clave cambiada, la fila borrada")
            << QStringList{"UPDATE grupo SET n = 4 WHERE g = 7 AND n = 1"} << "DELETE FROM grupo WHERE g = 7 AND n = 4"
            << kTextoCambiados;
        QTest::newRow("clave cambiada, otra fila cambiada")
            << QStringList{"UPDATE grupo SET n = 4 WHERE g = 7 AND n = 1"}
            << "UPDATE grupo SET quien = 'otro' WHERE g = 7 AND n = 2" << kTextoGuardados;
        // Rows picked by the value the save changed: afterwards they cannot be
        // told from others holding the new value.
        QTest::newRow("filas elegidas por el valor cambiado, una borrada")
            << QStringList{"UPDATE grupo SET quien = 'editada' WHERE g = 7 AND quien = 'antes'"}
            << "DELETE FROM grupo WHERE g = 7 AND n = 2" << kTextoSinComprobar;
        // A row edited, then edited again by a key whose reach is not known
        // (n_activo): the second writes no column the first is read by, so
        // the first is read as it left it either way.
        const QStringList dosVeces{"UPDATE activa SET nombre = 'editada' WHERE id = 41",
                                   "UPDATE activa SET f_timestamp = NULL WHERE id = 41 AND n_activo = 1"};
        QTest::newRow("editada y luego por otra clave, cambiada")
            << dosVeces << "UPDATE activa SET nombre = 'otro' WHERE id = 41" << kTextoCambiados;
        QTest::newRow("editada y luego por otra clave, otra fila cambiada")
            << dosVeces << "UPDATE serie SET quien = 'otro' WHERE id = 42" << kTextoGuardados;
    }
    void noSeDiceIntactoLoCambiado()
    {
        QFETCH(QStringList, cuerpo);
        QFETCH(QString, otroPuesto);
        QFETCH(QString, caja);
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "INSERT INTO serie (id, quien) VALUES (41, 'antes'), (42, 'antes'); DELETE FROM grupo;"
            "INSERT INTO grupo (g, n, quien) VALUES (7, 1, 'antes'), (7, 2, 'antes'), (7, 3, 'antes');"
            "CREATE TABLE IF NOT EXISTS activa (id INT PRIMARY KEY, nombre VARCHAR(10), n_activo TINYINT, "
            "f_timestamp DATE); DELETE FROM activa; INSERT INTO activa VALUES (41, 'antes', 1, NULL)")));
        prueba::GuionMensajes guion;
        prueba::Relevo relevo(quint16(LeerCadenaConexion(Cadena()).puerto));
        auto con = AbrirConexion(prueba::PorTcp(Cadena(), relevo.Puerto()));
        const QString ventana = QStringLiteral("ventana revision ") + QLatin1String(QTest::currentDataTag());
        int corridas = 0;
        const auto guardar = [&] {
            return EjecutarGuardado(
                *con,
                [&] {
                    ++corridas;
                    for (const QString &sql : cuerpo)
                        con->Ejecutar(sql);
                    return true;
                },
                ventana, QStringLiteral("registro"));
        };
        const QString todo = QStringLiteral(
            "SELECT CONCAT((SELECT GROUP_CONCAT(CONCAT(id, ':', quien) ORDER BY id) "
            "FROM serie), '|', (SELECT GROUP_CONCAT(CONCAT(g, n, ':', quien) ORDER "
            "BY g, n) FROM grupo), '|', (SELECT GROUP_CONCAT(CONCAT(id, ':', nombre, n_activo)) FROM activa))");
        QVERIFY(DejarIncierto(guion, relevo, true, guardar));
        const QString guardado = Valor(todo);
        QVERIFY(m_base->ejecutarSql(otroPuesto));
        const QString dejado = Valor(todo);
        QVERIFY2(dejado != guardado, qPrintable(dejado));
        guion.limpiar();
        QVERIFY(guardar());
        QCOMPARE(corridas, 1);
        QCOMPARE(guion.textos().size(), 1);
        if (caja.isEmpty())
            QVERIFY2(guion.textos().value(0) == kTextoCambiados || guion.textos().value(0) == kTextoSinComprobar,
                     qPrintable(guion.textos().value(0)));
        else
            QCOMPARE(guion.textos().value(0), caja);
        QCOMPARE(Valor(todo), dejado);
        con.reset();
        Conexion::CerrarGuardadas();
    }

    // Row 41 of propia read by a window ('antes', 5), and edited there
    // (nombre 'primera') in a save whose fate is left unknown (stored). The
    // next save of the same window (its opening: the "@1" its registro ends
    // with), typed over it ('segunda') and verified against that same read,
    // learns it first: one box tells it was stored, and then its own change
    // is no other workstation's: the second is stored. A change another
    // workstation made since, to that column or to one the first did not
    // write, or the save of another opening of the window, is refused as
    // before, and the rows keep what stands. When the first save moved the
    // row to another key (43), the window's key is stale: the second is
    // refused with a box that blames no other workstation.
    void edicionSobreLaPropiaIncierta_data()
    {
        QTest::addColumn<QString>("otroPuesto");
        QTest::addColumn<QString>("registro"); // the second save's
        QTest::addColumn<int>("moverA");       // the key the first save gives the row; 0: it keeps 41
        QTest::addColumn<QString>("queda");    // the rows after it; empty: refused, as they were
        QTest::newRow("la propia") << QString() << "segunda@1" << 0 << "41|segunda|5,42|antes|5";
        QTest::newRow("otro puesto, la misma columna")
            << "UPDATE propia SET nombre = 'otro' WHERE id = 41" << "segunda@1" << 0 << QString();
        QTest::newRow("otro puesto, otra columna")
            << "UPDATE propia SET n = 6 WHERE id = 41" << "segunda@1" << 0 << QString();
        QTest::newRow("otra apertura de la ventana") << QString() << "segunda@2" << 0 << QString();
        QTest::newRow("la propia cambio la clave") << QString() << "segunda@1" << 43 << QString();
    }
    void edicionSobreLaPropiaIncierta()
    {
        QFETCH(QString, otroPuesto);
        QFETCH(QString, registro);
        QFETCH(int, moverA);
        QFETCH(QString, queda);
        QVERIFY(EdicionPropia::Preparar(*m_base));
        const QString todo = EdicionPropia::Filas();
        prueba::GuionMensajes guion;
        EdicionPropia e(Cadena(), QStringLiteral("ventana propia ") + QLatin1String(QTest::currentDataTag()));
        QVERIFY(DejarIncierto(guion, e.relevo, true,
                              [&] { return e.Guardar(QStringLiteral("primera"), "primera@1", moverA ? moverA : 41); }));
        QCOMPARE(Valor(todo), moverA ? QStringLiteral("42|antes|5,43|primera|5") : "41|primera|5,42|antes|5");
        if (!otroPuesto.isEmpty())
            QVERIFY(m_base->ejecutarSql(otroPuesto));
        const QString dejado = Valor(todo);
        guion.limpiar();
        QCOMPARE(e.Guardar(QStringLiteral("segunda"), registro, 41), !queda.isEmpty());
        QCOMPARE(e.modificado, queda.isEmpty() && !moverA);
        const QStringList cajas = guion.textos();
        QCOMPARE(GuardadoAvisado(), moverA != 0);
        QVERIFY2(cajas.size() == (moverA ? 2 : 1) && (!moverA || cajas.constLast() == MensajeClaveCambiadaAntes()) &&
                     cajas.constFirst().startsWith(QStringLiteral(
                         "Los datos del guardado anterior, que se estaban guardando cuando se perdió la conexión con "
                         "el servidor, quedaron guardados.")) &&
                     cajas.constFirst().endsWith(QStringLiteral(" Ahora se guardan los que acaba de aceptar.")),
                 qPrintable(cajas.join(QStringLiteral(" / "))));
        QCOMPARE(Valor(todo), queda.isEmpty() ? dejado : queda);
    }

    // The window's own earlier save, left unknown, as its
    // next save sees it (the same table and rows as above). The first save
    // writes 'primera' (stored or not, llega); with dos, a second save of
    // the same window writes 'segunda' and is left unknown too (stored).
    // Then another workstation runs otroPuesto, and the window's last save
    // writes 'ultima'. queda: the rows after it; empty: refused as changed
    // at another workstation, and the rows as they were.
    void edicionSobreLaPropiaYOtroPuesto_data()
    {
        QTest::addColumn<bool>("llega");
        QTest::addColumn<bool>("dos");
        QTest::addColumn<QString>("otroPuesto");
        QTest::addColumn<QString>("queda");
        // Another workstation puts back what the window first read: the
        // window showed 'primera', so that change is another's, and the
        // last save must not write over it.
        QTest::newRow("otro puesto vuelve a lo leido")
            << true << false << "UPDATE propia SET nombre = 'antes' WHERE id = 41" << QString();
        QTest::newRow("dos inciertas, otro puesto vuelve a lo leido")
            << true << true << "UPDATE propia SET nombre = 'antes' WHERE id = 41" << QString();
        // Changed and changed back to what the window saved: nothing shows it.
        QTest::newRow("otro puesto cambia y vuelve")
            << true << false
            << "UPDATE propia SET nombre = 'otro' WHERE id = 41; UPDATE propia SET n = 6 WHERE id = 41; "
               "UPDATE propia SET nombre = 'primera', n = 5 WHERE id = 41"
            << "41|ultima|5,42|antes|5";
        // Not stored: compared with the first read.
        QTest::newRow("no guardada") << false << false << QString() << "41|ultima|5,42|antes|5";
        QTest::newRow("no guardada, otro puesto escribe lo mismo")
            << false << false << "UPDATE propia SET nombre = 'primera' WHERE id = 41" << QString();
        // Two saves left unknown in a row, both stored.
        QTest::newRow("dos inciertas") << true << true << QString() << "41|ultima|5,42|antes|5";
        QTest::newRow("dos inciertas, otro puesto vuelve a la primera")
            << true << true << "UPDATE propia SET nombre = 'primera' WHERE id = 41" << QString();
        QTest::newRow("dos inciertas, otro puesto cambia otra columna")
            << true << true << "UPDATE propia SET n = 6 WHERE id = 41" << QString();
    }
    void edicionSobreLaPropiaYOtroPuesto()
    {
        QFETCH(bool, llega);
        QFETCH(bool, dos);
        QFETCH(QString, otroPuesto);
        QFETCH(QString, queda);
        QVERIFY(EdicionPropia::Preparar(*m_base));
        const QString todo = EdicionPropia::Filas();
        prueba::GuionMensajes guion;
        EdicionPropia e(Cadena(), QStringLiteral("ventana revision propia ") + QLatin1String(QTest::currentDataTag()));
        const auto guardar = [&](const QString &nombre) { return e.Guardar(nombre, nombre + QStringLiteral("@1")); };
        QVERIFY(DejarIncierto(guion, e.relevo, llega, [&] { return guardar(QStringLiteral("primera")); }));
        if (dos) {
            QVERIFY(DejarIncierto(guion, e.relevo, true, [&] { return guardar(QStringLiteral("segunda")); }));
            QCOMPARE(Valor(todo), QStringLiteral("41|segunda|5,42|antes|5"));
        }
        if (!otroPuesto.isEmpty())
            QVERIFY(m_base->ejecutarSql(otroPuesto));
        const QString dejado = Valor(todo);
        guion.limpiar();
        const bool ok = guardar(QStringLiteral("ultima"));
        const QString cajas = guion.textos().join(QStringLiteral(" / "));
        QCOMPARE(Valor(todo), queda.isEmpty() ? dejado : queda);
        QVERIFY2(ok == !queda.isEmpty(), qPrintable(cajas));
        // Refused as changed at another workstation (the window shows that box).
        QCOMPARE(e.modificado, queda.isEmpty());
    }

    // The window's own earlier save, left unknown and learnt stored, wrote a
    // value as typed that its column keeps otherwise: an amount 12.5 (a
    // number, or the text "12.5") that a DECIMAL holds as 12.50, a moment
    // with milliseconds that a DATETIME holds in whole seconds. The row holds
    // its own change, and the next save of the window stores what was typed
    // over it (monto 20). Another workstation writing another amount after
    // it, or putting back what the window read, is refused as before, and
    // the rows keep what stands (queda empty). conLasClaves: the row is read
    // in the request that takes the table's key row, a read of row 42 after
    // it.
    void importeSobreLaPropia_data()
    {
        QTest::addColumn<bool>("conLasClaves");
        QTest::addColumn<QString>("columna");
        QTest::addColumn<QVariant>("tecleado");
        QTest::addColumn<QString>("guardado"); // the column of row 41 after the first save
        QTest::addColumn<QString>("otroPuesto");
        QTest::addColumn<QString>("queda");
        const QString inicio = QStringLiteral("2026-12-01 08:00:00");
        const QString otra = QStringLiteral(",42|10.00|2026-12-01 08:00:00");
        const QVariant momento = QDateTime(QDate(2026, 12, 17), QTime(10, 30, 15, 250));
        for (const bool claves : {false, true}) {
            const QString sufijo = claves ? QStringLiteral(", con las claves") : QString();
            const auto fila = [&](const char *nombre) -> QTestData & {
                return QTest::newRow(qPrintable(nombre + sufijo)) << claves;
            };
            fila("numero") << "monto" << QVariant(12.5) << "12.50" << QString() << "41|20.00|" + inicio + otra;
            fila("texto") << "monto" << QVariant(QStringLiteral("12.5")) << "12.50" << QString()
                          << "41|20.00|" + inicio + otra;
            fila("texto con dos decimales")
                << "monto" << QVariant(QStringLiteral("12.50")) << "12.50" << QString() << "41|20.00|" + inicio + otra;
            fila("momento con milesimas")
                << "cuando" << momento << "2026-12-17 10:30:15" << QString() << "41|20.00|2026-12-17 10:30:15" + otra;
            fila("numero, otro puesto escribe otro importe")
                << "monto" << QVariant(12.5) << "12.50"
                << "UPDATE importe SET monto = 12.51 WHERE id = 41" << QString();
            fila("texto, otro puesto vuelve a lo leido") << "monto" << QVariant(QStringLiteral("12.5")) << "12.50"
                                                         << "UPDATE importe SET monto = 10 WHERE id = 41" << QString();
            fila("momento, otro puesto escribe otro segundo")
                << "cuando" << momento << "2026-12-17 10:30:15"
                << "UPDATE importe SET cuando = '2026-12-17 10:30:16' WHERE id = 41" << QString();
        }
    }
    void importeSobreLaPropia()
    {
        QFETCH(bool, conLasClaves);
        QFETCH(QString, columna);
        QFETCH(QVariant, tecleado);
        QFETCH(QString, guardado);
        QFETCH(QString, otroPuesto);
        QFETCH(QString, queda);
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "DROP TABLE IF EXISTS importe; CREATE TABLE importe (id INT PRIMARY KEY, monto DECIMAL(10,2), cuando "
            "DATETIME); INSERT INTO importe VALUES (41, 10, '2026-12-01 08:00:00'), (42, 10, '2026-12-01 08:00:00')")));
        const QString todo =
            QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('|', id, monto, cuando) ORDER BY id) FROM importe");
        prueba::GuionMensajes guion;
        // otraFila: row 42's amount, read after row 41 with the key row.
        EdicionFila41 e(Cadena(), QStringLiteral("importe"), {QStringLiteral("monto"), QStringLiteral("cuando")},
                        QStringLiteral("monto"), conLasClaves,
                        QStringLiteral("ventana importe ") + QLatin1String(QTest::currentDataTag()));
        QVERIFY(DejarIncierto(guion, e.relevo, true,
                              [&] { return e.Guardar(columna, tecleado, QStringLiteral("primera@1")); }));
        QCOMPARE(Valor(QStringLiteral("SELECT CAST(%1 AS CHAR) FROM importe WHERE id = 41").arg(columna)), guardado);
        if (!otroPuesto.isEmpty())
            QVERIFY(m_base->ejecutarSql(otroPuesto));
        const QString dejado = Valor(todo);
        guion.limpiar();
        const bool ok = e.Guardar(QStringLiteral("monto"), 20, QStringLiteral("segunda@1"));
        QVERIFY2(ok == !queda.isEmpty(), qPrintable(guion.textos().join(QStringLiteral(" / "))));
        QCOMPARE(e.modificado, queda.isEmpty());
        QCOMPARE(Valor(todo), queda.isEmpty() ? dejado : queda);
        if (conLasClaves)
            QCOMPARE(e.otraFila, QVariantList{QStringLiteral("10.00")});
    }

    // The window's earlier save (41 'primera', left unknown) is learnt stored
    // by a save of another window. Another workstation puts 'antes' back; the
    // window, the same opening, reads the row again ('antes', 5: what it
    // read first). Another workstation then writes 'primera'. That change is
    // another's, made after the window's new read: its save must be refused.
    void leidaOtraVezIgual()
    {
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS propia (id INT PRIMARY KEY, nombre VARCHAR(10), n INT); DELETE FROM propia; "
            "INSERT INTO propia VALUES (41, 'antes', 5), (42, 'antes', 5)")));
        const QString todo =
            QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('|', id, nombre, n) ORDER BY id) FROM propia");
        prueba::GuionMensajes guion;
        prueba::Relevo relevo(quint16(LeerCadenaConexion(Cadena()).puerto));
        auto con = AbrirConexion(prueba::PorTcp(Cadena(), relevo.Puerto()));
        const QString ventana = QStringLiteral("ventana leida otra vez");
        const QStringList columnas{QStringLiteral("nombre"), QStringLiteral("n")};
        const QString fila = QStringLiteral("SELECT nombre, n FROM propia WHERE id = 41");
        RegistroLeido leido = RegistroLeido::De(*con->Execute(fila), columnas);
        const QVariantList primera = leido.valores;
        bool modificado = false;
        const auto guardar = [&](const QString &ventanaDe, int id, const QString &nombre) {
            return EjecutarGuardado(
                *con,
                [&] {
                    if (!RegistroComoLeido(VerificarRegistro(*con, QStringLiteral("propia"), {QStringLiteral("id")},
                                                             {id}, leido, ventanaDe),
                                           &modificado))
                        return false;
                    con->Ejecutar(QStringLiteral("UPDATE propia SET nombre = ? WHERE id = ?"), {nombre, id});
                    return true;
                },
                ventanaDe, nombre + QStringLiteral("@1"));
        };
        QVERIFY(DejarIncierto(guion, relevo, true, [&] { return guardar(ventana, 41, QStringLiteral("primera")); }));
        QVERIFY(guardar(QStringLiteral("otra ventana"), 42, QStringLiteral("otra")));
        QVERIFY(m_base->ejecutarSql(QStringLiteral("UPDATE propia SET nombre = 'antes' WHERE id = 41")));
        // Read again: the same values as the first read.
        QCOMPARE(Valor(QStringLiteral("SELECT CONCAT_WS('|', nombre, n) FROM propia WHERE id = 41")),
                 QStringLiteral("antes|5"));
        leido = RegistroLeido::De(*con->Execute(fila), columnas);
        QCOMPARE(leido.valores, primera);
        QVERIFY(m_base->ejecutarSql(QStringLiteral("UPDATE propia SET nombre = 'primera' WHERE id = 41")));
        guion.limpiar();
        const bool ok = guardar(ventana, 41, QStringLiteral("ultima"));
        QCOMPARE(Valor(todo), QStringLiteral("41|primera|5,42|otra|5"));
        QVERIFY(!ok);
        QVERIFY(modificado);
        con.reset();
        Conexion::CerrarGuardadas();
    }

    // The window's own earlier save (row 41 of parecido, left unknown, learnt
    // stored) wrote a value, and another workstation then wrote one the column's
    // collation or type takes as alike, though the clerk would not (letter case,
    // a trailing space, an accent, NULL for an empty text or a zero, a time on
    // the day a date was written); or changed a column the earlier save did not
    // write. The window's next save (nombre 'ultima') must be refused as changed
    // at another workstation, the rows as that workstation left them. The rows
    // "la propia" have no other workstation: the window's own change, stored.
    // conLasClaves: the row is read in the request that takes the key row, with
    // a read of row 42 after it.
    void parecidoSobreLaPropia_data()
    {
        QTest::addColumn<bool>("conLasClaves");
        QTest::addColumn<QString>("columna");
        QTest::addColumn<QVariant>("tecleado");
        QTest::addColumn<QString>("otroPuesto");
        QTest::addColumn<bool>("guarda");
        const QVariant perez(QStringLiteral("Perez"));
        const QVariant nulo;
        const QVariant dia(QDate(2026, 12, 17));
        for (const bool claves : {false, true}) {
            const QString sufijo = claves ? QStringLiteral(", con las claves") : QString();
            const auto fila = [&](const char *nombre) -> QTestData & {
                return QTest::newRow(qPrintable(nombre + sufijo)) << claves;
            };
            const auto otro = [](const char *asignado) {
                return QStringLiteral("UPDATE parecido SET %1 WHERE id = 41").arg(QLatin1String(asignado));
            };
            fila("texto, la propia") << "nota" << perez << QString() << true;
            fila("texto, otro puesto en mayusculas") << "nota" << perez << otro("nota = 'PEREZ'") << false;
            fila("texto, otro puesto con espacio final") << "nota" << perez << otro("nota = 'Perez '") << false;
            fila("texto, otro puesto con acento") << "nota" << perez << otro("nota = 'Pérez'") << false;
            fila("vacio, la propia") << "nota" << QVariant(QStringLiteral("")) << QString() << true;
            fila("vacio, otro puesto pone NULL")
                << "nota" << QVariant(QStringLiteral("")) << otro("nota = NULL") << false;
            fila("NULL, la propia") << "nota" << nulo << QString() << true;
            fila("NULL, otro puesto pone vacio") << "nota" << nulo << otro("nota = ''") << false;
            fila("cero, la propia") << "n" << QVariant(0) << QString() << true;
            fila("cero, otro puesto pone NULL") << "n" << QVariant(0) << otro("n = NULL") << false;
            fila("NULL en numero, otro puesto pone cero") << "n" << nulo << otro("n = 0") << false;
            fila("fecha, la propia") << "dia" << dia << QString() << true;
            fila("fecha, otro puesto pone una hora del dia")
                << "dia" << dia << otro("dia = '2026-12-17 10:00:00'") << false;
            fila("texto, otro puesto cambia otra columna") << "nota" << perez << otro("n = 6") << false;
            fila("texto, otro puesto cambia una columna no leida")
                << "nota" << perez << otro("codigo = 'B'") << true;
        }
    }
    void parecidoSobreLaPropia()
    {
        QFETCH(bool, conLasClaves);
        QFETCH(QString, columna);
        QFETCH(QVariant, tecleado);
        QFETCH(QString, otroPuesto);
        QFETCH(bool, guarda);
        QVERIFY(PrepararParecido());
        // QUOTE tells NULL from '' and keeps letter case and spaces.
        const QString resto = QStringLiteral(
            "SELECT GROUP_CONCAT(CONCAT_WS('|', id, QUOTE(codigo), QUOTE(nota), QUOTE(n), QUOTE(dia)) ORDER BY id) "
            "FROM parecido");
        const QString nombre41 = QStringLiteral("SELECT nombre FROM parecido WHERE id = 41");
        prueba::GuionMensajes guion;
        EdicionFila41 e(Cadena(), QStringLiteral("parecido"),
                        {QStringLiteral("nombre"), QStringLiteral("nota"), QStringLiteral("n"), QStringLiteral("dia")},
                        QStringLiteral("nota"), conLasClaves,
                        QStringLiteral("ventana parecido ") + QLatin1String(QTest::currentDataTag()));
        QVERIFY(DejarIncierto(guion, e.relevo, true,
                              [&] { return e.Guardar(columna, tecleado, QStringLiteral("primera@1")); }));
        if (!otroPuesto.isEmpty())
            QVERIFY(m_base->ejecutarSql(otroPuesto));
        const QString dejado = Valor(resto);
        guion.limpiar();
        const bool ok = e.Guardar(QStringLiteral("nombre"), QStringLiteral("ultima"), QStringLiteral("segunda@1"));
        QVERIFY2(ok == guarda, qPrintable(dejado + QStringLiteral(" / ") + guion.textos().join(QStringLiteral(" / "))));
        QCOMPARE(e.modificado, !guarda);
        // Nothing another workstation wrote is lost, whichever way it went.
        QCOMPARE(Valor(resto), dejado);
        QCOMPARE(Valor(nombre41), guarda ? QStringLiteral("ultima") : QStringLiteral("antes"));
        if (conLasClaves)
            QCOMPARE(e.otraFila, QVariantList{QStringLiteral("x")});
    }

    // The window's own earlier save (left unknown, learnt stored) wrote row
    // 41's nombre twice: 'primera' by its key, then 'segunda' by another
    // statement (segunda). The window shows 'segunda'. Another workstation
    // then puts 'primera' there (or nothing happens), and the window's next
    // save writes 'ultima'. With 'primera' put back, that is another
    // workstation's change: refused, the row as it left it. Without it, the
    // row holds the window's own last write: stored when the second write
    // went by the record's key; by a statement whose reach cannot be told
    // from its text (another key, a range, REPLACE, an insert that updates)
    // the row is compared with the window's read alone and the save is
    // refused too, never taken for the window's own.
    void escritaDosVeces_data()
    {
        QTest::addColumn<QString>("segunda");
        QTest::addColumn<QVariantList>("valores");
        QTest::addColumn<bool>("otroPuesto");
        QTest::addColumn<bool>("guarda");
        const QString porId = QStringLiteral("UPDATE parecido SET nombre = ? WHERE id = ?");
        const QString porCodigo = QStringLiteral("UPDATE parecido SET nombre = ? WHERE codigo = ?");
        const QString porRango = QStringLiteral("UPDATE parecido SET nombre = ? WHERE id BETWEEN ? AND ?");
        const QVariantList segundaPorId{QStringLiteral("segunda"), 41};
        const QVariantList segundaPorCodigo{QStringLiteral("segunda"), QStringLiteral("A")};
        const QVariantList segundaPorRango{QStringLiteral("segunda"), 41, 41};
        QTest::newRow("por la clave, la propia") << porId << segundaPorId << false << true;
        QTest::newRow("por la clave, otro puesto vuelve a la primera") << porId << segundaPorId << true << false;
        QTest::newRow("por otra clave, la propia") << porCodigo << segundaPorCodigo << false << false;
        QTest::newRow("por otra clave, otro puesto vuelve a la primera")
            << porCodigo << segundaPorCodigo << true << false;
        QTest::newRow("por un rango, la propia") << porRango << segundaPorRango << false << false;
        QTest::newRow("por un rango, otro puesto vuelve a la primera") << porRango << segundaPorRango << true << false;
        // The row written whole again, by its key.
        const QString reemplazo =
            QStringLiteral("REPLACE INTO parecido VALUES (?, 'A', ?, 'x', 5, '2026-12-01 08:00:00')");
        const QString duplicada = QStringLiteral(
            "INSERT INTO parecido (id, codigo, nombre) VALUES (?, 'A', 'nueva') ON DUPLICATE KEY UPDATE nombre = ?");
        const QVariantList segundaPorFila{41, QStringLiteral("segunda")};
        QTest::newRow("por REPLACE, la propia") << reemplazo << segundaPorFila << false << false;
        QTest::newRow("por REPLACE, otro puesto vuelve a la primera") << reemplazo << segundaPorFila << true << false;
        QTest::newRow("por alta repetida, la propia") << duplicada << segundaPorFila << false << false;
        QTest::newRow("por alta repetida, otro puesto vuelve a la primera")
            << duplicada << segundaPorFila << true << false;
    }
    void escritaDosVeces()
    {
        QFETCH(QString, segunda);
        QFETCH(QVariantList, valores);
        QFETCH(bool, otroPuesto);
        QFETCH(bool, guarda);
        QVERIFY(PrepararParecido());
        const QString todo = QStringLiteral(
            "SELECT GROUP_CONCAT(CONCAT_WS('|', id, codigo, nombre, nota, n, dia) ORDER BY id) FROM parecido");
        prueba::GuionMensajes guion;
        prueba::Relevo relevo(quint16(LeerCadenaConexion(Cadena()).puerto));
        auto con = AbrirConexion(prueba::PorTcp(Cadena(), relevo.Puerto()));
        const QString ventana = QStringLiteral("ventana dos veces ") + QLatin1String(QTest::currentDataTag());
        const RegistroLeido leido = RegistroLeido::De(
            *con->Execute(QStringLiteral("SELECT nombre, n FROM parecido WHERE id = 41")),
            {QStringLiteral("nombre"), QStringLiteral("n")});
        bool modificado = false;
        const auto verificada = [&] {
            return RegistroComoLeido(
                VerificarRegistro(*con, QStringLiteral("parecido"), {QStringLiteral("id")}, {41}, leido, ventana),
                &modificado);
        };
        QVERIFY(DejarIncierto(guion, relevo, true, [&] {
            return EjecutarGuardado(
                *con,
                [&] {
                    if (!verificada())
                        return false;
                    con->Ejecutar(QStringLiteral("UPDATE parecido SET nombre = ? WHERE id = ?"),
                                  {QStringLiteral("primera"), 41});
                    con->Ejecutar(segunda, valores);
                    return true;
                },
                ventana, QStringLiteral("primera@1"));
        }));
        QCOMPARE(Valor(QStringLiteral("SELECT nombre FROM parecido WHERE id = 41")), QStringLiteral("segunda"));
        if (otroPuesto)
            QVERIFY(m_base->ejecutarSql(QStringLiteral("UPDATE parecido SET nombre = 'primera' WHERE id = 41")));
        const QString dejado = Valor(todo);
        guion.limpiar();
        const bool ok = EjecutarGuardado(
            *con,
            [&] {
                if (!verificada())
                    return false;
                con->Ejecutar(QStringLiteral("UPDATE parecido SET nombre = ? WHERE id = ?"),
                              {QStringLiteral("ultima"), 41});
                return true;
            },
            ventana, QStringLiteral("ultima@1"));
        const QString cajas = guion.textos().join(QStringLiteral(" / "));
        const QString queda = Valor(todo);
        QVERIFY2(queda == (!guarda ? dejado
                                   : QString(dejado).replace(QStringLiteral("41|A|segunda"),
                                                             QStringLiteral("41|A|ultima"))),
                 qPrintable(queda + QStringLiteral(" / ") + cajas));
        QVERIFY2(ok == guarda, qPrintable(cajas));
        QVERIFY2(modificado == !guarda, qPrintable(cajas));
        con.reset();
        Conexion::CerrarGuardadas();
    }

    // The read-back of a save found stored. The box says plainly that the
    // clerk's data "quedaron guardados" only when every row the save wrote or
    // removed surely still holds what it wrote; "changed" only when one
    // surely does not; anything else is told as not checked. A row that still
    // holds what it wrote is not told as changed because of how its value was
    // typed (a number bound as text, a NULL, a date, a moment with
    // milliseconds) or compared (letter case, accents, spaces). Same rows as
    // above: 41, 42 (serie), group 7 (grupo) and activa's 41; each statement
    // of the body with its bound values.
    void releidaFiel_data()
    {
        QTest::addColumn<QStringList>("cuerpo");
        QTest::addColumn<QList<QVariantList>>("valores");
        QTest::addColumn<QString>("otroPuesto");
        // The boxes that may be shown (one is).
        QTest::addColumn<QStringList>("aceptables");
        // Set up before, and a lock another workstation holds during the read: none here.
        QTest::addColumn<QString>("previo");
        QTest::addColumn<QString>("bloqueo");
        const QList<QVariantList> sinValores{{}, {}, {}};
        // One update over the group's three rows changed none (they held its
        // value already): the save still wrote them, one is deleted later.
        QTest::newRow("varias filas sin cambio, una borrada")
            << QStringList{"UPDATE grupo SET quien = 'antes' WHERE g = 7"} << sinValores
            << "DELETE FROM grupo WHERE g = 7 AND n = 2" << QStringList{kTextoCambiados} << QString() << QString();
        // The same with bound values, by a statement the connection has
        // already prepared (its first run edits a new group 8).
        QTest::newRow("sin cambio por sentencia ya preparada, una borrada")
            << QStringList{"INSERT INTO grupo (g, n, quien) VALUES (8, 1, 'antes')",
                           "UPDATE grupo SET quien = ? WHERE g = ?", "UPDATE grupo SET quien = ? WHERE g = ?"}
            << QList<QVariantList>{{}, {QStringLiteral("otra"), 8}, {QStringLiteral("antes"), 7}}
            << "DELETE FROM grupo WHERE g = 7 AND n = 2" << QStringList{kTextoCambiados} << QString() << QString();
        // The second update changed two of the three rows it matched (1 and
        // 3): row 3, changed by the save, is deleted later.
        QTest::newRow("dos de tres cambiadas, una de ellas borrada")
            << QStringList{"UPDATE grupo SET quien = 'editada' WHERE g = 7 AND n = 2",
                           "UPDATE grupo SET quien = 'editada' WHERE g = 7"}
            << sinValores << "DELETE FROM grupo WHERE g = 7 AND n = 3" << QStringList{kTextoCambiados} << QString() << QString();
        // A text column compares '007' and '7' as different texts, a column
        // of numbers as one number: whether the save's DELETE by '7' removed
        // its new row '007' is not known here, and that row, deleted later,
        // is not checked.
        QTest::newRow("texto de digitos, otra fila borrada por la baja")
            << QStringList{"INSERT INTO serie (id, quien) VALUES (43, '007'), (44, '7')",
                           "DELETE FROM serie WHERE quien = '7'"}
            << sinValores << "DELETE FROM serie WHERE id = 43" << QStringList{kTextoSinComprobar} << QString() << QString();
        // ... nor whether its UPDATE by '7' changed the row '007', though
        // nothing of the save is changed later.
        QTest::newRow("texto de digitos, otra fila no alcanzada")
            << QStringList{"INSERT INTO activa (id, nombre, n_activo) VALUES (43, '007', 1), (44, '7', 1)",
                           "UPDATE activa SET n_activo = 0 WHERE nombre = '7'"}
            << sinValores << "UPDATE serie SET quien = 'otro' WHERE id = 42" << QStringList{kTextoSinComprobar} << QString() << QString();
        // One collation takes 'ß' as 'ss', another as 's': whether the save's
        // own DELETE removed its new row is not known here.
        QTest::newRow("letra que la intercalacion expande, borrada por la baja")
            << QStringList{"INSERT INTO serie (id, quien) VALUES (43, 'Strauß')",
                           "DELETE FROM serie WHERE quien = 'STRAUSS'"}
            << sinValores << "UPDATE serie SET quien = 'otro' WHERE id = 42" << QStringList{kTextoSinComprobar} << QString() << QString();
        // ... nor whether 'º' is 'o', as a clerk types a floor ("1º") either way.
        QTest::newRow("ordinal que la intercalacion iguala, borrado por la baja")
            << QStringList{"INSERT INTO serie (id, quien) VALUES (43, '1º B')",
                           "DELETE FROM serie WHERE quien = '1o B'"}
            << sinValores << "UPDATE serie SET quien = 'otro' WHERE id = 42" << QStringList{kTextoSinComprobar} << QString() << QString();
        // The save's three rows of group 7 still hold what it wrote; a fourth
        // row another workstation adds later is found by the same key: which
        // rows are the save's is not known.
        QTest::newRow("grupo editado, fila nueva de otro puesto")
            << QStringList{"UPDATE grupo SET quien = 'editada' WHERE g = 7"} << sinValores
            << "INSERT INTO grupo (g, n, quien) VALUES (7, 4, 'otra')" << QStringList{kTextoSinComprobar} << QString() << QString();
        // Numbers typed as text, bound to INT columns: the rows hold them.
        QTest::newRow("numeros como texto, otra fila cambiada")
            << QStringList{"INSERT INTO serie (id, quien) VALUES (?, ?)",
                           "UPDATE grupo SET quien = ? WHERE g = ? AND n = ?"}
            << QList<QVariantList>{{QStringLiteral("43"), QStringLiteral("nueva")},
                                   {QStringLiteral("editada"), QStringLiteral("7"), QStringLiteral(" 1")}}
            << "UPDATE serie SET quien = 'otro' WHERE id = 42" << QStringList{kTextoGuardados} << QString() << QString();
        // A NULL written and a date bound: they hold while another row changes; the NULL given a value is changed.
        const QStringList nulaYFecha{"INSERT INTO serie (id, quien) VALUES (?, ?)",
                                     "UPDATE activa SET f_timestamp = ?, nombre = ? WHERE id = ?"};
        const QList<QVariantList> valoresNulaYFecha{{43, QVariant(QMetaType::fromType<QString>())},
                                                    {QDate(2026, 12, 17), QString(), QStringLiteral("41")}};
        QTest::newRow("nulo y fecha, otra fila cambiada")
            << nulaYFecha << valoresNulaYFecha << "UPDATE serie SET quien = 'otro' WHERE id = 42" << QStringList{kTextoGuardados} << QString() << QString();
        QTest::newRow("nulo, con valor despues")
            << nulaYFecha << valoresNulaYFecha << "UPDATE serie SET quien = '' WHERE id = 43" << QStringList{kTextoCambiados} << QString() << QString();
        QTest::newRow("fecha, cambiada despues")
            << nulaYFecha << valoresNulaYFecha << "UPDATE activa SET f_timestamp = '2026-12-18' WHERE id = 41"
            << QStringList{kTextoCambiados} << QString() << QString();
        // A date and time bound to a DATE column keeps only its date; the row
        // holds what the save wrote.
        QTest::newRow("fecha y hora en columna de fecha, otra fila cambiada")
            << QStringList{"UPDATE activa SET f_timestamp = ? WHERE id = ?"}
            << QList<QVariantList>{{QDateTime(QDate(2026, 12, 17), QTime(10, 30)), 41}}
            << "UPDATE serie SET quien = 'otro' WHERE id = 42" << QStringList{kTextoGuardados} << QString() << QString();
        // A moment with its milliseconds (as the clock gives it) bound to a
        // DATETIME column keeps whole seconds; the row holds what the save wrote.
        QTest::newRow("momento con milesimas, otra fila cambiada")
            << QStringList{"UPDATE momento SET cuando = ? WHERE id = ?"}
            << QList<QVariantList>{{QDateTime(QDate(2026, 12, 17), QTime(10, 30, 15, 250)), 41}}
            << "UPDATE serie SET quien = 'otro' WHERE id = 42" << QStringList{kTextoGuardados} << QString() << QString();
        // Letter case, accents and a trailing space are the clerk's: changed when only they differ later.
        const QStringList conEspacio{"INSERT INTO serie (id, quien) VALUES (43, 'Nueva ')"};
        QTest::newRow("espacio final quitado despues")
            << conEspacio << sinValores << "UPDATE serie SET quien = 'Nueva' WHERE id = 43" << QStringList{kTextoCambiados} << QString() << QString();
        QTest::newRow("mayuscula cambiada despues")
            << conEspacio << sinValores << "UPDATE serie SET quien = 'nueva ' WHERE id = 43" << QStringList{kTextoCambiados} << QString() << QString();
        QTest::newRow("acento puesto despues")
            << conEspacio << sinValores << "UPDATE serie SET quien = 'Nuevá ' WHERE id = 43" << QStringList{kTextoCambiados} << QString() << QString();
        // Deleted and inserted again with its key bound as text: another row changed says nothing of it, itself changed does.
        const QStringList deNuevo{"DELETE FROM serie WHERE id = ?",
                                  "INSERT INTO serie (id, quien) VALUES (?, 'nueva')"};
        const QList<QVariantList> valoresDeNuevo{{QStringLiteral("41")}, {41}};
        QTest::newRow("baja y alta, clave como texto, otra fila cambiada")
            << deNuevo << valoresDeNuevo << "UPDATE serie SET quien = 'otro' WHERE id = 42" << QStringList{kTextoGuardados} << QString() << QString();
        QTest::newRow("baja y alta, clave como texto, cambiada")
            << deNuevo << valoresDeNuevo << "UPDATE serie SET quien = 'Nueva' WHERE id = 41" << QStringList{kTextoCambiados} << QString() << QString();
    }
    void releidaFiel() { ProbarReleida(); }

    // The read-back of a save found stored, with rows of other kinds. The
    // box says plainly "quedaron guardados" only when every row the save
    // wrote or removed surely still holds what it wrote; "changed" only when
    // one surely does not. Same rows as releidaFiel, plus table tipos (row
    // 41: a TIME, a TIMESTAMP, a DECIMAL, a FLOAT, an ENUM, a BIT and a CHAR
    // column) and libre (no key: rows (7, 'antes') and (7, 'otra')). previo
    // runs before the save; another row of serie changes with otroPuesto, so
    // that something changed at another workstation; aceptables are the
    // boxes the rule allows. Rows still told wrongly (pendientes) are the
    // review case (VRD_REVISION=1); the others hold.
private:
    // One row of FilasReleida, when it is of the rows asked for.
    static void FilaReleida(bool pendientes, bool pendiente, const QString &nombre, const QString &previo,
                            const QStringList &cuerpo, const QList<QVariantList> &valores, const QString &otroPuesto,
                            const QStringList &aceptables, const QString &bloqueo)
    {
        if (pendiente == pendientes)
            QTest::newRow(qPrintable(nombre)) << previo << cuerpo << valores << otroPuesto << aceptables << bloqueo;
    }
    // The rows of FilasReleida on table tipos.
    static void FilasReleidaTipos(bool pendientes)
    {
        const auto fila = [pendientes](bool pendiente, const auto &...columnas) {
            FilaReleida(pendientes, pendiente, columnas...);
        };
        const QString otraFila = QStringLiteral("; UPDATE serie SET quien = 'otro' WHERE id = 42");
        const QStringList noCambiada{kTextoGuardados, kTextoSinComprobar};
        const QList<QVariantList> sinValores{{}, {}, {}};
        // Values the column keeps otherwise than bound: the rows hold what the save wrote.
        fila(false, "decimal redondeado por la columna", QString(),
             QStringList{"UPDATE tipos SET importe = ? WHERE id = ?"}, QList<QVariantList>{{12.345, 41}},
             otraFila.mid(2), noCambiada, QString());
        fila(false, "decimal como texto redondeado por la columna", QString(),
             QStringList{"UPDATE tipos SET importe = ? WHERE id = ?"},
             QList<QVariantList>{{QStringLiteral("12.345"), 41}}, otraFila.mid(2), noCambiada, QString());
        fila(false, "decimal escrito con mas cifras", QString(),
             QStringList{"INSERT INTO tipos (id, importe) VALUES (43, 12.345)"}, sinValores, otraFila.mid(2),
             noCambiada, QString());
        fila(false, "real de simple precision", QString(), QStringList{"UPDATE tipos SET real1 = ? WHERE id = ?"},
             QList<QVariantList>{{0.1, 41}}, otraFila.mid(2), noCambiada, QString());
        fila(false, "enum con otra mayuscula", QString(), QStringList{"UPDATE tipos SET estado = 'a' WHERE id = 41"},
             sinValores, otraFila.mid(2), noCambiada, QString());
        fila(false, "char con espacio final", QString(), QStringList{"UPDATE tipos SET letra = ? WHERE id = ?"},
             QList<QVariantList>{{QStringLiteral("ab "), 41}}, otraFila.mid(2), noCambiada, QString());
        // A decimal within the column's places is kept as written: it stands,
        // and a change of it is told.
        fila(false, "decimal dentro de sus cifras, otra fila cambiada", QString(),
             QStringList{"UPDATE tipos SET importe = ? WHERE id = ?"},
             QList<QVariantList>{{QStringLiteral("12.50"), 41}}, otraFila.mid(2), QStringList{kTextoGuardados},
             QString());
        fila(false, "decimal dentro de sus cifras, cambiado despues", QString(),
             QStringList{"UPDATE tipos SET importe = ? WHERE id = ?"},
             QList<QVariantList>{{QStringLiteral("12.50"), 41}}, "UPDATE tipos SET importe = 12.51 WHERE id = 41",
             QStringList{kTextoCambiados}, QString());
        fila(false, "bit escrito como numero", QString(), QStringList{"UPDATE tipos SET bit1 = 1 WHERE id = 41"},
             sinValores, otraFila.mid(2), noCambiada, QString());
        fila(false, "hora con milesimas", QString(), QStringList{"UPDATE tipos SET hora = ? WHERE id = ?"},
             QList<QVariantList>{{QTime(10, 30, 15, 250), 41}}, otraFila.mid(2), noCambiada, QString());
        fila(false, "sello con milesimas", QString(), QStringList{"UPDATE tipos SET sello = ? WHERE id = ?"},
             QList<QVariantList>{{QDateTime(QDate(2026, 12, 17), QTime(10, 30, 15, 250)), 41}}, otraFila.mid(2),
             noCambiada, QString());
        fila(false, "momento con milesimas, tabla escrita en mayusculas", QString(),
             QStringList{"UPDATE MOMENTO SET cuando = ? WHERE id = ?"},
             QList<QVariantList>{{QDateTime(QDate(2026, 12, 17), QTime(10, 30, 15, 250)), 41}}, otraFila.mid(2),
             noCambiada, QString());
    }
    // FilasReleida's rows on the keys a WHERE compares and the texts a save binds.
    template <typename Fila>
    static void FilasReleidaDeClavesYTextos(const Fila &fila, const QString &otraFila, const QStringList &noCambiada)
    {
        // A key of a DELETE's WHERE is compared as the statement compared
        // it: a moment with milliseconds finds no row whose column keeps whole
        // seconds, a date and time no row of a DATE column. The save removed
        // nothing; the row it never reached is not one it deleted.
        fila(false, "baja por momento con milesimas que no alcanzo la fila",
             "UPDATE momento SET cuando = '2026-12-17 10:30:15' WHERE id = 41",
             QStringList{"DELETE FROM momento WHERE cuando = ?"},
             QList<QVariantList>{{QDateTime(QDate(2026, 12, 17), QTime(10, 30, 15, 250))}}, otraFila.mid(2),
             noCambiada, QString());
        fila(false, "baja por fecha y hora en columna de fecha que no alcanzo la fila",
             "UPDATE activa SET f_timestamp = '2026-12-17' WHERE id = 41",
             QStringList{"DELETE FROM activa WHERE f_timestamp = ?"},
             QList<QVariantList>{{QDateTime(QDate(2026, 12, 17), QTime(10, 30))}}, otraFila.mid(2), noCambiada,
             QString());
        // A unique key takes any number of rows with NULL in one of its
        // columns: a row the save wrote so is not told from an equal one
        // that stood before it, and when one of the two is deleted later
        // which is gone is not known.
        fila(false, "alta con nulo en clave unica, otra igual borrada",
             "CREATE TABLE IF NOT EXISTS unica (g INT NOT NULL, quien VARCHAR(10) NULL, UNIQUE KEY (g, quien));"
             "DELETE FROM unica; INSERT INTO unica (g, quien) VALUES (7, NULL)",
             QStringList{"INSERT INTO unica (g, quien) VALUES (?, ?)"},
             QList<QVariantList>{{7, QVariant(QMetaType::fromType<QString>())}},
             "DELETE FROM unica WHERE g = 7 LIMIT 1" + otraFila, QStringList{kTextoSinComprobar}, QString());
        // A text bound as bytes must hold byte for byte as any other text:
        // its letter case changed later is a change.
        fila(false, "texto ligado como bytes, mayuscula cambiada despues", QString(),
             QStringList{"UPDATE serie SET quien = ? WHERE id = ?"}, QList<QVariantList>{{QByteArray("nueva"), 41}},
             "UPDATE serie SET quien = 'Nueva' WHERE id = 41", QStringList{kTextoCambiados}, QString());
    }
    // FilasReleida's rows on statements whose reach a reader may take for
    // more or less than it was: a list of keys with a value twice, a NULL or a
    // subquery in it, two lists, a deletion through a join, an alias named as
    // a column or as another table. Each deletion's row is given again later
    // at another workstation: the clerk is never told plainly that it stands.
    template <typename Fila>
    static void FilasReleidaDeFormasAjenas(const Fila &fila, const QString &otraFila)
    {
        const QStringList noIntacta{kTextoCambiados, kTextoSinComprobar};
        const QList<QVariantList> sinValores{{}, {}, {}};
        const QString serie41 = QStringLiteral("INSERT INTO serie (id, quien) VALUES (41, 'antes')") + otraFila;
        const QString grupo71 = QStringLiteral("INSERT INTO grupo (g, n, quien) VALUES (7, 1, 'antes')") + otraFila;
        fila(false, "baja por lista con un valor dos veces, vuelta a dar de alta", QString(),
             QStringList{"DELETE FROM serie WHERE id IN (?, ?)"}, QList<QVariantList>{{41, 41}}, serie41, noIntacta,
             QString());
        fila(false, "baja por lista con un valor como numero y como texto, vuelta a dar de alta", QString(),
             QStringList{"DELETE FROM serie WHERE id IN (?, ?)"}, QList<QVariantList>{{41, QStringLiteral("41")}},
             serie41, noIntacta, QString());
        fila(false, "edicion por lista con un valor dos veces, cambiada despues", QString(),
             QStringList{"UPDATE serie SET quien = ? WHERE id IN (?, ?)"},
             QList<QVariantList>{{QStringLiteral("nueva"), 41, 41}}, "UPDATE serie SET quien = 'otro' WHERE id = 41",
             noIntacta, QString());
        fila(false, "baja por lista con un nulo, vuelta a dar de alta", QString(),
             QStringList{"DELETE FROM serie WHERE id IN (?, ?)"},
             QList<QVariantList>{{41, QVariant(QMetaType::fromType<int>())}}, serie41, noIntacta, QString());
        fila(false, "baja por dos listas, vuelta a dar de alta", QString(),
             QStringList{"DELETE FROM grupo WHERE g IN (?, ?) AND n IN (?, ?)"}, QList<QVariantList>{{7, 8, 1, 2}},
             grupo71, noIntacta, QString());
        fila(false, "baja por lista con subconsulta, vuelta a dar de alta", QString(),
             QStringList{"DELETE FROM grupo WHERE g = 7 AND n IN (SELECT id - 40 FROM serie WHERE id = 41)"},
             sinValores, grupo71, noIntacta, QString());
        fila(false, "baja por lista entre parentesis dobles, vuelta a dar de alta", QString(),
             QStringList{"DELETE FROM grupo WHERE g = ? AND n IN ((?), (?))"}, QList<QVariantList>{{7, 1, 2}}, grupo71,
             noIntacta, QString());
        fila(false, "baja a traves de una union de tablas, vuelta a dar de alta", QString(),
             QStringList{"DELETE a FROM grupo a JOIN serie s ON s.id = 41 WHERE a.g = 7 AND a.n = 1"}, sinValores,
             grupo71, noIntacta, QString());
        fila(false, "baja con alias sin tabla propia en el from, vuelta a dar de alta", QString(),
             QStringList{"DELETE a FROM grupo a, serie WHERE g = 7 AND n = 1"}, sinValores, grupo71, noIntacta,
             QString());
        fila(false, "baja con alias igual a una columna, vuelta a dar de alta", QString(),
             QStringList{"DELETE n FROM grupo AS n WHERE g = 7 AND n = 1"}, sinValores, grupo71, noIntacta, QString());
        fila(false, "baja con alias igual a otra tabla, vuelta a dar de alta", QString(),
             QStringList{"DELETE serie FROM grupo AS serie FORCE INDEX (PRIMARY) WHERE g = 7 AND n = 1"}, sinValores,
             grupo71, noIntacta, QString());
        fila(false, "baja con alias igual a la columna de la clave, otra fila del grupo dada de alta", QString(),
             QStringList{"DELETE quien FROM grupo AS quien WHERE g = 7 AND quien = 'antes'"}, sinValores,
             "INSERT INTO grupo (g, n, quien) VALUES (7, 5, 'antes')" + otraFila, noIntacta, QString());
    }
    void FilasReleida(bool pendientes)
    {
        QTest::addColumn<QString>("previo");
        QTest::addColumn<QStringList>("cuerpo");
        QTest::addColumn<QList<QVariantList>>("valores");
        QTest::addColumn<QString>("otroPuesto");
        QTest::addColumn<QStringList>("aceptables");
        // Rows another workstation holds locked in an open transaction while the save is read back.
        QTest::addColumn<QString>("bloqueo");
        const auto fila = [pendientes](bool pendiente, const auto &...columnas) {
            FilaReleida(pendientes, pendiente, columnas...);
        };
        const QString otraFila = QStringLiteral("; UPDATE serie SET quien = 'otro' WHERE id = 42");
        const QStringList noCambiada{kTextoGuardados, kTextoSinComprobar};
        const QStringList noIntacta{kTextoCambiados, kTextoSinComprobar};
        const QList<QVariantList> sinValores{{}, {}, {}};
        // A soft delete of the group's rows not deleted yet (row 1 was): the
        // server found rows 2 and 3; row 2 is active again later. The key
        // finds row 1 too, which held the value before: which rows hold is
        // not known, and it is never told as standing.
        fila(false, "baja del grupo, una reactivada", "UPDATE grupo SET quien = 'baja' WHERE g = 7 AND n = 1",
             QStringList{"UPDATE grupo SET quien = 'baja' WHERE g = 7 AND NOT (quien <=> 'baja')"}, sinValores,
             "UPDATE grupo SET quien = 'antes' WHERE g = 7 AND n = 2" + otraFila, QStringList{kTextoSinComprobar},
             QString());
        // The group's rows edited; later row 2 is changed and another
        // workstation adds a row holding the same value: more rows than the
        // save found, which are the save's is not known. Deleting row 2
        // instead leaves as many as the save found, all holding its value:
        // still told as standing.
        fila(false, "grupo editado, una cambiada y otra nueva igual", QString(),
             QStringList{"UPDATE grupo SET quien = 'editada' WHERE g = 7"}, sinValores,
             "UPDATE grupo SET quien = 'otro' WHERE g = 7 AND n = 2;"
             "INSERT INTO grupo (g, n, quien) VALUES (7, 4, 'editada')" +
                 otraFila,
             QStringList{kTextoSinComprobar}, QString());
        // One of the group's rows changed: fewer hold what the save wrote, a
        // change whatever the key.
        fila(false, "grupo editado, una cambiada", QString(),
             QStringList{"UPDATE grupo SET quien = 'editada' WHERE g = 7"}, sinValores,
             "UPDATE grupo SET quien = 'otro' WHERE g = 7 AND n = 2", QStringList{kTextoCambiados}, QString());
        fila(false, "grupo editado, una borrada y otra nueva igual", QString(),
             QStringList{"UPDATE grupo SET quien = 'editada' WHERE g = 7"}, sinValores,
             "DELETE FROM grupo WHERE g = 7 AND n = 2;"
             "INSERT INTO grupo (g, n, quien) VALUES (7, 4, 'editada')" +
                 otraFila,
             noIntacta, QString());
        // A row with no key of its own: one just like it stood before the
        // save; which of them is the save's is not known.
        fila(false, "fila sin clave igual a otra, borrada", QString(),
             QStringList{"INSERT INTO libre (g, quien) VALUES (7, 'antes')"}, sinValores,
             "DELETE FROM libre WHERE g = 7 AND quien = 'antes' LIMIT 1" + otraFila, QStringList{kTextoSinComprobar},
             QString());
        // Two equal rows with no key of their own written by the save: one is
        // deleted later; rows with no key are not checked.
        fila(false, "dos filas sin clave iguales, una borrada", QString(),
             QStringList{"INSERT INTO libre (g, quien) VALUES (8, 'nueva'), (8, 'nueva')"}, sinValores,
             "DELETE FROM libre WHERE g = 8 LIMIT 1" + otraFila, QStringList{kTextoSinComprobar}, QString());
        // A line deleted and the next one renumbered into its place: the
        // rows hold what the save wrote.
        fila(false, "baja de una linea y la siguiente renumerada", QString(),
             QStringList{"DELETE FROM grupo WHERE g = 7 AND n = 2", "UPDATE grupo SET n = 2 WHERE g = 7 AND n = 3"},
             sinValores, otraFila.mid(2), QStringList{kTextoGuardados}, QString());
        // A column given an expression by the save, changed later: what it
        // holds is the server's, not known here.
        fila(false, "columna dada por expresion, cambiada despues", QString(),
             QStringList{"UPDATE activa SET nombre = 'nuevo', f_timestamp = CURDATE() WHERE id = 41"}, sinValores,
             "UPDATE activa SET f_timestamp = '2000-01-01' WHERE id = 41" + otraFila, QStringList{kTextoSinComprobar},
             QString());
        FilasReleidaTipos(pendientes);
        // The server's answers in another language: the rows the UPDATE found
        // are read all the same, or not taken.
        for (const char *idioma : {"es_ES", "de_DE", "ja_JP", "ru_RU", "hu_HU"})
            fila(false, qPrintable(QStringLiteral("sin cambio en %1, una borrada").arg(QLatin1String(idioma))),
                 QString(),
                 QStringList{QStringLiteral("SET lc_messages = '%1'").arg(QLatin1String(idioma)),
                             "UPDATE grupo SET quien = 'antes' WHERE g = 7"},
                 sinValores, "DELETE FROM grupo WHERE g = 7 AND n = 2", noIntacta, QString());
        // Statements whose reach is not read: never plain.
        fila(false, "edicion con limite, otra fila del grupo cambiada", QString(),
             QStringList{"UPDATE grupo SET quien = 'editada' WHERE g = 7 ORDER BY n LIMIT 1"}, sinValores,
             "UPDATE grupo SET quien = 'otro' WHERE g = 7 AND n = 1", noIntacta, QString());
        fila(false, "edicion con union de tablas, cambiada", QString(),
             QStringList{"UPDATE grupo JOIN serie ON serie.id = 41 SET grupo.quien = 'editada' WHERE grupo.g = 7"},
             sinValores, "UPDATE grupo SET quien = 'otro' WHERE g = 7 AND n = 1", noIntacta, QString());
        fila(false, "nulo escrito, con valor despues", QString(),
             QStringList{"UPDATE activa SET nombre = NULL WHERE id = 41"}, sinValores,
             "UPDATE activa SET nombre = '' WHERE id = 41", noIntacta, QString());
        // A number bound to a text column: the text another workstation
        // writes in its place is the same number to the server, not to the clerk.
        fila(false, "numero en columna de texto, cambiado a otro texto del mismo numero", QString(),
             QStringList{"UPDATE serie SET quien = ? WHERE id = ?"}, QList<QVariantList>{{7, 41}},
             "UPDATE serie SET quien = '07' WHERE id = 41", QStringList{kTextoCambiados}, QString());
        // "= NULL" finds no row: the save removed nothing, and the row with
        // NULL there, never the save's, stands as it was.
        fila(false, "baja por igual a nulo ligado, otra fila cambiada",
             "INSERT INTO serie (id, quien) VALUES (43, NULL)",
             QStringList{"DELETE FROM serie WHERE id = ? AND quien = ?"},
             QList<QVariantList>{{43, QVariant(QMetaType::fromType<QString>())}}, otraFila.mid(2),
             QStringList{kTextoGuardados}, QString());
        fila(false, "baja por igual a nulo escrito, otra fila cambiada",
             "INSERT INTO serie (id, quien) VALUES (43, NULL)",
             QStringList{"DELETE FROM serie WHERE id = 43 AND quien = NULL"}, sinValores, otraFila.mid(2),
             QStringList{kTextoGuardados}, QString());
        // A text key is matched by the column's collation: the rows the save
        // reached by it are those, whatever their letter case, and are never
        // told as changed. The name is no unique key: another row may take
        // one's place with the same values, and it is not told as standing.
        fila(false, "edicion por texto en otra mayuscula, otra fila cambiada", QString(),
             QStringList{"UPDATE activa SET n_activo = 0 WHERE nombre = 'ANTES'"}, sinValores, otraFila.mid(2),
             noCambiada, QString());
        fila(false, "baja por texto en otra mayuscula, vuelta a dar de alta",
             "INSERT INTO serie (id, quien) VALUES (43, 'nueva')",
             QStringList{"DELETE FROM serie WHERE quien = 'Nueva'"}, sinValores,
             "INSERT INTO serie (id, quien) VALUES (43, 'nueva')", QStringList{kTextoCambiados}, QString());
        FilasReleidaDeClavesYTextos(fila, otraFila, noCambiada);
        FilasReleidaDeFormasAjenas(fila, otraFila);
        fila(false, "momento con milesimas, columna escrita en mayusculas", QString(),
             QStringList{"UPDATE momento SET CUANDO = ? WHERE id = ?"},
             QList<QVariantList>{{QDateTime(QDate(2026, 12, 17), QTime(10, 30, 15, 250)), 41}}, otraFila.mid(2),
             noCambiada, QString());
        fila(false, "momento con milesimas en un alta, columna con comillas", QString(),
             QStringList{"INSERT INTO `momento` (`id`, `cuando`) VALUES (?, ?)"},
             QList<QVariantList>{{43, QDateTime(QDate(2026, 12, 17), QTime(10, 30, 15, 250))}}, otraFila.mid(2),
             noCambiada, QString());
        // The group emptied and one row given again: changed when that row changes, not when another does.
        const QStringList vaciadoYVuelto{"DELETE FROM grupo WHERE g = 7",
                                         "INSERT INTO grupo (g, n, quien) VALUES (7, 1, 'nueva')"};
        fila(false, "grupo vaciado y una fila otra vez, cambiada", QString(), vaciadoYVuelto, sinValores,
             "UPDATE grupo SET quien = 'otro' WHERE g = 7 AND n = 1", QStringList{kTextoCambiados}, QString());
        fila(false, "grupo vaciado y una fila otra vez, otra fila cambiada", QString(), vaciadoYVuelto, sinValores,
             otraFila.mid(2), QStringList{kTextoGuardados}, QString());
        // The read takes no lock: rows another workstation holds locked are
        // read as they stand, and the one deleted is told.
        fila(
            false, "grupo y momento leidos mientras otro puesto los bloquea", QString(),
            QStringList{"UPDATE grupo SET quien = 'editada' WHERE g = 7", "UPDATE momento SET cuando = ? WHERE id = ?"},
            QList<QVariantList>{{}, {QDateTime(QDate(2026, 12, 17), QTime(10, 30, 15)), 41}},
            "DELETE FROM grupo WHERE g = 7 AND n = 2", QStringList{kTextoCambiados},
            "SELECT * FROM grupo, momento, serie FOR UPDATE");
    }
    void ProbarReleida()
    {
        QFETCH(QString, previo);
        QFETCH(QStringList, cuerpo);
        QFETCH(QList<QVariantList>, valores);
        QFETCH(QString, otroPuesto);
        QFETCH(QStringList, aceptables);
        QFETCH(QString, bloqueo);
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "INSERT INTO serie (id, quien) VALUES (41, 'antes'), (42, 'antes'); DELETE FROM grupo;"
            "INSERT INTO grupo (g, n, quien) VALUES (7, 1, 'antes'), (7, 2, 'antes'), (7, 3, 'antes');"
            "CREATE TABLE IF NOT EXISTS activa (id INT PRIMARY KEY, nombre VARCHAR(10), n_activo TINYINT, "
            "f_timestamp DATE); DELETE FROM activa; INSERT INTO activa VALUES (41, 'antes', 1, NULL);"
            "CREATE TABLE IF NOT EXISTS momento (id INT PRIMARY KEY, cuando DATETIME); DELETE FROM momento;"
            "INSERT INTO momento VALUES (41, NULL);"
            "CREATE TABLE IF NOT EXISTS tipos (id INT PRIMARY KEY, hora TIME, sello TIMESTAMP NULL, importe "
            "DECIMAL(10,2), real1 FLOAT, estado ENUM('A','B'), bit1 BIT(1), letra CHAR(5)); DELETE FROM tipos;"
            "INSERT INTO tipos (id) VALUES (41);"
            "CREATE TABLE IF NOT EXISTS libre (g INT, quien VARCHAR(10)); DELETE FROM libre;"
            "INSERT INTO libre VALUES (7, 'antes'), (7, 'otra')")));
        if (!previo.isEmpty())
            QVERIFY(m_base->ejecutarSql(previo));
        prueba::GuionMensajes guion;
        prueba::Relevo relevo(quint16(LeerCadenaConexion(Cadena()).puerto));
        auto con = AbrirConexion(prueba::PorTcp(Cadena(), relevo.Puerto()));
        const QString ventana = QStringLiteral("ventana revision releida ") + QLatin1String(QTest::currentDataTag());
        int corridas = 0;
        const auto guardar = [&] {
            return EjecutarGuardado(
                *con,
                [&] {
                    ++corridas;
                    for (qsizetype i = 0; i < cuerpo.size(); ++i)
                        con->Ejecutar(cuerpo[i], valores.value(i));
                    return true;
                },
                ventana, QStringLiteral("registro"));
        };
        const QString todo = QStringLiteral(
            "SELECT CONCAT_WS('|', (SELECT GROUP_CONCAT(CONCAT(id, ':', IFNULL(quien, '-')) ORDER BY id) FROM serie), "
            "(SELECT GROUP_CONCAT(CONCAT(g, n, ':', quien) ORDER BY g, n) FROM grupo), "
            "(SELECT GROUP_CONCAT(CONCAT(id, ':', IFNULL(nombre, '-'), n_activo, IFNULL(f_timestamp, '-'))) FROM activa), "
            "(SELECT GROUP_CONCAT(CONCAT_WS(',', id, hora, sello, importe, real1, estado, bit1 + 0, letra)) FROM tipos), "
            "(SELECT GROUP_CONCAT(CONCAT(g, quien) ORDER BY g, quien) FROM libre))");
        QVERIFY(DejarIncierto(guion, relevo, true, guardar));
        const QString guardado = Valor(todo);
        QVERIFY(m_base->ejecutarSql(otroPuesto));
        const QString dejado = Valor(todo);
        QVERIFY2(dejado != guardado, qPrintable(dejado));
        guion.limpiar();
        const QString nombreBloqueo = QStringLiteral("bloqueo_revision");
        {
            QSqlDatabase otra = m_base->abrirQt(nombreBloqueo);
            QSqlQuery q(otra);
            if (!bloqueo.isEmpty()) {
                QVERIFY(otra.transaction());
                QVERIFY2(q.exec(bloqueo), qPrintable(q.lastError().text()));
            }
            QVERIFY(guardar());
            if (!bloqueo.isEmpty())
                otra.rollback();
        }
        QSqlDatabase::removeDatabase(nombreBloqueo);
        QCOMPARE(corridas, 1);
        QCOMPARE(guion.textos().size(), 1);
        QVERIFY2(
            aceptables.contains(guion.textos().value(0)),
            qPrintable(guardado + QStringLiteral(" -> ") + dejado + QStringLiteral(": ") + guion.textos().value(0)));
        QCOMPARE(Valor(todo), dejado);
        con.reset();
        Conexion::CerrarGuardadas();
    }

private Q_SLOTS:
    void releidaSegura_data() { FilasReleida(false); }
    void releidaSegura() { ProbarReleida(); }
    // Review (VRD_REVISION=1): the rows of FilasReleida still told wrongly.
    void revisionReleida_data() { FilasReleida(true); }
    void revisionReleida()
    {
        if (qEnvironmentVariable("VRD_REVISION") != QLatin1String("1"))
            QSKIP("review case: VRD_REVISION=1");
        if (!QTest::currentDataTag())
            QSKIP("no row of FilasReleida is still told wrongly");
        ProbarReleida();
    }

    // A save left unknown (stored), whose fate another window's save learnt;
    // the clerk accepts the same record again and is told it was stored.
    // That Aceptar reads the save's row back in one round trip, as every
    // read with values, and does nothing else: the save does not run again.
    // A plain read of its own follows (one request, always counted once):
    // the close of the read-back's statement, which has no answer, goes
    // before it, and the link has then counted whatever the Aceptar sent.
    void releidaEnUnaIdaYVuelta()
    {
        prueba::GuionMensajes guion;
        prueba::Relevo relevo(quint16(LeerCadenaConexion(Cadena()).puerto));
        auto con = AbrirConexion(prueba::PorTcp(Cadena(), relevo.Puerto()));
        const auto guardar = [&] {
            return EjecutarGuardado(
                *con, [&] { return InsertarFila(*con, QStringLiteral("serie"), QStringLiteral("q")); },
                QStringLiteral("ventana releida"), QStringLiteral("registro"));
        };
        QVERIFY(DejarIncierto(guion, relevo, true, guardar));
        QVERIFY(EjecutarGuardado(
            *con, [] { return true; }, QStringLiteral("otra ventana"), QStringLiteral("x")));
        guion.limpiar();
        const quint64 antes = relevo.IdasYVueltas();
        QVERIFY(guardar());
        QCOMPARE(guion.textos(), QStringList{QStringLiteral("Los datos que se estaban guardando cuando se perdió la "
                                                            "conexión con el servidor quedaron guardados.")});
        con->Execute(QStringLiteral("SELECT 1"));
        QCOMPARE(relevo.IdasYVueltas() - antes, quint64(2));
        QCOMPARE(Valor(QStringLiteral("SELECT GROUP_CONCAT(quien) FROM serie")), QStringLiteral("q"));
        con.reset();
        Conexion::CerrarGuardadas();
    }

    // Every save writes its witness in the request that begins it: no round
    // trip of its own, and the row holds the number of the last save stored.
    void testigoSinIdaYVueltaPropia()
    {
        Cajas cajas;
        prueba::Relevo relevo(quint16(LeerCadenaConexion(Cadena()).puerto));
        auto con = AbrirConexion(prueba::PorTcp(Cadena(), relevo.Puerto()));
        QVERIFY(GuardarFilas(*con, {QStringLiteral("serie")}, QStringLiteral("a")));
        const quint64 antes = relevo.Pedidos();
        QVERIFY(GuardarFilas(*con, {QStringLiteral("serie")}, QStringLiteral("b")));
        // Begin with the witness, the key row with the maximum read under it,
        // the insert, COMMIT.
        const quint64 sinTestigo = 4;
        QCOMPARE(relevo.Pedidos() - antes, sinTestigo);
        QVERIFY(cajas.mostrados().isEmpty());
        con.reset();
        Conexion::CerrarGuardadas();
    }

    // Eight workstations taking the first keys of a table never keyed before.
    void tablaNuncaClaveada()
    {
        Cajas cajas;
        QVERIFY(m_base->ejecutarSql(
            QStringLiteral("CREATE TABLE nueva%1 (id INT PRIMARY KEY, quien VARCHAR(10))").arg(m_nuevas)));
        const QString tabla = QStringLiteral("nueva%1").arg(m_nuevas++);
        const QString cadena = Cadena();
        QSemaphore listos, largada;
        std::atomic<int> fallidos{0}, cuerpos{0};
        QList<QThread *> hilos;
        for (int i = 0; i < 8; ++i) {
            hilos << QThread::create([&, i] {
                auto con = AbrirConexion(cadena);
                listos.release();
                largada.acquire();
                const bool ok = EjecutarGuardado(*con, [&] {
                    ++cuerpos;
                    return InsertarFila(*con, tabla, QStringLiteral("p%1").arg(i));
                });
                if (!ok)
                    ++fallidos;
            });
            hilos.last()->start();
        }
        listos.acquire(8);
        largada.release(8);
        for (QThread *h : hilos) {
            QVERIFY(h->wait(120000));
            delete h;
        }
        QCOMPARE(fallidos.load(), 0);
        QVERIFY(cajas.mostrados().isEmpty());
        QCOMPARE(cuerpos.load(), 8); // they queued: none met a deadlock
        QCOMPARE(Valor(QStringLiteral("SELECT COUNT(DISTINCT id) FROM ") + tabla), QStringLiteral("8"));
    }

    // Keys counted within a group (MaximoC with a condition): workstations of
    // two groups saving at once each get the next number of their group. A
    // row an import holds, not yet committed, is waited for, not passed over:
    // the import holds the table's key row, as every writer of a table whose
    // keys are counted does.
    void claveConCondicion()
    {
        Cajas cajas;
        QVERIFY(m_base->ejecutarSql(QStringLiteral("DELETE FROM grupo; INSERT INTO grupo VALUES (2, 40, 'import');")));
        auto importa = AbrirConexion(Cadena());
        Transaccion importacion(*importa);
        importa->Ejecutar(QStringLiteral("INSERT INTO grupo VALUES (1, 50, 'import')"));
        importa->BloquearClave(QStringLiteral("grupo"));
        const QString cadena = Cadena();
        QSemaphore listos, largada;
        std::atomic<int> fallidos{0};
        QList<QThread *> hilos;
        for (int i = 0; i < 8; ++i) {
            hilos << QThread::create([&, i] {
                auto con = AbrirConexion(cadena);
                listos.release();
                largada.acquire();
                for (int n = 0; n < 25; ++n) {
                    const bool ok = EjecutarGuardado(*con, [&] {
                        Prestacion p;
                        p.conConexion = con.get();
                        p.strTabla = QStringLiteral("grupo");
                        p.strCampoCodigo = QStringLiteral("n");
                        p.strCondicion = QStringLiteral("g = ?");
                        p.parametros = {1 + i % 2};
                        const qint32 maximo = p.MaximoC();
                        if (maximo < 0)
                            return false;
                        p.strCondicion.clear();
                        p.parametros.clear();
                        p.propiedades = Nombrada(p.strTabla, {QString::number(1 + i % 2), QString::number(maximo + 1),
                                                              QStringLiteral("p%1").arg(i)});
                        return p.Insertar();
                    });
                    if (!ok)
                        ++fallidos;
                }
            });
            hilos.last()->start();
        }
        listos.acquire(8);
        largada.release(8);
        QThread::msleep(300);
        importacion.Commit();
        for (QThread *h : hilos) {
            QVERIFY(h->wait(120000));
            delete h;
        }
        QCOMPARE(fallidos.load(), 0);
        QVERIFY(cajas.mostrados().isEmpty());
        QCOMPARE(Valor(QStringLiteral(
                     "SELECT CONCAT(MIN(n), '-', MAX(n), '/', COUNT(*)) FROM grupo WHERE g = 1 AND quien <> 'import'")),
                 QStringLiteral("51-150/100"));
        QCOMPARE(Valor(QStringLiteral(
                     "SELECT CONCAT(MIN(n), '-', MAX(n), '/', COUNT(*)) FROM grupo WHERE g = 2 AND quien <> 'import'")),
                 QStringLiteral("41-140/100"));
    }

    // The write path reads a table's column list once per program run, on
    // whatever connection writes to it first.
    void columnasUnaVezPorPrograma()
    {
        Cajas cajas;
        Conexion::OlvidarTodosLosCampos();
        for (int vuelta = 0; vuelta < 2; ++vuelta) {
            auto con = AbrirConexion(Cadena());
            con->RegistrarSentencias();
            for (int i = 0; i < 3; ++i) {
                QVERIFY(GuardarFilas(*con, {QStringLiteral("izq"), QStringLiteral("der")}, QStringLiteral("c")));
                QVERIFY(EjecutarGuardado(*con, [&] {
                    Prestacion p;
                    p.conConexion = con.get();
                    p.strTabla = QStringLiteral("IZQ"); // another letter case, the same table
                    p.strCondicion = QStringLiteral("id = 1");
                    p.propiedades = Nombrada(p.strTabla, {QStringLiteral("1"), QStringLiteral("m")});
                    return p.Modificar();
                }));
            }
            const QList<SentenciaEnviada> &enviadas = con->SentenciasRegistradas();
            const int leidas = vuelta == 0 ? 1 : 0;
            QCOMPARE(Contar(enviadas, QStringLiteral("SHOW COLUMNS FROM izq")), leidas);
            QCOMPARE(Contar(enviadas, QStringLiteral("SHOW COLUMNS FROM der")), leidas);
            QCOMPARE(Contar(enviadas, QStringLiteral("SHOW COLUMNS")), 2 * leidas);
            QCOMPARE(Contar(enviadas, QStringLiteral("INSERT INTO izq")), 3);
            // The next round's connection is another one.
            con->Close();
        }
        QVERIFY(cajas.mostrados().isEmpty());

        // A table made again with other columns on the same connection is read again.
        auto con = AbrirConexion(Cadena());
        Prestacion p;
        p.conConexion = con.get();
        p.strTabla = QStringLiteral("temporal");
        const QStringList columnas{QStringLiteral("id INT PRIMARY KEY, a VARCHAR(5)"),
                                   QStringLiteral("id INT PRIMARY KEY, n INT, a VARCHAR(5)")};
        const QList<FilaEscrita> valores{
            FilaEscrita::Con({{QStringLiteral("id"), QStringLiteral("1")}, {QStringLiteral("a"), QStringLiteral("x")}}),
            FilaEscrita::Con({{QStringLiteral("id"), QStringLiteral("1")},
                              {QStringLiteral("n"), QStringLiteral("5")},
                              {QStringLiteral("a"), QStringLiteral("x")}})};
        for (int i = 0; i < 2; ++i) {
            con->Ejecutar(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS temporal"));
            con->Ejecutar(QStringLiteral("CREATE TEMPORARY TABLE temporal (") + columnas[i] + QLatin1Char(')'));
            p.propiedades = valores[i];
            QVERIFY(p.Insertar());
        }
        QCOMPARE(prueba::FilaComoTexto(*con, QStringLiteral("SELECT * FROM temporal")), QStringLiteral("1|5|x"));
        QVERIFY(cajas.mostrados().isEmpty());
    }

    // The witness rows of runs that ended more than a week ago go, each by
    // its key: a witness another workstation holds (its save in progress
    // rewrote it, or it is read under a lock) is not waited for, and nothing
    // newer than the week goes.
    void testigosViejosSinEsperarAOtros_data()
    {
        QTest::addColumn<QString>("retiene");
        QTest::addRow("un guardado en curso")
            << QStringLiteral("INSERT INTO TESTIGOS_GUARDADO (vch_testigo, ni_guardado, da_fecha) VALUES "
                              "('reciente-b', 8, CURRENT_TIMESTAMP) ON DUPLICATE KEY UPDATE "
                              "ni_guardado = VALUES(ni_guardado), da_fecha = VALUES(da_fecha)");
        QTest::addRow("una lectura bloqueante")
            << QStringLiteral("SELECT vch_testigo FROM TESTIGOS_GUARDADO WHERE vch_testigo = 'reciente-a' FOR UPDATE");
    }

    void testigosViejosSinEsperarAOtros()
    {
        QFETCH(QString, retiene);
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "DELETE FROM TESTIGOS_GUARDADO;"
            "INSERT INTO TESTIGOS_GUARDADO (vch_testigo, ni_guardado, da_fecha) VALUES "
            "('viejo-1', 3, CURRENT_TIMESTAMP - INTERVAL 30 DAY), ('viejo-2', 1, CURRENT_TIMESTAMP - INTERVAL 8 DAY),"
            "('reciente-a', 2, CURRENT_TIMESTAMP - INTERVAL 6 DAY), ('reciente-b', 7, CURRENT_TIMESTAMP - INTERVAL 1 DAY),"
            "('reciente-c', 1, CURRENT_TIMESTAMP)")));
        auto otra = AbrirConexion(Cadena());
        Transaccion t(*otra, Conexion::Aislamiento::LecturaConfirmada);
        otra->Ejecutar(retiene);

        auto con = AbrirConexion(Cadena());
        // As after a save; a wait for the other's row would end in a lock-wait timeout.
        con->Ejecutar(QStringLiteral("SET SESSION TRANSACTION ISOLATION LEVEL READ COMMITTED"));
        con->Ejecutar(QStringLiteral("SET SESSION innodb_lock_wait_timeout = 1"));
        BorrarTestigosViejos(*con);
        t.Commit();
        QCOMPARE(Valor(QStringLiteral("SELECT GROUP_CONCAT(vch_testigo, ':', ni_guardado ORDER BY vch_testigo) "
                                      "FROM TESTIGOS_GUARDADO")),
                 retiene.startsWith(QLatin1String("INSERT"))
                     ? QStringLiteral("reciente-a:2,reciente-b:8,reciente-c:1")
                     : QStringLiteral("reciente-a:2,reciente-b:7,reciente-c:1"));
    }
};

QTEST_GUILESS_MAIN(TestGuardado)
#include "test_guardado.moc"
