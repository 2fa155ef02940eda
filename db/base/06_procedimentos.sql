/* Stored procedures of the base schema.
   VENDA, REGISTRA_PAGAMENTOS, CREDITOS_CARTAO, QTEST_RETRO and
   ZERA_ESTOQUE_PARCIAL are replaced by the schema upgrade; nothing here may
   call them, so that a new parameter list can take their place. */

set term ^ ;

/* ------------------------------------------------------- goods and items */

/* A new internal barcode that no item uses, neither as barcode nor (once the
   items carry one) as GTIN. */
create or alter procedure NOVO_CODBAR
returns (NOVCODBAR numeric(13,0))
as
declare variable TEM_GTIN integer;
declare variable USADO integer;
begin
  select count(*) from RDB$RELATION_FIELDS
  where RDB$RELATION_NAME = 'ITENS' and RDB$FIELD_NAME = 'GTIN'
  into :TEM_GTIN;
  USADO = 1;
  while (USADO > 0) do
  begin
    NOVCODBAR = gen_id(GEN_CODBAR_ID, 1);
    select count(*) from ITENS where CODBAR = :NOVCODBAR into :USADO;
    if (USADO = 0 and TEM_GTIN > 0) then
      execute statement ('select count(*) from ITENS where GTIN = ?') (cast(NOVCODBAR as varchar(20)))
      into :USADO;
  end
  suspend;
end^

/* Creates the item of a goods for a complement (colour) and a size with the
   given barcode and returns its code. */
create or alter procedure NOVO_ITEM (
  CODMER integer,
  COMPLE varchar(20) character set WIN1252,
  TAM char(4) character set WIN1252,
  CODBAR numeric(13,0))
returns (NOVCODITE integer)
as
begin
  NOVCODITE = gen_id(GEN_ITENS_ID, 1);
  insert into ITENS (CODITE, CODMER, COMPLE, TAM, CODBAR, DATCAD)
  values (:NOVCODITE, :CODMER, coalesce(:COMPLE, ''), coalesce(:TAM, ''), coalesce(:CODBAR, 0),
    current_date);
  suspend;
end^

/* The next reference number of a brand (MARCAS.ULTREF + 1), skipping numbers
   already used as a reference ("00000" form) by goods of the brand. */
create or alter procedure NOVA_REFER (MARCA integer)
returns (NOVREFER integer)
as
declare variable USADO integer;
begin
  select coalesce(ULTREF, 0) from MARCAS where CODIGO = :MARCA into :NOVREFER;
  NOVREFER = coalesce(NOVREFER, 0);
  USADO = 1;
  while (USADO > 0) do
  begin
    NOVREFER = NOVREFER + 1;
    select count(*) from MERCAD
    where MARCA = :MARCA and REFER = lpad(:NOVREFER, 5, '0')
    into :USADO;
  end
  update MARCAS set ULTREF = :NOVREFER where CODIGO = :MARCA;
  suspend;
end^

/* Removes a goods record with its items, their stock movements, stock rows
   and minimum stock, and its price histories. Sales keep their item lines. */
create or alter procedure ELIMINA_MERCAD (CODMER integer)
as
declare variable CODITE integer;
begin
  for select CODITE from ITENS where CODMER = :CODMER into :CODITE do
  begin
    delete from MOVEST where CODITE = :CODITE;
    delete from QTEST where CODITE = :CODITE;
    delete from ESTMIN where CODITE = :CODITE;
  end
  delete from ITENS where CODMER = :CODMER;
  delete from HISPRECUS where CODMER = :CODMER;
  delete from HISCUSMED where CODMER = :CODMER;
  delete from MERCAD where CODMER = :CODMER;
end^

/* Records a cost price in the goods' cost history. */
create or alter procedure ATUALIZA_PRECUS (
  CODMER integer,
  PRECUS numeric(15,2),
  USUARIO char(6) character set WIN1252,
  DATA date)
as
begin
  insert into HISPRECUS (NRSEQ, CODMER, DATA, DIGITA, PRECUS)
  values (gen_id(GEN_HISPRECUS_ID, 1), :CODMER, coalesce(:DATA, current_date), :USUARIO, :PRECUS);
end^

/* Average cost for an entry of QTDENT pieces at the cost PRECUSENT, weighted
   with the pieces on hand in every branch (negative stock counts as none)
   at the goods' current average cost (the cost price when it has none). */
create or alter procedure ATUALIZA_CUSMED (
  CODMER integer,
  PRECUSENT numeric(15,2),
  QTDENT numeric(15,3),
  USUARIO char(6) character set WIN1252,
  DATA date)
as
declare variable CUSMEDANT numeric(15,2);
declare variable QTDANT numeric(15,3);
declare variable NOVCUSMED numeric(15,2);
declare variable NOVQTD numeric(15,3);
begin
  select coalesce(CUSMED, PRECUS, 0) from MERCAD where CODMER = :CODMER into :CUSMEDANT;
  CUSMEDANT = coalesce(CUSMEDANT, 0);
  select coalesce(sum(qt.ESTATU), 0) from ITENS it
  join QTEST qt on qt.CODITE = it.CODITE
  where it.CODMER = :CODMER
  into :QTDANT;
  if (QTDANT < 0) then
    QTDANT = 0;
  PRECUSENT = coalesce(PRECUSENT, 0);
  QTDENT = coalesce(QTDENT, 0);
  NOVQTD = QTDANT + QTDENT;
  if (NOVQTD > 0) then
    NOVCUSMED = round((cast(QTDANT as double precision) * CUSMEDANT
      + cast(QTDENT as double precision) * PRECUSENT) / NOVQTD, 2);
  else
    NOVCUSMED = PRECUSENT;
  update MERCAD set CUSMED = :NOVCUSMED, DATCUSMED = coalesce(:DATA, current_date)
  where CODMER = :CODMER;
  insert into HISCUSMED (NRSEQ, CODMER, DATENT, DIGITA, PRECUSENT, QTDENT, CUSMEDANT, QTDANT,
    NOVCUSMED, NOVQTD)
  values (gen_id(GEN_HISCUSMED_ID, 1), :CODMER, coalesce(:DATA, current_date), :USUARIO,
    :PRECUSENT, :QTDENT, :CUSMEDANT, :QTDANT, :NOVCUSMED, :NOVQTD);
end^

/* Quantities of a branch's inventory book (QTEST.ESTINV2) for a total value:
   each item with pieces on hand and a cost price gets its pieces scaled by
   VALOR / (value of the branch's stock at cost), rounded to whole pieces;
   every other row of the branch gets 0. Returns the book's value at cost. */
create or alter procedure INVENTARIO2 (LOJA integer, VALOR numeric(15,2))
returns (VALTOT numeric(15,2))
as
declare variable BASE double precision;
declare variable FATOR double precision;
begin
  select coalesce(sum(cast(qt.ESTATU as double precision) * me.PRECUS), 0)
  from QTEST qt
  join ITENS it on it.CODITE = qt.CODITE
  join MERCAD me on me.CODMER = it.CODMER
  where qt.LOJA = :LOJA and qt.ESTATU > 0 and me.PRECUS > 0
  into :BASE;
  FATOR = 0;
  if (BASE > 0 and VALOR > 0) then
    FATOR = VALOR / BASE;
  update QTEST qt set ESTINV2 = 0 where qt.LOJA = :LOJA;
  if (FATOR > 0) then
    update QTEST qt set ESTINV2 = round(qt.ESTATU * :FATOR, 0)
    where qt.LOJA = :LOJA and qt.ESTATU > 0
      and exists (select 1 from ITENS it join MERCAD me on me.CODMER = it.CODMER
                  where it.CODITE = qt.CODITE and me.PRECUS > 0);
  select coalesce(sum(qt.ESTINV2 * me.PRECUS), 0)
  from QTEST qt
  join ITENS it on it.CODITE = qt.CODITE
  join MERCAD me on me.CODMER = it.CODMER
  where qt.LOJA = :LOJA
  into :VALTOT;
  suspend;
end^

/* Brings the received and pending quantities of a purchase-order grid up to
   date from its receipts. */
create or alter procedure ATUALIZA_GRPEDCOM_PENDEN (NRPED integer, GRADE integer)
as
begin
  update ITPEDCOM ip set
    QTDRECT = (select coalesce(sum(rp.QTDREC), 0) from REPEDCOM rp
               where rp.NRPED = ip.NRPED and rp.GRADE = ip.GRADE
                 and rp.FILDES = ip.FILDES and rp.CODITE = ip.CODITE)
  where ip.NRPED = :NRPED and ip.GRADE = :GRADE;
  update ITPEDCOM set
    QTDPEN = maxvalue(coalesce(QTDPED, 0) - coalesce(QTDRECT, 0) - coalesce(QTDCANT, 0), 0)
  where NRPED = :NRPED and GRADE = :GRADE;
  update GRPEDCOM g set
    QTDRECT = (select coalesce(sum(ip.QTDRECT), 0) from ITPEDCOM ip
               where ip.NRPED = g.NRPED and ip.GRADE = g.GRADE),
    QTDPEN = (select coalesce(sum(ip.QTDPEN), 0) from ITPEDCOM ip
              where ip.NRPED = g.NRPED and ip.GRADE = g.GRADE)
  where g.NRPED = :NRPED and g.GRADE = :GRADE;
end^

/* Mass deletion of goods without stock (nothing on hand or on consignment
   in any branch) whose last receipt is on or before DATA; MARCA 0 means
   every brand. */
