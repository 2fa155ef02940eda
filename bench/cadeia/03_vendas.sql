/* Sales of the days @DIA_INI@ to @DIA_FIM@ after the start of the history, at
   every branch, in the form the point-of-sale procedure posts them: the sale,
   its items, its instalments (store credit, post-dated cheques with their
   receipts) and a sale movement per item (kept aside and posted with the
   other movements at the end). Busier on Saturdays, in December, in May and
   June; a few goods sell most, most goods sell little. */

set term ^ ;
execute block as
declare variable R bigint;
declare variable D date;
declare variable F integer;
declare variable NV integer;
declare variable V integer;
declare variable NI integer;
declare variable I integer;
declare variable G integer;
declare variable CODITE integer;
declare variable ITEM1 integer;
declare variable NITENS integer;
declare variable PREVEN numeric(18,2);
declare variable PRECUS numeric(18,2);
declare variable QTDE integer;
declare variable NRSEQ integer;
declare variable VALBRU numeric(18,2);
declare variable VALDES numeric(18,2);
declare variable VALLIQ numeric(18,2);
declare variable FORMA integer;
declare variable CODCLI integer;
declare variable VENDED char(6);
declare variable PESO double precision;
declare variable FATDIA double precision;
declare variable QTDPAR integer;
declare variable QTDPARCC integer;
declare variable P integer;
declare variable PARC numeric(18,2);
declare variable HORA time;
declare variable REC integer;
declare variable FORPAG char(6);
begin
  D = date '@INICIO@' + @DIA_INI@;
  R = @SEMENTE@ + @DIA_INI@ * 7919;
  while (D < date '@INICIO@' + @DIA_FIM@) do
  begin
    FATDIA = decode(extract(month from D), 1, 0.75, 2, 0.7, 3, 0.85, 4, 0.9, 5, 1.3, 6, 1.15, 7, 0.9, 8, 0.85,
      9, 0.9, 10, 1.0, 11, 1.15, 1.75)
      * decode(extract(weekday from D), 0, 0.35, 6, 1.6, 5, 1.2, 1.0);
    for select FILIAL, PESO from CARGA_FILIAL order by FILIAL into :F, :PESO do
    begin
      R = mod(R * 1103515245 + 12345, 2147483648);
      NV = cast(@VENDAS_DIA@ * PESO * FATDIA * (0.8 + mod(R / 65536, 400) / 1000e0) as integer);
      V = 1;
      while (V <= NV) do
      begin
        NRSEQ = gen_id(GEN_VENDAS_ID, 1);
        R = mod(R * 1103515245 + 12345, 2147483648);
        VENDED = 'V' || lpad(F, 2, '0') || (1 + mod(R, 3));
        HORA = dateadd(mod(R / 8, 10 * 3600) second to time '09:00:00');
        NI = 1 + cast(floor(8e0 * (R / 2147483648e0) * (R / 2147483648e0)) as integer);
        VALBRU = 0;
        I = 1;
        while (I <= NI) do
        begin
          R = mod(R * 1103515245 + 12345, 2147483648);
          /* Cubed: a few goods take most of the sales. */
          G = 1 + mod(cast(floor(@MERCADORIAS@ * power(R / 2147483648e0, 3)) as integer) * 7919, @MERCADORIAS@);
          select ITEM1, NITENS, PREVEN, PRECUS from CARGA_MERC where IDX = :G
          into :ITEM1, :NITENS, :PREVEN, :PRECUS;
          CODITE = ITEM1 + mod(R / 64, NITENS);
          QTDE = iif(mod(R, 10) = 0, 2, 1);
          insert into MERCVEND (NRSEQ, ITEM, CODITE, QTDE, PRELIQ, PRETAB, PRETOT, PRECUS, VENDED, DESAUX, COMPRA)
          values (:NRSEQ, :I, :CODITE, :QTDE, :PREVEN, :PREVEN, :QTDE * :PREVEN, :PRECUS, :VENDED, '', '');
          insert into CARGA_MOV (ORD, CODITE, FILIAL, QTDE, TIPMOV, DATA, DESCRI, NRDSL1)
          values (gen_id(GEN_CARGA_MOV, 1), :CODITE, :F, -:QTDE, 20, :D, 'Venda ' || :NRSEQ, :NRSEQ);
          VALBRU = VALBRU + QTDE * PREVEN;
          I = I + 1;
        end
        R = mod(R * 1103515245 + 12345, 2147483648);
        FORMA = mod(R / 65536, 100);
        CODCLI = iif(FORMA < 40 and mod(R, 2) = 0, 1,
          2 + cast(floor(@CLIENTES@ * (R / 2147483648e0) * (R / 2147483648e0)) as integer));
        VALDES = iif(FORMA < 40 and mod(R, 3) = 0, round(VALBRU * 0.05, 2), 0);
        VALLIQ = VALBRU - VALDES;
        QTDPAR = 0;
        QTDPARCC = 0;
        if (FORMA < 40) then FORPAG = 'AVista';
        else if (FORMA < 55) then FORPAG = 'AVista';
        else if (FORMA < 80) then
        begin
          FORPAG = 'CarCre';
          QTDPARCC = 1 + mod(R / 8, 6);
        end
        else if (FORMA < 95) then
        begin
          FORPAG = 'Credia';
          QTDPAR = 2 + mod(R / 8, 4);
        end
        else
        begin
          FORPAG = 'ChePre';
          QTDPAR = 2 + mod(R / 8, 2);
        end
        insert into VENDAS (NRSEQ, DATA, HORA, CODCLI, FILIAL, CAIXA, QTDITE, VENDED, OBS, MOTIVO, FORPAG,
          PAGDINHEI, PAGCHEQUE, PAGCHEPRE, PAGCREDIA, QTDPAR, QTDPARQ, VENDA2CARTOES, PAGCARDEB, EMPCARDEB,
          PAGCARDEB2, EMPCARDEB2, PAGCARCRE, QTDPARCC, EMPCARCRE, PAGCARCRE2, QTDPARCC2, EMPCARCRE2, PAGFOLHA,
          QTDPARFOL, PAGCONVEN, EMPCONV, QTDPARCV, PAGCRETER, QTDPARCT, EMPCRED, PAGFINANC, PAGFATURA, PAGVALCOM,
          PAGVALTRO, PAGVALPRE, PAGVALBRI, VALBRU, PERDES1, VALDES1, PERDES2, VALDES2, PERACR, VALACR, VALLIQ,
          FATOR, VALVALTROGER, NRVALTROGER, TIPO_PONTUACAO, PONTOS, USUCAD, VALPAGDEP, VALPAGDOC, VALPAGTED,
          VALPAGTRA, VALPAGPIX, VALPAGBOL, VALPAGBANOUT, OBSOPEBAN, TIPO, CODFUN)
        values (:NRSEQ, :D, :HORA, :CODCLI, :F, 1, :NI, :VENDED, '', iif(mod(:R, 5) = 0, 'INDICACAO', 'VITRINE'), :FORPAG,
          iif(:FORMA < 40, :VALLIQ, 0), 0, iif(:FORPAG = 'ChePre', :VALLIQ, 0), iif(:FORPAG = 'Credia', :VALLIQ, 0),
          :QTDPAR, 0, 'N',
          iif(:FORMA between 40 and 54, :VALLIQ, 0), iif(:FORMA between 40 and 54, 1 + mod(:R, 4), 0), 0, 0,
          iif(:FORPAG = 'CarCre', :VALLIQ, 0), :QTDPARCC, iif(:FORPAG = 'CarCre', 1 + mod(:R, 4), 0), 0, 0, 0, 0,
          0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, :VALBRU, iif(:VALDES > 0, 5, 0), :VALDES, 0, 0, 0, 0, :VALLIQ,
          1.000000000 * :VALLIQ / :VALBRU, 0, 0, 0, 0, 'OPERAD', 0, 0, 0, 0, 0, 0, 0, '', '', 0);
        if (QTDPAR > 0) then
        begin
          PARC = round(VALLIQ / QTDPAR, 2);
          P = 1;
          while (P <= QTDPAR) do
          begin
            if (P = QTDPAR) then PARC = VALLIQ - PARC * (QTDPAR - 1);
            if (FORPAG = 'Credia') then
              insert into PARCVEND (NRSEQ, PARCELA, DATVEN, VALPRE, SALDOP, DATCAD, USUCAD)
              values (:NRSEQ, :P, dateadd(:P month to :D), :PARC, :PARC, :D, 'OPERAD');
            else
            begin
              insert into PARCVEND (NRSEQ, PARCELA, DATVEN, VALPRE, SALDOP, DATQUI, DATCAD, USUCAD)
              values (:NRSEQ, :P, dateadd(:P month to :D), :PARC, :PARC, :D, :D, 'OPERAD');
              REC = gen_id(GEN_RECPRE_ID, 1);
              insert into RECPRE (NRSEQ, FORPAG, DATREC, DATVAL, HORA, USUARIO, FILREC, CAIREC, PAGCHEQUE, NRCHEQ,
                CONTA, AGENCIA, BANCO, LOCPAG, CODCLI, CPF, CNPJ, EMITENTE, PAGDINHEI, PAGCHEPRE, PAGCARDEB,
                VALPAGDEP, VALPAGDOC, VALPAGTED, VALPAGTRA, VALPAGPIX, VALPAGBOL, VALPAGBANOUT, OBSOPEBAN)
              values (:REC, 'ChePre', :D, dateadd(:P month to :D), :HORA, 'OPERAD', :F, 1, :PARC,
                850000 + mod(:NRSEQ, 100000), '4512-' || mod(:R, 9), '0312', iif(mod(:R, 2) = 0, 1, 237), :F, :CODCLI,
                '', '', 'CLIENTE', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '');
              insert into PAGTVEND (NRSEQ, PARCELA, SEQPAG, DATPAG, VALPAGP, VALPAGJ, USUPAG, DATCAD, USUCAD,
                FILPAG, CAIPAG, HORPAG, NRSEQREC)
              values (:NRSEQ, :P, 1, :D, :PARC, 0, 'OPERAD', :D, 'OPERAD', :F, 1, :HORA, :REC);
            end
            P = P + 1;
          end
        end
        V = V + 1;
      end
    end
    D = D + 1;
  end
end^
set term ; ^
commit;
