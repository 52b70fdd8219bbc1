#pragma once
// The settings of the psychiatric stay's three detail editors
// (frmPsiquiatriaIntDiagnosticos, frmPsiquiatriaIntPracReal,
// frmPsiquiatriaIntPracSol) on the shared editors, and the steps the three
// share.

#include "services/editors/editordiagnosticos.h"
#include "services/editors/editorrealizadas.h"
#include "services/editors/editorsolicitadas.h"
#include "services/psych_inpatient/traspasointernacionpsi.h"

namespace vrd {

class ParCodigo;

ConfigDiagnosticos ConfigEditorDiagnosticosInternacionPsi();
ConfigRealizadas ConfigEditorRealizadasInternacionPsi();
ConfigSolicitadas ConfigEditorSolicitadasInternacionPsi();

// Every way of closing an editor: the discharge controls back, then the
// window's own steps for that editor.
void DevolverAInternacionPsi(const EditorDetalle *editor, EditorInternacionPsi cual);

// The practice searches offer type-1 practices only: an edited row of another
// type would be shown (and rewritten) as its type-1 twin, or refused as not
// picked. The pair opens on the row's own practice instead, both key halves;
// another search offers the usual ones.
void AbrirEnSuPractica(ParCodigo *par, const QString &codigo, qint32 tipo);

} // namespace vrd
