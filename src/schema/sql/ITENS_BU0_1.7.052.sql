create or alter trigger ITENS_BU0 for ITENS
active before update position 0
as
begin
  /* Each code must differ from the same code of every other item. */
  if (new.CODBAR <> 0
      and exists(select 1 from ITENS where CODBAR = new.CODBAR and CODITE <> old.CODITE)) then
    exception CODBAR_EXISTENTE;

  if (new.GTIN <> ''
      and exists(select 1 from ITENS where GTIN = new.GTIN and CODITE <> old.CODITE)) then
    exception GTIN_EXISTENTE;
end
