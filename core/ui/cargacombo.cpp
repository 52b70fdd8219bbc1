/*
 * Both fillers share one loop over the recordset and differ only in the flag that clears the
 * combo. A row's number is converted before its item is added, so a row that fails leaves no item
 * without its number. The recordset is moved into the loop's function, so an early return or an
 * exception lets go of it too.
 */
#include "core/ui/cargacombo.h"

#include "core/ui/combo.h"

#include <cmath>
#include <limits>

namespace vrd {

namespace {
// The value as a whole number of 32 bits, rounded to the nearest (halves to even).
bool EnteroDeCampo(const Valor &valor, qint32 *resultado)
{
    if (valor.IsNull())
        return false;
    bool ok = false;
    double d = valor.variant().toDouble(&ok);
    if (!ok) {
        d = valor.Texto().trimmed().toDouble(&ok);
        if (!ok)
            return false;
    }
    // Rounded before the range check: 2.5 gives 2, 3.5 gives 4, and 2147483647.4 still fits.
    d = std::nearbyint(d);
    if (d < double(std::numeric_limits<qint32>::min()) || d > double(std::numeric_limits<qint32>::max()))
        return false;
    *resultado = qint32(d);
    return true;
}

void Llenar(RecordsetPtr &resultado, Combo *combo, bool limpiar)
{
    RecordsetPtr rs = std::move(resultado);
    resultado.reset();
    if (!rs || !combo || rs->Eof())
        return;
    if (limpiar)
        combo->Clear();
    try {
        const bool conCodigo = rs->FieldCount() == 3;
        for (; !rs->Eof(); rs->MoveNext()) {
            QString texto = rs->Fields(1).Texto().trimmed();
            if (conCodigo)
                texto += QStringLiteral(" _ ") + rs->Fields(2).Texto().trimmed();
            qint32 dato = 0;
            if (!EnteroDeCampo(rs->Fields(0), &dato))
                return;
            combo->AddItem(texto);
            // NewIndex is the position AddItem just used, so this must follow it directly.
            combo->setItemData(combo->NewIndex(), dato);
        }
    } catch (const ErrorVrd &) {
        // A row that cannot be read ends the fill without a report.
    }
}
} // namespace

void CargarCombo(RecordsetPtr &resultado, Combo *combo)
{
    Llenar(resultado, combo, true);
}

void AgregarCombo(RecordsetPtr &resultado, Combo *combo)
{
    Llenar(resultado, combo, false);
}

} // namespace vrd
