-- Staged items: the DIFAL base and rates (bc_diferencial, alq_interna,
-- alq_interestadual) are read by the DIFAL queries and written by none of the
-- item's own operations. Replicating one item's taxation looks for the same
-- supplier product of the same participant in the other staged documents.
COMMENT ON COLUMN tab_edocto_fiscal_item.bc_diferencial IS 'DIFAL base of the item';
COMMENT ON COLUMN tab_edocto_fiscal_item.alq_interna IS 'internal ICMS rate of the item';
COMMENT ON COLUMN tab_edocto_fiscal_item.alq_interestadual IS 'interstate ICMS rate of the item';
CREATE INDEX ix_edocto_fiscal_item_replicacao ON tab_edocto_fiscal_item (cod_fcontribuinte,
    cod_festabelecimento, cod_fparticipante, cod_icprod);
