-- The ISS rate (in percent) of a service type in a municipality from a date
-- on. The rows belong to the tenant (cnpj_licenca), not to a taxpayer.
CREATE TABLE tab_param_iss (
    cnpj_licenca    VARCHAR(14)  NOT NULL,
    cod_fmunicipio  NUMERIC(7)   NOT NULL,
    cod_ftp_servico NUMERIC(5)   NOT NULL,
    dta_vigencia    DATE         NOT NULL,
    alq_iss         NUMERIC(9,4),
    CONSTRAINT PK_PARAM_ISS
        PRIMARY KEY (cnpj_licenca, cod_fmunicipio, cod_ftp_servico, dta_vigencia)
);
