-- Every read of the staged items names the taxpayer (or reaches them through their document),
-- whose tenant is one: an index on the tenant column alone served none of them, while each
-- item staged and deleted again kept it up to date.
DROP INDEX IF EXISTS ix_edocto_fiscal_item_licenca;
