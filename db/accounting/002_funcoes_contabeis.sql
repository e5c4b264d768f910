-- The server functions the accounting statements call by name: account numbers written with
-- the masks of the taxpayer's accounting year, and the accounts and entry texts that the
-- accounting parameters give a CFOP and a tax for the entry export.

-- A stored number written with a mask, as the program's mask control writes it. The main
-- mask is the mask's text before the first ";" or blank (leading blanks dropped). A number
-- without "." is first laid into the main mask: each "9" takes the next character (a blank
-- once the number is exhausted), every other mask character is copied, and what is left of
-- the number goes at the end. The number is then split at "." (empty pieces skipped) and each
-- piece shorter than its mask group, once trimmed, is filled with "0" on the left to the
-- group's width; pieces past the mask's groups stay as they are. At most 30 characters. Null
-- for a null number; the number unchanged for a blank mask, and for a formatted number with
-- fewer groups than the mask (the program refuses that one; a listing never fails on it).
CREATE FUNCTION fnc_conta_com_mascara(p_numero TEXT, p_mascara TEXT)
RETURNS TEXT
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    v_mascara TEXT := substring(ltrim(p_mascara, ' ') FROM '^[^; ]*');
    v_texto   TEXT := '';
    v_grupos  TEXT[];
    v_pecas   TEXT[];
    v_peca    TEXT;
    v_largura INTEGER;
    v_pos     INTEGER := 1;
    v_i       INTEGER;
BEGIN
    IF p_numero IS NULL THEN
        RETURN NULL;
    END IF;
    IF v_mascara IS NULL OR v_mascara = '' THEN
        RETURN left(p_numero, 30);
    END IF;
    IF position('.' IN p_numero) > 0 THEN
        v_texto := p_numero;
    ELSE
        FOR v_i IN 1 .. length(v_mascara) LOOP
            IF substr(v_mascara, v_i, 1) = '9' THEN
                v_texto := v_texto || rpad(substr(p_numero, v_pos, 1), 1, ' ');
                v_pos := v_pos + 1;
            ELSE
                v_texto := v_texto || substr(v_mascara, v_i, 1);
            END IF;
        END LOOP;
        v_texto := v_texto || substr(p_numero, v_pos);
    END IF;
    v_grupos := array_remove(string_to_array(v_mascara, '.'), '');
    v_pecas := array_remove(string_to_array(v_texto, '.'), '');
    IF coalesce(array_length(v_pecas, 1), 0) < coalesce(array_length(v_grupos, 1), 0) THEN
        RETURN left(p_numero, 30);
    END IF;
    FOR v_i IN 1 .. coalesce(array_length(v_grupos, 1), 0) LOOP
        v_largura := length(v_grupos[v_i]);
        v_peca := btrim(v_pecas[v_i], ' ');
        IF length(v_peca) < v_largura THEN
            v_pecas[v_i] := lpad(v_peca, v_largura, '0');
        END IF;
    END LOOP;
    RETURN left(array_to_string(v_pecas, '.'), 30);
END $$;

-- The stored number (digits only) written with the taxpayer's year's mask of the named type
-- ('tmContaContabil', 'tmCentroCusto', 'tmGrupoAtivo'; 'tmItemAgregadoAtivo' always has the
-- mask 999.999.999.999), as fnc_conta_com_mascara writes it. Null for a null number; the
-- number unchanged (at most 30 characters) when the year is missing, its mask is blank or the
-- type is unknown.
--
-- Listings call it on every row: what one taxpayer, year and type need (the mask and, for a
-- mask of "9" groups, the to_char model that writes a full-length number with it) is kept in
-- the session for the rest of the same statement (the statement sees one state of the years
-- anyway; a change to the years forgets it at once). A number of digits alone under such a mask
-- is written by that model, a shorter one group by group here, any other through
-- fnc_conta_com_mascara.
CREATE OR REPLACE FUNCTION fnc_conta_formatada_por_tipo(p_numero TEXT, p_exercicio NUMERIC,
                                                        p_contribuinte TEXT, p_tipo TEXT)
RETURNS VARCHAR
LANGUAGE plpgsql STABLE AS $$
DECLARE
    v_chave     TEXT;
    v_mascara   TEXT;
    v_modelo    TEXT;
    v_digitos   INTEGER;
    v_grupo     TEXT;
    v_resultado TEXT := '';
    v_largura   INTEGER;
    v_pos       INTEGER := 1;
