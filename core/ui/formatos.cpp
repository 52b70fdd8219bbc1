/*
 * Converts dates and numbers to and from text with fixed rules, giving an empty text for an
 * invalid date.
 */
#include "core/ui/formatos.h"

#include "core/conexion.h"

#include <QLocale>

namespace vrd {

QString FormatoFechaHora(const QDateTime &momento)
{
    return momento.isValid() ? TextoFecha(momento.date()) + QLatin1Char(' ') + TextoHora(momento.time()) : QString();
}

QString FormatoFechaGuiones(const QDate &fecha)
{
    return fecha.isValid() ? QLocale::c().toString(fecha, QStringLiteral("dd-MM-yyyy")) : QString();
}

QString TextoStr(qint64 numero)
{
    return numero >= 0 ? QLatin1Char(' ') + QString::number(numero) : QString::number(numero);
}

QString FormatoNumero(double valor, int decimales, QChar separador)
{
    QString t = QString::number(valor, 'f', decimales);
    if (separador != QLatin1Char('.'))
        t.replace(QLatin1Char('.'), separador);
    return t;
}

bool LeerNumero(const QString &texto, double *valor, QChar separador)
{
    QString t = texto.trimmed();
    // With a comma as separator "1.5" is refused, while "1,5" becomes "1.5" for the conversion
    // below.
    if (t.isEmpty() || (separador != QLatin1Char('.') && t.contains(QLatin1Char('.'))))
        return false;
    if (separador != QLatin1Char('.'))
        t.replace(separador, QLatin1Char('.'));
    QLocale c = QLocale::c();
    // Without this option the C locale could take a comma as grouping and read "1,234" as 1234.
    // When reading fails, *valor keeps what it had.
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double v = c.toDouble(t, &ok);
    if (ok && valor)
        *valor = v;
    return ok;
}

} // namespace vrd
