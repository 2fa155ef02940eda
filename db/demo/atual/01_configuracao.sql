/* Settings of the current schema, after the upgrade: the office station of
   the head office prints its labels into a file in the demo's folder and may
   issue NF-e, the head office signs and sends them through the signing
   program's folders (test environment, series 1), and the inventory book is
   on the menu. "%PASTA_DEMO%" is the folder of the demo database. */

update ESTACOES set MODIMPCB = '2', PTAIMPCB = '%PASTA_DEMO%/etiquetas.prn', TEMP_ETIQ_COMUM = 10,
  TEMP_ETIQ_TEXTURIZADA = 12, EMITE_NF = 'S'
where FILIAL = 1 and CODIGO = 1;

update FILIAIS set INTEGRACAO_NFE = '2', AMBIENTE_NFE = 'H', SERIE_NF = 1, NR_ULT_NF = 0, SERIE_NF_HOMOL = 1,
  NR_ULT_NF_HOMOL = 0
where CODIGO = 1;

update PARAMETROS set CONTEUDO = 'SIM', ULTALT = current_date, DIGALT = 'SUPERV'
where CHAVE = 'HABILITA LIVRO REGISTRO DE INVENTARIO';

commit;
