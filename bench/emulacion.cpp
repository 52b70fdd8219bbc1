// Runs the emulation import (master data, relations, benefits and
// beneficiaries) over a generated sectioned file of the given size in MB
// (default 5; the files of the field run from 5 to 50), then dumps the rows it
// wrote and, in the same run, times LOAD DATA LOCAL of those rows into a fresh
// database, for comparison. On a shared server over a network round trips
// decide the time: beside it the bench prints the statements the server
// received per file line (its Questions counter before and after the run;
// goal: at most 0.1). It ends with a failure when a chunk was worked again
// one record at a time: the generated file holds nothing that should make a
// chunk's check disagree. The pauses the run makes by design are counted
// apart, not waited. Last it runs the import alone in a process of its own
// at the size given and at ten times it, and prints each run's peak memory
// (goal: the larger within 1.5 times the smaller: memory flat with the file;
// "sin memoria" as second argument leaves that out). Needs the private test
// database server (./test.sh or VRD_DB_INSTANCE=test scripts/db.sh setup).
#include "bench/datos/datosbanco.h"
#include "core/conexion.h"
#include "core/mensajes.h"
#include "core/ui/reloj.h"
#include "exchange/common/contextocorrida.h"
#include "exchange/emulation/corridaemulacion.h"
#include "tests/support/archivoemulacion.h"
#include "tests/support/basedeprueba.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTextStream>
#include <algorithm>

#include <sys/resource.h>

using namespace vrd;

namespace {
class SinCajas : public ServicioMensajes {
public:
    int Mostrar(const Mensaje &m) override
    {
        if (++cajas <= 3)
            primeras << m.texto.left(300);
        // Kept only for the copy: the memory measured is the run's.
        if (guardar)
            todas << m.texto;
        return m.respuestaPorDefecto();
    }
    int cajas = 0;
    bool guardar = false;
    QStringList primeras;
    QStringList todas;
};

// Peak resident memory of the process so far, in MB.
double MemoriaMaxima()
{
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return double(uso.ru_maxrss) / 1024.0;
}

// The peak memory of the import alone over a file of mb MB, run in a process
// of its own; negative when it could not be run.
double PicoDeImportacion(double mb)
{
    QProcess p;
    p.start(QCoreApplication::applicationFilePath(), {QString::number(mb), QStringLiteral("pico")});
    if (!p.waitForFinished(-1) || p.exitCode() != 0)
        return -1;
    static const QRegularExpression re(QStringLiteral("^pico de memoria: ([0-9.]+) MB$"),
                                       QRegularExpression::MultilineOption);
    const auto m = re.match(QString::fromLocal8Bit(p.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).toDouble() : -1;
}

QString Campo(const QVariant &v)
{
    if (v.isNull())
        return QStringLiteral("\\N");
    QString t = v.typeId() == QMetaType::QDate       ? v.toDate().toString(Qt::ISODate)
                : v.typeId() == QMetaType::QDateTime ? v.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))
                                                     : v.toString();
    t.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    t.replace(QLatin1Char('\t'), QStringLiteral("\\t"));
    t.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    return t;
}
qint64 ContarLineas(const QString &ruta)
{
    qint64 lineas = 0;
    QFile f(ruta);
    if (f.open(QIODevice::ReadOnly))
        while (!f.atEnd()) {
            f.readLine();
            ++lineas;
        }
    return lineas;
}

// What the logs hold, entry by entry kind.
void ImprimirLogs(QTextStream &out, const QStringList &logs)
{
    for (const QString &log : logs) {
        QFile f(log);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        QMap<QString, int> entradas;
        QString titulo;
        // Entries of a kind alike but for the lines they name.
        static const QRegularExpression numeros(QStringLiteral("\\d+"));
        for (const QByteArray &l : f.readAll().split('\n')) {
            const QString t = QString::fromLatin1(l).trimmed();
            if (t.startsWith(QLatin1Char('[')))
                titulo = t;
            else if (!titulo.isEmpty()) {
                ++entradas[titulo + QLatin1Char(' ') + QString(t).replace(numeros, QStringLiteral("#")).left(60)];
                titulo.clear();
            }
        }
        out << QFileInfo(log).fileName() << Qt::endl;
        for (auto it = entradas.cbegin(); it != entradas.cend(); ++it)
            out << "  " << it.value() << "  " << it.key() << Qt::endl;
    }
}

