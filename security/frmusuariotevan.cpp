/*
 * Configures the shared account list for users: a single settings object, built before the base
 * class and handed to its constructor, supplies the table, columns, captions and function codes.
 */
#include "security/frmusuariotevan.h"

#include "security/funciones.h"

namespace vrd {

namespace {

ConfigLista ConfigUsuarios()
{
    ConfigLista c;
    c.nombre = QStringLiteral("frmUsuarioTevan");
    c.destinoCuentas = QStringLiteral("frmUsuarioTevanABM");
    c.destinoPermisos = QStringLiteral("frmUsuarioTevanPermisos");
    c.tabla = QStringLiteral("USUARIOSVORDANES");
    c.campos = QStringLiteral("ni_codusuario,vch_username,vch_apellidonombre,ch_codtipoidentidad,vch_ci,ni_activo");
    c.orden = QStringLiteral("vch_username");
    // Five captions and five widths against six columns in campos: the leading ni_codusuario has
    // no caption, so a column added there needs both.
    c.titulos = QStringLiteral("Nombre de Usuario,Apellido y Nombres,Tipo Identidad,Número,Activo");
    c.anchos = QStringLiteral("2000,2000,1300,1300,1000");
    c.columnasSiNo = {QStringLiteral("ni_activo")};
    // Counted from zero over the captions: "Activo" is 4, while ni_activo is at 5 in campos.
    c.columnaActivo = 4;
    c.funcionCuentas = funcion::CuentasUsuarios;
    c.funcionPermisos = funcion::PermisosUsuario;
    c.arribaIzquierda = true;
    return c;
}

} // namespace

frmUsuarioTevan::frmUsuarioTevan() : ListaCuentas(ConfigUsuarios())
{
    setCaption(QStringLiteral("Usuarios"));
}

} // namespace vrd
