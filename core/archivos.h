#pragma once
// File routines of the imports and the export: log entries, the file test,
// line counts and the keyed line scrambling. Paths may use "\" or "/" and may
// differ in letter case from the files on disk. Files are windows-1252.

#include <QByteArray>
#include <QString>
#include <QStringEncoder>

namespace vrd {

// Appends "[" titulo "]" and the text, each as a line ended by CR LF, to the
// file (created when missing) and closes it. An empty path writes nothing. A
// file that cannot be written raises ErrorVrd: 76 the folder does not exist, 75
// no access, 61 the disk is full, 70 it is write-protected, 57 the device
// failed while writing.
void EscribirLog(const QString &ruta, const QString &titulo, const QString &texto);

// True when at least one file or folder matches the path; its last part may
// hold the wildcards "*" and "?" (letter case ignored).
bool ExisteArchivo(const QString &ruta);

// The number of lines of a text file: CR LF, CR and LF each end a line, a last
// line without a break counts, a break at the very end adds none, an empty file
// has 0. 0 when the file cannot be read.
qint32 ContarLineas(const QString &ruta);
// The same count, letting the window events run while it counts so that a
// long count keeps the window responsive.
qint32 ContarLineasTexto(const QString &ruta);

// The keyed scrambling of an export line: each character's windows-1252 code
// XOR one decimal digit of the key's codes (in windows-1252, written one after
// another), as two upper-case hexadecimal digits; the digits are used in turn
// from the first one again on every call. The key is the caller's; an empty key
// raises ErrorVrd 5 unless the text is empty too.
QString EncriptarTexto(const QString &texto, const QString &clave);

// The same scrambling with the key and the windows-1252 encoder prepared once,
// for a run that scrambles every line with one key (the export).
class MezcladorLineas {
public:
    explicit MezcladorLineas(const QString &clave);
    // EncriptarTexto(texto, clave), character for character.
    QString Encriptar(const QString &texto);
    // The scrambled line as the export file holds it: quote, hex, quote, CR LF.
    QByteArray Linea(const QString &plana);

private:
    void Mezclar(char *destino); // m_bytes as hex
    QByteArray m_digitos;
    QStringEncoder m_ansi;
    QByteArray m_bytes;
};

} // namespace vrd
