// The IBGE municipality import: the real national list, the rules for the
// lines, the progress counts, and a failed import that leaves the table as
// it was.
#include "upgrade_support.h"
#include "schema/ImportacaoTabelas.h"
#include "rtl/Win1252.h"
#include <gtest/gtest.h>

using namespace upg;

TEST(IbgeImport, LeadingIntegersAndHeadings) {
  struct Caso { const char* texto; int valor; };
  for (const Caso& c : {Caso{"1100015", 1100015}, Caso{"  42", 42}, Caso{"-5", -5}, Caso{"+7x", 7},
                        Caso{"", 0}, Caso{"   ", 0}, Caso{"abc", 0}, Caso{"12a34", 12}})
    EXPECT_EQ(InteiroInicial(c.texto), c.valor) << c.texto;

  const auto m = LeMunicipiosIbge({"CODIGO,NOME", "1100015,Alta Floresta D'Oeste", "\"5300108\",\"Brasília, DF\"", ""});
  ASSERT_EQ(m.size(), 2u);
  EXPECT_EQ(m[1].Codigo, "5300108");
  EXPECT_EQ(m[1].Nome, "Brasília, DF");
  EXPECT_EQ(LeMunicipiosIbge({"NOME,CODIGO", "Acrelândia,1200013"}).at(0).Codigo, "1200013");
  EXPECT_THROW(LeMunicipiosIbge({"CODIGO,NOME,UF", "1100015,X,RO"}), Exception);
  EXPECT_THROW(LeMunicipiosIbge({"COD,NOME", "1100015,X"}), Exception);
}

class IbgeImportDb : public TesteBancoDownload {
protected:
  // Runs the import and returns the counts it reported.
  QList<int> importa() {
    TImportacaoIbge importacao(db.get());
    QList<int> contagens;
    importacao.OnContagem = [&](int n) { contagens << n; };
    importacao.OnErroDownload = [&](const Exception& e) { erros << e.Message; };
    importacao.Executa();
    return contagens;
  }
  QStringList erros;
};

// The whole national list: every municipality with its state, names as
// published.
TEST_F(IbgeImportDb, TheRealListLoadsWithStates) {
  const QList<int> contagens = importa();
  EXPECT_TRUE(erros.isEmpty());
  EXPECT_EQ(contagens.last(), 5571);
  EXPECT_EQ(contagens.first(), 100);
  EXPECT_EQ(s.Inteiro("select count(*) from MUNICIPIOS"), 5571);
  EXPECT_EQ(s.Inteiro("select count(*) from MUNICIPIOS where UF is null"), 0);
  EXPECT_EQ(s.Linhas("select UF, NOME from MUNICIPIOS where CODIGO in ('1100015', '5300108', '5105507') order by CODIGO"),
            (QList<QStringList>{{"RO", "Alta Floresta D'Oeste"},
                                {"MT", "Vila Bela da Santíssima Trindade"},
                                {"DF", "Brasília"}}));
  EXPECT_EQ(s.Inteiro("select max(char_length(NOME)) from MUNICIPIOS"), 32);
  EXPECT_EQ(s.Inteiro("select count(*) from MUNICIPIOS where UF = 'SP'"), 645);
}

// Lines without a positive code are skipped and not counted; a code whose
// state is unknown keeps no state; the counts come every 100 rows.
TEST_F(IbgeImportDb, LinesAndCounts) {
  s.Exec("delete from MUNICIPIOS");  // a short list replaces only an empty table
  QStringList linhas{"CODIGO,NOME"};
  for (int i = 0; i < 249; ++i) linhas << QString("35%1,Cidade %2").arg(10000 + i).arg(i);
  linhas << ",Sem código" << "   ,Código em branco" << "abc,Código não numérico" << "0000000,Zero"
         << "9900001,Estado desconhecido";
  download.Servidor.Serve("/TabelaMunicipiosIbge.csv", win1252::encode(linhas.join("\r\n") + "\r\n"));
  EXPECT_EQ(importa(), (QList<int>{100, 200, 250}));
  EXPECT_EQ(s.Inteiro("select count(*) from MUNICIPIOS"), 250);
  EXPECT_EQ(s.Inteiro("select count(*) from MUNICIPIOS where UF = 'SP'"), 249);
  EXPECT_EQ(s.Valor("select coalesce(UF, '<vazio>') from MUNICIPIOS where CODIGO = '9900001'"), "<vazio>");
}

// A failure anywhere leaves the rows that were there: a heading of other
// columns, a duplicate code, a name too long for the column, no file at all.
TEST_F(IbgeImportDb, AFailedImportKeepsTheOldRows) {
  const int antes = s.Inteiro("select count(*) from MUNICIPIOS");
  ASSERT_GT(antes, 0);
  const QByteArray arquivos[] = {
      "CODIGO,NOME,UF\r\n1100015,Alta Floresta D'Oeste,RO\r\n",
      "CODIGO,NOME\r\n1100015,Alta Floresta D'Oeste\r\n1100015,Repetido\r\n",
      "CODIGO,NOME\r\n1100015,Um nome comprido demais para a coluna de trinta e dois\r\n",
  };
  for (const QByteArray& arquivo : arquivos) {
    download.Servidor.Serve("/TabelaMunicipiosIbge.csv", arquivo);
    EXPECT_THROW(importa(), Exception) << arquivo.constData();
    EXPECT_EQ(s.Inteiro("select count(*) from MUNICIPIOS"), antes) << arquivo.constData();
  }
  download.Servidor.Fail("/TabelaMunicipiosIbge.csv", 500);
  QFile::remove(download.Arquivo("TabelaMunicipiosIbge.csv"));
  EXPECT_THROW(importa(), Exception);
  EXPECT_EQ(erros.size(), 1);
  EXPECT_EQ(s.Inteiro("select count(*) from MUNICIPIOS"), antes);
}
