-- Operation codes (CFOP): four digits, a description, a validity period and
-- the nature of the PIS/COFINS credit base the operation implies (0: none, so
-- the column has no foreign key).
CREATE TABLE tab_fcfop (
    cod_fcfop        NUMERIC(4)   NOT NULL,
    des_cfop         VARCHAR(500) NOT NULL,
    dta_ini          DATE,
    dta_fin          DATE,
    cod_fnat_bc_cred NUMERIC(2)   DEFAULT 0 NOT NULL,
    CONSTRAINT PK_FCFOP PRIMARY KEY (cod_fcfop)
);
