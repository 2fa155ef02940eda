// The inventory report at a past day: the stock it finds equals the
// movements up to that day, the items and values model 1 lists under its
// choices, the NCM totals of model 3, and the pages as the user asks them.
#include "ApagaFormularios.h"
#include "login_fixture.h"
#include "PaginaEsperada.h"
#include "SqlTeste.h"
#include "fixture_estoque.h"
#include "jvcl/JvToolEdit.h"
#include "jvcl/JvValidateEdit.h"
#include "shared/Consulta.h"
#include "stock_reports/UnitInventarioRetroativo.h"
#include "vcl/Buttons.h"
#include "vcl/ComCtrls.h"
#include "vcl/StdCtrls.h"

#include "jvcl/JvDBSearchEdit.h"
#include "Interacao.h"
#include <map>

using namespace estoque;

namespace {

// Adds the receipts and inventory data to the stock fixture; every query here is for branch 1.
class InventarioRetroativo : public TesteNoBancoComum<> {
protected:
  void SetUp() override {
    TesteNoBancoComum<>::SetUp();
    PreencheEstoque(*this);
    PreencheRecebimentos(*this);
    PreencheInventario(*this);
    f.Filial = 1;
  }
  std::vector<TLinhaInventario> Linhas() {
    std::vector<TLinhaInventario> v;
    ConsultaInventario(Banco(), f, [&](const TLinhaInventario& l) { v.push_back(l); });
    return v;
  }
  QList<int> Itens() {
    QList<int> r;
    for (const auto& l : Linhas())
      if (l.Tipo == TTipoLinha::Dados) r << l.CodIte;
    return r;
  }
  TLinhaInventario Total() { return Linhas().back(); }
  // What the movements of the branch add up to at the end of the day.
  std::map<int, Currency> SomaDosMovimentos(const QDate& dia) {
    TConsulta q(Banco(), QStringLiteral("select codite, sum(qtde) from movest where filial = 1 and data <= :D "
                                        "group by codite having sum(qtde) <> 0"));
    q.Param(QStringLiteral("D"), dia);
    std::map<int, Currency> m;
    for (q.Abre(); !q.Fim(); q.Proxima()) m[q.Inteiro(0)] = q.Dinheiro(1);
    return m;
  }
  TFiltroInventario f;
};

TEST_F(InventarioRetroativo, EstoqueNoFimDoDiaEhASomaDosMovimentosAteEle) {
  // Negatives must be listed, or items below zero would be missing from the report but present in
  // the sums.
  f.IncluiNegativos = true;
  // The days run from before the first movement, across month ends, to long after the last
  // movement.
  for (const QDate dia : {QDate(2023, 11, 30), QDate(2023, 12, 1), QDate(2023, 12, 10), QDate(2024, 1, 10),
                          QDate(2024, 3, 12), QDate(2024, 3, 31), QDate(2024, 6, 4), QDate(2030, 1, 1)}) {
    SCOPED_TRACE(dia.toString(Qt::ISODate).toStdString());
    f.Data = dia;
    std::map<int, Currency> achado;
    for (const auto& l : Linhas())
      if (l.Tipo == TTipoLinha::Dados && l.Estoque != Currency(0)) achado[l.CodIte] = l.Estoque;
    EXPECT_EQ(achado, SomaDosMovimentos(dia));
  }
  // The blank day must list as many rows as there are items with a nonzero sum on a day after
  // every movement, plus the total line.
  f.Data = QDate();  // blank day: the stock as it is now
  EXPECT_EQ(Linhas().size(), SomaDosMovimentos(QDate(2100, 1, 1)).size() + 1);
}

TEST_F(InventarioRetroativo, Modelo1PrecoOrdemEFiltros) {
  f.Data = QDate(2024, 3, 31);
  // The sock sold out (0) and the green shirt below zero are left out.
  EXPECT_EQ(Itens(), (QList<int>{CalcaPretaG, CamisaAzulM, CamisaAzulP, CamisaAzulU}));
  EXPECT_EQ(Total().Estoque, Currency(26));
  EXPECT_EQ(Total().Valor, Currency(610));  // 3 x 50 + (3 + 18 + 2) x 20
  const auto v = Linhas();
  // v[2] is the blue shirt in size P: 18 × 20,00 = 360,00.
  EXPECT_EQ(v[2].Estoque, Currency(18));
  EXPECT_EQ(v[2].Preco, Currency(20));
  EXPECT_EQ(v[2].Valor, Currency(360));
  EXPECT_EQ(v[2].CodNcm, QStringLiteral("61051000"));
  EXPECT_EQ(v[2].CodBar, QStringLiteral("7001001"));

  f.IncluiNegativos = true;
  EXPECT_EQ(Itens().size(), 6) << "the sock, sold out, is listed with 0";
  // With negatives on, the sock adds 0 and the green shirt adds -1 × 20,00, so 610 - 20 = 590 and
  // 26 - 1 = 25.
  EXPECT_EQ(Total().Valor, Currency(590)) << "the negative stock lowers the total";
  EXPECT_EQ(Total().Estoque, Currency(25));
  f.IncluiNegativos = false;

  f.Preco = TPrecoInventario::Venda;
  // At sale price: 3 trousers × 90,00 + 23 shirts × 50,00 = 270 + 1150 = 1420.
  EXPECT_EQ(Total().Valor, Currency(1420));
  f.Preco = TPrecoInventario::CustoMedio;  // the trousers have no average cost
  EXPECT_EQ(Itens(), (QList<int>{CamisaAzulM, CamisaAzulP, CamisaAzulU}));
  // Only the 23 shirts remain at average cost, with 483,00 in all.
  EXPECT_EQ(Total().Valor, Currency(483));
  f.Preco = TPrecoInventario::Custo;

  f.PorMarca = true;
  // By brand, brand 1's shirts now come before the trousers.
  EXPECT_EQ(Itens(), (QList<int>{CamisaAzulM, CamisaAzulP, CamisaAzulU, CalcaPretaG}));
  f.Grupo = 2;
  EXPECT_EQ(Itens(), (QList<int>{CalcaPretaG}));
  f.Grupo.reset();
  f.Marca = 1;
  // On 9 January only sizes M and P of brand 1 hold stock, 12 pieces in all.
  f.Data = QDate(2024, 1, 9);  // a movement after the day of a filtered-out brand changes nothing
  EXPECT_EQ(Itens(), (QList<int>{CamisaAzulM, CamisaAzulP}));
  EXPECT_EQ(Total().Estoque, Currency(12));
}

TEST_F(InventarioRetroativo, Modelo3TotaisPorNcmECusto) {
  // Model 3 groups rows by NCM and cost, adds a subtotal per NCM, and ends with a grand total.
  std::vector<TLinhaInventarioNcm> v;
  const auto consulta = [&](const QDate& dia) {
    v.clear();
    ConsultaInventarioNcm(Banco(), 1, dia, [&](const TLinhaInventarioNcm& l) { v.push_back(l); });
  };
  // 23 shirts × 20,00 = 460,00 and 3 trousers × 50,00 = 150,00 share one NCM, giving a subtotal of
  // 26 pieces and 610,00.
  consulta(QDate(2024, 3, 31));  // one NCM at two costs; the negative green shirt left out
  ASSERT_EQ(v.size(), 4u);
  EXPECT_EQ(v[0].CodNcm, QStringLiteral("61051000"));
  EXPECT_EQ(v[0].Preco, Currency(20));
  EXPECT_EQ(v[0].Estoque, Currency(23));
  EXPECT_EQ(v[0].Valor, Currency(460));
  EXPECT_EQ(v[0].Descri, QStringLiteral("CAMISA POLO"));
  EXPECT_EQ(v[1].Preco, Currency(50));
  EXPECT_EQ(v[1].Valor, Currency(150));
  EXPECT_EQ(v[2].Tipo, TTipoLinha::Subtotal);
  EXPECT_EQ(v[2].Estoque, Currency(26));
  EXPECT_EQ(v[2].Valor, Currency(610));
  EXPECT_EQ(v[3].Tipo, TTipoLinha::Total);
  EXPECT_EQ(v[3].Valor, Currency(610));

  // The rows are shirt row, subtotal, sock row, subtotal and total: 240 + 2 = 242 for 13 pieces.
  consulta(QDate(2023, 12, 10));  // the sock still in stock: a second NCM
  ASSERT_EQ(v.size(), 5u);
  EXPECT_EQ(v[1].Tipo, TTipoLinha::Subtotal);
  EXPECT_EQ(v[1].Valor, Currency(240));
  EXPECT_EQ(v[2].CodNcm, QStringLiteral("61151000"));
  EXPECT_EQ(v[3].Valor, Currency(2));
  EXPECT_EQ(v[4].Valor, Currency(242));
  EXPECT_EQ(v[4].Estoque, Currency(13));

  // Even with no stock, a subtotal line of zeros and the total are still written.
  consulta(QDate(2023, 11, 1));  // nothing yet: a line of zeros and the totals
  ASSERT_EQ(v.size(), 2u);
  EXPECT_EQ(v[0].Tipo, TTipoLinha::Subtotal);
  EXPECT_EQ(v[1].Valor, Currency(0));
}

class FormInventarioRetroativo : public ::testing::Test {
protected:
  void SetUp() override {
    {
      SqlTeste s(l.a.Banco().Connect());
      PreencheEstoque(s);
      PreencheInventario(s);
      // The single-character wildcard turns on every numbered model of the report at once.
      s.Executa("update parametros set conteudo = 'SIM' where chave like 'HABILITA MODELO _ DO RELATORIO DE INVENTARIO'");
      s.Transacao()->Commit();
    }
    l.RecarregaParametros();
    // The form takes this system date as its default reference date, as the first test checks.
    FormBib->DataSistema = QStringLiteral("31/03/24");
    FormBib->ComandoVisualHtml = QStringLiteral("B");
    m = l.CriaJanela();
    EscolheNoMenu(m->RelatInventarioRetro);
    for (int i = 0; i < Screen->FormCount(); ++i)
      if (auto* s = dynamic_cast<TFormInventarioRetroativo*>(Screen->Forms(i))) f = s;
    ASSERT_TRUE(f);
    ShowAndActivate(f);
  }
  void TearDown() override {
    LiberaFormularios();
    ApagaFormularios({QStringLiteral("TFormInventarioRetroativo")});
  }
  ::testing::AssertionResult Pagina(const QString& nome, const QString& esperado) {
    return PaginaIgualEsperada(l.ProgramDir() + QStringLiteral("/html/") + nome + QStringLiteral(".htm"),
                               QStringLiteral("tests/stock_reports/esperado/") + esperado);
  }

