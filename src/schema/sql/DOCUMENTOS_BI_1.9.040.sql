/* A document without a key takes the next number. */
create trigger DOCUMENTOS_BI for DOCUMENTOS
active before insert position 0
as
begin
  if (new.ID_DOC is null) then
    new.ID_DOC = gen_id(GEN_DOCUMENTOS_ID, 1);
end
