/*
 * Walks the open windows and stops at the first that implements ControlesEgresoPsi, skipping null
 * entries in the list it returns.
 */
#include "core/ui/egresopsi.h"

#include "core/ui/ventanamdi.h"

#include <QWidget>

namespace vrd {

void HabilitarEgresoPsi()
{
    for (VentanaMdi *v : VentanasAbiertas()) {
        if (auto *estadia = dynamic_cast<ControlesEgresoPsi *>(v)) {
            for (QWidget *control : estadia->ControlesDeEgreso())
                if (control)
                    control->setEnabled(true);
            return;
        }
    }
}

} // namespace vrd
