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

namespace vrd {

inline constexpr QChar kEscapeLike = QLatin1Char('!');

// The text with "%", "_" and the escape character escaped.
QString Literal(const QString &texto);

// Patterns for "begins with" and "holds anywhere".
QString PatronComienzo(const QString &texto);
QString PatronContiene(const QString &texto);

// columna + " like ? escape '!'".
QString CondicionLike(const QString &columna);

} // namespace vrd
