-- The staged items of received NF-e whose header discount equals its header freight, which
-- db/xml_import/771 could not tell apart, get the goods' gross value where their rows prove the
-- old form, as db/documents/906 does for the documents' items: each item with a discount other
-- than its freight, of the supplier's CST x00/x10, holds as the supplier's ICMS base its value
-- (with its insurance and other expenses), the value the import wrote as vProd - vDesc + vFrete.
WITH itens AS (
    SELECT d.cod_fcontribuinte, d.cod_festabelecimento, d.flg_docto_fiscal, d.cod_edocto_fiscal,
           d.cod_fparticipante, d.chv_escrita, d.vlr_merc_serv,
           d.vlr_desconto AS doc_desconto, d.vlr_frete AS doc_frete, i.vlr_item,
           i.vlr_desconto, i.vlr_frete,
           coalesce(i.vlr_desconto, 0) = coalesce(i.vlr_frete, 0) AS igual,
           right(lpad(i.cod_fcst_icms_dif, 3, '0'), 2) IN ('00', '10')
           AND i.vlr_base_calc_icms_dif = coalesce(i.vlr_item, 0) + coalesce(i.vlr_seguro, 0)
               + coalesce(i.vlr_outras_despesas, 0) AS antigo
      FROM tab_edocto_fiscal d
      JOIN tab_edocto_fiscal_item i
        ON i.cod_fcontribuinte = d.cod_fcontribuinte
       AND i.cod_festabelecimento = d.cod_festabelecimento
       AND i.flg_docto_fiscal = d.flg_docto_fiscal
       AND i.cod_edocto_fiscal = d.cod_edocto_fiscal
     WHERE d.cod_fsistema = 'VOLMERIK  '
       AND d.chv_nfe IS NOT NULL
       AND coalesce(d.vlr_desconto, 0) = coalesce(d.vlr_frete, 0)
       AND coalesce(d.vlr_desconto, 0) <> 0
), antigos AS (
    SELECT cod_fcontribuinte, cod_festabelecimento, flg_docto_fiscal, cod_edocto_fiscal
      FROM itens
     GROUP BY cod_fcontribuinte, cod_festabelecimento, flg_docto_fiscal, cod_edocto_fiscal,
              vlr_merc_serv, doc_desconto, doc_frete
    HAVING count(DISTINCT (cod_fparticipante, chv_escrita)) = 1
       AND sum(coalesce(vlr_desconto, 0)) = coalesce(doc_desconto, 0)
       AND sum(coalesce(vlr_frete, 0)) = coalesce(doc_frete, 0)
       AND sum(coalesce(vlr_item, 0)) = coalesce(vlr_merc_serv, 0)
       AND bool_or(NOT igual)
       AND bool_and(igual OR coalesce(antigo, false))
)
UPDATE tab_edocto_fiscal_item i
   SET vlr_item = coalesce(i.vlr_item, 0) + coalesce(i.vlr_desconto, 0)
                  - coalesce(i.vlr_frete, 0)
  FROM antigos a
 WHERE i.cod_fcontribuinte = a.cod_fcontribuinte
   AND i.cod_festabelecimento = a.cod_festabelecimento
   AND i.flg_docto_fiscal = a.flg_docto_fiscal
   AND i.cod_edocto_fiscal = a.cod_edocto_fiscal;
