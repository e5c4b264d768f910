-- The summaries over the analytic base may read every establishment of a taxpayer: its
-- documents of a period are reached by the taxpayer and the entry/exit date (the document
-- date when there is none) without the establishment in front.
CREATE INDEX ix_fdocto_fiscal_contrib_periodo ON tab_fdocto_fiscal (cod_fcontribuinte,
    (coalesce(dta_ent_sai_exec_serv, dta_docto_fiscal)));
CREATE INDEX ix_fdocto_ex_contrib_periodo ON tab_fdocto_ex (cod_fcontribuinte,
    (coalesce(dta_ent_sai_aquis_serv, dta_docto_ex)));
