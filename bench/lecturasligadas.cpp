// Times 1000 small reads with a bound value (a key read, as the windows do
// them) through Conexion::Execute, and the same read of one value through
// Conexion::PrimerValor (the imports' look-ups), and counts the commands each read sends
// to the server (the session's command counters: prepares, executions,
// statements run as text; a statement close sends nothing back). Needs the
// private test database server (as the tests do: ./test.sh or
// VRD_DB_INSTANCE=test scripts/db.sh setup). Runs once through the server's
// socket and once by TCP to the loopback address, where each round trip costs
// more. An argument sets another count.
#include "core/conexion.h"
#include "tests/support/basedeprueba.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTextStream>
#include <functional>

using namespace vrd;

namespace {
// The session counters of the commands a client sends.
QMap<QString, qint64> Contadores(Conexion &con)
{
    QMap<QString, qint64> c;
    const RecordsetPtr rs = con.Execute(QStringLiteral(
        "SHOW SESSION STATUS WHERE Variable_name IN ('Questions', 'Com_stmt_prepare', 'Com_stmt_execute',"
        " 'Com_stmt_close', 'Com_select', 'Com_set_option', 'Com_execute_immediate')"));
    for (; !rs->Eof(); rs->MoveNext())
        c[rs->Fields(0).Texto()] = rs->Fields(1).Entero();
    return c;
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int lecturas = argc > 1 ? QByteArray(argv[1]).toInt() : 1000;
    QTextStream out(stdout);

    prueba::BaseDePrueba base(QStringLiteral("bench_lecturasligadas"));
    if (!base.ok() || !base.ejecutarSql(QStringLiteral(
                          "CREATE TABLE clave (id INT PRIMARY KEY, nombre VARCHAR(40), fecha DATE) ENGINE=InnoDB;"
                          "INSERT INTO clave SELECT seq, CONCAT('Nombre ', seq), '2024-01-01' + INTERVAL seq DAY"
                          " FROM seq_1_to_1000;"))) {
        out << "sin base de prueba: " << base.error() << Qt::endl;
        return 1;
    }
    QString tcp = base.cadenaConexion();
    tcp.replace(QRegularExpression(QStringLiteral("Server=[^;]*")), QStringLiteral("Server=127.0.0.1"));
    tcp.replace(QRegularExpression(QStringLiteral("Socket=[^;]*")), QStringLiteral("Socket="));
    const QString sql = QStringLiteral("SELECT nombre, fecha FROM clave WHERE id = ?");
    for (const auto &[via, cadena] :
         {std::pair{QStringLiteral("socket"), base.cadenaConexion()}, std::pair{QStringLiteral("TCP"), tcp}}) {
        auto con = AbrirConexion(cadena);
        for (int i = 1; i <= 50; ++i) // warm-up
            con->Execute(sql, {i});

        const auto medir = [&](const QString &forma, const std::function<qint64(int)> &leer) {
            const QMap<QString, qint64> antes = Contadores(*con);
            QElapsedTimer t;
            t.start();
            qint64 largo = 0;
            for (int i = 0; i < lecturas; ++i)
                largo += leer(i % 1000 + 1);
            const qint64 ns = t.nsecsElapsed();
            const QMap<QString, qint64> despues = Contadores(*con);

            out << via << ", " << forma << ": " << lecturas
                << " lecturas ligadas: " << QString::number(double(ns) / 1e6, 'f', 1) << " ms, "
                << QString::number(double(ns) / 1e3 / lecturas, 'f', 1) << " us por lectura (" << largo
                << " caracteres)" << Qt::endl;
            out << "  comandos por lectura:";
            for (auto it = despues.cbegin(); it != despues.cend(); ++it) {
                // The first reading of the counters counts once in Questions.
                const qint64 d = it.value() - antes.value(it.key()) - (it.key() == QLatin1String("Questions") ? 1 : 0);
                out << ' ' << it.key() << '=' << QString::number(double(d) / lecturas, 'f', 2);
            }
            out << Qt::endl;
        };
        medir(QStringLiteral("Execute"), [&](int id) { return con->Execute(sql, {id})->Fields(0).Texto().size(); });
        con->PrimerValor(sql, {1}); // prepared once
        medir(QStringLiteral("PrimerValor"), [&](int id) { return con->PrimerValor(sql, {id}).toString().size(); });
    }
    return 0;
}
