-- The municipalities where a transport service starts and ends (the CT-e's cMunIni and
-- cMunFim), which the transport records of the EFD ICMS/IPI file carry. Null where the source
-- does not give them.
ALTER TABLE tab_fdocto_ex
    ADD COLUMN cod_fmunicipio_orig NUMERIC(7),
    ADD COLUMN cod_fmunicipio_dest NUMERIC(7);
