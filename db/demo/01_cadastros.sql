/* Demo shop "Moda Bela": a head office and two shops, its users, sellers,
   classification tables, suppliers, card companies and customers.
   Runs on the base database (schema version 1.7.018); the program upgrades
   it when it first opens it. */

update PAREMP set NOMFAN = 'MODA BELA', CONTATO = 'Helena Prado', FONES = '(47) 3322-1100',
  EMAIL = 'contato@modabela.com.br', WEBSITE = 'www.modabela.com.br',
  PERCOM = 3, PERCOM2 = 2, CONDPAG_PADRAO = 1, MODO_DE_EFETIVACAO = 0,
  VE_PARC_MIN_CREDIA = 30, VE_PARC_MIN_CHEPRE = 50, VE_PARC_MIN_CARCRE = 30,
  ES_TIPETI = 1, ESTOQNEG = 'S',
  CARTA_COBRANCA1 = 'Prezado(a) <NOME>,
Consta em nosso cadastro a(s) prestação(ões) abaixo em atraso.
<EXTRATO>
Caso já tenha efetuado o pagamento, desconsidere este aviso.
<DATA>',
  CARTA_ANIV = 'Querido(a) <NOME>, a Moda Bela deseja um feliz aniversário! <DATA>',
  CARTA_REMETENTE = 'MODA BELA - Rua XV de Novembro, 850 - Centro - Blumenau/SC';

update FILIAIS set NOMFAN = 'MODA BELA MATRIZ', RAZSOC = 'MODA BELA COMERCIO DE CONFECCOES LTDA',
  ENDER = 'RUA XV DE NOVEMBRO, 850', BAIRRO = 'CENTRO', CIDADE = 'BLUMENAU', ESTADO = 'SC',
  CEP = '89010-001', CNPJ = '12.345.678/0001-90', INSEST = '254.112.334', COMARCA = 'BLUMENAU',
  CONTATO = 'HELENA', NOMETI = 'MODA BELA', FONES = '(47) 3322-1100', EMAIL = 'matriz@modabela.com.br',
  REGJUNCOM = '42201234567', DATREGJUNCOM = '3-15-2012'
where CODIGO = 1;

insert into FILIAIS (CODIGO, NOMFAN, RAZSOC, ENDER, BAIRRO, CIDADE, ESTADO, CEP, CNPJ, INSEST, COMARCA,
  CONTATO, NOMETI, FONES, EMAIL, EMPRESA, ACEITA_CODIGO1, PERMITE_ALTPRECO, USA_CONDPAG, MOSTRA_CONDPAG_ECF,
  VALOR1_COMPRA, BLCR_LIMGEN, BLCR_LIMGEN_VLR, NRDAV, LIMVAL_CONSIG, LIMQTD_CONSIG, PERLIMDES, ACEITA_ESTNEG,
  VALOR_VALE_COMPRA)
values (2, 'MODA BELA SHOPPING', 'MODA BELA COMERCIO DE CONFECCOES LTDA', 'RUA 7 DE SETEMBRO, 1213 LOJA 142',
  'CENTRO', 'BLUMENAU', 'SC', '89010-201', '12.345.678/0002-71', '254.112.335', 'BLUMENAU', 'CARLA', 'MODA BELA',
  '(47) 3322-1200', 'shopping@modabela.com.br', 1, 'N', 'N', 'N', 'N', 0, 'N', 0, 0, 0, 0, 0, 'S', 0);
insert into FILIAIS (CODIGO, NOMFAN, RAZSOC, ENDER, BAIRRO, CIDADE, ESTADO, CEP, CNPJ, INSEST, COMARCA,
  CONTATO, NOMETI, FONES, EMAIL, EMPRESA, ACEITA_CODIGO1, PERMITE_ALTPRECO, USA_CONDPAG, MOSTRA_CONDPAG_ECF,
  VALOR1_COMPRA, BLCR_LIMGEN, BLCR_LIMGEN_VLR, NRDAV, LIMVAL_CONSIG, LIMQTD_CONSIG, PERLIMDES, ACEITA_ESTNEG,
  VALOR_VALE_COMPRA)
