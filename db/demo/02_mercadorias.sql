/* Demo goods: 39 models in colours and sizes, received at the three branches
   about four and a half months ago with their invoices and payables. */

insert into MERCAD (CODMER, DESCRI, MARCA, REFER, GRUPO, TABTAM, COLECAO, UNID, CODTRI, CODNCM, PRECUS, PREVEN, USAETI, DESCOM, PREPRO_MANUAL, DATCAD, USUCAD) values (1, 'BLUSA MANGA CURTA LISTRADA', 3, '00001', 2, 2, 1, 'PC', 'T', '61061000', 32.90, 79.90, 'S', 'N', 'N', current_date - 170, 'SUPERV');
insert into MERCAD (CODMER, DESCRI, MARCA, REFER, GRUPO, TABTAM, COLECAO, UNID, CODTRI, CODNCM, PRECUS, PREVEN, USAETI, DESCOM, PREPRO_MANUAL, DATCAD, USUCAD) values (2, 'BLUSA REGATA VISCOSE', 3, '00002', 2, 2, 1, 'PC', 'T', '61061000', 24.50, 59.90, 'S', 'N', 'N', current_date - 170, 'SUPERV');
insert into MERCAD (CODMER, DESCRI, MARCA, REFER, GRUPO, TABTAM, COLECAO, UNID, CODTRI, CODNCM, PRECUS, PREVEN, USAETI, DESCOM, PREPRO_MANUAL, DATCAD, USUCAD) values (3, 'BLUSA CIGANINHA BORDADA', 3, '00003', 2, 2, 1, 'PC', 'T', '61061000', 38.00, 89.90, 'S', 'N', 'N', current_date - 168, 'SUPERV');
insert into MERCAD (CODMER, DESCRI, MARCA, REFER, GRUPO, TABTAM, COLECAO, UNID, CODTRI, CODNCM, PRECUS, PREVEN, USAETI, DESCOM, PREPRO_MANUAL, DATCAD, USUCAD) values (4, 'BLUSA TRICÔ GOLA ALTA', 6, '00001', 2, 2, 2, 'PC', 'T', '61102000', 45.00, 119.90, 'S', 'N', 'N', current_date - 168, 'SUPERV');
insert into MERCAD (CODMER, DESCRI, MARCA, REFER, GRUPO, TABTAM, COLECAO, UNID, CODTRI, CODNCM, PRECUS, PREVEN, USAETI, DESCOM, PREPRO_MANUAL, DATCAD, USUCAD) values (5, 'BLUSA MOLETOM CAPUZ', 6, '00002', 2, 4, 2, 'PC', 'T', '61102000', 52.00, 139.90, 'S', 'N', 'N', current_date - 168, 'SUPERV');
insert into MERCAD (CODMER, DESCRI, MARCA, REFER, GRUPO, TABTAM, COLECAO, UNID, CODTRI, CODNCM, PRECUS, PREVEN, USAETI, DESCOM, PREPRO_MANUAL, DATCAD, USUCAD) values (6, 'BATA ESTAMPADA FLORAL', 5, '00001', 2, 2, 1, 'PC', 'T', '61061000', 29.90, 69.90, 'S', 'N', 'N', current_date - 165, 'SUPERV');
insert into MERCAD (CODMER, DESCRI, MARCA, REFER, GRUPO, TABTAM, COLECAO, UNID, CODTRI, CODNCM, PRECUS, PREVEN, USAETI, DESCOM, PREPRO_MANUAL, DATCAD, USUCAD) values (7, 'CALÇA JEANS SKINNY', 2, '00001', 3, 3, 3, 'PC', 'T', '62046200', 58.00, 149.90, 'S', 'N', 'N', current_date - 165, 'SUPERV');
insert into MERCAD (CODMER, DESCRI, MARCA, REFER, GRUPO, TABTAM, COLECAO, UNID, CODTRI, CODNCM, PRECUS, PREVEN, USAETI, DESCOM, PREPRO_MANUAL, DATCAD, USUCAD) values (8, 'CALÇA JEANS FLARE', 2, '00002', 3, 3, 3, 'PC', 'T', '62046200', 62.00, 159.90, 'S', 'N', 'N', current_date - 165, 'SUPERV');
insert into MERCAD (CODMER, DESCRI, MARCA, REFER, GRUPO, TABTAM, COLECAO, UNID, CODTRI, CODNCM, PRECUS, PREVEN, USAETI, DESCOM, PREPRO_MANUAL, DATCAD, USUCAD) values (9, 'CALÇA JEANS MOM', 2, '00003', 3, 3, 3, 'PC', 'T', '62046200', 60.00, 154.90, 'S', 'N', 'N', current_date - 162, 'SUPERV');
insert into MERCAD (CODMER, DESCRI, MARCA, REFER, GRUPO, TABTAM, COLECAO, UNID, CODTRI, CODNCM, PRECUS, PREVEN, USAETI, DESCOM, PREPRO_MANUAL, DATCAD, USUCAD) values (10, 'CALÇA ALFAIATARIA', 4, '00001', 3, 3, 3, 'PC', 'T', '62046300', 55.00, 139.90, 'S', 'N', 'N', current_date - 162, 'SUPERV');
insert into MERCAD (CODMER, DESCRI, MARCA, REFER, GRUPO, TABTAM, COLECAO, UNID, CODTRI, CODNCM, PRECUS, PREVEN, USAETI, DESCOM, PREPRO_MANUAL, DATCAD, USUCAD) values (11, 'CALÇA PANTALONA LINHO', 4, '00002', 3, 3, 1, 'PC', 'T', '62046300', 64.00, 169.90, 'S', 'N', 'N', current_date - 162, 'SUPERV');
insert into MERCAD (CODMER, DESCRI, MARCA, REFER, GRUPO, TABTAM, COLECAO, UNID, CODTRI, CODNCM, PRECUS, PREVEN, USAETI, DESCOM, PREPRO_MANUAL, DATCAD, USUCAD) values (12, 'CALÇA JOGGER MOLETOM', 6, '00003', 3, 4, 2, 'PC', 'T', '61046300', 39.00, 99.90, 'S', 'N', 'N', current_date - 160, 'SUPERV');
insert into MERCAD (CODMER, DESCRI, MARCA, REFER, GRUPO, TABTAM, COLECAO, UNID, CODTRI, CODNCM, PRECUS, PREVEN, USAETI, DESCOM, PREPRO_MANUAL, DATCAD, USUCAD) values (13, 'VESTIDO LONGO ESTAMPADO', 5, '00002', 4, 2, 1, 'PC', 'T', '62044300', 72.00, 189.90, 'S', 'N', 'N', current_date - 160, 'SUPERV');
insert into MERCAD (CODMER, DESCRI, MARCA, REFER, GRUPO, TABTAM, COLECAO, UNID, CODTRI, CODNCM, PRECUS, PREVEN, USAETI, DESCOM, PREPRO_MANUAL, DATCAD, USUCAD) values (14, 'VESTIDO MIDI CANELADO', 5, '00003', 4, 2, 2, 'PC', 'T', '61044300', 58.00, 149.90, 'S', 'N', 'N', current_date - 160, 'SUPERV');
insert into MERCAD (CODMER, DESCRI, MARCA, REFER, GRUPO, TABTAM, COLECAO, UNID, CODTRI, CODNCM, PRECUS, PREVEN, USAETI, DESCOM, PREPRO_MANUAL, DATCAD, USUCAD) values (15, 'VESTIDO CURTO BABADO', 3, '00004', 4, 2, 1, 'PC', 'T', '62044300', 49.90, 129.90, 'S', 'N', 'N', current_date - 158, 'SUPERV');
insert into MERCAD (CODMER, DESCRI, MARCA, REFER, GRUPO, TABTAM, COLECAO, UNID, CODTRI, CODNCM, PRECUS, PREVEN, USAETI, DESCOM, PREPRO_MANUAL, DATCAD, USUCAD) values (16, 'VESTIDO TUBINHO', 4, '00003', 4, 3, 3, 'PC', 'T', '62044300', 66.00, 169.90, 'S', 'N', 'N', current_date - 158, 'SUPERV');
insert into MERCAD (CODMER, DESCRI, MARCA, REFER, GRUPO, TABTAM, COLECAO, UNID, CODTRI, CODNCM, PRECUS, PREVEN, USAETI, DESCOM, PREPRO_MANUAL, DATCAD, USUCAD) values (17, 'VESTIDO CHEMISE', 4, '00004', 4, 3, 3, 'PC', 'T', '62044300', 70.00, 179.90, 'S', 'N', 'N', current_date - 158, 'SUPERV');
insert into MERCAD (CODMER, DESCRI, MARCA, REFER, GRUPO, TABTAM, COLECAO, UNID, CODTRI, CODNCM, PRECUS, PREVEN, USAETI, DESCOM, PREPRO_MANUAL, DATCAD, USUCAD) values (18, 'VESTIDO TRICÔ', 6, '00004', 4, 2, 2, 'PC', 'T', '61044300', 80.00, 199.90, 'S', 'N', 'N', current_date - 155, 'SUPERV');
insert into MERCAD (CODMER, DESCRI, MARCA, REFER, GRUPO, TABTAM, COLECAO, UNID, CODTRI, CODNCM, PRECUS, PREVEN, USAETI, DESCOM, PREPRO_MANUAL, DATCAD, USUCAD) values (19, 'SAIA JEANS CURTA', 2, '00004', 5, 3, 1, 'PC', 'T', '62045200', 38.00, 99.90, 'S', 'N', 'N', current_date - 155, 'SUPERV');
insert into MERCAD (CODMER, DESCRI, MARCA, REFER, GRUPO, TABTAM, COLECAO, UNID, CODTRI, CODNCM, PRECUS, PREVEN, USAETI, DESCOM, PREPRO_MANUAL, DATCAD, USUCAD) values (20, 'SAIA MIDI PLISSADA', 5, '00004', 5, 2, 2, 'PC', 'T', '62045300', 44.00, 119.90, 'S', 'N', 'N', current_date - 155, 'SUPERV');
insert into MERCAD (CODMER, DESCRI, MARCA, REFER, GRUPO, TABTAM, COLECAO, UNID, CODTRI, CODNCM, PRECUS, PREVEN, USAETI, DESCOM, PREPRO_MANUAL, DATCAD, USUCAD) values (21, 'SAIA LONGA VISCOSE', 3, '00005', 5, 2, 1, 'PC', 'T', '62045300', 41.00, 109.90, 'S', 'N', 'N', current_date - 152, 'SUPERV');
insert into MERCAD (CODMER, DESCRI, MARCA, REFER, GRUPO, TABTAM, COLECAO, UNID, CODTRI, CODNCM, PRECUS, PREVEN, USAETI, DESCOM, PREPRO_MANUAL, DATCAD, USUCAD) values (22, 'SAIA LÁPIS', 4, '00005', 5, 3, 3, 'PC', 'T', '62045300', 46.00, 119.90, 'S', 'N', 'N', current_date - 152, 'SUPERV');
insert into MERCAD (CODMER, DESCRI, MARCA, REFER, GRUPO, TABTAM, COLECAO, UNID, CODTRI, CODNCM, PRECUS, PREVEN, USAETI, DESCOM, PREPRO_MANUAL, DATCAD, USUCAD) values (23, 'CAMISA SOCIAL SLIM', 4, '00006', 6, 2, 3, 'PC', 'T', '62052000', 54.00, 139.90, 'S', 'N', 'N', current_date - 152, 'SUPERV');
insert into MERCAD (CODMER, DESCRI, MARCA, REFER, GRUPO, TABTAM, COLECAO, UNID, CODTRI, CODNCM, PRECUS, PREVEN, USAETI, DESCOM, PREPRO_MANUAL, DATCAD, USUCAD) values (24, 'CAMISA XADREZ FLANELA', 6, '00005', 6, 2, 2, 'PC', 'T', '62052000', 49.00, 129.90, 'S', 'N', 'N', current_date - 150, 'SUPERV');
insert into MERCAD (CODMER, DESCRI, MARCA, REFER, GRUPO, TABTAM, COLECAO, UNID, CODTRI, CODNCM, PRECUS, PREVEN, USAETI, DESCOM, PREPRO_MANUAL, DATCAD, USUCAD) values (25, 'CAMISA LINHO MANGA CURTA', 3, '00006', 6, 2, 1, 'PC', 'T', '62052000', 52.00, 134.90, 'S', 'N', 'N', current_date - 150, 'SUPERV');
insert into MERCAD (CODMER, DESCRI, MARCA, REFER, GRUPO, TABTAM, COLECAO, UNID, CODTRI, CODNCM, PRECUS, PREVEN, USAETI, DESCOM, PREPRO_MANUAL, DATCAD, USUCAD) values (26, 'CAMISA POLO PIQUET', 6, '00006', 6, 4, 3, 'PC', 'T', '61051000', 35.00, 89.90, 'S', 'N', 'N', current_date - 150, 'SUPERV');
insert into MERCAD (CODMER, DESCRI, MARCA, REFER, GRUPO, TABTAM, COLECAO, UNID, CODTRI, CODNCM, PRECUS, PREVEN, USAETI, DESCOM, PREPRO_MANUAL, DATCAD, USUCAD) values (27, 'CAMISETA BÁSICA ALGODÃO', 6, '00007', 6, 4, 3, 'PC', 'T', '61091000', 15.90, 39.90, 'S', 'N', 'N', current_date - 148, 'SUPERV');
insert into MERCAD (CODMER, DESCRI, MARCA, REFER, GRUPO, TABTAM, COLECAO, UNID, CODTRI, CODNCM, PRECUS, PREVEN, USAETI, DESCOM, PREPRO_MANUAL, DATCAD, USUCAD) values (28, 'BERMUDA SARJA', 2, '00005', 7, 3, 1, 'PC', 'T', '62034200', 42.00, 109.90, 'S', 'N', 'N', current_date - 148, 'SUPERV');
insert into MERCAD (CODMER, DESCRI, MARCA, REFER, GRUPO, TABTAM, COLECAO, UNID, CODTRI, CODNCM, PRECUS, PREVEN, USAETI, DESCOM, PREPRO_MANUAL, DATCAD, USUCAD) values (29, 'BERMUDA JEANS', 2, '00006', 7, 3, 1, 'PC', 'T', '62034200', 45.00, 114.90, 'S', 'N', 'N', current_date - 148, 'SUPERV');
insert into MERCAD (CODMER, DESCRI, MARCA, REFER, GRUPO, TABTAM, COLECAO, UNID, CODTRI, CODNCM, PRECUS, PREVEN, USAETI, DESCOM, PREPRO_MANUAL, DATCAD, USUCAD) values (30, 'BERMUDA TACTEL', 5, '00005', 7, 2, 1, 'PC', 'T', '62034300', 28.00, 69.90, 'S', 'N', 'N', current_date - 145, 'SUPERV');
insert into MERCAD (CODMER, DESCRI, MARCA, REFER, GRUPO, TABTAM, COLECAO, UNID, CODTRI, CODNCM, PRECUS, PREVEN, USAETI, DESCOM, PREPRO_MANUAL, DATCAD, USUCAD) values (31, 'BOLSA TIRACOLO COURO', 7, 'BT-100', 8, 1, 3, 'PC', 'T', '42022100', 89.00, 229.90, 'S', 'N', 'N', current_date - 145, 'SUPERV');
insert into MERCAD (CODMER, DESCRI, MARCA, REFER, GRUPO, TABTAM, COLECAO, UNID, CODTRI, CODNCM, PRECUS, PREVEN, USAETI, DESCOM, PREPRO_MANUAL, DATCAD, USUCAD) values (32, 'BOLSA SACO ALÇA LONGA', 7, 'BS-200', 8, 1, 3, 'PC', 'T', '42022100', 95.00, 249.90, 'S', 'N', 'N', current_date - 145, 'SUPERV');
insert into MERCAD (CODMER, DESCRI, MARCA, REFER, GRUPO, TABTAM, COLECAO, UNID, CODTRI, CODNCM, PRECUS, PREVEN, USAETI, DESCOM, PREPRO_MANUAL, DATCAD, USUCAD) values (33, 'CARTEIRA COURO', 7, 'CT-300', 8, 1, 3, 'PC', 'T', '42023100', 38.00, 99.90, 'S', 'N', 'N', current_date - 142, 'SUPERV');
insert into MERCAD (CODMER, DESCRI, MARCA, REFER, GRUPO, TABTAM, COLECAO, UNID, CODTRI, CODNCM, PRECUS, PREVEN, USAETI, DESCOM, PREPRO_MANUAL, DATCAD, USUCAD) values (34, 'CINTO COURO FIVELA DOURADA', 7, 'CI-400', 8, 1, 3, 'PC', 'T', '42033000', 22.00, 59.90, 'S', 'N', 'N', current_date - 142, 'SUPERV');
insert into MERCAD (CODMER, DESCRI, MARCA, REFER, GRUPO, TABTAM, COLECAO, UNID, CODTRI, CODNCM, PRECUS, PREVEN, USAETI, DESCOM, PREPRO_MANUAL, DATCAD, USUCAD) values (35, 'CARDIGÃ TRICÔ', 6, '00008', 2, 2, 2, 'PC', 'T', '61102000', 48.00, 129.90, 'S', 'N', 'N', current_date - 142, 'SUPERV');
insert into MERCAD (CODMER, DESCRI, MARCA, REFER, GRUPO, TABTAM, COLECAO, UNID, CODTRI, CODNCM, PRECUS, PREVEN, USAETI, DESCOM, PREPRO_MANUAL, DATCAD, USUCAD) values (36, 'JAQUETA JEANS', 2, '00007', 2, 2, 2, 'PC', 'T', '62043300', 85.00, 219.90, 'S', 'N', 'N', current_date - 140, 'SUPERV');
/* The goods of the sample incoming NF-e (nfe/ beside these scripts): the
   supplier's codes as references, its barcodes; caps are miscellany (group 1). */
