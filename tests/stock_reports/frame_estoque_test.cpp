// The stock-report frame: the server version check, the creation defaults
// and readers of the filters, the required branch of the inventory reports,
// the goods description rule and the inventory page head.
#include "login_fixture.h"
#include "Interacao.h"
#include "SqlTeste.h"
#include "fixture_estoque.h"
#include "jvcl/JvDBSearchComboBox.h"
#include "jvcl/JvDBSearchEdit.h"
#include "jvcl/JvToolEdit.h"
#include "jvcl/JvValidateEdit.h"
#include "shared/DescricaoMercadoria.h"
#include "shared/FiltrosRelatorio.h"
#include "shared/RelatorioHtml.h"
#include "stock_reports/FormRelatorioEstoque.h"
#include "vcl/StdCtrls.h"
#include <QFile>

namespace {

// Versions compare number by number, not as text: 10 beats 2. A missing part loses to a present
// one ("2.1" against "2.1.1"), but a trailing zero part compares equal. A prefixed string like
// "WI-V2.0.7" comes out below.
TEST(VersaoServidor, ComparadaNumeroANumero) {
  const struct {
    const char* a;
    const char* b;
    int esperado;
  } casos[] = {{"3.0.11", "2.1.1", 1}, {"10.0", "2.1.1", 1}, {"2.1.1", "2.1.1", 0}, {"2.1", "2.1.1", -1},
               {"2.5.9", "2.1.1", 1}, {"WI-V2.0.7", "2.1.1", -1}, {"2.1.1.0", "2.1.1", 0}};
  for (const auto& c : casos)
    EXPECT_EQ(ComparaVersoesServidor(QLatin1String(c.a), QLatin1String(c.b)), c.esperado) << c.a << " " << c.b;
}

class VersaoDoBanco : public TesteNoBancoComum<> {};

TEST_F(VersaoDoBanco, OServidorDizASuaVersao) {
  // The server answers whatever the parameter says (none on this database).
  EXPECT_TRUE(ServidorAtende(Banco(), QStringLiteral("2.1.1")));
  EXPECT_FALSE(ServidorAtende(Banco(), QStringLiteral("99.0")));
}

// Trailing spaces of the description and the brand are dropped. The insertions always follow the
// order brand, number in parentheses, reference, whichever of them are on.
TEST(DescricaoMercadoria, AsTresInsercoesNaOrdem) {
  const struct {
    TInsercoesDescricao insercoes;
    const char* esperado;
  } casos[] = {{{}, "CAMISA POLO"},
               {{true, false, false}, "CAMISA POLO GRIFE"},
               {{false, true, false}, "CAMISA POLO (2)"},
               {{false, false, true}, "CAMISA POLO CP-01"},
               {{true, true, true}, "CAMISA POLO GRIFE (2) CP-01"}};
  for (const auto& c : casos)
    EXPECT_EQ(DescricaoMercadoria(QStringLiteral("CAMISA POLO  "), QStringLiteral("GRIFE "), 2, QStringLiteral("CP-01"),
                                  c.insercoes),
              QLatin1String(c.esperado));
}

// A stock report with every filter of the frame.
class TFormEstoqueTeste : public TFormRelatorioEstoque {
public:
  // Every filter is built before the button, whose action first checks the branch and stores it in
  // filial, then writes only the inventory head of the page.
  explicit TFormEstoqueTeste(TComponent* Owner) : TFormRelatorioEstoque(Owner, "FormEstoqueTeste", "Teste") {
    FilialVazia();
    Filial();
    Grupo();
    Marca();
    Colecao();
    Descricao();
    Periodo();
    Referencia(true);
    BotaoRelatorio(QStringLiteral("BitBtn1"), QStringLiteral("Inventário"), QStringLiteral("InventarioTeste"),
                   [this](TRelatorioHtml& r) {
                     filial = FilialObrigatoria(true);
                     CabecalhoInventario(r, QStringLiteral("LOJA <UM> LTDA"), QStringLiteral("Relatório de Inventário"),
                                         {QStringLiteral("<tr><td class=p5><b>Data de Referência: 31/03/24</b>")});
                     r.Fim();
                   });
  }
  using TFormRelatorioEstoque::FilialObrigatoria;
  // Stays 0 until a run gets past the branch check.
  int filial = 0;
};

class FrameEstoque : public ::testing::Test {
protected:
  void SetUp() override {
    // The date is set before the form is created, since the start-date field takes its default
    // from it.
    FormBib->DataSistema = QStringLiteral("31/03/24");
    f = NewForm<TFormEstoqueTeste>(Application);
    ShowAndActivate(f);
  }
  void TearDown() override {
    // The test form is deleted before LiberaFormularios runs.
    delete f;
    LiberaFormularios();
  }
  AmbienteLogin l;
  ScriptedDialogs dialogos;
  TFormEstoqueTeste* f = nullptr;
};

TEST_F(FrameEstoque, PadroesELeituraDosFiltros) {
  EXPECT_EQ(f->EditFilial->Text(), QString());
  EXPECT_EQ(f->EditDatIni->Text(), QStringLiteral("31/03/24"));
  EXPECT_EQ(f->EditMarcaPesq->Text(), QString());
  TFiltroEstoque v = f->Filtro();
  EXPECT_FALSE(v.Filial || v.Marca || v.Grupo || v.Colecao);
  EXPECT_EQ(v.Inicio, QDate(2024, 3, 31));

  Redigita(f->EditMarcaPesq, QStringLiteral("1"));
  EXPECT_EQ(f->ComboMarcaPesq->Text(), QStringLiteral("DIVERSAS"));
  // An unknown group code leaves both the edit's pair and Filtro's Grupo empty.
  Redigita(f->EditGrEstPesq, QStringLiteral("77"));  // no such group: the pair stays empty
  Redigita(f->EditReferPesq, QStringLiteral("cp'01"));
  Redigita(f->EditDescriPesq, QStringLiteral("  polo "));
  Redigita(f->EditFilial, QStringLiteral("0"));
  v = f->Filtro();
  EXPECT_EQ(v.Marca, 1);
  EXPECT_FALSE(v.Grupo);
  // The reference is upper-cased as it is typed, keeping the quote, while the description is only
  // trimmed.
  EXPECT_FALSE(v.Filial) << "branch 0 is every branch";
  EXPECT_EQ(v.Referencia, QStringLiteral("CP'01")) << "typed in upper case";
  EXPECT_EQ(v.Descricao, QStringLiteral("polo"));
}

// An empty branch and the unregistered branch 55 are both refused with no page written. Only
// branch 1 reaches the page.
TEST_F(FrameEstoque, FilialObrigatoriaECadastradaNoInventario) {
  dialogos.Answer(QStringLiteral("Filial é Obrigatória!"), IDOK);
  ClicaBotao(f->BitBtn1);
  Redigita(f->EditFilial, QStringLiteral("55"));
  dialogos.Answer(QStringLiteral("FILIAL NÃO CADASTRADA!"), IDOK);
  ClicaBotao(f->BitBtn1);
  EXPECT_TRUE(l.Abertos().empty());
  Redigita(f->EditFilial, QStringLiteral("1"));
  ClicaBotao(f->BitBtn1);
  EXPECT_EQ(f->filial, 1);
  QFile pagina(l.ProgramDir() + QStringLiteral("/html/InventarioTeste.htm"));
  ASSERT_TRUE(pagina.open(QIODevice::ReadOnly));
  const QString texto = QString::fromLatin1(pagina.readAll());
  // The page uses CRLF line ends and escapes "<" and ">" of the company name as &lt; and &gt;.
  EXPECT_TRUE(texto.contains(QStringLiteral("<table width=100%>\r\n<tr><td><table width=100% class=p2c>\r\n"
                                            "<tr bgcolor=#C0E0C0><td class=p6><b>LOJA &lt;UM&gt; LTDA</b>\r\n")))
      << texto.toStdString();
}

}  // namespace
