-- Base of the schema: Oracle functions, the log sequence, the bookkeeping
-- periods and the sequence preview function.

-- orafce gives the Oracle functions the statements use (ADD_MONTHS, LAST_DAY,
-- NVL, DECODE, DUAL...). The database set-up creates it as superuser; its
-- schema comes after public on the search path, never before pg_catalog.
CREATE EXTENSION IF NOT EXISTS orafce;

CREATE SEQUENCE seq_flog START WITH 1 INCREMENT BY 1;

-- One row per status of a bookkeeping period: "V" the period's current row,
-- "H" a superseded one.
CREATE TABLE tab_fescrita_fiscal (
    cnpj_licenca           VARCHAR(14)  NOT NULL,
    cod_fcontribuinte      VARCHAR(14)  NOT NULL,
    cod_festabelecimento   VARCHAR(14)  NOT NULL,
    num_fescrita_fiscal    NUMERIC(10)  NOT NULL,
    flg_livro_fiscal       VARCHAR(1)   NOT NULL,
    dta_ini_escrita        DATE         NOT NULL,
    dta_fim_escrita        DATE         NOT NULL,
    flg_status_escrita     VARCHAR(1)   NOT NULL,
    dta_status_escrita     TIMESTAMP(0) NOT NULL,
    flg_status_envio       VARCHAR(1),
    num_recibo_envio       VARCHAR(60),
    cod_usuario            NUMERIC(10)  NOT NULL,
    flg_ocorrencia_escrita VARCHAR(1)   NOT NULL,
    CONSTRAINT PK_FESCRITA_FISCAL PRIMARY KEY (num_fescrita_fiscal)
);
CREATE INDEX ix_fescrita_fiscal_periodo
    ON tab_fescrita_fiscal (cod_fcontribuinte, cod_festabelecimento, flg_livro_fiscal,
                            dta_ini_escrita);

CREATE SEQUENCE seq_fescrita_fiscal START WITH 1 INCREMENT BY 1;

-- The value a sequence gives next, without taking it.
CREATE FUNCTION zq_prenextval(p_sequencia TEXT) RETURNS BIGINT
LANGUAGE plpgsql STABLE AS $$
DECLARE
    v_ultimo   BIGINT;
    v_chamada  BOOLEAN;
    v_inicio   BIGINT;
    v_passo    BIGINT;
BEGIN
    SELECT s.seqstart, s.seqincrement
      INTO v_inicio, v_passo
      FROM pg_sequence s
     WHERE s.seqrelid = lower(p_sequencia)::regclass;
    EXECUTE format('SELECT last_value, is_called FROM %s', lower(p_sequencia)::regclass)
       INTO v_ultimo, v_chamada;
    IF NOT v_chamada THEN
        RETURN v_ultimo;
    END IF;
    RETURN v_ultimo + v_passo;
END;
$$;
