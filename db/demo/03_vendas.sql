/* Demo sales of the last four months at the three branches, posted through
   the point-of-sale procedure in every payment form: cash, cheque, debit and
   credit cards, store credit in instalments, post-dated cheques, an
   agreement company, payroll and an outside credit company; then four
   customers who stopped paying (30, 60 and 90 days late, one sent to the
   collection agency), the instalments paid so far, the cash register
   movements and balances, the card summaries, promotions, consignments and
   some supervisor signatures. Dates are relative to the day the demo is
   made, and so is everything drawn: each day's sales follow from the number
   of days before today, never from the calendar, so the shop is the same
   whatever day the demo is made.

   What a customer does is fixed by the customer (codes are the registers'):
   - cash and cards only, never an account:        2 6 10 14 22 26 34 38 42 46
   - store credit only in the first weeks, all of it
     paid since, cash and cards after:             3 7 11 15 19 23 27 31 35 39 43 47
   - store credit all along: 4 5 9 12 16 17 20 21 24 25 28 30 32 33 36 37 40 41
     44 45 48 49, of whom 5 12 20 25 28 36 40 45 pay in post-dated cheques too,
     and 5 20 25 30 40 45 never pay an instalment (30, on the credit-protection
     list, pays his oldest one today); the others pay when due, so only
     instalments yet to fall due stay open (their accounts are up to date);
   - the agreement company's staff (agreement purchases): 5 9 17 21 25 33 37
     41 45 49;
   - 8 13 18 29 stopped paying: only their store-credit sale below (8 is on
     the credit-protection list, 29 goes to the collection agency today). */

