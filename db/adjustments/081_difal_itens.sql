-- The DIFAL of an interstate purchase for use or consumption, per document item: its base, the
-- internal and interstate rates and the values at each rate. The DIFAL owed is the internal
-- value minus the interstate value.
ALTER TABLE tab_fdocto_fiscal_item ADD COLUMN IF NOT EXISTS bc_diferencial NUMERIC(17, 2);
ALTER TABLE tab_fdocto_fiscal_item ADD COLUMN IF NOT EXISTS alq_interna NUMERIC(15, 4);
ALTER TABLE tab_fdocto_fiscal_item ADD COLUMN IF NOT EXISTS alq_interestadual NUMERIC(15, 4);
ALTER TABLE tab_fdocto_fiscal_item ADD COLUMN IF NOT EXISTS vlr_interno NUMERIC(17, 2);
ALTER TABLE tab_fdocto_fiscal_item ADD COLUMN IF NOT EXISTS vlr_interestadual NUMERIC(17, 2);
