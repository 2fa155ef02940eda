/* Missing values count as 0; the total is labour, parts, outsourced
   services and others. */
create trigger ORDSER_BIU0 for ORDSER
active before insert or update position 0
as
begin
  if (new.VALOR_ADIANTAMENTO is null) then new.VALOR_ADIANTAMENTO = 0;
  if (new.VALOR_MAO_DE_OBRA is null) then new.VALOR_MAO_DE_OBRA = 0;
  if (new.VALOR_PECAS is null) then new.VALOR_PECAS = 0;
  if (new.VALOR_SERV_TERC is null) then new.VALOR_SERV_TERC = 0;
  if (new.VALOR_OUTROS is null) then new.VALOR_OUTROS = 0;
  new.VALOR_TOTAL = new.VALOR_MAO_DE_OBRA + new.VALOR_PECAS + new.VALOR_SERV_TERC + new.VALOR_OUTROS;
end
