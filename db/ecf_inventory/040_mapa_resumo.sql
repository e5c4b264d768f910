-- Daily summary maps: for one ECF unit (or other sales equipment) of an establishment and one
-- day, the counters, grand totals and sales of the day (tab_mr_cab) and its sales split by tax
-- and rate (tab_mr_det). A map is identified by taxpayer, establishment and num_id, drawn from
-- SQ_TAB_MR_CAB.
CREATE SEQUENCE sq_tab_mr_cab;

CREATE TABLE tab_mr_cab (
    cod_fcontribuinte     VARCHAR(14)    NOT NULL,
    cod_festabelecimento  VARCHAR(14)    NOT NULL,
    num_id                NUMERIC(10)    NOT NULL,
    num_ecf               NUMERIC(3),
    dta_movimento         DATE,
    num_seq_operacao      NUMERIC(10),
    num_funcao            NUMERIC(10),
    num_cupom_ini         VARCHAR(20),
    num_cupom_fim         VARCHAR(20),
    num_cont_cro          NUMERIC(10),
    num_cont_crz          NUMERIC(10),
    num_cont_reducao      NUMERIC(10),
    num_cont_doc_canc     NUMERIC(10),
    vlr_gt_inicial        NUMERIC(17, 2),
    vlr_gt_final          NUMERIC(17, 2),
    vlr_tot_brt           NUMERIC(17, 2),
    vlr_tot_cancel        NUMERIC(17, 2),
    vlr_tot_desconto      NUMERIC(17, 2),
    vlr_tot_acrescimo     NUMERIC(17, 2),
    vlr_tot_liq           NUMERIC(17, 2),
    vlr_tot_diferimento   NUMERIC(17, 2),
    vlr_tot_suspensao     NUMERIC(17, 2),
    vlr_tot_substituto    NUMERIC(17, 2),
    vlr_tot_isentas       NUMERIC(17, 2),
    vlr_tot_nao_tributado NUMERIC(17, 2),
    vlr_tot_reduzida      NUMERIC(17, 2),
    flg_ind_equipamento   NUMERIC(1),
    flg_tp_obtencao_info  NUMERIC(1),
    flg_tp_arredondamento NUMERIC(1),
    num_fab_equipamento   VARCHAR(40),
    modelo_ecf            VARCHAR(40),
    mapa_doc_fiscal       VARCHAR(20),
    dta_exp_fiscal        DATE,
    lj_associacao         VARCHAR(10),
    lj_codig              NUMERIC(10),
    cod_fsistema          VARCHAR(10),
    cnpj_licenca          VARCHAR(14),
    CONSTRAINT pk_tab_mr_cab PRIMARY KEY (cod_fcontribuinte, cod_festabelecimento, num_id),
    CONSTRAINT fk_tab_mr_cab_1 FOREIGN KEY (cod_fcontribuinte, cod_festabelecimento)
        REFERENCES tab_festabelecimento (cod_fcontribuinte, cod_festabelecimento),
    CONSTRAINT fk_tab_mr_cab_2 FOREIGN KEY (cod_fsistema) REFERENCES tab_fsistema (cod_fsistema)
);
CREATE INDEX ix_tab_mr_cab_dia ON tab_mr_cab (cod_fcontribuinte, cod_festabelecimento, num_ecf,
    dta_movimento);
CREATE INDEX ix_tab_mr_cab_licenca ON tab_mr_cab (cnpj_licenca);

CREATE TABLE tab_mr_det (
    cod_fcontribuinte    VARCHAR(14)    NOT NULL,
    cod_festabelecimento VARCHAR(14)    NOT NULL,
    num_id               NUMERIC(10)    NOT NULL,
    flg_tp_imposto       VARCHAR(10)    NOT NULL,
    flg_tp_tributacao    VARCHAR(2)     NOT NULL,
    alq_tributacao       NUMERIC(9, 4)  NOT NULL,
    cod_fsistema         VARCHAR(10),
    lj_associacao        VARCHAR(10),
    lj_codig             NUMERIC(10),
    num_ecf              NUMERIC(3),
    num_seq_operacao     NUMERIC(10),
    num_funcao           NUMERIC(10),
    flg_ind_equipamento  NUMERIC(1),
    dta_movimento        DATE,
    vlr_base_calc        NUMERIC(17, 2),
    vlr_tributacao       NUMERIC(17, 2),
    vlr_liq_vendido      NUMERIC(17, 2),
    cnpj_licenca         VARCHAR(14),
    CONSTRAINT pk_tab_mr_det PRIMARY KEY (cod_fcontribuinte, cod_festabelecimento, num_id,
        flg_tp_imposto, flg_tp_tributacao, alq_tributacao),
    CONSTRAINT fk_tab_mr_det_1 FOREIGN KEY (cod_fcontribuinte, cod_festabelecimento, num_id)
        REFERENCES tab_mr_cab (cod_fcontribuinte, cod_festabelecimento, num_id)
);
CREATE INDEX ix_tab_mr_det_licenca ON tab_mr_det (cnpj_licenca);
