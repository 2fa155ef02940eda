create or alter trigger MERCAD_AU0 for MERCAD
active after update position 0
as
declare variable GERA_ETIQUETAS varchar(200);
declare variable W_CODITE integer;
begin
  /* A new sale price queues price labels for the stock on hand of every item
     of the goods, in every branch, unless the shop switched this off. */
  if (new.PREVEN <> old.PREVEN and new.USAETI = 'S') then
  begin
    GERA_ETIQUETAS = null;
    /* The value may be longer than three characters, and the key may have been
       seeded twice: read the first row into a variable wide enough for it. */
    select first 1 trim(trailing from CONTEUDO)
      from PARAMETROS
     where CHAVE = 'GERA ETIQUETAS AUTOMATICAMENTE AO MUDAR PRECO'
      into :GERA_ETIQUETAS;

    if (GERA_ETIQUETAS is not null and GERA_ETIQUETAS <> 'NAO') then
      for select CODITE from ITENS where CODMER = new.CODMER into :W_CODITE do
        /* No labels are pending for stock that is not there. */
        update QTEST
           set ETIPEN = iif(ESTATU > 0, ESTATU, 0)
         where CODITE = :W_CODITE;
  end
end
