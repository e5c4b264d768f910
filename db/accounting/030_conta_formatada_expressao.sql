-- Account numbers written with the year's mask at the cost of an expression. Listings call
-- fnc_conta_formatada_por_tipo on every row; as an SQL function of one expression the planner
-- writes it into the calling query, so the usual row (a number of exactly the mask's digits,
-- under a mask of "9" groups) costs a few built-in calls instead of a PL/pgSQL call. Every
-- other row, and the first row of each statement, goes through fnc_conta_formatada_exercicio,
-- which reads the year's mask and leaves, for the rest of the statement, what the expression
-- needs: per type, the statement, taxpayer and year it holds for, the pattern of a number of
-- the mask's digits and the to_char model that writes it with the mask.

-- The stored number written with the mask of the named type of the taxpayer's year, as
-- fnc_conta_com_mascara writes it (see fnc_conta_formatada_por_tipo). The year's main mask is
-- read once per statement, taxpayer, year and type, and kept in the session for the rest of the
-- statement (the statement sees one state of the years anyway; a change to the years forgets
-- it at once). A number of digits alone under a main mask of "9" groups is written by the
-- to_char model, a shorter one group by group here, any other through fnc_conta_com_mascara.
CREATE FUNCTION fnc_conta_formatada_exercicio(p_numero TEXT, p_exercicio NUMERIC,
                                              p_contribuinte TEXT, p_tipo TEXT)
RETURNS VARCHAR
LANGUAGE plpgsql STABLE AS $$
DECLARE
    v_instante  TEXT := statement_timestamp()::TEXT;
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
    v_chave := concat(v_instante, '|', p_contribuinte, '|', p_exercicio, '|', p_tipo);
    IF current_setting('ledravon.mascara_exercicio_chave', true) = v_chave THEN
        v_mascara := current_setting('ledravon.mascara_exercicio', true);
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
        -- The main mask: the text before the first ";" or blank, leading blanks dropped.
        v_mascara := coalesce(substring(ltrim(v_mascara, ' ') FROM '^[^; ]*'), '');
        v_modelo := '';
        IF translate(v_mascara, '9.', '') = '' AND left(v_mascara, 1) = '9'
           AND right(v_mascara, 1) = '9' AND position('..' IN v_mascara) = 0
           AND length(replace(v_mascara, '.', '')) <= 18 THEN
            v_modelo := replace(replace(v_mascara, '9', '0'), '.', '"."');
        END IF;
        PERFORM set_config('ledravon.mascara_exercicio_chave', v_chave, false),
                set_config('ledravon.mascara_exercicio', v_mascara, false),
                set_config('ledravon.mascara_exercicio_modelo', v_modelo, false);
        -- What the expression of fnc_conta_formatada_por_tipo reads; its key stays empty for a
        -- mask the to_char model cannot write or that writes more than 30 characters, so that
        -- every number of it comes here. The key puts the taxpayer last: the instant, year and
        -- type hold no "|".
        IF p_tipo IN ('tmContaContabil', 'tmCentroCusto', 'tmGrupoAtivo', 'tmItemAgregadoAtivo')
        THEN
            PERFORM set_config('ledravon.conta_' || p_tipo,
                               CASE WHEN v_modelo <> '' AND length(v_mascara) <= 30
                                    THEN concat(v_instante, '|', p_exercicio, '|', p_tipo, '|',
                                                p_contribuinte)
                                    ELSE ''
                               END, false),
                    set_config('ledravon.conta_' || p_tipo || '_padrao',
                               concat('^[0-9]{', length(replace(v_mascara, '.', '')), '}$'),
                               false),
                    -- FM: no blank in front for the sign.
                    set_config('ledravon.conta_' || p_tipo || '_modelo', 'FM' || v_modelo, false);
        END IF;
    END IF;
    IF v_modelo <> '' AND translate(p_numero, '0123456789', '') = '' THEN
        v_digitos := length(translate(v_modelo, '".', ''));
        IF length(p_numero) >= v_digitos THEN
            RETURN left(to_char(left(p_numero, v_digitos)::BIGINT, 'FM' || v_modelo)
                        || substr(p_numero, v_digitos + 1), 30);
        END IF;
        FOREACH v_grupo IN ARRAY string_to_array(v_mascara, '.') LOOP
            v_largura := length(v_grupo);
            v_resultado := v_resultado || lpad(substr(p_numero, v_pos, v_largura), v_largura, '0')
                || '.';
            v_pos := v_pos + v_largura;
        END LOOP;
        RETURN left(v_resultado, -1);
    END IF;
    RETURN fnc_conta_com_mascara(p_numero, v_mascara);
END $$;

-- The stored number (digits only) written with the taxpayer's year's mask of the named type
-- ('tmContaContabil', 'tmCentroCusto', 'tmGrupoAtivo'; 'tmItemAgregadoAtivo' always has the
-- mask 999.999.999.999), as fnc_conta_com_mascara writes it. Null for a null number; the
-- number unchanged (at most 30 characters) when the year is missing, its mask is blank or the
-- type is unknown.
--
-- A number of exactly the mask's digits is written by the to_char model that
-- fnc_conta_formatada_exercicio left for this statement, taxpayer, year and type; without it
-- (another statement, taxpayer, year or type, another number or mask) the pattern, the model or
-- the match is null and fnc_conta_formatada_exercicio writes the number. The cast to BIGINT
-- reads the match, never the number itself, so that the planner never converts a constant
-- number that is not all digits.
CREATE OR REPLACE FUNCTION fnc_conta_formatada_por_tipo(p_numero TEXT, p_exercicio NUMERIC,
                                                        p_contribuinte TEXT, p_tipo TEXT)
RETURNS VARCHAR
LANGUAGE sql STABLE AS $$
    SELECT coalesce(
               to_char(
                   CASE WHEN current_setting('ledravon.conta_' || p_tipo, true)
                             = statement_timestamp()::TEXT || '|' || p_exercicio::TEXT || '|'
                               || p_tipo || '|' || p_contribuinte
                         AND p_numero ~ current_setting('ledravon.conta_' || p_tipo || '_padrao',
                                                        true)
                        THEN p_numero
                   END::BIGINT,
                   current_setting('ledravon.conta_' || p_tipo || '_modelo', true)),
               fnc_conta_formatada_exercicio(p_numero, p_exercicio, p_contribuinte,
                                             p_tipo))::VARCHAR
$$;

-- A change to the accounting years forgets the masks kept by the statement that made it.
CREATE OR REPLACE FUNCTION fnc_esquecer_mascara_exercicio()
RETURNS TRIGGER
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM set_config('ledravon.mascara_exercicio_chave', '', false),
            set_config('ledravon.conta_tmContaContabil', '', false),
            set_config('ledravon.conta_tmCentroCusto', '', false),
            set_config('ledravon.conta_tmGrupoAtivo', '', false),
            set_config('ledravon.conta_tmItemAgregadoAtivo', '', false);
    RETURN NULL;
END $$;
