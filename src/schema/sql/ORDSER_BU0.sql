/* The server stamps the date and time of every change. */
create trigger ORDSER_BU0 for ORDSER
active before update position 0
as
begin
  new.DATALT = current_date;
  new.HORALT = current_time;
end
