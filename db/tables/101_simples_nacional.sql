-- Simples Nacional: the annex types (with the EFD activity indicator), the
-- annexes in force (numbered by SEQ_SIMPLES_NACIONAL, each from a validity
-- date) and the revenue bands of each annex with the share of every tax.
CREATE TABLE tab_tipo_anexo_sn (
    cod_tipo_anexo_sn VARCHAR(10)  NOT NULL,
    des_tipo_anexo_sn VARCHAR(100),
    flg_ind_ativ      VARCHAR(1),
    CONSTRAINT PK_TIPO_ANEXO_SN PRIMARY KEY (cod_tipo_anexo_sn)
);

CREATE SEQUENCE seq_simples_nacional;

CREATE TABLE tab_simples_nacional (
    cod_simples_nacional NUMERIC(10)    NOT NULL,
    dta_vigencia         DATE           NOT NULL,
    cod_tipo_anexo_sn    VARCHAR(10),
    vlr_ini_fator        NUMERIC(15, 4),
    vlr_fim_fator        NUMERIC(15, 4),
    alq_majorada         NUMERIC(9, 4),
    CONSTRAINT PK_SIMPLES_NACIONAL PRIMARY KEY (cod_simples_nacional, dta_vigencia),
    CONSTRAINT FK_SIMPLES_NACIONAL_1 FOREIGN KEY (cod_tipo_anexo_sn)
        REFERENCES tab_tipo_anexo_sn (cod_tipo_anexo_sn)
);

CREATE TABLE tab_simples_nacional_faixa (
    cod_simples_nacional NUMERIC(10)    NOT NULL,
    dta_vigencia         DATE           NOT NULL,
    vlr_ini_faixa        NUMERIC(17, 2) NOT NULL,
    vlr_fim_faixa        NUMERIC(17, 2),
    alq_irpj             NUMERIC(9, 4),
    alq_csll             NUMERIC(9, 4),
    alq_cofins           NUMERIC(9, 4),
    alq_pispasep         NUMERIC(9, 4),
    alq_cpp              NUMERIC(9, 4),
    alq_icms             NUMERIC(9, 4),
    alq_iss              NUMERIC(9, 4),
    alq_ipi              NUMERIC(9, 4),
    alq_total            NUMERIC(9, 4),
    CONSTRAINT PK_SIMPLES_NACIONAL_FAIXA
        PRIMARY KEY (cod_simples_nacional, dta_vigencia, vlr_ini_faixa),
    CONSTRAINT FK_SIMPLES_NACIONAL_FAIXA_1 FOREIGN KEY (cod_simples_nacional, dta_vigencia)
        REFERENCES tab_simples_nacional (cod_simples_nacional, dta_vigencia)
);
