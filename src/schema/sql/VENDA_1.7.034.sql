create or alter procedure VENDA (
  FILIAL integer,
  CAIXA integer,
  DATA date,
  CODCLI integer,
  QTDITE integer,
  ARRAY_CODBAR varchar(1300),
  ARRAY_QTDE varchar(1500),
  ARRAY_PREUNI varchar(1500),
  VENDED char(6),
  PAGDINHEI decimal(15,2),
  PAGCHEQUE decimal(15,2),
  PAGCHEPRE decimal(15,2),
  QTDPAR integer,
  VENDA2CARTOES char(1),
  PAGCARDEB decimal(15,2),
  PAGCARDEB2 decimal(15,2),
  EMPCARDEB integer,
  EMPCARDEB2 integer,
  PAGCARCRE decimal(15,2),
  PAGCARCRE2 decimal(15,2),
  QTDPARCC integer,
  QTDPARCC2 integer,
  EMPCARCRE integer,
  EMPCARCRE2 integer,
  PAGFOLHA decimal(15,2),
  QTDPARFOL integer,
  VALBRU decimal(15,2),
  PERDES1 decimal(6,2),
  VALDES1 decimal(15,2),
  PERDES2 decimal(6,2),
  VALDES2 decimal(15,2),
  PERACR decimal(6,2),
  VALACR decimal(15,2),
  VALLIQ decimal(15,2),
  QTDPARQ integer,
  USUCAD char(6),
  ARRAY_VENDED varchar(600),
  ARRAY_DATVEN varchar(500),
  ARRAY_VALPRE varchar(750),
  ARRAY_NRCHEQ varchar(300),
  ARRAY_CONTA varchar(500),
  ARRAY_AGENCIA varchar(500),
  ARRAY_BANCO varchar(150),
  PAGCREDIA decimal(15,2),
  ARRAY_DESAUX varchar(4000),
  CPF char(14),
  CNPJ char(18),
  EMITENTE varchar(40),
  OBS varchar(40),
  MOTIVO varchar(20),
  TIPO varchar(40),
  CODFUN integer,
  QTDE_VALES integer,
  ARRAY_VALES varchar(90),
  PAGVALCOM decimal(15,2),
  PAGVALTRO decimal(15,2),
  PAGVALPRE decimal(15,2),
  PAGVALBRI decimal(15,2),
  GERAVALETROCA char(1),
  PAGCONVEN decimal(15,2),
  EMPCONV integer,
  AUTCONV varchar(20),
  MATCONV varchar(10),
  ASSCONV varchar(40),
  QTDPARCV integer,
  SUPERVISOR varchar(6),
  PAGCRETER decimal(15,2),
  QTDPARCT integer,
  EMPCRED integer,
  NRCONTRAT varchar(20),
  ARRAY_COMPRA varchar(100),
  GERAVALEPRESENTE char(1),
  VALORVALEPRESENTE decimal(15,2))
returns (
  NRSEQ integer,
  ITEM_ERRO integer,
  PONTOS_ANTES integer,
  PONTOS_DEPOIS integer,
  NR_VALE_TROCA integer,
  NR_VALE_PRESENTE integer)
