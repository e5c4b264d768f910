-- Whether a received NF-e is already staged is asked by its access key for every file imported;
-- the only index of the staged documents the question could use led on the taxpayer, so it read
-- every document the taxpayer had staged and still waiting. One index entry per staged
-- document answers it in one descent.
CREATE INDEX ix_edocto_fiscal_chave_nfe ON tab_edocto_fiscal (cod_fcontribuinte, chv_nfe);
