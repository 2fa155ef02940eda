// The goods-sold report: which items each filter keeps, the line values and
// the totals, the form's rights and its page.
#include "fixture_vendas.h"
#include "formularios_vendas.h"
#include "jvcl/JvDBSearchComboBox.h"
#include "jvcl/JvDBSearchEdit.h"
#include "jvcl/JvToolEdit.h"
#include "jvcl/JvValidateEdit.h"
#include "sales_reports/UnitMercadVendidas.h"
#include "shell/UnitBib.h"
#include "vcl/Buttons.h"
#include "vcl/StdCtrls.h"
#include "Interacao.h"
#include <cmath>

using namespace vendas;

namespace {

class MercadVendidas : public FixtureVendas {
protected:
  void SetUp() override {
    FixtureVendas::SetUp();
    // Runs only after FixtureVendas::SetUp, so these statements apply on top of the sales the base
    // fixture has already loaded.
    for (const QString& q : SqlMercadoriasClassificadas()) Executa(q);
  }
  std::vector<TLinhaMercadVendidas> Linhas(const TFiltroMercadVendidas& f) {
    std::vector<TLinhaMercadVendidas> r;
    // ConsultaMercadVendidas hands each line to the callback, data and total lines alike. The
    // lambda copies every one in the order it arrives, so the vector keeps the report's order with
    // the totals at the end.
    ConsultaMercadVendidas(Banco(), f, [&](const TLinhaMercadVendidas& l) { r.push_back(l); });
    return r;
  }
  // Keeps only data lines, as "NrSeq/Item" in report order, so a comparison checks both which
  // items a filter keeps and their order. Item 2 of sale 1003 gives "1003/2".
  QStringList Chaves(const TFiltroMercadVendidas& f) {
    QStringList r;
    for (const auto& l : Linhas(f))
      if (l.Tipo == TTipoLinha::Dados) r << QStringLiteral("%1/%2").arg(l.NrSeq).arg(l.Item);
    return r;
  }
  // The base filter for every case: dia1 to dia2 with everything else left at its default.
  TFiltroMercadVendidas Periodo() const {
    TFiltroMercadVendidas f;
    f.Inicio = dia1;
    f.Fim = dia2;
    return f;
  }
};

// Expected keys per kind of goods, in report order. The alphabetical case expects calcas +
// camisas, which puts CALÇA before CAMISA.
const QStringList calcas{"1002/1", "1004/1", "1006/1", "1012/1", "1014/1"};
const QStringList camisas{"1001/1", "1003/1", "1003/2", "1005/1", "1005/2", "1008/1", "1009/1",
                          "1011/1", "1013/1", "2001/1", "2002/1"};

// One filter case: its name, printed when the check fails; the change applied to the period
// filter; and the keys expected.
struct CasoFiltro {
  const char* caso;
  std::function<void(TFiltroMercadVendidas&)> ajuste;
  QStringList chaves;
};

TEST_F(MercadVendidas, CadaFiltroGuardaSeusItens) {
  const QStringList todos{"1001/1", "1002/1", "1003/1", "1003/2", "1004/1", "1005/1", "1005/2", "1006/1",
                          "1008/1", "1009/1", "1011/1", "1012/1", "1013/1", "1014/1", "2001/1", "2002/1"};
  // An empty expected list means the filter matches nothing, for example a blank start date, a "%"
  // taken literally, or letters in a bar code.
  const std::vector<CasoFiltro> casos{
      {"nenhum", [](auto&) {}, todos},
      {"sem período", [](auto& f) { f.Inicio = QDate(); }, {}},
      {"filial", [](auto& f) { f.Filial = 2; }, {"2001/1", "2002/1"}},
      {"consignação", [](auto& f) { f.SoConsignacao = true; }, {"2002/1"}},
      {"coleção", [](auto& f) { f.Colecao = 1; }, calcas},
      {"departamento", [](auto& f) { f.Departamento = 1; }, calcas},
      {"setor", [](auto& f) { f.Setor = 1; }, calcas},
      {"grupo 2", [](auto& f) { f.Grupo = 2; }, calcas},
      {"grupo 1", [](auto& f) { f.Grupo = 1; }, camisas},
      {"marca", [](auto& f) { f.Marca = 2; }, calcas},
      {"referência inteira", [](auto& f) { f.Referencia = "cl1"; }, calcas},
      {"referência inteira não parcial", [](auto& f) { f.Referencia = "L"; }, {}},
      {"referência parcial", [](auto& f) { f.Referencia = "m"; f.ParteReferencia = true; }, camisas},
      {"descrição parcial auxiliar", [](auto& f) { f.Descricao = "listr"; }, {"1003/2"}},
      {"descrição parcial sem auxiliar", [](auto& f) { f.Descricao = "CAMISA"; }, camisas},
      {"descrição inteira",
       [](auto& f) { f.Descricao = "CAMISA"; f.ParteDescricao = false; },
       {"1001/1", "1003/1", "1005/1", "1005/2", "1008/1", "1009/1", "1011/1", "1013/1", "2001/1", "2002/1"}},
      {"descrição curinga literal", [](auto& f) { f.Descricao = "%"; }, {}},
      {"código de barras", [](auto& f) { f.CodBarras = "7899990000021"; }, calcas},
      {"GTIN", [](auto& f) { f.CodBarras = "17899990000021"; }, calcas},
      {"GTIN sem pesquisar GTIN", [](auto& f) { f.CodBarras = "17899990000021"; f.PesqGtin = false; }, {}},
      {"código de barras com letras", [](auto& f) { f.CodBarras = "78A"; }, {}},
      {"cliente",
       [](auto& f) { f.Cliente = 20; },
       {"1002/1", "1003/1", "1003/2", "1004/1", "1006/1", "1011/1", "1013/1", "1014/1", "2002/1"}},
      {"lista de vendedores do usuário",
       [](auto& f) { f.VendedoresUsuario = "ANA,EXT"; },
       {"1001/1", "1003/1", "1004/1", "1005/1", "1005/2", "1011/1", "1013/1", "2001/1"}},
      {"vendedor do item",
       [](auto& f) { f.Vendedor = "BIA"; },
       {"1002/1", "1003/2", "1006/1", "1009/1", "1012/1", "1014/1", "2002/1"}},
      {"ordem alfabética", [](auto& f) { f.OrdemAlfabetica = true; }, calcas + camisas},
  };
  for (const CasoFiltro& c : casos) {
    // A fresh filter for each case, so one case's change never carries into the next.
    TFiltroMercadVendidas f = Periodo();
    c.ajuste(f);
    EXPECT_EQ(Chaves(f), c.chaves) << c.caso;
  }
}

TEST_F(MercadVendidas, ValoresDasLinhas) {
  TFiltroMercadVendidas f = Periodo();
  // All three insertions are on. The cases in DescricaoDeMercadoriaSemMarca show them as the brand
  // name, the brand code in brackets and the reference.
  f.Insercoes = {true, true, true};
  std::map<QString, TLinhaMercadVendidas> l;
  // Indexed by the same "NrSeq/Item" key; operator[] on a missing key yields a default line rather
  // than failing.
  for (const auto& x : Linhas(f)) l[QStringLiteral("%1/%2").arg(x.NrSeq).arg(x.Item)] = x;
  // 1001: the sale's 10,00 discount spread by the factor 0,9 and given back as its share.
  const auto& a = l["1001/1"];
  // 45 per piece and 90 in all means 2 pieces.
  EXPECT_DOUBLE_EQ(a.ValorUnitario, 45);
  EXPECT_DOUBLE_EQ(a.Valor, 90);
  EXPECT_DOUBLE_EQ(a.ValorTabela, 100);
  EXPECT_DOUBLE_EQ(a.Desconto, 10);
  EXPECT_DOUBLE_EQ(a.PercDesconto, 10);
  EXPECT_DOUBLE_EQ(a.CustoAtualTotal, 40);
  // The markup over current cost is 90 / 40 × 100 − 100 = 125.
  EXPECT_DOUBLE_EQ(a.MarkupAtual, 125);
  EXPECT_EQ(a.Descricao, "CAMISA DIVERSAS (1) CM1");
  // 1003/2: sold 10,00 below its list price of 80,00; its auxiliary description follows.
  const auto& b = l["1003/2"];
  EXPECT_DOUBLE_EQ(b.Desconto, 10);
  // 10 off a list price of 80 is 10 / 80 × 100 = 12,5 %.
  EXPECT_DOUBLE_EQ(b.PercDesconto, 12.5);
  EXPECT_EQ(b.Descricao, "CAMISA LISTRADA DIVERSAS (1) CM1");
  // A returned item: negative quantity, value and costs.
  const auto& c = l["1006/1"];
  EXPECT_EQ(c.Qtde, Currency(-2));
  EXPECT_DOUBLE_EQ(c.Valor, -50);
  EXPECT_DOUBLE_EQ(c.ValorTabela, -50);
  EXPECT_DOUBLE_EQ(c.CustoVendaTotal, -140);
  EXPECT_EQ(c.Descricao, "CALÇA MARCA X (2) CL1");
  // 1009's factor is NULL: worked out as 180 / 200 instead of showing 0,00.
  EXPECT_DOUBLE_EQ(l["1009/1"].ValorUnitario, 45);
  EXPECT_DOUBLE_EQ(l["1009/1"].Valor, 180);
  EXPECT_DOUBLE_EQ(l["1009/1"].Desconto, 20);
  // 2002: sold above its list price (no negative discount), with the sale's 10 % addition.
  EXPECT_DOUBLE_EQ(l["2002/1"].ValorUnitario, 55);
  // The discount is held at zero instead of going negative.
  EXPECT_DOUBLE_EQ(l["2002/1"].Desconto, 0);
  // 1011: one and a half pieces.
  EXPECT_DOUBLE_EQ(l["1011/1"].Valor, 60);
  EXPECT_EQ(l["1011/1"].Cor, "");
  EXPECT_EQ(l["1002/1"].Cor, "AZUL");
  EXPECT_EQ(l["1002/1"].Gtin, "17899990000021");
  EXPECT_EQ(l["1002/1"].CodBar, "7899990000021");
  EXPECT_EQ(l["1001/1"].Data, "04/03/24");
  EXPECT_EQ(l["1001/1"].Hora, "07:59:00");
  EXPECT_EQ(l["1001/1"].UltRec, "01/03/24");
  EXPECT_EQ(l["1002/1"].UltRec, "");
}

// CAMISA left without a brand (the register allows it): the code option
// prints empty brackets, while CALÇA keeps its brand's code.
TEST_F(MercadVendidas, DescricaoDeMercadoriaSemMarca) {
  Executa("update mercad set marca = null where codmer = 9001");
  // The double space in "CAMISA  () CM1" is the empty brand name inserted between the description
  // and the bracket.
  const struct {
    TInsercoesDescricao insercoes;
    const char *camisa, *calca;
  } casos[] = {
      {{false, true, false}, "CAMISA ()", "CALÇA (2)"},
      {{false, true, true}, "CAMISA () CM1", "CALÇA (2) CL1"},
      {{true, true, true}, "CAMISA  () CM1", "CALÇA MARCA X (2) CL1"},
      {{false, false, true}, "CAMISA CM1", "CALÇA CL1"},
  };
  for (const auto& c : casos) {
    TFiltroMercadVendidas f = Periodo();
    f.Insercoes = c.insercoes;
    std::map<QString, QString> d;
    for (const auto& x : Linhas(f)) d[QStringLiteral("%1/%2").arg(x.NrSeq).arg(x.Item)] = x.Descricao;
    EXPECT_EQ(d["1001/1"], QString::fromUtf8(c.camisa)) << c.camisa;
    EXPECT_EQ(d["1002/1"], QString::fromUtf8(c.calca)) << c.calca;
  }
}

TEST_F(MercadVendidas, TotaisDeVendasDevolucoesEGerais) {
  auto l = Linhas(Periodo());
  ASSERT_GE(l.size(), 3u);
  // The last three lines are the totals, in order: sales, returns and general.
  const auto& vendas = l[l.size() - 3];
  const auto& devolucoes = l[l.size() - 2];
  const auto& gerais = l.back();
  EXPECT_EQ(vendas.Rotulo, "Totais Vendas:");
  EXPECT_EQ(vendas.Qtde, StrToCurr("22,5"));
  EXPECT_DOUBLE_EQ(vendas.Valor, 1506);
  EXPECT_EQ(devolucoes.Rotulo, "Totais Devoluções:");
  EXPECT_EQ(devolucoes.Qtde, Currency(-3));
  EXPECT_DOUBLE_EQ(devolucoes.Valor, -95);
  EXPECT_DOUBLE_EQ(devolucoes.CustoVendaTotal, -160);
  EXPECT_EQ(gerais.Rotulo, "Totais Gerais:");
  // The general line is sales plus returns: 22,5 + (−3) = 19,5 pieces and 1506 − 95 = 1411.
  EXPECT_EQ(gerais.Qtde, StrToCurr("19,5"));
  EXPECT_DOUBLE_EQ(gerais.Valor, 1411);
  // Costs at sale: 16,5 pieces of CAMISA at 20,00 and 3 of CALÇA at 70,00, returns subtracted.
  EXPECT_DOUBLE_EQ(gerais.CustoVendaTotal, 540);
  // 1411 / 540 × 100 − 100 ≈ 161,3 %.
  EXPECT_DOUBLE_EQ(gerais.MarkupVenda, 1411.0 / 540 * 100 - 100);
  // Discounts: 1001's 10, 1003/2's 10, 1009's 20, 2001's 9 over the list prices.
  EXPECT_DOUBLE_EQ(gerais.Desconto, 49);
  // The list prices are summed in floating point, so this is compared within a tolerance.
  EXPECT_NEAR(gerais.ValorTabela, 1450, 1e-9);
  // 49 / 1450 × 100 ≈ 3,379, so the expected 3,4 means the total's percentage comes rounded to one
  // decimal.
  EXPECT_DOUBLE_EQ(gerais.PercDesconto, 3.4);

  TFiltroMercadVendidas vazio = Periodo();
  // A one-day period two days before dia1 with no sales still yields the three total lines, all
  // zero.
  vazio.Fim = dia1.addDays(-2);
  vazio.Inicio = vazio.Fim;
  l = Linhas(vazio);
  ASSERT_EQ(l.size(), 3u);
  for (const auto& t : l) {
    EXPECT_EQ(t.Tipo, TTipoLinha::Total);
    EXPECT_EQ(t.Qtde, Currency());
    EXPECT_EQ(t.MarkupAtual, 0);
    EXPECT_EQ(t.PercDesconto, 0);
  }
}

// Loads the goods' SQL through the form session l and grants AceRT_MerVen2 = "S". TearDown clears
// that and the user's sellers before the base TearDown, so no test leaks rights into the next.
class FormularioMercadVendidas : public FormulariosVendas {
protected:
  void SetUp() override {
    FormulariosVendas::SetUp();
    // The statements are joined with ';' into one script for l.Sql.
    l.Sql(SqlMercadoriasClassificadas().join(';'));
    FormBib->AceRT_MerVen2 = QStringLiteral("S");
  }
  void TearDown() override {
    FormBib->AceRT_MerVen2.clear();
    FormBib->VendedoresUsuario.clear();
    FormulariosVendas::TearDown();
  }
};

TEST_F(FormularioMercadVendidas, PaginaComTodasAsColunas) {
  // Descriptions in this page carry the brand. The parameter is set back to NAO at the end of the
  // test.
  l.Parametro(QStringLiteral("INSERE MARCA NA DESCR DA MERCAD EM RELAT"), QStringLiteral("SIM"));
  auto* f = Abre<TFormMercadVendidas>();
  // The form's defaults on opening: branch 1, and the first and partial-description boxes checked.
  EXPECT_EQ(f->EditFilial->Text(), "1");
  EXPECT_TRUE(f->CheckBox1->Checked());
  EXPECT_TRUE(f->CheckBoxParteDescr->Checked());
  Redigita(f->EditDatIni, periodoIni);
  Redigita(f->EditFilial, "");
  // Typing group 1 fills the group combo with its name.
  Redigita(f->EditGrEstPesq, "1");
  EXPECT_EQ(f->ComboGrEstPesq->Text(), "DIVERSOS");
  for (TCheckBox* c : {f->CheckBox5, f->CheckBox3, f->CheckBox4, f->CheckBox6, f->CheckBox7, f->CheckBox8, f->CheckBox10})
    Clica(c);
  Clica(f->BitBtn1);
  EXPECT_TRUE(IgualEsperada("MercadoriasVendidas", "MercadoriasVendidas.htm"));
  l.Parametro(QStringLiteral("INSERE MARCA NA DESCR DA MERCAD EM RELAT"), QStringLiteral("NAO"));
}

TEST_F(FormularioMercadVendidas, SoQuantidadesComResumoDeDescontos) {
  auto* f = Abre<TFormMercadVendidas>();
  Redigita(f->EditDatIni, periodoIni);
  Redigita(f->EditFilial, "2");
  Clica(f->CheckBox3);
  // Checking CheckBox9 forces CheckBox3 on and locks it, and CheckBox10 leaves it locked.
  Clica(f->CheckBox9);
  EXPECT_FALSE(f->CheckBox3->Enabled());
  EXPECT_TRUE(f->CheckBox3->Checked());
  Clica(f->CheckBox10);
  EXPECT_FALSE(f->CheckBox3->Enabled());
  Clica(f->BitBtn1);
  EXPECT_TRUE(IgualEsperada("MercadoriasVendidas", "MercadoriasVendidas-Quantidades.htm"));
}

TEST_F(FormularioMercadVendidas, DireitosDoUsuario) {
  // Without the right, the form must lock the dates, the seller and the branch.
  FormBib->AceRT_MerVen2 = QStringLiteral("N");
  FormBib->VendedoresUsuario = QStringLiteral("EXT");
  FormBib->FilialUsuario = QStringLiteral("1");
  auto* f = Abre<TFormMercadVendidas>();
  EXPECT_FALSE(f->EditDatIni->Enabled());
  EXPECT_FALSE(f->EditDatFim->Enabled());
  EXPECT_FALSE(f->EditVendedPesq2->Enabled());
  EXPECT_FALSE(f->ComboVendedPesq2->Enabled());
  EXPECT_FALSE(f->EditFilial->Enabled());  // the report frame's branch rule: the user's branch alone
  EXPECT_EQ(f->EditFilial->Text(), FormBib->Filial);
  // The start date is locked at the system date, periodoFim.
  EXPECT_EQ(f->EditDatIni->Text(), periodoFim);
  // The filter carries the user's seller list instead of a single seller.
  const TFiltroMercadVendidas filtro = f->Filtro();
  EXPECT_EQ(filtro.VendedoresUsuario, "EXT");
  EXPECT_TRUE(filtro.Vendedor.isEmpty());
}

TEST_F(FormularioMercadVendidas, CodigoQueNaoEhNumeroEhRecusado) {
  auto* f = Abre<TFormMercadVendidas>();
  // The letter O, not a zero, makes the client code non-numeric.
  Redigita(f->EditCodCliPesq, "2O");
  // The answer is queued before the click so the error box that appears is dismissed.
  dialogos.Answer(IDOK);
  Clica(f->BitBtn1);
  ASSERT_FALSE(dialogos.Boxes().empty());
  EXPECT_EQ(dialogos.Boxes().back().text, QStringLiteral("Cód.Cliente inválido(a): 2O."));
  // The rejected code stops the report before any page is written.
  EXPECT_FALSE(QFile::exists(Pagina("MercadoriasVendidas")));
}

}  // namespace
