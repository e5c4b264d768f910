-- Own NF-e imported from XML whose item's IPI group had neither IPITrib nor IPINT were given the
-- code their recipient books: "03" on an exit, "53" on an entry. The issuer's own operation takes
-- the other one: an own exit not taxed is "53", an own entry "03". A non-taxed code of the other
-- direction stands on no own document, so such an item is turned whichever way its code came.
UPDATE tab_fdocto_fiscal_item i
   SET cod_fcst_ipi = CASE WHEN d.flg_docto_fiscal = '3' THEN '53' ELSE '03' END,
       cod_fcst_ipi_dif = CASE
           WHEN i.cod_fcst_ipi_dif = i.cod_fcst_ipi
               THEN CASE WHEN d.flg_docto_fiscal = '3' THEN '53' ELSE '03' END
           ELSE i.cod_fcst_ipi_dif
       END
  FROM tab_fdocto_fiscal d
 WHERE d.cod_fcontribuinte = i.cod_fcontribuinte
   AND d.cod_festabelecimento = i.cod_festabelecimento
   AND d.flg_docto_fiscal = i.flg_docto_fiscal
   AND d.cod_fparticipante = i.cod_fparticipante
   AND d.cod_fsistema = i.cod_fsistema
   AND d.chv_escrita = i.chv_escrita
   AND d.cod_fdocto_fiscal = i.cod_fdocto_fiscal
   AND d.flg_emitente = '0'
   AND d.cod_fsistema = 'VOLMERIK  '
   AND ((d.flg_docto_fiscal = '3' AND i.cod_fcst_ipi = '03')
        OR (d.flg_docto_fiscal = '2' AND i.cod_fcst_ipi = '53'));
