-- A login names one user of its tenant, whatever its case: the login window
-- finds the user by tenant, login and password digest. Logins already repeated
-- stop this migration, with the list of them, until they are corrected.
DO $$
DECLARE
    repetidos TEXT;
BEGIN
    SELECT string_agg(grupo, '; ' ORDER BY grupo)
      INTO repetidos
      FROM (SELECT concat('licença ', cnpj_licenca, ': ',
                          string_agg(concat('"', lgn_usuario, '" (usuário ', cod_usuario, ')'),
                                     ', ' ORDER BY cod_usuario)) AS grupo
              FROM tab_usuario
             GROUP BY cnpj_licenca, upper(lgn_usuario)
            HAVING count(*) > 1) g;
    IF repetidos IS NOT NULL THEN
        RAISE EXCEPTION USING MESSAGE = concat(
            'Há logins repetidos na mesma licença (maiúsculas e minúsculas não os distinguem): ',
            repetidos,
            '. Altere esses logins para que cada um seja único na licença e abra o programa ',
            'novamente.');
    END IF;
END
$$;

CREATE UNIQUE INDEX ux_usuario_login ON tab_usuario (cnpj_licenca, upper(lgn_usuario));
