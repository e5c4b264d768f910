-- The cancellation rules of the coupon records look only at rows holding a cancelled value
-- (the cancellation markers and the operations that cancel the one before): this small index
-- of those rows answers them without reading every coupon row of an ECF's day or period.
CREATE INDEX ix_fmovto_ecf_cancelados ON tab_fmovto_ecf (cod_fcontribuinte,
    cod_festabelecimento, num_ecf, dta_movto_ecf, nr_seq_oper)
    WHERE coalesce(vlr_cancelado, 0) > 0;
