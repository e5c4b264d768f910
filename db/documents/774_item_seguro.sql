-- Each item of a fiscal document keeps its own insurance (vSeg of the NF-e item), as it keeps
-- its freight, other expenses and FCP-ST, so that the analytical rows of a document sum what
-- each item carries. Documents stored before hold the insurance in the header only: their
-- items keep the column empty, except where the document has one item, whose insurance is then
-- the whole of the header's.
ALTER TABLE tab_fdocto_fiscal_item ADD COLUMN vlr_seguro NUMERIC(17, 2);

WITH unicos AS (
    SELECT i.cod_fcontribuinte, i.cod_festabelecimento, i.flg_docto_fiscal, i.cod_fparticipante,
           i.cod_fsistema, i.chv_escrita, i.cod_fdocto_fiscal
      FROM tab_fdocto_fiscal_item i
     GROUP BY i.cod_fcontribuinte, i.cod_festabelecimento, i.flg_docto_fiscal,
              i.cod_fparticipante, i.cod_fsistema, i.chv_escrita, i.cod_fdocto_fiscal
    HAVING count(*) = 1
)
UPDATE tab_fdocto_fiscal_item i
   SET vlr_seguro = d.vlr_seguro
  FROM unicos u, tab_fdocto_fiscal d
 WHERE i.cod_fcontribuinte = u.cod_fcontribuinte
   AND i.cod_festabelecimento = u.cod_festabelecimento
   AND i.flg_docto_fiscal = u.flg_docto_fiscal
   AND i.cod_fparticipante = u.cod_fparticipante
   AND i.cod_fsistema = u.cod_fsistema
   AND i.chv_escrita = u.chv_escrita
   AND i.cod_fdocto_fiscal = u.cod_fdocto_fiscal
   AND d.cod_fcontribuinte = i.cod_fcontribuinte
   AND d.cod_festabelecimento = i.cod_festabelecimento
   AND d.flg_docto_fiscal = i.flg_docto_fiscal
   AND d.cod_fparticipante = i.cod_fparticipante
   AND d.cod_fsistema = i.cod_fsistema
   AND d.chv_escrita = i.chv_escrita
   AND d.cod_fdocto_fiscal = i.cod_fdocto_fiscal
   AND coalesce(d.vlr_seguro, 0) <> 0;
