-- Which accounts of a year have a given prefix in their masked number: a number of digits alone
-- is searched by its digits (ix_conta_contabil_numero_prefixo); the rest, numbers with other
-- characters or fewer digits than the prefix, by their count of digits (0 for a number with
-- anything but digits), so that the search never reads the whole year. A prefix has at most 30
-- digits: the index holds the numbers that can be shorter than one, and being partial it serves
-- only the searches that name a count below that; a search of a year without statistics yet (a
-- first import) would otherwise take it, narrower, for the prefix index.
CREATE INDEX ix_conta_contabil_numero_digitos
    ON tab_conta_contabil (cod_fcontribuinte, cod_exercicio_contabil,
                           (CASE WHEN des_num_conta_contabil ~ '^[0-9]+$'
                                 THEN length(des_num_conta_contabil) ELSE 0 END))
    WHERE (CASE WHEN des_num_conta_contabil ~ '^[0-9]+$'
                THEN length(des_num_conta_contabil) ELSE 0 END) < 31;