set term ^ ;
execute block as
declare variable R bigint = 20240607;
declare variable D date;
declare variable F integer;
declare variable NV integer;
declare variable V integer;
declare variable NI integer;
declare variable I integer;
declare variable DISP integer;
declare variable CODBAR numeric(13,0);
declare variable PREVEN numeric(15,2);
declare variable CBS varchar(1300);
declare variable QTS varchar(1500);
declare variable PRS varchar(1500);
declare variable VDS varchar(600);
declare variable VALBRU numeric(15,2);
declare variable VALDES numeric(15,2);
declare variable VALLIQ numeric(15,2);
declare variable FORMA integer;
declare variable CLIENTE integer;
declare variable VENDED char(6);
declare variable PAGDIN numeric(15,2);
declare variable PAGDEB numeric(15,2);
declare variable EMPDEB integer;
declare variable PAGCRE numeric(15,2);
declare variable EMPCRE integer;
declare variable PARCC integer;
declare variable PAGCRED numeric(15,2);
declare variable PAGCHP numeric(15,2);
declare variable QTDPAR integer;
declare variable DATVENS varchar(500);
declare variable VALPRES varchar(750);
declare variable CHEQS varchar(300);
declare variable CONTAS varchar(500);
declare variable AGENCIAS varchar(500);
declare variable BANCOS varchar(150);
declare variable PARC numeric(15,2);
declare variable P integer;
declare variable NRSEQ integer;
declare variable ERRO integer;
declare variable PA integer;
declare variable PD integer;
declare variable VT integer;
declare variable VP integer;
declare variable PAGCHE numeric(15,2);
declare variable PAGFOL numeric(15,2);
declare variable CODFUN integer;
declare variable PAGCONV numeric(15,2);
declare variable PAGCTER numeric(15,2);
declare variable NRCONTRAT varchar(20);
declare variable DIA integer;
declare variable TODOS varchar(100) = '02030405060709101112141516171920212223242526272830313233343536373839404142434445464748';
declare variable CREDIARIO varchar(60) = '04050912161720212425283032333637404144454849';
declare variable QUITADOS varchar(30) = '030711151923273135394347';
declare variable CHEQUES varchar(30) = '0512202528364045';
declare variable CONVENIO varchar(30) = '05091721253337414549';
declare variable POOL varchar(100);
begin
  D = current_date - 120;
  /* today too: the reports open on the system date */
  while (D <= current_date) do
  begin
    DIA = D - (current_date - 120);
    F = 1;
    while (F <= 3) do
    begin
      /* each day and branch draws from its own seed: busier every seventh day */
      R = mod(20240607 + DIA * 7919 + F * 104729, 2147483648);
      R = mod(R * 1103515245 + 12345, 2147483648);
      NV = 1 + mod(R / 65536, 4) + iif(mod(DIA, 7) = 3, 2, 0) - iif(mod(DIA, 7) = 4, 1, 0);
      V = 1;
      while (V <= NV) do
      begin
        R = mod(R * 1103515245 + 12345, 2147483648);
        NI = 1 + mod(R / 65536, 3);
        CBS = ''; QTS = ''; PRS = ''; VDS = ''; VALBRU = 0;
        VENDED = case F when 1 then iif(mod(R, 2) = 0, 'ANA', 'BRUNA') when 2 then iif(mod(R, 2) = 0, 'CARLA', 'DANI')
                 else iif(mod(R, 2) = 0, 'JULI', 'LETI') end;
        I = 1;
        while (I <= NI) do
        begin
          select count(*) from QTEST where LOJA = :F and ESTATU > 0 into :DISP;
          if (DISP > 0) then
          begin
            R = mod(R * 1103515245 + 12345, 2147483648);
            select first 1 skip (mod(:R / 65536, :DISP)) it.CODBAR, me.PREVEN from QTEST qt
            join ITENS it on it.CODITE = qt.CODITE
            join MERCAD me on me.CODMER = it.CODMER
            where qt.LOJA = :F and qt.ESTATU > 0
            order by qt.CODITE
            into :CODBAR, :PREVEN;
            if (position(rpad(CODBAR, 13, ' ') in CBS) = 0) then
            begin
              CBS = CBS || rpad(CODBAR, 13, ' ');
              QTS = QTS || rpad('1.000', 15, ' ');
              PRS = PRS || rpad(cast(PREVEN as varchar(15)), 15, ' ');
              VDS = VDS || rpad(VENDED, 6, ' ');
              VALBRU = VALBRU + PREVEN;
            end
          end
          I = I + 1;
        end
        NI = char_length(CBS) / 13;
        if (NI > 0) then
        begin
          R = mod(R * 1103515245 + 12345, 2147483648);
          FORMA = mod(R / 65536, 16);
          R = mod(R * 1103515245 + 12345, 2147483648);
          /* the customer, among those whose part takes this form of payment */
          POOL = case
                   when FORMA in (7, 8) and DIA < 25 then CREDIARIO || QUITADOS
                   when FORMA in (7, 8) then CREDIARIO
                   when FORMA = 9 then CHEQUES
                   when FORMA = 11 then CONVENIO
                   else TODOS
                 end;
          CLIENTE = cast(substring(POOL from 1 + 2 * mod(R / 65536, char_length(POOL) / 2) for 2) as integer);
          if (FORMA < 4 and mod(R / 65536, 3) = 0) then
            CLIENTE = 1;
          VALDES = iif(FORMA < 2, round(VALBRU * 0.05, 2), 0);
          VALLIQ = VALBRU - VALDES;
          PAGDIN = 0; PAGDEB = 0; EMPDEB = 0; PAGCRE = 0; EMPCRE = 0; PARCC = 0; PAGCRED = 0; PAGCHP = 0;
          PAGCHE = 0; PAGFOL = 0; CODFUN = 0; PAGCONV = 0; PAGCTER = 0; NRCONTRAT = '';
          QTDPAR = 0; DATVENS = ''; VALPRES = ''; CHEQS = ''; CONTAS = ''; AGENCIAS = ''; BANCOS = '';
          if (FORMA < 4 or FORMA > 13) then
            PAGDIN = VALLIQ;
          else if (FORMA = 4) then
          begin
            PAGDEB = VALLIQ; EMPDEB = 1 + mod(R, 3);
          end
          else if (FORMA < 7) then
          begin
            PAGCRE = VALLIQ; EMPCRE = 1 + mod(R, 3); PARCC = 1 + mod(R / 7, 3);
          end
          else if (FORMA = 10) then
            PAGCHE = VALLIQ;
          else if (FORMA = 11) then
            PAGCONV = VALLIQ;
          else if (FORMA = 12) then
          begin
            PAGFOL = VALLIQ; CODFUN = 1 + mod(R, 3);
          end
          else if (FORMA = 13) then
          begin
            PAGCTER = VALLIQ; NRCONTRAT = lpad(mod(R, 1000000), 6, '0') || '-' || mod(R, 7);
          end
          else
          begin
            QTDPAR = iif(FORMA = 9, 2, 3);
            PARC = round(VALLIQ / QTDPAR, 2);
            P = 1;
            while (P <= QTDPAR) do
            begin
              DATVENS = DATVENS || cast(dateadd(P month to D) as varchar(10));
              VALPRES = VALPRES || rpad(cast(iif(P < QTDPAR, PARC, VALLIQ - PARC * (QTDPAR - 1)) as varchar(15)), 15, ' ');
              CHEQS = CHEQS || lpad(850000 + mod(R, 1000) * 10 + P, 6, '0');
              CONTAS = CONTAS || rpad('4512-' || mod(R, 9), 10, ' ');
              AGENCIAS = AGENCIAS || rpad('0312', 10, ' ');
              BANCOS = BANCOS || lpad(iif(mod(R, 2) = 0, 1, 237), 3, '0');
              P = P + 1;
            end
            if (FORMA = 9) then
              PAGCHP = VALLIQ;
            else
              PAGCRED = VALLIQ;
          end
          select NRSEQ, ITEM_ERRO from VENDA(:F, 1, :D, :CLIENTE, :NI, :CBS, :QTS, :PRS, :VENDED,
            :PAGDIN, :PAGCHE, :PAGCHP, :QTDPAR, 'N', :PAGDEB, 0, :EMPDEB, 0, :PAGCRE, 0, :PARCC, 0, :EMPCRE, 0,
            :PAGFOL, iif(:PAGFOL > 0, 1, 0), :VALBRU, iif(:VALDES > 0, 5, 0), :VALDES, 0, 0, 0, 0, :VALLIQ, 0,
            'OPERAD', :VDS, :DATVENS, :VALPRES, :CHEQS, :CONTAS, :AGENCIAS, :BANCOS, :PAGCRED, '', '', '',
            iif(:PAGCHP > 0, 'CLIENTE', ''), '', iif(mod(:R, 5) = 0, 'INDICACAO', 'VITRINE'), :CODFUN, 0, '', 0, 0, 0,
            0, 'N', :PAGCONV, iif(:PAGCONV > 0, 1, 0), iif(:PAGCONV > 0, lpad(mod(:R, 100000), 6, '0'), ''),
            iif(:PAGCONV > 0, lpad(:CLIENTE * 37, 5, '0'), ''), '', iif(:PAGCONV > 0, 1, 0), '',
            :PAGCTER, iif(:PAGCTER > 0, 6, 0), iif(:PAGCTER > 0, 1, 0), :NRCONTRAT, '', 'N', 0)
          into :NRSEQ, :ERRO;
        end
        V = V + 1;
      end
      F = F + 1;
    end
    D = D + 1;
  end
