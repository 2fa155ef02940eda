/* A document without a key takes the next number; the server stamps the
   date and time it was recorded. */
create trigger DOCUMENTOS_BI for DOCUMENTOS
active before insert position 0
as
begin
  if (new.ID_DOC is null) then
    new.ID_DOC = gen_id(GEN_DOCUMENTOS_ID, 1);
  new.DATA_GRAV = current_date;
  new.HORA_GRAV = current_time;
end
