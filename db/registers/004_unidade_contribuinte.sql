-- A unit of measure belongs to a registered taxpayer.
ALTER TABLE tab_funidade
    ADD CONSTRAINT FK_FUNIDADE_2 FOREIGN KEY (cod_fcontribuinte)
        REFERENCES tab_fcontribuinte (cod_fcontribuinte);
