-- Layout versions of the SPED files: an official code table shared by every tenant (no
-- cnpj_licenca). cod_farquivo is the file kind ("PC" EFD Contribuições, "II" EFD ICMS/IPI);
-- cod_fversao keeps the form the files write ("003", "017"); num_versao is its number, which
-- the writers compare. Created empty: the rows come from the official version table.
CREATE TABLE tab_fversao (
    cod_farquivo VARCHAR(2)   NOT NULL,
    cod_fversao  VARCHAR(3)   NOT NULL,
    num_versao   INTEGER      NOT NULL,
    des_layout   VARCHAR(100),
    dta_ini      DATE         NOT NULL,
    dta_fim      DATE,
    CONSTRAINT PK_FVERSAO PRIMARY KEY (cod_farquivo, cod_fversao),
    CONSTRAINT CK_FVERSAO_VIGENCIA CHECK (dta_fim IS NULL OR dta_fim >= dta_ini)
);
