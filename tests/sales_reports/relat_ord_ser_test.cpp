// The service-order report: each filter, the status texts, the totals and the page.
#include "fixture_vendas.h"
#include "formularios_vendas.h"
#include "jvcl/JvDBSearchComboBox.h"
#include "jvcl/JvDBSearchEdit.h"
#include "jvcl/JvToolEdit.h"
#include "jvcl/JvValidateEdit.h"
#include "sales_reports/UnitRelatOrdSer.h"
#include "vcl/Buttons.h"
#include "vcl/StdCtrls.h"
#include "Interacao.h"

using namespace vendas;

namespace {

// Fixture on the sales database that also loads the service-order rows, so every test in it starts
// with orders 1 to 4.
class RelatOrdSer : public FixtureVendas {
protected:
  void SetUp() override {
    FixtureVendas::SetUp();
    // The service-order statements run only after the base setup, so the sales tables and
    // registers they point at are already in place.
    for (const QString& q : SqlOrdensServico()) Executa(q);
  }
  // Keeps every row the query hands to its callback, data and non-data rows alike, in the order
  // the query gives them.
  std::vector<TLinhaOrdSer> Linhas(const TFiltroOrdSer& f) {
    std::vector<TLinhaOrdSer> r;
    ConsultaOrdSer(Banco(), f, [&](const TLinhaOrdSer& l) { r.push_back(l); });
    return r;
  }
};

TEST_F(RelatOrdSer, FiltrosSituacoesETotais) {
  const struct {
    const char* caso;
    TFiltroOrdSer filtro;
    QList<int> ordens;
  } casos[] = {
      {"nenhum", {}, {1, 2, 3, 4}},
      {"filial", {.Filial = 2}, {3}},
      {"entrada desde", {.EntradaIni = dia1}, {2, 3, 4}},
      {"entrada até", {.EntradaFim = dia1}, {1, 2}},
      {"saída", {.SaidaIni = dia1, .SaidaFim = dia1}, {1}},
      {"situação", {.Situacao = 3}, {2}},
      {"técnico", {.Tecnico = 1}, {1, 4}},
  };
  // Only data rows are compared by order number; the unfiltered run also yields a fifth row that
  // carries the sums.
  for (const auto& c : casos) {
    QList<int> ordens;
    for (const auto& l : Linhas(c.filtro))
      if (l.Tipo == TTipoLinha::Dados) ordens << l.NrOs;
    // The case name is added to the failure message, so a failing filter is named.
    EXPECT_EQ(ordens, c.ordens) << c.caso;
  }
  auto l = Linhas({});
  ASSERT_EQ(l.size(), 5u);
  EXPECT_EQ(l[0].Situacao, "7-Finalizado e retirado pelo cliente");
  EXPECT_EQ(l[0].Cliente, "20-CLIENTE CADASTRADO");
  EXPECT_EQ(l[0].Tecnico, "1-JOÃO");
  EXPECT_EQ(l[0].Entrada, "01/03/24");
  // A missing technician shows as "-", while an order with no exit date leaves the exit column
  // empty.
  EXPECT_EQ(l[1].Tecnico, "-");
  EXPECT_EQ(l[1].Saida, "");
  EXPECT_EQ(l[2].Situacao, "");    // no status
  EXPECT_EQ(l[3].Situacao, "12");  // a status the list does not know
  // Customer 99 is not in the register, so only its code and the dash are shown.
  EXPECT_EQ(l[3].Cliente, "99-");
  // Reais counts cents, so 24050 is 240,50 and 6525 is 65,25.
  EXPECT_EQ(l[4].Valor, Reais(24050));
  EXPECT_EQ(l[4].Custo, Reais(6525));
  // No order has status 9, so only one row is left and its Valor is a zero Currency.
  l = Linhas({.Situacao = 9});
  ASSERT_EQ(l.size(), 1u);
  EXPECT_EQ(l[0].Valor, Currency());
}

class FormularioRelatOrdSer : public FormulariosVendas {
protected:
  void SetUp() override {
    FormulariosVendas::SetUp();
    // These are the same statements the query fixture runs, joined by ';' into one string.
    l.Sql(SqlOrdensServico().join(';'));
  }
};

TEST_F(FormularioRelatOrdSer, Pagina) {
  auto* f = Abre<TFormRelatOrdSer>();
  EXPECT_EQ(f->EditFilial->Text(), "1");
  // The date starts out empty, and trimming the masked text leaves "/  /".
  EXPECT_EQ(f->EditDatIniEntrada->Text().trimmed(), "/  /");
  Redigita(f->EditDatIniEntrada, "02/03/24");
  // Typing technician code 1 must fill the linked combo with that technician's name.
  Redigita(f->EditTecnicoPesq, "1");
  EXPECT_EQ(f->ComboTecnicoPesq->Text(), "JOÃO");
  Clica(f->BitBtn1);
  EXPECT_TRUE(IgualEsperada("RelatOrdSer", "RelatOrdSer.htm"));
}

}  // namespace
