-- Contributions withheld at source (EFD Contribuições F600): one row per withholding that a
-- paying source made on the taxpayer's revenue, numbered from SEQ_FRETENCAO_FONTE within the
-- establishment. The competence date places the row in a file's period; the retention date
-- may be empty.
CREATE SEQUENCE seq_fretencao_fonte;

CREATE TABLE tab_fretencao_fonte (
    cod_fcontribuinte    VARCHAR(14)    NOT NULL,
    cod_festabelecimento VARCHAR(14)    NOT NULL,
    num_fretencao_fonte  NUMERIC(10)    NOT NULL,
    dta_competencia      DATE,
    flg_nat_ret          VARCHAR(2),
    dta_ret              DATE,
    vlr_bc_ret           NUMERIC(17, 2),
    vlr_ret              NUMERIC(17, 2),
    cod_receita          VARCHAR(4),
    flg_nat_rec          VARCHAR(1),
    cod_fparticipante    VARCHAR(14),
    vl_ret_pis           NUMERIC(17, 2),
    vl_ret_cofins        NUMERIC(17, 2),
    flg_ind_dec          VARCHAR(1),
    cod_fsistema         VARCHAR(10),
    flg_status_reg       NUMERIC(1),
    cnpj_licenca         VARCHAR(14),
    CONSTRAINT PK_FRETENCAO_FONTE PRIMARY KEY (cod_fcontribuinte, cod_festabelecimento,
        num_fretencao_fonte)
);
CREATE INDEX ix_fretencao_fonte_licenca ON tab_fretencao_fonte (cnpj_licenca);
