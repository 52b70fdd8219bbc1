#pragma once
// A new diagnosis of a stored visit typed in its editor, as the clerk opens
// it from the visit's diagnoses grid: the code looked up, chosen from its
// list, and marked principal. Shared by the race tests and the round-trip
// bench.
//
// Header only: its users link the visits' library.

#include "core/ui/ventanamdi.h"
#include "services/ambulatory/frmdiagnosticosabm.h"
#include "services/ambulatory/frmprestacionesambulatorioabm.h"
#include "services/shared/parcodigo.h"

#include <QCoreApplication>
#include <QRadioButton>
#include <QString>

namespace vrd::prueba {

// The editor, null when it did not open; v already holds the visit's key.
inline frmDiagnosticosABM *DiagnosticoPrincipalNuevo(frmPrestacionesAmbulatorioABM &v, const QString &codigo)
{
    v.ConstruirGrillaDiagnostico();
    v.cmdNuevoDetalle_Click(0);
    QCoreApplication::processEvents();
    auto *e = FormularioExistente<frmDiagnosticosABM>();
    if (!e)
        return nullptr;
    e->par->cboCodigo()->setText(codigo);
    e->par->ArmarCombo(0);
    for (int k = 0; k < e->par->cboCodigo()->ListCount(); ++k)
        if (e->par->cboCodigo()->List(k) == codigo)
            e->par->cboCodigo()->setListIndex(k);
    e->OpPrincipal->setChecked(true);
    return e;
}

} // namespace vrd::prueba
