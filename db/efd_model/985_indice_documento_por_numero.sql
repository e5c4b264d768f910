-- The documents of a list of document codes, whatever the rest of their key: the EFD writers
-- read the children of each batch of a few hundred documents by the batch's codes.
-- ix_fdocto_fiscal_numero also leads with the code, but it carries the whole key and its included
-- columns: for a batch the server finds it dearer than reading all of the period's documents, and
-- read them again for every batch. This one holds the code alone.
CREATE INDEX ix_fdocto_fiscal_documento ON tab_fdocto_fiscal (cod_fdocto_fiscal);