values (3, 'MODA BELA GARCIA', 'MODA BELA COMERCIO DE CONFECCOES LTDA', 'RUA AMAZONAS, 3050', 'GARCIA',
  'BLUMENAU', 'SC', '89020-001', '12.345.678/0003-52', '254.112.336', 'BLUMENAU', 'JULIANA', 'MODA BELA',
  '(47) 3322-1300', 'garcia@modabela.com.br', 1, 'N', 'N', 'N', 'N', 0, 'N', 0, 0, 0, 0, 0, 'S', 0);

update ESTACOES set NOME = 'GERÊNCIA', OBS = 'Escritório da matriz' where FILIAL = 1 and CODIGO = 1;
insert into ESTACOES (FILIAL, CODIGO, NOME, CAIXA, MODECF, MODIMPCB, MODIMPCARTA, AVANCOROLO, IMPTXT,
  COMANDO_VISUAL_HTML, OFFSET_115X210, MOSTRA_STATUS_CLIENTE, PER_VENDAS, PER_RECEB, PER_TRANSF, PAF)
values (1, 2, 'CAIXA MATRIZ', 2, '0', '0', 3, 0, '1', '', 0, 'S', 'S', 'S', 'N', 'N');
insert into ESTACOES (FILIAL, CODIGO, NOME, CAIXA, MODECF, MODIMPCB, MODIMPCARTA, AVANCOROLO, IMPTXT,
  COMANDO_VISUAL_HTML, OFFSET_115X210, MOSTRA_STATUS_CLIENTE, PER_VENDAS, PER_RECEB, PER_TRANSF, PAF)
values (2, 1, 'CAIXA SHOPPING', 1, '0', '0', 3, 0, '1', '', 0, 'S', 'S', 'S', 'N', 'N');
insert into ESTACOES (FILIAL, CODIGO, NOME, CAIXA, MODECF, MODIMPCB, MODIMPCARTA, AVANCOROLO, IMPTXT,
  COMANDO_VISUAL_HTML, OFFSET_115X210, MOSTRA_STATUS_CLIENTE, PER_VENDAS, PER_RECEB, PER_TRANSF, PAF)
values (3, 1, 'CAIXA GARCIA', 1, '0', '0', 3, 0, '1', '', 0, 'S', 'S', 'S', 'N', 'N');

/* Demo passwords: values for trying the program out, nothing else. */
update USUARIOS set SENHA = 'SUP123', DATNAS = '4-12-1980' where SIGLA = 'SUPERV';
update USUARIOS set SENHA = 'OPE123', DATNAS = '9-30-1995' where SIGLA = 'OPERAD';

insert into VENDED (SIGLA, APELIDO, NOME, FILIAL) values ('ANA', 'Ana', 'Ana Carolina Souza', 1);
insert into VENDED (SIGLA, APELIDO, NOME, FILIAL) values ('BRUNA', 'Bruna', 'Bruna Fernandes Lima', 1);
insert into VENDED (SIGLA, APELIDO, NOME, FILIAL) values ('CARLA', 'Carla', 'Carla Regina Mendes', 2);
insert into VENDED (SIGLA, APELIDO, NOME, FILIAL) values ('DANI', 'Dani', 'Daniela Schmitt', 2);
insert into VENDED (SIGLA, APELIDO, NOME, FILIAL) values ('JULI', 'Juli', 'Juliana Kraus', 3);
insert into VENDED (SIGLA, APELIDO, NOME, FILIAL) values ('LETI', 'Letícia', 'Letícia Vieira', 3);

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

insert into GREST (CODIGO, DESCRI, SETOR, TIPETI, PERCOM, PERCOM2, PAGA_COMISSAO) values (2, 'BLUSAS', 1, 1, 3, 2, 'S');
insert into GREST (CODIGO, DESCRI, SETOR, TIPETI, PERCOM, PERCOM2, PAGA_COMISSAO) values (3, 'CALÇAS', 1, 1, 3, 2, 'S');
insert into GREST (CODIGO, DESCRI, SETOR, TIPETI, PERCOM, PERCOM2, PAGA_COMISSAO) values (4, 'VESTIDOS', 1, 1, 4, 3, 'S');
insert into GREST (CODIGO, DESCRI, SETOR, TIPETI, PERCOM, PERCOM2, PAGA_COMISSAO) values (5, 'SAIAS', 1, 1, 3, 2, 'S');
insert into GREST (CODIGO, DESCRI, SETOR, TIPETI, PERCOM, PERCOM2, PAGA_COMISSAO) values (6, 'CAMISAS', 2, 1, 3, 2, 'S');
insert into GREST (CODIGO, DESCRI, SETOR, TIPETI, PERCOM, PERCOM2, PAGA_COMISSAO) values (7, 'BERMUDAS', 2, 1, 3, 2, 'S');
insert into GREST (CODIGO, DESCRI, SETOR, TIPETI, PERCOM, PERCOM2, PAGA_COMISSAO) values (8, 'BOLSAS', 3, 2, 2, 1.5, 'S');
set generator GEN_GREST_ID to 8;

