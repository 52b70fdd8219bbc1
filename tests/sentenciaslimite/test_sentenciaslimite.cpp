#include "core/conexion.h"
#include "core/guardado.h"
#include "core/mensajes.h"
#include "core/pasarela.h"
#include "tests/support/basedeprueba.h"
#include "tests/support/guion.h"
#include "tests/support/relevo.h"
#include "tests/support/sentenciasajenas.h"

#include <QElapsedTimer>
#include <QThread>
#include <QtTest>
#include <atomic>
#include <thread>


using namespace vrd;

// The server keeps at most max_prepared_stmt_count prepared statements for
// all its sessions together, and the program keeps its statements prepared
// on the connections it keeps. With the server full (other workstations'
// statements), a read or a write with values still runs: the statements this
// workstation kept are given back and the new one prepared. With the room
// short for the program's own connections, on several threads at once,
// every save still lands.
class TestSentenciasLimite : public QObject {
    Q_OBJECT

    std::unique_ptr<prueba::BaseDePrueba> m_base;

    using Ajena = prueba::Ajena;

    static qint64 Suma(Conexion &con, int n)
    {
        return con.Execute(QStringLiteral("SELECT ? + %1 FROM lista WHERE id = 1").arg(n), {1})->Fields(0).Entero();
    }

    // The room is free again: a save's beginning sees it and ends the
    // shortage a test before left (while it lasts, the program keeps no
    // statement it ran, and has none to give back).
    void FinDeEscasez()
    {
        auto con = AbrirConexion(m_base->cadenaConexion());
        QVERIFY(EjecutarGuardado(*con, [] { return true; }));
    }

    void Lleno()
    {
        const QString cadena = m_base->cadenaConexion();
        const DatosConexion datos = LeerCadenaConexion(cadena);
        Conexion::CerrarGuardadas();
        FinDeEscasez();
        // Sessions of the workstation: one in use holding statements, one
        // kept holding others, one in use holding none.
        auto enUso = AbrirConexion(cadena);
        auto guardada = AbrirConexion(cadena);
        auto nueva = AbrirConexion(cadena);
        for (int i = 0; i < 20; ++i) {
            QCOMPARE(Suma(*enUso, i), 1 + i);
            QCOMPARE(Suma(*guardada, 100 + i), 101 + i);
        }
        guardada.reset();
        Ajena ajena;
        QString error;

        // The session with none of its own is given the room of the kept one.
        QVERIFY2(ajena.Llenar(datos, &error), qPrintable(error));
        QCOMPARE(Suma(*nueva, 1000), 1001);
        QCOMPARE(nueva->Execute(QStringLiteral("SELECT v FROM lista WHERE id = ?"), {1})->Fields(0).Texto(),
                 QStringLiteral("a"));

        // The one in use gives back its own, for a read and then a write.
        QVERIFY2(ajena.Llenar(datos, &error), qPrintable(error));
        QCOMPARE(Suma(*enUso, 2000), 2001);
        QCOMPARE(enUso->Ejecutar(QStringLiteral("UPDATE lista SET v = ? WHERE id = 1"), {QStringLiteral("b")}), 1);
        QCOMPARE(nueva->Execute(QStringLiteral("SELECT v FROM lista WHERE id = ?"), {1})->Fields(0).Texto(),
                 QStringLiteral("b"));
        Conexion::CerrarGuardadas();
    }

    // Boxes are counted, never waited for.
    struct CajasContadas : ServicioMensajes {
        std::atomic<int> cajas{0};
        int Mostrar(const Mensaje &mensaje) override
        {
            ++cajas;
            return mensaje.respuestaPorDefecto();
        }
    };

private Q_SLOTS:
    void initTestCase()
    {
        m_base = std::make_unique<prueba::BaseDePrueba>(QStringLiteral("sentenciaslimite"));
        QVERIFY2(m_base->ok(), qPrintable(m_base->error()));
        QVERIFY(m_base->ejecutarSql(QStringLiteral("CREATE TABLE lista (id INT PRIMARY KEY, v VARCHAR(10));"
                                                   "INSERT INTO lista VALUES (1, 'a');")));
    }

    void conElServidorLleno()
    {
        try {
            Lleno();
        } catch (const ErrorVrd &e) {
            QFAIL(qPrintable(e.descripcion));
        }
    }

