create or alter procedure REGISTRA_PAGAMENTOS (
  SUPER_STRING varchar(2100),
  DATPAG date,
  DATVAL date,
  QTDPAG integer,
  FILIAL integer,
  CAIXA integer,
  USUARIO char(6),
  EMPCARDEB integer,
  PAGDINHEI decimal(15,2),
  PAGCHEQUE decimal(15,2),
  PAGCHEPRE decimal(15,2),
  PAGCARDEB decimal(15,2),
  NRCHEQ integer,
  CONTA varchar(10),
  AGENCIA varchar(10),
  BANCO integer,
  LOCPAG integer,
  CODCLI integer,
  CPF char(14),
  EMITENTE varchar(40),
  VALPAGDEP decimal(15,2),
  VALPAGDOC decimal(15,2),
  VALPAGTED decimal(15,2),
  VALPAGTRA decimal(15,2),
  VALPAGPIX decimal(15,2),
  VALPAGBOL decimal(15,2),
  VALPAGBANOUT decimal(15,2),
  OBSOPEBAN varchar(40))
returns (
  W_NRSEQREC integer,
  PONTOS_ANTES integer,
  PONTOS_DEPOIS integer,
  HORA_PAGTO char(8))
as
declare variable N integer;
declare variable W_HORA time;
declare variable W_REGISTRO varchar(42);
declare variable W_NRSEQ integer;
declare variable W_PARCELA integer;
declare variable W_VALPAGP decimal(15,2);
declare variable W_VALPAGJ decimal(15,2);
begin
  select PONTOS from CLIENTES where CODIGO = :CODCLI into :PONTOS_ANTES;

  /* A receipt keyed for another day has no time of its own. */
  if (DATPAG = current_date) then
    W_HORA = current_time;
  else
    W_HORA = '00:00:00';
  /* A time reads as hh:mm:ss.ffff: keep the hh:mm:ss. */
  HORA_PAGTO = substring(cast(W_HORA as varchar(20)) from 1 for 8);

  W_NRSEQREC = gen_id(GEN_RECPRE_ID, 1);
  insert into RECPRE (NRSEQ, FORPAG, DATREC, DATVAL, HORA, USUARIO, FILREC, CAIREC, EMPCARDEB,
                      PAGDINHEI, PAGCHEQUE, PAGCHEPRE, PAGCARDEB,
                      VALPAGDEP, VALPAGDOC, VALPAGTED, VALPAGTRA, VALPAGPIX, VALPAGBOL, VALPAGBANOUT,
                      OBSOPEBAN, NRCHEQ, CONTA, AGENCIA, BANCO, LOCPAG, CODCLI, CPF, EMITENTE)
  values (:W_NRSEQREC, 'Credia', :DATPAG, :DATVAL, :W_HORA, :USUARIO, :FILIAL, :CAIXA, :EMPCARDEB,
          :PAGDINHEI, :PAGCHEQUE, :PAGCHEPRE, :PAGCARDEB,
          :VALPAGDEP, :VALPAGDOC, :VALPAGTED, :VALPAGTRA, :VALPAGPIX, :VALPAGBOL, :VALPAGBANOUT,
          :OBSOPEBAN, :NRCHEQ, :CONTA, :AGENCIA, :BANCO, :LOCPAG, :CODCLI, :CPF, :EMITENTE)
  returning NRSEQ into :W_NRSEQREC;

  /* Records of 42 characters: sale (9), instalment (3), principal (15) and
     interest, or discount when negative (15). */
  N = 1;
  while (N <= QTDPAG) do
  begin
    W_REGISTRO = substring(SUPER_STRING from (N - 1) * 42 + 1 for 42);
    W_NRSEQ = cast(trim(substring(W_REGISTRO from 1 for 9)) as integer);
    W_PARCELA = cast(trim(substring(W_REGISTRO from 10 for 3)) as integer);
    W_VALPAGP = cast(trim(substring(W_REGISTRO from 13 for 15)) as decimal(15,2));
    W_VALPAGJ = cast(trim(substring(W_REGISTRO from 28 for 15)) as decimal(15,2));
    execute procedure REGISTRA_PAGAMENTO(:W_NRSEQ, :W_PARCELA, :DATPAG, :W_VALPAGP, :W_VALPAGJ,
                                         :FILIAL, :CAIXA, :USUARIO, :W_HORA, :W_NRSEQREC);
    N = N + 1;
  end

  /* A customer who pays is no longer behind: the collection notices start over. */
  update CLIENTES
     set DATAVI1 = null, DATAVI2 = null, DATAVI3 = null
   where CODIGO = :CODCLI;

  select PONTOS from CLIENTES where CODIGO = :CODCLI into :PONTOS_DEPOIS;
  suspend;
end
