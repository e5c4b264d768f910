-- The detail rows of the PIS/COFINS ledger adjustments, the natures of adjustment their rows
-- may name, and one row per code, regime and CST in the natures of the contribution computed.

-- A nature of contribution is found by CST and regime, so one code has a row per pair; codes
-- without regime and CST appear once.
ALTER TABLE tab_fnat_cont_rec ADD CONSTRAINT UK_FNAT_CONT_REC
    UNIQUE NULLS NOT DISTINCT (cod_fnat_cont_rec, cod_finc_trib, cod_fcst_contrib);

-- Natures of adjustment offered to the detail rows (no official table: keyed by the
-- administrator when needed).
CREATE TABLE tab_natureza_ajuste (
    cod_natureza_ajuste  VARCHAR(10)  NOT NULL,
    desc_natureza_ajuste VARCHAR(255),
    dta_vigencia         DATE,
    CONSTRAINT PK_NATUREZA_AJUSTE PRIMARY KEY (cod_natureza_ajuste)
);

-- One part of an adjustment: PIS and COFINS base, rate, value and CST, with the optional
-- establishment, document, account and texts. The tenant is the adjustment's.
CREATE SEQUENCE seq_fcontrib_cred_aj_apur_det;

CREATE TABLE tab_fcontrib_cred_aj_apur_det (
    cod_fcontribuinte             VARCHAR(14)    NOT NULL,
    num_fcontrib_cred_aj_apur     NUMERIC(10)    NOT NULL,
    num_fcontrib_cred_aj_apur_det NUMERIC(10)    NOT NULL,
    cod_fcst_pis                  NUMERIC(2),
    vlr_bc_pis                    NUMERIC(15, 2),
    alq_pis                       NUMERIC(8, 4),
    vlr_pis                       NUMERIC(15, 2),
    cod_fcst_cofins               NUMERIC(2),
    vlr_bc_cofins                 NUMERIC(15, 2),
    alq_cofins                    NUMERIC(8, 4),
    vlr_cofins                    NUMERIC(15, 2),
    cod_natureza_ajuste           VARCHAR(10),
    num_documento                 VARCHAR(60),
    cod_festabelecimento          VARCHAR(14),
    desc_ajuste                   VARCHAR(4000),
    cod_fplano_contas             NUMERIC(10),
    info_complementar             VARCHAR(4000),
    cnpj_licenca                  VARCHAR(14),
    CONSTRAINT PK_FCONTRIB_CRED_AJ_APUR_DET PRIMARY KEY (cod_fcontribuinte,
        num_fcontrib_cred_aj_apur, num_fcontrib_cred_aj_apur_det),
    CONSTRAINT FK_FCONTRIB_CRED_AJ_APUR_DET_1 FOREIGN KEY (cod_fcontribuinte,
        num_fcontrib_cred_aj_apur)
        REFERENCES tab_fcontrib_cred_aj_apur (cod_fcontribuinte, num_fcontrib_cred_aj_apur)
);
CREATE INDEX ix_fcontrib_cred_aj_apur_det_licenca ON tab_fcontrib_cred_aj_apur_det (cnpj_licenca);
