-- The coverage text is a plain column, so that an edited coverage is written on
-- update as on insert (its Base64 form holds up to 3000 characters).
ALTER TABLE tab_fparticipante ALTER COLUMN des_cobertura TYPE VARCHAR(4000);
