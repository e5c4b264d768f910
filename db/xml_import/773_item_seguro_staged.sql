-- The staged items of received NF-e keep their own insurance too (db/documents/772), carried
-- to the document's items when the staged document is booked. A staged document stored before
-- with one item gives it the header's insurance.
ALTER TABLE tab_edocto_fiscal_item ADD COLUMN vlr_seguro NUMERIC(17, 2);

WITH unicos AS (
    SELECT i.cod_fcontribuinte, i.cod_festabelecimento, i.flg_docto_fiscal, i.cod_edocto_fiscal
      FROM tab_edocto_fiscal_item i
     GROUP BY i.cod_fcontribuinte, i.cod_festabelecimento, i.flg_docto_fiscal,
              i.cod_edocto_fiscal
    HAVING count(*) = 1
)
UPDATE tab_edocto_fiscal_item i
   SET vlr_seguro = d.vlr_seguro
  FROM unicos u, tab_edocto_fiscal d
 WHERE i.cod_fcontribuinte = u.cod_fcontribuinte
   AND i.cod_festabelecimento = u.cod_festabelecimento
   AND i.flg_docto_fiscal = u.flg_docto_fiscal
   AND i.cod_edocto_fiscal = u.cod_edocto_fiscal
   AND d.cod_fcontribuinte = i.cod_fcontribuinte
   AND d.cod_festabelecimento = i.cod_festabelecimento
   AND d.flg_docto_fiscal = i.flg_docto_fiscal
   AND d.cod_edocto_fiscal = i.cod_edocto_fiscal
   AND d.cod_fsistema = i.cod_fsistema
   AND d.cod_fparticipante = i.cod_fparticipante
   AND d.chv_escrita = i.chv_escrita
   AND coalesce(d.vlr_seguro, 0) <> 0;
