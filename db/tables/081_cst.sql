-- Tax-situation codes (CST) of PIS, COFINS, ICMS and IPI, each with its
-- registration date.
CREATE TABLE tab_fcst_pis (
    cod_fcst_pis NUMERIC(2)   NOT NULL,
    des_cst_pis  VARCHAR(200) NOT NULL,
    dta_cst_pis  DATE,
    CONSTRAINT PK_FCST_PIS PRIMARY KEY (cod_fcst_pis)
);

CREATE TABLE tab_fcst_cofins (
    cod_fcst_cofins NUMERIC(2)   NOT NULL,
    des_cst_cofins  VARCHAR(200) NOT NULL,
    dta_cst_cofins  DATE,
    CONSTRAINT PK_FCST_COFINS PRIMARY KEY (cod_fcst_cofins)
);

-- The ICMS code is the goods origin followed by the two digits of the taxation
-- ("010"); org_cst_icms holds the origin alone.
CREATE TABLE tab_fcst_icms (
    cod_fcst_icms VARCHAR(3)   NOT NULL,
    des_cst_icms  VARCHAR(500) NOT NULL,
    dta_cst_icms  DATE,
    org_cst_icms  VARCHAR(1)   NOT NULL,
    CONSTRAINT PK_FCST_ICMS PRIMARY KEY (cod_fcst_icms)
);

CREATE TABLE tab_fcst_ipi (
    cod_fcst_ipi VARCHAR(2)   NOT NULL,
    des_cst_ipi  VARCHAR(200) NOT NULL,
    dta_cst_ipi  DATE,
    CONSTRAINT PK_FCST_IPI PRIMARY KEY (cod_fcst_ipi)
);

-- Attributes of each PIS/COFINS CST (shared by both contributions): the kind of
-- taxation ("NO": the taxpayer's basic rate applies) and whether the item takes a
-- revenue nature, a differentiated rate or a rate per unit of quantity.
CREATE TABLE tab_fcst_trib (
    cod_fcst_trib  NUMERIC(2) NOT NULL,
    cod_ftipo_trib VARCHAR(2) NOT NULL,
    flg_nat_rec    VARCHAR(1) DEFAULT 'N' NOT NULL,
    flg_alq_dif    VARCHAR(1) DEFAULT 'N' NOT NULL,
    flg_und_qtd    VARCHAR(1) DEFAULT 'N' NOT NULL,
    CONSTRAINT PK_FCST_TRIB PRIMARY KEY (cod_fcst_trib)
);

-- PIS/COFINS basic rates (percent) on entries and exits per incidence regime, keyed
-- by the taxpayer's regime code (tab_fcontribuinte.flg_inc_trib).
CREATE TABLE tab_finc_trib (
    cod_finc_trib      VARCHAR(1)   NOT NULL,
    alq_pis_entrada    NUMERIC(7,4) DEFAULT 0 NOT NULL,
    alq_pis_saida      NUMERIC(7,4) DEFAULT 0 NOT NULL,
    alq_cofins_entrada NUMERIC(7,4) DEFAULT 0 NOT NULL,
    alq_cofins_saida   NUMERIC(7,4) DEFAULT 0 NOT NULL,
    CONSTRAINT PK_FINC_TRIB PRIMARY KEY (cod_finc_trib)
);
