-- The manual adjustments of the ICMS, ICMS-ST and IPI ledgers: one entry per establishment,
-- code, competence date and amount; an entry belongs to the period holding its dta_ajuste.
-- The ICMS entries keep the validity of the code row chosen; the IPI codes are each
-- taxpayer's own, valid from a date, debit ("D") or credit ("C").
CREATE TABLE tab_mov_ajuste_icms (
    cod_fcontribuinte    VARCHAR(14)    NOT NULL,
    cod_festabelecimento VARCHAR(14)    NOT NULL,
    dta_ajuste           DATE           NOT NULL,
    cod_ajuste_icms      VARCHAR(10)    NOT NULL,
    dta_vigencia_icms    TIMESTAMP(0),
    des_complemento      VARCHAR(4000),
    vlr_ajuste           NUMERIC(15, 2),
    idt_processo_ref     NUMERIC(10),
    cnpj_licenca         VARCHAR(14),
    CONSTRAINT PK_MOV_AJUSTE_ICMS PRIMARY KEY (cod_fcontribuinte, cod_festabelecimento,
        cod_ajuste_icms, dta_ajuste),
    CONSTRAINT FK_MOV_AJUSTE_ICMS_1 FOREIGN KEY (cod_fcontribuinte, cod_festabelecimento)
        REFERENCES tab_festabelecimento (cod_fcontribuinte, cod_festabelecimento)
);
CREATE INDEX ix_mov_ajuste_icms_periodo ON tab_mov_ajuste_icms (cod_fcontribuinte,
    cod_festabelecimento, dta_ajuste);
CREATE INDEX ix_mov_ajuste_icms_licenca ON tab_mov_ajuste_icms (cnpj_licenca);

CREATE TABLE tab_ajuste_ipi (
    cod_fcontribuinte     VARCHAR(14)    NOT NULL,
    cod_ajuste_ipi        VARCHAR(10)    NOT NULL,
    dta_vigencia          DATE           NOT NULL,
    des_ajuste_ipi        VARCHAR(4000),
    des_dispositivo_legal VARCHAR(4000),
    flg_tipo_ajuste       VARCHAR(1),
    flg_ativo             VARCHAR(1),
    cnpj_licenca          VARCHAR(14),
    CONSTRAINT PK_AJUSTE_IPI PRIMARY KEY (cod_fcontribuinte, cod_ajuste_ipi, dta_vigencia),
    CONSTRAINT FK_AJUSTE_IPI_1 FOREIGN KEY (cod_fcontribuinte)
        REFERENCES tab_fcontribuinte (cod_fcontribuinte)
);
CREATE INDEX ix_ajuste_ipi_licenca ON tab_ajuste_ipi (cnpj_licenca);

CREATE TABLE tab_mov_ajuste_ipi (
    cod_fcontribuinte    VARCHAR(14)    NOT NULL,
    cod_festabelecimento VARCHAR(14)    NOT NULL,
    dta_ajuste           DATE           NOT NULL,
    cod_ajuste_ipi       VARCHAR(10)    NOT NULL,
    des_complemento      VARCHAR(4000),
    vlr_ajuste           NUMERIC(15, 2),
    idt_processo_ref     NUMERIC(10),
    cnpj_licenca         VARCHAR(14),
    CONSTRAINT PK_MOV_AJUSTE_IPI PRIMARY KEY (cod_fcontribuinte, cod_festabelecimento,
        cod_ajuste_ipi, dta_ajuste),
    CONSTRAINT FK_MOV_AJUSTE_IPI_1 FOREIGN KEY (cod_fcontribuinte, cod_festabelecimento)
        REFERENCES tab_festabelecimento (cod_fcontribuinte, cod_festabelecimento)
);
CREATE INDEX ix_mov_ajuste_ipi_periodo ON tab_mov_ajuste_ipi (cod_fcontribuinte,
    cod_festabelecimento, dta_ajuste);
CREATE INDEX ix_mov_ajuste_ipi_licenca ON tab_mov_ajuste_ipi (cnpj_licenca);
