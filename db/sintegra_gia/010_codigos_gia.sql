-- The GIA codes of the states and of the municipalities: the state's code in the GIA
-- (two digits, "26" for São Paulo) and the municipality's five-digit GIA code (used for the
-- free-trade-zone invoices). No public file carries them: they start empty and are filled by
-- the user or by the data of each installation.
ALTER TABLE tab_fuf ADD COLUMN cod_fuf_gia VARCHAR(2);
ALTER TABLE tab_fmunicipio ADD COLUMN cod_fmunicipio_gia VARCHAR(5);
