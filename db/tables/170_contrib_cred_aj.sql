-- The PIS/COFINS adjustment codes (EFD-Contribuições table 4.3.8), shared by every taxpayer:
-- the code the adjustments of the contribution and credit ledgers carry (M110, M220, M510,
-- M620). The validity dates are kept for the user; no lookup filters by them.
CREATE TABLE tab_fcontrib_cred_aj (
    cod_fcontrib_cred_aj VARCHAR(10)  NOT NULL,
    des_contrib_cred_aj  VARCHAR(500),
    dta_ini              DATE,
    dta_fin              DATE,
    CONSTRAINT PK_FCONTRIB_CRED_AJ PRIMARY KEY (cod_fcontrib_cred_aj)
);
