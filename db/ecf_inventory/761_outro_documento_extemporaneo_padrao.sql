-- An other document (CT-e, utility bill, service document) belongs to the period of its dates
-- unless it is said to be late: the out-of-period flag is 'N' when its source says nothing, by
-- default, and is never left empty (block D, block F and the ledgers ask for 'N').
UPDATE tab_fdocto_ex SET flg_docto_extemporaneo = 'N'
 WHERE coalesce(trim(flg_docto_extemporaneo), '') = '';
ALTER TABLE tab_fdocto_ex ALTER COLUMN flg_docto_extemporaneo SET DEFAULT 'N';
ALTER TABLE tab_fdocto_ex ALTER COLUMN flg_docto_extemporaneo SET NOT NULL;
