#pragma once
// The security tables back to the installed rows: the accounts (keys from 2
// up), groups (from 3 up), memberships and grants a test added are gone, and
// the group every new account joins (2) is as installed again.

namespace vrd::prueba {

inline const char *const kSeguridadInstalada = R"(
DELETE FROM USUARIOSVORDANES WHERE ni_codusuario >= 2;
DELETE FROM REL_USUARIOS_GRUPOSUSER WHERE ni_codusuario >= 2 OR ni_codgrupouser >= 3;
DELETE FROM REL_USUARIOS_MODULOS WHERE ni_codusuario >= 2;
DELETE FROM REL_USUARIOS_FUNCIONES WHERE ni_codusuario >= 2;
DELETE FROM REL_GRUPOSUSER_MODULOS WHERE ni_codgrupouser >= 3;
DELETE FROM REL_GRUPOSUSER_FUNCIONES WHERE ni_codgrupouser >= 3;
DELETE FROM GRUPOSUSER WHERE ni_codgrupouser >= 3;
UPDATE GRUPOSUSER SET vch_gruponame = 'Usuarios', vch_descripcion = 'Usuarios del sistema', ni_cuentadeshab = 0,
  ni_activo = 1, DA_TIMESTAMP = NULL WHERE ni_codgrupouser = 2;
)";

} // namespace vrd::prueba
