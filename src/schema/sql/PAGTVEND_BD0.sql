create or alter trigger PAGTVEND_BD0 for PAGTVEND
active before delete position 0
as
begin
  /* The old-sales removal deletes whole sales, instalments included: it
     marks its own transaction, and there is nothing to reopen. Any other
     deletion of a payment reopens what it paid of its instalment. */
  if (rdb$get_context('USER_TRANSACTION', 'K7_ELIMINA_VENDAS') is not distinct from 'S') then
    exit;
  update PARCVEND set
    SALDOP = coalesce(SALDOP, 0) + coalesce(old.VALPAGP, 0),
    DATQUI = iif(coalesce(SALDOP, 0) + coalesce(old.VALPAGP, 0) > 0, null, DATQUI)
  where NRSEQ = old.NRSEQ and PARCELA = old.PARCELA;
  update VENDAS v set QTDPARQ =
    (select count(*) from PARCVEND p where p.NRSEQ = v.NRSEQ and p.DATQUI is not null)
  where v.NRSEQ = old.NRSEQ;
end
