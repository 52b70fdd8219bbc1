#include "services/psych_inpatient/frmpsiquiatriaintpracreal.h"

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

frmPsiquiatriaIntPracReal::frmPsiquiatriaIntPracReal()
    : EditorPracticasRealizadas(ConfigEditorRealizadasInternacionPsi())
{
    FechaDeEstadia(*this);
}

void frmPsiquiatriaIntPracReal::MostrarPractica(const QString &codigo)
{
    // The pair holds the row's own prestation type, not the first of its
    // code: looked up among the usual practices once, and by its own type
    // only where those do not hold it.
    par->MostrarCodigo(codigo, codPrestaFila);
    AbrirEnSuPractica(par, codigo, codPrestaFila);
}

void frmPsiquiatriaIntPracReal::TrasGuardar()
{
    EditorPracticasRealizadas::TrasGuardar();
    HabilitarEgresoPsi();
}

void frmPsiquiatriaIntPracReal::AlDescargar()
{
    EditorPracticasRealizadas::AlDescargar();
    DevolverAInternacionPsi(this, EditorInternacionPsi::PracticaRealizada);
}

} // namespace vrd
