#include "exchange/imports/lectorpadron.h"

#include <QIODevice>

namespace vrd {

bool LectorPadron::Siguiente(QString &linea)
{
    QByteArray bytes;
    if (!m_piezas.isEmpty()) {
        bytes = m_piezas.takeFirst();
    } else {
        bytes = m_archivo.readLine();
        if (bytes.isEmpty() && m_archivo.atEnd())
            return false;
        if (bytes.endsWith('\n'))
            bytes.chop(1);
        if (bytes.endsWith('\r'))
            bytes.chop(1);
        // A lone CR ends a line as CR LF and LF do (the line count agrees).
        if (bytes.contains('\r')) {
            m_piezas = bytes.split('\r');
            bytes = m_piezas.takeFirst();
        }
    }
    ++m_leidas;
    linea = m_ansi.decode(bytes);
    return true;
}

} // namespace vrd
