/*
 * Hosts the NCM table download and import in a small window with a start button, a centred wait
 * label and a hidden read-only memo. The constructor creates a TImportacaoNcm on the given
 * connection, or on the data module's. It wires callbacks that keep the window responsive and show
 * download errors. Pressing the button clears RegistrosNcm and runs the import. Only if the import
 * succeeded does the window hide, report completion and close.
 */
#include "catalogue/UnitImportaNcm.h"
#include "shared/ExecutaBotao.h"
#include "shared/UnitBibHelpers.h"
#include "shell/CriaComponentes.h"
#include "shell/UnitDataModule1.h"
#include <QHBoxLayout>
#include <QVBoxLayout>

TFormImportaNcm::TFormImportaNcm(TComponent* Owner, TIBDatabase* banco) : TFormBase(Owner) {
  Name = QStringLiteral("FormImportaNcm");
  SetText(QStringLiteral("Download da Tabela NCM-IBPT"));
  SetClientWidth(480);
  SetClientHeight(160);

  BitBtnImporta = CriaBitBtn(this, QStringLiteral("BitBtnImporta"), QStringLiteral("Iniciar importação de dados"));
  Label3 = CriaLabel(this, QStringLiteral("Label3"),
                     QStringLiteral("Aguarde, fazendo download e importação da tabela NCM do IBPT..."),
                     {.Alinhamento = taCenter});
  Memo1 = CriaMemo(this, QStringLiteral("Memo1"), {.SomenteLeitura = true, .Quebra = false});
  // The memo is created hidden, and nothing in this file shows it.
  Memo1->SetVisible(false);

  auto* layout = new QVBoxLayout(this);
  layout->addStretch();
  auto* linha = new QHBoxLayout;
  linha->addStretch();
  linha->addWidget(BitBtnImporta);
  linha->addStretch();
  layout->addLayout(linha);
  layout->addWidget(Label3);
  layout->addStretch();
  layout->addWidget(Memo1);

  if (!banco && DataModule1) banco = DataModule1->IBDatabase1;
  Importacao = new TImportacaoNcm(banco, this);
  Importacao->Name = QStringLiteral("Importacao");
  IdHTTP1 = Importacao->IdHTTP1;
  Importacao->OnProcessaMensagens = [] { Application->ProcessMessages(); };
  // A failed download is shown and the import goes on with the copy
  // already on disk.
  Importacao->OnErroDownload = [](const Exception& e) { Application->ShowException(e); };

  OnCreate = [this](TObject* Sender) { FormCreate(Sender); };
  BitBtnImporta->OnClick = [this](TObject* Sender) { BitBtnImportaClick(Sender); };
}

void TFormImportaNcm::FormCreate(TObject* Sender) {
  FormBaseCreate(Sender);
  Label3->SetVisible(false);
}

void TFormImportaNcm::BitBtnImportaClick(TObject*) {
  // Starts from an empty RegistrosNcm so that entries from an earlier run are not carried over.
  RegistrosNcm().clear();
  Label3->SetVisible(true);
  // The transaction was rolled back: the table keeps its rows. A refused
  // file goes to the caller, so an upgrade step that pressed the button
  // fails instead of being recorded.
  const bool importada = ExecutaBotao(BitBtnImporta, [this] { Importacao->Executa(); }, [this](const Exception& e) {
    // The wait label is hidden before any error is passed on or shown.
    Label3->SetVisible(false);
    // Only EArquivoReferencia goes to RepassaErro; any other error is shown here.
    if (dynamic_cast<const EArquivoReferencia*>(&e)) RepassaErro(e);
    Application->ShowException(e);
  });
  Label3->SetVisible(false);
  // importada is false after a shown error, so the window stays open for another try.
  if (!importada) return;
  Hide();
  Application->ProcessMessages();
  Mensagem(QStringLiteral("Importação concluída!"), 64);
  Close();
}
