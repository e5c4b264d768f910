-- An item's vlr_item is the goods' gross value (quantity times unit price); its discount,
-- freight and other expenses stand in their own columns. The NF-e XML imports stored the value
-- net of the discount with the freight in, and the EFD ICMS/IPI import stored it net of the
-- discount. Their rows are turned to the gross value where the document shows, beyond doubt,
-- that it was stored the old way: its items' values, discounts and freights add up to the
-- header's goods value, discount and freight by the old rule, and not by the new one. A
-- document edited since, or whose items do not add up to its header, is left as it is. The
-- staged items of received NF-e follow in db/xml_import/771.

-- NF-e imported from XML (own issue, and received documents integrated): old value
-- vProd - vDesc + vFrete.
WITH antigos AS (
    SELECT i.cod_fcontribuinte, i.cod_festabelecimento, i.flg_docto_fiscal, i.cod_fparticipante,
           i.cod_fsistema, i.chv_escrita, i.cod_fdocto_fiscal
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
     GROUP BY i.cod_fcontribuinte, i.cod_festabelecimento, i.flg_docto_fiscal,
              i.cod_fparticipante, i.cod_fsistema, i.chv_escrita, i.cod_fdocto_fiscal,
              d.vlr_merc_serv, d.vlr_desconto, d.vlr_frete
    HAVING sum(coalesce(i.vlr_desconto, 0)) = coalesce(d.vlr_desconto, 0)
       AND sum(coalesce(i.vlr_frete, 0)) = coalesce(d.vlr_frete, 0)
       AND coalesce(d.vlr_desconto, 0) <> coalesce(d.vlr_frete, 0)
       AND sum(coalesce(i.vlr_item, 0)) = coalesce(d.vlr_merc_serv, 0)
               - coalesce(d.vlr_desconto, 0) + coalesce(d.vlr_frete, 0)
)
UPDATE tab_fdocto_fiscal_item i
   SET vlr_item = coalesce(i.vlr_item, 0) + coalesce(i.vlr_desconto, 0)
                  - coalesce(i.vlr_frete, 0)
  FROM antigos a
 WHERE i.cod_fcontribuinte = a.cod_fcontribuinte
   AND i.cod_festabelecimento = a.cod_festabelecimento
   AND i.flg_docto_fiscal = a.flg_docto_fiscal
   AND i.cod_fparticipante = a.cod_fparticipante
   AND i.cod_fsistema = a.cod_fsistema
   AND i.chv_escrita = a.chv_escrita
   AND i.cod_fdocto_fiscal = a.cod_fdocto_fiscal;

-- Documents of an EFD ICMS/IPI file: old value VL_ITEM - VL_DESC; the file's items carry no
-- freight.
WITH antigos AS (
    SELECT i.cod_fcontribuinte, i.cod_festabelecimento, i.flg_docto_fiscal, i.cod_fparticipante,
           i.cod_fsistema, i.chv_escrita, i.cod_fdocto_fiscal
      FROM tab_fdocto_fiscal_item i
      JOIN tab_fdocto_fiscal d
        ON d.cod_fcontribuinte = i.cod_fcontribuinte
       AND d.cod_festabelecimento = i.cod_festabelecimento
       AND d.flg_docto_fiscal = i.flg_docto_fiscal
       AND d.cod_fparticipante = i.cod_fparticipante
       AND d.cod_fsistema = i.cod_fsistema
       AND d.chv_escrita = i.chv_escrita
       AND d.cod_fdocto_fiscal = i.cod_fdocto_fiscal
     WHERE i.cod_fsistema = 'TARQUELO01'
     GROUP BY i.cod_fcontribuinte, i.cod_festabelecimento, i.flg_docto_fiscal,
              i.cod_fparticipante, i.cod_fsistema, i.chv_escrita, i.cod_fdocto_fiscal,
              d.vlr_merc_serv, d.vlr_desconto
    HAVING coalesce(d.vlr_desconto, 0) <> 0
       AND sum(coalesce(i.vlr_frete, 0)) = 0
       AND sum(coalesce(i.vlr_desconto, 0)) = coalesce(d.vlr_desconto, 0)
       AND sum(coalesce(i.vlr_item, 0)) = coalesce(d.vlr_merc_serv, 0)
               - coalesce(d.vlr_desconto, 0)
)
UPDATE tab_fdocto_fiscal_item i
   SET vlr_item = coalesce(i.vlr_item, 0) + coalesce(i.vlr_desconto, 0)
  FROM antigos a
 WHERE i.cod_fcontribuinte = a.cod_fcontribuinte
   AND i.cod_festabelecimento = a.cod_festabelecimento
   AND i.flg_docto_fiscal = a.flg_docto_fiscal
   AND i.cod_fparticipante = a.cod_fparticipante
   AND i.cod_fsistema = a.cod_fsistema
   AND i.chv_escrita = a.chv_escrita
   AND i.cod_fdocto_fiscal = a.cod_fdocto_fiscal;
