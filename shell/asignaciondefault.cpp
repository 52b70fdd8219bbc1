#include "shell/asignaciondefault.h"

#include "core/conexion.h"
#include "core/mensajes.h"
#include "core/pasarela.h"
#include "core/valores.h"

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

// Runs one query through the gateway; false when it failed (already reported).
// encontrado tells whether a row came back (the first one is current).
bool Leer(Prestacion &p, const QString &campos, const QString &tablas, const QString &condicion,
          const QString &orden, const QVariantList &parametros, bool *encontrado)
{
    p.strCamposTabla = campos;
    p.strTabla = tablas;
    p.strCondicion = condicion;
    p.strOrden = orden;
    p.parametros = parametros;
    if (!p.Seleccion())
        return false;
    *encontrado = !p.regCampos->Eof();
    return true;
}

// One pass of the load; false when it stopped early.
bool Cargar(Conexion &conexion)
{
    Prestacion p;
    p.conConexion = &conexion;
    p.strCampoCodigo = QStringLiteral("c_asignaciondefault");
    bool hay = false;

    // 1. The stored row.
    if (!Leer(p, QStringLiteral("ifnull(id_red,''),c_prestador,c_boca_atencion"), QStringLiteral("ASIGNACIONDEFAULT"),
              QStringLiteral("c_asignaciondefault = 1"), QString(), {}, &hay))
        return false;
    if (hay) {
        Recordset &rs = *p.regCampos;
        // A row without provider or point of care (never written so) assigns nothing.
        if (rs.Fields(1).IsNull() || rs.Fields(2).IsNull())
            return false;
        const QString red = rs.Fields(0).Texto().trimmed();
        strRedActual = red.isEmpty() ? QStringLiteral("0") : red;
        strPrestadorActual = rs.Fields(1).Texto();
        strBocaActual = rs.Fields(2).Texto();
        // The texts are looked up afresh: none may be left from another assignment.
        strRedTexto.clear();
        strPrestadorTexto.clear();
        strBocaTexto.clear();
    }

    // 2. The network's text.
    const QVariant red = Codigo(strRedActual.isEmpty() ? QStringLiteral("0") : strRedActual);
    if (!Leer(p, QStringLiteral("ID_RED, ABREVIATURA"), QStringLiteral("RED"),
              QStringLiteral("NI_ACTIVO=1 AND ID_RED = ?"), QStringLiteral("ABREVIATURA"), {red}, &hay))
        return false;
    if (hay)
        strRedTexto = p.regCampos->Fields(0).Texto() + QStringLiteral(" _ ") + p.regCampos->Fields(1).Texto();

    // 3. Under a network, a provider counts only as one of its members.
    const bool modoRed = !strRedActual.isEmpty() && strRedActual != QLatin1String("0");
    const QString tablasRed = modoRed ? QStringLiteral(", REL_PRESTADORESXRED RP, RED R") : QString();
    const QString condicionRed =
        modoRed ? QStringLiteral(" AND P.C_PRESTADOR=RP.C_PRESTADOR AND R.ID_RED=RP.ID_RED AND RP.ID_RED = ?")
                : QString();

    // 4. The provider's text: institution, individual, network provider; a
    // later hit overwrites an earlier one.
    if (strPrestadorActual.isEmpty())
        return false;
    const QVariant prestador = Codigo(strPrestadorActual);
    const QVariantList conRed = modoRed ? QVariantList{prestador, red} : QVariantList{prestador};
    struct Consulta {
        QString campos, tablas, condicion;
        QVariantList parametros;
    };
    const Consulta consultas[] = {
        {QStringLiteral("CUIT.D_NRO_CUIT, PRI.D_DENOMINACION  "),
         QStringLiteral("PRESTADOR P") + tablasRed + QStringLiteral(", PRESTADOR_INSTITUCION PRI, CUIT"),
         QStringLiteral("P.C_PRESTADOR = ? AND P.N_ACTIVO=1 AND PRI.C_PRESTADOR=P.C_PRESTADOR AND P.N_TIPO_PRESTADOR=2") +
             condicionRed + QStringLiteral(" AND CUIT.C_CUIT=PRI.C_CUIT"),
         conRed},
        {QStringLiteral("CUIT.D_NRO_CUIT, PRO.D_APELLIDOYNOMBRE "),
         QStringLiteral("PRESTADOR P") + tablasRed + QStringLiteral(", PRESTADOR_INDIVIDUAL PRI, PROFESIONAL PRO, CUIT"),
         QStringLiteral("P.C_PRESTADOR = ? AND P.N_ACTIVO=1 AND PRI.C_PRESTADOR=P.C_PRESTADOR AND P.N_TIPO_PRESTADOR=1 "
                        "AND PRO.C_PROFESIONAL=PRI.C_PROFESIONAL") +
             condicionRed + QStringLiteral(" AND CUIT.C_CUIT=PRI.C_CUIT"),
         conRed},
        // A network provider is named only as a member of its own network.
        {QStringLiteral("CUIT.D_NRO_CUIT, R.ABREVIATURA  "),
         QStringLiteral("PRESTADOR P, REL_PRESTADORESXRED RP, RED R, PRESTADOR_RED PRI, CUIT"),
         QStringLiteral("P.C_PRESTADOR = ? AND P.N_ACTIVO=1 AND P.C_PRESTADOR=RP.C_PRESTADOR AND R.ID_RED=RP.ID_RED "
                        "AND PRI.C_PRESTADOR=P.C_PRESTADOR AND P.N_TIPO_PRESTADOR=3 AND R.ID_RED=PRI.ID_RED") +
             (modoRed ? QStringLiteral(" AND RP.ID_RED = ?") : QString()) + QStringLiteral(" AND CUIT.C_CUIT=R.C_CUIT"),
         conRed},
    };
    for (const Consulta &c : consultas) {
        if (!Leer(p, c.campos, c.tablas, c.condicion, QStringLiteral("CUIT.D_NRO_CUIT"), c.parametros, &hay))
            return false;
        if (hay)
            strPrestadorTexto = p.regCampos->Fields(0).Texto() + QStringLiteral(" _ ") + p.regCampos->Fields(1).Texto();
    }

    // 5. The point of care's text.
    if (!Leer(p, QStringLiteral("C_BOCA_ATENCION, D_CALLE, D_PUERTA,D_PISO, D_DEPARTAMENTO, NPOSTAL"),
              QStringLiteral("BOCA_ATENCION B "),
              QStringLiteral("N_ACTIVO=1 AND B.C_PRESTADOR= ? and C_boca_atencion = ?"), QStringLiteral("C_BOCA_ATENCION"),
              {prestador, Codigo(strBocaActual)}, &hay))
        return false;
    if (hay) {
        const Recordset &rs = *p.regCampos;
        strBocaTexto = rs.Fields(0).Texto() + QLatin1Char('_') + rs.Fields(1).Texto() + QLatin1Char(' ') +
                       rs.Fields(2).Texto() + QLatin1Char(' ') + rs.Fields(3).Texto() + QLatin1Char(' ') +
                       rs.Fields(4).Texto() + QLatin1Char(' ') + rs.Fields(5).Texto();
    }
    return true;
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
