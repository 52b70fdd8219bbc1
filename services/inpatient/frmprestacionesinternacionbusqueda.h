#pragma once
// The stay search of the hospitalisation: the shared stay search with the
// hospitalisation's statement, captions and hand-over.

#include "services/inpatient/frmprestacionesinternacionabm.h"
#include "services/stay/busquedaestadia.h"

namespace vrd {

// The stay search: key c_internacion, then the eleven columns; fixed values
// provider and point of care.
ConfigBusqueda ConfigBusquedaInternacion();

using BusquedaInternacion = BusquedaEstadia<frmPrestacionesInternacionABM, CajaTexto>;

class frmPrestacionesInternacionBusqueda : public BusquedaInternacion {
    Q_OBJECT
public:
    frmPrestacionesInternacionBusqueda();

    // Fills the hospitalisation window from the stay's stored rows; false when
    // the stay is no longer stored (nothing is copied).
    static bool CargarInternacion(frmPrestacionesInternacionABM &f, qint64 internacion);

protected:
    bool CargarRegistro(frmPrestacionesInternacionABM &f, qint64 internacion) override
    {
        return CargarInternacion(f, internacion);
    }
    void PrepararEntrega(frmPrestacionesInternacionABM &f, Entrega como) override;
};

} // namespace vrd
