-- Each taxpayer's standard texts: complementary information of documents
-- (a summary and a full text per code and validity date) and fiscal
-- observations (text and legal description per code and validity date, of
-- one tax kind), with the rules that say for which CFOP, origin and
-- destination state (IBGE codes), NCM groups and adjustment code an
-- observation is meant. Rules are numbered by SEQ_OBSERVACAO_FISCAL_REGRA.
-- The key to the taxpayer is added with the registers.
CREATE TABLE tab_informacao_fiscal (
    cod_fcontribuinte     VARCHAR(14)   NOT NULL,
    cod_informacao_fiscal NUMERIC(10)   NOT NULL,
    dta_vigencia_if       DATE          NOT NULL,
    des_resumida_if       VARCHAR(255),
    des_completa_if       VARCHAR(4000),
    flg_ativo_if          VARCHAR(1),
    dta_inativacao_if     DATE,
    cnpj_licenca          VARCHAR(14),
    CONSTRAINT PK_INFORMACAO_FISCAL
        PRIMARY KEY (cod_fcontribuinte, cod_informacao_fiscal, dta_vigencia_if)
);
CREATE INDEX ix_informacao_fiscal_licenca ON tab_informacao_fiscal (cnpj_licenca);

CREATE TABLE tab_observacao_fiscal (
    cod_fcontribuinte         VARCHAR(14)   NOT NULL,
    cod_observacao_fiscal     NUMERIC(10)   NOT NULL,
    dta_vigencia_observacao   DATE          NOT NULL,
    des_observacao            VARCHAR(4000),
    des_legal                 VARCHAR(4000),
    flg_ativo                 VARCHAR(1),
    dta_inativacao            DATE,
    flg_aplicar_orgao_publico VARCHAR(1),
    flg_tipo_observacao       VARCHAR(2),
    cnpj_licenca              VARCHAR(14),
    CONSTRAINT PK_OBSERVACAO_FISCAL
        PRIMARY KEY (cod_fcontribuinte, cod_observacao_fiscal, dta_vigencia_observacao)
);
CREATE INDEX ix_observacao_fiscal_licenca ON tab_observacao_fiscal (cnpj_licenca);

CREATE SEQUENCE seq_observacao_fiscal_regra;

CREATE TABLE tab_observacao_fiscal_regra (
    cod_fcontribuinte           VARCHAR(14) NOT NULL,
    cod_observacao_fiscal       NUMERIC(10) NOT NULL,
    dta_vigencia_observacao     DATE        NOT NULL,
    cod_observacao_fiscal_regra NUMERIC(10) NOT NULL,
    flg_tipo_observacao         VARCHAR(2),
    cod_fcfop                   NUMERIC(4),
    uf_origem                   VARCHAR(2),
    uf_destino                  VARCHAR(2),
    grupo_ncm                   VARCHAR(60),
    grupo_ncm_ex                VARCHAR(60),
    cod_ajuste                  VARCHAR(10),
    cnpj_licenca                VARCHAR(14),
    CONSTRAINT PK_OBSERVACAO_FISCAL_REGRA PRIMARY KEY (cod_fcontribuinte, cod_observacao_fiscal,
        dta_vigencia_observacao, cod_observacao_fiscal_regra),
    CONSTRAINT FK_OBSERVACAO_FISCAL_REGRA_1
        FOREIGN KEY (cod_fcontribuinte, cod_observacao_fiscal, dta_vigencia_observacao)
        REFERENCES tab_observacao_fiscal (cod_fcontribuinte, cod_observacao_fiscal,
                                          dta_vigencia_observacao)
);
CREATE INDEX ix_observacao_fiscal_regra_licenca ON tab_observacao_fiscal_regra (cnpj_licenca);
