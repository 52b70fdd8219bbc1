-- Vordanes database schema (MariaDB 10.11 / MySQL, InnoDB, utf8mb4).
--
-- The program writes each value to its column by name (its own list of each
-- table's columns, core/filaescrita.cpp, is the order of this file); the
-- imports still read some tables' columns by position: keep the order.
--
-- The server must run with lower_case_table_names=1 (statements spell table
-- names in several letter cases). There are no foreign keys: the imports load
-- tables in their own order; the windows check related rows themselves.
SET NAMES utf8mb4;

-- ============================================================================
-- Key locks: one row per table that gets keys of maximum plus one. A writing
-- transaction locks its table's row before it reads the maximum, so writers of
-- one table queue instead of deadlocking; the row '*' is shared by every key
-- taker and taken alone by a save run again after a deadlock. Rows are
-- made on a table's first key; nothing else is stored. (scripts/db.sh adds
-- this table to a database made before it.)
-- ============================================================================
CREATE TABLE IF NOT EXISTS CLAVES_BLOQUEO (
  vch_tabla            VARCHAR(128) NOT NULL,               -- table name in lower case, or '*'
  PRIMARY KEY (vch_tabla)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_bin;
INSERT IGNORE INTO CLAVES_BLOQUEO (vch_tabla) VALUES ('*');

-- ============================================================================
-- Save witnesses: one row per workstation thread that saves (a random key made
-- at its first save), holding the number of its last save. Every save writes
-- its row in the request that begins its transaction; when the answer to a
-- COMMIT is lost on the way, the program reads the row on a new connection and
-- so learns whether that save was stored, instead of telling the clerk it
-- failed (and storing it twice at the next Aceptar). The institute's tables are
-- shared with its other systems: the witness is a table of the program's own.
-- Rows not written for a week are deleted. (scripts/db.sh adds this table to a
-- database made before it.)
-- ============================================================================
CREATE TABLE IF NOT EXISTS TESTIGOS_GUARDADO (
  vch_testigo          VARCHAR(36)  NOT NULL,               -- the thread's key (a UUID)
  ni_guardado          BIGINT       NOT NULL,               -- the number of its last save
  da_fecha             DATETIME     NOT NULL,               -- when it was written
  PRIMARY KEY (vch_testigo),
  KEY ix_testigos_fecha (da_fecha)
) ENGINE=InnoDB DEFAULT CHARSET=ascii COLLATE=ascii_bin;

-- ============================================================================
-- Security, account policy, default assignment, geography, beneficiaries and code tables
-- ============================================================================
CREATE TABLE USUARIOSVORDANES (
  ni_codusuario        INT          NOT NULL,               -- account key, max + 1
  vch_username         VARCHAR(20)  NOT NULL,               -- sign-in name, stored trimmed
  ni_default           INT          NULL DEFAULT 0,     -- 1 = installed default user
  vch_apellidonombre   VARCHAR(60)  NULL DEFAULT NULL,      -- surname and names
  ch_codtipoidentidad  VARCHAR(3)   NULL DEFAULT NULL,      -- TIPO_DOC.id_tipo_documento
  vch_ci               VARCHAR(20)  NULL DEFAULT NULL,      -- document number
  vch_password         VARCHAR(255) COLLATE utf8mb4_bin NULL DEFAULT NULL,
  da_fechaalta         DATE         NULL DEFAULT NULL,      -- creation date as typed
  da_fechacambiopass   DATE         NULL DEFAULT NULL,      -- last password change
  da_fechaprimerlog    DATE         NULL DEFAULT NULL,      -- first sign-in; NULL until then
  da_fechaultimolog    DATE         NULL DEFAULT NULL,      -- last sign-in
  ni_cantlogs          INT          NULL DEFAULT 0,         -- consecutive wrong passwords
  ni_debecambiarpass   INT          NULL DEFAULT 0,
  ni_nocambiarpass     INT          NULL DEFAULT 0,
  ni_novencepass       INT          NULL DEFAULT 0,
  ni_cuentadeshab      INT          NULL DEFAULT 0,
  ni_cuentabloqueada   INT          NULL DEFAULT 0,
  ni_permisospropios   INT          NULL DEFAULT 0,         -- 1 = own grants only
  ni_conectado         INT          NULL DEFAULT 0,         -- 1 while signed in
  vch_nroip            VARCHAR(45)  NULL DEFAULT NULL,      -- workstation address
  ni_estado            INT          NULL DEFAULT 3,         -- 1 En Linea, 2 No Disponible, 3 Sin Conexion
  ni_activo            INT          NULL DEFAULT 1,
  DA_TIMESTAMP         DATE         NULL DEFAULT NULL,      -- date of the soft delete
  PRIMARY KEY (ni_codusuario),
  UNIQUE KEY uq_usuariosvordanes_username (vch_username)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;
CREATE TABLE GRUPOSUSER (
  ni_codgrupouser      INT          NOT NULL,               -- group key, max + 1
  vch_gruponame        VARCHAR(20)  NOT NULL,               -- unique over all rows, deleted ones too
  ni_default           INT          NULL DEFAULT 0,     -- 1 = installed default group
  vch_descripcion      VARCHAR(60)  NULL DEFAULT NULL,
  ni_cuentadeshab      INT          NULL DEFAULT 0,
  ni_activo            INT          NULL DEFAULT 1,
  DA_TIMESTAMP         DATE         NULL DEFAULT NULL,
  PRIMARY KEY (ni_codgrupouser),
  UNIQUE KEY uq_gruposuser_name (vch_gruponame)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;
CREATE TABLE REL_USUARIOS_GRUPOSUSER (
  ni_codusuario        INT          NOT NULL,
  ni_codgrupouser      INT          NOT NULL,
  ni_activo            INT          NULL DEFAULT 1,
  DA_TIMESTAMP         DATE         NULL DEFAULT NULL,
  PRIMARY KEY (ni_codusuario, ni_codgrupouser),
  KEY idx_rug_grupo (ni_codgrupouser)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;
CREATE TABLE REL_USUARIOS_MODULOS (
  ni_codmodulo         INT          NOT NULL,
  ni_codusuario        INT          NOT NULL,
  ni_permisomodulouser INT          NULL DEFAULT 0,
  ni_activo            INT          NULL DEFAULT 1,
  DA_TIMESTAMP         DATE         NULL DEFAULT NULL,
  PRIMARY KEY (ni_codusuario, ni_codmodulo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;
CREATE TABLE REL_USUARIOS_FUNCIONES (
  ni_codusuario         INT         NOT NULL,
  ni_codfuncion         INT         NOT NULL,
  ni_permisofuncionuser INT         NULL DEFAULT 0,
  ni_accionnuevo        INT         NULL DEFAULT 0,
  ni_accioneliminar     INT         NULL DEFAULT 0,
  ni_accioneditar       INT         NULL DEFAULT 0,
  ni_accionbuscar       INT         NULL DEFAULT 0,
  ni_accionimprimir     INT         NULL DEFAULT 0,
  ni_accionexportar     INT         NULL DEFAULT 0,
  ni_accionimportar     INT         NULL DEFAULT 0,
  ni_accionejecutar     INT         NULL DEFAULT 0,
  ni_activo             INT         NULL DEFAULT 1,
  DA_TIMESTAMP          DATE        NULL DEFAULT NULL,
  PRIMARY KEY (ni_codusuario, ni_codfuncion)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;
CREATE TABLE REL_GRUPOSUSER_MODULOS (
  ni_codmodulo          INT         NOT NULL,
  ni_codgrupouser       INT         NOT NULL,
  ni_permisomodulogrupo INT         NULL DEFAULT 0,
  ni_activo             INT         NULL DEFAULT 1,
  DA_TIMESTAMP          DATE        NULL DEFAULT NULL,
  PRIMARY KEY (ni_codgrupouser, ni_codmodulo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;
CREATE TABLE REL_GRUPOSUSER_FUNCIONES (
  ni_codgrupouser        INT        NOT NULL,
  ni_codfuncion          INT        NOT NULL,
  ni_permisofunciongrupo INT        NULL DEFAULT 0,
  ni_accionnuevo         INT        NULL DEFAULT 0,
  ni_accioneliminar      INT        NULL DEFAULT 0,
  ni_accioneditar        INT        NULL DEFAULT 0,
  ni_accionbuscar        INT        NULL DEFAULT 0,
  ni_accionimprimir      INT        NULL DEFAULT 0,
  ni_accionexportar      INT        NULL DEFAULT 0,
  ni_accionimportar      INT        NULL DEFAULT 0,
  ni_accionejecutar      INT        NULL DEFAULT 0,
  ni_activo              INT        NULL DEFAULT 1,
  DA_TIMESTAMP           DATE       NULL DEFAULT NULL,
  PRIMARY KEY (ni_codgrupouser, ni_codfuncion)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;
CREATE TABLE MODULOSVORDANES (
  ni_codmodulo         INT          NOT NULL,               -- fits 16 bits
  vch_nombremod        VARCHAR(60)  NOT NULL,
  PRIMARY KEY (ni_codmodulo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;
CREATE TABLE FUNCIONESVORDANES (
  ni_codfuncion        INT          NOT NULL,               -- fits 16 bits
  ni_codmodulo         INT          NOT NULL,
  vch_nombrefun        VARCHAR(60)  NOT NULL,
  ni_activo            INT          NULL DEFAULT 1,
  PRIMARY KEY (ni_codfuncion),
  KEY idx_funcionesvordanes_modulo (ni_codmodulo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;
CREATE TABLE POLITICAS_CUENTAS (
  ni_codpoliticacuenta  INT NOT NULL,                       -- key, max + 1
  ni_clavenuncavence    INT NULL DEFAULT 1,                 -- 1 = passwords never expire
  ni_vencecantdias      INT NULL DEFAULT 0,                 -- validity in days
  ni_cambioinmediato    INT NULL DEFAULT 1,                 -- 1 = may change again at once
  ni_cambiocantdias     INT NULL DEFAULT 0,                 -- minimum age in days
  ni_claveenblanco      INT NULL DEFAULT 1,                 -- 1 = blank password allowed
  ni_almenoscantcaract  INT NULL DEFAULT 0,                 -- minimum length
  ni_nohistoriaclave    INT NULL DEFAULT 1,                 -- 1 = no password history
  ni_recordarcantclaves INT NULL DEFAULT 0,                 -- passwords remembered
  ni_nobloquearcuenta   INT NULL DEFAULT 1,                 -- 1 = never lock
  ni_bloqueardespuesde  INT NULL DEFAULT 0,                 -- failed attempts before lock
  ni_bloqueopermanente  INT NULL DEFAULT 0,                 -- 1 = lock until an administrator unlocks
  ni_bloqueocantmin     INT NULL DEFAULT 0,                 -- lock minutes
  PRIMARY KEY (ni_codpoliticacuenta)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;
CREATE TABLE ASIGNACIONDEFAULT (
  c_asignaciondefault  INT NOT NULL,                        -- always 1
  id_red               INT NULL DEFAULT NULL,               -- NULL = no network
  c_prestador          INT NULL DEFAULT NULL,
  c_boca_atencion      INT NULL DEFAULT NULL,
  ni_activo            INT NULL DEFAULT 1,                  -- mark, always 1
  PRIMARY KEY (c_asignaciondefault)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;
CREATE TABLE PROVINCIA (
  id_provincia         INT          NOT NULL,
  descripcion          VARCHAR(60)  NULL DEFAULT NULL,
  ni_activo            INT          NULL DEFAULT 1,
  DA_TIMESTAMP         DATE         NULL DEFAULT NULL,
  PRIMARY KEY (id_provincia)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;
CREATE TABLE DEPARTAMENTO (
  id_departamento      INT          NOT NULL,
  id_provincia         INT          NULL DEFAULT NULL,
  descripcion          VARCHAR(60)  NULL DEFAULT NULL,
  ni_activo            INT          NULL DEFAULT 1,
  DA_TIMESTAMP         DATE         NULL DEFAULT NULL,
  PRIMARY KEY (id_departamento),
  KEY idx_departamento_provincia (id_provincia)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;
CREATE TABLE LOCALIDAD (
  NPOSTAL              VARCHAR(9)   NOT NULL,               -- locality code (CuGeo)
  LOCALIDAD            VARCHAR(60)  NULL DEFAULT NULL,      -- locality name
  id_departamento      INT          NULL DEFAULT NULL,
  ni_activo            INT          NULL DEFAULT 1,
  DA_TIMESTAMP         DATE         NULL DEFAULT NULL,
  PRIMARY KEY (NPOSTAL),
  KEY idx_localidad_departamento (id_departamento)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;
CREATE TABLE BENEFICIO (
  id_beneficio           VARCHAR(12)  NOT NULL,             -- 12-digit benefit number
  id_tipo_beneficio      INT          NULL DEFAULT NULL,
  denominacion_beneficio VARCHAR(30)  NULL DEFAULT NULL,
  ni_alta_por_presta     INT          NULL DEFAULT 0,   -- 1 = created by a provider window
  fecha_alta             DATE         NULL DEFAULT NULL,
  ni_activo              INT          NULL DEFAULT 1,
  fecha_actualizacion    DATETIME     NULL DEFAULT NULL,    -- moment of the roll import's write
  PRIMARY KEY (id_beneficio)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;
CREATE TABLE PERSONA (
  id_persona           INT          NOT NULL,               -- max + 1
  apellido_nombre      VARCHAR(60)  NULL DEFAULT NULL,
  id_tipo_documento    VARCHAR(3)   NULL DEFAULT NULL,      -- TIPO_DOC code
  nro_documento        BIGINT       NULL DEFAULT NULL,      -- digits only, up to 15
  id_estado_civil      VARCHAR(2)   NULL DEFAULT NULL,
  id_nacionalidad      INT          NULL DEFAULT NULL,
  id_pais              INT          NULL DEFAULT NULL,
  calle                VARCHAR(40)  NULL DEFAULT NULL,
  puerta               VARCHAR(10)  NULL DEFAULT NULL,
  piso                 VARCHAR(5)   NULL DEFAULT NULL,
  departamento         VARCHAR(5)   NULL DEFAULT NULL,      -- flat
  npostal              VARCHAR(9)   NULL DEFAULT NULL,      -- LOCALIDAD.NPOSTAL
  telefono             VARCHAR(20)  NULL DEFAULT NULL,
  fecha_nacimiento     DATE         NULL DEFAULT NULL,
  sexo                 VARCHAR(1)   NULL DEFAULT NULL,      -- F or M
  cuil                 VARCHAR(15)  NULL DEFAULT NULL,      -- nn-nnnnnnnn-n
  dato_reservado       VARCHAR(15)  NULL DEFAULT NULL,
  ni_alta_por_presta   INT          NULL DEFAULT 0,
  fecha_alta           DATE         NULL DEFAULT NULL,
  ni_activo            INT          NULL DEFAULT 1,
  fecha_actualizacion  DATETIME     NULL DEFAULT NULL,
  PRIMARY KEY (id_persona),
  KEY idx_persona_documento (nro_documento, id_tipo_documento),
  KEY idx_persona_nombre (apellido_nombre),
  KEY idx_persona_tipo_documento (id_tipo_documento),  -- the holders of a document type, where a service search starts for a rare one
  KEY idx_persona_id_documento (id_persona, id_tipo_documento, nro_documento)  -- a person's document read alone: a service search's walk looks it up for every row it passes
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;
CREATE TABLE AFILIADO (
  id_beneficio         VARCHAR(12)  NOT NULL,
  id_parentesco        VARCHAR(2)   NOT NULL,
  id_persona           INT          NULL DEFAULT NULL,
  id_sucursal          INT          NULL DEFAULT NULL,
  id_agencia           INT          NULL DEFAULT NULL,
  id_corresponsalia    INT          NULL DEFAULT NULL,
  id_afjp              INT          NULL DEFAULT NULL,
  ni_alta_por_presta   INT          NULL DEFAULT 0,     -- only 1 may be edited by providers
  fecha_alta           DATE         NULL DEFAULT NULL,
  vto_afiliacion       DATE         NULL DEFAULT NULL,
  ni_reservado         BIGINT       NULL DEFAULT NULL,      -- nothing reads it
  fecha_baja           DATE         NULL DEFAULT NULL,
  codigo_baja          VARCHAR(10)  NULL DEFAULT NULL,
  ni_activo            INT          NULL DEFAULT 1,
  fecha_actualizacion  DATETIME     NULL DEFAULT NULL,
  PRIMARY KEY (id_beneficio, id_parentesco),
  KEY idx_afiliado_persona (id_persona, ni_activo),
  KEY idx_afiliado_alta (ni_alta_por_presta, id_beneficio),
  KEY idx_afiliado_parentesco (id_parentesco, id_beneficio),
  KEY idx_afiliado_beneficio_persona (id_beneficio, id_parentesco, id_persona)  -- a beneficiary's person read alone: a service search's walk looks it up for every row it passes
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;
CREATE TABLE TIPO_DOC (
  id_tipo_documento    VARCHAR(3)   NOT NULL,
  descripcion          VARCHAR(40)  NULL DEFAULT NULL,
  ni_activo            INT          NULL DEFAULT 1,
  DA_TIMESTAMP         DATE         NULL DEFAULT NULL,
  PRIMARY KEY (id_tipo_documento)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;
CREATE TABLE PARENTESCO (
  id_parentesco        VARCHAR(2)   NOT NULL,               -- compared as text
  descripcion          VARCHAR(40)  NULL DEFAULT NULL,
  ni_activo            INT          NULL DEFAULT 1,
  DA_TIMESTAMP         DATE         NULL DEFAULT NULL,
  PRIMARY KEY (id_parentesco)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;
CREATE TABLE MODALIDAD_PRESTACION (
  id_modalidad_presta  INT          NOT NULL,
  vch_nombre           VARCHAR(50)  NULL DEFAULT NULL,               -- "Por orden de Prestacion" needs an order number
  ni_activo            INT          NULL DEFAULT 1,
  DA_TIMESTAMP         DATE         NULL DEFAULT NULL,
  PRIMARY KEY (id_modalidad_presta)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;

-- ============================================================================
-- Providers, networks, professionals, export and catalogues
-- ============================================================================
CREATE TABLE PRESTADOR (
  C_PRESTADOR        INT          NOT NULL,              -- provider key, maximum plus one
  N_NRO_PRESTADOR    VARCHAR(16)  NULL,                  -- provider number (shown as "Nombre de Usuario")
  N_NRO_SAP          INT          NULL,                  -- SAP number, up to 5 digits
  N_TIPO_PRESTADOR   INT          NOT NULL,              -- 1 individual, 2 institution, 3 network
  C_IVA              INT          NULL,                  -- TIPO_IVA code
  M_MEDICO_CABECERA  TINYINT      NULL,                  -- 1 family doctor
  D_MAIL             VARCHAR(50)  NULL,
  F_FECHA_ALTA       DATE         NULL,                  -- the record window writes the day of the save
  F_FECHA_BAJA       DATE         NULL,                  -- written empty by the record window
  D_MOTIVO_BAJA      VARCHAR(60)  NULL,                  -- written empty by the record window
  F_ACTUALIZA        DATE         NULL,                  -- day of the latest save
  N_ACTIVO           TINYINT      NOT NULL DEFAULT 1,
  C_INSTALACION      VARCHAR(20)  NULL,                  -- installation id of the provider's site
  F_TIMESTAMP        DATE         NULL,                  -- day of the last deactivation
  PRIMARY KEY (C_PRESTADOR),
  KEY IX_PRESTADOR_NRO (N_NRO_PRESTADOR),
  KEY IX_PRESTADOR_SAP (N_NRO_SAP),
  KEY IX_PRESTADOR_INSTALACION (C_INSTALACION),
  KEY IX_PRESTADOR_TIPO (N_TIPO_PRESTADOR, N_ACTIVO)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;
CREATE TABLE PRESTADOR_INDIVIDUAL (
  C_PRESTADOR    INT      NOT NULL,
  C_CUIT         INT      NULL,                          -- the provider's own CUIT row
  C_PROFESIONAL  INT      NULL,                          -- the professional the provider is
  N_ACTIVO       TINYINT  NOT NULL DEFAULT 1,
  F_TIMESTAMP    DATE     NULL,
  PRIMARY KEY (C_PRESTADOR),
  KEY IX_PRESTADOR_INDIVIDUAL_CUIT (C_CUIT),
  KEY IX_PRESTADOR_INDIVIDUAL_PROF (C_PROFESIONAL)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;
CREATE TABLE PRESTADOR_INSTITUCION (
  C_PRESTADOR     INT          NOT NULL,
  D_DENOMINACION  VARCHAR(30)  NULL,                     -- the institution's name
  C_CUIT          INT          NULL,                     -- the provider's own CUIT row
  D_CALLE         VARCHAR(30)  NULL,
  D_PUERTA        VARCHAR(5)   NULL,
  D_PISO          VARCHAR(2)   NULL,
  D_DEPARTAMENTO  VARCHAR(5)   NULL,
  NPOSTAL         VARCHAR(9)   NULL,                     -- locality code
  D_TELEFONO      VARCHAR(20)  NULL,
  N_ACTIVO        TINYINT      NOT NULL DEFAULT 1,
  F_TIMESTAMP     DATE         NULL,
  PRIMARY KEY (C_PRESTADOR),
  KEY IX_PRESTADOR_INSTITUCION_CUIT (C_CUIT),
  KEY IX_PRESTADOR_INSTITUCION_DENOM (D_DENOMINACION)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;
CREATE TABLE PRESTADOR_RED (
  C_PRESTADOR  INT      NOT NULL,
  ID_RED       INT      NULL,                            -- the network the provider stands for
  N_ACTIVO     TINYINT  NOT NULL DEFAULT 1,
  F_TIMESTAMP  DATE     NULL,
  PRIMARY KEY (C_PRESTADOR),
  KEY IX_PRESTADOR_RED_RED (ID_RED)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;
CREATE TABLE CUIT (
  C_CUIT       INT          NOT NULL,                    -- maximum plus one
  D_NRO_CUIT   VARCHAR(20)  NULL,                        -- "99-99999999-9"
  N_ACTIVO     TINYINT      NOT NULL DEFAULT 1,
  F_TIMESTAMP  DATE         NULL,
  PRIMARY KEY (C_CUIT),
  KEY IX_CUIT_NRO (D_NRO_CUIT)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;
CREATE TABLE REL_PROFESIONALESXPRESTADOR (
  C_PRESTADOR       INT      NOT NULL,
  C_PROFESIONAL     INT      NOT NULL,
  F_FECHA_RELACION  DATE     NULL,                       -- day the link was made
  N_ACTIVO          TINYINT  NOT NULL DEFAULT 1,
  F_TIMESTAMP       DATE     NULL,
  PRIMARY KEY (C_PRESTADOR, C_PROFESIONAL),
  KEY IX_REL_PROFXPREST_PROF (C_PROFESIONAL)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;
CREATE TABLE REL_MODULOSXPRESTADOR (
  C_PRESTADOR       INT      NOT NULL,
  ID_MODULO_NOMEN   INT      NOT NULL,
  F_FECHA_RELACION  DATE     NULL,                       -- day the link was made; emptied by an edit
  N_ACTIVO          TINYINT  NOT NULL DEFAULT 1,
  F_TIMESTAMP       DATE     NULL,
  PRIMARY KEY (C_PRESTADOR, ID_MODULO_NOMEN),
  KEY IX_REL_MODXPREST_MODULO (ID_MODULO_NOMEN)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;
CREATE TABLE BOCA_ATENCION (
  C_PRESTADOR      INT          NOT NULL,
  C_BOCA_ATENCION  INT          NOT NULL,                -- 1 to 9 digits
  ID_SUCURSAL      INT          NULL,                    -- branch office ("UGL")
  D_CALLE          VARCHAR(30)  NULL,
  D_PUERTA         VARCHAR(5)   NULL,
  D_PISO           VARCHAR(2)   NULL,
  D_DEPARTAMENTO   VARCHAR(5)   NULL,
  NPOSTAL          VARCHAR(9)   NULL,
  D_TELEFONO       VARCHAR(20)  NULL,
  N_ACTIVO         TINYINT      NOT NULL DEFAULT 1,
  F_TIMESTAMP      DATE         NULL,
  PRIMARY KEY (C_PRESTADOR, C_BOCA_ATENCION),
  KEY IX_BOCA_ATENCION_SUCURSAL (ID_SUCURSAL)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;
CREATE TABLE GOLVAR_PRESTADOR (
  GOLVAR_C_PRESTADOR  VARCHAR(20)  NOT NULL,
  N_NRO_PRESTADOR     VARCHAR(16)  NULL,
  N_NRO_SAP           INT          NULL,
  N_TIPO_PRESTADOR    INT          NULL,
  N_ACTIVO            TINYINT      NOT NULL DEFAULT 1,
  PRIMARY KEY (GOLVAR_C_PRESTADOR),
  KEY IX_GOLVAR_PRESTADOR_TIPO (N_TIPO_PRESTADOR, N_ACTIVO)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;
CREATE TABLE GOLVAR_PRESTADOR_INDIVIDUAL (
  GOLVAR_C_PRESTADOR    VARCHAR(20)  NOT NULL,
  GOLVAR_C_PROFESIONAL  INT          NULL,
  PRIMARY KEY (GOLVAR_C_PRESTADOR),
  KEY IX_GOLVAR_PREST_IND_PROF (GOLVAR_C_PROFESIONAL)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;
CREATE TABLE GOLVAR_PRESTADOR_INSTITUCION (
  GOLVAR_C_PRESTADOR  VARCHAR(20)  NOT NULL,
  D_DENOMINACION      VARCHAR(60)  NULL,
  PRIMARY KEY (GOLVAR_C_PRESTADOR)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;
CREATE TABLE GOLVAR_PRESTADOR_RED (
  GOLVAR_C_PRESTADOR  VARCHAR(20)  NOT NULL,
  GOLVAR_ID_RED       VARCHAR(20)  NULL,
  PRIMARY KEY (GOLVAR_C_PRESTADOR),
  KEY IX_GOLVAR_PREST_RED_RED (GOLVAR_ID_RED)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;
CREATE TABLE GOLVAR_PROFESIONAL (
  GOLVAR_C_PROFESIONAL  INT          NOT NULL,
  D_APELLIDOYNOMBRE     VARCHAR(60)  NULL,
  PRIMARY KEY (GOLVAR_C_PROFESIONAL)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;
CREATE TABLE GOLVAR_CUIT (
  GOLVAR_D_NRO_CUIT  VARCHAR(20)  NOT NULL,
  PRIMARY KEY (GOLVAR_D_NRO_CUIT)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;
CREATE TABLE GOLVAR_RED (
  GOLVAR_ID_RED  VARCHAR(20)  NOT NULL,
  ABREVIATURA    VARCHAR(20)  NULL,
  PRIMARY KEY (GOLVAR_ID_RED)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;
CREATE TABLE RED (
  ID_RED        INT          NOT NULL,
  ABREVIATURA   VARCHAR(20)  NULL,                       -- unique among networks (checked by the window)
  DESCRIPCION   VARCHAR(60)  NULL,
  C_CUIT        INT          NULL,                       -- the network's own CUIT row
  CALLE         VARCHAR(30)  NULL,
  PUERTA        VARCHAR(5)   NULL,
  PISO          VARCHAR(2)   NULL,
  DEPARTAMENTO  VARCHAR(5)   NULL,
  NPOSTAL       VARCHAR(9)   NULL,
  TELEFONO      VARCHAR(20)  NULL,
  NI_ACTIVO     TINYINT      NOT NULL DEFAULT 1,
  DA_TIMESTAMP  DATE         NULL,                       -- day of the last deactivation
  PRIMARY KEY (ID_RED),
  KEY IX_RED_ABREVIATURA (ABREVIATURA),
  KEY IX_RED_CUIT (C_CUIT)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;
CREATE TABLE REL_PRESTADORESXRED (
  ID_RED            INT      NOT NULL,
  C_PRESTADOR       INT      NOT NULL,
  F_FECHA_RELACION  DATE     NULL,                       -- day the membership was recorded
  N_ACTIVO          TINYINT  NOT NULL DEFAULT 1,
  PRIMARY KEY (ID_RED, C_PRESTADOR),
  KEY IX_REL_PRESTXRED_PREST (C_PRESTADOR)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;
CREATE TABLE PROFESIONAL (
  C_PROFESIONAL      INT          NOT NULL,              -- maximum plus one
  D_APELLIDOYNOMBRE  VARCHAR(60)  NULL,
  ID_ESPECIALIDAD    INT          NULL,
  N_MATRICULA_NAC    INT          NULL,                  -- national licence, up to 6 digits
  N_MATRICULA_PROV   INT          NULL,                  -- provincial licence, up to 6 digits
  ID_TIPO_DOCUMENTO  VARCHAR(3)   NULL,                  -- TIPO_DOC code
  N_DOCUMENTO        BIGINT       NULL,                  -- up to 15 digits
  CUIL               VARCHAR(15)  NULL,
  D_CALLE            VARCHAR(30)  NULL,
  D_PUERTA           VARCHAR(5)   NULL,
  D_PISO             VARCHAR(2)   NULL,
  D_DEPARTAMENTO     VARCHAR(5)   NULL,
  NPOSTAL            VARCHAR(9)   NULL,
  D_TELEFONO         VARCHAR(20)  NULL,
  N_ACTIVO           TINYINT      NOT NULL DEFAULT 1,
  F_TIMESTAMP        DATE         NULL,
  PRIMARY KEY (C_PROFESIONAL),
  KEY IX_PROFESIONAL_NOMBRE (D_APELLIDOYNOMBRE),
  KEY IX_PROFESIONAL_MATRICULA (N_MATRICULA_NAC),
  KEY IX_PROFESIONAL_MATRICULA_PROV (N_MATRICULA_PROV),  -- a provincial licence's beginning
  KEY IX_PROFESIONAL_DOCUMENTO (ID_TIPO_DOCUMENTO, N_DOCUMENTO),
  KEY IX_PROFESIONAL_NRO_DOCUMENTO (N_DOCUMENTO),  -- a document number typed without its type
  KEY IX_PROFESIONAL_ESPECIALIDAD (ID_ESPECIALIDAD)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;
CREATE TABLE ESPECIALIDAD (
  ID_ESPECIALIDAD  INT           NOT NULL,
  DESCRIPCION      VARCHAR(100)  NULL,
  NI_ACTIVO        TINYINT       NOT NULL DEFAULT 1,
  DA_TIMESTAMP     DATE          NULL,
  PRIMARY KEY (ID_ESPECIALIDAD),
  KEY IX_ESPECIALIDAD_DESCRIPCION (DESCRIPCION)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;
CREATE TABLE EXPORTACION (
  N_ID_EXPORTACION  INT          NOT NULL,
  D_CUIT_PRESTADOR  VARCHAR(20)  NULL,
  F_PERIODO         DATE         NULL,                   -- first day of the exported month
  N_ESTADO          INT          NULL,                   -- 1 for every recorded shipment
  PRIMARY KEY (N_ID_EXPORTACION),
  KEY IX_EXPORTACION_CUIT (D_CUIT_PRESTADOR, F_PERIODO)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;
CREATE TABLE Instalacion (
  C_INSTALACION  VARCHAR(20)  NOT NULL,
  N_ACTIVO       TINYINT      NOT NULL DEFAULT 1,
  F_TIMESTAMP    DATE         NULL,
  PRIMARY KEY (C_INSTALACION)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;
CREATE TABLE PRACTICA (
  NI_CODPRESTA           INT           NOT NULL,          -- prestation type (TIPOPRESTA)
  VCH_CODPRESTACION      VARCHAR(20)   NOT NULL,
  VCH_DESCRIPPRESTACION  VARCHAR(255)  NULL,
  NI_ACTIVO              TINYINT       NOT NULL DEFAULT 1,
  DA_TIMESTAMP           DATE          NULL,
  PRIMARY KEY (NI_CODPRESTA, VCH_CODPRESTACION),
  KEY IX_PRACTICA_CODIGO (VCH_CODPRESTACION),
  KEY IX_PRACTICA_DESCRIPCION (VCH_DESCRIPPRESTACION)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;
CREATE TABLE DIAGNOSTICO (
  NI_CODDIAGNO            INT           NOT NULL,
  VCH_CODDIAGNOSTICO      VARCHAR(20)   NOT NULL,
  VCH_DESCRIPDIAGNOSTICO  VARCHAR(255)  NULL,
  NI_ACTIVO               TINYINT       NOT NULL DEFAULT 1,
  DA_TIMESTAMP            DATE          NULL,
  PRIMARY KEY (NI_CODDIAGNO, VCH_CODDIAGNOSTICO),
  KEY IX_DIAGNOSTICO_CODIGO (VCH_CODDIAGNOSTICO),
  KEY IX_DIAGNOSTICO_DESCRIPCION (VCH_DESCRIPDIAGNOSTICO)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;
CREATE TABLE MODULO_NOMENCLADOR (
  ID_MODULO_NOMEN    INT           NOT NULL,
  VCH_NOMBRE_MODULO  VARCHAR(100)  NULL,
  NI_NIVEL_MODULO    INT           NULL,
  NI_ACTIVO          TINYINT       NOT NULL DEFAULT 1,
  DA_TIMESTAMP       DATE          NULL,
  PRIMARY KEY (ID_MODULO_NOMEN),
  KEY IX_MODULO_NOMENCLADOR_NOMBRE (VCH_NOMBRE_MODULO)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;
CREATE TABLE REL_PRACTICASXMODULO (
  ID_MODULO_NOMEN    INT          NOT NULL,
  VCH_CODPRESTACION  VARCHAR(20)  NOT NULL,
  NI_ACTIVO          TINYINT      NOT NULL DEFAULT 1,
  DA_TIMESTAMP       DATE         NULL,
  PRIMARY KEY (ID_MODULO_NOMEN, VCH_CODPRESTACION),
  KEY IX_REL_PRACTXMOD_CODIGO (VCH_CODPRESTACION)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;
CREATE TABLE NACIONALIDAD (
  ID_NACIONALIDAD  INT           NOT NULL,
  ABREVIATURA      VARCHAR(5)    NULL,                   -- one-letter code of the beneficiary roll
  DESCRIPCION      VARCHAR(100)  NULL,
  NI_ACTIVO        TINYINT       NOT NULL DEFAULT 1,
  DA_TIMESTAMP     DATE          NULL,
  PRIMARY KEY (ID_NACIONALIDAD),
  KEY IX_NACIONALIDAD_ABREVIATURA (ABREVIATURA)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;
CREATE TABLE AFJP (
  ID_AFJP       INT           NOT NULL,
  ABREVIATURA   VARCHAR(10)   NULL,                      -- four-letter code of the beneficiary roll
  DESCRIPCION   VARCHAR(100)  NULL,
  NI_ACTIVO     TINYINT       NOT NULL DEFAULT 1,
  DA_TIMESTAMP  DATE          NULL,
  PRIMARY KEY (ID_AFJP),
  KEY IX_AFJP_ABREVIATURA (ABREVIATURA)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;
CREATE TABLE ESTADO_CIVIL (
  ID_ESTADO_CIVIL  VARCHAR(2)    NOT NULL,
  DESCRIPCION      VARCHAR(100)  NULL,
  NI_ACTIVO        TINYINT       NOT NULL DEFAULT 1,
  DA_TIMESTAMP     DATE          NULL,
  PRIMARY KEY (ID_ESTADO_CIVIL)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;
CREATE TABLE PAIS (
  ID_PAIS       INT           NOT NULL,
  DESCRIPCION   VARCHAR(100)  NULL,
  NI_ACTIVO     TINYINT       NOT NULL DEFAULT 1,
  DA_TIMESTAMP  DATE          NULL,
  PRIMARY KEY (ID_PAIS)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;
CREATE TABLE TIPO_BENEFICIO (
  ID_TIPO_BENEFICIO  INT           NOT NULL,
  DESCRIPCION        VARCHAR(100)  NULL,
  NI_ACTIVO          TINYINT       NOT NULL DEFAULT 1,
  DA_TIMESTAMP       DATE          NULL,
  PRIMARY KEY (ID_TIPO_BENEFICIO)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;
CREATE TABLE SUCURSAL (
  ID_SUCURSAL   INT           NOT NULL,
  DESCRIPCION   VARCHAR(100)  NULL,
  NI_ACTIVO     TINYINT       NOT NULL DEFAULT 1,
  DA_TIMESTAMP  DATE          NULL,
  PRIMARY KEY (ID_SUCURSAL)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;
CREATE TABLE TIPO_IVA (
  C_IVA          INT           NOT NULL,
  D_DESCRIPCION  VARCHAR(100)  NULL,
  N_ACTIVO       TINYINT       NOT NULL DEFAULT 1,
  F_TIMESTAMP    DATE          NULL,
  PRIMARY KEY (C_IVA)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;
CREATE TABLE LUGAR_OCURRENCIA (
  ID_LUGAR_OCURRENCIA  INT           NOT NULL,
  VCH_NOMBRE           VARCHAR(100)  NULL,
  NI_ACTIVO            TINYINT       NOT NULL DEFAULT 1,
  DA_TIMESTAMP         DATE          NULL,
  PRIMARY KEY (ID_LUGAR_OCURRENCIA),
  KEY IX_LUGAR_OCURRENCIA_NOMBRE (VCH_NOMBRE)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;
CREATE TABLE TIPOPRESTA (
  NI_CODPRESTA  INT           NOT NULL,
  VCH_NOMBRE    VARCHAR(100)  NULL,
  NI_ACTIVO     TINYINT       NOT NULL DEFAULT 1,
  DA_TIMESTAMP  DATE          NULL,
  PRIMARY KEY (NI_CODPRESTA)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;
CREATE TABLE MONODROGA (
  C_MONODROGA   INT           NOT NULL,
  DESCRIPCION   VARCHAR(150)  NULL,
  NI_ACTIVO     TINYINT       NOT NULL DEFAULT 1,
  DA_TIMESTAMP  DATE          NULL,
  PRIMARY KEY (C_MONODROGA),
  KEY IX_MONODROGA_DESCRIPCION (DESCRIPCION)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;
CREATE TABLE NMT_FORMA_MED (
  C_FORMA_MED   INT           NOT NULL,
  D_FORMA_MED   VARCHAR(100)  NULL,
  NI_ACTIVO     TINYINT       NOT NULL DEFAULT 1,
  DA_TIMESTAMP  DATE          NULL,
  PRIMARY KEY (C_FORMA_MED)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;
CREATE TABLE NMT_UNIDAD_POTENCIA_MED (
  C_UNIDAD_POTENCIA_MED  INT           NOT NULL,
  D_UNIDAD_POTENCIA_MED  VARCHAR(100)  NULL,
  NI_ACTIVO              TINYINT       NOT NULL DEFAULT 1,
  DA_TIMESTAMP           DATE          NULL,
  PRIMARY KEY (C_UNIDAD_POTENCIA_MED)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;
CREATE TABLE NMT_TIPO_UNIDAD_MED (
  C_TIPO_UNIDAD_MED  INT           NOT NULL,
  D_TIPO_UNIDAD_MED  VARCHAR(100)  NULL,
  NI_ACTIVO          TINYINT       NOT NULL DEFAULT 1,
  DA_TIMESTAMP       DATE          NULL,
  PRIMARY KEY (C_TIPO_UNIDAD_MED)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;
CREATE TABLE NMT_MED_MONODROGA (
  C_MONODROGA        INT          NULL,
  C_FORMA_MED        INT          NULL,
  D_POTENCIAS        VARCHAR(60)  NULL,
  NI_CODPRESTA       INT          NOT NULL,
  VCH_CODPRESTACION  VARCHAR(20)  NOT NULL,
  NI_ACTIVO          TINYINT      NOT NULL DEFAULT 1,
  DA_TIMESTAMP       DATE         NULL,
  PRIMARY KEY (NI_CODPRESTA, VCH_CODPRESTACION),
  KEY IX_NMT_MED_MONODROGA_MONO (C_MONODROGA, C_FORMA_MED)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;
CREATE TABLE NMT_MEDICAMENTOSXMONODROGA (
  NI_CODPRESTA_MED        INT          NOT NULL,
  VCH_CODPRESTACION_MED   VARCHAR(20)  NOT NULL,
  NI_CODPRESTA_MONO       INT          NOT NULL,
  VCH_CODPRESTACION_MONO  VARCHAR(20)  NOT NULL,
  NI_ACTIVO               TINYINT      NOT NULL DEFAULT 1,
  DA_TIMESTAMP            DATE         NULL,
  PRIMARY KEY (NI_CODPRESTA_MED, VCH_CODPRESTACION_MED, NI_CODPRESTA_MONO, VCH_CODPRESTACION_MONO),
  KEY IX_NMT_MEDXMONO_MONO (NI_CODPRESTA_MONO, VCH_CODPRESTACION_MONO)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;

-- ============================================================================
-- Services: ambulatory, inpatient, medication, psychiatric, transfers
-- ============================================================================
CREATE TABLE TIPO_ATENCION (
  id_tipo_atencion INT NOT NULL,              -- attention type code
  vch_nombre       VARCHAR(60) NULL,          -- name shown in the lists
  NI_ACTIVO        TINYINT NOT NULL DEFAULT 1, -- catalogue "[borrar]" lines clear it
  DA_TIMESTAMP     DATE NULL,                 -- day of that deactivation
  PRIMARY KEY (id_tipo_atencion)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;
CREATE TABLE TIPO_EGRESO (
  id_tipo_egreso   INT NOT NULL,              -- discharge motive / end-of-treatment reason
  vch_nombre       VARCHAR(60) NULL,          -- "Defuncion" requires the autopsy answer
  NI_ACTIVO        TINYINT NOT NULL DEFAULT 1,
  DA_TIMESTAMP     DATE NULL,
  PRIMARY KEY (id_tipo_egreso)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;
CREATE TABLE TIPO_INTERNACION (
  id_tipo_internacion INT NOT NULL,           -- stay type code
  vch_nombre          VARCHAR(60) NULL,
  ni_psiquiatria      TINYINT NOT NULL DEFAULT 0, -- 1 offered for psychiatric stays, 0 for general stays
  NI_ACTIVO           TINYINT NOT NULL DEFAULT 1,
  DA_TIMESTAMP        DATE NULL,
  PRIMARY KEY (id_tipo_internacion),
  KEY ix_tipo_internacion_psi (ni_psiquiatria, id_tipo_internacion)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;
CREATE TABLE AMBULATORIO (
  c_ambulatorio       INT NOT NULL,           -- visit key, max + 1
  id_red              INT NULL,               -- network of the assignment, NULL when none
  c_prestador         INT NOT NULL,
  c_boca_atencion     INT NOT NULL,
  c_profesional       INT NULL,               -- acting professional
  f_fecha_atencion    DATE NOT NULL,
  vch_dato_aux1       VARCHAR(12) NULL,       -- unused by the windows (always NULL); imports copy it
  vch_dato_aux2       VARCHAR(60) NULL,       -- unused by the windows (always NULL); imports copy it
  id_modalidad_presta INT NULL,               -- MODALIDAD_PRESTACION id
  n_nro_orden         BIGINT NULL,            -- order number, up to 10 digits
  id_tipo_atencion    INT NULL,               -- TIPO_ATENCION id
  id_beneficio        VARCHAR(12) NOT NULL,
  id_parentesco       VARCHAR(2) NOT NULL,
  n_activo            TINYINT NULL,
  PRIMARY KEY (c_ambulatorio),
  KEY ix_ambulatorio_visita_dia (id_beneficio, id_parentesco, f_fecha_atencion, c_prestador),
  KEY ix_ambulatorio_busqueda (c_prestador, c_boca_atencion, f_fecha_atencion DESC, c_ambulatorio DESC),  -- latest first, as the search reads it
  KEY ix_ambulatorio_profesional (c_profesional),
  KEY ix_ambulatorio_beneficio (c_prestador, c_boca_atencion, id_beneficio, id_parentesco),  -- a benefit number's beginning at the point of care
  KEY ix_ambulatorio_parentesco (c_prestador, c_boca_atencion, id_parentesco, f_fecha_atencion DESC, c_ambulatorio DESC),  -- one kinship's visits, latest first
  KEY ix_ambulatorio_profesional_fecha (c_prestador, c_boca_atencion, c_profesional, f_fecha_atencion DESC, c_ambulatorio DESC),  -- one professional's visits, latest first
  KEY ix_ambulatorio_lista (c_prestador, c_boca_atencion, f_fecha_atencion DESC, c_ambulatorio DESC, n_activo, id_beneficio, id_parentesco, c_profesional, id_red)  -- the list's order with the beneficiary, the professional and the network: a search by the patient walks it for a page's keys
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;
CREATE TABLE REL_DIAGNOSTICOSXAMBULATORIO (
  c_ambulatorio       INT NOT NULL,
  ni_coddiagno        INT NULL,               -- first half of the DIAGNOSTICO key
  vch_coddiagnostico  VARCHAR(20) NOT NULL,   -- second half of the DIAGNOSTICO key
  m_tipo_diagnostico  TINYINT NULL,           -- 1 principal, 2 secondary
  n_activo            TINYINT NULL,
  PRIMARY KEY (c_ambulatorio, vch_coddiagnostico)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;
CREATE TABLE REL_PRACTICASSOLICITADASXAMBULATORIO (
  c_ambulatorio       INT NOT NULL,
  ni_codpresta        INT NULL,               -- first half of the PRACTICA key
  vch_codprestacion   VARCHAR(20) NOT NULL,   -- second half of the PRACTICA key
  f_fecha_practica    DATE NULL,              -- always the visit's date
  q_cantidad          INT NULL,
  n_activo            TINYINT NULL,
  PRIMARY KEY (c_ambulatorio, vch_codprestacion)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;
CREATE TABLE REL_PRACTICASREALIZADASXAMBULATORIO (
  c_ambulatorio       INT NOT NULL,
  ni_codpresta        INT NULL,
  vch_codprestacion   VARCHAR(20) NOT NULL,
  f_fecha_practica    DATETIME NOT NULL,      -- visit's date with the practice's time of day
  q_cantidad          INT NULL,
  n_activo            TINYINT NULL,
  id_modalidad_presta INT NULL,               -- MODALIDAD_PRESTACION id
  N_nro_orden         VARCHAR(10) NULL,       -- order number as typed; empty text when none
  PRIMARY KEY (c_ambulatorio, vch_codprestacion, f_fecha_practica)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;
CREATE TABLE INTERNACION (
  c_internacion           INT NOT NULL,       -- stay key, max + 1
  id_red                  INT NULL,
  c_prestador             INT NOT NULL,
  c_boca_atencion         INT NOT NULL,
  vch_dato_aux1           VARCHAR(60) NULL,   -- unused by the windows (always NULL); imports copy it
  vch_dato_aux2           VARCHAR(60) NULL,   -- unused by the windows (always NULL); imports copy it
  id_modalidad_presta     INT NULL,
  n_nro_orden             BIGINT NULL,
  id_tipo_atencion        INT NULL,           -- always NULL from the window; imports copy it
  id_beneficio            VARCHAR(12) NOT NULL,
  id_parentesco           VARCHAR(2) NOT NULL,
  n_nro_historia_clinica  BIGINT NULL,
  id_tipo_internacion     INT NULL,           -- TIPO_INTERNACION id
  d_hospitalizado_por     VARCHAR(30) NULL,   -- "Medico de Guardia", "Especialista", ...
  f_fecha_ingreso         DATE NOT NULL,
  d_hora_ingreso          VARCHAR(5) NULL,    -- "HH:MM"
  f_fecha_egreso          DATE NULL,          -- NULL while the stay is open
  d_hora_egreso           VARCHAR(5) NULL,
  id_tipo_egreso          INT NULL,           -- TIPO_EGRESO id
  m_autopsia              TINYINT NULL,       -- 1 yes, 0 no
  d_tipo_parto            VARCHAR(1) NULL,    -- "S" single, "M" multiple
  n_hijos_varones_vivos   INT NULL,
  n_hijas_mujeres_vivas   INT NULL,
  n_hijos_varones_muertos INT NULL,
  n_hijas_mujeres_muertas INT NULL,
  n_dias_uti              DOUBLE NULL,        -- days per care area, may hold a fraction
  n_dias_uce              DOUBLE NULL,
  n_dias_piso             DOUBLE NULL,
  n_dias_guardia          DOUBLE NULL,
  n_activo                TINYINT NULL,
  PRIMARY KEY (c_internacion),
  KEY ix_internacion_beneficiario (id_beneficio, id_parentesco, f_fecha_ingreso),
  KEY ix_internacion_busqueda (c_prestador, c_boca_atencion, f_fecha_ingreso DESC, c_internacion DESC),  -- latest first, as the search reads it
  KEY ix_internacion_parentesco (c_prestador, c_boca_atencion, id_parentesco, f_fecha_ingreso DESC, c_internacion DESC),  -- one kinship's stays, latest first
  KEY ix_internacion_prestador_beneficio (c_prestador, c_boca_atencion, id_beneficio, id_parentesco),  -- a beneficiary's stays at the point of care, where a search that starts from the person reads them
  KEY ix_internacion_egreso (c_prestador, f_fecha_egreso),
  KEY ix_internacion_lista (c_prestador, c_boca_atencion, f_fecha_ingreso DESC, c_internacion DESC, id_beneficio, id_parentesco, id_red)  -- the list's order with the beneficiary and the network: a search by the patient walks it for a page's keys
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;
CREATE TABLE DIA_ESTADIA_INTERNACION (
  C_INTERNACION         INT NOT NULL,
  D_AREA_INTERNACION    VARCHAR(10) NOT NULL, -- "UTI", "UCE", "PISO", "GUARDIA"
  F_FECHA_INGRESO_AREA  DATE NOT NULL,
  D_HORA_INGRESO_AREA   VARCHAR(5) NOT NULL,  -- "HH:MM"
  F_FECHA_EGRESO_AREA   DATE NULL,            -- NULL while the patient is in the area
  D_HORA_EGRESO_AREA    VARCHAR(5) NULL,
  M_ES_EGRESO           TINYINT NULL,         -- 1 = the period ends with the definitive discharge
  N_ACTIVO              TINYINT NULL,
  PRIMARY KEY (C_INTERNACION, D_AREA_INTERNACION, F_FECHA_INGRESO_AREA, D_HORA_INGRESO_AREA)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;
CREATE TABLE REL_DIAGNOSTICOSXINTERNACION (
  C_INTERNACION        INT NOT NULL,
  ni_coddiagno         INT NULL,
  vch_coddiagnostico   VARCHAR(20) NOT NULL,
  M_TIPO_DIAGNO_IN_EG  TINYINT NOT NULL,      -- 1 admission, 2 discharge
  M_TIPO_DIAGNOSTICO   TINYINT NULL,          -- 1 principal, 2 secondary
  n_activo             TINYINT NULL,
  PRIMARY KEY (C_INTERNACION, vch_coddiagnostico, M_TIPO_DIAGNO_IN_EG),
  KEY ix_diagint_tipo (C_INTERNACION, M_TIPO_DIAGNO_IN_EG, M_TIPO_DIAGNOSTICO)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;
CREATE TABLE REL_PRACTICASSOLICITADASXINTERNACION (
  C_INTERNACION         INT NOT NULL,
  C_PRESTADOR           INT NOT NULL,
  C_PROFESIONAL         INT NOT NULL,         -- requesting professional
  ni_codpresta          INT NULL,
  vch_codprestacion     VARCHAR(20) NOT NULL,
  F_FECHA_PRACTICA      DATE NOT NULL,        -- a day, no time
  q_cantidad            INT NULL,
  C_PRESTADOR_ADERIVAR  VARCHAR(13) NULL,     -- CUIT of the provider referred to, NULL when none
  n_activo              TINYINT NULL,
  PRIMARY KEY (C_INTERNACION, vch_codprestacion, C_PRESTADOR, C_PROFESIONAL, F_FECHA_PRACTICA)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;
CREATE TABLE REL_PRACTICASREALIZADASXINTERNACION (
  C_INTERNACION        INT NOT NULL,
  C_PRESTADOR          INT NULL,              -- provider that performed the practice
  C_PROFESIONAL        INT NULL,
  ni_codpresta         INT NOT NULL,
  vch_codprestacion    VARCHAR(20) NOT NULL,
  f_fecha_practica     DATETIME NOT NULL,     -- date and time to the minute
  q_cantidad           INT NULL,
  ni_coddiagno         INT NULL,              -- diagnosis the practice belongs to
  VCH_CODDIAGNOSTICO   VARCHAR(20) NULL,
  n_activo             TINYINT NULL,
  id_modalidad_presta  INT NULL,              -- list position + 1 as the editor writes it
  n_nro_orden          VARCHAR(10) NULL,      -- as typed; empty text when none
  PRIMARY KEY (C_INTERNACION, ni_codpresta, vch_codprestacion, f_fecha_practica)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;
CREATE TABLE MEDICACION (
  C_MEDICACION           INT NOT NULL,        -- entry key, max + 1
  C_MONODROGA            INT NULL,            -- monodrug entry; NULL for a medicine entry
  NI_CODPRESTA           INT NULL,            -- medicine entry key pair; NULL for a monodrug entry
  VCH_CODPRESTACION      VARCHAR(20) NULL,
  N_TIPOMEDICACION       TINYINT NULL,        -- 1 medicine, 0 monodrug
  Q_DOSIS                DECIMAL(10,2) NULL,
  F_FECHA_MEDICACION     DATE NULL,
  D_HORA_MEDICACION      VARCHAR(5) NULL,     -- "HH:MM"
  N_ACTIVO               TINYINT NULL,
  D_POTENCIAS            VARCHAR(60) NULL,    -- monodrug only
  c_unidad_potencia_med  INT NULL,            -- monodrug only
  c_forma_med            INT NULL,            -- monodrug only
  c_tipo_unidad_med      INT NULL,            -- monodrug only
  PRIMARY KEY (C_MEDICACION)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;
CREATE TABLE MEDICACIONXINTERNACION (
  C_MEDICACION   INT NOT NULL,
  C_INTERNACION  INT NOT NULL,
  N_ACTIVO       TINYINT NULL,
  PRIMARY KEY (C_MEDICACION, C_INTERNACION),
  KEY ix_medint_internacion (C_INTERNACION)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;
CREATE TABLE MEDICAMENTOS (
  ni_codpresta           INT NOT NULL,        -- TIPOPRESTA code
  vch_codprestacion      VARCHAR(20) NOT NULL, -- troquel code
  vch_nombre             VARCHAR(60) NULL,    -- commercial name
  vch_presentacion       VARCHAR(30) NULL,
  ni_activo              TINYINT NOT NULL DEFAULT 1,
  c_unidad_potencia_med  INT NULL,
  c_tipo_unidad_med      INT NULL,
  DA_TIMESTAMP           DATE NULL,           -- kept last: delete lines match every column but the last
  PRIMARY KEY (ni_codpresta, vch_codprestacion),
  KEY ix_medicamentos_nombre (vch_nombre, vch_presentacion),
  KEY ix_medicamentos_codigo (vch_codprestacion)  -- the search lists by code, read along it in pages
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;
CREATE TABLE AMBULATORIOPSI (
  c_ambulatorio        INT NOT NULL,          -- episode key, max + 1
  id_red               INT NULL,
  c_prestador          INT NOT NULL,
  c_boca_atencion      INT NOT NULL,
  c_profesional        INT NULL,              -- treating professional
  f_fecha_atencion     DATE NOT NULL,         -- start of treatment
  vch_dato_aux1        VARCHAR(60) NULL,      -- unused by the windows (always NULL); imports copy it
  vch_dato_aux2        VARCHAR(60) NULL,      -- unused by the windows (always NULL); imports copy it
  id_modalidad_presta  INT NULL,
  n_nro_orden          BIGINT NULL,
  id_tipo_atencion     INT NULL,              -- TIPO_ATENCION id
  id_beneficio         VARCHAR(12) NOT NULL,
  id_parentesco        VARCHAR(2) NOT NULL,
  f_fecha_egreso       DATE NULL,             -- end of treatment, NULL while open
  id_tipo_egreso       INT NULL,              -- TIPO_EGRESO id
  d_observaciones      VARCHAR(180) NULL,
  n_activo             TINYINT NULL,
  PRIMARY KEY (c_ambulatorio),
  KEY ix_ambpsi_beneficiario (id_beneficio, id_parentesco, f_fecha_atencion, c_prestador),
  KEY ix_ambpsi_busqueda (c_prestador, c_boca_atencion, f_fecha_atencion DESC, c_ambulatorio DESC),  -- latest first, as the search reads it
  KEY ix_ambpsi_beneficio (c_prestador, c_boca_atencion, id_beneficio, id_parentesco),
  KEY ix_ambpsi_parentesco (c_prestador, c_boca_atencion, id_parentesco, f_fecha_atencion DESC, c_ambulatorio DESC),  -- one kinship's episodes, latest first
  KEY ix_ambpsi_profesional_fecha (c_prestador, c_boca_atencion, c_profesional, f_fecha_atencion DESC, c_ambulatorio DESC),  -- one professional's episodes, latest first
  KEY ix_ambpsi_egreso (c_prestador, f_fecha_egreso),
  KEY ix_ambpsi_lista (c_prestador, c_boca_atencion, f_fecha_atencion DESC, c_ambulatorio DESC, n_activo, id_beneficio, id_parentesco, id_red)  -- the list's order with the beneficiary and the network: a search by the patient walks it for a page's keys
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;
CREATE TABLE REL_DIAGNOSTICOSXAMBULATORIOPSI (
  c_ambulatorio       INT NOT NULL,
  ni_coddiagno        INT NULL,
  vch_coddiagnostico  VARCHAR(20) NOT NULL,
  m_tipo_diagnostico  TINYINT NULL,           -- 1 principal, 2 secondary
  n_activo            TINYINT NULL,
  PRIMARY KEY (c_ambulatorio, vch_coddiagnostico)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;
CREATE TABLE REL_PRACTICASSOLICITADASXAMBULATORIOPSI (
  c_ambulatorio         INT NOT NULL,
  ni_codpresta          INT NULL,
  vch_codprestacion     VARCHAR(20) NOT NULL,
  f_fecha_practica      DATE NULL,
  q_cantidad            INT NULL,
  C_PRESTADOR_ADERIVAR  VARCHAR(13) NULL,     -- NULL from the window; imports write "0"
  id_modulo_nomen       INT NULL,             -- NULL from the window; imports write the module
  n_activo              TINYINT NULL,
  PRIMARY KEY (c_ambulatorio, vch_codprestacion)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;
CREATE TABLE REL_PRACTICASREALIZADASXAMBULATORIOPSI (
  c_ambulatorio           INT NOT NULL,
  ni_codpresta            INT NULL,
  vch_codprestacion       VARCHAR(20) NOT NULL,
  f_fecha_practica        DATETIME NOT NULL,  -- to the minute
  q_cantidad              INT NULL,
  c_prestador_solicita    INT NULL,           -- NULL from the window; the export looks it up by name
  C_PROFESIONAL_SOLICITA  INT NULL,           -- requesting professional
  n_activo                TINYINT NULL,
  PRIMARY KEY (c_ambulatorio, vch_codprestacion, f_fecha_practica)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;
CREATE TABLE MEDICACIONXAMBULATORIOPSI (
  C_MEDICACION   INT NOT NULL,
  C_AMBULATORIO  INT NOT NULL,
  N_ACTIVO       TINYINT NULL,
  PRIMARY KEY (C_MEDICACION, C_AMBULATORIO),
  KEY ix_medambpsi_ambulatorio (C_AMBULATORIO)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;
CREATE TABLE INTERNACIONPSI (
  C_INTERNACION           INT NOT NULL,       -- stay key, max + 1
  id_red                  INT NULL,
  c_prestador             INT NOT NULL,
  c_boca_atencion         INT NOT NULL,
  vch_dato_aux1           VARCHAR(60) NULL,   -- unused by the windows (always NULL); imports copy it
  vch_dato_aux2           VARCHAR(60) NULL,   -- unused by the windows (always NULL); imports copy it
  id_modalidad_presta     INT NULL,
  n_nro_orden             BIGINT NULL,
  id_tipo_atencion        INT NULL,           -- always NULL from the window; imports copy it
  id_beneficio            VARCHAR(12) NOT NULL,
  id_parentesco           VARCHAR(2) NOT NULL,
  n_nro_historia_clinica  BIGINT NULL,
  id_tipo_internacion     INT NULL,           -- TIPO_INTERNACION id (psychiatric types)
  d_hospitalizado_por     VARCHAR(30) NULL,
  CUIT_PROF_DERIVANTE     VARCHAR(13) NULL,   -- "99-99999999-9"
  f_fecha_ingreso         DATE NOT NULL,
  d_hora_ingreso          VARCHAR(5) NULL,
  f_fecha_egreso          DATE NULL,
  d_hora_egreso           VARCHAR(5) NULL,
  id_tipo_egreso          INT NULL,
  n_activo                TINYINT NULL,
  PRIMARY KEY (C_INTERNACION),
  KEY ix_intpsi_beneficiario (id_beneficio, id_parentesco, f_fecha_ingreso),
  KEY ix_intpsi_busqueda (c_prestador, c_boca_atencion, f_fecha_ingreso DESC, C_INTERNACION DESC),  -- latest first, as the search reads it
  KEY ix_intpsi_prestador_beneficio (c_prestador, c_boca_atencion, id_beneficio, id_parentesco),  -- a beneficiary's stays at the point of care: the new stay's checks lock that patient's alone
  KEY ix_intpsi_parentesco (c_prestador, c_boca_atencion, id_parentesco, f_fecha_ingreso DESC, C_INTERNACION DESC),  -- one kinship's stays, latest first
  KEY ix_intpsi_egreso (c_prestador, f_fecha_egreso),
  KEY ix_intpsi_lista (c_prestador, c_boca_atencion, f_fecha_ingreso DESC, C_INTERNACION DESC, id_beneficio, id_parentesco, id_red)  -- the list's order with the beneficiary and the network: a search by the patient walks it for a page's keys
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;
CREATE TABLE REL_DIAGNOSTICOSXINTERNACIONPSI (
  C_INTERNACION        INT NOT NULL,
  ni_coddiagno         INT NULL,
  vch_coddiagnostico   VARCHAR(20) NOT NULL,
  M_TIPO_DIAGNO_IN_EG  TINYINT NOT NULL,      -- 1 admission, 2 discharge
  M_TIPO_DIAGNOSTICO   TINYINT NULL,          -- 1 principal, 2 secondary
  n_activo             TINYINT NULL,
  PRIMARY KEY (C_INTERNACION, vch_coddiagnostico, M_TIPO_DIAGNO_IN_EG),
  KEY ix_diagintpsi_tipo (C_INTERNACION, M_TIPO_DIAGNO_IN_EG, M_TIPO_DIAGNOSTICO)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;
CREATE TABLE REL_PRACTICASREALIZADASXINTERNACIONPSI (
  C_INTERNACION       INT NOT NULL,
  C_PRESTADOR         INT NULL,
  c_profesional       INT NULL,
  NI_CODPRESTA        INT NOT NULL,
  vch_codprestacion   VARCHAR(20) NOT NULL,
  F_FECHA_PRACTICA    DATETIME NOT NULL,      -- to the minute
  q_cantidad          INT NULL,
  ni_coddiagno        INT NULL,               -- diagnosis the practice belongs to
  vch_coddiagnostico  VARCHAR(20) NULL,
  n_activo            TINYINT NULL,
  PRIMARY KEY (C_INTERNACION, NI_CODPRESTA, vch_codprestacion, F_FECHA_PRACTICA)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;
CREATE TABLE REL_PRACTICASSOLICITADASXINTERNACIONPSI (
  C_INTERNACION         INT NOT NULL,
  C_PRESTADOR           INT NULL,
  C_PROFESIONAL         INT NULL,             -- requesting professional
  ni_codpresta          INT NOT NULL,
  vch_codprestacion     VARCHAR(20) NOT NULL,
  f_fecha_practica      DATETIME NOT NULL,    -- the editor stores a day (time 00:00)
  q_cantidad            INT NULL,
  C_PRESTADOR_ADERIVAR  VARCHAR(13) NULL,     -- NULL from the window; imports write "0"
  n_activo              TINYINT NULL,
  PRIMARY KEY (C_INTERNACION, ni_codpresta, vch_codprestacion, f_fecha_practica)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;
CREATE TABLE MEDICACIONXINTERNACIONPSI (
  C_MEDICACION   INT NOT NULL,
  C_INTERNACION  INT NOT NULL,
  N_ACTIVO       TINYINT NULL,
  PRIMARY KEY (C_MEDICACION, C_INTERNACION),
  KEY ix_medintpsi_internacion (C_INTERNACION)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;
CREATE TABLE TRASLADO (
  c_traslado            INT NOT NULL,         -- transfer key, max + 1 over all rows
  Id_red                INT NULL,
  C_prestador           INT NOT NULL,
  C_boca_atencion       INT NOT NULL,
  id_beneficio          VARCHAR(12) NOT NULL,
  id_parentesco         VARCHAR(2) NOT NULL,
  f_fecha_pedido        DATE NULL,
  d_hora_pedido         VARCHAR(5) NULL,      -- "HH:MM"
  f_fecha_despacho      DATE NULL,
  d_hora_despacho       VARCHAR(5) NULL,
  f_fecha_arribo        DATE NULL,
  d_hora_arribo         VARCHAR(5) NULL,
  id_lugar_ocurrencia   INT NULL,             -- place of arrival (LUGAR_OCURRENCIA)
  d_descripcion_arribo  VARCHAR(180) NULL,
  ni_codpresta          INT NULL,
  vch_codprestacion     VARCHAR(20) NULL,
  f_fecha_liberacion    DATE NULL,
  d_hora_liberacion     VARCHAR(5) NULL,
  id_lugar_liberacion   INT NULL,             -- place of release (LUGAR_OCURRENCIA)
  d_direccion_arribo    VARCHAR(180) NULL,
  n_km_recorridos       DECIMAL(10,2) NULL,
  d_estado_arribo       VARCHAR(10) NULL,     -- state on arrival, code of "Vivo" / "Muerto"
  ni_coddiagno          INT NULL,             -- presumptive diagnosis
  vch_coddiagnostico    VARCHAR(20) NULL,
  vch_dato_aux1         VARCHAR(60) NULL,     -- unused by the window (always NULL); imports copy it
  vch_dato_aux2         VARCHAR(60) NULL,     -- unused by the window (always NULL); imports copy it
  n_activo              TINYINT NULL,
  id_modalidad_presta   INT NULL,
  n_nro_orden           VARCHAR(10) NULL,     -- as typed, empty text and leading zeros kept
  F_TIMESTAMP           DATE NULL,            -- day of the logical removal
  PRIMARY KEY (c_traslado),
  KEY ix_traslado_busqueda (C_prestador, C_boca_atencion, f_fecha_pedido DESC, c_traslado DESC),  -- latest first, as the search reads it
  KEY ix_traslado_beneficiario (id_beneficio, id_parentesco),
  KEY ix_traslado_parentesco (C_prestador, C_boca_atencion, id_parentesco, f_fecha_pedido DESC, c_traslado DESC),  -- one kinship's transfers, latest first
  KEY ix_traslado_prestador_beneficio (C_prestador, C_boca_atencion, id_beneficio, id_parentesco),  -- a benefit number's beginning at the point of care
  KEY ix_traslado_liberacion (C_prestador, f_fecha_liberacion),
  KEY ix_traslado_despacho (C_prestador, f_fecha_despacho),
  KEY ix_traslado_arribo (C_prestador, f_fecha_arribo),
  KEY ix_traslado_lista (C_prestador, C_boca_atencion, f_fecha_pedido DESC, c_traslado DESC, n_activo, id_beneficio, id_parentesco, id_red)  -- the list's order with the beneficiary and the network: a search by the patient walks it for a page's keys
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;

CREATE TABLE MOTIVO_BAJA (
  codigo_baja          VARCHAR(10)  NOT NULL,               -- reason of a beneficiary's removal
  descripcion          VARCHAR(60)  NULL DEFAULT NULL,
  NI_ACTIVO            TINYINT      NOT NULL DEFAULT 1,
  DA_TIMESTAMP         DATE         NULL DEFAULT NULL,
  PRIMARY KEY (codigo_baja)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_spanish_ci;
