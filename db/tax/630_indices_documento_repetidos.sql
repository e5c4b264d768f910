-- Two indexes of the documents repeated the keys of wider ones: (taxpayer, issue date) is also
-- ix_fdocto_fiscal_contrib_emissao's key, (taxpayer, entry date or else issue date) also
-- ix_fdocto_fiscal_contrib_entrada's. The wider ones serve every read the narrow ones served,
-- and each document stored kept both copies up to date.
DROP INDEX IF EXISTS ix_fdocto_fiscal_data;
DROP INDEX IF EXISTS ix_fdocto_fiscal_contrib_periodo;
