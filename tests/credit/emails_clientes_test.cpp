// Customer outputs of the "Genérico" tab (labels, reports, e-mail file,
// text-message page) and the files of the e-mail and loyalty-card tabs, as
// the user runs them.
#include "credit/ArquivoClientes.h"
#include "credit/UnitEmailsClientes.h"
#include "formularios_credito.h"
#include "jvcl/JvToolEdit.h"
#include "os/PrinterPort.h"
#include "vcl/Buttons.h"
#include "vcl/ComCtrls.h"
#include "Interacao.h"
#include <QFileInfo>
#include <QTemporaryDir>

using namespace crediario;

namespace {

// Prepares the database and the marketing customers, points printer ports and the label output
// into a temporary folder, then opens the customer form from the menu. Every test starts on that
// open form, held in f.
class EmailsClientes : public FormulariosCredito {
protected:
  void SetUp() override {
    Prepara(Dia);
    {
      SqlTeste s(l.a.Banco().Connect());
      PreencheClientesMarketing(s, Dia);
      s.Transacao()->Commit();
    }
    // Port names resolve inside the temporary folder; TearDown clears this before the base
    // teardown runs.
    os::SetPortDir(pasta.path());
    FormBib->Modimpcb = 2;
    // Labels are written to this file, which Le reads back. It is set before the window is
    // created.
    FormBib->Ptaimpcb = pasta.filePath(QStringLiteral("etiquetas.prn"));
    l.CriaJanela();
    EscolheNoMenu(l.Item(QStringLiteral("EmailsClientes")));
    f = Aberto<TFormEmailsClientes>(QStringLiteral("TFormEmailsClientes"));
    // Stops the test in SetUp if the form did not open, so no test touches a null f.
    ASSERT_TRUE(f);
  }
  void TearDown() override {
    os::SetPortDir(QString());
    FormulariosCredito::TearDown();
  }
  // Returns empty bytes when the file cannot be opened, so a missing file compares as empty.
  static QByteArray Le(const QString& caminho) {
    QFile a(caminho);
    return a.open(QIODevice::ReadOnly) ? a.readAll() : QByteArray();
  }
  // Declared before f; the temporary folder is removed when the fixture is destroyed.
  QTemporaryDir pasta;
  TFormEmailsClientes* f = nullptr;
};

TEST_F(EmailsClientes, RelatoriosDosClientesEscolhidos) {
  // The form opens on the first tab with the summary report chosen. BitBtn3 runs whatever output
  // type is chosen.
  EXPECT_EQ(f->PageControl1->ActivePageIndex(), 0);
  EXPECT_EQ(f->ComboTipo->Text(), QStringLiteral("2 - Relatório Resumido"));
  ClicaBotao(f->BitBtn3);
  ComparaComEsperado(QStringLiteral("Clientes"), QStringLiteral("Clientes-Resumido.htm"));
  // The selection statement is copied into Memo1 on the e-mail tab.
  EXPECT_TRUE(f->Memo1->Text().startsWith(QStringLiteral("select c.*"))) << "the selection is shown on the e-mail tab";

  EscolheNaLista(f->ComboTipo, 2);
  ClicaBotao(f->BitBtn3);
  ComparaComEsperado(QStringLiteral("Clientes"), QStringLiteral("Clientes-ObsManequim.htm"));

  EscolheNaLista(f->ComboOpcao, 5);  // without CPF or CNPJ
  EscolheNaLista(f->ComboTipo, 4);
  ClicaBotao(f->BitBtn3);
  ComparaComEsperado(QStringLiteral("Clientes"), QStringLiteral("Clientes-Endereco.htm"));

  // One collection agency, typed: its number heads the report.
  EscolheNaLista(f->ComboOpcao, 0);
  EscolheNaLista(f->ComboSpc, 2);
  // The agency number field appears only for the agency choice at index 1.
  EscolheNaLista(f->ComboAssessoria, 1);
  ASSERT_TRUE(f->EditCodAssessoria->isVisible());
  Redigita(f->EditCodAssessoria, QStringLiteral("3"));
  EscolheNaLista(f->ComboTipo, 6);
  ClicaBotao(f->BitBtn3);
  ComparaComEsperado(QStringLiteral("Clientes"), QStringLiteral("Clientes-Completo.htm"));
}

TEST_F(EmailsClientes, OpcaoMostraSoOQueLeEUmCodigoEscondidoNaoFiltra) {
  // Option 1 shows the base date, the second branch field and the reason, and hides the period.
  // Option 8 shows the period and hides the other two.
  EscolheNaLista(f->ComboOpcao, 1);
  EXPECT_TRUE(f->EditDataBase->isVisible());
  EXPECT_TRUE(f->EditFilial2->isVisible());
  EXPECT_TRUE(f->ComboMotivo->isVisible());
  EXPECT_FALSE(f->EditDataIni->isVisible());
  EscolheNaLista(f->ComboOpcao, 8);
  EXPECT_FALSE(f->EditDataBase->isVisible());
  EXPECT_FALSE(f->EditFilial2->isVisible());
  EXPECT_TRUE(f->EditDataIni->isVisible());
  EXPECT_TRUE(f->EditDataFim->isVisible());

  EscolheNaLista(f->ComboAssessoria, 1);
  Redigita(f->EditCodAssessoria, QStringLiteral("4"));
  // Picking another agency choice hides the number field. The 4 typed earlier must then not reach
  // Filtro().
  EscolheNaLista(f->ComboAssessoria, 2);
  EXPECT_FALSE(f->EditCodAssessoria->isVisible());
  EXPECT_FALSE(f->Filtro().CodAssessoria.has_value()) << "a hidden agency number is not read";
}

// The customers registered at the user's branches: his company group's, or
// the one branch he is bound to.
TEST_F(EmailsClientes, ClientesDasFiliaisDoUsuario) { ConfereFiliaisDoUsuario(f); }

// The statement box shows the dates typed, not the statement's parameters.
TEST_F(EmailsClientes, CaixaDoSqlMostraAsDatasDigitadas) {
  EscolheNaLista(f->ComboOpcao, 8);  // without a valid sale in a period
  Redigita(f->EditDataIni, QStringLiteral("010624"));
  Redigita(f->EditDataFim, QStringLiteral("300624"));
  ClicaBotao(f->BitBtn3);
  const QString sql = f->Memo1->Text();
  // The typed dates appear in the statement as dd.MM.yyyy literals. The box holds no ':'
  // placeholders.
  EXPECT_TRUE(sql.contains(QStringLiteral("v.data >= '01.06.2024' and v.data <= '30.06.2024'"))) << sql.toStdString();
  EXPECT_FALSE(sql.contains(QLatin1Char(':'))) << sql.toStdString();
}

TEST_F(EmailsClientes, CodigosQueNaoSaoNumerosSaoRecusados) {
  struct Caso {
    // A member pointer picks, for each case, which edit gets the text.
    TEdit* TFormEmailsClientes::*edit;
    int assessoria;
    const char* texto;
    const char* mensagem;
  };
  const Caso casos[] = {
      {&TFormEmailsClientes::EditCodAssessoria, 1, "3 or 1=1", "Assessoria de Cobrança"},
      {&TFormEmailsClientes::EditFilial, 0, "1'", "Filial"},
  };
  // Boxes are allowed without a registered answer, since only part of their text is checked.
  dialogos.AllowUnexpected = true;
  for (const Caso& c : casos) {
    dialogos.Clear();
    EscolheNaLista(f->ComboAssessoria, c.assessoria);
    Redigita(f->*c.edit, QLatin1String(c.texto));
    // The old page is removed first, so its absence afterwards shows nothing was written.
    QFile::remove(Pagina(QStringLiteral("Clientes")));
    ClicaBotao(f->BitBtn3);
    ASSERT_EQ(dialogos.Boxes().size(), 1u) << c.texto;
    EXPECT_TRUE(dialogos.Boxes()[0].text.contains(QString::fromUtf8(c.mensagem))) << dialogos.Boxes()[0].text.toStdString();
    EXPECT_FALSE(QFile::exists(Pagina(QStringLiteral("Clientes")))) << c.texto;
    // The edit is emptied so the next case starts without it.
    Redigita(f->*c.edit, QString());
  }
}

TEST_F(EmailsClientes, EtiquetasNoEnderecoDeCorreioSoDepoisDoSim) {
  // The agency's customer, whose mail goes to work: no reference point.
  EscolheNaLista(f->ComboTipo, 0);
  EscolheNaLista(f->ComboSpc, 2);
  EscolheNaLista(f->ComboAssessoria, 2);
  Redigita(f->EditFilial, QStringLiteral("2"));
  // The confirmation box gives the label count; only Yes writes to the label file.
  dialogos.Answer(QStringLiteral("1 etiquetas a imprimir, confirma impressão?"), IDYES);
  dialogos.Answer(QStringLiteral("Etiquetas Impressas OK!"), IDOK);
  ClicaBotao(f->BitBtn3);
  const QByteArray trabalho = Le(FormBib->Ptaimpcb);
  for (const char* t : {"EDUARDA ASSESSORIA", "AV TRABALHO, 500", "FRAGATA", "96200-000  RIO GRANDE  RS"})
    EXPECT_TRUE(trabalho.contains(t)) << t;
  // Home-address parts must not appear on a label addressed to work.
  EXPECT_FALSE(trabalho.contains("PERTO DA PRACA"));
  EXPECT_FALSE(trabalho.contains("RUA 504"));

  // Two customers at home, in name order; a "no" prints nothing.
  Redigita(f->EditFilial, QString());
  EscolheNaLista(f->ComboOpcao, 5);
  dialogos.Answer(QStringLiteral("2 etiquetas a imprimir, confirma impressão?"), IDNO);
  ClicaBotao(f->BitBtn3);
  // After No, the file still holds the previous job's bytes.
  EXPECT_EQ(Le(FormBib->Ptaimpcb), trabalho);
  dialogos.Answer(QStringLiteral("2 etiquetas a imprimir, confirma impressão?"), IDYES);
  dialogos.Answer(QStringLiteral("Etiquetas Impressas OK!"), IDOK);
  ClicaBotao(f->BitBtn3);
  const QByteArray casa = Le(FormBib->Ptaimpcb);
  // Name order is checked by position. Each address must follow its customer's name.
  const qsizetype gabriela = casa.indexOf("GABRIELA SEM VENDA"), helio = casa.indexOf("HELIO CONSIGNADO");
  ASSERT_GE(gabriela, 0);
  EXPECT_GT(helio, gabriela);
  EXPECT_GT(casa.indexOf("RUA DO PORTO, 7"), gabriela);
  EXPECT_GT(casa.indexOf("96020-000  PELOTAS  RS"), helio);

  // A printer that cannot be reached: its error, never the success message.
  FormBib->Ptaimpcb = pasta.filePath(QStringLiteral("nao/existe/etiquetas.prn"));
  dialogos.Clear();
  dialogos.Answer(QStringLiteral("2 etiquetas a imprimir, confirma impressão?"), IDYES);
  dialogos.AllowUnexpected = true;
  ClicaBotao(f->BitBtn3);
  // Two boxes: the confirmation and the error, whose text must include the failed path.
  ASSERT_EQ(dialogos.Boxes().size(), 2u);
  EXPECT_TRUE(dialogos.Boxes()[1].text.contains(QStringLiteral("nao/existe"))) << dialogos.Boxes()[1].text.toStdString();
}

TEST_F(EmailsClientes, ArquivoDeEmailsDaSelecaoEPaginaSms) {
  EscolheNaLista(f->ComboSexo, 1);
  // This combination writes the e-mail file, one address per line ending in ";\r\n".
  EscolheNaLista(f->ComboTipo, 3);
  const QString emails = CaminhoArquivoClientes(QStringLiteral("emails"));
  dialogos.Answer(QStringLiteral("Arquivo gerado: ") + emails, IDOK);
  ClicaBotao(f->BitBtn3);
  EXPECT_EQ(Le(emails), QByteArray("bruno@loja.com;\r\nhelio@loja.com;\r\n"));
  // The file is announced in a box but not opened in any viewer.
  EXPECT_TRUE(l.Abertos().empty()) << "said where it is, handed to no viewer";
  // The file must not be writable by group or others.
  EXPECT_FALSE(QFileInfo(emails).permissions() & (QFile::WriteOther | QFile::WriteGroup));

  EscolheNaLista(f->ComboSexo, 0);
  EscolheNaLista(f->ComboTipo, 5);
  ClicaBotao(f->BitBtn3);
  ComparaComEsperado(QStringLiteral("Clientes"), QStringLiteral("Clientes-Sms.htm"));
}

TEST_F(EmailsClientes, ArquivosDasAbasDeEmailsEDoCartaoFidelidade) {
  // Every customer with an e-mail, those the "Genérico" filters leave out too.
  f->PageControl1->SetActivePageIndex(1);
  const std::pair<int, QByteArray> formatos[] = {
      {0, "BRUNO EM DIA <bruno@loja.com>;\r\nDANIEL NO SPC <daniel@loja.com>;\r\nGABRIELA SEM VENDA <gabi@loja.com>;\r\n"
          "HELIO CONSIGNADO <helio@loja.com>;\r\n"},
      {1, "bruno@loja.com;\r\ndaniel@loja.com;\r\ngabi@loja.com;\r\nhelio@loja.com;\r\n"},
      {2, "bruno@loja.com\r\ndaniel@loja.com\r\ngabi@loja.com\r\nhelio@loja.com\r\n"},
  };
  for (const auto& [formato, bytes] : formatos) {
    EscolheNaLista(f->ComboBox1, formato);
    dialogos.Answer(QStringLiteral("Arquivo gerado: ") + CaminhoArquivoClientes(QStringLiteral("emails")), IDOK);
    ClicaBotao(f->BitBtn1);
    EXPECT_EQ(Le(CaminhoArquivoClientes(QStringLiteral("emails"))), bytes) << formato;
  }

  f->PageControl1->SetActivePageIndex(2);
  // Here the dates are typed with slashes.
  Redigita(f->EditDatIni, QStringLiteral("01/06/24"));
  Redigita(f->EditDatFim, QStringLiteral("30/06/24"));
  const QString cartao = CaminhoArquivoClientes(QStringLiteral("cartao"));
  const QString gerado = QStringLiteral("Arquivo gerado: ") + cartao;
  dialogos.Answer(gerado, IDOK);
  ClicaBotao(f->BitBtn2);
  EXPECT_EQ(Le(cartao), QByteArray("501;BRUNO EM DIA\r\n507;HELIO CONSIGNADO\r\n"));
  // Choice 1 adds the e-mail and the birth date to each card line.
  EscolheNaLista(f->ComboBox2, 1);
  dialogos.Answer(gerado, IDOK);
  ClicaBotao(f->BitBtn2);
  EXPECT_EQ(Le(cartao), QByteArray("501;BRUNO EM DIA;bruno@loja.com;10/07/80\r\n507;HELIO CONSIGNADO;helio@loja.com;\r\n"))
      << "a missing birth date leaves the line ending in a separator";
  EXPECT_TRUE(l.Abertos().empty());

  // With the end date empty the file is rewritten empty, not left with its old content.
  Redigita(f->EditDatFim, QString());
  dialogos.Answer(gerado, IDOK);
  ClicaBotao(f->BitBtn2);
  EXPECT_EQ(Le(cartao), QByteArray()) << "an empty date selects nobody";
}

}  // namespace

