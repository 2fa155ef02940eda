create or alter trigger MERCAD_BI for MERCAD
active before insert position 0
as
begin
  /* A goods row needs its description, classification, reference, unit and tax code. */
  if (new.DESCRI is null or new.DESCRI = ''
      or coalesce(new.GRUPO, 0) = 0
      or coalesce(new.MARCA, 0) = 0
      or coalesce(new.TABTAM, 0) = 0
      or new.REFER is null or new.REFER = ''
      or new.UNID is null or new.UNID = ''
      or new.CODTRI is null or new.CODTRI = '') then
    exception INCLUSAO_MERCAD;

  if (new.CODMER is null) then
    new.CODMER = gen_id(GEN_MERCAD_ID, 1);

  if (new.PREVEN is not null) then
    new.DATPRE = current_date;
  if (new.PRECUS is not null) then
    new.DATCUS = current_date;
end
