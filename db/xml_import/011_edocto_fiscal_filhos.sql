-- The child rows of a staged document besides its items: import declarations,
-- referenced processes, complementary information, ICMS adjustments and the
-- NF-e keys a CT-e carries. Each row keeps its own validation log and is
-- stored even when the log is not empty, so a key never holds a value that a
-- check may leave empty: rows that can come without their natural key are
-- numbered by a row number drawn at insert (num_seq_linha). The ICMS
-- adjustments keep product and adjustment code in their key: one row per
-- product and code in a document.
CREATE SEQUENCE seq_edocto_fiscal_imp;
CREATE TABLE tab_edocto_fiscal_imp (
    cod_fcontribuinte    VARCHAR(14)    NOT NULL,
    cod_festabelecimento VARCHAR(14)    NOT NULL,
    cod_edocto_fiscal    NUMERIC(15)    NOT NULL,
    flg_docto_fiscal     VARCHAR(1)     NOT NULL,
    cod_fparticipante    VARCHAR(14)    NOT NULL,
    flg_doc_imp          VARCHAR(1),
    num_doc_imp          VARCHAR(15),
    vlr_pis_imp          NUMERIC(17, 2),
    vlr_cofins_imp       NUMERIC(17, 2),
    num_acdraw           VARCHAR(20),
    flg_status_reg       NUMERIC(1),
    cod_fsistema         VARCHAR(10)    NOT NULL,
    chv_escrita          NUMERIC(6)     NOT NULL,
    des_log_msg          VARCHAR(4000),
    num_seq_linha        NUMERIC(15)    NOT NULL,
    cnpj_licenca         VARCHAR(14),
    CONSTRAINT PK_EDOCTO_FISCAL_IMP PRIMARY KEY (cod_fcontribuinte, cod_festabelecimento,
        cod_fsistema, cod_fparticipante, flg_docto_fiscal, chv_escrita, cod_edocto_fiscal,
        num_seq_linha)
);
CREATE INDEX ix_edocto_fiscal_imp_licenca ON tab_edocto_fiscal_imp (cnpj_licenca);

CREATE TABLE tab_edocto_fiscal_proc_ref (
    cod_fcontribuinte    VARCHAR(14)    NOT NULL,
    cod_festabelecimento VARCHAR(14)    NOT NULL,
    cod_fsistema         VARCHAR(10)    NOT NULL,
    cod_fparticipante    VARCHAR(14)    NOT NULL,
    flg_docto_fiscal     VARCHAR(1)     NOT NULL,
    cod_edocto_fiscal    NUMERIC(15)    NOT NULL,
    chv_escrita          NUMERIC(6)     NOT NULL,
    idt_processo_ref     NUMERIC(10)    NOT NULL,
    des_log_msg          VARCHAR(4000),
    cnpj_licenca         VARCHAR(14),
    CONSTRAINT PK_EDOCTO_FISCAL_PROC_REF PRIMARY KEY (cod_fcontribuinte, cod_festabelecimento,
        cod_fsistema, cod_fparticipante, flg_docto_fiscal, chv_escrita, cod_edocto_fiscal,
        idt_processo_ref)
);
CREATE INDEX ix_edocto_fiscal_proc_ref_licenca ON tab_edocto_fiscal_proc_ref (cnpj_licenca);

