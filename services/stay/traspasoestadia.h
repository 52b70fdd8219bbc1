#pragma once
// What a stay window hands to the editors of its detail tabs, as the episode
// window does: the editor's own typed row, built once by the window, given
// through the editor's one hand-over (ReceptorDe::Recibir). The editors are
// registered by name (the hospitalisation's live in a library above its
// window); the window takes the one its kind names for a tab, links it to the
// stay (EnlazarEstadia: its key, dates, mode and grid builder) and to the
// list its row is chosen from, loads it, hands it the action and the row,
// and shows it with the window disabled behind it. The window runs every lookup a row needs before it opens
// anything: a failed lookup opens no editor and leaves the window enabled.
// Each editor calls its window's AlCerrarEditor when it closes, by whatever
// path.

#include "core/ui/ventanamdi.h"
#include "services/shared/grilladetalle.h"
#include "services/stay/abrireditor.h"
#include "services/stay/editoresestadia.h"
#include "services/stay/ventanaestadia.h"

namespace vrd {

// The grid an editor of tab p rebuilds after its saves.
inline bool (VentanaEstadia::*GrillaDeEditor(VentanaEstadia::Pestana p))()
{
    switch (p) {
    case VentanaEstadia::Diagnosticos: return &VentanaEstadia::ConstruirGrillaDiagnostico;
    case VentanaEstadia::PracRealizadas: return &VentanaEstadia::ConstruirGrillaPracticaR;
    case VentanaEstadia::PracSolicitadas: return &VentanaEstadia::ConstruirGrillaPracticaS;
    default: return &VentanaEstadia::ConstruirGrillaMonodrogas;
    }
}

// The detail editor registered as nombre, of class Editor, linked to the stay
// shown in ventana and to its tab p (the grid its saves rebuild, the list
// its row is chosen from), in mode accion, and loaded; nullptr when none of
// that name is registered or its load closed it.
template <class Editor>
Editor *CargarEditorEstadia(const QString &nombre, VentanaEstadia *ventana, VentanaEstadia::Pestana p,
                            const QString &accion)
{
    return dynamic_cast<Editor *>(CargarEditorRegistrado(nombre, ventana, [&](VentanaMdi &w) {
        auto *e = dynamic_cast<Editor *>(&w);
        if (!e)
            return false;
        EnlazarEstadia(e->registro, ventana, ventana->intCodInternacion, GrillaDeEditor(p));
        e->registro.lecturaLista = ventana->Detalle(p) ? ventana->Detalle(p)->Lectura() : 0;
        // The mode is the editor's own from its load on: a new row's lists
        // depend on it.
        e->strAccion = accion;
        return true;
    }));
}

template <class Fila>
bool VentanaEstadia::AbrirEditorCon(Pestana p, const QString &accion, const Fila &fila)
{
    auto *e = CargarEditorEstadia<EditorDetalleDe<Fila>>(NombreEditor(p), this, p, accion);
    if (!e)
        return false;
    e->Recibir(accion, fila);
    return e->Show(this);
}

} // namespace vrd
