/*
 * Constructs the performed-practices editor by passing the visit's settings to
 * EditorPracticasRealizadas.
 */
#include "services/ambulatory/frmpracticasrealizadasabm.h"

#include "services/ambulatory/editoresambulatorio.h"

namespace vrd {

frmPracticasRealizadasABM::frmPracticasRealizadasABM() : EditorPracticasRealizadas(ConfigEditorRealizadasAmbulatorio())
{
}

} // namespace vrd
