-- The pre-log tables: groups of records rejected before they reached the program, filled by an
-- outside process (which sets the tenant key) and read and cleared by the log reprocessing.
CREATE TABLE IF NOT EXISTS tab_flog_instrucao (
    cod_fcontribuinte VARCHAR(14) NOT NULL,
    dta_fim_mes_apur DATE NOT NULL,
    cod_fsistema VARCHAR(10) NOT NULL,
    reg_log VARCHAR(4) NOT NULL,
    des_sql VARCHAR(4000),
    des_campos VARCHAR(400),
    des_tabela VARCHAR(30),
    des_alias VARCHAR(10),
    cnpj_licenca VARCHAR(14)
);

CREATE TABLE IF NOT EXISTS tab_flog_dados (
    cod_fcontribuinte VARCHAR(14) NOT NULL,
    dta_fim_mes_apur DATE NOT NULL,
    cod_fsistema VARCHAR(10) NOT NULL,
    reg_log VARCHAR(4) NOT NULL,
    des_log VARCHAR(2000),
    des_valores VARCHAR(400),
    num_flog NUMERIC(10) NOT NULL,
    cnpj_licenca VARCHAR(14)
);

CREATE INDEX IF NOT EXISTS idx_tab_flog_dados_num ON tab_flog_dados (num_flog);
