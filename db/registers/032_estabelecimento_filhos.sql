-- The ECF units (fiscal coupon printers) of an establishment, one row per unit
-- and registration period.
CREATE TABLE tab_fecf (
    cod_fcontribuinte    VARCHAR(14)  NOT NULL,
    cod_festabelecimento VARCHAR(14)  NOT NULL,
    cod_fecf             NUMERIC(3)   NOT NULL,
    dta_registro         DATE         NOT NULL,
    cod_fmodelo          VARCHAR(2),
    num_fab_ecf          VARCHAR(21),
    modelo_ecf           VARCHAR(20),
    cod_fcfop            NUMERIC(4),
    dta_inativacao       DATE,
    flg_ativo            VARCHAR(1)   DEFAULT 'S',
    cnpj_licenca         VARCHAR(14),
    CONSTRAINT PK_FECF PRIMARY KEY (cod_fcontribuinte, cod_festabelecimento, cod_fecf, dta_registro),
    CONSTRAINT FK_FECF_1 FOREIGN KEY (cod_fcontribuinte, cod_festabelecimento)
        REFERENCES tab_festabelecimento (cod_fcontribuinte, cod_festabelecimento),
    CONSTRAINT FK_FECF_2 FOREIGN KEY (cod_fmodelo) REFERENCES tab_fmodelo (cod_fmodelo),
    CONSTRAINT FK_FECF_3 FOREIGN KEY (cod_fcfop) REFERENCES tab_fcfop (cod_fcfop)
);
CREATE INDEX ix_fecf_licenca ON tab_fecf (cnpj_licenca);

-- Which EFD block-1 registers apply to an establishment in a bookkeeping
-- period (the first day of its month); each indicator "S" or "N".
CREATE TABLE tab_festabelecimento_escrita (
    cod_fcontribuinte    VARCHAR(14)  NOT NULL,
    cod_festabelecimento VARCHAR(14)  NOT NULL,
    dta_linhadotempo     TIMESTAMP(0) NOT NULL,
    flg_ind_exp          VARCHAR(1),
    flg_ind_ccrf         VARCHAR(1),
    flg_ind_comb         VARCHAR(1),
    flg_ind_usina        VARCHAR(1),
    flg_ind_va           VARCHAR(1),
    flg_ind_ee           VARCHAR(1),
    flg_ind_cart         VARCHAR(1),
    flg_ind_form         VARCHAR(1),
    flg_ind_aer          VARCHAR(1),
    cnpj_licenca         VARCHAR(14),
    CONSTRAINT PK_FESTABELECIMENTO_ESCRITA
        PRIMARY KEY (cod_fcontribuinte, cod_festabelecimento, dta_linhadotempo),
    CONSTRAINT FK_FESTABELECIMENTO_ESCRITA_1 FOREIGN KEY (cod_fcontribuinte, cod_festabelecimento)
        REFERENCES tab_festabelecimento (cod_fcontribuinte, cod_festabelecimento)
);
CREATE INDEX ix_festabelecimento_escrita_licenca ON tab_festabelecimento_escrita (cnpj_licenca);

-- An establishment's state registrations as substitute taxpayer in other
-- states.
CREATE TABLE tab_festabelecimento_ie_st (
    cod_fcontribuinte    VARCHAR(14)  NOT NULL,
    cod_festabelecimento VARCHAR(14)  NOT NULL,
    cod_fuf              VARCHAR(2)   NOT NULL,
    num_ie_st            VARCHAR(20),
    flg_ativo            VARCHAR(1)   DEFAULT 'S',
    cnpj_licenca         VARCHAR(14),
    CONSTRAINT PK_FESTABELECIMENTO_IE_ST
        PRIMARY KEY (cod_fcontribuinte, cod_festabelecimento, cod_fuf),
    CONSTRAINT FK_FESTABELECIMENTO_IE_ST_1 FOREIGN KEY (cod_fcontribuinte, cod_festabelecimento)
        REFERENCES tab_festabelecimento (cod_fcontribuinte, cod_festabelecimento),
    CONSTRAINT FK_FESTABELECIMENTO_IE_ST_2 FOREIGN KEY (cod_fuf) REFERENCES tab_fuf (cod_fuf)
);
CREATE INDEX ix_festabelecimento_ie_st_licenca ON tab_festabelecimento_ie_st (cnpj_licenca);

-- The digital certificates of an establishment, by serial number; the
-- password is stored scrambled.
CREATE TABLE tab_certificado (
    cod_fcontribuinte     VARCHAR(14)  NOT NULL,
    cod_festabelecimento  VARCHAR(14)  NOT NULL,
    num_serie_certificado VARCHAR(100) NOT NULL,
    des_subjectname_cert  VARCHAR(200),
    snh_certificado       VARCHAR(600),
    dta_vencimento_cert   DATE,
    cnpj_licenca          VARCHAR(14),
    CONSTRAINT PK_CERTIFICADO
        PRIMARY KEY (cod_fcontribuinte, cod_festabelecimento, num_serie_certificado),
    CONSTRAINT FK_CERTIFICADO_1 FOREIGN KEY (cod_fcontribuinte, cod_festabelecimento)
        REFERENCES tab_festabelecimento (cod_fcontribuinte, cod_festabelecimento)
);
CREATE INDEX ix_certificado_licenca ON tab_certificado (cnpj_licenca);
