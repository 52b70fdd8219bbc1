#pragma once
// The round trips each transaction spends holding a key-lock row, over a
// relay, read from what the program's connections register: from the
// request that takes the first key row to the COMMIT (or ROLLBACK), both
// counted. Only while medir is set. The tests and the benches count with it.

#include "core/conexion.h"
#include "tests/support/relevo.h"

#include <QList>

namespace vrd::prueba {

class IdasBajoClave {
public:
    explicit IdasBajoClave(const Relevo &relevo) : m_relevo(relevo)
    {
        Conexion::FijarTrazaDelPrograma([this](const QString &texto) { Anotar(texto); });
    }
    ~IdasBajoClave() { Conexion::FijarTrazaDelPrograma({}); }
    IdasBajoClave(const IdasBajoClave &) = delete;
    IdasBajoClave &operator=(const IdasBajoClave &) = delete;

    bool medir = false;
    // One entry per transaction that took a key row while measured.
    QList<qint64> porTransaccion;
    // Their mean; 0 with none.
    double Media() const
    {
        qint64 total = 0;
        for (const qint64 idas : porTransaccion)
            total += idas;
        return porTransaccion.isEmpty() ? 0 : double(total) / double(porTransaccion.size());
    }

private:
    void Anotar(const QString &texto)
    {
        if (!medir)
            return;
        if (texto == QLatin1String("BEGIN")) {
            m_desde = -1; // a transaction that ended unseen (its connection lost) counts nothing
        } else if (texto == QLatin1String("COMMIT") || texto == QLatin1String("ROLLBACK")) {
            if (m_desde >= 0)
                porTransaccion << qint64(m_relevo.IdasYVueltas()) - m_desde + 1;
            m_desde = -1;
        } else if (m_desde < 0 && texto.contains(QLatin1String("CLAVES_BLOQUEO"), Qt::CaseInsensitive)) {
            m_desde = qint64(m_relevo.IdasYVueltas());
        }
    }
    const Relevo &m_relevo;
    qint64 m_desde = -1;
};

} // namespace vrd::prueba
