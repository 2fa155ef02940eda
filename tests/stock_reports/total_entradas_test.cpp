// The goods receipts totals: one group per date, supplier and invoice, the
// lines and totals to the cent (a large invoice included), the filters, and
// the page as the user asks for it.
#include "ApagaFormularios.h"
#include "login_fixture.h"
#include "Interacao.h"
#include "PaginaEsperada.h"
#include "SqlTeste.h"
#include "fixture_estoque.h"
#include "jvcl/JvDBSearchEdit.h"
#include "jvcl/JvToolEdit.h"
#include "jvcl/JvValidateEdit.h"
#include "stock_reports/UnitRelatTotalEntradas.h"
#include "vcl/StdCtrls.h"

using namespace estoque;

namespace {

class TotalEntradas : public TesteNoBancoComum<> {
protected:
  void SetUp() override {
    TesteNoBancoComum<>::SetUp();
    PreencheEstoque(*this);
    PreencheRecebimentos(*this);
    f.Estoque.Inicio = inicioJunho;
    f.Estoque.Fim = fimJunho;
  }
  // Gathers data, subtotal and total lines in call order.
  std::vector<TLinhaTotalEntradas> Linhas() {
    std::vector<TLinhaTotalEntradas> v;
    ConsultaTotalEntradas(Banco(), f, [&](const TLinhaTotalEntradas& l) { v.push_back(l); });
    return v;
  }
  TFiltroEntradas f;
};

// Parses texts with a comma decimal separator into Currency, so values such as "12344876,55" are
// compared exactly rather than through a double.
Currency C(const char* texto) { return StrToCurr(QLatin1String(texto)); }

// Subtotals add up their group: 99999 + 2,5 = 100001,5 units and 12344876,55 + 25 = 12344901,55.
// The total adds up the subtotals: 100001,5 + 3 + 4 + 1 = 100009,5 and 12344901,55 + 150 + 8 + 20
// = 12345079,55.
TEST_F(TotalEntradas, GruposPorDataFornecedorENotaComSeusTotais) {
  const auto v = Linhas();
  const struct {
    TTipoLinha tipo;
    bool novo;
    const char* data;
    std::optional<int> codfor;
    int filial;
    const char* qtde;
    const char* valor;
  } esperado[] = {
      {TTipoLinha::Dados, true, "03/06/24", 5, 1, "99999", "12344876,55"},  // no cent lost
      {TTipoLinha::Dados, false, "03/06/24", 5, 2, "2,5", "25"},
      {TTipoLinha::Subtotal, false, "", std::nullopt, 0, "100001,5", "12344901,55"},
      {TTipoLinha::Dados, true, "03/06/24", 6, 1, "3", "150"},  // the same number from another supplier
      {TTipoLinha::Subtotal, false, "", std::nullopt, 0, "3", "150"},
      {TTipoLinha::Dados, true, "04/06/24", std::nullopt, 1, "4", "8"},  // no supplier nor invoice
      {TTipoLinha::Subtotal, false, "", std::nullopt, 0, "4", "8"},
      {TTipoLinha::Dados, true, "04/06/24", 5, 1, "1", "20"},  // the same invoice on another day
      {TTipoLinha::Subtotal, false, "", std::nullopt, 0, "1", "20"},
      {TTipoLinha::Total, false, "", std::nullopt, 0, "100009,5", "12345079,55"},
  };
  ASSERT_EQ(v.size(), std::size(esperado));  // the reversal and the other entry are not receipts
  for (size_t i = 0; i < std::size(esperado); ++i) {
    SCOPED_TRACE(i);
    const auto& e = esperado[i];
    EXPECT_EQ(v[i].Tipo, e.tipo);
    EXPECT_EQ(v[i].Qtde, C(e.qtde));
    EXPECT_EQ(v[i].Valor, C(e.valor));
    // Subtotal and total lines are checked only for type, quantity and value; group fields are
    // checked on data lines.
    if (e.tipo != TTipoLinha::Dados) continue;
    EXPECT_EQ(v[i].NovoGrupo, e.novo);
    // The date is compared in its dd/MM/yy form.
    EXPECT_EQ(v[i].Data.toString(QStringLiteral("dd/MM/yy")), QLatin1String(e.data));
    EXPECT_EQ(v[i].CodFor, e.codfor);
    EXPECT_EQ(v[i].Filial, e.filial);
  }
  EXPECT_EQ(v[0].NotaFiscal, QStringLiteral("123"));
  EXPECT_EQ(v[0].NomFor, QStringLiteral("MALHAS <SUL> & CIA"));
  EXPECT_EQ(v[0].ValorUnitario, C("123,45"));
  EXPECT_EQ(v[0].CodBar, QStringLiteral("7001001"));
}

TEST_F(TotalEntradas, FiltrosENenhumRecebimento) {
  // Counts data lines only, leaving subtotals and the total out.
  const auto dados = [&] {
    int n = 0;
    for (const auto& l : Linhas()) n += l.Tipo == TTipoLinha::Dados;
    return n;
  };
  // Invoice 123 appears four times: twice for supplier 5 on the 3rd, once for supplier 6 and once
  // for supplier 5 on the 4th. Adding supplier 5 leaves 3, and branch 2 leaves 1.
  f.NotaFiscal = QStringLiteral("123");
  EXPECT_EQ(dados(), 4);
  f.Estoque.Fornecedor = 5;
  EXPECT_EQ(dados(), 3);
  f.Estoque.Filial = 2;
  EXPECT_EQ(dados(), 1);
  // Resetting clears the period as well, so June is set again.
  f = {};
  f.Estoque.Inicio = inicioJunho;
  f.Estoque.Fim = fimJunho;
  f.Estoque.Marca = 2;
  EXPECT_EQ(dados(), 1);
  f.Estoque.Marca.reset();
  f.Estoque.Grupo = 2;
  EXPECT_EQ(dados(), 1);
  // A text with quote marks is a value, not part of the statement.
  f.Estoque.Grupo.reset();
  f.NotaFiscal = QStringLiteral("1' or '1'='1");
  EXPECT_EQ(dados(), 0);
  // A period without receipts: only the report's total, at zero.
  f = {};
  // With a single day and no receipts, the report still ends with its total line, at zero.
  f.Estoque.Inicio = f.Estoque.Fim = QDate(2024, 6, 10);
  const auto v = Linhas();
  ASSERT_EQ(v.size(), 1u);
  EXPECT_EQ(v[0].Tipo, TTipoLinha::Total);
  EXPECT_EQ(v[0].Valor, Currency(0));
}

class FormTotalEntradas : public ::testing::Test {
protected:
  // The rows are committed before any window is created; each test opens the form itself.
  void SetUp() override {
    {
      SqlTeste s(l.a.Banco().Connect());
      PreencheEstoque(s);
      PreencheRecebimentos(s);
      s.Transacao()->Commit();
    }
    l.RecarregaParametros();
    FormBib->DataSistema = QStringLiteral("30/06/24");
    FormBib->ComandoVisualHtml = QStringLiteral("B");
  }
  void TearDown() override {
    LiberaFormularios();
    ApagaFormularios({QStringLiteral("TFormRelatTotalEntradas")});
  }
  void Pagina(const QString& esperado) {
    EXPECT_TRUE(PaginaIgualEsperada(l.ProgramDir() + QStringLiteral("/html/TotalRecebMercad.htm"),
                                    QStringLiteral("tests/stock_reports/esperado/") + esperado));
  }