insert into MARCAS (CODIGO, DESCRI, REFSEQ, ULTREF, ICMS_INV) values (2, 'ARAUCÁRIA JEANS', 'S', 0, 17);
insert into MARCAS (CODIGO, DESCRI, REFSEQ, ULTREF, ICMS_INV) values (3, 'BRISA DO MAR', 'S', 0, 17);
insert into MARCAS (CODIGO, DESCRI, REFSEQ, ULTREF, ICMS_INV) values (4, 'CAMPO SERENO', 'S', 0, 17);
insert into MARCAS (CODIGO, DESCRI, REFSEQ, ULTREF, ICMS_INV) values (5, 'DUNA', 'S', 0, 17);
insert into MARCAS (CODIGO, DESCRI, REFSEQ, ULTREF, ICMS_INV) values (6, 'ESTAÇÃO SUL', 'S', 0, 17);
insert into MARCAS (CODIGO, DESCRI, REFSEQ, ULTREF, ICMS_INV) values (7, 'FIO DE OURO', 'N', 0, 17);
insert into MARCAS (CODIGO, DESCRI, REFSEQ, ULTREF, ICMS_INV) values (8, 'AURORA', 'N', 0, 18);
set generator GEN_MARCAS_ID to 8;

insert into TABTAM (CODIGO, DESCRI, TAM01, TAM02, TAM03, TAM04, TAM05)
values (2, 'P M G GG', 'P', 'M', 'G', 'GG', '');
insert into TABTAM (CODIGO, DESCRI, TAM01, TAM02, TAM03, TAM04, TAM05, TAM06)
values (3, 'NUMERAÇÃO 36 A 46', '36', '38', '40', '42', '44', '46');
insert into TABTAM (CODIGO, DESCRI, TAM01, TAM02, TAM03, TAM04, TAM05, TAM06)
values (4, 'PP A XG', 'PP', 'P', 'M', 'G', 'GG', 'XG');
set generator GEN_TABTAM_ID to 4;

insert into GRUDES (CODIGO, DESCRI) values (1, 'COMPRA DE MERCADORIAS');
insert into GRUDES (CODIGO, DESCRI) values (2, 'ALUGUEL');
insert into GRUDES (CODIGO, DESCRI) values (3, 'ENERGIA ELÉTRICA');
set generator GEN_GRUDES_ID to 3;

insert into FORNEC (CODIGO, NOMFAN, RAZSOC, ENDER, BAIRRO, CIDADE, CEP, ESTADO, FONES, CNPJ, INSEST, PRINCMERC,
  DESDE, REPRES, EMAIL, GRUDES, DESDOB_DUPL, USUCAD, DATCAD)
values (1, 'ARAUCÁRIA TÊXTIL', 'ARAUCARIA TEXTIL INDUSTRIA LTDA', 'RUA DAS INDÚSTRIAS, 400', 'DISTRITO INDUSTRIAL',
  'BRUSQUE', '88350-000', 'SC', '(47) 3351-4000', '23.456.789/0001-10', '255.001.002', 'JEANS E CALÇAS',
  '2-1-2015', 'MARCOS', 'vendas@araucaria.ind.br', 1, 2, 'SUPERV', current_date - 400);
insert into FORNEC (CODIGO, NOMFAN, RAZSOC, ENDER, BAIRRO, CIDADE, CEP, ESTADO, FONES, CNPJ, INSEST, PRINCMERC,
  DESDE, REPRES, EMAIL, GRUDES, DESDOB_DUPL, USUCAD, DATCAD)
