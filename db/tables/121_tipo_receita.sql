-- The revenue types (the codes under which a tax is collected) of IRPJ, IPI,
-- INSS, CSLL and the Simples Nacional, shared by every taxpayer, each with its
-- description and the moment it was registered. No official table of these
-- codes is at hand: the tables start empty and users key the codes in.

CREATE TABLE tab_tipo_receita_irpj (
    cod_tipo_receita_irpj VARCHAR(15)  NOT NULL,
    des_tipo_receita_irpj VARCHAR(200),
    dta_inclusao          TIMESTAMP(0),
    CONSTRAINT PK_TIPO_RECEITA_IRPJ PRIMARY KEY (cod_tipo_receita_irpj)
);

CREATE TABLE tab_tipo_receita_ipi (
    cod_tipo_receita_ipi VARCHAR(15)  NOT NULL,
    des_tipo_receita_ipi VARCHAR(200),
    dta_inclusao         TIMESTAMP(0),
    CONSTRAINT PK_TIPO_RECEITA_IPI PRIMARY KEY (cod_tipo_receita_ipi)
);

CREATE TABLE tab_tipo_receita_inss (
    cod_tipo_receita_inss VARCHAR(15)  NOT NULL,
    des_tipo_receita_inss VARCHAR(200),
    dta_inclusao          TIMESTAMP(0),
    CONSTRAINT PK_TIPO_RECEITA_INSS PRIMARY KEY (cod_tipo_receita_inss)
);

CREATE TABLE tab_tipo_receita_csll (
    cod_tipo_receita_csll VARCHAR(15)  NOT NULL,
    des_tipo_receita_csll VARCHAR(200),
    dta_inclusao          TIMESTAMP(0),
    CONSTRAINT PK_TIPO_RECEITA_CSLL PRIMARY KEY (cod_tipo_receita_csll)
);

CREATE TABLE tab_tipo_receita_simples (
    cod_tipo_receita_simples VARCHAR(15)  NOT NULL,
    des_tipo_receita_simples VARCHAR(200),
    dta_inclusao             TIMESTAMP(0),
    CONSTRAINT PK_TIPO_RECEITA_SIMPLES PRIMARY KEY (cod_tipo_receita_simples)
);
