// Exports one provider-month of 100,000 service rows (25,000 visits, each with a
// diagnosis, a performed and a requested practice) beside master data of
// 10,000 providers and 10,000 professionals, and prints the export's time next
// to its floor and its goal: the floor is the export's own reads, as the
// server's general log recorded them in a run before, read again one after
// another by the client library alone (every row fetched once, none kept);
// the goal, the export within kObjetivo times that floor, its lines made,
// ciphered, written and packed beside the reading. Then the peak memory of the
// export of a month of 10,000 and of 100,000 visits, beside the goal (the
// larger within 1.5 times the smaller; floor: the same), with a digest of each
// file's body (the lines after its header), which stays the same as long as
// the export writes the same bytes. Needs the private test database server
// (as the tests do: ./test.sh or VRD_DB_INSTANCE=test scripts/db.sh setup);
// the log is turned on as the server's administrator, through its socket.
#include "exchange/exportacion.h"
#include "bench/datos/datosbanco.h"
#include "bench/datos/pisocliente.h"
#include "core/config.h"
#include "core/mensajes.h"
#include "tests/support/basedeprueba.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

using namespace vrd;

namespace {
constexpr int kMaestros = 10000;
constexpr int kVisitas = 25000;
constexpr int kPrestador = 5001; // an institution
// The months whose export's peak memory is compared: the larger ten times the smaller.
constexpr int kVisitasMemoria[] = {10000, 100000};
// The export's goal, in times its floor (its own reads by the client library
// alone): the lines of each row made, ciphered and written, and the file
// packed, cost at most this much beside reading the rows.
constexpr double kObjetivo = 4.0;

// Boxes are counted, not shown.
class SinCajas : public ServicioMensajes {
public:
    int Mostrar(const Mensaje &m) override
    {
        ++cajas;
        return m.respuestaPorDefecto();
    }
    int cajas = 0;
};

// The process's peak resident memory in MB since the last ReiniciarPico,
// as the system counts it; -1 where the system does not tell.
double PicoMemoria()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &l : f.readAll().split('\n'))
        if (l.startsWith("VmHWM:"))
            return l.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}
void ReiniciarPico()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

// The month's rows: visits and their three details, over beneficiaries of
// their own (one for five visits); the earlier month's rows go first.
QString DatosDelMes(int visitas)
{
    const QString v = QString::number(visitas), b = QString::number(qMax(1, visitas / 5));
    return QStringLiteral(
               "DELETE FROM REL_DIAGNOSTICOSXAMBULATORIO; DELETE FROM REL_PRACTICASREALIZADASXAMBULATORIO;"
               "DELETE FROM REL_PRACTICASSOLICITADASXAMBULATORIO; DELETE FROM AMBULATORIO;"
               "DELETE FROM AFILIADO; DELETE FROM BENEFICIO; DELETE FROM PERSONA;"
               "INSERT INTO PERSONA (id_persona, apellido_nombre, nro_documento) "
               "SELECT seq, CONCAT('PERSONA ', seq), 30000000 + seq FROM seq_1_to_%3;"
               "INSERT INTO BENEFICIO (id_beneficio) SELECT LPAD(seq, 12, '0') FROM seq_1_to_%3;"
               "INSERT INTO AFILIADO (id_beneficio, id_parentesco, id_persona, ni_alta_por_presta) "
               "SELECT LPAD(seq, 12, '0'), '00', seq, seq MOD 2 FROM seq_1_to_%3;"
               "INSERT INTO AMBULATORIO (c_ambulatorio, id_red, c_prestador, c_boca_atencion, c_profesional, "
               "f_fecha_atencion, id_beneficio, id_parentesco, n_nro_orden) "
               "SELECT seq, NULL, %4, 1, 1 + seq MOD %1, '2007-03-01' + INTERVAL (seq MOD 31) DAY, "
               "LPAD(1 + seq MOD %3, 12, '0'), '00', seq FROM seq_1_to_%2;"
               "INSERT INTO REL_DIAGNOSTICOSXAMBULATORIO (c_ambulatorio, ni_coddiagno, vch_coddiagnostico, "
               "m_tipo_diagnostico) SELECT seq, 1, 'A09', 1 FROM seq_1_to_%2;"
               "INSERT INTO REL_PRACTICASREALIZADASXAMBULATORIO (c_ambulatorio, ni_codpresta, vch_codprestacion, "
               "f_fecha_practica, q_cantidad) SELECT seq, 1, '420101', '2007-03-01 10:30' + INTERVAL (seq MOD 31) DAY, "
               "1 FROM seq_1_to_%2;"
               "INSERT INTO REL_PRACTICASSOLICITADASXAMBULATORIO (c_ambulatorio, ni_codpresta, vch_codprestacion, "
               "f_fecha_practica, q_cantidad) SELECT seq, 1, '660001', '2007-03-01' + INTERVAL (seq MOD 31) DAY, 1 "
               "FROM seq_1_to_%2")
        .arg(QString::number(kMaestros), v, b, QString::number(kPrestador));
}

