// The turnover forms that show a grid first (by receipt period with and
// without markup, since the last receipt): the rows and calculated columns
// the grid shows, the total boxes, the printed page, and the refusals.
#include "ApagaFormularios.h"
#include "login_fixture.h"
#include "Interacao.h"
#include "PaginaEsperada.h"
#include "fixture_estoque.h"
#include "ibx/IBX.h"
#include "jvcl/JvDBSearchEdit.h"
#include "jvcl/JvToolEdit.h"
#include "jvcl/JvValidateEdit.h"
#include "stock_reports/UnitGiroEstoque.h"
#include "stock_reports/UnitGiroEstoque4.h"
#include "stock_reports/UnitGiroEstoque4b.h"
#include "vcl/Buttons.h"
#include "vcl/DBGrids.h"
#include "vcl/StdCtrls.h"
#include <QColor>

using namespace estoque;

namespace {

class ConsultasGiro : public ::testing::Test {
protected:
  void SetUp() override {
    {
      SqlTeste s(l.a.Banco().Connect());
      PreencheEstoque(s);
      s.Transacao()->Commit();
    }
    l.RecarregaParametros();
    // The system date 31/03/24 is what the days column counts from: a last receipt on 02/03/24
    // gives 31 − 2 = 29 days, one on 05/03/24 gives 26.
    FormBib->DataSistema = QStringLiteral("31/03/24");
  }
  void TearDown() override {
    LiberaFormularios();
    ApagaFormularios({QStringLiteral("TFormGiroEstoque"), QStringLiteral("TFormGiroEstoque4"),
                      QStringLiteral("TFormGiroEstoque4b")});
  }
  // Shows and activates the new form so that the typed text, key presses and button clicks of the
  // test reach it.
  template <class F>
  F* Abre() {
    F* f = NewForm<F>(Application);
    ShowAndActivate(f);
    return f;
  }
  // Reads the shown text of the visible columns only, so the expected values are formatted strings
  // such as "50,00" and "80,0", and columns indexed past a hidden one shift.
  static QStringList Linha(TDBGrid* g, int linha) {
    QStringList l;
    for (int c = 0; c < g->VisibleColumnCount(); ++c) l << g->CellText(linha, c);
    return l;
  }
  // All three forms print to the same GiroEstoque.htm, so each comparison reads the page written
  // by the click just before it.
  void Pagina(const QString& esperado) {
    EXPECT_TRUE(PaginaIgualEsperada(l.ProgramDir() + QStringLiteral("/html/GiroEstoque.htm"),
                                    QStringLiteral("tests/stock_reports/esperado/") + esperado));
  }

