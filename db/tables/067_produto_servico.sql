-- For each taxpayer and municipality, the service code and the item of the
-- service law under which that municipality's service invoices list one of
-- the taxpayer's products.
CREATE TABLE tab_fproduto_servico (
    cod_fcontribuinte VARCHAR(14) NOT NULL,
    cod_fmunicipio    NUMERIC(7)  NOT NULL,
    cod_fproduto      VARCHAR(60) NOT NULL,
    cod_fservico      VARCHAR(20),
    cod_fitem_lei     VARCHAR(10),
    cnpj_licenca      VARCHAR(14),
    CONSTRAINT PK_FPRODUTO_SERVICO PRIMARY KEY (cod_fcontribuinte, cod_fmunicipio, cod_fproduto)
);
CREATE INDEX ix_fproduto_servico_licenca ON tab_fproduto_servico (cnpj_licenca);
