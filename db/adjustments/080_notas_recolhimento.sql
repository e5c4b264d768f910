-- The state of an ICMS obligation to collect must exist: the obligations list joins the states,
-- so an unknown state would hide the obligation from the list and from its numbering.
ALTER TABLE tab_ficms_recolhimento
    ADD CONSTRAINT FK_FICMS_RECOLHIMENTO_3 FOREIGN KEY (cod_fuf) REFERENCES tab_fuf (cod_fuf);

-- The fiscal documents one ICMS obligation to collect refers to, each with its share of the
-- amount. A note carries its obligation's key and tenant.
CREATE TABLE tab_notas_recolhimento (
    cod_fcontribuinte     VARCHAR(14)    NOT NULL,
    cod_festabelecimento  VARCHAR(14)    NOT NULL,
    cod_fsistema          VARCHAR(10)    NOT NULL,
    cod_fparticipante     VARCHAR(60)    NOT NULL,
    flg_docto_fiscal      VARCHAR(1)     NOT NULL,
    chv_escrita           NUMERIC(6)     NOT NULL,
    num_docto_fiscal      NUMERIC(12)    NOT NULL,
    num_icms_recolhimento NUMERIC(10)    NOT NULL,
    vlr_recolhimento      NUMERIC(15, 2),
    cnpj_licenca          VARCHAR(14),
    CONSTRAINT PK_NOTAS_RECOLHIMENTO PRIMARY KEY (cod_fcontribuinte, cod_festabelecimento,
        num_icms_recolhimento, cod_fsistema, cod_fparticipante, flg_docto_fiscal, chv_escrita,
        num_docto_fiscal),
    CONSTRAINT FK_NOTAS_RECOLHIMENTO_1 FOREIGN KEY (cod_fcontribuinte, cod_festabelecimento,
        num_icms_recolhimento)
        REFERENCES tab_ficms_recolhimento (cod_fcontribuinte, cod_festabelecimento,
        num_icms_recolhimento)
);
CREATE INDEX ix_notas_recolhimento_documento ON tab_notas_recolhimento (cod_fcontribuinte,
    cod_festabelecimento, cod_fparticipante, cod_fsistema, num_docto_fiscal);
CREATE INDEX ix_notas_recolhimento_licenca ON tab_notas_recolhimento (cnpj_licenca);
