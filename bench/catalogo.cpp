// Imports a catalogue file of 100,000 practices and 50,000 diagnoses with
// 1,000 delete lines, and prints the run's time (without the fixed pauses
// after each section) beside the statements it sent per file line. Then it
// imports one section of 20,000 and one of 160,000 diagnoses (and a delete
// line every 200 rows), each in a process of its own, and prints each run's
// peak memory beside the goal (the larger within 1.5 times the smaller:
// memory flat with the section) and the floor: the C client loading the same
// rows with LOAD DATA LOCAL. Needs the private test database server (as the
// tests do: ./test.sh or VRD_DB_INSTANCE=test scripts/db.sh setup).
#include "bench/datos/datosbanco.h"
#include "core/mensajes.h"
#include "core/ui/reloj.h"
#include "exchange/imports/importacionnv.h"
#include "tests/support/basedeprueba.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTextStream>

#include <sys/resource.h>

using namespace vrd;

namespace {
constexpr int kPracticas = 100000;
constexpr int kDiagnosticos = 50000;
constexpr int kBorrados = 1000;
// The two sizes of one section whose memory is compared.
constexpr int kFilasChica = 20000;
constexpr int kFilasGrande = 160000;

class SinCajas : public ServicioMensajes {
public:
    int Mostrar(const Mensaje &m) override
    {
        ultima = m.texto;
        return m.respuestaPorDefecto();
    }
    QString ultima;
};

// Peak resident memory of the process so far, in MB.
double MemoriaMaxima()
{
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return double(uso.ru_maxrss) / 1024.0;
}

// The largest peak of the children waited for so far, in MB.
double MemoriaHijos()
{
    rusage uso{};
    getrusage(RUSAGE_CHILDREN, &uso);
    return double(uso.ru_maxrss) / 1024.0;
}

// A file of one DIAGNOSTICO section of filas rows, a delete line every 200;
// its lines are counted in lineas.
bool EscribirSeccion(const QString &ruta, int filas, qint64 &lineas)
{
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QByteArray b;
    auto linea = [&](const QByteArray &l) {
        b += l + "\r\n";
        ++lineas;
    };
    linea("DIAGNOSTICO");
    for (int i = 0; i < filas; ++i) {
        linea("1;D" + QByteArray::number(i) + ";DIAGNOSTICO NUMERO " + QByteArray::number(i) + ";1;\\N");
        if (i % 200 == 199)
            linea("[borrar]1;D" + QByteArray::number(i - 100) + ";DIAGNOSTICO NUMERO " + QByteArray::number(i - 100) +
                  ";1;");
    }
    linea("FIN");
    return f.write(b) == b.size();
}

// The rows of such a section alone, as a LOAD DATA file.
bool EscribirFilas(const QString &ruta, int filas)
{
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QByteArray b;
    for (int i = 0; i < filas; ++i)
        b += "1;D" + QByteArray::number(i) + ";DIAGNOSTICO NUMERO " + QByteArray::number(i) + ";1;\\N\r\n";
    return f.write(b) == b.size();
}

// The fixed pauses after each section pass at once: they pace the server,
// they measure nothing of the import.
void SinPausas()
{
    static qint64 ms = 0;
    Reloj r;
    r.milisegundos = [] { return ms; };
    r.dormir = [](int paso) { ms += paso; };
    InstalarReloj(r);
}

// The import alone of one section of filas rows (this bench as a child):
// its peak memory.
int Pico(prueba::BaseDePrueba &base, int filas, QTextStream &out)
{
    const QString ruta = QDir(base.carpetaPrograma()).filePath(QStringLiteral("catalogo_pico.txt"));
    qint64 lineas = 0;
    if (!EscribirSeccion(ruta, filas, lineas) || !base.ejecutarSql(QStringLiteral("DELETE FROM DIAGNOSTICO")))
        return 1;
    SinPausas();
    SinCajas cajas;
    InstalarServicioMensajes(&cajas);
    ImportacionNV imp({ruta, base.cadenaConexion()});
    ImportacionNV::Resultado res = ImportacionNV::Resultado::Fallo;
    try {
        res = imp.Ejecutar();
    } catch (const ErrorVrd &e) {
        out << "fallo: " << e.descripcion << Qt::endl;
    }
    InstalarServicioMensajes(nullptr);
    QFile::remove(ruta);
    if (res != ImportacionNV::Resultado::Terminado || imp.NoGrabadas() != 0) {
        out << "fallo: " << cajas.ultima << Qt::endl;
        return 1;
    }
    out << "pico de memoria: " << MemoriaMaxima() << " MB" << Qt::endl;
    return 0;
}

// The peak memory of the import of a section of filas rows, in a process of
// its own; negative when it could not be run.
double PicoDeImportacion(int filas)
{
    QProcess p;
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("pico"), QString::number(filas)});
    if (!p.waitForFinished(-1) || p.exitCode() != 0)
        return -1;
    static const QRegularExpression re(QStringLiteral("^pico de memoria: ([0-9.]+) MB$"),
                                       QRegularExpression::MultilineOption);
    const auto m = re.match(QString::fromLocal8Bit(p.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).toDouble() : -1;
}

