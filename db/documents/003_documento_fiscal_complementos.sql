-- The fiscal documents' remaining columns, keys and complements: the items'
-- contribution nature and addition; the keys of header and items to the
-- registers and code tables; import declarations and referenced processes of a
-- document; the register of referenced processes, the CEST codes and the
-- accounting years; the credit-type and contribution-nature domains the
-- document search describes its items with.

ALTER TABLE tab_fdocto_fiscal_item ADD COLUMN cod_fnat_cont_rec NUMERIC(4);
ALTER TABLE tab_fdocto_fiscal_item ADD COLUMN vlr_acrescimo NUMERIC(17, 2);

-- Header: 2 establishment and 6 source system exist already.
ALTER TABLE tab_fdocto_fiscal ADD CONSTRAINT FK_FDOCTO_FISCAL_3
    FOREIGN KEY (cod_fcontribuinte, cod_fparticipante)
    REFERENCES tab_fparticipante (cod_fcontribuinte, cod_fparticipante);
ALTER TABLE tab_fdocto_fiscal ADD CONSTRAINT FK_FDOCTO_FISCAL_4
    FOREIGN KEY (cod_fmodelo) REFERENCES tab_fmodelo (cod_fmodelo);
ALTER TABLE tab_fdocto_fiscal ADD CONSTRAINT FK_FDOCTO_FISCAL_5
    FOREIGN KEY (cod_fsituacao) REFERENCES tab_fsituacao_docto (cod_fsituacao_docto);
ALTER TABLE tab_fdocto_fiscal ADD CONSTRAINT FK_FDOCTO_FISCAL_7
    FOREIGN KEY (cod_fmunicipio_est) REFERENCES tab_fmunicipio (cod_fmunicipio);
ALTER TABLE tab_fdocto_fiscal ADD CONSTRAINT FK_FDOCTO_FISCAL_8
    FOREIGN KEY (cod_fmunicipio_part) REFERENCES tab_fmunicipio (cod_fmunicipio);
CREATE INDEX ix_fdocto_fiscal_chv_nfe ON tab_fdocto_fiscal (chv_nfe, cod_festabelecimento);

-- Items: 1 the document exists already.
ALTER TABLE tab_fdocto_fiscal_item ADD CONSTRAINT FK_FDOCTO_FISCAL_ITEM_2
    FOREIGN KEY (cod_fcontribuinte, cod_fproduto, cod_ftipo_ativ_item)
    REFERENCES tab_fproduto (cod_fcontribuinte, cod_fproduto, cod_ftipo_ativ_item);
ALTER TABLE tab_fdocto_fiscal_item ADD CONSTRAINT FK_FDOCTO_FISCAL_ITEM_3
    FOREIGN KEY (cod_fcst_pis) REFERENCES tab_fcst_pis (cod_fcst_pis);
ALTER TABLE tab_fdocto_fiscal_item ADD CONSTRAINT FK_FDOCTO_FISCAL_ITEM_4
    FOREIGN KEY (cod_fcst_cofins) REFERENCES tab_fcst_cofins (cod_fcst_cofins);
ALTER TABLE tab_fdocto_fiscal_item ADD CONSTRAINT FK_FDOCTO_FISCAL_ITEM_5
    FOREIGN KEY (cod_fsistema) REFERENCES tab_fsistema (cod_fsistema);
ALTER TABLE tab_fdocto_fiscal_item ADD CONSTRAINT FK_FDOCTO_FISCAL_ITEM_6
    FOREIGN KEY (cod_fcontribuinte, und_item)
    REFERENCES tab_funidade (cod_fcontribuinte, cod_funidade);
ALTER TABLE tab_fdocto_fiscal_item ADD CONSTRAINT FK_FDOCTO_FISCAL_ITEM_7
    FOREIGN KEY (cod_fncm, cod_ftipi) REFERENCES tab_ftipi (cod_fncm, cod_ftipi);
