-- The referential chart: one list of referential accounts for the whole installation (no
-- tenant, no taxpayer), to which the ledger accounts of every taxpayer may point. It starts
-- empty: the official chart is keyed or loaded by the users.
CREATE SEQUENCE seq_conta_ref;

CREATE TABLE tab_conta_ref (
    cod_conta_ref       NUMERIC(10)  NOT NULL,
    des_num_conta_ref   VARCHAR(60)  NOT NULL,
    des_descricao       VARCHAR(500) NOT NULL,
    dta_inicio_validade DATE,
    dta_fim_validade    DATE,
    des_tipo            VARCHAR(1),
    CONSTRAINT PK_CONTA_REF PRIMARY KEY (cod_conta_ref)
);
CREATE INDEX ix_conta_ref_numero ON tab_conta_ref (des_num_conta_ref varchar_pattern_ops);

-- A referential account that ledger accounts still name cannot be deleted. Codes that name no
-- referential account (0 was written for "none" before) become null first.
UPDATE tab_conta_contabil SET cod_conta_ref = NULL
 WHERE cod_conta_ref IS NOT NULL
   AND NOT EXISTS (SELECT 1 FROM tab_conta_ref r WHERE r.cod_conta_ref = tab_conta_contabil.cod_conta_ref);
ALTER TABLE tab_conta_contabil
    ADD CONSTRAINT FK_CONTA_CONTABIL_2 FOREIGN KEY (cod_conta_ref)
        REFERENCES tab_conta_ref (cod_conta_ref);

-- The next-number proposals search the numbers of one year by prefix (LIKE 'prefix%'); under
-- the database's pt-BR collation only a pattern index serves such a search.
CREATE INDEX ix_conta_contabil_numero_prefixo
    ON tab_conta_contabil (cod_fcontribuinte, cod_exercicio_contabil,
                           des_num_conta_contabil varchar_pattern_ops);

-- The next reduced number reads the highest one of a year and checks one candidate.
CREATE INDEX ix_conta_contabil_reduzido
    ON tab_conta_contabil (cod_fcontribuinte, cod_exercicio_contabil, des_num_reduzido);
