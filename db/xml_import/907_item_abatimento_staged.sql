-- The staged items of received NF-e keep their abatement (the relieved ICMS the NF-e takes off
-- its total), as db/documents/905 does for the documents' items, and pass it on when booked.
-- A staged document stored before whose value (vNF) is its goods less the discount, plus
-- freight, insurance, other expenses, FCP-ST, ST and IPI, less all its items' reliefs, took
-- every relief off its total: its items and its header get them as their abatement.
ALTER TABLE tab_edocto_fiscal_item ADD COLUMN IF NOT EXISTS vlr_abatimento NUMERIC(17, 2);

WITH deduzidos AS (
    SELECT d.cod_fcontribuinte, d.cod_festabelecimento, d.flg_docto_fiscal, d.cod_edocto_fiscal,
           sum(coalesce(i.vlr_icmsdeson, 0)) AS vlr_abatimento
      FROM tab_edocto_fiscal d
      JOIN tab_edocto_fiscal_item i
        ON i.cod_fcontribuinte = d.cod_fcontribuinte
       AND i.cod_festabelecimento = d.cod_festabelecimento
       AND i.flg_docto_fiscal = d.flg_docto_fiscal
       AND i.cod_edocto_fiscal = d.cod_edocto_fiscal
     WHERE d.cod_fsistema = 'VOLMERIK  '
       AND d.chv_nfe IS NOT NULL
       AND coalesce(d.vlr_abatimento, 0) = 0
     GROUP BY d.cod_fcontribuinte, d.cod_festabelecimento, d.flg_docto_fiscal,
              d.cod_edocto_fiscal, d.vlr_docto_fiscal, d.vlr_merc_serv, d.vlr_desconto,
              d.vlr_frete, d.vlr_seguro, d.vlr_outras_despesas, d.vlr_fcpst, d.vlr_icms_st_dif,
              d.vlr_ipi_dif
    HAVING count(DISTINCT (d.cod_fparticipante, d.chv_escrita)) = 1
       AND sum(coalesce(i.vlr_icmsdeson, 0)) <> 0
       AND coalesce(d.vlr_docto_fiscal, 0) + sum(coalesce(i.vlr_icmsdeson, 0))
           = coalesce(d.vlr_merc_serv, 0) - coalesce(d.vlr_desconto, 0)
             + coalesce(d.vlr_frete, 0) + coalesce(d.vlr_seguro, 0)
             + coalesce(d.vlr_outras_despesas, 0) + coalesce(d.vlr_fcpst, 0)
             + coalesce(d.vlr_icms_st_dif, 0) + coalesce(d.vlr_ipi_dif, 0)
), itens AS (
    UPDATE tab_edocto_fiscal_item i
       SET vlr_abatimento = i.vlr_icmsdeson
      FROM deduzidos a
     WHERE i.cod_fcontribuinte = a.cod_fcontribuinte
       AND i.cod_festabelecimento = a.cod_festabelecimento
       AND i.flg_docto_fiscal = a.flg_docto_fiscal
       AND i.cod_edocto_fiscal = a.cod_edocto_fiscal
       AND coalesce(i.vlr_icmsdeson, 0) <> 0
)
UPDATE tab_edocto_fiscal d
   SET vlr_abatimento = a.vlr_abatimento
  FROM deduzidos a
 WHERE d.cod_fcontribuinte = a.cod_fcontribuinte
   AND d.cod_festabelecimento = a.cod_festabelecimento
   AND d.flg_docto_fiscal = a.flg_docto_fiscal
   AND d.cod_edocto_fiscal = a.cod_edocto_fiscal;