BEGIN
    IF p_numero IS NULL THEN
        RETURN NULL;
    END IF;
    v_chave := concat(statement_timestamp(), '|', p_contribuinte, '|', p_exercicio, '|', p_tipo);
    IF current_setting('ledravon.mascara_exercicio_chave', true) = v_chave THEN
        v_modelo := current_setting('ledravon.mascara_exercicio_modelo', true);
    ELSE
        IF p_tipo = 'tmItemAgregadoAtivo' THEN
            v_mascara := '999.999.999.999';
        ELSE
            SELECT CASE p_tipo
                       WHEN 'tmContaContabil' THEN e.msk_conta_contabil
                       WHEN 'tmCentroCusto' THEN e.msk_centro_custo
                       WHEN 'tmGrupoAtivo' THEN e.msk_grupo_ativo
                   END
              INTO v_mascara
              FROM tab_exercicio_contabil e
             WHERE e.cod_fcontribuinte = p_contribuinte
               AND e.cod_exercicio_contabil = p_exercicio;
        END IF;
        v_mascara := coalesce(v_mascara, '');
        v_modelo := '';
        IF translate(v_mascara, '9.', '') = '' AND left(v_mascara, 1) = '9'
           AND right(v_mascara, 1) = '9' AND position('..' IN v_mascara) = 0
           AND length(replace(v_mascara, '.', '')) <= 18 THEN
            v_modelo := replace(replace(v_mascara, '9', '0'), '.', '"."');
        END IF;
        PERFORM set_config('ledravon.mascara_exercicio_chave', v_chave, false),
                set_config('ledravon.mascara_exercicio', v_mascara, false),
                set_config('ledravon.mascara_exercicio_modelo', v_modelo, false);
    END IF;
    IF v_modelo <> '' AND translate(p_numero, '0123456789', '') = '' THEN
        v_digitos := length(translate(v_modelo, '".', ''));
        IF length(p_numero) >= v_digitos THEN
            -- to_char leaves a blank for the sign in front.
            RETURN left(substr(to_char(left(p_numero, v_digitos)::BIGINT, v_modelo), 2)
                        || substr(p_numero, v_digitos + 1), 30);
        END IF;
        v_mascara := coalesce(v_mascara, current_setting('ledravon.mascara_exercicio', true));
        FOREACH v_grupo IN ARRAY string_to_array(v_mascara, '.') LOOP
            v_largura := length(v_grupo);
            v_resultado := v_resultado || lpad(substr(p_numero, v_pos, v_largura), v_largura, '0')
                || '.';
            v_pos := v_pos + v_largura;
        END LOOP;
        RETURN left(v_resultado, -1);
    END IF;
    v_mascara := coalesce(v_mascara, current_setting('ledravon.mascara_exercicio', true));
    RETURN fnc_conta_com_mascara(p_numero, v_mascara);
END $$;

-- A change to the accounting years forgets the mask kept by the statement that made it.
CREATE FUNCTION fnc_esquecer_mascara_exercicio()
RETURNS TRIGGER
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM set_config('ledravon.mascara_exercicio_chave', '', false);
    RETURN NULL;
END $$;

CREATE TRIGGER trg_exercicio_contabil_mascara
    AFTER INSERT OR UPDATE OR DELETE ON tab_exercicio_contabil
    FOR EACH STATEMENT EXECUTE FUNCTION fnc_esquecer_mascara_exercicio();

-- The stored number written with the year's account mask.
CREATE FUNCTION fnc_sql_conta_formatada(p_numero TEXT, p_exercicio NUMERIC, p_contribuinte TEXT)
RETURNS VARCHAR
LANGUAGE sql STABLE AS $$
    SELECT fnc_conta_formatada_por_tipo(p_numero, p_exercicio, p_contribuinte, 'tmContaContabil')
$$;

-- The code in the chart of accounts of the debit ("D") or credit ("C") account that the
-- accounting parameters of the taxpayer's year give the CFOP for the tax key ("ICMS",
-- "ICMS_ST", "IPI", "PIS", "COFINS", "OPER_MERC", "ICMS_DIF"). Null for an unknown key or
-- side and without a parameter row.
CREATE FUNCTION fnc_conta_parametro_cfop(p_contribuinte TEXT, p_cfop NUMERIC,
                                         p_exercicio NUMERIC, p_imposto TEXT, p_lado TEXT)
