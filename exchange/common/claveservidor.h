#pragma once
// Keys of the client's caches as the server compares them: a cache that
// answers "found" or "not found" for a text must agree with what a query on
// the column would answer for the same text.
//
//   QHash<QString, QVariant> mapa;
//   mapa.insert(ClaveServidor(guardado), id);
//   mapa.value(ClaveServidor(leido));   // "á" finds "A", "ábc" finds "ABC"

#include <QString>

namespace vrd {

// The text folded as the columns' collation (accent- and case-insensitive,
// trailing blanks ignored) compares it: two texts the server takes as equal
// give the same key, and texts it tells apart give different keys. What it
// keeps apart that a plain accent fold would merge: "Ñ" and "N"; what it
// merges that a plain upper-casing keeps apart: "ß" and "SS", "Œ" and "OE",
// "ª" and "A", "²" and "2", a non-breaking blank and a blank; control
// characters other than tab and line ends count for nothing.
QString ClaveServidor(const QString &texto);

// A text as a query on a column of the type (tipodato) compares it: a
// number column reads a number's text by its value ("02", " 2" and "2" are
// one key), a text column as ClaveServidor folds it. A text that no number
// column can hold gives the empty key, which equals no stored value.
QString ClaveCodigo(const QString &texto, int tipo);

} // namespace vrd
