// The NCM/IBPT import: which rows of the published table are packed, and the
// load of a served table into TABNCMIBPT in one transaction.
#include "../schema/upgrade_support.h"
#include "schema/ImportacaoTabelas.h"
#include "rtl/Win1252.h"
#include <gtest/gtest.h>

using namespace upg;

namespace {
const QString kCabecalho =
    "codigo;ex;tipo;descricao;nacionalfederal;importadosfederal;estadual;municipal;vigenciainicio;vigenciafim;chave;versao;fonte";
QString linha(const QString& codigo, const QString& tipo, const QString& descricao) {
  return codigo + ";;" + tipo + ";" + descricao + ";13,45;17,20;17,00;0,00;01/01/2016;30/06/2016;9AB2C1;16.1.A;IBPT";
}
QString registro(const QString& codigo, const QString& descricao) {
  return codigo + descricao.leftJustified(100, ' ', true);
}
}  // namespace

TEST(NcmImport, OnlyNcmRowsWithAnEightCharacterCodeAndADescriptionArePacked) {
  const QString longa = QString("Descrição longa ").repeated(10);
  struct Caso {
    QString linha;
    QString esperado;  // the record, or empty when the line adds nothing
  };
  const Caso casos[] = {
      {linha("61041920", "0", "\"Conjuntos de outras matérias têxteis\""),
       registro("61041920", "Conjuntos de outras matérias têxteis")},
      {linha("6104192", "0", "\"Sete dígitos\""), ""},
      {linha("6104.19.20", "0", "\"Com pontos\""), ""},
      {linha("61041920", "1", "\"Serviço\""), ""},
      {linha("61041920", "2", "\"Item da lista de serviços\""), ""},
      {linha("61041920", "0", "\"\""), ""},
      {"61041920 sem separador", ""},
      {linha(" 61042200 ", " 0 ", "\"Com brancos em volta\""), registro("61042200", "Com brancos em volta")},
      {linha("61043200", "0", "\"" + longa + "\""), registro("61043200", longa.left(100))},
      // A quoted description keeps its ";" and its quotes stand for one each.
      {linha("61044200", "0", "\"Vestidos; de algodão \"\"tipo A\"\"\""),
       registro("61044200", "Vestidos; de algodão \"tipo A\"")},
      {linha("61045200", "0", "Sem aspas"), registro("61045200", "Sem aspas")},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(MontaRegistrosNcm({kCabecalho, c.linha}), c.esperado) << c.linha.toStdString();
    if (!c.esperado.isEmpty()) {
      EXPECT_EQ(c.esperado.size(), 108);
    }
  }
  // The first line is never imported, whatever it holds; the rest in order.
  EXPECT_EQ(MontaRegistrosNcm({linha("61041920", "0", "\"A\""), linha("61042200", "0", "\"B\""),
                               linha("61041920", "0", "\"C\"")}),
            registro("61042200", "B") + registro("61041920", "C"));
}

class NcmImportDb : public TesteBancoDownload {};

// The served table replaces TABNCMIBPT: one row per code (the duplicates of
// the "ex" rows removed), descriptions as published.
TEST_F(NcmImportDb, TheServedTableReplacesTheCodeList) {
  s.Exec("delete from TABNCMIBPT");
  s.Exec("insert into TABNCMIBPT (CODIGO, DESCRI) values ('99999999', 'Antiga')");
  TImportacaoNcm importacao(db.get());
  QStringList erros;
  importacao.OnErroDownload = [&](const Exception& e) { erros << e.Message; };
  importacao.Executa();
  EXPECT_TRUE(erros.isEmpty());
  EXPECT_EQ(download.Servidor.Requests("/TabelaIBPTaxSC16.1.A.csv"), 1);
  EXPECT_EQ(s.Inteiro("select count(*) from TABNCMIBPT"), 226);
  EXPECT_EQ(s.Inteiro("select count(distinct CODIGO) from TABNCMIBPT"), 226);
  EXPECT_EQ(s.Inteiro("select count(*) from TABNCMIBPT where CODIGO = '99999999'"), 0);
  EXPECT_EQ(s.Valor("select trim(DESCRI) from TABNCMIBPT where CODIGO = '62046200'"),
            "Calças; jardineiras; bermudas e shorts de algodão, de uso feminino");
  // Cut to its first 100 characters.
  EXPECT_EQ(s.Valor("select trim(DESCRI) from TABNCMIBPT where CODIGO = '62034200'"),
            "Calças compridas, jardineiras, bermudas e shorts de algodão, de uso masculino, exceto os de malha e");
  // The copy on disk is the served file, byte for byte.
  QFile copia(download.Arquivo("TabelaIBPTaxSC16.1.A.csv"));
  QFile original(HttpFixtureServer::FixtureFolder() + "/TabelaIBPTaxSC16.1.A.csv");
  ASSERT_TRUE(copia.open(QIODevice::ReadOnly));
  ASSERT_TRUE(original.open(QIODevice::ReadOnly));
  EXPECT_EQ(copia.readAll(), original.readAll());
}

// Server unreachable and no earlier copy: the download failure is shown,
// then the reading fails, and the table keeps its rows.
TEST_F(NcmImportDb, AFailedImportLeavesTheTableAsItWas) {
  const int antes = s.Inteiro("select count(*) from TABNCMIBPT");
  download.Servidor.Fail("/TabelaIBPTaxSC16.1.A.csv", 404);
  TImportacaoNcm importacao(db.get());
  QStringList erros;
  importacao.OnErroDownload = [&](const Exception& e) { erros << e.Message; };
  EXPECT_THROW(importacao.Executa(), Exception);
  ASSERT_EQ(erros.size(), 1);
  EXPECT_TRUE(erros[0].contains("404"));
  EXPECT_FALSE(importacao.IBTransactionTrab->InTransaction());
  EXPECT_EQ(s.Inteiro("select count(*) from TABNCMIBPT"), antes);

  // A table the database refuses (a description the column cannot hold in
  // its character set is impossible here; a procedure failing is not):
  // the rows stay too.
  download.Servidor.Serve("/TabelaIBPTaxSC16.1.A.csv",
                          win1252::encode(kCabecalho + "\r\n" + linha("61041920", "0", "\"Nova\"") + "\r\n"));
  s.Exec("alter table TABNCMIBPT add constraint CK_TESTE check (CODIGO <> '61041920')");
  EXPECT_THROW(importacao.Executa(), EIBError);
  EXPECT_EQ(s.Inteiro("select count(*) from TABNCMIBPT"), antes);
}
