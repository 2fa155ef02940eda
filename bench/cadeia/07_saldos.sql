/* Stock rows, label queues and the goods' last sale and receipt; the load's
   helper tables go. */

/* A stock row for every item in every branch, holding the sum of its
   movements; the transit branch has rows where goods passed through it. */
create table CARGA_SALDO (CODITE integer not null, FILIAL integer not null, QTDE numeric(18,3),
  constraint PK_CARGA_SALDO primary key (CODITE, FILIAL));
commit;
insert into CARGA_SALDO select CODITE, FILIAL, sum(QTDE) from CARGA_MOV group by 1, 2;
insert into QTEST (CODITE, LOJA, ESTATU, ESTCONSIG, ETIPEN)
select it.CODITE, f.CODIGO, coalesce(s.QTDE, 0), 0, 0 from ITENS it cross join FILIAIS f
left join CARGA_SALDO s on s.CODITE = it.CODITE and s.FILIAL = f.CODIGO;
insert into QTEST (CODITE, LOJA, ESTATU, ESTCONSIG, ETIPEN)
select CODITE, FILIAL, QTDE, 0, 0 from CARGA_SALDO where FILIAL = 999;

/* Label queues: goods that use price tags and got a new price lately have a
   label pending for each piece on hand. */
update QTEST q set ETIPEN = maxvalue(ESTATU, 0)
where LOJA <> 999 and ESTATU > 0 and exists (select 1 from ITENS it join MERCAD me on me.CODMER = it.CODMER
  where it.CODITE = q.CODITE and me.USAETI = 'S' and mod(me.CODMER, 40) = 1);

/* Last sale and last receipt (the yearly receipts: the last is about a year
   ago) of each goods. */
merge into MERCAD m
using (select it.CODMER, max(c.DATA) D from CARGA_MOV c join ITENS it on it.CODITE = c.CODITE
       where c.TIPMOV = 20 group by 1) s
on m.CODMER = s.CODMER
when matched then update set ULTVEN = s.D;
merge into MERCAD m
using (select it.CODMER, max(c.DATA) D, sum(c.QTDE) Q from CARGA_MOV c join ITENS it on it.CODITE = c.CODITE
       where c.TIPMOV = 11 and c.DATA > date '@FIM@' - 372
       group by 1) s
on m.CODMER = s.CODMER
when matched then update set ULTREC = s.D, QTDREC = s.Q, PRECUSREC = m.PRECUS, PREVENREC = m.PREVEN;
commit;

set term ^ ;
execute block as
declare variable N bigint;
begin
  select coalesce(max(NRSEQ), 0) from MOVEST into :N;
  execute statement 'alter sequence GEN_MOVEST_ID restart with ' || :N;
  select coalesce(max(NRSEQ), 0) from VENDAS into :N;
  execute statement 'alter sequence GEN_VENDAS_ID restart with ' || :N;
  select coalesce(max(NRSEQ), 0) from RECPRE into :N;
  execute statement 'alter sequence GEN_RECPRE_ID restart with ' || :N;
end^
set term ; ^

drop table CARGA_SALDO;
drop table CARGA_NEC;
drop table CARGA_MOV;
drop table CARGA_MERC;
drop table CARGA_FILIAL;
drop generator GEN_CARGA_MOV;
commit;
