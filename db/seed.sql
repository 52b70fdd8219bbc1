-- Rows a clean installation needs. No password is written here: the set-up
-- script sets the administrator's password.
SET NAMES utf8mb4;

-- Document types
INSERT INTO TIPO_DOC (id_tipo_documento, descripcion, ni_activo) VALUES
  ('DNI', 'Documento Nacional de Identidad', 1),
  ('LC', 'Libreta Cívica', 1),
  ('LE', 'Libreta de Enrolamiento', 1),
  ('CI', 'Cédula de Identidad', 1),
  ('PAS', 'Pasaporte', 1);

-- Kinship codes within a benefit (two digits, compared as text)
INSERT INTO PARENTESCO (id_parentesco, descripcion, ni_activo) VALUES
  ('00', 'Titular', 1),
  ('01', 'Cónyuge', 1),
  ('02', 'Concubino/a', 1),
  ('03', 'Hijo/a', 1),
  ('04', 'Hijo/a discapacitado/a', 1),
  ('05', 'Padre/Madre', 1),
  ('06', 'Menor en guarda o tutela', 1),
  ('07', 'Otro familiar a cargo', 1);

-- Service modalities: 2 is the one that requires an order number
INSERT INTO MODALIDAD_PRESTACION (id_modalidad_presta, vch_nombre, ni_activo) VALUES
  (1, 'Afiliado Propio', 1),
  (2, 'Por orden de Prestacion', 1);

-- Account policy: the editor's design defaults (every first option)
INSERT INTO POLITICAS_CUENTAS (ni_codpoliticacuenta, ni_clavenuncavence, ni_vencecantdias,
  ni_cambioinmediato, ni_cambiocantdias, ni_claveenblanco, ni_almenoscantcaract,
  ni_nohistoriaclave, ni_recordarcantclaves, ni_nobloquearcuenta, ni_bloqueardespuesde,
  ni_bloqueopermanente, ni_bloqueocantmin) VALUES
  (1, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 0, 0);

-- Modules of the security catalogue
INSERT INTO MODULOSVORDANES (ni_codmodulo, vch_nombremod) VALUES
  (10, 'Red/Prestador'),
  (12, 'Afiliados'),
  (13, 'Prestadores'),
  (14, 'Prestaciones'),
  (15, 'Importación/Exportación'),
  (18, 'Seguridad');

-- Functions: one per function code of the menus and windows
INSERT INTO FUNCIONESVORDANES (ni_codfuncion, ni_codmodulo, vch_nombrefun, ni_activo) VALUES
  (10005, 10, 'Asignar Red/Prestador', 1),
  (10006, 10, 'Desasignar Red/Prestador', 1),
  (10035, 10, 'Catálogo de Medicamentos', 1),
  (12001, 12, 'Beneficios/Grupos', 1),
  (12002, 12, 'Beneficiarios', 1),
  (12003, 12, 'Personas', 1),
  (13001, 13, 'Redes', 1),
  (13002, 13, 'Profesionales/Vordanes', 1),
  (13003, 13, 'Prestadores', 1),
  (14001, 14, 'Prestaciones Ambulatorias', 1),
  (14002, 14, 'Prestaciones Internaciones', 1),
  (14003, 14, 'Psiquiatría Ambulatorias', 1),
  (14004, 14, 'Psiquiatría Internaciones', 1),
  (14005, 14, 'Traslados/Emergencias', 1),
  (15005, 15, 'Información de Vordanes (Exportación)', 1),
  (18001, 18, 'Cuentas de Usuarios', 1),
  (18002, 18, 'Cuentas de Grupos', 1),
  (18003, 18, 'Cambiar contraseña', 1),
  (18004, 18, 'Desbloquear Cuentas', 1),
  (18007, 18, 'Políticas de Cuentas', 1),
  (18010, 18, 'Módulos y Funciones del sistema', 1),
  (18011, 18, 'Permisos de Usuario', 1),
  (18012, 18, 'Permisos de Grupo', 1);

