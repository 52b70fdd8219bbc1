/*
 * Rebuilds three grid lists for the benches by older routes, each beginning with the grid's header
 * and ending with column widths or a helper's fill. The provider list streams rows into a flat
 * cell buffer and writes the grid from it in one pass. The beneficiary list first turns the
 * criteria into SQL parts, then counts and reads one page inside a session the caller supplies,
 * and writes that page cell by cell after the session callback has returned. The professional list
 * reads a whole recordset and hands it to a shared fill that splits key columns from visible ones.
 */
#include "bench/datos/listasanteriores.h"

#include "beneficiaries/busquedaafiliados.h"
#include "core/conexion.h"
#include "core/pasarela.h"
#include "core/patronlike.h"
#include "core/ui/anchosgrilla.h"
#include "core/ui/grilla.h"
#include "core/ui/grillaclaves.h"
#include "core/ui/utilidades.h"

#include <QStringList>
#include <QVector>

namespace vrd::banco {

namespace {

// The provider list's own fill: every cell read into a buffer, then the grid
// sized once and written.
struct Celdas {
    // Cells lie row after row in two parallel vectors, so cell (i, j) is at i * columnas + j: with
    // 9 columns, row 2, column 3 is entry 21.
    int columnas = 0;
    // Index of the column shown as Si or No; -1 matches no column, so every value then goes
    // through as text.
    int activo = -1;
    QVector<QString> textos;
    QVector<bool> nulo;
    // The zero test keeps a buffer whose column count was never set from dividing by zero.
    int Filas() const { return columnas ? int(textos.size() / columnas) : 0; }
};

// Case is ignored because the statement writes N_ACTIVO while the caller asks for n_activo; the
// first match wins.
int ColumnaActivo(const QVector<DefinicionCampo> &campos, const QString &nombre)
{
    for (int j = 0; j < campos.size(); ++j)
        if (campos[j].nombre.compare(nombre, Qt::CaseInsensitive) == 0)
            return j;
    return -1;
}

// Appends exactly one entry to each vector, nulls included, so calls must come column by column
// and row by row or every later cell shifts.
void Anotar(Celdas &c, int j, const Valor &v)
{
    c.nulo << v.IsNull();
    if (v.IsNull())
        c.textos << QString();
    else if (j == c.activo)
        c.textos << (v.Entero() == 1 ? QStringLiteral("Si") : QStringLiteral("No"));
    else if (v.variant().typeId() == QMetaType::QString)
        c.textos << v.variant().toString();
    else
        c.textos << v.Texto();
}

// Returns early on an empty buffer, leaving both the grid and *claves as they were; the caller has
// to deal with that case.
void Volcar(Grilla *grilla, const Celdas &c, QStringList *claves)
{
    const int filas = c.Filas();
    if (filas == 0)
        return;
    // The previous redraw state is put back at the end, so a caller that had already switched
    // painting off keeps it off.
    const bool redibujar = grilla->Redraw();
    grilla->setRedraw(false);
    // Dropping to the header row first discards old texts. Null cells are skipped below, so a
    // stale text would otherwise stay in them.
    grilla->setRows(1);
    grilla->setRows(filas + 1);
    for (int col = 0; col < grilla->Cols(); ++col)
        grilla->setColAlignment(col, Grilla::flexAlignGeneral);
    QStringList nuevas;
    nuevas.reserve(filas);
    // Only as many columns as both sides have are written, while the offset below still steps by
    // c.columnas, the true width of a buffered row.
    const int columnas = qMin(c.columnas, grilla->Cols());
    for (int i = 0; i < filas; ++i) {
        const qsizetype base = qsizetype(i) * c.columnas;
        // The first column is the row's key: nuevas[i] belongs to grid row i + 1, since row 0 is
        // the header.
        nuevas << c.textos[base];
        for (int j = 0; j < columnas; ++j)
            if (!c.nulo[base + j])
                grilla->setTextMatrix(i + 1, j, c.textos[base + j]);
    }
    grilla->setRow(0);
    grilla->setRowSel(0);
    AnchosSegunTextos(grilla, grilla->Rows());
    grilla->setRedraw(redibujar);
    if (claves)
        *claves = nuevas;
}

} // namespace

void PrestadoresComoAntes(Grilla *grilla, const QString &cadena)
{
    ArmarEncabezadoGrilla(QStringLiteral("Id., Nombre Usuario, Cod.Sap,  Id Instalación, Cuit,Tipo Pres.,Nombre, "
                                         "Activo, IdentRP"),
                          QStringLiteral("400, 1300, 800,1200, 1200,800,3500,600,750"), grilla);
    grilla->setRows(1);
    const QString sql = QStringLiteral(
        "SELECT P.C_PRESTADOR,P.N_NRO_PRESTADOR,N_NRO_SAP, P.C_INSTALACION, C.D_NRO_CUIT,  P.N_TIPO_PRESTADOR,  "
        "PRO.D_APELLIDOYNOMBRE NOMBRE ,P.N_ACTIVO, PRO.C_PROFESIONAL IDENT FROM PRESTADOR P, "
        "PRESTADOR_INDIVIDUAL PI,PROFESIONAL PRO, CUIT C WHERE C.C_CUIT=PI.C_CUIT AND "
        "PI.C_PROFESIONAL=PRO.C_PROFESIONAL  AND P.C_PRESTADOR=PI.C_PRESTADOR AND  N_TIPO_PRESTADOR=? AND "
        "P.N_ACTIVO=? ORDER BY PRO.D_APELLIDOYNOMBRE");
    auto conexion = AbrirConexion(cadena);
    // The two values bind in the order of the question marks: provider type 1, then active 1.
    LectorFilas lector(*conexion, sql, {1, 1});
    Celdas c;
    c.columnas = lector.FieldCount();
    c.activo = ColumnaActivo(lector.Campos(), QStringLiteral("n_activo"));
    while (lector.Siguiente())
        for (int j = 0; j < c.columnas; ++j)
            Anotar(c, j, lector.Fields(j));
    QStringList claves;
    Volcar(grilla, c, &claves);
    if (c.Filas() == 0)
        grilla->setRows(1);
}

namespace {

// The beneficiary list's statement parts as they stood: its own copy, so that
// a later change to today's search leaves the reference as it was.
struct ConsultaAfiliadosAntes {
    QString tabla;
    QString condicion;
    // Values in the order of the placeholders in condicion; each criterion must add its condition
    // and its value together.
    QVariantList parametros;
    bool vacia = true;
    // True when the page must pick its keys in a subquery before reading the rows;
    // ArmarPaginaAntes chooses the statement's shape by it.
    bool clavesPrimero = false;
};

ConsultaAfiliadosAntes ArmarConsultaAntes(const CriteriosAfiliado &c)
{
    ConsultaAfiliadosAntes q;
    q.tabla = QStringLiteral("AFILIADO AS AF INNER JOIN BENEFICIO AS B ON B.id_beneficio = AF.id_beneficio"
                             " INNER JOIN PERSONA AS PE ON AF.id_persona = PE.id_persona ");
    QStringList partes;
    if (!c.apellidoNombre.isEmpty()) {
        partes << CondicionLike(QStringLiteral("PE.apellido_nombre"));
        q.parametros << PatronContiene(c.apellidoNombre);
    }
    // A benefit number matches from its beginning, unlike the name and the document, which match
    // anywhere.
    if (!c.beneficio.isEmpty()) {
        partes << CondicionLike(QStringLiteral("AF.id_beneficio"));
        q.parametros << PatronComienzo(c.beneficio);
    }
    if (!c.tipoDocumento.isEmpty()) {
        partes << QStringLiteral("PE.id_tipo_documento = ?");
        q.parametros << c.tipoDocumento;
    }
    if (!c.nroDocumento.isEmpty()) {
        partes << CondicionLike(QStringLiteral("PE.nro_documento"));
        q.parametros << PatronContiene(c.nroDocumento.trimmed());
    }
    if (!c.parentesco.isEmpty()) {
        partes << QStringLiteral("AF.id_parentesco = ?");
        q.parametros << c.parentesco;
    }
    if (c.soloPrestador)
        partes << QStringLiteral("AF.ni_alta_por_presta = 1");
    // A fragment anywhere: the narrow person index first, its matches
    // joined, the page's keys read before its rows.
    const bool porNombre = !c.apellidoNombre.isEmpty();
    // A benefit prefix rules this route out, even beside a name. When name and document are both
    // given, the name picks the index.
    if ((porNombre || !c.nroDocumento.isEmpty()) && c.beneficio.isEmpty()) {
        // PX drives the join and PE is the same person joined again, so the selected PE columns
        // and any condition not moved to PX still resolve.
        q.tabla = QStringLiteral("PERSONA AS PX FORCE INDEX (%1) STRAIGHT_JOIN AFILIADO AS AF FORCE INDEX "
                                 "(idx_afiliado_persona) ON AF.id_persona = PX.id_persona STRAIGHT_JOIN BENEFICIO "
                                 "AS B ON B.id_beneficio = AF.id_beneficio LEFT JOIN PERSONA AS PE ON PE.id_persona "
                                 "= PX.id_persona ")
                      .arg(porNombre ? QStringLiteral("idx_persona_nombre") : QStringLiteral("idx_persona_documento"));
        q.clavesPrimero = true;
        // Only the driving column moves to PX. With a name and a document, the name condition
        // becomes PX.apellido_nombre and the document one stays on PE.nro_documento.
        for (QString &parte : partes)
            parte.replace(porNombre ? QStringLiteral("PE.apellido_nombre") : QStringLiteral("PE.nro_documento"),
                          porNombre ? QStringLiteral("PX.apellido_nombre") : QStringLiteral("PX.nro_documento"));
    }
    // The document type alone: the walk in benefit order.
    if (!c.tipoDocumento.isEmpty() && c.apellidoNombre.isEmpty() && c.beneficio.isEmpty() && c.nroDocumento.isEmpty() &&
        c.parentesco.isEmpty() && !c.soloPrestador)
        q.tabla = QStringLiteral("AFILIADO AS AF STRAIGHT_JOIN BENEFICIO AS B ON B.id_beneficio = AF.id_beneficio"
                                 " STRAIGHT_JOIN PERSONA AS PE ON AF.id_persona = PE.id_persona ");
    // With no criteria the condition below ends in a dangling "and", so a caller must test vacia
    // before using it.
    q.vacia = partes.isEmpty();
    q.condicion = QStringLiteral("AF.ni_activo = 1 and ") + partes.join(QStringLiteral(" AND "));
    return q;
}

void ArmarPaginaAntes(const ConsultaAfiliadosAntes &q, Prestacion &p, qint64 desde, int tamano)
{
    // The offset and the page size go last because LIMIT follows the condition in both shapes; the
    // outer part of the key-first statement has no placeholders.
    p.parametros = q.parametros;
    p.parametros << desde << tamano;
    if (!q.clavesPrimero) {
        p.strTabla = q.tabla;
        p.strCondicion = q.condicion;
        // LIMIT travels inside the order text so that it lands after ORDER BY; a first page of 20
        // rows binds 0 and 20.
        p.strOrden = QStringLiteral("AF.id_beneficio LIMIT ?, ?");
        return;
    }
    p.strTabla = QStringLiteral("(SELECT AF.id_beneficio, AF.id_parentesco FROM ") + q.tabla +
                 QStringLiteral(" WHERE ") + q.condicion +
                 QStringLiteral(" ORDER BY AF.id_beneficio, AF.id_parentesco LIMIT ?, ?) AS K STRAIGHT_JOIN "
                                "AFILIADO AS AF ON AF.id_beneficio = K.id_beneficio AND AF.id_parentesco = "
                                "K.id_parentesco STRAIGHT_JOIN PERSONA AS PE ON PE.id_persona = AF.id_persona ");
    // The criteria were already applied inside K, and the outer query no longer has PX to name.
    p.strCondicion.clear();
    // The order is stated again because a join over a derived table does not promise to keep the
    // subquery's order.
    p.strOrden = QStringLiteral("AF.id_beneficio, AF.id_parentesco");
}

void EncabezadoAfiliados(Grilla *grilla)
{
    ArmarEncabezadoGrilla(QStringLiteral("Beneficio,Parentesco,Sexo,Fec. Nacimiento,Apellido y Nombre,Tipo Doc.,"
                                         "Nro. Documento,Activo,Alta Pres."),
                          QStringLiteral("1200,900,450,1300,3200,800,1300,600,800"), grilla);
    AnchosSegunTextos(grilla, grilla->Rows());
}

} // namespace

qint32 AfiliadosComoAntes(Grilla *grilla, const CriteriosAfiliado &criterios, int tamano, const LeerEnSesion &leerEn)
{
    EncabezadoAfiliados(grilla);
    const ConsultaAfiliadosAntes q = ArmarConsultaAntes(criterios);
    if (q.vacia)
        return -1;
    qint32 total = -1;
    RecordsetPtr pagina;
    // The lambda writes total and pagina by reference, which works because leerEn returns only
    // after it has run.
    const bool leida = leerEn([&](Conexion &conexion) {
        Prestacion p;
        p.conConexion = &conexion;
        p.strTabla = q.tabla;
        p.strCamposTabla = QStringLiteral("AF.id_beneficio,AF.id_parentesco,PE.sexo, PE.fecha_nacimiento,"
                                          "PE.apellido_nombre,PE.id_tipo_documento,PE.nro_documento,AF.ni_activo"
                                          ", AF.ni_alta_por_presta");
        p.strCondicion = q.condicion;
        p.parametros = q.parametros;
        // The exact count first, whatever it costs; the page only after it.
        total = p.CantRegistrosClave(QStringLiteral("af.id_beneficio"), q.condicion, q.parametros);
        if (total < 0)
            return;
        // Buscar from the first match: the offset it keeps is 0 here.
        ArmarPaginaAntes(q, p, 0, tamano);
        if (p.Seleccion())
            pagina = p.regCampos;
    });
    // A count that succeeded is still reported as -1 when the page could not be read.
    if (!leida || total < 0 || !pagina)
        return -1;
    auto &rs = *pagina;
    if (rs.Eof())
        return total;
    grilla->setRedraw(false);
    const int campos = rs.FieldCount();
    // The grid grows by one row per record, the old row count being the new row's index; this
    // per-row growth is part of what is timed.
    for (; !rs.Eof(); rs.MoveNext()) {
        const int fila = grilla->Rows();
        grilla->setRows(fila + 1);
        for (int j = 0; j < campos; ++j) {
            const Valor v = rs.Fields(j);
            if (v.IsNull()) {
                grilla->setTextMatrix(fila, j, QString());
                continue;
            }
            // The alignment applies to the current cell, so row and column must be set first. Null
            // cells skip this and keep the grid's own alignment.
            grilla->setRow(fila);
            grilla->setCol(j);
            grilla->setCellAlignment(Grilla::flexAlignLeftCenter);
            const QString nombre = rs.Campo(j).nombre.toLower();
            QString texto;
            if (nombre == QLatin1String("ni_activo"))
                texto = v.Entero() == 1 ? QStringLiteral("Si") : QStringLiteral("No");
            else if (nombre == QLatin1String("fecha_nacimiento"))
                texto = v.Fecha().toString(QStringLiteral("dd/MM/yyyy"));
            else
                texto = v.Texto();
            grilla->setTextMatrix(fila, j, texto);
        }
    }
    grilla->setRow(0);
    grilla->setRowSel(0);
    AnchosSegunTextos(grilla, grilla->Rows());
    grilla->setRedraw(true);
    return total;
}

void ProfesionalesComoAntes(Grilla *grilla, const QString &cadena)
{
    grilla->setRows(1);
    ArmarEncabezadoGrilla(QStringLiteral("profesional, Apellido y Nombre,Especialidad,Matrícula Nac.,"
                                         "Matrícula Prov.,Tipo Doc., Nro. Documento,Cuil,Calle,Puerta,Piso,"
                                         "Depto,CuGeo,Telefono,Activo"),
                          QStringLiteral("50, 2200,1900,800,800,600,1000,1000,1200,600,600,600,1000,1000,800"), grilla);
    auto conexion = AbrirConexion(cadena);
    Prestacion p;
    // A borrowed pointer: conexion is declared before p and so outlives it.
    p.conConexion = conexion.get();
    // The two leading columns are keys and the remaining 15 line up with the 15 header titles, so
    // a column added to one list must be added to the other. The empty condition lets inactive
    // professionals in; one with no matching speciality drops out of the join.
    if (!Seleccionar(p,
                     QStringLiteral("PROFESIONAL AS P STRAIGHT_JOIN ESPECIALIDAD AS E ON "
                                    "P.id_especialidad = E.id_especialidad"),
                     QStringLiteral("P.C_profesional AS CLAVE, concat(E.descripcion,' _ ',E.id_especialidad) AS "
                                    "CLAVE_ESP, P.C_profesional, P.d_apellidoynombre, E.descripcion, "
                                    "P.n_matricula_nac, P.n_matricula_prov, P.id_tipo_documento, P.n_documento, "
                                    "P.cuil, P.d_calle, P.d_puerta, P.d_piso, P.d_departamento, P.npostal, "
                                    "P.d_telefono, P.n_activo"),
                     QString(), {}, QStringLiteral("P.d_apellidoynombre")))
        return;
    QList<QVariantList> claves;
    // The 2 must equal the number of key columns at the front of the select list.
    LlenarGrillaConClaves(grilla, *p.regCampos, 2, FormatoGrilla{}, &claves);
}

} // namespace vrd::banco
