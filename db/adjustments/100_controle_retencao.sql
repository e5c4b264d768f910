-- Control of the values withheld at source (EFD Contribuições 1300 for PIS, 1700 for COFINS):
-- one row per contribution, establishment, month and nature of withholding. Rows "A" are kept
-- by the withholding register (the month's total withheld); rows "I" are keyed in by users.
CREATE SEQUENCE seq_fcontrole_retencao;

CREATE TABLE tab_fcontrole_retencao (
    cod_fcontribuinte        VARCHAR(14)    NOT NULL,
    cod_festabelecimento     VARCHAR(14)    NOT NULL,
    num_fcontrole_retencao   NUMERIC(10)    NOT NULL,
    flg_tipo_contrib         VARCHAR(1),
    dta_competencia          DATE,
    des_controle_retencao    VARCHAR(4000),
    flg_ind_nat_ret          VARCHAR(2),
    vlr_ret_apurada          NUMERIC(17, 2),
    vlr_ret_deduzida         NUMERIC(17, 2),
    vlr_ret_ped_rest         NUMERIC(17, 2),
    vlr_ret_dec_comp         NUMERIC(17, 2),
    flg_contrib_extemporaneo VARCHAR(1),
    dta_contrib_extemporaneo DATE,
    cod_fsistema             VARCHAR(10),
    flg_status_reg           NUMERIC(1),
    flg_status_controle      VARCHAR(1),
    cnpj_licenca             VARCHAR(14),
    CONSTRAINT PK_FCONTROLE_RETENCAO PRIMARY KEY (cod_fcontribuinte, cod_festabelecimento,
        num_fcontrole_retencao)
);
CREATE INDEX ix_fcontrole_retencao_automatica ON tab_fcontrole_retencao (cod_fcontribuinte,
    cod_festabelecimento, flg_tipo_contrib, flg_ind_nat_ret, dta_competencia);
CREATE INDEX ix_fcontrole_retencao_licenca ON tab_fcontrole_retencao (cnpj_licenca);

-- The month's withholdings of an establishment and nature, summed by the control rows.
CREATE INDEX ix_fretencao_fonte_mes ON tab_fretencao_fonte (cod_fcontribuinte,
    cod_festabelecimento, flg_nat_ret, dta_ret);
