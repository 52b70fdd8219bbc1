#pragma once
// The function codes of the system: the number under which the grant tables
// hold a user's or a group's rights (security/permisos.h), the same number the
// menu item of the function carries as its help context id. The menu, the
// start panel and every window that reads rights name them from here.

namespace vrd::funcion {

// "Red/Prestad&or"
inline constexpr int AsignarRed = 10005;
inline constexpr int DesasignarRed = 10006;

// The medicines catalogue; its windows keep the code and apply no rights.
inline constexpr int Medicamentos = 10035;

// "A&filiados"
inline constexpr int BeneficiosGrupos = 12001;
inline constexpr int Beneficiarios = 12002;
inline constexpr int Personas = 12003;

// "&Prestadores"
inline constexpr int Redes = 13001;
inline constexpr int Profesionales = 13002;
inline constexpr int Prestadores = 13003;

// "Pres&taciones"
inline constexpr int PrestacionesAmbulatorias = 14001;
inline constexpr int PrestacionesInternacion = 14002;
inline constexpr int PsiquiatriaAmbulatoria = 14003;
inline constexpr int PsiquiatriaInternacion = 14004;
inline constexpr int Traslados = 14005;

// "Importacion/E&xportacion": one function for the module. The imports,
// which replace shared data, follow the export's grant.
inline constexpr int Exportacion = 15005;
inline constexpr int Importaciones = Exportacion;

// "Se&guridad"
inline constexpr int CuentasUsuarios = 18001;
inline constexpr int CuentasGrupos = 18002;
inline constexpr int CambiarContrasena = 18003;
inline constexpr int DesbloquearCuentas = 18004;
inline constexpr int PoliticaCuentas = 18007;
inline constexpr int ModulosFunciones = 18010;
inline constexpr int PermisosUsuario = 18011;
inline constexpr int PermisosGrupo = 18012;

} // namespace vrd::funcion
