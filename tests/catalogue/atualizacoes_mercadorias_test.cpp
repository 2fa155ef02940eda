// The bulk updates of the goods register (prices, NCM, tax code) pressed as
// the user does, each changing exactly the chosen goods or nothing at all,
// and the promotions register with its price refresh.
#include "SqlTeste.h"
#include "TecladoNumerico.h"
#include "catalogue/UnitAtualNcm.h"
#include "catalogue/UnitAtualPrecos.h"
#include "catalogue/UnitAtualTrib.h"
#include "catalogue/UnitPromocoes.h"
#include "fixture_mercadorias.h"
#include "ibx/IBX.h"
#include "jvcl/JvBaseEdits.h"
#include "jvcl/JvDBControls.h"
#include "jvcl/JvDBSearchEdit.h"
#include "vcl/DBCtrls.h"
#include "Interacao.h"
#include <QApplication>
#include <QClipboard>
#include <QTest>

using namespace mercadorias;

namespace {

const QString kAvisoEtiquetas = QString::fromUtf8(
    "É aconselhável que não haja outros usuários\nalterando o cadastro de mercadorias neste momento.\n\n"
    "Lembre-se que o sistema automaticamente imprime novas\netiquetas para todas mercadorias cujo preço seja alterado.\n"
    "Caso não queira imprimí-las, siga o procedimento abaixo:\n1. Imprima todas etiquetas já pendentes atualmente.\n"
    "2. Execute esta rotina de atualização de preços.\n3. Descarte a impressão de novas etiquetas pendentes.\n\n"
    "Confirma a execução da atualização agora?");
QString Concluido(int n) { return QString::fromUtf8("Processo Concluído OK!\n\nMercadorias alteradas: %1").arg(n); }

class AtualizacoesMercadorias : public ::testing::Test {
protected:
  void SetUp() override { PreencheCadastro(l); }
  void TearDown() override { LiberaFormularios(); }

  // Committed columns of the goods 1 to 4, one text per goods "a|b|..."
  // (decimal comma, NULL empty, fixed texts trimmed).
  QStringList Colunas(const QString& colunas) {
    QStringList r;
    for (QStringList linha : LinhasConfirmadas(l.a.Banco(), "select " + colunas + " from mercad order by codmer")) {
      for (QString& c : linha) c = c.trimmed();
      r << linha.join(QLatin1Char('|'));
    }
    return r;
  }
  QStringList Precos() { return Colunas("preven, precus, prepro, prepro2"); }
  QString Hoje() { return LinhasConfirmadas(l.a.Banco(), "select current_date from rdb$database").value(0).value(0); }

