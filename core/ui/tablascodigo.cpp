#include "core/ui/tablascodigo.h"

#include "core/config.h"
#include "core/pasarela.h"
#include "core/ui/cargacombo.h"
#include "core/ui/combo.h"
#include "core/valores.h"

#include <memory>

namespace vrd {

namespace {
std::unique_ptr<Conexion> ConexionPropia()
{
    const QString cadena = CadenaConexion();
    if (cadena.isEmpty())
        throw ErrorVrd{nroerror::ArchivoNoEncontrado, QStringLiteral("Falta la cadena de conexión")};
    return AbrirConexion(cadena);
}

bool Profesionales(Combo *combo, bool soloActivos)
{
    combo->Clear();
    std::unique_ptr<Conexion> conexion;
    try {
        conexion = ConexionPropia();
    } catch (const ErrorVrd &) {
        return false;
    }
    Prestacion p;
    p.conConexion = conexion.get();
    // The code goes in as a bound number. Text that is not one cannot name a
    // provider: the step fails and is reported, as a statement with it would.
    bool esNumero = false;
    const qlonglong prestador = strPrestadorActual.trimmed().toLongLong(&esNumero);
    if (!esNumero) {
        ManejarError(nroerror::ArgumentoInvalido,
                     QStringLiteral("El código del prestador actual no es un número: '%1'").arg(strPrestadorActual),
                     p.NombreObjeto);
        return false;
    }
    p.strTabla = QStringLiteral("REL_PROFESIONALESXPRESTADOR AS RPP, PROFESIONAL AS PR");
    p.strCamposTabla = QStringLiteral("PR.c_profesional, PR.d_apellidoynombre");
    p.strCondicion = QStringLiteral("PR.c_profesional = RPP.c_profesional AND RPP.c_prestador = ?");
    if (soloActivos)
        p.strCondicion += QStringLiteral(" and RPP.n_activo = 1");
    p.strOrden = QStringLiteral("PR.d_apellidoynombre");
    p.parametros = {prestador};
    if (!p.Seleccion())
        return false;
    CargarCombo(p.regCampos, combo);
    return true;
}
} // namespace

bool CargarComboModalidad(Combo *combo)
{
    combo->Clear();
    // A connection that does not open still reaches the gateway, which reports
    // the closed connection itself.
    Conexion cerrada;
    std::unique_ptr<Conexion> conexion;
    try {
        conexion = ConexionPropia();
    } catch (const ErrorVrd &) {
    }
    Prestacion p;
    p.conConexion = conexion ? conexion.get() : &cerrada;
    p.strTabla = QStringLiteral("MODALIDAD_PRESTACION AS MP");
    p.strCamposTabla = QStringLiteral("MP.id_modalidad_presta, MP.vch_nombre");
    p.strCondicion = QStringLiteral("MP.ni_activo = 1");
    p.strOrden = QStringLiteral("MP.vch_nombre");
    if (!p.Seleccion())
        return false;
    CargarCombo(p.regCampos, combo);
    return true;
}

bool CargarComboTipoDoc(Combo *combo)
{
    combo->Clear();
    std::unique_ptr<Conexion> conexion;
    try {
        conexion = ConexionPropia();
    } catch (const ErrorVrd &) {
        return false;
    }
    Prestacion p;
    p.conConexion = conexion.get();
    p.strTabla = QStringLiteral("TIPO_DOC AS TD");
    p.strCamposTabla = QStringLiteral("TD.id_tipo_documento");
    p.strOrden = QStringLiteral("TD.descripcion");
    if (!p.Seleccion())
        return false;
    try {
        for (Recordset &rs = *p.regCampos; !rs.Eof(); rs.MoveNext())
            combo->AddItem(rs.Fields(0).Texto().trimmed());
    } catch (const ErrorVrd &) {
        return false;
    }
    return true;
}

bool CargarComboProfesionales(Combo *combo) { return Profesionales(combo, false); }

bool CargarComboProfesionalesActivos(Combo *combo) { return Profesionales(combo, true); }

} // namespace vrd
