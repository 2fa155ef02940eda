// Commissions: the item base (factor, vouchers, returns), the fixed-point
// arithmetic, the ranking, the control breaks of the detailed report, the
// group percentages, the fiscal-coupon mode and the pages.
#include "fixture_vendas.h"
#include "formularios_vendas.h"
#include "jvcl/JvBaseEdits.h"
#include "jvcl/JvDBSearchEdit.h"
#include "jvcl/JvToolEdit.h"
#include "jvcl/JvValidateEdit.h"
#include "sales_reports/UnitComissoes.h"
#include "sales_reports/UnitComissoesGrupo.h"
#include "shell/UnitBib.h"
#include "vcl/Buttons.h"
#include "vcl/StdCtrls.h"
#include "Interacao.h"
#include <QMouseEvent>

using namespace vendas;

namespace {

// Dez takes the raw fixed-point value, which has four decimals: Dez(333333) is 33,3333 and
// Dez(3333) is 0,3333.
Currency Dez(qint64 decimosDeMilesimo) { return Currency::FromRaw(decimosDeMilesimo); }

// Each test here starts from the sales fixture plus classified goods and sales paid with vouchers,
// and reads commission lines straight from ConsultaComissoes without a form.
class Comissoes : public FixtureVendas {
protected:
  void SetUp() override {
    FixtureVendas::SetUp();
    // The statements run after the base SetUp, in list order, goods first and then the sales.
    for (const QString& q : SqlMercadoriasClassificadas() + SqlVendasComVales()) Executa(q);
  }
  // Every line the callback receives is kept in delivery order, so tests can check data, subtotal
  // and total lines together.
  std::vector<TLinhaComissao> Linhas(const TFiltroComissoes& f) {
    std::vector<TLinhaComissao> r;
    ConsultaComissoes(Banco(), f, [&](const TLinhaComissao& l) { r.push_back(l); });
    return r;
  }
  // By default the period runs from dia1 to dia2 at 3 % cash and 2 % term; the other filter fields
  // keep their defaults.
  TFiltroComissoes Filtro(TModoComissoes modo, int vista = 3, int prazo = 2) const {
    TFiltroComissoes f;
    f.Modo = modo;
    f.Inicio = dia1;
    f.Fim = dia2;
    f.PercVista = Currency(vista);
    f.PercPrazo = Currency(prazo);
    return f;
  }
};

TEST_F(Comissoes, AritmeticaEmPontoFixo) {
  // A percentage with four decimals, each step truncated: 33,3333 at 1 % is 0,3333.
  EXPECT_EQ(ComissaoDe(Dez(333333), {}, Currency(1), {}), Dez(3333));
  // 86,9993 at 3 % is 2,609979, cut to 2,6099; 300 at 2 % is 6; the two parts add up to 8,6099.
  EXPECT_EQ(ComissaoDe(Dez(869993), Currency(300), Currency(3), Currency(2)), Dez(26099) + Currency(6));
  // A returned item gives a negative commission: -50 at 2,5 % is -1,25.
  EXPECT_EQ(ComissaoDe(Currency(-50), {}, Dez(25000), {}), Dez(-12500));
}

// One line per item: the base of each kind of sale and its commission at 3 % cash, 2 % term.
TEST_F(Comissoes, BaseEComissaoDeCadaItem) {
  std::map<QString, TLinhaComissao> itens;
  // Only data lines go into the map, keyed by seller, date and time; subtotals and totals are
  // skipped.
  for (const auto& l : Linhas(Filtro(TModoComissoes::Detalhado)))
    if (l.Tipo == TTipoLinha::Dados) itens[l.Vendedor + " " + l.Data + " " + l.Hora] = l;
  const struct {
    const char* caso;
    const char* item;
    Currency vista, prazo, comissao;
  } casos[] = {
      {"à vista com desconto", "ANA 04/03/24 07:59:00", Currency(90), {}, Dez(27000)},
      {"a prazo", "ANA 04/03/24 09:10:00", {}, Currency(150), Currency(3)},
      {"devolução", "BIA 04/03/24 12:00:00", Currency(-50), {}, Dez(-15000)},
      {"fator nulo", "BIA 04/03/24 15:00:00", Currency(180), {}, Dez(54000)},
      {"vale-troca recebido", "ANA 05/03/24 13:00:00", Dez(869993), {}, Dez(26099)},
      {"troca que gerou vale", "BIA 05/03/24 14:00:00", {}, {}, {}},
      {"acréscimo na outra filial", "BIA 05/03/24 10:00:00", Currency(55), {}, Dez(16500)},
  };
  for (const auto& c : casos) {
    // The assert comes first because itens[...] on a missing key would insert an empty line and
    // the checks below would compare against it.
    ASSERT_TRUE(itens.count(c.item)) << c.caso;
    const TLinhaComissao& l = itens[c.item];
    EXPECT_EQ(l.Vista, c.vista) << c.caso;
    EXPECT_EQ(l.Prazo, c.prazo) << c.caso;
    EXPECT_EQ(l.Comissao, c.comissao) << c.caso;
  }
  EXPECT_EQ(itens["ANA 04/03/24 07:59:00"].NomeCli, "Ao Consumidor");
  EXPECT_EQ(itens["ANA 04/03/24 07:59:00"].Caixa, "1");
}

TEST_F(Comissoes, ResumoOrdenadoPelaComissao) {
  auto l = Linhas(Filtro(TModoComissoes::Resumo));
  QStringList r;
  for (const auto& x : l) r << x.Vendedor + "=" + CurrToStr(x.Vista) + "/" + CurrToStr(x.Prazo) + "/" + CurrToStr(x.Comissao);
  // The order is by commission, highest first (19,15 > 13,7399 > 1,8 > 0,45), with the total last:
  // 185 + 257,9993 + 60 + 15 = 517,9993.
  EXPECT_EQ(r, (QStringList{"BIA=185/680/19,15", "ANA=257,9993/300/13,7399", "EXT=60/0/1,8", "=15/0/0,45",
                            "=517,9993/980/35,1399"}));
  EXPECT_EQ(l[0].Apelido, "Bia");
  EXPECT_EQ(l.back().Tipo, TTipoLinha::Total);
  // Every commission 0: the database's order stays.
  r.clear();
  // With every commission at zero, nothing is reordered; the last empty name is the total line.
  for (const auto& x : Linhas(Filtro(TModoComissoes::Resumo, 0, 0))) r << x.Vendedor;
  EXPECT_EQ(r, (QStringList{"", "ANA", "BIA", "EXT", ""}));
  // Cash only: a seller whose returns exceed his sales comes last.
  auto f = Filtro(TModoComissoes::Resumo, 10, 0);
  f.Inicio = f.Fim = dia1;
  f.Filial = 1;
  // With this change, sale 1006 makes BIA's cash base negative: at 10 % she gets -32, and the
  // total is 9 + 1,5 - 32 = -21,5.
  Executa("update mercvend set pretot = -500 where nrseq = 1006");
  r.clear();
  for (const auto& x : Linhas(f)) r << x.Vendedor + "=" + CurrToStr(x.Comissao);
  EXPECT_EQ(r, (QStringList{"ANA=9", "=1,5", "BIA=-32", "=-21,5"}));
}

TEST_F(Comissoes, FiltrosDasVendasQueContam) {
  // The last line is the total line, so soma reads the grand total of the filtered sales.
  auto soma = [this](const TFiltroComissoes& f) { return Linhas(f).back().Total; };
  auto f = Filtro(TModoComissoes::Resumo);
  EXPECT_EQ(soma(f), Dez(14979993));
  f.Filial = 2;
  EXPECT_EQ(soma(f), Currency(136));  // 2001's 81 and 2002's 55
  f = Filtro(TModoComissoes::Resumo);
  f.Vendedor = "EXT";
  EXPECT_EQ(soma(f), Currency(60));
  f = Filtro(TModoComissoes::Resumo);
  f.VendedoresUsuario = "EXT,BIA";
  EXPECT_EQ(soma(f), Currency(925));
  // Fiscal coupons only: 1004 (80, no coupon) drops out.
  f = Filtro(TModoComissoes::Resumo);
  f.SomenteCupomFiscal = true;
  EXPECT_EQ(soma(f), Dez(14179993));
  // Sales to a customer who is an employee, when the company says so.
  Executa("update clientes set funcionario = 'S' where codigo = 20");
  f = Filtro(TModoComissoes::Resumo);
  EXPECT_EQ(soma(f), Dez(14979993));
  f.ExcluiFuncionarios = true;
  // Excluding customer 20's items takes away 895, leaving 1497,9993 - 895 = 602,9993.
  EXPECT_EQ(soma(f), Dez(14979993) - Currency(160 + 220 + 80 - 50 + 60 + 70 + 300 + 55));
  f = Filtro(TModoComissoes::Resumo);
  f.Inicio = QDate();
  // An empty start date matches no sale, so only the total line comes back.
  EXPECT_EQ(Linhas(f).size(), 1u);
}

TEST_F(Comissoes, QuebrasPorDiaMesEVendedor) {
  auto f = Filtro(TModoComissoes::Detalhado);
  f.Inicio = QDate(2024, 2, 1);
  f.Vendedor = "ANA";
  QStringList quebras;
  TLinhaComissao vendedor;
  Currency somaItens;
  // A single pass gathers each break as level:period, ANA's level-0 subtotal and the sum of the
  // item commissions.
  for (const auto& l : Linhas(f)) {
    if (l.Tipo == TTipoLinha::Subtotal) quebras << QString::number(l.Nivel) + ":" + l.Periodo;
    if (l.Tipo == TTipoLinha::Subtotal && l.Nivel == 0) vendedor = l;
    if (l.Tipo == TTipoLinha::Dados) somaItens += l.Comissao;
  }
  // 1015 (03/03) comes by its number between two sales of 05/03: that day gets a second line.
  EXPECT_EQ(quebras, (QStringList{"2:28/02/24", "1:02/2024", "2:04/03/24", "2:05/03/24", "2:03/03/24", "2:05/03/24",
                                  "1:03/2024", "0:"}));
  EXPECT_EQ(vendedor.Vendedor, "ANA");
  EXPECT_EQ(vendedor.Vista, Dez(7979993));
  EXPECT_EQ(vendedor.Prazo, Currency(300));
  EXPECT_EQ(vendedor.Comissao, somaItens);  // each item's commission truncated on its own
  // 797,9993 at 3 % is 23,939979, and 300 at 2 % is 6; the sum, cut to four decimals, is 29,9399.
  EXPECT_EQ(vendedor.Comissao, Dez(299399));
}

TEST_F(Comissoes, PercentualDoGrupoComSuasCasasDecimais) {
  QStringList r;
  for (const auto& x : Linhas(Filtro(TModoComissoes::Grupo)))
    r << x.Vendedor + "=" + CurrToStr(x.Total) + "/" + CurrToStr(x.Comissao);
  // CAMISA's group at 0,75 %, CALÇA's at 2,50 % on cash and term alike.
  EXPECT_EQ(r, (QStringList{"BIA=865/16,2875", "ANA=557,9993/5,585", "EXT=60/0,45", "=15/0,1125", "=1497,9993/22,435"}));
  // A group without a percentage counts nowhere.
  Executa("update grest set percom = 0 where codigo = 1");
  r.clear();
  for (const auto& x : Linhas(Filtro(TModoComissoes::Grupo))) r << x.Vendedor + "=" + CurrToStr(x.Total);
  EXPECT_EQ(r, (QStringList{"BIA=560", "ANA=80", "=640"}));
}

// The form fixture loads the same data through l.Sql as one ';'-joined script and sets the
// company's default percentages.
class FormularioComissoes : public FormulariosVendas {
protected:
  void SetUp() override {
    FormulariosVendas::SetUp();
    l.Sql((SqlMercadoriasClassificadas() + SqlVendasComVales()).join(';'));
    // The form takes its default percentages from FormBib: EditPerc1 opens at 3.
    FormBib->Percom = 3;
    FormBib->Percom2 = 2;
  }
  void TearDown() override {
    // FormBib outlives each test, so the percentages are reset before the base TearDown, leaving
    // later tests at zero.
    FormBib->Percom = FormBib->Percom2 = 0;
    FormulariosVendas::TearDown();
  }
};

TEST_F(FormularioComissoes, ResumoEModoCupomFiscal) {
  auto* f = Abre<TFormComissoes>();
  EXPECT_EQ(f->EditPerc1->Value(), 3);
  Redigita(f->EditDatIni, periodoIni);
  Redigita(f->EditFilial, "");
  Clica(f->CheckBox3);
  Clica(f->BitBtn1);
  EXPECT_FALSE(f->SomenteCupomFiscal);
  EXPECT_TRUE(IgualEsperada("Comissoes", "Comissoes.htm"));
  // A click with Ctrl held turns on the fiscal-coupon mode, and Label2 turns red to show it.
  Clica(f->BitBtn1, QPoint(), Qt::ControlModifier);
  EXPECT_TRUE(f->SomenteCupomFiscal);
  EXPECT_EQ(f->Label2->Font()->Color(), clRed);
  EXPECT_TRUE(IgualEsperada("Comissoes", "Comissoes-CupomFiscal.htm"));
  // The keyboard never reuses the mouse's mode.
  f->BitBtn1->SetFocus();
  PressKey(VK_SPACE);
  LiberaFormularios();
  EXPECT_FALSE(f->SomenteCupomFiscal);
  EXPECT_EQ(f->Label2->Font()->Color(), clBlack);
  EXPECT_TRUE(IgualEsperada("Comissoes", "Comissoes.htm"));
}

TEST_F(FormularioComissoes, Detalhado) {
  auto* f = Abre<TFormComissoes>();
  Redigita(f->EditDatIni, "01/02/24");
  // ClicaBotao is used on each box; CheckBox2 and CheckBox5 must end up checked, and the test
  // checks this.
  for (TCheckBox* c : {f->CheckBox1, f->CheckBox2, f->CheckBox5}) ClicaBotao(c);
  Redigita(f->EditVendedPesq2, "ANA");
  EXPECT_TRUE(f->CheckBox2->Checked());
  EXPECT_TRUE(f->CheckBox5->Checked());
  EXPECT_EQ(f->EditVendedPesq2->Text(), "ANA");
  Clica(f->BitBtn1);
  EXPECT_TRUE(IgualEsperada("Comissoes", "Comissoes-Detalhado.htm"));
}

TEST_F(FormularioComissoes, PorGrupo) {
  // With the user tied to branch 1, the form opens with the branch field disabled.
  FormBib->FilialUsuario = "1";
  auto* f = Abre<TFormComissoesGrupo>();
  EXPECT_FALSE(f->EditFilial->Enabled());
  Redigita(f->EditDatIni, periodoIni);
  Clica(f->BitBtn1);
  EXPECT_TRUE(IgualEsperada("ComissoesGrupo", "ComissoesGrupo.htm"));
}

}  // namespace