  AmbienteLogin l;
  ScriptedDialogs dialogos;
};

// Seven rows means every item is listed, the sock at zero stock included. Markup is taken on cost:
// 90 over 50 gives 80,0 and 50 over 20 gives 150,0. The receipts of 2001 show 6 here, with the
// reversal not deducted.
TEST_F(ConsultasGiro, ComMarkupLinhasCalculadasTotaisEEstoquePorFilial) {
  auto* f = Abre<TFormGiroEstoque4b>();
  EXPECT_EQ(f->EditLimiteDias->Text(), QStringLiteral("90"));
  EXPECT_EQ(f->EditDatIni->Text().trimmed(), QStringLiteral("/  /"));
  Redigita(f->EditDatIni, QStringLiteral("010324"));
  Redigita(f->EditDatFim, QStringLiteral("310324"));
  Redigita(f->EditLimiteDias, QStringLiteral("27"));
  dialogos.Answer(QStringLiteral("Atenção!\n\nTem certeza que deseja listar todas mercadorias?"), IDYES);
  ClicaBotao(f->BitBtn1);
  ASSERT_EQ(f->DBGrid1->RowCountShown(), 7);
  // Reference, description, colour, size, cost, price, markup, last receipt, days, stock, received.
  EXPECT_EQ(Linha(f->DBGrid1, 0), (QStringList{"CJ-02", "CALÇA <JEANS>", "PRETA", "G", "50,00", "90,00", "80,0",
                                               "02/03/24", "29", "4", "6"}));
  EXPECT_EQ(Linha(f->DBGrid1, 2), (QStringList{"CP-01", "CAMISA POLO", "AZUL", "P", "20,00", "50,00", "150,0",
                                               "05/03/24", "26", "19", "5"}));
  EXPECT_EQ(Linha(f->DBGrid1, 6)[8], QStringLiteral("0")) << "no last receipt: no days";
  // 6 + 5 + 2 received for 2001, 1001 and 1004 make 13. The stock column sums to 28: 19 + 4 + 3 −
  // 1 + 2 + 1 + 0.
  EXPECT_EQ(f->EditTotalReceb->Text(), QStringLiteral("13"));
  EXPECT_EQ(f->EditTotalQtde->Text(), QStringLiteral("28"));
  // (13 − 28) / 13 × 100 = −115.38, shown with one decimal.
  EXPECT_EQ(f->EditPercVendido->Text(), QStringLiteral("-115,4"));
  // Stock at price: the shirts, 23 × 50 = 1150, plus the trousers, 5 × 90 = 450. At cost, 23 × 20
  // + 5 × 50 = 710, and the receipts at cost are 7 × 20 + 6 × 50 = 440.
  EXPECT_EQ(f->EditTotalValor->Text(), QStringLiteral("1.600,00"));
  EXPECT_EQ(f->EditTotalEstoqueCusto->Text(), QStringLiteral("710,00"));
  EXPECT_EQ(f->EditValorCompras->Text(), QStringLiteral("440,00"));
  // This works out as (received − stock) × price summed: (7 − 23) × 50 = −800 for the shirts and
  // (6 − 5) × 90 = 90 for the trousers.
  EXPECT_EQ(f->EditValorVendas->Text(), QStringLiteral("-710,00"));
  // The stock per branch of the current item follows the grid.
  ASSERT_TRUE(f->IBQueryTrab2->Active());
  // The first grid row is 2001, whose branch 2 row comes only from the consignment row in qtest.
  EXPECT_EQ(f->DBGrid2->RowCountShown(), 2) << "2001 in branches 1 and 2 (consignment)";
  f->DBGrid1->SelectLine(2);
  EXPECT_EQ(f->DBGrid2->RowCountShown(), 2) << "1001 in branches 1 and 2";
  EXPECT_EQ(Linha(f->DBGrid2, 1)[1], QStringLiteral("2"));
  // Days above the limit typed are red: 29 is, 26 is not.
  const auto cor = [&](int linha) {
    return f->DBGrid1->model()->data(f->DBGrid1->model()->index(linha, 8), Qt::ForegroundRole);
  };
  EXPECT_EQ(cor(0).value<QColor>(), QColor(Qt::red));
  EXPECT_FALSE(cor(2).isValid());
  Redigita(f->EditLimiteDias, QString());
  PressKey(VK_BACK);
  // With the limit at 0, the 26 days of 1001 are also above it and get a colour.
  EXPECT_TRUE(cor(2).isValid()) << "an empty limit counts as 0";
  // The limit is set back to 27 before printing so the page matches the expected file.
  Redigita(f->EditLimiteDias, QStringLiteral("27"));

  ClicaBotao(f->BitBtnImprimir);
  Pagina(QStringLiteral("GiroEstoque4b.htm"));
}

// The percentage is (received − stock) / received × 100, rounded to two decimals: 3 and 1 give
// 66.67. Nothing received gives 0 instead of a division by zero, and stock above receipts gives a
// negative value.
TEST_F(ConsultasGiro, PercentualSupostamenteVendido) {
  const struct {
    int recebido, estoque;
    double percentual;
  } casos[] = {{200, 50, 75.0}, {0, 10, 0}, {10, 10, 0}, {3, 1, 66.67}, {10, 25, -150.0}};
  for (const auto& c : casos)
    EXPECT_DOUBLE_EQ(TFormGiroEstoque4b::PercentualVendido(Q(c.recebido), Q(c.estoque)), c.percentual)
        << c.recebido << " " << c.estoque;
}

// The options are only items in stock and description order. "CALÇA" sorts before "CAMISA", so row
// 0 is 2001, whose 6 received less the 1 reversed show as 5.
TEST_F(ConsultasGiro, PorPeriodoComEstornosSoEmEstoqueEOrdemDeDescricao) {
  auto* f = Abre<TFormGiroEstoque4>();
  Redigita(f->EditDatIni, QStringLiteral("010324"));
  Redigita(f->EditDatFim, QStringLiteral("310324"));
  f->CheckBox1->SetChecked(true);
  f->ComboBoxOrdem->SetItemIndex(1);
  dialogos.Answer(IDYES);
  ClicaBotao(f->BitBtn1);
  // The socks, at zero stock, are left out; the reversal lowers the trousers' receipts.
  ASSERT_EQ(f->DBGrid1->RowCountShown(), 6);
  EXPECT_EQ(Linha(f->DBGrid1, 0)[8], QStringLiteral("5"));
  EXPECT_EQ(f->EditTotalReceb->Text(), QStringLiteral("12"));
  // Receipts are valued at the item cost, not the receipt's unit value: 5 × 50 + 7 × 20 = 390. The
  // 22 paid for 1001 does not count.
  EXPECT_EQ(f->EditTotalValorReceb->Text(), QStringLiteral("390,00"));
  // The sock left out had zero stock, so the quantity and value totals equal those of the markup
  // form.
  EXPECT_EQ(f->EditTotalQtde->Text(), QStringLiteral("28"));
  EXPECT_EQ(f->EditTotalValor->Text(), QStringLiteral("1.600,00"));
  EXPECT_EQ(f->EditTotalValorCusto->Text(), QStringLiteral("710,00"));
  ClicaBotao(f->BitBtnImprimir);
  Pagina(QStringLiteral("GiroEstoque4.htm"));
}

// The form refuses to run without a brand or group. Brand 1 selects the shirt and the sock.
TEST_F(ConsultasGiro, DesdeOUltimoRecebimentoPorMercadoria) {
  auto* f = Abre<TFormGiroEstoque>();
  dialogos.Answer(QStringLiteral("Informe marca ou grupo!"), IDOK);
  ClicaBotao(f->BitBtn1);
  EXPECT_FALSE(f->IBQueryTrab->Active());
  Redigita(f->EditMarcaPesq, QStringLiteral("1"));
  ClicaBotao(f->BitBtn1);
  ASSERT_EQ(f->DBGrid1->RowCountShown(), 2);
  // Since 05/03/24: 5 + 2 received, 6 sold (one returned), the transfer nets out.
  const QStringList camisa = Linha(f->DBGrid1, 0);
  // Opening stock, received, sold, other movements and closing stock: 22 + 7 − 6 + 0 = 23, and 23
  // × 50 gives the 1.150,00 total.
  EXPECT_EQ(camisa.mid(0, 7), (QStringList{"1", "CP-01", "22", "7", "6", "0", "23"}));
  EXPECT_EQ(camisa.mid(7, 3), (QStringList{"20,00", "50,00", "05/03/24"}));
  // Goods never received: nothing counted, no days.
  const QStringList meia = Linha(f->DBGrid1, 1);
  EXPECT_EQ(meia[1], QStringLiteral("ME-03"));
  EXPECT_EQ(meia[2], QStringLiteral("0"));
  EXPECT_EQ(meia[10], QString());
  EXPECT_EQ(f->EditTotalQtde->Text(), QStringLiteral("23"));
  EXPECT_EQ(f->EditTotalValor->Text(), QStringLiteral("1.150,00"));
}

// Printing before any query is refused. Answering No to the list-everything confirmation leaves
// the query closed and writes no page.
TEST_F(ConsultasGiro, ImprimirAntesDeConsultarESemConfirmacao) {
  auto* f = Abre<TFormGiroEstoque4b>();
  dialogos.Answer(QStringLiteral("Faça a consulta antes de imprimir!"), IDOK);
  ClicaBotao(f->BitBtnImprimir);
  dialogos.Answer(IDNO);
  ClicaBotao(f->BitBtn1);
  EXPECT_FALSE(f->IBQueryTrab->Active());
  EXPECT_TRUE(l.Abertos().empty());
}

}  // namespace
