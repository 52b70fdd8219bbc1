#include "shell/asignaciondefault.h"

#include "core/conexion.h"
#include "core/mensajes.h"
#include "core/pasarela.h"
#include "core/valores.h"
#include "shell/consultasasignacion.h"

namespace vrd {

namespace {
const QString kObjeto = QStringLiteral("Funciones");

// A working code as a bound value: a number when it is one, else the text
// (which then matches no numeric key).
QVariant Codigo(const QString &codigo)
{
    bool numero = false;
    const qlonglong n = codigo.trimmed().toLongLong(&numero);
    return numero ? QVariant(n) : QVariant(codigo);
}

// "first _ second" of the current row, values as stored.
QString DosCampos(const Recordset &rs)
{
    return rs.Fields(0).Texto() + QStringLiteral(" _ ") + rs.Fields(1).Texto();
}

// One pass of the load: a query that fails (reported by the gateway) stops it.
void Cargar(Conexion &conexion)
{
    Prestacion p;
    p.conConexion = &conexion;
    p.strCampoCodigo = QStringLiteral("c_asignaciondefault");

    // 1. The stored row.
    if (!Seleccionar(p, QStringLiteral("ASIGNACIONDEFAULT"),
                     QStringLiteral("ifnull(id_red,''),c_prestador,c_boca_atencion"),
                     QStringLiteral("c_asignaciondefault = 1")))
        return;
    if (!p.regCampos->Eof()) {
        Recordset &rs = *p.regCampos;
        // A row without provider or point of care (never written so) assigns nothing.
        if (rs.Fields(1).IsNull() || rs.Fields(2).IsNull())
            return;
        const QString red = rs.Fields(0).Texto().trimmed();
        FijarValor(&ValoresTrabajo::strRedActual, red.isEmpty() ? QStringLiteral("0") : red);
        FijarValor(&ValoresTrabajo::strPrestadorActual, rs.Fields(1).Texto());
        FijarValor(&ValoresTrabajo::strBocaActual, rs.Fields(2).Texto());
        // The texts are looked up afresh: none may be left from another assignment.
        FijarValor(&ValoresTrabajo::strRedTexto, {});
        FijarValor(&ValoresTrabajo::strPrestadorTexto, {});
        FijarValor(&ValoresTrabajo::strBocaTexto, {});
    }

    // 2. The network's text.
    const QVariant red = Codigo(Valores().strRedActual.isEmpty() ? QStringLiteral("0") : Valores().strRedActual);
    if (!Seleccionar(p, QStringLiteral("RED"), QStringLiteral("ID_RED, ABREVIATURA"),
                     QStringLiteral("NI_ACTIVO=1 AND ID_RED = ?"), {red}, QStringLiteral("ABREVIATURA")))
        return;
    if (!p.regCampos->Eof())
        FijarValor(&ValoresTrabajo::strRedTexto, DosCampos(*p.regCampos));

    // 3. The provider's text: institution, individual, network provider. A
    // provider is of one kind only, so the first query that finds it names it.
    // Under a network, a provider counts only as one of its members.
    if (Valores().strPrestadorActual.isEmpty())
        return;
    const bool modoRed = !SinAsignar(Valores().strRedActual);
    const QVariant prestador = Codigo(Valores().strPrestadorActual);
    const QVariantList parametros = modoRed ? QVariantList{prestador, red} : QVariantList{prestador};
    struct Consulta {
        QString campos, tablas, condicion;
    };
    QList<Consulta> consultas;
    // Institutions are of kind 2, individuals of kind 1.
    for (const auto &[tipo, clase] :
         {std::pair{TipoPrestador::Institucion, 2}, std::pair{TipoPrestador::Individual, 1}}) {
        const ConsultaPrestador c = ConsultaPorTipo(tipo, modoRed);
        consultas.append({c.campos, c.tablas,
                          QStringLiteral("P.C_PRESTADOR = ? AND P.N_ACTIVO=1 AND P.N_TIPO_PRESTADOR=%1 AND %2")
                              .arg(clase)
                              .arg(c.uniones)});
    }
    // A network provider is named only as a member of its own network.
    consultas.append(
        {QStringLiteral("CUIT.D_NRO_CUIT, R.ABREVIATURA"),
         QStringLiteral("PRESTADOR P, REL_PRESTADORESXRED RP, RED R, PRESTADOR_RED PRI, CUIT"),
         QStringLiteral("P.C_PRESTADOR = ? AND P.N_ACTIVO=1 AND P.C_PRESTADOR=RP.C_PRESTADOR "
                        "AND R.ID_RED=RP.ID_RED AND PRI.C_PRESTADOR=P.C_PRESTADOR AND P.N_TIPO_PRESTADOR=3 "
                        "AND R.ID_RED=PRI.ID_RED") +
             (modoRed ? QStringLiteral(" AND RP.ID_RED = ?") : QString()) +
             QStringLiteral(" AND CUIT.C_CUIT=R.C_CUIT")});
    for (const Consulta &c : consultas) {
        if (!Seleccionar(p, c.tablas, c.campos, c.condicion, parametros, QStringLiteral("CUIT.D_NRO_CUIT")))
            return;
        if (!p.regCampos->Eof()) {
            FijarValor(&ValoresTrabajo::strPrestadorTexto, DosCampos(*p.regCampos));
            break;
        }
    }

    // 4. The point of care's text.
    if (!Seleccionar(p, QStringLiteral("BOCA_ATENCION B "), kCamposBoca,
                     QStringLiteral("N_ACTIVO=1 AND B.C_PRESTADOR= ? and C_boca_atencion = ?"),
                     {prestador, Codigo(Valores().strBocaActual)}, QStringLiteral("C_BOCA_ATENCION")))
        return;
    if (!p.regCampos->Eof())
        FijarValor(&ValoresTrabajo::strBocaTexto, TextoBoca(*p.regCampos));
}
} // namespace

void CargarAsignacionDefault()
{
    // Failing queries are reported by the gateway and stop the load quietly; a
    // connection that does not open, or any other failure, is reported here and
    // leaves whatever was set so far.
    for (;;) {
        try {
            auto conexion = AbrirConexion();
            Cargar(*conexion);
            return;
        } catch (const ErrorVrd &e) {
            const short respuesta = ManejarError(e.numero, e.descripcion, kObjeto);
            if (respuesta == kReintentar)
                continue;
            if (respuesta == kTerminar)
                TerminarPrograma(1);
            return;
        }
    }
}

} // namespace vrd
