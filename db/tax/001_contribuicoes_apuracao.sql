-- The PIS/COFINS apuration of a bookkeeping period, per taxpayer: the credits of the period per
-- contribution ("1" PIS, "2" COFINS), credit type and rate with their detail per base nature and
-- CST, and the contributions per contribution with their detail per contribution code and rate.
-- Amounts NUMERIC(15,2), rates four decimals, quantities three decimals. Every row carries the
-- tenant (cnpj_licenca).
CREATE TABLE tab_fccontrib_apur (
    cod_fcontribuinte     VARCHAR(14)    NOT NULL,
    dta_ini_escrita       DATE           NOT NULL,
    dta_fim_escrita       DATE           NOT NULL,
    flg_tipo_contrib      VARCHAR(1)     NOT NULL,
    vlr_tot_cont_nc_per   NUMERIC(15, 2),
    vlr_tot_cred_desc     NUMERIC(15, 2),
    vlr_tot_cred_desc_ant NUMERIC(15, 2),
    vlr_tot_cont_nc_dev   NUMERIC(15, 2),
    vlr_ret_nc            NUMERIC(15, 2),
    vlr_out_ded_nc        NUMERIC(15, 2),
    vlr_cont_nc_rec       NUMERIC(15, 2),
    vlr_tot_cont_cum_per  NUMERIC(15, 2),
    vlr_ret_cum           NUMERIC(15, 2),
    vlr_out_ded_cum       NUMERIC(15, 2),
    vlr_cont_cum_rec      NUMERIC(15, 2),
    vlr_tot_cont_rec      NUMERIC(15, 2),
    cnpj_licenca          VARCHAR(14),
    CONSTRAINT PK_FCCONTRIB_APUR PRIMARY KEY (cod_fcontribuinte, dta_ini_escrita,
        dta_fim_escrita, flg_tipo_contrib),
    CONSTRAINT FK_FCCONTRIB_APUR_1 FOREIGN KEY (cod_fcontribuinte)
        REFERENCES tab_fcontribuinte (cod_fcontribuinte)
);
CREATE INDEX ix_fccontrib_apur_licenca ON tab_fccontrib_apur (cnpj_licenca);

-- One row per contribution code and rate; the rate per quantity may be null, so the key is a
-- unique index over it read as 0.
CREATE TABLE tab_fccontrib_apur_det (
    cod_fcontribuinte  VARCHAR(14)    NOT NULL,
    dta_ini_escrita    DATE           NOT NULL,
    dta_fim_escrita    DATE           NOT NULL,
    flg_tipo_contrib   VARCHAR(1)     NOT NULL,
    flg_ind_origem_reg VARCHAR(1),
    cod_fnat_cont_rec  NUMERIC(4)     NOT NULL,
    vlr_rec_brt        NUMERIC(15, 2),
    vlr_bc_cont        NUMERIC(15, 2),
    alq_contrib        NUMERIC(8, 4)  NOT NULL,
    qtd_bc_contrib     NUMERIC(18, 3),
    alq_contrib_quant  NUMERIC(12, 4),
    vlr_cont_apur      NUMERIC(15, 2),
    vlr_ajus_acres_bc  NUMERIC(15, 2),
    vlr_ajus_reduc_bc  NUMERIC(15, 2),
    vlr_ajus_acres     NUMERIC(15, 2),
    vlr_ajus_reduc     NUMERIC(15, 2),
    vlr_cont_difer     NUMERIC(15, 2),
    vlr_cont_difer_ant NUMERIC(15, 2),
    vlr_cont_per       NUMERIC(15, 2),
    cnpj_licenca       VARCHAR(14)
);
CREATE UNIQUE INDEX PK_FCCONTRIB_APUR_DET ON tab_fccontrib_apur_det (cod_fcontribuinte,
    dta_ini_escrita, dta_fim_escrita, flg_tipo_contrib, cod_fnat_cont_rec, alq_contrib,
    coalesce(alq_contrib_quant, 0));