end^
set term ; ^

/* Today at every branch: a sale in each payment form, four pieces each,
   cash ones to the anonymous customer, so that the reports opening on the
   system date show the day; and a month ago a store-credit sale and one in
   post-dated cheques whose instalments fall due today. */
set term ^ ;
execute block as
declare variable F integer;
declare variable K integer;
declare variable I integer;
declare variable D date;
declare variable CODBAR numeric(13,0);
declare variable PREVEN numeric(15,2);
declare variable CBS varchar(1300);
declare variable QTS varchar(1500);
declare variable PRS varchar(1500);
declare variable VDS varchar(600);
declare variable VENDED char(6);
declare variable T numeric(15,2);
declare variable CLIENTE integer;
declare variable PARC numeric(15,2);
declare variable DATVENS varchar(500);
declare variable VALPRES varchar(750);
declare variable NRSEQ integer;
declare variable ERRO integer;
declare variable POOL varchar(100);
begin
  F = 1;
  while (F <= 3) do
  begin
    VENDED = case F when 1 then 'ANA' when 2 then 'CARLA' else 'JULI' end;
    K = 0;
    while (K <= 10) do
    begin
      CBS = ''; QTS = ''; PRS = ''; VDS = ''; T = 0;
      I = 0;
      while (I < 4) do
      begin
        select first 1 skip (:K * 4 + :I) it.CODBAR, me.PREVEN from QTEST qt
        join ITENS it on it.CODITE = qt.CODITE
        join MERCAD me on me.CODMER = it.CODMER
        where qt.LOJA = :F and qt.ESTATU > 0
        order by mod(qt.CODITE * 7, 101), qt.CODITE
        into :CODBAR, :PREVEN;
        CBS = CBS || rpad(CODBAR, 13, ' ');
        QTS = QTS || rpad('1.000', 15, ' ');
        PRS = PRS || rpad(cast(PREVEN as varchar(15)), 15, ' ');
        VDS = VDS || rpad(VENDED, 6, ' ');
        T = T + PREVEN;
        I = I + 1;
      end
      /* K: 0 cash, 1 cheque, 2 debit, 3 credit card, 4 agreement, 5 payroll,
         6 outside credit, 7 store credit, 8 post-dated cheques (these two a
         month ago), 9 store credit today, 10 cash with a customer */
      D = iif(K in (7, 8), dateadd(-1 month to current_date), current_date);
      /* store credit to customers who pay when due, post-dated cheques to
         those who pay in them, the agreement to its staff, the rest to
         customers who pay cash and by card */
      POOL = trim(case when K in (7, 9) then '04091617212432333741444849'
                       when K = 8 then '1228364005202545'
                       when K = 4 then '05091721253337414549'
                       else '02061014222634384246' end);
      CLIENTE = iif(K = 0, 1, cast(substring(POOL from 1 + 2 * mod(F * 3 + K, char_length(POOL) / 2) for 2)
                                   as integer));
      PARC = round(T / 2, 2);
      DATVENS = ''; VALPRES = '';
      if (K in (7, 8)) then
        /* the first instalment falls due today whatever the length of last month */
        DATVENS = cast(current_date as varchar(10)) || cast(dateadd(1 month to current_date) as varchar(10));
      else if (K = 9) then
        DATVENS = cast(dateadd(1 month to D) as varchar(10)) || cast(dateadd(2 month to D) as varchar(10));
      if (K in (7, 8, 9)) then
      begin
        VALPRES = rpad(cast(PARC as varchar(15)), 15, ' ') || rpad(cast(T - PARC as varchar(15)), 15, ' ');
      end
      select NRSEQ, ITEM_ERRO from VENDA(:F, 1, :D, :CLIENTE, 4, :CBS, :QTS, :PRS, :VENDED,
        iif(:K in (0, 10), :T, 0), iif(:K = 1, :T, 0), iif(:K = 8, :T, 0), iif(:K in (7, 8, 9), 2, 0), 'N',
        iif(:K = 2, :T, 0), 0, iif(:K = 2, 1, 0), 0, iif(:K = 3, :T, 0), 0, iif(:K = 3, 2, 0), 0,
        iif(:K = 3, 2, 0), 0, iif(:K = 5, :T, 0), iif(:K = 5, 1, 0), :T, 0, 0, 0, 0, 0, 0, :T, 0, 'OPERAD',
        :VDS, :DATVENS, :VALPRES, iif(:K = 8, '851001851002', ''), iif(:K = 8, rpad('4512-7', 10, ' ') ||
        rpad('4512-7', 10, ' '), ''), iif(:K = 8, rpad('0312', 10, ' ') || rpad('0312', 10, ' '), ''),
        iif(:K = 8, '001001', ''), iif(:K in (7, 9), :T, 0), '', '', '', iif(:K = 8, 'CLIENTE', ''), '',
        'VITRINE', iif(:K = 5, :F, 0), 0, '', 0, 0, 0, 0, 'N', iif(:K = 4, :T, 0), iif(:K = 4, 1, 0),
        iif(:K = 4, '004512', ''), iif(:K = 4, lpad(:CLIENTE * 37, 5, '0'), ''), '', iif(:K = 4, 1, 0), '',
        iif(:K = 6, :T, 0), iif(:K = 6, 6, 0), iif(:K = 6, 1, 0), iif(:K = 6, '004512-' || :F, ''), '', 'N', 0)
      into :NRSEQ, :ERRO;
      K = K + 1;
    end
    F = F + 1;
  end
