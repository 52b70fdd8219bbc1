/*
 * Psychiatric variant of the shared diagnosis editor: each override runs the base step first and
 * then adds its own, so the base has already taken the row, finished its save step or unloaded
 * when the code here acts.
 */
#include "services/psych_inpatient/frmpsiquiatriaintdiagnosticos.h"

#include "core/ui/cajamascara.h"
#include "core/ui/cajatexto.h"
#include "core/ui/combo.h"
#include "core/ui/egresopsi.h"
#include "services/psych_inpatient/editoresinternacionpsi.h"
#include "services/psych_inpatient/frmpsiquiatriainternacionabm.h"
#include "services/stay/editoresestadia.h"

#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace vrd {

frmPsiquiatriaIntDiagnosticos::frmPsiquiatriaIntDiagnosticos()
    : EditorDiagnosticos(ConfigEditorDiagnosticosInternacionPsi())
{
}

void frmPsiquiatriaIntDiagnosticos::Recibir(const QString &accion, const FilaDiagnostico &fila)
{
    EditorDiagnosticos::Recibir(accion, fila);
    if (accion != QLatin1String("Editar"))
        return;
    // Only "Editar" gets this far; after any other action these controls stay as the base call
    // above left them.
    const bool habilitada = !fila.codigoFijo;
    for (QWidget *w : std::initializer_list<QWidget *>{cboCodigo, CboDescripcion, CmdBusca[0], CmdBusca[1], cmdAceptar})
        w->setEnabled(habilitada);
}

void frmPsiquiatriaIntDiagnosticos::TrasGuardar()
{
    EditorDiagnosticos::TrasGuardar();
    HabilitarEgresoPsi();
}

void frmPsiquiatriaIntDiagnosticos::AlDescargar()
{
    EditorDiagnosticos::AlDescargar();
    DevolverAInternacionPsi(this, EditorInternacionPsi::Diagnosticos);
}

} // namespace vrd
