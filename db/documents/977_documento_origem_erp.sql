-- The documents of the ERP integration file are marked by their origin (flg_carga_erp 'S'), set
-- by the ERP load for every document it stores. Until now the ERP load gave every document an
-- export registration, the file's or the layout's "0", and told its documents by it (as
-- db/documents/906 did); the load now stores an empty registration empty, so that only real
-- export registrations reach GIA CR31.
--
-- The documents stored before keep their origin: those with a registration are the ERP load's
-- (neither the EFD import nor the windows nor the XML import write one). Their "0" (a
-- registration of zeros alone) was the layout's default, no registration: it is emptied.
ALTER TABLE tab_fdocto_fiscal ADD COLUMN IF NOT EXISTS flg_carga_erp CHAR(1);

UPDATE tab_fdocto_fiscal
   SET flg_carga_erp = 'S',
       reg_exportacao = CASE WHEN trim(reg_exportacao) ~ '^0+$' THEN NULL ELSE reg_exportacao END
 WHERE nullif(trim(reg_exportacao), '') IS NOT NULL;
