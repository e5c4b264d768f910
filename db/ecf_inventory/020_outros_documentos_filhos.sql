-- The other documents completed: their keys to participant, model and situation;
-- the items' keys to product, credit nature, CFOP, PIS and COFINS situations and
-- source system, and the group of values as the issuer stated them ("_dif");
-- the ICMS adjustments of a document and the NF-e keys a freight document carries.
ALTER TABLE tab_fdocto_ex
    ADD CONSTRAINT FK_FDOCTO_EX_2 FOREIGN KEY (cod_fcontribuinte, cod_fparticipante)
        REFERENCES tab_fparticipante (cod_fcontribuinte, cod_fparticipante),
    ADD CONSTRAINT FK_FDOCTO_EX_3 FOREIGN KEY (cod_fmodelo) REFERENCES tab_fmodelo (cod_fmodelo),
    ADD CONSTRAINT FK_FDOCTO_EX_4 FOREIGN KEY (cod_fsituacao)
        REFERENCES tab_fsituacao_docto (cod_fsituacao_docto);
-- Access-key lookups of one establishment (repeated imports skip stored keys).
CREATE INDEX ix_fdocto_ex_chv_nfe ON tab_fdocto_ex (cod_fcontribuinte, cod_festabelecimento,
    chv_nfe);

ALTER TABLE tab_fdocto_ex_item
    ADD COLUMN cod_fcst_icms_dif          VARCHAR(3),
    ADD COLUMN cod_fcfop_dif              NUMERIC(4),
    ADD COLUMN cod_fnatureza_operacao_dif VARCHAR(10),
    ADD COLUMN vlr_base_calc_icms_dif     NUMERIC(17, 2),
    ADD COLUMN alq_icms_dif               NUMERIC(9, 4),
    ADD COLUMN vlr_icms_dif               NUMERIC(17, 2),
    ADD COLUMN vlr_base_calc_icms_st_dif  NUMERIC(17, 2),
    ADD COLUMN alq_icms_st_dif            NUMERIC(9, 4),
    ADD COLUMN vlr_icms_st_dif            NUMERIC(17, 2),
    ADD COLUMN flg_apur_ipi_dif           VARCHAR(1),
    ADD COLUMN cod_fcst_ipi_dif           VARCHAR(2),
    ADD COLUMN cod_fenquadramento_dif     VARCHAR(3),
    ADD COLUMN vlr_base_calc_ipi_dif      NUMERIC(17, 2),
    ADD COLUMN alq_ipi_dif                NUMERIC(9, 4),
    ADD COLUMN vlr_ipi_dif                NUMERIC(17, 2),
    ADD COLUMN cod_fcst_pis_dif           NUMERIC(2),
    ADD COLUMN vlr_base_calc_pis_dif      NUMERIC(17, 2),
    ADD COLUMN alq_pis_dif                NUMERIC(9, 4),
    ADD COLUMN qtd_base_calc_pis_dif      NUMERIC(17, 3),
    ADD COLUMN alq_pis_qtd_dif            NUMERIC(13, 4),
    ADD COLUMN vlr_pis_dif                NUMERIC(17, 2),
    ADD COLUMN cod_fcst_cofins_dif        NUMERIC(2),
    ADD COLUMN vlr_base_calc_cofins_dif   NUMERIC(17, 2),
    ADD COLUMN alq_cofins_dif             NUMERIC(9, 4),
    ADD COLUMN qtd_base_calc_cofins_dif   NUMERIC(17, 3),
    ADD COLUMN alq_cofins_qtd_dif         NUMERIC(13, 4),
    ADD COLUMN vlr_cofins_dif             NUMERIC(17, 2),
    ADD COLUMN vlr_icms_outros_dif        NUMERIC(17, 2),
    ADD COLUMN vlr_icms_isentos_dif       NUMERIC(17, 2),
    ADD CONSTRAINT FK_FDOCTO_EX_ITEM_2 FOREIGN KEY (cod_fcontribuinte, cod_fproduto,
        cod_ftipo_ativ_item) REFERENCES tab_fproduto (cod_fcontribuinte, cod_fproduto,
        cod_ftipo_ativ_item),
    ADD CONSTRAINT FK_FDOCTO_EX_ITEM_3 FOREIGN KEY (cod_fnat_bc_cred)
        REFERENCES tab_fnat_bc_cred (cod_fnat_bc_cred),
    ADD CONSTRAINT FK_FDOCTO_EX_ITEM_4 FOREIGN KEY (cod_fcfop) REFERENCES tab_fcfop (cod_fcfop),
    ADD CONSTRAINT FK_FDOCTO_EX_ITEM_5 FOREIGN KEY (cod_fcst_pis)
        REFERENCES tab_fcst_pis (cod_fcst_pis),
    ADD CONSTRAINT FK_FDOCTO_EX_ITEM_6 FOREIGN KEY (cod_fcst_cofins)
        REFERENCES tab_fcst_cofins (cod_fcst_cofins),
    ADD CONSTRAINT FK_FDOCTO_EX_ITEM_7 FOREIGN KEY (cod_fsistema)
        REFERENCES tab_fsistema (cod_fsistema);

