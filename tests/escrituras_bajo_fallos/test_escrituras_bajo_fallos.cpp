// Writes of the data layer under change and failure, outside the windows the
// lost-COMMIT tests of each family cover: import rows bound to their columns
// by name, a lost COMMIT answer found out (import chunks, catalogue loads, a
// fate left unknown and the next save), no import record lost for want of
// statement room, a column gone named with its table.
#include "beneficiaries/ventanasbeneficiarios.h"
#include "core/conexion.h"
#include "core/guardado.h"
#include "core/mensajes.h"
#include "core/ui/ventanaspornombre.h"
#include "core/valores.h"
#include "exchange/common/contextocorrida.h"
#include "exchange/emulation/escritorregistros.h"
#include "exchange/imports/importacionnv.h"
#include "exchange/imports/importacionpadron.h"
#include "services/transfers/frmtraslado.h"
#include "tests/support/archivoemulacion.h"
#include "tests/support/arranque.h"
#include "tests/support/basedeprueba.h"
#include "tests/support/commitcortado.h"
#include "tests/support/guion.h"
#include "tests/support/relevo.h"
#include "tests/support/sentenciasajenas.h"
#include "tests/support/traslado.h"
#include "tests/support/ventanas.h"

#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <optional>
#include <thread>

using namespace vrd;

namespace {
// A workstation's saves into guardados_sueltos through a relay; the first
// one's COMMIT answer is lost while the server is out of reach, and the clerk
// leaves its fate unknown (Cancelar), for the next save to learn.
struct GuardadoEnSuspenso {
    prueba::Relevo relevo;
    std::unique_ptr<Conexion> con;
    explicit GuardadoEnSuspenso(const QString &cadena)
        : relevo(quint16(LeerCadenaConexion(cadena).puerto)), con(AbrirConexion(prueba::PorTcp(cadena, relevo.Puerto())))
    {
    }
    bool Guardar(const QString &quien)
    {
        return EjecutarGuardado(*con, [&] {
            return con->Ejecutar(QStringLiteral("INSERT INTO guardados_sueltos (quien) VALUES (?)"), {quien}) == 1;
        });
    }
    // The first save, "primero": true when it was left unknown.
    bool DejarSinSaber(prueba::GuionMensajes &guion)
    {
        relevo.CortarProximoCommit(prueba::Relevo::Corte::RespuestaCommit);
        relevo.RechazarConexiones(true);
        guion.responder(vbCancel);
        const bool pendiente = !Guardar(QStringLiteral("primero")) && guion.cantidad() == 1;
        relevo.RechazarConexiones(false);
        guion.limpiar();
        return pendiente;
    }
};

// The server's room for prepared statements, cut down to 20 and the lock
// wait to 1 s while it lives, taken by other workstations. Parcial: one
// holds all but 9 of it, once the program has met it full (so the program
// keeps no statement it could give back when it meets it again); Tomar:
// another takes the rest from its own thread, until Soltar. errorAjena: the
// server's refusal to that other, once the room was full.
struct SalaDeSentencias {
    explicit SalaDeSentencias(const QString &cadena) : cadena(cadena) {}
    ~SalaDeSentencias() { Soltar(); }
    // "" once so, else what failed.
    QString Parcial()
    {
        QString e;
        if (!parcial.Llenar(LeerCadenaConexion(cadena), &e))
            return e;
        auto con = AbrirConexion(cadena);
        try {
            con->Execute(QStringLiteral("SELECT ?"), {1});
            return QStringLiteral("the program found room");
        } catch (const ErrorVrd &) {
        }
        for (int i = 0; i < 9; ++i)
            if (mysql_query(parcial.cliente, ("DEALLOCATE PREPARE vrd_lleno_" + QByteArray::number(i)).constData()))
                return QString::fromUtf8(mysql_error(parcial.cliente));
        return {};
    }
    // Returns once the room is full (or the other could not connect).
    void Tomar()
    {
        if (acaparar.joinable() || parar)
            return;
        acaparar = std::thread([this] {
            prueba::Ajena ajena;
            QString e;
            while (!parar) {
                if (!ajena.Llenar(LeerCadenaConexion(cadena), &e) && !lleno)
                    break;
                if (!lleno)
                    errorAjena = e;
                lleno = true;
            }
            lleno = true;
        });
        while (!lleno)
            QThread::msleep(1);
    }
    void Soltar()
    {
        parar = true;
        if (acaparar.joinable())
            acaparar.join();
    }

    const QString cadena;
    const prueba::AjusteGlobal limite{QStringLiteral("max_prepared_stmt_count"), QStringLiteral("20")};
    const prueba::AjusteGlobal espera{QStringLiteral("innodb_lock_wait_timeout"), QStringLiteral("1")};
    QString errorAjena;
    std::atomic<bool> parar{false}, lleno{false};
    std::thread acaparar;
    prueba::Ajena parcial;
};
} // namespace

class TestEscriturasBajoFallos : public QObject {
    Q_OBJECT

    std::unique_ptr<prueba::BaseDePrueba> m_base;
    QMainWindow m_principal;

    QString Valor(const QString &sql, const QVariantList &p = {}) const
    {
        return m_base->fila(sql, p).value(0).toString();
    }

