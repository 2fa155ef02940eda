create or alter procedure ARRUMA_NCM
as
begin
  /* One row per code, keeping the smallest description. */
  delete from TAB_WORK1;
  insert into TAB_WORK1 (CODIGO, DESCRI)
  select CODIGO, min(DESCRI)
    from TABNCMIBPT
   group by CODIGO;

  delete from TABNCMIBPT;
  insert into TABNCMIBPT (CODIGO, DESCRI)
  select CODIGO, DESCRI
    from TAB_WORK1;
end
