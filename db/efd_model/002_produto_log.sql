-- Earlier codes and descriptions of the taxpayer's products, one row per period in which the
-- product was known by them: the source of the product-change record of the EFD files.
-- flg_log_inicial marks the row that holds the product's first identification ('S'), as
-- opposed to a later change ('N'). Per taxpayer and tenant like the product register.
CREATE TABLE tab_fproduto_log (
    cod_fcontribuinte     VARCHAR(14)  NOT NULL,
    cod_fproduto          VARCHAR(60)  NOT NULL,
    dta_ini_utilizacao    DATE         NOT NULL,
    dta_fim_utilizacao    DATE,
    cod_fproduto_anterior VARCHAR(60),
    des_produto_anterior  VARCHAR(120),
    flg_log_inicial       VARCHAR(1)   DEFAULT 'N' NOT NULL,
    cnpj_licenca          VARCHAR(14),
    CONSTRAINT PK_FPRODUTO_LOG PRIMARY KEY (cod_fcontribuinte, cod_fproduto, dta_ini_utilizacao),
    CONSTRAINT CK_FPRODUTO_LOG_UTILIZACAO
        CHECK (dta_fim_utilizacao IS NULL OR dta_fim_utilizacao >= dta_ini_utilizacao),
    CONSTRAINT CK_FPRODUTO_LOG_INICIAL CHECK (flg_log_inicial IN ('S', 'N'))
);
CREATE INDEX ix_fproduto_log_licenca ON tab_fproduto_log (cnpj_licenca);
