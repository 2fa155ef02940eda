/* Triggers of the base schema. MERCAD_BI, MERCAD_BU0, MERCAD_AU0, ITENS_BI,
   ITENS_BU0 and VENDAS_BI get new texts from the schema upgrade. */

set term ^ ;

/* ----------------------------------------------------------------- goods */

create or alter trigger MERCAD_BI for MERCAD
active before insert position 0
as
begin
  if (coalesce(trim(new.DESCRI), '') = '' or coalesce(new.GRUPO, 0) = 0
      or coalesce(new.MARCA, 0) = 0 or coalesce(new.TABTAM, 0) = 0
      or coalesce(trim(new.REFER), '') = '' or coalesce(trim(new.UNID), '') = ''
      or coalesce(trim(new.CODTRI), '') = '') then
    exception INCLUSAO_MERCAD;
  if (new.CODMER is null) then
    new.CODMER = gen_id(GEN_MERCAD_ID, 1);
  if (new.PREVEN is not null) then
    new.DATPRE = current_date;
  if (new.PRECUS is not null) then
    new.DATCUS = current_date;
end^

create or alter trigger MERCAD_BU0 for MERCAD
active before update position 0
as
begin
  if (new.PREVEN is not null and new.PREVEN <> coalesce(old.PREVEN, 0)) then
    new.DATPRE = current_date;
  if (new.PRECUS is not null and new.PRECUS <> coalesce(old.PRECUS, 0)) then
    new.DATCUS = current_date;
end^

/* A new sale price of goods that use price tags queues one label per piece
   on hand of each item in each branch (no labels for negative stock). */
create or alter trigger MERCAD_AU0 for MERCAD
active after update position 0
as
begin
  if (new.PREVEN is not null and old.PREVEN is not null and new.PREVEN <> old.PREVEN
      and new.USAETI = 'S') then
    update QTEST set ETIPEN = maxvalue(coalesce(ESTATU, 0), 0)
    where CODITE in (select CODITE from ITENS where CODMER = new.CODMER);
end^

/* Item defaults and unique internal barcodes (0 means no barcode). */
create or alter trigger ITENS_BI for ITENS
active before insert position 0
as
begin
  if (new.CODITE is null) then
    new.CODITE = gen_id(GEN_ITENS_ID, 1);
  if (new.COMPLE is null) then
    new.COMPLE = '';
  if (new.TAM is null) then
    new.TAM = '';
  if (new.CODBAR is null) then
    new.CODBAR = 0;
  if (new.CODBAR <> 0 and exists (select 1 from ITENS where CODBAR = new.CODBAR)) then
    exception CODBAR_EXISTENTE;
end^

create or alter trigger ITENS_BU0 for ITENS
active before update position 0
as
begin
  if (coalesce(new.CODBAR, 0) <> 0 and exists (select 1 from ITENS
      where CODBAR = new.CODBAR and CODITE <> new.CODITE)) then
    exception CODBAR_EXISTENTE;
end^

/* ----------------------------------------------------------------- stock */

/* Every movement is applied to the stock of its item and branch: the stock
   row is created when missing, the movement records the stock before and
   after it and gets the next sequence number. Receipts and other entries of
   goods that use price tags queue one label per piece received; exits leave
   no more labels pending than pieces on hand. The transit branch 999 keeps
   no labels. */
create or alter trigger MOVEST_BI for MOVEST
active before insert position 0
as
declare variable ESTPOS numeric(18,3);
declare variable USAETI char(1);
begin
  if (new.NRSEQ is null) then
    new.NRSEQ = gen_id(GEN_MOVEST_ID, 1);
  new.QTDE = coalesce(new.QTDE, 0);
  ESTPOS = null;
  update QTEST set ESTATU = coalesce(ESTATU, 0) + new.QTDE
  where CODITE = new.CODITE and LOJA = new.FILIAL
  returning ESTATU into :ESTPOS;
  if (ESTPOS is null) then
  begin
    insert into QTEST (CODITE, LOJA, ESTATU, ESTCONSIG, ETIPEN)
    values (new.CODITE, new.FILIAL, new.QTDE, 0, 0);
    ESTPOS = new.QTDE;
  end
  new.ESTPOS = ESTPOS;
  new.ESTANT = ESTPOS - new.QTDE;
  if (new.FILIAL <> 999) then
  begin
    if (new.QTDE > 0 and new.TIPMOV in (11, 19)) then
    begin
      select me.USAETI from ITENS it join MERCAD me on me.CODMER = it.CODMER
      where it.CODITE = new.CODITE
      into :USAETI;
      if (USAETI = 'S') then
        update QTEST set ETIPEN = coalesce(ETIPEN, 0) + new.QTDE
        where CODITE = new.CODITE and LOJA = new.FILIAL;
    end
    else if (new.QTDE < 0) then
      update QTEST set ETIPEN = maxvalue(minvalue(coalesce(ETIPEN, 0), :ESTPOS), 0)
      where CODITE = new.CODITE and LOJA = new.FILIAL and coalesce(ETIPEN, 0) > 0;
  end
end^

/* A posted movement keeps its item, branch and quantity: corrections are new
   movements, so the stock always equals the sum of the movements. */
