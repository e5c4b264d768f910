-- The industrial classification of an establishment whose activity is industrial
-- or equivalent to industrial (EFD ICMS/IPI table 4.5.5, record 0002): two
-- digits, empty for the other establishments.
ALTER TABLE tab_festabelecimento ADD COLUMN cod_clas_estab_ind VARCHAR(2);
