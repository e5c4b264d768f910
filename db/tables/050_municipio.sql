-- The municipalities by IBGE code, shared by every taxpayer. The first two
-- digits of the code are the state's IBGE code, so the state is never stored.
CREATE TABLE tab_fmunicipio (
    cod_fmunicipio NUMERIC(7)  NOT NULL,
    des_municipio  VARCHAR(60),
    dta_municipio  DATE,
    CONSTRAINT PK_FMUNICIPIO PRIMARY KEY (cod_fmunicipio)
);
