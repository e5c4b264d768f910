-- CNPJs associated with a tenant besides the taxpayers registered under it:
-- the login lists both (see the view of the registers area). A CNPJ kept here
-- without a taxpayer row shows as not registered, so the taxpayer can be
-- registered after a login without one.
CREATE TABLE tab_licenca_cnpj (
    cnpj_licenca   VARCHAR(14) NOT NULL,
    cnpj_associado VARCHAR(14) NOT NULL,
    CONSTRAINT PK_LICENCA_CNPJ PRIMARY KEY (cnpj_licenca, cnpj_associado)
);
