-- The foreign keys of the fiscal documents under the names the error
-- translation knows them by: 2 the establishment, 6 the source system.
ALTER TABLE tab_fdocto_fiscal RENAME CONSTRAINT fk_fdocto_fiscal_2 TO fk_fdocto_fiscal_6;
ALTER TABLE tab_fdocto_fiscal RENAME CONSTRAINT fk_fdocto_fiscal_1 TO fk_fdocto_fiscal_2;
