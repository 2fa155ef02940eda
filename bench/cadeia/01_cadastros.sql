/* The chain's registers: branches of different sizes with their stations and
   sellers, classification tables, size tables, suppliers, card companies,
   customers and promotions. Parameters (@NAME@) are filled in by k7cadeia. */

update PAREMP set NOMFAN = 'REDE MODA SUL', ESTOQNEG = 'S', MODO_DE_EFETIVACAO = 0,
  VE_PARC_MIN_CREDIA = 30, VE_PARC_MIN_CHEPRE = 50, VE_PARC_MIN_CARCRE = 30;
update FILIAIS set NOMFAN = 'MODA SUL MATRIZ', RAZSOC = 'MODA SUL COMERCIO DE CONFECCOES LTDA',
  CIDADE = 'BLUMENAU', ESTADO = 'SC', CNPJ = '12.345.678/0001-90', ACEITA_ESTNEG = 'S'
where CODIGO = 1;

/* Load-time helper tables, dropped at the end. */
create table CARGA_FILIAL (FILIAL integer not null primary key, PESO double precision);
create table CARGA_MERC (IDX integer not null primary key, CODMER integer, ITEM1 integer, NITENS integer,
  PREVEN numeric(18,2), PRECUS numeric(18,2), USAETI char(1));
create table CARGA_MOV (ORD bigint not null, CODITE integer, FILIAL integer, QTDE numeric(18,3), TIPMOV integer,
  DATA date, DESCRI varchar(40), VALUNI numeric(18,2), CODFOR integer, NFE_NR varchar(20), NRDSL1 integer,
  NR_ROMANEIO integer, FILAUX integer, TIPROM integer);
create generator GEN_CARGA_MOV;
commit;

set term ^ ;
execute block as
declare variable F integer = 2;
declare variable V integer;
begin
  while (F <= @FILIAIS@) do
  begin
    insert into FILIAIS (CODIGO, NOMFAN, RAZSOC, ENDER, BAIRRO, CIDADE, ESTADO, CEP, CNPJ, INSEST, COMARCA,
      CONTATO, NOMETI, FONES, EMAIL, EMPRESA, ACEITA_CODIGO1, PERMITE_ALTPRECO, USA_CONDPAG, MOSTRA_CONDPAG_ECF,
      VALOR1_COMPRA, BLCR_LIMGEN, BLCR_LIMGEN_VLR, NRDAV, LIMVAL_CONSIG, LIMQTD_CONSIG, PERLIMDES, ACEITA_ESTNEG,
      VALOR_VALE_COMPRA)
    values (:F, 'MODA SUL LOJA ' || lpad(:F, 2, '0'), 'MODA SUL COMERCIO DE CONFECCOES LTDA',
      'RUA DAS FLORES, ' || (100 * :F), 'CENTRO', 'BLUMENAU', 'SC', '89010-' || lpad(:F, 3, '0'),
      '12.345.678/' || lpad(:F, 4, '0') || '-' || lpad(mod(:F * 37, 100), 2, '0'), '254.112.' || lpad(:F, 3, '0'),
      'BLUMENAU', 'GERENTE', 'MODA SUL', '(47) 3322-' || lpad(1000 + :F, 4, '0'), 'loja' || :F || '@modasul.com.br',
      1, 'N', 'N', 'N', 'N', 0, 'N', 0, 0, 0, 0, 0, 'S', 0);
    insert into ESTACOES (FILIAL, CODIGO, NOME, CAIXA, MODECF, MODIMPCB, MODIMPCARTA, AVANCOROLO, IMPTXT,
      COMANDO_VISUAL_HTML, OFFSET_115X210, MOSTRA_STATUS_CLIENTE, PER_VENDAS, PER_RECEB, PER_TRANSF, PAF)
    values (:F, 1, 'CAIXA LOJA ' || :F, 1, '0', '0', 3, 0, '1', '', 0, 'S', 'S', 'S', 'S', 'N');
    F = F + 1;
  end
  /* Branch sizes: the head office and a few flagships sell most. */
  F = 1;
  while (F <= @FILIAIS@) do
  begin
    insert into CARGA_FILIAL values (:F, iif(:F = 1, 2.0, 0.4 + mod(:F * 7, 10) / 6e0));
    V = 1;
    while (V <= 3) do
    begin
      insert into VENDED (SIGLA, APELIDO, NOME, FILIAL)
      values ('V' || lpad(:F, 2, '0') || :V, 'Vend ' || :F || '-' || :V, 'VENDEDORA ' || :V || ' DA LOJA ' || :F, :F);
      V = V + 1;
    end
    F = F + 1;
  end
end^
set term ; ^
update CARGA_FILIAL set PESO = PESO / (select avg(PESO) from CARGA_FILIAL);

