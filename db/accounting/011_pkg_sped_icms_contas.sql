-- The SPED account filling of document items: each item of the taxpayer whose document date
-- falls in the range takes the SPED account (cod_cta_sped) of the accounting parameter of its
-- CFOP in the accounting year of that date, the latest year of the taxpayer not after the
-- date's year. An item without such a parameter row, or whose row has no SPED account, keeps
-- its account. The "null" variants fill only items without an account (empty or 0). The
-- procedures never commit: the caller's transaction holds.

-- The accounting year of the taxpayer for a date: its latest year not after the date's year.
CREATE OR REPLACE FUNCTION pkg_sped_icms.exercicio_da_data(p_cod_fcontribuinte VARCHAR,
    p_data DATE)
RETURNS NUMERIC LANGUAGE sql STABLE AS $$
    SELECT max(e.cod_exercicio_contabil)
      FROM tab_exercicio_contabil e
     WHERE e.cod_fcontribuinte = p_cod_fcontribuinte
       AND e.cod_exercicio_contabil <= extract(YEAR FROM p_data)
$$;

-- The body shared by the procedures of one document kind: every item (p_somente_vazias false)
-- or only those without an account (true). First the invoice items.
CREATE OR REPLACE PROCEDURE pkg_sped_icms.contas_dcto_fisc(p_cod_fcontribuinte VARCHAR,
    p_dta_inicial VARCHAR, p_dta_final VARCHAR, p_somente_vazias BOOLEAN)
LANGUAGE plpgsql AS $$
DECLARE
    periodo daterange := pkg_sped_icms.argumentos(p_cod_fcontribuinte, p_dta_inicial, p_dta_final);
BEGIN
    UPDATE tab_fdocto_fiscal_item i
       SET cod_fplano_contas = p.cod_cta_sped
      FROM tab_fdocto_fiscal d, tab_parametro_cfop p
     WHERE d.cod_fcontribuinte = p_cod_fcontribuinte
       AND coalesce(d.dta_ent_sai_exec_serv, d.dta_docto_fiscal) <@ periodo
       AND i.cod_fcontribuinte = d.cod_fcontribuinte
       AND i.cod_festabelecimento = d.cod_festabelecimento
       AND i.cod_fdocto_fiscal = d.cod_fdocto_fiscal
       AND i.flg_docto_fiscal = d.flg_docto_fiscal
       AND i.cod_fparticipante = d.cod_fparticipante
       AND i.chv_escrita = d.chv_escrita
       AND i.cod_fsistema = d.cod_fsistema
       AND p.cod_fcontribuinte = d.cod_fcontribuinte
       AND p.cod_fcfop = i.cod_fcfop
       AND p.cod_exercicio = pkg_sped_icms.exercicio_da_data(d.cod_fcontribuinte,
               coalesce(d.dta_ent_sai_exec_serv, d.dta_docto_fiscal))
       AND coalesce(p.cod_cta_sped, 0) <> 0
       AND (NOT p_somente_vazias OR coalesce(i.cod_fplano_contas, 0) = 0);
END
$$;

-- The other-document items.
CREATE OR REPLACE PROCEDURE pkg_sped_icms.contas_docto_ex(p_cod_fcontribuinte VARCHAR,
    p_dta_inicial VARCHAR, p_dta_final VARCHAR, p_somente_vazias BOOLEAN)
LANGUAGE plpgsql AS $$
DECLARE
    periodo daterange := pkg_sped_icms.argumentos(p_cod_fcontribuinte, p_dta_inicial, p_dta_final);
BEGIN
    UPDATE tab_fdocto_ex_item i
       SET cod_fccontabil = p.cod_cta_sped
      FROM tab_fdocto_ex d, tab_parametro_cfop p
     WHERE d.cod_fcontribuinte = p_cod_fcontribuinte
       AND coalesce(d.dta_ent_sai_aquis_serv, d.dta_docto_ex) <@ periodo
       AND i.cod_fcontribuinte = d.cod_fcontribuinte
       AND i.cod_festabelecimento = d.cod_festabelecimento
       AND i.cod_fdocto_ex = d.cod_fdocto_ex
       AND i.flg_docto_ex = d.flg_docto_ex
       AND i.cod_fparticipante = d.cod_fparticipante
       AND i.chv_escrita = d.chv_escrita
       AND i.cod_fsistema = d.cod_fsistema
       AND p.cod_fcontribuinte = d.cod_fcontribuinte
       AND p.cod_fcfop = i.cod_fcfop
       AND p.cod_exercicio = pkg_sped_icms.exercicio_da_data(d.cod_fcontribuinte,
               coalesce(d.dta_ent_sai_aquis_serv, d.dta_docto_ex))
       AND coalesce(p.cod_cta_sped, 0) <> 0
       AND (NOT p_somente_vazias OR coalesce(i.cod_fccontabil, 0) = 0);
END
$$;

-- The ECF coupon items; their account is kept as text.
CREATE OR REPLACE PROCEDURE pkg_sped_icms.contas_movto_ecf(p_cod_fcontribuinte VARCHAR,
    p_dta_inicial VARCHAR, p_dta_final VARCHAR, p_somente_vazias BOOLEAN)
LANGUAGE plpgsql AS $$
DECLARE
    periodo daterange := pkg_sped_icms.argumentos(p_cod_fcontribuinte, p_dta_inicial, p_dta_final);
