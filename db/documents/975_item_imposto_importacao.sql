-- Each goods item keeps its import duty (vII of an import NF-e): part of its accounting value,
-- as the NF-e's vNF holds it, so that the books, C190, E510, GIA, SINTEGRA and the accounting
-- export give the document's value. The own NF-e import stores each item's vII, or its share of
-- the document's when the NF-e gives it for the document only.
ALTER TABLE tab_fdocto_fiscal_item ADD COLUMN IF NOT EXISTS vlr_ii NUMERIC(17, 2);

-- An amount of the item's accounting value: its own when any item of its document carries one
-- (soma, the items' sum), else its share of the document's (documento) by its value, each share
-- the difference of the rounded running totals (ate, up to this item; total, of the document).
CREATE OR REPLACE FUNCTION pg_temp.parte_item(proprio numeric, soma numeric, documento numeric,
                                   valor numeric, ate numeric, total numeric)
RETURNS numeric LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN soma <> 0 THEN coalesce(proprio, 0)
                WHEN coalesce(documento, 0) = 0 THEN 0
                ELSE coalesce(round(documento * ate / nullif(total, 0), 2)
                              - round(documento * (ate - coalesce(valor, 0)) / nullif(total, 0), 2), 0)
           END
$$;

-- The own import NF-e stored before kept the duty nowhere: their value (vNF) exceeds the sum of
-- their items' accounting values by it. Such a document (an NF-e the taxpayer issued, every item
-- an import entry, CFOP 3xxx, none with a duty; its value above its items' by a positive
-- amount) shares the difference among its items by their value in item order, each share the
-- difference of the rounded running totals; its items' exempt and other parts are then worked
-- out again from the new value, by the functions every writer uses. An NF-e that gave the duty
-- per item gets the same total, shared by value instead of as its items gave it.
WITH contabil AS (
    SELECT i.cod_fcontribuinte, i.cod_festabelecimento, i.flg_docto_fiscal, i.cod_fparticipante, i.cod_fsistema, i.chv_escrita, i.cod_fdocto_fiscal, i.cod_fdocto_fiscal_item,
           d.vlr_docto_fiscal, i.cod_fcfop, i.vlr_ii AS ii, coalesce(i.vlr_item, 0) AS vi,
           sum(coalesce(i.vlr_item, 0)) OVER ate AS ate, sum(coalesce(i.vlr_item, 0)) OVER doc AS total,
           coalesce(i.vlr_item, 0)
           - pg_temp.parte_item(i.vlr_desconto, sum(coalesce(i.vlr_desconto, 0)) OVER doc, d.vlr_desconto, i.vlr_item,
                                sum(coalesce(i.vlr_item, 0)) OVER ate, sum(coalesce(i.vlr_item, 0)) OVER doc)
           - pg_temp.parte_item(i.vlr_abatimento, sum(coalesce(i.vlr_abatimento, 0)) OVER doc, d.vlr_abatimento, i.vlr_item,
                                sum(coalesce(i.vlr_item, 0)) OVER ate, sum(coalesce(i.vlr_item, 0)) OVER doc)
           + pg_temp.parte_item(i.vlr_frete, sum(coalesce(i.vlr_frete, 0)) OVER doc, d.vlr_frete, i.vlr_item,
                                sum(coalesce(i.vlr_item, 0)) OVER ate, sum(coalesce(i.vlr_item, 0)) OVER doc)
           + pg_temp.parte_item(i.vlr_seguro, sum(coalesce(i.vlr_seguro, 0)) OVER doc, d.vlr_seguro, i.vlr_item,
                                sum(coalesce(i.vlr_item, 0)) OVER ate, sum(coalesce(i.vlr_item, 0)) OVER doc)
           + pg_temp.parte_item(i.vlr_outras_despesas, sum(coalesce(i.vlr_outras_despesas, 0)) OVER doc, d.vlr_outras_despesas, i.vlr_item,
                                sum(coalesce(i.vlr_item, 0)) OVER ate, sum(coalesce(i.vlr_item, 0)) OVER doc)
           + pg_temp.parte_item(i.vlr_fcpst, sum(coalesce(i.vlr_fcpst, 0)) OVER doc, d.vlr_fcpst, i.vlr_item,
                                sum(coalesce(i.vlr_item, 0)) OVER ate, sum(coalesce(i.vlr_item, 0)) OVER doc)
           + coalesce(nullif(i.vlr_icms_st_dif, 0), i.vlr_icms_st, 0)
           + coalesce(nullif(i.vlr_ipi_dif, 0), i.vlr_ipi, 0) AS vlr_contabil
      FROM tab_fdocto_fiscal d
      JOIN tab_fdocto_fiscal_item i ON i.cod_fcontribuinte = d.cod_fcontribuinte AND i.cod_festabelecimento = d.cod_festabelecimento AND i.flg_docto_fiscal = d.flg_docto_fiscal AND i.cod_fparticipante = d.cod_fparticipante AND i.cod_fsistema = d.cod_fsistema AND i.chv_escrita = d.chv_escrita AND i.cod_fdocto_fiscal = d.cod_fdocto_fiscal
     WHERE d.cod_fsistema = 'VOLMERIK  '
       AND d.flg_emitente = '0'
       AND d.flg_docto_fiscal = '2'
       AND d.chv_nfe IS NOT NULL
       AND d.cod_fsituacao NOT IN ('02', '03', '04', '05')
    WINDOW doc AS (PARTITION BY i.cod_fcontribuinte, i.cod_festabelecimento, i.flg_docto_fiscal, i.cod_fparticipante, i.cod_fsistema, i.chv_escrita, i.cod_fdocto_fiscal),
           ate AS (doc ORDER BY i.cod_fdocto_fiscal_item
                   ROWS BETWEEN UNBOUNDED PRECEDING AND CURRENT ROW)
), documentos AS (
    SELECT c.*, c.vlr_docto_fiscal - sum(c.vlr_contabil) OVER doc AS falta,
           bool_and(c.cod_fcfop BETWEEN 3000 AND 3999 AND coalesce(c.ii, 0) = 0) OVER doc
               AS importacao
      FROM contabil c
    WINDOW doc AS (PARTITION BY c.cod_fcontribuinte, c.cod_festabelecimento, c.flg_docto_fiscal, c.cod_fparticipante, c.cod_fsistema, c.chv_escrita, c.cod_fdocto_fiscal)
), importados AS (
    SELECT d.cod_fcontribuinte, d.cod_festabelecimento, d.flg_docto_fiscal, d.cod_fparticipante, d.cod_fsistema, d.chv_escrita, d.cod_fdocto_fiscal, d.cod_fdocto_fiscal_item,
           coalesce(round(d.falta * d.ate / nullif(d.total, 0), 2)
                    - round(d.falta * (d.ate - d.vi) / nullif(d.total, 0), 2), 0) AS vlr_ii,
           d.vlr_contabil
      FROM documentos d
     WHERE d.importacao
       AND d.falta > 0
       AND d.total > 0
), partes AS (
    SELECT r.*, icms_isentas_item(i.cod_fcst_icms, r.vlr_contabil + r.vlr_ii, i.vlr_base_calc_icms,
                                  coalesce(nullif(i.vlr_icms_st_dif, 0), i.vlr_icms_st, 0)
                                  + coalesce(i.vlr_fcpst, 0)
                                  + coalesce(nullif(i.vlr_ipi_dif, 0), i.vlr_ipi, 0)) AS isentos,
           coalesce(i.vlr_icms_st, 0) + coalesce(i.vlr_fcpst, 0) + coalesce(i.vlr_ipi, 0)
               AS proprios, i.vlr_base_calc_icms
      FROM importados r
      JOIN tab_fdocto_fiscal_item i ON i.cod_fcontribuinte = r.cod_fcontribuinte AND i.cod_festabelecimento = r.cod_festabelecimento AND i.flg_docto_fiscal = r.flg_docto_fiscal AND i.cod_fparticipante = r.cod_fparticipante AND i.cod_fsistema = r.cod_fsistema AND i.chv_escrita = r.chv_escrita AND i.cod_fdocto_fiscal = r.cod_fdocto_fiscal AND i.cod_fdocto_fiscal_item = r.cod_fdocto_fiscal_item
), novas AS (
    SELECT p.*, icms_outras_item(p.vlr_contabil + p.vlr_ii, p.vlr_base_calc_icms, p.isentos, p.proprios) AS outros
      FROM partes p
)
UPDATE tab_fdocto_fiscal_item i
   SET vlr_ii = r.vlr_ii, vlr_icms_isentos = r.isentos, vlr_icms_outros = r.outros
  FROM novas r
 WHERE i.cod_fcontribuinte = r.cod_fcontribuinte AND i.cod_festabelecimento = r.cod_festabelecimento AND i.flg_docto_fiscal = r.flg_docto_fiscal AND i.cod_fparticipante = r.cod_fparticipante AND i.cod_fsistema = r.cod_fsistema AND i.chv_escrita = r.chv_escrita AND i.cod_fdocto_fiscal = r.cod_fdocto_fiscal AND i.cod_fdocto_fiscal_item = r.cod_fdocto_fiscal_item;
