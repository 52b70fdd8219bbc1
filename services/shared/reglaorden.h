#pragma once
// The order number a service given by order (modality code "2") must carry:
// one rule for every kind of record, checked before the record is stored.
// Every kind refuses "0" and nothing ("00" passes); they differ in whether
// blanks count as nothing and whether "0" is read before or after trimming.

#include <QString>
#include <QVariant>

namespace vrd {

enum class ReglaNroOrden {
    RecortadoCeroOVacio, // the visit: the trimmed text is "0" or nothing
    CeroOBlancos,        // the hospitalisation: exactly "0", or blanks only
    TextoCeroOVacio,     // the psychiatric episode and stay: exactly "0" or nothing
};

// True when the modality (its code, as text) asks for an order number that
// the text does not give.
bool FaltaNroOrden(const QVariant &modalidad, const QString &orden, ReglaNroOrden regla);

// The refusal of such a service, as every service window words it.
inline const QString &MensajeNroOrden()
{
    static const QString texto =
        QStringLiteral("Debe ingresar un Nro. de Orden mayor a Cero(0) para la prestacion Seleccionada ");
    return texto;
}

} // namespace vrd