RETURNS NUMERIC
LANGUAGE sql STABLE AS $$
    SELECT CASE p_lado
               WHEN 'D' THEN
                   CASE p_imposto
                       WHEN 'ICMS' THEN p.cod_cta_deb_icms
                       WHEN 'ICMS_ST' THEN p.cod_cta_deb_icms_st
                       WHEN 'IPI' THEN p.cod_cta_deb_ipi
                       WHEN 'PIS' THEN p.cod_cta_deb_pis
                       WHEN 'COFINS' THEN p.cod_cta_deb_cofins
                       WHEN 'OPER_MERC' THEN p.cod_cta_deb_oper_merc
                       WHEN 'ICMS_DIF' THEN p.cod_cta_deb_icms_dif
                   END
               WHEN 'C' THEN
                   CASE p_imposto
                       WHEN 'ICMS' THEN p.cod_cta_cred_icms
                       WHEN 'ICMS_ST' THEN p.cod_cta_cred_icms_st
                       WHEN 'IPI' THEN p.cod_cta_cred_ipi
                       WHEN 'PIS' THEN p.cod_cta_cred_pis
                       WHEN 'COFINS' THEN p.cod_cta_cred_cofins
                       WHEN 'OPER_MERC' THEN p.cod_cta_cred_oper_merc
                       WHEN 'ICMS_DIF' THEN p.cod_cta_cred_icms_dif
                   END
           END
      FROM tab_parametro_cfop p
     WHERE p.cod_fcontribuinte = p_contribuinte
       AND p.cod_exercicio = p_exercicio
       AND p.cod_fcfop = p_cfop
$$;

-- The number of that account, written with the year's account mask.
CREATE FUNCTION fnc_retornar_conta(p_contribuinte TEXT, p_cfop NUMERIC, p_exercicio NUMERIC,
                                   p_imposto TEXT, p_lado TEXT)
RETURNS VARCHAR
LANGUAGE sql STABLE AS $$
    SELECT fnc_conta_formatada_por_tipo(c.des_num_conta_contabil, c.cod_exercicio_contabil,
                                        c.cod_fcontribuinte, 'tmContaContabil')
      FROM tab_conta_contabil c
     WHERE c.cod_fcontribuinte = p_contribuinte
       AND c.cod_conta_contabil = fnc_conta_parametro_cfop(p_contribuinte, p_cfop, p_exercicio,
                                                           p_imposto, p_lado)
$$;

-- The reduced number of that account.
CREATE FUNCTION fnc_retornar_reduzido_conta(p_contribuinte TEXT, p_cfop NUMERIC,
                                            p_exercicio NUMERIC, p_imposto TEXT, p_lado TEXT)
RETURNS VARCHAR
LANGUAGE sql STABLE AS $$
    SELECT c.des_num_reduzido
      FROM tab_conta_contabil c
     WHERE c.cod_fcontribuinte = p_contribuinte
       AND c.cod_conta_contabil = fnc_conta_parametro_cfop(p_contribuinte, p_cfop, p_exercicio,
                                                           p_imposto, p_lado)
$$;

-- The entry text that the accounting parameters give the CFOP for the tax key in the year,
-- with the kind's analytic/synthetic flag and free text.
CREATE FUNCTION fnc_historico_parametro_cfop(p_contribuinte TEXT, p_cfop NUMERIC,
                                             p_exercicio NUMERIC, p_imposto TEXT,
                                             OUT cod_historico_contabil NUMERIC,
                                             OUT flg_ana_sint TEXT, OUT des_hist TEXT)
