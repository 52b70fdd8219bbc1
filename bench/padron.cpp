// The beneficiary roll import over a realistic roll: imports N lines into a
// fresh database, dumps the rows it wrote and times LOAD DATA LOCAL of those
// rows into another fresh database with the same keys and indexes, prints
// both times and their ratio (target: within 3x) and the statements the
// server received per line (target: 0.01 or fewer), then imports the same
// roll again (every line an update or a no-change). Needs the private test
// database server (./test.sh or VRD_DB_INSTANCE=test scripts/db.sh setup).
// Argument: the number of lines (default 1000000), or the path of a roll
// file to import instead of a generated one.
#include "bench/datos/datosbanco.h"
#include "core/conexion.h"
#include "core/config.h"
#include "exchange/imports/importacionpadron.h"
#include "tests/support/basedeprueba.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

using namespace vrd;

namespace {
const char *const kTablas[] = {"BENEFICIO", "PERSONA", "AFILIADO"};

QByteArray Campo(const QVariant &v)
{
    if (v.isNull())
        return "\\N";
    QString t;
    switch (v.metaType().id()) {
    case QMetaType::QDate: t = v.toDate().toString(Qt::ISODate); break;
    case QMetaType::QDateTime: t = v.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")); break;
    default: t = v.toString();
    }
    QByteArray b = t.toUtf8();
    b.replace('\\', "\\\\").replace('\t', "\\t").replace('\n', "\\n").replace('\r', "\\r");
    return b;
}

// The table's rows as a LOAD DATA file (tabs, "\N" for NULL); the row count.
qint64 Volcar(Conexion &c, const QString &tabla, const QString &ruta)
{
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return -1;
    LectorFilas l(c, QStringLiteral("SELECT * FROM ") + tabla);
    QByteArray bloque;
    while (l.Siguiente()) {
        for (int i = 0; i < l.FieldCount(); ++i) {
            if (i)
                bloque += '\t';
            bloque += Campo(l.Fields(i).variant());
        }
        bloque += '\n';
        if (bloque.size() > (1 << 20)) {
            f.write(bloque);
            bloque.clear();
        }
    }
    f.write(bloque);
    return l.FilasLeidas();
}

QString Literal(const QString &t)
{
    QString r = t;
    r.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('\''), QStringLiteral("\\'"));
    return QLatin1Char('\'') + r + QLatin1Char('\'');
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const QString argumento = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    bool esNumero = false;
    const int cantidad = argumento.isEmpty() ? 1000000 : argumento.toInt(&esNumero);

    prueba::BaseDePrueba base(QStringLiteral("bench_padron"));
    prueba::BaseDePrueba carga(QStringLiteral("bench_padron_carga"));
    if (!base.ok() || !carga.ok()) {
        out << "sin base de prueba: " << base.error() << carga.error() << Qt::endl;
        return 1;
    }
    QString error;
    if (!banco::PrepararCodigosPadron(base, &error)) {
        out << error << Qt::endl;
        return 1;
    }
    QString roll = argumento;
    QElapsedTimer reloj;
    if (argumento.isEmpty() || esNumero) {
        roll = QDir(base.carpetaPrograma()).filePath(QStringLiteral("padron.txt"));
        reloj.start();
        if (!banco::GenerarPadron(roll, cantidad, &error)) {
            out << error << Qt::endl;
            return 1;
        }
        out << "padron generado: " << cantidad << " lineas, " << QFileInfo(roll).size() / (1024 * 1024) << " MB en "
            << reloj.elapsed() << " ms" << Qt::endl;
    }
    {
        auto con = AbrirConexion(base.cadenaConexion());
        out << "innodb_flush_log_at_trx_commit = "
            << con->Execute(QStringLiteral("SELECT @@innodb_flush_log_at_trx_commit"))->Fields(0).Texto()
            << " (1: cada transaccion llega al disco)" << Qt::endl;
    }

    // The server's count of statements received, from every connection: on
    // a shared server over a network the round trips decide the time.
    auto monitor = AbrirConexion(base.cadenaConexion());
    auto preguntas = [&] {
        return monitor->Execute(QStringLiteral("SHOW GLOBAL STATUS LIKE 'Questions'"))->Fields(1).Entero();
    };
    auto importar = [&](const char *titulo) -> qint64 {
        OpcionesPadron op;
        op.archivo = roll;
        op.cadenaConexion = base.cadenaConexion();
        ImportacionPadron imp(op);
        const qint64 antes = preguntas();
        QElapsedTimer t;
        t.start();
        imp.Ejecutar();
        const qint64 ms = t.elapsed();
        // The count's own read is one of them.
        const qint64 sentencias = preguntas() - antes - 1;
        out << titulo << ": " << imp.LineasLeidas() << " lineas, " << imp.LineasEscritas() << " escritas, "
            << imp.TramosRepetidos() << " tramos repetidos linea a linea, " << ms << " ms" << Qt::endl;
        out << "  sentencias por linea: " << sentencias << " / " << imp.LineasLeidas() << " = "
            << QString::number(double(sentencias) / qMax<qint64>(1, imp.LineasLeidas()), 'f', 4)
            << " (objetivo: 0.0100 o menos)" << Qt::endl;
        return ms;
    };
    const qint64 msImportacion = importar("importacion");

    // The rows written, loaded as they stand into a fresh database.
    auto desde = AbrirConexion(base.cadenaConexion());
    auto hacia = AbrirConexion(carga.cadenaConexion());
    qint64 msCarga = 0;
    for (const char *t : kTablas) {
        const QString tabla = QString::fromLatin1(t);
        const QString ruta = QDir(base.carpetaPrograma()).filePath(tabla + QStringLiteral(".tsv"));
        const qint64 filas = Volcar(*desde, tabla, ruta);
        QElapsedTimer c;
        c.start();
        hacia->Ejecutar(QStringLiteral("LOAD DATA LOCAL INFILE ") + Literal(ruta) + QStringLiteral(" INTO TABLE ") +
                        tabla +
                        QStringLiteral(" CHARACTER SET utf8mb4 FIELDS TERMINATED BY '\\t' LINES TERMINATED BY '\\n'"));
        msCarga += c.elapsed();
        out << "  " << tabla << ": " << filas << " filas" << Qt::endl;
        QFile::remove(ruta);
    }
    out << "LOAD DATA LOCAL de las mismas filas: " << msCarga << " ms" << Qt::endl;
    out << "razon importacion / LOAD DATA: "
        << QString::number(double(msImportacion) / qMax<qint64>(1, msCarga), 'f', 2) << " (objetivo: 3.00 o menos)"
        << Qt::endl;

    importar("reimportacion del mismo padron");
    return 0;
}