-- The validity date of an information text that is not yet linked may be
-- missing: the rows are numbered.
CREATE SEQUENCE seq_edocto_fiscal_inf_compl;
CREATE TABLE tab_edocto_fiscal_inf_compl (
    cod_fcontribuinte     VARCHAR(14)    NOT NULL,
    cod_festabelecimento  VARCHAR(14)    NOT NULL,
    cod_fsistema          VARCHAR(10)    NOT NULL,
    cod_fparticipante     VARCHAR(14)    NOT NULL,
    flg_docto_fiscal      VARCHAR(1)     NOT NULL,
    chv_escrita           NUMERIC(6)     NOT NULL,
    cod_edocto_fiscal     NUMERIC(15)    NOT NULL,
    cod_informacao_fiscal NUMERIC(10),
    dta_vigencia_if       DATE,
    des_complementar_if   VARCHAR(4000),
    des_log_msg           VARCHAR(4000),
    num_seq_linha         NUMERIC(15)    NOT NULL,
    cnpj_licenca          VARCHAR(14),
    CONSTRAINT PK_EDOCTO_FISCAL_INF_COMPL PRIMARY KEY (cod_fcontribuinte,
        cod_festabelecimento, cod_fsistema, cod_fparticipante, flg_docto_fiscal, chv_escrita,
        cod_edocto_fiscal, num_seq_linha)
);
CREATE INDEX ix_edocto_fiscal_inf_compl_licenca ON tab_edocto_fiscal_inf_compl (cnpj_licenca);

CREATE TABLE tab_edocto_fiscal_aj_icms (
    cod_fcontribuinte     VARCHAR(14)    NOT NULL,
    cod_festabelecimento  VARCHAR(14)    NOT NULL,
    cod_fsistema          VARCHAR(10)    NOT NULL,
    cod_fparticipante     VARCHAR(14)    NOT NULL,
    flg_docto_fiscal      VARCHAR(1)     NOT NULL,
    cod_edocto_fiscal     NUMERIC(15)    NOT NULL,
    chv_escrita           NUMERIC(6)     NOT NULL,
    cod_fproduto          VARCHAR(60)    NOT NULL,
    cod_ftipo_ativ_item   NUMERIC(2),
    cod_ajuste_icms       VARCHAR(10)    NOT NULL,
    dta_vigencia_ajuste   DATE,
    cod_observacao_fiscal VARCHAR(10),
    dta_vigencia_obs      DATE,
    vlr_base_calc_icms    NUMERIC(17, 2),
    alq_icms              NUMERIC(15, 4),
    vlr_icms              NUMERIC(17, 2),
    vlr_outros            NUMERIC(17, 2),
    des_complemento       VARCHAR(4000),
    des_log_msg           VARCHAR(4000),
    cnpj_licenca          VARCHAR(14),
    CONSTRAINT PK_EDOCTO_FISCAL_AJ_ICMS PRIMARY KEY (cod_fcontribuinte, cod_festabelecimento,
        cod_fsistema, cod_fparticipante, flg_docto_fiscal, chv_escrita, cod_edocto_fiscal,
        cod_fproduto, cod_ajuste_icms)
);
CREATE INDEX ix_edocto_fiscal_aj_icms_licenca ON tab_edocto_fiscal_aj_icms (cnpj_licenca);

-- The NF-e keys of a CT-e: a row without taxpayer, establishment, participant
-- or key is still stored with its log, so the row number alone is the key.
CREATE SEQUENCE seq_edocto_ex_cte_nfe;
CREATE TABLE tab_edocto_ex_cte_nfe (
    num_seq_linha        NUMERIC(15)    NOT NULL,
    cod_fcontribuinte    VARCHAR(14),
    cod_festabelecimento VARCHAR(14),
    cod_fparticipante    VARCHAR(14),
    cod_edocto_cte       NUMERIC(15),
    flg_docto_ex         VARCHAR(1),
    num_docto_ex         NUMERIC(12),
    chv_nfe              VARCHAR(44),
    chv_escrita          NUMERIC(6),
    des_log_msg          VARCHAR(4000),
    cnpj_licenca         VARCHAR(14),
    CONSTRAINT PK_EDOCTO_EX_CTE_NFE PRIMARY KEY (num_seq_linha)
);
CREATE INDEX ix_edocto_ex_cte_nfe_licenca ON tab_edocto_ex_cte_nfe (cnpj_licenca);
CREATE INDEX ix_edocto_ex_cte_nfe_cte ON tab_edocto_ex_cte_nfe (cod_fcontribuinte,
    cod_festabelecimento, cod_fparticipante, cod_edocto_cte, num_docto_ex);
