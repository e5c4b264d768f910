-- Fiscal document models ("01", "1B", "55"...) with their registration date.
CREATE TABLE tab_fmodelo (
    cod_fmodelo VARCHAR(2)   NOT NULL,
    des_modelo  VARCHAR(100) NOT NULL,
    dta_modelo  DATE,
    CONSTRAINT PK_FMODELO PRIMARY KEY (cod_fmodelo)
);