create or alter procedure EXCLUSAO_GERAL_MERCADORIAS (DATA date, MARCA integer)
as
declare variable CODMER integer;
begin
  for select me.CODMER from MERCAD me
      where me.ULTREC <= :DATA
        and (coalesce(:MARCA, 0) = 0 or me.MARCA = :MARCA)
        and not exists (select 1 from ITENS it
                        join QTEST qt on qt.CODITE = it.CODITE
                        where it.CODMER = me.CODMER
                          and (coalesce(qt.ESTATU, 0) <> 0 or coalesce(qt.ESTCONSIG, 0) <> 0))
      into :CODMER do
    execute procedure ELIMINA_MERCAD(:CODMER);
end^

/* Promotional prices from the promotions valid today. A goods record takes
   the valid promotion of its group, brand and collection (an empty field of
   the promotion matches any) with the largest cash discount; goods whose
   promotional prices are locked (PREPRO_MANUAL = 'S') are left alone; the
   others without a promotion lose their promotional prices. */
create or alter procedure ATUALIZA_PROMOCOES
as
declare variable CODMER integer;
declare variable PREVEN numeric(15,2);
declare variable GRUPO integer;
declare variable MARCA integer;
declare variable COLECAO integer;
declare variable PERC1 numeric(9,2);
declare variable PERC2 numeric(9,2);
begin
  for select CODMER, coalesce(PREVEN, 0), GRUPO, MARCA, COLECAO from MERCAD
      where coalesce(PREPRO_MANUAL, 'N') <> 'S'
      into :CODMER, :PREVEN, :GRUPO, :MARCA, :COLECAO do
  begin
    PERC1 = null;
    PERC2 = null;
    select first 1 coalesce(p.PERC_DESC, 0), coalesce(p.PERC_DESC2, 0) from PROMOCOES p
    where (p.DATINI is null or p.DATINI <= current_date)
      and (p.DATFIM is null or p.DATFIM >= current_date)
      and (coalesce(p.GRUPO, 0) = 0 or p.GRUPO = :GRUPO)
      and (coalesce(p.MARCA, 0) = 0 or p.MARCA = :MARCA)
      and (coalesce(p.COLECAO, 0) = 0 or p.COLECAO = :COLECAO)
    order by p.PERC_DESC desc, p.CODIGO
    into :PERC1, :PERC2;
    if (PERC1 is null) then
      update MERCAD set PERDESPRO = 0, PREPRO = 0, PERDESPRO2 = 0, PREPRO2 = 0
      where CODMER = :CODMER;
    else
      update MERCAD set
        PERDESPRO = :PERC1,
        PREPRO = iif(:PERC1 = 0, 0, round(:PREVEN * (100 - :PERC1) / 100, 2)),
        PERDESPRO2 = :PERC2,
        PREPRO2 = iif(:PERC2 = 0, 0, round(:PREVEN * (100 - :PERC2) / 100, 2))
      where CODMER = :CODMER;
  end
end^

/* Stock at the end of DATBAS per branch and item: the stock on hand minus
   the movements dated after that day. */
create or alter procedure QTEST_RETRO (DATBAS date)
returns (LOJA integer, CODITE integer, ESTOQUE numeric(15,3))
as
begin
  for select LOJA, CODITE, sum(QTD) from (
        select qt.LOJA, qt.CODITE, qt.ESTATU QTD from QTEST qt
        where coalesce(qt.ESTATU, 0) <> 0
        union all
        select mv.FILIAL, mv.CODITE, -mv.QTDE from MOVEST mv
        where mv.DATA > :DATBAS)
      group by LOJA, CODITE
      order by LOJA, CODITE
      into :LOJA, :CODITE, :ESTOQUE do
    suspend;
end^

/* Zeroes a branch's stock (types 31 'ZERAMENTO' and 'SALDO CONSIGNACAO'),
   optionally only negative stock or only items without movement since
   DATA_MOVTO; GRUPO and MARCA 0 mean all. */
create or alter procedure ZERA_ESTOQUE_PARCIAL (
  LOJA integer,
  USUARIO char(6) character set WIN1252,
  GRUPO integer,
  MARCA integer,
  SO_NEGATIVO char(1) character set WIN1252,
  SO_SEM_MOVTO char(10) character set WIN1252,
  DATA_MOVTO date)
as
declare variable HOJE date;
declare variable CODITE integer;
declare variable ESTATU numeric(15,3);
declare variable ESTCONSIG numeric(15,3);
declare variable ULTMOV date;
declare variable ZERA integer;
begin
  HOJE = current_date;
  for select qt.CODITE, coalesce(qt.ESTATU, 0), coalesce(qt.ESTCONSIG, 0),
        (select max(mv.DATA) from MOVEST mv where mv.CODITE = qt.CODITE)
      from QTEST qt
      left join ITENS it on it.CODITE = qt.CODITE
      left join MERCAD me on me.CODMER = it.CODMER
      where qt.LOJA = :LOJA
        and (coalesce(:GRUPO, 0) = 0 or me.GRUPO = :GRUPO)
        and (coalesce(:MARCA, 0) = 0 or me.MARCA = :MARCA)
      into :CODITE, :ESTATU, :ESTCONSIG, :ULTMOV do
  begin
    ZERA = 1;
    if (coalesce(SO_NEGATIVO, '') = 'S' and ESTATU >= 0) then
      ZERA = 0;
    if (coalesce(trim(SO_SEM_MOVTO), '') = 'S' and DATA_MOVTO is not null
        and ULTMOV is not null and ULTMOV >= DATA_MOVTO) then
      ZERA = 0;
    if (ZERA = 1) then
    begin
      if (ESTATU <> 0) then
        insert into MOVEST (CODITE, FILIAL, QTDE, TIPMOV, DESCRI, DATA, DIGITA)
        values (:CODITE, :LOJA, -:ESTATU, 31, 'ZERAMENTO', :HOJE, :USUARIO);
      if (ESTCONSIG <> 0) then
        insert into MOVEST (CODITE, FILIAL, QTDE, TIPMOV, DESCRI, DATA, DIGITA)
        values (:CODITE, :LOJA, :ESTCONSIG, 31, 'SALDO CONSIGNACAO', :HOJE, :USUARIO);
    end
  end
end^

/* -------------------------------------------------------- consignments */

/* Stock out on consignment per item and branch: the pending consignment
   rows (situation 1) of the branch the goods were taken from. */
create or alter procedure ATUALIZA_SALDOS_CONSIG
as
declare variable CODITE integer;
declare variable LOJA integer;
declare variable QTDE numeric(15,3);
begin
  update QTEST set ESTCONSIG = 0 where coalesce(ESTCONSIG, 0) <> 0;
  for select CODITE, FILRET, sum(QTDE) from CONSIG
      where SITUAC = 1 and coalesce(TIPO, 'C') = 'C'
        and CODITE is not null and FILRET is not null
      group by CODITE, FILRET
      into :CODITE, :LOJA, :QTDE do
  begin
    update QTEST set ESTCONSIG = :QTDE where CODITE = :CODITE and LOJA = :LOJA;
    if (row_count = 0) then
      insert into QTEST (CODITE, LOJA, ESTATU, ESTCONSIG, ETIPEN)
      values (:CODITE, :LOJA, 0, :QTDE, 0);
  end
end^

/* ---------------------------------------------------- sales and credit */

/* Loyalty points a sale of VALLIQ earns: the points of the highest purchase
   step it reaches; the points are added to the customer's balance. No points
   for the anonymous consumer or while the company's mode is 0. */
create or alter procedure TESTA_PONTCLI (
  CODCLI integer,
  FILIAL integer,
  CAIXA integer,
  USUARIO char(6) character set WIN1252,
  NRSEQ integer,
  RESERVA1 integer,
  RESERVA2 integer,
  VALLIQ numeric(15,2),
  DATA date)
returns (PONTOS_GANHOS integer)
as
declare variable MODO integer;
declare variable P1 integer; declare variable P2 integer; declare variable P3 integer;
declare variable P4 integer; declare variable P5 integer;
declare variable V1 numeric(18,2); declare variable V2 numeric(18,2); declare variable V3 numeric(18,2);
declare variable V4 numeric(18,2); declare variable V5 numeric(18,2);
begin
  PONTOS_GANHOS = 0;
  select first 1 coalesce(MODO_DE_EFETIVACAO, 0),
    coalesce(PONTOS_POR_COMPRA1, 0), coalesce(PONTOS_POR_COMPRA2, 0), coalesce(PONTOS_POR_COMPRA3, 0),
    coalesce(PONTOS_POR_COMPRA4, 0), coalesce(PONTOS_POR_COMPRA5, 0),
    coalesce(VALOR1_COMPRA, 0), coalesce(VALOR2_COMPRA, 0), coalesce(VALOR3_COMPRA, 0),
    coalesce(VALOR4_COMPRA, 0), coalesce(VALOR5_COMPRA, 0)
  from PAREMP
  into :MODO, :P1, :P2, :P3, :P4, :P5, :V1, :V2, :V3, :V4, :V5;
  VALLIQ = coalesce(VALLIQ, 0);
  if (coalesce(MODO, 0) > 0 and coalesce(CODCLI, 1) <> 1 and VALLIQ > 0) then
  begin
    if (V1 > 0 and VALLIQ >= V1) then PONTOS_GANHOS = P1;
    if (V2 > 0 and VALLIQ >= V2) then PONTOS_GANHOS = P2;
    if (V3 > 0 and VALLIQ >= V3) then PONTOS_GANHOS = P3;
    if (V4 > 0 and VALLIQ >= V4) then PONTOS_GANHOS = P4;
    if (V5 > 0 and VALLIQ >= V5) then PONTOS_GANHOS = P5;
    if (PONTOS_GANHOS <> 0) then
      update CLIENTES set PONTOS = coalesce(PONTOS, 0) + :PONTOS_GANHOS where CODIGO = :CODCLI;
  end
  suspend;
