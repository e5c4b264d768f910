-- The PIS/COFINS apuration reads a taxpayer's documents of one month by entry date (purchases)
-- and by issue date (sales), taking only their bookkeeping keys to reach the items.
CREATE INDEX ix_fdocto_fiscal_contrib_entrada ON tab_fdocto_fiscal (cod_fcontribuinte,
    (coalesce(dta_ent_sai_exec_serv, dta_docto_fiscal))) INCLUDE (chv_escrita);
CREATE INDEX ix_fdocto_fiscal_contrib_emissao ON tab_fdocto_fiscal (cod_fcontribuinte,
    dta_docto_fiscal) INCLUDE (chv_escrita);
