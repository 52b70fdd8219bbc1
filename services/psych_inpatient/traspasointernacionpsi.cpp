#include "services/psych_inpatient/traspasointernacionpsi.h"

#include "core/ui/ventanamdi.h"
#include "services/psych_inpatient/frmpsiquiatriainternacionabm.h"
#include "services/shared/abrireditor.h"

namespace vrd {

namespace {
const char kPropiedad[] = "traspasoInternacionPsi";

TraspasoInternacionPsi &Ultimo()
{
    static TraspasoInternacionPsi t;
    return t;
}
} // namespace

QString NombreEditorInternacionPsi(EditorInternacionPsi editor)
{
    switch (editor) {
    case EditorInternacionPsi::Diagnosticos:
        return QStringLiteral("frmPsiquiatriaIntDiagnosticos");
    case EditorInternacionPsi::PracticaRealizada:
        return QStringLiteral("frmPsiquiatriaIntPracReal");
    case EditorInternacionPsi::PracticaSolicitada:
        return QStringLiteral("frmPsiquiatriaIntPracSol");
    }
    return QString();
}

TraspasoInternacionPsi TraspasoPsiDe(const VentanaMdi *editor)
{
    if (!editor)
        return {};
    return editor->property(kPropiedad).value<TraspasoInternacionPsi>();
}

bool AbrirEditorInternacionPsi(const TraspasoInternacionPsi &traspaso)
{
    Ultimo() = traspaso;
    return AbrirEditorRegistrado(NombreEditorInternacionPsi(traspaso.editor), kPropiedad, QVariant::fromValue(traspaso),
                                 traspaso.ventana.data());
}

TraspasoInternacionPsi UltimoTraspasoInternacionPsi()
{
    return Ultimo();
}

void OlvidarUltimoTraspasoInternacionPsi()
{
    Ultimo() = TraspasoInternacionPsi{};
}

} // namespace vrd
