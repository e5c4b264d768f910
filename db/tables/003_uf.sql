-- The federative units: two-letter code, name, two-digit IBGE code and area.
CREATE TABLE tab_fuf (
    cod_fuf      VARCHAR(2)    NOT NULL,
    nom_uf       VARCHAR(50)   NOT NULL,
    cod_uf_ibge  NUMERIC(2),
    qtd_area_km2 NUMERIC(12,3),
    CONSTRAINT PK_FUF PRIMARY KEY (cod_fuf)
);
