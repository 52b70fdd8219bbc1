// Imports a catalogue file of 100,000 practices and 50,000 diagnoses with
// 1,000 delete lines, and prints the run's time (without the fixed pauses
// after each section) beside the statements it sent per file line. Needs
// the private test database server (as the tests do: ./test.sh or
// VRD_DB_INSTANCE=test scripts/db.sh setup).
#include "bench/datos/datosbanco.h"
#include "core/mensajes.h"
#include "core/ui/reloj.h"
#include "exchange/imports/importacionnv.h"
#include "tests/support/basedeprueba.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>

using namespace vrd;

namespace {
constexpr int kPracticas = 100000;
constexpr int kDiagnosticos = 50000;
constexpr int kBorrados = 1000;

class SinCajas : public ServicioMensajes {
public:
    int Mostrar(const Mensaje &m) override
    {
        ultima = m.texto;
        return m.respuestaPorDefecto();
    }
    QString ultima;
};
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

    // The fixed pauses after each section pass at once: they pace the
    // server, they measure nothing of the import.
    static qint64 ms = 0;
    Reloj r;
    r.milisegundos = [] { return ms; };
    r.dormir = [](int paso) { ms += paso; };
    InstalarReloj(r);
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

    const bool ok = res == ImportacionNV::Resultado::Terminado;
    out << "importacion de catalogo (" << lineas << " lineas: " << kPracticas << " practicas, " << kDiagnosticos
        << " diagnosticos, " << kBorrados << " bajas), sin pausas: " << tiempo << " ms, " << porLinea
        << (ok ? "" : "  FALLO") << Qt::endl;
    if (!ok)
        out << "  ultima caja: " << cajas.ultima << Qt::endl;
    return ok ? 0 : 1;
}
