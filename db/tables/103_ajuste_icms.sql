-- Each taxpayer's ICMS adjustment codes (the eight characters of state,
-- assessment kind, use and sequence), each valid from a date, with the legal
-- basis of the GIA it refers to. The key to the taxpayer is added with the
-- registers.
CREATE TABLE tab_ajuste_icms (
    cod_fcontribuinte      VARCHAR(14)   NOT NULL,
    cod_ajuste_icms        VARCHAR(10)   NOT NULL,
    dta_vigencia           DATE          NOT NULL,
    des_ajuste_icms        VARCHAR(4000),
    des_dispositivo_legal  VARCHAR(4000),
    flg_tipo_ajuste        VARCHAR(1),
    flg_ativo              VARCHAR(1),
    flg_requer_complemento VARCHAR(1),
    flg_lancamento_avulso  VARCHAR(1),
    flg_icms_st            VARCHAR(1),
    flg_uf                 VARCHAR(2),
    flg_apuracao           VARCHAR(1),
    flg_utilizacao         VARCHAR(1),
    flg_sequencial         VARCHAR(4),
    cod_flegal             VARCHAR(60),
    cnpj_licenca           VARCHAR(14),
    CONSTRAINT PK_AJUSTE_ICMS PRIMARY KEY (cod_fcontribuinte, cod_ajuste_icms, dta_vigencia)
);
CREATE INDEX ix_ajuste_icms_licenca ON tab_ajuste_icms (cnpj_licenca);
