-- Every read of the staged documents names the taxpayer or the document's key; the index on the
-- tenant column alone served none of them, while each document staged and deleted again kept it
-- up to date (as the staged items' own, dropped before).
DROP INDEX IF EXISTS ix_edocto_fiscal_licenca;
