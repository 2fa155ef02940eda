// The IBGE import window, headless: the labels of a run, the completion
// message, and a failure that reaches the caller with the window ready for
// another try.
#include "upgrade_support.h"
#include "ScriptedDialogs.h"
#include "catalogue/UnitImportaIbge.h"
#include "vcl/Forms.h"
#include "Interacao.h"
#include <gtest/gtest.h>

using namespace upg;

// Runs the import window over a database with a transaction already started. The scripted dialogs
// answer its message boxes.
class IbgeForm : public TesteBancoDownload {
protected:
  IbgeForm() : TesteBancoDownload(Transacao::Iniciada) {}
  ScriptedDialogs dialogos;
};

TEST_F(IbgeForm, ARunShowsItsStepsAndCountsAndCloses) {
  s.Exec("delete from MUNICIPIOS");  // a short list replaces only an empty table
  QByteArray arquivo = "CODIGO,NOME\r\n";
  // Each code is "42" followed by 10000+i, for example 4210000 for i=0. The test expects all 250
  // rows under UF 'SC'.
  for (int i = 0; i < 250; ++i) arquivo += "42" + QByteArray::number(10000 + i) + ",Cidade " + QByteArray::number(i) + "\r\n";
  download.Servidor.Serve("/TabelaMunicipiosIbge.csv", arquivo);
  auto* form = NewForm<TFormImportaIbge>(Application, db.get());
  EXPECT_FALSE(form->Label1->Visible());
  EXPECT_FALSE(form->Label3->Visible());
  QStringList etapas, contagens;
  // The window's own handlers are wrapped and called first, so what is recorded is the label text
  // each step and count left behind.
  auto etapa = form->Importacao->OnEtapa;
  form->Importacao->OnEtapa = [&](const QString& t) { etapa(t); etapas << form->Label3->Text(); };
  auto contagem = form->Importacao->OnContagem;
  form->Importacao->OnContagem = [&](int n) { contagem(n); contagens << form->Label1->Text(); };
  dialogos.Answer(QString::fromUtf8("Importação concluída!"), IDOK);
  ClicaBotao(form->BitBtn1);
  EXPECT_EQ(etapas, (QStringList{QString::fromUtf8("Fazendo download da tabela de municípios do IBGE. Por favor Aguarde..."),
                                 QString::fromUtf8("Limpando a tabela de municípios..."),
                                 "Importando registros..."}));
  // A count is reported every 100 rows and once more for the final total of 250.
  EXPECT_EQ(contagens, (QStringList{"100 Registros Importados", "200 Registros Importados", "250 Registros Importados"}));
  EXPECT_EQ(s.Inteiro("select count(*) from MUNICIPIOS where UF = 'SC'"), 250);
  // After the completion message the window hides itself.
  EXPECT_FALSE(form->Visible());
  Application->ProcessMessages();
}

TEST_F(IbgeForm, AFailureReachesTheCallerAndTheWindowStaysReady) {
  const int antes = s.Inteiro("select count(*) from MUNICIPIOS");
  // A three-column heading does not match CODIGO,NOME, so the import fails before any row changes.
  download.Servidor.Serve("/TabelaMunicipiosIbge.csv", "CODIGO,NOME,UF\r\n1100015,X,RO\r\n");
  auto* form = NewForm<TFormImportaIbge>(Application, db.get());
  form->Show();
  dialogos.Answer(QString::fromUtf8("O cabeçalho do arquivo de municípios (CODIGO,NOME,UF) não confere com os campos CODIGO,NOME."), IDOK);
  ClicaBotao(form->BitBtn1);
  // After the failure the button is enabled, the cursor is back and the window is still shown,
  // with the table's row count unchanged.
  EXPECT_TRUE(form->BitBtn1->Enabled());
  EXPECT_EQ(Screen->Cursor(), crDefault);
  EXPECT_TRUE(form->Visible());
  EXPECT_EQ(s.Inteiro("select count(*) from MUNICIPIOS"), antes);
  form->Close();
  Application->ProcessMessages();
}
