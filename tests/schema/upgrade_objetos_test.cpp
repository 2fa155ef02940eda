// The tables' own triggers and the NCM batch procedure, as the upgrade
// leaves them.
#include "upgrade_support.h"
#include <gtest/gtest.h>

using namespace upg;

class UpgradeObjects : public TesteBanco {};

TEST_F(UpgradeObjects, KeysDefaultsAndStampsOfTheNewTables) {
  // Service orders: the number from the generator, the six values 0, the
  // total kept as given, creation and change stamped by the server.
  s.Exec("insert into ORDSER (NROS) values (null)");
  EXPECT_EQ(s.Linhas("select VALOR_ADIANTAMENTO, VALOR_MAO_DE_OBRA, VALOR_PECAS, VALOR_SERV_TERC, VALOR_OUTROS, "
                     "VALOR_TOTAL, iif(DATCAD = current_date and HORCAD is not null and DATALT is null, 'S', 'N') from ORDSER"),
            (QList<QStringList>{{"0", "0", "0", "0", "0", "0", "S"}}));
  s.Exec("update ORDSER set VALOR_MAO_DE_OBRA = 10, VALOR_PECAS = 5, VALOR_TOTAL = 7");
  EXPECT_EQ(s.Valor("select cast(VALOR_TOTAL as varchar(20)) || iif(DATALT = current_date, ' S', ' N') from ORDSER"),
            "7.00 S");
  EXPECT_EQ(s.Inteiro("select NROS from ORDSER"), s.Inteiro("select gen_id(GEN_ORDSER_ID, 0) from rdb$database"));
  // Documents: the server's date, whatever was given.
  s.Exec("insert into DOCUMENTOS (GRUPO_DOC, CHAVE_DOC, DATA_GRAV) values ('MERCAD', '1', '1-1-2001')");
  EXPECT_EQ(s.Valor("select iif(DATA_GRAV = current_date and HORA_GRAV is not null and "
                    "ID_DOC = gen_id(GEN_DOCUMENTOS_ID, 0), 'S', 'N') from DOCUMENTOS"),
            "S");
  // Technicians: a code given stays, a missing one comes from the generator.
  s.Exec("insert into TECNICOS (CODIGO, NOME) values (50, 'Dado')");
  s.Exec("insert into TECNICOS (NOME) values ('Gerado')");
  EXPECT_EQ(s.Valor("select CODIGO from TECNICOS where NOME = 'Gerado'"),
            s.Valor("select gen_id(GEN_TECNICOS_ID, 0) from rdb$database"));
  // The NCM list has no unique key; states have one on the IBGE code.
  s.Exec("insert into TABNCMIBPT (CODIGO, DESCRI) values ('00000001', 'A')");
  s.Exec("insert into TABNCMIBPT (CODIGO, DESCRI) values ('00000001', 'B')");
  EXPECT_EQ(s.Inteiro("select count(*) from TABNCMIBPT where CODIGO = '00000001'"), 2);
  EXPECT_THROW(s.Exec("insert into UFS (SIGLA, CODIGO_IBGE) values ('XX', 35)"), EIBError);
}

TEST_F(UpgradeObjects, TheBatchProcedureInsertsEveryWholeEightCharacterField) {
  s.Exec("delete from TABNCMG");
  s.Exec("execute procedure ALTERA_PARTE_TABNCMG ('61041920' || '6109    ' || '        ' || '1234567')");
  EXPECT_EQ(s.Linhas("select '[' || CODIGO || ']' from TABNCMG order by CODIGO"),
            (QList<QStringList>{{"[]"}, {"[61041920]"}, {"[6109]"}}));
  // A full batch of 4000 codes.
  s.Exec("delete from TABNCMG");
  QString lote;
  for (int i = 0; i < 4000; ++i) lote += QString::number(20000000 + i);
  s.Exec("execute procedure ALTERA_PARTE_TABNCMG ('" + lote + "')");
  EXPECT_EQ(s.Inteiro("select count(*) from TABNCMG"), 4000);
}
