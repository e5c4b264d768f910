-- The foreign key of the other documents to their source system under the name
-- the error translation knows it by (5; 2 is the participant's).
ALTER TABLE tab_fdocto_ex RENAME CONSTRAINT fk_fdocto_ex_2 TO fk_fdocto_ex_5;
