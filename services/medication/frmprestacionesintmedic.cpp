/*
 * Hands the Internacion settings to the shared editor base and adds one button of its own, whose
 * click leads to the search form.
 */
#include "services/medication/frmprestacionesintmedic.h"

#include "core/ui/errorventana.h"
#include "services/medication/frmmedicamentosbusqueda.h"
#include "services/shared/armadocontroles.h"

#include <QPushButton>

namespace vrd {

frmPrestacionesIntMedic::frmPrestacionesIntMedic() : EditorMedicacion(AjustesDe(VarianteMedicacion::Internacion))
{
    CmdBuscar = BotonArmado(QStringLiteral("Busqueda"), QStringLiteral("CmdBuscar"), this);
    CmdBuscar->setVisible(false);
    connect(CmdBuscar, &QPushButton::clicked, this, [this] { CmdBuscar_Click(); });
}

void frmPrestacionesIntMedic::CmdBuscar_Click()
{
    PasoVentana(
        this,
        [] {
            // Requested inside the step rather than captured, so the search form is not asked for
            // before a click.
            auto &b = Formulario<frmMedicamentosBusqueda>();
            if (b.Cargar())
                b.Show();
        },
        NombreObjeto);
}

} // namespace vrd