end^

/* Item n of a sale: the sold line and, for a known item, its stock exit
   (type 20, linked to the sale by NRDSL1). Barcodes that match no item (such
   as 1, goods typed by hand) are recorded without stock movement. */
create or alter procedure VENDA_ITEM (
  NRSEQ integer,
  ITEM integer,
  FILIAL integer,
  CODBAR numeric(13,0),
  QTDE numeric(15,3),
  DATA date,
  PREUNI numeric(15,2),
  VENDED char(6) character set WIN1252,
  DESAUX varchar(40) character set WIN1252,
  USUARIO char(6) character set WIN1252,
  COMPRA char(1) character set WIN1252)
as
declare variable CODITE integer;
declare variable CODMER integer;
declare variable PRETAB numeric(15,2);
declare variable PRECUS numeric(15,2);
begin
  QTDE = coalesce(QTDE, 0);
  PREUNI = coalesce(PREUNI, 0);
  select first 1 it.CODITE, it.CODMER, me.PREVEN, me.PRECUS from ITENS it
  left join MERCAD me on me.CODMER = it.CODMER
  where it.CODBAR = :CODBAR and :CODBAR > 1
  order by it.CODITE
  into :CODITE, :CODMER, :PRETAB, :PRECUS;
  insert into MERCVEND (NRSEQ, ITEM, CODITE, QTDE, PRELIQ, PRETAB, PRETOT, PRECUS, VENDED,
    DESAUX, COMPRA)
  values (:NRSEQ, :ITEM, :CODITE, :QTDE, :PREUNI, :PRETAB, round(:QTDE * :PREUNI, 2), :PRECUS,
    :VENDED, :DESAUX, :COMPRA);
  if (CODITE is not null and QTDE <> 0) then
  begin
    insert into MOVEST (CODITE, FILIAL, QTDE, TIPMOV, DESCRI, DATA, DIGITA, NRDSL1)
    values (:CODITE, :FILIAL, -:QTDE, 20, 'Venda ' || :NRSEQ, :DATA, :USUARIO, :NRSEQ);
    if (QTDE > 0) then
      update MERCAD set ULTVEN = :DATA where CODMER = :CODMER and (ULTVEN is null or ULTVEN < :DATA);
  end
end^

/* Marks a voucher as used by a sale; an unknown or already used voucher
   stops the sale. */
create or alter procedure BAIXA_VALECOMPRA (
  NRVALE integer,
  DATA date,
  FILIAL integer,
  CAIXA integer,
  USUARIO char(6) character set WIN1252,
  NRSEQ integer)
as
begin
  update VALECOMPRAS set DATUTI = :DATA, FILUTI = :FILIAL, CAIUTI = :CAIXA, USUUTI = :USUARIO,
    NRVENUTI = :NRSEQ
  where NRSEQ = :NRVALE and DATUTI is null;
  if (row_count = 0) then
    exception VALE_INVALIDO;
end^

/* Payment of one store-credit instalment under a receipt: the payment row,
   the instalment's open balance (settled when it reaches 0) and the sale's
   count of settled instalments; in the loyalty modes 1 to 3 the sale earns
   its points when its first, second or last instalment is settled. */
create or alter procedure REGISTRA_PAGAMENTO (
  NRSEQ integer,
  PARCELA integer,
  DATPAG date,
  VALPAGP numeric(15,2),
  VALPAGJ numeric(15,2),
  FILIAL integer,
  CAIXA integer,
  USUARIO char(6) character set WIN1252,
  HORA time,
  NRSEQREC integer)
as
declare variable SEQPAG integer;
declare variable SALDOP numeric(15,2);
declare variable MODO integer;
declare variable QTDPAR integer;
declare variable CODCLI integer;
declare variable VALLIQ numeric(15,2);
declare variable PONTOS integer;
begin
  select coalesce(max(SEQPAG), 0) + 1 from PAGTVEND
  where NRSEQ = :NRSEQ and PARCELA = :PARCELA
  into :SEQPAG;
  insert into PAGTVEND (NRSEQ, PARCELA, SEQPAG, DATPAG, VALPAGP, VALPAGJ, USUPAG, DATCAD, USUCAD,
    FILPAG, CAIPAG, HORPAG, NRSEQREC)
  values (:NRSEQ, :PARCELA, :SEQPAG, :DATPAG, coalesce(:VALPAGP, 0), coalesce(:VALPAGJ, 0),
    :USUARIO, current_date, :USUARIO, :FILIAL, :CAIXA, :HORA, :NRSEQREC);
  update PARCVEND set SALDOP = coalesce(SALDOP, 0) - coalesce(:VALPAGP, 0)
  where NRSEQ = :NRSEQ and PARCELA = :PARCELA
  returning SALDOP into :SALDOP;
  if (SALDOP is not null and SALDOP <= 0) then
  begin
    update PARCVEND set DATQUI = :DATPAG where NRSEQ = :NRSEQ and PARCELA = :PARCELA;
    update VENDAS v set QTDPARQ =
      (select count(*) from PARCVEND p where p.NRSEQ = v.NRSEQ and p.DATQUI is not null)
    where v.NRSEQ = :NRSEQ;
    select first 1 coalesce(MODO_DE_EFETIVACAO, 0) from PAREMP into :MODO;
    select QTDPAR, CODCLI, VALLIQ from VENDAS where NRSEQ = :NRSEQ and FORPAG = 'Credia'
    into :QTDPAR, :CODCLI, :VALLIQ;
    if (QTDPAR is not null and ((MODO = 1 and PARCELA = 1) or (MODO = 2 and PARCELA = 2)
        or (MODO = 3 and PARCELA = QTDPAR))) then
    begin
      select PONTOS_GANHOS from TESTA_PONTCLI(:CODCLI, :FILIAL, :CAIXA, :USUARIO, :NRSEQ, 0, 0,
        :VALLIQ, :DATPAG)
      into :PONTOS;
      update VENDAS set PONTOS = :PONTOS where NRSEQ = :NRSEQ;
    end
  end
end^

/* One receipt of store-credit instalments. SUPER_STRING holds QTDPAG records
   of 42 characters: sale (9), instalment (3), principal (15) and interest or,
   when negative, discount (15). */
create or alter procedure REGISTRA_PAGAMENTOS (
  SUPER_STRING varchar(2100) character set WIN1252,
  DATPAG date,
  DATVAL date,
  QTDPAG integer,
  FILIAL integer,
  CAIXA integer,
  USUARIO char(6) character set WIN1252,
  EMPCARDEB integer,
  PAGDINHEI numeric(15,2),
  PAGCHEQUE numeric(15,2),
  PAGCHEPRE numeric(15,2),
  PAGCARDEB numeric(15,2),
  NRCHEQ integer,
  CONTA varchar(10) character set WIN1252,
  AGENCIA varchar(10) character set WIN1252,
  BANCO integer,
  LOCPAG integer,
  CODCLI integer,
  CPF char(14) character set WIN1252,
  EMITENTE varchar(40) character set WIN1252)
returns (
  W_NRSEQREC integer,
  PONTOS_ANTES integer,
  PONTOS_DEPOIS integer,
  HORA_PAGTO char(8) character set WIN1252)
as
declare variable HORA time;
declare variable N integer;
declare variable POS integer;
declare variable VENDA integer;
declare variable PARCELA integer;
declare variable VALPAGP numeric(15,2);
declare variable VALPAGJ numeric(15,2);
begin
  select PONTOS from CLIENTES where CODIGO = :CODCLI into :PONTOS_ANTES;
  if (DATPAG = current_date) then
    HORA = cast(substring(cast(current_time as varchar(20)) from 1 for 8) as time);
  else
    HORA = cast('00:00:00' as time);
  HORA_PAGTO = substring(cast(HORA as varchar(20)) from 1 for 8);
  W_NRSEQREC = gen_id(GEN_RECPRE_ID, 1);
  insert into RECPRE (NRSEQ, FORPAG, DATREC, DATVAL, HORA, USUARIO, FILREC, CAIREC, EMPCARDEB,
    PAGDINHEI, PAGCHEQUE, PAGCHEPRE, PAGCARDEB, NRCHEQ, CONTA, AGENCIA, BANCO, LOCPAG, CODCLI,
    CPF, EMITENTE)
  values (:W_NRSEQREC, 'Credia', :DATPAG, :DATVAL, :HORA, :USUARIO, :FILIAL, :CAIXA, :EMPCARDEB,
    :PAGDINHEI, :PAGCHEQUE, :PAGCHEPRE, :PAGCARDEB, :NRCHEQ, :CONTA, :AGENCIA, :BANCO, :LOCPAG,
    :CODCLI, :CPF, :EMITENTE);
  N = 1;
  while (N <= coalesce(QTDPAG, 0)) do
  begin
    POS = (N - 1) * 42 + 1;
    VENDA = cast(trim(substring(SUPER_STRING from POS for 9)) as integer);
    PARCELA = cast(trim(substring(SUPER_STRING from POS + 9 for 3)) as integer);
    VALPAGP = cast(trim(substring(SUPER_STRING from POS + 12 for 15)) as numeric(15,2));
    VALPAGJ = cast(trim(substring(SUPER_STRING from POS + 27 for 15)) as numeric(15,2));
    execute procedure REGISTRA_PAGAMENTO(:VENDA, :PARCELA, :DATPAG, :VALPAGP, :VALPAGJ, :FILIAL,
      :CAIXA, :USUARIO, :HORA, :W_NRSEQREC);
    N = N + 1;
  end
  update CLIENTES set DATAVI1 = null, DATAVI2 = null, DATAVI3 = null where CODIGO = :CODCLI;
  select PONTOS from CLIENTES where CODIGO = :CODCLI into :PONTOS_DEPOIS;
  suspend;
