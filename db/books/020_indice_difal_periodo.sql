-- The DIFAL summary reads a month of a taxpayer's invoices by their entry/exit date, with or
-- without an establishment: reached by that key, a month costs the same however many months
-- are stored.
CREATE INDEX ix_fdocto_fiscal_contrib_ent_sai ON tab_fdocto_fiscal (cod_fcontribuinte,
    dta_ent_sai_exec_serv);
