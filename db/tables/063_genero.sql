-- The genres of an item (two digits; "00" is services). The description is
-- optional.
CREATE TABLE tab_fgenero (
    cod_fgenero VARCHAR(2)   NOT NULL,
    des_genero  VARCHAR(300),
    dta_genero  DATE,
    CONSTRAINT PK_FGENERO PRIMARY KEY (cod_fgenero)
);
