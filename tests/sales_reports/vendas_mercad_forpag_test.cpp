// Sales with their payment forms and goods: one row per sale, the payment
// forms with NULL columns, the goods at sale or cost price, the page.
#include "ChamadaVenda.h"
#include "fixture_vendas.h"
#include "formularios_vendas.h"
#include "jvcl/JvToolEdit.h"
#include "jvcl/JvValidateEdit.h"
#include "sales_reports/UnitVendasMercadForpag.h"
#include "vcl/Buttons.h"
#include "vcl/StdCtrls.h"
#include "Interacao.h"

using namespace vendas;

namespace {

class VendasMercadForpag : public FixtureVendas {
protected:
  std::vector<TLinhaVendasMercadForpag> Linhas(const TFiltroVendasMercadForpag& f) {
    std::vector<TLinhaVendasMercadForpag> r;
    ConsultaVendasMercadForpag(Banco(), f, [&](const TLinhaVendasMercadForpag& l) { r.push_back(l); });
    return r;
  }
  static QString Pagamentos(const TLinhaVendasMercadForpag& v) {
    QStringList r;
    for (const auto& [rotulo, valor] : v.Pagamentos) r << rotulo + "=" + CurrToStr(valor);
    return r.join(", ");
  }
};

TEST_F(VendasMercadForpag, UmaLinhaPorVendaComSuasFormasEMercadorias) {
  auto l = Linhas({1, dia1, dia2, false});
  QStringList vendas;
  for (const auto& v : l) vendas << QString::number(v.NrSeq);
  // 1007 is cancelled, 1010 has no items; the total row closes the list.
  EXPECT_EQ(vendas, (QStringList{"1001", "1002", "1003", "1004", "1005", "1006", "1008", "1009", "1011", "1012", "1013",
                                 "1014", "0"}));
  std::map<int, TLinhaVendasMercadForpag> v;
  for (const auto& x : l) v[x.NrSeq] = x;
  EXPECT_EQ(Pagamentos(v[1002]), "Cartão Débito=40, Cartão Crédito=120");
  EXPECT_EQ(Pagamentos(v[1003]), "Dinheiro=20, Crediário=200");
  // 1008's first debit slot is NULL: its second slot still counts, and nothing is left for "Outras Formas".
  EXPECT_EQ(Pagamentos(v[1008]), "Cartão Débito=5, Banco=10");
  EXPECT_EQ(Pagamentos(v[1005]), "");
  ASSERT_EQ(v[1003].Mercadorias.size(), 2);
  EXPECT_EQ(v[1003].Mercadorias[0].Descricao, "CAMISA");
  EXPECT_EQ(v[1003].Mercadorias[1].CodBar, "7899990000012");
  EXPECT_EQ(v[1003].Mercadorias[1].Preco, Reais(7000));
  EXPECT_EQ(v[1005].Mercadorias[0].Qtde, -1);
  EXPECT_EQ(v[1009].ValLiq, Reais(18000));
  EXPECT_EQ(l.back().TotalMercadorias, Reais(130500));
  // At cost: the return of 1006 takes two pieces of CALÇA off.
  EXPECT_EQ(Linhas({1, dia1, dia2, true}).back().TotalMercadorias, Reais(48000));
  // Payments beyond the net value leave a negative rest.
  Executa("update vendas set pagdinhei = 100 where nrseq = 1001");
  EXPECT_EQ(Pagamentos(Linhas({1, dia1, dia1, false}).front()), "Dinheiro=100, Outras Formas=-10");
  EXPECT_EQ(Linhas({3, dia1, dia2, true}).size(), 1u);
}

// Sales as the point of sale posts them: one to the anonymous consumer (left
// without a customer, as the point of sale can leave it) and one whose goods
// are not in the register (the generic code).
TEST_F(VendasMercadForpag, VendaSemClienteESemMercadoriaCadastradaAparecem) {
  Executa("update paremp set estoqneg = 'S'");
  auto venda = [&](const QString& cliente, const QString& codbar, const QString& valor) {
    ChamadaVenda c;
    c.Arg("DATA", "'2024-03-04'").Arg("CODCLI", cliente).Itens({{codbar, "1", valor}}).Arg("VALBRU", valor)
        .Arg("VALLIQ", valor).Arg("PAGDINHEI", valor);
    return Inteiro(c.Sql());
  };
  const Currency antes = Linhas({1, dia1, dia1, false}).back().TotalMercadorias;
  const int anonima = venda("1", "7899990000011", "10"), generica = venda("20", "1", "30");
  Executa(QStringLiteral("update vendas set codcli = null where nrseq = %1").arg(anonima));
  std::map<int, TLinhaVendasMercadForpag> v;
  for (const auto& x : Linhas({1, dia1, dia1, false})) v[x.NrSeq] = x;
  ASSERT_TRUE(v.count(anonima));
  EXPECT_EQ(v[anonima].Cliente, QString());
  EXPECT_EQ(Pagamentos(v[anonima]), "Dinheiro=10");
  ASSERT_EQ(v[anonima].Mercadorias.size(), 1);
  EXPECT_EQ(v[anonima].Mercadorias[0].Descricao, "CAMISA");
  ASSERT_TRUE(v.count(generica));
  EXPECT_EQ(v[generica].Cliente, "CLIENTE CADASTRADO");
  ASSERT_EQ(v[generica].Mercadorias.size(), 1);
  EXPECT_EQ(v[generica].Mercadorias[0].Descricao, QString());
  EXPECT_EQ(v[generica].Mercadorias[0].Preco, Reais(3000));
  EXPECT_EQ(v[0].TotalMercadorias, antes + Reais(4000));  // the total row (number 0) takes both lines
}

class FormularioVendasMercadForpag : public FormulariosVendas {};

TEST_F(FormularioVendasMercadForpag, PaginaEPedidos) {
  auto* f = Abre<TFormVendasMercadForpag>();
  EXPECT_EQ(f->EditFilial->Text(), "1");
  Redigita(f->EditFilial, "");
  dialogos.Answer(IDOK);
  Clica(f->BitBtn1);
  ASSERT_EQ(dialogos.Boxes().size(), 1u);
  EXPECT_EQ(dialogos.Boxes().back().text, QStringLiteral("É preciso informar uma filial!"));
  Redigita(f->EditFilial, "2");
  Redigita(f->EditDatIni, "");
  dialogos.Answer(IDOK);
  Clica(f->BitBtn1);
  ASSERT_EQ(dialogos.Boxes().size(), 2u);
  EXPECT_EQ(dialogos.Boxes().back().text, QStringLiteral("É preciso informar um período!"));
  EXPECT_FALSE(QFile::exists(Pagina("VendasMercadForpag")));
  Redigita(f->EditDatIni, periodoIni);
  ClicaBotao(f->CheckBox1);
  f->ComboBox1->SetFocus();
  PressKey(VK_DOWN);
  EXPECT_EQ(f->ComboBox1->ItemIndex(), 1);
  Clica(f->BitBtn1);
  EXPECT_TRUE(IgualEsperada("VendasMercadForpag", "VendasMercadForpag.htm"));
}

}  // namespace