namespace {

TEST_F(EmailsClientes, TextoQueOArquivoNaoGuardaEhAvisadoEOArquivoAnteriorFica) {
  dialogos.Answer(QStringLiteral("Arquivo gerado: ") + CaminhoArquivoClientes(QStringLiteral("emails")), IDOK);
  // Called with no form. The callback hands each customer's code, name and line to the writer. The
  // first run writes one line and succeeds.
  ASSERT_TRUE(GeraArquivoClientes(nullptr, QStringLiteral("emails"), [](const TLinhaArquivo& linha) {
    linha(cEmDia, QStringLiteral("BRUNO EM DIA"), QStringLiteral("bruno@loja.com;"));
  }));
  // The second run holds a name the file cannot store. It must return false and name customer 9.
  dialogos.Answer(QStringLiteral("O cliente 9 (ŁUKASZ) tem caracteres que o arquivo não pode gravar. Nenhum arquivo foi gerado."),
                  IDOK);
  EXPECT_FALSE(GeraArquivoClientes(nullptr, QStringLiteral("emails"), [](const TLinhaArquivo& linha) {
    linha(cEmDia, QStringLiteral("BRUNO EM DIA"), QStringLiteral("bruno@loja.com;"));
    linha(9, QStringLiteral("ŁUKASZ "), QStringLiteral("łukasz@loja.com;"));
  }));
  // The failed run leaves the earlier file exactly as it was.
  EXPECT_EQ(Le(CaminhoArquivoClientes(QStringLiteral("emails"))), QByteArray("bruno@loja.com;\r\n"));
  // One box announces the first file and one reports the refusal; the failed run is never
  // announced.
  EXPECT_EQ(dialogos.Boxes().size(), 2u) << "only a file written whole is announced";
}

}  // namespace