  AmbienteLogin l;
  ScriptedDialogs dialogos;
};

TEST_F(AtualizacoesMercadorias, AFixedPriceReachesOnlyTheChosenGoodsAndQueuesTheirLabels) {
  l.Parametro("GERA ETIQUETAS AUTOMATICAMENTE AO MUDAR PRECO", "SIM");
  auto* f = NewForm<TFormAtualPrecos>(Application);
  const QStringList antes = Precos();

  Redigita(f->EditNovoPrecoNormal, "79,9");
  dialogos.Answer("Dados insuficientes!", IDOK);  // no filter
  ClicaBotao(f->BitBtnAtualizaPrecoNormal);
  Redigita(f->EditMarcaPesq, "5");
  Redigita(f->EditGrupoPesq, "100");
  Redigita(f->EditNovoPrecoNormal, "0");
  dialogos.Answer(QString::fromUtf8("Preço Inválido!"), IDOK);
  ClicaBotao(f->BitBtnAtualizaPrecoNormal);
  // Typed on the numeric keypad, whose decimal key a US layout sends as a point.
  Redigita(f->EditNovoPrecoNormal, QString());
  DigitaNoTeclado(QStringLiteral("79,9"), TLayoutTeclado::US);
  EXPECT_EQ(f->EditNovoPrecoNormal->text(), "79,9");
  dialogos.Answer(kAvisoEtiquetas, IDNO);
  ClicaBotao(f->BitBtnAtualizaPrecoNormal);
  EXPECT_EQ(Precos(), antes);

  dialogos.Answer(kAvisoEtiquetas, IDYES).Answer(Concluido(1), IDOK);
  ClicaBotao(f->BitBtnAtualizaPrecoNormal);
  QStringList esperado = antes;
  esperado[0] = "79,9|30|50|55";
  EXPECT_EQ(Precos(), esperado);
  EXPECT_EQ(Colunas("datpre").value(0), Hoje());  // stamped by the goods trigger
  EXPECT_EQ(LinhasConfirmadas(l.a.Banco(), "select codite, etipen from qtest order by codite"),
            (QList<QStringList>{{"11", "5"}, {"12", "2"}, {"21", "0"}}));

  // A cost of zero is a price; it asks the short question and queues no labels.
  l.Sql("update qtest set etipen = 0");
  Redigita(f->EditNovoPrecoCusto, "0");
  dialogos.Answer(QString::fromUtf8("Confirma a execução da atualização agora?"), IDYES).Answer(Concluido(1), IDOK);
  ClicaBotao(f->BitBtnAtualizaPrecoCusto);
  esperado[0] = "79,9|0|50|55";
  EXPECT_EQ(Precos(), esperado);
  EXPECT_EQ(LinhasConfirmadas(l.a.Banco(), "select sum(etipen) from qtest").value(0).value(0), "0");

  // Collection alone, the instalment promotion price: goods 1 and 3.
  Redigita(f->EditMarcaPesq, QString());
  Redigita(f->EditGrupoPesq, QString());
  Redigita(f->EditColecaoPesq, "3");
  // Pasted with three decimals (a third is not typed): two kept, half away from zero.
  QApplication::clipboard()->setText("12,345");
  Redigita(f->EditNovoPrecoAP, QString());
  PressKey('V', {ssCtrl});
  dialogos.Answer(kAvisoEtiquetas, IDYES).Answer(Concluido(2), IDOK);
  ClicaBotao(f->BitBtnAtualizaPrecoAP);
  esperado[0] = "79,9|0|50|12,35";
  esperado[2] = "199,9|100|0|12,35";
  EXPECT_EQ(Precos(), esperado);
  EXPECT_FALSE(f->IBTransactionTrab->InTransaction());
}

TEST_F(AtualizacoesMercadorias, PercentagesAdjustTheThreePricesExactly) {
  auto* f = NewForm<TFormAtualPrecos>(Application);
  Redigita(f->EditMarcaPesq, "5");
  dialogos.Answer("Informe pelo menos um percentual!", IDOK);
  MostraAbaDe(f->BitBtn2);
  ClicaBotao(f->BitBtn2);

  Redigita(f->EditPercNormal, "10");
  dialogos.Answer(kAvisoEtiquetas, IDYES).Answer(Concluido(2), IDOK);
  ClicaBotao(f->BitBtn2);
  EXPECT_EQ(Precos(), (QStringList{"65,89|30|50|55", "1289,9|40||", "219,89|100|0|0", "19,9|5||"}));

  // Brand 7: a NULL promotional price stays NULL; -100 % makes a price 0.
  Redigita(f->EditMarcaPesq, "7");
  Redigita(f->EditPercNormal, "-100");
  Redigita(f->EditPercPromAV, "12,345");
  dialogos.Answer(kAvisoEtiquetas, IDYES).Answer(Concluido(2), IDOK);
  ClicaBotao(f->BitBtn2);
  EXPECT_EQ(Precos(), (QStringList{"65,89|30|50|55", "0|40||", "219,89|100|0|0", "0|5||"}));
}

// The last goods of the brand cannot take the new price (it overflows): the
// statement is undone whole, the database's message is shown, and no
// transaction is left open.
TEST_F(AtualizacoesMercadorias, AFailureHalfWayChangesNothing) {
  l.Sql("update mercad set preven = 9000000000000 where codmer = 4");
  const QStringList antes = Precos();
  auto* f = NewForm<TFormAtualPrecos>(Application);
  Redigita(f->EditMarcaPesq, "7");
  MostraAbaDe(f->EditPercNormal);
  Redigita(f->EditPercNormal, "10");
  dialogos.Answer(kAvisoEtiquetas, IDYES).Answer(IDOK);
  ClicaBotao(f->BitBtn2);
  ASSERT_EQ(dialogos.Boxes().size(), 2u);
  EXPECT_FALSE(dialogos.Boxes()[1].text.contains("Processo"));
  EXPECT_TRUE(dialogos.Boxes()[1].text.contains("overflow", Qt::CaseInsensitive)) << dialogos.Boxes()[1].text.toStdString();
  EXPECT_EQ(Precos(), antes);
  EXPECT_FALSE(f->IBTransactionTrab->InTransaction());
  EXPECT_TRUE(f->BitBtn2->Enabled());
}

TEST_F(AtualizacoesMercadorias, NcmIsWrittenOnlyAsEightDigitsInEachMode) {
  auto* f = NewForm<TFormAtualNcm>(Application);
  const QStringList antes = Colunas("codncm");
  const QString mensagem = QString::fromUtf8("Informe somente números para o NCM, com 8 dígitos");
  for (const char* ruim : {"6109.100", "6109100", "6109100A", "61 91000"}) {
    Redigita(f->Edit1, QLatin1String(ruim));
    dialogos.Answer(mensagem, IDOK);
    ClicaBotao(f->BitBtnAtualizaPrecoNormal);
  }
  EscolheNaLista(f->ComboBox1, 2);
  EXPECT_TRUE(f->EditNcmAtual->Visible());
  Redigita(f->EditNcmAtual, "6109.10");
  Redigita(f->Edit1, "62034200");
  dialogos.Answer(mensagem, IDOK);
  ClicaBotao(f->BitBtnAtualizaPrecoNormal);
  EXPECT_EQ(Colunas("codncm"), antes);

  // Mode 0, no brand nor group: the question, then only goods without an NCM
  // (empty, blanks or NULL) whose description holds the text.
  EscolheNaLista(f->ComboBox1, 0);
  EXPECT_FALSE(f->EditNcmAtual->Visible());
  Redigita(f->EditDescriPesq, "O");  // POLO, SOCIAL, CORRIDA, BONE
  dialogos.Answer("Tem certeza que deseja atualizar todos grupos e marcas?", IDYES).Answer(Concluido(3), IDOK);
  ClicaBotao(f->BitBtnAtualizaPrecoNormal);
  EXPECT_EQ(Colunas("codncm"), (QStringList{"62034200", "61091000", "62034200", "62034200"}));

  // Mode 2: one code replaced by another, for brand 7 only.
  Redigita(f->EditDescriPesq, QString());
  Redigita(f->EditMarcaPesq, "7");
  EscolheNaLista(f->ComboBox1, 2);
  Redigita(f->EditNcmAtual, "62034200");
  Redigita(f->Edit1, "61051000");
  dialogos.Answer(Concluido(1), IDOK);
  ClicaBotao(f->BitBtnAtualizaPrecoNormal);
  EXPECT_EQ(Colunas("codncm"), (QStringList{"62034200", "61091000", "62034200", "61051000"}));

  // Mode 1 with an empty code clears it, after the question.
  EscolheNaLista(f->ComboBox1, 1);
  Redigita(f->Edit1, QString());
  dialogos.Answer("Tem certeza que deseja limpar o campo NCM?", IDYES).Answer(Concluido(2), IDOK);
  ClicaBotao(f->BitBtnAtualizaPrecoNormal);
  EXPECT_EQ(Colunas("codncm"), (QStringList{"62034200", "", "62034200", ""}));
}

TEST_F(AtualizacoesMercadorias, TaxCodeReachesTheChosenGoodsOrNoneWhenRefused) {
  auto* f = NewForm<TFormAtualTrib>(Application);
  Redigita(f->EditGrupoPesq, "100");
  Redigita(f->Edit1, "X");
  dialogos.Answer(Concluido(2), IDOK);
  ClicaBotao(f->BitBtnAtualizaPrecoNormal);
  EXPECT_EQ(Colunas("codtri"), (QStringList{"X", "X", "F", "T"}));

  Redigita(f->EditDescriPesq, "camisa polo");
  MarcaCaixa(f->CheckBoxParteDescr, false);
  Redigita(f->Edit1, QString());
  dialogos.Answer(QString::fromUtf8("Tem certeza que deseja limpar o código de tributação?"), IDYES).Answer(Concluido(1), IDOK);
  ClicaBotao(f->BitBtnAtualizaPrecoNormal);
  EXPECT_EQ(Colunas("codtri"), (QStringList{"", "X", "F", "T"}));

  // The edit takes what the column holds: a third character is never typed.
  Redigita(f->EditDescriPesq, QString());
  Redigita(f->Edit1, "ABC");
  EXPECT_EQ(f->Edit1->Text(), "AB");
  // Typed filters are read before any statement: a description with a
  // control character is a Portuguese sentence, and nothing changes; so is a
  // code that is not a number (the search pair keeps none, so only the
  // statement's builder can be given one). A Tab typed moves the focus: the
  // control character arrives pasted.
  Redigita(f->EditGrupoPesq, QString());
  Cola(f->EditDescriPesq, QStringLiteral("CAMISA\tPOLO"));
  dialogos.Answer(QStringLiteral("Tem certeza que deseja atualizar todos grupos e marcas?"), IDYES).Answer(IDOK);
  ClicaBotao(f->BitBtnAtualizaPrecoNormal);
  EXPECT_EQ(dialogos.Boxes().back().text, QString::fromUtf8("Descrição: o texto contém caracteres de controle."));
  EXPECT_EQ(Colunas("codtri"), (QStringList{"", "X", "F", "T"}));
  EXPECT_FALSE(f->IBTransactionTrab->InTransaction());
  try {
    ComandoAtualizaTributacao("X", {.Grupo = "1x"});
    ADD_FAILURE() << "a group that is not a number";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message, QString::fromUtf8("Grupo inválido(a): 1x"));
  }
}