-- Groups: 1 is the installed default group (read-only in the windows),
-- 2 is the group that every new account joins.
INSERT INTO GRUPOSUSER (ni_codgrupouser, vch_gruponame, ni_default, vch_descripcion, ni_cuentadeshab, ni_activo) VALUES
  (1, 'Administradores', 1, 'Administradores del sistema', 0, 1),
  (2, 'Usuarios', 0, 'Usuarios del sistema', 0, 1);

-- Default user = the built-in administrator account of the automatic sign-in.
-- vch_password stays NULL here (matches no typed password) until the set-up
-- script stores the configured password.
INSERT INTO USUARIOSVORDANES (ni_codusuario, vch_username, ni_default, vch_apellidonombre,
  ch_codtipoidentidad, vch_ci, vch_password, da_fechaalta, da_fechacambiopass,
  da_fechaprimerlog, da_fechaultimolog, ni_cantlogs, ni_debecambiarpass, ni_nocambiarpass,
  ni_novencepass, ni_cuentadeshab, ni_cuentabloqueada, ni_permisospropios, ni_conectado,
  vch_nroip, ni_estado, ni_activo) VALUES
  (1, 'Quelvabrintox', 1, 'Administrador del Sistema',
   NULL, NULL, NULL /* set by the set-up script */, NULL, NULL,
   NULL, NULL, 0, 0, 0,
   1, 0, 0, 1, 0,
   NULL, 3, 1);

INSERT INTO REL_USUARIOS_GRUPOSUSER (ni_codusuario, ni_codgrupouser, ni_activo) VALUES
  (1, 1, 1);

-- Own grants of the administrator: every module, every function, all eight actions
INSERT INTO REL_USUARIOS_MODULOS (ni_codmodulo, ni_codusuario, ni_permisomodulouser, ni_activo) VALUES
  (10, 1, 1, 1),
  (12, 1, 1, 1),
  (13, 1, 1, 1),
  (14, 1, 1, 1),
  (15, 1, 1, 1),
  (18, 1, 1, 1);

INSERT INTO REL_USUARIOS_FUNCIONES (ni_codusuario, ni_codfuncion, ni_permisofuncionuser,
  ni_accionnuevo, ni_accioneliminar, ni_accioneditar, ni_accionbuscar, ni_accionimprimir,
  ni_accionexportar, ni_accionimportar, ni_accionejecutar, ni_activo) VALUES
  (1, 10005, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1),
  (1, 10006, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1),
  (1, 10035, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1),
  (1, 12001, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1),
  (1, 12002, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1),
  (1, 12003, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1),
  (1, 13001, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1),
  (1, 13002, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1),
  (1, 13003, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1),
  (1, 14001, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1),
  (1, 14002, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1),
  (1, 14003, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1),
  (1, 14004, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1),
  (1, 14005, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1),
  (1, 15005, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1),
  (1, 18001, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1),
  (1, 18002, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1),
  (1, 18003, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1),
  (1, 18004, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1),
  (1, 18007, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1),
  (1, 18010, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1),
  (1, 18011, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1),
  (1, 18012, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1);

-- Grants of the default group: the same full set
INSERT INTO REL_GRUPOSUSER_MODULOS (ni_codmodulo, ni_codgrupouser, ni_permisomodulogrupo, ni_activo) VALUES
  (10, 1, 1, 1),
  (12, 1, 1, 1),
  (13, 1, 1, 1),
  (14, 1, 1, 1),
  (15, 1, 1, 1),
  (18, 1, 1, 1);

