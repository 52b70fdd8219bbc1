/*
 * Builds the rows that a table write stores and keeps the fixed column lists that give names to a
 * row of bare values. A row is two parallel lists, values and column names; while the names are
 * empty, the place of a value is its only tie to a column. The row methods change those lists in
 * memory and never consult the tables below, so a wrong name or a wrong count passes through them
 * unnoticed. The other half turns the constant lists into a hash on first use and answers lookups
 * from it, with no query to the server.
 */
#include "core/filaescrita.h"

#include <QHash>

namespace vrd {

// Splits the pairs into the two parallel lists, so value i belongs to column i. A column given
// twice is kept twice, since nothing here looks for duplicates. With no pairs the result has no
// names and counts as a row of bare values.
FilaEscrita FilaEscrita::Con(std::initializer_list<std::pair<QString, QVariant>> nombrados)
{
    FilaEscrita f;
    // Both appends belong to one step: a name without its value would shift every later value one
    // column away.
    for (const auto &[columna, valor] : nombrados) {
        f.m_columnas << columna;
        f.m_valores << valor;
    }
    return f;
}

// Takes the two lists as they come and compares no lengths. The caller must pass one value per
// column, in the same order. An empty list of columns gives a row of bare values, even when there
// are values.
FilaEscrita FilaEscrita::Con(const QStringList &columnas, const QVariantList &valores)
{
    FilaEscrita f;
    f.m_columnas = columnas;
    f.m_valores = valores;
    return f;
}

// Adds only a value, so on a row of bare values it lands on the next column of the table's list.
// With two values already there, the new one is value 2, which for CUIT means N_ACTIVO. Returns
// the row itself so that calls can be chained.
FilaEscrita &FilaEscrita::operator<<(const QVariant &valor)
{
    m_valores << valor;
    return *this;
}

// Chosen over the single-value form when the argument is a QVariantList; a list already wrapped in
// a QVariant goes to the other one and stays one value.
FilaEscrita &FilaEscrita::operator<<(const QVariantList &valores)
{
    // Appends the elements one by one, not the list as a single value: {a} << {b, c} ends as {a,
    // b, c}. An empty list changes nothing.
    m_valores << valores;
    return *this;
}

// Moves the values from i onwards one place on, and with them the columns they will be stored in:
// inserting x at 1 in {a, b} gives {a, x, b}, so b now meets the third column of the list. The
// index must lie between 0 and size(), where size() appends. The names are not moved, which is why
// this is for rows of bare values.
void FilaEscrita::insert(qsizetype i, const QVariant &valor)
{
    m_valores.insert(i, valor);
}

// Sets by name, so the caller needs no position. It suits a named row or an empty one, which
// becomes named by its first call. On three bare values it would leave one name beside four
// values, and the pairing by place would be lost.
void FilaEscrita::Fijar(const QString &columna, const QVariant &valor)
{
    // A linear search that stops at the first match; if a name is there twice, the later one keeps
    // its value.
    for (qsizetype i = 0; i < m_columnas.size(); ++i) {
        if (m_columnas[i].compare(columna, Qt::CaseInsensitive) == 0) {
            // Relies on both lists having one length, as i was found among the names. The name
            // keeps its first spelling: setting "ni_activo" on a row that holds "NI_ACTIVO"
            // changes the value alone, which matters to operator==, where letter case counts.
            m_valores[i] = valor;
            return;
        }
    }
    m_columnas << columna;
    m_valores << valor;
}

// Puts the key at place 0 of either kind of row: bare {"Ana", 1} with key 7 becomes {7, "Ana", 1}.
// Unlike Fijar it does not look for the column first, so a named row must not hold it already.
void FilaEscrita::AnteponerClave(const QString &columna, const QVariant &clave)
{
    // A bare row stays bare and the column argument is dropped: storing this one name would make
    // Nombrada() true and leave the other values without a column. The test has to come before any
    // change to the names.
    if (Nombrada())
        m_columnas.prepend(columna);
    m_valores.prepend(clave);
}

namespace {

// One table's entry as constant data. The names are string literals, which last for the whole run,
// and become QString only in the functions below.
struct ListaDeTabla {
    const char *tabla;
    // The order carries meaning: place i here is the column that value i of a bare row is stored
    // in. Spelling varies in letter case between tables, so compare these names ignoring case.
    std::initializer_list<const char *> columnas;
};

// The tables this program writes rows of, each with its columns in the order
// the program's rows of values give them: the order of the schema the
// program was written for (db/schema.sql). A change of the table on the
// server changes nothing here; a column added for the program is added here,
// where its rows are built, and in the schema.
const ListaDeTabla kListas[] = {
    {"USUARIOSVORDANES", {"ni_codusuario",      "vch_username",        "ni_default",
                          "vch_apellidonombre", "ch_codtipoidentidad", "vch_ci",
                          "vch_password",       "da_fechaalta",        "da_fechacambiopass",
                          "da_fechaprimerlog",  "da_fechaultimolog",   "ni_cantlogs",
                          "ni_debecambiarpass", "ni_nocambiarpass",    "ni_novencepass",
                          "ni_cuentadeshab",    "ni_cuentabloqueada",  "ni_permisospropios",
                          "ni_conectado",       "vch_nroip",           "ni_estado",
                          "ni_activo",          "DA_TIMESTAMP"}},
    {"GRUPOSUSER",
     {"ni_codgrupouser", "vch_gruponame", "ni_default", "vch_descripcion", "ni_cuentadeshab", "ni_activo",
      "DA_TIMESTAMP"}},
    {"REL_USUARIOS_GRUPOSUSER", {"ni_codusuario", "ni_codgrupouser", "ni_activo", "DA_TIMESTAMP"}},
    {"REL_USUARIOS_MODULOS", {"ni_codmodulo", "ni_codusuario", "ni_permisomodulouser", "ni_activo", "DA_TIMESTAMP"}},
    {"REL_USUARIOS_FUNCIONES",
     {"ni_codusuario", "ni_codfuncion", "ni_permisofuncionuser", "ni_accionnuevo", "ni_accioneliminar",
      "ni_accioneditar", "ni_accionbuscar", "ni_accionimprimir", "ni_accionexportar", "ni_accionimportar",
      "ni_accionejecutar", "ni_activo", "DA_TIMESTAMP"}},
    {"REL_GRUPOSUSER_MODULOS",
     {"ni_codmodulo", "ni_codgrupouser", "ni_permisomodulogrupo", "ni_activo", "DA_TIMESTAMP"}},
    {"REL_GRUPOSUSER_FUNCIONES",
     {"ni_codgrupouser", "ni_codfuncion", "ni_permisofunciongrupo", "ni_accionnuevo", "ni_accioneliminar",
      "ni_accioneditar", "ni_accionbuscar", "ni_accionimprimir", "ni_accionexportar", "ni_accionimportar",
      "ni_accionejecutar", "ni_activo", "DA_TIMESTAMP"}},
    {"POLITICAS_CUENTAS",
     {"ni_codpoliticacuenta", "ni_clavenuncavence", "ni_vencecantdias", "ni_cambioinmediato", "ni_cambiocantdias",
      "ni_claveenblanco", "ni_almenoscantcaract", "ni_nohistoriaclave", "ni_recordarcantclaves", "ni_nobloquearcuenta",
      "ni_bloqueardespuesde", "ni_bloqueopermanente", "ni_bloqueocantmin"}},
    {"CUIT", {"C_CUIT", "D_NRO_CUIT", "N_ACTIVO", "F_TIMESTAMP"}},
    {"RED",
     {"ID_RED", "ABREVIATURA", "DESCRIPCION", "C_CUIT", "CALLE", "PUERTA", "PISO", "DEPARTAMENTO", "NPOSTAL",
      "TELEFONO", "NI_ACTIVO", "DA_TIMESTAMP"}},
    {"PROFESIONAL",
     {"C_PROFESIONAL", "D_APELLIDOYNOMBRE", "ID_ESPECIALIDAD", "N_MATRICULA_NAC", "N_MATRICULA_PROV",
      "ID_TIPO_DOCUMENTO", "N_DOCUMENTO", "CUIL", "D_CALLE", "D_PUERTA", "D_PISO", "D_DEPARTAMENTO", "NPOSTAL",
      "D_TELEFONO", "N_ACTIVO", "F_TIMESTAMP"}},
    {"PRESTADOR",
     {"C_PRESTADOR", "N_NRO_PRESTADOR", "N_NRO_SAP", "N_TIPO_PRESTADOR", "C_IVA", "M_MEDICO_CABECERA", "D_MAIL",
      "F_FECHA_ALTA", "F_FECHA_BAJA", "D_MOTIVO_BAJA", "F_ACTUALIZA", "N_ACTIVO", "C_INSTALACION", "F_TIMESTAMP"}},
    {"PRESTADOR_RED", {"C_PRESTADOR", "ID_RED", "N_ACTIVO", "F_TIMESTAMP"}},
    {"PRESTADOR_INDIVIDUAL", {"C_PRESTADOR", "C_CUIT", "C_PROFESIONAL", "N_ACTIVO", "F_TIMESTAMP"}},
    {"PRESTADOR_INSTITUCION",
     {"C_PRESTADOR", "D_DENOMINACION", "C_CUIT", "D_CALLE", "D_PUERTA", "D_PISO", "D_DEPARTAMENTO", "NPOSTAL",
      "D_TELEFONO", "N_ACTIVO", "F_TIMESTAMP"}},
    {"REL_PROFESIONALESXPRESTADOR", {"C_PRESTADOR", "C_PROFESIONAL", "F_FECHA_RELACION", "N_ACTIVO", "F_TIMESTAMP"}},
    {"REL_PRESTADORESXRED", {"ID_RED", "C_PRESTADOR", "F_FECHA_RELACION", "N_ACTIVO"}},
    {"BOCA_ATENCION",
     {"C_PRESTADOR", "C_BOCA_ATENCION", "ID_SUCURSAL", "D_CALLE", "D_PUERTA", "D_PISO", "D_DEPARTAMENTO", "NPOSTAL",
      "D_TELEFONO", "N_ACTIVO", "F_TIMESTAMP"}},
    {"REL_MODULOSXPRESTADOR", {"C_PRESTADOR", "ID_MODULO_NOMEN", "F_FECHA_RELACION", "N_ACTIVO", "F_TIMESTAMP"}},
    {"ASIGNACIONDEFAULT", {"c_asignaciondefault", "id_red", "c_prestador", "c_boca_atencion", "ni_activo"}},
    {"EXPORTACION", {"N_ID_EXPORTACION", "D_CUIT_PRESTADOR", "F_PERIODO", "N_ESTADO"}},
    {"BENEFICIO",
     {"id_beneficio", "id_tipo_beneficio", "denominacion_beneficio", "ni_alta_por_presta", "fecha_alta", "ni_activo",
      "fecha_actualizacion"}},
    {"PERSONA",
     {"id_persona",
      "apellido_nombre",
      "id_tipo_documento",
      "nro_documento",
      "id_estado_civil",
      "id_nacionalidad",
      "id_pais",
      "calle",
      "puerta",
      "piso",
      "departamento",
      "npostal",
      "telefono",
      "fecha_nacimiento",
      "sexo",
      "cuil",
      "dato_reservado",
      "ni_alta_por_presta",
      "fecha_alta",
      "ni_activo",
      "fecha_actualizacion"}},
    {"AFILIADO",
     {"id_beneficio", "id_parentesco", "id_persona", "id_sucursal", "id_agencia", "id_corresponsalia", "id_afjp",
      "ni_alta_por_presta", "fecha_alta", "vto_afiliacion", "ni_reservado", "fecha_baja", "codigo_baja", "ni_activo",
      "fecha_actualizacion"}},
    {"AMBULATORIO",
     {"c_ambulatorio", "id_red", "c_prestador", "c_boca_atencion", "c_profesional", "f_fecha_atencion", "vch_dato_aux1",
      "vch_dato_aux2", "id_modalidad_presta", "n_nro_orden", "id_tipo_atencion", "id_beneficio", "id_parentesco",
      "n_activo"}},
    {"REL_DIAGNOSTICOSXAMBULATORIO",
     {"c_ambulatorio", "ni_coddiagno", "vch_coddiagnostico", "m_tipo_diagnostico", "n_activo"}},
    {"REL_PRACTICASSOLICITADASXAMBULATORIO",
     {"c_ambulatorio", "ni_codpresta", "vch_codprestacion", "f_fecha_practica", "q_cantidad", "n_activo"}},
    {"REL_PRACTICASREALIZADASXAMBULATORIO",
     {"c_ambulatorio", "ni_codpresta", "vch_codprestacion", "f_fecha_practica", "q_cantidad", "n_activo",
      "id_modalidad_presta", "N_nro_orden"}},
    {"AMBULATORIOPSI",
     {"c_ambulatorio", "id_red", "c_prestador", "c_boca_atencion", "c_profesional", "f_fecha_atencion", "vch_dato_aux1",
      "vch_dato_aux2", "id_modalidad_presta", "n_nro_orden", "id_tipo_atencion", "id_beneficio", "id_parentesco",
      "f_fecha_egreso", "id_tipo_egreso", "d_observaciones", "n_activo"}},
    {"REL_DIAGNOSTICOSXAMBULATORIOPSI",
     {"c_ambulatorio", "ni_coddiagno", "vch_coddiagnostico", "m_tipo_diagnostico", "n_activo"}},
    {"REL_PRACTICASSOLICITADASXAMBULATORIOPSI",
     {"c_ambulatorio", "ni_codpresta", "vch_codprestacion", "f_fecha_practica", "q_cantidad", "C_PRESTADOR_ADERIVAR",
      "id_modulo_nomen", "n_activo"}},
    {"REL_PRACTICASREALIZADASXAMBULATORIOPSI",
     {"c_ambulatorio", "ni_codpresta", "vch_codprestacion", "f_fecha_practica", "q_cantidad", "c_prestador_solicita",
      "C_PROFESIONAL_SOLICITA", "n_activo"}},
    {"MEDICACIONXAMBULATORIOPSI", {"C_MEDICACION", "C_AMBULATORIO", "N_ACTIVO"}},
    {"INTERNACION",
     {"c_internacion",
      "id_red",
      "c_prestador",
      "c_boca_atencion",
      "vch_dato_aux1",
      "vch_dato_aux2",
      "id_modalidad_presta",
      "n_nro_orden",
      "id_tipo_atencion",
      "id_beneficio",
      "id_parentesco",
      "n_nro_historia_clinica",
      "id_tipo_internacion",
      "d_hospitalizado_por",
      "f_fecha_ingreso",
      "d_hora_ingreso",
      "f_fecha_egreso",
      "d_hora_egreso",
      "id_tipo_egreso",
      "m_autopsia",
      "d_tipo_parto",
      "n_hijos_varones_vivos",
      "n_hijas_mujeres_vivas",
      "n_hijos_varones_muertos",
      "n_hijas_mujeres_muertas",
      "n_dias_uti",
      "n_dias_uce",
      "n_dias_piso",
      "n_dias_guardia",
      "n_activo"}},
    {"DIA_ESTADIA_INTERNACION",
     {"C_INTERNACION", "D_AREA_INTERNACION", "F_FECHA_INGRESO_AREA", "D_HORA_INGRESO_AREA", "F_FECHA_EGRESO_AREA",
      "D_HORA_EGRESO_AREA", "M_ES_EGRESO", "N_ACTIVO"}},
    {"REL_DIAGNOSTICOSXINTERNACION",
     {"C_INTERNACION", "ni_coddiagno", "vch_coddiagnostico", "M_TIPO_DIAGNO_IN_EG", "M_TIPO_DIAGNOSTICO", "n_activo"}},
    {"REL_PRACTICASSOLICITADASXINTERNACION",
     {"C_INTERNACION", "C_PRESTADOR", "C_PROFESIONAL", "ni_codpresta", "vch_codprestacion", "F_FECHA_PRACTICA",
      "q_cantidad", "C_PRESTADOR_ADERIVAR", "n_activo"}},
    {"REL_PRACTICASREALIZADASXINTERNACION",
     {"C_INTERNACION", "C_PRESTADOR", "C_PROFESIONAL", "ni_codpresta", "vch_codprestacion", "f_fecha_practica",
      "q_cantidad", "ni_coddiagno", "VCH_CODDIAGNOSTICO", "n_activo", "id_modalidad_presta", "n_nro_orden"}},
    {"MEDICACIONXINTERNACION", {"C_MEDICACION", "C_INTERNACION", "N_ACTIVO"}},
    {"INTERNACIONPSI",
     {"C_INTERNACION",
      "id_red",
      "c_prestador",
      "c_boca_atencion",
      "vch_dato_aux1",
      "vch_dato_aux2",
      "id_modalidad_presta",
      "n_nro_orden",
      "id_tipo_atencion",
      "id_beneficio",
      "id_parentesco",
      "n_nro_historia_clinica",
      "id_tipo_internacion",
      "d_hospitalizado_por",
      "CUIT_PROF_DERIVANTE",
      "f_fecha_ingreso",
      "d_hora_ingreso",
      "f_fecha_egreso",
      "d_hora_egreso",
      "id_tipo_egreso",
      "n_activo"}},
    {"REL_DIAGNOSTICOSXINTERNACIONPSI",
     {"C_INTERNACION", "ni_coddiagno", "vch_coddiagnostico", "M_TIPO_DIAGNO_IN_EG", "M_TIPO_DIAGNOSTICO", "n_activo"}},
    {"REL_PRACTICASSOLICITADASXINTERNACIONPSI",
     {"C_INTERNACION", "C_PRESTADOR", "C_PROFESIONAL", "ni_codpresta", "vch_codprestacion", "f_fecha_practica",
      "q_cantidad", "C_PRESTADOR_ADERIVAR", "n_activo"}},
    {"REL_PRACTICASREALIZADASXINTERNACIONPSI",
     {"C_INTERNACION", "C_PRESTADOR", "c_profesional", "NI_CODPRESTA", "vch_codprestacion", "F_FECHA_PRACTICA",
      "q_cantidad", "ni_coddiagno", "vch_coddiagnostico", "n_activo"}},
    {"MEDICACIONXINTERNACIONPSI", {"C_MEDICACION", "C_INTERNACION", "N_ACTIVO"}},
    {"MEDICACION",
     {"C_MEDICACION", "C_MONODROGA", "NI_CODPRESTA", "VCH_CODPRESTACION", "N_TIPOMEDICACION", "Q_DOSIS",
      "F_FECHA_MEDICACION", "D_HORA_MEDICACION", "N_ACTIVO", "D_POTENCIAS", "c_unidad_potencia_med", "c_forma_med",
      "c_tipo_unidad_med"}},
    {"TRASLADO",
     {"c_traslado",
      "Id_red",
      "C_prestador",
      "C_boca_atencion",
      "id_beneficio",
      "id_parentesco",
      "f_fecha_pedido",
      "d_hora_pedido",
      "f_fecha_despacho",
      "d_hora_despacho",
      "f_fecha_arribo",
      "d_hora_arribo",
      "id_lugar_ocurrencia",
      "d_descripcion_arribo",
      "ni_codpresta",
      "vch_codprestacion",
      "f_fecha_liberacion",
      "d_hora_liberacion",
      "id_lugar_liberacion",
      "d_direccion_arribo",
      "n_km_recorridos",
      "d_estado_arribo",
      "ni_coddiagno",
      "vch_coddiagnostico",
      "vch_dato_aux1",
      "vch_dato_aux2",
      "n_activo",
      "id_modalidad_presta",
      "n_nro_orden",
      "F_TIMESTAMP"}},
};

using Listas = QHash<QString, QStringList>;

// Gives the lists as a hash keyed by lower-case table name, with each table's columns in their
// written order.
const Listas &TodasLasListas()
{
    // Filled once, on the first call, and C++ makes that safe when several threads arrive
    // together. It is const afterwards, which lets ColumnasDelPrograma hand out pointers into it.
    static const Listas listas = [] {
        Listas l;
        for (const ListaDeTabla &t : kListas) {
            QStringList columnas;
            for (const char *c : t.columnas)
                columnas << QString::fromLatin1(c);
            // The key is folded to lower case because the lookup folds its argument the same way;
            // changing one side alone would make tables unfindable. A table entered twice would
            // keep only its last list here.
            l.insert(QString::fromLatin1(t.tabla).toLower(), columnas);
        }
        return l;
    }();
    return listas;
}

} // namespace

// The pointer belongs to the static hash: the caller neither frees nor changes it, and it stays
// valid while the program runs. Test it for null before use.
const QStringList *ColumnasDelPrograma(const QString &tabla)
{
    const Listas &l = TodasLasListas();
    // Outer spaces are dropped as well as letter case, so " Cuit " finds CUIT. A name with
    // backquotes or a schema in front does not match.
    const auto it = l.constFind(tabla.trimmed().toLower());
    return it == l.constEnd() ? nullptr : &*it;
}

// Reads kListas and not the hash, whose keys are lower case and come in no set order; the result
// keeps the written spelling and sequence. Each call builds a new list that the caller may change
// freely.
QStringList TablasDelPrograma()
{
    QStringList t;
    for (const ListaDeTabla &lista : kListas)
        t << QString::fromLatin1(lista.tabla);
    return t;
}

} // namespace vrd
