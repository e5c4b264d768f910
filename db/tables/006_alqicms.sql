-- ICMS rate of an operation from one state to another: kind 1 the ordinary
-- internal or interstate rate, kind 2 the rate for imported goods (percent).
CREATE TABLE tab_alqicms (
    cod_origem  VARCHAR(2)   NOT NULL,
    cod_destino VARCHAR(2)   NOT NULL,
    cod_tipo    NUMERIC(1)   NOT NULL,
    vlr_alq     NUMERIC(7,4) NOT NULL,
    CONSTRAINT PK_ALQICMS PRIMARY KEY (cod_origem, cod_destino, cod_tipo),
    CONSTRAINT FK_ALQICMS_1 FOREIGN KEY (cod_origem) REFERENCES tab_fuf (cod_fuf),
    CONSTRAINT FK_ALQICMS_2 FOREIGN KEY (cod_destino) REFERENCES tab_fuf (cod_fuf)
);
