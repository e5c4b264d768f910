-- The ICMS exempt ("Isentas ou não tributadas") and other ("Outras") parts of a goods item, one
-- rule for every path that stores one. The part of the accounting value outside the ICMS base
-- is exempt for a base reduction (CST x20, x70: the reduced part), an exemption or
-- non-taxation (x30, x40, x41); it is other for a suspension (x50), a deferral (x51), ST
-- charged before (x60), others (x90) and every Simples Nacional CSOSN. The ST, FCP-ST and IPI
-- the document charged are never exempt: the item's own are in their columns, those it does
-- not credit are other, with the accessory amounts outside the base.
--
-- icms_isentas_item(cst, contabil, base, tributos): the exempt part of an item of the situation
-- cst whose accounting value is contabil, of ICMS base base, whose value holds tributos of ST,
-- FCP-ST and IPI charged by the document.
-- icms_outras_item(contabil, base, isentas, proprios): what the value keeps beyond the base, the
-- exempt part and the item's own ST, FCP-ST and IPI (proprios), never below zero.
-- The program's statements call both (OutrasIcmsItem), and a later migration that changes
-- what an item's accounting value holds recomputes the stored columns with them.
CREATE OR REPLACE FUNCTION icms_isentas_item(cst varchar, contabil numeric, base numeric,
                                             tributos numeric)
RETURNS numeric LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN right(trim(coalesce(cst, '')), 2) IN ('20', '30', '40', '41', '70')
                     AND length(trim(coalesce(cst, ''))) >= 2
                THEN greatest(coalesce(contabil, 0) - coalesce(base, 0) - coalesce(tributos, 0), 0)
                ELSE 0 END
$$;

CREATE OR REPLACE FUNCTION icms_outras_item(contabil numeric, base numeric, isentas numeric,
                                            proprios numeric)
RETURNS numeric LANGUAGE sql IMMUTABLE AS $$
    SELECT greatest(coalesce(contabil, 0) - coalesce(base, 0) - coalesce(isentas, 0)
                    - coalesce(proprios, 0), 0)
$$;

-- An amount of the item's accounting value: its own when any item of its document carries one
-- (soma, the items' sum), else its share of the document's (documento) by its value, each share
-- the difference of the rounded running totals (ate, up to this item; total, of the document),
-- so that the shares add up to the document's amount.
CREATE OR REPLACE FUNCTION pg_temp.parte_item(proprio numeric, soma numeric, documento numeric,
                                   valor numeric, ate numeric, total numeric)
RETURNS numeric LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN soma <> 0 THEN coalesce(proprio, 0)
                WHEN coalesce(documento, 0) = 0 THEN 0
                ELSE coalesce(round(documento * ate / nullif(total, 0), 2)
                              - round(documento * (ate - coalesce(valor, 0)) / nullif(total, 0), 2), 0)
           END
$$;

-- The goods items stored before: the XML and EFD imports put a base reduction's reduced part
-- under other and CST 41/50 under exempt, the entry taxation CST 41/50/51 under other and a
-- CST 70 reduction nowhere; other expenses inside the base were also under other, and IPI not
-- credited, ST, insurance and the like outside the base in no column. Each takes the columns a
-- document stored now takes, from its accounting value net of its discount and abatement.
WITH contabil AS (
    SELECT i.cod_fcontribuinte, i.cod_festabelecimento, i.flg_docto_fiscal, i.cod_fparticipante, i.cod_fsistema, i.chv_escrita, i.cod_fdocto_fiscal, i.cod_fdocto_fiscal_item,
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
     WHERE d.flg_docto_fiscal IN ('2', '3')
    WINDOW doc AS (PARTITION BY i.cod_fcontribuinte, i.cod_festabelecimento, i.flg_docto_fiscal, i.cod_fparticipante, i.cod_fsistema, i.chv_escrita, i.cod_fdocto_fiscal),
           ate AS (doc ORDER BY i.cod_fdocto_fiscal_item
                   ROWS BETWEEN UNBOUNDED PRECEDING AND CURRENT ROW)
), partes AS (
    SELECT c.*, icms_isentas_item(i.cod_fcst_icms, c.vlr_contabil, i.vlr_base_calc_icms,
                                  coalesce(nullif(i.vlr_icms_st_dif, 0), i.vlr_icms_st, 0)
                                  + coalesce(i.vlr_fcpst, 0)
                                  + coalesce(nullif(i.vlr_ipi_dif, 0), i.vlr_ipi, 0)) AS isentos,
           coalesce(i.vlr_icms_st, 0) + coalesce(i.vlr_fcpst, 0) + coalesce(i.vlr_ipi, 0)
               AS proprios, i.vlr_base_calc_icms
      FROM contabil c
      JOIN tab_fdocto_fiscal_item i ON i.cod_fcontribuinte = c.cod_fcontribuinte AND i.cod_festabelecimento = c.cod_festabelecimento AND i.flg_docto_fiscal = c.flg_docto_fiscal AND i.cod_fparticipante = c.cod_fparticipante AND i.cod_fsistema = c.cod_fsistema AND i.chv_escrita = c.chv_escrita AND i.cod_fdocto_fiscal = c.cod_fdocto_fiscal AND i.cod_fdocto_fiscal_item = c.cod_fdocto_fiscal_item
), novas AS (
    SELECT p.*, icms_outras_item(p.vlr_contabil, p.vlr_base_calc_icms, p.isentos, p.proprios) AS outros
      FROM partes p
)
UPDATE tab_fdocto_fiscal_item i
   SET vlr_icms_isentos = r.isentos, vlr_icms_outros = r.outros
  FROM novas r
 WHERE i.cod_fcontribuinte = r.cod_fcontribuinte AND i.cod_festabelecimento = r.cod_festabelecimento AND i.flg_docto_fiscal = r.flg_docto_fiscal AND i.cod_fparticipante = r.cod_fparticipante AND i.cod_fsistema = r.cod_fsistema AND i.chv_escrita = r.chv_escrita AND i.cod_fdocto_fiscal = r.cod_fdocto_fiscal AND i.cod_fdocto_fiscal_item = r.cod_fdocto_fiscal_item
   AND (i.vlr_icms_isentos IS DISTINCT FROM r.isentos OR i.vlr_icms_outros IS DISTINCT FROM r.outros);
