#pragma once
// The stay search of the psychiatric stay: the shared stay search with the
// psychiatric stay's statement, captions and hand-over; its dates are typed.

#include "services/psych_inpatient/frmpsiquiatriainternacionabm.h"
#include "services/stay/busquedaestadia.h"

namespace vrd {

// The stay search: key c_internacion, then the eleven columns; fixed values
// provider and point of care.
ConfigBusqueda ConfigBusquedaInternacionPsi();

using BusquedaInternacionPsi = BusquedaEstadia<frmPsiquiatriaInternacionABM, CajaMascara>;

class frmPsiquiatriaInternacionBusqueda : public BusquedaInternacionPsi {
    Q_OBJECT
public:
    frmPsiquiatriaInternacionBusqueda();

    // Fills the psychiatric stay window from the stay's stored rows; false
    // when the stay is no longer stored (nothing is copied).
    static bool CargarInternacion(frmPsiquiatriaInternacionABM &f, qint64 internacion);

protected:
    bool CargarRegistro(frmPsiquiatriaInternacionABM &f, qint64 internacion) override
    {
        return CargarInternacion(f, internacion);
    }
    void PrepararEntrega(frmPsiquiatriaInternacionABM &f, Entrega como) override;
};

} // namespace vrd
