// The server's room for prepared statements shared by many workstations:
// with max_prepared_stmt_count at 20 for all of them together, 16 and then 32
// workstations, each a process of its own (its own connections, prepared
// statements and key-lock rows, as every clerk's program), store medication
// entries on stays of their own through the save runner, as the medication
// editor stores them, for a fixed time. Each statement that finds no room
// waits for it as a save waits for a lock; only then the save gives up with
// its retry box (answered Cancel here). Prints failed saves beside their goal
// of 0 and their floor of 0 (the server runs every one of these statements
// once it has room), with the saves stored, the boxes and the waits shown.
// Timings depend on the machine's load: take the figures on a quiet machine.
// Needs the private test database server (as the tests do: ./test.sh or
// VRD_DB_INSTANCE=test scripts/db.sh setup, with VRD_DB_ENV pointing at its
// conexion.env).
// Usage: bench_sentencias [seconds per run (default 30) [room (default 20)]]
#include "bench/datos/cajascontadas.h"
#include "bench/datos/procesospuesto.h"
#include "core/conexion.h"
#include "core/guardado.h"
#include "core/mensajes.h"
#include "services/medication/medicacion.h"
#include "tests/support/basedeprueba.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <atomic>

using namespace vrd;

namespace {

constexpr qint64 kPrimeraEstadia = 1000;

// One workstation: medication entries on its own stay, one save each, until
// the time is over.
int Puesto(int puesto, int segundos)
{
    banco::CajasContadas cajas;
    InstalarServicioMensajes(&cajas);
    int guardados = 0, fallidos = 0;
    std::unique_ptr<Conexion> con;
    try {
        con = AbrirConexion(qEnvironmentVariable("VRD_BANCO_CADENA"));
    } catch (const ErrorVrd &e) {
        cajas.primera = e.descripcion;
    }
    banco::EsperarLargada();
    QElapsedTimer reloj;
    reloj.start();
    const qint64 estadia = kPrimeraEstadia + puesto;
    for (int n = 0; con && reloj.elapsed() < qint64(segundos) * 1000; ++n) {
        EntradaMedicacion e;
        e.monodroga = 1;
        e.dosis = QStringLiteral("1.5");
        e.fecha = QDate(2024, 3, 2).addDays(n / 1440);
        e.hora = QStringLiteral("%1:%2")
                     .arg(n % 1440 / 60, 2, 10, QLatin1Char('0'))
                     .arg(n % 60, 2, 10, QLatin1Char('0'));
        ResultadoMedicacion r = ResultadoMedicacion::Fallo;
        bool ok = false;
        try {
            ok = EjecutarGuardado(
                *con,
                [&] {
                    r = InsertarMedicacion(*con, VarianteMedicacion::Internacion, estadia, e);
                    return r == ResultadoMedicacion::Guardado;
                },
                QStringLiteral("bench"));
        } catch (const ErrorVrd &error) {
            if (cajas.primera.isEmpty())
                cajas.primera = error.descripcion;
        }
        ++(ok ? guardados : fallidos);
    }
    if (!con)
        fallidos = 1;
    QString primera = cajas.primera;
    primera.replace(QLatin1Char('\t'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    primera.replace(QLatin1Char('\n'), QLatin1Char(' '));
    banco::DarResultado({QString::number(guardados), QString::number(fallidos), QString::number(cajas.cajas),
                         QString::number(cajas.esperas), primera});
    InstalarServicioMensajes(nullptr);
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc > 3 && QByteArray(argv[1]) == "puesto")
        return Puesto(QString::fromLocal8Bit(argv[2]).toInt(), QString::fromLocal8Bit(argv[3]).toInt());

    QTextStream out(stdout);
    const int segundos = argc > 1 ? qMax(1, QString::fromLocal8Bit(argv[1]).toInt()) : 30;
    const int lugar = argc > 2 ? qMax(1, QString::fromLocal8Bit(argv[2]).toInt()) : 20;
    prueba::BaseDePrueba base(QStringLiteral("bench_sentencias"), prueba::OpcionesBase{true});
    if (!base.ok()) {
        out << "sin base de prueba: " << base.error() << Qt::endl;
        return 1;
    }
    out << "Lugar del servidor para sentencias preparadas: " << lugar << " para todos los puestos; " << segundos
        << " s de medicacion por corrida (la carga de la maquina cambia los tiempos: tomar las cifras en una "
           "maquina tranquila)"
        << Qt::endl;
    bool todoBien = true;
    for (const int puestos : {16, 32}) {
        // One open stay per workstation, and no entry yet.
        QString estadias;
        for (int i = 0; i < puestos; ++i)
            estadias += QStringLiteral("%1(%2, 5, 1, '600000000001', '00', '2024-03-01', '08:00')")
                            .arg(i ? QStringLiteral(", ") : QString())
                            .arg(kPrimeraEstadia + i);
        // The monodrug the entries name, held alive by every save.
        if (!base.ejecutarSql(QStringLiteral("DELETE FROM MEDICACION; DELETE FROM MEDICACIONXINTERNACION;"
                                             "INSERT IGNORE INTO MONODROGA (C_MONODROGA, DESCRIPCION) "
                                             "VALUES (1, 'PARACETAMOL');"
                                             "DELETE FROM INTERNACION WHERE c_internacion >= %1;"
                                             "INSERT INTO INTERNACION (c_internacion, c_prestador, c_boca_atencion,"
                                             " id_beneficio, id_parentesco, f_fecha_ingreso, d_hora_ingreso) VALUES ")
                                  .arg(kPrimeraEstadia) +
                              estadias)) {
            out << "no se pudieron preparar las internaciones" << Qt::endl;
            return 1;
        }
        banco::Largada l;
        {
            // The test server is this checkout's own: its room is set back after.
            const prueba::AjusteGlobal limite(QStringLiteral("max_prepared_stmt_count"), QString::number(lugar));
            if (!limite.ok()) {
                out << "no se pudo fijar max_prepared_stmt_count: " << limite.error() << Qt::endl;
                return 1;
            }
            l = banco::CorrerEnProcesos(QStringLiteral("puesto"), puestos, base.cadenaConexion(),
                                        {QString::number(segundos)});
        }
        qint64 guardados = 0, fallidos = 0, cajas = 0, esperas = 0;
        QString primera;
        for (const QStringList &r : l.resultados) {
            if (r.size() < 5) {
                ++fallidos; // a workstation that did not report
                continue;
            }
            guardados += r[0].toLongLong();
            fallidos += r[1].toLongLong();
            cajas += r[2].toLongLong();
            esperas += r[3].toLongLong();
            if (primera.isEmpty())
                primera = r[4];
        }
        const QString filas = base.fila(QStringLiteral("SELECT COUNT(*) FROM MEDICACION")).value(0).toString();
        out << puestos << " puestos (procesos), lugar " << lugar << ": guardados fallidos " << fallidos
            << " (meta 0; piso 0: el servidor ejecuta cada sentencia cuando tiene lugar); guardados " << guardados
            << " en " << l.ms << " ms (" << QString::number(guardados * 1000.0 / qMax<qint64>(1, l.ms), 'f', 1)
            << "/s), filas de MEDICACION " << filas << ", cajas " << cajas << ", esperas avisadas " << esperas
            << Qt::endl;
        if (!primera.isEmpty())
            out << "  primera caja: " << primera.left(300) << Qt::endl;
        todoBien = todoBien && fallidos == 0 && filas.toLongLong() == guardados;
    }
    return todoBien ? 0 : 2;
}
