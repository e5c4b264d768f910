-- The accounting registers around the accounting year: the year itself (created with the
-- documents) gets the tenant key and its key where an older schema lacks them; the cost
-- centres, of which only the columns the year's checks read are kept for now; and the standard
-- entry texts with their sequence. Every row carries the tenant's key.

ALTER TABLE tab_exercicio_contabil ADD COLUMN IF NOT EXISTS cnpj_licenca VARCHAR(14);

DO $$
BEGIN
    IF NOT EXISTS (SELECT 1
                     FROM pg_constraint
                    WHERE conrelid = 'tab_exercicio_contabil'::regclass
                      AND contype = 'p') THEN
        ALTER TABLE tab_exercicio_contabil
            ADD CONSTRAINT PK_EXERCICIO_CONTABIL
            PRIMARY KEY (cod_fcontribuinte, cod_exercicio_contabil);
    END IF;
END $$;

-- The cost centres of a taxpayer per accounting year.
CREATE TABLE tab_centro_custo (
    cod_fcontribuinte      VARCHAR(14) NOT NULL,
    cod_centro_custo       NUMERIC(10) NOT NULL,
    cod_exercicio_contabil NUMERIC(4)  NOT NULL,
    cnpj_licenca           VARCHAR(14),
    CONSTRAINT PK_CENTRO_CUSTO PRIMARY KEY (cod_fcontribuinte, cod_centro_custo),
    CONSTRAINT FK_CENTRO_CUSTO_1 FOREIGN KEY (cod_fcontribuinte, cod_exercicio_contabil)
        REFERENCES tab_exercicio_contabil (cod_fcontribuinte, cod_exercicio_contabil)
);
CREATE INDEX ix_centro_custo_exercicio
    ON tab_centro_custo (cod_fcontribuinte, cod_exercicio_contabil);
CREATE INDEX ix_centro_custo_licenca ON tab_centro_custo (cnpj_licenca);

-- The standard entry texts of a taxpayer per accounting year: the code users type, a short,
-- an analytic and a synthetic description, the default debit and credit accounts (codes of the
-- year's chart of accounts) and the validity date. The identifier comes from the sequence.
CREATE SEQUENCE seq_historico_contabil;

CREATE TABLE tab_historico_contabil (
    cod_fcontribuinte      VARCHAR(14)  NOT NULL,
    cod_exercicio          NUMERIC(4)   NOT NULL,
    cod_historico_contabil NUMERIC(10)  NOT NULL,
    cod_historico          VARCHAR(20),
    des_descricao_resumida VARCHAR(100),
    des_descricao_ana      VARCHAR(500),
    des_descricao_sint     VARCHAR(500),
    cod_cta_deb            NUMERIC(10),
    cod_cta_cred           NUMERIC(10),
    dta_vigencia           DATE,
    dta_cadastro           DATE,
    cnpj_licenca           VARCHAR(14),
    CONSTRAINT PK_HISTORICO_CONTABIL
        PRIMARY KEY (cod_fcontribuinte, cod_exercicio, cod_historico_contabil),
    CONSTRAINT FK_HISTORICO_CONTABIL_1 FOREIGN KEY (cod_fcontribuinte, cod_exercicio)
        REFERENCES tab_exercicio_contabil (cod_fcontribuinte, cod_exercicio_contabil)
);
CREATE INDEX ix_historico_contabil_licenca ON tab_historico_contabil (cnpj_licenca);
