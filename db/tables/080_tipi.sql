-- The NCM/TIPI table: one row per NCM code and TIPI exception (EX 0 is the NCM's
-- own row), with description, statistical unit, IPI rate and validity. Descriptions
-- of the official table reach 1,418 characters.
CREATE TABLE tab_ftipi (
    cod_fncm       VARCHAR(8)    NOT NULL,
    cod_ftipi      NUMERIC(3)    NOT NULL,
    des_ncm        TEXT,
    cod_unidade    VARCHAR(20),
    alq_ipi        NUMERIC(7,4),
    dta_vigencia   DATE,
    dta_validade   DATE,
    dta_integracao DATE,
    flg_ativo      VARCHAR(1),
    CONSTRAINT PK_FTIPI PRIMARY KEY (cod_fncm, cod_ftipi)
);

-- The ERP's NCM table, refreshed from the EX-0 rows of tab_ftipi after every CSV
-- import. Only these four columns are written by the program.
CREATE TABLE tab_fncm (
    cod_fncm VARCHAR(8)  NOT NULL,
    des_ncm  VARCHAR(65),
    und_ncm  VARCHAR(20),
    dta_ncm  DATE,
    CONSTRAINT PK_FNCM PRIMARY KEY (cod_fncm)
);
