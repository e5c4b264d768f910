-- PIS/COFINS credits on fixed assets: by acquisition value (EFD Contribuições F130), one row
-- per asset and competence, and by the depreciation or amortisation charge (F120), one row per
-- asset and depreciation date. The asset code is typed by the user.
CREATE TABLE tab_fbem (
    cod_fcontribuinte        VARCHAR(14)    NOT NULL,
    cod_festabelecimento     VARCHAR(14)    NOT NULL,
    cod_fbem                 VARCHAR(60)    NOT NULL,
    dta_competencia          DATE           NOT NULL,
    dta_bem_oper_aquis       DATE,
    cod_fnat_bc_cred         NUMERIC(2),
    flg_bem_imob             VARCHAR(2),
    flg_orig_cred            VARCHAR(1),
    flg_util_bem_imob        VARCHAR(1),
    vlr_oper_aquis           NUMERIC(17, 2),
    vlr_par_oper_nao_bc_cred NUMERIC(17, 2),
    vlr_bc_cred              NUMERIC(17, 2),
    flg_nr_parc              VARCHAR(1),
    cod_fcst_pis             NUMERIC(2),
    vlr_bc_pis               NUMERIC(17, 2),
    alq_pis                  NUMERIC(9, 4),
    vlr_pis                  NUMERIC(17, 2),
    cod_fcst_cofins          NUMERIC(2),
    vlr_bc_cofins            NUMERIC(17, 2),
    alq_cofins               NUMERIC(9, 4),
    vlr_cofins               NUMERIC(17, 2),
    cod_fccontabil           VARCHAR(60),
    cod_fccusto              VARCHAR(60),
    des_bem_imob             VARCHAR(4000),
    cod_fsistema             VARCHAR(10),
    flg_status_reg           NUMERIC(1),
    cnpj_licenca             VARCHAR(14),
    CONSTRAINT PK_FBEM PRIMARY KEY (cod_fcontribuinte, cod_festabelecimento, cod_fbem,
        dta_competencia),
    CONSTRAINT FK_FBEM_1 FOREIGN KEY (cod_fcontribuinte, cod_festabelecimento)
        REFERENCES tab_festabelecimento (cod_fcontribuinte, cod_festabelecimento)
);
CREATE INDEX ix_fbem_licenca ON tab_fbem (cnpj_licenca);

CREATE TABLE tab_fbem_amort_deprec (
    cod_fcontribuinte        VARCHAR(14)    NOT NULL,
    cod_festabelecimento     VARCHAR(14)    NOT NULL,
    cod_fbem                 VARCHAR(60)    NOT NULL,
    dta_competencia          DATE,
    dta_bem_amort_deprec     DATE           NOT NULL,
    cod_fnat_bc_cred         NUMERIC(2),
    flg_bem_imob             VARCHAR(2),
    flg_orig_cred            VARCHAR(1),
    flg_util_bem_imob        VARCHAR(1),
    vlr_oper_dep             NUMERIC(17, 2),
    vlr_par_oper_nao_bc_cred NUMERIC(17, 2),
    cod_fcst_pis             NUMERIC(2),
    vlr_bc_pis               NUMERIC(17, 2),
    alq_pis                  NUMERIC(9, 4),
    vlr_pis                  NUMERIC(17, 2),
    cod_fcst_cofins          NUMERIC(2),
    vlr_bc_cofins            NUMERIC(17, 2),
    alq_cofins               NUMERIC(9, 4),
    vlr_cofins               NUMERIC(17, 2),
    cod_fccontabil           VARCHAR(60),
    cod_fccusto              VARCHAR(60),
    des_bem_imob             VARCHAR(4000),
    cod_fsistema             VARCHAR(10),
    flg_status_reg           NUMERIC(1),
    cnpj_licenca             VARCHAR(14),
    CONSTRAINT PK_FBEM_AMORT_DEPREC PRIMARY KEY (cod_fcontribuinte, cod_festabelecimento,
        cod_fbem, dta_bem_amort_deprec),
    CONSTRAINT FK_FBEM_AMORT_DEPREC_1 FOREIGN KEY (cod_fcontribuinte, cod_festabelecimento)
        REFERENCES tab_festabelecimento (cod_fcontribuinte, cod_festabelecimento)
);
CREATE INDEX ix_fbem_amort_deprec_licenca ON tab_fbem_amort_deprec (cnpj_licenca);
