-- The users of each tenant. Passwords are kept only as MD5 digests (32
-- upper-case hex digits). Codes 0, 1 and 10 are reserved: 0 is the user of an
-- offline login, 1 the built-in administrator and 10 the administrator tool's
-- user, so the sequence starts at 11.
CREATE TABLE tab_usuario (
    cnpj_licenca   VARCHAR(14)  NOT NULL,
    cod_usuario    NUMERIC(10)  NOT NULL,
    nom_usuario    VARCHAR(50)  NOT NULL,
    lgn_usuario    VARCHAR(30)  NOT NULL,
    snh_usuario    VARCHAR(200) NOT NULL,
    eml_usuario    VARCHAR(60),
    tip_usuario    VARCHAR(3),
    flg_ativo      VARCHAR(1),
    flg_supervisor VARCHAR(1),
    CONSTRAINT PK_USUARIO PRIMARY KEY (cnpj_licenca, cod_usuario)
);
CREATE INDEX ix_usuario_login ON tab_usuario (cnpj_licenca, lgn_usuario);

CREATE SEQUENCE seq_usuario START WITH 11 INCREMENT BY 1;
