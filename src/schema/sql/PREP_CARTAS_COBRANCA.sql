create or alter procedure PREP_CARTAS_COBRANCA (FILIAL integer, PRAZO1 integer, PRAZO2 integer, PRAZO3 integer)
as
declare variable CODCLI integer;
declare variable ATRASO integer;
begin
  /* Letter N is due when the customer's oldest open instalment of a valid sale
     that took store credit (by its payment form, or by the store credit it
     took when a card or cheque in the same sale names the form) is at least
     PRAZON days late and letter N was never sent. */
  update CLIENTES set PRECAR1 = 'N', PRECAR2 = 'N', PRECAR3 = 'N'
    where PRECAR1 = 'S' or PRECAR2 = 'S' or PRECAR3 = 'S';
  for select v.CODCLI, max(current_date - p.DATVEN)
      from PARCVEND p
      join VENDAS v on v.NRSEQ = p.NRSEQ
      join CLIENTES c on c.CODIGO = v.CODCLI
      where p.DATQUI is null and p.SALDOP > 0 and p.DATVEN < current_date
        and v.SITUAC is null and (v.FORPAG = 'Credia' or v.PAGCREDIA > 0) and v.CODCLI > 1
        and (:FILIAL = 0 or c.LOJCAD = :FILIAL)
      group by v.CODCLI
      into :CODCLI, :ATRASO do
    update CLIENTES set
      PRECAR1 = iif(:PRAZO1 > 0 and :ATRASO >= :PRAZO1 and DATAVI1 is null, 'S', 'N'),
      PRECAR2 = iif(:PRAZO2 > 0 and :ATRASO >= :PRAZO2 and DATAVI2 is null, 'S', 'N'),
      PRECAR3 = iif(:PRAZO3 > 0 and :ATRASO >= :PRAZO3 and DATAVI3 is null, 'S', 'N')
      where CODIGO = :CODCLI;
end
