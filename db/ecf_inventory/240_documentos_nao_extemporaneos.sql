-- Documents stored without the out-of-period flag (the EFD ICMS/IPI import left it empty) are
-- documents of their own period, as GIA and the IPI summaries already read them: the EFD blocks
-- and the ICMS ledger, which ask for 'N', now read them too.
UPDATE tab_fdocto_fiscal SET flg_docto_extemporaneo = 'N'
 WHERE coalesce(trim(flg_docto_extemporaneo), '') = '';
UPDATE tab_fdocto_ex SET flg_docto_extemporaneo = 'N'
 WHERE coalesce(trim(flg_docto_extemporaneo), '') = '';
