/*
 * Judges whether an item can be deleted, either by trying the delete and rolling it back or by
 * looking for rows in a list of tables, and walks the same kind of list to deactivate dependent
 * rows. The setters only store texts; each list operation splits them anew and pairs table,
 * condition and values by position. A refusal found here leaves its reason in m_mensajeError,
 * which every operation clears first. The two checks share one connection, opened on first need
 * and kept; the cascade works through the caller's gateway instead.
 */
#include "core/borradologico.h"

namespace vrd {

namespace {
const char *const kRelacionados =
    "El ítem seleccionado no puede ser eliminado ya que tiene registros relacionados en otra tabla.";
const char *const kNoCoinciden =
    "No coinciden las cantidad de tablas con la cantidad de condiciones aplicadas a las mismas.";

// Empty parts are kept so that positions still match: "A||B" gives three parts. An empty text
// gives no parts, where split would give one empty part.
QStringList Separar(const QString &lista)
{
    if (lista.isEmpty())
        return {};
    return lista.split(QLatin1Char('|'), Qt::KeepEmptyParts);
}
} // namespace

BorradoLogico::BorradoLogico()
    : NombreObjeto(QStringLiteral("BorradoLogico.cls")), m_conexion(std::make_unique<Conexion>())
{
}

BorradoLogico::~BorradoLogico() = default;

// An open connection is reused as it is, so a string set later counts only once the connection is
// closed.
void BorradoLogico::AbrirSiHaceFalta()
{
    if (m_conexion->State() != Conexion::adStateOpen)
        m_conexion->Open(m_cadena);
}

bool BorradoLogico::Reintentar(const ErrorVrd &error)
{
    // Here an answer to end the program only leaves the operation.
    return ManejarError(error.numero, error.descripcion, NombreObjeto) == kReintentar;
}

bool BorradoLogico::SepararListas(bool conCampos)
{
    m_listaTablas = Separar(m_tablas);
    m_listaCondiciones = Separar(m_condiciones);
    m_listaCampos = conCampos ? Separar(m_campos) : QStringList();
    // Three tables with two conditions are refused here, so the loops can index the lists by the
    // table's position. Empty lists agree at 0 and pass.
    if (m_listaTablas.size() != m_listaCondiciones.size() ||
        (conCampos && m_listaTablas.size() != m_listaCampos.size())) {
        m_mensajeError = QString::fromUtf8(kNoCoinciden);
        return false;
    }
    return true;
}

bool BorradoLogico::VerificarCO()
{
    m_mensajeError.clear();
    for (;;) {
        try {
            AbrirSiHaceFalta();
            Transaccion t(*m_conexion); // never committed: a failed delete is rolled back too
            m_conexion->Ejecutar(QStringLiteral("Delete from ") + m_tablaCO + QStringLiteral(" where ") + m_condicionCO,
                                 m_parametrosCO);
            m_conexion->RollbackTrans(); // the delete never stays
            return true;
        } catch (const ErrorVrd &error) {
            // This error number is taken as the database's refusal and is final; other failures go
            // to Reintentar, and a yes starts again with a new transaction.
            if (error.numero == nroerror::ErrorSentencia) {
                m_mensajeError = QString::fromUtf8(kRelacionados);
                return false;
            }
            if (!Reintentar(error))
                return false;
        }
    }
}

bool BorradoLogico::VerificarCBL()
{
    m_mensajeError.clear();
    if (!SepararListas(true))
        return false;
    // Opened ahead of the table loop, so that a retry there repeats one query and not the tables
    // already checked.
    for (;;) {
        try {
            AbrirSiHaceFalta();
            break;
        } catch (const ErrorVrd &error) {
            if (!Reintentar(error))
                return false;
        }
    }
    for (qsizetype i = 0; i < m_listaTablas.size(); ++i) {
        const QString sql = QStringLiteral("SELECT ") + m_listaCampos[i] + QStringLiteral(" from ") + m_listaTablas[i] +
                            QStringLiteral(" where ") + m_listaCondiciones[i];
        for (;;) {
            try {
                // value(i) gives an empty list when no values were set for this condition;
                // indexing would go out of range.
                const RecordsetPtr rs = m_conexion->Execute(sql, m_parametros.value(i));
                if (rs->RecordCount() > 0) {
                    m_mensajeError = QString::fromUtf8(kRelacionados);
                    return false;
                }
                break;
            } catch (const ErrorVrd &error) {
                if (!Reintentar(error))
                    return false;
            }
        }
    }
    return true;
}

// With tables A|B|C and a failure at B, A is already done and C is not touched; undoing A is up to
// the caller's transaction. The message stays empty then, unlike on a count mismatch.
bool BorradoLogico::EliminarCascadaCon(const Eliminador &eliminar)
{
    m_mensajeError.clear();
    if (!SepararListas(false))
        return false;
    for (qsizetype i = 0; i < m_listaTablas.size(); ++i)
        if (!eliminar(m_listaTablas[i], m_listaCondiciones[i], m_parametros.value(i)))
            return false;
    return true;
}

} // namespace vrd