values (2, 'BRISA CONFECÇÕES', 'BRISA CONFECCOES LTDA', 'AV. BEIRA MAR, 1200', 'CENTRO', 'ITAJAÍ', '88301-000',
  'SC', '(47) 3348-2200', '34.567.890/0001-21', '255.003.004', 'BLUSAS E VESTIDOS', '6-1-2017', 'SÔNIA',
  'contato@brisaconf.com.br', 1, 1, 'SUPERV', current_date - 400);
insert into FORNEC (CODIGO, NOMFAN, RAZSOC, ENDER, BAIRRO, CIDADE, CEP, ESTADO, FONES, CNPJ, INSEST, PRINCMERC,
  DESDE, REPRES, EMAIL, GRUDES, DESDOB_DUPL, USUCAD, DATCAD)
values (3, 'COURO FINO', 'COURO FINO ARTEFATOS LTDA', 'RUA DO CURTUME, 88', 'CENTRO', 'SÃO JOÃO BATISTA',
  '88240-000', 'SC', '(48) 3265-1010', '45.678.901/0001-32', '255.005.006', 'BOLSAS E CINTOS', '3-1-2019',
  'PAULO', 'pedidos@courofino.com.br', 1, 3, 'SUPERV', current_date - 400);
/* The issuer of the sample incoming NF-e shipped with the demo (nfe/). */
insert into FORNEC (CODIGO, NOMFAN, RAZSOC, ENDER, BAIRRO, CIDADE, CEP, ESTADO, FONES, CNPJ, INSEST, PRINCMERC,
  DESDE, REPRES, EMAIL, GRUDES, DESDOB_DUPL, USUCAD, DATCAD)
values (4, 'AURORA MALHAS', 'CONFECÇÕES AURORA IND. E COM. DE MALHAS LTDA', 'RUA DAS TECELÃS, 120',
  'DISTRITO INDUSTRIAL', 'CURITIBA', '81000-123', 'PR', '(41) 3333-4444', '11.222.333/0001-81', '9012345678',
  'MALHAS E ACESSÓRIOS', '1-10-2023', 'RITA', 'vendas@auroramalhas.com.br', 1, 1, 'SUPERV', current_date - 400);
set generator GEN_FORNEC_ID to 4;

insert into EMPCARTAO (CODIGO, NOMFAN, DEBITO, CREDITO, MAXPAR, MAXPARSS, TAXDEB, PRADEB, TAXCRE1X, PRACRE1X,
  TAXCRE2X, PRACRE2X, PRACRE2XD, TAXCRE3X, PRACRE3X, PRACRE3XD, TAXCRE4X, PRACRE4X, PRACRE4XD,
  TAXCRE5X, PRACRE5X, PRACRE5XD, TAXCRE6X, PRACRE6X, PRACRE6XD)
values (1, 'VISA', 'S', 'S', 6, 3, 1.5, 1, 2.9, 30, 3.5, 30, 30, 3.5, 30, 30, 3.9, 30, 30, 3.9, 30, 30, 4.2, 30, 30);
insert into EMPCARTAO (CODIGO, NOMFAN, DEBITO, CREDITO, MAXPAR, MAXPARSS, TAXDEB, PRADEB, TAXCRE1X, PRACRE1X,
  TAXCRE2X, PRACRE2X, PRACRE2XD, TAXCRE3X, PRACRE3X, PRACRE3XD, TAXCRE4X, PRACRE4X, PRACRE4XD,
  TAXCRE5X, PRACRE5X, PRACRE5XD, TAXCRE6X, PRACRE6X, PRACRE6XD)
values (2, 'MASTERCARD', 'S', 'S', 6, 3, 1.6, 1, 3.0, 30, 3.6, 30, 30, 3.6, 30, 30, 4.0, 30, 30, 4.0, 30, 30, 4.3, 30, 30);
insert into EMPCARTAO (CODIGO, NOMFAN, DEBITO, CREDITO, MAXPAR, MAXPARSS, TAXDEB, PRADEB, TAXCRE1X, PRACRE1X,
  TAXCRE2X, PRACRE2X, PRACRE2XD, TAXCRE3X, PRACRE3X, PRACRE3XD)
values (3, 'ELO', 'S', 'S', 3, 3, 1.4, 2, 2.8, 30, 3.4, 30, 30, 3.4, 30, 30);

insert into CONDPAG (CODIGO, DESCRICAO, COM_ENTRADA, QTDE_PARC, PARC_CHEPRE, PARC_CREDIA, PARC_CARCRE,
  PERC_DESC_ACR, TIPO_PRAZO, PRECO_BASE)
