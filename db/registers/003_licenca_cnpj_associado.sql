-- The CNPJs a tenant's login may choose: those associated by hand and every
-- taxpayer registered under the tenant, each once.
CREATE VIEW vw_licenca_cnpj_associado AS
SELECT cnpj_licenca, cnpj_associado
  FROM tab_licenca_cnpj
 UNION
SELECT cnpj_licenca, cod_fcontribuinte
  FROM tab_fcontribuinte
 WHERE cnpj_licenca IS NOT NULL;
