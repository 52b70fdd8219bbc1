/*
 * Constructs the requested-practices editor by passing the visit's own settings to
 * EditorPracticasSolicitadas.
 */
#include "services/ambulatory/frmpracticassolicitadasabm.h"

#include "services/ambulatory/editoresambulatorio.h"

namespace vrd {

frmPracticasSolicitadasABM::frmPracticasSolicitadasABM()
    : EditorPracticasSolicitadas(ConfigEditorSolicitadasAmbulatorio())
{
}

} // namespace vrd
