/* Goods in colours and sizes: kinds of garment (one group each) with models
   and fabrics, spread over brands; each goods has one to three colours in
   every size of its size table. Barcodes follow the series the program
   numbers new items from. */

set term ^ ;
execute block as
declare variable R bigint = @SEMENTE@;
declare variable G integer = 1;
declare variable K integer;
declare variable TABTAM integer;
declare variable NTAM integer;
declare variable NCORES integer;
declare variable C integer;
declare variable S integer;
declare variable CODITE integer = 0;
declare variable ITEM1 integer;
declare variable MARCA integer;
declare variable PRECUS numeric(18,2);
declare variable PREVEN numeric(18,2);
declare variable USAETI char(1);
declare variable TIPOS varchar(400) = 'BLUSA     CALÇA     VESTIDO   SAIA      CAMISA    CAMISETA  BERMUDA   JAQUETA   SHORT     BOLSA     CINTO     ';
declare variable NCMS varchar(200) = '61061000620462006204430062045300620520006109100062034200620433006204620042022100420330000';
declare variable MODELOS varchar(400) = 'BÁSICA    ESTAMPADA SLIM      LONGA     CURTA     MIDI      BORDADA   CANELADA  XADREZ    LISTRADA  FLORAL    CARGO     ';
declare variable TECIDOS varchar(300) = 'ALGODÃO   LINHO     JEANS     MALHA     VISCOSE   TRICÔ     MOLETOM   SARJA     ';
declare variable CORES varchar(240) = 'PRETO     BRANCO    AZUL      VERMELHO  VERDE     ROSA      BEGE      MARINHO   CARAMELO  CINZA     ';
declare variable TAMS varchar(100) = 'P   M   G   GG  36  38  40  42  44  46  PP  P   M   G   GG  XG  ';
declare variable TAM char(4);
begin
  while (G <= @MERCADORIAS@) do
  begin
    R = mod(R * 1103515245 + 12345, 2147483648);
    K = mod(R / 65536, 11);
    /* Bags and belts come in one size; trousers in numbers. */
    TABTAM = iif(K >= 9, 1, iif(K in (1, 3, 6), 3, iif(mod(R, 4) = 0, 4, 2)));
    NTAM = decode(TABTAM, 1, 1, 2, 4, 6);
    R = mod(R * 1103515245 + 12345, 2147483648);
    NCORES = iif(mod(R / 65536, 20) < 15, 1, iif(mod(R / 65536, 20) < 19, 2, 3));
    MARCA = 2 + mod(R / 16, 40);
    PRECUS = 15 + mod(R / 1024, 120) + 0.90;
    PREVEN = round(PRECUS * 2.4, 0) - 0.10;
    USAETI = iif(mod(G, 5) = 0, 'N', 'S');
    insert into MERCAD (CODMER, DESCRI, MARCA, REFER, GRUPO, TABTAM, COLECAO, UNID, CODTRI, CODNCM, PRECUS, PREVEN,
      USAETI, DESCOM, PREPRO_MANUAL, CUSMED, DATCUSMED, DATCAD, USUCAD)
    values (:G, trim(substring(:TIPOS from :K * 10 + 1 for 10)) || ' '
      || trim(substring(:MODELOS from mod(:R / 8, 12) * 10 + 1 for 10)) || ' '
      || trim(substring(:TECIDOS from mod(:R / 128, 8) * 10 + 1 for 10)) || ' ' || lpad(:G, 5, '0'),
      :MARCA, lpad(:G, 5, '0'), :K + 2, :TABTAM, 1 + mod(:G, 3), 'PC', 'T',
      substring(:NCMS from :K * 8 + 1 for 8), :PRECUS, :PREVEN, :USAETI, 'N', 'N', :PRECUS, date '@INICIO@' - 60,
      date '@INICIO@' - 60 + mod(:G, 50), 'SUPERV');
    ITEM1 = CODITE + 1;
    C = 1;
    while (C <= NCORES) do
    begin
      S = 1;
      while (S <= NTAM) do
      begin
        TAM = substring(TAMS from (decode(TABTAM, 2, 0, 3, 4, 4, 10, 0) + S - 1) * 4 + 1 for 4);
        if (TABTAM = 1) then TAM = 'UN';
        CODITE = CODITE + 1;
        insert into ITENS (CODITE, CODMER, COMPLE, TAM, CODBAR, DATCAD, USUCAD)
        values (:CODITE, :G, trim(substring(:CORES from mod(:G * 3 + :C * 7, 10) * 10 + 1 for 10)), :TAM,
          100000 + :CODITE, date '@INICIO@' - 60, 'SUPERV');
        S = S + 1;
      end
      C = C + 1;
    end
    insert into CARGA_MERC values (:G, :G, :ITEM1, :CODITE - :ITEM1 + 1, :PREVEN, :PRECUS, :USAETI);
    G = G + 1;
  end
end^
set term ; ^
update MARCAS m set ULTREF = (select count(*) from MERCAD where MARCA = m.CODIGO);
set term ^ ;
execute block as
declare variable N bigint;
begin
  select max(CODMER) from MERCAD into :N;
  execute statement 'alter sequence GEN_MERCAD_ID restart with ' || :N;
  select max(CODITE) from ITENS into :N;
  execute statement 'alter sequence GEN_ITENS_ID restart with ' || :N;
  select max(CODBAR) from ITENS into :N;
  execute statement 'alter sequence GEN_CODBAR_ID restart with ' || :N;
end^
set term ; ^
commit;