  // Returns the raw book page, or an empty string if it cannot be opened, so the counts below fail
  // instead of crashing.
  QString Livro() {
    QFile pagina(l.ProgramDir() + QStringLiteral("/html/InventarioRetMod2.htm"));
    return pagina.open(QIODevice::ReadOnly) ? QString::fromLatin1(pagina.readAll()) : QString();
  }

  AmbienteLogin l;
  ScriptedDialogs dialogos;
  TFormMenuRetaguarda* m = nullptr;
  TFormInventarioRetroativo* f = nullptr;
};

TEST_F(FormInventarioRetroativo, Modelo1PorMarcaComTotalDeQuantidade) {
  EXPECT_EQ(f->EditFilial->Text(), QStringLiteral("1"));
  EXPECT_EQ(f->EditDatRef->Text(), QStringLiteral("31/03/24"));
  EXPECT_TRUE(f->CheckBox1->Checked());
  EXPECT_TRUE(f->CheckBox2->Checked());
  f->ComboOrdem->SetItemIndex(1);
  ClicaBotao(f->CheckBox3);
  ClicaBotao(f->CheckBox4);
  ClicaBotao(f->BitBtn1);
  EXPECT_TRUE(Pagina(QStringLiteral("InventarioRetMod1"), QStringLiteral("InventarioRetMod1.htm")));
}

TEST_F(FormInventarioRetroativo, Modelo3EFilialRecusada) {
  f->PageControl1->SetActivePage(f->TabSheetModelo3);
  Redigita(f->EditFilial, QString());
  dialogos.Answer(QStringLiteral("Filial é Obrigatória!"), IDOK);
  ClicaBotao(f->BitBtn3);
  EXPECT_TRUE(l.Abertos().empty());
  Redigita(f->EditFilial, QStringLiteral("1"));
  Redigita(f->EditGrEstPesq, QStringLiteral("2"));  // not applied to model 3
  // Tab leaves the field so the form handles the typed group before the click.
  PressKey(VK_TAB);
  ClicaBotao(f->BitBtn3);
  EXPECT_TRUE(Pagina(QStringLiteral("InventarioRetMod3"), QStringLiteral("InventarioRetMod3.htm")));
}

// Four items qualify at the end of March: 150,00, 60,00, 360,00 and 40,00.
TEST_F(FormInventarioRetroativo, LivroModelo7ComNLinhasPorPagina) {
  EXPECT_EQ(f->EditLinhasPorPagina->Text(), QStringLiteral("47")) << "the parameter's 50 less 3";
  f->PageControl1->SetActivePage(f->TabSheetModelo2);
  // Three lines per page is the length the expected page was made with.
  Redigita(f->EditLinhasPorPagina, QStringLiteral("3"));
  ClicaBotao(f->BitBtn2);
  EXPECT_TRUE(Pagina(QStringLiteral("InventarioRetMod2"), QStringLiteral("InventarioRetMod2.htm")));

  const struct {
    const char* linhas;
    int quebras;
    const char* primeiroTransporte;
  } casos[] = {
      {"4", 0, nullptr},    // exactly N rows: one page, nothing carried
      {"1", 3, "150,00"},   // one row a page
      {"0", 3, "150,00"},   // none or less: one row a page
      {"", 3, "150,00"},
      {"2", 1, "210,00"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.linhas);
    Redigita(f->EditLinhasPorPagina, QString::fromUtf8(c.linhas));
    ClicaBotao(f->BitBtn2);
    const QString livro = Livro();
    // Each page break adds one blank heading and one more book header, and every "A TRANSPORTAR"
    // has its matching "DE TRANSPORTE".
    EXPECT_EQ(livro.count(QStringLiteral("<H3>&nbsp;</H3>")), c.quebras);
    EXPECT_EQ(livro.count(QStringLiteral("LIVRO REGISTRO DE INVENT")), c.quebras + 1);
    EXPECT_EQ(livro.count(QStringLiteral("A TRANSPORTAR")), livro.count(QStringLiteral("DE TRANSPORTE")));
    if (c.primeiroTransporte) {
      EXPECT_TRUE(livro.contains(QStringLiteral("A TRANSPORTAR<td class=p3>") + QLatin1String(c.primeiroTransporte)));
    }
    // However the rows are paged, the final total is the same 610,00.
    EXPECT_TRUE(livro.contains(QStringLiteral("TOTAL FINAL<td class=p3>610,00")));
  }
  // The answer is queued before the click that raises the box.
  dialogos.Answer(IDOK);  // a page length that is not a number is refused
  Redigita(f->EditLinhasPorPagina, QStringLiteral("x"));
  ClicaBotao(f->BitBtn2);
  ASSERT_EQ(dialogos.Boxes().size(), 1u);
  EXPECT_TRUE(dialogos.Boxes()[0].text.contains(QStringLiteral("Linhas por Página")));
}

TEST_F(FormInventarioRetroativo, SemLinhasPorPaginaOFormularioAbreComOPadrao) {
  {
    SqlTeste s(l.a.Banco().Connect());
    // An empty page length still opens the form at 47, the same as with the parameter at 50.
    s.Executa("update parametros set conteudo = '' where chave = 'LINHAS POR PAGINA HTML'");
    s.Executa("update parametros set conteudo = 'NAO' where chave = 'HABILITA MODELO 2 DO RELATORIO DE INVENTARIO'");
    s.Transacao()->Commit();
  }
  l.RecarregaParametros();
  EscolheNoMenu(m->RelatInventarioRetro);
  TFormInventarioRetroativo* g = nullptr;
  for (int i = 0; i < Screen->FormCount(); ++i)
    if (auto* s = dynamic_cast<TFormInventarioRetroativo*>(Screen->Forms(i)); s && s != f) g = s;
  ASSERT_TRUE(g);
  EXPECT_EQ(g->EditLinhasPorPagina->Text(), QStringLiteral("47"));
  // Turning model 2 off hides its tab in the new form while model 3 stays visible.
  EXPECT_FALSE(g->TabSheetModelo2->TabVisible()) << "the parameters still choose the pages";
  EXPECT_TRUE(g->TabSheetModelo3->TabVisible());
}

}  // namespace