namespace {

// A stored name or address with a separator, markup or a line break stays one
// recipient of the e-mail list and one set of fields of the loyalty-card file.
TEST_F(EmailsClientes, NomesEEmailsGuardadosComSeparadoresNaoAcrescentamDestinatarios) {
  // (';' as ascii_char(59): the helper splits its text into statements at each ';'.)
  l.Sql(QStringLiteral("update clientes set nome = 'BRUNO' || ascii_char(59) || ' <intruso@x.com>' || ascii_char(13) || "
                       "ascii_char(10) || 'EM DIA', email = 'bruno@loja.com' || ascii_char(59) || ascii_char(10) || "
                       "'Bcc: <outro@x.com>' where codigo = %1")
            .arg(cEmDia));
  // The update puts ';', CR LF and "<...>" into the name, and ';', LF and a Bcc line into the
  // e-mail.
  f->PageControl1->SetActivePageIndex(1);
  const QString emails = CaminhoArquivoClientes(QStringLiteral("emails"));
  const std::pair<int, QByteArray> formatos[] = {
      {0, "BRUNO intruso x.com EM DIA <bruno@loja.com>;\r\n"},
      {1, "bruno@loja.com;\r\n"},
      {2, "bruno@loja.com\r\n"},
  };
  for (const auto& [formato, linha] : formatos) {
    EscolheNaLista(f->ComboBox1, formato);
    dialogos.Answer(QStringLiteral("Arquivo gerado: ") + emails, IDOK);
    ClicaBotao(f->BitBtn1);
    const QByteArray bytes = Le(emails);
    EXPECT_TRUE(bytes.startsWith(linha)) << formato << ": " << bytes.constData();
    // Four '@' and four line feeds: four customers, one address and one line each.
    EXPECT_EQ(bytes.count('@'), 4) << formato << ": one address a customer";
    EXPECT_EQ(bytes.count('\n'), 4) << formato;
  }

  f->PageControl1->SetActivePageIndex(2);
  Redigita(f->EditDatIni, QStringLiteral("01/06/24"));
  Redigita(f->EditDatFim, QStringLiteral("30/06/24"));
  EscolheNaLista(f->ComboBox2, 1);
  dialogos.Answer(QStringLiteral("Arquivo gerado: ") + CaminhoArquivoClientes(QStringLiteral("cartao")), IDOK);
  ClicaBotao(f->BitBtn2);
  // The card file keeps the name's markup, but its line break and ';' do not split the line.
  EXPECT_EQ(Le(CaminhoArquivoClientes(QStringLiteral("cartao"))),
            QByteArray("501;BRUNO <intruso@x.com> EM DIA;bruno@loja.com;10/07/80\r\n507;HELIO CONSIGNADO;helio@loja.com;\r\n"));
}

// A browser that cannot start, at once or after starting: the user is told,
// with the page's path.
TEST_F(EmailsClientes, NavegadorQueNaoAbreDizOndeEstaORelatorio) {
  const QString pagina = Pagina(QStringLiteral("Clientes"));
  // Each case swaps in an opener that either refuses to start or starts and then reports a
  // failure. The message must carry the reason and the page's path.
  const struct {
    const char* caso;
    os::Opener abre;
    QString motivo;
  } casos[] = {
      {"nothing started", [](const os::OpenRequest&) { return false; }, QStringLiteral("nenhum navegador pôde ser iniciado")},
      {"started, then failed",
       [](const os::OpenRequest& r) {
         // Reports the failure through the request after having reported a start.
         r.failed(QStringLiteral("o programa xdg-open terminou com erro (código 3)"));
         return true;
       },
       QStringLiteral("o programa xdg-open terminou com erro (código 3)")},
  };
  // Set for this test and cleared at its end.
  FormBib->ComandoVisualHtml = QStringLiteral("B");
  EscolheNaLista(f->ComboTipo, 5);
  for (const auto& c : casos) {
    // The previous opener is restored after each click, so the next case and later tests get it
    // back.
    const os::Opener anterior = os::SetOpener(c.abre);
    dialogos.Answer(QStringLiteral("Não foi possível abrir o relatório no navegador (") + c.motivo +
                        QStringLiteral(").\n\nO relatório foi gravado em:\n") + pagina,
                    IDOK);
    ClicaBotao(f->BitBtn3);
    os::SetOpener(anterior);
    // The page stays on disk whichever way the browser fails.
    EXPECT_TRUE(QFileInfo::exists(pagina)) << c.caso;
  }
  FormBib->ComandoVisualHtml.clear();
}

}  // namespace
