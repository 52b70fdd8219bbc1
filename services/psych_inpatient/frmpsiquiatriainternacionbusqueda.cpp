/*
 * Configures the shared stay search for psychiatric stays and carries the chosen one into the stay
 * window. ConfigBusquedaInternacionPsi describes the query and its columns, and the constructor
 * adds captions and behaviour. CargarInternacion then copies the stored stay into the window, and
 * PrepararEntrega sets which controls are usable for editing, consulting or deleting. The loading
 * step enables the tab buttons, so the restrictions of PrepararEntrega hold only if they are
 * applied after it.
 */
#include "services/psych_inpatient/frmpsiquiatriainternacionbusqueda.h"

#include "core/conexion.h"
#include "core/config.h"
#include "core/pasarela.h"
#include "core/ui/cajamascara.h"
#include "core/ui/combo.h"
#include "security/funciones.h"

#include <QPushButton>

namespace vrd {

namespace {
const QString kNombre = QStringLiteral("frmPsiquiatriaInternacionBusqueda");
} // namespace

ConfigBusqueda ConfigBusquedaInternacionPsi()
{
    ConfigBusqueda c = ConfigBusquedaEstadia(QStringLiteral("INTERNACIONPSI"), kNombre);
    // Titles, widths and selected fields go by position: eleven titles, eleven widths and twelve
    // fields, the first being the key, which has no title. A new column needs an entry at the same
    // place in all three.
    c.titulos = QStringLiteral("Fecha Ingreso, Fecha Egreso,Modalidad de Prestacion, Nro. Orden,Beneficio,Parentesco,"
                               "Sexo,Fec. Nacimiento,Apellido y Nombre,Tipo Doc.,Nro. Documento");
    c.anchos = QStringLiteral("1000,1000,1900,800,1300,1000,500,1000,1500,800,1300");
    // A left join, so a stay without a modality is still listed; its missing name becomes empty
    // text in the fields below.
    c.otrasTablas =
        QStringLiteral("LEFT JOIN MODALIDAD_PRESTACION AS MP ON I.id_modalidad_presta = MP.id_modalidad_presta");
    // A stay still open has no discharge date, and ifnull turns that into empty text; a stored
    // date comes back as day/month/year text.
    c.campos = QStringLiteral(
        "I.c_INTERNACION, I.F_FECHA_INGRESO, ifnull(DATE_FORMAT(I.F_FECHA_EGRESO,'%d/%m/%Y'),'') AS f_egreso, "
        "ifnull(MP.vch_nombre,'') AS modalidad, ifnull(I.n_nro_orden,'') AS n_nro_orden, I.id_beneficio, "
        "I.id_parentesco, PE.sexo, PE.fecha_nacimiento, PE.apellido_nombre, PE.id_tipo_documento, PE.nro_documento");
    // By benefit number when one is typed, in the order of the point of
    // care's benefit index (kinship, then the key, as the index holds them):
    // a prefix that nearly every benefit shares then reads a page's rows,
    // not every stay of the point of care sorted.
    c.recorridosPorCriterio = {{QStringLiteral("I.id_beneficio"),
                                {{QStringLiteral("I.id_beneficio")},
                                 {QStringLiteral("I.id_parentesco")},
                                 {QStringLiteral("I.c_internacion")}}}};
    c.formato.campoActivo = QString();
    c.indices = {QStringLiteral("INTERNACIONPSI AS I"),
                 QStringLiteral("ix_intpsi_busqueda"),
                 {{QStringLiteral("I.id_beneficio"), QStringLiteral("ix_intpsi_prestador_beneficio")},
                  {QStringLiteral("I.id_parentesco"), QStringLiteral("ix_intpsi_parentesco")},
                  {QStringLiteral("I.f_fecha_egreso"), QStringLiteral("ix_intpsi_egreso"), true}},
                 QStringLiteral("ix_intpsi_prestador_beneficio")};
    c.indices.lista = QStringLiteral("ix_intpsi_lista");
    return c;
}

// The named settings must keep the order in which their struct declares them, or this does not
// compile; those not named keep their defaults. The titles and widths for the empty grid have ten
// entries each, one less than the search result, and must also match each other.
frmPsiquiatriaInternacionBusqueda::frmPsiquiatriaInternacionBusqueda()
    : BusquedaInternacionPsi({
          .nombre = kNombre,
          .funcion = funcion::PsiquiatriaInternacion,
          .titulo = QStringLiteral("Búsqueda Psiquiatría Internación"),
          .busqueda = ConfigBusquedaInternacionPsi(),
          .largoParentesco = 2,
          .rotuloTipoDoc = QStringLiteral("Tipo Doc:"),
          .rotuloNroDoc = QStringLiteral("Nro. Doc:"),
          .conBotonLimpiar = true,
          .tagConsultar = QString(),
          .eliminarDeshabilitadoAlCrear = true,
          .anchoTwips = 10110,
          .altoTwips = 6000,
          .anchoNombreTwips = 4620,
          .cerrarLimpia = false,
          .permisosPrimero = true,
          // Before any search the grid shows the stay columns without the modality.
          .titulosVacios = QStringLiteral("Fecha Ingreso, Fecha Egreso,Nro. Orden,Beneficio,Parentesco,Sexo,"
                                          "Fec. Nacimiento,Apellido y Nombre,Tipo Doc.,Nro. Documento"),
          .anchosVacios = QStringLiteral("1000,1000,800,1000,1000,500,1000,1500,800,1200"),
          .cantidad = QStringLiteral("Cantidad de Psiquiatrias Internacion: "),
          .cantidadVacia = QStringLiteral("Cantidad de Psiquiatrias Internacion:"),
          .criteriosRecortados = true,
          .coincidenciaBeneficio = CriterioBusqueda::Comienzo,
          .buscarHabilitaEdicion = false,
      })
{
}

bool frmPsiquiatriaInternacionBusqueda::CargarInternacion(frmPsiquiatriaInternacionABM &f, qint64 internacion)
{
    // The lists are loaded before the stay is read because the selections further down can only
    // pick entries that are already there.
    if (!f.ConstruirComboMprestacion() || !f.ConstruirComboTipoDoc() || !f.ConstruirComboTipoEgreso() ||
        !f.ConstruirComboTipoInternacion())
        return false;
    EstadiaLeida e;
    if (!LeerEstadiaPara(e, f, QStringLiteral("INTERNACIONPSI"), kNombre, internacion))
        return false;
    // The key is set only after the stay has been read, so a failed reading leaves the window's
    // former key, and before the grids, which show the details of this stay.
    f.intCodInternacion = internacion;
    // CmdCopiarPR is missing on purpose from this list: ConstruirGrilla sets it by the rows it
    // finds. CmdCopiarM is enabled here, but this comes before the grids so that their row count
    // has the last word.
    for (QPushButton *b : {f.cmdNuevoDiagnosticos, f.cmdNuevoPracReal, f.cmdNuevoPracSol, f.cmdEditarDiagnosticos,
                           f.cmdEditarPracReal, f.cmdEditarPracSol, f.cmdEliminarDiagnosticos, f.cmdEliminarPracReal,
                           f.cmdEliminarSol, f.cmdNuevoMed, f.cmdEditarMed, f.cmdEliminarMed, f.CmdCopiarM})
        b->setEnabled(true);
    f.ConstruirGrillaDiagnostico();
    f.ConstruirGrillaPracticaR();
    f.ConstruirGrillaPracticaS();
    f.ConstruirGrillaMonodrogas();

    // Every control from the stored rows: nothing of a stay shown before stays.
    e.Fecha(f.txtFecIngreso, "f_fecha_ingreso");
    e.Fecha(f.txtFecEgreso, "f_fecha_egreso");
    f.txtNroOrden->setText(e.texto("n_nro_orden"));
    CopiarAfiliadoEstadia(f, e, true);
    f.txtHistCli->setText(e.texto("n_nro_historia_clinica"));
    f.txtHoraEgr->setText(e.Hora("d_hora_egreso"));
    f.txtHoraIng->setText(e.Hora("d_hora_ingreso"));
    f.txtCUIT->setText(e.texto("CUIT_PROF_DERIVANTE"));
    // Cleared first, so an empty stored value, or one the list does not hold, does not leave the
    // choice of the previous stay in place. The combos below follow the same pattern.
    f.cboHosp->setListIndex(-1);
    if (!e.v("d_hospitalizado_por").IsNull())
        ElegirTexto(f.cboHosp, e.texto("d_hospitalizado_por"));
    f.cboTipoInt->setListIndex(-1);
    ElegirDato(f.cboTipoInt, e.v("id_tipo_internacion"));
    f.cboMotEgreso->setListIndex(-1);
    ElegirDato(f.cboMotEgreso, e.v("id_tipo_egreso"));
    // The modality last: its reaction applies to the order number just written.
    f.cboModPrestacion->setListIndex(-1);
    ElegirDato(f.cboModPrestacion, e.v("id_modalidad_presta"));
    // Called directly to bring the order number into line: a stored 123 stays visible under "Por
    // orden de Prestacion" and is emptied and hidden under any other modality.
    f.cboModPrestacion_Cambio();
    return true;
}

void frmPsiquiatriaInternacionBusqueda::PrepararEntrega(frmPsiquiatriaInternacionABM &f, Entrega como)
{
    switch (como) {
    case Entrega::Editar:
        // Enables the entries in general, so the beneficiary's fields are locked after it; in the
        // reverse order they could become editable again.
        f.ActivarControles();
        f.cmdAceptar->setEnabled(true);
        f.CmdNuevo->setEnabled(false);
        for (QWidget *w : std::initializer_list<QWidget *>{f.cboBeneficio, f.TxtParentesco, f.cboSexo, f.TxtFechaAlt,
                                                           f.txtNroDoc, f.CboApeNom, f.cboTipoDoc, f.ImageFechaAfi})
            w->setEnabled(false);
        break;
    case Entrega::Consultar:
        f.DesactivarControles();
        f.cmdAceptar->setEnabled(false);
        f.CmdNuevo->setEnabled(true);
        f.CmdEliminar->setEnabled(false);
        // Takes back the tab buttons that CargarInternacion enabled, so the details can be looked
        // at but not changed from here.
        f.DesactivarBotonosDeSolapas();
        break;
    case Entrega::Eliminar:
        f.DesactivarBotonosDeSolapas();
        f.DesactivarControles();
        // Set after DesactivarControles so that the accept button ends up enabled whatever that
        // call did; it is the one control this mode switches on.
        f.cmdAceptar->setEnabled(true);
        break;
    }
}

} // namespace vrd
