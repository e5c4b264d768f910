-- The NCM a product without NCM (a service, an item outside the nomenclature)
-- is filed under: "77000000", EX 0, genre 77.
INSERT INTO tab_ftipi (cod_fncm, cod_ftipi, des_ncm, dta_vigencia, flg_ativo)
SELECT '77000000', 0, 'Item sem NCM', DATE '1900-01-01', 'S'
 WHERE NOT EXISTS (SELECT 1 FROM tab_ftipi WHERE cod_fncm = '77000000' AND cod_ftipi = 0);
INSERT INTO tab_fncm (cod_fncm, des_ncm, dta_ncm)
SELECT '77000000', 'Item sem NCM', DATE '1900-01-01'
 WHERE NOT EXISTS (SELECT 1 FROM tab_fncm WHERE cod_fncm = '77000000');
