-- The states' GIA codes as the GIA's own table numbers them: the states in alphabetical order
-- of their names as they stood when the table was made (codes 09 and 11 are not used and 26 is
-- São Paulo itself), Mato Grosso do Sul and Tocantins appended after it. A code a user already
-- filled is kept.
UPDATE tab_fuf u SET cod_fuf_gia = v.codigo
  FROM (VALUES ('AC', '01'), ('AL', '02'), ('AP', '03'), ('AM', '04'), ('BA', '05'),
               ('CE', '06'), ('DF', '07'), ('ES', '08'), ('GO', '10'), ('MA', '12'),
               ('MT', '13'), ('MG', '14'), ('PA', '15'), ('PB', '16'), ('PR', '17'),
               ('PE', '18'), ('PI', '19'), ('RN', '20'), ('RS', '21'), ('RJ', '22'),
               ('RO', '23'), ('RR', '24'), ('SC', '25'), ('SP', '26'), ('SE', '27'),
               ('MS', '28'), ('TO', '29')) AS v (uf, codigo)
 WHERE u.cod_fuf = v.uf AND nullif(trim(u.cod_fuf_gia), '') IS NULL;
