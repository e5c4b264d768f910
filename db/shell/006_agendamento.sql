-- The job schedule: rows queued by the program (loads from the ERP and purges
-- of imported movement), worked by the job runner, which records its phases.

CREATE SEQUENCE seq_fagendamento START WITH 1 INCREMENT BY 1;

-- One row per queued job. par_abrangencia holds the job's scope as a
-- fixed-position text (a purge reaches position 31).
CREATE TABLE tab_fagendamento (
    cod_fcontribuinte      VARCHAR(14)  NOT NULL,
    idn_processamento      NUMERIC(10)  NOT NULL,
    cod_usuario            NUMERIC(10),
    dta_agendamento        TIMESTAMP(0),
    flg_tipo_agendamento   VARCHAR(1),
    flg_tipo_processamento VARCHAR(1),
    dta_per_ini_param      DATE,
    dta_per_fin_param      DATE,
    par_abrangencia        VARCHAR(40),
    dta_ini_proc           TIMESTAMP(0),
    dta_fin_proc           TIMESTAMP(0),
    num_spid_sgbd          VARCHAR(30),
    flg_status_proc        VARCHAR(2),
    cnpj_licenca           VARCHAR(14),
    CONSTRAINT PK_FAGENDAMENTO PRIMARY KEY (cod_fcontribuinte, idn_processamento)
);
-- The runner takes the oldest waiting row.
CREATE INDEX ix_fagendamento_fila ON tab_fagendamento (flg_status_proc, dta_agendamento);

-- The partial NCM codes that restrict an inventory load.
CREATE SEQUENCE seq_fagendamento_ncm_inv START WITH 1 INCREMENT BY 1;

CREATE TABLE tab_fagendamento_ncm_inv (
    cod_fcontribuinte VARCHAR(14) NOT NULL,
    idn_processamento NUMERIC(10) NOT NULL,
    num_fncm_parcial  NUMERIC(10) DEFAULT nextval('seq_fagendamento_ncm_inv') NOT NULL,
    cod_fncm_parcial  VARCHAR(10),
    flg_tipo          VARCHAR(1),
    cnpj_licenca      VARCHAR(14),
    CONSTRAINT PK_FAGENDAMENTO_NCM_INV
        PRIMARY KEY (cod_fcontribuinte, idn_processamento, num_fncm_parcial),
    CONSTRAINT FK_FAGENDAMENTO_NCM_INV_1 FOREIGN KEY (cod_fcontribuinte, idn_processamento)
        REFERENCES tab_fagendamento (cod_fcontribuinte, idn_processamento)
);

-- The phases of a job as the runner records them; 999 is the final phase.
CREATE TABLE tab_ffase_proc (
    cod_fcontribuinte VARCHAR(14)   NOT NULL,
    idn_processamento NUMERIC(10)   NOT NULL,
    num_ffase_proc    NUMERIC(3)    NOT NULL,
    des_fase          VARCHAR(4000),
    dta_ini_fase      TIMESTAMP(0),
    dta_fin_fase      TIMESTAMP(0),
    qtd_reg_fase      NUMERIC(15),
    qtd_reg_fase_ok   NUMERIC(15),
    CONSTRAINT PK_FFASE_PROC PRIMARY KEY (cod_fcontribuinte, idn_processamento, num_ffase_proc),
    CONSTRAINT FK_FFASE_PROC_1 FOREIGN KEY (cod_fcontribuinte, idn_processamento)
        REFERENCES tab_fagendamento (cod_fcontribuinte, idn_processamento)
);
