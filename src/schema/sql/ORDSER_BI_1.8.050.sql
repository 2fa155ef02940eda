/* A service order without a number takes the next one. */
create trigger ORDSER_BI for ORDSER
active before insert position 0
as
begin
  if (new.NROS is null) then
    new.NROS = gen_id(GEN_ORDSER_ID, 1);
end