// A digest of a file's lines after its first two (the header, which names
// the day and the shipment).
QString HuellaCuerpo(const QString &ruta)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("sin archivo");
    f.readLine();
    f.readLine();
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(&f);
    return QString::fromLatin1(h.result().toHex().left(16));
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);

    prueba::BaseDePrueba base(QStringLiteral("bench_exportacion"));
    if (!base.ok()) {
        out << "sin base de prueba: " << base.error() << Qt::endl;
        return 1;
    }
    base.escribirConfig(QStringLiteral("VRDRED"),
                        QStringLiteral("\r\n[Exportacion]\r\nClaveMezcla=ClaveDeMezclaArchivo"));
    const QString m = QString::number(kMaestros);
    const QString datos =
        QStringLiteral(
            "INSERT INTO CUIT (C_CUIT, D_NRO_CUIT) SELECT seq, CONCAT('30-', LPAD(seq, 8, '0'), '-1') FROM seq_1_to_%1;"
            "INSERT INTO PROFESIONAL (C_PROFESIONAL, D_APELLIDOYNOMBRE, N_MATRICULA_NAC, N_DOCUMENTO, D_CALLE) "
            "SELECT seq, CONCAT('PROFESIONAL ', seq), seq, 20000000 + seq, 'CALLE' FROM seq_1_to_%1;"
            "INSERT INTO PRESTADOR (C_PRESTADOR, N_NRO_PRESTADOR, N_TIPO_PRESTADOR, C_INSTALACION, D_MAIL, F_FECHA_ALTA) "
            "SELECT seq, seq, IF(seq <= %1 / 2, 1, 2), CONCAT('INST', seq), 'a@b.com', '2006-01-01' FROM seq_1_to_%1;"
            "INSERT INTO PRESTADOR_INDIVIDUAL (C_PRESTADOR, C_CUIT, C_PROFESIONAL) SELECT seq, seq, seq FROM seq_1_to_%1 "
            "WHERE seq <= %1 / 2;"
            "INSERT INTO PRESTADOR_INSTITUCION (C_PRESTADOR, D_DENOMINACION, C_CUIT, D_CALLE) "
            "SELECT seq, CONCAT('CLINICA ', seq), seq, 'CALLE' FROM seq_1_to_%1 WHERE seq > %1 / 2;"
            "INSERT INTO REL_PROFESIONALESXPRESTADOR (C_PRESTADOR, C_PROFESIONAL, F_FECHA_RELACION) "
            "SELECT seq, seq, '2006-01-01' FROM seq_1_to_%1;")
            .arg(m) +
        DatosDelMes(kVisitas);
    QElapsedTimer carga;
    carga.start();
    if (!base.ejecutarSql(datos)) {
        out << "no se pudieron cargar los datos" << Qt::endl;
        return 1;
    }
    out << "datos cargados en " << carga.elapsed() << " ms" << Qt::endl;

    SinCajas cajas;
    InstalarServicioMensajes(&cajas);
    OpcionesExportacion op;
    op.mes = 3;
    op.anio = 2007;
    op.todos = false;
    op.prestador = kPrestador;
    op.cadenaConexion = base.cadenaConexion();
    // The export's own reads, as the server records them in a run before the
    // timed one.
    QStringList lecturas;
    QString sinPiso;
    {
        CorridaExportacion primera(op);
        QDir().mkpath(primera.CarpetaExportacion());
        banco::LecturasDeUnaCorrida registro(base.cadenaConexion());
        if (registro.ok())
            primera.Ejecutar();
        lecturas = registro.Leidas();
        if (!registro.ok())
            sinPiso = registro.error();
    }
    cajas.cajas = 0;
    CorridaExportacion corrida(op);
    QDir().mkpath(corrida.CarpetaExportacion());
    int avisos = 0;
    corrida.alAvanzar = [&](const AvanceExportacion &) { ++avisos; };
    banco::SentenciasServidor sentencias(base);
    QElapsedTimer reloj;
    reloj.start();
    const bool ok = corrida.Ejecutar();
    const qint64 exportacion = reloj.elapsed();
    InstalarServicioMensajes(nullptr);

    qint64 bytes = 0, lineas = 0;
    for (const ArchivoExportado &a : corrida.Archivos()) {
        QFile f(QDir(corrida.CarpetaExportacion()).filePath(a.nombre));
        bytes += f.size();
        if (f.open(QIODevice::ReadOnly))
            lineas += f.readAll().count('\n');
    }
    // The floor, best of three after one run to warm.
    qint64 filasPiso = 0;
    bool pisoLeido = !lecturas.isEmpty();
    const double piso = pisoLeido ? banco::Mejor([&] {
        pisoLeido = banco::LeerTodasConCliente(base.cadenaConexion(), lecturas, &filasPiso) && pisoLeido;
    })
                                  : -1;
    out << "exportacion de 1 prestador-mes (" << 4 * kVisitas << " filas de prestaciones, " << kMaestros
        << " prestadores y profesionales): " << exportacion << " ms";
    if (pisoLeido && piso > 0)
        out << " (objetivo <= " << QString::number(kObjetivo, 'f', 1) << " x el piso"
            << (exportacion <= kObjetivo * piso ? "" : ", NO cumplido") << "; piso, sus " << lecturas.size()
            << " lecturas con el cliente C, " << QString::number(piso, 'f', 1) << " ms leyendo " << filasPiso
            << " filas; razon " << QString::number(exportacion / piso, 'f', 2) << ")";
    else
        out << " (sin piso: " << (sinPiso.isEmpty() ? QStringLiteral("una lectura fallo") : sinPiso) << ")";
    out << ", " << sentencias.PorLinea(lineas) << ", " << lineas << " lineas de archivo"
        << (ok && corrida.Archivos().size() == 1 ? "" : "  FALLO") << "; carga " << banco::CargaDeLaMaquina()
        << Qt::endl;
    out << "  archivo: " << bytes / 1024 << " KiB, avisos de progreso: " << avisos << ", cajas: " << cajas.cajas
        << Qt::endl;
    const bool todoBienPiso = pisoLeido && piso > 0 && exportacion <= kObjetivo * piso;

    // Memory: the same export over a month ten times larger.
    bool todoBien = ok && todoBienPiso;
    double primero = -1;
    for (const int visitas : kVisitasMemoria) {
        if (!base.ejecutarSql(DatosDelMes(visitas))) {
            out << "no se pudieron cargar " << visitas << " visitas" << Qt::endl;
            return 1;
        }
        InstalarServicioMensajes(&cajas);
        CorridaExportacion mes(op);
        ReiniciarPico();
        QElapsedTimer t;
        t.start();
        const bool hecho = mes.Ejecutar() && mes.Archivos().size() == 1;
        const qint64 ms = t.elapsed();
        const double pico = PicoMemoria();
        InstalarServicioMensajes(nullptr);
        todoBien = todoBien && hecho;
        const QString huella =
            hecho ? HuellaCuerpo(QDir(mes.CarpetaExportacion()).filePath(mes.Archivos()[0].nombre)) : QString();
        out << "exportacion de un mes de " << visitas << " visitas: " << ms << " ms, pico de memoria "
            << QString::number(pico, 'f', 1) << " MB";
        if (primero < 0)
            primero = pico;
        else
            out << " = " << QString::number(pico / primero, 'f', 2) << " veces el de " << kVisitasMemoria[0]
                << " visitas (objetivo <= 1.50; piso 1.00, el mismo pico)" << (pico <= 1.5 * primero ? "" : "  NO cumplido");
        out << ", huella del cuerpo " << huella << (hecho ? "" : "  FALLO") << Qt::endl;
    }
    return todoBien ? 0 : 1;
}
