-- The dated history of a taxpayer's descriptive data: every write of the
-- taxpayer adds a row, and the last row written is the taxpayer's current data.
CREATE TABLE tab_fcontribuinte_historico (
    cod_fcontribuinte        VARCHAR(14)  NOT NULL,
    cod_historico            NUMERIC(6)   NOT NULL,
    nom_contribuinte         VARCHAR(100),
    cod_fuf                  VARCHAR(2),
    cod_fmunicipio           NUMERIC(7),
    num_suframa_contribuinte VARCHAR(9),
    flg_nat_pj               VARCHAR(2),
    flg_ind_ativ             VARCHAR(1),
    flg_status_reg           NUMERIC(1),
    flg_inc_trib             VARCHAR(1),
    flg_apro_cred            VARCHAR(1),
    flg_tipo_cont            VARCHAR(1),
    cod_fsistema             VARCHAR(10),
    flg_reg_cum              VARCHAR(1),
    cod_cnae                 VARCHAR(10),
    cnpj_licenca             VARCHAR(14),
    dta_vigencia             DATE,
    dta_inativacao           DATE,
    CONSTRAINT PK_FCONTRIBUINTE_HISTORICO PRIMARY KEY (cod_fcontribuinte, cod_historico),
    CONSTRAINT FK_FCONTRIBUINTE_HISTORICO_1 FOREIGN KEY (cod_fcontribuinte)
        REFERENCES tab_fcontribuinte (cod_fcontribuinte)
);
CREATE INDEX ix_fcontribuinte_historico_licenca ON tab_fcontribuinte_historico (cnpj_licenca);

-- The name of each PIS/COFINS incidence regime.
ALTER TABLE tab_finc_trib ADD COLUMN des_inc_trib VARCHAR(100);
UPDATE tab_finc_trib SET des_inc_trib = CASE cod_finc_trib
    WHEN '1' THEN 'Escrituração com incidência exclusivamente no regime não-cumulativo'
    WHEN '2' THEN 'Escrituração com incidência exclusivamente no regime cumulativo'
    WHEN '3' THEN 'Escrituração com incidência nos regimes não-cumulativo e cumulativo'
    WHEN '4' THEN 'Empresa Optante pelo Simples Nacional'
    END
 WHERE des_inc_trib IS NULL;

-- A taxpayer's PIS/COFINS rates by incidence regime, each valid from a date on.
CREATE TABLE tab_finc_trib_contrib (
    cod_fcontribuinte  VARCHAR(14)  NOT NULL,
    cod_finc_trib      VARCHAR(1)   NOT NULL,
    dta_vigencia       DATE         NOT NULL,
    alq_pis_entrada    NUMERIC(7,4) DEFAULT 0,
    alq_cofins_entrada NUMERIC(7,4) DEFAULT 0,
    alq_pis_saida      NUMERIC(7,4) DEFAULT 0,
    alq_cofins_saida   NUMERIC(7,4) DEFAULT 0,
    cnpj_licenca       VARCHAR(14),
    CONSTRAINT PK_FINC_TRIB_CONTRIB PRIMARY KEY (cod_fcontribuinte, cod_finc_trib, dta_vigencia),
    CONSTRAINT FK_FINC_TRIB_CONTRIB_1 FOREIGN KEY (cod_fcontribuinte)
        REFERENCES tab_fcontribuinte (cod_fcontribuinte),
    CONSTRAINT FK_FINC_TRIB_CONTRIB_2 FOREIGN KEY (cod_finc_trib)
        REFERENCES tab_finc_trib (cod_finc_trib)
);
CREATE INDEX ix_finc_trib_contrib_licenca ON tab_finc_trib_contrib (cnpj_licenca);
