// The step list as data: its versions, the carried texts it names, and the
// statements those texts become.
#include "schema/AtualizacaoBanco.h"
#include "schema/PassosAtualizacao.h"
#include <gtest/gtest.h>
#include <QRegularExpression>
#include <QSet>

TEST(UpgradeSteps, VersionsRunFrom1_7_019To1_9_086InTextOrder) {
  const auto& passos = PassosAtualizacao();
  ASSERT_EQ(passos.size(), 192u);
  EXPECT_EQ(passos.front().Versao, "1.7.019");
  EXPECT_EQ(passos.back().Versao, VersaoBdRequerida);
  int por[3] = {0, 0, 0};
  QString anterior = VersaoBdMinima;
  for (const auto& p : passos) {
    EXPECT_LT(anterior, p.Versao) << p.Versao.toStdString();
    EXPECT_EQ(p.Versao.size(), 7) << p.Versao.toStdString();
    if (p.Versao.startsWith("1.7.")) ++por[0];
    if (p.Versao.startsWith("1.8.")) ++por[1];
    if (p.Versao.startsWith("1.9.")) ++por[2];
    EXPECT_NE(p.Versao, "1.9.058");
    EXPECT_NE(p.Versao, "1.9.059");
    anterior = p.Versao;
  }
  EXPECT_EQ(por[0], 58);
  EXPECT_EQ(por[1], 50);
  EXPECT_EQ(por[2], 84);
}

// Every text a step names is in the program, defines the object the step
// expects, and turns into a valid create / create-or-alter statement.
TEST(UpgradeSteps, EveryCarriedTextExistsAndDefinesItsObject) {
  QSet<QString> usados;
  for (const auto& p : PassosAtualizacao()) {
    for (const auto& a : p.Acoes) {
      if (a.Tipo != TipoAcaoAtualizacao::CriaObjeto && a.Tipo != TipoAcaoAtualizacao::SubstituiObjeto) continue;
      usados << a.Texto;
      SCOPED_TRACE((p.Versao + " " + a.Texto).toStdString());
      ASSERT_TRUE(ExisteTextoCarregado(a.Texto));
      const QString objeto = ObjetoDoTextoCarregado(a.Texto);
      const QString texto = TextoCarregado(a.Texto);
      QString sql;
      if (a.Tipo == TipoAcaoAtualizacao::CriaObjeto) {
        EXPECT_NO_THROW(sql = TAtualizacaoBanco::TextoParaCriar(texto, objeto));
        EXPECT_TRUE(sql.contains(QRegularExpression("^\\s*(/\\*.*?\\*/\\s*)*create\\s+(procedure|trigger|view)\\s+" + objeto,
                                                    QRegularExpression::CaseInsensitiveOption |
                                                        QRegularExpression::DotMatchesEverythingOption)));
      } else {
        EXPECT_NO_THROW(sql = TAtualizacaoBanco::TextoParaSubstituir(texto, objeto));
      }
    }
  }
  // No text lies in the program unused.
  for (const QString& nome : TextosCarregados()) EXPECT_TRUE(usados.contains(nome)) << nome.toStdString();
}

TEST(UpgradeSteps, CarriedTextOpeningsAreRewrittenForTheirStep) {
  const QString texto = "/* note */\ncreate or alter trigger ORDSER_BI for ORDSER\nactive before insert position 0\nas begin end";
  EXPECT_EQ(TAtualizacaoBanco::TextoParaCriar(texto, "ORDSER_BI"),
            "/* note */\ncreate trigger ORDSER_BI for ORDSER\nactive before insert position 0\nas begin end");
  EXPECT_EQ(TAtualizacaoBanco::TextoParaSubstituir("CREATE PROCEDURE VENDA (A integer) as begin end", "VENDA"),
            "create or alter PROCEDURE VENDA (A integer) as begin end");
  EXPECT_EQ(ObjetoDoTextoCarregado("VENDA_1.7.019"), "VENDA");
  EXPECT_EQ(ObjetoDoTextoCarregado("ENTRADA_ESTOQUE_2_TAM"), "ENTRADA_ESTOQUE_2_TAM");
  // A text for another object, or one that is no definition, is refused.
  EXPECT_THROW(TAtualizacaoBanco::TextoParaCriar(texto, "ORDSER_BU0"), Exception);
  EXPECT_THROW(TAtualizacaoBanco::TextoParaCriar("drop view X", "X"), Exception);
  EXPECT_THROW(TAtualizacaoBanco::TextoParaSubstituir("create view ITENS_MERCAD as select 1 from rdb$database",
                                                      "ITENS_MERCAD"),
               Exception);
}

// The NCM code file becomes batches of 4000 fields of exactly 8 characters.
TEST(UpgradeNcmFile, LinesArePackedInBatchesOf4000Codes) {
  auto linhas = [](int n) {
    QStringList l;
    for (int i = 0; i < n; ++i) l << QString("%1;descricao").arg(61000000 + i);
    return l;
  };
  struct Caso { int linhas; std::vector<int> lotes; };
  for (const Caso& c : {Caso{9001, {4000, 4000, 1001}}, Caso{4000, {4000}}, Caso{0, {}}, Caso{1, {1}}}) {
    const QStringList lotes = MontaLotesNcm(linhas(c.linhas));
    ASSERT_EQ(lotes.size(), int(c.lotes.size())) << c.linhas;
    for (size_t i = 0; i < c.lotes.size(); ++i) EXPECT_EQ(lotes[int(i)].size(), c.lotes[i] * 8);
  }
  // A code with a description, a code with dots, a blank line, a short code.
  const QStringList lote = MontaLotesNcm({"61041920;Conjuntos", "6104.19.20", "", "  6109  x", "123"});
  ASSERT_EQ(lote.size(), 1);
  EXPECT_EQ(lote[0], QString("61041920") + "6104.19." + "        " + "6109    " + "123     ");
}
