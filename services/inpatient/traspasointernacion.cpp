/*
 * Turns an editor enumerator into its fixed name string through one stateless switch.
 */
#include "services/inpatient/traspasointernacion.h"

namespace vrd {

QString NombreEditorInternacion(EditorInternacion editor)
{
    switch (editor) {
    case EditorInternacion::Diagnosticos: return QStringLiteral("frmPrestacionesIntDiagnosticos");
    case EditorInternacion::DiasEstadia: return QStringLiteral("frmPrestacionesIntDiasEstadia");
    case EditorInternacion::PracticaRealizada: return QStringLiteral("frmPrestacionesIntPracReal");
    case EditorInternacion::PracticaSolicitada: return QStringLiteral("frmPrestacionesIntPracSol");
    }
    // Reached only by a value outside the four enumerators, such as a cast integer; the result is
    // then a null QString.
    return QString();
}

} // namespace vrd
