/* A technician without a code takes the next number. */
create trigger TECNICOS_BI for TECNICOS
active before insert position 0
as
begin
  if (new.CODIGO is null) then
    new.CODIGO = gen_id(GEN_TECNICOS_ID, 1);
end
