-- The taxpayer's products by the taxpayer alone: the text lookups filter a taxpayer's
-- products among every other taxpayer's, and the primary key's wide entries made a scan of
-- the whole table look as cheap, with the item-type join, as reading the taxpayer's rows.
CREATE INDEX ix_fproduto_contribuinte ON tab_fproduto (cod_fcontribuinte);
