#pragma once
// LIKE patterns that match what was typed, pasted or read literally. Every
// search writes its LIKE with the one escape character of the program:
//
//   p.strCondicion += " and " + CondicionLike("PE.apellido_nombre");   // "... like ? escape '!'"
//   p.parametros << PatronContiene(TxtApeNom->text());
//
// so "%", "_" and the escape character itself are plain characters, and quotes
// never reach the statement text (the pattern is a bound value).

#include <QString>
#include <QVariantList>

namespace vrd {

inline constexpr QChar kEscapeLike = QLatin1Char('!');

// The text with "%", "_" and the escape character escaped.
QString Literal(const QString &texto);

// Patterns for "begins with" and "holds anywhere".
QString PatronComienzo(const QString &texto);
QString PatronContiene(const QString &texto);

// columna + " like ? escape '!'".
QString CondicionLike(const QString &columna);

// "Begins with" on a whole-number column (a BIGINT): LIKE compares the
// number's decimal writing, which no index can seek. The same rows are the
// numbers in a few ranges, one per length the number may have: "2005" is
// 2005, 20050 to 20059, 200500 to 200599, ... up to the column's largest
// value; "0" is 0 alone; other digits led by a zero begin no number. The
// condition is "(columna BETWEEN ? AND ? OR ...)", its bounds appended to
// valores; "1 = 0" when no number begins so. Empty (nothing appended) when
// the text is not all digits: the caller keeps its LIKE.
QString CondicionComienzoNumero(const QString &columna, const QString &digitos, QVariantList *valores);

} // namespace vrd
