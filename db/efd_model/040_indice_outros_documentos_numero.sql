-- The children of the transport and telecommunication records find their document by the
-- internal number the parent row gave, with taxpayer, establishment and participant but
-- without source system, kind or bookkeeping key, which lead the primary key after the
-- establishment: led by the number, the lookup reads one entry instead of every document of
-- the establishment.
CREATE INDEX ix_fdocto_ex_numero ON tab_fdocto_ex (cod_fdocto_ex, cod_fcontribuinte,
    cod_festabelecimento, cod_fparticipante);