    // The test server stopped and started again as ./test.sh starts it: it
    // numbers its sessions anew from the first. Nothing else runs meanwhile
    // (this test runs alone).
    static bool ReiniciarServidor(QString *error)
    {
        const QDir base = QFileInfo(qEnvironmentVariable("VRD_DB_ENV")).dir();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("VRD_DB_DIR"), base.absolutePath());
        env.insert(QStringLiteral("VRD_DB_INSTANCE"), base.dirName().mid(3)); // .local/db-<instance>
        for (const QString &orden : {QStringLiteral("stop"), QStringLiteral("start")}) {
            QProcess p;
            p.setProcessEnvironment(env);
            p.setStandardInputFile(QProcess::nullDevice());
            p.start(QStringLiteral("bash"), {prueba::CarpetaFuentes() + QStringLiteral("/scripts/db.sh"), orden});
            if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
                *error = orden + QStringLiteral(": ") + QString::fromUtf8(p.readAllStandardError());
                return false;
            }
        }
        Conexion::CerrarGuardadas();
        return true;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_base = std::make_unique<prueba::BaseDePrueba>(QStringLiteral("escrituras_bajo_fallos"), prueba::OpcionesBase{true});
        QVERIFY2(m_base->ok(), qPrintable(m_base->error()));
        QVERIFY(prueba::AbrirPrincipal(m_principal));
        RegistrarVentanasBeneficiarios();
        RegistrarVentanasTraslados();
    }

    void init()
    {
        QVERIFY(m_base->ejecutarSql(prueba::kDatosTraslados + QStringLiteral(";DELETE FROM CUIT")));
        prueba::ValoresDeUsuario1();
        FijarValor(&ValoresTrabajo::strFuncionFechaSql, QStringLiteral("curdate()"));
    }

    void cleanup()
    {
        CerrarTodasLasVentanas();
        prueba::Vaciar();
    }

    // The emulation import's rows reach the table as the program means them
    // whatever the institute did to the table's columns: the CUIT row of a
    // new provider (key, number, active, as the provider stage gives it) is
    // stored in C_CUIT, D_NRO_CUIT and N_ACTIVO with a column added at the
    // start, in the middle or at the end, or two columns swapped.
    // A fault once here: exchange/emulation/escritorregistros.cpp (Sentencia, Convertir)
    // names the columns from the server's physical list by position.
    void emulacionColumnasPorNombre_data()
    {
        QTest::addColumn<QString>("cambio");
        QTest::addColumn<QString>("deshacer");
        QTest::newRow("al principio") << "ALTER TABLE CUIT ADD COLUMN VRD_NUEVA VARCHAR(30) NULL FIRST"
                                      << "ALTER TABLE CUIT DROP COLUMN VRD_NUEVA";
        QTest::newRow("en el medio") << "ALTER TABLE CUIT ADD COLUMN VRD_NUEVA VARCHAR(30) NULL AFTER C_CUIT"
                                     << "ALTER TABLE CUIT DROP COLUMN VRD_NUEVA";
        QTest::newRow("al final") << "ALTER TABLE CUIT ADD COLUMN VRD_NUEVA VARCHAR(30) NULL"
                                  << "ALTER TABLE CUIT DROP COLUMN VRD_NUEVA";
        QTest::newRow("dos cambiadas") << "ALTER TABLE CUIT MODIFY COLUMN N_ACTIVO TINYINT NOT NULL DEFAULT 1 AFTER C_CUIT"
                                       << "ALTER TABLE CUIT MODIFY COLUMN N_ACTIVO TINYINT NOT NULL DEFAULT 1 AFTER "
                                          "D_NRO_CUIT";
    }
    void emulacionColumnasPorNombre()
    {
        QFETCH(QString, cambio);
        QFETCH(QString, deshacer);
        QVERIFY(m_base->ejecutarSql(QStringLiteral("INSERT INTO CUIT (C_CUIT, D_NRO_CUIT, N_ACTIVO) VALUES "
                                                   "(4, '30-11111111-1', 0)")));
        QVERIFY(m_base->ejecutarSql(cambio));
        bool escrito = false;
        {
            ContextoCorrida ctx(m_base->cadenaConexion());
            EscritorRegistros w(ctx, {.silencioso = true});
            escrito = w.Registro([&] {
                const qint32 clave = w.NuevaClave(QStringLiteral("CUIT"), QStringLiteral("c_cuit"));
                return w.Insertar(QStringLiteral("CUIT"),
                                  {QString::number(clave), QStringLiteral("20-12345678-6"), QStringLiteral("1")}) ==
                       EscritorRegistros::Escrito;
            });
            w.Terminar();
        }
        const QString filas = Valor(QStringLiteral(
            "SELECT GROUP_CONCAT(CONCAT_WS('|', C_CUIT, D_NRO_CUIT, N_ACTIVO) ORDER BY C_CUIT SEPARATOR ',') FROM CUIT"));
        QVERIFY(m_base->ejecutarSql(deshacer));
        QVERIFY(escrito);
        QCOMPARE(filas, QStringLiteral("4|30-11111111-1|0,5|20-12345678-6|1"));
    }

    // A transfer whose COMMIT answer was lost while the server was out of
    // reach: the clerk leaves its fate unknown. The next Aceptar learns it
    // was stored and says so; the window must then go on as after a save
    // (emptied), and no Aceptar after it stores the transfer a second time.
    // A fault once here: core/guardado.cpp PendienteResuelto answers "not run" (false) to
    // the window, which keeps the typing as unsaved; the Aceptar after it
    // stores transfer 15, a copy of 14.
    void commitPerdidoConocidoDespues()
    {
        prueba::GuionMensajes guion;
        prueba::EnRelevo enRelevo(*m_base, QStringLiteral("VRDRED"));
        prueba::Relevo &relevo = enRelevo.relevo;
        frmTraslado *f = prueba::AbrirTraslado();
        QVERIFY(f);
        prueba::LlenarTraslado(f);
        relevo.CortarProximoCommit(prueba::Relevo::Corte::RespuestaCommit);
        relevo.RechazarConexiones(true);
        guion.responder(vbCancel); // "todavía no se puede saber": left unknown
        f->cmdAceptar_Click();
        QCOMPARE(relevo.Cortados(), 1);
        QCOMPARE(guion.cantidad(), 1);
        QVERIFY(guion.ultimo().texto.contains(QStringLiteral("todavía no se puede saber")));
        const QString claves = QStringLiteral("SELECT GROUP_CONCAT(c_traslado ORDER BY c_traslado) FROM TRASLADO");
        QCOMPARE(Valor(claves), QStringLiteral("10,11,12,13,14"));

        relevo.RechazarConexiones(false);
        guion.limpiar();
        f->cmdAceptar_Click();
        QCOMPARE(guion.textos(), QStringList{QStringLiteral("Los datos que se estaban guardando cuando se perdió la "
                                                            "conexión con el servidor quedaron guardados.")});
        const bool vaciada = f->txtFechaArribo->Vacia() && f->txtKmrecorridos->Text().isEmpty();
        guion.limpiar();
        f->cmdAceptar_Click();
        QCOMPARE(Valor(claves), QStringLiteral("10,11,12,13,14"));
        QVERIFY2(vaciada, "the window kept the stored transfer as unsaved typing");
    }

    // A record of an import meets the server's room for statements full
    // (other workstations' statements) past the wait: the runner's retry
    // box, and "Reintentar" once the room is free stores the record. Two
    // writers: the emulation's record writer, and the chunk writer of the
    // imports that run through the save runner (the register import).
    // Faults once here: exchange/emulation/escritorregistros.cpp (Insertar, Registro)
    // takes the 1461 refusal as the record's own failure: the OK-only
    // technical box (ManejarError, its answer unused), the line lost;
    // exchange/common/contextocorrida.cpp EscritorTramos::EscribirTramo runs
    // each record under Refusable, which takes 1461 for a refusal of the
    // record: no box at all, the record refused (the register import logs
    // its line as an insert error).
    void importacionSinLugarParaSentencias_data()
    {
        QTest::addColumn<bool>("emulacion");
        QTest::newRow("emulacion") << true;
        QTest::newRow("tramos") << false;
    }
    void importacionSinLugarParaSentencias()
    {
        QFETCH(bool, emulacion);
        prueba::GuionMensajes guion;
        Conexion::CerrarGuardadas();
        const prueba::AjusteGlobal limite(QStringLiteral("max_prepared_stmt_count"), QStringLiteral("20"));
        QVERIFY2(limite.ok(), qPrintable(limite.error()));
        {
            ContextoCorrida ctx(m_base->cadenaConexion());
            // The time a save waits for a lock, narrowed for this session.
            ctx.conexion().Ejecutar(QStringLiteral("SET SESSION innodb_lock_wait_timeout = 1"));
            auto ajena = std::make_unique<prueba::Ajena>();
            QString error;
            QVERIFY2(ajena->Llenar(LeerCadenaConexion(m_base->cadenaConexion()), &error), qPrintable(error));
            guion.responder(vbRetry);
            guion.alMostrar = [&](const Mensaje &) { ajena.reset(); };
            const QStringList fila{QStringLiteral("5"), QStringLiteral("20-12345678-6"), QStringLiteral("1")};
            try {
                if (emulacion) {
                    EscritorRegistros w(ctx, {});
                    w.Registro([&] { return w.Insertar(QStringLiteral("CUIT"), fila) == EscritorRegistros::Escrito; });
                    w.Terminar();
                } else {
                    EscritorTramos w(ctx, {});
                    w.EscribirTramo(0, 1, {}, [&](int) {
                        return ctx.conexion().Ejecutar(QStringLiteral("INSERT INTO CUIT (C_CUIT, D_NRO_CUIT, "
                                                                      "N_ACTIVO) VALUES (?, ?, ?)"),
                                                       {fila[0], fila[1], fila[2]}) == 1;
                    });
                }
            } catch (const ErrorVrd &e) {
                QFAIL(qPrintable(QStringLiteral("the record threw: ") + e.descripcion));
            }
        }
        const QString filas = Valor(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('|', C_CUIT, D_NRO_CUIT)) FROM CUIT"));
        Conexion::CerrarGuardadas();
        QCOMPARE(filas, QStringLiteral("5|20-12345678-6"));
        QVERIFY(guion.esperas().contains(TextoEsperaGuardado()));
        QCOMPARE(guion.cantidad(), 1);
        QVERIFY2(guion.ultimo().botones() == int(vbRetryCancel), qPrintable(guion.ultimo().texto));
    }

    // The roll import line by line: a line's save meets the server's room
    // for statements full (other workstations' statements) past the wait.
    // As with the chunk writer's other records, the runner's retry box (the
    // room is no fault of the line): "Reintentar" once the room is free
    // stores the line with nothing logged; "Cancelar" stops the run on that
    // line, named in the log and in the error.
    void padronSinLugarLineaALinea_data()
    {
        QTest::addColumn<int>("respuesta");
        QTest::newRow("reintentar") << int(vbRetry);
        QTest::newRow("cancelar") << int(vbCancel);
    }
    void padronSinLugarLineaALinea()
    {
        QFETCH(int, respuesta);
        prueba::GuionMensajes guion;
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "DELETE FROM AFILIADO; DELETE FROM PERSONA; DELETE FROM BENEFICIO;"
            "INSERT IGNORE INTO TIPO_BENEFICIO (ID_TIPO_BENEFICIO, DESCRIPCION) VALUES (1, 'Jubilacion');"
            "INSERT IGNORE INTO PARENTESCO (id_parentesco, descripcion) VALUES ('00', 'Titular');"
            "INSERT IGNORE INTO TIPO_DOC (id_tipo_documento, descripcion) VALUES ('DNI', 'DNI');"
            "INSERT IGNORE INTO PAIS (ID_PAIS, DESCRIPCION) VALUES (32, 'Argentina');"
            "INSERT IGNORE INTO ESTADO_CIVIL (ID_ESTADO_CIVIL, DESCRIPCION) VALUES ('S', 'Soltero');")));
        // One new titular, the fields at the roll's positions.
        QString linea(257, QLatin1Char(' '));
        const auto poner = [&](int pos, const QString &v) { linea.replace(pos - 1, v.size(), v); };
        poner(1, "RR 1150000000005" "00" "20-12345678-6");
        poner(32, "PEREZ JUAN");
        poner(72, "19500102DNI12345678");
        poner(94, "0032MS20301231");
        poner(112, "20000315");
        poner(130, "010203");
        const QString roll = QDir(m_base->carpetaPrograma()).filePath(QStringLiteral("padron.txt"));
        QVERIFY(prueba::EscribirAnsi(roll, linea + QStringLiteral("\r\n")));
        Conexion::CerrarGuardadas();
        // The import's session waits for room as long as for a lock: a second.
        SalaDeSentencias sala(m_base->cadenaConexion());
        QVERIFY2(sala.limite.ok(), qPrintable(sala.limite.error()));
        QVERIFY2(sala.espera.ok(), qPrintable(sala.espera.error()));
        // Another workstation takes the room once the run has begun, before
        // its first line, and keeps taking what the run's own connection
        // gives back, until the first box.
        ImportacionPadron imp({roll, m_base->cadenaConexion(), 1});
        imp.alAvanzar = [&](const AvancePadron &a) {
            if (a.leidas == 0)
                sala.Tomar();
        };
        guion.responder(respuesta);
        guion.alMostrar = [&](const Mensaje &) { sala.Soltar(); };
        std::optional<ErrorVrd> error = prueba::ErrorDeCorrida(imp);
        sala.Soltar();
        const QString filas = Valor(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(id_beneficio, '/', id_parentesco)) "
                                                   "FROM AFILIADO"));
        const QString log = imp.HuboErrores() ? prueba::LeerAnsi(imp.RutaLog()) : QString();
        Conexion::CerrarGuardadas();
        qInfo().noquote() << "boxes:" << guion.textos().join(QStringLiteral(" // "))
                          << "/ waits:" << guion.esperas().join(QStringLiteral(" // ")) << "/ log:" << log
                          << "/ error:" << (error ? error->descripcion : QStringLiteral("<none>")) << "/ rows:" << filas
                          << "/ room:" << sala.errorAjena;
        QVERIFY2(sala.errorAjena.contains(QStringLiteral("max_prepared_stmt_count")), qPrintable(sala.errorAjena));
        QVERIFY2(guion.cantidad() >= 1 && guion.mostrados().constFirst().botones() == int(vbRetryCancel),
                 qPrintable(guion.textos().join(QStringLiteral(" // "))));
        if (respuesta == vbCancel) {
            QVERIFY(error.has_value());
            QVERIFY2(error->descripcion.contains(QStringLiteral("La importación terminó en la línea 1 del archivo: esa "
                                                                "línea no se importó.\r\nVea el log: ") +
                                                 imp.RutaLog()),
                     qPrintable(error->descripcion));
            QCOMPARE(filas, QString());
            QCOMPARE(log.count(QStringLiteral("Linea 1: ")), 1);
            QVERIFY2(log.contains(QStringLiteral("El servidor no tiene lugar para más sentencias (las de otros puestos "
                                                 "lo ocupan): la importacion termino en esta linea, que no se importo]")),
                     qPrintable(log));
            QVERIFY2(!log.contains(QStringLiteral("1461")), qPrintable(log)); // not the line's own error
            QCOMPARE(imp.LineasEscritas(), qint64(0));
            QCOMPARE(imp.NoGrabadas(), qint64(1));
            return;
        }
        QVERIFY2(!error, qPrintable(error ? error->descripcion : QString()));
        QCOMPARE(filas, QStringLiteral("150000000005/00"));
        QVERIFY2(!imp.HuboErrores(), qPrintable(log));
        QCOMPARE(imp.LineasEscritas(), qint64(1));
    }

    // An emulation chunk whose COMMIT reached the server and whose answer was
    // lost: the run finds out that the chunk is stored and goes on; the next
    // record is written and each row is there once.
    // A fault once here: exchange/emulation/escritorregistros.cpp Terminar commits with
    // CommitTrans outside the save runner, with no witness: the lost answer
    // is thrown as the run's failure though the chunk was stored.
    void emulacionCommitSinRespuesta()
    {
        prueba::GuionMensajes guion;
        prueba::Relevo relevo(quint16(LeerCadenaConexion(m_base->cadenaConexion()).puerto));
        QString fallo;
        {
            ContextoCorrida ctx(prueba::PorTcp(m_base->cadenaConexion(), relevo.Puerto()));
            EscritorRegistros w(ctx, {.silencioso = true});
            const auto cuit = [&](int clave, const QString &numero) {
                return w.Registro([&] {
                    return w.Insertar(QStringLiteral("CUIT"), {QString::number(clave), numero, QStringLiteral("1")}) ==
                           EscritorRegistros::Escrito;
                });
            };
            try {
                QVERIFY(cuit(5, QStringLiteral("20-12345678-6")));
                relevo.CortarProximoCommit(prueba::Relevo::Corte::RespuestaCommit);
                w.Terminar();
                QVERIFY(cuit(6, QStringLiteral("30-11111111-1")));
                w.Terminar();
            } catch (const ErrorVrd &e) {
                fallo = e.descripcion;
            }
        }
        QCOMPARE(relevo.Cortados(), 1);
        const QString filas = Valor(QStringLiteral("SELECT GROUP_CONCAT(C_CUIT ORDER BY C_CUIT) FROM CUIT"));
        QVERIFY2(fallo.isEmpty(), qPrintable(QStringLiteral("the run failed on a stored chunk: ") + fallo));
        QCOMPARE(filas, QStringLiteral("5,6"));
    }

    // A save whose COMMIT answer was lost with the server out of reach, its
    // fate left unknown; the next save of the workstation is another one
    // (another record, another window). It learns the first was stored; its
    // own data are then stored too, or the clerk is told they were not.
    // A fault once here: core/guardado.cpp PendienteResuelto takes the next save for the
    // same one typed again: it does not run, and the only box says "quedaron
    // guardados"; the window keeps its typing as if told of a success.
    void pendienteTapaOtroGuardado()
    {
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS guardados_sueltos (id INT AUTO_INCREMENT PRIMARY KEY, quien VARCHAR(10));"
            "DELETE FROM guardados_sueltos")));
        prueba::GuionMensajes guion;
        GuardadoEnSuspenso puesto(m_base->cadenaConexion());
        QVERIFY(puesto.DejarSinSaber(guion));
        const bool ok = puesto.Guardar(QStringLiteral("otro"));
        const QString filas = Valor(QStringLiteral("SELECT GROUP_CONCAT(quien ORDER BY id) FROM guardados_sueltos"));
        const QStringList cajas = guion.textos();
        puesto.con.reset();
        Conexion::CerrarGuardadas();
        const bool dicho = std::any_of(cajas.cbegin(), cajas.cend(), [](const QString &t) {
            return t.contains(QStringLiteral("no se guardaron")) || t.contains(QStringLiteral("no quedaron guardados"));
        });
        QVERIFY2((ok && filas == QLatin1String("primero,otro")) || (!ok && dicho),
                 qPrintable(QStringLiteral("ok=%1, rows '%2', boxes: %3").arg(ok).arg(filas, cajas.join(" / "))));
    }

    // A save whose COMMIT answer was lost, its fate left unknown, and the
    // server restarted since: its session number now belongs to another
    // workstation, in the middle of a save of its own. Learning the fate
    // must not end that session: the other workstation's save is stored,
    // and so are both of this one's, once each.
    // A fault once here: core/guardado.cpp (GuardadoConfirmado) ended the session of the
    // number that sent the COMMIT whatever happened since: after a restart
    // it killed the other workstation's connection and lost its save.
    void sesionAjenaTrasReinicio()
    {
        QVERIFY(m_base->ejecutarSql(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS guardados_sueltos (id INT AUTO_INCREMENT PRIMARY KEY, quien VARCHAR(10));"
            "DELETE FROM guardados_sueltos")));
        QString error;
        QVERIFY2(ReiniciarServidor(&error), qPrintable(error));
        // Sessions the other workstation's numbers will pass again.
        for (int i = 0; i < 8; ++i)
            AbrirConexion(m_base->cadenaConexion())->Close();
        prueba::GuionMensajes guion;
        GuardadoEnSuspenso puesto(m_base->cadenaConexion());
        const quint64 sesion = puesto.con->Sesion();
        QVERIFY(puesto.DejarSinSaber(guion));
        QVERIFY2(ReiniciarServidor(&error), qPrintable(error));
        // Another workstation's session under that number, its save open: by
        // TCP as a workstation comes, under the same account.
        const QString tcp = prueba::PorTcp(m_base->cadenaConexion(),
                                           quint16(LeerCadenaConexion(m_base->cadenaConexion()).puerto));
        std::vector<std::unique_ptr<Conexion>> abiertas;
        Conexion *ajena = nullptr;
        while (!ajena && abiertas.size() < 200) {
            abiertas.push_back(AbrirConexion(tcp));
            if (abiertas.back()->Sesion() == sesion)
                ajena = abiertas.back().get();
            else if (abiertas.back()->Sesion() > sesion)
                break;
        }
        QVERIFY2(ajena, qPrintable(QStringLiteral("no session took number %1 again").arg(sesion)));
        ajena->BeginTrans();
        ajena->Ejecutar(QStringLiteral("INSERT INTO guardados_sueltos (quien) VALUES ('ajeno')"));
        const bool ok = puesto.Guardar(QStringLiteral("otro"));
        QString perdida;
        try {
            ajena->CommitTrans();
        } catch (const ErrorVrd &e) {
            perdida = e.descripcion;
        }
        const QString filas = Valor(QStringLiteral("SELECT GROUP_CONCAT(quien ORDER BY quien) FROM guardados_sueltos"));
        abiertas.clear();
        puesto.con.reset();
        Conexion::CerrarGuardadas();
        QVERIFY2(perdida.isEmpty(), qPrintable(QStringLiteral("the other workstation lost its save: ") + perdida));
        QVERIFY(ok);
        QCOMPARE(filas, QStringLiteral("ajeno,otro,primero"));
        QCOMPARE(guion.cantidad(), 1);
        QVERIFY2(guion.ultimo().texto.contains(QStringLiteral("quedaron guardados")), qPrintable(guion.ultimo().texto));
    }

    // A catalogue import whose table load's COMMIT reached the server and
    // whose answer was lost: the run finds out that the rows are stored and
    // ends as a run that stored them (no failure), each row there once.
    // A fault once here: exchange/imports/importacionnv.cpp CargaCatalogo::Cargar runs
    // the load in a Transaccion of its own, outside the save runner and with
    // no witness: the lost answer ends the run as a general failure.
    void catalogoCommitSinRespuesta()
    {
        QVERIFY(m_base->ejecutarSql(QStringLiteral("DELETE FROM TIPO_ATENCION")));
        const QString ruta = QDir(m_base->carpetaPrograma()).filePath(QStringLiteral("catalogo.txt"));
        QVERIFY(prueba::EscribirAnsi(ruta, QStringLiteral("TIPO_ATENCION\r\n5;Cinco;1;\\N\r\n6;Seis;1;\\N\r\n")));
        prueba::GuionMensajes guion;
        prueba::Relevo relevo(quint16(LeerCadenaConexion(m_base->cadenaConexion()).puerto));
        relevo.CortarProximoCommit(prueba::Relevo::Corte::RespuestaCommit);
        ImportacionNV imp({ruta, prueba::PorTcp(m_base->cadenaConexion(), relevo.Puerto())});
        ImportacionNV::Resultado r = ImportacionNV::Resultado::Fallo;
        QString fuera;
        try {
            r = imp.Ejecutar();
        } catch (const ErrorVrd &e) {
            fuera = e.descripcion;
        }
        const QString filas = Valor(QStringLiteral(
            "SELECT GROUP_CONCAT(CONCAT(id_tipo_atencion, ':', vch_nombre) ORDER BY 1) FROM TIPO_ATENCION"));
        Conexion::CerrarGuardadas();
        QCOMPARE(relevo.Cortados(), 1);
        QCOMPARE(filas, QStringLiteral("5:Cinco,6:Seis"));
        QVERIFY2(fuera.isEmpty(), qPrintable(QStringLiteral("the run threw: ") + fuera));
        QVERIFY2(r == ImportacionNV::Resultado::Terminado, qPrintable(guion.textos().join(QStringLiteral(" / "))));
    }

    // A catalogue run meets the server's room for statements full (other
    // workstations' statements) past the wait: taken during the pause after
    // the first section's load, or before the run begins (its turn is taken
    // by a statement with values). The runner's retry box, never the OK-only
    // technical box "[MariaDB 1461]" and the run's general failure.
    // "Reintentar" once the room is free stores every row, each once;
    // "Cancelar" stops the run at the load, its lines named once as not
    // imported and counted, the first section's row stored, or, before the
    // run begins, names every line of the file as not read.
    // A fault once here: the turn's statement met the room full outside any
    // save and gave the technical box, naming no line.
    void catalogoSinLugarParaSentencias_data()
    {
        QTest::addColumn<int>("respuesta");
        QTest::addColumn<bool>("desdeElComienzo"); // the room full before the run begins
        QTest::newRow("reintentar") << int(vbRetry) << false;
        QTest::newRow("cancelar") << int(vbCancel) << false;
        QTest::newRow("desde el comienzo, reintentar") << int(vbRetry) << true;
        QTest::newRow("desde el comienzo, cancelar") << int(vbCancel) << true;
    }
    void catalogoSinLugarParaSentencias()
    {
        QFETCH(int, respuesta);
        QFETCH(bool, desdeElComienzo);
        QVERIFY(m_base->ejecutarSql(QStringLiteral("DELETE FROM TIPO_ATENCION; DELETE FROM TIPO_EGRESO;")));
        const QString ruta = QDir(m_base->carpetaPrograma()).filePath(QStringLiteral("catalogo.txt"));
        QVERIFY(prueba::EscribirAnsi(ruta, QStringLiteral("TIPO_EGRESO\r\n1;Uno;1;\\N\r\nTIPO_ATENCION\r\n5;Cinco;1;"
                                                          "\\N\r\n6;Seis;1;\\N\r\n")));
        prueba::GuionMensajes guion;
        Conexion::CerrarGuardadas();
        SalaDeSentencias sala(m_base->cadenaConexion());
        QVERIFY2(sala.limite.ok(), qPrintable(sala.limite.error()));
        QVERIFY2(sala.espera.ok(), qPrintable(sala.espera.error()));
        ImportacionNV imp({ruta, m_base->cadenaConexion()});
        imp.alEsperar = [&](const EsperaNV &) { sala.Tomar(); };
        // The room met at a defined point, the second section's load: the
        // program meets the room once before the run and so keeps no
        // statement once run (a statement it kept would be given back at the
        // load's first refusal and its room taken again by the load, or by
        // the other workstation, as timing goes), and that other workstation
        // holds more than half of the room through the run, which keeps it so.
        if (!desdeElComienzo) {
            const QString parcial = sala.Parcial();
            QVERIFY2(parcial.isEmpty(), qPrintable(parcial));
            guion.limpiar();
        }
        guion.responder(respuesta);
        guion.alMostrar = [&](const Mensaje &) { sala.Soltar(); };
        if (desdeElComienzo)
            imp.alEsperar({});
        std::optional<ErrorVrd> error = prueba::ErrorDeCorrida(imp);
        sala.Soltar();
        const QString filas = Valor(QStringLiteral("SELECT CONCAT_WS('/', (SELECT GROUP_CONCAT(id_tipo_egreso) FROM "
                                                   "TIPO_EGRESO), (SELECT GROUP_CONCAT(id_tipo_atencion ORDER BY 1) "
                                                   "FROM TIPO_ATENCION))"));
        const QString log = prueba::LeerAnsi(imp.RutaLog());
        Conexion::CerrarGuardadas();
        qInfo().noquote() << "boxes:" << guion.textos().join(QStringLiteral(" // "))
                          << "/ waits:" << guion.esperas().join(QStringLiteral(" // ")) << "/ log:" << log
                          << "/ error:" << (error ? error->descripcion : QStringLiteral("<none>")) << "/ rows:" << filas
                          << "/ not stored:" << imp.NoGrabadas() << "/ room:" << sala.errorAjena;
        QVERIFY2(sala.errorAjena.contains(QStringLiteral("max_prepared_stmt_count")), qPrintable(sala.errorAjena));
        QVERIFY2(guion.cantidad() >= 1 && guion.mostrados().constFirst().botones() == int(vbRetryCancel),
                 qPrintable(guion.textos().join(QStringLiteral(" // "))));
        QVERIFY2(!log.contains(QStringLiteral("1461")), qPrintable(log));
        if (respuesta == vbCancel && desdeElComienzo) {
            QVERIFY(error.has_value());
            QCOMPARE(filas, QString());
            QVERIFY2(log.contains(QStringLiteral("no se importaron las lineas 1 a 5 del archivo")), qPrintable(log));
            QCOMPARE(imp.NoGrabadas(), qint64(0));
            return;
        }
        if (respuesta == vbCancel) {
            QVERIFY(error.has_value());
            QCOMPARE(filas, QStringLiteral("1"));
            QVERIFY2(log.contains(QStringLiteral("Lineas 4 a 5: se grababan juntas y no se importaron (El servidor no "
                                                 "tiene lugar para más sentencias")),
                     qPrintable(log));
            QCOMPARE(imp.NoGrabadas(), qint64(2));
            return;
        }
        QVERIFY2(!error, qPrintable(error ? error->descripcion : QString()));
        QCOMPARE(filas, QStringLiteral("1/5,6"));
        QCOMPARE(imp.NoGrabadas(), qint64(0));
        QCOMPARE(guion.cantidad(), 2); // the retry box, the end box
    }

    // A catalogue section's piece (lines 2 and 3, and line 4, refused for
    // too few fields, named and counted once) meets the server's room for
    // statements taken by another workstation: after its load committed, as
    // its keys are recorded ("claves"), or at the load's look-up of the
    // stored rows ("carga"). The retry box. "Reintentar" stores the next
    // section too. "Cancelar" stops the run there: lines 2 and 3 named as
    // stored (or as not imported, and counted), line 4 as refused and not as
    // a line not read, the lines after it (5 and 6) as not read; nothing is
    // counted twice.
    // A fault once here: exchange/imports/importacionnv.cpp (AnotarCarga, Cargar) took
    // the line after the piece's last row for the first line not read: line
    // 4, read and refused, was named again in "no se importaron las lineas
    // 4 a 6".
    void catalogoSinLugarConLineaRechazada_data()
    {
        QTest::addColumn<int>("respuesta");
        QTest::addColumn<bool>("carga"); // at the load's look-up, not at the keys' recording
        QTest::newRow("claves, reintentar") << int(vbRetry) << false;
        QTest::newRow("claves, cancelar") << int(vbCancel) << false;
        QTest::newRow("carga, reintentar") << int(vbRetry) << true;
        QTest::newRow("carga, cancelar") << int(vbCancel) << true;
    }
    void catalogoSinLugarConLineaRechazada()
    {
        QFETCH(int, respuesta);
        QFETCH(bool, carga);
        QVERIFY(m_base->ejecutarSql(QStringLiteral("DELETE FROM TIPO_ATENCION; DELETE FROM TIPO_EGRESO;")));
        const QString ruta = QDir(m_base->carpetaPrograma()).filePath(QStringLiteral("catalogo.txt"));
        QVERIFY(prueba::EscribirAnsi(ruta, QStringLiteral("TIPO_ATENCION\r\n5;Cinco;1;\\N\r\n6;Seis;1;\\N\r\n7;Siete\r\n"
                                                          "TIPO_EGRESO\r\n1;Uno;1;\\N\r\n")));
        prueba::GuionMensajes guion;
        Conexion::CerrarGuardadas();
        SalaDeSentencias sala(m_base->cadenaConexion());
        QVERIFY2(sala.limite.ok(), qPrintable(sala.limite.error()));
        QVERIFY2(sala.espera.ok(), qPrintable(sala.espera.error()));
        bool armado = false;
        QString ultima, enLaCaja; // the program's last statement but a rollback; the one the first box came at
        // The program meets the room full once before the run, and so keeps
        // no statement it could give back when it meets the room again; the
        // other workstation keeps all but 9 of it through the run.
        const QString parcial = sala.Parcial();
        QVERIFY2(parcial.isEmpty(), qPrintable(parcial));
        guion.limpiar();
        // The rest of the room taken as the keys' recording goes (or the
        // load's look-up of the stored rows), once.
        const QString paso = carga ? QStringLiteral("tipo_atencion`") : QStringLiteral("vrd_claves_catalogo");
        const QString inicio = carga ? QStringLiteral("SELECT") : QStringLiteral("INSERT");
        Conexion::FijarTrazaDelPrograma([&](const QString &sql) {
            // A save's box comes after its rollback.
            if (sql != QLatin1String("ROLLBACK"))
                ultima = sql;
            if (armado || !sql.contains(paso, Qt::CaseInsensitive) || !sql.contains(QLatin1Char('?')) ||
                !sql.trimmed().startsWith(inicio, Qt::CaseInsensitive))
                return;
            armado = true;
            sala.Tomar();
        });
        const auto sinTraza = qScopeGuard([&] {
            Conexion::FijarTrazaDelPrograma({});
            sala.Soltar();
        });
        guion.responder(respuesta);
        guion.alMostrar = [&](const Mensaje &) {
            if (enLaCaja.isEmpty())
                enLaCaja = ultima;
            sala.Soltar();
        };
        ImportacionNV imp({ruta, m_base->cadenaConexion()});
        std::optional<ErrorVrd> error = prueba::ErrorDeCorrida(imp);
        Conexion::FijarTrazaDelPrograma({});
        sala.Soltar();
        const QString filas = Valor(QStringLiteral("SELECT CONCAT_WS('/', (SELECT GROUP_CONCAT(id_tipo_atencion ORDER "
                                                   "BY 1) FROM TIPO_ATENCION), (SELECT GROUP_CONCAT(id_tipo_egreso) "
                                                   "FROM TIPO_EGRESO))"));
        const QString log = prueba::LeerAnsi(imp.RutaLog());
        Conexion::CerrarGuardadas();
        qInfo().noquote() << "boxes:" << guion.textos().join(QStringLiteral(" // ")) << "/ log:" << log
                          << "/ error:" << (error ? error->descripcion : QStringLiteral("<none>")) << "/ rows:" << filas
                          << "/ not stored:" << imp.NoGrabadas() << "/ room:" << sala.errorAjena;
        QVERIFY(armado);
        QVERIFY2(enLaCaja.contains(paso, Qt::CaseInsensitive), qPrintable(enLaCaja));
        QVERIFY2(sala.errorAjena.contains(QStringLiteral("max_prepared_stmt_count")), qPrintable(sala.errorAjena));
        QVERIFY2(guion.cantidad() >= 1 && guion.mostrados().constFirst().botones() == int(vbRetryCancel),
                 qPrintable(guion.textos().join(QStringLiteral(" // "))));
        QVERIFY2(!log.contains(QStringLiteral("1461")), qPrintable(log));
        // Line 4 named once, as refused, and counted once.
        QCOMPARE(log.count(QStringLiteral("Linea 4: Cantidad de campos incorrecta")), 1);
        const bool guardadas = respuesta == vbRetry || !carga;
        QCOMPARE(imp.NoGrabadas(), qint64(guardadas ? 1 : 3));
        // Stored lines are never named as not imported.
        static const QRegularExpression noImportadas(QStringLiteral("\\bLineas? (2|3|2 a 3)\\b|lineas (2|3) a "));
        QVERIFY2(!guardadas || !noImportadas.match(log).hasMatch(), qPrintable(log));
        if (respuesta == vbRetry) {
            QVERIFY2(!error, qPrintable(error ? error->descripcion : QString()));
            QCOMPARE(filas, QStringLiteral("5,6/1"));
            QVERIFY2(!log.contains(QStringLiteral("DETENIDA")) && !log.contains(QStringLiteral("NO LEIDAS")),
                     qPrintable(log));
            QCOMPARE(guion.cantidad(), 2); // the retry box, the end box
            QCOMPARE(guion.mostrados().constLast().icono(), int(vbExclamation));
            return;
        }
        QVERIFY(error.has_value());
        QCOMPARE(filas, carga ? QString() : QStringLiteral("5,6"));
        QVERIFY2(log.contains(carga ? QStringLiteral("Lineas 2 a 3: se grababan juntas y no se importaron")
                                    : QStringLiteral("La importacion se detuvo despues de la linea 3, ya importada")),
                 qPrintable(log));
        QVERIFY2(log.contains(QStringLiteral("no se importaron las lineas 5 a 6 del archivo")), qPrintable(log));
    }

    // A column the program writes gone from the table (the benefit row a
    // transfer for a new beneficiary creates): one box that names the table
    // and the column, nothing stored.
    // A fault once here: beneficiaries/afiliados.cpp writes BENEFICIO with a statement of
    // its own (not the gateway, which names both): the box is the server's
    // "[MariaDB 1054] Unknown column ... in 'field list'", no table named.
    void columnaQueFaltaNombraLaTabla()
    {
        QVERIFY(m_base->ejecutarSql(QStringLiteral("ALTER TABLE BENEFICIO DROP COLUMN denominacion_beneficio")));
        prueba::GuionMensajes guion;
        frmTraslado *f = prueba::AbrirTraslado();
        QVERIFY(f);
        prueba::LlenarTraslado(f, {"700000000009", "01", "F", "01/02/1990", "O'NEIL ANA", "DNI", "444"});
        f->cmdAceptar_Click();
        const QStringList cajas = guion.textos();
        QVERIFY(m_base->ejecutarSql(QStringLiteral("ALTER TABLE BENEFICIO ADD COLUMN denominacion_beneficio "
                                                   "VARCHAR(30) NULL DEFAULT NULL AFTER id_tipo_beneficio")));
        QCOMPARE(Valor(QStringLiteral("SELECT CONCAT((SELECT COUNT(*) FROM TRASLADO), '/', (SELECT COUNT(*) FROM "
                                      "BENEFICIO WHERE id_beneficio = '700000000009'))")),
                 QStringLiteral("4/0"));
        QCOMPARE(cajas.size(), 1);
        QVERIFY2(cajas.constFirst().contains(QStringLiteral("BENEFICIO")) &&
                     cajas.constFirst().contains(QStringLiteral("denominacion_beneficio")),
                 qPrintable(cajas.constFirst()));
    }
};

QTEST_MAIN(TestEscriturasBajoFallos)
#include "test_escrituras_bajo_fallos.moc"
