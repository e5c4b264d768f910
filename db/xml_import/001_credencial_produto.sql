-- MD5 digest (32 lower-case hex digits) of the UTF-8 bytes of a text; null for null. The
-- supplier-product credential keys are computed with it, both when stored and when looked up.
CREATE OR REPLACE FUNCTION md5hash(p_texto text) RETURNS text
    LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
AS $$ SELECT md5(convert_to(p_texto, 'UTF8')) $$;

-- Supplier-product credentials: a product as one supplier identifies it in its NF-e (supplier,
-- its own product code, GTIN, NCM and EX code) tied to the taxpayer's product code.
-- chv_credencial_produto is the md5hash of the eight identifying values joined by "|"; the same
-- key may be registered again with a later date, so it is indexed, not unique.
CREATE TABLE tab_fcredencial_produto (
    chv_credencial_produto VARCHAR(32)  NOT NULL,
    cod_fcontribuinte      VARCHAR(14)  NOT NULL,
    cod_ftipo_ativ_item    NUMERIC(2),
    cod_fproduto           VARCHAR(60),
    cod_fgtin              VARCHAR(14),
    cod_fparticipante      VARCHAR(14),
    cod_eproduto           VARCHAR(60),
    cod_fncm               VARCHAR(8),
    cod_ftipi              NUMERIC(3),
    cod_credencial         NUMERIC(15)  NOT NULL,
    dta_cadastro           DATE,
    cnpj_licenca           VARCHAR(14),
    CONSTRAINT PK_FCREDENCIAL_PRODUTO PRIMARY KEY (cod_credencial)
);
CREATE SEQUENCE seq_fcredencial_produto;
CREATE INDEX ix_fcredencial_produto_chave ON tab_fcredencial_produto
    (cod_fcontribuinte, chv_credencial_produto);
CREATE INDEX ix_fcredencial_produto_participante ON tab_fcredencial_produto
    (cod_fcontribuinte, cod_fparticipante);
CREATE INDEX ix_fcredencial_produto_licenca ON tab_fcredencial_produto (cnpj_licenca);
