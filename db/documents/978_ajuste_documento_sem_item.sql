-- A document's ICMS adjustment may be of the whole document, naming no item (a C197 read from
-- an EFD file without COD_ITEM): it is kept under the empty product code, which the product
-- key of the row cannot leave null. The business classes write an empty text as null.
CREATE FUNCTION fnc_ajuste_docto_sem_item()
RETURNS TRIGGER
LANGUAGE plpgsql AS $$
BEGIN
    NEW.cod_fproduto := coalesce(NEW.cod_fproduto, '');
    RETURN NEW;
END $$;

CREATE TRIGGER trg_fdocto_fiscal_aj_icms_sem_item
    BEFORE INSERT OR UPDATE ON tab_fdocto_fiscal_aj_icms
    FOR EACH ROW EXECUTE FUNCTION fnc_ajuste_docto_sem_item();
