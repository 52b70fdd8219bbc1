#pragma once
// The rows of the working assignment the tests start from (user 1 at mouth 1
// of provider 5 in network 0): provider 5 and its point of care 1, both
// active. Every save of a service names them, and holds what it names alive,
// so a database that saves services holds them too; a fresh test database
// with the seed gets them.

namespace vrd::prueba {

inline constexpr const char *kAsignacionUsuario1 =
    "INSERT IGNORE INTO PRESTADOR (C_PRESTADOR, N_NRO_PRESTADOR, N_TIPO_PRESTADOR, N_ACTIVO) VALUES (5, 'P5', 2, 1);"
    "INSERT IGNORE INTO BOCA_ATENCION (C_PRESTADOR, C_BOCA_ATENCION, D_CALLE, D_PUERTA, N_ACTIVO) "
    "VALUES (5, 1, 'CALLE', '1', 1);";

// The other places the services' tests record at, besides that assignment:
// networks 3, 4 and 7, provider 6 with its point of care 1 and provider 5's
// point of care 2, all active. A service saved there holds them alive; a
// test of the services loads them once its database is made (not every
// database: lists of networks and providers elsewhere show what their own
// tests store).
inline constexpr const char *kLugaresDeServicio =
    "INSERT IGNORE INTO RED (ID_RED, ABREVIATURA, DESCRIPCION, NI_ACTIVO) VALUES (3, 'R3', 'Red 3', 1), "
    "(4, 'R4', 'Red 4', 1), (7, 'R7', 'Red 7', 1);"
    "INSERT IGNORE INTO PRESTADOR (C_PRESTADOR, N_NRO_PRESTADOR, N_TIPO_PRESTADOR, N_ACTIVO) VALUES (6, 'P6', 2, 1);"
    "INSERT IGNORE INTO BOCA_ATENCION (C_PRESTADOR, C_BOCA_ATENCION, D_CALLE, D_PUERTA, N_ACTIVO) "
    "VALUES (6, 1, 'CALLE', '6', 1), (5, 2, 'CALLE', '2', 1);";

} // namespace vrd::prueba