// The floor: the C client loading the same rows with one LOAD DATA LOCAL;
// its peak memory, negative when it could not be run. Run before any other
// child, so that the children's peak so far is its own.
double PisoDelCliente(prueba::BaseDePrueba &base, int filas)
{
    const QStringList admin = prueba::ArgumentosAdministrador();
    if (admin.isEmpty() || !base.ejecutarSql(QStringLiteral("DELETE FROM DIAGNOSTICO")))
        return -1;
    const QString ruta = QDir(base.carpetaPrograma()).filePath(QStringLiteral("catalogo_piso.txt"));
    if (!EscribirFilas(ruta, filas))
        return -1;
    QProcess cliente;
    cliente.start(QStringLiteral("mariadb"),
                  admin +
                      QStringList{QStringLiteral("--local-infile=1"), base.nombreBase(), QStringLiteral("-e"),
                                  QStringLiteral("LOAD DATA LOCAL INFILE '%1' INTO TABLE DIAGNOSTICO CHARACTER "
                                                 "SET utf8mb4 FIELDS TERMINATED BY ';' LINES TERMINATED BY '\\r\\n'")
                                      .arg(ruta)});
    const bool ok = cliente.waitForFinished(600000) && cliente.exitCode() == 0;
    QFile::remove(ruta);
    return ok ? MemoriaHijos() : -1;
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);

    prueba::BaseDePrueba base(QStringLiteral("bench_catalogo"));
    if (!base.ok()) {
        out << "sin base de prueba: " << base.error() << Qt::endl;
        return 1;
    }
    if (argc > 2 && QString::fromLocal8Bit(argv[1]) == QLatin1String("pico"))
        return Pico(base, QString::fromLocal8Bit(argv[2]).toInt(), out);

    // The floor first: the children's peak so far is then the client's own.
    const double pisoChico = PisoDelCliente(base, kFilasChica);
    const double pisoGrande = PisoDelCliente(base, kFilasGrande);

    const QString ruta = QDir(base.carpetaPrograma()).filePath(QStringLiteral("catalogo_banco.txt"));
    qint64 lineas = 0;
    {
        QFile f(ruta);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            out << "no se pudo escribir " << ruta << Qt::endl;
            return 1;
        }
        QByteArray b;
        auto linea = [&](const QByteArray &l) {
            b += l + "\r\n";
            ++lineas;
        };
        linea("PRACTICA");
        for (int i = 0; i < kPracticas; ++i)
            linea("1;" + QByteArray::number(100000 + i) + ";PRACTICA NUMERO " + QByteArray::number(i) + ";1;\\N");
        for (int i = 0; i < kBorrados; ++i)
            linea("[borrar]1;" + QByteArray::number(100000 + i * 7) + ";PRACTICA NUMERO " + QByteArray::number(i * 7) +
                  ";1;");
        linea("DIAGNOSTICO");
        for (int i = 0; i < kDiagnosticos; ++i)
            linea("1;D" + QByteArray::number(i) + ";DIAGNOSTICO NUMERO " + QByteArray::number(i) + ";1;\\N");
        linea("FIN");
        f.write(b);
    }
    if (!base.ejecutarSql(QStringLiteral("DELETE FROM DIAGNOSTICO; DELETE FROM PRACTICA"))) {
        out << "no se pudieron vaciar las tablas" << Qt::endl;
        return 1;
    }

    SinPausas();
    SinCajas cajas;
    InstalarServicioMensajes(&cajas);

    banco::SentenciasServidor sentencias(base);
    ImportacionNV imp({ruta, base.cadenaConexion()});
    QElapsedTimer reloj;
    reloj.start();
    ImportacionNV::Resultado res = ImportacionNV::Resultado::Fallo;
    try {
        res = imp.Ejecutar();
    } catch (const ErrorVrd &e) {
        out << "fallo: " << e.descripcion << Qt::endl;
    }
    const qint64 tiempo = reloj.elapsed();
    const QString porLinea = sentencias.PorLinea(lineas);
    InstalarServicioMensajes(nullptr);
    QFile::remove(ruta);

    bool ok = res == ImportacionNV::Resultado::Terminado;
    out << "importacion de catalogo (" << lineas << " lineas: " << kPracticas << " practicas, " << kDiagnosticos
        << " diagnosticos, " << kBorrados << " bajas), sin pausas: " << tiempo << " ms, " << porLinea
        << (ok ? "" : "  FALLO") << Qt::endl;
    if (!ok)
        out << "  ultima caja: " << cajas.ultima << Qt::endl;

    // Memory: one section at two sizes, each import in a process of its own.
    const double chico = PicoDeImportacion(kFilasChica), grande = PicoDeImportacion(kFilasGrande);
    const double razon = chico > 0 ? grande / chico : 0.0;
    const double razonPiso = pisoChico > 0 ? pisoGrande / pisoChico : 0.0;
    out << "memoria maxima de una seccion: " << chico << " MB con " << kFilasChica << " filas, " << grande << " MB con "
        << kFilasGrande << " filas   razon: " << QString::number(razon, 'f', 2) << "   objetivo: <= 1.50 (plana)";
    if (pisoChico > 0 && pisoGrande > 0)
        out << "   piso (el cliente C con LOAD DATA LOCAL de las mismas filas): " << pisoChico << " y " << pisoGrande
            << " MB, razon " << QString::number(razonPiso, 'f', 2);
    else
        out << "   piso no disponible (sin el cliente del administrador)";
    const bool plana = chico > 0 && grande > 0 && razon <= 1.5;
    out << (plana ? "" : "  NO cumplido") << Qt::endl;
    ok = ok && chico > 0 && grande > 0;
    return ok ? 0 : 1;
}
