-- The factors of the ICMS rate differential (DIFAL) and of the poverty-combat
-- fund (FCP) of a taxpayer for a destination state, each valid from a date on.
CREATE TABLE tab_perc_difal (
    cod_fcontribuinte VARCHAR(14)   NOT NULL,
    uf_destino_difal  VARCHAR(2)    NOT NULL,
    dta_vigencia      DATE          NOT NULL,
    fator_difal       NUMERIC(15,4),
    fator_fd_pobreza  NUMERIC(15,4),
    lj_associacao     NUMERIC(10),
    cnpj_licenca      VARCHAR(14),
    CONSTRAINT PK_PERC_DIFAL PRIMARY KEY (cod_fcontribuinte, uf_destino_difal, dta_vigencia),
    CONSTRAINT FK_PERC_DIFAL_1 FOREIGN KEY (cod_fcontribuinte)
        REFERENCES tab_fcontribuinte (cod_fcontribuinte),
    CONSTRAINT FK_PERC_DIFAL_2 FOREIGN KEY (uf_destino_difal)
        REFERENCES tab_fuf (cod_fuf)
);
CREATE INDEX ix_perc_difal_licenca ON tab_perc_difal (cnpj_licenca);
