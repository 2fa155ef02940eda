// The turnover report forms as the user drives them: opened from the menu,
// filters typed, the page each writes (compared with the expected files byte
// for byte), and the runs they refuse.
#include "ApagaFormularios.h"
#include "login_fixture.h"
#include "Interacao.h"
#include "PaginaEsperada.h"
#include "fixture_estoque.h"
#include "jvcl/JvDBSearchComboBox.h"
#include "jvcl/JvDBSearchEdit.h"
#include "jvcl/JvToolEdit.h"
#include "jvcl/JvValidateEdit.h"
#include "stock_reports/UnitGiroEstoque2.h"
#include "stock_reports/UnitGiroEstoque3.h"
#include "stock_reports/UnitGiroEstoque5.h"
#include "stock_reports/UnitGiroPorTamanho.h"
#include "stock_reports/UnitRelatGiroGrade.h"
#include "vcl/StdCtrls.h"
#include <QFile>
#include <QRegularExpression>

using namespace estoque;

namespace {

// TearDown passes every class here, including the three forms of the grid tests, since the menu
// can open any of them.
const QStringList nossos = {"TFormGiroEstoque2", "TFormGiroEstoque3", "TFormGiroPorTamanho", "TFormGiroEstoque5",
                            "TFormRelatGiroGrade", "TFormGiroEstoque", "TFormGiroEstoque4", "TFormGiroEstoque4b"};

class FormulariosGiro : public ::testing::Test {
protected:
  void SetUp() override {
    {
      SqlTeste s(l.a.Banco().Connect());
      PreencheEstoque(s);
      s.Transacao()->Commit();
    }
    l.RecarregaParametros();
    FormBib->DataSistema = QStringLiteral("31/03/24");
    FormBib->ComandoVisualHtml = QStringLiteral("B");
  }
  void TearDown() override {
    LiberaFormularios();
    ApagaFormularios(nossos);
  }
  template <class F>
  F* Abre() {
    F* f = NewForm<F>(Application);
    ShowAndActivate(f);
    return f;
  }
  // The period of the fixture: March 2024 (the end is the system date).
  void Marco(TFormRelatorio* f) { Redigita(f->EditDatIni, QStringLiteral("010324")); }
  // The size grid's footer carries the server's time: set to midnight before comparing.
  void SemHora(const QString& nome) {
    // Latin-1 both ways maps each byte to one character and back, so the rest of the page stays
    // byte-identical for the comparison.
    QFile f(l.ProgramDir() + QStringLiteral("/html/") + nome + QStringLiteral(".htm"));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QString texto = QString::fromLatin1(f.readAll());
    texto.replace(QRegularExpression(QStringLiteral(" / \\d\\d:\\d\\d:\\d\\d")), QStringLiteral(" / 00:00:00"));
    // readAll left the position at the end. Resizing to 0 empties the file and moves the position
    // back to 0, so the write replaces the text instead of appending to it.
    f.resize(0);
    f.write(texto.toLatin1());
  }
  void Pagina(const QString& nome, const QString& esperado) {
    EXPECT_TRUE(PaginaIgualEsperada(l.ProgramDir() + QStringLiteral("/html/") + nome + QStringLiteral(".htm"),
                                    QStringLiteral("tests/stock_reports/esperado/") + esperado));
  }

