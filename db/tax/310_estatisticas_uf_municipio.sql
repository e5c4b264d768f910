-- The ICMS ledgers (ST and IPI sums, DIFAL, the states of the ST ledger) reach a document's
-- state through the first two digits of its participant's or establishment's municipality.
-- Without statistics on those two digits the planner expects a tenth of the documents to find
-- their state, when nearly all do, and reads a large month's items one document at a time;
-- with them it weighs the join as it is.
CREATE STATISTICS st_fdocto_fiscal_uf_part ON (substr(cod_fmunicipio_part::text, 1, 2))
    FROM tab_fdocto_fiscal;
CREATE STATISTICS st_fdocto_fiscal_uf_est ON (substr(cod_fmunicipio_est::text, 1, 2))
    FROM tab_fdocto_fiscal;
ANALYZE tab_fdocto_fiscal;
