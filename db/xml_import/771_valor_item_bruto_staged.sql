-- The staged items of received NF-e: vlr_item becomes the goods' gross value where the staged
-- document shows, beyond doubt, that it was stored as the XML import stored it before
-- (vProd - vDesc + vFrete), as db/documents/770 does for the documents' items.
WITH antigos AS (
    SELECT d.cod_fcontribuinte, d.cod_festabelecimento, d.flg_docto_fiscal, d.cod_edocto_fiscal
      FROM tab_edocto_fiscal d
      JOIN tab_edocto_fiscal_item i
        ON i.cod_fcontribuinte = d.cod_fcontribuinte
       AND i.cod_festabelecimento = d.cod_festabelecimento
       AND i.flg_docto_fiscal = d.flg_docto_fiscal
       AND i.cod_edocto_fiscal = d.cod_edocto_fiscal
     WHERE d.cod_fsistema = 'VOLMERIK  '
       AND d.chv_nfe IS NOT NULL
     GROUP BY d.cod_fcontribuinte, d.cod_festabelecimento, d.flg_docto_fiscal,
              d.cod_edocto_fiscal, d.vlr_merc_serv, d.vlr_desconto, d.vlr_frete
    HAVING count(DISTINCT (d.cod_fparticipante, d.chv_escrita)) = 1
       AND sum(coalesce(i.vlr_desconto, 0)) = coalesce(d.vlr_desconto, 0)
       AND sum(coalesce(i.vlr_frete, 0)) = coalesce(d.vlr_frete, 0)
       AND coalesce(d.vlr_desconto, 0) <> coalesce(d.vlr_frete, 0)
       AND sum(coalesce(i.vlr_item, 0)) = coalesce(d.vlr_merc_serv, 0)
               - coalesce(d.vlr_desconto, 0) + coalesce(d.vlr_frete, 0)
)
UPDATE tab_edocto_fiscal_item i
   SET vlr_item = coalesce(i.vlr_item, 0) + coalesce(i.vlr_desconto, 0)
                  - coalesce(i.vlr_frete, 0)
  FROM antigos a
 WHERE i.cod_fcontribuinte = a.cod_fcontribuinte
   AND i.cod_festabelecimento = a.cod_festabelecimento
   AND i.flg_docto_fiscal = a.flg_docto_fiscal
   AND i.cod_edocto_fiscal = a.cod_edocto_fiscal;
