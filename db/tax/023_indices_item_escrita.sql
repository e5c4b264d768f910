-- The books and summaries bound a period's items by the bookkeeping keys of the period's
-- documents, whatever the kind of document: the items of both document tables are reached by
-- the taxpayer and that key.
CREATE INDEX ix_fdocto_fiscal_item_contrib_escrita ON tab_fdocto_fiscal_item (cod_fcontribuinte,
    chv_escrita);
CREATE INDEX ix_fdocto_ex_item_contrib_escrita ON tab_fdocto_ex_item (cod_fcontribuinte,
    chv_escrita);