// Every table the run wrote, dumped beside the program and loaded by the
// server into the other database; the milliseconds of the loads alone.
qint64 VolcarYCargar(QTextStream &out, prueba::BaseDePrueba &base, prueba::BaseDePrueba &destino, qint64 *filas)
{
    auto origen = AbrirConexion(base.cadenaConexion());
    auto carga = AbrirConexion(destino.cadenaConexion());
    qint64 msCarga = 0;
    for (const QString &tabla : prueba::TablasEmulacion()) {
        const QString volcado = QDir(base.carpetaPrograma()).filePath(tabla + QStringLiteral(".tsv"));
        {
            QFile f(volcado);
            f.open(QIODevice::WriteOnly | QIODevice::Truncate);
            RecordsetPtr rs = origen->Execute(QStringLiteral("SELECT * FROM ") + tabla);
            for (const auto &fila : rs->Filas()) {
                QStringList c;
                for (const QVariant &v : fila)
                    c << Campo(v);
                f.write((c.join(QLatin1Char('\t')) + QLatin1Char('\n')).toUtf8());
                ++*filas;
            }
            out << "  " << tabla << ": " << rs->Filas().size() << Qt::endl;
        }
        QElapsedTimer t;
        t.start();
        carga->Ejecutar(QStringLiteral("LOAD DATA LOCAL INFILE '") + volcado + QStringLiteral("' INTO TABLE ") + tabla +
                        QStringLiteral(" CHARACTER SET utf8mb4"));
        msCarga += t.elapsed();
    }
    return msCarga;
}

// Both logs, every table's dump and the boxes' texts, into copia.
void GuardarCopia(const QString &copia, const QString &carpeta, CorridaEmulacion &corrida, const QStringList &cajas)
{
    QDir().mkpath(copia);
    const auto copiar = [&](const QString &desde, const QString &nombre) {
        const QString a = QDir(copia).filePath(nombre);
        QFile::remove(a);
        QFile::copy(desde, a);
    };
    copiar(corrida.RutaLog(), QStringLiteral("rechazos.log"));
    copiar(corrida.RutaAdvertencias(), QStringLiteral("advertencias.log"));
    for (const QString &tabla : prueba::TablasEmulacion())
        copiar(QDir(carpeta).filePath(tabla + QStringLiteral(".tsv")), tabla + QStringLiteral(".tsv"));
    QFile f(QDir(copia).filePath(QStringLiteral("cajas.txt")));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(cajas.join(QStringLiteral("\n----\n")).toUtf8());
}

