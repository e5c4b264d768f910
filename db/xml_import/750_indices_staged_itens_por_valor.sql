-- Every read and deletion of a staged document's items names the document's whole key, which the
-- primary key leads on. Each document is staged, read back, booked and deleted again, so the
-- staged items hold almost nothing live, and the server, taking the table for an empty one,
-- counts one row from any index whose first columns the statement names: a search by product or
-- by supplier product (which name the taxpayer, establishment and participant first) then went
-- as cheap as the primary key, and a deletion planned so read every item of the taxpayer or of
-- the participant, dead rows included. Those two indexes serve only searches that name the
-- product (or supplier product) with a value, and hold only the rows that have one: a statement
-- that names no product cannot use them.
DROP INDEX IF EXISTS ix_edocto_fiscal_item_produto;
CREATE INDEX ix_edocto_fiscal_item_produto ON tab_edocto_fiscal_item (cod_fcontribuinte,
    cod_fproduto) WHERE cod_fproduto IS NOT NULL;
DROP INDEX IF EXISTS ix_edocto_fiscal_item_replicacao;
CREATE INDEX ix_edocto_fiscal_item_replicacao ON tab_edocto_fiscal_item (cod_fcontribuinte,
    cod_festabelecimento, cod_fparticipante, cod_icprod) WHERE cod_icprod IS NOT NULL;