insert into MERCAD (CODMER, DESCRI, MARCA, REFER, GRUPO, TABTAM, COLECAO, UNID, CODTRI, CODNCM, PRECUS, PREVEN, USAETI, DESCOM, PREPRO_MANUAL, DATCAD, USUCAD) values (37, 'CAMISETA MALHA ALGODÃO', 8, 'CAM-001', 6, 1, 3, 'PC', 'T', '61091000', 10.13, 29.90, 'S', 'N', 'N', current_date - 140, 'SUPERV');
insert into MERCAD (CODMER, DESCRI, MARCA, REFER, GRUPO, TABTAM, COLECAO, UNID, CODTRI, CODNCM, PRECUS, PREVEN, USAETI, DESCOM, PREPRO_MANUAL, DATCAD, USUCAD) values (38, 'CALÇA JEANS', 8, 'CAL-002', 3, 1, 3, 'UN', 'T', '62034200', 89.91, 199.90, 'S', 'N', 'N', current_date - 140, 'SUPERV');
insert into MERCAD (CODMER, DESCRI, MARCA, REFER, GRUPO, TABTAM, COLECAO, UNID, CODTRI, CODNCM, PRECUS, PREVEN, USAETI, DESCOM, PREPRO_MANUAL, DATCAD, USUCAD) values (39, 'BONÉ ABA CURVA', 8, 'BON-003', 1, 1, 3, 'UN', 'T', '65050090', 15.50, 39.90, 'S', 'N', 'N', current_date - 140, 'SUPERV');
set generator GEN_MERCAD_ID to 39;
set term ^ ;
execute block as
declare variable CODBAR numeric(13,0);
declare variable CODITE integer;
begin
  select NOVCODITE from NOVO_ITEM(37, 'BRANCO', 'UN', 7891234567895) into :CODITE;
  select NOVCODITE from NOVO_ITEM(38, 'AZUL', 'UN', 7890000000017) into :CODITE;
  select NOVCODBAR from NOVO_CODBAR into :CODBAR;
  select NOVCODITE from NOVO_ITEM(39, 'PRETO', 'UN', :CODBAR) into :CODITE;
