-- The taxpayer: the company whose books are kept, identified by the CNPJ of
-- its head office. Every taxpayer belongs to one tenant (cnpj_licenca).
CREATE TABLE tab_fcontribuinte (
    cod_fcontribuinte        VARCHAR(14)  NOT NULL,
    nom_contribuinte         VARCHAR(100),
    cod_fuf                  VARCHAR(2),
    cod_fmunicipio           NUMERIC(7),
    num_suframa_contribuinte VARCHAR(9),
    flg_nat_pj               VARCHAR(2),
    flg_ind_ativ             VARCHAR(1),
    flg_status_reg           NUMERIC(1),
    flg_inc_trib             VARCHAR(1),
    flg_apro_cred            VARCHAR(1),
    flg_tipo_cont            VARCHAR(1),
    flg_reg_cum              VARCHAR(1),
    cod_fsistema             VARCHAR(10),
    cnpj_licenca             VARCHAR(14),
    cod_cnae                 VARCHAR(10),
    flg_validagtin           VARCHAR(1),
    cod_ajuste_icms          VARCHAR(10),
    CONSTRAINT PK_FCONTRIBUINTE PRIMARY KEY (cod_fcontribuinte)
);
CREATE INDEX ix_fcontribuinte_licenca ON tab_fcontribuinte (cnpj_licenca);
