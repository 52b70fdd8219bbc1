#include "exchange/common/claveservidor.h"

#include "core/conexion.h"

#include <QList>

namespace vrd {

namespace {

// Characters the collation passes over as if they were not there.
bool Ignorado(char32_t c)
{
    return (c < 0x20 && (c < 0x09 || c > 0x0D)) || (c >= 0x7F && c <= 0x9F) || (c >= 0x200B && c <= 0x200D);
}

void Agregar(QString &r, char32_t c)
{
    if (Ignorado(c))
        return;
    if (c >= 0x10000) {
        // Characters beyond the basic plane all weigh the same.
        r += QChar(0xFFFD);
        return;
    }
    switch (c) {
    case 0x00A0: r += QLatin1Char(' '); return;
    case 0x00D1:
    case 0x00F1:
        // A letter of its own, not an accented N.
        r += QChar(0x00D1);
        return;
    case 0x0152:
    case 0x0153: r += QStringLiteral("OE"); return;
    case 0x00DF: r += QStringLiteral("SS"); return;
    case 0x0131:
        // Dotless i: a letter of its own, which upper-casing would make an I.
        r += QChar(0x0131);
        return;
    default: break;
    }
    const QString uno{QChar(char16_t(c))};
    QString d = uno.normalized(QString::NormalizationForm_KD);
    // Spacing accents decompose to a blank and a combining mark; the
    // collation keeps them as signs of their own.
    if (d.startsWith(QLatin1Char(' ')) && c != U' ')
        d = uno;
    for (const QChar ch : std::as_const(d))
        if (ch.category() != QChar::Mark_NonSpacing)
            r += ch.toUpper();
}

} // namespace

QString ClaveServidor(const QString &texto)
{
    bool simple = true;
    for (const QChar ch : texto)
        if (ch.unicode() < 0x20 || ch.unicode() > 0x7E) {
            simple = false;
            break;
        }
    QString r;
    if (simple) {
        r = texto.toUpper();
    } else {
        r.reserve(texto.size());
        const QList<uint> puntos = texto.toUcs4();
        for (const uint c : puntos)
            Agregar(r, char32_t(c));
    }
    qsizetype n = r.size();
    while (n > 0 && r.at(n - 1) == QLatin1Char(' '))
        --n;
    r.truncate(n);
    return r;
}

namespace {
bool EsNumero(int tipo)
{
    using namespace tipodato;
    return EsTipoEntero(tipo) || tipo == adSingle || tipo == adDouble || tipo == adDecimal || tipo == adNumeric;
}
} // namespace

QString ClaveCodigo(const QString &texto, int tipo)
{
    if (!EsNumero(tipo))
        return ClaveServidor(texto);
    // The blanks the server skips around a number; a non-breaking one is
    // no blank to it.
    qsizetype a = 0, b = texto.size();
    while (a < b && (texto.at(a) == QLatin1Char(' ') || texto.at(a) == QLatin1Char('\t')))
        ++a;
    while (b > a && (texto.at(b - 1) == QLatin1Char(' ') || texto.at(b - 1) == QLatin1Char('\t')))
        --b;
    const QString t = texto.mid(a, b - a);
    bool ok = false;
    if (EsTipoEntero(tipo)) {
        const qlonglong n = t.toLongLong(&ok, 10);
        return ok ? QString::number(n) : QString();
    }
    const double d = t.toDouble(&ok);
    return ok ? QString::number(d, 'g', 17) : QString();
}

} // namespace vrd