end^
set term ; ^
update MARCAS m set ULTREF = (select count(*) from MERCAD where MARCA = m.CODIGO) where REFSEQ = 'S';

/* Items (colours by sizes of the goods' size table) with new barcodes, and
   one receipt per goods and branch 130 to 139 days ago. */
set term ^ ;
execute block as
declare variable CODMER integer;
declare variable TABTAM integer;
declare variable PRECUS numeric(15,2);
declare variable PREVEN numeric(15,2);
declare variable MARCA integer;
declare variable CORES varchar(60);
declare variable NCORES integer;
declare variable C integer;
declare variable S integer;
declare variable COR varchar(20);
declare variable TAM char(4);
declare variable CODBAR numeric(13,0);
declare variable CODITE integer;
declare variable FILIAL integer;
declare variable QTDE integer;
declare variable DATREC date;
declare variable CODFOR integer;
declare variable NF integer;
declare variable TOTAL numeric(15,3);
declare variable PALETA varchar(240) = 'PRETO     BRANCO    AZUL      VERMELHO  VERDE     ROSA      BEGE      MARINHO   CARAMELO  CINZA     ';
begin
  NF = 4100;
  for select CODMER, TABTAM, PRECUS, PREVEN, MARCA from MERCAD order by CODMER
      into :CODMER, :TABTAM, :PRECUS, :PREVEN, :MARCA do
  begin
    NCORES = iif(TABTAM = 1, 2, 1 + mod(CODMER, 3));
    DATREC = current_date - 130 - mod(CODMER, 10);
    CODFOR = iif(MARCA = 2, 1, iif(MARCA = 7, 3, iif(MARCA = 8, 4, 2)));
    NF = NF + 1;
    TOTAL = 0;
    C = 1;
    while (C <= NCORES) do
    begin
      COR = trim(substring(PALETA from mod(CODMER * 3 + C * 7, 10) * 10 + 1 for 10));
      for select TAMANHO, SEQ from TAMANHOS where CODIGO = :TABTAM order by SEQ into :TAM, :S do
      begin
        /* the NF-e's goods have their one item already */
        CODITE = null;
        if (CODMER > 36) then
          select first 1 CODITE from ITENS where CODMER = :CODMER and :C = 1 into :CODITE;
        else
        begin
          select NOVCODBAR from NOVO_CODBAR into :CODBAR;
          select NOVCODITE from NOVO_ITEM(:CODMER, :COR, :TAM, :CODBAR) into :CODITE;
        end
        if (CODITE is not null) then
        begin
        FILIAL = 1;
        while (FILIAL <= 3) do
        begin
          /* middle sizes sell most: more of them */
          QTDE = 4 + mod(CODMER + C + FILIAL, 3) + iif(S in (2, 3), 3, 0);
          insert into MOVEST (CODITE, FILIAL, QTDE, TIPMOV, DESCRI, DATA, DIGITA, VALUNI, CODFOR, NFE_NR,
            NFE_DATA, NFE_FILIAL)
          values (:CODITE, :FILIAL, :QTDE, 11, '', :DATREC, 'SUPERV', :PRECUS, :CODFOR, :NF, :DATREC - 3, :FILIAL);
          TOTAL = TOTAL + QTDE;
          FILIAL = FILIAL + 1;
        end
        end
      end
      C = C + 1;
    end
    update MERCAD set ULTREC = :DATREC, QTDREC = :TOTAL, PRECUSREC = :PRECUS, PREVENREC = :PREVEN,
      CUSMED = :PRECUS, DATCUSMED = :DATREC
    where CODMER = :CODMER;
    insert into HISPRECUS (NRSEQ, CODMER, DATA, DIGITA, PRECUS)
    values (gen_id(GEN_HISPRECUS_ID, 1), :CODMER, :DATREC, 'SUPERV', :PRECUS);
    insert into NFENT (NRSEQ, CODFOR, NRNF, DATEMI, DATREC, VALOR, VALICM, GRUDES, FILFAT, EMPRESA, CLASSE, OBS,
      USUDIG, DATDIG)
    values (gen_id(GEN_NFENT_ID, 1), :CODFOR, :NF, :DATREC - 3, :DATREC, :TOTAL * :PRECUS, 0, 1, 1, 1, 1, '',
      'SUPERV', :DATREC);
    /* Two monthly instalments; the ones already due are paid. */
    insert into CONPAG (NFENT, CODFOR, NRDOC, DATEMI, DATREC, DATVEN, VALOR, DATPAG, VALPAG, GRUDES, FILFAT,
      EMPRESA, TIPO, NRNF, CLASSE, DDA, USUDIG, DATDIG, SELEC)
    values (gen_id(GEN_NFENT_ID, 0), :CODFOR, :NF || '/1', :DATREC - 3, :DATREC, :DATREC + 30,
      round(:TOTAL * :PRECUS / 2, 2), :DATREC + 30, round(:TOTAL * :PRECUS / 2, 2), 1, 1, 1, 1, :NF, 1, 'N',
      'SUPERV', :DATREC, '');
    insert into CONPAG (NFENT, CODFOR, NRDOC, DATEMI, DATREC, DATVEN, VALOR, DATPAG, VALPAG, GRUDES, FILFAT,
      EMPRESA, TIPO, NRNF, CLASSE, DDA, USUDIG, DATDIG, SELEC)
    values (gen_id(GEN_NFENT_ID, 0), :CODFOR, :NF || '/2', :DATREC - 3, :DATREC, :DATREC + 60,
      :TOTAL * :PRECUS - round(:TOTAL * :PRECUS / 2, 2), iif(:DATREC + 60 < current_date, :DATREC + 60, null),
      iif(:DATREC + 60 < current_date, :TOTAL * :PRECUS - round(:TOTAL * :PRECUS / 2, 2), null),
      1, 1, 1, 1, :NF, 1, 'N', 'SUPERV', :DATREC, '');
  end
  /* The labels of the receipt were printed. */
  update QTEST set ETIPEN = 0;