ALTER TABLE tab_fdocto_fiscal_item ADD CONSTRAINT FK_FDOCTO_FISCAL_ITEM_8
    FOREIGN KEY (cod_fcst_icms) REFERENCES tab_fcst_icms (cod_fcst_icms);

-- Import declarations of an entry document: kind "0" import declaration, "1"
-- simplified declaration.
CREATE TABLE tab_fdocto_fiscal_imp (
    cod_fcontribuinte    VARCHAR(14)    NOT NULL,
    cod_festabelecimento VARCHAR(14)    NOT NULL,
    cod_fdocto_fiscal    NUMERIC(10)    NOT NULL,
    flg_docto_fiscal     VARCHAR(1)     NOT NULL,
    cod_fparticipante    VARCHAR(60)    NOT NULL,
    cod_fsistema         VARCHAR(10)    NOT NULL,
    chv_escrita          NUMERIC(6)     NOT NULL,
    flg_doc_imp          VARCHAR(1)     NOT NULL,
    num_doc_imp          VARCHAR(15)    NOT NULL,
    vlr_pis_imp          NUMERIC(17, 2),
    vlr_cofins_imp       NUMERIC(17, 2),
    num_acdraw           VARCHAR(20),
    flg_status_reg       NUMERIC(1),
    cnpj_licenca         VARCHAR(14),
    CONSTRAINT PK_FDOCTO_FISCAL_IMP PRIMARY KEY (cod_fcontribuinte, cod_festabelecimento,
        flg_docto_fiscal, cod_fparticipante, cod_fsistema, chv_escrita, cod_fdocto_fiscal,
        flg_doc_imp, num_doc_imp),
    CONSTRAINT FK_FDOCTO_FISCAL_IMP_1 FOREIGN KEY (cod_fcontribuinte, cod_festabelecimento,
        flg_docto_fiscal, cod_fparticipante, cod_fsistema, chv_escrita, cod_fdocto_fiscal)
        REFERENCES tab_fdocto_fiscal (cod_fcontribuinte, cod_festabelecimento,
        flg_docto_fiscal, cod_fparticipante, cod_fsistema, chv_escrita, cod_fdocto_fiscal)
);
CREATE INDEX ix_fdocto_fiscal_imp_licenca ON tab_fdocto_fiscal_imp (cnpj_licenca);

-- A taxpayer's judicial ("1") and administrative processes, numbered by
-- SEQ_FPROCESSO_REF.
CREATE SEQUENCE seq_fprocesso_ref;
CREATE TABLE tab_fprocesso_ref (
    idt_processo_ref      NUMERIC(10)   NOT NULL,
    cod_fcontribuinte     VARCHAR(14)   NOT NULL,
    flg_tipo_processo_ref VARCHAR(1),
    num_processo_ref      VARCHAR(60),
    des_processo_ref      VARCHAR(255),
    num_ident_sec_jud     VARCHAR(60),
    num_ident_vara        VARCHAR(60),
    flg_ind_nat_acao      VARCHAR(2),
    des_dec_jud           VARCHAR(255),
    dta_sent_jud          DATE,
    flg_ativo             VARCHAR(1),
    dta_inativacao        DATE,
    flg_ind_orig_proc     VARCHAR(1),
    flg_ind_aplic_efd     VARCHAR(1),
    cnpj_licenca          VARCHAR(14),
    CONSTRAINT PK_FPROCESSO_REF PRIMARY KEY (cod_fcontribuinte, idt_processo_ref),
    CONSTRAINT FK_FPROCESSO_REF_1 FOREIGN KEY (cod_fcontribuinte)
        REFERENCES tab_fcontribuinte (cod_fcontribuinte)
);
CREATE INDEX ix_fprocesso_ref_licenca ON tab_fprocesso_ref (cnpj_licenca);

