create or alter trigger ITENS_BU0 for ITENS
active before update position 0
as
declare variable CODBAR_TEXTO varchar(20);
declare variable GTIN_TEXTO varchar(20);
begin
  /* Barcodes and GTINs share one namespace: each must differ from every other
     item's barcode and GTIN. */
  if (new.CODBAR <> 0) then
  begin
    CODBAR_TEXTO = cast(new.CODBAR as varchar(20));
    if (exists(select 1 from ITENS where CODBAR = new.CODBAR and CODITE <> old.CODITE)
        or exists(select 1 from ITENS where GTIN = :CODBAR_TEXTO and CODITE <> old.CODITE)) then
      exception CODBAR_EXISTENTE;
  end

  if (new.GTIN <> '') then
  begin
    GTIN_TEXTO = trim(trailing from new.GTIN);
    if (exists(select 1 from ITENS where GTIN = new.GTIN and CODITE <> old.CODITE)
        or (GTIN_TEXTO similar to '[1-9][0-9]{0,17}'
            and exists(select 1 from ITENS
                        where CODBAR = cast(:GTIN_TEXTO as bigint) and CODITE <> old.CODITE))) then
      exception GTIN_EXISTENTE;
  end
end
