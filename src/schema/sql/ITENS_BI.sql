create or alter trigger ITENS_BI for ITENS
active before insert position 0
as
declare variable CODBAR_TEXTO varchar(20);
declare variable GTIN_TEXTO varchar(20);
begin
  if (new.CODITE is null) then
    new.CODITE = gen_id(GEN_ITENS_ID, 1);
  if (new.COMPLE is null) then
    new.COMPLE = '';
  if (new.GTIN is null) then
    new.GTIN = '';
  if (new.TAM is null) then
    new.TAM = '';
  if (new.CODBAR is null) then
    new.CODBAR = 0;

  /* A barcode must be unique among the barcodes and the GTINs of all items. */
  if (new.CODBAR <> 0) then
  begin
    CODBAR_TEXTO = cast(new.CODBAR as varchar(20));
    if (exists(select 1 from ITENS where CODBAR = new.CODBAR)
        or exists(select 1 from ITENS where GTIN = :CODBAR_TEXTO)) then
      exception CODBAR_EXISTENTE;
  end

  /* So must a GTIN. A barcode reads as a GTIN only when the GTIN is the
     barcode's digits, so compare numerically (and through the index) then. */
  if (new.GTIN <> '') then
  begin
    GTIN_TEXTO = trim(trailing from new.GTIN);
    if (exists(select 1 from ITENS where GTIN = new.GTIN)
        or (GTIN_TEXTO similar to '[1-9][0-9]{0,17}'
            and exists(select 1 from ITENS where CODBAR = cast(:GTIN_TEXTO as bigint)))) then
      exception CODBAR_EXISTENTE;
  end
end
