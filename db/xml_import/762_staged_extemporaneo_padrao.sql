-- A staged document keeps the out-of-period flag it will be integrated with: 'N' when its source
-- says nothing.
UPDATE tab_edocto_fiscal SET flg_docto_extemporaneo = 'N'
 WHERE coalesce(trim(flg_docto_extemporaneo), '') = '';
ALTER TABLE tab_edocto_fiscal ALTER COLUMN flg_docto_extemporaneo SET DEFAULT 'N';
