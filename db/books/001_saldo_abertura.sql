-- Opening-balance ledger rows: a row keyed without its indicators takes the monthly apuration
-- ("0") and no ICMS-ST movement ("0"), as the computation of the following month expects.
ALTER TABLE tab_ficms_st_apur ALTER COLUMN flg_ind_mov_st SET DEFAULT '0';
ALTER TABLE tab_fipi_apur ALTER COLUMN flg_ind_apur SET DEFAULT '0';
