-- Situations of a fiscal document ("00" to "08") with their registration date.
CREATE TABLE tab_fsituacao_docto (
    cod_fsituacao_docto VARCHAR(2)   NOT NULL,
    des_situacao_docto  VARCHAR(100) NOT NULL,
    dta_situacao_docto  DATE,
    CONSTRAINT PK_FSITUACAO_DOCTO PRIMARY KEY (cod_fsituacao_docto)
);
