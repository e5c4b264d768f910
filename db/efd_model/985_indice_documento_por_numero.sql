-- The documents of one document code, whatever the rest of its key: the EFD writers read the
-- children of each batch of documents by their codes, and without this index every batch read
-- all of the period's documents again to find its own (a cost that grew with the square of the
-- month's documents).
CREATE INDEX ix_fdocto_fiscal_documento ON tab_fdocto_fiscal (cod_fdocto_fiscal);
