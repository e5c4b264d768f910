-- The federal tax parameters of each taxpayer: for PIS, COFINS, IRPJ, CSLL and
-- INSS, a rate and a base percentage (both in percent) valid from a date on,
-- each validity row with three lists: the CFOPs of returns, the CFOPs of sales
-- and the service types (items of the municipal service list, stored as the
-- item x 100). Every row carries its tenant (cnpj_licenca); list rows copy it
-- from their header.

CREATE TABLE tab_param_pis (
    cod_fcontribuinte   VARCHAR(14) NOT NULL,
    dta_vigencia        DATE        NOT NULL,
    alq_pis             NUMERIC(9,4),
    percentual_base_pis NUMERIC(9,4),
    cnpj_licenca        VARCHAR(14) NOT NULL,
    CONSTRAINT PK_PARAM_PIS PRIMARY KEY (cod_fcontribuinte, dta_vigencia)
);
CREATE INDEX ix_param_pis_licenca ON tab_param_pis (cnpj_licenca);

CREATE TABLE tab_param_pis_devolucao (
    cod_fcontribuinte      VARCHAR(14) NOT NULL,
    dta_vigencia           DATE        NOT NULL,
    cod_cfop_pis_devolucao VARCHAR(10) NOT NULL,
    cnpj_licenca           VARCHAR(14) NOT NULL,
    CONSTRAINT PK_PARAM_PIS_DEVOLUCAO
        PRIMARY KEY (cod_fcontribuinte, dta_vigencia, cod_cfop_pis_devolucao),
    CONSTRAINT FK_PARAM_PIS_DEVOLUCAO_1 FOREIGN KEY (cod_fcontribuinte, dta_vigencia)
        REFERENCES tab_param_pis (cod_fcontribuinte, dta_vigencia)
);

CREATE TABLE tab_param_pis_venda (
    cod_fcontribuinte  VARCHAR(14) NOT NULL,
    dta_vigencia       DATE        NOT NULL,
    cod_cfop_pis_venda VARCHAR(10) NOT NULL,
    cnpj_licenca       VARCHAR(14) NOT NULL,
    CONSTRAINT PK_PARAM_PIS_VENDA
        PRIMARY KEY (cod_fcontribuinte, dta_vigencia, cod_cfop_pis_venda),
    CONSTRAINT FK_PARAM_PIS_VENDA_1 FOREIGN KEY (cod_fcontribuinte, dta_vigencia)
        REFERENCES tab_param_pis (cod_fcontribuinte, dta_vigencia)
);

CREATE TABLE tab_param_pis_servico (
    cod_fcontribuinte    VARCHAR(14) NOT NULL,
    dta_vigencia         DATE        NOT NULL,
    cod_cfop_pis_servico NUMERIC(5)  NOT NULL,
    cnpj_licenca         VARCHAR(14) NOT NULL,
    CONSTRAINT PK_PARAM_PIS_SERVICO
        PRIMARY KEY (cod_fcontribuinte, dta_vigencia, cod_cfop_pis_servico),
    CONSTRAINT FK_PARAM_PIS_SERVICO_1 FOREIGN KEY (cod_fcontribuinte, dta_vigencia)
        REFERENCES tab_param_pis (cod_fcontribuinte, dta_vigencia)
);

CREATE TABLE tab_param_cofins (
    cod_fcontribuinte      VARCHAR(14) NOT NULL,
    dta_vigencia           DATE        NOT NULL,
    alq_cofins             NUMERIC(9,4),
    percentual_base_cofins NUMERIC(9,4),
    cnpj_licenca           VARCHAR(14) NOT NULL,
    CONSTRAINT PK_PARAM_COFINS PRIMARY KEY (cod_fcontribuinte, dta_vigencia)
);
CREATE INDEX ix_param_cofins_licenca ON tab_param_cofins (cnpj_licenca);

CREATE TABLE tab_param_cofins_devolucao (
    cod_fcontribuinte         VARCHAR(14) NOT NULL,
    dta_vigencia              DATE        NOT NULL,
    cod_cfop_cofins_devolucao VARCHAR(10) NOT NULL,
    cnpj_licenca              VARCHAR(14) NOT NULL,
    CONSTRAINT PK_PARAM_COFINS_DEVOLUCAO
        PRIMARY KEY (cod_fcontribuinte, dta_vigencia, cod_cfop_cofins_devolucao),
    CONSTRAINT FK_PARAM_COFINS_DEVOLUCAO_1 FOREIGN KEY (cod_fcontribuinte, dta_vigencia)
        REFERENCES tab_param_cofins (cod_fcontribuinte, dta_vigencia)
);

