-- Every read of the documents and their items names the taxpayer (whose tenant is one), and the
-- few that also name the tenant do so beside the taxpayer: an index on the tenant column alone
-- served none of them (it holds one value for the whole table in a single-tenant database),
-- while each document and item stored kept it up to date.
DROP INDEX IF EXISTS ix_fdocto_fiscal_licenca;
DROP INDEX IF EXISTS ix_fdocto_fiscal_item_licenca;