-- One ICMS adjustment per product, activity type and adjustment code of a document.
CREATE TABLE tab_fdocto_ex_aj_icms (
    cod_fcontribuinte     VARCHAR(14)    NOT NULL,
    cod_festabelecimento  VARCHAR(14)    NOT NULL,
    cod_fdocto_ex         NUMERIC(10)    NOT NULL,
    flg_docto_ex          VARCHAR(1)     NOT NULL,
    cod_fparticipante     VARCHAR(60)    NOT NULL,
    cod_fsistema          VARCHAR(10)    NOT NULL,
    chv_escrita           NUMERIC(6)     NOT NULL,
    cod_fproduto          VARCHAR(60)    NOT NULL,
    cod_ftipo_ativ_item   NUMERIC(2)     NOT NULL,
    cod_ajuste_icms       VARCHAR(10)    NOT NULL,
    dta_vigencia_ajuste   DATE,
    cod_observacao_fiscal VARCHAR(10),
    dta_vigencia_obs      DATE,
    vlr_base_calc_icms    NUMERIC(17, 2),
    alq_icms              NUMERIC(9, 4),
    vlr_icms              NUMERIC(17, 2),
    vlr_outros            NUMERIC(17, 2),
    des_complemento       VARCHAR(4000),
    flg_status_reg        NUMERIC(1),
    cnpj_licenca          VARCHAR(14),
    CONSTRAINT PK_FDOCTO_EX_AJ_ICMS PRIMARY KEY (cod_fcontribuinte, cod_festabelecimento,
        cod_fsistema, cod_fparticipante, flg_docto_ex, chv_escrita, cod_fdocto_ex,
        cod_fproduto, cod_ftipo_ativ_item, cod_ajuste_icms),
    CONSTRAINT FK_FDOCTO_EX_AJ_ICMS_1 FOREIGN KEY (cod_fcontribuinte, cod_festabelecimento,
        cod_fsistema, cod_fparticipante, flg_docto_ex, chv_escrita, cod_fdocto_ex)
        REFERENCES tab_fdocto_ex (cod_fcontribuinte, cod_festabelecimento, cod_fsistema,
        cod_fparticipante, flg_docto_ex, chv_escrita, cod_fdocto_ex)
);
CREATE INDEX ix_fdocto_ex_aj_icms_licenca ON tab_fdocto_ex_aj_icms (cnpj_licenca);

-- The NF-e keys a freight document (CT-e) carries, under its code and number.
CREATE TABLE tab_fdocto_ex_cte_nfe (
    cod_fcontribuinte    VARCHAR(14)    NOT NULL,
    cod_festabelecimento VARCHAR(14)    NOT NULL,
    cod_fparticipante    VARCHAR(60)    NOT NULL,
    cod_fdocto_cte       NUMERIC(10)    NOT NULL,
    flg_docto_ex         VARCHAR(1),
    num_docto_ex         NUMERIC(12)    NOT NULL,
    chv_nfe              VARCHAR(44)    NOT NULL,
    chv_escrita          NUMERIC(6),
    des_log_msg          VARCHAR(4000),
    cnpj_licenca         VARCHAR(14),
    CONSTRAINT PK_FDOCTO_EX_CTE_NFE PRIMARY KEY (cod_fcontribuinte, cod_festabelecimento,
        cod_fparticipante, cod_fdocto_cte, num_docto_ex, chv_nfe),
    CONSTRAINT FK_FDOCTO_EX_CTE_NFE_1 FOREIGN KEY (cod_fcontribuinte, cod_festabelecimento)
        REFERENCES tab_festabelecimento (cod_fcontribuinte, cod_festabelecimento)
);
CREATE INDEX ix_fdocto_ex_cte_nfe_licenca ON tab_fdocto_ex_cte_nfe (cnpj_licenca);