end^
set term ; ^

insert into ESTMIN (CODITE, LOJA, ESTMIN, ESTMAX)
select CODITE, LOJA, 2, 8 from QTEST where mod(CODITE, 4) = 0;

/* Fixed monthly expenses among the payables. */
insert into CONPAG (CODFOR, NRDOC, DATEMI, DATVEN, VALOR, GRUDES, FILFAT, EMPRESA, TIPO, CLASSE, DDA, OBS, USUDIG, DATDIG, SELEC)
values (0, 'ALUGUEL', current_date - 5, current_date + 5, 4800, 2, 1, 1, 3, 2, 'N', 'ALUGUEL MATRIZ', 'SUPERV', current_date - 5, '');
insert into CONPAG (CODFOR, NRDOC, DATEMI, DATVEN, VALOR, GRUDES, FILFAT, EMPRESA, TIPO, CLASSE, DDA, OBS, USUDIG, DATDIG, SELEC)
values (0, 'CELESC', current_date - 12, current_date - 2, 612.35, 3, 1, 1, 3, 2, 'N', 'ENERGIA MATRIZ', 'SUPERV', current_date - 12, '');
insert into CONPAG (CODFOR, NRDOC, DATEMI, DATVEN, VALOR, GRUDES, FILFAT, EMPRESA, TIPO, CLASSE, DDA, OBS, USUDIG, DATDIG, SELEC)
values (0, 'TELEFONE', current_date - 10, current_date, 189.90, 3, 1, 1, 3, 2, 'N', 'INTERNET E TELEFONE', 'SUPERV', current_date - 10, '');
insert into CONPAG (CODFOR, NRDOC, DATEMI, DATVEN, VALOR, DATPAG, VALPAG, GRUDES, FILFAT, EMPRESA, TIPO, CLASSE, DDA, OBS, USUDIG, DATDIG, SELEC)
values (0, 'SAMAE', current_date - 15, current_date, 143.60, current_date, 143.60, 3, 1, 1, 3, 2, 'N', 'ÁGUA MATRIZ', 'SUPERV', current_date - 15, '');
/* The accountant's fee of last month, due on its 15th, still open. */
insert into CONPAG (CODFOR, NRDOC, DATEMI, DATVEN, VALOR, GRUDES, FILFAT, EMPRESA, TIPO, CLASSE, DDA, OBS, USUDIG, DATDIG, SELEC)
select 0, 'HONORÁRIOS', V - 10, V, 980, 3, 1, 1, 3, 2, 'N', 'CONTABILIDADE', 'SUPERV', V - 10, ''
from (select dateadd(15 - extract(day from dateadd(-1 month to current_date)) day to dateadd(-1 month to current_date)) V
      from RDB$DATABASE);

