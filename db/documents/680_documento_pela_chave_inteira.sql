-- Storing an item (or any other row that belongs to a document) checks that its document exists:
-- the server looks the document up by its whole key. Three indexes of the documents can answer
-- that lookup at the same estimated cost: the primary key, ix_fdocto_fiscal_numero (the key led
-- by the document's number) and ix_fdocto_fiscal_participante_data (the participant's documents
-- in date order, the rest of the key only carried along). On a tie the server keeps the index
-- created last, which was ix_fdocto_fiscal_participante_data: every item stored then walked all
-- of its participant's documents of that kind, reading each one's row, so storing a document
-- got dearer with every document its supplier had sent before. Built again, the index led by
-- the number is the newest one and answers the lookup in one descent, comparing numbers first.
-- Same definition as before: every read it served, it still serves.
DROP INDEX ix_fdocto_fiscal_numero;
CREATE INDEX ix_fdocto_fiscal_numero ON tab_fdocto_fiscal (cod_fdocto_fiscal, chv_escrita,
    cod_fcontribuinte, cod_festabelecimento, flg_docto_fiscal, cod_fparticipante, cod_fsistema)
    INCLUDE (dta_ent_sai_exec_serv, cod_fmodelo, cod_fsituacao, num_serie, num_sub_serie);
