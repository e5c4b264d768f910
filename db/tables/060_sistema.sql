-- The source systems that rows of the fiscal tables come from: the program
-- itself, the ERP load and the XML import each have a 10-character code.
CREATE TABLE tab_fsistema (
    cod_fsistema   VARCHAR(10)  NOT NULL,
    nom_fsistema   VARCHAR(60),
    flg_status_reg NUMERIC(1),
    CONSTRAINT PK_FSISTEMA PRIMARY KEY (cod_fsistema)
);
