-- A coupon item of the ERP integration file is known by its ECF, day, coupon and its place among
-- the coupon's items in the file: importing the same file again updates the items it stored
-- instead of adding them once more. Rows of other origins carry no place (null) and stay apart.
ALTER TABLE tab_fmovto_ecf ADD COLUMN num_item_cupom NUMERIC(5);

CREATE UNIQUE INDEX ux_fmovto_ecf_item_cupom ON tab_fmovto_ecf (cod_fcontribuinte,
    cod_festabelecimento, num_ecf, dta_movto_ecf, num_cupom, num_item_cupom);
