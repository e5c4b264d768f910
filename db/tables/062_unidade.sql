-- Each taxpayer's units of measure, with the source system that created the
-- row, the ERP's association number and the decimal places of the warehouse
-- system. The key to the taxpayer is added with the registers.
CREATE TABLE tab_funidade (
    cod_fcontribuinte      VARCHAR(14)  NOT NULL,
    cod_funidade           VARCHAR(6)   NOT NULL,
    des_unidade            VARCHAR(100),
    cod_fsistema           VARCHAR(10),
    flg_status_reg         NUMERIC(1),
    lj_associacao          NUMERIC(10),
    wms_num_casas_decimais NUMERIC(5),
    dta_ult_alteracao      DATE,
    cnpj_licenca           VARCHAR(14),
    CONSTRAINT PK_FUNIDADE PRIMARY KEY (cod_fcontribuinte, cod_funidade),
    CONSTRAINT FK_FUNIDADE_1 FOREIGN KEY (cod_fsistema) REFERENCES tab_fsistema (cod_fsistema)
);
CREATE INDEX ix_funidade_licenca ON tab_funidade (cnpj_licenca);