-- The processes a document refers to. A process deleted from its register
-- leaves the row behind, hidden by the document's list.
CREATE TABLE tab_fdocto_fiscal_proc_ref (
    cod_fcontribuinte    VARCHAR(14)    NOT NULL,
    cod_festabelecimento VARCHAR(14)    NOT NULL,
    cod_fdocto_fiscal    NUMERIC(10)    NOT NULL,
    flg_docto_fiscal     VARCHAR(1)     NOT NULL,
    cod_fparticipante    VARCHAR(60)    NOT NULL,
    cod_fsistema         VARCHAR(10)    NOT NULL,
    chv_escrita          NUMERIC(6)     NOT NULL,
    idt_processo_ref     NUMERIC(10)    NOT NULL,
    flg_status_reg       NUMERIC(1),
    cnpj_licenca         VARCHAR(14),
    CONSTRAINT PK_FDOCTO_FISCAL_PROC_REF PRIMARY KEY (cod_fcontribuinte, cod_festabelecimento,
        flg_docto_fiscal, cod_fparticipante, cod_fsistema, chv_escrita, cod_fdocto_fiscal,
        idt_processo_ref),
    CONSTRAINT FK_FDOCTO_FISCAL_PROC_REF_1 FOREIGN KEY (cod_fcontribuinte,
        cod_festabelecimento, flg_docto_fiscal, cod_fparticipante, cod_fsistema, chv_escrita,
        cod_fdocto_fiscal)
        REFERENCES tab_fdocto_fiscal (cod_fcontribuinte, cod_festabelecimento,
        flg_docto_fiscal, cod_fparticipante, cod_fsistema, chv_escrita, cod_fdocto_fiscal)
);
CREATE INDEX ix_fdocto_fiscal_proc_ref_licenca ON tab_fdocto_fiscal_proc_ref (cnpj_licenca);

-- CEST codes (seven digits, without the dots of the official table), shared by
-- every taxpayer.
CREATE TABLE tab_cest (
    cod_cest VARCHAR(7)    NOT NULL,
    des_cest VARCHAR(1000),
    CONSTRAINT PK_CEST PRIMARY KEY (cod_cest)
);

-- A taxpayer's accounting years: from its validity date, the masks of its
-- account, cost-centre and asset-group numbers; the year code is the year of
-- the validity date.
CREATE TABLE tab_exercicio_contabil (
    cod_fcontribuinte           VARCHAR(14)  NOT NULL,
    cod_exercicio_contabil      NUMERIC(4)   NOT NULL,
    des_exercicio_contabil      VARCHAR(100),
    dta_vigencia                DATE,
    msk_conta_contabil          VARCHAR(60),
    msk_centro_custo            VARCHAR(60),
    msk_grupo_ativo             VARCHAR(60),
    flg_tipo_cad_plano          VARCHAR(2),
    flg_tamanho_numero_reduzido NUMERIC(2),
    cnpj_licenca                VARCHAR(14),
    CONSTRAINT PK_EXERCICIO_CONTABIL PRIMARY KEY (cod_fcontribuinte, cod_exercicio_contabil),
    CONSTRAINT FK_EXERCICIO_CONTABIL_1 FOREIGN KEY (cod_fcontribuinte)
        REFERENCES tab_fcontribuinte (cod_fcontribuinte)
);
CREATE INDEX ix_exercicio_contabil_licenca ON tab_exercicio_contabil (cnpj_licenca);

-- Credit types and natures of contribution (domain tables without taxpayer).
CREATE TABLE tab_ftipo_credito (
    cod_ftipo_credito NUMERIC(3)   NOT NULL,
    des_tipo_credito  VARCHAR(255),
    dta_ini           DATE,
    dta_fin           DATE,
    CONSTRAINT PK_FTIPO_CREDITO PRIMARY KEY (cod_ftipo_credito)
);
CREATE TABLE tab_fnat_cont_rec (
    cod_fnat_cont_rec NUMERIC(4)   NOT NULL,
    des_nat_cont_rec  VARCHAR(255),
    dta_ini           DATE,
    dta_fin           DATE,
    cod_finc_trib     VARCHAR(2),
    cod_fcst_contrib  NUMERIC(2),
    flg_find_apur     VARCHAR(1)
);
CREATE INDEX ix_fnat_cont_rec ON tab_fnat_cont_rec (cod_fnat_cont_rec);
