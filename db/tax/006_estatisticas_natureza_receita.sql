-- The revenue-nature map groups a period's goods-exit items and coupon items by taxpayer, CST,
-- nature, NCM, EX, activity type and product. A product carries one NCM, EX and activity type
-- and mostly one CST, so the groups are about as many as the products sold; the planner,
-- multiplying the columns' distinct counts, expects far more (more the more months are
-- stored) and sorts on disk instead of hashing. The combined distinct counts set it right.
CREATE STATISTICS st_fdocto_fiscal_item_natrec (ndistinct) ON cod_fcontribuinte, cod_fcst_pis,
    cod_fnat_rec_pis, cod_fncm, cod_ftipi, cod_ftipo_ativ_item, cod_fproduto
    FROM tab_fdocto_fiscal_item;
CREATE STATISTICS st_fmovto_ecf_natrec (ndistinct) ON cod_fcontribuinte, cod_fcst_pis,
    cod_fnat_rec, cod_fncm, cod_ftipi, cod_ftipo_ativ_item, cod_fproduto
    FROM tab_fmovto_ecf;
