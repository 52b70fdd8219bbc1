#pragma once
// What the emulation import tests share to build their files and read what
// the run wrote: CR LF lines of ";"-separated fields in windows-1252, valid
// CUITs, and a clock that neither moves by itself nor waits.
//
// Header only: the programs that use it link the exchange libraries that
// vrd_testsupport does not.

#include "core/errores.h"
#include "core/filaescrita.h"
#include "core/ui/reloj.h"
#include "core/validadores.h"
#include "tests/support/basedeprueba.h"

#include <QDateTime>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QStringList>

#include <optional>

#include <initializer_list>
#include <utility>

namespace vrd::prueba {

inline const QString kCrLf = QStringLiteral("\r\n");

// The tables an emulation run writes: each episode kind's head table and its
// children, and all of them in the order a run writes them (master data,
// relations and beneficiaries first, transfers last). One list, so that what
// the tests look at and what the bench dumps cannot drift apart. First the
// master data and relations: providers, networks, professionals.
inline const QStringList &TablasMaestras()
{
    static const QStringList t{"CUIT",
                               "RED",
                               "PROFESIONAL",
                               "PRESTADOR",
                               "PRESTADOR_INDIVIDUAL",
                               "PRESTADOR_INSTITUCION",
                               "PRESTADOR_RED",
                               "REL_PROFESIONALESXPRESTADOR",
                               "BOCA_ATENCION",
                               "REL_MODULOSXPRESTADOR",
                               "REL_PRESTADORESXRED"};
    return t;
}
inline const QStringList &TablasAmbulatorio()
{
    static const QStringList t{"AMBULATORIO", "REL_DIAGNOSTICOSXAMBULATORIO", "REL_PRACTICASREALIZADASXAMBULATORIO",
                               "REL_PRACTICASSOLICITADASXAMBULATORIO"};
    return t;
}
inline const QStringList &TablasInternacion()
{
    static const QStringList t{"INTERNACION",
                               "REL_DIAGNOSTICOSXINTERNACION",
                               "REL_PRACTICASREALIZADASXINTERNACION",
                               "REL_PRACTICASSOLICITADASXINTERNACION",
                               "DIA_ESTADIA_INTERNACION",
                               "MEDICACION",
                               "MEDICACIONXINTERNACION"};
    return t;
}
inline const QStringList &TablasEmulacion()
{
    static const QStringList t = TablasMaestras() + QStringList{"BENEFICIO", "PERSONA", "AFILIADO"} +
                                 TablasAmbulatorio() + TablasInternacion() +
                                 QStringList{"AMBULATORIOPSI",
                                             "REL_DIAGNOSTICOSXAMBULATORIOPSI",
                                             "REL_PRACTICASREALIZADASXAMBULATORIOPSI",
                                             "REL_PRACTICASSOLICITADASXAMBULATORIOPSI",
                                             "MEDICACIONXAMBULATORIOPSI",
                                             "INTERNACIONPSI",
                                             "REL_DIAGNOSTICOSXINTERNACIONPSI",
                                             "REL_PRACTICASREALIZADASXINTERNACIONPSI",
                                             "REL_PRACTICASSOLICITADASXINTERNACIONPSI",
                                             "MEDICACIONXINTERNACIONPSI",
                                             "TRASLADO"};
    return t;
}

// A valid CUIT "nn-nnnnnnnn-n" from its first ten digits.
inline QString Cuit(const QString &diez)
{
    for (int d = 0; d <= 9; ++d) {
        const QString f = FormatearCuit(diez + QString::number(d));
        if (!f.isEmpty())
            return f;
    }
    return {};
}

// A line of n empty fields but the ones given (index, value).
inline QString Campos(int n, std::initializer_list<std::pair<int, QString>> valores)
{
    QStringList c;
    for (int i = 0; i < n; ++i)
        c << QString();
    for (const auto &v : valores)
        c[v.first] = v.second;
    return c.join(QLatin1Char(';'));
}

// A text written as a file in windows-1252, as the institute's files come;
// false when it could not be written.
inline bool EscribirAnsi(const QString &ruta, const QString &texto)
{
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QStringEncoder ansi("windows-1252");
    const QByteArray b = ansi.encode(texto);
    return f.write(b) == b.size();
}

// A windows-1252 file's text; empty when there is no such file.
inline QString LeerAnsi(const QString &ruta)
{
    if (ruta.isEmpty())
        return {};
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringDecoder ansi("windows-1252");
    return ansi.decode(f.readAll());
}

// A pattern of a log entry "[title]" CR LF text as a run writes it, the
// line's number before the text or not ("Linea 12: ", "Lineas 12 a 20: "),
// whatever it is: EntradaSinLinea tells whether the entries that must name
// their lines do. Text without a title: that text anywhere.
inline QRegularExpression PatronEntrada(const QString &esperado)
{
    const qsizetype fin = esperado.indexOf(QStringLiteral("]\r\n"));
    if (!esperado.startsWith(QLatin1Char('[')) || fin < 0)
        return QRegularExpression(QRegularExpression::escape(esperado));
    return QRegularExpression(QRegularExpression::escape(esperado.left(fin + 3)) +
                              QStringLiteral("(?:Lineas? \\d+(?: a \\d+)?: )?") +
                              QRegularExpression::escape(esperado.mid(fin + 3)));
}
inline bool TieneEntrada(const QString &log, const QString &esperado)
{
    return PatronEntrada(esperado).match(log).hasMatch();
}
inline qsizetype PosicionEntrada(const QString &log, const QString &esperado, qsizetype desde = 0)
{
    const auto m = PatronEntrada(esperado).match(log, desde);
    return m.hasMatch() ? m.capturedStart() : -1;
}
inline int CuentaEntradas(const QString &log, const QString &esperado)
{
    int n = 0;
    for (auto it = PatronEntrada(esperado).globalMatch(log); it.hasNext(); it.next())
        ++n;
    return n;
}

// The line numbers a run's log names, each with how many entries name it:
// "Linea 9", "Lineas 8 a 10", "Lineas 8, 9 y 11 a 12", "las lineas 5 a 10 del
// archivo", "la linea 11 del archivo".
inline QMap<qint64, int> LineasNombradas(const QString &log)
{
    static const QRegularExpression lista(
        QStringLiteral("\\bLineas? (\\d+(?: a \\d+)?(?:, \\d+(?: a \\d+)?)*(?: y \\d+(?: a \\d+)?)?)|"
                       "\\blas lineas (\\d+ a \\d+) del archivo|\\bla linea (\\d+) del archivo"));
    static const QRegularExpression tramo(QStringLiteral("(\\d+)(?: a (\\d+))?"));
    QMap<qint64, int> veces;
    for (const QString &entrada : log.split(QStringLiteral("\r\n["))) {
        QSet<qint64> aqui;
        for (auto it = lista.globalMatch(entrada); it.hasNext();) {
            const auto m = it.next();
            const QString numeros = m.captured(1) + m.captured(2) + m.captured(3);
            for (auto t = tramo.globalMatch(numeros); t.hasNext();) {
                const auto n = t.next();
                const qint64 desde = n.captured(1).toLongLong();
                const qint64 hasta = n.captured(2).isEmpty() ? desde : n.captured(2).toLongLong();
                for (qint64 l = desde; l <= hasta; ++l)
                    aqui.insert(l);
            }
        }
        for (const qint64 l : std::as_const(aqui))
            ++veces[l];
    }
    return veces;
}

// Every entry of a run's log names the line it is about: a line of the file
// (from 1 to lineas) before its text ("Linea 12: ", "Lineas 12 a 20: ") or in
// the reader's own words ("... en la linea 12", "Lineas 12 a 20 no leidas",
// "La linea 12 no tiene datos", "no se importo la linea 12 del archivo"). Only what is about no line names none: a
// missing section, the run's own failure. Answers the first entry that names
// no line, or one past the file's end; empty when all do.
inline QString EntradaSinLinea(const QString &log, qint64 lineas)
{
    static const QStringList sinLinea{
        QStringLiteral("[RED]\r\nNo se encontro la cabecera\r\n"),
        QStringLiteral("[CABECERA]\r\nNo se encontro la cabecera!\r\n"),
        QStringLiteral("[PROFESIONAL]\r\nLa cabecera tiene una falla."),
        QStringLiteral("[PRESTADOR]\r\nNo se encontro la cabecera"),
        QStringLiteral("[ERROR GENERAL"),
        QStringLiteral("[Error General]"),
    };
    static const QRegularExpression titulo(QStringLiteral("^\\[[^\\]\\r\\n]*\\]$"));
    static const QRegularExpression numero(QStringLiteral(
        "^(?:Lineas? (\\d+)(?: a (\\d+))?[: ]|La linea (\\d+) no tiene datos)|(?: en la linea| de la linea) (\\d+)\\b|"
        " en las lineas (\\d+) a (\\d+)\\b| las lineas (\\d+) a (\\d+) del archivo\\b| la linea (\\d+) del archivo\\b"));
    const QStringList renglones = log.split(QStringLiteral("\r\n"));
    // After the two lines of the log's head.
    for (qsizetype i = 2; i + 1 < renglones.size(); ++i) {
        if (!titulo.match(renglones.at(i)).hasMatch())
            continue;
        const QString entrada = renglones.at(i) + QStringLiteral("\r\n") + renglones.at(i + 1) + QStringLiteral("\r\n");
        bool exenta = false;
        for (const QString &s : sinLinea)
            exenta = exenta || entrada.startsWith(s);
        if (exenta)
            continue;
        const auto m = numero.match(renglones.at(i + 1));
        if (!m.hasMatch())
            return entrada;
        for (int g = 1; g <= 9; ++g)
            if (!m.captured(g).isEmpty() && (m.captured(g).toLongLong() < 1 || m.captured(g).toLongLong() > lineas))
                return entrada;
    }
    return {};
}

// The lines of a text as the reader counts them: CR LF, CR and LF each end one.
inline qint64 LineasDe(const QString &texto)
{
    qint64 n = 0;
    for (qsizetype i = 0; i < texto.size(); ++i)
        if (texto.at(i) == QLatin1Char('\n') ||
            (texto.at(i) == QLatin1Char('\r') && (i + 1 >= texto.size() || texto.at(i + 1) != QLatin1Char('\n'))))
            ++n;
    if (!texto.isEmpty() && texto.back() != QLatin1Char('\n') && texto.back() != QLatin1Char('\r'))
        ++n;
    return n;
}

// Changes to tables' columns (deshacer puts them back), undone when it goes,
// also when a check failed on the way.
struct CambioDeColumnas {
    BaseDePrueba &base;
    QString deshacer;
    ~CambioDeColumnas()
    {
        if (!deshacer.isEmpty() && !base.ejecutarSql(deshacer))
            qWarning("columns not put back: %s", qPrintable(deshacer));
    }
};

// The same change to each table's columns, and what puts them back: a
// column vrd_nueva added "al principio", "en el medio" (after the middle
// one of the program's list) or "al final", or "dos cambiadas" (the
// program's second column moved after its third).
inline std::pair<QString, QString> CambiosDeColumnas(BaseDePrueba &base, const QStringList &tablas,
                                                     const QString &cambio)
{
    QStringList hacer, deshacer;
    for (const QString &t : tablas) {
        const QStringList &c = *ColumnasDelPrograma(t);
        if (cambio != QLatin1String("dos cambiadas")) {
            const QString donde = cambio == QLatin1String("al principio") ? QStringLiteral("FIRST")
                                  : cambio == QLatin1String("en el medio")
                                      ? QStringLiteral("AFTER ") + c[(c.size() - 1) / 2]
                                      : QString();
            hacer << QStringLiteral("ALTER TABLE %1 ADD COLUMN vrd_nueva VARCHAR(60) NULL %2").arg(t, donde);
            deshacer << QStringLiteral("ALTER TABLE %1 DROP COLUMN vrd_nueva").arg(t);
            continue;
        }
        const QVariantList d = base.fila(
            QStringLiteral("SELECT COLUMN_TYPE, IS_NULLABLE, COLUMN_DEFAULT FROM information_schema.COLUMNS WHERE "
                           "TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ? AND COLUMN_NAME = ?"),
            {t, c[1]});
        const QString definicion =
            d.value(0).toString() +
            (d.value(1).toString() == QLatin1String("NO") ? QStringLiteral(" NOT NULL") : QStringLiteral(" NULL")) +
            (d.value(2).isNull() ? QString() : QStringLiteral(" DEFAULT ") + d.value(2).toString());
        hacer << QStringLiteral("ALTER TABLE %1 MODIFY COLUMN %2 %3 AFTER %4").arg(t, c[1], definicion, c[2]);
        deshacer << QStringLiteral("ALTER TABLE %1 MODIFY COLUMN %2 %3 AFTER %4").arg(t, c[1], definicion, c[0]);
    }
    return {hacer.join(QLatin1Char(';')), deshacer.join(QLatin1Char(';'))};
}

// Stops the clock at 04/05/2026 10:30:15, lets every reading of the
// milliseconds come 100 seconds after the last one (so each stage's time
// shows) and makes pauses return at once.
inline void InstalarRelojFijo()
{
    Reloj r;
    r.ahora = [] { return QDateTime(QDate(2026, 5, 4), QTime(10, 30, 15)); };
    r.milisegundos = [] {
        static qint64 t = 0;
        return t += 100000;
    };
    r.dormir = [](int) {};
    InstalarReloj(r);
}

// Runs an import (anything with Ejecutar): the error it stopped with, if any.
template <class Corrida>
std::optional<ErrorVrd> ErrorDeCorrida(Corrida &corrida)
{
    try {
        corrida.Ejecutar();
    } catch (const ErrorVrd &e) {
        return e;
    }
    return std::nullopt;
}

} // namespace vrd::prueba
