/*
 * Builds the requested-practices editor with the psychiatric outpatient configuration; its
 * behaviour comes from EditorPracticasSolicitadas.
 */
#include "services/psych_outpatient/frmpsiquiatriaambpracsol.h"

#include "services/psych_outpatient/editorespsiambulatorio.h"

namespace vrd {

frmPsiquiatriaAmbPracSol::frmPsiquiatriaAmbPracSol()
    : EditorPracticasSolicitadas(ConfigEditorSolicitadasPsiAmbulatorio())
{
}

} // namespace vrd
