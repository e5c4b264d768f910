-- The monthly ICMS/IPI ledgers of an establishment: ICMS (one row per period), ICMS-ST and
-- DIFAL/FCP (one row per period and state) and IPI (one row per apuration kind, "0" monthly or
-- "1" ten-day, and period). Amounts NUMERIC(15,2); every row carries the taxpayer's tenant.
CREATE TABLE tab_ficms_apur (
    cod_fcontribuinte          VARCHAR(14)    NOT NULL,
    cod_festabelecimento       VARCHAR(14)    NOT NULL,
    dta_ini_escrita            DATE           NOT NULL,
    dta_fim_escrita            DATE           NOT NULL,
    vlr_tot_debitos            NUMERIC(15, 2),
    vlr_aj_debitos             NUMERIC(15, 2),
    vlr_tot_aj_debitos         NUMERIC(15, 2),
    vlr_estornos_cred          NUMERIC(15, 2),
    vlr_tot_creditos           NUMERIC(15, 2),
    vlr_aj_creditos            NUMERIC(15, 2),
    vlr_tot_aj_creditos        NUMERIC(15, 2),
    vlr_estornos_deb           NUMERIC(15, 2),
    vlr_sld_credor_ant         NUMERIC(15, 2),
    vlr_sld_apurado            NUMERIC(15, 2),
    vlr_tot_ded                NUMERIC(15, 2),
    vlr_icms_recolher          NUMERIC(15, 2),
    vlr_sld_credor_transportar NUMERIC(15, 2),
    vlr_deb_esp                NUMERIC(15, 2),
    cnpj_licenca               VARCHAR(14),
    CONSTRAINT PK_FICMS_APUR PRIMARY KEY (cod_fcontribuinte, cod_festabelecimento,
        dta_ini_escrita, dta_fim_escrita),
    CONSTRAINT FK_FICMS_APUR_1 FOREIGN KEY (cod_fcontribuinte, cod_festabelecimento)
        REFERENCES tab_festabelecimento (cod_fcontribuinte, cod_festabelecimento)
);
CREATE INDEX ix_ficms_apur_licenca ON tab_ficms_apur (cnpj_licenca);

CREATE TABLE tab_ficms_st_apur (
    cod_fcontribuinte           VARCHAR(14)    NOT NULL,
    cod_festabelecimento        VARCHAR(14)    NOT NULL,
    dta_ini_escrita             DATE           NOT NULL,
    dta_fim_escrita             DATE           NOT NULL,
    cod_fuf                     VARCHAR(2)     NOT NULL,
    flg_ind_mov_st              VARCHAR(1),
    vlr_sld_cred_ant_st         NUMERIC(15, 2),
    vlr_devol_st                NUMERIC(15, 2),
    vlr_ressarc_st              NUMERIC(15, 2),
    vlr_out_cred_st             NUMERIC(15, 2),
    vlr_aj_creditos_st          NUMERIC(15, 2),
    vlr_retencao_st             NUMERIC(15, 2),
    vlr_out_deb_st              NUMERIC(15, 2),
    vlr_aj_debitos_st           NUMERIC(15, 2),
    vlr_sld_dev_ant_st          NUMERIC(15, 2),
    vlr_deducoes_st             NUMERIC(15, 2),
    vlr_icms_recol_st           NUMERIC(15, 2),
    vlr_sld_cred_st_transportar NUMERIC(15, 2),
    vlr_deb_esp_st              NUMERIC(15, 2),
    cnpj_licenca                VARCHAR(14),
    CONSTRAINT PK_FICMS_ST_APUR PRIMARY KEY (cod_fcontribuinte, cod_festabelecimento,
        dta_ini_escrita, dta_fim_escrita, cod_fuf),
    CONSTRAINT FK_FICMS_ST_APUR_1 FOREIGN KEY (cod_fcontribuinte, cod_festabelecimento)
        REFERENCES tab_festabelecimento (cod_fcontribuinte, cod_festabelecimento),
    CONSTRAINT FK_FICMS_ST_APUR_2 FOREIGN KEY (cod_fuf) REFERENCES tab_fuf (cod_fuf)
);
CREATE INDEX ix_ficms_st_apur_licenca ON tab_ficms_st_apur (cnpj_licenca);

