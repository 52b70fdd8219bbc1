#pragma once
// The program's fixed text forms, whatever the workstation's locale, besides
// those of core/conexion.h (TextoFecha "dd/mm/yyyy", TextoFechaSql, TextoHora
// "hh:mm", LeerFechaHora, LeerHora): date and time as the grids show it, dates
// with hyphens, the classic number-to-text form, and numbers with the decimal
// separator the caller names.

#include <QDate>
#include <QDateTime>
#include <QString>

namespace vrd {

QString FormatoFechaHora(const QDateTime &momento); // "05/03/2024 14:05": TextoFecha, a blank, TextoHora
QString FormatoFechaGuiones(const QDate &fecha);    // "05-03-2024"

// A whole number as the classic number-to-text conversion writes it: one blank
// in front of a number that is zero or positive (" 5"), the sign otherwise ("-5").
QString TextoStr(qint64 numero);

// A number with the given decimals and separator, without thousands grouping.
QString FormatoNumero(double valor, int decimales, QChar separador = QLatin1Char('.'));
// Reads a number written with the given separator (blanks around allowed, no grouping).
bool LeerNumero(const QString &texto, double *valor, QChar separador = QLatin1Char('.'));

} // namespace vrd
