// The chart forms as the user drives them: opened from the menu, dates typed,
// "Preparar Gráfico" clicked; the report pages (compared with the expected
// files), the picture saved and read back, the chart hidden as soon as a
// choice or filter is entered, and the branch outside the company group.
#include "ApagaFormularios.h"
#include "login_fixture.h"
#include "PaginaEsperada.h"
#include "ScriptedDialogs.h"
#include "fixture_graficos.h"
#include "jvcl/JvDBSearchComboBox.h"
#include "jvcl/JvDBSearchEdit.h"
#include "jvcl/JvToolEdit.h"
#include "jvcl/JvValidateEdit.h"
#include "sales_reports/UnitGraficoMovimEstoque.h"
#include "sales_reports/UnitGraficoValorEstoque.h"
#include "sales_reports/UnitGraficoVendas1.h"
#include "sales_reports/UnitGraficoVendas2.h"
#include "sales_reports/UnitGraficoVendas3.h"
#include "sales_reports/UnitGraficoVendas4.h"
#include "sales_reports/UnitGraficoVendasHora.h"
#include "vcl/StdCtrls.h"
#include "Interacao.h"
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QSet>

namespace {

// Each test starts from the chart month of `graficos` written and committed, and ends with the
// company group cleared and every chart form deleted.
class FormulariosGraficos : public ::testing::Test {
protected:
  void SetUp() override {
    {
      // The rows are committed rather than left in the session's transaction, so the forms, which
      // query through the program's own connection, can see them.
      SqlTeste s(l.a.Banco().Connect());
      graficos::PreencheGraficos(s);
      s.Transacao()->Commit();
    }
    // Parameters are reloaded only after the data is written.
    l.RecarregaParametros();
    FormBib->ComandoVisualHtml = QStringLiteral("B");
    // Pins the program's date to 05/03/24, a day inside the fixture month.
    FormBib->DataSistema = QStringLiteral("05/03/24");
  }
  // `Empresa` and `FiliaisEmpresa` are reset here because `FilialForaDoGrupoDeEmpresasERecusada`
  // sets them; without this the branch restriction would carry into later tests.
  void TearDown() override {
    FormBib->Empresa = 0;
    FormBib->FiliaisEmpresa.clear();
    LiberaFormularios();
    ApagaFormularios([](TForm* f) { return dynamic_cast<TFormGrafico*>(f) != nullptr; });
  }

  template <class F>
  F* Abre() {
    // `Application` owns the form, and `ApagaFormularios` in `TearDown` removes it.
    F* f = NewForm<F>(Application);
    ShowAndActivate(f);
    return f;
  }
  void Periodo(TFormGrafico* f, const QString& ini, const QString& fim) {
    Redigita(f->EditDatIni, ini);
    Redigita(f->EditDatFim, fim);
  }
  // Clicking the prepare button may leave forms waiting to be freed, so they are released before
  // the test goes on.
  void Prepara(TFormGrafico* f) {
    Clica(f->BitBtnPrepararGrafico);
    LiberaFormularios();
  }
  void ComparaRelatorio(TFormGrafico* f, const QString& nome, const QString& esperado) {
    // The report button shows only while a chart is shown, so without a chart the report
    // comparison would be meaningless and the test stops here.
    ASSERT_TRUE(f->GraficoMostrado()) << esperado.toStdString();
    Clica(f->BitBtnGerarRelat);
    EXPECT_TRUE(PaginaIgualEsperada(l.ProgramDir() + QStringLiteral("/html/") + nome + QStringLiteral(".htm"),
                                    QStringLiteral("tests/sales_reports/esperado/") + esperado));
  }
  QString Bitmap() const { return l.ProgramDir() + QStringLiteral("/html/Grafico.bmp"); }

