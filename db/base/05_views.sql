/* Views of the base schema.
   ITENS_MERCAD is dropped and created again by the schema upgrade, so no
   other object of this database may use it. */

create view ITENS_MERCAD (CODMER, CODITE, DESCRI, COMPLE, REFER, TABTAM, TAM, CODBAR,
  PREVEN, PREPRO, PREPRO2, GRUPO, MARCA, PRECUS, DESCOM, UNID, CODTRI, CODNCM)
as
select me.CODMER, it.CODITE, me.DESCRI, it.COMPLE, me.REFER, me.TABTAM, it.TAM, it.CODBAR,
  me.PREVEN, me.PREPRO, me.PREPRO2, me.GRUPO, me.MARCA, me.PRECUS, me.DESCOM, me.UNID,
  me.CODTRI, me.CODNCM
from ITENS it
left join MERCAD me on me.CODMER = it.CODMER;

/* Stock rows with the item's and the goods' data and the label model of the
   goods' group. */
create view QTEST_CODMER (LOJA, CODITE, ESTATU, ESTCONSIG, ETIPEN, CODMER, COMPLE, TAM,
  CODBAR, DESCRI, MARCA, GRUPO, REFER, TABTAM, PRECUS, PREVEN, TIPETI)
as
select qt.LOJA, qt.CODITE, qt.ESTATU, qt.ESTCONSIG, qt.ETIPEN, it.CODMER, it.COMPLE, it.TAM,
  it.CODBAR, me.DESCRI, me.MARCA, me.GRUPO, me.REFER, me.TABTAM, me.PRECUS, me.PREVEN,
  gr.TIPETI
from QTEST qt
left join ITENS it on it.CODITE = qt.CODITE
left join MERCAD me on me.CODMER = it.CODMER
left join GREST gr on gr.CODIGO = me.GRUPO;

/* One row per item with its total stock over all branches. */
create view QTEST2_CODMER (CODMER, MARCA, REFER, GRUPO, CODITE, TESTATU)
as
select me.CODMER, me.MARCA, me.REFER, me.GRUPO, it.CODITE,
  (select coalesce(sum(qt.ESTATU), 0) from QTEST qt where qt.CODITE = it.CODITE)
from ITENS it
join MERCAD me on me.CODMER = it.CODMER;

/* The size labels of each size table, one row per filled slot. */
create view TAMANHOS (CODIGO, TAMANHO, SEQ)
as
select CODIGO, TAM01, 1 from TABTAM where coalesce(TAM01, '') <> ''
union all select CODIGO, TAM02, 2 from TABTAM where coalesce(TAM02, '') <> ''
union all select CODIGO, TAM03, 3 from TABTAM where coalesce(TAM03, '') <> ''
union all select CODIGO, TAM04, 4 from TABTAM where coalesce(TAM04, '') <> ''
union all select CODIGO, TAM05, 5 from TABTAM where coalesce(TAM05, '') <> ''
union all select CODIGO, TAM06, 6 from TABTAM where coalesce(TAM06, '') <> ''
union all select CODIGO, TAM07, 7 from TABTAM where coalesce(TAM07, '') <> ''
union all select CODIGO, TAM08, 8 from TABTAM where coalesce(TAM08, '') <> ''
union all select CODIGO, TAM09, 9 from TABTAM where coalesce(TAM09, '') <> ''
union all select CODIGO, TAM10, 10 from TABTAM where coalesce(TAM10, '') <> ''
union all select CODIGO, TAM11, 11 from TABTAM where coalesce(TAM11, '') <> ''
union all select CODIGO, TAM12, 12 from TABTAM where coalesce(TAM12, '') <> ''
union all select CODIGO, TAM13, 13 from TABTAM where coalesce(TAM13, '') <> '';

/* Card postings behind the daily card summaries: sales by debit card (DV),
   instalment receipts by debit card (DR) and sales by credit card (CV).
   Cancelled sales are left out. */
create view LANCTOS_CARTAO (DATA, FILIAL, EMPCARTAO, HORA, CODCLI, VALOR, TIPO, VEZES)
as
select v.DATA, v.FILIAL, v.EMPCARDEB, v.HORA, v.CODCLI, v.PAGCARDEB, cast('DV' as char(2)), 1
from VENDAS v where coalesce(v.PAGCARDEB, 0) <> 0 and v.SITUAC is null
union all
select v.DATA, v.FILIAL, v.EMPCARDEB2, v.HORA, v.CODCLI, v.PAGCARDEB2, cast('DV' as char(2)), 1
from VENDAS v where coalesce(v.PAGCARDEB2, 0) <> 0 and v.SITUAC is null
union all
select r.DATREC, r.FILREC, r.EMPCARDEB, r.HORA, r.CODCLI, r.PAGCARDEB, cast('DR' as char(2)), 1
from RECPRE r where coalesce(r.PAGCARDEB, 0) <> 0
union all
select v.DATA, v.FILIAL, v.EMPCARCRE, v.HORA, v.CODCLI, v.PAGCARCRE, cast('CV' as char(2)),
  coalesce(v.QTDPARCC, 1)
from VENDAS v where coalesce(v.PAGCARCRE, 0) <> 0 and v.SITUAC is null
union all
select v.DATA, v.FILIAL, v.EMPCARCRE2, v.HORA, v.CODCLI, v.PAGCARCRE2, cast('CV' as char(2)),
  coalesce(v.QTDPARCC2, 1)
from VENDAS v where coalesce(v.PAGCARCRE2, 0) <> 0 and v.SITUAC is null;

/* ------------------------------------------------------- store credit */

