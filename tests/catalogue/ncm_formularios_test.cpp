// The NCM/IBPT import and listing windows, headless: the import pressed
// like a user would, and the listing's report for each filter.
#include "upgrade_support.h"
#include "PaginaEsperada.h"
#include "ScriptedDialogs.h"
#include "catalogue/UnitImportaNcm.h"
#include "catalogue/UnitListagemNcm.h"
#include "os/Shell.h"
#include "rtl/Win1252.h"
#include "shared/SessaoHelpers.h"
#include "vcl/Forms.h"
#include "Interacao.h"
#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace upg;

class NcmForms : public TesteBancoDownload {
protected:
  NcmForms() : TesteBancoDownload(Transacao::Iniciada) {}
  ScriptedDialogs dialogos;
};

TEST_F(NcmForms, TheImportButtonReloadsTheTableAndClosesTheWindow) {
  s.Exec("delete from TABNCMIBPT");
  auto* form = NewForm<TFormImportaNcm>(Application, db.get());
  EXPECT_FALSE(form->Label3->Visible());
  dialogos.Answer(QString::fromUtf8("Importação concluída!"), IDOK);
  ClicaBotao(form->BitBtnImporta);
  EXPECT_EQ(s.Inteiro("select count(*) from TABNCMIBPT"), 226);
  ASSERT_EQ(dialogos.Boxes().size(), 1u);
  EXPECT_EQ(dialogos.Boxes()[0].flags & 0xFF, 64);
  EXPECT_FALSE(form->Visible());
  EXPECT_TRUE(form->BitBtnImporta->Enabled());
  EXPECT_EQ(Screen->Cursor(), crDefault);
  Application->ProcessMessages();  // the window frees itself
}

// The server fails and there is no earlier copy: the download error, then
// the reading error; the window stays open for another try and the table
// keeps its rows.
TEST_F(NcmForms, AFailedImportKeepsTheWindowOpen) {
  const int antes = s.Inteiro("select count(*) from TABNCMIBPT");
  download.Servidor.Fail("/TabelaIBPTaxSC16.1.A.csv", 404);
  auto* form = NewForm<TFormImportaNcm>(Application, db.get());
  form->Show();
  dialogos.Answer(IDOK).Answer(IDOK);
  ClicaBotao(form->BitBtnImporta);
  ASSERT_EQ(dialogos.Boxes().size(), 2u);
  EXPECT_TRUE(dialogos.Boxes()[0].text.contains("404"));
  EXPECT_TRUE(dialogos.Boxes()[1].text.contains("TabelaIBPTaxSC16.1.A.csv"));
  EXPECT_TRUE(form->Visible());
  EXPECT_TRUE(form->BitBtnImporta->Enabled());
  EXPECT_FALSE(form->Label3->Visible());
  EXPECT_EQ(s.Inteiro("select count(*) from TABNCMIBPT"), antes);
  form->Close();
  Application->ProcessMessages();
}

// A refused file is shown to the user (an upgrade step fails with it); the
// window stays ready and the table keeps its rows.
TEST_F(NcmForms, ARefusedFileIsThrownAndKeepsTheRows) {
  const int antes = s.Inteiro("select count(*) from TABNCMIBPT");
  download.Servidor.Serve("/TabelaIBPTaxSC16.1.A.csv", "codigo;ex;tipo;descricao\r\n");
  auto* form = NewForm<TFormImportaNcm>(Application, db.get());
  form->Show();
  dialogos.Answer(QString::fromUtf8("O arquivo TabelaIBPTaxSC16.1.A.csv foi recusado e a tabela não foi alterada: nenhum registro."), IDOK);
  ClicaBotao(form->BitBtnImporta);
  EXPECT_EQ(dialogos.Boxes().size(), 1u);
  EXPECT_TRUE(form->Visible());
  EXPECT_TRUE(form->BitBtnImporta->Enabled());
  EXPECT_FALSE(form->Label3->Visible());
  EXPECT_EQ(Screen->Cursor(), crDefault);
  EXPECT_EQ(s.Inteiro("select count(*) from TABNCMIBPT"), antes);
  form->Close();
  Application->ProcessMessages();
}