    // With the server full, a statement the server refuses to prepare runs
    // nothing in its place (the session's insert before it, with its values):
    // it waits for the room its connection gives back, and writes its row.
    void conElServidorLlenoNadaEnSuLugar()
    {
        QVERIFY(m_base->ejecutarSql(QStringLiteral("CREATE TABLE anotada (id INT PRIMARY KEY, v VARCHAR(20))")));
        const QString cadena = m_base->cadenaConexion();
        Conexion::CerrarGuardadas();
        FinDeEscasez();
        auto con = AbrirConexion(cadena);
        try {
            QCOMPARE(con->Ejecutar(QStringLiteral("INSERT INTO anotada VALUES (?, 'primera')"), {1}), 1);
            Ajena ajena;
            QString error;
            QVERIFY2(ajena.Llenar(LeerCadenaConexion(cadena), &error), qPrintable(error));
            QCOMPARE(con->Ejecutar(QStringLiteral("INSERT INTO anotada VALUES (?, 'segunda')"), {2}), 1);
        } catch (const ErrorVrd &e) {
            QFAIL(qPrintable(e.descripcion));
        }
        QCOMPARE(m_base->fila(QStringLiteral("SELECT GROUP_CONCAT(id, ' ', v ORDER BY id SEPARATOR ',') FROM anotada"))
                     .value(0)
                     .toString(),
                 QStringLiteral("1 primera,2 segunda"));
        Conexion::CerrarGuardadas();
    }

    // A read prepared right after a write, in the request that runs it, that
    // the server refuses to prepare for want of room: nothing runs in its
    // place (not the write before it, with the read's values), and the read
    // fails once it waited for room as long as for a lock. Once there is room
    // again, the write runs as asked.
    void sinLugarLaLecturaNoRepiteLaEscritura()
    {
        QVERIFY(m_base->ejecutarSql(QStringLiteral("CREATE TABLE repetida (id INT PRIMARY KEY, v VARCHAR(20))")));
        const QString cadena = m_base->cadenaConexion();
        Conexion::CerrarGuardadas();
        FinDeEscasez();
        const auto filas = [&] {
            return m_base->fila(QStringLiteral("SELECT GROUP_CONCAT(id, ' ', v ORDER BY id SEPARATOR ',') FROM repetida"))
                .value(0)
                .toString();
        };
        prueba::GuionMensajes guion;
        auto con = AbrirConexion(cadena);
        con->Ejecutar(QStringLiteral("SET SESSION innodb_lock_wait_timeout = 1"));
        const QString escribir = QStringLiteral("INSERT INTO repetida (id, v) VALUES (?, 'escrita')");
        try {
            QCOMPARE(con->Ejecutar(escribir, {1}), 1);
            {
                // No room at all, whatever a statement given back frees.
                const prueba::AjusteGlobal limite(QStringLiteral("max_prepared_stmt_count"), QStringLiteral("0"));
                QVERIFY2(limite.ok(), qPrintable(limite.error()));
                int rechazo = 0;
                try {
                    con->Execute(QStringLiteral("SELECT v FROM repetida WHERE id = ?"), {2});
                } catch (const ErrorVrd &e) {
                    rechazo = e.codigoNativo;
                }
                QCOMPARE(rechazo, 1461);
            }
            QCOMPARE(filas(), QStringLiteral("1 escrita"));
            FinDeEscasez();
            QCOMPARE(con->Ejecutar(escribir, {3}), 1);
        } catch (const ErrorVrd &e) {
            QFAIL(qPrintable(e.descripcion));
        }
        QCOMPARE(filas(), QStringLiteral("1 escrita,3 escrita"));
        QCOMPARE(guion.textos(), QStringList());
        con.reset();
        Conexion::CerrarGuardadas();
    }

