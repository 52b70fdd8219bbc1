#pragma once
// The date boxes of the stay and episode searches come in two kinds: plain
// boxes that only the calendar writes (CajaTexto), and masked boxes the clerk
// types into (CajaMascara). These overloads let one search body serve both.
// Either kind is the clerk's from the keyboard: Tab stops in the box and F4
// (or Alt+Down) there opens its calendar (BotonDeCampo).

#include "core/ui/cajamascara.h"
#include "core/ui/cajatexto.h"
#include "core/ui/disposicion.h"
#include "core/ui/medidas.h"
#include "core/ui/servicios.h"
#include "services/shared/armadocontroles.h"
#include "services/shared/busquedaservicio.h"

#include <initializer_list>
#include <type_traits>

namespace vrd {

// A new date box of the kind: a masked one as the service windows build it,
// or a plain one that only the calendar writes, as wide as muestra plus the
// button margin. The plain one is locked, not disabled: it takes no typing,
// but the focus and the keys that open its calendar.
template <class CajaFecha>
CajaFecha *NuevaCajaFechaBusqueda(const QString &nombre, QWidget *padre, const QString &muestra)
{
    if constexpr (std::is_same_v<CajaFecha, CajaMascara>) {
        return CajaFechaArmada(nombre, padre);
    } else {
        CajaTexto *c = CajaArmada(nombre, 10, padre);
        c->setLocked(true);
        AnchoSegunMuestra(c, muestra, Px(120));
        return c;
    }
}

inline void LimpiarFecha(CajaTexto *caja)
{
    caja->setText(QString());
}

inline void LimpiarFecha(CajaMascara *caja)
{
    caja->Limpiar();
}

// The calendar beside a date box.
inline void ElegirFechaBusqueda(CajaTexto *caja)
{
    ElegirFechaCaja(caja);
}

inline void ElegirFechaBusqueda(CajaMascara *caja)
{
    ElegirFechaEn(caja);
}

// Typed dates are checked before a search (see FechasValidas); the
// calendar's are always valid. Missing boxes are passed over.
inline bool FechasBusquedaValidas(std::initializer_list<CajaTexto *>)
{
    return true;
}

inline bool FechasBusquedaValidas(std::initializer_list<CajaMascara *> cajas)
{
    for (CajaMascara *caja : cajas)
        if (caja && !FechasValidas({caja}))
            return false;
    return true;
}

} // namespace vrd
