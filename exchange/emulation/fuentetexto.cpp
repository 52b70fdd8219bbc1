#include "exchange/emulation/fuentetexto.h"

#include <QStringDecoder>

#include <array>

namespace vrd {

namespace {
// Big enough for a few thousand lines at a time, small beside the files.
constexpr qint64 kPieza = qint64(1) << 18;

// The character of each windows-1252 byte, as the decoder gives it.
const std::array<QChar, 256> &Caracteres()
{
    static const std::array<QChar, 256> tabla = [] {
        std::array<QChar, 256> t{};
        for (int b = 0; b < 256; ++b) {
            QStringDecoder ansi("windows-1252");
            const char byte = char(b);
            const QString c = ansi.decode(QByteArrayView(&byte, 1));
            t[b] = c.isEmpty() ? QChar(0xFFFD) : c.at(0);
        }
        return t;
    }();
    return tabla;
}
} // namespace

FuenteTexto::FuenteTexto(const QString &texto) : m_pieza(texto), m_tamano(texto.size())
{
}

FuenteTexto::FuenteTexto(const QString &ruta, bool *ok) : m_archivo(std::make_unique<QFile>(ruta))
{
    const bool abierto = m_archivo->open(QIODevice::ReadOnly);
    if (ok)
        *ok = abierto;
    m_tamano = abierto ? m_archivo->size() : 0;
}

QChar FuenteTexto::Traer(qint64 i)
{
    if (!m_archivo || i < 0 || i >= m_tamano)
        return QChar();
    // A little before i too: the readers look back to a line's start now and then.
    m_base = qMax<qint64>(0, i - kPieza / 8);
    const qint64 n = qMin(kPieza, m_tamano - m_base);
    QByteArray bytes(n, Qt::Uninitialized);
    if (!m_archivo->seek(m_base) || m_archivo->read(bytes.data(), n) != n)
        bytes.clear();
    const auto &tabla = Caracteres();
    m_pieza.resize(bytes.size());
    QChar *destino = m_pieza.data();
    for (const char b : std::as_const(bytes))
        *destino++ = tabla[static_cast<unsigned char>(b)];
    const qint64 d = i - m_base;
    return d < m_pieza.size() ? m_pieza.at(d) : QChar();
}

QString FuenteTexto::mid(qint64 desde, qint64 cantidad)
{
    desde = qMax<qint64>(0, desde);
    cantidad = qMin(cantidad, m_tamano - desde);
    if (cantidad <= 0)
        return QString();
    if (desde >= m_base && desde + cantidad <= m_base + m_pieza.size())
        return m_pieza.mid(desde - m_base, cantidad);
    QString r;
    r.reserve(cantidad);
    for (qint64 k = desde; k < desde + cantidad; ++k)
        r += at(k);
    return r;
}

qint64 FuenteTexto::indexOf(QChar c, qint64 desde)
{
    for (qint64 k = qMax<qint64>(0, desde); k < m_tamano;) {
        if (k < m_base || k >= m_base + m_pieza.size())
            at(k);
        if (k < m_base || k >= m_base + m_pieza.size())
            return -1; // the file cannot be read there
        const qsizetype p = m_pieza.indexOf(c, k - m_base);
        if (p >= 0)
            return m_base + p;
        k = m_base + m_pieza.size();
    }
    return -1;
}

} // namespace vrd
