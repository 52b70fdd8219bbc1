/*
 * Defines the visit search and hands a found row over to the visit window.
 * ConfigBusquedaAmbulatorio describes the statement, its columns, keys and indexes, and the
 * constructor passes that to the shared search with the visit's captions and sizes. For a chosen
 * row, the overrides name the buttons concerned, build the grids and lists the window needs, and
 * copy the cells into its fields. The column order of the settings is therefore a contract with
 * CopiarFila, which reads cells by number.
 */
#include "services/ambulatory/frmprestacionesambulatoriobusqueda.h"

#include "core/conexion.h"
#include "core/ui/cajamascara.h"
#include "core/ui/combo.h"
#include "core/ui/grilla.h"
#include "core/ui/tablascodigo.h"
#include "core/validadores.h"
#include "security/funciones.h"

#include <QPushButton>

namespace vrd {

ConfigBusqueda ConfigBusquedaAmbulatorio()
{
    ConfigBusqueda c;
    // Twelve titles, matched one to one by the twelve widths below.
    c.titulos = QStringLiteral("Profesional,Fecha Atención,Modalidad Prestación,Nro. Orden,Beneficio,Parentesco,Sexo,"
                               "Fec. Nacimiento,Apellido y Nombre,Tipo Doc.,Nro. Documento,Activo");
    c.anchos = QStringLiteral("1200,1000,1500,800,1000,1000,500,1000,1500,800,1200,800");
    // A visit whose professional is not stored is not listed.
    const QString profesional =
        QStringLiteral("STRAIGHT_JOIN PROFESIONAL AS PR ON AM.C_profesional = PR.C_profesional");
    // The left join keeps visits without a mode in the list, and ifnull in the fields shows them
    // an empty text. STRAIGHT_JOIN is an inner join that makes MySQL read the visits before the
    // professionals.
    c.otrasTablas = profesional +
                    QStringLiteral(" LEFT JOIN MODALIDAD_PRESTACION AS MP ON AM.id_modalidad_presta = MP.id_modalidad_presta");
    // The first five fields are keys and the remaining twelve follow the titles, so grid column n
    // is field n + 5: column 3, the order number, is field 8. A new column needs the same place in
    // the fields, titles and widths.
    c.campos = QStringLiteral(
        "AM.c_ambulatorio,AF.id_beneficio,AF.id_parentesco,AF.id_persona,AM.c_profesional,PR.d_apellidoynombre,AM.f_fecha_atencion,"
        "ifnull(MP.vch_nombre,'') as vch_nombre,ifnull(AM.n_nro_orden,'') as n_nro_orden,AM.id_beneficio,"
        "AM.id_parentesco,PE.sexo,PE.fecha_nacimiento,PE.apellido_nombre,PE.id_tipo_documento,PE.nro_documento,"
        "AM.n_activo");
    // The professional is a key too: two of them may share a name.
    c.camposClave = 5;
    // Two placeholders, filled in this order: provider, then point of care.
    c.condicionFija = QStringLiteral("AM.n_activo = 1 AND AM.c_prestador = ? AND AM.c_boca_atencion = ?");
    // Latest first, along the search index (stored in that order).
    c.recorrido = {{QStringLiteral("AM.f_fecha_atencion"), true}, {QStringLiteral("AM.c_ambulatorio"), true}};
    c.indices = {QStringLiteral("AMBULATORIO AS AM"),
                 QStringLiteral("ix_ambulatorio_busqueda"),
                 {{QStringLiteral("AM.id_beneficio"), QStringLiteral("ix_ambulatorio_beneficio")},
                  {QStringLiteral("AM.id_parentesco"), QStringLiteral("ix_ambulatorio_parentesco")},
                  {QStringLiteral("AM.c_profesional"), QStringLiteral("ix_ambulatorio_profesional_fecha")}},
                 QStringLiteral("ix_ambulatorio_beneficio")};
    c.indices.lista = QStringLiteral("ix_ambulatorio_lista");
    // Reuses the join text of the main statement, so both follow the same rule about
    // professionals.
    c.indices.listaInternas = profesional;
    c.formato.campoActivo = QStringLiteral("n_activo");
    c.tablaRelectura = QStringLiteral("AMBULATORIO");
    c.condicionRelectura = QStringLiteral("c_ambulatorio = ?");
    // Must agree with the single placeholder in the condition above, which takes the visit's code,
    // the first key.
    c.camposRelectura = 1;
    c.mensajeDesaparecida = QStringLiteral("El Ambulatorio seleccionado ya no existe.");
    c.objeto = QStringLiteral("FrmPrestacionesAmbulatorioBusqueda");
    return c;
}

// The settings are given with designated initialisers, which C++ requires in the order the members
// are declared, so a new one must be put in its declared place.
FrmPrestacionesAmbulatorioBusqueda::FrmPrestacionesAmbulatorioBusqueda()
    : BusquedaAmbulatorio({
          .nombre = QStringLiteral("FrmPrestacionesAmbulatorioBusqueda"),
          .funcion = funcion::PrestacionesAmbulatorias,
          .titulo = QStringLiteral("Búsqueda de Ambulatorios"),
          .busqueda = ConfigBusquedaAmbulatorio(),
          .largoParentesco = 4,
          .parentescoYDocumentoNumericos = false,
          .rangoFinalizacion = false,
          .cantidad = QStringLiteral("Cantidad de  Ambulatorio: "),
          // The visit's own benefit number and kinship (equal to its
          // beneficiary's) are read at the point of care through their indexes.
          .tablaBeneficio = QStringLiteral("AM"),
          .lecturaConClavesAfiliado = false,
          .anchoTwips = 9825,
          .altoTwips = 6760,
          .anchoNombreTwips = 2985,
      })
{
}

QList<QPushButton *> FrmPrestacionesAmbulatorioBusqueda::BotonesDetalle(frmPrestacionesAmbulatorioABM &f,
                                                                        Entrega como) const
{
    QList<QPushButton *> r{f.cmdNuevoDiagnosticos,    f.cmdNuevoPracReal,    f.cmdNuevoPracSol,
                           f.cmdEditarDiagnosticos,   f.cmdEditarPracReal,   f.cmdEditarPracSol,
                           f.cmdEliminarDiagnosticos, f.cmdEliminarPracReal, f.cmdEliminarSol};
    // Aceptar belongs to the list only when the visit is handed over for editing.
    if (como == Entrega::Editar)
        r.prepend(f.cmdAceptar);
    return r;
}

void FrmPrestacionesAmbulatorioBusqueda::ArmarRegistro(frmPrestacionesAmbulatorioABM &f, Entrega como)
{
    f.ConstruirGrillaDiagnostico();
    f.ConstruirGrillaPracticaR();
    f.ConstruirGrillaPracticaS();
    // The document types and modes are loaded only for an edit, while the three grids are built
    // for each kind of hand-over.
    if (como == Entrega::Editar) {
        f.ConstruirComboTipoDoc();
        CargarComboModalidad(f.cboModPrestacion);
    }
}

void FrmPrestacionesAmbulatorioBusqueda::CopiarFila(frmPrestacionesAmbulatorioABM &f, int fila, Entrega como)
{
    auto celda = [&](int c) { return FlgAmbulatorio->TextMatrix(fila, c); };
    // By its code when listed: a name may belong to two professionals.
    const QVariant profesional = m_busqueda.ClaveFila(fila).value(4);
    // A missing code gives -1, the same result findData returns for a code not in the list. Both
    // cases fall back to choosing the professional by name.
    const int indice = profesional.isNull() ? -1 : f.cboProfesional->findData(profesional.toInt());
    if (indice >= 0)
        f.cboProfesional->setListIndex(indice);
    else
        ElegirTexto(f.cboProfesional, celda(0).trimmed());
    // This one text fills the date box and also becomes the stored date at the end, so a date the
    // user leaves alone compares as unchanged when the visit is saved.
    const QString fecha = celda(1);
    if (como == Entrega::Consultar && fecha.isEmpty())
        f.TxtFechaAtencion->Limpiar();
    else
        f.TxtFechaAtencion->setText(fecha);
    // The mode goes before the order number, because the visit window clears the number when the
    // by-order mode is chosen.
    ElegirTexto(f.cboModPrestacion, celda(2));
    f.txtNroOrden->setText(celda(3));
    f.cboBeneficio->setText(celda(4));
    f.TxtParentesco->setText(celda(5));
    ElegirTexto(f.cboSexo, como == Entrega::Editar ? celda(6).trimmed() : celda(6));
    // An empty cell clears the masked box instead of being written into it as text.
    if (celda(7).isEmpty())
        f.TxtFechaAlt->Limpiar();
    else
        f.TxtFechaAlt->setText(celda(7));
    f.CboApeNom->setText(celda(8));
    ElegirTexto(f.cboTipoDoc, celda(9).trimmed());
    f.txtNroDoc->setText(celda(10));
    // A changed date is checked against the stored one.
    f.FijarFechaGuardada(LeerFechaHora(fecha).date());
}

} // namespace vrd
