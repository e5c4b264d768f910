-- The items of the documents the ERP file loaded, as the file gave them, kept before
-- db/documents/770 turns item values to the gross value: 770 tells the EFD ICMS/IPI import's
-- documents by their source system, which the ERP file's documents share by default, and so
-- also turns an ERP document whose items came net of their discount. The ERP file's documents
-- are told by what the load always stores (the file's value or its default "N") and the EFD
-- import never does: the final-consumer flag of the document (flg_consumidor_final).
-- db/documents/772 gives these items their value back and drops the table.
--
-- Numbered before 770 so that a database that has not applied 770 yet keeps the values 770
-- would change; on a database that applied 770 before this file existed the values kept are
-- those 770 left, and 772 changes nothing there.
CREATE TABLE tab_fdocto_fiscal_item_erp_770 AS
SELECT i.cod_fcontribuinte, i.cod_festabelecimento, i.flg_docto_fiscal, i.cod_fparticipante,
       i.cod_fsistema, i.chv_escrita, i.cod_fdocto_fiscal, i.cod_fdocto_fiscal_item, i.vlr_item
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
   AND d.flg_consumidor_final IS NOT NULL;