end^
set term ; ^

/* Customers who stopped paying: a store-credit sale in three instalments
   whose first instalment is now about 95, 65 and 30 days overdue, and one
   whose debt went to the collection agency today. The second instalment of
   the one 30 days late falls due today: the collection desk opens on the
   instalments due today, and shows him whatever the day. */
set term ^ ;
execute block as
declare variable CLIENTE integer;
declare variable DIAS integer;
declare variable D date;
declare variable CODBAR numeric(13,0);
declare variable PREVEN numeric(15,2);
declare variable PARC numeric(15,2);
declare variable DATVENS varchar(500);
declare variable VALPRES varchar(750);
declare variable NRSEQ integer;
declare variable ERRO integer;
declare variable P integer;
begin
  for select CODIGO, DIAS from (
        select 8 CODIGO, 125 DIAS from RDB$DATABASE
        union all select 13, 95 from RDB$DATABASE
        union all select 18, 60 from RDB$DATABASE
        union all select 29, 128 from RDB$DATABASE)
      into :CLIENTE, :DIAS do
  begin
    D = current_date - DIAS;
    select first 1 skip (:CLIENTE) it.CODBAR, me.PREVEN from QTEST qt
    join ITENS it on it.CODITE = qt.CODITE
    join MERCAD me on me.CODMER = it.CODMER
    where qt.LOJA = 1 and qt.ESTATU > 2 and me.PREVEN > 100
    order by qt.CODITE
    into :CODBAR, :PREVEN;
    PARC = round(PREVEN / 3, 2);
    DATVENS = ''; VALPRES = '';
    P = 1;
    while (P <= 3) do
    begin
      DATVENS = DATVENS || cast(dateadd(P * 30 day to D) as varchar(10));
      VALPRES = VALPRES || rpad(cast(iif(P < 3, PARC, PREVEN - PARC * 2) as varchar(15)), 15, ' ');
      P = P + 1;
    end
    select NRSEQ, ITEM_ERRO from VENDA(1, 1, :D, :CLIENTE, 1, rpad(:CODBAR, 13, ' '), rpad('1.000', 15, ' '),
      rpad(cast(:PREVEN as varchar(15)), 15, ' '), 'ANA', 0, 0, 0, 3, 'N', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
      0, 0, :PREVEN, 0, 0, 0, 0, 0, 0, :PREVEN, 0, 'OPERAD', rpad('ANA', 6, ' '),
      :DATVENS, :VALPRES, '', '', '', '', :PREVEN, '', '', '', '', '', 'VITRINE', 0, 0, '', 0, 0, 0,
      0, 'N', 0, 0, '', '', '', 0, '', 0, 0, 0, '', '', 'N', 0)
    into :NRSEQ, :ERRO;
  end
