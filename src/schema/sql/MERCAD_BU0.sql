create or alter trigger MERCAD_BU0 for MERCAD
active before update position 0
as
begin
  /* Stamp the day a price changed; a price cleared to NULL stamps nothing. */
  if (new.PREVEN is not null and new.PREVEN <> coalesce(old.PREVEN, 0)) then
    new.DATPRE = current_date;
  if (new.PRECUS is not null and new.PRECUS <> coalesce(old.PRECUS, 0)) then
    new.DATCUS = current_date;
end