as
declare variable N integer;
declare variable M integer;
declare variable W_CODBAR decimal(13,0);
declare variable W_QTDE decimal(15,3);
declare variable W_PREUNI decimal(15,2);
declare variable W_VENDED char(6);
declare variable W_DESAUX varchar(40);
declare variable W_COMPRA char(1);
declare variable W_ACHOU integer;
declare variable W_ESTATU decimal(15,3);
declare variable W_ESTOQNEG char(1);
declare variable W_PRAVALTRO integer;
declare variable W_MODO_PONTOS integer;
declare variable W_HORA time;
declare variable W_VALLIQ decimal(15,2);
declare variable W_VALTROGER decimal(15,2);
declare variable W_NRSEQ integer;
declare variable W_NRVALE integer;
declare variable W_DATVEN date;
declare variable W_VALPRE decimal(15,2);
declare variable W_BANCO integer;
declare variable W_NRCHEQ integer;
declare variable W_AGENCIA varchar(10);
declare variable W_CONTA varchar(10);
declare variable W_NRSEQREC integer;
begin
  /* The lists are fixed-width fields: field N of width W starts at (N - 1) * W + 1. */
  NRSEQ = 0;
  ITEM_ERRO = 0;
  NR_VALE_TROCA = 0;
  NR_VALE_PRESENTE = 0;
  W_VALTROGER = 0;

  if (QTDITE > 100) then
    exception LIMITE_ITENS_VENDA;

  select first 1 ESTOQNEG, PRAVALTRO, MODO_DE_EFETIVACAO
    from PAREMP
    into :W_ESTOQNEG, :W_PRAVALTRO, :W_MODO_PONTOS;

  /* Stock test: the first line of a barcode is tested with the total of all
     its lines; returns (negative totals) and the generic code 1 are never
     tested. An item without stock in the branch has 0; a barcode that matches
     no item is not a stock item and is not tested. */
  if (W_ESTOQNEG = 'N') then
  begin
    N = 1;
    while (N <= QTDITE) do
    begin
      W_CODBAR = cast(trim(substring(ARRAY_CODBAR from (N - 1) * 13 + 1 for 13)) as decimal(13,0));
      W_QTDE = cast(trim(substring(ARRAY_QTDE from (N - 1) * 15 + 1 for 15)) as decimal(15,3));
      M = N + 1;
      while (M <= QTDITE) do
      begin
        if (cast(trim(substring(ARRAY_CODBAR from (M - 1) * 13 + 1 for 13)) as decimal(13,0)) = W_CODBAR) then
          W_QTDE = W_QTDE + cast(trim(substring(ARRAY_QTDE from (M - 1) * 15 + 1 for 15)) as decimal(15,3));
        M = M + 1;
      end

      if (W_CODBAR > 1 and W_QTDE > 0) then
      begin
        W_ACHOU = 0;
        W_ESTATU = 0;
        select first 1 1, coalesce(q.ESTATU, 0)
          from ITENS i
          left join QTEST q on q.CODITE = i.CODITE and q.LOJA = :FILIAL
         where i.CODBAR = :W_CODBAR
          into :W_ACHOU, :W_ESTATU;
        if (W_ACHOU = 1 and W_QTDE > W_ESTATU) then
        begin
          ITEM_ERRO = N;
          exception ESTOQUE_INSUFICIENTE;
        end
      end
      N = N + 1;
    end
  end

  /* A sale keyed for another day has no time of its own. */
  if (DATA = current_date) then
    W_HORA = current_time;
  else
    W_HORA = '00:00:00';

  select PONTOS from CLIENTES where CODIGO = :CODCLI into :PONTOS_ANTES;

  /* A gift-voucher sale is paid by the voucher it sells; otherwise the
     vouchers taken as payment are not part of the net value. */
  if (GERAVALEPRESENTE = 'S') then
    W_VALLIQ = 0;
  else
    W_VALLIQ = VALLIQ - coalesce(PAGVALCOM, 0) - coalesce(PAGVALTRO, 0) - coalesce(PAGVALPRE, 0) - coalesce(PAGVALBRI, 0);

  if (GERAVALETROCA = 'S') then
  begin
    /* The exchange voucher carries what the returns exceed the purchases by,
       and the sale itself is then worth nothing. */
    W_VALTROGER = -W_VALLIQ;
    W_VALLIQ = 0;
    NR_VALE_TROCA = gen_id(GEN_VALECOMPRAS_ID, 1);
    insert into VALECOMPRAS (NRSEQ, DATEMI, FILEMI, CAIEMI, USUEMI, VALOR, CODCLI,
                             PONTOS_UTIL, TIPORI, NRVENORI, DATVAL)
    values (:NR_VALE_TROCA, :DATA, :FILIAL, :CAIXA, :USUCAD, :W_VALTROGER, :CODCLI,
            0, 2, 0, :DATA + :W_PRAVALTRO)
    returning NRSEQ into :NR_VALE_TROCA;
  end

  if (GERAVALEPRESENTE = 'S') then
  begin
    NR_VALE_PRESENTE = gen_id(GEN_VALECOMPRAS_ID, 1);
    insert into VALECOMPRAS (NRSEQ, DATEMI, FILEMI, CAIEMI, USUEMI, VALOR, CODCLI,
                             PONTOS_UTIL, TIPORI, NRVENORI, DATVAL)
    values (:NR_VALE_PRESENTE, :DATA, :FILIAL, :CAIXA, :USUCAD, :VALORVALEPRESENTE, :CODCLI,
            0, 3, 0, :DATA)
    returning NRSEQ into :NR_VALE_PRESENTE;
  end

  /* The sale's trigger numbers the row and completes it. */
  insert into VENDAS (
    DATA, CODCLI, FILIAL, QTDITE, VENDED, OBS, MOTIVO, TIPO, CODFUN, PAGCREDIA, PAGDINHEI,
    PAGCHEQUE, PAGCHEPRE, QTDPAR, VENDA2CARTOES, PAGCARDEB, EMPCARDEB, PAGCARCRE, QTDPARCC,
    EMPCARCRE, PAGCARDEB2, EMPCARDEB2, PAGCARCRE2, QTDPARCC2, EMPCARCRE2, PAGFOLHA, QTDPARFOL,
    HORA, CAIXA, VALBRU, PAGVALCOM, PAGVALTRO, PAGVALPRE, PAGVALBRI, PERDES1, VALDES1, PERDES2,
    VALDES2, PERACR, VALACR, VALLIQ, QTDPARQ, USUCAD, VALVALTROGER, NRVALTROGER, PAGCONVEN,
    EMPCONV, MATCONV, AUTCONV, ASSCONV, QTDPARCV, TIPO_PONTUACAO, AUTSUP, PAGCRETER, QTDPARCT,
    EMPCRED, NRCONTRAT)
  values (
    :DATA, :CODCLI, :FILIAL, :QTDITE, :VENDED, :OBS, :MOTIVO, :TIPO, :CODFUN, :PAGCREDIA,
    :PAGDINHEI, :PAGCHEQUE, :PAGCHEPRE, :QTDPAR, :VENDA2CARTOES, :PAGCARDEB, :EMPCARDEB,
    :PAGCARCRE, :QTDPARCC, :EMPCARCRE, :PAGCARDEB2, :EMPCARDEB2, :PAGCARCRE2, :QTDPARCC2,
    :EMPCARCRE2, :PAGFOLHA, :QTDPARFOL, :W_HORA, :CAIXA, :VALBRU, :PAGVALCOM, :PAGVALTRO,
    :PAGVALPRE, :PAGVALBRI, :PERDES1, :VALDES1, :PERDES2, :VALDES2, :PERACR, :VALACR, :W_VALLIQ,
    :QTDPARQ, :USUCAD, :W_VALTROGER, :NR_VALE_TROCA, :PAGCONVEN, :EMPCONV, :MATCONV, :AUTCONV,
    :ASSCONV, :QTDPARCV, :W_MODO_PONTOS, :SUPERVISOR, :PAGCRETER, :QTDPARCT, :EMPCRED, :NRCONTRAT)
  returning NRSEQ into :W_NRSEQ;

  N = 1;
  while (N <= QTDITE) do
  begin
    W_CODBAR = cast(trim(substring(ARRAY_CODBAR from (N - 1) * 13 + 1 for 13)) as decimal(13,0));
    W_QTDE = cast(trim(substring(ARRAY_QTDE from (N - 1) * 15 + 1 for 15)) as decimal(15,3));
    W_PREUNI = cast(trim(substring(ARRAY_PREUNI from (N - 1) * 15 + 1 for 15)) as decimal(15,2));
    W_VENDED = substring(ARRAY_VENDED from (N - 1) * 6 + 1 for 6);
    W_DESAUX = trim(trailing from substring(ARRAY_DESAUX from (N - 1) * 40 + 1 for 40));
    W_COMPRA = substring(ARRAY_COMPRA from N for 1);
    execute procedure VENDA_ITEM(:W_NRSEQ, :N, :FILIAL, :W_CODBAR, :W_QTDE, :DATA, :W_PREUNI,
                                 :W_VENDED, :W_DESAUX, :USUCAD, :W_COMPRA);
    N = N + 1;
  end

  /* Vouchers taken as payment. */
  N = 1;
  while (N <= QTDE_VALES) do
  begin
    W_NRVALE = cast(trim(substring(ARRAY_VALES from (N - 1) * 9 + 1 for 9)) as integer);
    execute procedure BAIXA_VALECOMPRA(:W_NRVALE, current_date, :FILIAL, :CAIXA, :USUCAD, :W_NRSEQ);
    N = N + 1;
  end

  /* Store credit: the instalments stay open. */
  if (PAGCREDIA > 0) then
  begin
    N = 1;
    while (N <= QTDPAR) do
    begin
      W_DATVEN = cast(trim(substring(ARRAY_DATVEN from (N - 1) * 10 + 1 for 10)) as date);
      W_VALPRE = cast(trim(substring(ARRAY_VALPRE from (N - 1) * 15 + 1 for 15)) as decimal(15,2));
      insert into PARCVEND (NRSEQ, PARCELA, DATVEN, VALPRE, SALDOP, DATCAD, USUCAD)
      values (:W_NRSEQ, :N, :W_DATVEN, :W_VALPRE, :W_VALPRE, current_date, :USUCAD);
      N = N + 1;
    end
  end

  /* Post-dated cheques: each instalment is settled at once by its cheque,
     received under a receipt of its own. */
  if (PAGCHEPRE > 0) then
  begin
    N = 1;
    while (N <= QTDPAR) do
    begin
      W_DATVEN = cast(trim(substring(ARRAY_DATVEN from (N - 1) * 10 + 1 for 10)) as date);
      W_VALPRE = cast(trim(substring(ARRAY_VALPRE from (N - 1) * 15 + 1 for 15)) as decimal(15,2));
      W_BANCO = cast(nullif(trim(substring(ARRAY_BANCO from (N - 1) * 3 + 1 for 3)), '') as integer);
      W_NRCHEQ = cast(nullif(trim(substring(ARRAY_NRCHEQ from (N - 1) * 6 + 1 for 6)), '') as integer);
      W_AGENCIA = trim(substring(ARRAY_AGENCIA from (N - 1) * 10 + 1 for 10));
      W_CONTA = trim(substring(ARRAY_CONTA from (N - 1) * 10 + 1 for 10));

      insert into PARCVEND (NRSEQ, PARCELA, DATVEN, VALPRE, SALDOP, DATQUI, DATCAD, USUCAD)
      values (:W_NRSEQ, :N, :W_DATVEN, :W_VALPRE, :W_VALPRE, :DATA, current_date, :USUCAD);

      W_NRSEQREC = gen_id(GEN_RECPRE_ID, 1);
      insert into RECPRE (NRSEQ, FORPAG, DATREC, HORA, USUARIO, FILREC, CAIREC, PAGCHEQUE,
                          NRCHEQ, CONTA, AGENCIA, BANCO, LOCPAG, CODCLI, CPF, CNPJ, EMITENTE)
      values (:W_NRSEQREC, 'ChePre', :DATA, :W_HORA, :USUCAD, :FILIAL, :CAIXA, :W_VALPRE,
              :W_NRCHEQ, :W_CONTA, :W_AGENCIA, :W_BANCO, :FILIAL, :CODCLI, :CPF, :CNPJ, :EMITENTE)
      returning NRSEQ into :W_NRSEQREC;

      insert into PAGTVEND (NRSEQ, PARCELA, SEQPAG, DATPAG, VALPAGP, VALPAGJ, USUPAG, DATCAD,
                            USUCAD, FILPAG, CAIPAG, HORPAG, NRSEQREC)
      values (:W_NRSEQ, :N, 1, :DATA, :W_VALPRE, 0, :USUCAD, current_date,
              :USUCAD, :FILIAL, :CAIXA, :W_HORA, :W_NRSEQREC);
      N = N + 1;
    end
  end

  NRSEQ = W_NRSEQ;
  select PONTOS from CLIENTES where CODIGO = :CODCLI into :PONTOS_DEPOIS;

  /* The vouchers issued by the sale point back to it. */
  if (NR_VALE_TROCA <> 0) then
    update VALECOMPRAS set NRVENORI = :W_NRSEQ where NRSEQ = :NR_VALE_TROCA;
  if (NR_VALE_PRESENTE <> 0) then
    update VALECOMPRAS set NRVENORI = :W_NRSEQ where NRSEQ = :NR_VALE_PRESENTE;

  suspend;
end
