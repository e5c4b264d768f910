-- Two lookups the import makes for every received NF-e read whole tables without an index: the
-- staged copy of an access key (the duplicate check, by taxpayer and key) and the items of a
-- staged document that carry a log (by the document's code alone, before its booking). A run
-- stages and deletes a document at a time, so the tables keep their dead rows until vacuumed
-- and each lookup read more of them than the one before. The item index holds only the rows
-- with a log, which the import's own items seldom are.
CREATE INDEX ix_edocto_fiscal_chv_nfe ON tab_edocto_fiscal (chv_nfe) WHERE chv_nfe IS NOT NULL;
CREATE INDEX ix_edocto_fiscal_item_com_log ON tab_edocto_fiscal_item (cod_edocto_fiscal)
    WHERE length(des_log_msg) > 0;
