create or alter procedure QTEST_RETRO (
  DATBAS date)
returns (
  LOJA integer,
  CODITE integer,
  ESTOQUE decimal(15,3))
as
begin
  /* Stock at the end of DATBAS: today's stock less every movement dated after it. */
  for select t.LOJA, t.CODITE, sum(t.QTD)
        from (select q.LOJA, q.CODITE, q.ESTATU
                from QTEST q
               where q.ESTATU <> 0
              union all
              select mv.FILIAL, mv.CODITE, -mv.QTDE
                from MOVEST mv
               where mv.DATA > :DATBAS) t (LOJA, CODITE, QTD)
       group by t.LOJA, t.CODITE
       order by t.LOJA, t.CODITE
        into :LOJA, :CODITE, :ESTOQUE
  do
    suspend;
end
