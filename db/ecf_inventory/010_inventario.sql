-- Inventory positions (block H of the EFD ICMS/IPI and the inventory book): one product of one
-- establishment on an inventory date, for one reason and one ownership situation. Quantities and
-- the unit value keep six decimals, the item value two.
CREATE TABLE tab_finventario (
    cod_fcontribuinte    VARCHAR(14)    NOT NULL,
    cod_festabelecimento VARCHAR(14)    NOT NULL,
    cod_fproduto         VARCHAR(60)    NOT NULL,
    cod_ftipo_ativ_item  NUMERIC(2)     NOT NULL,
    dt_inv               DATE           NOT NULL,
    und_inv              VARCHAR(6),
    qtd_und_inv          NUMERIC(15, 6),
    qtd_inv              NUMERIC(15, 6),
    vl_und               NUMERIC(15, 6),
    vl_item              NUMERIC(15, 2),
    ind_prop             VARCHAR(1)     NOT NULL,
    cod_fparticipante    VARCHAR(14),
    num_ie_participante  VARCHAR(14),
    txt_compl            VARCHAR(4000),
    cod_cta              VARCHAR(60),
    cod_fsistema         VARCHAR(10),
    flg_status_reg       NUMERIC(1),
    mot_inv              VARCHAR(2)     NOT NULL,
    cnpj_licenca         VARCHAR(14),
    CONSTRAINT PK_FINVENTARIO PRIMARY KEY (cod_fcontribuinte, cod_festabelecimento, cod_fproduto,
        cod_ftipo_ativ_item, dt_inv, mot_inv, ind_prop),
    CONSTRAINT FK_FINVENTARIO_1 FOREIGN KEY (cod_fcontribuinte)
        REFERENCES tab_fcontribuinte (cod_fcontribuinte),
    CONSTRAINT FK_FINVENTARIO_2 FOREIGN KEY (cod_fcontribuinte, cod_festabelecimento)
        REFERENCES tab_festabelecimento (cod_fcontribuinte, cod_festabelecimento),
    CONSTRAINT FK_FINVENTARIO_3 FOREIGN KEY (cod_fcontribuinte, cod_fproduto, cod_ftipo_ativ_item)
        REFERENCES tab_fproduto (cod_fcontribuinte, cod_fproduto, cod_ftipo_ativ_item),
    CONSTRAINT FK_FINVENTARIO_4 FOREIGN KEY (cod_fcontribuinte, und_inv)
        REFERENCES tab_funidade (cod_fcontribuinte, cod_funidade),
    CONSTRAINT FK_FINVENTARIO_5 FOREIGN KEY (cod_fsistema) REFERENCES tab_fsistema (cod_fsistema)
);
CREATE INDEX ix_finventario_licenca ON tab_finventario (cnpj_licenca);
-- The lookups and the book read one establishment's inventories by date.
CREATE INDEX ix_finventario_data ON tab_finventario (cod_fcontribuinte, cod_festabelecimento,
    dt_inv, mot_inv);

-- The ICMS complement of a position (record H020), by origin and tax situation.
CREATE TABLE tab_finventario_complemento (
    cod_fcontribuinte    VARCHAR(14)    NOT NULL,
    cod_festabelecimento VARCHAR(14)    NOT NULL,
    cod_fproduto         VARCHAR(60)    NOT NULL,
    cod_ftipo_ativ_item  NUMERIC(2)     NOT NULL,
    dt_inv               DATE           NOT NULL,
    mot_inv              VARCHAR(2)     NOT NULL,
    ind_prop             VARCHAR(1)     NOT NULL,
    flg_orig_cred        VARCHAR(1)     NOT NULL,
    cod_fcst_icms        VARCHAR(3)     NOT NULL,
    val_bc_icms          NUMERIC(17, 2),
    val_icms             NUMERIC(17, 2),
    cnpj_licenca         VARCHAR(14),
    CONSTRAINT PK_FINVENTARIO_COMPLEMENTO PRIMARY KEY (cod_fcontribuinte, cod_festabelecimento,
        cod_fproduto, cod_ftipo_ativ_item, dt_inv, mot_inv, ind_prop, flg_orig_cred,
        cod_fcst_icms),
    CONSTRAINT FK_FINVENTARIO_COMPLEMENTO_1 FOREIGN KEY (cod_fcontribuinte,
        cod_festabelecimento, cod_fproduto, cod_ftipo_ativ_item, dt_inv, mot_inv, ind_prop)
        REFERENCES tab_finventario (cod_fcontribuinte, cod_festabelecimento, cod_fproduto,
        cod_ftipo_ativ_item, dt_inv, mot_inv, ind_prop)
);
CREATE INDEX ix_finventario_complemento_licenca ON tab_finventario_complemento (cnpj_licenca);
