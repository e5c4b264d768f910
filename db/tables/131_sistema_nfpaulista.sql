-- The source system of the rows the ECF text-file import writes (coupon items, Z reductions and
-- establishments it registers). Rows already present (edited by users) are kept.
INSERT INTO tab_fsistema (cod_fsistema, nom_fsistema, flg_status_reg) VALUES
    ('NFPAULISTA', 'NOTA FISCAL PAULISTA - ARQUIVO ECF', 1)
ON CONFLICT (cod_fsistema) DO NOTHING;
