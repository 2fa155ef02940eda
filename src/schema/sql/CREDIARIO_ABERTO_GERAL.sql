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
      where v.SITUAC is null and (v.FORPAG = 'Credia' or v.PAGCREDIA > 0)
        and p.DATQUI is null and p.SALDOP > 0)
