#include "exchange/imports/cargacatalogo.h"

#include "core/errores.h"
#include "exchange/common/claveservidor.h"

#include <QRegularExpression>
#include <QSet>

namespace vrd {

namespace {

// The row a warning of the bulk load names ("at row 3", "Row 3 ..."), 0 when none.
qint64 FilaDeAviso(const QString &aviso)
{
    static const QRegularExpression fila(QStringLiteral("(?:at row|^Row) (\\d+)"));
    const QRegularExpressionMatch m = fila.match(aviso);
    return m.hasMatch() ? m.captured(1).toLongLong() : 0;
}

// A row's key as a duplicate warning writes it: its parts joined by "-",
// numbers by value.
QString ClaveComoAviso(const LineaCatalogo &f, const EstructuraTabla &t)
{
    const QStringList valores = f.texto.split(QLatin1Char(';'));
    QStringList partes;
    for (const int i : t.clave) {
        bool ok = false;
        const QVariant n = EsTipoEntero(t.columnas.at(i).tipo)
                               ? ConvertirTexto(valores.value(i), t.columnas.at(i).tipo, &ok)
                               : QVariant();
        partes << (ok ? n.toString() : valores.value(i));
    }
    return partes.join(QLatin1Char('-'));
}

} // namespace

bool FaltaFilaRelacionada(int codigoNativo)
{
    return codigoNativo == 1452 || codigoNativo == 1216;
}

QString ParteDeClave(const QString &valor, const DefinicionCampo &c)
{
    if (EsTipoEntero(c.tipo)) {
        bool ok = false;
        const QVariant n = ConvertirTexto(valor, c.tipo, &ok);
        return ok ? n.toString() + QChar(0x1F) : QString();
    }
    if (EsColumnaTexto(c) && valor != QLatin1String("\\N"))
        return ClaveServidor(valor) + QChar(0x1F);
    return QString();
}

QString ClaveDeFila(const QStringList &valores, const EstructuraTabla &t)
{
    QString c;
    for (const int i : t.clave) {
        const QString parte = i < valores.size() ? ParteDeClave(valores.at(i), t.columnas.at(i)) : QString();
        if (parte.isEmpty())
            return QString();
        c += parte;
    }
    return c;
}

namespace {
// One value as FormaDeFila compares it.
QString FormaDeValor(const QString &valor, const DefinicionCampo &c)
{
    using namespace tipodato;
    if (EsTipoEntero(c.tipo)) {
        bool ok = false;
        const QVariant n = ConvertirTexto(valor, c.tipo, &ok);
        return ok ? n.toString() : valor;
    }
    if (c.tipo == adDBDate || c.tipo == adDBTimeStamp || c.tipo == adDBTime) {
        static const QRegularExpression partes(QStringLiteral("\\d+"));
        QStringList r;
        for (const QRegularExpressionMatch &m : partes.globalMatch(valor))
            r << m.captured().rightJustified(2, QLatin1Char('0'));
        // A date's hour of midnight is the date alone.
        while (c.tipo == adDBTimeStamp && r.size() > 3 && r.constLast().toInt() == 0)
            r.removeLast();
        return r.join(QLatin1Char('-'));
    }
    qsizetype n = valor.size();
    while (n > 0 && valor.at(n - 1) == QLatin1Char(' '))
        --n;
    return valor.left(n);
}
} // namespace

QString FormaDeFila(const QStringList &valores, const EstructuraTabla &t, const QVector<bool> &nulos)
{
    QString r;
    for (qsizetype i = 0; i < t.columnas.size(); ++i) {
        const QString v = valores.value(i);
        const bool nulo = nulos.isEmpty() ? v == QLatin1String("\\N") : nulos.value(i);
        r += nulo ? QStringLiteral("\x01") : FormaDeValor(v, t.columnas.at(i));
        r += QChar(0x1F);
    }
    return r;
}

namespace {
// Two FormaDeFila alike; with retirada, but for the active flag and the last
// column (the date of removal), which a delete line sets.
bool MismaFila(const QString &guardada, const QString &linea, const EstructuraTabla &t, bool retirada)
{
    if (!retirada)
        return guardada == linea;
    QStringList a = guardada.split(QChar(0x1F)), b = linea.split(QChar(0x1F));
    for (qsizetype i = 0; i < t.columnas.size() && i < a.size() && i < b.size(); ++i)
        if (i == t.columnas.size() - 1 ||
            t.columnas.at(i).nombre.compare(QLatin1String("NI_ACTIVO"), Qt::CaseInsensitive) == 0) {
            a[i].clear();
            b[i].clear();
        }
    return a == b;
}
} // namespace

Prevision PreverRepetidas(const QVector<LineaCatalogo> &filas, const EstructuraTabla &t, QHash<QString, qint64> claves,
                          const QHash<QString, QString> &formas, const QHash<QString, qint64> &retiradas)
{
    Prevision p;
    p.previstas = !t.clave.isEmpty();
    for (qsizetype f = 0; p.previstas && f < filas.size(); ++f) {
        const QString c = ClaveDeFila(filas.at(f).texto.split(QLatin1Char(';')), t);
        p.previstas = !c.isEmpty();
        if (!p.previstas)
            break;
        const auto antes = claves.constFind(c);
        if (antes != claves.constEnd()) {
            const auto guardada = formas.constFind(c);
            const bool distinta =
                antes.value() == 0 && guardada != formas.constEnd() &&
                !MismaFila(guardada.value(), FormaDeFila(filas.at(f).texto.split(QLatin1Char(';')), t), t,
                           retiradas.value(c, 0) > filas.at(f).linea);
            p.repetidas.append({filas.at(f).linea, antes.value(), f + 1, distinta});
        } else {
            claves.insert(c, filas.at(f).linea);
            p.nuevas.insert(c, filas.at(f).linea);
        }
    }
    return p;
}

Desenlace ClasificarAvisos(const QVector<LineaCatalogo> &filas, const EstructuraTabla &t, const Prevision &p,
                           const QVector<Aviso> &avisos, qint64 insertadas)
{
    Desenlace d;
    // The server's warnings name the section's row; the log names the file's line.
    // The line a warning names goes among those not stored as given.
    const auto LineaDeAviso = [&](const QString &aviso) {
        const qint64 fila = FilaDeAviso(aviso);
        if (fila >= 1 && fila <= filas.size())
            d.noGrabadas << filas.at(fila - 1).linea;
        else
            ++d.sinLinea;
    };
    auto conLinea = [&](const QString &aviso) {
        const qint64 fila = FilaDeAviso(aviso);
        return fila >= 1 && fila <= filas.size() ? QStringLiteral("Linea %1: ").arg(filas.at(fila - 1).linea) + aviso
                                                 : aviso;
    };
    // A row whose key is stored already is left as it stands, as catalogue
    // files resend rows; one naming a missing related row is not stored
    // either.
    const qint64 enviadas = filas.size();
    qint64 sinRelacion = 0;
    for (const Aviso &a : avisos)
        if (FaltaFilaRelacionada(a.codigo))
            ++sinRelacion;
    // Named by line only when the server left out exactly those rows.
    const bool porLinea = p.previstas && enviadas - insertadas - sinRelacion == p.repetidas.size();
    // The rows (of the bulk file) the server left out: a warning on one of
    // them changed nothing stored.
    QSet<qint64> fuera;
    // A key the table held is the catalogue resending its rows; a key the
    // file gives twice loses one of its lines.
    if (porLinea)
        for (const Repetida &r : p.repetidas) {
            fuera.insert(r.fila);
            d.fuera.insert(r.linea);
            if (r.primera == 0 && r.distinta) {
                // The file's values for the row were not stored.
                d.noGrabadas << r.linea;
                d.omitidas << QStringLiteral("Linea %1: ya hay una fila con esa clave en la tabla, con otros valores; "
                                             "quedo la que estaba")
                                  .arg(r.linea);
            } else if (r.primera == 0) {
                d.omitidas << QStringLiteral("Linea %1: ya hay una fila con esa clave en la tabla; quedo la que estaba")
                                  .arg(r.linea);
            } else {
                d.noGrabadas << r.linea;
                d.omitidas << QStringLiteral(
                                  "Linea %1: la linea %2 del archivo ya trae esa clave; quedo la de la linea %2")
                                  .arg(r.linea)
                                  .arg(r.primera);
            }
        }
    // When the keys read before the load did not foretell it (another
    // workstation stored a key meanwhile), the server's warnings name the
    // keys it met, in the rows' order: each is matched to the next row that
    // carries it. Whose row stayed is not known: the box warns.
    static const QRegularExpression entrada(QStringLiteral("^Duplicate entry '(.*)' for key"));
    qsizetype siguiente = 0;
    for (const Aviso &a : avisos) {
        if (EsClaveDuplicada(a.codigo)) {
            if (porLinea)
                continue;
            const QRegularExpressionMatch m = entrada.match(a.texto);
            qsizetype f = siguiente;
            while (m.hasMatch() && f < filas.size() &&
                   ClaveComoAviso(filas.at(f), t).compare(m.captured(1), Qt::CaseInsensitive) != 0)
                ++f;
            if (m.hasMatch() && f < filas.size()) {
                d.noGrabadas << filas.at(f).linea;
                d.fuera.insert(filas.at(f).linea);
                d.omitidas << QStringLiteral("Linea %1: ").arg(filas.at(f).linea) + a.texto;
                fuera.insert(f + 1);
                siguiente = f + 1;
            } else {
                ++d.sinLinea;
                d.omitidas << a.texto;
            }
        } else if (FaltaFilaRelacionada(a.codigo)) {
            d.omitidas << conLinea(a.texto);
            fuera.insert(FilaDeAviso(a.texto));
            LineaDeAviso(a.texto);
            const qint64 fila = FilaDeAviso(a.texto);
            if (fila >= 1 && fila <= filas.size())
                d.fuera.insert(filas.at(fila - 1).linea);
        }
    }
    // Any other warning is a row stored with a value the server changed,
    // unless the row was left out: the line is not stored as the file gives
    // it, and the box says so.
    for (const Aviso &a : avisos)
        if (!EsClaveDuplicada(a.codigo) && !FaltaFilaRelacionada(a.codigo) && !fuera.contains(FilaDeAviso(a.texto))) {
            d.alteradas << conLinea(a.texto);
            LineaDeAviso(a.texto);
        }
    return d;
}

} // namespace vrd
