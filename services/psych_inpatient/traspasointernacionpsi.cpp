#include "services/psych_inpatient/traspasointernacionpsi.h"

#include "core/ui/registro.h"
#include "core/ui/ventanamdi.h"
#include "services/psych_inpatient/frmpsiquiatriainternacionabm.h"

#include <QCoreApplication>
#include <QEvent>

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
    const QString nombre = NombreEditorInternacionPsi(traspaso.editor);
    if (!VentanaRegistrada(nombre))
        return false;
    VentanaMdi *editor = VentanaPorNombre(nombre);
    if (!editor)
        return false;
    // An editor open on another row starts again from this hand-over.
    if (editor->Cargada()) {
        editor->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        editor = VentanaPorNombre(nombre);
        if (!editor)
            return false;
    }
    editor->setProperty(kPropiedad, QVariant::fromValue(traspaso));
    return editor->Show(traspaso.ventana.data());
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