end^

/* One complete sale as the point of sale posts it. The lists are packed
   fixed-width texts: field n of width w takes the characters (n-1)*w+1 to
   n*w. The stored net value deducts the purchase, exchange and gift vouchers
   used; a sale that issues an exchange voucher stores 0 and the voucher takes
   the value the customer is owed. */
create or alter procedure VENDA (
  FILIAL integer,
  CAIXA integer,
  DATA date,
  CODCLI integer,
  QTDITE integer,
  ARRAY_CODBAR varchar(1300) character set WIN1252,
  ARRAY_QTDE varchar(1500) character set WIN1252,
  ARRAY_PREUNI varchar(1500) character set WIN1252,
  VENDED char(6) character set WIN1252,
  PAGDINHEI numeric(15,2),
  PAGCHEQUE numeric(15,2),
  PAGCHEPRE numeric(15,2),
  QTDPAR integer,
  VENDA2CARTOES char(1) character set WIN1252,
  PAGCARDEB numeric(15,2),
  PAGCARDEB2 numeric(15,2),
  EMPCARDEB integer,
  EMPCARDEB2 integer,
  PAGCARCRE numeric(15,2),
  PAGCARCRE2 numeric(15,2),
  QTDPARCC integer,
  QTDPARCC2 integer,
  EMPCARCRE integer,
  EMPCARCRE2 integer,
  PAGFOLHA numeric(15,2),
  QTDPARFOL integer,
  VALBRU numeric(15,2),
  PERDES1 numeric(6,2),
  VALDES1 numeric(15,2),
  PERDES2 numeric(6,2),
  VALDES2 numeric(15,2),
  PERACR numeric(6,2),
  VALACR numeric(15,2),
  VALLIQ numeric(15,2),
  QTDPARQ integer,
  USUCAD char(6) character set WIN1252,
  ARRAY_VENDED varchar(600) character set WIN1252,
  ARRAY_DATVEN varchar(500) character set WIN1252,
  ARRAY_VALPRE varchar(750) character set WIN1252,
  ARRAY_NRCHEQ varchar(300) character set WIN1252,
  ARRAY_CONTA varchar(500) character set WIN1252,
  ARRAY_AGENCIA varchar(500) character set WIN1252,
  ARRAY_BANCO varchar(150) character set WIN1252,
  PAGCREDIA numeric(15,2),
  ARRAY_DESAUX varchar(4000) character set WIN1252,
  CPF char(14) character set WIN1252,
  CNPJ char(18) character set WIN1252,
  EMITENTE varchar(40) character set WIN1252,
  OBS varchar(40) character set WIN1252,
  MOTIVO varchar(20) character set WIN1252,
  CODFUN integer,
  QTDE_VALES integer,
  ARRAY_VALES varchar(90) character set WIN1252,
  PAGVALCOM numeric(15,2),
  PAGVALTRO numeric(15,2),
  PAGVALPRE numeric(15,2),
  PAGVALBRI numeric(15,2),
  GERAVALETROCA char(1) character set WIN1252,
  PAGCONVEN numeric(15,2),
  EMPCONV integer,
  AUTCONV varchar(20) character set WIN1252,
  MATCONV varchar(10) character set WIN1252,
  ASSCONV varchar(40) character set WIN1252,
  QTDPARCV integer,
  SUPERVISOR varchar(6) character set WIN1252,
  PAGCRETER numeric(15,2),
  QTDPARCT integer,
  EMPCRED integer,
  NRCONTRAT varchar(20) character set WIN1252,
  ARRAY_COMPRA varchar(100) character set WIN1252,
  GERAVALEPRESENTE char(1) character set WIN1252,
  VALORVALEPRESENTE numeric(15,2))
returns (
  NRSEQ integer,
  ITEM_ERRO integer,
  PONTOS_ANTES integer,
  PONTOS_DEPOIS integer,
  NR_VALE_TROCA integer,
  NR_VALE_PRESENTE integer)
