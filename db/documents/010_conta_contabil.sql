-- The chart of accounts of a taxpayer per accounting year, which document items
-- point at through their account code, and the server function that writes a
-- stored account number with the year's mask.

CREATE SEQUENCE seq_conta_contabil;

CREATE TABLE tab_conta_contabil (
    cod_fcontribuinte          VARCHAR(14)  NOT NULL,
    cod_conta_contabil         NUMERIC(10)  NOT NULL,
    cod_exercicio_contabil     NUMERIC(4)   NOT NULL,
    des_conta_contabil         VARCHAR(255),
    des_num_conta_contabil     VARCHAR(60),
    des_num_reduzido           VARCHAR(30),
    cod_conta_contabil_pai     NUMERIC(10),
    cod_conta_ref              NUMERIC(10),
    des_num_conta_contabil_rel VARCHAR(60),
    cod_grau                   NUMERIC(2),
    cod_nat_cc                 VARCHAR(2),
    cod_fsistema               VARCHAR(10),
    cnpj_licenca               VARCHAR(14),
    CONSTRAINT PK_CONTA_CONTABIL PRIMARY KEY (cod_fcontribuinte, cod_conta_contabil),
    CONSTRAINT FK_CONTA_CONTABIL_1 FOREIGN KEY (cod_fcontribuinte, cod_exercicio_contabil)
        REFERENCES tab_exercicio_contabil (cod_fcontribuinte, cod_exercicio_contabil)
);
CREATE INDEX ix_conta_contabil_exercicio
    ON tab_conta_contabil (cod_fcontribuinte, cod_exercicio_contabil, des_num_conta_contabil);
CREATE INDEX ix_conta_contabil_licenca ON tab_conta_contabil (cnpj_licenca);

-- The stored number (digits only) written with the mask of the named type of
-- the taxpayer's year ('tmContaContabil', 'tmCentroCusto' or 'tmGrupoAtivo'):
-- the digits cut at the widths of the mask's groups of "9", each group at its
-- full width (a short number is completed with zeros), the groups joined by
-- "."; at most 30 characters. Null for a null number; the number as stored
-- when the year or its mask is missing.
CREATE FUNCTION fnc_conta_formatada_por_tipo(p_numero TEXT, p_exercicio NUMERIC,
                                             p_contribuinte TEXT, p_tipo TEXT)
RETURNS VARCHAR
LANGUAGE plpgsql STABLE AS $$
DECLARE
    v_mascara   TEXT;
    v_digitos   TEXT;
    v_grupo     TEXT;
    v_resultado TEXT := '';
    v_pos       INTEGER := 1;
BEGIN
    IF p_numero IS NULL THEN
        RETURN NULL;
    END IF;
    SELECT CASE p_tipo
               WHEN 'tmContaContabil' THEN e.msk_conta_contabil
               WHEN 'tmCentroCusto' THEN e.msk_centro_custo
               WHEN 'tmGrupoAtivo' THEN e.msk_grupo_ativo
           END
      INTO v_mascara
      FROM tab_exercicio_contabil e
     WHERE e.cod_fcontribuinte = p_contribuinte
       AND e.cod_exercicio_contabil = p_exercicio;
    v_digitos := regexp_replace(p_numero, '[^0-9]', '', 'g');
    IF v_mascara IS NULL OR position('9' IN v_mascara) = 0 THEN
        RETURN left(p_numero, 30);
    END IF;
    FOREACH v_grupo IN ARRAY regexp_split_to_array(v_mascara, '\.') LOOP
        IF length(v_grupo) = 0 THEN
            CONTINUE;
        END IF;
        IF v_resultado <> '' THEN
            v_resultado := v_resultado || '.';
        END IF;
        v_resultado := v_resultado
            || rpad(substr(v_digitos, v_pos, length(v_grupo)), length(v_grupo), '0');
        v_pos := v_pos + length(v_grupo);
    END LOOP;
    RETURN left(v_resultado, 30);
END $$;
