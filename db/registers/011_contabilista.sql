-- The accountants responsible for a taxpayer's books, each during a period,
-- keyed by the accountant's CPF. Municipality and the two state codes hold 0
-- when not chosen, so they carry no foreign key.
CREATE TABLE tab_fcontabilista (
    cod_fcontribuinte       VARCHAR(14)  NOT NULL,
    cod_fcontabilista       VARCHAR(11)  NOT NULL,
    nom_contabilista        VARCHAR(100),
    num_crc_contabilista    VARCHAR(20),
    num_cnpj_contabilidade  VARCHAR(14),
    nom_contabilidade       VARCHAR(100),
    cod_fcep                VARCHAR(8),
    end_log_contabilista    VARCHAR(100),
    end_num_contabilista    VARCHAR(10),
    end_compl_contabilista  VARCHAR(60),
    end_bairro_contabilista VARCHAR(60),
    num_fone_contabilista   VARCHAR(15),
    num_fax_contabilista    VARCHAR(15),
    des_email_contabilista  VARCHAR(100),
    cod_fmunicipio          NUMERIC(7),
    dat_ini_contabilista    DATE,
    dat_fim_contabilista    DATE,
    flg_status_reg          NUMERIC(1),
    num_registro            NUMERIC(15),
    des_orgao_expedicao     VARCHAR(20),
    cod_uf_rg               NUMERIC(2),
    cod_uf_crc              NUMERIC(2),
    flg_qualificacao        VARCHAR(1),
    cnpj_licenca            VARCHAR(14),
    CONSTRAINT PK_FCONTABILISTA PRIMARY KEY (cod_fcontribuinte, cod_fcontabilista),
    CONSTRAINT FK_FCONTABILISTA_1 FOREIGN KEY (cod_fcontribuinte)
        REFERENCES tab_fcontribuinte (cod_fcontribuinte)
);
CREATE INDEX ix_fcontabilista_licenca ON tab_fcontabilista (cnpj_licenca);
