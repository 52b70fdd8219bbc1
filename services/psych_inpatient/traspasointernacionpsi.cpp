/*
 * Maps each detail editor of the psychiatric stay to the form name it is registered under; a value
 * outside the enum gives a null QString.
 */
#include "services/psych_inpatient/traspasointernacionpsi.h"

namespace vrd {

QString NombreEditorInternacionPsi(EditorInternacionPsi editor)
{
    switch (editor) {
    case EditorInternacionPsi::Diagnosticos: return QStringLiteral("frmPsiquiatriaIntDiagnosticos");
    case EditorInternacionPsi::PracticaRealizada: return QStringLiteral("frmPsiquiatriaIntPracReal");
    case EditorInternacionPsi::PracticaSolicitada: return QStringLiteral("frmPsiquiatriaIntPracSol");
    }
    return QString();
}

} // namespace vrd
