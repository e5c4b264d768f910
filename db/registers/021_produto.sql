-- The taxpayers' products (goods and services, keyed by taxpayer, code and item
-- type) and their GTIN bar codes, one row per packing. The genre is kept as the
-- two digits of the genre table. A GTIN row names its product by the full key:
-- a row without the item type is refused like one of an unknown product.
CREATE TABLE tab_fproduto (
    cod_fcontribuinte   VARCHAR(14)   NOT NULL,
    cod_fproduto        VARCHAR(60)   NOT NULL,
    des_produto         VARCHAR(120),
    cod_barras          VARCHAR(14),
    cod_anterior        VARCHAR(14),
    und_produto         VARCHAR(6),
    cod_ftipo_ativ_item NUMERIC(2)    NOT NULL,
    cod_fncm            VARCHAR(8),
    cod_ftipi           NUMERIC(3),
    cod_fgenero         VARCHAR(2),
    cod_ftp_servico     NUMERIC(5),
    alq_icms            NUMERIC(15,4),
    flg_status_reg      NUMERIC(1),
    cod_fsistema        VARCHAR(10),
    emb_produto         NUMERIC(19,6),
    alq_ipi             NUMERIC(15,4),
    alq_rb_icms         NUMERIC(15,4),
    vlr_bc_icms_st      NUMERIC(17,2),
    cod_tipo_anexo_sn   VARCHAR(10),
    cnpj_licenca        VARCHAR(14),
    CONSTRAINT PK_FPRODUTO PRIMARY KEY (cod_fcontribuinte, cod_fproduto, cod_ftipo_ativ_item),
    CONSTRAINT FK_FPRODUTO_1 FOREIGN KEY (cod_fncm, cod_ftipi)
        REFERENCES tab_ftipi (cod_fncm, cod_ftipi),
    CONSTRAINT FK_FPRODUTO_2 FOREIGN KEY (cod_ftipo_ativ_item)
        REFERENCES tab_ftipo_ativ_item (cod_ftipo_ativ_item),
    CONSTRAINT FK_FPRODUTO_3 FOREIGN KEY (cod_fcontribuinte, und_produto)
        REFERENCES tab_funidade (cod_fcontribuinte, cod_funidade),
    CONSTRAINT FK_FPRODUTO_4 FOREIGN KEY (cod_fsistema)
        REFERENCES tab_fsistema (cod_fsistema),
    CONSTRAINT FK_FPRODUTO_5 FOREIGN KEY (cod_fgenero)
        REFERENCES tab_fgenero (cod_fgenero),
    CONSTRAINT FK_FPRODUTO_6 FOREIGN KEY (cod_ftp_servico)
        REFERENCES tab_ftp_servico (cod_ftp_servico)
);
CREATE INDEX ix_fproduto_licenca ON tab_fproduto (cnpj_licenca);

CREATE TABLE tab_fgtin (
    cod_fcontribuinte   VARCHAR(14)   NOT NULL,
    cod_fproduto        VARCHAR(60)   NOT NULL,
    cod_gtin            VARCHAR(14)   NOT NULL,
    und_gtin            VARCHAR(6),
    emb_gtin            NUMERIC(19,6),
    flg_status_reg      VARCHAR(1),
    cod_fsistema        VARCHAR(10),
    cod_ftipo_ativ_item NUMERIC(2),
    cnpj_licenca        VARCHAR(14),
    CONSTRAINT PK_FGTIN PRIMARY KEY (cod_fcontribuinte, cod_fproduto, cod_gtin),
    CONSTRAINT FK_FGTIN_0 FOREIGN KEY (cod_fcontribuinte, cod_fproduto, cod_ftipo_ativ_item)
        REFERENCES tab_fproduto (cod_fcontribuinte, cod_fproduto, cod_ftipo_ativ_item)
        MATCH FULL,
    CONSTRAINT FK_FGTIN_1 FOREIGN KEY (cod_fsistema)
        REFERENCES tab_fsistema (cod_fsistema),
    CONSTRAINT FK_FGTIN_3 FOREIGN KEY (cod_fcontribuinte, und_gtin)
        REFERENCES tab_funidade (cod_fcontribuinte, cod_funidade)
);
CREATE INDEX ix_fgtin_licenca ON tab_fgtin (cnpj_licenca);
CREATE INDEX ix_fgtin_gtin ON tab_fgtin (cod_fcontribuinte, cod_gtin);
