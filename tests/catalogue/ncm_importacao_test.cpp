// The NCM/IBPT import: which rows of the published table are packed, and the
// load of a served table into TABNCMIBPT in one transaction.
#include "upgrade_support.h"
#include "schema/ImportacaoTabelas.h"
#include "rtl/Win1252.h"
#include <QTemporaryDir>
#include <functional>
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
  QFile tabela(TestDatabase::SourceDir() + "/tests/support/download/TabelaIBPTaxSC16.1.A.csv");
  ASSERT_TRUE(tabela.open(QIODevice::ReadOnly));
  download.Servidor.Serve("/TabelaIBPTaxSC16.1.A.csv", tabela.readAll());
  s.Exec("alter table TABNCMIBPT add constraint CK_TESTE check (CODIGO <> '61069090')");
  EXPECT_THROW(importacao.Executa(), EIBError);
  EXPECT_EQ(s.Inteiro("select count(*) from TABNCMIBPT"), antes);
}

// Files that are not the table are refused before it is touched, naming the
// file and the first bad line: empty, a heading alone, another separator, a
// web page, a junk line, a character the database cannot hold, too few rows.
TEST(ReferenceFiles, BadFilesAreRefusedNamingTheLine) {
  const QString ncm = linha("61041920", "0", "\"Vestidos\"");
  struct Caso {
    const char* caso;
    std::function<int(const QStringList&, int)> confere;
    QStringList linhas;
    int naTabela;
    QString esperado;  // part of the message; empty: accepted
  };
  auto ibpt = [](const QStringList& l, int n) { return ConfereTabelaNcmIbpt("T.csv", l, n); };
  auto lista = [](const QStringList& l, int n) { return ConfereListaNcm("ncm2.csv", l, n); };
  auto ibge = [](const QStringList& l, int n) { return ConfereMunicipiosIbge("M.csv", l, n); };
  const QString junk(5000, QLatin1Char('x'));
  const Caso casos[] = {
      {"ok", ibpt, {kCabecalho, ncm, ""}, 2, ""},
      {"vazio", ibpt, {}, 0, "está vazio"},
      {"so cabecalho", ibpt, {kCabecalho}, 0, "nenhum registro"},
      {"virgulas", ibpt, {QString(kCabecalho).replace(';', ','), QString(ncm).replace(';', ',')}, 0, "linha 1"},
      {"html", ibpt, {"<!DOCTYPE html>", "<html>"}, 0, "linha 1"},
      {"colunas", ibpt, {kCabecalho, ncm, "61041930;;0;\"Cortada\""}, 0, "linha 3"},
      {"metade", ibpt, {kCabecalho, ncm}, 3, "menos da metade dos 3"},
      {"lista ok", lista, {"61041920;Vestidos", "61041930;Saias"}, 4, ""},
      {"lista html", lista, {"<!DOCTYPE html>"}, 0, "linha 1"},
      {"lista lixo", lista, {"61041920;Vestidos", junk}, 0, "linha 2"},
      {"lista unicode", lista, {"61041920;Vestidos", QString::fromUtf8("61041930;Saias \u03a9")}, 0, "linha 2"},
      {"ibge ok", ibge, {"CODIGO,NOME", "1100015,Alta Floresta", ",Sem código"}, 2, ""},
      {"ibge ponto e virgula", ibge, {"CODIGO;NOME", "1100015;Alta Floresta"}, 0, "linha 1"},
      {"ibge linha", ibge, {"CODIGO,NOME", "1100015,Alta Floresta", "1100023"}, 0, "linha 3"},
      {"ibge metade", ibge, {"CODIGO,NOME", "1100015,Alta Floresta"}, 5571, "menos da metade"},
  };
  for (const Caso& c : casos) {
    if (c.esperado.isEmpty()) {
      EXPECT_NO_THROW(c.confere(c.linhas, c.naTabela)) << c.caso;
      continue;
    }
    try {
      c.confere(c.linhas, c.naTabela);
      ADD_FAILURE() << c.caso << ": accepted";
    } catch (const EArquivoReferencia& e) {
      EXPECT_TRUE(e.Message.contains(c.esperado)) << c.caso << ": " << e.Message.toStdString();
    }
  }
}

// A UTF-8 file, with or without a byte-order mark, is read as UTF-8; a
// Windows-1252 file as before.
TEST(ReferenceFiles, Utf8FilesAreConverted) {
  QTemporaryDir pasta;
  const QString texto = QString::fromUtf8("codigo;descricao\r\n61041920;Calças de algodão\r\n");
  const QByteArray conteudos[] = {"\xEF\xBB\xBF" + texto.toUtf8(), texto.toUtf8(), win1252::encode(texto)};
  for (const QByteArray& c : conteudos) {
    QFile f(pasta.filePath("a.csv"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(c);
    f.close();
    const QStringList linhas = LeLinhasArquivo(f.fileName());
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_EQ(linhas[0], "codigo;descricao");
    EXPECT_EQ(linhas[1], QString::fromUtf8("61041920;Calças de algodão"));
  }
}