CREATE TABLE tab_param_cofins_venda (
    cod_fcontribuinte     VARCHAR(14) NOT NULL,
    dta_vigencia          DATE        NOT NULL,
    cod_cfop_cofins_venda VARCHAR(10) NOT NULL,
    cnpj_licenca          VARCHAR(14) NOT NULL,
    CONSTRAINT PK_PARAM_COFINS_VENDA
        PRIMARY KEY (cod_fcontribuinte, dta_vigencia, cod_cfop_cofins_venda),
    CONSTRAINT FK_PARAM_COFINS_VENDA_1 FOREIGN KEY (cod_fcontribuinte, dta_vigencia)
        REFERENCES tab_param_cofins (cod_fcontribuinte, dta_vigencia)
);

CREATE TABLE tab_param_cofins_servico (
    cod_fcontribuinte       VARCHAR(14) NOT NULL,
    dta_vigencia            DATE        NOT NULL,
    cod_cfop_cofins_servico NUMERIC(5)  NOT NULL,
    cnpj_licenca            VARCHAR(14) NOT NULL,
    CONSTRAINT PK_PARAM_COFINS_SERVICO
        PRIMARY KEY (cod_fcontribuinte, dta_vigencia, cod_cfop_cofins_servico),
    CONSTRAINT FK_PARAM_COFINS_SERVICO_1 FOREIGN KEY (cod_fcontribuinte, dta_vigencia)
        REFERENCES tab_param_cofins (cod_fcontribuinte, dta_vigencia)
);

CREATE TABLE tab_param_irpj (
    cod_fcontribuinte    VARCHAR(14) NOT NULL,
    dta_vigencia         DATE        NOT NULL,
    alq_irpj             NUMERIC(9,4),
    percentual_base_irpj NUMERIC(9,4),
    cnpj_licenca         VARCHAR(14) NOT NULL,
    CONSTRAINT PK_PARAM_IRPJ PRIMARY KEY (cod_fcontribuinte, dta_vigencia)
);
CREATE INDEX ix_param_irpj_licenca ON tab_param_irpj (cnpj_licenca);

CREATE TABLE tab_param_irpj_devolucao (
    cod_fcontribuinte       VARCHAR(14) NOT NULL,
    dta_vigencia            DATE        NOT NULL,
    cod_cfop_irpj_devolucao VARCHAR(10) NOT NULL,
    cnpj_licenca            VARCHAR(14) NOT NULL,
    CONSTRAINT PK_PARAM_IRPJ_DEVOLUCAO
        PRIMARY KEY (cod_fcontribuinte, dta_vigencia, cod_cfop_irpj_devolucao),
    CONSTRAINT FK_PARAM_IRPJ_DEVOLUCAO_1 FOREIGN KEY (cod_fcontribuinte, dta_vigencia)
        REFERENCES tab_param_irpj (cod_fcontribuinte, dta_vigencia)
);

CREATE TABLE tab_param_irpj_venda (
    cod_fcontribuinte   VARCHAR(14) NOT NULL,
    dta_vigencia        DATE        NOT NULL,
    cod_cfop_irpj_venda VARCHAR(10) NOT NULL,
    cnpj_licenca        VARCHAR(14) NOT NULL,
    CONSTRAINT PK_PARAM_IRPJ_VENDA
        PRIMARY KEY (cod_fcontribuinte, dta_vigencia, cod_cfop_irpj_venda),
    CONSTRAINT FK_PARAM_IRPJ_VENDA_1 FOREIGN KEY (cod_fcontribuinte, dta_vigencia)
        REFERENCES tab_param_irpj (cod_fcontribuinte, dta_vigencia)
);

CREATE TABLE tab_param_irpj_servico (
    cod_fcontribuinte     VARCHAR(14) NOT NULL,
    dta_vigencia          DATE        NOT NULL,
    cod_cfop_irpj_servico NUMERIC(5)  NOT NULL,
    cnpj_licenca          VARCHAR(14) NOT NULL,
    CONSTRAINT PK_PARAM_IRPJ_SERVICO
        PRIMARY KEY (cod_fcontribuinte, dta_vigencia, cod_cfop_irpj_servico),
    CONSTRAINT FK_PARAM_IRPJ_SERVICO_1 FOREIGN KEY (cod_fcontribuinte, dta_vigencia)
        REFERENCES tab_param_irpj (cod_fcontribuinte, dta_vigencia)
);

CREATE TABLE tab_param_csll (
    cod_fcontribuinte    VARCHAR(14) NOT NULL,
    dta_vigencia         DATE        NOT NULL,
    alq_csll             NUMERIC(9,4),
    percentual_base_csll NUMERIC(9,4),
    cnpj_licenca         VARCHAR(14) NOT NULL,
    CONSTRAINT PK_PARAM_CSLL PRIMARY KEY (cod_fcontribuinte, dta_vigencia)
);
CREATE INDEX ix_param_csll_licenca ON tab_param_csll (cnpj_licenca);

