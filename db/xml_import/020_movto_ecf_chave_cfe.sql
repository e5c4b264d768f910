-- A CF-e is looked up by its key before its items are stored, and its cancellation copies the
-- rows of that key.
CREATE INDEX ix_fmovto_ecf_chave_cfe ON tab_fmovto_ecf (cod_fcontribuinte, cod_festabelecimento,
    chv_cfe);
