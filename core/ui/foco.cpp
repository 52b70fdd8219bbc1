/*
 * Tells a field left by the user from one that loses the focus with its window. RetenerCampo notes
 * the field in a property of its window, one per window, and RetomarCampo reads that note when the
 * focus comes back.
 */
#include "core/ui/foco.h"

#include "core/ui/ventanamdi.h"

namespace vrd::detalle {

namespace {
const char *const kRetenido = "vrdCampoRetenido";

// Where the held field is noted: its child window, or its top-level window.
QWidget *VentanaDelCampo(const QWidget *campo)
{
    for (QWidget *w = const_cast<QWidget *>(campo); w; w = w->parentWidget())
        if (qobject_cast<VentanaMdi *>(w) || w->isWindow())
            return w;
    return nullptr;
}
} // namespace

bool CampoUtilizable(const QWidget *campo)
{
    for (const QWidget *w = campo; w; w = w->parentWidget())
        if (auto *v = qobject_cast<const VentanaMdi *>(w); v && v->Cerrada())
            return false;
    return campo->isVisible() && campo->isEnabled();
}

void RetenerCampo(QWidget *campo)
{
    if (QWidget *ventana = VentanaDelCampo(campo))
        ventana->setProperty(kRetenido, QVariant::fromValue(static_cast<QObject *>(campo)));
}

bool RetomarCampo(QWidget *campo)
{
    QWidget *ventana = VentanaDelCampo(campo);
    if (!ventana)
        return false;
    const QVariant retenido = ventana->property(kRetenido);
    if (!retenido.isValid())
        return false;
    // Cleared before comparing, so a focus that lands on another field also drops the note and the
    // held field reports its next entry normally.
    ventana->setProperty(kRetenido, QVariant());
    return retenido.value<QObject *>() == campo;
}

} // namespace vrd::detalle
