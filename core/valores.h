#pragma once
// Program-wide working values shared by every window: the installation profile,
// the signed-in user, the working network/provider/point of care and the
// hand-over flag of the beneficiary list. They live for the whole run and are
// never saved. "0" and the empty text both mean "none" for the working codes;
// "_" in strPrestadorActual means a window asked for an assignment and counts
// as none.
//
// Everyone reads them through Valores(); they change only through FijarValor
// (and the helpers below built on it), so every writer can be found:
//
//   if (SinAsignar(Valores().strPrestadorActual)) ...
//   FijarValor(&ValoresTrabajo::strPrestadorActual, QStringLiteral("_"));

#include <QDate>
#include <QString>
#include <type_traits>
#include <utility>

namespace vrd {

struct ValoresTrabajo {
    // The session: set by the start-up and sign-in steps.
    QString strPerfilInstalacion;
    qint32 intCodUsuarioActual = 0;
    QString strFuncionFechaSql;
    QString strTituloPrincipal;
    // The working assignment: set by the assignment window and the stored
    // default; a window asking for one sets strPrestadorActual to "_".
    QString strRedActual;
    QString strPrestadorActual;
    QString strBocaActual;
    QString strRedTexto;
    QString strPrestadorTexto;
    QString strBocaTexto;
    // A beneficiary handed over from the beneficiary list is pending: the list
    // sets it, the transfer window's activation reads it, and the stay and
    // transfer windows' own steps clear it.
    bool blAfiliadoCompletado = false;
};

namespace detalle {
ValoresTrabajo &ValoresEnUso();
}

// The working values, for reading.
inline const ValoresTrabajo &Valores()
{
    return detalle::ValoresEnUso();
}

// The one way to change a working value:
//   FijarValor(&ValoresTrabajo::intCodUsuarioActual, codigo);
template <class T>
void FijarValor(T ValoresTrabajo::*campo, std::type_identity_t<T> valor)
{
    detalle::ValoresEnUso().*campo = std::move(valor);
}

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
    const QString &funcion = Valores().strFuncionFechaSql;
    return funcion.isEmpty() ? QStringLiteral("curdate()") : funcion;
}

// No working assignment: the three codes set to codigo ("" nothing loaded yet,
// "0" unassigned), the three display texts empty.
void FijarSinAsignacion(const QString &codigo);

// Back to the state at program start (tests and sign-out use it).
void ReiniciarValoresTrabajo();

} // namespace vrd
