-- The national economic-activity codes (CNAE subclasses, seven digits), each
-- with its description and whether a state registration is required for the
-- activity: always, or depending on five answers about the service.
CREATE TABLE tab_cnae (
    cod_cnae                  VARCHAR(10)  NOT NULL,
    des_descricao             VARCHAR(300),
    flg_inscricaoobrigatoria  VARCHAR(1),
    flg_fornece_material      VARCHAR(1),
    flg_fornece_pecas         VARCHAR(1),
    flg_transpintermunicipal  VARCHAR(1),
    flg_transpinternacional   VARCHAR(1),
    flg_fornecealimentobebida VARCHAR(1),
    flg_dependedasquestoes    VARCHAR(1),
    CONSTRAINT PK_CNAE PRIMARY KEY (cod_cnae)
);
