-- The codes of the legal framing of IPI (three digits). The registration
-- date keeps its time of day.
CREATE TABLE tab_fenq_legal_ipi (
    cod_fenq_legal_ipi NUMERIC(3)   NOT NULL,
    des_enq_legal_ipi  VARCHAR(500) NOT NULL,
    dta_enq_legal_ipi  TIMESTAMP(0),
    CONSTRAINT PK_FENQ_LEGAL_IPI PRIMARY KEY (cod_fenq_legal_ipi)
);
