-- The staged tables are filled and emptied again by every import: each document is staged,
-- booked and deleted. When vacuum gave an emptied table's pages back, the server took the table
-- for an empty one and planned its reads by document (the item list, the items' log count, the
-- staged copy's deletion) as scans of the whole table, plans kept while the table filled with
-- the dead rows of the documents that followed. Kept, the pages tell the planner the table's
-- real size, so those reads go by their indexes; later rows reuse the space.
ALTER TABLE tab_edocto_fiscal SET (vacuum_truncate = false);
ALTER TABLE tab_edocto_fiscal_item SET (vacuum_truncate = false);
ALTER TABLE tab_edocto_fiscal_imp SET (vacuum_truncate = false);
ALTER TABLE tab_edocto_fiscal_proc_ref SET (vacuum_truncate = false);
ALTER TABLE tab_edocto_fiscal_inf_compl SET (vacuum_truncate = false);
ALTER TABLE tab_edocto_fiscal_aj_icms SET (vacuum_truncate = false);
ALTER TABLE tab_edocto_ex_cte_nfe SET (vacuum_truncate = false);
