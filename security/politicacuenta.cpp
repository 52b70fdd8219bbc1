#include "security/politicacuenta.h"

#include "core/pasarela.h"

namespace vrd {

const char *PoliticaCuenta::Columna(Campo campo)
{
    static const char *const kColumnas[kCantidad] = {
        "ni_clavenuncavence", "ni_vencecantdias",      "ni_cambioinmediato",  "ni_cambiocantdias",
        "ni_claveenblanco",   "ni_almenoscantcaract",  "ni_nohistoriaclave",  "ni_recordarcantclaves",
        "ni_nobloquearcuenta", "ni_bloqueardespuesde", "ni_bloqueopermanente", "ni_bloqueocantmin"};
    return kColumnas[campo];
}

QString PoliticaCuenta::ListaValores() const
{
    QString lista;
    for (int c = 0; c < kCantidad; ++c)
        lista += QString::number(valores[c].value_or(0)) + kSeparador;
    return lista;
}

} // namespace vrd
