-- The revenue without contribution (M400/M800 and their detail by nature) sums the items whose
-- PIS CST is 02 to 09; those items are few against the whole item table, which the sums would
-- otherwise read row by row for every taxpayer's month. This small index holds only them.
CREATE INDEX ix_fdocto_fiscal_item_sem_contribuicao ON tab_fdocto_fiscal_item (cod_fcontribuinte)
    WHERE cod_fcst_pis BETWEEN 2 AND 9;
