/*
 * Tests what an import file's bytes and texts hold: whether they are UTF-8, where a control
 * character stands, whether a text is blank. The UTF-8 test is a small state machine shared by the
 * in-memory and whole-file checks; its state outlives each piece, so a sequence split between two
 * reads is still followed.
 */
#include "exchange/common/textoarchivo.h"

#include <QFile>
#include <QFileInfo>

namespace vrd {

namespace {

// Walks UTF-8 sequences across pieces of a file.
struct LectorUtf8 {
    int pendientes = 0; // continuation bytes still expected
    bool multibyte = false;
    bool invalido = false;

    void Leer(QByteArrayView bytes)
    {
        for (const char ch : bytes) {
            if (invalido)
                return;
            const auto b = static_cast<unsigned char>(ch);
            if (pendientes > 0) {
                // Continuation bytes have the form 10xxxxxx. The windows-1252 bytes of "ÉR", C9
                // 52, fail here: C9 asks for one continuation, but 52 masks to 40. The UTF-8 "É",
                // C3 89, passes.
                if ((b & 0xC0) != 0x80) {
                    invalido = true;
                    return;
                }
                if (--pendientes == 0)
                    multibyte = true;
                continue;
            }
            if (b < 0x80)
                continue;
            // Lead bytes of two, three and four bytes; C0, C1 and F5..FF never lead.
            if (b >= 0xC2 && b <= 0xDF)
                pendientes = 1;
            else if (b >= 0xE0 && b <= 0xEF)
                pendientes = 2;
            else if (b >= 0xF0 && b <= 0xF4)
                pendientes = 3;
            else
                invalido = true;
        }
    }
    // Plain ASCII gives false, since it reads the same in both encodings. Pending bytes are not
    // looked at, so a sequence cut at the end does not count against the text.
    bool EsUtf8() const { return multibyte && !invalido; }
};

} // namespace

bool TextoEnUtf8(QByteArrayView bytes)
{
    LectorUtf8 l;
    l.Leer(bytes);
    return l.EsUtf8();
}

bool ArchivoEnUtf8(const QString &ruta)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    LectorUtf8 l;
    char buf[1 << 16];
    for (;;) {
        const qint64 n = f.read(buf, sizeof buf);
        if (n <= 0)
            break;
        l.Leer(QByteArrayView(buf, n));
        // One malformed sequence settles the answer, so the rest of the file need not be read.
        if (l.invalido)
            return false;
    }
    return l.EsUtf8();
}

QString MensajeArchivoNoWindows1252(const QString &ruta)
{
    return QStringLiteral("El archivo %1 no está en windows-1252: está guardado en UTF-8 y sus letras acentuadas "
                          "se leerían mal. Guárdelo en windows-1252 (ANSI) y vuelva a importarlo. "
                          "No se importó nada.")
        .arg(QFileInfo(ruta).fileName());
}

qsizetype PrimerControl(QStringView texto)
{
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const char16_t c = texto.at(i).unicode();
        if (c < 0x20 || (c >= 0x7F && c <= 0x9F))
            return i;
    }
    return -1;
}

QString NombreControl(QChar c)
{
    if (c.unicode() == 0)
        return QStringLiteral("NUL (código 0)");
    return QStringLiteral("código %1").arg(c.unicode());
}

bool EnBlanco(QStringView texto)
{
    for (const QChar c : texto)
        if (!c.isSpace())
            return false;
    return true;
}

} // namespace vrd
