-- A product's description is kept whole: the EFD ICMS/IPI guide sets no maximum for the 0200
-- DESCR_ITEM, which the EFD import stores and the writers write as they read it. The product
-- history keeps earlier descriptions alike.
ALTER TABLE tab_fproduto ALTER COLUMN des_produto TYPE VARCHAR;
ALTER TABLE tab_fproduto_log ALTER COLUMN des_produto_anterior TYPE VARCHAR;
