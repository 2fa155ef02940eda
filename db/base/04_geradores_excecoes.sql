/* Generators and exceptions of the base schema. The exception texts are the
   ones the users see; this script must run over a WIN1252 connection so that
   they are stored in the character set the program reads them in. */

create generator GEN_MERCAD_ID;
create generator GEN_ITENS_ID;
create generator GEN_MOVEST_ID;
create generator GEN_CODBAR_ID;
create generator GEN_HISPRECUS_ID;
create generator GEN_HISCUSMED_ID;
create generator GEN_TABTAM_ID;
create generator GEN_MARCAS_ID;
create generator GEN_GREST_ID;
create generator GEN_SETEST_ID;
create generator GEN_DEPEST_ID;
create generator GEN_COLECOES_ID;
create generator GEN_FORNEC_ID;
create generator GEN_FUNCION_ID;
create generator GEN_VENDAS_ID;
create generator GEN_RECPRE_ID;
create generator GEN_VALECOMPRAS_ID;
create generator GEN_CONSIG_ID;
create generator GEN_ENTRADASCXA_ID;
create generator GEN_SAIDASCXA_ID;
create generator GEN_GRUDES_ID;
create generator GEN_NFENT_ID;
create generator GEN_CONPAG_ID;
create generator GEN_LOG_ID;
create generator GEN_ROMANEIO_ID;
/* Database-wide switch: while it is not 0 the sale trigger validates and
   completes every new sale. */
create generator GEN_FLAG_INTEGRIDADE;

/* Internal barcodes start above the small codes the point of sale reserves
   (1 stands for goods typed by hand). */
set generator GEN_CODBAR_ID to 100000;
set generator GEN_FLAG_INTEGRIDADE to 1;

create exception CODBAR_EXISTENTE 'Código de Barras Já Existente!';
create exception INCLUSAO_MERCAD 'Dados obrigatórios da mercadoria não informados (descrição, grupo, marca, tabela de tamanhos, referência, unidade e tributação)!';
create exception INCLUSAO_VENDA 'Dados obrigatórios da venda não informados (filial, caixa ou cliente)!';
create exception LIMITE_ITENS_VENDA 'Limite de 100 itens por venda excedido!';
create exception ESTOQUE_INSUFICIENTE 'Estoque Insuficiente!';
create exception VALE_INVALIDO 'Vale compras inexistente ou já utilizado!';
create exception ITEM_INEXISTENTE 'Código de barras não cadastrado!';
create exception FILIAL_RESERVADA 'Filial 999 é reservada para o sistema';
create exception TRANSFERENCIA_INVALIDA 'Transferência inválida!';
create exception MOVIMENTO_ALTERADO 'Item, filial e quantidade de um movimento de estoque não podem ser alterados!';

commit;