as
declare variable ESTOQNEG char(1);
declare variable PRAVALTRO integer;
declare variable MODO integer;
declare variable N integer;
declare variable M integer;
declare variable CB numeric(13,0);
declare variable CB2 numeric(13,0);
declare variable QT numeric(15,3);
declare variable QTSOMA numeric(15,3);
declare variable ESTATU numeric(15,3);
declare variable HORA time;
declare variable VALLIQ_GRAVA numeric(15,2);
declare variable VALOR_VALE numeric(15,2);
declare variable DATVEN date;
declare variable VALPRE numeric(15,2);
declare variable NRREC integer;
begin
  NRSEQ = 0;
  ITEM_ERRO = 0;
  NR_VALE_TROCA = 0;
  NR_VALE_PRESENTE = 0;
  VALOR_VALE = 0;
  QTDITE = coalesce(QTDITE, 0);
  if (QTDITE > 100) then
    exception LIMITE_ITENS_VENDA;

  select first 1 ESTOQNEG, coalesce(PRAVALTRO, 0), coalesce(MODO_DE_EFETIVACAO, 0) from PAREMP
  into :ESTOQNEG, :PRAVALTRO, :MODO;

  /* Stock test: each position is tested with the quantity of its barcode in
     it and every later position; a barcode without item or stock row in the
     branch has nothing on hand. */
  if (ESTOQNEG = 'N') then
  begin
    N = 1;
    while (N <= QTDITE) do
    begin
      CB = cast(trim(substring(ARRAY_CODBAR from (N - 1) * 13 + 1 for 13)) as numeric(13,0));
      QTSOMA = 0;
      M = N;
      while (M <= QTDITE) do
      begin
        CB2 = cast(trim(substring(ARRAY_CODBAR from (M - 1) * 13 + 1 for 13)) as numeric(13,0));
        if (CB2 = CB) then
          QTSOMA = QTSOMA + cast(trim(substring(ARRAY_QTDE from (M - 1) * 15 + 1 for 15)) as numeric(15,3));
        M = M + 1;
      end
      if (CB > 1 and QTSOMA > 0) then
      begin
        ESTATU = 0;
        select first 1 coalesce(qt.ESTATU, 0) from ITENS it
        join QTEST qt on qt.CODITE = it.CODITE and qt.LOJA = :FILIAL
        where it.CODBAR = :CB
        into :ESTATU;
        if (QTSOMA > coalesce(ESTATU, 0)) then
        begin
          ITEM_ERRO = N;
          exception ESTOQUE_INSUFICIENTE 'Estoque Insuficiente! Item ' || :N;
        end
      end
      N = N + 1;
    end
  end

  if (DATA = current_date) then
    HORA = cast(substring(cast(current_time as varchar(20)) from 1 for 8) as time);
  else
    HORA = cast('00:00:00' as time);

  select PONTOS from CLIENTES where CODIGO = :CODCLI into :PONTOS_ANTES;

  if (GERAVALEPRESENTE = 'S') then
    VALLIQ_GRAVA = 0;
  else
    VALLIQ_GRAVA = coalesce(VALLIQ, 0) - coalesce(PAGVALCOM, 0) - coalesce(PAGVALTRO, 0)
      - coalesce(PAGVALBRI, 0);

  if (GERAVALETROCA = 'S') then
  begin
    VALOR_VALE = -VALLIQ_GRAVA;
    VALLIQ_GRAVA = 0;
    NR_VALE_TROCA = gen_id(GEN_VALECOMPRAS_ID, 1);
    insert into VALECOMPRAS (NRSEQ, DATEMI, FILEMI, CAIEMI, USUEMI, VALOR, CODCLI, PONTOS_UTIL,
      TIPORI, NRVENORI, DATVAL)
    values (:NR_VALE_TROCA, :DATA, :FILIAL, :CAIXA, :USUCAD, :VALOR_VALE, :CODCLI, 0, 2, 0,
      :DATA + :PRAVALTRO);
  end
  if (GERAVALEPRESENTE = 'S') then
  begin
    NR_VALE_PRESENTE = gen_id(GEN_VALECOMPRAS_ID, 1);
    insert into VALECOMPRAS (NRSEQ, DATEMI, FILEMI, CAIEMI, USUEMI, VALOR, CODCLI, PONTOS_UTIL,
      TIPORI, NRVENORI, DATVAL)
    values (:NR_VALE_PRESENTE, :DATA, :FILIAL, :CAIXA, :USUCAD, :VALORVALEPRESENTE, :CODCLI, 0, 3,
      0, :DATA);
  end

  insert into VENDAS (DATA, CODCLI, FILIAL, QTDITE, VENDED, OBS, MOTIVO, CODFUN, PAGCREDIA,
    PAGDINHEI, PAGCHEQUE, PAGCHEPRE, QTDPAR, VENDA2CARTOES, PAGCARDEB, EMPCARDEB, PAGCARDEB2,
    EMPCARDEB2, PAGCARCRE, QTDPARCC, EMPCARCRE, PAGCARCRE2, QTDPARCC2, EMPCARCRE2, PAGFOLHA,
    QTDPARFOL, HORA, CAIXA, VALBRU, PAGVALCOM, PAGVALTRO, PAGVALPRE, PAGVALBRI, PERDES1, VALDES1,
    PERDES2, VALDES2, PERACR, VALACR, VALLIQ, QTDPARQ, USUCAD, VALVALTROGER, NRVALTROGER,
    PAGCONVEN, EMPCONV, MATCONV, AUTCONV, ASSCONV, QTDPARCV, TIPO_PONTUACAO, AUTSUP, PAGCRETER,
    QTDPARCT, EMPCRED, NRCONTRAT)
  values (:DATA, :CODCLI, :FILIAL, :QTDITE, :VENDED, :OBS, :MOTIVO, :CODFUN, :PAGCREDIA,
    :PAGDINHEI, :PAGCHEQUE, :PAGCHEPRE, :QTDPAR, :VENDA2CARTOES, :PAGCARDEB, :EMPCARDEB,
    :PAGCARDEB2, :EMPCARDEB2, :PAGCARCRE, :QTDPARCC, :EMPCARCRE, :PAGCARCRE2, :QTDPARCC2,
    :EMPCARCRE2, :PAGFOLHA, :QTDPARFOL, :HORA, :CAIXA, :VALBRU, :PAGVALCOM, :PAGVALTRO,
    :PAGVALPRE, :PAGVALBRI, :PERDES1, :VALDES1, :PERDES2, :VALDES2, :PERACR, :VALACR,
    :VALLIQ_GRAVA, :QTDPARQ, :USUCAD, :VALOR_VALE, :NR_VALE_TROCA, :PAGCONVEN, :EMPCONV,
    :MATCONV, :AUTCONV, :ASSCONV, :QTDPARCV, :MODO, :SUPERVISOR, :PAGCRETER, :QTDPARCT,
    :EMPCRED, :NRCONTRAT)
  returning NRSEQ into :NRSEQ;

  N = 1;
  while (N <= QTDITE) do
  begin
    execute procedure VENDA_ITEM(:NRSEQ, :N, :FILIAL,
      cast(trim(substring(ARRAY_CODBAR from (N - 1) * 13 + 1 for 13)) as numeric(13,0)),
      cast(trim(substring(ARRAY_QTDE from (N - 1) * 15 + 1 for 15)) as numeric(15,3)),
      :DATA,
      cast(trim(substring(ARRAY_PREUNI from (N - 1) * 15 + 1 for 15)) as numeric(15,2)),
      substring(ARRAY_VENDED from (N - 1) * 6 + 1 for 6),
      trim(trailing from substring(ARRAY_DESAUX from (N - 1) * 40 + 1 for 40)),
      :USUCAD,
      substring(ARRAY_COMPRA from N for 1));
    N = N + 1;
  end

  N = 1;
  while (N <= coalesce(QTDE_VALES, 0)) do
  begin
    execute procedure BAIXA_VALECOMPRA(
      cast(trim(substring(ARRAY_VALES from (N - 1) * 9 + 1 for 9)) as integer),
      current_date, :FILIAL, :CAIXA, :USUCAD, :NRSEQ);
    N = N + 1;
  end

  if (coalesce(PAGCREDIA, 0) > 0) then
  begin
    N = 1;
    while (N <= coalesce(QTDPAR, 0)) do
    begin
      DATVEN = cast(trim(substring(ARRAY_DATVEN from (N - 1) * 10 + 1 for 10)) as date);
      VALPRE = cast(trim(substring(ARRAY_VALPRE from (N - 1) * 15 + 1 for 15)) as numeric(15,2));
      insert into PARCVEND (NRSEQ, PARCELA, DATVEN, VALPRE, SALDOP, DATCAD, USUCAD)
      values (:NRSEQ, :N, :DATVEN, :VALPRE, :VALPRE, current_date, :USUCAD);
      N = N + 1;
    end
  end

  if (coalesce(PAGCHEPRE, 0) > 0) then
  begin
    N = 1;
    while (N <= coalesce(QTDPAR, 0)) do
    begin
      DATVEN = cast(trim(substring(ARRAY_DATVEN from (N - 1) * 10 + 1 for 10)) as date);
      VALPRE = cast(trim(substring(ARRAY_VALPRE from (N - 1) * 15 + 1 for 15)) as numeric(15,2));
      insert into PARCVEND (NRSEQ, PARCELA, DATVEN, VALPRE, SALDOP, DATQUI, DATCAD, USUCAD)
      values (:NRSEQ, :N, :DATVEN, :VALPRE, :VALPRE, :DATA, current_date, :USUCAD);
      NRREC = gen_id(GEN_RECPRE_ID, 1);
      insert into RECPRE (NRSEQ, FORPAG, DATREC, HORA, USUARIO, FILREC, CAIREC, PAGCHEQUE, NRCHEQ,
        CONTA, AGENCIA, BANCO, LOCPAG, CODCLI, CPF, CNPJ, EMITENTE, DATVAL)
      values (:NRREC, 'ChePre', :DATA, :HORA, :USUCAD, :FILIAL, :CAIXA, :VALPRE,
        cast(nullif(trim(substring(:ARRAY_NRCHEQ from (:N - 1) * 6 + 1 for 6)), '') as integer),
        trim(substring(:ARRAY_CONTA from (:N - 1) * 10 + 1 for 10)),
        trim(substring(:ARRAY_AGENCIA from (:N - 1) * 10 + 1 for 10)),
        cast(nullif(trim(substring(:ARRAY_BANCO from (:N - 1) * 3 + 1 for 3)), '') as integer),
        :FILIAL, :CODCLI, :CPF, :CNPJ, :EMITENTE, :DATVEN);
      insert into PAGTVEND (NRSEQ, PARCELA, SEQPAG, DATPAG, VALPAGP, VALPAGJ, USUPAG, DATCAD,
        USUCAD, FILPAG, CAIPAG, HORPAG, NRSEQREC)
      values (:NRSEQ, :N, 1, :DATA, :VALPRE, 0, :USUCAD, current_date, :USUCAD, :FILIAL, :CAIXA,
        :HORA, :NRREC);
      N = N + 1;
    end
  end

  select PONTOS from CLIENTES where CODIGO = :CODCLI into :PONTOS_DEPOIS;
  if (NR_VALE_TROCA > 0) then
    update VALECOMPRAS set NRVENORI = :NRSEQ where NRSEQ = :NR_VALE_TROCA;
  if (NR_VALE_PRESENTE > 0) then
    update VALECOMPRAS set NRVENORI = :NRSEQ where NRSEQ = :NR_VALE_PRESENTE;
  suspend;
end^

/* Writes off every open store-credit instalment of the valid sales of a
   branch: a payment of 0 dated today, so receipt totals do not change. */
create or alter procedure BAIXAR_CREDIARIO (FILIAL integer)
as
declare variable NRSEQ integer;
declare variable PARCELA integer;
declare variable SEQPAG integer;
begin
  for select p.NRSEQ, p.PARCELA from PARCVEND p
      join VENDAS v on v.NRSEQ = p.NRSEQ
      where v.FILIAL = :FILIAL and v.SITUAC is null and v.FORPAG = 'Credia'
        and p.DATQUI is null
      into :NRSEQ, :PARCELA do
  begin
    select coalesce(max(SEQPAG), 0) + 1 from PAGTVEND
    where NRSEQ = :NRSEQ and PARCELA = :PARCELA
    into :SEQPAG;
    insert into PAGTVEND (NRSEQ, PARCELA, SEQPAG, DATPAG, VALPAGP, VALPAGJ, DATCAD, FILPAG)
    values (:NRSEQ, :PARCELA, :SEQPAG, current_date, 0, 0, current_date, :FILIAL);
    update PARCVEND set SALDOP = 0, DATQUI = current_date
    where NRSEQ = :NRSEQ and PARCELA = :PARCELA;
  end
  update VENDAS v set QTDPARQ =
    (select count(*) from PARCVEND p where p.NRSEQ = v.NRSEQ and p.DATQUI is not null)
  where v.FILIAL = :FILIAL and v.SITUAC is null and v.FORPAG = 'Credia';
end^

/* ----------------------------------------------------------------- cards */

/* Expected credits of a card total: the fee is taken off and the rest is
   spread over QTDE instalments of whole cents (the last takes the
   remainder); instalment k is credited PRAZO days after the sale plus, from
   the second on, k-1 times PRAZO2 days (30 when PRAZO2 is 0). A zero total
   gives no credit. */
create or alter procedure PROC_LANCTO_CARTAO (
  VALOR numeric(15,2),
  DATA date,
  PRAZO integer,
  PRAZO2 integer,
  TAXA numeric(9,2),
  QTDE integer)
