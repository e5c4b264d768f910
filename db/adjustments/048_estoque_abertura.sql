-- PIS/COFINS credit on the opening stock of a taxpayer entering the non-cumulative regime
-- (EFD Contribuições F150): one row per establishment, opening date and nature of the credit
-- base. The table has no number, source system or status of its own.
CREATE TABLE tab_festoque_abertura (
    cod_fcontribuinte     VARCHAR(14)    NOT NULL,
    cod_festabelecimento  VARCHAR(14)    NOT NULL,
    dta_abertura_estoque  DATE           NOT NULL,
    cod_fnat_bc_cred      NUMERIC(2)     NOT NULL,
    vlr_total_estoque     NUMERIC(17, 2),
    vlr_estoque_importado NUMERIC(17, 2),
    vlr_bc_estoque        NUMERIC(17, 2),
    vlr_bc_mensal_estoque NUMERIC(17, 2),
    cod_fcst_pis          NUMERIC(2),
    alq_pis               NUMERIC(9, 4),
    vlr_cred_pis          NUMERIC(17, 2),
    cod_fcst_cofins       NUMERIC(2),
    alq_cofins            NUMERIC(9, 4),
    vlr_cred_cofins       NUMERIC(17, 2),
    des_estoque_abertura  VARCHAR(4000),
    cod_fconta_contabil   VARCHAR(60),
    cnpj_licenca          VARCHAR(14),
    CONSTRAINT PK_FESTOQUE_ABERTURA PRIMARY KEY (cod_fcontribuinte, cod_festabelecimento,
        dta_abertura_estoque, cod_fnat_bc_cred)
);
CREATE INDEX ix_festoque_abertura_licenca ON tab_festoque_abertura (cnpj_licenca);
