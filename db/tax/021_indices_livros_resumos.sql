-- The books and summaries read one period of an establishment's documents by their entry/exit
-- date (the document date when there is none), the IPI lines by the entry/exit date alone:
-- reached by those keys, a month costs the same however many months are stored.
CREATE INDEX ix_fdocto_fiscal_periodo ON tab_fdocto_fiscal (cod_fcontribuinte,
    cod_festabelecimento, (coalesce(dta_ent_sai_exec_serv, dta_docto_fiscal)));
CREATE INDEX ix_fdocto_fiscal_ent_sai ON tab_fdocto_fiscal (cod_fcontribuinte,
    cod_festabelecimento, dta_ent_sai_exec_serv);
CREATE INDEX ix_fdocto_ex_periodo ON tab_fdocto_ex (cod_fcontribuinte, cod_festabelecimento,
    (coalesce(dta_ent_sai_aquis_serv, dta_docto_ex)));