insert into DEPEST (CODIGO, DESCRI) values (1, 'FEMININO');
insert into DEPEST (CODIGO, DESCRI) values (2, 'MASCULINO');
insert into DEPEST (CODIGO, DESCRI) values (3, 'ACESSÓRIOS');
insert into SETEST (CODIGO, DESCRI, DEPTO) values (1, 'MODA FEMININA', 1);
insert into SETEST (CODIGO, DESCRI, DEPTO) values (2, 'MODA MASCULINA', 2);
insert into SETEST (CODIGO, DESCRI, DEPTO) values (3, 'BOLSAS E CINTOS', 3);
insert into COLECOES (CODIGO, DESCRI) values (1, 'VERÃO');
insert into COLECOES (CODIGO, DESCRI) values (2, 'INVERNO');
insert into COLECOES (CODIGO, DESCRI) values (3, 'BÁSICOS');
set generator GEN_DEPEST_ID to 3;
set generator GEN_SETEST_ID to 3;
set generator GEN_COLECOES_ID to 3;

/* One group per kind of garment (the kinds of 02_mercadorias.sql, in order). */
insert into GREST (CODIGO, DESCRI, SETOR, TIPETI, PERCOM, PERCOM2, PAGA_COMISSAO) values (2, 'BLUSAS', 1, 1, 3, 2, 'S');
insert into GREST (CODIGO, DESCRI, SETOR, TIPETI, PERCOM, PERCOM2, PAGA_COMISSAO) values (3, 'CALÇAS', 1, 1, 3, 2, 'S');
insert into GREST (CODIGO, DESCRI, SETOR, TIPETI, PERCOM, PERCOM2, PAGA_COMISSAO) values (4, 'VESTIDOS', 1, 1, 4, 3, 'S');
insert into GREST (CODIGO, DESCRI, SETOR, TIPETI, PERCOM, PERCOM2, PAGA_COMISSAO) values (5, 'SAIAS', 1, 1, 3, 2, 'S');
insert into GREST (CODIGO, DESCRI, SETOR, TIPETI, PERCOM, PERCOM2, PAGA_COMISSAO) values (6, 'CAMISAS', 2, 1, 3, 2, 'S');
insert into GREST (CODIGO, DESCRI, SETOR, TIPETI, PERCOM, PERCOM2, PAGA_COMISSAO) values (7, 'CAMISETAS', 2, 1, 3, 2, 'S');
insert into GREST (CODIGO, DESCRI, SETOR, TIPETI, PERCOM, PERCOM2, PAGA_COMISSAO) values (8, 'BERMUDAS', 2, 1, 3, 2, 'S');
insert into GREST (CODIGO, DESCRI, SETOR, TIPETI, PERCOM, PERCOM2, PAGA_COMISSAO) values (9, 'JAQUETAS', 1, 1, 4, 3, 'S');
insert into GREST (CODIGO, DESCRI, SETOR, TIPETI, PERCOM, PERCOM2, PAGA_COMISSAO) values (10, 'SHORTS', 1, 1, 3, 2, 'S');
insert into GREST (CODIGO, DESCRI, SETOR, TIPETI, PERCOM, PERCOM2, PAGA_COMISSAO) values (11, 'BOLSAS', 3, 2, 2, 1.5, 'S');
insert into GREST (CODIGO, DESCRI, SETOR, TIPETI, PERCOM, PERCOM2, PAGA_COMISSAO) values (12, 'CINTOS', 3, 2, 2, 1.5, 'S');
set generator GEN_GREST_ID to 12;

insert into TABTAM (CODIGO, DESCRI, TAM01, TAM02, TAM03, TAM04) values (2, 'P M G GG', 'P', 'M', 'G', 'GG');
insert into TABTAM (CODIGO, DESCRI, TAM01, TAM02, TAM03, TAM04, TAM05, TAM06)
values (3, 'NUMERAÇÃO 36 A 46', '36', '38', '40', '42', '44', '46');
insert into TABTAM (CODIGO, DESCRI, TAM01, TAM02, TAM03, TAM04, TAM05, TAM06)
values (4, 'PP A XG', 'PP', 'P', 'M', 'G', 'GG', 'XG');
set generator GEN_TABTAM_ID to 4;

insert into GRUDES (CODIGO, DESCRI) values (1, 'COMPRA DE MERCADORIAS');
set generator GEN_GRUDES_ID to 1;

