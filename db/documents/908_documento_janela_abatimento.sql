-- A goods document keyed in the window is totalled net of the abatement typed on its header (the
-- items' accounting values, C190 and the books take it off). A document keyed before kept the
-- abatement inside its value: where its stored value is, to the cent, what the window totalled
-- then (the items' goods less their discount, plus freight and other expenses, the items' or
-- else the header's, the header's insurance, the ST, IPI and FCP-ST charged), it becomes that
-- value less the abatement. A document whose value was changed otherwise is left as it is.
WITH antigos AS (
    SELECT d.cod_fcontribuinte, d.cod_festabelecimento, d.flg_docto_fiscal, d.cod_fparticipante,
           d.cod_fsistema, d.chv_escrita, d.cod_fdocto_fiscal
      FROM tab_fdocto_fiscal d
      JOIN tab_fdocto_fiscal_item i
        ON i.cod_fcontribuinte = d.cod_fcontribuinte
       AND i.cod_festabelecimento = d.cod_festabelecimento
       AND i.flg_docto_fiscal = d.flg_docto_fiscal
       AND i.cod_fparticipante = d.cod_fparticipante
       AND i.cod_fsistema = d.cod_fsistema
       AND i.chv_escrita = d.chv_escrita
       AND i.cod_fdocto_fiscal = d.cod_fdocto_fiscal
     WHERE d.cod_fsistema = 'LEDRAVON01'
       AND d.flg_docto_fiscal IN ('2', '3')
       AND coalesce(d.vlr_abatimento, 0) <> 0
       AND coalesce(i.cod_ftipo_ativ_item, 0) <> 9
     GROUP BY d.cod_fcontribuinte, d.cod_festabelecimento, d.flg_docto_fiscal,
              d.cod_fparticipante, d.cod_fsistema, d.chv_escrita, d.cod_fdocto_fiscal,
              d.vlr_docto_fiscal, d.vlr_frete, d.vlr_seguro, d.vlr_outras_despesas
    HAVING sum(coalesce(i.vlr_abatimento, 0)) = 0
       AND coalesce(d.vlr_docto_fiscal, 0)
           = sum(coalesce(i.vlr_item, 0) - coalesce(i.vlr_desconto, 0))
             + CASE WHEN sum(coalesce(i.vlr_frete, 0)) <> 0 THEN sum(coalesce(i.vlr_frete, 0))
                    ELSE coalesce(d.vlr_frete, 0) END
             + coalesce(d.vlr_seguro, 0)
             + CASE WHEN sum(coalesce(i.vlr_outras_despesas, 0)) <> 0
                    THEN sum(coalesce(i.vlr_outras_despesas, 0))
                    ELSE coalesce(d.vlr_outras_despesas, 0) END
             + sum(coalesce(nullif(i.vlr_ipi_dif, 0), i.vlr_ipi, 0)
                   + coalesce(nullif(i.vlr_icms_st_dif, 0), i.vlr_icms_st, 0)
                   + coalesce(i.vlr_fcpst, 0))
)
UPDATE tab_fdocto_fiscal d
   SET vlr_docto_fiscal = d.vlr_docto_fiscal - d.vlr_abatimento
  FROM antigos a
 WHERE d.cod_fcontribuinte = a.cod_fcontribuinte
   AND d.cod_festabelecimento = a.cod_festabelecimento
   AND d.flg_docto_fiscal = a.flg_docto_fiscal
   AND d.cod_fparticipante = a.cod_fparticipante
   AND d.cod_fsistema = a.cod_fsistema
   AND d.chv_escrita = a.chv_escrita
   AND d.cod_fdocto_fiscal = a.cod_fdocto_fiscal;