// A promotion typed and not yet posted is saved by the button, even when the
// question is answered No; on Yes the database sets the promotional prices
// (goods 3 keeps its own: they are locked).
TEST_F(AtualizacoesMercadorias, PromotionsAreSavedAndApplied) {
  auto* f = NewForm<TFormPromocoes>(Application);
  const QString pergunta = QString::fromUtf8(
      "É aconselhável que não haja outros usuários alterando o cadastro de mercadorias neste momento. Confirma a execução agora?");
  ClicaNavegador(f->DBNavigator1, nbInsert);
  Redigita(f->EditCodigo, "1");
  Redigita(f->EditDescricao, QString::fromUtf8("VERÃO ALFA"));
  Redigita(f->JvDBCalcEdit3, "10");
  Redigita(f->JvDBCalcEdit1, "5");
  Redigita(f->EditMarca, "5");
  dialogos.Answer(pergunta, IDNO);
  ClicaBotao(f->BitBtn1);
  EXPECT_EQ(LinhasConfirmadas(l.a.Banco(), "select codigo, descricao, perc_desc, perc_desc2, marca, grupo from promocoes"),
            (QList<QStringList>{{"1", QString::fromUtf8("VERÃO ALFA"), "10", "5", "5", ""}}));
  EXPECT_EQ(Precos().value(0), "59,9|30|50|55");

  dialogos.Answer(pergunta, IDYES).Answer(QString::fromUtf8("Processo Concluído OK!"), IDOK);
  ClicaBotao(f->BitBtn1);
  EXPECT_EQ(Colunas("prepro, prepro2, perdespro, perdespro2"),
            (QStringList{"53,91|56,91|10|5", "0|0|0|0", "0|0||", "0|0|0|0"}));
  EXPECT_FALSE(f->IBTransactionTrab->InTransaction());
}

}  // namespace
