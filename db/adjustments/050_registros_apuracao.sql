-- The registers the ledgers and the EFD blocks E, M and 1 read: the documents behind an ICMS
-- adjustment entry, the ICMS obligations to collect, the PIS/COFINS adjustment entries, the
-- PIS/COFINS amounts to collect and the extemporaneous contributions. Money is exact; every
-- row carries the tenant.

-- The documents behind one ICMS adjustment entry (the entry's taxpayer, establishment, code
-- and date), with the item's share of the adjustment.
CREATE TABLE tab_complemento_ajuste_icms (
    cod_fcontribuinte    VARCHAR(14)    NOT NULL,
    cod_festabelecimento VARCHAR(14)    NOT NULL,
    cod_fparticipante    VARCHAR(60)    NOT NULL,
    cod_fproduto         VARCHAR(60)    NOT NULL,
    cod_ftipo_ativ_item  NUMERIC(2)     NOT NULL,
    cod_ajuste_icms      VARCHAR(10)    NOT NULL,
    num_docto_fiscal     VARCHAR(20)    NOT NULL,
    dta_ajuste           DATE           NOT NULL,
    dta_docto_fiscal     DATE,
    cod_fmodelo          VARCHAR(2)     NOT NULL,
    num_serie            VARCHAR(3),
    num_sub_serie        VARCHAR(3),
    vlr_ajuste           NUMERIC(15, 2),
    cnpj_licenca         VARCHAR(14),
    CONSTRAINT PK_COMPLEMENTO_AJUSTE_ICMS PRIMARY KEY (cod_fcontribuinte, cod_festabelecimento,
        cod_ajuste_icms, dta_ajuste, cod_fparticipante, cod_fmodelo, num_docto_fiscal,
        cod_ftipo_ativ_item, cod_fproduto),
    CONSTRAINT FK_COMPLEMENTO_AJUSTE_ICMS_1 FOREIGN KEY (cod_fcontribuinte,
        cod_festabelecimento, cod_ajuste_icms, dta_ajuste)
        REFERENCES tab_mov_ajuste_icms (cod_fcontribuinte, cod_festabelecimento,
        cod_ajuste_icms, dta_ajuste)
);
CREATE INDEX ix_complemento_ajuste_icms_licenca ON tab_complemento_ajuste_icms (cnpj_licenca);

-- ICMS obligations to collect: "0" own operations, "1" ICMS-ST, "2" DIFAL; the competence
-- date places the row in its period. Numbered per taxpayer.
CREATE SEQUENCE seq_ficms_recolhimento;

CREATE TABLE tab_ficms_recolhimento (
    cod_fcontribuinte          VARCHAR(14)    NOT NULL,
    cod_festabelecimento       VARCHAR(14)    NOT NULL,
    num_icms_recolhimento      NUMERIC(10)    NOT NULL,
    flg_ind_oper               VARCHAR(1),
    cod_fuf                    VARCHAR(2),
    dta_competencia            DATE,
    cod_ficms_obrig_rec        VARCHAR(10),
    vlr_icms_recolhimento      NUMERIC(15, 2),
    dta_vencto                 DATE,
    cod_receita                VARCHAR(60),
    idt_processo_ref           NUMERIC(10),
    des_compl_rec              VARCHAR(4000),
    vlr_honoradv_recolhimento  NUMERIC(15, 2),
    vlr_multa_recolhimento     NUMERIC(15, 2),
    vlr_juros_recolhimento     NUMERIC(15, 2),
    vlr_acrescimo_recolhimento NUMERIC(15, 2),
    cnpj_licenca               VARCHAR(14),
    CONSTRAINT PK_FICMS_RECOLHIMENTO PRIMARY KEY (cod_fcontribuinte, cod_festabelecimento,
        num_icms_recolhimento),
    CONSTRAINT FK_FICMS_RECOLHIMENTO_1 FOREIGN KEY (cod_fcontribuinte, cod_festabelecimento)
        REFERENCES tab_festabelecimento (cod_fcontribuinte, cod_festabelecimento),
    CONSTRAINT FK_FICMS_RECOLHIMENTO_2 FOREIGN KEY (cod_ficms_obrig_rec)
        REFERENCES tab_ficms_obrig_rec (cod_ficms_obrig_rec)
);
CREATE INDEX ix_ficms_recolhimento_periodo ON tab_ficms_recolhimento (cod_fcontribuinte,
    cod_festabelecimento, dta_competencia);
CREATE INDEX ix_ficms_recolhimento_licenca ON tab_ficms_recolhimento (cnpj_licenca);

-- PIS/COFINS adjustments of the ledger: "0" of contributions, "1" of credits; "0" reduction,
-- "1" increase. One row carries both contributions' sides.
CREATE SEQUENCE seq_fcontrib_cred_aj_apur;