returns (PP integer, QP integer, DATCRE date, VALCRE numeric(15,2))
as
declare variable LIQUIDO numeric(15,2);
declare variable PARTE numeric(15,2);
declare variable INTERVALO integer;
begin
  if (coalesce(VALOR, 0) = 0 or DATA is null) then
    exit;
  QP = coalesce(QTDE, 1);
  if (QP < 1) then
    QP = 1;
  INTERVALO = coalesce(PRAZO2, 0);
  if (INTERVALO <= 0) then
    INTERVALO = 30;
  LIQUIDO = round(VALOR * (100 - coalesce(TAXA, 0)) / 100, 2);
  PARTE = trunc(LIQUIDO * 100 / QP) / 100.00;
  PP = 1;
  while (PP <= QP) do
  begin
    DATCRE = DATA + coalesce(PRAZO, 0) + (PP - 1) * INTERVALO;
    if (PP < QP) then
      VALCRE = PARTE;
    else
      VALCRE = LIQUIDO - PARTE * (QP - 1);
    suspend;
    PP = PP + 1;
  end
end^

/* Every expected credit of the card summaries: the debit total, then the
   credit totals of 1 to 12 instalments of each summary. */
create or alter procedure CREDITOS_CARTAO
returns (
  FILIAL integer,
  EMPCARTAO integer,
  DATRES date,
  VALRES numeric(15,2),
  TIPO char(2),
  PP integer,
  QP integer,
  DATCRE date,
  VALCRE numeric(15,2))
as
declare variable VALDEB numeric(15,2); declare variable PRADEB integer; declare variable TAXDEB numeric(9,2);
declare variable V1 numeric(15,2); declare variable T1 numeric(9,2); declare variable P1 integer;
declare variable V2 numeric(15,2); declare variable T2 numeric(9,2); declare variable P2 integer; declare variable D2 integer;
declare variable V3 numeric(15,2); declare variable T3 numeric(9,2); declare variable P3 integer; declare variable D3 integer;
declare variable V4 numeric(15,2); declare variable T4 numeric(9,2); declare variable P4 integer; declare variable D4 integer;
declare variable V5 numeric(15,2); declare variable T5 numeric(9,2); declare variable P5 integer; declare variable D5 integer;
declare variable V6 numeric(15,2); declare variable T6 numeric(9,2); declare variable P6 integer; declare variable D6 integer;
declare variable V7 numeric(15,2); declare variable T7 numeric(9,2); declare variable P7 integer; declare variable D7 integer;
declare variable V8 numeric(15,2); declare variable T8 numeric(9,2); declare variable P8 integer; declare variable D8 integer;
declare variable V9 numeric(15,2); declare variable T9 numeric(9,2); declare variable P9 integer; declare variable D9 integer;
declare variable V10 numeric(15,2); declare variable T10 numeric(9,2); declare variable P10 integer; declare variable D10 integer;
declare variable V11 numeric(15,2); declare variable T11 numeric(9,2); declare variable P11 integer; declare variable D11 integer;
declare variable V12 numeric(15,2); declare variable T12 numeric(9,2); declare variable P12 integer; declare variable D12 integer;
declare variable N integer;
declare variable V numeric(15,2); declare variable T numeric(9,2); declare variable P integer; declare variable D integer;
begin
  for select FILIAL, EMPCARTAO, DATA, VALDEB, PRADEB, TAXDEB,
        VALCRE1X, TAXCRE1X, PRACRE1X,
        VALCRE2X, TAXCRE2X, PRACRE2X, PRACRE2XD, VALCRE3X, TAXCRE3X, PRACRE3X, PRACRE3XD,
        VALCRE4X, TAXCRE4X, PRACRE4X, PRACRE4XD, VALCRE5X, TAXCRE5X, PRACRE5X, PRACRE5XD,
        VALCRE6X, TAXCRE6X, PRACRE6X, PRACRE6XD, VALCRE7X, TAXCRE7X, PRACRE7X, PRACRE7XD,
        VALCRE8X, TAXCRE8X, PRACRE8X, PRACRE8XD, VALCRE9X, TAXCRE9X, PRACRE9X, PRACRE9XD,
        VALCRE10X, TAXCRE10X, PRACRE10X, PRACRE10XD, VALCRE11X, TAXCRE11X, PRACRE11X, PRACRE11XD,
        VALCRE12X, TAXCRE12X, PRACRE12X, PRACRE12XD
      from RESVENCAR
      into :FILIAL, :EMPCARTAO, :DATRES, :VALDEB, :PRADEB, :TAXDEB, :V1, :T1, :P1,
        :V2, :T2, :P2, :D2, :V3, :T3, :P3, :D3, :V4, :T4, :P4, :D4, :V5, :T5, :P5, :D5,
        :V6, :T6, :P6, :D6, :V7, :T7, :P7, :D7, :V8, :T8, :P8, :D8, :V9, :T9, :P9, :D9,
        :V10, :T10, :P10, :D10, :V11, :T11, :P11, :D11, :V12, :T12, :P12, :D12 do
  begin
    TIPO = 'DB';
    VALRES = VALDEB;
    for select PP, QP, DATCRE, VALCRE from PROC_LANCTO_CARTAO(:VALDEB, :DATRES, :PRADEB, 0, :TAXDEB, 1)
        into :PP, :QP, :DATCRE, :VALCRE do
      suspend;
    TIPO = 'CR';
    N = 1;
    while (N <= 12) do
    begin
      if (N = 1) then begin V = V1; T = T1; P = P1; D = 0; end
      else if (N = 2) then begin V = V2; T = T2; P = P2; D = D2; end
      else if (N = 3) then begin V = V3; T = T3; P = P3; D = D3; end
      else if (N = 4) then begin V = V4; T = T4; P = P4; D = D4; end
      else if (N = 5) then begin V = V5; T = T5; P = P5; D = D5; end
      else if (N = 6) then begin V = V6; T = T6; P = P6; D = D6; end
      else if (N = 7) then begin V = V7; T = T7; P = P7; D = D7; end
      else if (N = 8) then begin V = V8; T = T8; P = P8; D = D8; end
      else if (N = 9) then begin V = V9; T = T9; P = P9; D = D9; end
      else if (N = 10) then begin V = V10; T = T10; P = P10; D = D10; end
      else if (N = 11) then begin V = V11; T = T11; P = P11; D = D11; end
      else begin V = V12; T = T12; P = P12; D = D12; end
      VALRES = V;
      for select PP, QP, DATCRE, VALCRE from PROC_LANCTO_CARTAO(:V, :DATRES, :P, :D, :T, :N)
          into :PP, :QP, :DATCRE, :VALCRE do
        suspend;
      N = N + 1;
    end
  end
end^

/* Leaves exactly one conference mark for an expected card credit. */
create or alter procedure ATUALIZA_CONFER_CARTOES (
  FILIAL integer,
  EMPCARTAO integer,
  DATRES date,
  TIPO char(2) character set WIN1252,
  PP integer,
  CONFERIDO char(1) character set WIN1252)
as
begin
  update or insert into CONFER_CARTOES (FILIAL, EMPCARTAO, DATRES, TIPO, PARCELA, CONFERIDO)
  values (:FILIAL, :EMPCARTAO, :DATRES, :TIPO, :PP, :CONFERIDO)
  matching (FILIAL, EMPCARTAO, DATRES, TIPO, PARCELA);
end^


/* ----------------------------------------- stock postings of the forms */

/* Stock entries of a packed list of items at a branch: count lines of a
   13-character barcode and a 15-character quantity each. Blank lines are
   skipped; a barcode of no item (0 included: items without a barcode hold
   0) stops the whole posting. The transit branch takes no manual entries. */
create or alter procedure ENTRADA_LOTE_ESTOQUE (
  FILIAL integer,
  TIPMOV integer,
  DESCRI varchar(40) character set WIN1252,
  QTDITE integer,
  ARRAY_CODBAR varchar(1300) character set WIN1252,
  ARRAY_QTDE varchar(1500) character set WIN1252,
  DATA date,
  USUARIO char(6) character set WIN1252)
as
declare variable N integer;
declare variable TEXTO varchar(13);
declare variable QTDE numeric(15,3);
declare variable CODITE integer;
begin
  if (FILIAL = 999) then
    exception FILIAL_RESERVADA;
  N = 1;
  while (N <= coalesce(QTDITE, 0)) do
  begin
    TEXTO = trim(substring(ARRAY_CODBAR from (N - 1) * 13 + 1 for 13));
    if (TEXTO <> '') then
    begin
      QTDE = cast(trim(substring(ARRAY_QTDE from (N - 1) * 15 + 1 for 15)) as numeric(15,3));
      CODITE = null;
      select first 1 CODITE from ITENS where CODBAR = cast(:TEXTO as numeric(13,0)) and CODBAR <> 0 into :CODITE;
      if (CODITE is null) then
        exception ITEM_INEXISTENTE 'Código de barras não cadastrado: ' || :TEXTO;
      if (QTDE <> 0) then
        insert into MOVEST (CODITE, FILIAL, QTDE, TIPMOV, DESCRI, DATA, DIGITA)
        values (:CODITE, :FILIAL, :QTDE, :TIPMOV, :DESCRI, :DATA, :USUARIO);
    end
    N = N + 1;
  end
end^

/* Makes the quantity on hand of an item at a branch equal to a counted one,
   through a movement of the difference (other entries or other exits), so
   the stock stays the sum of its movements. The stock row is locked before
   it is read, so the difference is taken from the stock as it is when the
   adjustment is posted, not as some other station left it a moment ago.
   The transit branch is never adjusted by hand. */