class NcmListing : public NcmForms {
protected:
  void SetUp() override {
    os::SetProgramDir(download.Pasta.filePath("programa"));
    QDir().mkpath(os::ReportDir());
    SessaoHelpers().ComandoVisualHtml = [] { return QStringLiteral("B"); };
    anterior_ = os::SetOpener([this](const os::OpenRequest& r) {
      abertos_ << r.path;
      return true;
    });
    s.Exec("delete from TABNCMIBPT");
    s.Exec("insert into TABNCMIBPT (CODIGO, DESCRI) values ('61041920', 'Conjuntos de malha')");
    s.Exec("insert into TABNCMIBPT (CODIGO, DESCRI) values ('61091000', 'Camisetas <T-shirts> de malha')");
    s.Exec("insert into TABNCMIBPT (CODIGO, DESCRI) values ('62034200', 'Calças de algodão')");
    s.Exec("insert into TABNCMIBPT (CODIGO, DESCRI) values ('', 'Sem código')");
    db->DefaultTransaction->Commit();  // the report reads on it: a fresh view
    form_ = NewForm<TFormListagemNcm>(Application, db.get());
  }
  void TearDown() override {
    form_->Close();
    Application->ProcessMessages();
    // Freed now, while the database its queries name still exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    os::SetOpener(anterior_);
    os::SetProgramDir({});
    LimpaSessaoHelpers();
  }
  // The report's rows for the typed filters.
  QStringList linhas(const QString& descricao, const QString& codigo) {
    abertos_.clear();
    Redigita(form_->EditDescriPesq, descricao);
    Redigita(form_->EditCodigoPesq, codigo);
    ClicaBotao(form_->BitBtn1);
    EXPECT_EQ(abertos_.size(), 1);
    QFile f(abertos_.value(0));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    const QString texto = win1252::decode(f.readAll());
    QStringList l;
    for (const QString& x : texto.split("\r\n"))
      if (x.startsWith("<tr><td>") && !x.startsWith("<tr><td><table")) l << x;
    return l;
  }
  TFormListagemNcm* form_ = nullptr;
  os::Opener anterior_;
  QStringList abertos_;
};

TEST_F(NcmListing, TheReportListsTheRowsOfEachFilter) {
  const QString cabeca = QString::fromUtf8("<tr><td>Código<td>Descrição");
  const QString conjuntos = "<tr><td>61041920<td>Conjuntos de malha";
  const QString camisetas = "<tr><td>61091000<td>Camisetas &lt;T-shirts&gt; de malha";
  const QString calcas = QString::fromUtf8("<tr><td>62034200<td>Calças de algodão");
  EXPECT_EQ(linhas("", ""), (QStringList{cabeca, conjuntos, camisetas, calcas}));
  EXPECT_EQ(linhas("DE MALHA", ""), (QStringList{cabeca, conjuntos, camisetas}));
  EXPECT_EQ(linhas("", "62034200"), (QStringList{cabeca, calcas}));
  EXPECT_EQ(linhas("", "6203"), (QStringList{cabeca}));  // the code is compared whole
  EXPECT_EQ(linhas("MALHA", "62034200"), (QStringList{cabeca, conjuntos, camisetas}));
  EXPECT_EQ(linhas("A'B", ""), (QStringList{cabeca}));  // a quote is only text
  // "%" and "_" match themselves, not any text or any character.
  EXPECT_EQ(linhas("DE_MALHA", ""), (QStringList{cabeca}));
  EXPECT_EQ(linhas("%", ""), (QStringList{cabeca}));
  // The frame: the title, the report name shared with the goods listing.
  EXPECT_TRUE(abertos_.value(0).endsWith("ListagemMercadorias.htm"));
  QFile f(abertos_.value(0));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  EXPECT_TRUE(bytes.contains("<tr><td class=p5><b>Listagem de NCM-IBPT</b>\r\n"));
  EXPECT_TRUE(bytes.endsWith("</table>\r\n</body></html>\r\n"));
  EXPECT_TRUE(form_->BitBtn1->Enabled());
}

// A code or name holding markup is printed as text, so it cannot hide the
// rest of the page.
TEST_F(NcmListing, MarkupInACodeIsPrintedAsText) {
  if (!db->DefaultTransaction->InTransaction()) db->DefaultTransaction->StartTransaction();
  s.Exec("insert into TABNCMIBPT (CODIGO, DESCRI) values ('<!--0000', 'Sob <b>medida</b>')");
  db->DefaultTransaction->Commit();
  EXPECT_EQ(linhas("", "<!--0000"),
            (QStringList{QString::fromUtf8("<tr><td>Código<td>Descrição"),
                         "<tr><td>&lt;!--0000<td>Sob &lt;b&gt;medida&lt;/b&gt;"}));
}

TEST_F(NcmListing, EscapeAsksBeforeClosing) {
  form_->Show();
  dialogos.Answer("Deseja fechar a janela?", IDNO).Answer("Deseja fechar a janela?", IDYES);
  WORD key = VK_ESCAPE;
  form_->FormKeyDown(form_, key, {});
  EXPECT_TRUE(form_->Visible());
  key = VK_ESCAPE;
  form_->FormKeyDown(form_, key, {});
  EXPECT_FALSE(form_->Visible());
  EXPECT_EQ(dialogos.Boxes().at(0).flags & 0xFF, 36);
}

// The whole page, byte for byte, for the description filter.
TEST_F(NcmListing, ThePageIsTheExpectedFile) {
  TSessaoHelpers& s = SessaoHelpers();
  s.VersaoPrograma = [] { return QStringLiteral("4.5.161"); };
  s.DataSistema = [] { return QStringLiteral("05/03/24"); };
  s.NomeFantasia = [] { return QString::fromUtf8("Loja & Cia São José"); };
  linhas("MALHA", "");
  EXPECT_TRUE(PaginaIgualEsperada(abertos_.value(0), "tests/catalogue/esperado/ListagemNcm.htm"));
}
