-- The DIPAM-B codes of São Paulo with their header and description: official codes shared by
-- every tenant.
CREATE TABLE tab_dipam (
    cod_dipam  VARCHAR(60)   NOT NULL,
    cabecalho  VARCHAR(4000),
    descricao  VARCHAR(4000),
    CONSTRAINT PK_DIPAM PRIMARY KEY (cod_dipam)
);
