-- The EX-0 rows whose NCM code is stored with blanks around it: the refresh of tab_fncm looks
-- for them after every import to group them under their trimmed code. They are rare (none in a
-- file the program wrote), so the search reads this index, usually empty, instead of the whole
-- table.
CREATE INDEX ix_ftipi_ncm_com_brancos
    ON tab_ftipi ((substr(trim(cod_fncm), 1, 8)))
    WHERE coalesce(cod_ftipi, 0) = 0 AND cod_fncm::text <> substr(trim(cod_fncm), 1, 8);