CREATE TABLE tab_param_csll_devolucao (
    cod_fcontribuinte       VARCHAR(14) NOT NULL,
    dta_vigencia            DATE        NOT NULL,
    cod_cfop_csll_devolucao VARCHAR(10) NOT NULL,
    cnpj_licenca            VARCHAR(14) NOT NULL,
    CONSTRAINT PK_PARAM_CSLL_DEVOLUCAO
        PRIMARY KEY (cod_fcontribuinte, dta_vigencia, cod_cfop_csll_devolucao),
    CONSTRAINT FK_PARAM_CSLL_DEVOLUCAO_1 FOREIGN KEY (cod_fcontribuinte, dta_vigencia)
        REFERENCES tab_param_csll (cod_fcontribuinte, dta_vigencia)
);

CREATE TABLE tab_param_csll_venda (
    cod_fcontribuinte   VARCHAR(14) NOT NULL,
    dta_vigencia        DATE        NOT NULL,
    cod_cfop_csll_venda VARCHAR(10) NOT NULL,
    cnpj_licenca        VARCHAR(14) NOT NULL,
    CONSTRAINT PK_PARAM_CSLL_VENDA
        PRIMARY KEY (cod_fcontribuinte, dta_vigencia, cod_cfop_csll_venda),
    CONSTRAINT FK_PARAM_CSLL_VENDA_1 FOREIGN KEY (cod_fcontribuinte, dta_vigencia)
        REFERENCES tab_param_csll (cod_fcontribuinte, dta_vigencia)
);

CREATE TABLE tab_param_csll_servico (
    cod_fcontribuinte     VARCHAR(14) NOT NULL,
    dta_vigencia          DATE        NOT NULL,
    cod_cfop_csll_servico NUMERIC(5)  NOT NULL,
    cnpj_licenca          VARCHAR(14) NOT NULL,
    CONSTRAINT PK_PARAM_CSLL_SERVICO
        PRIMARY KEY (cod_fcontribuinte, dta_vigencia, cod_cfop_csll_servico),
    CONSTRAINT FK_PARAM_CSLL_SERVICO_1 FOREIGN KEY (cod_fcontribuinte, dta_vigencia)
        REFERENCES tab_param_csll (cod_fcontribuinte, dta_vigencia)
);

CREATE TABLE tab_param_inss (
    cod_fcontribuinte    VARCHAR(14) NOT NULL,
    dta_vigencia         DATE        NOT NULL,
    alq_inss             NUMERIC(9,4),
    percentual_base_inss NUMERIC(9,4),
    cnpj_licenca         VARCHAR(14) NOT NULL,
    CONSTRAINT PK_PARAM_INSS PRIMARY KEY (cod_fcontribuinte, dta_vigencia)
);
CREATE INDEX ix_param_inss_licenca ON tab_param_inss (cnpj_licenca);

CREATE TABLE tab_param_inss_devolucao (
    cod_fcontribuinte       VARCHAR(14) NOT NULL,
    dta_vigencia            DATE        NOT NULL,
    cod_cfop_inss_devolucao VARCHAR(10) NOT NULL,
    cnpj_licenca            VARCHAR(14) NOT NULL,
    CONSTRAINT PK_PARAM_INSS_DEVOLUCAO
        PRIMARY KEY (cod_fcontribuinte, dta_vigencia, cod_cfop_inss_devolucao),
    CONSTRAINT FK_PARAM_INSS_DEVOLUCAO_1 FOREIGN KEY (cod_fcontribuinte, dta_vigencia)
        REFERENCES tab_param_inss (cod_fcontribuinte, dta_vigencia)
);

CREATE TABLE tab_param_inss_venda (
    cod_fcontribuinte   VARCHAR(14) NOT NULL,
    dta_vigencia        DATE        NOT NULL,
    cod_cfop_inss_venda VARCHAR(10) NOT NULL,
    cnpj_licenca        VARCHAR(14) NOT NULL,
    CONSTRAINT PK_PARAM_INSS_VENDA
        PRIMARY KEY (cod_fcontribuinte, dta_vigencia, cod_cfop_inss_venda),
    CONSTRAINT FK_PARAM_INSS_VENDA_1 FOREIGN KEY (cod_fcontribuinte, dta_vigencia)
        REFERENCES tab_param_inss (cod_fcontribuinte, dta_vigencia)
);

CREATE TABLE tab_param_inss_servico (
    cod_fcontribuinte     VARCHAR(14) NOT NULL,
    dta_vigencia          DATE        NOT NULL,
    cod_cfop_inss_servico NUMERIC(5)  NOT NULL,
    cnpj_licenca          VARCHAR(14) NOT NULL,
    CONSTRAINT PK_PARAM_INSS_SERVICO
        PRIMARY KEY (cod_fcontribuinte, dta_vigencia, cod_cfop_inss_servico),
    CONSTRAINT FK_PARAM_INSS_SERVICO_1 FOREIGN KEY (cod_fcontribuinte, dta_vigencia)
        REFERENCES tab_param_inss (cod_fcontribuinte, dta_vigencia)
);
