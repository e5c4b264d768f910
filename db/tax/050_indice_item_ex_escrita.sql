-- The books and summaries read a period's other-document items through their bookkeeping key,
-- as they read the fiscal-document items: the keys of the period's documents give the items.
CREATE INDEX ix_fdocto_ex_item_escrita ON tab_fdocto_ex_item (cod_fcontribuinte, flg_docto_ex,
    chv_escrita);
