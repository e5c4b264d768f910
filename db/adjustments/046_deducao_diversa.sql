-- Miscellaneous deductions of PIS/Pasep and COFINS (EFD Contribuições F700): rows keyed in by
-- users ('M') and the rows the PIS/COFINS computation writes for a period ('A'), numbered from
-- SEQ_FDEDUCAO_DIVERSA within the establishment.
CREATE SEQUENCE seq_fdeducao_diversa;

CREATE TABLE tab_fdeducao_diversa (
    cod_fcontribuinte    VARCHAR(14)    NOT NULL,
    cod_festabelecimento VARCHAR(14)    NOT NULL,
    num_fdeducao_diversa NUMERIC(10)    NOT NULL,
    dta_competencia      DATE,
    flg_ori_ded          VARCHAR(2),
    flg_nat_ded          VARCHAR(1),
    vlr_ded_pis          NUMERIC(17, 2),
    vlr_ded_cofins       NUMERIC(17, 2),
    vlr_bc_oper          NUMERIC(17, 2),
    cod_fparticipante    VARCHAR(14),
    des_inf_comp         VARCHAR(4000),
    cod_fsistema         VARCHAR(10),
    flg_status_reg       NUMERIC(1),
    flg_tipo_lancamento  VARCHAR(1),
    cnpj_licenca         VARCHAR(14),
    CONSTRAINT PK_FDEDUCAO_DIVERSA PRIMARY KEY (cod_fcontribuinte, cod_festabelecimento,
        num_fdeducao_diversa)
);
CREATE INDEX ix_fdeducao_diversa_licenca ON tab_fdeducao_diversa (cnpj_licenca);
