-- A period's goods-exit items reached through their bookkeeping key: an item carries no date,
-- so the revenue-nature map bounds them by the keys of the period's documents instead of
-- reading every month's items.
CREATE INDEX ix_fdocto_fiscal_item_escrita ON tab_fdocto_fiscal_item (cod_fcontribuinte,
    flg_docto_fiscal, chv_escrita);
