/* Store credit paid so far: the instalments already due, a few days late at
   most, one receipt each (cash or debit card), as the cashier's receipt posts
   them; the customers of every eleventh code stay behind. */

set term ^ ;
execute block as
declare variable NRSEQ integer;
declare variable PARCELA integer;
declare variable VALPRE numeric(18,2);
declare variable DATVEN date;
declare variable CODCLI integer;
declare variable FILIAL integer;
declare variable DATPAG date;
declare variable JUROS numeric(18,2);
declare variable REC integer;
declare variable CARTAO integer;
declare variable HORA time;
begin
  for select p.NRSEQ, p.PARCELA, p.VALPRE, p.DATVEN, v.CODCLI, v.FILIAL from PARCVEND p
      join VENDAS v on v.NRSEQ = p.NRSEQ
      where v.FORPAG = 'Credia' and p.DATQUI is null and p.DATVEN < date '@FIM@' and mod(v.CODCLI, 11) <> 0
      order by p.DATVEN, p.NRSEQ, p.PARCELA
      into :NRSEQ, :PARCELA, :VALPRE, :DATVEN, :CODCLI, :FILIAL do
  begin
    DATPAG = minvalue(DATVEN + mod(NRSEQ, 8) - 2, date '@FIM@' - 1);
    JUROS = iif(DATPAG > DATVEN + 3, round(VALPRE * 0.02, 2), 0);
    CARTAO = iif(mod(NRSEQ, 4) = 0, 1 + mod(NRSEQ / 4, 4), 0);
    HORA = dateadd(mod(NRSEQ * 4241, 8 * 3600) second to time '10:00:00');
    REC = gen_id(GEN_RECPRE_ID, 1);
    insert into RECPRE (NRSEQ, FORPAG, DATREC, DATVAL, HORA, USUARIO, FILREC, CAIREC, EMPCARDEB, PAGDINHEI,
      PAGCHEQUE, PAGCHEPRE, PAGCARDEB, VALPAGDEP, VALPAGDOC, VALPAGTED, VALPAGTRA, VALPAGPIX, VALPAGBOL,
      VALPAGBANOUT, OBSOPEBAN, LOCPAG, CODCLI, CPF, CNPJ, EMITENTE)
    values (:REC, 'Credia', :DATPAG, null, :HORA, 'OPERAD', :FILIAL, 1, :CARTAO,
      iif(:CARTAO = 0, :VALPRE + :JUROS, 0), 0, 0, iif(:CARTAO = 0, 0, :VALPRE + :JUROS), 0, 0, 0, 0, 0, 0, 0, '',
      :FILIAL, :CODCLI, '', '', '');
    insert into PAGTVEND (NRSEQ, PARCELA, SEQPAG, DATPAG, VALPAGP, VALPAGJ, USUPAG, DATCAD, USUCAD, FILPAG, CAIPAG,
      HORPAG, NRSEQREC)
    values (:NRSEQ, :PARCELA, 1, :DATPAG, :VALPRE, :JUROS, 'OPERAD', :DATPAG, 'OPERAD', :FILIAL, 1, :HORA, :REC);
    update PARCVEND set SALDOP = 0, DATQUI = :DATPAG where NRSEQ = :NRSEQ and PARCELA = :PARCELA;
  end
end^
set term ; ^
update VENDAS v set QTDPARQ = (select count(*) from PARCVEND p where p.NRSEQ = v.NRSEQ and p.DATQUI is not null)
where v.FORPAG = 'Credia';
commit;