/* Restocking every month since: on the 10th of each of the four months
   before this one, one supplier's
   goods come in again at each branch, a few pieces of each item, with the
   invoice and one instalment 30 days later (paid when due), and the head
   office's rent is a payable of each month, paid on its day. */
set term ^ ;
execute block as
declare variable M integer;
declare variable DATREC date;
declare variable CODFOR integer;
declare variable NF integer;
declare variable TOTAL numeric(15,2);
declare variable CODITE integer;
declare variable PRECUS numeric(15,2);
declare variable FILIAL integer;
declare variable VENCE date;
begin
  M = 1;
  while (M <= 4) do
  begin
    DATREC = dateadd(-M month to current_date);
    DATREC = dateadd(10 - extract(day from DATREC) day to DATREC);
    CODFOR = 1 + mod(M, 3);
    NF = 4300 + M;
    TOTAL = 0;
    for select first 6 it.CODITE, me.PRECUS from ITENS it join MERCAD me on me.CODMER = it.CODMER
        where iif(me.MARCA = 2, 1, iif(me.MARCA = 7, 3, iif(me.MARCA = 8, 4, 2))) = :CODFOR
        order by it.CODITE into :CODITE, :PRECUS do
    begin
      FILIAL = 1;
      while (FILIAL <= 3) do
      begin
        insert into MOVEST (CODITE, FILIAL, QTDE, TIPMOV, DESCRI, DATA, DIGITA, VALUNI, CODFOR, NFE_NR, NFE_DATA,
          NFE_FILIAL)
        values (:CODITE, :FILIAL, 2, 11, '', :DATREC, 'SUPERV', :PRECUS, :CODFOR, :NF, :DATREC - 2, :FILIAL);
        TOTAL = TOTAL + 2 * PRECUS;
        FILIAL = FILIAL + 1;
      end
    end
    insert into NFENT (NRSEQ, CODFOR, NRNF, DATEMI, DATREC, VALOR, VALICM, GRUDES, FILFAT, EMPRESA, CLASSE, OBS,
      USUDIG, DATDIG)
    values (gen_id(GEN_NFENT_ID, 1), :CODFOR, :NF, :DATREC - 2, :DATREC, :TOTAL, 0, 1, 1, 1, 1, '', 'SUPERV',
      :DATREC);
    VENCE = DATREC + 30;
    insert into CONPAG (NFENT, CODFOR, NRDOC, DATEMI, DATREC, DATVEN, VALOR, DATPAG, VALPAG, GRUDES, FILFAT,
      EMPRESA, TIPO, NRNF, CLASSE, DDA, USUDIG, DATDIG, SELEC)
    values (gen_id(GEN_NFENT_ID, 0), :CODFOR, :NF || '/1', :DATREC - 2, :DATREC, :VENCE, :TOTAL,
      iif(:VENCE < current_date, :VENCE, null), iif(:VENCE < current_date, :TOTAL, null), 1, 1, 1, 1, :NF, 1, 'N',
      'SUPERV', :DATREC, '');
    VENCE = dateadd(5 - extract(day from DATREC) day to DATREC);
    insert into CONPAG (CODFOR, NRDOC, DATEMI, DATVEN, VALOR, DATPAG, VALPAG, GRUDES, FILFAT, EMPRESA, TIPO, CLASSE,
      DDA, OBS, USUDIG, DATDIG, SELEC)
    values (0, 'ALUGUEL', :VENCE - 10, :VENCE, 4800, :VENCE, 4800, 2, 1, 1, 3, 2, 'N', 'ALUGUEL MATRIZ', 'SUPERV',
      :VENCE - 10, '');
    M = M + 1;
  end
