create view CHEQUES_PREDATADOS (DATEMI, DATVEN, VALCHE, CPF, EMITENTE, CODCLI, BANCO, AGENCIA, CONTA, NRCHEQ)
as
select DATEMI, DATVEN, VALCHE, CPF, EMITENTE, CODCLI, BANCO, AGENCIA, CONTA, NRCHEQ
from (
  /* A sale's cheque settles one instalment under a receipt of its own: it falls
     due with that instalment. A cheque of a cancelled sale is not open. */
  select r.DATREC DATEMI,
    coalesce(r.DATVAL, (select min(p.DATVEN) from PAGTVEND g
                        join PARCVEND p on p.NRSEQ = g.NRSEQ and p.PARCELA = g.PARCELA
                        where g.NRSEQREC = r.NRSEQ)) DATVEN,
    iif(coalesce(r.PAGCHEQUE, 0) <> 0, r.PAGCHEQUE, r.PAGCHEPRE) VALCHE,
    r.CPF, r.EMITENTE, r.CODCLI, r.BANCO, r.AGENCIA, r.CONTA, r.NRCHEQ
  from RECPRE r
  where r.FORPAG = 'ChePre'
    and not exists (select 1 from PAGTVEND g join VENDAS v on v.NRSEQ = g.NRSEQ
                    where g.NRSEQREC = r.NRSEQ and v.SITUAC is not null)
  union all
  /* A receipt of instalments paid, in part or whole, by a post-dated cheque:
     the cheque's due date is the receipt's. */
  select r.DATREC, r.DATVAL, r.PAGCHEPRE, r.CPF, r.EMITENTE, r.CODCLI, r.BANCO, r.AGENCIA, r.CONTA, r.NRCHEQ
  from RECPRE r
  where r.FORPAG = 'Credia' and r.PAGCHEPRE > 0)
where DATVEN >= current_date
