// N workstations (threads, each with its own connection) saving M rows each
// through the save runner, into one table and into a parent-and-child pair;
// prints saves per second (best of three rounds), failures, boxes and the
// tries run again (all rounds) for N = 1, 2, 4 and 8. Goal: no failure at any
// N, and throughput at 8 not below that at 1. Needs the private test database
// server (as the tests do: ./test.sh or VRD_DB_INSTANCE=test scripts/db.sh
// setup, with VRD_DB_ENV pointing at its conexion.env).
// Usage: bench_guardado [M]  (M defaults to 200)
#include "core/guardado.h"
#include "core/mensajes.h"
#include "core/pasarela.h"
#include "tests/support/basedeprueba.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSemaphore>
#include <QTextStream>
#include <QThread>
#include <algorithm>
#include <atomic>

using namespace vrd;

namespace {

constexpr int kRondas = 3;

// Boxes are counted, never waited for.
class CajasContadas : public ServicioMensajes {
public:
    int Mostrar(const Mensaje &mensaje) override
    {
        if (cajas++ == 0)
            primera = mensaje.texto;
        return mensaje.respuestaPorDefecto();
    }
    std::atomic<int> cajas{0};
    QString primera; // what the first box said, written before it is counted
};

qint32 NuevaFila(Conexion &con, const QString &tabla, const QStringList &resto)
{
    Prestacion p;
    p.conConexion = &con;
    p.strTabla = tabla;
    p.strCampoCodigo = QStringLiteral("id");
    const qint32 maximo = p.Maximo();
    if (maximo < 0)
        return -1;
    p.propiedades = ValoresDeTextos(QStringList{QString::number(maximo + 1)} + resto);
    return p.Insertar() ? maximo + 1 : -1;
}

struct Resultado {
    int guardados = 0;
    int fallidos = 0;
    int repeticiones = 0;
    qint64 ms = 0;
};

Resultado Medir(const QString &cadena, int puestos, int filas, bool conHijo)
{
    std::atomic<int> guardados{0}, fallidos{0}, cuerpos{0};
    QSemaphore listos, largada;
    QList<QThread *> hilos;
    for (int i = 0; i < puestos; ++i) {
        hilos << QThread::create([&, i] {
            std::unique_ptr<Conexion> con;
            try {
                con = AbrirConexion(cadena);
            } catch (const ErrorVrd &) {
            }
            listos.release();
            largada.acquire();
            const QString quien = QStringLiteral("p%1").arg(i);
            for (int n = 0; n < filas; ++n) {
                const bool ok = con && EjecutarGuardado(*con, [&] {
                    ++cuerpos;
                    if (!conHijo)
                        return NuevaFila(*con, QStringLiteral("serie"), {quien}) > 0;
                    const qint32 padre = NuevaFila(*con, QStringLiteral("padre"), {quien});
                    return padre > 0 && NuevaFila(*con, QStringLiteral("hijo"), {QString::number(padre), quien}) > 0;
                });
                ++(ok ? guardados : fallidos);
            }
        });
        hilos.last()->start();
    }
    listos.acquire(puestos);
    QElapsedTimer reloj;
    reloj.start();
    largada.release(puestos);
    for (QThread *h : hilos) {
        h->wait();
        delete h;
    }
    Resultado r;
    r.ms = reloj.elapsed();
    r.guardados = guardados;
    r.fallidos = fallidos;
    r.repeticiones = cuerpos - guardados - fallidos;
    return r;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const int filas = argc > 1 ? qMax(1, QString::fromLocal8Bit(argv[1]).toInt()) : 200;

    prueba::BaseDePrueba base(QStringLiteral("bench_guardado"));
    if (!base.ok()) {
        out << "sin base de prueba: " << base.error() << Qt::endl;
        return 1;
    }
    if (!base.ejecutarSql(QStringLiteral("CREATE TABLE serie (id INT PRIMARY KEY, quien VARCHAR(10));"
                                         "CREATE TABLE padre (id INT PRIMARY KEY, quien VARCHAR(10));"
                                         "CREATE TABLE hijo (id INT PRIMARY KEY, padre INT NOT NULL, quien VARCHAR(10),"
                                         " KEY ix_hijo_padre (padre));"))) {
        out << "no se pudieron crear las tablas" << Qt::endl;
        return 1;
    }
    CajasContadas cajas;
    InstalarServicioMensajes(&cajas);

    out << "guardados por puesto: " << filas << Qt::endl;
    out << "objetivo: 0 fallidos en todo N; guardados/s a 8 puestos no menos que a 1" << Qt::endl;
    bool cumple = true;
    for (const bool conHijo : {false, true}) {
        out << (conHijo ? "padre e hijo" : "una tabla") << Qt::endl;
        double aUno = 0;
        for (const int puestos : {1, 2, 4, 8}) {
            // The best of a few rounds: the machine's other load only ever slows a round down.
            const int cajasAntes = cajas.cajas;
            Resultado r;
            double porSegundo = 0;
            for (int ronda = 0; ronda < kRondas; ++ronda) {
                base.ejecutarSql(QStringLiteral("DELETE FROM serie; DELETE FROM padre; DELETE FROM hijo;"));
                const Resultado esta = Medir(base.cadenaConexion(), puestos, filas, conHijo);
                porSegundo = std::max(porSegundo, esta.ms > 0 ? esta.guardados * 1000.0 / esta.ms : 0);
                r.guardados += esta.guardados;
                r.fallidos += esta.fallidos;
                r.repeticiones += esta.repeticiones;
            }
            if (puestos == 1)
                aUno = porSegundo;
            const int cajasAhora = cajas.cajas - cajasAntes;
            cumple = cumple && r.fallidos == 0 && cajasAhora == 0 && (puestos != 8 || porSegundo >= aUno);
            out << QStringLiteral("  N=%1: %2 guardados, %3 fallidos, %4 cajas, %5 repetidos, %6 guardados/s (mejor ronda)")
                       .arg(puestos)
                       .arg(r.guardados)
                       .arg(r.fallidos)
                       .arg(cajasAhora)
                       .arg(r.repeticiones)
                       .arg(porSegundo, 0, 'f', 0)
                << Qt::endl;
        }
    }
    InstalarServicioMensajes(nullptr);
    if (cajas.cajas > 0)
        out << "primera caja: " << QString(cajas.primera).replace(QStringLiteral("\r\n"), QStringLiteral(" / ")) << Qt::endl;
    out << (cumple ? "objetivo cumplido" : "objetivo NO cumplido") << Qt::endl;
    return cumple ? 0 : 2;
}
