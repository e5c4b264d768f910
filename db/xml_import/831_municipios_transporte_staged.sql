-- A staged CT-e keeps the municipalities where its service starts and ends until it is booked
-- as an other document.
ALTER TABLE tab_edocto_fiscal
    ADD COLUMN cod_fmunicipio_orig NUMERIC(7),
    ADD COLUMN cod_fmunicipio_dest NUMERIC(7);
