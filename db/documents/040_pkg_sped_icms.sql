-- The SPED account filling of document items, called by the inconsistency viewer and by the
-- EFD schedule: each procedure takes the taxpayer and the range as texts "dd/mm/yyyy" and gives
-- the items of its document kind in the range the account of the accounting parameter of their
-- CFOP (the "null" variants only where the item has no account yet). Until the accounting
-- parameters exist no CFOP has one, so the procedures check their arguments and change nothing;
-- the accounting area replaces their bodies. They never commit: the caller's transaction holds.
CREATE SCHEMA IF NOT EXISTS pkg_sped_icms;

-- The range of the texts; a malformed date or an inverted range is refused.
CREATE OR REPLACE FUNCTION pkg_sped_icms.periodo(p_dta_inicial VARCHAR, p_dta_final VARCHAR)
RETURNS daterange LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    inicio DATE;
    fim DATE;
BEGIN
    IF p_dta_inicial !~ '^\d{2}/\d{2}/\d{4}$' OR p_dta_final !~ '^\d{2}/\d{2}/\d{4}$' THEN
        RAISE EXCEPTION 'Período inválido: % a %', p_dta_inicial, p_dta_final;
    END IF;
    inicio := to_date(p_dta_inicial, 'DD/MM/YYYY');
    fim := to_date(p_dta_final, 'DD/MM/YYYY');
    IF fim < inicio THEN
        RAISE EXCEPTION 'Período inválido: % a %', p_dta_inicial, p_dta_final;
    END IF;
    RETURN daterange(inicio, fim, '[]');
END
$$;

-- The arguments every procedure takes: a taxpayer and the range; refused as the range is.
CREATE OR REPLACE FUNCTION pkg_sped_icms.argumentos(p_cod_fcontribuinte VARCHAR,
    p_dta_inicial VARCHAR, p_dta_final VARCHAR)
RETURNS daterange LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
    IF coalesce(trim(p_cod_fcontribuinte), '') = '' THEN
        RAISE EXCEPTION 'Contribuinte não informado';
    END IF;
    RETURN pkg_sped_icms.periodo(p_dta_inicial, p_dta_final);
END
$$;

-- Accounts of the items of every document kind of the taxpayer in the range.
CREATE OR REPLACE PROCEDURE pkg_sped_icms.proc_integra_conta_contabil(p_cod_fcontribuinte VARCHAR,
    p_dta_inicial VARCHAR, p_dta_final VARCHAR)
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM pkg_sped_icms.argumentos(p_cod_fcontribuinte, p_dta_inicial, p_dta_final);
END
$$;

-- Accounts of the items of every document kind that have none, of the taxpayer in the range.
CREATE OR REPLACE PROCEDURE pkg_sped_icms.proc_null_conta_contabil(p_cod_fcontribuinte VARCHAR,
    p_dta_inicial VARCHAR, p_dta_final VARCHAR)
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM pkg_sped_icms.argumentos(p_cod_fcontribuinte, p_dta_inicial, p_dta_final);
END
$$;

-- Accounts of the invoice items of the taxpayer in the range.
CREATE OR REPLACE PROCEDURE pkg_sped_icms.proc_int_cta_cont_dcto_fisc(p_cod_fcontribuinte VARCHAR,
    p_dta_inicial VARCHAR, p_dta_final VARCHAR)
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM pkg_sped_icms.argumentos(p_cod_fcontribuinte, p_dta_inicial, p_dta_final);
END
$$;

-- Accounts of the invoice items that have none, of the taxpayer in the range.
CREATE OR REPLACE PROCEDURE pkg_sped_icms.proc_null_cta_cont_dcto_fisc(p_cod_fcontribuinte VARCHAR,
    p_dta_inicial VARCHAR, p_dta_final VARCHAR)
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM pkg_sped_icms.argumentos(p_cod_fcontribuinte, p_dta_inicial, p_dta_final);
END
$$;

-- Accounts of the other-document items of the taxpayer in the range.
CREATE OR REPLACE PROCEDURE pkg_sped_icms.proc_int_cta_cont_docto_ex(p_cod_fcontribuinte VARCHAR,
    p_dta_inicial VARCHAR, p_dta_final VARCHAR)
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM pkg_sped_icms.argumentos(p_cod_fcontribuinte, p_dta_inicial, p_dta_final);
END
$$;

-- Accounts of the other-document items that have none, of the taxpayer in the range.
CREATE OR REPLACE PROCEDURE pkg_sped_icms.proc_null_cta_cont_docto_ex(p_cod_fcontribuinte VARCHAR,
    p_dta_inicial VARCHAR, p_dta_final VARCHAR)
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM pkg_sped_icms.argumentos(p_cod_fcontribuinte, p_dta_inicial, p_dta_final);
END
$$;

-- Accounts of the ECF coupon items of the taxpayer in the range.
CREATE OR REPLACE PROCEDURE pkg_sped_icms.proc_int_cta_cont_movto_ecf(p_cod_fcontribuinte VARCHAR,
    p_dta_inicial VARCHAR, p_dta_final VARCHAR)
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM pkg_sped_icms.argumentos(p_cod_fcontribuinte, p_dta_inicial, p_dta_final);
END
$$;

-- Accounts of the ECF coupon items that have none, of the taxpayer in the range.
CREATE OR REPLACE PROCEDURE pkg_sped_icms.proc_null_cta_cont_movto_ecf(p_cod_fcontribuinte VARCHAR,
    p_dta_inicial VARCHAR, p_dta_final VARCHAR)
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM pkg_sped_icms.argumentos(p_cod_fcontribuinte, p_dta_inicial, p_dta_final);
END
$$;
