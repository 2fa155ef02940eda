// Birthday customers: the list's filters and ranges (also over the new
// year), the report, labels, e-mail list and text-message page of the list or
// of the rows picked in it, the birthday letters and their templates.
#include "credit/ArquivoClientes.h"
#include "credit/UnitAniversariantes.h"
#include "formularios_credito.h"
#include "ibx/IBX.h"
#include "jvcl/JvToolEdit.h"
#include "jvcl/JvValidateEdit.h"
#include "os/PrinterPort.h"
#include "shared/RelatorioHtml.h"
#include "shell/UnitDataModule1.h"
#include "vcl/Buttons.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBGrids.h"
#include "Interacao.h"
#include <QApplication>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTemporaryDir>

using namespace crediario;

namespace {

// Birthdays of the fixture: cSemVenda 15/03, cEmDia 10/07, cUmDia 25/12 and her spouse 05/01.
class ListaAniversariantes : public TesteNoBancoComum<> {
protected:
  // This is the database's date, read as an ISO string. The fixtures are built relative to it.
  QDate hoje;
  void SetUp() override {
    TesteNoBancoComum::SetUp();
    hoje = QDate::fromString(Hoje(), QStringLiteral("yyyy-MM-dd"));
    PreencheCrediario(*this, hoje);
    PreencheClientesMarketing(*this, hoje);
  }
  // "código tipo" of each row, in the list's order.
  QStringList Linhas(const TFiltroAniversariantes& f) {
    // Read as the form reads it: a dataset.
    const TSql sql = SqlAniversariantes(f);
    TIBQuery q;
    q.SetDatabase(Banco());
    q.SetTransaction(Banco()->DefaultTransaction);
    q.SQL()->SetText(sql.Texto());
    sql.Liga(q.Params());
    q.Open();
    QStringList r;
    for (; !q.Eof(); q.Next()) {
      const TAniversariante a = LeAniversariante(&q);
      // Each row becomes its customer code plus TipoConj. In the cases below, "A" is the customer
      // and "B" is the spouse, for example "502 B".
      r << QString::number(a.Cliente.Codigo) + QLatin1Char(' ') + a.TipoConj;
    }
    return r;
  }
};

TEST_F(ListaAniversariantes, FaixasEFiltros) {
  // The cases show that only day and month count. For example, 10/03/2026 to 15/03/2026 finds the
  // 15/03 birthday. The range 20/12/2024 to 10/01/2025 wraps over the new year, picking 25/12
  // first and then the spouse's 05/01. Swapped, 10/01 to 20/12 finds 15/03 and 10/07 but neither
  // of those two.
  const QDate d1003(2026, 3, 10), d2003(2026, 3, 20), d2012(2024, 12, 20), d1001(2025, 1, 10), d2012b(2026, 12, 20);
  struct Caso {
    const char* nome;
    TFiltroAniversariantes filtro;
    QStringList linhas;
  };
  const Caso casos[] = {
      {"both days included, any year", {.Inicio = d1003, .Fim = QDate(2026, 3, 15)}, {"506 A"}},
      {"a range in March", {.Inicio = d1003, .Fim = d2003}, {"506 A"}},
      {"over the new year: December first, then January", {.Inicio = d2012, .Fim = d1001, .Conjuges = true},
       {"502 A", "502 B"}},
      {"over the new year, customers only", {.Inicio = d2012, .Fim = d1001}, {"502 A"}},
      {"the same days swapped: 10/01 to 20/12", {.Inicio = d1001, .Fim = d2012b, .Conjuges = true}, {"506 A", "501 A"}},
      {"every birthday, by birthday", {.Todos = true, .Conjuges = true}, {"502 B", "506 A", "501 A", "502 A"}},
      {"every birthday, by name", {.Todos = true, .Conjuges = true, .PorNome = true},
       {"501 A", "502 A", "502 B", "506 A"}},
      {"the customer's name keeps the spouse too", {.Todos = true, .Conjuges = true, .Nome = "carla"}, {"502 B", "502 A"}},
      {"the spouse's name is not searched", {.Todos = true, .Conjuges = true, .Nome = "CONJUGE"}, {}},
      {"a name with a wildcard is taken literally", {.Todos = true, .Nome = "%"}, {}},
      {"registered by branch 2", {.Todos = true, .Filial = 2}, {}},
      {"a valid purchase in the last 60 days (a cancelled one is none)", {.Todos = true, .DiasCompra = 60}, {"502 A"}},
      {"nothing more than 10 days late (the cheque sale is 10 days late)", {.Todos = true, .DiasAtraso = 10},
       {"506 A", "501 A", "502 A"}},
      {"nothing more than 9 days late", {.Todos = true, .DiasAtraso = 9}, {"506 A", "501 A"}},
  };
  // Each case adds its own name to a failure and the loop goes on, so one run reports every case
  // that fails.
  for (const Caso& c : casos) EXPECT_EQ(Linhas(c.filtro), c.linhas) << c.nome;
}

class Aniversariantes : public FormulariosCredito {
protected:
  void SetUp() override {
    Prepara(Dia);
    {
      // The fixture writes through its own connection and commits, so the form's connection sees
      // the marketing customers, the cleared birthday template and the sender.
      SqlTeste s(l.a.Banco().Connect());
      PreencheClientesMarketing(s, Dia);
      s.Executa(QStringLiteral("update paremp set carta_aniv = null, carta_remetente = 'LOJA MODELO'"));
      s.Transacao()->Commit();
    }
    // The letters and labels go to files in the temporary folder, so the tests can read the bytes
    // back.
    os::SetPortDir(pasta.path());
    FormBib->Modimpcarta = 1;
    FormBib->Ptaimpcarta = pasta.filePath(QStringLiteral("cartas.prn"));
    FormBib->Modimpcb = 2;
    FormBib->Ptaimpcb = pasta.filePath(QStringLiteral("etiquetas.prn"));
    // The form is opened from the menu, the way a user opens it.
    l.CriaJanela();
    EscolheNoMenu(l.Item(QStringLiteral("Aniversariantes1")));
    f = Aberto<TFormAniversariantes>(QStringLiteral("TFormAniversariantes"));
    ASSERT_TRUE(f);
  }
  void TearDown() override {
    // The port folder is reset before the temporary folder is removed, so later tests do not write
    // into a folder that no longer exists.
    os::SetPortDir(QString());
    FormulariosCredito::TearDown();
  }
  void Carrega(const QString& inicio, const QString& fim) {
    Redigita(f->EditDatIni, inicio);
    Redigita(f->EditDatFim, fim);
    ClicaBotao(f->BitBtn1);
  }
  // Types a template into a memo, a line at a time with Enter between them.
  static void DigitaModelo(QWidget* memo, const QStringList& linhas) {
    Redigita(memo, linhas.first());
    for (const QString& l : linhas.mid(1)) {
      PressKey(memo, VK_RETURN);
      TypeText(l);
    }
  }
  // A missing file reads as empty, so "nothing printed" and "nothing written" compare the same
  // way.
  static QByteArray Le(const QString& caminho) {
    QFile a(caminho);
    return a.open(QIODevice::ReadOnly) ? a.readAll() : QByteArray();
  }
  QTemporaryDir pasta;
  TFormAniversariantes* f = nullptr;
};

TEST_F(Aniversariantes, ListaDoAnoNovoComConjugeERelatorio) {
  EXPECT_EQ(f->EditDatIni->Text(), QStringLiteral("15/07/24"));
  // All five output buttons stay disabled until a list is loaded.
  for (TBitBtn* b : {f->BitBtn2, f->BitBtn3, f->BitBtn4, f->BitBtn5, f->BitBtn6})
    EXPECT_FALSE(b->Enabled()) << b->Name.toStdString() << ": nothing to output before the list is loaded";

  // With CheckBox1 ticked, 20/12 to 10/01 gives two rows: the customer born 25/12 and her spouse
  // born 05/01.
  ClicaBotao(f->CheckBox1);
  Carrega(QStringLiteral("20/12/24"), QStringLiteral("10/01/25"));
  ASSERT_TRUE(f->IBQueryTrab->Active());
  ASSERT_EQ(f->DBGrid1->RowCountShown(), 2);
  EXPECT_EQ(f->PageControl2->ActivePage(), f->TabSheetCliente);
  // Selecting the spouse's row switches the details to the spouse's tab.
  f->DBGrid1->SelectLine(1);
  EXPECT_EQ(f->PageControl2->ActivePage(), f->TabSheetConjuge) << "the spouse's row shows the spouse's tab";

  ASSERT_TRUE(f->BitBtn2->Enabled());
  ClicaBotao(f->BitBtn2);
  ComparaComEsperado(QStringLiteral("Aniversariantes"), QStringLiteral("Aniversariantes.htm"));

  // Changing a date disables the report until the next load, while the labels button stays
  // enabled.
  Redigita(f->EditDatIni, QStringLiteral("20/12/24"));
  EXPECT_FALSE(f->BitBtn2->Enabled()) << "a date being changed takes the report away until the next load";
  EXPECT_TRUE(f->BitBtn4->Enabled());
}

// Opened from the menu on a 1024x768 screen, the window shows whole, with
// nothing to scroll to: the filter, the outputs and the customer's details.
TEST_F(Aniversariantes, CabeInteiraEm1024x768) {
  // The form from SetUp is freed and the screen is resized before the form is opened again, so the
  // new one lays itself out for 1024x768.
  delete f;
  LiberaFormularios();
  Screen->SetSizeForTests(QSize(1024, 768));
  EscolheNoMenu(l.Item(QStringLiteral("Aniversariantes1")));
  f = Aberto<TFormAniversariantes>(QStringLiteral("TFormAniversariantes"));
  ASSERT_TRUE(f);
  QApplication::processEvents();
  EXPECT_TRUE(f->width() <= 1024 && f->height() + 30 <= 768) << f->width() << "x" << f->height();
  EXPECT_EQ(f->findChild<QScrollArea*>(), nullptr) << "the content needs more than the screen";
  for (QWidget* w : std::initializer_list<QWidget*>{f->EditDatFim, f->CheckBox3, f->BitBtn1, f->BitBtn2, f->BitBtn6,
                                                    f->findChild<QWidget*>(QStringLiteral("DBEditDATCAD"))}) {
    ASSERT_TRUE(w);
    // Each widget's rectangle, mapped into the form's coordinates, must lie whole inside the form.
    EXPECT_TRUE(f->rect().contains(QRect(w->mapTo(f, QPoint(0, 0)), w->size()))) << w->objectName().toStdString();
  }
}

// The customers registered at the user's branches: his company group's, or
// the one branch he is bound to.
TEST_F(Aniversariantes, ClientesDasFiliaisDoUsuario) { ConfereFiliaisDoUsuario(f); }

// The late-days filter is turned on with 0, and then the focus moves to a date. The zero must
// survive as a real limit of 0 days and not become an empty filter.
TEST_F(Aniversariantes, SemAtrasoAcimaDeZeroDias) {
  ClicaBotao(f->CheckBox4);
  Redigita(f->EditDiasAtraso, QStringLiteral("0"));
  Redigita(f->EditDatIni, QStringLiteral("20/12/24"));
  EXPECT_EQ(f->EditDiasAtraso->Text(), QStringLiteral("0"));
  EXPECT_EQ(f->Filtro().DiasAtraso, std::optional<int>(0));
}

TEST_F(Aniversariantes, SaidasDaListaInteiraEtiquetasEmailsSms) {
  ClicaBotao(f->CheckBox1);
  // CheckBoxTodos lists every birthday, giving four rows in birthday order.
  ClicaBotao(f->CheckBoxTodos);
  Carrega(QStringLiteral("15/07/24"), QStringLiteral("15/07/24"));
  ASSERT_EQ(f->DBGrid1->RowCountShown(), 4);

  ClicaBotao(f->BitBtn4);
  const QByteArray etiquetas = Le(FormBib->Ptaimpcb);
  // Carlos, the spouse born 05/01, comes before Bruno, born 10/07, matching the order of the list.
  const qsizetype bruno = etiquetas.indexOf("BRUNO EM DIA"), carlos = etiquetas.indexOf("CARLOS CONJUGE");
  ASSERT_GE(carlos, 0);
  EXPECT_GT(bruno, carlos) << "in the list's order";
  EXPECT_TRUE(etiquetas.contains("10/07")) << "day and month of the birthday";
  EXPECT_FALSE(etiquetas.contains("10/07/80"));
  EXPECT_TRUE(dialogos.Boxes().empty()) << "no question and no message";

  // Only customers with an address appear in the file, in list order, one per line ending in ";".
  dialogos.Answer(QStringLiteral("Arquivo gerado: ") + CaminhoArquivoClientes(QStringLiteral("emails")), IDOK);
  ClicaBotao(f->BitBtn3);
  EXPECT_EQ(Le(CaminhoArquivoClientes(QStringLiteral("emails"))),
            QByteArray("GABRIELA SEM VENDA <gabi@loja.com>;\r\nBRUNO EM DIA <bruno@loja.com>;\r\n"));

  ClicaBotao(f->BitBtn6);
  ComparaComEsperado(QStringLiteral("Sms-Aniversariantes"), QStringLiteral("Sms-Aniversariantes.htm"));
}

TEST_F(Aniversariantes, SelecionadosComCtrlSaemNaOrdemDaListaECartasNaPorta) {
  ClicaBotao(f->CheckBox1);
  ClicaBotao(f->CheckBoxTodos);
  Carrega(QStringLiteral("15/07/24"), QStringLiteral("15/07/24"));
  f->PageControl1->SetActivePageIndex(1);
  // The template uses <NOME> twice and a lower-case <nome>, to show that each occurrence is
  // replaced and that case matters.
  DigitaModelo(f->DBMemo1, {QStringLiteral("Feliz aniversário, <NOME>! <NOME>"), QStringLiteral("<nome> em <DATA>")});
  f->PageControl1->SetActivePageIndex(0);

  ClicaBotao(f->CheckBox3);
  // With "picked rows only" ticked and nothing picked, answering No to the sender question still
  // produces an empty letter file.
  dialogos.Answer(IDNO);
  ClicaBotao(f->BitBtn5);
  EXPECT_EQ(Le(FormBib->Ptaimpcarta), QByteArray()) << "picked rows only, and none was picked";

  // Two rows are picked, the later one first and the earlier one with Ctrl. The output follows the
  // list's order, not the order of the clicks.
  ClicaLinhaGrade(f->DBGrid1, 3, 1);
  ClicaLinhaGrade(f->DBGrid1, 1, 1, Qt::ControlModifier);
  dialogos.Answer(IDYES);
  ClicaBotao(f->BitBtn5);
  // Every letter line starts with a margin of 10 spaces.
  const QByteArray m(10, ' ');
  QByteArray remetente;
  for (int i = 0; i < 10; ++i) remetente += "\r\n";
  remetente += QByteArray(50, ' ') + "\x1bW1 IMPRESSO \x1bW0\r\n";
  for (int i = 0; i < 24; ++i) remetente += "\r\n";
  remetente += QByteArray(30, ' ') + "LOJA MODELO\r\n\f\r\n";
  EXPECT_EQ(Le(FormBib->Ptaimpcarta), remetente + remetente) << "one sender page per letter, after the letters";
  // There are two boxes: the sender questions answered so far, since the recorded boxes were never
  // cleared.
  ASSERT_EQ(dialogos.Boxes().size(), 2u);

  dialogos.Answer(IDNO);
  ClicaBotao(f->BitBtn5);
  // A name containing "<UM DIA>" and "&" is printed as it is, and each letter ends with a form
  // feed.
  EXPECT_EQ(Le(FormBib->Ptaimpcarta),
            m + "Feliz anivers\xe1rio, GABRIELA SEM VENDA! GABRIELA SEM VENDA\r\n" + m + "<nome> em 15/07/24\r\n\f\r\n" + m +
                "Feliz anivers\xe1rio, CARLA <UM DIA> & CIA! CARLA <UM DIA> & CIA\r\n" + m + "<nome> em 15/07/24\r\n\f\r\n")
      << "the rows picked, in the list's order, with the template as shown";

  dialogos.Answer(QStringLiteral("Arquivo gerado: ") + CaminhoArquivoClientes(QStringLiteral("emails")), IDOK);
  ClicaBotao(f->BitBtn3);
  // Of the two picked rows, only Gabriela has an address.
  EXPECT_EQ(Le(CaminhoArquivoClientes(QStringLiteral("emails"))), QByteArray("GABRIELA SEM VENDA <gabi@loja.com>;\r\n"));

  // A path inside a missing folder makes the letter printer fail. Allowing unexpected boxes lets
  // the error box appear without failing the test.
  FormBib->Ptaimpcarta = pasta.filePath(QStringLiteral("nao/existe/cartas.prn"));
  dialogos.AllowUnexpected = true;
  const size_t antes = dialogos.Boxes().size();
  ClicaBotao(f->BitBtn5);
  ASSERT_EQ(dialogos.Boxes().size(), antes + 1) << "the error, and no question about the sender pages";
  EXPECT_TRUE(dialogos.Boxes().back().text.contains(QStringLiteral("nao/existe")));
}

TEST_F(Aniversariantes, CartasEmHtmlEModelosConfirmadosPeloBotao) {
  FormBib->Modimpcarta = 3;
  Carrega(QStringLiteral("01/07/24"), QStringLiteral("31/07/24"));
  f->PageControl1->SetActivePageIndex(1);
  // Cancel drops the typed text, and the memo goes back to the empty template stored by SetUp.
  Redigita(f->DBMemo1, QStringLiteral("DESCARTADO"));
  ClicaBotao(f->BitBtnCancelarConfig);
  EXPECT_EQ(static_cast<TMemo*>(f->DBMemo1)->Lines()->Text().trimmed(), QString()) << "the edit dropped";
  EXPECT_EQ(Confirmadas(QStringLiteral("select carta_aniv from paremp")), (QList<QStringList>{{QString()}}));

  // The "&" and the accented characters check that the template is stored without changes.
  DigitaModelo(f->DBMemo1, {QStringLiteral("Parabéns, <NOME> & família!"), QStringLiteral("<DATA>")});
  ClicaBotao(f->BitBtnConfirmarConfig);
  EXPECT_EQ(Confirmadas(QStringLiteral("select carta_aniv from paremp")),
            (QList<QStringList>{{QStringLiteral("Parabéns, <NOME> & família!\r\n<DATA>")}}))
      << "confirmed and committed by its own button, whatever becomes of the shared transaction";
  // Rolling back the shared transaction does not undo the template, because its own button already
  // committed it.
  DataModule1->IBTransaction1->RollbackRetaining();
  EXPECT_EQ(Confirmadas(QStringLiteral("select carta_aniv from paremp")),
            (QList<QStringList>{{QStringLiteral("Parabéns, <NOME> & família!\r\n<DATA>")}}));

  f->PageControl1->SetActivePageIndex(0);
  dialogos.Answer(IDNO);
  ClicaBotao(f->BitBtn5);
  ComparaComEsperado(QStringLiteral("CartasAniversario"), QStringLiteral("CartasAniversario.htm"));
}

}  // namespace
