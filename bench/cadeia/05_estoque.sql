/* Stock: each year every branch receives what it will sell plus a little
   (a few items get less: negative stock). Most branches receive from the
   suppliers themselves; every third branch is supplied by the head office,
   which receives its goods too and sends them through the transit branch
   999. Some goods are lost, given away or returned, some are adjusted after
   a count. */

create table CARGA_NEC (CODITE integer, FILIAL integer, S integer, QTDE numeric(18,3));
commit;
insert into CARGA_NEC
select CODITE, FILIAL, S, Q + mod(CODITE * 7 + FILIAL * 3 + S, 3) - iif(mod(CODITE * 13 + FILIAL * 5, 29) = 0, 2 + Q / 4, 0)
from (select CODITE, FILIAL, cast((DATA - date '@INICIO@') / 365 as integer) S, sum(-QTDE) Q from CARGA_MOV
      where TIPMOV = 20 group by 1, 2, 3);
delete from CARGA_NEC where QTDE <= 0;
commit;

/* Receipts, one invoice per supplier, branch and year; the head office's
   carry what it sends on. */
insert into CARGA_MOV (ORD, CODITE, FILIAL, QTDE, TIPMOV, DATA, DESCRI, VALUNI, CODFOR, NFE_NR)
select gen_id(GEN_CARGA_MOV, 1), n.CODITE, n.FIL, n.Q, 11, date '@INICIO@' + n.S * 365 - 5,
  'Recebimento NF ' || (10000 * n.S + 100 * n.FIL + mod(me.MARCA, 100)), me.PRECUS, 1 + mod(me.MARCA, 200),
  10000 * n.S + 100 * n.FIL + mod(me.MARCA, 100)
from (select CODITE, S, iif(mod(FILIAL, 3) = 0, 1, FILIAL) FIL, sum(QTDE) Q from CARGA_NEC group by 1, 2, 3) n
join ITENS it on it.CODITE = n.CODITE join MERCAD me on me.CODMER = it.CODMER
order by n.S, n.FIL, n.CODITE;

/* Transfers: out of the head office into transit, then out of transit into
   the branch two days later; one packing list per branch and year. */
insert into CARGA_MOV (ORD, CODITE, FILIAL, QTDE, TIPMOV, DATA, DESCRI, NR_ROMANEIO, FILAUX)
select gen_id(GEN_CARGA_MOV, 1), CODITE, FIL, QTDE, 30, DATA, 'Transferência ' || ROM, ROM, AUX
from (select n.CODITE, 1 FIL, -n.QTDE QTDE, date '@INICIO@' + n.S * 365 - 3 DATA, n.S * 100 + n.FILIAL ROM, n.FILIAL AUX, n.S, 1 K
      from CARGA_NEC n where mod(n.FILIAL, 3) = 0
      union all
      select n.CODITE, 999, n.QTDE, date '@INICIO@' + n.S * 365 - 3, n.S * 100 + n.FILIAL, n.FILIAL, n.S, 2
      from CARGA_NEC n where mod(n.FILIAL, 3) = 0
      union all
      select n.CODITE, 999, -n.QTDE, date '@INICIO@' + n.S * 365 - 1, n.S * 100 + n.FILIAL, n.FILIAL, n.S, 3
      from CARGA_NEC n where mod(n.FILIAL, 3) = 0
      union all
      select n.CODITE, n.FILIAL, n.QTDE, date '@INICIO@' + n.S * 365 - 1, n.S * 100 + n.FILIAL, 1, n.S, 4
      from CARGA_NEC n where mod(n.FILIAL, 3) = 0)
order by S, K, AUX, CODITE;

/* Exits (returns to the supplier, lost goods, gifts, marketing, donations)
   and count adjustments, spread over the year. */
insert into CARGA_MOV (ORD, CODITE, FILIAL, QTDE, TIPMOV, DATA, DESCRI)
select gen_id(GEN_CARGA_MOV, 1), CODITE, FILIAL, -1, 21 + mod(CODITE + FILIAL, 5),
  date '@INICIO@' + S * 365 + mod(CODITE * 31, 350), 'Saída manual'
from CARGA_NEC where mod(CODITE * 17 + FILIAL + S, 9) = 0
order by S, CODITE, FILIAL;
insert into CARGA_MOV (ORD, CODITE, FILIAL, QTDE, TIPMOV, DATA, DESCRI)
select gen_id(GEN_CARGA_MOV, 1), CODITE, FILIAL, iif(mod(CODITE + S, 2) = 0, 1, -1),
  iif(mod(CODITE + S, 2) = 0, 19, 29), date '@INICIO@' + S * 365 + 355, 'Ajuste de estoque'
from CARGA_NEC where mod(CODITE * 23 + FILIAL + S, 8) = 0
order by S, CODITE, FILIAL;
commit;