// Each stage's statements by kind, the most sent first.
void ImprimirSentencias(QTextStream &out, const QList<QPair<QString, QMap<QString, int>>> &sentencias)
{
    for (const auto &e : sentencias) {
        int suma = 0;
        for (int n : e.second)
            suma += n;
        out << "sentencias de " << e.first << ": " << suma << Qt::endl;
        QList<QPair<int, QString>> orden;
        for (auto it = e.second.cbegin(); it != e.second.cend(); ++it)
            orden << qMakePair(it.value(), it.key());
        std::sort(orden.begin(), orden.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
        for (const auto &o : orden.mid(0, 25))
            out << "  " << o.first << "  " << o.second << Qt::endl;
    }
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const double mb = argc > 1 ? QString::fromLocal8Bit(argv[1]).toDouble() : 5.0;
    // "sentencias": also counts the statements each stage sends, by kind;
    // "silencioso": the run in quiet mode.
    const QString opcion = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    const bool contar = opcion == QLatin1String("sentencias");
    // "pico": the import alone, and its peak memory (a child of this bench).
    const bool pico = opcion == QLatin1String("pico");
    // VRD_BANCO_COPIA names a folder that keeps both logs, every table's dump
    // and the boxes' texts: two builds' outputs compare with diff.
    const QString copia = qEnvironmentVariable("VRD_BANCO_COPIA");

    prueba::BaseDePrueba base(QStringLiteral("bench_emulacion"), prueba::OpcionesBase{true});
    prueba::BaseDePrueba destino(QStringLiteral("bench_emulacion_carga"));
    if (!base.ok() || !destino.ok()) {
        out << "sin base de prueba: " << base.error() << destino.error() << Qt::endl;
        return 1;
    }
    SinCajas cajas;
    cajas.guardar = !copia.isEmpty();
    InstalarServicioMensajes(&cajas);
    qint64 reloj = 0, pausas = 0;
    Reloj r;
    r.milisegundos = [&] { return reloj; };
    r.dormir = [&](int ms) {
        reloj += ms;
        pausas += ms;
    };
    InstalarReloj(r);

    const QString ruta = QDir(base.carpetaPrograma()).filePath(QStringLiteral("banco.txt"));
    QString error;
    if (!banco::GenerarArchivoEmulacion(ruta, qint64(mb * 1024 * 1024), &error)) {
        out << "no se pudo generar el archivo: " << error << Qt::endl;
        return 1;
    }
    out << "archivo: " << QFileInfo(ruta).size() / 1024 << " KB" << Qt::endl;
    const qint64 lineas = ContarLineas(ruta);

    // The catalogue codes the episode blocks name.
    if (!base.ejecutarSql(
            QStringLiteral("INSERT IGNORE INTO PRACTICA (NI_CODPRESTA, VCH_CODPRESTACION) VALUES (1, 'BP1');"
                           "INSERT IGNORE INTO DIAGNOSTICO (NI_CODDIAGNO, VCH_CODDIAGNOSTICO) VALUES (1, 'BD1');"
                           "INSERT IGNORE INTO MONODROGA (C_MONODROGA, DESCRIPCION) VALUES (5, 'm')"))) {
        out << "no se pudieron preparar los codigos" << Qt::endl;
        return 1;
    }

    QElapsedTimer t, tEtapa;
    QString etapa = QStringLiteral("datos maestros");
    QList<QPair<QString, qint64>> etapas;
    QList<QPair<QString, QMap<QString, int>>> sentencias;
    CorridaEmulacion *enCurso = nullptr;
    // The statements of the stage that ends, by their first words.
    const auto tomarSentencias = [&] {
        if (!contar || !enCurso)
            return;
        Conexion &con = enCurso->Contexto().conexion();
        QMap<QString, int> porClase;
        for (const SentenciaEnviada &s : con.SentenciasRegistradas()) {
            QString clase = s.texto.simplified().left(70);
            if (!s.parametros.isEmpty())
                clase += QStringLiteral(" [?]");
            ++porClase[clase];
        }
        sentencias << qMakePair(etapa, porClase);
        con.RegistrarSentencias(true);
    };
    VistaCorrida vista;
    vista.etapa = [&](const QString &nueva) {
        if (qEnvironmentVariableIsSet("VRD_DEPURAR_MEMORIA"))
            out << "MEM " << etapa << " " << MemoriaMaxima() << Qt::endl;
        etapas << qMakePair(etapa, tEtapa.restart());
        tomarSentencias();
        etapa = nueva;
    };
    // The bar's last value comes before the run lets its connection go.
    vista.total = [&](int valor) {
        if (valor == AjustesCorrida::Emulacion().maximoTotal)
            tomarSentencias();
    };
    CorridaEmulacion corrida(AjustesCorrida::Emulacion(), vista, base.cadenaConexion());
    corrida.silencioso = opcion == QLatin1String("silencioso");
    if (contar) {
        if (!corrida.Abrir())
            return 1;
        enCurso = &corrida;
        corrida.Contexto().conexion().RegistrarSentencias(true);
    }
    // Every statement the server received while the import ran.
    banco::SentenciasServidor enElServidor(base);
    t.start();
    tEtapa.start();
    const auto fin = corrida.Ejecutar(ruta);
    const qint64 msCorrida = t.elapsed();
    const qint64 enviadas = enElServidor.Enviadas();
    etapas << qMakePair(etapa, tEtapa.elapsed());
    enCurso = nullptr; // the run has let its connection go
    if (fin != CorridaEmulacion::Fin::Normal) {
        out << "la corrida no llego a su fin" << Qt::endl;
        return 1;
    }
    if (pico) {
        out << "pico de memoria: " << MemoriaMaxima() << " MB" << Qt::endl;
        return 0;
    }

    ImprimirLogs(out, {corrida.RutaLog(), corrida.RutaAdvertencias()});

    // The rows it wrote, dumped, and loaded by the server into a fresh database.
    qint64 filas = 0;
    const qint64 msCarga = VolcarYCargar(out, base, destino, &filas);
    if (!copia.isEmpty())
        GuardarCopia(copia, base.carpetaPrograma(), corrida, cajas.todas);
    out << "filas escritas: " << filas << Qt::endl;
    out << "corrida (sin pausas): " << msCorrida << " ms" << Qt::endl;
    const double porLinea = lineas > 0 ? double(enviadas) / double(lineas) : 0.0;
    out << "sentencias por linea del archivo: " << porLinea << " (" << enviadas << " / " << lineas
        << ")   objetivo: <= 0.1" << Qt::endl;
    out << "LOAD DATA de las mismas filas: " << msCarga
        << " ms   razon: " << (msCarga > 0 ? double(msCorrida) / double(msCarga) : 0.0) << Qt::endl;
    out << "pausas del proceso (aparte, no esperadas): " << pausas << " ms" << Qt::endl;
    out << "cajas: " << cajas.cajas << Qt::endl;
    out << "tandas repetidas una a una: " << corrida.TandasRepetidas() << "   objetivo: 0" << Qt::endl;
    for (const QString &c : cajas.primeras)
        out << "  caja: " << c << Qt::endl;
    for (const auto &e : etapas)
        out << "  etapa " << e.first << ": " << e.second << " ms" << Qt::endl;
    ImprimirSentencias(out, sentencias);
    if (opcion != QLatin1String("sin memoria")) {
        // Each size in a process of its own: a process's peak only grows.
        const double chico = PicoDeImportacion(mb), grande = PicoDeImportacion(mb * 10);
        out << "memoria maxima: " << chico << " MB con " << mb << " MB de archivo, " << grande << " MB con " << mb * 10
            << " MB   razon: " << (chico > 0 ? grande / chico : 0.0) << "   objetivo: <= 1.5 (plana)" << Qt::endl;
    }
    if (corrida.TandasRepetidas() > 0) {
        out << "FALLA: una tanda del archivo generado se repitio una a una" << Qt::endl;
        return 2;
    }
    return 0;
}