INSERT INTO REL_GRUPOSUSER_FUNCIONES (ni_codgrupouser, ni_codfuncion, ni_permisofunciongrupo,
  ni_accionnuevo, ni_accioneliminar, ni_accioneditar, ni_accionbuscar, ni_accionimprimir,
  ni_accionexportar, ni_accionimportar, ni_accionejecutar, ni_activo) VALUES
  (1, 10005, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1),
  (1, 10006, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1),
  (1, 10035, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1),
  (1, 12001, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1),
  (1, 12002, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1),
  (1, 12003, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1),
  (1, 13001, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1),
  (1, 13002, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1),
  (1, 13003, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1),
  (1, 14001, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1),
  (1, 14002, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1),
  (1, 14003, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1),
  (1, 14004, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1),
  (1, 14005, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1),
  (1, 15005, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1),
  (1, 18001, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1),
  (1, 18002, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1),
  (1, 18003, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1),
  (1, 18004, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1),
  (1, 18007, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1),
  (1, 18010, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1),
  (1, 18011, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1),
  (1, 18012, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1);

-- Group C seed rows: only code rows whose values the system itself fixes.
-- Practices are prestation type 1: every practice search offers that type only.
INSERT INTO TIPOPRESTA (NI_CODPRESTA, VCH_NOMBRE, NI_ACTIVO) VALUES (1, 'Prácticas', 1);

-- Group B seed rows: the code tables whose lists a clean installation needs.
-- Codes and names are this installation's defaults; "Defuncion" is the motive that
-- requires the autopsy answer and must be spelled exactly so (no accent).

INSERT INTO TIPO_ATENCION (id_tipo_atencion, vch_nombre, NI_ACTIVO, DA_TIMESTAMP) VALUES
  (1, 'Consulta', 1, NULL),
  (2, 'Urgencia', 1, NULL),
  (3, 'Control', 1, NULL),
  (4, 'Domiciliaria', 1, NULL);

-- Listed ordered by id in both discharge lists, which copy list positions between them.
INSERT INTO TIPO_EGRESO (id_tipo_egreso, vch_nombre, NI_ACTIVO, DA_TIMESTAMP) VALUES
  (1, 'Alta Medica', 1, NULL),
  (2, 'Alta Voluntaria', 1, NULL),
  (3, 'Derivacion', 1, NULL),
  (4, 'Defuncion', 1, NULL),
  (5, 'Fuga', 1, NULL),
  (6, 'Abandono de Tratamiento', 1, NULL);

-- ni_psiquiatria = 0: offered by the general hospitalisation window;
-- ni_psiquiatria = 1: offered by the psychiatric stay window.
INSERT INTO TIPO_INTERNACION (id_tipo_internacion, vch_nombre, ni_psiquiatria, NI_ACTIVO, DA_TIMESTAMP) VALUES
  (1, 'Clinica', 0, 1, NULL),
  (2, 'Quirurgica', 0, 1, NULL),
  (3, 'Obstetrica', 0, 1, NULL),
  (4, 'Pediatrica', 0, 1, NULL),
  (5, 'Psiquiatrica Aguda', 1, 1, NULL),
  (6, 'Psiquiatrica Cronica', 1, 1, NULL),
  (7, 'Hospital de Dia', 1, 1, NULL);

-- Prestation types: type 1 (the nomenclator the practice searches offer) is seeded with the
-- catalogue tables; the medicine record preselects the second list item for a new medicine,
-- so a second row is needed.
INSERT INTO TIPOPRESTA (NI_CODPRESTA, VCH_NOMBRE, NI_ACTIVO, DA_TIMESTAMP) VALUES
  (2, 'Medicamentos', 1, NULL);

-- Provinces, and the capital's department and locality of each, so that the
-- locality picker works on a clean installation; the complete geography comes
-- with the institute's catalogues.
INSERT INTO PROVINCIA (id_provincia, descripcion, ni_activo) VALUES
  (1, 'Ciudad Autónoma de Buenos Aires', 1), (2, 'Buenos Aires', 1), (3, 'Catamarca', 1),
  (4, 'Córdoba', 1), (5, 'Corrientes', 1), (6, 'Chaco', 1), (7, 'Chubut', 1),
  (8, 'Entre Ríos', 1), (9, 'Formosa', 1), (10, 'Jujuy', 1), (11, 'La Pampa', 1),
  (12, 'La Rioja', 1), (13, 'Mendoza', 1), (14, 'Misiones', 1), (15, 'Neuquén', 1),
  (16, 'Río Negro', 1), (17, 'Salta', 1), (18, 'San Juan', 1), (19, 'San Luis', 1),
  (20, 'Santa Cruz', 1), (21, 'Santa Fe', 1), (22, 'Santiago del Estero', 1),
  (23, 'Tierra del Fuego', 1), (24, 'Tucumán', 1);

