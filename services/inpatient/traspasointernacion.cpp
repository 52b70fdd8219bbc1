#include "services/inpatient/traspasointernacion.h"

#include "core/ui/registro.h"
#include "core/ui/ventanamdi.h"
#include "services/inpatient/frmprestacionesinternacionabm.h"

#include <QCoreApplication>
#include <QEvent>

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
    const QString nombre = NombreEditorInternacion(traspaso.editor);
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

TraspasoInternacion UltimoTraspasoInternacion()
{
    return Ultimo();
}

void OlvidarUltimoTraspasoInternacion()
{
    Ultimo() = TraspasoInternacion{};
}

} // namespace vrd