values (1, 'A VISTA', 'N', 0, 'N', 'N', 'N', 0, 2, 1);
insert into CONDPAG (CODIGO, DESCRICAO, COM_ENTRADA, QTDE_PARC, PARC_CHEPRE, PARC_CREDIA, PARC_CARCRE,
  PERC_DESC_ACR, TIPO_PRAZO, PRECO_BASE)
values (2, '1+2 SEM JUROS', 'S', 2, 'S', 'S', 'S', 0, 2, 1);
insert into CONDPAG (CODIGO, DESCRICAO, COM_ENTRADA, QTDE_PARC, PARC_CHEPRE, PARC_CREDIA, PARC_CARCRE,
  PERC_DESC_ACR, TIPO_PRAZO, PRECO_BASE)
values (3, '5X COM JUROS', 'N', 5, 'N', 'S', 'N', 2.5, 2, 1);

insert into EMPCONVEN (CODIGO, RAZSOC, PEDAUT, PEDMAT, PEDNOM, MAXPAR, PERCOM, DIAENC, DIAPAG, FORPAG, FONE, EMAIL)
values (1, 'TECELAGEM VALE DO ITAJAÍ S.A.', 'S', 'S', 'S', 3, 2, 20, 10, 'DESCONTO EM FOLHA', '(47) 3321-9000',
  'rh@tecelagemvale.com.br');
insert into EMPCRED (CODIGO, RAZSOC, FORMATO_CONTRAT, MAXPAR, FONE, EMAIL, OBS)
values (1, 'CREDIFÁCIL FINANCEIRA', '999999-9', 12, '0800 600 1234', 'lojas@credifacil.com.br', '');

insert into BANCOS (CODIGO, NOME) values (1, 'BANCO DO BRASIL');
insert into BANCOS (CODIGO, NOME) values (104, 'CAIXA ECONÔMICA FEDERAL');
insert into BANCOS (CODIGO, NOME) values (237, 'BRADESCO');
insert into BANCOS (CODIGO, NOME) values (341, 'ITAÚ');
insert into BANCOS (CODIGO, NOME) values (756, 'SICOOB');

insert into FERIADOS (DATA, DESCRICAO) values (cast(extract(year from current_date) || '-01-01' as date), 'CONFRATERNIZAÇÃO UNIVERSAL');
insert into FERIADOS (DATA, DESCRICAO) values (cast(extract(year from current_date) || '-09-07' as date), 'INDEPENDÊNCIA');
insert into FERIADOS (DATA, DESCRICAO) values (cast(extract(year from current_date) || '-11-15' as date), 'PROCLAMAÇÃO DA REPÚBLICA');
insert into FERIADOS (DATA, DESCRICAO) values (cast(extract(year from current_date) || '-12-25' as date), 'NATAL');

insert into FUNCION (CODIGO, NOME, APELIDO, CIDADE, ESTADO, DATADM, SALARIO, PERC_LIM_COMPRAS)
values (1, 'ANA CAROLINA SOUZA', 'ANA', 'BLUMENAU', 'SC', '3-1-2019', 2300, 30);
insert into FUNCION (CODIGO, NOME, APELIDO, CIDADE, ESTADO, DATADM, SALARIO, PERC_LIM_COMPRAS)
values (2, 'CARLA REGINA MENDES', 'CARLA', 'BLUMENAU', 'SC', '8-1-2020', 2300, 30);
insert into FUNCION (CODIGO, NOME, APELIDO, CIDADE, ESTADO, DATADM, SALARIO, PERC_LIM_COMPRAS)
values (3, 'JULIANA KRAUS', 'JULI', 'BLUMENAU', 'SC', '2-1-2022', 2100, 30);
set generator GEN_FUNCION_ID to 3;

/* Customers: names and streets combined into 48 realistic registers, each
   with an e-mail address of its own. */