    // A read without lock clause that still takes or lets go of something
    // (GET_LOCK, RELEASE_LOCK: an import's turn, a signed-in user's session
    // lock) is the session's last statement; the next read, prepared in the
    // request that runs it and refused for want of room, must run nothing in its
    // place: no named lock taken under the read's value, held by this session
    // until it ends.
    void sinLugarNoRepiteUnCandado()
    {
        const QString cadena = m_base->cadenaConexion();
        Conexion::CerrarGuardadas();
        FinDeEscasez();
        prueba::GuionMensajes guion;
        auto con = AbrirConexion(cadena);
        con->Ejecutar(QStringLiteral("SET SESSION innodb_lock_wait_timeout = 1"));
        const auto dueno = [&](const QString &nombre) {
            return m_base->fila(QStringLiteral("SELECT IS_USED_LOCK('%1')").arg(nombre)).value(0);
        };
        int rechazo = 0;
        try {
            QCOMPARE(con->Execute(QStringLiteral("SELECT GET_LOCK(?, 0)"), {QStringLiteral("revision_turno")})
                         ->Fields(0)
                         .Entero(),
                     1);
            const prueba::AjusteGlobal limite(QStringLiteral("max_prepared_stmt_count"), QStringLiteral("0"));
            QVERIFY2(limite.ok(), qPrintable(limite.error()));
            try {
                con->Execute(QStringLiteral("SELECT v FROM lista WHERE v = ?"), {QStringLiteral("revision_ajeno")});
            } catch (const ErrorVrd &e) {
                rechazo = e.codigoNativo;
            }
        } catch (const ErrorVrd &e) {
            QFAIL(qPrintable(e.descripcion));
        }
        QCOMPARE(rechazo, 1461);
        QVERIFY2(dueno(QStringLiteral("revision_ajeno")).isNull(),
                 "a named lock was taken with the refused read's value");
        QVERIFY(!dueno(QStringLiteral("revision_turno")).isNull());
        con.reset();
        Conexion::CerrarGuardadas();
    }

