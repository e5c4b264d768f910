-- Natures of the base of calculation of PIS/COFINS credits: two-digit codes
-- with a description and a validity period.
CREATE TABLE tab_fnat_bc_cred (
    cod_fnat_bc_cred NUMERIC(2)   NOT NULL,
    des_nat_bc_cred  VARCHAR(200) NOT NULL,
    dta_ini          DATE,
    dta_fin          DATE,
    CONSTRAINT PK_FNAT_BC_CRED PRIMARY KEY (cod_fnat_bc_cred)
);
