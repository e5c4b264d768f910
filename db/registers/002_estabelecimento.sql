-- The establishments of a taxpayer: its head office and its branches, each
-- one CNPJ sharing the taxpayer's CNPJ root.
CREATE TABLE tab_festabelecimento (
    cod_fcontribuinte           VARCHAR(14)  NOT NULL,
    cod_festabelecimento        VARCHAR(14)  NOT NULL,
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
    CONSTRAINT PK_FESTABELECIMENTO PRIMARY KEY (cod_fcontribuinte, cod_festabelecimento),
    CONSTRAINT FK_FESTABELECIMENTO_1 FOREIGN KEY (cod_fcontribuinte)
        REFERENCES tab_fcontribuinte (cod_fcontribuinte)
);
CREATE INDEX ix_festabelecimento_licenca ON tab_festabelecimento (cnpj_licenca);
