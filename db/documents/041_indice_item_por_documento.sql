-- The items of one document code, whatever the rest of its key: the inconsistency search totals
-- the invoice items of each listed document by its code, and loads the items of the listed
-- documents only.
CREATE INDEX ix_fdocto_fiscal_item_documento ON tab_fdocto_fiscal_item (cod_fdocto_fiscal);
