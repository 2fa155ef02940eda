#pragma once
// A small goods register for the listing, the grid and the bulk updates:
// two departments, two sectors, two groups (and the template's group 1,
// which has no sector), two brands, one collection, four goods with six
// items (one without a barcode) and the stock of three items.
#include "login_fixture.h"

namespace mercadorias {

inline void PreencheCadastro(AmbienteLogin& l) {
  l.Sql(QStringLiteral(
      "insert into DEPEST (CODIGO, DESCRI) values (1, 'FEMININO');"
      "insert into DEPEST (CODIGO, DESCRI) values (2, 'MASCULINO');"
      "insert into SETEST (CODIGO, DESCRI, DEPTO) values (10, 'ROUPAS', 1);"
      "insert into SETEST (CODIGO, DESCRI, DEPTO) values (20, 'CALCADOS', 2);"
      "insert into GREST (CODIGO, DESCRI, SETOR) values (100, 'CAMISAS', 10);"
      "insert into GREST (CODIGO, DESCRI, SETOR) values (200, 'TENIS', 20);"
      "insert into MARCAS (CODIGO, DESCRI) values (5, 'ALFA');"
      "insert into MARCAS (CODIGO, DESCRI) values (7, 'BETA & FILHOS');"
      "insert into COLECOES (CODIGO, DESCRI) values (3, 'VERAO');"
      "insert into MERCAD (CODMER, DESCRI, MARCA, REFER, GRUPO, TABTAM, COLECAO, UNID, CODTRI, CODNCM, PRECUS, PREVEN, "
      "PREPRO, PREPRO2, USAETI, PREPRO_MANUAL) values "
      "(1, 'CAMISA POLO', 5, '100', 100, 1, 3, 'UN', 'T', '', 30, 59.90, 50, 55, 'S', 'N');"
      "insert into MERCAD (CODMER, DESCRI, MARCA, REFER, GRUPO, TABTAM, COLECAO, UNID, CODTRI, CODNCM, PRECUS, PREVEN, "
      "PREPRO, PREPRO2, USAETI, PREPRO_MANUAL) values "
      "(2, 'CAMISA SOCIAL', 7, '200', 100, 1, null, 'UN', 'T', '61091000', 40, 1289.90, null, null, 'N', 'N');"
      "insert into MERCAD (CODMER, DESCRI, MARCA, REFER, GRUPO, TABTAM, COLECAO, UNID, CODTRI, CODNCM, PRECUS, PREVEN, "
      "PREPRO, PREPRO2, USAETI, PREPRO_MANUAL) values "
      "(3, 'TENIS CORRIDA', 5, '300', 200, 1, 3, 'PR', 'F', null, 100, 199.90, 0, 0, 'N', 'S');"
      "insert into MERCAD (CODMER, DESCRI, MARCA, REFER, GRUPO, TABTAM, COLECAO, UNID, CODTRI, CODNCM, PRECUS, PREVEN, "
      "PREPRO, PREPRO2, USAETI, PREPRO_MANUAL) values "
      "(4, 'BONE <AZUL>', 7, '050', 1, 1, null, 'UN', 'T', '  ', 5, 19.90, null, null, 'N', 'N');"
      "insert into ITENS (CODITE, CODMER, COMPLE, TAM, CODBAR) values (11, 1, 'AZUL', 'P', 1001);"
      "insert into ITENS (CODITE, CODMER, COMPLE, TAM, CODBAR) values (12, 1, 'AZUL', 'M', 1002);"
      "insert into ITENS (CODITE, CODMER, COMPLE, TAM, CODBAR) values (21, 2, 'BRANCA', 'G', 2001);"
      "insert into ITENS (CODITE, CODMER, COMPLE, TAM, CODBAR) values (31, 3, '', '40', 3001);"
      "insert into ITENS (CODITE, CODMER, COMPLE, TAM, CODBAR) values (41, 4, '', 'U', 0);"
      "insert into ITENS (CODITE, CODMER, COMPLE, TAM, CODBAR) values (42, 4, 'VERMELHO', 'U', 4001);"
      "insert into QTEST (CODITE, LOJA, ESTATU) values (11, 1, 5);"
      "insert into QTEST (CODITE, LOJA, ESTATU) values (12, 1, 2);"
      "insert into QTEST (CODITE, LOJA, ESTATU) values (21, 1, 3)"));
  l.RecarregaParametros();  // a fresh view for the data module's transaction
}

}  // namespace mercadorias
