/* Settings and rows of the current schema, after the upgrade: the office
   station of the head office prints its labels into the file etiquetas.prn
   of the program's port folder (a bare name is a file there) and may issue
   NF-e, the head office signs and sends them through the signing program's
   folders (test environment, series 1), the inventory book is on the menu,
   and the head office takes service orders. */

update ESTACOES set MODIMPCB = '2', PTAIMPCB = 'etiquetas.prn', TEMP_ETIQ_COMUM = 10,
  TEMP_ETIQ_TEXTURIZADA = 12, EMITE_NF = 'S'
where FILIAL = 1 and CODIGO = 1;

update FILIAIS set INTEGRACAO_NFE = '2', AMBIENTE_NFE = 'H', SERIE_NF = 1, NR_ULT_NF = 0, SERIE_NF_HOMOL = 1,
  NR_ULT_NF_HOMOL = 0
where CODIGO = 1;

update PARAMETROS set CONTEUDO = 'SIM', ULTALT = current_date, DIGALT = 'SUPERV'
where CHAVE = 'HABILITA LIVRO REGISTRO DE INVENTARIO';

/* The head office takes clothes in for alterations: service orders are on,
   both users may open them, two technicians are registered, and the point
   of sale has opened orders over the last weeks, in every stage from
   waiting for the technician to delivered (the table numbers each order;
   the point of sale gives its total, labour and parts). */
update PARAMETROS set CONTEUDO = 'SIM', ULTALT = current_date, DIGALT = 'SUPERV'
where CHAVE = 'USA ORDENS DE SERVICO';
update USUARIOS set ACESSO_OS = 'S' where SIGLA in ('SUPERV', 'OPERAD');
insert into TECNICOS (NOME, APELIDO) values ('ROSA MARIA COSTA', 'ROSA');
insert into TECNICOS (NOME, APELIDO) values ('PAULO HENRIQUE LIMA', 'PAULO');

insert into ORDSER (FILIAL, CODCLI, DATA_ABERTURA, DATA_CONCLUSAO, DATA_ENTREGA, SITUACAO, TECNICO_RESPONSAVEL,
  PRIORIDADE, VALOR_MAO_DE_OBRA, VALOR_PECAS, VALOR_TOTAL, VALOR_CUSTO_MAO_DE_OBRA, AP_TIPO, AP_MARCA, AP_MODELO,
  DESCRICAO_DEFEITO, USUCAD, VENDEDOR)
select 1, 30 + o.N, current_date - o.DIAS, o.CONCLUSAO, o.ENTREGA, o.SITUACAO, 1 + mod(o.N, 2), 1, o.MAO, o.PECAS,
  o.MAO + o.PECAS, o.MAO / 2, o.TIPO, 'MODA BELA', o.MODELO, o.DEFEITO, 'OPERAD', 'OPERAD'
from (select 1 N, 25 DIAS, current_date - 20 CONCLUSAO, current_date - 18 ENTREGA, 7 SITUACAO, 35.00 MAO,
        8.50 PECAS, 'CALÇA' TIPO, 'JEANS RETA' MODELO, 'BARRA A FAZER' DEFEITO from RDB$DATABASE
      union all select 2, 12, current_date - 9, current_date - 7, 7, 45.00, 12.00, 'VESTIDO', 'LONGO FLORAL',
        'AJUSTE NA CINTURA' from RDB$DATABASE
      union all select 3, 6, current_date - 2, null, 6, 28.00, 0, 'CAMISA', 'SOCIAL', 'TROCA DE BOTÕES'
        from RDB$DATABASE
      union all select 4, 4, current_date - 1, null, 5, 22.00, 6.00, 'SAIA', 'MIDI', 'ZÍPER QUEBRADO'
        from RDB$DATABASE
      union all select 5, 2, null, null, 4, 30.00, 0, 'BLAZER', 'ALFAIATARIA', 'ENCURTAR MANGAS' from RDB$DATABASE
      union all select 6, 1, null, null, 2, 40.00, 0, 'JAQUETA', 'COURO', 'FORRO RASGADO' from RDB$DATABASE
      union all select 7, 0, null, null, 1, 0, 0, 'CALÇA', 'ALFAIATARIA', 'BAINHA E CINTURA' from RDB$DATABASE) o;

commit;
