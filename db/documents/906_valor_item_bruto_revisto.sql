-- Two kinds of items left in the old form by db/documents/770 and 772 get the goods' gross value,
-- where the stored rows prove the old form.
--
-- NF-e imported from XML whose header discount equals its header freight: the old rule
-- (vProd - vDesc + vFrete) and the new one give the same sum, which 770 could not tell apart.
-- The items of such a document prove the old form where each item with a discount other than
-- its freight holds, in the columns the import wrote from the same value, the value less its
-- discount plus its freight: the exempt amount of CST x30/x40/x41/x50, the other amount of CST
-- x60/x90 and CSOSN 101/102/201/202/500/900, the other amount beyond the base of CST
-- x20/x51/x70, or the ICMS base (with the item's insurance and other expenses) of CST x00/x10;
-- a received document's own columns are the entry's taxation, so its supplier's base of CST
-- x00/x10 is read there. An item whose discount equals its freight is the same in both forms.
WITH itens AS (
    SELECT i.cod_fcontribuinte, i.cod_festabelecimento, i.flg_docto_fiscal, i.cod_fparticipante,
           i.cod_fsistema, i.chv_escrita, i.cod_fdocto_fiscal, i.vlr_item, i.vlr_desconto,
           i.vlr_frete, d.vlr_merc_serv, d.vlr_desconto AS doc_desconto,
           d.vlr_frete AS doc_frete,
           coalesce(i.vlr_desconto, 0) = coalesce(i.vlr_frete, 0) AS igual,
           CASE
               WHEN d.flg_emitente = '1' THEN
                   right(lpad(i.cod_fcst_icms_dif, 3, '0'), 2) IN ('00', '10')
                   AND i.vlr_base_calc_icms_dif = coalesce(i.vlr_item, 0)
                       + coalesce(i.vlr_seguro, 0) + coalesce(i.vlr_outras_despesas, 0)
               WHEN i.cod_fcst_icms IS NULL THEN
                   substr(i.cod_fcsosn, 2, 3) IN ('101', '102', '201', '202', '500', '900')
                   AND i.vlr_icms_outros = coalesce(i.vlr_item, 0)
               WHEN right(i.cod_fcst_icms, 2) IN ('30', '40', '41', '50') THEN
                   i.vlr_icms_isentos = coalesce(i.vlr_item, 0)
               WHEN right(i.cod_fcst_icms, 2) IN ('60', '90') THEN
                   i.vlr_icms_outros = coalesce(i.vlr_item, 0)
               WHEN right(i.cod_fcst_icms, 2) IN ('20', '51', '70') THEN
                   i.vlr_icms_outros = coalesce(i.vlr_item, 0)
                       - coalesce(i.vlr_base_calc_icms, 0)
               WHEN right(i.cod_fcst_icms, 2) IN ('00', '10') THEN
                   i.vlr_base_calc_icms = coalesce(i.vlr_item, 0)
                       + coalesce(i.vlr_seguro, 0) + coalesce(i.vlr_outras_despesas, 0)
               ELSE false
           END AS antigo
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
       AND coalesce(d.vlr_desconto, 0) = coalesce(d.vlr_frete, 0)
       AND coalesce(d.vlr_desconto, 0) <> 0
), antigos AS (
    SELECT cod_fcontribuinte, cod_festabelecimento, flg_docto_fiscal, cod_fparticipante,
           cod_fsistema, chv_escrita, cod_fdocto_fiscal
      FROM itens
     GROUP BY cod_fcontribuinte, cod_festabelecimento, flg_docto_fiscal, cod_fparticipante,
              cod_fsistema, chv_escrita, cod_fdocto_fiscal, vlr_merc_serv, doc_desconto,
              doc_frete
    HAVING sum(coalesce(vlr_desconto, 0)) = coalesce(doc_desconto, 0)
       AND sum(coalesce(vlr_frete, 0)) = coalesce(doc_frete, 0)
       AND sum(coalesce(vlr_item, 0)) = coalesce(vlr_merc_serv, 0)
       AND bool_or(NOT igual)
       AND bool_and(igual OR coalesce(antigo, false))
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

-- Documents of an EFD ICMS/IPI file still net of their discount (VL_ITEM - VL_DESC): 770 turned
-- them to the gross value, but 765 and 772 took back the value of every document of the source
-- "TARQUELO01" with a final-consumer flag, which the item window also sets, so an EFD document
-- with an item confirmed in that window went back to the old form. The ERP file's documents,
-- kept as the file gave them, are those with an export registration: the ERP load always stores
-- one (the file's or its "0"), and neither the EFD import nor the windows write it. The other
-- documents of that source whose items add up to the header's goods less its discount, by the
-- old rule of 770, get the gross value.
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
       AND nullif(trim(d.reg_exportacao), '') IS NULL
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