end^
set term ; ^

/* The sample NF-e's goods arrive again today at the head office (its
   number and quantities), with the invoice and its payable. */
insert into MOVEST (CODITE, FILIAL, QTDE, TIPMOV, DESCRI, DATA, DIGITA, VALUNI, CODFOR, NFE_NR, NFE_DATA, NFE_FILIAL)
select it.CODITE, 1, case me.CODMER when 37 then 3 when 38 then 3 else 12 end, 11, '', current_date, 'SUPERV',
  me.PRECUS, 4, 4512, current_date - 2, 1
from ITENS it join MERCAD me on me.CODMER = it.CODMER where me.CODMER in (37, 38, 39);
insert into NFENT (NRSEQ, CODFOR, NRNF, DATEMI, DATREC, VALOR, VALICM, GRUDES, FILFAT, EMPRESA, CLASSE, OBS, USUDIG, DATDIG)
values (gen_id(GEN_NFENT_ID, 1), 4, 4512, current_date - 2, current_date, 486.11, 0, 1, 1, 1, 1, '', 'SUPERV', current_date);
insert into CONPAG (NFENT, CODFOR, NRDOC, DATEMI, DATREC, DATVEN, VALOR, GRUDES, FILFAT, EMPRESA, TIPO, NRNF, CLASSE, DDA, USUDIG, DATDIG, SELEC)
values (gen_id(GEN_NFENT_ID, 0), 4, '4512/1', current_date - 2, current_date, current_date + 28, 486.11, 1, 1, 1, 1, 4512, 1, 'N', 'SUPERV', current_date, '');

commit;