CREATE TABLE tab_ficms_difal_apur (
    cod_fcontribuinte            VARCHAR(14)    NOT NULL,
    cod_festabelecimento         VARCHAR(14)    NOT NULL,
    dta_ini_escrita              DATE           NOT NULL,
    dta_fim_escrita              DATE           NOT NULL,
    cod_fuf                      VARCHAR(2)     NOT NULL,
    flg_ind_mov_difal            VARCHAR(1),
    vlr_sld_cred_ant_difal       NUMERIC(15, 2),
    vlr_sld_dev_ant_difal        NUMERIC(15, 2),
    vlr_tot_debitos_difal        NUMERIC(15, 2),
    vlr_tot_creditos_difal       NUMERIC(15, 2),
    vlr_tot_deb_fcp              NUMERIC(15, 2),
    vlr_tot_cred_fcp             NUMERIC(15, 2),
    vlr_out_deb_difal            NUMERIC(15, 2),
    vlr_out_cred_difal           NUMERIC(15, 2),
    vlr_deducoes_difal           NUMERIC(15, 2),
    vlr_deb_esp_difal            NUMERIC(15, 2),
    vlr_sld_cred_transportar     NUMERIC(15, 2),
    vlr_recol                    NUMERIC(15, 2),
    vlr_sld_cred_ant_fcp         NUMERIC(15, 2),
    vlr_out_deb_fcp              NUMERIC(15, 2),
    vlr_out_cred_fcp             NUMERIC(15, 2),
    vlr_sld_dev_ant_fcp          NUMERIC(15, 2),
    vlr_deducoes_fcp             NUMERIC(15, 2),
    vlr_recol_fcp                NUMERIC(15, 2),
    vlr_sld_cred_transportar_fcp NUMERIC(15, 2),
    vlr_deb_esp_fcp              NUMERIC(15, 2),
    cnpj_licenca                 VARCHAR(14),
    CONSTRAINT PK_FICMS_DIFAL_APUR PRIMARY KEY (cod_fcontribuinte, cod_festabelecimento,
        dta_ini_escrita, dta_fim_escrita, cod_fuf),
    CONSTRAINT FK_FICMS_DIFAL_APUR_1 FOREIGN KEY (cod_fcontribuinte, cod_festabelecimento)
        REFERENCES tab_festabelecimento (cod_fcontribuinte, cod_festabelecimento),
    CONSTRAINT FK_FICMS_DIFAL_APUR_2 FOREIGN KEY (cod_fuf) REFERENCES tab_fuf (cod_fuf)
);
CREATE INDEX ix_ficms_difal_apur_licenca ON tab_ficms_difal_apur (cnpj_licenca);

CREATE TABLE tab_fipi_apur (
    cod_fcontribuinte    VARCHAR(14)    NOT NULL,
    cod_festabelecimento VARCHAR(14)    NOT NULL,
    flg_ind_apur         VARCHAR(1)     NOT NULL,
    dta_ini_escrita      DATE           NOT NULL,
    dta_fim_escrita      DATE           NOT NULL,
    vlr_sd_ant_ipi       NUMERIC(15, 2),
    vlr_deb_ipi          NUMERIC(15, 2),
    vlr_cred_ipi         NUMERIC(15, 2),
    vlr_od_ipi           NUMERIC(15, 2),
    vlr_oc_ipi           NUMERIC(15, 2),
    vlr_sc_ipi           NUMERIC(15, 2),
    vlr_sd_ipi           NUMERIC(15, 2),
    cnpj_licenca         VARCHAR(14),
    CONSTRAINT PK_FIPI_APUR PRIMARY KEY (cod_fcontribuinte, cod_festabelecimento, flg_ind_apur,
        dta_ini_escrita, dta_fim_escrita),
    CONSTRAINT FK_FIPI_APUR_1 FOREIGN KEY (cod_fcontribuinte, cod_festabelecimento)
        REFERENCES tab_festabelecimento (cod_fcontribuinte, cod_festabelecimento)
);
CREATE INDEX ix_fipi_apur_licenca ON tab_fipi_apur (cnpj_licenca);