create or alter trigger MOVEST_BU0 for MOVEST
active before update position 0
as
begin
  if (new.CODITE is distinct from old.CODITE or new.FILIAL is distinct from old.FILIAL
      or coalesce(new.QTDE, 0) <> coalesce(old.QTDE, 0)) then
    exception MOVIMENTO_ALTERADO;
end^

/* ----------------------------------------------------------------- sales */

create or alter trigger VENDAS_BI for VENDAS
active before insert position 0
as
declare variable MODO integer;
declare variable PONTOS integer;
begin
  if (new.NRSEQ is null) then
    new.NRSEQ = gen_id(GEN_VENDAS_ID, 1);
  new.PONTOS = 0;
  if (gen_id(GEN_FLAG_INTEGRIDADE, 0) <> 0) then
  begin
    if (coalesce(new.FILIAL, 0) = 0 or coalesce(new.CAIXA, 0) = 0 or coalesce(new.CODCLI, 0) = 0
        or not exists (select 1 from CLIENTES where CODIGO = new.CODCLI)) then
      exception INCLUSAO_VENDA;
    if (coalesce(new.VALBRU, 0) = 0) then
      new.FATOR = 1;
    else
      new.FATOR = 1.000000000 * new.VALLIQ / new.VALBRU;
    new.FORPAG = 'AVista';
    if (new.PAGCREDIA > 0) then new.FORPAG = 'Credia';
    if (new.PAGCHEPRE > 0) then new.FORPAG = 'ChePre';
    if (new.PAGCARCRE > 0) then new.FORPAG = 'CarCre';
    if (new.PAGCRETER > 0) then new.FORPAG = 'CreTer';
    if (new.PAGFINANC > 0) then new.FORPAG = 'Financ';
    if (new.PAGCONVEN > 0) then new.FORPAG = 'Conven';
    select first 1 coalesce(MODO_DE_EFETIVACAO, 0) from PAREMP into :MODO;
    if (MODO > 0 and new.FORPAG <> 'Credia' and new.CODCLI <> 1) then
    begin
      select PONTOS_GANHOS from TESTA_PONTCLI(new.CODCLI, new.FILIAL, new.CAIXA, new.USUCAD,
        new.NRSEQ, 0, 0, new.VALLIQ, new.DATA)
      into :PONTOS;
      new.PONTOS = coalesce(PONTOS, 0);
    end
  end
end^

/* Removing a sale removes its payments, instalments and sold items. */
create or alter trigger VENDAS_AD0 for VENDAS
active after delete position 0
as
begin
  delete from PAGTVEND where NRSEQ = old.NRSEQ;
  delete from PARCVEND where NRSEQ = old.NRSEQ;
  delete from MERCVEND where NRSEQ = old.NRSEQ;
end^

/* Removing a payment reopens what it paid of its instalment. */
create or alter trigger PAGTVEND_BD0 for PAGTVEND
active before delete position 0
as
begin
  update PARCVEND set
    SALDOP = coalesce(SALDOP, 0) + coalesce(old.VALPAGP, 0),
    DATQUI = iif(coalesce(SALDOP, 0) + coalesce(old.VALPAGP, 0) > 0, null, DATQUI)
  where NRSEQ = old.NRSEQ and PARCELA = old.PARCELA;
  update VENDAS v set QTDPARQ =
    (select count(*) from PARCVEND p where p.NRSEQ = v.NRSEQ and p.DATQUI is not null)
  where v.NRSEQ = old.NRSEQ;
end^

create or alter trigger RECPRE_BI for RECPRE
active before insert position 0
as
begin
  if (new.NRSEQ is null) then
    new.NRSEQ = gen_id(GEN_RECPRE_ID, 1);
end^

create or alter trigger VALECOMPRAS_BI for VALECOMPRAS
active before insert position 0
as
begin
  if (new.NRSEQ is null) then
    new.NRSEQ = gen_id(GEN_VALECOMPRAS_ID, 1);
end^

create or alter trigger CONSIG_BI for CONSIG
active before insert position 0
as
begin
  if (new.NRSEQ is null) then
    new.NRSEQ = gen_id(GEN_CONSIG_ID, 1);
end^

/* ------------------------------------------------------------------ cash */

create or alter trigger ENTRADASCXA_BI for ENTRADASCXA
active before insert position 0
as
begin
  if (new.NRSEQ is null) then
    new.NRSEQ = gen_id(GEN_ENTRADASCXA_ID, 1);
end^

create or alter trigger SAIDASCXA_BI for SAIDASCXA
active before insert position 0
as
begin
  if (new.NRSEQ is null) then
    new.NRSEQ = gen_id(GEN_SAIDASCXA_ID, 1);
end^

/* ------------------------------------------------------------ purchasing */

/* Payables inserted without a key take the next value of the series the
   payables register uses. */
create or alter trigger CONPAG_BI for CONPAG
active before insert position 0
as
begin
  if (new.NRSEQ is null) then
    new.NRSEQ = gen_id(GEN_CONPAG_ID, 1);
end^

/* ------------------------------------------------------------ audit log */

/* The date and time of a supervisor signature are the server's. */
create or alter trigger LOG_BI for LOG
active before insert position 0
as
begin
  if (new.NRSEQ is null) then
    new.NRSEQ = gen_id(GEN_LOG_ID, 1);
  new.DATA = current_date;
  new.HORA = current_time;
end^

set term ; ^

commit;
