#include "services/inpatient/traspasointernacion.h"

#include "core/ui/ventanamdi.h"
#include "services/inpatient/frmprestacionesinternacionabm.h"

namespace vrd {

namespace {
const char kPropiedad[] = "traspasoInternacion";

TraspasoInternacion &Ultimo()
{
    static TraspasoInternacion t;
    return t;
}
} // namespace

QString NombreEditorInternacion(EditorInternacion editor)
{
    switch (editor) {
    case EditorInternacion::Diagnosticos: return QStringLiteral("frmPrestacionesIntDiagnosticos");
    case EditorInternacion::DiasEstadia: return QStringLiteral("frmPrestacionesIntDiasEstadia");
    case EditorInternacion::PracticaRealizada: return QStringLiteral("frmPrestacionesIntPracReal");
    case EditorInternacion::PracticaSolicitada: return QStringLiteral("frmPrestacionesIntPracSol");
    }
    return QString();
}

TraspasoInternacion TraspasoDe(const VentanaMdi *editor)
{
    return TraspasoGuardado<TraspasoInternacion>(editor, kPropiedad);
}

bool AbrirEditorInternacion(const TraspasoInternacion &traspaso)
{
    return AbrirTraspaso(traspaso, NombreEditorInternacion(traspaso.editor), kPropiedad, &Ultimo());
}

TraspasoInternacion UltimoTraspasoInternacion()
{
    return Ultimo();
}

void OlvidarUltimoTraspasoInternacion()
{
    Ultimo() = TraspasoInternacion{};
}

} // namespace vrd
