-- The "Outras" ICMS column of a goods item (vlr_icms_outros) holds what its accounting value
-- keeps outside the ICMS base, the exempt part and the ST, FCP-ST and IPI of its own columns:
-- accessory amounts outside the base, and the ST, FCP-ST and IPI the document charged that the
-- item does not credit. Items stored before held other expenses inside the base there too
-- (counted twice), or left IPI not credited, ST, insurance and the like in no column. Each goods
-- item takes the amount a document stored now takes; an amount below zero (a base above the
-- item's value) is stored as zero.
WITH contabil AS (
    SELECT i.cod_fcontribuinte, i.cod_festabelecimento, i.flg_docto_fiscal, i.cod_fparticipante, i.cod_fsistema, i.chv_escrita, i.cod_fdocto_fiscal, i.cod_fdocto_fiscal_item,
           coalesce(i.vlr_item, 0)
           - CASE WHEN sum(coalesce(i.vlr_desconto, 0)) OVER doc <> 0 THEN coalesce(i.vlr_desconto, 0)
                 WHEN coalesce(d.vlr_desconto, 0) = 0 THEN 0
                 ELSE coalesce(round(coalesce(d.vlr_desconto, 0) * sum(coalesce(i.vlr_item, 0)) OVER ate
                                     / nullif(sum(coalesce(i.vlr_item, 0)) OVER doc, 0), 2)
                               - round(coalesce(d.vlr_desconto, 0) * (sum(coalesce(i.vlr_item, 0)) OVER ate
                                       - coalesce(i.vlr_item, 0))
                                       / nullif(sum(coalesce(i.vlr_item, 0)) OVER doc, 0), 2), 0)
            END
           + CASE WHEN sum(coalesce(i.vlr_frete, 0)) OVER doc <> 0 THEN coalesce(i.vlr_frete, 0)
                 WHEN coalesce(d.vlr_frete, 0) = 0 THEN 0
                 ELSE coalesce(round(coalesce(d.vlr_frete, 0) * sum(coalesce(i.vlr_item, 0)) OVER ate
                                     / nullif(sum(coalesce(i.vlr_item, 0)) OVER doc, 0), 2)
                               - round(coalesce(d.vlr_frete, 0) * (sum(coalesce(i.vlr_item, 0)) OVER ate
                                       - coalesce(i.vlr_item, 0))
                                       / nullif(sum(coalesce(i.vlr_item, 0)) OVER doc, 0), 2), 0)
            END
           + CASE WHEN sum(coalesce(i.vlr_seguro, 0)) OVER doc <> 0 THEN coalesce(i.vlr_seguro, 0)
                 WHEN coalesce(d.vlr_seguro, 0) = 0 THEN 0
                 ELSE coalesce(round(coalesce(d.vlr_seguro, 0) * sum(coalesce(i.vlr_item, 0)) OVER ate
                                     / nullif(sum(coalesce(i.vlr_item, 0)) OVER doc, 0), 2)
                               - round(coalesce(d.vlr_seguro, 0) * (sum(coalesce(i.vlr_item, 0)) OVER ate
                                       - coalesce(i.vlr_item, 0))
                                       / nullif(sum(coalesce(i.vlr_item, 0)) OVER doc, 0), 2), 0)
            END
           + CASE WHEN sum(coalesce(i.vlr_outras_despesas, 0)) OVER doc <> 0 THEN coalesce(i.vlr_outras_despesas, 0)
                 WHEN coalesce(d.vlr_outras_despesas, 0) = 0 THEN 0
                 ELSE coalesce(round(coalesce(d.vlr_outras_despesas, 0) * sum(coalesce(i.vlr_item, 0)) OVER ate
                                     / nullif(sum(coalesce(i.vlr_item, 0)) OVER doc, 0), 2)
                               - round(coalesce(d.vlr_outras_despesas, 0) * (sum(coalesce(i.vlr_item, 0)) OVER ate
                                       - coalesce(i.vlr_item, 0))
                                       / nullif(sum(coalesce(i.vlr_item, 0)) OVER doc, 0), 2), 0)
            END
           + CASE WHEN sum(coalesce(i.vlr_fcpst, 0)) OVER doc <> 0 THEN coalesce(i.vlr_fcpst, 0)
                 WHEN coalesce(d.vlr_fcpst, 0) = 0 THEN 0
                 ELSE coalesce(round(coalesce(d.vlr_fcpst, 0) * sum(coalesce(i.vlr_item, 0)) OVER ate
                                     / nullif(sum(coalesce(i.vlr_item, 0)) OVER doc, 0), 2)
                               - round(coalesce(d.vlr_fcpst, 0) * (sum(coalesce(i.vlr_item, 0)) OVER ate
                                       - coalesce(i.vlr_item, 0))
                                       / nullif(sum(coalesce(i.vlr_item, 0)) OVER doc, 0), 2), 0)
            END
           + coalesce(nullif(i.vlr_icms_st_dif, 0), i.vlr_icms_st, 0)
           + coalesce(nullif(i.vlr_ipi_dif, 0), i.vlr_ipi, 0) AS vlr_contabil
      FROM tab_fdocto_fiscal d
      JOIN tab_fdocto_fiscal_item i ON i.cod_fcontribuinte = d.cod_fcontribuinte AND i.cod_festabelecimento = d.cod_festabelecimento AND i.flg_docto_fiscal = d.flg_docto_fiscal AND i.cod_fparticipante = d.cod_fparticipante AND i.cod_fsistema = d.cod_fsistema AND i.chv_escrita = d.chv_escrita AND i.cod_fdocto_fiscal = d.cod_fdocto_fiscal
     WHERE d.flg_docto_fiscal IN ('2', '3')
    WINDOW doc AS (PARTITION BY i.cod_fcontribuinte, i.cod_festabelecimento, i.flg_docto_fiscal, i.cod_fparticipante, i.cod_fsistema, i.chv_escrita, i.cod_fdocto_fiscal),
           ate AS (doc ORDER BY i.cod_fdocto_fiscal_item
                   ROWS BETWEEN UNBOUNDED PRECEDING AND CURRENT ROW)
), resto AS (
    SELECT c.*, greatest(c.vlr_contabil - coalesce(i.vlr_base_calc_icms, 0)
                         - coalesce(i.vlr_icms_isentos, 0) - coalesce(i.vlr_icms_st, 0)
                         - coalesce(i.vlr_fcpst, 0) - coalesce(i.vlr_fcpstret, 0)
                         - coalesce(i.vlr_ipi, 0), 0) AS outros
      FROM contabil c
      JOIN tab_fdocto_fiscal_item i ON i.cod_fcontribuinte = c.cod_fcontribuinte AND i.cod_festabelecimento = c.cod_festabelecimento AND i.flg_docto_fiscal = c.flg_docto_fiscal AND i.cod_fparticipante = c.cod_fparticipante AND i.cod_fsistema = c.cod_fsistema AND i.chv_escrita = c.chv_escrita AND i.cod_fdocto_fiscal = c.cod_fdocto_fiscal AND i.cod_fdocto_fiscal_item = c.cod_fdocto_fiscal_item
)
UPDATE tab_fdocto_fiscal_item i
   SET vlr_icms_outros = r.outros
  FROM resto r
 WHERE i.cod_fcontribuinte = r.cod_fcontribuinte AND i.cod_festabelecimento = r.cod_festabelecimento AND i.flg_docto_fiscal = r.flg_docto_fiscal AND i.cod_fparticipante = r.cod_fparticipante AND i.cod_fsistema = r.cod_fsistema AND i.chv_escrita = r.chv_escrita AND i.cod_fdocto_fiscal = r.cod_fdocto_fiscal AND i.cod_fdocto_fiscal_item = r.cod_fdocto_fiscal_item
   AND i.vlr_icms_outros IS DISTINCT FROM r.outros;
