#pragma once
// The account policy: the one row of POLITICAS_CUENTAS that every workstation
// and every user share. Its twelve values follow the key in this column order;
// the editor writes them as a row value list, each value followed by "¤"
// (the policy of the editor's design is 1¤0¤1¤0¤1¤0¤1¤0¤1¤0¤0¤0¤).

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

    std::array<std::optional<qint32>, kCantidad> valores{};

    // The column of a value.
    static const char *Columna(Campo campo);

    // The row value list: the twelve values (an empty one written as 0), each followed by "¤".
    QString ListaValores() const;
};

} // namespace vrd
