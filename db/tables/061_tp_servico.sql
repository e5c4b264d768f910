-- The items of the municipal service list, each stored as the item number
-- times 100 (1.01 -> 101), with its wording, validity date and status ("A"
-- active; the lookups offer only active rows).
CREATE TABLE tab_ftp_servico (
    cod_ftp_servico NUMERIC(5)    NOT NULL,
    des_tp_servico  VARCHAR(2000) NOT NULL,
    dta_tp_servico  DATE,
    flg_tp_servico  VARCHAR(1),
    CONSTRAINT PK_FTP_SERVICO PRIMARY KEY (cod_ftp_servico)
);
