-- The standard entry texts: a row is identified by taxpayer, accounting year and identifier.
-- The table was created with the server functions; a schema that lacks its tenant key or its
-- primary key gets them here, and the lookups, which list one taxpayer's year by code, get an
-- index of their own.

ALTER TABLE tab_historico_contabil ADD COLUMN IF NOT EXISTS cnpj_licenca VARCHAR(14);

DO $$
BEGIN
    IF NOT EXISTS (SELECT 1
                     FROM pg_constraint
                    WHERE conrelid = 'tab_historico_contabil'::regclass
                      AND contype = 'p') THEN
        ALTER TABLE tab_historico_contabil
            ADD CONSTRAINT PK_HISTORICO_CONTABIL
            PRIMARY KEY (cod_fcontribuinte, cod_exercicio, cod_historico_contabil);
    END IF;
END $$;

CREATE INDEX IF NOT EXISTS ix_historico_contabil_codigo
    ON tab_historico_contabil (cod_fcontribuinte, cod_exercicio, cod_historico);
