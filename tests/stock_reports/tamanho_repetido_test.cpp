// A size table that names one size in two slots (the size register accepts
// it): the turnover reports and the below-minimum report still give one row
// per item, and the turnover per size gives the size one row, counted once.
#include "SqlTeste.h"
#include "fixture_estoque.h"
#include "stock_reports/UnitGiroEstoque2.h"
#include "stock_reports/UnitGiroEstoque3.h"
#include "stock_reports/UnitGiroPorTamanho.h"
#include "stock_reports/UnitRelatSugestaoCompra.h"

using namespace estoque;

namespace {

class TamanhoRepetido : public TesteNoBancoComum<> {
protected:
  void SetUp() override {
    TesteNoBancoComum<>::SetUp();
    PreencheEstoque(*this);
    PreencheEstoqueMinimo(*this);
    // "P" again in the last slot, as the register saves an edited table.
    Executa("update tabtam set tam06 = 'P' where codigo = 7");
    f.Inicio = inicio;
    f.Fim = fim;
  }
  template <class Linha, class Consulta>
  std::vector<Linha> Linhas(Consulta consulta) {
    std::vector<Linha> v;
    consulta([&](const Linha& l) { v.push_back(l); });
    return v;
  }
  TFiltroEstoque f;
};

TEST_F(TamanhoRepetido, UmaLinhaPorItemETotaisCertos) {
  // Items of each report in order (item * 1000 + branch where the report splits by branch).
  const auto giro2 = Linhas<TLinhaGiroEstoque2>([&](auto s) { ConsultaGiroEstoque2(Banco(), f, false, s); });
  QStringList tamanhos;
  for (const auto& l : giro2)
    if (l.Tipo == TTipoLinha::Dados) tamanhos << l.Comple + QLatin1Char('/') + l.Tam;
  EXPECT_EQ(tamanhos, QStringList({"PRETA/G", "PRETA/GG", "AZUL/U", "AZUL/P", "AZUL/M", "VERDE/P"}));
  EXPECT_EQ(giro2.back().Figuras.EstoqueFinal, Currency(28));

  const auto giro3 = Linhas<TLinhaGiroEstoque3>([&](auto s) { ConsultaGiroEstoque3(Banco(), f, s); });
  QList<int> itens;
  for (const auto& l : giro3)
    if (l.Tipo == TTipoLinha::Dados) itens << l.CodBar.toInt() % 10000 * 1000 + l.Filial;
  EXPECT_EQ(itens, QList<int>({2001001, 2002999, 1004001, 1001001, 1001002, 1002001, 1003001}));
  EXPECT_EQ(giro3.back().Figuras.EstoqueFinal, Currency(28));

  const TFiltroEstoque todas;
  const auto sugestao = Linhas<TLinhaSugestaoCompra>([&](auto s) { ConsultaSugestaoCompra(Banco(), todas, s); });
  itens.clear();
  for (const auto& l : sugestao) itens << l.CodIte * 1000 + l.Loja;
  EXPECT_EQ(itens, QList<int>({2001002, 2002999, 1004001, 1001001, 1002001, 1002002, 1003001}));
}

TEST_F(TamanhoRepetido, GiroPorTamanhoUmaLinhaPorTamanhoQueSomaOTotal) {
  const auto v = Linhas<TLinhaGiroPorTamanho>([&](auto s) { ConsultaGiroPorTamanho(Banco(), f, tabelaAdulto, s); });
  QStringList tamanhos;
  TFigurasGiro soma;
  for (const auto& l : v)
    if (l.Tipo == TTipoLinha::Dados) {
      tamanhos << l.Tamanho;
      soma += l.Figuras;
    }
  EXPECT_EQ(tamanhos, QStringList({"P", "M", "G", "GG"}));
  // As without the repeated slot: only the item in size U is outside the table.
  EXPECT_EQ(v.back().Figuras, Giro(23, 11, -7, -1, 26));
  EXPECT_EQ(soma, v.back().Figuras) << "the rows add up to the totals";
}

}  // namespace
