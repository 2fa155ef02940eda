// The upgrade window, headless: confirming runs the steps left, the
// refusal message, and the import windows driven by their steps.
#include "ScriptedDialogs.h"
#include "schema/AtualizacaoBanco.h"
#include "upgrade/UnitAtualizaVersao.h"
#include "upgrade_support.h"
#include "vcl/Forms.h"
#include "Interacao.h"
#include <gtest/gtest.h>

using namespace upg;

class UpgradeForm : public TesteBancoDownload {
protected:
  ScriptedDialogs dialogos;

  // Opens the window modally and presses "Confirmar"; returns the engine's
  // outcome (version, finished).
  QPair<QString, bool> confirma(const std::function<void(TFormAtualizaVersao&)>& ajusta = {}) {
    QPair<QString, bool> r;
    dialogos.OnModal("TFormAtualizaVersao", [&](TForm& f) {
      auto& form = static_cast<TFormAtualizaVersao&>(f);
      EXPECT_EQ(form.Text(), "Zorvek K7");
      EXPECT_FALSE(form.Label1->Visible());
      if (ajusta) ajusta(form);
      ClicaBotao(form.BitBtnConfirma);
      EXPECT_TRUE(form.Label3->Visible());
      EXPECT_FALSE(form.BitBtnConfirma->Enabled());
      r = {form.Atualizacao->VersaoBd, form.Atualizacao->BdAtualizado};
    });
    NewForm<TFormAtualizaVersao>(Application, db.get())->ShowModal();
    Application->ProcessMessages();
    return r;
  }
};

TEST_F(UpgradeForm, ConfirmRunsTheStepsLeft) {
  s.Exec("alter table FILIAIS drop SEQUENCIAL_NF");
  s.Exec("drop index VENDAS_IDX5");
  s.Exec("drop index MOVEST_IDX6");
  s.Exec("update PAREMP set VERSAO_BD = '1.9.078'");
  // 1.9.083 and 1.9.085 give report views new texts: every station leaves the program first.
  dialogos.Answer(MensagemSairDoK7, IDOK).Answer(MensagemSairDoK7, IDOK);
  const auto r = confirma();
  EXPECT_EQ(r, qMakePair(QString("1.9.086"), true));
  EXPECT_EQ(s.Valor("select VERSAO_BD from PAREMP"), "1.9.086");
  ASSERT_EQ(dialogos.Boxes().size(), 2u);
}

TEST_F(UpgradeForm, AnOldDatabaseIsRefused) {
  s.Exec("update PAREMP set VERSAO_BD = '1.6.999'");
  dialogos.Answer(MensagemVersaoAntiga, IDOK);
  const auto r = confirma();
  EXPECT_FALSE(r.second);
  EXPECT_EQ(dialogos.Boxes().at(0).flags & 0xFF, 16);
  EXPECT_EQ(s.Valor("select VERSAO_BD from PAREMP"), "1.6.999");
}

// The two import steps open their windows and press them: the NCM/IBPT
// window reports its own failure and the step goes on; a failed IBGE
// import fails its step.
TEST_F(UpgradeForm, ImportStepsDriveTheImportWindows) {
  s.Exec("update PAREMP set VERSAO_BD = '1.9.078'");
  s.Exec("delete from TABNCMIBPT");
  dialogos.Answer(QString::fromUtf8("Importação concluída!"), IDOK);
  download.Servidor.Fail("/TabelaMunicipiosIbge.csv", 404);
  QFile::remove(download.Arquivo("TabelaMunicipiosIbge.csv"));
  dialogos.Answer(IDOK).Answer(IDOK);  // the IBGE download, then the failed step
  const auto r = confirma([](TFormAtualizaVersao& f) {
    f.Atualizacao->Passos = {{"1.9.079", {{TipoAcaoAtualizacao::ImportaTabelaNcm, {}}}},
                             {"1.9.080", {{TipoAcaoAtualizacao::ImportaMunicipios, {}}}}};
  });
  EXPECT_EQ(r, qMakePair(QString("1.9.079"), false));
  EXPECT_EQ(s.Inteiro("select count(*) from TABNCMIBPT"), 226);
  EXPECT_EQ(s.Valor("select VERSAO_BD from PAREMP"), "1.9.079");
  ASSERT_EQ(dialogos.Boxes().size(), 3u);
  EXPECT_TRUE(dialogos.Boxes()[1].text.contains("404"));
  EXPECT_TRUE(dialogos.Boxes()[2].text.contains("TabelaMunicipiosIbge.csv"));
}

// A table file the NCM/IBPT window refuses fails its step: the version is
// not recorded, the table keeps its rows and the refusal is shown once.
TEST_F(UpgradeForm, ARefusedTableFileFailsTheImportStep) {
  s.Exec("update PAREMP set VERSAO_BD = '1.9.078'");
  const int antes = s.Inteiro("select count(*) from TABNCMIBPT");
  download.Servidor.Serve("/TabelaIBPTaxSC16.1.A.csv", "<!DOCTYPE html>\r\n<html><body>Erro</body></html>\r\n");
  dialogos.Answer(IDOK);
  const auto r = confirma([](TFormAtualizaVersao& f) {
    f.Atualizacao->Passos = {{"1.9.079", {{TipoAcaoAtualizacao::ImportaTabelaNcm, {}}}}};
  });
  EXPECT_EQ(r, qMakePair(QString("1.9.078"), false));
  EXPECT_EQ(s.Valor("select VERSAO_BD from PAREMP"), "1.9.078");
  EXPECT_EQ(s.Inteiro("select count(*) from TABNCMIBPT"), antes);
  ASSERT_EQ(dialogos.Boxes().size(), 1u);
  EXPECT_TRUE(dialogos.Boxes()[0].text.contains("TabelaIBPTaxSC16.1.A.csv"));
}