create or alter procedure AJUSTE_ESTOQUE (
  CODITE integer,
  NOVA numeric(15,3),
  FILIAL integer,
  DATA date,
  USUARIO char(6) character set WIN1252)
as
declare variable ATUAL numeric(15,3);
begin
  if (FILIAL = 999) then
    exception FILIAL_RESERVADA;
  update QTEST set ESTATU = ESTATU where CODITE = :CODITE and LOJA = :FILIAL
  returning coalesce(ESTATU, 0) into :ATUAL;
  ATUAL = coalesce(ATUAL, 0);
  if (coalesce(NOVA, 0) <> ATUAL) then
    insert into MOVEST (CODITE, FILIAL, QTDE, TIPMOV, DESCRI, DATA, DIGITA)
    values (:CODITE, :FILIAL, coalesce(:NOVA, 0) - :ATUAL, iif(coalesce(:NOVA, 0) > :ATUAL, 19, 29),
      'AJUSTE DE ESTOQUE', coalesce(:DATA, current_date), :USUARIO);
end^

/* Zeroes every item of a branch down to its quantity on consignment. Each
   stock row is locked before it is read, so a sale posted meanwhile by a
   point of sale is counted in (or waits for the zeroing). */
create or alter procedure ZERA_ESTOQUE (
  LOJA integer,
  USUARIO char(6) character set WIN1252)
as
declare variable HOJE date;
declare variable CODITE integer;
declare variable ESTATU numeric(15,3);
declare variable ESTCONSIG numeric(15,3);
begin
  if (LOJA = 999) then
    exception FILIAL_RESERVADA;
  HOJE = current_date;
  for select CODITE from QTEST
      where LOJA = :LOJA
      into :CODITE do
  begin
    update QTEST set ESTATU = ESTATU where CODITE = :CODITE and LOJA = :LOJA
    returning coalesce(ESTATU, 0), coalesce(ESTCONSIG, 0) into :ESTATU, :ESTCONSIG;
    if (ESTATU <> 0) then
      insert into MOVEST (CODITE, FILIAL, QTDE, TIPMOV, DESCRI, DATA, DIGITA)
      values (:CODITE, :LOJA, -:ESTATU, 31, 'ZERAMENTO', :HOJE, :USUARIO);
    if (ESTCONSIG <> 0) then
      insert into MOVEST (CODITE, FILIAL, QTDE, TIPMOV, DESCRI, DATA, DIGITA)
      values (:CODITE, :LOJA, :ESTCONSIG, 31, 'SALDO CONSIGNACAO', :HOJE, :USUARIO);
  end
end^

/* Saves the current stock of a branch as one snapshot (date and time of the
   call, to the second). */
create or alter procedure GERA_ESPELHO_ESTOQUE (LOJA integer)
as
declare variable DATA date;
declare variable HORA time;
begin
  DATA = current_date;
  HORA = cast(substring(cast(current_time as varchar(20)) from 1 for 8) as time);
  insert into QTESTESP (DATA, HORA, LOJA, CODITE, ESTATU)
  select :DATA, :HORA, LOJA, CODITE, ESTATU from QTEST
  where LOJA = :LOJA and coalesce(ESTATU, 0) <> 0;
end^

/* Moves a packed list of items (as ENTRADA_LOTE_ESTOQUE reads it) from one
   branch to another through the transit branch 999.
   MODO 1 sends: the goods leave FILORI and stand at 999 under a new
   packing-list number; MODO 2 receives the packing list NR_ROMANEIO_ENVIO:
   the goods leave 999 and enter FILDES; MODO 3 does both at once.
   Rows written (all of type 30, text 'ROMANEIO <n>'):
     TIPROM 1  FILIAL origin, -qty, NR_ROMANEIO n, FILAUX destination
     TIPROM 2  FILIAL 999, +qty, FILAUX origin
     TIPROM 3  FILIAL 999, -qty, FILAUX destination (date and user of the receipt)
     TIPROM 4  FILIAL destination, +qty, NR_ROMANEIO n, FILAUX origin, with the
               date and user of the send
   Only the send rows and the entry rows at the destination carry the number,
   so a packing list's entry rows are exactly its positive rows. A packing
   list is received once; a list without any line, an unknown barcode or a
   negative quantity stops the whole transfer. MODO 1 and 3 return the
   number. */
create or alter procedure TRANSF_ESTOQUE (
  NR_ROMANEIO_ENVIO integer,
  FILORI integer,
  FILDES integer,
  RESERVADO varchar(20) character set WIN1252,
  QTDITE integer,
  ARRAY_CODBAR varchar(1300) character set WIN1252,
  ARRAY_QTDE varchar(1500) character set WIN1252,
  DATA date,
  USUARIO char(6) character set WIN1252,
  RECEBE char(1) character set WIN1252,
  ENVIA char(1) character set WIN1252,
  MODO integer)
returns (NR_ROMANEIO integer)
as
declare variable N integer;
declare variable POSTADOS integer;
declare variable TEXTO varchar(13);
declare variable QTDE numeric(15,3);
declare variable CODITE integer;
declare variable DATENV date;
declare variable DIGENV char(6);
declare variable HISTOR varchar(40);
begin
  if (MODO is null or MODO not in (1, 2, 3)) then
    exception TRANSFERENCIA_INVALIDA 'Modo de transferência inválido!';
  if (MODO = 2) then
  begin
    NR_ROMANEIO = NR_ROMANEIO_ENVIO;
    DATENV = null;
    select first 1 FILIAL, FILAUX, DATA, DIGITA from MOVEST
    where NR_ROMANEIO = :NR_ROMANEIO and TIPROM = 1 and FILIAL <> 999
    into :FILORI, :FILDES, :DATENV, :DIGENV;
    if (DATENV is null) then
      exception TRANSFERENCIA_INVALIDA 'Romaneio de Envio Não Encontrado!';
    if (exists(select 1 from MOVEST where NR_ROMANEIO = :NR_ROMANEIO and TIPROM = 4)) then
      exception TRANSFERENCIA_INVALIDA 'Romaneio ' || :NR_ROMANEIO || ' já recebido!';
  end
  else
  begin
    if (FILORI is null or FILDES is null or FILORI = FILDES) then
      exception TRANSFERENCIA_INVALIDA 'Filiais de origem e destino inválidas!';
    NR_ROMANEIO = gen_id(GEN_ROMANEIO_ID, 1);
    DATENV = DATA;
    DIGENV = USUARIO;
  end
  HISTOR = 'ROMANEIO ' || NR_ROMANEIO;
  POSTADOS = 0;
  N = 1;
  while (N <= coalesce(QTDITE, 0)) do
  begin
    TEXTO = trim(substring(ARRAY_CODBAR from (N - 1) * 13 + 1 for 13));
    QTDE = cast(coalesce(nullif(trim(substring(ARRAY_QTDE from (N - 1) * 15 + 1 for 15)), ''), '0')
                as numeric(15,3));
    if (QTDE < 0) then
      exception TRANSFERENCIA_INVALIDA 'Quantidade negativa na linha ' || :N || '!';
    if (TEXTO <> '' and QTDE > 0) then
    begin
      CODITE = null;
      select first 1 CODITE from ITENS
      where CODBAR = cast(:TEXTO as numeric(13,0)) and CODBAR <> 0
      into :CODITE;
      if (CODITE is null) then
        exception ITEM_INEXISTENTE 'Código de barras não cadastrado: ' || :TEXTO;
      if (MODO in (1, 3)) then
      begin
        insert into MOVEST (CODITE, FILIAL, QTDE, TIPMOV, DESCRI, DATA, DIGITA, NR_ROMANEIO, FILAUX, TIPROM)
        values (:CODITE, :FILORI, -:QTDE, 30, :HISTOR, :DATA, :USUARIO, :NR_ROMANEIO, :FILDES, 1);
        insert into MOVEST (CODITE, FILIAL, QTDE, TIPMOV, DESCRI, DATA, DIGITA, NR_ROMANEIO, FILAUX, TIPROM)
        values (:CODITE, 999, :QTDE, 30, :HISTOR, :DATA, :USUARIO, null, :FILORI, 2);
      end
      if (MODO in (2, 3)) then
      begin
        insert into MOVEST (CODITE, FILIAL, QTDE, TIPMOV, DESCRI, DATA, DIGITA, NR_ROMANEIO, FILAUX, TIPROM)
        values (:CODITE, 999, -:QTDE, 30, :HISTOR, :DATA, :USUARIO, null, :FILDES, 3);
        insert into MOVEST (CODITE, FILIAL, QTDE, TIPMOV, DESCRI, DATA, DIGITA, NR_ROMANEIO, FILAUX, TIPROM)
        values (:CODITE, :FILDES, :QTDE, 30, :HISTOR, :DATENV, :DIGENV, :NR_ROMANEIO, :FILORI, 4);
      end
      POSTADOS = POSTADOS + 1;
    end
    N = N + 1;
  end
  if (POSTADOS = 0) then
    exception TRANSFERENCIA_INVALIDA 'Nenhum item a transferir!';
  if (MODO in (1, 3)) then
    suspend;
end^

/* ------------------------------------------------------------------ cash */

/* Stores the opening and closing balance of a cash register on a day. */
create or alter procedure GRAVA_SALDOSCXA (
  DATA date,
  FILIAL integer,
  CAIXA integer,
  SALINI numeric(15,2),
  SALFIM numeric(15,2),
  TROCO_FINAL numeric(15,2))