end^
set term ; ^
update CLIENTES set CODASSCOB = 1, DATASSCOB = current_date, DEVASSCOB = 'N' where CODIGO = 29;

/* Sales of a past day carry no time; give them opening hours. */
update VENDAS set HORA = dateadd(mod(NRSEQ * 7919, 9 * 3600) second to time '09:00:00');
update MOVEST m set DESCRI = 'Venda ' || m.NRDSL1 where TIPMOV = 20;

/* Instalments paid so far: those already due, a few days late at most, but
   for the customers who never pay. One receipt per instalment. */
set term ^ ;
execute block as
declare variable NRSEQ integer;
declare variable PARCELA integer;
declare variable VALPRE numeric(15,2);
declare variable DATVEN date;
declare variable CODCLI integer;
declare variable FILIAL integer;
declare variable DATPAG date;
declare variable JUROS numeric(15,2);
declare variable REC integer;
begin
  for select p.NRSEQ, p.PARCELA, p.VALPRE, p.DATVEN, v.CODCLI, v.FILIAL from PARCVEND p
      join VENDAS v on v.NRSEQ = p.NRSEQ
      where v.FORPAG = 'Credia' and p.DATQUI is null
        and (p.DATVEN < current_date or (p.DATVEN = current_date and v.FILIAL <> 2))
        and v.CODCLI not in (5, 20, 25, 30, 40, 45, 8, 13, 18, 29)
      order by p.DATVEN, p.NRSEQ, p.PARCELA
      into :NRSEQ, :PARCELA, :VALPRE, :DATVEN, :CODCLI, :FILIAL do
  begin
    DATPAG = minvalue(DATVEN + mod(NRSEQ, 6), current_date);
    JUROS = iif(DATPAG > DATVEN + 5, round(VALPRE * 0.02, 2), 0);
    select W_NRSEQREC from REGISTRA_PAGAMENTOS(
      rpad(:NRSEQ, 9, ' ') || rpad(:PARCELA, 3, ' ') || rpad(:VALPRE, 15, ' ') || rpad(:JUROS, 15, ' '),
      :DATPAG, null, 1, :FILIAL, 1, 'OPERAD', iif(mod(:NRSEQ, 4) = 0, 1, 0),
      iif(mod(:NRSEQ, 4) = 0, 0, :VALPRE + :JUROS), 0, 0, iif(mod(:NRSEQ, 4) = 0, :VALPRE + :JUROS, 0),
      0, '', '', 0, :FILIAL, :CODCLI, '', '')
    into :REC;
  end
