-- The revenue-nature map reads one month of a taxpayer's documents and coupon items: both are
-- reached by taxpayer and date, so a month costs the same however many months are stored.
CREATE INDEX ix_fdocto_fiscal_data ON tab_fdocto_fiscal (cod_fcontribuinte, dta_docto_fiscal);
CREATE INDEX ix_fmovto_ecf_data ON tab_fmovto_ecf (cod_fcontribuinte, dta_movto_ecf);
