#include "core/conexion.h"
#include "tests/support/basedeprueba.h"

#include <QtTest>

#include <mysql.h>
#include <mysqld_error.h>

using namespace vrd;

// The server keeps at most max_prepared_stmt_count prepared statements for
// all its sessions together, and the program keeps its statements prepared
// on the connections it keeps. With the server full (other workstations'
// statements), a read or a write with values still runs: the statements this
// workstation kept are given back and the new one prepared.
class TestSentenciasLimite : public QObject {
    Q_OBJECT

    std::unique_ptr<prueba::BaseDePrueba> m_base;

    // Another workstation's session that prepares statements until the
    // server refuses one; they stay until it is closed.
    struct Ajena {
        MYSQL *cliente = nullptr;
        int preparadas = 0;
        ~Ajena()
        {
            if (cliente)
                mysql_close(cliente); // the server frees its statements
        }
        bool Llenar(const DatosConexion &d, QString *error)
        {
            const bool porSocket = !d.socket.isEmpty();
            if (!cliente && (cliente = mysql_init(nullptr)) &&
                !mysql_real_connect(cliente, porSocket ? "localhost" : "127.0.0.1", d.usuario.toUtf8().constData(),
                                    d.clave.toUtf8().constData(), d.base.toUtf8().constData(),
                                    porSocket ? 0 : unsigned(d.puerto),
                                    porSocket ? d.socket.toUtf8().constData() : nullptr, CLIENT_MULTI_STATEMENTS)) {
                *error = QString::fromUtf8(mysql_error(cliente));
                return false;
            }
            // Many at a time, as statements of its session, which the server
            // counts the same.
            for (int lote = 0; lote < 4000; ++lote) {
                QByteArray sql;
                for (int i = 0; i < 500; ++i)
                    sql += "PREPARE vrd_lleno_" + QByteArray::number(preparadas++) + " FROM 'SELECT 1';";
                int estado = mysql_real_query(cliente, sql.constData(), static_cast<unsigned long>(sql.size()));
                while (estado == 0)
                    estado = mysql_next_result(cliente);
                if (estado > 0) {
                    *error = QString::fromUtf8(mysql_error(cliente));
                    return mysql_errno(cliente) == ER_MAX_PREPARED_STMT_COUNT_REACHED;
                }
            }
            *error = QStringLiteral("the server never refused a statement");
            return false;
        }
    };

    static qint64 Suma(Conexion &con, int n)
    {
        return con.Execute(QStringLiteral("SELECT ? + %1 FROM lista WHERE id = 1").arg(n), {1})->Fields(0).Entero();
    }

    void Lleno()
    {
        const QString cadena = m_base->cadenaConexion();
        const DatosConexion datos = LeerCadenaConexion(cadena);
        Conexion::CerrarGuardadas();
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
};

QTEST_GUILESS_MAIN(TestSentenciasLimite)
#include "test_sentenciaslimite.moc"
