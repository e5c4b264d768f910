-- Invoices with instalments (EFD records C140 and C141): one title of the term-payment
-- notes of one participant, keyed by taxpayer, establishment, participant, title number,
-- source system and the period key (YYYYMM) of its bookkeeping date, with its instalments.
CREATE TABLE tab_fatura_nf (
    cod_fcontribuinte        VARCHAR(14)    NOT NULL,
    cod_festabelecimento     VARCHAR(14)    NOT NULL,
    cod_fparticipante        VARCHAR(60)    NOT NULL,
    cod_fatura_nf            VARCHAR(20)    NOT NULL,
    des_fatura_nf            VARCHAR(255),
    flg_ind_emitente         VARCHAR(1),
    flg_ind_titulo           VARCHAR(2),
    num_parcelas             NUMERIC(3),
    vlr_total_parcelas       NUMERIC(17, 2),
    dta_primeiro_vencimento  DATE,
    dta_ultimo_vencimento    DATE,
    dta_escrita_fiscal       DATE,
    cod_fsistema             VARCHAR(10)    NOT NULL,
    flg_status_reg           NUMERIC(1),
    chv_escrita              NUMERIC(6)     NOT NULL,
    cnpj_licenca             VARCHAR(14),
    CONSTRAINT PK_FATURA_NF PRIMARY KEY (cod_fcontribuinte, cod_festabelecimento,
        cod_fparticipante, cod_fatura_nf, cod_fsistema, chv_escrita),
    CONSTRAINT FK_FATURA_NF_1 FOREIGN KEY (cod_fcontribuinte, cod_festabelecimento)
        REFERENCES tab_festabelecimento (cod_fcontribuinte, cod_festabelecimento),
    CONSTRAINT FK_FATURA_NF_2 FOREIGN KEY (cod_fcontribuinte, cod_fparticipante)
        REFERENCES tab_fparticipante (cod_fcontribuinte, cod_fparticipante),
    CONSTRAINT FK_FATURA_NF_3 FOREIGN KEY (cod_fsistema)
        REFERENCES tab_fsistema (cod_fsistema)
);
CREATE INDEX ix_fatura_nf_licenca ON tab_fatura_nf (cnpj_licenca);

CREATE TABLE tab_fatura_nf_parcela (
    cod_fcontribuinte     VARCHAR(14)    NOT NULL,
    cod_festabelecimento  VARCHAR(14)    NOT NULL,
    cod_fparticipante     VARCHAR(60)    NOT NULL,
    cod_fatura_nf         VARCHAR(20)    NOT NULL,
    cod_fsistema          VARCHAR(10)    NOT NULL,
    chv_escrita           NUMERIC(6)     NOT NULL,
    num_parcela           NUMERIC(3)     NOT NULL,
    dta_vencimento        DATE,
    vlr_parcela           NUMERIC(17, 2),
    dta_escrita_fiscal    DATE,
    flg_status_reg        NUMERIC(1),
    cnpj_licenca          VARCHAR(14),
    CONSTRAINT PK_FATURA_NF_PARCELA PRIMARY KEY (cod_fcontribuinte, cod_festabelecimento,
        cod_fparticipante, cod_fatura_nf, cod_fsistema, chv_escrita, num_parcela),
    CONSTRAINT FK_FATURA_NF_PARCELA_1 FOREIGN KEY (cod_fcontribuinte, cod_festabelecimento,
        cod_fparticipante, cod_fatura_nf, cod_fsistema, chv_escrita)
        REFERENCES tab_fatura_nf (cod_fcontribuinte, cod_festabelecimento, cod_fparticipante,
            cod_fatura_nf, cod_fsistema, chv_escrita)
);
CREATE INDEX ix_fatura_nf_parcela_licenca ON tab_fatura_nf_parcela (cnpj_licenca);

-- A note names its invoice by the invoice's title number, which is text (as C140 writes it):
-- the note's link column takes the same text, so a title such as "DP-0001" can be linked.
ALTER TABLE tab_fdocto_fiscal ALTER COLUMN cod_fatura_nf TYPE VARCHAR(20)
    USING cod_fatura_nf::text;
