-- A staged document goes on to its automatic booking only when none of its items carries a
-- validation message; the check counts those items by the staged document's code alone, which
-- no other index leads on, so it read the whole staged item table for every document imported.
-- Items with a message are few: this small index holds only them.
CREATE INDEX ix_edocto_fiscal_item_com_log ON tab_edocto_fiscal_item (cod_edocto_fiscal)
    WHERE length(des_log_msg) > 0;
