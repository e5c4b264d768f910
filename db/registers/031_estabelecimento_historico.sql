-- An establishment's state, municipality and source system are rows of their
-- tables. Rows stored before these keys existed are not re-checked.
ALTER TABLE tab_festabelecimento
    ADD CONSTRAINT FK_FESTABELECIMENTO_2 FOREIGN KEY (cod_fuf)
        REFERENCES tab_fuf (cod_fuf) NOT VALID;
ALTER TABLE tab_festabelecimento
    ADD CONSTRAINT FK_FESTABELECIMENTO_3 FOREIGN KEY (cod_fmunicipio)
        REFERENCES tab_fmunicipio (cod_fmunicipio) NOT VALID;
ALTER TABLE tab_festabelecimento
    ADD CONSTRAINT FK_FESTABELECIMENTO_4 FOREIGN KEY (cod_fsistema)
        REFERENCES tab_fsistema (cod_fsistema) NOT VALID;

-- The dated history of an establishment's descriptive data: the last row
-- written is the establishment's current data.
CREATE TABLE tab_festabelecimento_historico (
    cod_fcontribuinte           VARCHAR(14)  NOT NULL,
    cod_festabelecimento        VARCHAR(14)  NOT NULL,
    cod_historico               NUMERIC(6)   NOT NULL,
    nom_estabelecimento         VARCHAR(100),
    cod_fuf                     VARCHAR(2),
    num_ie_estabelecimento      VARCHAR(20),
    cod_fmunicipio              NUMERIC(7),
    num_im_estabelecimento      VARCHAR(20),
    num_suframa_estabelecimento VARCHAR(9),
    flg_status_reg              NUMERIC(1),
    flg_ind_escri               VARCHAR(1),
    cod_fsistema                VARCHAR(10),
    end_logr_estabelecimento    VARCHAR(60),
    end_num_estabelecimento     VARCHAR(10),
    end_compl_estabelecimento   VARCHAR(60),
    end_bairro_estabelecimento  VARCHAR(60),
    end_cep                     VARCHAR(8),
    end_contato                 VARCHAR(60),
    end_fone                    VARCHAR(15),
    end_fax                     VARCHAR(15),
    flg_perfil                  VARCHAR(1),
    flg_ind_atividade           VARCHAR(1),
    nom_email                   VARCHAR(100),
    nom_fantasia                VARCHAR(60),
    cod_cnae                    VARCHAR(10),
    cnpj_licenca                VARCHAR(14),
    dta_vigencia                DATE,
    dta_inativacao              DATE,
    CONSTRAINT PK_FESTABELECIMENTO_HISTORICO
        PRIMARY KEY (cod_fcontribuinte, cod_festabelecimento, cod_historico),
    CONSTRAINT FK_FESTABELECIMENTO_HISTORICO_1 FOREIGN KEY (cod_fcontribuinte, cod_festabelecimento)
        REFERENCES tab_festabelecimento (cod_fcontribuinte, cod_festabelecimento)
);
CREATE INDEX ix_festabelecimento_historico_licenca ON tab_festabelecimento_historico (cnpj_licenca);
