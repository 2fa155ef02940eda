// The collection letters: the letter engine's variables and statement, and
// the whole run on the form (marking, letters to a file port byte for byte,
// the sender pages, the labels, the confirmation), the HTML letters, a
// printer that fails, and the templates confirmed or cancelled.
#include "credit/CartasModelo.h"
#include "credit/UnitCartasCobranca.h"
#include "formularios_credito.h"
#include "ibx/IBX.h"
#include "jvcl/JvValidateEdit.h"
#include "vcl/Buttons.h"
#include "vcl/ComCtrls.h"
#include "vcl/StdCtrls.h"
#include "os/Shell.h"
#include "rtl/Win1252.h"
#include "os/PrinterPort.h"
#include "Interacao.h"
#include <QTemporaryDir>

using namespace crediario;

namespace {

TEST(ModeloCarta, VariaveisNumaPassagemEscapadasNoHtml) {
  TExtrato extrato;
  // The name contains "<CODIGO>" and "&". This shows that values are not read again as variables,
  // and that values are escaped in HTML.
  const TDadosCarta dados{QStringLiteral("15/07/24"), QStringLiteral("ANA <CODIGO> & FILHA"), QStringLiteral("7"), &extrato};
  EXPECT_EQ(SubstituiVariaveis(QStringLiteral("Sem variáveis."), dados, false), QStringLiteral("Sem variáveis."));
  EXPECT_EQ(SubstituiVariaveis(QStringLiteral("<NOME> (<CODIGO>) em <DATA>; <data>"), dados, false),
            QStringLiteral("ANA <CODIGO> & FILHA (7) em 15/07/24; <data>"))
      << "a value is never read again as a variable; names are case-sensitive";
  // In HTML, the template's own tags are escaped too, so "<b>" prints as text.
  EXPECT_EQ(SubstituiVariaveis(QStringLiteral("<b><NOME></b>"), dados, true),
            QStringLiteral("&lt;b&gt;ANA &lt;CODIGO&gt; &amp; FILHA&lt;/b&gt;"));
  // In HTML, the statement is set in Courier New with non-breaking spaces, which keeps its columns
  // aligned.
  EXPECT_TRUE(SubstituiVariaveis(QStringLiteral("<EXTRATO>"), dados, true).startsWith(QStringLiteral("<font face=\"Courier New\">Dt.Venda&nbsp;")))
      << "the statement in the letter's own size";
  // A birthday letter replaces only the date and the name.
  TDadosCarta aniversario = dados;
  // A birthday letter fills only <NOME> and <DATA>. <CODIGO> and <EXTRATO> stay as text, escaped
  // when in HTML.
  aniversario.SoDataENome = true;
  for (bool html : {false, true})
    EXPECT_EQ(SubstituiVariaveis(QStringLiteral("<NOME>: <CODIGO> <EXTRATO> <DATA>"), aniversario, html),
              html ? QStringLiteral("ANA &lt;CODIGO&gt; &amp; FILHA: &lt;CODIGO&gt; &lt;EXTRATO&gt; 15/07/24")
                   : QStringLiteral("ANA <CODIGO> & FILHA: <CODIGO> <EXTRATO> 15/07/24"))
        << html;
  // A trailing CRLF adds no empty last line, while an empty line in the middle is kept and a bare
  // LF also splits lines.
  EXPECT_EQ(LinhasModelo(QStringLiteral("a\r\nb\r\n")), (QStringList{"a", "b"}));
  EXPECT_EQ(LinhasModelo(QStringLiteral("a\n\nb")), (QStringList{"a", "", "b"}));
}

TEST(SaidaCartas, ImpressoraCompartilhadaRecebeUmTrabalhoBrutoOuRecusaComONome) {
  struct Chamada {
    QString programa;
    QStringList args;
    QByteArray dados;
  };
  std::vector<Chamada> chamadas;
  int resposta = 0;
  // The runner replaces the external program call. It records each call and returns resposta as
  // the exit status, filling in the error text when the status is nonzero.
  os::SetRunner([&](const QString& p, const QStringList& a, const QByteArray& d, QString* erro) {
    chamadas.push_back({p, a, d});
    if (resposta && erro) *erro = QStringLiteral("lp: The printer or class does not exist.");
    return resposta;
  });
  const QString porta = QStringLiteral("\\\\loja\\cartas");
  const TDadosCarta dados{QStringLiteral("15/07/24"), QStringLiteral("JOÃO"), QStringLiteral("9"), nullptr};
  {
    // The output is in its own scope so it is destroyed right after Conclui, before the calls are
    // checked.
    TSaidaCartas s(porta);
    s.Carta(QStringLiteral("Olá <NOME>"), dados);
    s.Conclui();
  }
  ASSERT_EQ(chamadas.size(), 1u) << "the whole output is one job";
  // The job goes to the share named in the port as a raw job.
  EXPECT_TRUE(chamadas[0].args.contains(QStringLiteral("cartas")));
  EXPECT_TRUE(chamadas[0].args.contains(QStringLiteral("raw")));
  // The data is a 10-space margin, the text in Windows-1252, then CRLF, a form feed and CRLF.
  EXPECT_EQ(chamadas[0].dados, QByteArray(10, ' ') + win1252::encode(QStringLiteral("Olá JOÃO")) + "\r\n\f\r\n");

  // A nonzero status must raise an exception whose message names the port.
  resposta = 1;
  try {
    TSaidaCartas s(porta);
    s.Carta(QStringLiteral("Olá <NOME>"), dados);
    s.Conclui();
    ADD_FAILURE() << "a refused job must raise";
  } catch (const Exception& e) {
    EXPECT_TRUE(e.Message.contains(porta)) << e.Message.toStdString();
  }
  // The runner is restored so later tests run the real program.
  os::SetRunner(nullptr);
}

class ExtratoCliente : public TesteNoBancoComum<> {};

// A collection letter lists what is in arrears on its date: an instalment
// that falls due on that day or later is not late yet and stays out.
TEST_F(ExtratoCliente, SoAsParcelasVencidasNaDataDaCarta) {
  PreencheCrediario(*this, Dia);
  // In instalment 1, the first payment line carries the sale, and the second payment line leaves
  // the sale columns blank. Instalment 2 has no payment.
  const QString parcela1a = QStringLiteral("15/05/24      300,00        0,00  ANA      1  14/06/24      150,00  25/06/24       30,00");
  const QString parcela1b = QStringLiteral("15/05/24      300,00        0,00  ANA                               05/07/24       19,00");
  const QString parcela2 = QStringLiteral("                                           2  14/07/24      150,00");
  // Instalment 2 falls due on 14/07, so on 14/07 it is not listed yet. Instalment 1 falls due on
  // 14/06, so it appears on 15/06 but not on 14/06. Its payments are printed even when their dates
  // come after the letter's date.
  const struct {
    QDate data;
    QStringList linhas;
  } casos[] = {
      {Dia, {parcela1a, parcela1b, parcela2}},  // instalment 1 carries the sale; a second payment leaves it blank
      {QDate(2024, 7, 14), {parcela1a, parcela1b}},
      {QDate(2024, 6, 15), {parcela1a, parcela1b}},
      {QDate(2024, 6, 14), {}},
  };
  for (const auto& c : casos) {
    TExtrato e;
    MontaExtrato(Banco(), cSpc, c.data, e);
    // The first two lines are the column heading and its rule, shown in full in the end-to-end
    // test.
    EXPECT_EQ(e.Linhas().mid(2), c.linhas) << c.data.toString(Qt::ISODate).toStdString();
  }
}

class CartasCobranca : public FormulariosCredito {
protected:
  void SetUp() override {
    // The server's date is long past the fixture's day: every open instalment is late for every letter.
    Prepara(Dia);
    os::SetPortDir(pasta.path());  // port files live in the port folder
    FormBib->Modimpcarta = 1;
    FormBib->Ptaimpcarta = pasta.filePath(QStringLiteral("cartas.prn"));
    FormBib->Modimpcb = 2;
    FormBib->Ptaimpcb = pasta.filePath(QStringLiteral("etiquetas.prn"));
    l.CriaJanela();
    EscolheNoMenu(l.Item(QStringLiteral("CartasCobranca")));
    f = Aberto<TFormCartasCobranca>(QStringLiteral("TFormCartasCobranca"));
    ASSERT_TRUE(f);
  }
  void TearDown() override {
    os::SetPortDir(QString());
    // Group and branch settings changed by the branch test are reset, so no later test inherits
    // them.
    FormBib->Empresa = 0;
    FormBib->FiliaisEmpresa.clear();
    FormBib->FilialUsuario.clear();
    FormulariosCredito::TearDown();
  }
  // Branch 2 holds one customer, due all three letters.
  void Atualiza() {
    // The branch starts as "1". Switching it to "2" and refreshing must leave exactly one
    // customer.
    EXPECT_EQ(f->EditFilial->Text(), QStringLiteral("1"));
    Redigita(f->EditFilial, QStringLiteral("2"));
    ClicaBotao(f->BitBtnAtualizarRelacao);
    ASSERT_EQ(f->IBQueryClientes->RecordCount(), 1);
  }
  static QByteArray Le(const QString& caminho) {
    QFile a(caminho);
    return a.open(QIODevice::ReadOnly) ? a.readAll() : QByteArray();
  }
  QTemporaryDir pasta;
  TFormCartasCobranca* f = nullptr;
};

TEST_F(CartasCobranca, CartasRemetentesEtiquetasEConfirmacaoDePontaAPonta) {
  Atualiza();
  EXPECT_EQ(f->IBQueryClientes->FieldByName(QStringLiteral("CODIGO"))->AsInteger(), cAssessoria);
  EXPECT_EQ(f->IBQueryDebitos->RecordCount(), 1) << "the debit list shows only the current customer's instalments";
  // Confirming is disabled before anything is printed.
  EXPECT_FALSE(f->BitBtnConfirmarImpressao->Enabled());

  // Answering No prints only the letters, with no sender pages.
  dialogos.Answer(IDNO);
  ClicaBotao(f->BitBtnImprimirCartas);
  const QByteArray m(10, ' ');
  const QByteArray extrato =
      m + "Dt.Venda    Vl.Venda     Entrada  Vended  Pa   Vencto    Vl.Prest.  Dt.Pagto    Vl.Pagto\r\n" + m +
      "========  ==========  ==========  ======  ==  ========  ==========  ========  ==========\r\n" + m +
      "16/03/24       33,33        0,00  ANA      1  15/04/24       33,33\r\n";
  // Customer 504 gets all three letters: the first and second include the statement, and the third
  // uses the template "Ultimo aviso <CODIGO>".
  const QByteArray cartas = m + "Pelotas, 15/07/24\r\n" + m + "Prezado(a) EDUARDA ASSESSORIA (504),\r\n" + m +
                            "Consta em aberto:\r\n" + extrato + "\f\r\n" + m +
                            "Segundo aviso a EDUARDA ASSESSORIA & familia\r\n" + extrato + "\f\r\n" + m +
                            "Ultimo aviso 504\r\n\f\r\n";
  EXPECT_EQ(Le(FormBib->Ptaimpcarta), cartas);

  dialogos.Answer(IDYES);
  // The second print rewrites the file, which then holds only the three sender pages.
  ClicaBotao(f->BitBtnImprimirCartas);
  QByteArray remetente;
  for (int i = 0; i < 10; ++i) remetente += "\r\n";
  remetente += QByteArray(50, ' ') + "\x1bW1 IMPRESSO \x1bW0\r\n";
  for (int i = 0; i < 24; ++i) remetente += "\r\n";
  remetente += QByteArray(30, ' ') + "LOJA MODELO\r\n" + QByteArray(30, ' ') + "RUA DA LOJA, 1\r\n\f\r\n";
  EXPECT_EQ(Le(FormBib->Ptaimpcarta), remetente + remetente + remetente) << "one sender page per letter";

  ClicaBotao(f->BitBtnImprimirEtiquetas);
  const QByteArray etiquetas = Le(FormBib->Ptaimpcb);
  EXPECT_EQ(etiquetas.count("EDUARDA ASSESSORIA"), 3) << "a label per letter";
  EXPECT_EQ(etiquetas.count("AV TRABALHO, 500"), 3) << "the work address is the mailing address";
  EXPECT_FALSE(etiquetas.contains("PERTO DA PRACA")) << "no reference point for the work address";
  // Confirming becomes possible only after both the letters and the labels have printed.
  ASSERT_TRUE(f->BitBtnConfirmarImpressao->Enabled());

  // The guarded pointer becomes null once the form is deleted, which is how the closing is
  // detected.
  QPointer<TFormCartasCobranca> janela(f);
  dialogos.Answer(QStringLiteral("Processo Concluído OK!"), IDOK);
  ClicaBotao(f->BitBtnConfirmarImpressao);
  // The letter dates are the server's date, not the fixture's day.
  const QString hoje = HojeServidor().toString(QStringLiteral("dd/MM/yy"));
  EXPECT_EQ(Confirmadas(QStringLiteral("select datavi1, datavi2, datavi3, precar1, precar2, precar3 from clientes "
                                       "where codigo = 504")),
            (QList<QStringList>{{hoje, hoje, hoje, "N", "N", "N"}}));
  // The queued close is processed and the freed forms are released before the guarded pointer is
  // checked.
  Application->ProcessMessages();
  LiberaFormularios();
  EXPECT_TRUE(janela.isNull()) << "confirming closes the form";
}

// A user of the company group of branch 2, or a user bound to branch 2, the
// branch left empty: the list holds branch 2's one customer due letters, not
// those of branch 1.
TEST_F(CartasCobranca, UsuarioDeUmGrupoOuDeUmaFilialSoOsClientesDelas) {
  const struct {
    const char* usuario;
    int empresa;
    const char* filiaisEmpresa;
    const char* filialUsuario;
  } casos[] = {{"a group's user", 1, "2", ""}, {"a branch's user", 0, "", "2"}};
  // The branch is cleared so that only the user's group or branch narrows the list.
  Redigita(f->EditFilial, QString());
  for (const auto& c : casos) {
    FormBib->Empresa = c.empresa;
    FormBib->FiliaisEmpresa = QString::fromLatin1(c.filiaisEmpresa);
    FormBib->FilialUsuario = QString::fromLatin1(c.filialUsuario);
    ClicaBotao(f->BitBtnAtualizarRelacao);
    EXPECT_EQ(f->IBQueryClientes->RecordCount(), 1) << c.usuario;
    EXPECT_EQ(f->IBQueryClientes->FieldByName(QStringLiteral("CODIGO"))->AsInteger(), cAssessoria) << c.usuario;
  }
  FormBib->Empresa = 0;
  FormBib->FiliaisEmpresa.clear();
  FormBib->FilialUsuario.clear();
  // The same list for a user without a group or branch holds branch 1's customers too.
  ClicaBotao(f->BitBtnAtualizarRelacao);
  // With the user's group and branch cleared, branch 1's customers come back.
  EXPECT_GT(f->IBQueryClientes->RecordCount(), 1);
}

TEST_F(CartasCobranca, ImpressoraQueFalhaNaoDeixaConfirmar) {
  FormBib->Ptaimpcarta = pasta.filePath(QStringLiteral("nao/existe/cartas.prn"));
  Atualiza();
  dialogos.AllowUnexpected = true;
  ClicaBotao(f->BitBtnImprimirCartas);
  // The failed print raises only the error, naming the letter printer's path. The sender question
  // is never asked.
  ASSERT_EQ(dialogos.Boxes().size(), 1u) << "the error, and no question about the sender pages";
  EXPECT_TRUE(dialogos.Boxes()[0].text.contains(QStringLiteral("impressora de cartas \"") + FormBib->Ptaimpcarta))
      << dialogos.Boxes()[0].text.toStdString();
  // The labels print, but confirming stays disabled because the letters failed.
  ClicaBotao(f->BitBtnImprimirEtiquetas);
  EXPECT_FALSE(f->BitBtnConfirmarImpressao->Enabled()) << "letters that were not printed are never confirmed";

  // Now the letters print and the labels fail, which must also keep confirming disabled.
  FormBib->Ptaimpcarta = pasta.filePath(QStringLiteral("cartas.prn"));
  dialogos.AllowUnexpected = false;
  dialogos.Answer(IDNO);
  ClicaBotao(f->BitBtnImprimirCartas);
  FormBib->Ptaimpcb = pasta.filePath(QStringLiteral("nao/existe/etiquetas.prn"));
  dialogos.AllowUnexpected = true;
  ClicaBotao(f->BitBtnImprimirEtiquetas);
  EXPECT_FALSE(f->BitBtnConfirmarImpressao->Enabled()) << "nor labels that were not printed";
  // The database is unchanged: no first-letter date is written and the mark is still 'S'.
  EXPECT_EQ(Confirmadas(QStringLiteral("select datavi1, precar1 from clientes where codigo = 504")),
            (QList<QStringList>{{"", "S"}}));
}

TEST_F(CartasCobranca, CartasEmHtml) {
  FormBib->Modimpcarta = 3;
  Atualiza();
  dialogos.Answer(IDNO);
  ClicaBotao(f->BitBtnImprimirCartas);
  ComparaComEsperado(QStringLiteral("CartasCobranca"), QStringLiteral("CartasCobranca.htm"));
  // HTML letters write nothing to the port file.
  EXPECT_FALSE(QFile::exists(FormBib->Ptaimpcarta));
}

TEST_F(CartasCobranca, ModeloConfirmadoOuCanceladoPeloProprioBotao) {
  f->PageControl1->SetActivePageIndex(1);
  // The pages opened here show the third letter's template and deadline.
  f->PageControl2->SetActivePageIndex(2);
  Redigita(f->DBMemo3, QStringLiteral("DESCARTADO"));
  // Cancelling puts the memo back to the stored template and leaves the database unchanged.
  ClicaBotao(f->BitBtnCancelarConfig);
  EXPECT_EQ(Confirmadas(QStringLiteral("select carta_cobranca3 from paremp")), (QList<QStringList>{{"Ultimo aviso <CODIGO>"}}));
  EXPECT_EQ(static_cast<TMemo*>(f->DBMemo3)->Lines()->Text().trimmed(), QStringLiteral("Ultimo aviso <CODIGO>"));

  Redigita(f->DBMemo3, QStringLiteral("NOVO <NOME>"));
  Redigita(f->EditPrazo3, QStringLiteral("120"));
  ClicaBotao(f->BitBtnConfirmarConfig);
  EXPECT_EQ(Confirmadas(QStringLiteral("select carta_cobranca3, prazo_carta3 from paremp")),
            (QList<QStringList>{{"NOVO <NOME>", "120"}}))
      << "committed by its own button, whatever becomes of the shared transaction";
  // The rollback of the shared transaction keeps the template, because its button committed it.
  DataModule1->IBTransaction1->RollbackRetaining();
  EXPECT_EQ(Confirmadas(QStringLiteral("select carta_cobranca3 from paremp")), (QList<QStringList>{{"NOVO <NOME>"}}));
}

}  // namespace
