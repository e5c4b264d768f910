-- Each item of a fiscal document keeps its abatement: the relieved ICMS (vICMSDeson) its NF-e
-- takes off the document's total (indDeduzDeson 1; a sale to the free-trade zone), which C100
-- VL_ABAT_NT adds up and which is no part of the item's accounting value. The header's
-- vlr_abatimento is the sum of its items'.
--
-- The NF-e stored before kept the relief (vlr_icmsdeson) but neither column: a document whose
-- value (vNF) is its goods less the discount, plus freight, insurance, other expenses, FCP-ST
-- and the ST and IPI its items charged, less all its items' reliefs, took every relief off its
-- total; its items and its header get them as their abatement. Any other document is left as it
-- is.
ALTER TABLE tab_fdocto_fiscal_item ADD COLUMN IF NOT EXISTS vlr_abatimento NUMERIC(17, 2);

WITH deduzidos AS (
    SELECT i.cod_fcontribuinte, i.cod_festabelecimento, i.flg_docto_fiscal, i.cod_fparticipante,
           i.cod_fsistema, i.chv_escrita, i.cod_fdocto_fiscal,
           sum(coalesce(i.vlr_icmsdeson, 0)) AS vlr_abatimento
      FROM tab_fdocto_fiscal_item i
      JOIN tab_fdocto_fiscal d
        ON d.cod_fcontribuinte = i.cod_fcontribuinte
       AND d.cod_festabelecimento = i.cod_festabelecimento
       AND d.flg_docto_fiscal = i.flg_docto_fiscal
       AND d.cod_fparticipante = i.cod_fparticipante
       AND d.cod_fsistema = i.cod_fsistema
       AND d.chv_escrita = i.chv_escrita
       AND d.cod_fdocto_fiscal = i.cod_fdocto_fiscal
     WHERE i.cod_fsistema = 'VOLMERIK  '
       AND d.chv_nfe IS NOT NULL
       AND coalesce(d.vlr_abatimento, 0) = 0
     GROUP BY i.cod_fcontribuinte, i.cod_festabelecimento, i.flg_docto_fiscal, i.cod_fparticipante,
              i.cod_fsistema, i.chv_escrita, i.cod_fdocto_fiscal, d.vlr_docto_fiscal,
              d.vlr_merc_serv, d.vlr_desconto, d.vlr_frete, d.vlr_seguro, d.vlr_outras_despesas,
              d.vlr_fcpst
    HAVING sum(coalesce(i.vlr_icmsdeson, 0)) <> 0
       AND coalesce(d.vlr_docto_fiscal, 0) + sum(coalesce(i.vlr_icmsdeson, 0))
           = coalesce(d.vlr_merc_serv, 0) - coalesce(d.vlr_desconto, 0) + coalesce(d.vlr_frete, 0)
             + coalesce(d.vlr_seguro, 0) + coalesce(d.vlr_outras_despesas, 0)
             + coalesce(d.vlr_fcpst, 0)
             + sum(coalesce(nullif(i.vlr_icms_st_dif, 0), i.vlr_icms_st, 0)
                   + coalesce(nullif(i.vlr_ipi_dif, 0), i.vlr_ipi, 0))
), itens AS (
    UPDATE tab_fdocto_fiscal_item i
       SET vlr_abatimento = i.vlr_icmsdeson
      FROM deduzidos a
     WHERE i.cod_fcontribuinte = a.cod_fcontribuinte
       AND i.cod_festabelecimento = a.cod_festabelecimento
       AND i.flg_docto_fiscal = a.flg_docto_fiscal
       AND i.cod_fparticipante = a.cod_fparticipante
       AND i.cod_fsistema = a.cod_fsistema
       AND i.chv_escrita = a.chv_escrita
       AND i.cod_fdocto_fiscal = a.cod_fdocto_fiscal
       AND coalesce(i.vlr_icmsdeson, 0) <> 0
)
UPDATE tab_fdocto_fiscal d
   SET vlr_abatimento = a.vlr_abatimento
  FROM deduzidos a
 WHERE d.cod_fcontribuinte = a.cod_fcontribuinte
   AND d.cod_festabelecimento = a.cod_festabelecimento
   AND d.flg_docto_fiscal = a.flg_docto_fiscal
   AND d.cod_fparticipante = a.cod_fparticipante
   AND d.cod_fsistema = a.cod_fsistema
   AND d.chv_escrita = a.chv_escrita
   AND d.cod_fdocto_fiscal = a.cod_fdocto_fiscal;
