-- A coupon item of the ERP integration file (the rows that carry their place in the coupon) is
-- read by the books and the EFD files under its operation number, the coupon's COO: the items
-- stored with the coupon number alone take it as their operation number.
UPDATE tab_fmovto_ecf SET nr_seq_oper = trim(num_cupom)
 WHERE nr_seq_oper IS NULL AND num_item_cupom IS NOT NULL
   AND coalesce(trim(num_cupom), '') <> '';
