-- Each document behind an ICMS adjustment entry gets a number of its own, so that its
-- participant, model, document or product can be corrected without losing the row; it stays
-- tied to its entry by the entry's key.
CREATE SEQUENCE seq_complemento_ajuste_icms;

ALTER TABLE tab_complemento_ajuste_icms ADD COLUMN num_complemento_ajuste_icms NUMERIC(10);
UPDATE tab_complemento_ajuste_icms SET num_complemento_ajuste_icms =
    nextval('seq_complemento_ajuste_icms');
ALTER TABLE tab_complemento_ajuste_icms ALTER COLUMN num_complemento_ajuste_icms
    SET DEFAULT nextval('seq_complemento_ajuste_icms');
ALTER TABLE tab_complemento_ajuste_icms ALTER COLUMN num_complemento_ajuste_icms SET NOT NULL;
ALTER TABLE tab_complemento_ajuste_icms DROP CONSTRAINT PK_COMPLEMENTO_AJUSTE_ICMS;
ALTER TABLE tab_complemento_ajuste_icms ADD CONSTRAINT PK_COMPLEMENTO_AJUSTE_ICMS
    PRIMARY KEY (cod_fcontribuinte, num_complemento_ajuste_icms);
CREATE INDEX ix_complemento_ajuste_icms_ajuste ON tab_complemento_ajuste_icms (
    cod_fcontribuinte, cod_festabelecimento, cod_ajuste_icms, dta_ajuste);
