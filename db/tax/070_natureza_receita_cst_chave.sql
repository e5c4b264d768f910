-- A revenue nature is one row per CST and code: its start and end of validity are plain
-- attributes, edited in place. Until now no window wrote this table, so no two rows share a
-- CST and a code.
ALTER TABLE tab_fnat_rec_cst DROP CONSTRAINT PK_FNAT_REC_CST;
ALTER TABLE tab_fnat_rec_cst ADD CONSTRAINT PK_FNAT_REC_CST PRIMARY KEY (cod_fcst, cod_fnat_rec);
