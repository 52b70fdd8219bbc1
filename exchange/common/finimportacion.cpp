#include "exchange/common/finimportacion.h"

#include "core/mensajes.h"

#include <QRegularExpression>

#include <iterator>

namespace vrd {

void LineasNoGrabadas::Anotar(qint64 linea, qint64 hasta)
{
    if (linea < 1)
        return;
    if (hasta < linea)
        hasta = linea;
    // The runs that touch [linea, hasta] or are next to it become one.
    auto it = m_tramos.upperBound(linea);
    if (it != m_tramos.begin()) {
        auto antes = std::prev(it);
        if (antes.value() >= linea - 1)
            it = antes;
    }
    qint64 desde = linea;
    while (it != m_tramos.end() && it.key() <= hasta + 1) {
        desde = qMin(desde, it.key());
        hasta = qMax(hasta, it.value());
        m_cantidad -= it.value() - it.key() + 1;
        it = m_tramos.erase(it);
    }
    m_tramos.insert(desde, hasta);
    m_cantidad += hasta - desde + 1;
}

bool LineasNoGrabadas::AnotarEntrada(const QString &texto)
{
    static const QRegularExpression inicio(QStringLiteral("^Lineas? (\\d+)(?: a (\\d+))?: "));
    const QRegularExpressionMatch m = inicio.match(texto);
    if (!m.hasMatch())
        return false;
    Anotar(m.captured(1).toLongLong(), m.captured(2).toLongLong());
    return true;
}

void LineasNoGrabadas::Limpiar()
{
    m_tramos.clear();
    m_cantidad = 0;
}

QString TextoNoGrabadas(qint64 cantidad)
{
    return cantidad == 1 ? QStringLiteral("1 linea del archivo no se grabo")
                         : QStringLiteral("%1 lineas del archivo no se grabaron").arg(cantidad);
}

void AvisarFinImportacion(qint64 noGrabadas, const QString &fin, const QString &conLog, const QString &correcto)
{
    if (noGrabadas > 0)
        MsgBox(fin + QStringLiteral(", pero ") + TextoNoGrabadas(noGrabadas) + conLog, vbExclamation);
    else
        MsgBox(correcto.isEmpty() ? fin + conLog : correcto, vbInformation);
}

} // namespace vrd
