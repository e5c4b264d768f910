-- The accounting parameters beside the CFOP rows: per service type, the fiscal result (one row
-- per header) and per participant, each under the header of its taxpayer and accounting year
-- and deleted with it by the program. Every row carries the tenant's key.

CREATE TABLE tab_parametro_servico (
    cod_fcontribuinte VARCHAR(14) NOT NULL,
    cod_ftp_servico NUMERIC(5) NOT NULL,
    cod_exercicio NUMERIC(10) NOT NULL,
    cod_hist_contab_pis NUMERIC(10),
    des_hist_pis VARCHAR(500),
    cod_cta_deb_pis NUMERIC(10),
    cod_cta_cred_pis NUMERIC(10),
    flg_ana_sint_pis VARCHAR(1),
    cod_hist_contab_pis_ret NUMERIC(10),
    des_hist_pis_ret VARCHAR(500),
    cod_cta_deb_pis_ret NUMERIC(10),
    cod_cta_cred_pis_ret NUMERIC(10),
    flg_ana_sint_pis_ret VARCHAR(1),
    cod_hist_contab_cofins NUMERIC(10),
    des_hist_cofins VARCHAR(500),
    cod_cta_deb_cofins NUMERIC(10),
    cod_cta_cred_cofins NUMERIC(10),
    flg_ana_sint_cofins VARCHAR(1),
    cod_hist_contab_cofins_ret NUMERIC(10),
    des_hist_cofins_ret VARCHAR(500),
    cod_cta_deb_cofins_ret NUMERIC(10),
    cod_cta_cred_cofins_ret NUMERIC(10),
    flg_ana_sint_cofins_ret VARCHAR(1),
    cod_hist_contab_iss NUMERIC(10),
    des_hist_iss VARCHAR(500),
    cod_cta_deb_iss NUMERIC(10),
    cod_cta_cred_iss NUMERIC(10),
    flg_ana_sint_iss VARCHAR(1),
    cod_hist_contab_iss_ret NUMERIC(10),
    des_hist_iss_ret VARCHAR(500),
    cod_cta_deb_iss_ret NUMERIC(10),
    cod_cta_cred_iss_ret NUMERIC(10),
    flg_ana_sint_iss_ret VARCHAR(1),
    cod_hist_contab_irrf NUMERIC(10),
    des_hist_irrf VARCHAR(500),
    cod_cta_deb_irrf NUMERIC(10),
    cod_cta_cred_irrf NUMERIC(10),
    flg_ana_sint_irrf VARCHAR(1),
    cod_hist_contab_inss_ret NUMERIC(10),
    des_hist_inss_ret VARCHAR(500),
    cod_cta_deb_inss_ret NUMERIC(10),
    cod_cta_cred_inss_ret NUMERIC(10),
    flg_ana_sint_inss_ret VARCHAR(1),
    cod_hist_contab_csll_ret NUMERIC(10),
    des_hist_csll_ret VARCHAR(500),
    cod_cta_deb_csll_ret NUMERIC(10),
    cod_cta_cred_csll_ret NUMERIC(10),
    flg_ana_sint_csll_ret VARCHAR(1),
    cod_hist_contab_oper_serv NUMERIC(10),
    des_hist_oper_serv VARCHAR(500),
    cod_cta_deb_oper_serv NUMERIC(10),
    cod_cta_cred_oper_serv NUMERIC(10),
    flg_ana_sint_oper_serv VARCHAR(1),
    mascara_conta VARCHAR(60),
    cnpj_licenca VARCHAR(14),
    CONSTRAINT PK_PARAMETRO_SERVICO PRIMARY KEY (cod_fcontribuinte, cod_exercicio, cod_ftp_servico),
    CONSTRAINT FK_PARAMETRO_SERVICO_1 FOREIGN KEY (cod_fcontribuinte, cod_exercicio)
        REFERENCES tab_parametro_contabil (cod_fcontribuinte, cod_exercicio)
);
CREATE INDEX ix_parametro_servico_licenca ON tab_parametro_servico (cnpj_licenca);

CREATE TABLE tab_parametro_resultadofiscal (
    cod_fcontribuinte VARCHAR(14) NOT NULL,
    cod_exercicio NUMERIC(10) NOT NULL,
    cod_hist_contab_pis NUMERIC(10),
    des_hist_pis VARCHAR(500),
    cod_cta_deb_pis NUMERIC(10),
    cod_cta_cred_pis NUMERIC(10),
    cod_hist_contab_cofins NUMERIC(10),
    des_hist_cofins VARCHAR(500),
    cod_cta_deb_cofins NUMERIC(10),
    cod_cta_cred_cofins NUMERIC(10),
    cod_hist_contab_irpj NUMERIC(10),
    des_hist_irpj VARCHAR(500),
    cod_cta_deb_irpj NUMERIC(10),
    cod_cta_cred_irpj NUMERIC(10),
    cod_hist_contab_csll NUMERIC(10),
    des_hist_csll VARCHAR(500),
    cod_cta_deb_csll NUMERIC(10),
    cod_cta_cred_csll NUMERIC(10),
    cod_hist_contab_simples NUMERIC(10),
    des_hist_simples VARCHAR(500),
    cod_cta_deb_simples NUMERIC(10),
    cod_cta_cred_simples NUMERIC(10),
    cnpj_licenca VARCHAR(14),
    CONSTRAINT PK_PARAMETRO_RESULTADOFISCAL PRIMARY KEY (cod_fcontribuinte, cod_exercicio),
    CONSTRAINT FK_PARAMETRO_RESULTADOFISCAL_1 FOREIGN KEY (cod_fcontribuinte, cod_exercicio)
        REFERENCES tab_parametro_contabil (cod_fcontribuinte, cod_exercicio)
);
CREATE INDEX ix_parametro_resultadofiscal_licenca ON tab_parametro_resultadofiscal (cnpj_licenca);

CREATE TABLE tab_parametro_participante (
    cod_fcontribuinte VARCHAR(14) NOT NULL,
    cod_fparticipante VARCHAR(60) NOT NULL,
    cod_exercicio NUMERIC(10) NOT NULL,
    cod_cta_deb NUMERIC(10),
    cod_cta_cred NUMERIC(10),
    cnpj_licenca VARCHAR(14),
    CONSTRAINT PK_PARAMETRO_PARTICIPANTE
        PRIMARY KEY (cod_fcontribuinte, cod_exercicio, cod_fparticipante),
    CONSTRAINT FK_PARAMETRO_PARTICIPANTE_1 FOREIGN KEY (cod_fcontribuinte, cod_exercicio)
        REFERENCES tab_parametro_contabil (cod_fcontribuinte, cod_exercicio)
);
-- A participant's accounts across the years.
CREATE INDEX ix_parametro_participante_part
    ON tab_parametro_participante (cod_fcontribuinte, cod_fparticipante);
CREATE INDEX ix_parametro_participante_licenca ON tab_parametro_participante (cnpj_licenca);
