-- Revenue natures per PIS/COFINS CST (official code table shared by every tenant: no tenant
-- column) and the taxpayer's default nature per CST, NCM and EX.
CREATE TABLE tab_fnat_rec_cst (
    cod_fcst     VARCHAR(2)   NOT NULL,
    cod_fnat_rec VARCHAR(3)   NOT NULL,
    des_fnat_rec VARCHAR(500),
    dta_inicio   DATE         NOT NULL,
    dta_termino  DATE,
    CONSTRAINT PK_FNAT_REC_CST PRIMARY KEY (cod_fcst, cod_fnat_rec, dta_inicio)
);

CREATE TABLE tab_fnat_rec (
    cod_fcontribuinte VARCHAR(14) NOT NULL,
    cod_fcst_contrib  NUMERIC(2)  NOT NULL,
    cod_fncm          VARCHAR(8)  NOT NULL,
    cod_ftipi         NUMERIC(3)  NOT NULL,
    cod_fnat_rec      VARCHAR(3),
    dta_ult_aplicacao TIMESTAMP(0),
    cnpj_licenca      VARCHAR(14),
    CONSTRAINT PK_FNAT_REC PRIMARY KEY (cod_fcontribuinte, cod_fcst_contrib, cod_fncm,
        cod_ftipi),
    CONSTRAINT FK_FNAT_REC_1 FOREIGN KEY (cod_fcontribuinte)
        REFERENCES tab_fcontribuinte (cod_fcontribuinte)
);
CREATE INDEX ix_fnat_rec_licenca ON tab_fnat_rec (cnpj_licenca);
