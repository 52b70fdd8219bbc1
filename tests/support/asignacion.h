#pragma once
// The rows of the working assignment the tests start from (ValoresDeUsuario1
// in arranque.h): provider 5 and its point of care 1, both active. Every save
// of a service names them, and holds what it names alive, so a seeded test
// database holds them (BaseDePrueba loads them after the seed).

namespace vrd::prueba {

inline constexpr const char *kAsignacionUsuario1 =
    "INSERT IGNORE INTO PRESTADOR (C_PRESTADOR, N_NRO_PRESTADOR, N_TIPO_PRESTADOR, N_ACTIVO) VALUES (5, 'P5', 2, 1);"
    "INSERT IGNORE INTO BOCA_ATENCION (C_PRESTADOR, C_BOCA_ATENCION, D_CALLE, D_PUERTA, N_ACTIVO) "
    "VALUES (5, 1, 'CALLE', '1', 1);";

} // namespace vrd::prueba