  AmbienteLogin l;
  ScriptedDialogs dialogos;
};

// Each menu entry must leave its form among the screen's forms. The defaults are then read from
// fresh instances.
TEST_F(FormulariosGiro, AbremPeloMenuComSeusPadroes) {
  TFormMenuRetaguarda* m = l.CriaJanela();
  for (TMenuItem* item : {m->RelatGiroEstoque, m->RelatGiroEstoque3, m->RelatGiroEstoquePorTamanho,
                          m->GirodoEstoqueporReferncia1, m->RelatGiroEstoquePorGrade})
    EscolheNoMenu(item);
  QStringList abertos;
  for (int i = 0; i < Screen->FormCount(); ++i) abertos << Screen->Forms(i)->ClassName();
  for (const char* nome : {"TFormGiroEstoque2", "TFormGiroEstoque3", "TFormGiroPorTamanho", "TFormGiroEstoque5",
                           "TFormRelatGiroGrade"})
    EXPECT_TRUE(abertos.contains(QLatin1String(nome))) << nome;

  auto* g2 = Abre<TFormGiroEstoque2>();
  EXPECT_EQ(g2->EditFilial->Text(), QString()) << "all branches";
  EXPECT_EQ(g2->EditDatIni->Text(), QStringLiteral("31/03/24"));
  EXPECT_FALSE(g2->CheckBoxParteRef->Checked());
  auto* grade = Abre<TFormRelatGiroGrade>();
  EXPECT_EQ(grade->EditFilial->Text(), QStringLiteral("1")) << "the station's branch";
  EXPECT_TRUE(grade->CheckBoxMostrarPrecos->Checked());
  auto* tam = Abre<TFormGiroPorTamanho>();
  EXPECT_EQ(tam->ComboTabTam->Text(), QStringLiteral("ADULTO")) << "the first size table by description";
}

// The first run covers all branches without values. The second narrows to branch 1 and brand 1
// with prices. Each run opens one page, hence the count of 2.
TEST_F(FormulariosGiro, GiroDoPeriodoComEsemValores) {
  auto* f = Abre<TFormGiroEstoque2>();
  Marco(f);
  ClicaBotao(f->BitBtn1);
  Pagina(QStringLiteral("GiroEstoque2"), QStringLiteral("GiroEstoque2.htm"));
  Redigita(f->EditFilial, QStringLiteral("1"));
  Redigita(f->EditMarcaPesq, QStringLiteral("1"));
  f->CheckBoxMostrarPrecos->SetChecked(true);
  ClicaBotao(f->BitBtn1);
  Pagina(QStringLiteral("GiroEstoque2"), QStringLiteral("GiroEstoque2-FilialValores.htm"));
  EXPECT_EQ(l.Abertos().size(), 2u);
}

// This form writes the same GiroEstoque2 page as the period form, so both comparisons read that
// file.
TEST_F(FormulariosGiro, GiroPorFilialRepetindoDescricaoEComPrecos) {
  auto* f = Abre<TFormGiroEstoque3>();
  Marco(f);
  ClicaBotao(f->BitBtn1);
  Pagina(QStringLiteral("GiroEstoque2"), QStringLiteral("GiroEstoque3.htm"));
  f->CheckBox1->SetChecked(true);
  f->CheckBoxRepetir->SetChecked(true);
  ClicaBotao(f->BitBtn1);
  Pagina(QStringLiteral("GiroEstoque2"), QStringLiteral("GiroEstoque3-RepetePrecos.htm"));
}

TEST_F(FormulariosGiro, GiroPorTamanhoDaTabelaEscolhida) {
  auto* f = Abre<TFormGiroPorTamanho>();
  // 7 is the adult size table of the fixture, the one holding the empty slot.
  Redigita(f->EditTabTam, QStringLiteral("7"));
  Marco(f);
  ClicaBotao(f->BitBtn1);
  Pagina(QStringLiteral("GiroPorTamanho"), QStringLiteral("GiroPorTamanho.htm"));
}

TEST_F(FormulariosGiro, GiroPorReferenciaComAReferenciaNaDescricao) {
  // The parameter is set before the form opens, so this run sees it.
  l.Parametro(QStringLiteral("INSERE REFER NA DESCR DA MERCAD EM RELAT"), QStringLiteral("SIM"));
  auto* f = Abre<TFormGiroEstoque5>();
  Marco(f);
  ClicaBotao(f->BitBtn1);
  Pagina(QStringLiteral("GiroEstoque5"), QStringLiteral("GiroEstoque5.htm"));
}

TEST_F(FormulariosGiro, GiroPorGradeDeTamanhos) {
  auto* f = Abre<TFormRelatGiroGrade>();
  Marco(f);
  // The grid form starts at the station's branch 1. Clearing it makes the run cover every branch.
  Redigita(f->EditFilial, QString());
  PressKey(VK_BACK);
  ClicaBotao(f->BitBtn1);
  SemHora(QStringLiteral("GiroGrade"));
  Pagina(QStringLiteral("GiroGrade"), QStringLiteral("GiroGrade.htm"));
  // A barcode typed with leading zeros is read as the item's.
  Redigita(f->EditCodBarPesq, QStringLiteral("0007001003"));
  PressKey(VK_TAB);
  f->CheckBoxMostrarPrecos->SetChecked(false);
  ClicaBotao(f->BitBtn1);
  // The leading zeros are dropped on the run, leaving the barcode of item 1003.
  EXPECT_EQ(f->EditCodBarPesq->Text(), QStringLiteral("7001003"));
  SemHora(QStringLiteral("GiroGrade"));
  Pagina(QStringLiteral("GiroGrade"), QStringLiteral("GiroGrade-CodigoBarras.htm"));
}

// Neither refusal writes a page, checked once at the end.
TEST_F(FormulariosGiro, ExecucoesRecusadasNaoAbremPagina) {
  auto* f = Abre<TFormGiroEstoque2>();
  // An empty start date: refused instead of a page where nothing moved.
  Redigita(f->EditDatIni, QString());
  dialogos.Answer(QStringLiteral("É preciso informar um período!"), IDOK);
  ClicaBotao(f->BitBtn1);
  EXPECT_TRUE(f->EditDatIni->Focused());
  auto* g = Abre<TFormRelatGiroGrade>();
  Redigita(g->EditCodBarPesq, QStringLiteral("12A"));
  dialogos.Answer(QStringLiteral("Código de barras inválido: 12A."), IDOK);
  ClicaBotao(g->BitBtn1);
  EXPECT_TRUE(l.Abertos().empty());
}

}  // namespace
