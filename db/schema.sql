CREATE TABLE USUARIOSVORDANES (ni_codusuario INT NOT NULL PRIMARY KEY, vch_nombreusuario VARCHAR(50), vch_password VARCHAR(50) COLLATE utf8mb4_bin);