end^
set term ; ^
/* A customer on the credit-protection list pays his oldest instalment
   today: the clerk must clear his name. */
set term ^ ;
execute block as
declare variable NRSEQ integer;
declare variable PARCELA integer;
declare variable VALPRE numeric(15,2);
declare variable FILIAL integer;
declare variable REC integer;
begin
  select first 1 p.NRSEQ, p.PARCELA, p.SALDOP, v.FILIAL from PARCVEND p join VENDAS v on v.NRSEQ = p.NRSEQ
  where v.CODCLI = 30 and v.FORPAG = 'Credia' and p.DATQUI is null
  order by p.DATVEN, p.NRSEQ, p.PARCELA
  into :NRSEQ, :PARCELA, :VALPRE, :FILIAL;
  if (NRSEQ is not null) then
    select W_NRSEQREC from REGISTRA_PAGAMENTOS(
      rpad(:NRSEQ, 9, ' ') || rpad(:PARCELA, 3, ' ') || rpad(:VALPRE, 15, ' ') || rpad(0, 15, ' '),
      current_date, null, 1, :FILIAL, 1, 'OPERAD', 0, :VALPRE, 0, 0, 0, 0, '', '', 0, :FILIAL, 30, '', '')
    into :REC;
end^
set term ; ^
update RECPRE set HORA = dateadd(mod(NRSEQ * 4241, 8 * 3600) second to time '10:00:00');
update PAGTVEND p set HORPAG = (select r.HORA from RECPRE r where r.NRSEQ = p.NRSEQREC)
where p.NRSEQREC is not null;

/* Cash registers: opening change, a daily bank deposit of the cash and the
   balances. */
insert into ENTRADASCXA (DATA, HORA, FILIAL, CAIXA, DESCRI, VALOR, VALOR_CHEVIS, VALOR_CHEPRE)
select distinct DATA, time '08:55:00', FILIAL, 1, 'TROCO INICIAL', 100, 0, 0 from VENDAS;
insert into SAIDASCXA (DATA, HORA, FILIAL, CAIXA, DESCRI, VALOR, VALOR_CHEVIS, VALOR_CHEPRE)
select DATA, time '18:10:00', FILIAL, 1, 'DEPÓSITO BANCÁRIO', sum(PAGDINHEI), 0, 0 from VENDAS
where PAGDINHEI > 0 group by DATA, FILIAL;
insert into SAIDASCXA (DATA, HORA, FILIAL, CAIXA, DESCRI, VALOR, VALOR_CHEVIS, VALOR_CHEPRE)
select DATA, time '15:30:00', FILIAL, 1, 'MATERIAL DE LIMPEZA', 23.90, 0, 0 from VENDAS
where extract(day from DATA) = 10 group by DATA, FILIAL;
insert into SALDOSCXA (DATA, FILIAL, CAIXA, SALINI, SALFIM, TROCO_FINAL)
select e.DATA, e.FILIAL, 1, 100,
  100 + coalesce((select sum(r.PAGDINHEI) from RECPRE r where r.DATREC = e.DATA and r.FILREC = e.FILIAL), 0)
      - coalesce((select sum(s.VALOR) from SAIDASCXA s where s.DATA = e.DATA and s.FILIAL = e.FILIAL
                  and s.DESCRI <> 'DEPÓSITO BANCÁRIO'), 0), 100