set term ^ ;
execute block as
declare variable N integer;
declare variable NOME varchar(40);
declare variable SOBRENOME varchar(40);
declare variable RUA varchar(40);
declare variable BAIRRO varchar(20);
declare variable CPF varchar(14);
declare variable NOMES varchar(600) = 'ADRIANA  BEATRIZ  CAMILA   DÉBORA   ELIANE   FERNANDA GABRIELA HELOÍSA  ISABELA  JÉSSICA  KARINA   LUCIANA  MARIANA  NATÁLIA  PATRÍCIA RAFAELA  SABRINA  TATIANE  VANESSA  JOÃO     PEDRO    RICARDO  MARCELO  GUSTAVO  ';
declare variable SOBRENOMES varchar(600) = 'ALMEIDA   BECKER    CORRÊA    DIAS      ESPÍNDOLA FISCHER   GONÇALVES HOFFMANN  ';
declare variable RUAS varchar(600) = 'RUA BAHIA                RUA SÃO PAULO            RUA ITAJAÍ               RUA HERMANN HERING       ';
declare variable BAIRROS varchar(300) = 'VELHA     VILA NOVA ITOUPAVA  ÁGUA VERDEGARCIA    FORTALEZA ';
begin
  N = 1;
  while (N <= 48) do
  begin
    NOME = trim(substring(NOMES from mod(N - 1, 24) * 9 + 1 for 9));
    /* the second 24 take other surnames: no two customers share a name */
    SOBRENOME = trim(substring(SOBRENOMES from mod(N * 5 + iif(N > 24, 3, 0), 8) * 10 + 1 for 10));
    RUA = trim(substring(RUAS from mod(N, 4) * 25 + 1 for 25));
    BAIRRO = trim(substring(BAIRROS from mod(N, 6) * 10 + 1 for 10));
    CPF = lpad(100 + N, 3, '0') || '.' || lpad(200 + N * 7, 3, '0') || '.' || lpad(300 + N * 3, 3, '0') || '-' || lpad(mod(N * 13, 100), 2, '0');
    insert into CLIENTES (CODIGO, NOME, APELIDO, SEXO, FISJUR, CPF, DATNAS, ESTCIV, ENDER, BAIRRO, CIDADE, ESTADO, CEP,
      FONES, CELULAR, EMAIL, LOCTRAB, CARGO, SALARIO, REGSPC, SPC_PELA_LOJA, CODASSCOB, DEVASSCOB, PONTOS,
      TEM_CARTAO_FIDELIDADE, VENDED, LOJCAD, NR_MANEQUIM, DATCAD, USUCAD)
    values (:N + 1, upper(:NOME || ' ' || :SOBRENOME), :NOME, iif(:N > 19 and :N < 25, 'M', iif(:N > 43, 'M', 'F')), 'F',
      :CPF, dateadd(-(20 * 365 + :N * 211) day to current_date), mod(:N, 3) + 1,
      upper(:RUA) || ', ' || (100 + :N * 17), upper(:BAIRRO), 'BLUMENAU', 'SC', '89' || lpad(:N * 137, 3, '0') || '-000',
      '(47) 3' || lpad(200 + :N * 3, 3, '0') || '-' || lpad(1000 + :N * 37, 4, '0'),
      '(47) 9' || lpad(8800 + :N * 11, 4, '0') || '-' || lpad(2000 + :N * 53, 4, '0'),
      lower(:NOME) || '.' || lower(:SOBRENOME) || '@email.com.br', iif(mod(:N, 4) = 0, 'TECELAGEM VALE DO ITAJAÍ', 'COMÉRCIO'),
      iif(mod(:N, 4) = 0, 'TECELÃ', 'VENDEDORA'), 1800 + mod(:N * 173, 2500),
      iif(:N in (7, 29), 'S', 'N'), 'S', iif(:N = 29, 1, 0), 'N', 0, iif(mod(:N, 3) = 0, 'S', 'N'),
      iif(mod(:N, 3) = 0, 'ANA', iif(mod(:N, 3) = 1, 'CARLA', 'JULI')), mod(:N, 3) + 1,
      iif(mod(:N, 2) = 0, '40', '42'), dateadd(-(300 - :N * 5) day to current_date), 'SUPERV');
    N = N + 1;
  end
end^
set term ; ^

/* E-mail addresses without accents. */
update CLIENTES set EMAIL = replace(replace(replace(replace(replace(replace(replace(replace(replace(
  lower(EMAIL), 'é', 'e'), 'ê', 'e'), 'í', 'i'), 'á', 'a'), 'ã', 'a'), 'ç', 'c'), 'ó', 'o'), 'ô', 'o'), 'ú', 'u')
where CODIGO > 1;

commit;
