-- The countries by their central-bank code (1058 is Brazil).
CREATE TABLE tab_fpais (
    cod_fpais NUMERIC(5)  NOT NULL,
    des_pais  VARCHAR(60),
    dta_pais  DATE,
    CONSTRAINT PK_FPAIS PRIMARY KEY (cod_fpais)
);
