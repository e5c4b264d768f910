-- The accounting parameters of a taxpayer for one accounting year: the header and, per CFOP
-- of goods operations, the accounts and entry texts of each entry kind (the goods operation,
-- IPI, ICMS, ICMS ST, PIS, COFINS and the ICMS rate difference). Every row carries the
-- tenant's key.
CREATE TABLE IF NOT EXISTS tab_parametro_contabil (
    cod_fcontribuinte VARCHAR(14)  NOT NULL,
    cod_exercicio     NUMERIC(10)  NOT NULL,
    dta_vigencia      DATE,
    des_descricao     VARCHAR(200),
    dta_cadastro      DATE,
    cnpj_licenca      VARCHAR(14),
    CONSTRAINT PK_PARAMETRO_CONTABIL PRIMARY KEY (cod_fcontribuinte, cod_exercicio),
    CONSTRAINT FK_PARAMETRO_CONTABIL_1 FOREIGN KEY (cod_fcontribuinte)
        REFERENCES tab_fcontribuinte (cod_fcontribuinte)
);
CREATE INDEX IF NOT EXISTS ix_parametro_contabil_licenca ON tab_parametro_contabil (cnpj_licenca);

CREATE TABLE IF NOT EXISTS tab_parametro_cfop (
    cod_fcontribuinte       VARCHAR(14)   NOT NULL,
    cod_fcfop               NUMERIC(4)    NOT NULL,
    cod_exercicio           NUMERIC(10)   NOT NULL,
    cod_hist_contab_ipi     NUMERIC(10),
    des_hist_ipi            VARCHAR(500),
    cod_cta_deb_ipi         NUMERIC(10),
    cod_cta_cred_ipi        NUMERIC(10),
    flg_ana_sint_ipi        VARCHAR(1),
    cod_hist_contab_icms    NUMERIC(10),
    des_hist_icms           VARCHAR(500),
    cod_cta_deb_icms        NUMERIC(10),
    cod_cta_cred_icms       NUMERIC(10),
    flg_ana_sint_icms       VARCHAR(1),
    cod_hist_contab_icms_st NUMERIC(10),
    des_hist_icms_st        VARCHAR(500),
    cod_cta_deb_icms_st     NUMERIC(10),
    cod_cta_cred_icms_st    NUMERIC(10),
    flg_ana_sint_icms_st    VARCHAR(1),
    cod_hist_contab_pis     NUMERIC(10),
    des_hist_pis            VARCHAR(500),
    cod_cta_deb_pis         NUMERIC(10),
    cod_cta_cred_pis        NUMERIC(10),
    flg_ana_sint_pis        VARCHAR(1),
    cod_hist_contab_cofins  NUMERIC(10),
    des_hist_cofins         VARCHAR(500),
    cod_cta_deb_cofins      NUMERIC(10),
    cod_cta_cred_cofins     NUMERIC(10),
    flg_ana_sint_cofins     VARCHAR(1),
    cod_hist_contab_oper_merc NUMERIC(10),
    des_hist_oper_merc      VARCHAR(500),
    cod_cta_deb_oper_merc   NUMERIC(10),
    cod_cta_cred_oper_merc  NUMERIC(10),
    flg_ana_sint_oper_merc  VARCHAR(1),
    cod_cta_sped            NUMERIC(10),
    flg_icms_diferencial    VARCHAR(1),
    cod_hist_contab_icms_dif NUMERIC(10),
    des_hist_icms_dif       VARCHAR(500),
    cod_cta_deb_icms_dif    NUMERIC(10),
    cod_cta_cred_icms_dif   NUMERIC(10),
    flg_ana_sint_icms_dif   VARCHAR(1),
    cnpj_licenca            VARCHAR(14),
    CONSTRAINT PK_PARAMETRO_CFOP PRIMARY KEY (cod_fcontribuinte, cod_exercicio, cod_fcfop),
    CONSTRAINT FK_PARAMETRO_CFOP_1 FOREIGN KEY (cod_fcontribuinte, cod_exercicio)
        REFERENCES tab_parametro_contabil (cod_fcontribuinte, cod_exercicio)
);
CREATE INDEX IF NOT EXISTS ix_parametro_cfop_licenca ON tab_parametro_cfop (cnpj_licenca);
