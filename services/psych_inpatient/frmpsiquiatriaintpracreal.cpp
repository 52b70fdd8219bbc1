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

void frmPsiquiatriaIntPracReal::Cargado()
{
    const TraspasoInternacionPsi t = TraspasoPsiDe(this);
    EnlazarEstadia(registro, t.ventana.data(), t.internacion, &VentanaEstadia::ConstruirGrillaPracticaR);
    strAccion = t.modo;
    EditorPracticasRealizadas::Cargado();
    RecibirRealizada(*this, t);
}

void frmPsiquiatriaIntPracReal::Recibir(const QString &accion, const FilaRealizada &fila)
{
    EditorPracticasRealizadas::Recibir(accion, fila);
    if (accion != QLatin1String("Editar"))
        return;
    // The pair holds the row's own prestation type, not the first of its code.
    par->MostrarCodigo(fila.codigo, codPrestaFila);
    AbrirEnSuPractica(par, fila.codigo, codPrestaFila);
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