    // The room held by another workstation (the server's limit low, its
    // statements filling it) while a save needs a statement prepared: the save
    // waits for room as long as it would wait for a lock, with the waiting
    // text shown, and stores its values once the room comes free. Still held
    // when that time is over: the retry box (never an OK-only box), nothing
    // kept; Reintentar once the room is free stores the save once.
    void saveEsperaLugar_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::newRow("lugar libre durante la espera") << QStringLiteral("libre");
        QTest::newRow("sin lugar, Reintentar tras liberarse") << QStringLiteral("reintentar");
        QTest::newRow("sin lugar, Cancelar") << QStringLiteral("cancelar");
    }

    void saveEsperaLugar()
    {
        QFETCH(QString, caso);
        QVERIFY(m_base->ejecutarSql(
            QStringLiteral("CREATE TABLE IF NOT EXISTS esperada (id INT PRIMARY KEY, v VARCHAR(20)); DELETE FROM esperada;"
                           "INSERT INTO esperada VALUES (1, 'otra')")));
        const QString cadena = m_base->cadenaConexion();
        Conexion::CerrarGuardadas();
        prueba::GuionMensajes guion;
        const prueba::AjusteGlobal limite(QStringLiteral("max_prepared_stmt_count"), QStringLiteral("20"));
        QVERIFY2(limite.ok(), qPrintable(limite.error()));
        auto con = AbrirConexion(cadena);
        // The time a save waits for a lock, narrowed for this session.
        con->Ejecutar(QStringLiteral("SET SESSION innodb_lock_wait_timeout = %1").arg(caso == "libre" ? 20 : 1));
        auto ajena = std::make_unique<Ajena>();
        QString error;
        QVERIFY2(ajena->Llenar(LeerCadenaConexion(cadena), &error), qPrintable(error));
        std::thread liberador;
        QElapsedTimer reloj;
        if (caso == QLatin1String("libre")) {
            // Freed a while after the save began to wait.
            guion.alEsperar = [&](const QString &) {
                if (!liberador.joinable())
                    liberador = std::thread([&] {
                        QThread::msleep(800);
                        ajena.reset();
                    });
            };
        } else {
            guion.responder(caso == QLatin1String("reintentar") ? vbRetry : vbCancel);
            guion.alMostrar = [&](const Mensaje &) { ajena.reset(); };
        }
        int intentos = 0;
        reloj.start();
        const bool ok = EjecutarGuardado(
            *con,
            [&] {
                ++intentos;
                return con->Ejecutar(QStringLiteral("INSERT INTO esperada (id, v) VALUES (?, ?)"),
                                     {2, QStringLiteral("ligada")}) == 1;
            },
            QStringLiteral("prueba"));
        const qint64 ms = reloj.elapsed();
        if (liberador.joinable())
            liberador.join();
        QVERIFY(guion.esperas().contains(TextoEsperaGuardado()));
        QCOMPARE(guion.esperaActual(), QString());
        const QString filas =
            m_base->fila(QStringLiteral("SELECT GROUP_CONCAT(id, ' ', v ORDER BY id SEPARATOR ',') FROM esperada"))
                .value(0)
                .toString();
        if (caso == QLatin1String("libre")) {
            QVERIFY(ok);
            QCOMPARE(guion.textos(), QStringList());
            QCOMPARE(intentos, 1);
            QVERIFY2(ms >= 700, qPrintable(QString::number(ms)));
        } else {
            QCOMPARE(ok, caso == QLatin1String("reintentar"));
            QCOMPARE(guion.cantidad(), 1);
            QCOMPARE(guion.ultimo().botones(), int(vbRetryCancel));
            QVERIFY2(guion.ultimo().texto.startsWith(QStringLiteral("El servidor no tiene lugar para más sentencias")),
                     qPrintable(guion.ultimo().texto));
            QVERIFY(guion.ultimo().texto.contains(QStringLiteral("[MariaDB 1461]")));
            QCOMPARE(intentos, ok ? 2 : 1);
            QCOMPARE(GuardadoPorReintentar(), !ok); // declined: the window keeps what was typed
            QVERIFY2(ms >= 900, qPrintable(QString::number(ms)));
        }
        QCOMPARE(filas, ok ? QStringLiteral("1 otra,2 ligada") : QStringLiteral("1 otra"));
        con.reset();
        Conexion::CerrarGuardadas();
    }

    // A save makes its statements ready before it asks for its key row, so
    // that under the row each runs in one request. When the server has no
    // room for them then, or the workstation gives them back before they
    // run (another of its connections was refused room), they are prepared
    // as they run, more slowly: the save stores its row once, under the key
    // after the maximum, and nothing else changes. With room, the insert
    // prepared ahead is the session's last statement: a read refused room
    // right after the save runs nothing in its place (not the insert, with
    // the read's values).
    void preparadasAntesDeLaClave_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::newRow("con lugar") << QStringLiteral("con lugar");
        QTest::newRow("sin lugar al prepararlas") << QStringLiteral("llenas");
        QTest::newRow("devueltas antes de correr") << QStringLiteral("devueltas");
    }

    void preparadasAntesDeLaClave()
    {
        QFETCH(QString, caso);
        const bool devueltas = caso == QLatin1String("devueltas");
        const bool llenas = caso == QLatin1String("llenas");
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS numerada (id INT PRIMARY KEY, v VARCHAR(20)); DELETE FROM numerada;"
            "INSERT INTO numerada VALUES (1, 'otra'), (5, 'otra')")));
        const QString cadena = m_base->cadenaConexion();
        Conexion::CerrarGuardadas();
        FinDeEscasez();
        prueba::GuionMensajes guion;
        const prueba::AjusteGlobal limite(QStringLiteral("max_prepared_stmt_count"), QStringLiteral("20"));
        QVERIFY2(limite.ok(), qPrintable(limite.error()));
        auto con = AbrirConexion(cadena);
        con->Ejecutar(QStringLiteral("SET SESSION innodb_lock_wait_timeout = %1").arg(devueltas || llenas ? 20 : 1));
        int rechazo = 0;
        std::unique_ptr<Ajena> ajena;
        QString error;
        const auto llenar = [&] {
            ajena = std::make_unique<Ajena>();
            QString motivo; // its refusal, when it filled the room
            const bool lleno = ajena->Llenar(LeerCadenaConexion(cadena), &motivo);
            if (!lleno)
                error = motivo;
            return lleno;
        };
        // Whoever waits for room gets it at once.
        guion.alEsperar = [&](const QString &) { ajena.reset(); };
        bool devolucionPedida = false;
        bool leida = false;
        if (!devueltas && !llenas)
            con->FijarVigia([&](const QString &sql) {
                if (leida || !sql.contains(QLatin1String("CLAVES_BLOQUEO")))
                    return;
                leida = true;
                // The insert made ready, not run yet. No room at all now,
                // and a read with as many values as the insert.
                const prueba::AjusteGlobal ninguna(QStringLiteral("max_prepared_stmt_count"), QStringLiteral("0"));
                if (!ninguna.ok())
                    return;
                try {
                    con->Execute(QStringLiteral("SELECT v FROM numerada WHERE id = ? AND v = ?"),
                                 {7, QStringLiteral("leida")});
                } catch (const ErrorVrd &e) {
                    rechazo = e.codigoNativo;
                }
            });
        if (devueltas)
            con->FijarVigia([&](const QString &sql) {
                if (devolucionPedida || !sql.contains(QLatin1String("CLAVES_BLOQUEO")))
                    return;
                devolucionPedida = true;
                // The key row's statement and the insert are ready by now.
                // Another connection of the workstation finds no room and
                // asks the program's statements back.
                if (!llenar())
                    return;
                auto otra = AbrirConexion(cadena);
                otra->Execute(QStringLiteral("SELECT ? + 7 FROM numerada WHERE id = 1"), {1});
            });
        const QString insertar = QStringLiteral("INSERT INTO numerada (id, v) VALUES (?, ?)");
        int intentos = 0;
        bool ok = false;
        try {
            ok = EjecutarGuardado(
                *con,
                [&] {
                    ++intentos;
                    // Filled once the save began: its beginning saw room enough.
                    if (llenas && !llenar())
                        return false;
                    con->PrepararAntesDeLasClaves({insertar});
                    const QList<QVariantList> leidas = con->BloquearClavesYLeer(
                        {QStringLiteral("numerada")},
                        {Conexion::LecturaMaximo(QStringLiteral("numerada"), QStringLiteral("id"))});
                    const qint32 clave = ClaveTrasMaximo(leidas.value(0).value(0), QStringLiteral("id"));
                    return con->Ejecutar(insertar, {clave, QStringLiteral("nueva")}) == 1;
                },
                QStringLiteral("prueba"));
        } catch (const ErrorVrd &e) {
            QFAIL(qPrintable(e.descripcion));
        }
        con->FijarVigia({});
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(ok);
        QCOMPARE(intentos, 1);
        QCOMPARE(devolucionPedida, devueltas);
        // Someone waited for room: the case ran short of it where it meant to.
        QVERIFY(guion.esperas().contains(TextoEsperaGuardado()));
        const auto filas = [&] {
            return m_base
                ->fila(QStringLiteral("SELECT GROUP_CONCAT(id, ' ', v ORDER BY id SEPARATOR ',') FROM numerada"))
                .value(0)
                .toString();
        };
        QCOMPARE(filas(), QStringLiteral("1 otra,5 otra,6 nueva"));
        QCOMPARE(rechazo, devueltas || llenas ? 0 : 1461);
        QCOMPARE(guion.textos(), QStringList());
        con.reset();
        ajena.reset();
        Conexion::CerrarGuardadas();
        FinDeEscasez();
    }

    // A workstation that waits for a table's key row holds no more of the
    // server's room for statements than the key row's own statement: the
    // workstation that holds the row may need the last of the room for its
    // insert, and while the waiter holds it, the holder waits for room until
    // it gives up and its save is lost. Here the other workstations leave two
    // statements free once this one's save began; the holder took the row
    // without values and inserts with a statement it has not prepared yet.
    // Both saves land, no box. Two free of twenty is short room already;
    // two of eight is not, but nothing would be left once the waiter's key
    // statement and insert were ready.
    void quienEsperaLaClaveDejaLugarAlQueLaTiene_data()
    {
        QTest::addColumn<int>("maximo");
        QTest::newRow("poco lugar") << 20;
        QTest::newRow("justo para los que esperan") << 8;
    }

    void quienEsperaLaClaveDejaLugarAlQueLaTiene()
    {
        QFETCH(int, maximo);
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS numerada (id INT PRIMARY KEY, v VARCHAR(20)); DELETE FROM numerada;"
            "INSERT INTO numerada VALUES (1, 'otra'), (5, 'otra')")));
        const QString cadena = m_base->cadenaConexion();
        Conexion::CerrarGuardadas();
        FinDeEscasez();
        {
            // The table's key row exists before either save.
            auto con = AbrirConexion(cadena);
            QVERIFY(EjecutarGuardado(*con, [&] {
                con->BloquearClaves({QStringLiteral("numerada")});
                return true;
            }));
        }
        Conexion::CerrarGuardadas();
        const prueba::AjusteGlobal limite(QStringLiteral("max_prepared_stmt_count"), QString::number(maximo));
        QVERIFY2(limite.ok(), qPrintable(limite.error()));
        CajasContadas cajas;
        ServicioMensajes *anterior = InstalarServicioMensajes(&cajas);
        const QString insertar = QStringLiteral("INSERT INTO numerada (id, v) VALUES (?, ?)");
        std::atomic<bool> tomada{false}, esperaVista{false}, guardadaLaOtra{false};
        QString errorOtra;
        QThread *otra = QThread::create([&] {
            try {
                auto con = AbrirConexion(cadena);
                auto mirador = AbrirConexion(cadena);
                con->Ejecutar(QStringLiteral("SET SESSION innodb_lock_wait_timeout = 3"));
                guardadaLaOtra = EjecutarGuardado(
                    *con,
                    [&] {
                        con->BloquearClaves({QStringLiteral("numerada")});
                        tomada = true;
                        // Until the first workstation waits for the row.
                        for (int i = 0; i < 1500 && !esperaVista; ++i) {
                            esperaVista = mirador
                                              ->Execute(QStringLiteral(
                                                  "SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID <> "
                                                  "CONNECTION_ID() AND INFO LIKE '%CLAVES_BLOQUEO%FOR UPDATE%'"))
                                              ->Fields(0)
                                              .Entero() > 0;
                            if (!esperaVista)
                                QThread::msleep(10);
                        }
                        return con->Ejecutar(insertar, {100, QStringLiteral("ajena")}) == 1;
                    },
                    QStringLiteral("ajena"));
            } catch (const ErrorVrd &e) {
                errorOtra = e.descripcion;
            }
        });
        otra->start();
        QTRY_VERIFY_WITH_TIMEOUT(tomada.load(), 10000);
        auto con = AbrirConexion(cadena);
        auto mirador = AbrirConexion(cadena);
        con->Ejecutar(QStringLiteral("SET SESSION innodb_lock_wait_timeout = 30"));
        std::unique_ptr<Ajena> ajena;
        QString error;
        qint64 libres = -1;
        bool ok = false;
        try {
            ok = EjecutarGuardado(
                *con,
                [&] {
                    // Its beginning saw room enough; the others then leave two statements free.
                    ajena = std::make_unique<Ajena>();
                    if (!ajena->Llenar(LeerCadenaConexion(cadena), &error))
                        return false;
                    error.clear();
                    for (const char *sql : {"DEALLOCATE PREPARE vrd_lleno_0", "DEALLOCATE PREPARE vrd_lleno_1"})
                        if (mysql_query(ajena->cliente, sql) != 0)
                            error = QString::fromUtf8(mysql_error(ajena->cliente));
                    libres = maximo - mirador->Execute(QStringLiteral("SHOW GLOBAL STATUS LIKE 'Prepared_stmt_count'"))
                                          ->Fields(1)
                                          .Entero();
                    con->PrepararAntesDeLasClaves({insertar});
                    const QList<QVariantList> leidas = con->BloquearClavesYLeer(
                        {QStringLiteral("numerada")},
                        {Conexion::LecturaMaximo(QStringLiteral("numerada"), QStringLiteral("id"))});
                    const qint32 clave = ClaveTrasMaximo(leidas.value(0).value(0), QStringLiteral("id"));
                    return con->Ejecutar(insertar, {clave, QStringLiteral("nueva")}) == 1;
                },
                QStringLiteral("prueba"));
        } catch (const ErrorVrd &e) {
            error = e.descripcion;
        }
        otra->wait();
        delete otra;
        InstalarServicioMensajes(anterior);
        ajena.reset();
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(libres, 2);
        QVERIFY(esperaVista.load());
        QVERIFY2(errorOtra.isEmpty(), qPrintable(errorOtra));
        QVERIFY(ok);
        QVERIFY2(guardadaLaOtra.load(), "the save holding the key row was lost for want of room");
        QCOMPARE(cajas.cajas.load(), 0);
        QCOMPARE(m_base
                     ->fila(QStringLiteral("SELECT GROUP_CONCAT(id, ' ', v ORDER BY id SEPARATOR ',') FROM numerada"))
                     .value(0)
                     .toString(),
                 QStringLiteral("1 otra,5 otra,100 ajena,101 nueva"));
        con.reset();
        mirador.reset();
        Conexion::CerrarGuardadas();
        FinDeEscasez();
    }

    // Other workstations' statements fill the room while this one keeps its
    // own idle: the beginning of its next save sees the room short (no
    // round trip of its own: the same request begins the transaction) and
    // gives back what it keeps, and while the shortage lasts a statement it
    // runs is not kept. Once half the room is free again it keeps them.
    void pocoLugarAlComenzarDevuelveLasPropias()
    {
        const QString cadena = m_base->cadenaConexion();
        Conexion::CerrarGuardadas();
        FinDeEscasez();
        // Read as a statement without values, which takes no room.
        auto mirador = AbrirConexion(cadena);
        const auto enServidor = [&] {
            return int(mirador->Execute(QStringLiteral("SHOW GLOBAL STATUS LIKE 'Prepared_stmt_count'"))
                           ->Fields(1)
                           .Entero());
        };
        QCOMPARE(enServidor(), 0);
        const prueba::AjusteGlobal limite(QStringLiteral("max_prepared_stmt_count"), QStringLiteral("40"));
        QVERIFY2(limite.ok(), qPrintable(limite.error()));
        auto con = AbrirConexion(cadena);
        for (int i = 0; i < 10; ++i)
            QCOMPARE(Suma(*con, i), 1 + i);
        QCOMPARE(enServidor(), 10);
        auto ajena = std::make_unique<Ajena>();
        QString error;
        QVERIFY2(ajena->Llenar(LeerCadenaConexion(cadena), &error), qPrintable(error));
        QCOMPARE(enServidor(), 40);
        QVERIFY(EjecutarGuardado(*con, [] { return true; }));
        // A statement is closed without an answer: the server may take a
        // moment to read that.
        QTRY_COMPARE(enServidor(), 30);
        ajena.reset();
        QCOMPARE(Suma(*con, 50), 51);
        QTRY_COMPARE(enServidor(), 0);
        FinDeEscasez();
        QCOMPARE(Suma(*con, 60), 61);
        QCOMPARE(enServidor(), 1);
        con.reset();
        mirador.reset();
        Conexion::CerrarGuardadas();
    }

    // Eight workstations' connections, each of whose saves reads with more
    // statements than the server has room for them all, while the others
    // wait for a row it locked: whoever finds the room taken gets it back
    // from the others, and no save is lost.
    void conPocoLugarParaVariosPuestos()
    {
        constexpr int kPuestos = 8, kGuardados = 25, kLecturas = 12;
        QVERIFY(m_base->ejecutarSql(QStringLiteral("CREATE TABLE guardada (id INT PRIMARY KEY, suma INT)")));
        Conexion::CerrarGuardadas();
        CajasContadas cajas;
        std::atomic<int> fallidos{0};
        {
            // The test server is this checkout's own: its room is set back after.
            const prueba::AjusteGlobal limite(QStringLiteral("max_prepared_stmt_count"), QString::number(3 * kPuestos));
            QVERIFY2(limite.ok(), qPrintable(limite.error()));
            ServicioMensajes *anterior = InstalarServicioMensajes(&cajas);
            QList<QThread *> hilos;
            for (int puesto = 0; puesto < kPuestos; ++puesto) {
                hilos << QThread::create([&, puesto] {
                    try {
                        auto con = AbrirConexion(m_base->cadenaConexion());
                        for (int n = 0; n < kGuardados; ++n) {
                            const bool ok = EjecutarGuardado(
                                *con,
                                [&] {
                                    // The saves queue on one row, as on a table's key lock.
                                    if (con->Execute(QStringLiteral("SELECT v FROM lista WHERE id = ? FOR UPDATE"), {1})
                                            ->Eof())
                                        return false;
                                    qint64 suma = 0;
                                    for (int i = 0; i < kLecturas; ++i)
                                        suma += Suma(*con, i);
                                    return con->Ejecutar(QStringLiteral("INSERT INTO guardada VALUES (?, ?)"),
                                                         {puesto * 1000 + n, suma}) == 1;
                                },
                                QStringLiteral("puesto"));
                            if (!ok)
                                ++fallidos;
                        }
                    } catch (const ErrorVrd &) {
                        ++fallidos;
                    }
                });
                hilos.last()->start();
            }
            for (QThread *h : std::as_const(hilos)) {
                h->wait();
                delete h;
            }
            InstalarServicioMensajes(anterior);
        }
        QCOMPARE(fallidos.load(), 0);
        QCOMPARE(cajas.cajas.load(), 0);
        // Each save's row, with what its reads added up.
        QStringList guardadas;
        for (const QVariant &v :
             m_base->fila(QStringLiteral("SELECT COUNT(*), COUNT(DISTINCT id), MIN(suma), MAX(suma) FROM guardada")))
            guardadas << v.toString();
        const QString filas = QString::number(kPuestos * kGuardados);
        const QString suma = QString::number(kLecturas + kLecturas * (kLecturas - 1) / 2);
        QCOMPARE(guardadas, (QStringList{filas, filas, suma, suma}));
    }

    // A save whose COMMIT's answer is lost (stored) and whose fate is left
    // unknown; when the clerk accepts it again the server has no room for
    // one more prepared statement (other workstations hold it all) while the
    // program asks what became of the save. The connection is whole: the box
    // must not tell the clerk it was lost, nor be the OK-only technical box;
    // the save does not run a second time.
    void destinoSinLugarNoSeDiceConexionPerdida()
    {
        QVERIFY(m_base->ejecutarSql(QStringLiteral("CREATE TABLE IF NOT EXISTS destino (id INT PRIMARY KEY);"
                                                   "DELETE FROM destino;")));
        Conexion::CerrarGuardadas();
        FinDeEscasez();
        prueba::GuionMensajes guion;
        prueba::Relevo relevo(quint16(LeerCadenaConexion(m_base->cadenaConexion()).puerto));
        auto con = AbrirConexion(prueba::PorTcp(m_base->cadenaConexion(), relevo.Puerto()));
        int corridas = 0;
        const auto guardar = [&] {
            return EjecutarGuardado(
                *con,
                [&] {
                    ++corridas;
                    return con->Ejecutar(QStringLiteral("INSERT INTO destino (id) VALUES (?)"), {7}) == 1;
                },
                QStringLiteral("ventana sin lugar"), QStringLiteral("registro sin lugar"));
        };
        relevo.CortarProximoCommit(prueba::Relevo::Corte::RespuestaCommit);
        guion.alEsperar = [&relevo](const QString &texto) {
            if (texto.startsWith(QStringLiteral("Comprobando")) && relevo.Cortados() > 0) {
                relevo.RechazarConexiones(true);
                relevo.CortarTodas();
            }
        };
        QVERIFY(!guardar());
        guion.alEsperar = nullptr;
        relevo.RechazarConexiones(false);
        QVERIFY(GuardadoIncierto());
        // A short wait for room, as for a lock.
        const prueba::AjusteGlobal espera(QStringLiteral("innodb_lock_wait_timeout"), QStringLiteral("1"));
        QVERIFY2(espera.ok(), qPrintable(espera.error()));
        guion.limpiar();
        {
            const prueba::AjusteGlobal limite(QStringLiteral("max_prepared_stmt_count"), QStringLiteral("0"));
            QVERIFY2(limite.ok(), qPrintable(limite.error()));
            guardar();
        }
        const QString vistas = guion.textos().join(QStringLiteral(" / "));
        QCOMPARE(corridas, 1);
        QVERIFY2(guion.cantidad() == 1, qPrintable(vistas));
        QVERIFY2(guion.ultimo().botones() != int(vbOKOnly), qPrintable(vistas));
        QVERIFY2(!guion.ultimo().texto.contains(QStringLiteral("Se perdió la conexión")), qPrintable(vistas));
        QCOMPARE(m_base->fila(QStringLiteral("SELECT COUNT(*) FROM destino")).value(0).toString(), QStringLiteral("1"));
        con.reset();
        Conexion::CerrarGuardadas();
        FinDeEscasez();
    }
};

QTEST_GUILESS_MAIN(TestSentenciasLimite)
#include "test_sentenciaslimite.moc"
