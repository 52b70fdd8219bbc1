#pragma once
// What the bytes of an import file may hold. The files are windows-1252: a
// file saved in UTF-8 reads every accented letter as two characters ("PÃ‰REZ")
// and must be refused before anything is written; a control character inside
// a field (a NUL, a form feed) is no part of any value the formats carry.

#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace vrd {

// True when the bytes hold at least one multi-byte UTF-8 sequence and every
// byte above 127 belongs to a well-formed one (a sequence cut at the end of
// the bytes counts as well-formed, so a file can be tested piece by piece).
bool TextoEnUtf8(QByteArrayView bytes);

// The same test over a whole file, read piece by piece. False when the file
// cannot be read (the run's own read reports that).
bool ArchivoEnUtf8(const QString &ruta);

// The run's refusal of such a file (nothing was written).
QString MensajeArchivoNoWindows1252(const QString &ruta);

// The index of the first control character of a text (codes 0 to 31, 127 and
// 128 to 159, the tab among them), -1 when there is none. The last ones come
// from the bytes windows-1252 leaves without a letter (0x81, 0x8D, ...): the
// decoder passes them on as controls, which the server's collation then
// passes over, so a text holding one would look like another.
qsizetype PrimerControl(QStringView texto);

// True when the text holds nothing but blanks (any kind, the non-breaking
// one included), or nothing: a required value given so is missing.
bool EnBlanco(QStringView texto);

// How a log entry names a control character: "NUL (código 0)", "código 12".
QString NombreControl(QChar c);

} // namespace vrd
