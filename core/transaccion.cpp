#include "core/conexion.h"

namespace vrd {

// ---------------------------------------------------------------------------
// Transaccion

Transaccion::Transaccion(Conexion &conexion, Conexion::Aislamiento aislamiento) : m_conexion(conexion)
{
    m_conexion.BeginTrans(aislamiento);
}

Transaccion::Transaccion(Conexion &conexion, Conexion::Aislamiento aislamiento, const QString &escritura)
    : m_conexion(conexion)
{
    m_conexion.BeginTrans(aislamiento, escritura);
}

Transaccion::~Transaccion()
{
    if (m_hecha || !m_conexion.EnTransaccion())
        return;
    try {
        m_conexion.RollbackTrans();
    } catch (const ErrorVrd &) {
        // The connection is gone; the server has dropped the transaction with it.
    }
}

void Transaccion::Commit()
{
    m_conexion.CommitTrans();
    m_hecha = true;
}

} // namespace vrd