  AmbienteLogin l;
  ScriptedDialogs dialogos;
};

TEST_F(FormulariosGraficos, AbremPeloMenuSemGrafico) {
  l.CriaJanela();
  // Pairs of a menu item name and the class of the form it must open.
  const char* entradas[][2] = {{"GraficoVendas1", "TFormGraficoVendas1"},
                               {"Vendas21", "TFormGraficoVendas2"},
                               {"GraficoVendasMes", "TFormGraficoVendas4"},
                               {"VendasporHora1", "TFormGraficoVendasHora"},
                               {"Vendas23", "TFormGraficoVendas3"},
                               {"ValordoEstoque1", "TFormGraficoValorEstoque"},
                               {"MovimentodeEstoque1", "TFormGraficoMovimEstoque"}};
  for (const auto& e : entradas) {
    EscolheNoMenu(l.Item(QLatin1String(e[0])));
    TFormGrafico* f = nullptr;
    // The form is found by class name among all open forms; if several match, the last one wins.
    for (int i = 0; i < Screen->FormCount(); ++i)
      if (Screen->Forms(i)->ClassName() == QLatin1String(e[1])) f = dynamic_cast<TFormGrafico*>(Screen->Forms(i));
    ASSERT_NE(f, nullptr) << e[1];
    EXPECT_FALSE(f->DBChart1->Visible()) << e[1];
    EXPECT_FALSE(f->BitBtnSalvarGrafico->Visible());
    EXPECT_FALSE(f->BitBtnGerarRelat->Visible());
    // Some chart forms have no `EditFilial`, so a null edit also passes.
    EXPECT_TRUE(f->EditFilial == nullptr || f->EditFilial->Text().isEmpty()) << "the branch starts empty";
  }
}

TEST_F(FormulariosGraficos, RelatoriosDosGraficosDeVendas) {
  auto* v1 = Abre<TFormGraficoVendas1>();
  Periodo(v1, QStringLiteral("010324"), QStringLiteral("310324"));
  // Item 3 splits by seller. The title total 410 is BIA 330 + ANA 180 + 0 - CAIO 100, while BIA's
  // 64,71 % is 330 / 510, so the negative slice stays out of the percentages.
  EscolheNaLista(v1->ComboBox2, 3);  // by seller: a slice below zero
  EscolheNaLista(v1->ComboBox1, 1);
  Prepara(v1);
  EXPECT_EQ(v1->LinhasTitulo(), (QStringList{"Total das Vendas por Vendedor", "Valor Total: R$ 410,00"}));
  EXPECT_EQ(static_cast<TPieSeries*>(v1->Series1)->TextoLegenda(0), QStringLiteral("64,71 % BIA"));
  ComparaRelatorio(v1, QStringLiteral("VendasPorVendedor"), QStringLiteral("Grafico-VendasPorVendedor.htm"));

  auto* v3 = Abre<TFormGraficoVendas3>();
  Periodo(v3, QStringLiteral("010324"), QStringLiteral("310324"));
  Prepara(v3);
  // Largest first, each by the payment form's name.
  EXPECT_EQ(v3->Series1->Point(0).Label, QStringLiteral("Dinheiro"));
  EXPECT_EQ(v3->Series1->Point(1).Label, QStringLiteral("Cartão de Crédito"));
  ComparaRelatorio(v3, QStringLiteral("FormasPagamento"), QStringLiteral("Grafico-FormasPagamento.htm"));

  // The three time charts all write the page `VendasPorDia`, so each is compared right after its
  // own prepare. The month chart runs to 30/04 to take in sale 507.
  const struct {
    TFormGraficoVendasTempo* f;
    const char* fim;
    const char* esperado;
  } tempos[] = {{Abre<TFormGraficoVendas2>(), "310324", "Grafico-VendasPorDia.htm"},
                {Abre<TFormGraficoVendas4>(), "300424", "Grafico-VendasPorMes.htm"},
                {Abre<TFormGraficoVendasHora>(), "310324", "Grafico-VendasPorHora.htm"}};
  for (const auto& t : tempos) {
    // Opening the later forms activated them, so each form is brought back to the front before it
    // is typed into.
    ShowAndActivate(t.f);
    Periodo(t.f, QStringLiteral("010324"), QLatin1String(t.fim));
    Prepara(t.f);
    ComparaRelatorio(t.f, QStringLiteral("VendasPorDia"), QLatin1String(t.esperado));
  }
}

TEST_F(FormulariosGraficos, RelatoriosDoEstoqueEDasCompras) {
  auto* e = Abre<TFormGraficoValorEstoque>();
  // Item 1 of `ComboBox3` and `CheckBox1` choose cost at a reference date. At the end of 05/03 the
  // branches give 80 + 60 - 40 = 100.
  EscolheNaLista(e->ComboBox3, 1);
  Clica(e->CheckBox1);
  EXPECT_TRUE(e->EditDatRef->Enabled());
  Redigita(e->EditDatRef, QStringLiteral("050324"));
  Prepara(e);
  EXPECT_EQ(e->LinhasTitulo(),
            (QStringList{"Valor do Estoque por Loja", "pelo Preço de Custo", "Valor Total: R$ 100,00"}));
  ComparaRelatorio(e, QStringLiteral("EstoquePorLoja"), QStringLiteral("Grafico-EstoquePorLoja.htm"));

  auto* c = Abre<TFormGraficoMovimEstoque>();
  Periodo(c, QStringLiteral("010324"), QStringLiteral("310324"));
  // By supplier for branch 1 only: FORN A (50) 400 + FORN A (52) 80 = 480. The type 12 movement
  // and branch 2's receipts are left out.
  EscolheNaLista(c->ComboBox2, 3);
  Redigita(c->EditLoja, QStringLiteral("1"));
  Prepara(c);
  EXPECT_EQ(c->LinhasTitulo(), (QStringList{"Totalização de Compras por Fornecedor", "Valor Total: R$ 480,00"}));
  ComparaRelatorio(c, QStringLiteral("ComprasPorFornecedor"), QStringLiteral("Grafico-ComprasPorFornecedor.htm"));
}

// Entering any choice or filter after a prepare hides the chart and its two
// buttons, so the picture and the report never outlive the choices made.
TEST_F(FormulariosGraficos, EntrarEmQualquerEscolhaOcultaOGrafico) {
  // Every showing, enabled, focusable control that is neither a button nor the chart gets its own
  // prepare-then-click round, and each form must offer at least four such entries.
  const std::vector<TFormGrafico*> forms = {Abre<TFormGraficoVendas1>(), Abre<TFormGraficoVendas3>(),
                                            Abre<TFormGraficoVendasHora>(), Abre<TFormGraficoValorEstoque>(),
                                            Abre<TFormGraficoMovimEstoque>()};
  for (TFormGrafico* f : forms) {
    ShowAndActivate(f);
    int entradas = 0;
    for (int i = 0; i < f->ComponentCount(); ++i) {
      auto* c = dynamic_cast<TWinControl*>(f->Components(i));
      if (!c || dynamic_cast<TButton*>(c) || c == f->DBChart1 || !c->Showing() || !c->Enabled() ||
          c->Widget()->focusPolicy() == Qt::NoFocus)
        continue;
      // Focus is moved off the control first, so that clicking it afterwards counts as entering
      // it.
      f->BitBtnPrepararGrafico->SetFocus();
      Prepara(f);
      ASSERT_TRUE(f->GraficoMostrado()) << f->ClassName().toStdString();
      Clica(c->Widget());
      EXPECT_FALSE(f->DBChart1->Visible()) << f->ClassName().toStdString() << " " << c->Name.toStdString();
      EXPECT_FALSE(f->BitBtnGerarRelat->Visible());
      ++entradas;
    }
    EXPECT_GE(entradas, 4) << f->ClassName().toStdString();
  }
}

// The filter a grouping makes pointless goes with its label: "Loja:" never
// stands alone while the chart is split by branch.
TEST_F(FormulariosGraficos, RotuloSomeComOFiltroQueOAgrupamentoOculta) {
  // Finds a label by its exact text, or returns null.
  auto rotulo = [](TFormGrafico* f, const QString& texto) -> TLabel* {
    for (TLabel* l : f->findChildren<TLabel*>())
      if (l->Text() == texto) return l;
    return nullptr;
  };
  auto* v1 = Abre<TFormGraficoVendas1>();
  auto* ve = Abre<TFormGraficoValorEstoque>();
  auto* me = Abre<TFormGraficoMovimEstoque>();
  const struct {
    TFormGrafico* f;
    TComboBox* agrupamento;  // item 0: by branch
    TWinControl* loja;
  } casos[] = {{v1, v1->ComboBox2, v1->EditLoja}, {ve, ve->ComboBox2, ve->EditLoja}, {me, me->ComboBox2, me->EditLoja}};
  // Each form starts split by branch, item 0 of its grouping combo. Choosing item 1 shows both the
  // edit and its label, and going back to item 0 hides the label again.
  for (const auto& [f, combo, edit] : casos) {
    ShowAndActivate(f);
    const std::string nome = f->ClassName().toStdString();
    TLabel* loja = rotulo(f, QStringLiteral("Loja:"));
    ASSERT_TRUE(loja) << nome;
    EXPECT_FALSE(edit->Visible()) << nome << ": split by branch";
    EXPECT_FALSE(loja->isVisible()) << nome;
    EscolheNaLista(combo, 1);
    EXPECT_TRUE(edit->Visible()) << nome;
    EXPECT_TRUE(loja->isVisible()) << nome;
    EscolheNaLista(combo, 0);
    EXPECT_FALSE(loja->isVisible()) << nome;
  }
}

TEST_F(FormulariosGraficos, FilialForaDoGrupoDeEmpresasERecusada) {
  // Company 1 owns branches 1 and 3, so branch 2 lies outside the group.
  FormBib->Empresa = 1;
  FormBib->FiliaisEmpresa = QStringLiteral("1,3");
  auto* v1 = Abre<TFormGraficoVendas1>();
  EscolheNaLista(v1->ComboBox2, 1);  // by group, so the branch edit shows
  auto* c = Abre<TFormGraficoMovimEstoque>();
  EscolheNaLista(c->ComboBox2, 1);
  // Item 1 is chosen on `v1` and `c` first, so that their branch edit is showing.
  const std::vector<TFormGrafico*> forms = {v1, Abre<TFormGraficoVendas3>(), Abre<TFormGraficoVendas2>(), c};
  for (TFormGrafico* f : forms) {
    ShowAndActivate(f);
    Periodo(f, QStringLiteral("010324"), QStringLiteral("310324"));
    Redigita(f->EditFilial, QStringLiteral("2"));
    dialogos.Answer(QStringLiteral("Usuário sem acesso a esta filial!"), IDOK);
    Prepara(f);
    // The low byte of the box flags holds the button and icon bits; 48 is `MB_ICONWARNING`.
    EXPECT_EQ(dialogos.Boxes().back().flags & 0xFF, 48);
    EXPECT_FALSE(f->GraficoMostrado()) << f->ClassName().toStdString();
    // After the refusal, focus goes back to the branch edit, so the user can correct it there.
    EXPECT_TRUE(f->EditFilial->Focused());
    // A branch of the group is taken; an empty one means the group's branches.
    Redigita(f->EditFilial, QStringLiteral("1"));
    Prepara(f);
    EXPECT_TRUE(f->GraficoMostrado()) << f->ClassName().toStdString();
  }
  auto* d = static_cast<TFormGraficoVendas2*>(forms[2]);
  Redigita(d->EditLoja, QString());
  Prepara(d);
  // Branch 1's days give 04/03 180, 05/03 80 + 30 + 7 and 09/03 60, a total of 357. Sale 502 (90)
  // belongs to branch 2, and branch 3 sells nothing.
  EXPECT_DOUBLE_EQ(d->Total(), 180 + 80 + 30 + 7 + 60);  // branch 1 alone
}

TEST_F(FormulariosGraficos, SalvaAFiguraComoBitmap) {
  auto* v1 = Abre<TFormGraficoVendas1>();
  Periodo(v1, QStringLiteral("010324"), QStringLiteral("310324"));
  Prepara(v1);
  // The success box names the saved file, so the expected text is built from the same path.
  dialogos.Answer(QStringLiteral("Gráfico Salvo OK!\n\nArquivo: ") + Bitmap(), IDOK);
  Clica(v1->BitBtnSalvarGrafico);
  EXPECT_EQ(dialogos.Boxes().back().flags & 0xFF, 48);
  QImage img(Bitmap(), "BMP");
  ASSERT_FALSE(img.isNull());
  EXPECT_EQ(img.size(), v1->DBChart1->size());
  // The corner pixel is the white chart background.
  EXPECT_EQ(img.pixelColor(2, 2), QColor(Qt::white));
  QSet<QRgb> cores;
  // Sampling every third pixel is enough to find the colours of the first two slices.
  for (int y = 0; y < img.height(); y += 3)
    for (int x = 0; x < img.width(); x += 3) cores.insert(img.pixel(x, y));
  EXPECT_TRUE(cores.contains(v1->Series1->CorDoPonto(0).rgb()));
  EXPECT_TRUE(cores.contains(v1->Series1->CorDoPonto(1).rgb()));

  auto* hora = Abre<TFormGraficoVendasHora>();
  Periodo(hora, QStringLiteral("010324"), QStringLiteral("310324"));
  Prepara(hora);
  dialogos.Answer(QStringLiteral("Gráfico Salvo OK!\n\nArquivo: ") + Bitmap(), IDOK);
  Clica(hora->BitBtnSalvarGrafico);
  img = QImage(Bitmap(), "BMP");
  EXPECT_EQ(img.size(), hora->DBChart1->size());
  // The hour chart must leave more than 100 pure red pixels in the picture.
  int vermelhos = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) vermelhos += img.pixelColor(x, y) == QColor(Qt::red);
  EXPECT_GT(vermelhos, 100);

  // A picture that cannot be written is reported, with no success message.
  QFile::remove(Bitmap());
  // A directory now stands where the bitmap would go, so writing the file fails.
  QDir().mkpath(Bitmap());
  // The answer is given without text, since the failure message is checked afterwards only by its
  // start.
  dialogos.Answer(IDOK);
  Clica(hora->BitBtnSalvarGrafico);
  EXPECT_TRUE(dialogos.Boxes().back().text.startsWith(QStringLiteral("Não foi possível gravar o gráfico")))
      << dialogos.Boxes().back().text.toStdString();
}

}  // namespace
