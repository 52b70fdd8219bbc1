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
    ventana->setProperty(kRetenido, QVariant());
    return retenido.value<QObject *>() == campo;
}

} // namespace vrd::detalle

namespace vrd {

void PrimeroEnTabulacion(QWidget *ventana, QWidget *control)
{
    // Only the fields Tab can reach: a widget that hands its focus to a proxy
    // is passed over by Tab, its proxy is listed instead.
    QList<QWidget *> dentro, resto;
    for (QWidget *w = ventana->nextInFocusChain(); w && w != ventana; w = w->nextInFocusChain()) {
        if (!ventana->isAncestorOf(w) || !(w->focusPolicy() & Qt::TabFocus) || w->focusProxy())
            continue;
        (w == control || control->isAncestorOf(w) ? dentro : resto) << w;
    }
    const QList<QWidget *> orden = dentro + resto;
    for (qsizetype i = 1; i < orden.size(); ++i)
        QWidget::setTabOrder(orden[i - 1], orden[i]);
}

} // namespace vrd
