/*
 * Configures the search window for hospital stays and copies a stay picked there into the
 * hospitalisation window. The configuration adds this search's captions, fields and indexes to the
 * shared one, and the constructor passes it on. Loading reads the stored row, enables the detail
 * buttons, builds the grids and fills the boxes from that one reading. The hand-over then narrows
 * the buttons to the action asked for, so it only has its effect when it runs after the loading.
 */
#include "services/inpatient/frmprestacionesinternacionbusqueda.h"

#include "beneficiaries/afiliados.h"
#include "core/conexion.h"
#include "core/config.h"
#include "core/pasarela.h"
#include "core/ui/cajamascara.h"
#include "core/ui/combo.h"
#include "security/funciones.h"

#include <QPushButton>

namespace vrd {

namespace {
const QString kNombre = QStringLiteral("frmPrestacionesInternacionBusqueda");
} // namespace

ConfigBusqueda ConfigBusquedaInternacion()
{
    ConfigBusqueda c = ConfigBusquedaEstadia(QStringLiteral("INTERNACION"), kNombre);
    // Captions and widths are matched by position, eleven of each. The field list below has twelve
    // entries because it starts with the key, which has no caption; a new column needs an entry in
    // all three.
    c.titulos = QStringLiteral("Fecha Ingreso, Fecha Egreso,Nro. Orden,Beneficio,Parentesco,Sexo,Fec. Nacimiento,"
                               "Apellido y Nombre,Tipo Doc.,Nro. Documento,Activo");
    c.anchos = QStringLiteral("1000,1000,800,1000,1000,500,1000,1500,800,1200,800");
    // A stay without discharge or order number yields an empty text instead of NULL. The discharge
    // date leaves the query already formatted as day/month/year text.
    c.campos = QStringLiteral(
        "I.c_INTERNACION, I.F_FECHA_INGRESO, ifnull(DATE_FORMAT(I.F_FECHA_EGRESO,'%d/%m/%Y'),'') AS f_egreso, "
        "ifnull(I.n_nro_orden,'') AS n_nro_orden, I.id_beneficio, I.id_parentesco, PE.sexo, PE.fecha_nacimiento, "
        "PE.apellido_nombre, PE.id_tipo_documento, PE.nro_documento, I.n_activo");
    c.formato.campoActivo = QStringLiteral("n_activo");
    c.indices = {QStringLiteral("INTERNACION AS I"),
                 QStringLiteral("ix_internacion_busqueda"),
                 {{QStringLiteral("I.id_beneficio"), QStringLiteral("ix_internacion_beneficiario")},
                  {QStringLiteral("I.id_parentesco"), QStringLiteral("ix_internacion_parentesco")},
                  {QStringLiteral("I.f_fecha_egreso"), QStringLiteral("ix_internacion_egreso"), true}},
                 QStringLiteral("ix_internacion_prestador_beneficio")};
    c.indices.lista = QStringLiteral("ix_internacion_lista");
    return c;
}

// Designated initialisers must follow the order in which the members are declared, so a new option
// goes in at its member's place, not at the end.
frmPrestacionesInternacionBusqueda::frmPrestacionesInternacionBusqueda()
    : BusquedaInternacion({
          .nombre = kNombre,
          .funcion = funcion::PrestacionesInternacion,
          .titulo = QStringLiteral("Búsqueda de Prestaciones en Internación"),
          .busqueda = ConfigBusquedaInternacion(),
          .largoParentesco = 4,
          .anchoTwips = 10495,
          .altoTwips = 6810,
          .anchoNombreTwips = 3600,
          .cerrarLimpia = true,
          .cantidad = QStringLiteral("Cantidad de  Internaciones: "),
          .coincidenciaBeneficio = CriterioBusqueda::Contiene,
          .buscarHabilitaEdicion = true,
      })
{
}

bool frmPrestacionesInternacionBusqueda::CargarInternacion(frmPrestacionesInternacionABM &f, qint64 internacion)
{
    EstadiaLeida e;
    // A failed reading leaves before the snapshots, buttons and boxes below are touched.
    if (!LeerEstadiaPara(e, f, QStringLiteral("INTERNACION"), kNombre, internacion))
        return false;
    // Both snapshots come from the row that fills the boxes below, so a later comparison is made
    // against what the clerk was shown.
    f.leidoEgreso = e.Leido(ColumnasEgresoInternacion());
    f.leidoRecienNacido = e.Leido(ColumnasRecienNacidoInternacion());
    // Enabled whatever the action. PrepararEntrega turns these same buttons off for a
    // consultation, so a button added here belongs in its list too.
    for (QPushButton *b :
         {f.cmdNuevoDiagnosticos, f.cmdNuevoPracReal, f.cmdNuevoPracSol, f.cmdEditarDiagnosticos, f.cmdEditarPracReal,
          f.cmdEditarPracSol, f.cmdEliminarDiagnosticos, f.cmdEliminarPracReal, f.cmdEliminarSol, f.cmdNuevoMed,
          f.cmdEditarMed, f.cmdEliminarMed, f.CmdCopiarM, f.cmdNuevoDias, f.cmdEditarDias, f.cmdEliminarDias})
        b->setEnabled(true);
    f.cmdAceptarExtra->setEnabled(false);
    f.cmdEditarExtra->setEnabled(true);
    // The discharge is only displayed in this window; the stay-area editor is what records it.
    for (QWidget *w : std::initializer_list<QWidget *>{f.CmdBusca1, f.txtFecEgreso, f.txtHoraEgr, f.cboMotEgreso,
                                                       f.Image2, f.cboAutopsia})
        w->setEnabled(false);
    f.CmdCopiarPR->setEnabled(true);
    f.ConstruirGrillaDiagnostico();
    f.ConstruirGrillaPracticaR();
    f.ConstruirGrillaPracticaS();
    f.ConstruirGrillaMonodrogas();
    f.ConstruirGrillaDiasEstadia();
    DeshabilitarDatosAfiliado(&f);

    e.Fecha(f.txtFecIngreso, "f_fecha_ingreso");
    e.Fecha(f.txtFecEgreso, "f_fecha_egreso");
    CopiarAfiliadoEstadia(f, e, false);
    f.txtHijasMuFall->setText(e.texto("n_hijas_mujeres_muertas"));
    f.txtHijasMuVivas->setText(e.texto("n_hijas_mujeres_vivas"));
    f.txtHijosVaFall->setText(e.texto("n_hijos_varones_muertos"));
    f.txtHijosVarVivos->setText(e.texto("n_hijos_varones_vivos"));
    f.txtHistCli->setText(e.texto("n_nro_historia_clinica"));
    f.txtHoraEgr->setText(e.Hora("d_hora_egreso"));
    f.txtHoraIng->setText(e.Hora("d_hora_ingreso"));
    // "S" picks the first entry and any other stored value the second; NULL leaves the combo as it
    // was. ValoresInternacion writes back the first letter of the chosen text.
    if (!e.v("d_tipo_parto").IsNull())
        f.cboTipoParto->setListIndex(e.texto("d_tipo_parto").trimmed() == QLatin1String("S") ? 0 : 1);
    ElegirDato(f.cboModPrestacion, e.v("id_modalidad_presta"));
    // This column holds the text itself, not a code, so the entry is looked up by text.
    if (!e.v("d_hospitalizado_por").IsNull())
        ElegirTexto(f.cboHosp, e.texto("d_hospitalizado_por"));
    if (!e.v("m_autopsia").IsNull())
        f.cboAutopsia->setListIndex(e.v("m_autopsia").Entero() == 1 ? 0 : 1);
    ElegirDato(f.cboTipoInt, e.v("id_tipo_internacion"));
    ElegirDato(f.cboMotEgreso, e.v("id_tipo_egreso"));
    f.txtNroOrden->setText(e.texto("n_nro_orden"));
    // The counts go over unrounded, since MostrarDias does the rounding for display.
    f.MostrarDias(e.v("n_dias_uti").Real(), e.v("n_dias_uce").Real(), e.v("n_dias_piso").Real(),
                  e.v("n_dias_guardia").Real());
    return true;
}

void frmPrestacionesInternacionBusqueda::PrepararEntrega(frmPrestacionesInternacionABM &f, Entrega como)
{
    switch (como) {
    case Entrega::Consultar:
        f.DesactivarControles();
        for (QPushButton *b :
             {f.cmdNuevoDiagnosticos, f.cmdNuevoPracReal, f.cmdNuevoPracSol, f.cmdEditarDiagnosticos,
              f.cmdEditarPracReal, f.cmdEditarPracSol, f.cmdEliminarDiagnosticos, f.cmdEliminarPracReal,
              f.cmdEliminarSol, f.cmdNuevoMed, f.cmdEditarMed, f.cmdEliminarMed, f.cmdNuevoDias, f.cmdEditarDias,
              f.cmdEliminarDias, f.cmdAceptarExtra, f.cmdEditarExtra, f.CmdCopiarPR, f.CmdCopiarM})
            b->setEnabled(false);
        break;
    case Entrega::Editar: break;
    case Entrega::Eliminar:
        // Aceptar is what carries out the deletion: in this mode cmdAceptar_Click goes straight to
        // GuardarEliminar.
        f.cmdAceptar->setEnabled(true);
        f.DesactivarControles();
        break;
    }
}

} // namespace vrd
