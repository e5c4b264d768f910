-- The activity types of an item (the item types of the EFD; 9 is services,
-- 0 a valid type).
CREATE TABLE tab_ftipo_ativ_item (
    cod_ftipo_ativ_item NUMERIC(2)   NOT NULL,
    des_tipo_ativ_item  VARCHAR(100) NOT NULL,
    dta_tipo_ativ_item  DATE,
    CONSTRAINT PK_FTIPO_ATIV_ITEM PRIMARY KEY (cod_ftipo_ativ_item)
);