as
begin
  update or insert into SALDOSCXA (DATA, FILIAL, CAIXA, SALINI, SALFIM, TROCO_FINAL)
  values (:DATA, :FILIAL, :CAIXA, :SALINI, :SALFIM, :TROCO_FINAL)
  matching (DATA, FILIAL, CAIXA);
end^

/* -------------------------------------------- turnover since a receipt */

/* Pieces sold per item between two dates (sales are exits of types 10, 13
   and 20). */
create or alter procedure VENDAS2_ITEM (DATINI date, DATFIM date, RESERVA integer)
returns (CODITE integer, VENDAS numeric(15,3))
as
begin
  for select CODITE, -sum(QTDE) from MOVEST
      where TIPMOV in (10, 13, 20) and DATA between :DATINI and :DATFIM
      group by CODITE
      into :CODITE, :VENDAS do
    suspend;
end^

/* Pieces received per item between two dates (type 11). */
create or alter procedure COMPRAS2_ITEM (DATINI date, DATFIM date, RESERVA integer)
returns (CODITE integer, COMPRAS numeric(15,3))
as
begin
  for select CODITE, sum(QTDE) from MOVEST
      where TIPMOV = 11 and DATA between :DATINI and :DATFIM
      group by CODITE
      into :CODITE, :COMPRAS do
    suspend;
end^

/* Net movement per item between two dates. */
create or alter procedure MOVIMENTO2_ITEM (DATINI date, DATFIM date, RESERVA integer)
returns (CODITE integer, MOVIMENTO numeric(15,3))
as
begin
  for select CODITE, sum(QTDE) from MOVEST
      where DATA between :DATINI and :DATFIM
      group by CODITE
      into :CODITE, :MOVIMENTO do
    suspend;
end^

/* Marks the customers due a collection letter: letter N is due when the
   customer's oldest open valid store-credit instalment is at least PRAZON
   days late (counted from the server's date) and letter N was never sent
   (DATAVIN empty). A deadline of 0 or less sends no such letter. FILIAL 0
   takes the customers of every branch, otherwise those registered there.
   Every earlier mark is cleared first. */
create or alter procedure PREP_CARTAS_COBRANCA (FILIAL integer, PRAZO1 integer, PRAZO2 integer, PRAZO3 integer)
as
declare variable CODCLI integer;
declare variable ATRASO integer;
begin
  update CLIENTES set PRECAR1 = 'N', PRECAR2 = 'N', PRECAR3 = 'N'
    where PRECAR1 = 'S' or PRECAR2 = 'S' or PRECAR3 = 'S';
  for select v.CODCLI, max(current_date - p.DATVEN)
      from PARCVEND p
      join VENDAS v on v.NRSEQ = p.NRSEQ
      join CLIENTES c on c.CODIGO = v.CODCLI
      where p.DATQUI is null and p.SALDOP > 0 and p.DATVEN < current_date
        and v.SITUAC is null and v.FORPAG = 'Credia' and v.CODCLI > 1
        and (:FILIAL = 0 or c.LOJCAD = :FILIAL)
      group by v.CODCLI
      into :CODCLI, :ATRASO do
    update CLIENTES set
      PRECAR1 = iif(:PRAZO1 > 0 and :ATRASO >= :PRAZO1 and DATAVI1 is null, 'S', 'N'),
      PRECAR2 = iif(:PRAZO2 > 0 and :ATRASO >= :PRAZO2 and DATAVI2 is null, 'S', 'N'),
      PRECAR3 = iif(:PRAZO3 > 0 and :ATRASO >= :PRAZO3 and DATAVI3 is null, 'S', 'N')
      where CODIGO = :CODCLI;
end^

/* Records the letters marked by PREP_CARTAS_COBRANCA as sent today. */
create or alter procedure CONFIRMA_CARTAS_COBRANCA
as
begin
  update CLIENTES set
    DATAVI1 = iif(PRECAR1 = 'S', current_date, DATAVI1),
    DATAVI2 = iif(PRECAR2 = 'S', current_date, DATAVI2),
    DATAVI3 = iif(PRECAR3 = 'S', current_date, DATAVI3),
    PRECAR1 = 'N', PRECAR2 = 'N', PRECAR3 = 'N'
    where PRECAR1 = 'S' or PRECAR2 = 'S' or PRECAR3 = 'S';
end^

/* Customer and sales figures of a period for the customers of a registration
   branch (0: every branch). Sales: the valid sales of registered customers
   dated in the period. Customers: the registered customers of the branch,
   with an open account (a valid sale with fewer settled instalments than
   instalments) in normal collection (CONTA1) or registered with SPC or held
   by a collection agency (CONTA2), or without one; new ones registered in the
   period. The average is rounded half up to the cent. A NULL date bounds
   nothing in, so the period's figures are 0. */
create or alter procedure ESTAT_CLIENTES (FILIAL integer, DATAINI date, DATAFIM date)
returns (VALOR_MEDIO_VENDA numeric(15,2), VALOR_MENOR_VENDA numeric(15,2), VALOR_MAIOR_VENDA numeric(15,2),
         QTDE_VENDAS integer, QTDE_VENDIDA integer, QTDE_CLIENTES integer, QTDE_COM_CONTA1 integer,
         QTDE_COM_CONTA2 integer, QTDE_SEM_CONTA integer, CLIENTES_NOVOS integer)
as
begin
  select coalesce(round(avg(cast(v.VALLIQ as numeric(18,4))), 2), 0), coalesce(min(v.VALLIQ), 0), coalesce(max(v.VALLIQ), 0), count(*),
         coalesce(sum(v.QTDITE), 0)
    from VENDAS v
    join CLIENTES c on c.CODIGO = v.CODCLI
    where v.DATA between :DATAINI and :DATAFIM and v.SITUAC is null and v.CODCLI > 1
      and (:FILIAL = 0 or c.LOJCAD = :FILIAL)
    into :VALOR_MEDIO_VENDA, :VALOR_MENOR_VENDA, :VALOR_MAIOR_VENDA, :QTDE_VENDAS, :QTDE_VENDIDA;
  select count(*),
         coalesce(sum(iif(t.ABERTA = 1 and t.COBRANCA = 0, 1, 0)), 0),
         coalesce(sum(iif(t.ABERTA = 1 and t.COBRANCA = 1, 1, 0)), 0),
         coalesce(sum(iif(t.ABERTA = 0, 1, 0)), 0),
         coalesce(sum(iif(t.DATCAD between :DATAINI and :DATAFIM, 1, 0)), 0)
    from (select c.DATCAD,
                 iif(exists(select 1 from VENDAS a where a.CODCLI = c.CODIGO and a.SITUAC is null
                                                     and a.QTDPARQ < a.QTDPAR), 1, 0) ABERTA,
                 iif(coalesce(c.REGSPC, 'N') = 'S'
                     or (coalesce(c.CODASSCOB, 0) > 0 and coalesce(c.DEVASSCOB, 'N') <> 'S'), 1, 0) COBRANCA
          from CLIENTES c
          where c.CODIGO > 1 and (:FILIAL = 0 or c.LOJCAD = :FILIAL)) t
    into :QTDE_CLIENTES, :QTDE_COM_CONTA1, :QTDE_COM_CONTA2, :QTDE_SEM_CONTA, :CLIENTES_NOVOS;
  suspend;
end^

/* Stores the statistics group of every customer in CLIENTES.ESTAT for the
   customers of a registration branch (0: every branch) and a period:
   'N' registered in the period and bought in it; '1' paid the last
   instalment of their store credit (a valid sale with every instalment
   settled, and no open account) and bought; '2' the same and did not buy;
   '3' any other customer without an open account who bought; ' ' every
   other customer, those of other branches included. */
create or alter procedure ESTAT3_CLIENTES (FILIAL integer, DATAINI date, DATAFIM date)
as
declare variable CODIGO integer;
declare variable DATCAD date;
declare variable ABERTA smallint;
declare variable QUITOU smallint;
declare variable COMPROU smallint;
declare variable GRUPO char(1);
begin
  update CLIENTES set ESTAT = ' ' where ESTAT is distinct from ' ';
  for select c.CODIGO, c.DATCAD from CLIENTES c
      where c.CODIGO > 1 and (:FILIAL = 0 or c.LOJCAD = :FILIAL)
      into :CODIGO, :DATCAD do
  begin
    ABERTA = iif(exists(select 1 from VENDAS a where a.CODCLI = :CODIGO and a.SITUAC is null
                                               and a.QTDPARQ < a.QTDPAR), 1, 0);
    QUITOU = iif(ABERTA = 0 and exists(select 1 from VENDAS q where q.CODCLI = :CODIGO and q.SITUAC is null
                                                                and q.QTDPAR > 0 and q.QTDPARQ >= q.QTDPAR), 1, 0);
    COMPROU = iif(exists(select 1 from VENDAS v where v.CODCLI = :CODIGO and v.SITUAC is null
                                                and v.DATA between :DATAINI and :DATAFIM), 1, 0);
    GRUPO = case
              when COMPROU = 0 then iif(QUITOU = 1, '2', ' ')
              when DATCAD between :DATAINI and :DATAFIM then 'N'
              when QUITOU = 1 then '1'
              when ABERTA = 0 then '3'
              else ' '
            end;
    if (GRUPO <> ' ') then
      update CLIENTES set ESTAT = :GRUPO where CODIGO = :CODIGO;
  end
end^

set term ; ^

commit;
