// Reads a table of 1,000,000 rows of 8 columns whole, once row by row with
// LectorFilas (the path of the imports and the export) and once into a
// Recordset, and prints how long each read takes and how much memory it needs.
// Needs the private test database server (as the tests do: ./test.sh or
// VRD_DB_INSTANCE=test scripts/db.sh setup). An argument sets another row count.
#include "core/conexion.h"
#include "tests/support/basedeprueba.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>

#include <sys/resource.h>
#include <unistd.h>

using namespace vrd;

namespace {
// Peak resident memory of the process so far, in MB.
double MemoriaMaxima()
{
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return double(uso.ru_maxrss) / 1024.0;
}

// Resident memory now, in MB.
double MemoriaActual()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> partes = f.readAll().split(' ');
    return partes.size() > 1 ? double(partes[1].toLongLong()) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const qint64 filas = argc > 1 ? QByteArray(argv[1]).toLongLong() : 1000000;
    QTextStream out(stdout);

    prueba::BaseDePrueba base(QStringLiteral("bench_lectorfilas"));
    if (!base.ok()) {
        out << "sin base de prueba: " << base.error() << Qt::endl;
        return 1;
    }
    QElapsedTimer t;
    t.start();
    if (!base.ejecutarSql(
            QStringLiteral(
                "CREATE TABLE grande (id INT PRIMARY KEY, numero INT, nombre VARCHAR(40), importe DECIMAL(12,2),"
                " fecha DATE, momento DATETIME, detalle VARCHAR(80), real_ DOUBLE) ENGINE=InnoDB;"
                "INSERT INTO grande SELECT seq, seq MOD 1000, CONCAT('Beneficiario ', seq), seq / 7,"
                " '2020-01-01' + INTERVAL (seq MOD 3000) DAY, '2020-01-01 08:00:00' + INTERVAL seq MINUTE,"
                " CONCAT('Detalle de la fila numero ', seq, ' con algo de texto'), seq / 3 FROM seq_1_to_%1;")
                .arg(filas))) {
        out << "no se pudo cargar la tabla: " << base.error() << Qt::endl;
        return 1;
    }
    out << "tabla de " << filas << " filas x 8 columnas cargada en " << t.elapsed() << " ms\n";
    out.flush();

    auto con = AbrirConexion(base.cadenaConexion());
    const QString sql = QStringLiteral("SELECT * FROM grande");

    // The streaming reads first, so that their peak is not hidden by the buffered one's.
    double antes = MemoriaActual();
    double pico = MemoriaMaxima();
    t.restart();
    qint64 leidas = 0;
    qint64 caracteres = 0;
    {
        LectorFilas lector(*con, sql);
        while (lector.Siguiente())
            caracteres += lector.Fields(0).Entero() > 0;
        leidas = lector.FilasLeidas();
    }
    out << "LectorFilas, solo la clave: " << leidas << " filas en " << t.elapsed() << " ms, memoria maxima +"
        << qMax(0.0, MemoriaMaxima() - qMax(pico, antes)) << " MB\n";
    out.flush();

    t.restart();
    leidas = 0;
    caracteres = 0;
    {
        LectorFilas lector(*con, sql);
        while (lector.Siguiente()) {
            for (int i = 0; i < lector.FieldCount(); ++i)
                caracteres += lector.Fields(i).Texto().size();
            ++leidas;
        }
    }
    out << "LectorFilas, cada celda como texto: " << leidas << " filas en " << t.elapsed() << " ms, memoria maxima +"
        << qMax(0.0, MemoriaMaxima() - qMax(pico, antes)) << " MB (" << caracteres << " caracteres leidos)\n";
    out.flush();

    antes = MemoriaActual();
    pico = MemoriaMaxima();
    t.restart();
    caracteres = 0;
    {
        const RecordsetPtr rs = con->Execute(sql);
        const qint64 cargado = t.elapsed();
        const double enMemoria = MemoriaActual() - antes;
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            for (int i = 0; i < rs->FieldCount(); ++i)
                caracteres += rs->Fields(i).Texto().size();
        out << "Recordset, cada celda como texto: " << rs->RecordCount() << " filas en " << t.elapsed() << " ms ("
            << cargado << " ms hasta tenerlas), memoria maxima +" << qMax(0.0, MemoriaMaxima() - qMax(pico, antes))
            << " MB, retenida " << enMemoria << " MB (" << caracteres << " caracteres leidos)\n";
    }
    out.flush();
    return 0;
}
