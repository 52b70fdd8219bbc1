#pragma once
// The episode search of the psychiatric outpatient episode: the shared episode
// search with the episode's statement, captions and hand-over; its start and
// end dates are typed.

#include "services/episode/busquedaepisodio.h"
#include "services/psych_outpatient/frmpsiquiatriaambulatorioabm.h"

namespace vrd {

ConfigBusqueda ConfigBusquedaPsiAmbulatorio();

using BusquedaPsiAmbulatorio = BusquedaEpisodio<frmPsiquiatriaAmbulatorioABM, CajaMascara>;

class FrmPsiquiatriaAmbulatorioBusqueda : public BusquedaPsiAmbulatorio {
    Q_OBJECT
public:
    FrmPsiquiatriaAmbulatorioBusqueda();

protected:
    QList<QPushButton *> BotonesDetalle(frmPsiquiatriaAmbulatorioABM &f, Entrega como) const override;
    void ArmarRegistro(frmPsiquiatriaAmbulatorioABM &f, Entrega como) override;
    void CopiarFila(frmPsiquiatriaAmbulatorioABM &f, int fila, Entrega como) override;
};

} // namespace vrd