LANGUAGE sql STABLE AS $$
    SELECT CASE p_imposto
               WHEN 'ICMS' THEN p.cod_hist_contab_icms
               WHEN 'ICMS_ST' THEN p.cod_hist_contab_icms_st
               WHEN 'IPI' THEN p.cod_hist_contab_ipi
               WHEN 'PIS' THEN p.cod_hist_contab_pis
               WHEN 'COFINS' THEN p.cod_hist_contab_cofins
               WHEN 'OPER_MERC' THEN p.cod_hist_contab_oper_merc
               WHEN 'ICMS_DIF' THEN p.cod_hist_contab_icms_dif
           END,
           CASE p_imposto
               WHEN 'ICMS' THEN p.flg_ana_sint_icms
               WHEN 'ICMS_ST' THEN p.flg_ana_sint_icms_st
               WHEN 'IPI' THEN p.flg_ana_sint_ipi
               WHEN 'PIS' THEN p.flg_ana_sint_pis
               WHEN 'COFINS' THEN p.flg_ana_sint_cofins
               WHEN 'OPER_MERC' THEN p.flg_ana_sint_oper_merc
               WHEN 'ICMS_DIF' THEN p.flg_ana_sint_icms_dif
           END,
           CASE p_imposto
               WHEN 'ICMS' THEN p.des_hist_icms
               WHEN 'ICMS_ST' THEN p.des_hist_icms_st
               WHEN 'IPI' THEN p.des_hist_ipi
               WHEN 'PIS' THEN p.des_hist_pis
               WHEN 'COFINS' THEN p.des_hist_cofins
               WHEN 'OPER_MERC' THEN p.des_hist_oper_merc
               WHEN 'ICMS_DIF' THEN p.des_hist_icms_dif
           END
      FROM tab_parametro_cfop p
     WHERE p.cod_fcontribuinte = p_contribuinte
       AND p.cod_exercicio = p_exercicio
       AND p.cod_fcfop = p_cfop
$$;

-- The code users gave the entry text of the CFOP and tax key, as a number, in the accounting
-- year of the date: the latest year of the taxpayer not after the date's year. Null without
-- a year, a parameter row or an entry text, and when that code is not all digits.
CREATE FUNCTION fnc_retornar_cod_historico(p_contribuinte TEXT, p_data DATE, p_cfop NUMERIC,
                                           p_imposto TEXT)
RETURNS NUMERIC
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN btrim(h.cod_historico) ~ '^[0-9]+$'
                THEN btrim(h.cod_historico)::NUMERIC
           END
      FROM (SELECT max(e.cod_exercicio_contabil) AS cod_exercicio
              FROM tab_exercicio_contabil e
             WHERE e.cod_fcontribuinte = p_contribuinte
               AND e.cod_exercicio_contabil <= extract(YEAR FROM p_data)) a
      CROSS JOIN LATERAL fnc_historico_parametro_cfop(p_contribuinte, p_cfop, a.cod_exercicio,
                                                      p_imposto) p
      JOIN tab_historico_contabil h
        ON h.cod_fcontribuinte = p_contribuinte
       AND h.cod_exercicio = a.cod_exercicio
       AND h.cod_historico_contabil = p.cod_historico_contabil
$$;

-- The text of the entry of the CFOP and tax key in the year: with an entry text chosen, its
-- analytic description when the kind's flag is "0" or empty, its synthetic one when it is "1"
-- (nothing for another flag); without one, the parameter's free text. The kind has one entry
-- text, whatever the side asked. Null without a parameter row or text, and for an unknown key.
CREATE FUNCTION fnc_retornar_historico(p_contribuinte TEXT, p_cfop NUMERIC, p_exercicio NUMERIC,
                                       p_imposto TEXT, p_lado TEXT)
RETURNS VARCHAR
LANGUAGE sql STABLE AS $$
    SELECT CASE
               WHEN coalesce(p.cod_historico_contabil, 0) = 0 THEN p.des_hist
               WHEN coalesce(btrim(p.flg_ana_sint), '') IN ('', '0') THEN
                   (SELECT h.des_descricao_ana
                      FROM tab_historico_contabil h
                     WHERE h.cod_fcontribuinte = p_contribuinte
                       AND h.cod_exercicio = p_exercicio
                       AND h.cod_historico_contabil = p.cod_historico_contabil)
               WHEN btrim(p.flg_ana_sint) = '1' THEN
                   (SELECT h.des_descricao_sint
                      FROM tab_historico_contabil h
                     WHERE h.cod_fcontribuinte = p_contribuinte
                       AND h.cod_exercicio = p_exercicio
                       AND h.cod_historico_contabil = p.cod_historico_contabil)
           END
      FROM fnc_historico_parametro_cfop(p_contribuinte, p_cfop, p_exercicio, p_imposto) p
$$;