/* The open store credit by age: amounts overdue by days past due and amounts
   still to fall due by days until due, over the open instalments of valid
   sales. */
create view CREDIARIO_ABERTO_GERAL (
  ATRASO1A10, ATRASO11A20, ATRASO21A30, ATRASO31A40,
  ATRASO41A50, ATRASO51A60, ATRASO61A70, ATRASO71A80,
  ATRASO81A90, ATRASO91A100, ATRASO101A110, ATRASO111A120,
  ATRASOACIMA120, TOTALATRASO, AVENCER0A15, AVENCER16A30,
  AVENCER31A45, AVENCER46A60, AVENCER61A75, AVENCER76A90,
  AVENCER91A105, AVENCER106A120, AVENCERACIMA120, TOTALAVENCER)
as
select
  coalesce(sum(iif(DIAS between 1 and 10, SALDOP, 0)), 0),
  coalesce(sum(iif(DIAS between 11 and 20, SALDOP, 0)), 0),
  coalesce(sum(iif(DIAS between 21 and 30, SALDOP, 0)), 0),
  coalesce(sum(iif(DIAS between 31 and 40, SALDOP, 0)), 0),
  coalesce(sum(iif(DIAS between 41 and 50, SALDOP, 0)), 0),
  coalesce(sum(iif(DIAS between 51 and 60, SALDOP, 0)), 0),
  coalesce(sum(iif(DIAS between 61 and 70, SALDOP, 0)), 0),
  coalesce(sum(iif(DIAS between 71 and 80, SALDOP, 0)), 0),
  coalesce(sum(iif(DIAS between 81 and 90, SALDOP, 0)), 0),
  coalesce(sum(iif(DIAS between 91 and 100, SALDOP, 0)), 0),
  coalesce(sum(iif(DIAS between 101 and 110, SALDOP, 0)), 0),
  coalesce(sum(iif(DIAS between 111 and 120, SALDOP, 0)), 0),
  coalesce(sum(iif(DIAS > 120, SALDOP, 0)), 0),
  coalesce(sum(iif(DIAS > 0, SALDOP, 0)), 0),
  coalesce(sum(iif(-DIAS between 0 and 15, SALDOP, 0)), 0),
  coalesce(sum(iif(-DIAS between 16 and 30, SALDOP, 0)), 0),
  coalesce(sum(iif(-DIAS between 31 and 45, SALDOP, 0)), 0),
  coalesce(sum(iif(-DIAS between 46 and 60, SALDOP, 0)), 0),
  coalesce(sum(iif(-DIAS between 61 and 75, SALDOP, 0)), 0),
  coalesce(sum(iif(-DIAS between 76 and 90, SALDOP, 0)), 0),
  coalesce(sum(iif(-DIAS between 91 and 105, SALDOP, 0)), 0),
  coalesce(sum(iif(-DIAS between 106 and 120, SALDOP, 0)), 0),
  coalesce(sum(iif(-DIAS > 120, SALDOP, 0)), 0),
  coalesce(sum(iif(DIAS <= 0, SALDOP, 0)), 0)
from (select current_date - p.DATVEN DIAS, p.SALDOP from PARCVEND p
      join VENDAS v on v.NRSEQ = p.NRSEQ
      where v.SITUAC is null and p.DATQUI is null and p.SALDOP > 0);

/* Every instalment of the valid store-credit sales that still have an open
   one, with the customer's registration branch and the days overdue. */
create view CREDIARIO_EM_ABERTO2 (CODCLI, LOJCLI, VENDA, PARCELA, DATA, VALLIQ, VALENT, VENDED, DATVEN,
  VALPRE, SALDOP, DATQUI, ATRASO)
as
select v.CODCLI, c.LOJCAD, v.NRSEQ, p.PARCELA, v.DATA, v.VALLIQ,
  maxvalue(coalesce(v.VALLIQ, 0) - coalesce(v.PAGCREDIA, 0), 0), v.VENDED, p.DATVEN, p.VALPRE, p.SALDOP,
  p.DATQUI, iif(p.DATQUI is null and p.DATVEN < current_date, current_date - p.DATVEN, 0)
from VENDAS v
join PARCVEND p on p.NRSEQ = v.NRSEQ
left join CLIENTES c on c.CODIGO = v.CODCLI
where v.SITUAC is null and v.FORPAG = 'Credia'
  and exists (select 1 from PARCVEND a where a.NRSEQ = v.NRSEQ and a.DATQUI is null);

/* Birthdays of the customers (A) and of their spouses (B); DM_ANI is the
   month times 100 plus the day. */
create view ANIVERSARIANTES (CODCLI, NOMEX, TIPOCONJ, DATNASX, DM_ANI)
as
select CODIGO, NOME, cast('A' as char(1)), DATNAS,
  extract(month from DATNAS) * 100 + extract(day from DATNAS)
from CLIENTES where DATNAS is not null
union all
select CODIGO, NOME_CJ, cast('B' as char(1)), DATNAS_CJ,
  extract(month from DATNAS_CJ) * 100 + extract(day from DATNAS_CJ)
from CLIENTES where DATNAS_CJ is not null;

/* The post-dated cheques taken with sales that are not due yet. */
create view CHEQUES_PREDATADOS (DATEMI, DATVEN, VALCHE, CPF, EMITENTE, CODCLI, BANCO, AGENCIA, CONTA, NRCHEQ)
as
select r.DATREC, r.DATVAL, r.PAGCHEQUE, r.CPF, r.EMITENTE, r.CODCLI, r.BANCO, r.AGENCIA, r.CONTA, r.NRCHEQ
from RECPRE r
where r.FORPAG = 'ChePre' and r.DATVAL >= current_date;

commit;
