-- PIS/COFINS credits received from another company through incorporation, merger or split
-- (EFD Contribuições F800): one row per event and credit, numbered from SEQ_FEVENTO_SUCESSAO
-- within the establishment.
CREATE SEQUENCE seq_fevento_sucessao;

CREATE TABLE tab_fevento_sucessao (
    cod_fcontribuinte       VARCHAR(14)    NOT NULL,
    cod_festabelecimento    VARCHAR(14)    NOT NULL,
    num_fevento_sucessao    NUMERIC(10)    NOT NULL,
    dta_competencia         DATE,
    flg_nat_evento          VARCHAR(2),
    dta_evento              DATE,
    dta_apuracao            DATE,
    cod_fparticipante       VARCHAR(14),
    cod_ftipo_credito       NUMERIC(3),
    vlr_cred_pis            NUMERIC(17, 2),
    vlr_cred_cofins         NUMERIC(17, 2),
    per_cred_cis            NUMERIC(9, 4),
    des_inf_evento_sucessao VARCHAR(4000),
    cod_fsistema            VARCHAR(10),
    flg_status_reg          NUMERIC(1),
    cnpj_licenca            VARCHAR(14),
    CONSTRAINT PK_FEVENTO_SUCESSAO PRIMARY KEY (cod_fcontribuinte, cod_festabelecimento,
        num_fevento_sucessao)
);
CREATE INDEX ix_fevento_sucessao_licenca ON tab_fevento_sucessao (cnpj_licenca);
