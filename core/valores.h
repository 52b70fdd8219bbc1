#pragma once
// Program-wide working values shared by every window: the installation profile,
// the signed-in user, the working network/provider/point of care and the
// answers of the shared pickers. They live for the whole run and are never
// saved. "0" and the empty text both mean "none" for the working codes; "_" in
// strPrestadorActual means a window asked for an assignment and counts as none.

#include <QDate>
#include <QString>

namespace vrd {

inline QString strPerfilInstalacion;
inline qint32 intCodUsuarioActual = 0;
inline QString strFuncionFechaSql;
inline QString strRedActual;
inline QString strPrestadorActual;
inline QString strBocaActual;
inline QString strRedTexto;
inline QString strPrestadorTexto;
inline QString strBocaTexto;
inline QString strTituloPrincipal;
inline bool blAfiliadoCompletado = false;

// True when the working code means "nothing assigned".
inline bool SinAsignar(const QString &codigo)
{
    const QString c = codigo.trimmed();
    return c.isEmpty() || c == QLatin1String("0") || c == QLatin1String("_");
}

// The SQL expression for the server's date: strFuncionFechaSql, which the
// sign-in sets, or curdate() before that.
inline QString FuncionFechaSql()
{
    return strFuncionFechaSql.isEmpty() ? QStringLiteral("curdate()") : strFuncionFechaSql;
}

// No working assignment: the three codes set to codigo ("" nothing loaded yet,
// "0" unassigned), the three display texts empty.
void FijarSinAsignacion(const QString &codigo);

// Back to the state at program start (tests and sign-out use it).
void ReiniciarValoresTrabajo();

} // namespace vrd
