-- The trading partners of a taxpayer (customers, suppliers, carriers,
-- insurers, brokers...), keyed by CNPJ or CPF; a foreign participant's code is
-- left-padded with zeros to 14 characters. The coverage text of an insurer is
-- stored as Base64.
CREATE TABLE tab_fparticipante (
    cod_fcontribuinte        VARCHAR(14)  NOT NULL,
    cod_fparticipante        VARCHAR(14)  NOT NULL,
    nom_participante         VARCHAR(100),
    cod_fpais                NUMERIC(5),
    num_ie_participante      VARCHAR(14),
    cod_fmunicipio           NUMERIC(7),
    num_suframa_participante VARCHAR(9),
    end_logr_participante    VARCHAR(60),
    end_num_participante     VARCHAR(10),
    end_compl_participante   VARCHAR(60),
    end_bairro_participante  VARCHAR(60),
    flg_status_reg           NUMERIC(1),
    cod_fsistema             VARCHAR(10),
    flg_tipo_participante    VARCHAR(1),
    cod_susep                VARCHAR(30),
    des_telefone             VARCHAR(30),
    des_cobertura            TEXT,
    des_cep                  VARCHAR(10),
    des_email                VARCHAR(100),
    des_celular              VARCHAR(30),
    cod_cnae                 VARCHAR(20),
    cnpj_licenca             VARCHAR(14),
    CONSTRAINT PK_FPARTICIPANTE PRIMARY KEY (cod_fcontribuinte, cod_fparticipante),
    CONSTRAINT FK_FPARTICIPANTE_1 FOREIGN KEY (cod_fcontribuinte)
        REFERENCES tab_fcontribuinte (cod_fcontribuinte),
    CONSTRAINT FK_FPARTICIPANTE_2 FOREIGN KEY (cod_fpais)
        REFERENCES tab_fpais (cod_fpais),
    CONSTRAINT FK_FPARTICIPANTE_3 FOREIGN KEY (cod_fmunicipio)
        REFERENCES tab_fmunicipio (cod_fmunicipio),
    CONSTRAINT FK_FPARTICIPANTE_4 FOREIGN KEY (cod_fsistema)
        REFERENCES tab_fsistema (cod_fsistema)
);
CREATE INDEX ix_fparticipante_licenca ON tab_fparticipante (cnpj_licenca);

-- The municipality foreign participants are filed under.
INSERT INTO tab_fmunicipio (cod_fmunicipio, des_municipio, dta_municipio)
SELECT 9999999, 'EXTERIOR', DATE '1900-01-01'
 WHERE NOT EXISTS (SELECT 1 FROM tab_fmunicipio WHERE cod_fmunicipio = 9999999);