from ENTRADASCXA e;

/* Instalments of the outside credit company's contracts paid at the shop's
   till (the till takes them for the company): each month's instalment of
   every contract falling due so far, and today, at the head office, the next
   instalment of its two latest contracts of over three weeks ago. */
insert into ENTRADASCXA (DATA, HORA, FILIAL, CAIXA, DESCRI, VALOR, VALOR_CHEVIS, VALOR_CHEPRE, EMPCRED, NRCONTRAT,
  PARCELA)
select v.DATA + 30 * p.K, dateadd(mod(v.NRSEQ * 977 + p.K * 131, 7 * 3600) second to time '10:00:00'), v.FILIAL, 1,
  'PARCELA CREDIÁRIO TERCEIRIZADO', round(v.PAGCRETER / v.QTDPARCT, 2), 0, 0, v.EMPCRED, v.NRCONTRAT, p.K
from VENDAS v
cross join (select 1 K from RDB$DATABASE union all select 2 from RDB$DATABASE union all select 3 from RDB$DATABASE
            union all select 4 from RDB$DATABASE) p
where v.SITUAC is null and v.PAGCRETER > 0 and v.QTDPARCT >= p.K and v.DATA + 30 * p.K < current_date;
insert into ENTRADASCXA (DATA, HORA, FILIAL, CAIXA, DESCRI, VALOR, VALOR_CHEVIS, VALOR_CHEPRE, EMPCRED, NRCONTRAT,
  PARCELA)
select first 2 current_date, time '11:20:00', v.FILIAL, 1, 'PARCELA CREDIÁRIO TERCEIRIZADO',
  round(v.PAGCRETER / v.QTDPARCT, 2), 0, 0, v.EMPCRED, v.NRCONTRAT, 1 + (current_date - v.DATA - 1) / 30
from VENDAS v
where v.SITUAC is null and v.PAGCRETER > 0 and v.FILIAL = 1 and v.DATA < current_date - 21
order by v.DATA desc;

/* Card companies' daily summaries, typed in until last week. */
insert into RESVENCAR (FILIAL, DATA, EMPCARTAO, VALDEB, PRADEB, TAXDEB, VALCRE1X, TAXCRE1X, PRACRE1X,
  VALCRE2X, TAXCRE2X, PRACRE2X, PRACRE2XD, VALCRE3X, TAXCRE3X, PRACRE3X, PRACRE3XD)
select s.FILIAL, s.DATA, s.EMP, sum(s.DEB), max(e.PRADEB), max(e.TAXDEB), sum(s.C1), max(e.TAXCRE1X),
  max(e.PRACRE1X), sum(s.C2), max(e.TAXCRE2X), max(e.PRACRE2X), max(e.PRACRE2XD), sum(s.C3),
  max(e.TAXCRE3X), max(e.PRACRE3X), max(e.PRACRE3XD)
from (select FILIAL, DATA, EMPCARDEB EMP, PAGCARDEB DEB, 0 C1, 0 C2, 0 C3 from VENDAS where PAGCARDEB > 0
      union all
      select FILREC, DATREC, EMPCARDEB, PAGCARDEB, 0, 0, 0 from RECPRE where PAGCARDEB > 0
      union all
      select FILIAL, DATA, EMPCARCRE, 0, iif(QTDPARCC = 1, PAGCARCRE, 0), iif(QTDPARCC = 2, PAGCARCRE, 0),
        iif(QTDPARCC = 3, PAGCARCRE, 0) from VENDAS where PAGCARCRE > 0) s
join EMPCARTAO e on e.CODIGO = s.EMP
where s.DATA < current_date - 7
group by s.FILIAL, s.DATA, s.EMP;
insert into CONFER_CARTOES (FILIAL, EMPCARTAO, DATRES, TIPO, PARCELA, CONFERIDO)
select distinct FILIAL, EMPCARTAO, DATRES, TIPO, PP, 'S' from CREDITOS_CARTAO
where DATCRE < current_date - 3 and VALCRE > 0;

/* A running promotion on dresses and the promotional prices it gives. */
insert into PROMOCOES (CODIGO, DESCRICAO, PERC_DESC, PERC_DESC2, GRUPO, MARCA, COLECAO, DATINI, DATFIM)
values (1, 'SEMANA DOS VESTIDOS', 15, 10, 4, 0, 0, current_date - 3, current_date + 4);
execute procedure ATUALIZA_PROMOCOES;

