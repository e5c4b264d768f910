-- The legal bases of the GIA (sub-item codes) with the occurrence they
-- describe and their legal text, each tied to one ICMS ledger: 0 own ICMS,
-- 1 ICMS-ST, 2 DIFAL. One row per code and ledger.
CREATE TABLE tab_fundamento_legal (
    cod_fcontribuinte VARCHAR(14),
    cod_flegal        VARCHAR(60)   NOT NULL,
    ocorrencia        VARCHAR(4000),
    flegal            VARCHAR(4000),
    propria_st        NUMERIC(1)    NOT NULL,
    cnpj_licenca      VARCHAR(14),
    CONSTRAINT PK_FUNDAMENTO_LEGAL PRIMARY KEY (cod_flegal, propria_st)
);
CREATE INDEX ix_fundamento_legal_licenca ON tab_fundamento_legal (cnpj_licenca);
