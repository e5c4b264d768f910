-- A document belongs to the period of its dates unless it is said to be late: the out-of-period
-- flag is 'N' when its source says nothing. Rows stored empty since the last mend (the NF-e XML
-- imports, the staging integration) become documents of their own period, and the column takes
-- 'N' by default and refuses to be left empty, so that the EFD blocks, the ledgers and the books,
-- which ask for 'N', read every document of the period.
UPDATE tab_fdocto_fiscal SET flg_docto_extemporaneo = 'N'
 WHERE coalesce(trim(flg_docto_extemporaneo), '') = '';
ALTER TABLE tab_fdocto_fiscal ALTER COLUMN flg_docto_extemporaneo SET DEFAULT 'N';
ALTER TABLE tab_fdocto_fiscal ALTER COLUMN flg_docto_extemporaneo SET NOT NULL;
