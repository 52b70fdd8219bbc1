#pragma once
// The box that refuses a function to a user without a grant on it, as every
// way into a governed window shows it: the privileges text and the right
// missing, named as the grant editors list it (the seed's names).

#include <QString>

namespace vrd::prueba {

inline QString TextoSinPermiso(const QString &funcion, int codigo, const QString &modulo)
{
    return QStringLiteral("Usted no cuenta con privilegios suficientes para Ejecutar esta funcion!\r\n"
                          "Permiso necesario: \"%1\" (función %2, módulo %3).\r\n"
                          "Por favor comuniquese con su administrador!.")
        .arg(funcion)
        .arg(codigo)
        .arg(modulo);
}

// The rows of a user who counts only its own grants and whose grant on
// funcion allows no action: the function's windows open with every governed
// button disabled (a user without the grant is refused at the door).
inline QString UsuarioSinAcciones(int usuario, int funcion)
{
    return QStringLiteral("DELETE FROM USUARIOSVORDANES WHERE ni_codusuario = %1;"
                          "DELETE FROM REL_USUARIOS_FUNCIONES WHERE ni_codusuario = %1;"
                          "INSERT INTO USUARIOSVORDANES (ni_codusuario, vch_username, ni_permisospropios) "
                          "VALUES (%1, 'sinacciones%1', 1);"
                          "INSERT INTO REL_USUARIOS_FUNCIONES (ni_codusuario, ni_codfuncion, ni_permisofuncionuser, "
                          "ni_activo) VALUES (%1, %2, 1, 1);")
        .arg(usuario)
        .arg(funcion);
}

} // namespace vrd::prueba
