-- Items of the fiscal documents: a Simples Nacional item keeps its CSOSN whole, after the
-- goods origin ("0101"), in a column of its own (the CST column holds CSTs only); and the
-- ICMS and ICMS-ST base reductions of the item, in percent.
ALTER TABLE tab_fdocto_fiscal_item ADD COLUMN cod_fcsosn VARCHAR(4);
ALTER TABLE tab_fdocto_fiscal_item ADD COLUMN alq_red_icms NUMERIC(19,6);
ALTER TABLE tab_fdocto_fiscal_item ADD COLUMN alq_red_icms_st NUMERIC(19,6);
