/*
 * Describes the search for psychiatric outpatient episodes and copies the chosen row into the
 * episode window. ConfigBusquedaPsiAmbulatorio sets the query and the grid, and the constructor
 * passes it to the shared search window with the form's options. For a hand-over, ArmarRegistro
 * fills the lists of the episode window and CopiarFila then selects entries in them, so the lists
 * have to be loaded first. The order of the query's fields ties everything together: the titles,
 * the widths, the key length and the positions read by CopiarFila all depend on it.
 */
#include "services/psych_outpatient/frmpsiquiatriaambulatoriobusqueda.h"

#include "core/ui/cajamascara.h"
#include "core/ui/combo.h"
#include "core/ui/grilla.h"
#include "security/funciones.h"

#include <QPushButton>

namespace vrd {

namespace {
// The empty grid's headers before the first search and after Limpiar; rows
// are only ever shown under the search's own header.
const QString kTitulosApertura = QStringLiteral(
    "Profesional,Fecha Atención,Modalidad Prestación,Nro. Orden,Beneficio,Parentesco,Sexo,Fec. Nacimiento,"
    "Apellido y Nombre,Tipo Doc.,Nro. Documento,Fecha Finalizado,Motivo Fin,Observacion");
// Titles and widths are paired by position, fourteen of each here; a column added to one string
// needs its place in the other.
const QString kAnchosApertura = QStringLiteral("1200,1000,1500,800,1000,1000,500,1000,1500,800,1200,1100,2000,1600");
// Has two columns more than the opening header, Tipo Atencion and Activo, which makes sixteen
// titles and sixteen widths.
const QString kTitulosLimpiar = QStringLiteral(
    "Profesional,Fecha Atención,Modalidad Prestación,Nro. Orden,Tipo Atencion,Beneficio,Parentesco,Sexo,"
    "Fec. Nacimiento,Apellido y Nombre,Tipo Doc.,Nro. Documento,Fecha Finalizado,Motivo Fin,Observacion,Activo");
const QString kAnchosLimpiar =
    QStringLiteral("1200,1000,1500,800,1000,1000,1000,500,1000,1500,800,1200,1100,2000,1600,800");
} // namespace

// Builds the query and the result grid. Its fifteen titles match the fifteen fields of campos that
// follow the key, and its fifteen widths go with them.
ConfigBusqueda ConfigBusquedaPsiAmbulatorio()
{
    ConfigBusqueda c;
    c.titulos = QStringLiteral("Profesional,Fecha Atención,Modalidad Prestación,Nro. Orden,Tipo Atencion,Beneficio,"
                               "Parentesco,Sexo,Fec. Nacimiento,Apellido y Nombre,Tipo Doc.,Nro. Documento,"
                               "Fecha Finalizado,Motivo Fin,Observacion");
    c.anchos = QStringLiteral("1200,1000,1500,800,1000,1300,1000,500,1000,1500,800,1200,1100,2000,1600");
    // Left joins keep an episode in the results when one of these rows is missing, as happens with
    // TIPO_EGRESO while a treatment has no end reason.
    c.otrasTablas = QStringLiteral(
        "LEFT JOIN PROFESIONAL AS PR ON AM.c_profesional = PR.c_profesional "
        "LEFT JOIN MODALIDAD_PRESTACION AS MP ON AM.id_modalidad_presta = MP.id_modalidad_presta "
        "LEFT JOIN TIPO_ATENCION AS TA ON AM.id_tipo_atencion = TA.id_tipo_atencion "
        "LEFT JOIN TIPO_EGRESO AS TE ON AM.id_tipo_egreso = TE.id_tipo_egreso");
    c.campos = QStringLiteral(
        "AM.c_ambulatorio, AF.id_beneficio, AF.id_parentesco, AF.id_persona, AM.c_profesional, "
        "AM.id_modalidad_presta, AM.id_tipo_atencion, AM.id_tipo_egreso, "
        "PR.d_apellidoynombre, DATE_FORMAT(AM.f_fecha_atencion,'%d/%m/%Y'), ifnull(MP.vch_nombre,'') as vch_nombre, "
        "ifnull(AM.n_nro_orden,'') as n_nro_orden, TA.vch_nombre AS tipo_atencion, AM.id_beneficio, "
        "AM.id_parentesco, PE.sexo, DATE_FORMAT(PE.fecha_nacimiento,'%d/%m/%Y'), PE.apellido_nombre, "
        "PE.id_tipo_documento, PE.nro_documento, ifnull(date_format(AM.f_fecha_egreso, '%d/%m/%Y'),''), "
        "ifnull(TE.vch_nombre,''), ifnull(AM.d_observaciones,'')");
    // The first eight fields are ids kept as the row's key, and the visible columns start at the
    // ninth, the professional's name. CopiarFila takes ids from key positions 4 to 7, so a field
    // inserted before them moves both this number and those positions.
    c.camposClave = 8;
    // Limits the search to rows with n_activo = 1; the two placeholders take the provider first
    // and the point of care second.
    c.condicionFija = QStringLiteral("AM.n_activo = 1 AND AM.c_prestador = ? AND AM.c_boca_atencion = ?");
    // Latest start first along the search index; by benefit number along
    // the benefit index when one is typed.
    c.recorrido = {{QStringLiteral("AM.f_fecha_atencion"), true}, {QStringLiteral("AM.c_ambulatorio"), true}};
    c.indices = {QStringLiteral("AMBULATORIOPSI AS AM"),
                 QStringLiteral("ix_ambpsi_busqueda"),
                 {{QStringLiteral("AM.id_beneficio"), QStringLiteral("ix_ambpsi_beneficio")},
                  {QStringLiteral("AM.id_parentesco"), QStringLiteral("ix_ambpsi_parentesco")},
                  {QStringLiteral("AM.c_profesional"), QStringLiteral("ix_ambpsi_profesional_fecha")},
                  {QStringLiteral("AM.f_fecha_egreso"), QStringLiteral("ix_ambpsi_egreso"), true}},
                 QStringLiteral("ix_ambpsi_beneficio")};
    c.indices.lista = QStringLiteral("ix_ambpsi_lista");
    c.recorridosPorCriterio = {{QStringLiteral("AM.id_beneficio"),
                                {{QStringLiteral("AM.id_beneficio")},
                                 {QStringLiteral("AM.id_parentesco")},
                                 {QStringLiteral("AM.c_ambulatorio")}}}};
    c.formato.campoActivo = QString();
    c.formato.textoNulo = QString();
    c.tablaRelectura = QStringLiteral("AMBULATORIOPSI");
    // The one placeholder takes the first field of the key, c_ambulatorio, which is why
    // camposRelectura is 1.
    c.condicionRelectura = QStringLiteral("c_ambulatorio = ?");
    c.camposRelectura = 1;
    c.mensajeDesaparecida = QStringLiteral("El Ambulatorio seleccionado ya no existe.");
    c.objeto = QStringLiteral("FrmPsiquiatriaAmbulatorioBusqueda");
    return c;
}

// Designated initializers must keep the order in which the structure declares its fields, so a new
// option goes in at its declared place and not at the end.
FrmPsiquiatriaAmbulatorioBusqueda::FrmPsiquiatriaAmbulatorioBusqueda()
    : BusquedaPsiAmbulatorio({
          .nombre = QStringLiteral("FrmPsiquiatriaAmbulatorioBusqueda"),
          .funcion = funcion::PsiquiatriaAmbulatoria,
          .titulo = QStringLiteral("Búsqueda de PSIquiatria Ambulatorios"),
          .busqueda = ConfigBusquedaPsiAmbulatorio(),
          .largoParentesco = 2,
          .parentescoYDocumentoNumericos = true,
          .rangoFinalizacion = true,
          .nombreFechaHasta = QStringLiteral("TxtFHasta"),
          .cantidadInicial = QStringLiteral("Cantidad Psiquiatria Ambulatorio:"),
          .textoLimpiar = QStringLiteral("L&impiar"), // the L is E&liminar's
          .nombreLimpiar = QStringLiteral("Command1"),
          .tagLimpiar = QStringLiteral("4"),
          .escapeCierra = true,
          .calendarioBusca = true,
          .titulosApertura = kTitulosApertura,
          .anchosApertura = kAnchosApertura,
          .titulosLimpiar = kTitulosLimpiar,
          .anchosLimpiar = kAnchosLimpiar,
          .cantidad = QStringLiteral("Cantidad de Psiquiatrias Ambulatorio: "),
          .cantidadVacia = QStringLiteral("Cantidad de Psiquiatrias Ambulatorio: "),
          // The episode's own columns (equal to the beneficiary's by the
          // join) reach the provider's benefit-number index.
          .tablaBeneficio = QStringLiteral("AM"),
          .lecturaConClavesAfiliado = true,
          .anchoTwips = 9825,
          .altoTwips = 6760,
          .anchoNombreTwips = 4830,
      })
{
}

// Chooses the buttons that go with the kind of hand-over. Editing gets Aceptar and the four New
// buttons; any other kind gets the fourteen detail buttons, without Aceptar.
QList<QPushButton *> FrmPsiquiatriaAmbulatorioBusqueda::BotonesDetalle(frmPsiquiatriaAmbulatorioABM &f,
                                                                       Entrega como) const
{
    if (como == Entrega::Editar)
        return {f.cmdAceptar, f.cmdNuevoDiagnosticos, f.cmdNuevoPracReal, f.cmdNuevoPracSol, f.cmdNuevoMed};
    return {f.cmdNuevoDiagnosticos,
            f.cmdNuevoPracReal,
            f.cmdNuevoPracSol,
            f.cmdNuevoMed,
            f.cmdEditarDiagnosticos,
            f.cmdEditarPracReal,
            f.cmdEditarPracSol,
            f.cmdEditarMed,
            f.cmdEliminarDiagnosticos,
            f.cmdEliminarPracReal,
            f.cmdEliminarSol,
            f.cmdEliminarMed,
            f.CmdCopiarPR,
            f.CmdCopiarM};
}

// Loads the four detail lists and the modality and end-reason combos. It has to run before
// CopiarFila, because an id looked up in an empty combo is not found and leaves it without a
// choice.
void FrmPsiquiatriaAmbulatorioBusqueda::ArmarRegistro(frmPsiquiatriaAmbulatorioABM &f, Entrega)
{
    f.ConstruirGrillaDiagnostico();
    f.ConstruirGrillaPracticaR();
    f.ConstruirGrillaPracticaS();
    f.ConstruirGrillaMonodrogas();
    f.ConstruirComboMprestacion();
    f.ConstruirComboTipoEgreso();
}

void FrmPsiquiatriaAmbulatorioBusqueda::CopiarFila(frmPsiquiatriaAmbulatorioABM &f, int fila, Entrega)
{
    auto celda = [&](int c) { return FlgAmbulatorio->TextMatrix(fila, c); };
    // Picks the first entry whose text is exactly equal; with no match the combo is left without a
    // choice, so the previous episode's entry does not stay.
    auto elegir = [](Combo *combo, const QString &texto) {
        for (int i = 0; i < combo->ListCount(); ++i)
            if (combo->List(i) == texto) {
                combo->setListIndex(i);
                return;
            }
        combo->setListIndex(-1);
    };
    // The lists by their ids: two entries may share a name.
    const QVariantList clave = m_busqueda.ClaveFila(fila);
    // A null id and an id that is not in the list both end at index -1, that is, nothing chosen.
    auto porId = [](Combo *combo, const QVariant &id) {
        combo->setListIndex(id.isNull() ? -1 : combo->findData(id.toInt()));
    };
    porId(f.cboProfesional, clave.value(4));
    // The name is a second attempt for a professional whose id is not in the list; if it is not
    // found either, the combo stays empty.
    if (f.cboProfesional->ListIndex() < 0)
        elegir(f.cboProfesional, celda(0).trimmed());
    // The query turns a missing end date into empty text, and such a box is cleared instead of
    // being given an empty string.
    auto fecha = [](CajaMascara *caja, const QString &texto) {
        if (texto.trimmed().isEmpty())
            caja->Limpiar();
        else
            caja->setText(texto.trimmed());
    };
    // Cell numbers count the visible columns from 0, after the key: 1 is the start, 12 the end and
    // 14 the remarks. Cells 2, 4 and 13 are not read, since their combos are set from the ids in
    // the key.
    fecha(f.txtFechaAtencion, celda(1));
    porId(f.cboModPrestacion, clave.value(5));
    // Set after the modality, whose change handler empties this box for any modality that does not
    // use an order number.
    f.txtNroOrden->setText(celda(3));
    porId(f.cboTipoAtencion, clave.value(6));
    f.cboBeneficio->setText(celda(5));
    f.TxtParentesco->setText(celda(6));
    elegir(f.cboSexo, celda(7).trimmed());
    fecha(f.TxtFechaAlt, celda(8));
    f.CboApeNom->setText(celda(9));
    elegir(f.cboTipoDoc, celda(10).trimmed());
    f.txtNroDoc->setText(celda(11));
    fecha(f.TxtFechaFin, celda(12));
    porId(f.CboMotivoFin, clave.value(7));
    f.TxtObservaciones->setText(celda(14));
}

} // namespace vrd
