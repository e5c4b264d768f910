-- An item's source system is part of its key to its document (fk_fdocto_fiscal_item_1, whose
-- columns are all in the item's primary key, so it is checked for every item), and the
-- document's own key to the source system (fk_fdocto_fiscal_6, its column in the document's
-- primary key) already holds that system registered: the item's direct key to the source system
-- refused nothing the key to its document had not refused first (its check runs after it), and
-- a source system still referenced is kept by the document's key, whose check also runs first.
-- It cost one more lookup and row lock for every item stored.
ALTER TABLE tab_fdocto_fiscal_item DROP CONSTRAINT IF EXISTS fk_fdocto_fiscal_item_5;