/* Goods taken home on approval today by three customers of the head office. */
insert into CONSIG (TIPO, CODCLI, CODITE, QTDE, PREUNI, DESAUX, VENDED, DATRET, HORRET, FILRET, USURET, SITUAC)
select first 6 'C', 10 + mod(qt.CODITE, 3), qt.CODITE, 1, me.PREVEN, '', 'ANA', current_date,
  time '16:20:00', 1, 'OPERAD', 1
from QTEST qt join ITENS it on it.CODITE = qt.CODITE join MERCAD me on me.CODMER = it.CODMER
where qt.LOJA = 1 and qt.ESTATU > 1 and me.GRUPO in (4, 5)
order by qt.CODITE;
execute procedure ATUALIZA_SALDOS_CONSIG;

/* A packing list sent from the head office to the shopping today and
   received there, not counted yet. */
set term ^ ;
execute block as
declare variable CBS varchar(1300) = '';
declare variable QTS varchar(1500) = '';
declare variable N integer = 0;
declare variable CODBAR numeric(13,0);
declare variable NR integer;
begin
  for select first 4 it.CODBAR from QTEST qt join ITENS it on it.CODITE = qt.CODITE
      where qt.LOJA = 1 and qt.ESTATU > 3 order by qt.CODITE
      into :CODBAR do
  begin
    CBS = CBS || rpad(CODBAR, 13, ' ');
    QTS = QTS || rpad('2.000', 15, ' ');
    N = N + 1;
  end
  select NR_ROMANEIO from TRANSF_ESTOQUE(0, 1, 2, '', :N, :CBS, :QTS, current_date, 'OPERAD', 'S', 'S', 3)
  into :NR;
end^
set term ; ^

/* The two shops sell through fiscal printers, which number their coupons
   one after another; the point of sale writes each coupon's number on its
   sale once the coupon is printed. */
update VENDAS v set NRCF = (select count(*) from VENDAS w where w.FILIAL = v.FILIAL and w.NRSEQ <= v.NRSEQ)
where v.FILIAL in (2, 3);

/* Today's stock count at the head office: the stock recorded before the
   count, the counted quantities of four goods posted as adjustments (three
   a piece short, one a piece over), and the stock recorded again after the
   count. A recorded position is known by its second, so the second one is
   taken once a second has passed. */
execute procedure GERA_ESPELHO_ESTOQUE(1);
set term ^ ;
execute block as
declare variable T0 timestamp;
declare variable CODITE integer;
declare variable ESTATU numeric(15,3);
declare variable N integer = 0;
begin
  T0 = cast('now' as timestamp);
  for select first 4 CODITE, ESTATU from QTEST where LOJA = 1 and ESTATU > 1 order by CODITE desc
      into :CODITE, :ESTATU do
  begin
    N = N + 1;
    execute procedure AJUSTE_ESTOQUE(:CODITE, iif(:N = 4, :ESTATU + 1, :ESTATU - 1), 1, current_date, 'OPERAD');
  end
  while (datediff(millisecond from T0 to cast('now' as timestamp)) < 1100) do
    N = N + 0;
end^
set term ; ^
execute procedure GERA_ESPELHO_ESTOQUE(1);

/* Supervisor signatures of the last days. */
insert into LOG (USULOG, USUSUP, FILIAL, ESTACAO, OPERAC, OPERAC2, CODCLI, TIPOPE)
values ('OPERAD', 'SUPERV', 2, 1, 'Saída manual do estoque: 1 peça', '', 0, 1);
insert into LOG (USULOG, USUSUP, FILIAL, ESTACAO, OPERAC, OPERAC2, CODCLI, TIPOPE)
values ('SUPERV', 'SUPERV', 1, 1, 'Alt. Parâmetro CONFERENCIA DE TRANSFERENCIA para S', 'IM', 0, 1);
update PARAMETROS set CONTEUDO = 'SIM', ULTALT = current_date, DIGALT = 'SUPERV'
where CHAVE = 'CONFERENCIA DE TRANSFERENCIA';

commit;