CREATE INDEX ix_fccontrib_apur_det_licenca ON tab_fccontrib_apur_det (cnpj_licenca);

CREATE TABLE tab_fccredito_apur (
    cod_fcontribuinte  VARCHAR(14)    NOT NULL,
    dta_ini_escrita    DATE           NOT NULL,
    dta_fim_escrita    DATE           NOT NULL,
    flg_tipo_contrib   VARCHAR(1)     NOT NULL,
    flg_ind_origem_reg VARCHAR(1)     NOT NULL,
    cod_ftipo_credito  NUMERIC(3)     NOT NULL,
    flg_ind_cred_ori   VARCHAR(2)     NOT NULL,
    vlr_bc_cred        NUMERIC(15, 2),
    alq_contrib        NUMERIC(8, 4)  NOT NULL,
    qtd_bc_contrib     NUMERIC(18, 3),
    alq_contrib_quant  NUMERIC(12, 4),
    vlr_cred           NUMERIC(15, 2),
    vlr_ajus_acres     NUMERIC(15, 2),
    vlr_ajus_reduc     NUMERIC(15, 2),
    vlr_cred_dif       NUMERIC(15, 2),
    vlr_cred_disp      NUMERIC(15, 2),
    flg_ind_desc_cred  VARCHAR(1),
    vlr_cred_desc      NUMERIC(15, 2),
    vlr_sld_cred       NUMERIC(15, 2),
    cnpj_licenca       VARCHAR(14),
    CONSTRAINT PK_FCCREDITO_APUR PRIMARY KEY (cod_fcontribuinte, dta_ini_escrita,
        dta_fim_escrita, flg_tipo_contrib, flg_ind_origem_reg, cod_ftipo_credito,
        flg_ind_cred_ori, alq_contrib),
    CONSTRAINT FK_FCCREDITO_APUR_1 FOREIGN KEY (cod_fcontribuinte)
        REFERENCES tab_fcontribuinte (cod_fcontribuinte)
);
CREATE INDEX ix_fccredito_apur_licenca ON tab_fccredito_apur (cnpj_licenca);

-- The load inserts without a column list: the columns stay in exactly this order, the tenant
-- last.
CREATE TABLE tab_fccredito_apur_det (
    cod_fcontribuinte  VARCHAR(14)    NOT NULL,
    dta_ini_escrita    DATE           NOT NULL,
    dta_fim_escrita    DATE           NOT NULL,
    flg_tipo_contrib   VARCHAR(1)     NOT NULL,
    flg_ind_origem_reg VARCHAR(1)     NOT NULL,
    cod_fnat_bc_cred   NUMERIC(3)     NOT NULL,
    cod_fcst_contrib   NUMERIC(2)     NOT NULL,
    vlr_bc_contrib_tot NUMERIC(15, 2),
    vlr_bc_contrib_cum NUMERIC(15, 2),
    vlr_bc_contrib_nc  NUMERIC(15, 2),
    vlr_bc_contrib     NUMERIC(15, 2),
    qtd_bc_contrib_tot NUMERIC(18, 3),
    qtd_bc_contrib     NUMERIC(18, 3),
    des_cred           VARCHAR(255),
    flg_ind_cred_ori   VARCHAR(2)     NOT NULL,
    cod_ftipo_credito  NUMERIC(3)     NOT NULL,
    alq_contrib        NUMERIC(8, 4)  NOT NULL,
    cnpj_licenca       VARCHAR(14),
    CONSTRAINT PK_FCCREDITO_APUR_DET PRIMARY KEY (cod_fcontribuinte, dta_ini_escrita,
        dta_fim_escrita, flg_tipo_contrib, flg_ind_origem_reg, cod_ftipo_credito,
        flg_ind_cred_ori, alq_contrib, cod_fnat_bc_cred, cod_fcst_contrib)
);
CREATE INDEX ix_fccredito_apur_det_licenca ON tab_fccredito_apur_det (cnpj_licenca);
