/*
 * Reads a file line by line and knows the byte place where the next line starts. QIODevice cuts at
 * LF; what it returns is cut again at each lone CR, and those pieces are served before the file is
 * read further.
 */
#include "exchange/common/lectorlineas.h"

#include <QIODevice>

namespace vrd {

LectorLineas::LectorLineas(QIODevice &archivo) : m_archivo(archivo)
{
    m_finLeido = m_siguiente = m_archivo.pos();
}

bool LectorLineas::Siguiente(QString &linea)
{
    QByteArray bytes;
    if (!m_piezas.isEmpty()) {
        bytes = m_piezas.takeFirst().bytes;
    } else {
        const qint64 inicio = m_archivo.pos();
        bytes = m_archivo.readLine();
        // An empty line still brings its LF, so no bytes at all at the end means there is nothing
        // left.
        if (bytes.isEmpty() && m_archivo.atEnd())
            return false;
        m_finLeido = m_archivo.pos();
        if (bytes.endsWith('\n'))
            bytes.chop(1);
        if (bytes.endsWith('\r'))
            bytes.chop(1);
        // A lone CR ends a line as CR LF and LF do (the line count agrees).
        if (bytes.contains('\r')) {
            qint64 lugar = inicio;
            for (const QByteArray &parte : bytes.split('\r')) {
                m_piezas.append({parte, lugar});
                // The extra 1 is the CR that split removed: "ab\rcd" read at 100 gives places 100
                // and 103.
                lugar += parte.size() + 1;
            }
            bytes = m_piezas.takeFirst().bytes;
        }
    }
    m_siguiente = m_piezas.isEmpty() ? m_finLeido : m_piezas.constFirst().inicio;
    ++m_leidas;
    linea = m_ansi.decode(bytes);
    return true;
}

void LectorLineas::Volver(const Marca &marca)
{
    // Waiting pieces belong to the place being left and would otherwise be served first.
    m_piezas.clear();
    m_archivo.seek(marca.posicion);
    m_finLeido = m_siguiente = marca.posicion;
    m_leidas = marca.leidas;
}

} // namespace vrd