set term ^ ;
execute block as
declare variable N integer = 2;
declare variable NOMES varchar(600) = 'ARAUCÁRIA BRISA     CAMPO     DUNA      ESTAÇÃO   FIO       GAROA     HORIZONTE IPÊ       JASMIM    ';
declare variable SUFIXOS varchar(300) = 'JEANS     MODAS     TÊXTIL    CONFECÇÕESSTYLE     ';
begin
  /* Brands 2 to 41 and one supplier per brand, plus smaller suppliers. */
  while (N <= 41) do
  begin
    insert into MARCAS (CODIGO, DESCRI, REFSEQ, ULTREF, ICMS_INV)
    values (:N, trim(substring(:NOMES from mod(:N, 10) * 10 + 1 for 10)) || ' '
      || trim(substring(:SUFIXOS from mod(:N / 10, 5) * 10 + 1 for 10)), 'S', 0, 17);
    N = N + 1;
  end
  N = 1;
  while (N <= 200) do
  begin
    insert into FORNEC (CODIGO, NOMFAN, RAZSOC, ENDER, BAIRRO, CIDADE, CEP, ESTADO, FONES, CNPJ, INSEST,
      PRINCMERC, DESDE, REPRES, EMAIL, GRUDES, DESDOB_DUPL, USUCAD, DATCAD)
    values (:N, 'FORNECEDOR ' || lpad(:N, 3, '0'), 'FORNECEDOR ' || lpad(:N, 3, '0') || ' LTDA',
      'RUA DA INDÚSTRIA, ' || :N, 'DISTRITO INDUSTRIAL', 'BRUSQUE', '88350-000', 'SC', '(47) 3351-' || lpad(:N, 4, '0'),
      lpad(:N, 2, '0') || '.456.789/0001-' || lpad(mod(:N * 7, 100), 2, '0'), '255.001.' || lpad(:N, 3, '0'),
      'CONFECÇÕES', date '2015-01-01' + :N, 'REPRESENTANTE ' || :N, 'vendas' || :N || '@fornecedor.com.br', 1,
      1 + mod(:N, 3), 'SUPERV', date '2015-01-01' + :N);
    N = N + 1;
  end
end^
set term ; ^
set generator GEN_MARCAS_ID to 41;
set generator GEN_FORNEC_ID to 200;

insert into EMPCARTAO (CODIGO, NOMFAN, DEBITO, CREDITO, MAXPAR, MAXPARSS, TAXDEB, PRADEB, TAXCRE1X, PRACRE1X,
  TAXCRE2X, PRACRE2X, PRACRE2XD, TAXCRE3X, PRACRE3X, PRACRE3XD, TAXCRE4X, PRACRE4X, PRACRE4XD,
  TAXCRE5X, PRACRE5X, PRACRE5XD, TAXCRE6X, PRACRE6X, PRACRE6XD)
values (1, 'VISA', 'S', 'S', 6, 3, 1.5, 1, 2.9, 30, 3.5, 30, 30, 3.5, 30, 30, 3.9, 30, 30, 3.9, 30, 30, 4.2, 30, 30);
insert into EMPCARTAO (CODIGO, NOMFAN, DEBITO, CREDITO, MAXPAR, MAXPARSS, TAXDEB, PRADEB, TAXCRE1X, PRACRE1X,
  TAXCRE2X, PRACRE2X, PRACRE2XD, TAXCRE3X, PRACRE3X, PRACRE3XD, TAXCRE4X, PRACRE4X, PRACRE4XD,
  TAXCRE5X, PRACRE5X, PRACRE5XD, TAXCRE6X, PRACRE6X, PRACRE6XD)
values (2, 'MASTERCARD', 'S', 'S', 6, 3, 1.6, 1, 3.0, 30, 3.6, 30, 30, 3.6, 30, 30, 4.0, 30, 30, 4.0, 30, 30, 4.3, 30, 30);
insert into EMPCARTAO (CODIGO, NOMFAN, DEBITO, CREDITO, MAXPAR, MAXPARSS, TAXDEB, PRADEB, TAXCRE1X, PRACRE1X,
  TAXCRE2X, PRACRE2X, PRACRE2XD, TAXCRE3X, PRACRE3X, PRACRE3XD, TAXCRE4X, PRACRE4X, PRACRE4XD,
  TAXCRE5X, PRACRE5X, PRACRE5XD, TAXCRE6X, PRACRE6X, PRACRE6XD)
values (3, 'ELO', 'S', 'S', 6, 3, 1.4, 2, 2.8, 30, 3.4, 30, 30, 3.4, 30, 30, 3.8, 30, 30, 3.8, 30, 30, 4.1, 30, 30);
insert into EMPCARTAO (CODIGO, NOMFAN, DEBITO, CREDITO, MAXPAR, MAXPARSS, TAXDEB, PRADEB, TAXCRE1X, PRACRE1X,
  TAXCRE2X, PRACRE2X, PRACRE2XD, TAXCRE3X, PRACRE3X, PRACRE3XD, TAXCRE4X, PRACRE4X, PRACRE4XD,
  TAXCRE5X, PRACRE5X, PRACRE5XD, TAXCRE6X, PRACRE6X, PRACRE6XD)