BEGIN
    UPDATE tab_fmovto_ecf m
       SET cod_fcontabil = p.cod_cta_sped::TEXT
      FROM tab_parametro_cfop p
     WHERE m.cod_fcontribuinte = p_cod_fcontribuinte
       AND m.dta_movto_ecf <@ periodo
       AND p.cod_fcontribuinte = m.cod_fcontribuinte
       AND p.cod_fcfop = m.cod_fcfop
       AND p.cod_exercicio = pkg_sped_icms.exercicio_da_data(m.cod_fcontribuinte, m.dta_movto_ecf)
       AND coalesce(p.cod_cta_sped, 0) <> 0
       AND (NOT p_somente_vazias OR coalesce(btrim(m.cod_fcontabil), '') IN ('', '0'));
END
$$;

-- Accounts of the items of every document kind of the taxpayer in the range.
CREATE OR REPLACE PROCEDURE pkg_sped_icms.proc_integra_conta_contabil(p_cod_fcontribuinte VARCHAR,
    p_dta_inicial VARCHAR, p_dta_final VARCHAR)
LANGUAGE plpgsql AS $$
BEGIN
    CALL pkg_sped_icms.contas_dcto_fisc(p_cod_fcontribuinte, p_dta_inicial, p_dta_final, false);
    CALL pkg_sped_icms.contas_docto_ex(p_cod_fcontribuinte, p_dta_inicial, p_dta_final, false);
    CALL pkg_sped_icms.contas_movto_ecf(p_cod_fcontribuinte, p_dta_inicial, p_dta_final, false);
END
$$;

-- Accounts of the items of every document kind that have none.
CREATE OR REPLACE PROCEDURE pkg_sped_icms.proc_null_conta_contabil(p_cod_fcontribuinte VARCHAR,
    p_dta_inicial VARCHAR, p_dta_final VARCHAR)
LANGUAGE plpgsql AS $$
BEGIN
    CALL pkg_sped_icms.contas_dcto_fisc(p_cod_fcontribuinte, p_dta_inicial, p_dta_final, true);
    CALL pkg_sped_icms.contas_docto_ex(p_cod_fcontribuinte, p_dta_inicial, p_dta_final, true);
    CALL pkg_sped_icms.contas_movto_ecf(p_cod_fcontribuinte, p_dta_inicial, p_dta_final, true);
END
$$;

-- Accounts of the invoice items.
CREATE OR REPLACE PROCEDURE pkg_sped_icms.proc_int_cta_cont_dcto_fisc(p_cod_fcontribuinte VARCHAR,
    p_dta_inicial VARCHAR, p_dta_final VARCHAR)
LANGUAGE plpgsql AS $$
BEGIN
    CALL pkg_sped_icms.contas_dcto_fisc(p_cod_fcontribuinte, p_dta_inicial, p_dta_final, false);
END
$$;

-- Accounts of the invoice items that have none.
CREATE OR REPLACE PROCEDURE pkg_sped_icms.proc_null_cta_cont_dcto_fisc(p_cod_fcontribuinte VARCHAR,
    p_dta_inicial VARCHAR, p_dta_final VARCHAR)
LANGUAGE plpgsql AS $$
BEGIN
    CALL pkg_sped_icms.contas_dcto_fisc(p_cod_fcontribuinte, p_dta_inicial, p_dta_final, true);
END
$$;

-- Accounts of the other-document items.
CREATE OR REPLACE PROCEDURE pkg_sped_icms.proc_int_cta_cont_docto_ex(p_cod_fcontribuinte VARCHAR,
    p_dta_inicial VARCHAR, p_dta_final VARCHAR)
LANGUAGE plpgsql AS $$
BEGIN
    CALL pkg_sped_icms.contas_docto_ex(p_cod_fcontribuinte, p_dta_inicial, p_dta_final, false);
END
$$;

-- Accounts of the other-document items that have none.
CREATE OR REPLACE PROCEDURE pkg_sped_icms.proc_null_cta_cont_docto_ex(p_cod_fcontribuinte VARCHAR,
    p_dta_inicial VARCHAR, p_dta_final VARCHAR)
LANGUAGE plpgsql AS $$
BEGIN
    CALL pkg_sped_icms.contas_docto_ex(p_cod_fcontribuinte, p_dta_inicial, p_dta_final, true);
END
$$;

-- Accounts of the ECF coupon items.
CREATE OR REPLACE PROCEDURE pkg_sped_icms.proc_int_cta_cont_movto_ecf(p_cod_fcontribuinte VARCHAR,
    p_dta_inicial VARCHAR, p_dta_final VARCHAR)
LANGUAGE plpgsql AS $$
BEGIN
    CALL pkg_sped_icms.contas_movto_ecf(p_cod_fcontribuinte, p_dta_inicial, p_dta_final, false);
END
$$;

-- Accounts of the ECF coupon items that have none.
CREATE OR REPLACE PROCEDURE pkg_sped_icms.proc_null_cta_cont_movto_ecf(p_cod_fcontribuinte VARCHAR,
    p_dta_inicial VARCHAR, p_dta_final VARCHAR)
LANGUAGE plpgsql AS $$
BEGIN
    CALL pkg_sped_icms.contas_movto_ecf(p_cod_fcontribuinte, p_dta_inicial, p_dta_final, true);
END
$$;
