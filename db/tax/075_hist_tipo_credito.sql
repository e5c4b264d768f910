-- The credit-type history: the PIS/COFINS credit type a taxpayer applies to the purchase items
-- of one PIS CST and CFOP, remembered by the credit-type mapping and written into the items of
-- each month it applies.
CREATE TABLE tab_fhist_tipo_credito (
    cod_fcontribuinte VARCHAR(14) NOT NULL,
    cod_fcst_contrib  NUMERIC(2)  NOT NULL,
    cod_fcfop         NUMERIC(4)  NOT NULL,
    cod_ftipo_credito NUMERIC(3),
    dta_ult_aplicacao TIMESTAMP(0),
    cnpj_licenca      VARCHAR(14),
    CONSTRAINT PK_FHIST_TIPO_CREDITO PRIMARY KEY (cod_fcontribuinte, cod_fcst_contrib,
        cod_fcfop),
    CONSTRAINT FK_FHIST_TIPO_CREDITO_1 FOREIGN KEY (cod_fcontribuinte)
        REFERENCES tab_fcontribuinte (cod_fcontribuinte)
);
CREATE INDEX ix_fhist_tipo_credito_licenca ON tab_fhist_tipo_credito (cnpj_licenca);
