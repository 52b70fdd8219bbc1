#pragma once
// The visit search: the shared episode search with the ambulatory visit's
// statement, captions and hand-over.

#include "services/ambulatory/frmprestacionesambulatorioabm.h"
#include "services/episode/busquedaepisodio.h"

namespace vrd {

// The visit search: keys c_ambulatorio, id_beneficio, id_parentesco,
// id_persona and c_profesional, then one field per column; fixed values
// provider and point of care.
ConfigBusqueda ConfigBusquedaAmbulatorio();

using BusquedaAmbulatorio = BusquedaEpisodio<frmPrestacionesAmbulatorioABM, CajaTexto>;

class FrmPrestacionesAmbulatorioBusqueda : public BusquedaAmbulatorio {
    Q_OBJECT
public:
    FrmPrestacionesAmbulatorioBusqueda();

protected:
    QList<QPushButton *> BotonesDetalle(frmPrestacionesAmbulatorioABM &f, Entrega como) const override;
    void ArmarRegistro(frmPrestacionesAmbulatorioABM &f, Entrega como) override;
    void CopiarFila(frmPrestacionesAmbulatorioABM &f, int fila, Entrega como) override;
};

} // namespace vrd
