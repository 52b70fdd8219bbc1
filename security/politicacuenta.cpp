/*
 * Reads the shared account policy and a user's password state into plain structs, and prepares the
 * update that stores a new password. The policy's column names, select list, row reading and value
 * list all run over the order of the Campo enum, which ties them together. The functions work on
 * the caller's gateway and overwrite its table, condition and result, so an earlier result must be
 * used before the next call.
 */
#include "security/politicacuenta.h"

#include "core/filasguardadas.h"
#include "core/ui/reloj.h"
#include "core/valores.h"

#include <QStringList>

namespace vrd {

namespace {

const QString kTablaUsuarios = QStringLiteral("USUARIOSVORDANES");

// Keeps NULL apart from a stored 0, a difference that Numero and ListaValores later drop.
std::optional<qint32> Opcional(const Valor &v)
{
    if (v.IsNull())
        return std::nullopt;
    return qint32(v.Entero());
}

} // namespace

// Indexed by Campo, so the names must stay in the enum's order; campo must be below kCantidad.
const char *PoliticaCuenta::Columna(Campo campo)
{
    static const char *const kColumnas[kCantidad] = {
        "ni_clavenuncavence",  "ni_vencecantdias",     "ni_cambioinmediato",   "ni_cambiocantdias",
        "ni_claveenblanco",    "ni_almenoscantcaract", "ni_nohistoriaclave",   "ni_recordarcantclaves",
        "ni_nobloquearcuenta", "ni_bloqueardespuesde", "ni_bloqueopermanente", "ni_bloqueocantmin"};
    return kColumnas[campo];
}

QString PoliticaCuenta::ListaColumnas()
{
    QStringList columnas{QStringLiteral("ni_codpoliticacuenta")};
    for (int c = 0; c < kCantidad; ++c)
        columnas << QLatin1String(Columna(Campo(c)));
    return columnas.join(QStringLiteral(", "));
}

PoliticaCuenta PoliticaCuenta::DeFila(const Recordset &fila)
{
    PoliticaCuenta p;
    if (fila.Eof())
        return p;
    p.codigo = qint32(fila.Fields(0).Entero());
    // Column 0 is the key, so value c sits in column c + 1: AlMenosCantCaract, number 5 in the
    // enum, comes from Fields(6).
    for (int c = 0; c < kCantidad; ++c)
        p.valores[c] = Opcional(fila.Fields(c + 1));
    return p;
}

// The key is left out, and a value read as NULL goes out as "0".
QVariantList PoliticaCuenta::ListaValores() const
{
    QVariantList lista;
    for (int c = 0; c < kCantidad; ++c)
        lista << QString::number(valores[c].value_or(0));
    return lista;
}

qint64 ClaveUsuario::DiasHasta(const QDate &fechaServidor, qint64 dias) const
{
    // The first known date wins: last change, then creation, then today. With dias at 30, a change
    // 28 days before the server's date gives 2 and one 33 days before gives -3.
    const QDate base = cambio.isValid() ? cambio : alta.isValid() ? alta : Hoy();
    return fechaServidor.daysTo(base.addDays(dias));
}

// A user without a row is a success with hayFila false and every other member at its default, so
// callers must test hayFila. On a failed read *clave keeps its old content.
bool LeerClaveUsuario(UsuarioTevan &u, qint32 codigoUsuario, ClaveUsuario *clave)
{
    if (!Seleccionar(u, kTablaUsuarios,
                     QStringLiteral("ni_debecambiarpass, ni_novencepass, ni_nocambiarpass, da_fechacambiopass,"
                                    " da_fechaalta"),
                     QStringLiteral("ni_codusuario = ?"), {codigoUsuario}))
        return false;
    *clave = ClaveUsuario();
    const Recordset &fila = *u.regCampos;
    if (fila.Eof())
        return true;
    clave->hayFila = true;
    clave->debeCambiar = fila.Fields(0).Entero() == 1;
    clave->noVence = fila.Fields(1).Entero() == 1;
    clave->noCambiar = fila.Fields(2).Entero() == 1;
    clave->cambio = fila.Fields(3).Fecha();
    clave->alta = fila.Fields(4).Fecha();
    return true;
}

// True with an invalid date is possible, when no row came back; test isValid() before computing
// with it.
bool LeerFechaServidor(UsuarioTevan &u, QDate *fecha)
{
    if (!Seleccionar(u, QString(), FuncionFechaSql(), QString()))
        return false;
    *fecha = u.regCampos->Eof() ? QDate() : u.regCampos->Fields(0).Fecha();
    return true;
}

// The column list and order left by an earlier read on the same gateway are cleared, and the
// parameters are replaced so that they match the single question mark.
void ElegirUsuario(UsuarioTevan &u, qint32 codigoUsuario)
{
    u.strTabla = kTablaUsuarios;
    u.strCamposTabla.clear();
    u.strCondicion = QStringLiteral("ni_codusuario = ?");
    u.strOrden.clear();
    u.parametros = {codigoUsuario};
}

QString MensajeClaveLarga()
{
    return QStringLiteral("La clave de acceso no puede tener más de %1 caracteres.").arg(kLargoMaximoClave);
}

// The row must be chosen first, since the gateway may still point at another table or user from an
// earlier read.
bool GuardarContrasena(UsuarioTevan &u, qint32 codigoUsuario, const QString &nueva)
{
    ElegirUsuario(u, codigoUsuario);
    return u.ActualizarContrasena(nueva);
}

void ApartarIngresoDeLaRelectura()
{
    ApartarDeLaRelectura(QStringLiteral("USUARIOSVORDANES"),
                         {QStringLiteral("da_fechaprimerlog"), QStringLiteral("da_fechaultimolog"),
                          QStringLiteral("ni_cantlogs"), QStringLiteral("ni_conectado"), QStringLiteral("vch_nroip"),
                          QStringLiteral("ni_estado")});
}

} // namespace vrd
