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

} // namespace vrd::prueba
