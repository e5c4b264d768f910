-- The access-key index of the other documents holds only the documents that carry a key. Keyed
-- on taxpayer and establishment for every row, it matched the leading columns of the primary key
-- as well, and the server could take it for the foreign-key check of each item (a lookup by the
-- whole document key), cached for the session: each such check then read every document of the
-- establishment, and storing many documents in one transaction slowed down with their count.
-- Restricted to rows with a key, it serves only the access-key lookups, which always name one.
DROP INDEX ix_fdocto_ex_chv_nfe;
CREATE INDEX ix_fdocto_ex_chv_nfe ON tab_fdocto_ex (cod_fcontribuinte, cod_festabelecimento,
    chv_nfe) WHERE chv_nfe IS NOT NULL;
