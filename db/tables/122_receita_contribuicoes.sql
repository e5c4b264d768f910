-- The PIS and COFINS revenue codes and the ICMS obligation-to-collect codes
-- (EFD ICMS/IPI table 5.4), shared by every taxpayer and read by the lookups of
-- the collection parameters. No official table of these codes is at hand: the
-- tables start empty until the codes are loaded.
CREATE TABLE tab_tipo_receita_pis (
    cod_tipo_receita_pis VARCHAR(15)  NOT NULL,
    des_tipo_receita_pis VARCHAR(200),
    CONSTRAINT PK_TIPO_RECEITA_PIS PRIMARY KEY (cod_tipo_receita_pis)
);

CREATE TABLE tab_tipo_receita_cofins (
    cod_tipo_receita_cofins VARCHAR(15)  NOT NULL,
    des_tipo_receita_cofins VARCHAR(200),
    CONSTRAINT PK_TIPO_RECEITA_COFINS PRIMARY KEY (cod_tipo_receita_cofins)
);

CREATE TABLE tab_ficms_obrig_rec (
    cod_ficms_obrig_rec VARCHAR(10)  NOT NULL,
    des_ficms_obrig_rec VARCHAR(500),
    CONSTRAINT PK_FICMS_OBRIG_REC PRIMARY KEY (cod_ficms_obrig_rec)
);
