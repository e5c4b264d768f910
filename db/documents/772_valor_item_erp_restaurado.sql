-- The items of the ERP file's documents get back the value db/documents/765 kept: an ERP
-- document is kept as its file gave it, whether it was loaded before or after the item value
-- became the goods' gross value. Only the values db/documents/770 changed differ from those
-- kept.
UPDATE tab_fdocto_fiscal_item i
   SET vlr_item = k.vlr_item
  FROM tab_fdocto_fiscal_item_erp_770 k
 WHERE i.cod_fcontribuinte = k.cod_fcontribuinte
   AND i.cod_festabelecimento = k.cod_festabelecimento
   AND i.flg_docto_fiscal = k.flg_docto_fiscal
   AND i.cod_fparticipante = k.cod_fparticipante
   AND i.cod_fsistema = k.cod_fsistema
   AND i.chv_escrita = k.chv_escrita
   AND i.cod_fdocto_fiscal = k.cod_fdocto_fiscal
   AND i.cod_fdocto_fiscal_item = k.cod_fdocto_fiscal_item
   AND i.vlr_item IS DISTINCT FROM k.vlr_item;

DROP TABLE tab_fdocto_fiscal_item_erp_770;
