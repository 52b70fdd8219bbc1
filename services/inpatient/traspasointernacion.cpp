#include "services/inpatient/traspasointernacion.h"

#include "core/ui/ventanamdi.h"
#include "services/inpatient/frmprestacionesinternacionabm.h"
#include "services/shared/abrireditor.h"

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
    case EditorInternacion::Diagnosticos:
        return QStringLiteral("frmPrestacionesIntDiagnosticos");
    case EditorInternacion::DiasEstadia:
        return QStringLiteral("frmPrestacionesIntDiasEstadia");
    case EditorInternacion::PracticaRealizada:
        return QStringLiteral("frmPrestacionesIntPracReal");
    case EditorInternacion::PracticaSolicitada:
        return QStringLiteral("frmPrestacionesIntPracSol");
    }
    return QString();
}

TraspasoInternacion TraspasoDe(const VentanaMdi *editor)
{
    if (!editor)
        return {};
    return editor->property(kPropiedad).value<TraspasoInternacion>();
}

bool AbrirEditorInternacion(const TraspasoInternacion &traspaso)
{
    Ultimo() = traspaso;
    return AbrirEditorRegistrado(NombreEditorInternacion(traspaso.editor), kPropiedad, QVariant::fromValue(traspaso),
                                 traspaso.ventana.data());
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
