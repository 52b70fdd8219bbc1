/*
 * Carries the prestation type of the edited row beside the key that the base editor handles, so
 * that the row can be found again before and after it is written. Recibir keeps the type, both
 * condition builders append it to the base's text and parameters, and the callback from
 * EditarFilaEscrita moves it on after a save. A type of 0 leaves the base conditions as they are.
 */
#include "services/psych_inpatient/frmpsiquiatriaintpracsol.h"

#include "core/conexion.h"
#include "core/ui/cajamascara.h"
#include "core/ui/cajatexto.h"
#include "core/ui/combo.h"
#include "core/ui/egresopsi.h"
#include "core/valores.h"
#include "services/psych_inpatient/editoresinternacionpsi.h"
#include "services/psych_inpatient/frmpsiquiatriainternacionabm.h"
#include "services/stay/editoresestadia.h"

#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace vrd {

frmPsiquiatriaIntPracSol::frmPsiquiatriaIntPracSol()
    : EditorPracticasSolicitadas(ConfigEditorSolicitadasInternacionPsi())
{
}

void frmPsiquiatriaIntPracSol::Recibir(const QString &accion, const FilaSolicitada &fila)
{
    EditorPracticasSolicitadas::Recibir(accion, fila);
    if (accion != QLatin1String("Editar"))
        return;
    codPrestaFila = fila.tipo;
    AbrirEnSuPractica(par, fila.codigo, codPrestaFila);
}

QString frmPsiquiatriaIntPracSol::CondicionFilaEditada(QVariantList &parametros) const
{
    // The stored key holds the prestation type too: a twin of the same code
    // and day under another type is another row.
    QString condicion = EditorPracticasSolicitadas::CondicionFilaEditada(parametros);
    if (codPrestaFila != 0) {
        // The placeholder goes at the end of the text, so its value must go at the end of
        // parametros too.
        condicion += QStringLiteral(" AND ni_codpresta = ?");
        parametros << codPrestaFila;
    }
    return condicion;
}

QString frmPsiquiatriaIntPracSol::CondicionFilaEscrita(QVariantList &parametros) const
{
    QString condicion = EditorPracticasSolicitadas::CondicionFilaEscrita(parametros);
    if (codPrestaFila != 0) {
        condicion += QStringLiteral(" AND ni_codpresta = ?");
        // Uses the type now chosen, not the stored one: a row changed from type 3 to type 5 is
        // found under 5.
        parametros << IdElegido();
    }
    return condicion;
}

std::function<void(EditorDetalle &)> frmPsiquiatriaIntPracSol::EditarFilaEscrita()
{
    // The base callback and the chosen type are captured by value now. The cast requires the
    // editor it later receives to be of this class.
    return [editar = EditorPracticasSolicitadas::EditarFilaEscrita(), tipo = IdElegido()](EditorDetalle &editor) {
        editar(editor);
        auto &e = static_cast<frmPsiquiatriaIntPracSol &>(editor);
        if (e.codPrestaFila != 0)
            e.codPrestaFila = tipo;
    };
}

void frmPsiquiatriaIntPracSol::TrasGuardar()
{
    EditorPracticasSolicitadas::TrasGuardar();
    HabilitarEgresoPsi();
}

void frmPsiquiatriaIntPracSol::AlDescargar()
{
    EditorPracticasSolicitadas::AlDescargar();
    DevolverAInternacionPsi(this, EditorInternacionPsi::PracticaSolicitada);
}

} // namespace vrd