CREATE TABLE tab_fcontrib_cred_aj_apur (
    cod_fcontribuinte         VARCHAR(14)    NOT NULL,
    num_fcontrib_cred_aj_apur NUMERIC(10)    NOT NULL,
    flg_tipo_aj               VARCHAR(1),
    flg_ind_aj                VARCHAR(1),
    dta_aj                    DATE,
    cod_fcontrib_cred_aj      VARCHAR(10),
    des_aj                    VARCHAR(4000),
    idt_processo_ref          NUMERIC(10),
    vlr_pis_aj                NUMERIC(15, 2),
    vlr_cofins_aj             NUMERIC(15, 2),
    cod_fnat_bc_cred          NUMERIC(2),
    cod_fnat_cont_rec         NUMERIC(4),
    vlr_bc_pis_aj             NUMERIC(15, 2),
    vlr_bc_cofins_aj          NUMERIC(15, 2),
    cnpj_licenca              VARCHAR(14),
    CONSTRAINT PK_FCONTRIB_CRED_AJ_APUR PRIMARY KEY (cod_fcontribuinte,
        num_fcontrib_cred_aj_apur),
    CONSTRAINT FK_FCONTRIB_CRED_AJ_APUR_1 FOREIGN KEY (cod_fcontribuinte)
        REFERENCES tab_fcontribuinte (cod_fcontribuinte)
);
CREATE INDEX ix_fcontrib_cred_aj_apur_periodo ON tab_fcontrib_cred_aj_apur (cod_fcontribuinte,
    dta_aj);
CREATE INDEX ix_fcontrib_cred_aj_apur_licenca ON tab_fcontrib_cred_aj_apur (cnpj_licenca);

-- PIS ("P") and COFINS ("C") amounts to collect, by field of the M200/M600 summary ("08" or
-- "12"), revenue code and competence.
CREATE TABLE tab_fcontribuicoes_recto (
    cod_fcontribuinte     VARCHAR(14)    NOT NULL,
    flg_tipo_recolhimento VARCHAR(1)     NOT NULL,
    cod_campo_bloco_m     VARCHAR(2)     NOT NULL,
    cod_receita           VARCHAR(6)     NOT NULL,
    dta_competencia       DATE           NOT NULL,
    dta_pagamento         DATE,
    vlr_recolhimento      NUMERIC(15, 2),
    cnpj_licenca          VARCHAR(14),
    CONSTRAINT PK_FCONTRIBUICOES_RECTO PRIMARY KEY (cod_fcontribuinte, flg_tipo_recolhimento,
        cod_campo_bloco_m, cod_receita, dta_competencia),
    CONSTRAINT FK_FCONTRIBUICOES_RECTO_1 FOREIGN KEY (cod_fcontribuinte)
        REFERENCES tab_fcontribuinte (cod_fcontribuinte)
);
CREATE INDEX ix_fcontribuicoes_recto_licenca ON tab_fcontribuicoes_recto (cnpj_licenca);

-- Social contributions of earlier periods declared late: "1" PIS, "2" COFINS; the competence
-- date is the file's period, the extemporaneous date (when given) the earlier period.
CREATE SEQUENCE seq_fcontrib_social_extemp;

CREATE TABLE tab_fcontrib_social_extemp (
    cod_fcontribuinte          VARCHAR(14)    NOT NULL,
    cod_festabelecimento       VARCHAR(14)    NOT NULL,
    num_fcontrib_social_extemp NUMERIC(10)    NOT NULL,
    flg_tipo_contrib           VARCHAR(1),
    dta_competencia            DATE,
    des_contrib_social_extemp  VARCHAR(4000),
    cod_fnat_cont_rec          VARCHAR(4),
    vlr_cont_apur              NUMERIC(15, 2),
    vlr_cred_pis_desc          NUMERIC(15, 2),
    vlr_cont_dev               NUMERIC(15, 2),
    vlr_out_ded                NUMERIC(15, 2),
    vlr_cont_ext               NUMERIC(15, 2),
    vlr_multa                  NUMERIC(15, 2),
    vlr_juros                  NUMERIC(15, 2),
    dta_recolhimento           DATE,
    flg_contrib_extemporaneo   VARCHAR(1),
    dta_contrib_extemporaneo   DATE,
    cod_fsistema               VARCHAR(10),
    flg_status_reg             NUMERIC(1),
    cnpj_licenca               VARCHAR(14),
    CONSTRAINT PK_FCONTRIB_SOCIAL_EXTEMP PRIMARY KEY (cod_fcontribuinte, cod_festabelecimento,
        num_fcontrib_social_extemp),
    CONSTRAINT FK_FCONTRIB_SOCIAL_EXTEMP_1 FOREIGN KEY (cod_fcontribuinte,
        cod_festabelecimento)
        REFERENCES tab_festabelecimento (cod_fcontribuinte, cod_festabelecimento)
);
CREATE INDEX ix_fcontrib_social_extemp_periodo ON tab_fcontrib_social_extemp (
    cod_fcontribuinte, dta_competencia);
CREATE INDEX ix_fcontrib_social_extemp_licenca ON tab_fcontrib_social_extemp (cnpj_licenca);
