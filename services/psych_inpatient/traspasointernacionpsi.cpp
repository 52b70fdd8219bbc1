#include "services/psych_inpatient/traspasointernacionpsi.h"

#include "core/ui/ventanamdi.h"
#include "services/psych_inpatient/frmpsiquiatriainternacionabm.h"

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
    case EditorInternacionPsi::Diagnosticos: return QStringLiteral("frmPsiquiatriaIntDiagnosticos");
    case EditorInternacionPsi::PracticaRealizada: return QStringLiteral("frmPsiquiatriaIntPracReal");
    case EditorInternacionPsi::PracticaSolicitada: return QStringLiteral("frmPsiquiatriaIntPracSol");
    }
    return QString();
}

TraspasoInternacionPsi TraspasoPsiDe(const VentanaMdi *editor)
{
    return TraspasoGuardado<TraspasoInternacionPsi>(editor, kPropiedad);
}

bool AbrirEditorInternacionPsi(const TraspasoInternacionPsi &traspaso)
{
    return AbrirTraspaso(traspaso, NombreEditorInternacionPsi(traspaso.editor), kPropiedad, &Ultimo());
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
