#pragma once
// The account policy and the password rules that the sign-in and the two
// password changes share.
//
// The policy is the one row of POLITICAS_CUENTAS that every workstation and
// every user share. Its twelve values follow the key in this column order; the
// editor writes them as a row value list (the policy of the editor's design is
// 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 0, 0).
//
// The reads and writes below run on the caller's gateway and connection, inside
// the caller's transaction; each answers false when its statement failed (the
// gateway has reported it).

#include "core/pasarela.h"

#include <QDate>
#include <QString>
#include <array>
#include <optional>

namespace vrd {

struct PoliticaCuenta {
    enum Campo {
        ClaveNuncaVence,    // 1 = passwords never expire
        VenceCantDias,      // days a password is valid
        CambioInmediato,    // 1 = a password may be changed again at once
        CambioCantDias,     // days before a password may be changed again
        ClaveEnBlanco,      // 1 = a blank password is allowed
        AlMenosCantCaract,  // minimum length
        NoHistoriaClave,    // 1 = no password history
        RecordarCantClaves, // earlier passwords remembered
        NoBloquearCuenta,   // 1 = failed attempts never lock
        BloquearDespuesDe,  // failed attempts that lock the account
        BloqueoPermanente,  // 1 = a lock lasts until an administrator unlocks
        BloqueoCantMin,     // minutes a lock lasts
        kCantidad
    };

    // The key of the row read; none when the table returned no row.
    std::optional<qint32> codigo;
    // The values; each empty when NULL or when there is no row.
    std::array<std::optional<qint32>, kCantidad> valores{};

    bool HayFila() const { return codigo.has_value(); }
    // A value as a number: 0 when it is empty.
    qint32 Numero(Campo campo) const { return valores[campo].value_or(0); }
    // Whether a flag holds 1 (an empty one does not).
    bool Marcada(Campo campo) const { return Numero(campo) == 1; }

    // The column of a value.
    static const char *Columna(Campo campo);
    // The select list of a read: the key, then the twelve values.
    static QString ListaColumnas();
    // The policy of a row read with ListaColumnas; with the rows at their end, no row.
    static PoliticaCuenta DeFila(const Recordset &fila);

    // The row value list: the twelve values (an empty one written as 0).
    QVariantList ListaValores() const;
};

// Reads the policy: the first row that the table returns.
template <class Pasarela>
bool LeerPoliticaCuenta(Pasarela &g, PoliticaCuenta *politica)
{
    if (!Seleccionar(g, QStringLiteral("POLITICAS_CUENTAS"), PoliticaCuenta::ListaColumnas(), QString()))
        return false;
    *politica = PoliticaCuenta::DeFila(*g.regCampos);
    return true;
}

// What the password rules read of one user's row of USUARIOSVORDANES.
struct ClaveUsuario {
    bool hayFila = false;
    bool debeCambiar = false; // ni_debecambiarpass is 1
    bool noVence = false;     // ni_novencepass is 1
    bool noCambiar = false;   // ni_nocambiarpass is 1
    QDate alta;               // da_fechaalta; invalid when NULL
    QDate cambio;             // da_fechacambiopass; invalid when NULL

    // The calendar days from the server's date to the day that comes `dias`
    // days after the last change (after the creation when the password was
    // never changed, after the workstation's today when neither is known);
    // negative when that day is past.
    qint64 DiasHasta(const QDate &fechaServidor, qint64 dias) const;
};

bool LeerClaveUsuario(UsuarioTevan &u, qint32 codigoUsuario, ClaveUsuario *clave);

// The server's date (invalid when the server returned no row).
bool LeerFechaServidor(UsuarioTevan &u, QDate *fecha);

// Points the gateway's one-row updates at a user's row.
void ElegirUsuario(UsuarioTevan &u, qint32 codigoUsuario);

// The longest password that can be set or typed anywhere: the sign-in box
// takes no more, so a longer one could never be used.
inline constexpr int kLargoMaximoClave = 30;
// The longest user name: what the user table's name column holds.
inline constexpr int kLargoMaximoUsuario = 20;
// The refusal of a longer one.
QString MensajeClaveLarga();

// Stores a user's new password with the server's date as the day of the
// change. The gateway stays pointed at the user's row.
bool GuardarContrasena(UsuarioTevan &u, qint32 codigoUsuario, const QString &nueva);

// Inside a save that writes an account's row: its sign-in state (dates and
// count of sign-ins, connection, address, state) is rewritten by every
// sign-in, and says nothing of what an administrator saved when such a save
// is found stored (core/filasguardadas.h). Declared by the saves that write
// it incidentally (an account's insert or edit, a password change), never by
// the unlock, whose record it is.
void ApartarIngresoDeLaRelectura();

} // namespace vrd
