-- The last movement of an item is found from the documents of its participant, newest first:
-- each document is asked whether it holds the item, and the search stops at the first that
-- does. The documents of one establishment, participant and kind in date order, with the
-- rest of their key and the columns the search returns, read without the rows.
CREATE INDEX ix_fdocto_fiscal_participante_data ON tab_fdocto_fiscal (cod_fcontribuinte,
    cod_festabelecimento, cod_fparticipante, flg_docto_fiscal, dta_ent_sai_exec_serv)
    INCLUDE (cod_fsistema, chv_escrita, cod_fdocto_fiscal, cod_fmodelo, cod_fsituacao,
    num_serie, num_sub_serie);
-- Whether one document holds the item: the item's index ends with the document's number, so
-- the question is one descent of the index. Its leading columns stay as they were, for the
-- searches by product.
DROP INDEX ix_fdocto_fiscal_item_produto;
CREATE INDEX ix_fdocto_fiscal_item_produto ON tab_fdocto_fiscal_item (cod_fcontribuinte,
    cod_festabelecimento, cod_fproduto, cod_fparticipante, cod_ftipo_ativ_item,
    cod_fcfop_dif, cod_fcst_icms_dif, cod_fdocto_fiscal);
