// The NCM listing report on the chain database, from the button to its HTML
// file.
#include "Bancada.h"
#include "catalogue/UnitListagemNcm.h"
#include "ibx/IBX.h"
#include "os/Paths.h"
#include "os/Shell.h"
#include "shared/SessaoHelpers.h"
#include "vcl/Buttons.h"
#include "vcl/Forms.h"
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

int main(int argc, char** argv) {
  bancada::SemTela();
  QApplication app(argc, argv);
  const QString arquivo = bancada::BancoCadeia();
  auto db = bancada::Conecta(arquivo);
  // The program folder is set under a temporary folder that is removed when `pasta` goes out of
  // scope at the end of main.
  QTemporaryDir pasta;
  os::SetProgramDir(pasta.filePath(QStringLiteral("programa")));
  QDir().mkpath(os::ReportDir());
  SessaoHelpers().ComandoVisualHtml = [] { return QStringLiteral("B"); };
  os::SetOpener([](const os::OpenRequest&) { return true; });  // no browser
  auto* form = NewForm<TFormListagemNcm>(Application, db.get());
  // Each timed run is the button's click, which runs the whole report; isql runs the single select
  // over the same database file for the comparison.
  bancada::Compara(QStringLiteral("listagem de NCM (relatório inteiro)"), [&] { form->BitBtn1->Click(); },
                   QStringLiteral("select ncm.* from tabncmibpt ncm where ncm.codigo <> '' order by ncm.codigo;"),
                   db->DatabaseName);
  std::printf("  (%s linhas)\n", bancada::Valor(db.get(), QStringLiteral("select count(*) from tabncmibpt")).toUtf8().constData());
  // Closing the form and then processing messages lets the close be handled before main returns.
  form->Close();
  Application->ProcessMessages();
  return 0;
}
