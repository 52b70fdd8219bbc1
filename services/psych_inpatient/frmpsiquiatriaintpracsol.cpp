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

void frmPsiquiatriaIntPracSol::Cargado()
{
    EditorPracticasSolicitadas::Cargado();
    const TraspasoInternacionPsi t = TraspasoPsiDe(this);
    FilaSolicitada fila;
    fila.tipo = t.clave.value(0).toInt();
    fila.codigo = t.clave.value(1).toString();
    fila.dia = t.clave.value(2).toDateTime().date();
    fila.profesional = t.clave.value(3).toInt();
    fila.derivacion = t.clave.value(4).toString();
    fila.prestador = t.clave.value(5).toString();
    fila.cantidad = t.solicitada.TxtCantidad;
    AbrirSolicitadaEnEstadia(*this, t.ventana.data(), t, fila);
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
        condicion += QStringLiteral(" AND ni_codpresta = ?");
        parametros << codPrestaFila;
    }
    return condicion;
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