INSERT INTO DEPARTAMENTO (id_departamento, id_provincia, descripcion, ni_activo) VALUES
  (1, 1, 'Comuna 1', 1), (2, 2, 'La Plata', 1), (3, 3, 'Capital', 1), (4, 4, 'Capital', 1),
  (5, 5, 'Capital', 1), (6, 6, 'San Fernando', 1), (7, 7, 'Rawson', 1), (8, 8, 'Paraná', 1),
  (9, 9, 'Formosa', 1), (10, 10, 'Doctor Manuel Belgrano', 1), (11, 11, 'Capital', 1),
  (12, 12, 'Capital', 1), (13, 13, 'Capital', 1), (14, 14, 'Capital', 1),
  (15, 15, 'Confluencia', 1), (16, 16, 'Adolfo Alsina', 1), (17, 17, 'Capital', 1),
  (18, 18, 'Capital', 1), (19, 19, 'Juan Martín de Pueyrredón', 1), (20, 20, 'Güer Aike', 1),
  (21, 21, 'La Capital', 1), (22, 22, 'Capital', 1), (23, 23, 'Ushuaia', 1), (24, 24, 'Capital', 1);

INSERT INTO LOCALIDAD (NPOSTAL, LOCALIDAD, id_departamento, ni_activo) VALUES
  ('1000', 'Ciudad Autónoma de Buenos Aires', 1, 1), ('1900', 'La Plata', 2, 1),
  ('4700', 'San Fernando del Valle de Catamarca', 3, 1), ('5000', 'Córdoba', 4, 1),
  ('3400', 'Corrientes', 5, 1), ('3500', 'Resistencia', 6, 1), ('9103', 'Rawson', 7, 1),
  ('3100', 'Paraná', 8, 1), ('3600', 'Formosa', 9, 1), ('4600', 'San Salvador de Jujuy', 10, 1),
  ('6300', 'Santa Rosa', 11, 1), ('5300', 'La Rioja', 12, 1), ('5500', 'Mendoza', 13, 1),
  ('3300', 'Posadas', 14, 1), ('8300', 'Neuquén', 15, 1), ('8500', 'Viedma', 16, 1),
  ('4400', 'Salta', 17, 1), ('5400', 'San Juan', 18, 1), ('5700', 'San Luis', 19, 1),
  ('9400', 'Río Gallegos', 20, 1), ('3000', 'Santa Fe', 21, 1),
  ('4200', 'Santiago del Estero', 22, 1), ('9410', 'Ushuaia', 23, 1),
  ('4000', 'San Miguel de Tucumán', 24, 1);

-- Small code tables the provider and beneficiary windows need to save a record.
INSERT INTO ESPECIALIDAD (ID_ESPECIALIDAD, DESCRIPCION, NI_ACTIVO) VALUES
  (1, 'Clínica Médica', 1), (2, 'Pediatría', 1), (3, 'Psiquiatría', 1),
  (4, 'Psicología', 1), (5, 'Cirugía General', 1), (6, 'Tocoginecología', 1);

INSERT INTO SUCURSAL (ID_SUCURSAL, DESCRIPCION, NI_ACTIVO) VALUES (1, 'Casa Central', 1);

INSERT INTO TIPO_IVA (C_IVA, D_DESCRIPCION, N_ACTIVO) VALUES
  (1, 'Responsable Inscripto', 1), (2, 'Monotributo', 1), (3, 'Exento', 1),
  (4, 'Consumidor Final', 1);

INSERT INTO MOTIVO_BAJA (codigo_baja, descripcion, NI_ACTIVO) VALUES
  ('01', 'Fallecimiento', 1), ('02', 'Renuncia', 1), ('03', 'Pérdida de condición', 1);