values (4, 'HIPERCARD', 'S', 'S', 6, 3, 1.9, 1, 3.2, 30, 3.8, 30, 30, 3.8, 30, 30, 4.2, 30, 30, 4.2, 30, 30, 4.6, 30, 30);

/* Customers: names, streets and districts combined. */
set term ^ ;
execute block as
declare variable N integer = 1;
declare variable NOME varchar(40);
declare variable SOBRENOME varchar(40);
declare variable NOMES varchar(600) = 'ADRIANA  BEATRIZ  CAMILA   DÉBORA   ELIANE   FERNANDA GABRIELA HELOÍSA  ISABELA  JÉSSICA  KARINA   LUCIANA  MARIANA  NATÁLIA  PATRÍCIA RAFAELA  SABRINA  TATIANE  VANESSA  JOÃO     PEDRO    RICARDO  MARCELO  GUSTAVO  ';
declare variable SOBRENOMES varchar(600) = 'ALMEIDA   BECKER    CORRÊA    DIAS      ESPÍNDOLA FISCHER   GONÇALVES HOFFMANN  KRAUSE    LIMA      MENDES    OLIVEIRA  PEREIRA   SCHMITT   VIEIRA    WEBER     ';
declare variable BAIRROS varchar(300) = 'VELHA     VILA NOVA ITOUPAVA  ÁGUA VERDEGARCIA    FORTALEZA ';
begin
  while (N <= @CLIENTES@) do
  begin
    NOME = trim(substring(NOMES from mod(N - 1, 24) * 9 + 1 for 9));
    SOBRENOME = trim(substring(SOBRENOMES from mod(N * 7 + N / 24, 16) * 10 + 1 for 10));
    insert into CLIENTES (CODIGO, NOME, APELIDO, SEXO, FISJUR, CPF, DATNAS, ESTCIV, ENDER, BAIRRO, CIDADE, ESTADO,
      CEP, FONES, CELULAR, EMAIL, SALARIO, REGSPC, SPC_PELA_LOJA, CODASSCOB, DEVASSCOB, PONTOS,
      TEM_CARTAO_FIDELIDADE, VENDED, LOJCAD, DATCAD, USUCAD)
    values (:N + 1, upper(:NOME || ' ' || :SOBRENOME || ' ' || trim(substring(:SOBRENOMES from mod(:N / 7, 16) * 10 + 1 for 10))),
      :NOME, iif(mod(:N - 1, 24) >= 19, 'M', 'F'), 'F',
      lpad(mod(:N * 7, 1000), 3, '0') || '.' || lpad(mod(:N / 1000, 1000), 3, '0') || '.' || lpad(mod(:N, 1000), 3, '0') || '-' || lpad(mod(:N * 13, 100), 2, '0'),
      date '1950-01-01' + mod(:N * 997, 18000), mod(:N, 3) + 1, 'RUA ' || :N, trim(substring(:BAIRROS from mod(:N, 6) * 10 + 1 for 10)),
      'BLUMENAU', 'SC', '89' || lpad(mod(:N, 1000), 3, '0') || '-000', '(47) 3' || lpad(mod(:N, 1000), 3, '0') || '-0000',
      '(47) 9' || lpad(mod(:N * 11, 10000), 4, '0') || '-' || lpad(mod(:N * 53, 10000), 4, '0'),
      'cliente' || :N || '@email.com.br', 1500 + mod(:N * 173, 5000), iif(mod(:N, 97) = 0, 'S', 'N'), 'S', 0, 'N', 0,
      iif(mod(:N, 3) = 0, 'S', 'N'), 'V' || lpad(1 + mod(:N, @FILIAIS@), 2, '0') || '1', 1 + mod(:N, @FILIAIS@),
      date '@INICIO@' - 30 + mod(:N, 700), 'SUPERV');
    N = N + 1;
  end
end^
set term ; ^

/* Promotions: two past ones and a running one. */
insert into PROMOCOES (CODIGO, DESCRICAO, PERC_DESC, PERC_DESC2, GRUPO, MARCA, COLECAO, DATINI, DATFIM)
values (1, 'LIQUIDAÇÃO DE VERÃO', 30, 20, 0, 0, 1, date '@FIM@' - 300, date '@FIM@' - 270);
insert into PROMOCOES (CODIGO, DESCRICAO, PERC_DESC, PERC_DESC2, GRUPO, MARCA, COLECAO, DATINI, DATFIM)
values (2, 'SEMANA DAS CALÇAS', 15, 10, 3, 0, 0, date '@FIM@' - 120, date '@FIM@' - 113);
insert into PROMOCOES (CODIGO, DESCRICAO, PERC_DESC, PERC_DESC2, GRUPO, MARCA, COLECAO, DATINI, DATFIM)
values (3, 'SEMANA DOS VESTIDOS', 15, 10, 4, 0, 0, current_date - 3, current_date + 4);

commit;
