-- A CF-e item keeps the PIS and COFINS withheld by substitution apart from its own PIS and
-- COFINS.
ALTER TABLE tab_fmovto_ecf ADD COLUMN vlr_pis_st NUMERIC(17, 2);
ALTER TABLE tab_fmovto_ecf ADD COLUMN vlr_cofins_st NUMERIC(17, 2);
