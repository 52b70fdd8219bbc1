/*
 * Sets up the editor for practices requested during a stay. The configuration function names the
 * table and columns where the practice is searched, the stay's two date columns and the messages
 * for a date outside them; the constructor hands all this to the base class. On unload the base
 * class finishes first and the stay's window is then told which editor closed.
 */
#include "services/inpatient_details/frmprestacionesintpracsol.h"

#include "core/conexion.h"
#include "core/ui/cajamascara.h"
#include "core/ui/cajatexto.h"
#include "core/ui/combo.h"
#include "core/ui/servicios.h"

#include "services/inpatient/frmprestacionesinternacionabm.h"
#include "services/inpatient/traspasointernacion.h"
#include "services/stay/editoresestadia.h"
#include <QToolButton>

namespace vrd {

ConfigSolicitadas ConfigEditorSolicitadasInternacion()
{
    ConfigSolicitadas c;
    c.editor = ConfigEditorDeEstadia(QStringLiteral("INTERNACION"), QStringLiteral("frmPrestacionesIntPracSol"),
                                     QStringLiteral("Practicas Solicitadas en Internación"), 8205, 3975,
                                     QStringLiteral("REL_PRACTICASSOLICITADASXINTERNACION"));
    ConfigEditorDetalle &e = c.editor;
    e.mensajeSinElegir = QStringLiteral("Debe seleccionar el Código de la Práctica.");
    c.par.fuente.tablas = QStringLiteral("PRACTICA");
    c.par.fuente.campos = QStringLiteral("vch_codprestacion, vch_descripprestacion, ni_codpresta");
    c.par.fuente.columnaCodigo = QStringLiteral("vch_codprestacion");
    c.par.fuente.columnaDescripcion = QStringLiteral("vch_descripprestacion");
    // Only rows of type 1 are searched; medicines are type 2, as the text offered to the user
    // below says.
    c.par.fuente.condicion = QStringLiteral("ni_codpresta = 1");
    c.par.catalogo = {QStringLiteral("PRACTICA"),
                      QStringLiteral("vch_codprestacion"),
                      QStringLiteral("vch_descripprestacion"),
                      QStringLiteral("ni_codpresta"),
                      QString(),
                      {}};
    c.par.verificaDescripcion = false;
    c.par.codigoEnDescripcion = true;
    c.par.idDelCatalogo = false;
    c.par.eleccionTrasLlenar = -1;
    c.par.despliegue = ConfigParCodigo::Despliegue::Buscada;
    c.par.Oferta = [] {
        return OfertaCatalogo{QStringLiteral("las prácticas del nomenclador"),
                              QStringLiteral("Se ofrecen las prácticas (tipo 1) del catálogo, no los medicamentos "
                                             "(tipo 2).")};
    };
    c.fecha = ConfigSolicitadas::Fecha::DentroDelRegistro;
    // Entry first and discharge second: the message for a date before the stay goes with the first
    // column, the one for a date after it with the second.
    c.columnasFechasRegistro = QStringLiteral("f_fecha_ingreso, f_fecha_egreso");
    c.mensajeAntesDelRegistro =
        QStringLiteral("Debe completar la Fecha de la Práctica no Puede ser menor a la de Ingreso de la Internación.");
    c.mensajeDespuesDelRegistro =
        QStringLiteral("la Fecha de la Práctica no Puede ser mayor a la de Egreso de la Internación.");
    c.conProfesional = true;
    // Runs last, on a configuration whose fields are already set, so whatever it changes prevails
    // over the lines above.
    SolicitadaDeEstadia(c);
    return c;
}

frmPrestacionesIntPracSol::frmPrestacionesIntPracSol()
    : EditorPracticasSolicitadas(ConfigEditorSolicitadasInternacion())
{
}

void frmPrestacionesIntPracSol::AlDescargar()
{
    EditorPracticasSolicitadas::AlDescargar();
    // The window pointer can be null by now or hold another class; the cast then gives null and no
    // one is told.
    if (auto *v = qobject_cast<frmPrestacionesInternacionABM *>(registro.ventana.data()))
        v->AlCerrarEditor(EditorInternacion::PracticaSolicitada);
}

} // namespace vrd