  AmbienteLogin l;
  ScriptedDialogs dialogos;
};

TEST_F(FormTotalEntradas, AbrePeloMenuEEscreveAPagina) {
  // The parameter is set before the menu window is created.
  l.Parametro(QStringLiteral("INSERE REFER NA DESCR DA MERCAD EM RELAT"), QStringLiteral("SIM"));
  TFormMenuRetaguarda* m = l.CriaJanela();
  EscolheNoMenu(m->TotalizacaoEntradas);
  TFormRelatTotalEntradas* f = nullptr;
  for (int i = 0; i < Screen->FormCount(); ++i)
    if (auto* s = dynamic_cast<TFormRelatTotalEntradas*>(Screen->Forms(i))) f = s;
  ASSERT_TRUE(f);
  ShowAndActivate(f);
  EXPECT_EQ(f->Caption(), QStringLiteral("Totalização de Recebimentos de Mercadorias"));
  // The start date begins at the system date; "010624" is typed to move it to the first of June.
  EXPECT_EQ(f->EditDatIni->Text(), QStringLiteral("30/06/24"));
  EXPECT_EQ(f->EditFilial->Text(), QString());
  Redigita(f->EditDatIni, QStringLiteral("010624"));
  ClicaBotao(f->BitBtn1);
  Pagina(QStringLiteral("TotalRecebMercad.htm"));
  // Supplier 5 and invoice 123 give the second page.
  Redigita(f->EditFornecPesq, QStringLiteral("5"));
  Redigita(f->EditNfeNr, QStringLiteral("123"));
  ClicaBotao(f->BitBtn1);
  Pagina(QStringLiteral("TotalRecebMercad-Nota.htm"));
  EXPECT_EQ(l.Abertos().size(), 2u);
}

TEST_F(FormTotalEntradas, SemPeriodoNaoAbrePagina) {
  // The form is created directly, without the menu.
  auto* f = NewForm<TFormRelatTotalEntradas>(Application);
  ShowAndActivate(f);
  f->EditDatFim->SetFocus();
  f->EditDatFim->SelectAll();
  // Deleting the selected end date leaves the period incomplete.
  PressKey(VK_DELETE);
  // The scripted box must appear with this text and is answered OK. Afterwards focus is on the
  // start date and no page was opened.
  dialogos.Answer(QStringLiteral("É preciso informar um período!"), IDOK);
  ClicaBotao(f->BitBtn1);
  EXPECT_TRUE(f->EditDatIni->Focused());
  EXPECT_TRUE(l.Abertos().empty());
}

}  // namespace
