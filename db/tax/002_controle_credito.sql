-- The PIS/COFINS credit balances carried between periods: one control row per credit of a
-- period of origin ('A' written by the apuration, 'I' keyed by a user), and one usage row per
-- use that a later period's apuration makes of a control row.
CREATE SEQUENCE seq_fccredito_controle;

CREATE TABLE tab_fccredito_controle (
    cod_fcontribuinte     VARCHAR(14)    NOT NULL,
    num_ccredito_controle NUMERIC(10)    NOT NULL,
    dta_ini_escrita       DATE           NOT NULL,
    dta_fim_escrita       DATE           NOT NULL,
    flg_tipo_contrib      VARCHAR(1)     NOT NULL,
    flg_ind_origem_reg    VARCHAR(1),
    cod_ftipo_credito     NUMERIC(3),
    flg_ind_cred_ori      VARCHAR(2),
    cod_fparticipante     VARCHAR(60),
    vlr_cred_apu          NUMERIC(15, 2),
    vlr_cred_ext_apu      NUMERIC(15, 2),
    vlr_tot_cred_apu      NUMERIC(15, 2),
    vlr_cred_desc_pa_ant  NUMERIC(15, 2),
    vlr_cred_per_pa_ant   NUMERIC(15, 2),
    vlr_cred_dcomp_pa_ant NUMERIC(15, 2),
    vlr_sd_cred_disp_efd  NUMERIC(15, 2),
    vlr_cred_desc_efd     NUMERIC(15, 2),
    vlr_cred_per_efd      NUMERIC(15, 2),
    vlr_cred_dcomp_efd    NUMERIC(15, 2),
    vlr_cred_trans        NUMERIC(15, 2),
    vlr_cred_out          NUMERIC(15, 2),
    vlr_sld_cred_fim      NUMERIC(15, 2),
    cnpj_licenca          VARCHAR(14),
    CONSTRAINT PK_FCCREDITO_CONTROLE PRIMARY KEY (cod_fcontribuinte, num_ccredito_controle,
        dta_ini_escrita, dta_fim_escrita, flg_tipo_contrib),
    CONSTRAINT FK_FCCREDITO_CONTROLE_1 FOREIGN KEY (cod_fcontribuinte)
        REFERENCES tab_fcontribuinte (cod_fcontribuinte)
);
CREATE INDEX ix_fccredito_controle_licenca ON tab_fccredito_controle (cnpj_licenca);

CREATE SEQUENCE seq_fcredito_utilizado;

CREATE TABLE tab_fcredito_utilizado (
    cod_fcontribuinte         VARCHAR(14)    NOT NULL,
    num_credito_utilizado     NUMERIC(10)    NOT NULL,
    dta_ini_escrita           DATE           NOT NULL,
    dta_fim_escrita           DATE           NOT NULL,
    flg_tipo_contrib          VARCHAR(1)     NOT NULL,
    flg_ind_origem_reg        VARCHAR(1),
    cod_ftipo_credito         NUMERIC(3),
    flg_ind_cred_ori          VARCHAR(2),
    cod_fparticipante         VARCHAR(60),
    vlr_cred_apu              NUMERIC(15, 2),
    vlr_cred_ext_apu          NUMERIC(15, 2),
    vlr_tot_cred_apu          NUMERIC(15, 2),
    vlr_cred_desc_pa_ant      NUMERIC(15, 2),
    vlr_cred_per_pa_ant       NUMERIC(15, 2),
    vlr_cred_dcomp_pa_ant     NUMERIC(15, 2),
    vlr_sd_cred_disp_efd      NUMERIC(15, 2),
    vlr_cred_desc_efd         NUMERIC(15, 2),
    vlr_cred_per_efd          NUMERIC(15, 2),
    vlr_cred_dcomp_efd        NUMERIC(15, 2),
    vlr_cred_trans            NUMERIC(15, 2),
    vlr_cred_out              NUMERIC(15, 2),
    vlr_sld_cred_fim          NUMERIC(15, 2),
    num_ccredito_controle_ref NUMERIC(10),
    dta_ini_escrita_ref       DATE,
    dta_fim_escrita_ref       DATE,
    cnpj_licenca              VARCHAR(14),
    CONSTRAINT PK_FCREDITO_UTILIZADO PRIMARY KEY (cod_fcontribuinte, dta_ini_escrita,
        dta_fim_escrita, flg_tipo_contrib, num_credito_utilizado),
    CONSTRAINT FK_FCREDITO_UTILIZADO_1 FOREIGN KEY (cod_fcontribuinte)
        REFERENCES tab_fcontribuinte (cod_fcontribuinte)
);
CREATE INDEX ix_fcredito_utilizado_licenca ON tab_fcredito_utilizado (cnpj_licenca);
CREATE INDEX ix_fcredito_utilizado_ref ON tab_fcredito_utilizado (cod_fcontribuinte,
    dta_ini_escrita_ref, dta_fim_escrita_ref);
