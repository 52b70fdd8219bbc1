#include "core/ui/tablascodigo.h"

#include "core/pasarela.h"
#include "core/ui/cargacombo.h"
#include "core/ui/combo.h"
#include "core/valores.h"

#include <memory>

namespace vrd {

namespace {
// Empties the combo and opens the filler's own connection; none when the
// configuration is missing or the server refuses.
std::unique_ptr<Conexion> Preparar(Combo *combo)
{
    combo->Clear();
    try {
        return AbrirConexion();
    } catch (const ErrorVrd &) {
        return nullptr;
    }
}

bool Profesionales(Combo *combo, bool soloActivos)
{
    const auto conexion = Preparar(combo);
    if (!conexion)
        return false;
    Prestacion p;
    p.conConexion = conexion.get();
    // The code goes in as a bound number. Text that is not one cannot name a
    // provider: the step fails and is reported, as a statement with it would.
    bool esNumero = false;
    const qlonglong prestador = Valores().strPrestadorActual.trimmed().toLongLong(&esNumero);
    if (!esNumero) {
        ManejarError(
            nroerror::ArgumentoInvalido,
            QStringLiteral("El código del prestador actual no es un número: '%1'").arg(Valores().strPrestadorActual),
            p.NombreObjeto);
        return false;
    }
    QString condicion = QStringLiteral("PR.c_profesional = RPP.c_profesional AND RPP.c_prestador = ?");
    if (soloActivos)
        condicion += QStringLiteral(" and RPP.n_activo = 1");
    if (!Seleccionar(p, QStringLiteral("REL_PROFESIONALESXPRESTADOR AS RPP, PROFESIONAL AS PR"),
                     QStringLiteral("PR.c_profesional, PR.d_apellidoynombre"), condicion, {prestador},
                     QStringLiteral("PR.d_apellidoynombre")))
        return false;
    CargarCombo(p.regCampos, combo);
    return true;
}
} // namespace

bool CargarComboModalidad(Combo *combo)
{
    const auto conexion = Preparar(combo);
    // A connection that does not open still reaches the gateway, which reports
    // the closed connection itself.
    Conexion cerrada;
    Prestacion p;
    p.conConexion = conexion ? conexion.get() : &cerrada;
    if (!Seleccionar(p, QStringLiteral("MODALIDAD_PRESTACION AS MP"),
                     QStringLiteral("MP.id_modalidad_presta, MP.vch_nombre"), QStringLiteral("MP.ni_activo = 1"), {},
                     QStringLiteral("MP.vch_nombre")))
        return false;
    CargarCombo(p.regCampos, combo);
    return true;
}

bool CargarComboTipoDoc(Combo *combo)
{
    const auto conexion = Preparar(combo);
    if (!conexion)
        return false;
    Prestacion p;
    p.conConexion = conexion.get();
    if (!Seleccionar(p, QStringLiteral("TIPO_DOC AS TD"), QStringLiteral("TD.id_tipo_documento"), QString(), {},
                     QStringLiteral("TD.descripcion")))
        return false;
    try {
        for (Recordset &rs = *p.regCampos; !rs.Eof(); rs.MoveNext())
            combo->AddItem(rs.Fields(0).Texto().trimmed());
    } catch (const ErrorVrd &) {
        return false;
    }
    return true;
}

bool CargarComboProfesionales(Combo *combo)
{
    return Profesionales(combo, false);
}

bool CargarComboProfesionalesActivos(Combo *combo)
{
    return Profesionales(combo, true);
}

} // namespace vrd
