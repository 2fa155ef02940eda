/*
 * Builds the database-upgrade window and wires a TAtualizacaoBanco to the user interface. Its
 * messages, errors, repaint requests, wait cursor and the NCM and IBGE imports all pass through
 * callbacks set in the constructor. Confirmar disables itself, shows the two red warnings, runs
 * the upgrade and closes the window. While the upgrade runs, executando_ makes FormCloseQuery
 * refuse any close. After a normal return, the upgrade's version and updated flag are copied into
 * FormBib.
 */
#include "upgrade/UnitAtualizaVersao.h"
#include "catalogue/UnitImportaIbge.h"
#include "catalogue/UnitImportaNcm.h"
#include "shared/UnitBibHelpers.h"
#include "shell/CriaComponentes.h"
#include "shell/UnitBib.h"
#include "shell/UnitDataModule1.h"
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
// The warnings start hidden and are shown only once Confirmar is pressed.
void marcaAviso(TLabel* l) {
  l->Font()->SetColor(clRed);
  l->Font()->SetStyle(TFontStyles{fsBold});
  l->SetAlignment(taCenter);
  l->SetVisible(false);
}
}  // namespace

TFormAtualizaVersao::TFormAtualizaVersao(TComponent* Owner, TIBDatabase* banco) : TFormBase(Owner) {
  Name = QStringLiteral("FormAtualizaVersao");
  SetText(QStringLiteral("Zorvek K7"));
  SetFormStyle(fsNormal);
  VisibleAtCreation = false;  // shown modally by its caller
  SetClientWidth(541);
  SetClientHeight(220);

  Label2 = CriaTitulo(this, QStringLiteral("Label2"), QStringLiteral("Atualização do Banco de Dados"), 14);
  BitBtnConfirma = CriaBitBtn(this, QStringLiteral("BitBtnConfirma"), QStringLiteral("Confirmar"));
  Label1 = CriaLabel(this, QStringLiteral("Label1"), QStringLiteral("A atualização pode demorar alguns minutos..."));
  marcaAviso(Label1);
  Label3 = CriaLabel(this, QStringLiteral("Label3"), QStringLiteral("NÃO A INTERROMPA EM HIPÓTESE ALGUMA!"));
  marcaAviso(Label3);
  Memo1 = CriaMemo(this, QStringLiteral("Memo1"), {.SomenteLeitura = true});
  Memo1->SetVisible(false);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label2);
  layout->addStretch();
  auto* linha = new QHBoxLayout;
  linha->addStretch();
  linha->addWidget(BitBtnConfirma);
  linha->addStretch();
  layout->addLayout(linha);
  layout->addWidget(Label1);
  layout->addWidget(Label3);
  layout->addStretch();
  layout->addWidget(Memo1);

  // A null `banco` means the data module's connection. When there is no data module either, the
  // upgrade receives null.
  if (!banco && DataModule1) banco = DataModule1->IBDatabase1;
  Atualizacao = new TAtualizacaoBanco(banco, this);
  Atualizacao->Name = QStringLiteral("Atualizacao");
  // The upgrade's own HTTP component, not a second one, so both names refer to the same object.
  IdHTTP1 = Atualizacao->IdHTTP1;

  // Each hook forwards to the application: message box, exception display, event pump and wait
  // cursor.
  Atualizacao->OnMensagem = [](const QString& texto, int flags) { Mensagem(texto, flags); };
  Atualizacao->OnErro = [](const Exception& e) { Application->ShowException(e); };
  Atualizacao->OnProcessaMensagens = [] { Application->ProcessMessages(); };
  Atualizacao->OnAguarde = [](bool ocupado) { Screen->SetCursor(ocupado ? crSQLWait : crDefault); };
  // The import forms belong to the application, show themselves and are
  // pressed like a user would; the NCM/IBPT form reports its own failures
  // and stays open, but a file it refuses fails the step, as does the IBGE
  // form's failure.
  Atualizacao->OnImportaTabelaNcm = [this](bool arrumaNcm) {
    auto* form = NewForm<TFormImportaNcm>(Application, Atualizacao->Banco);
    // Set before the click below, so this run of the import uses it.
    form->Importacao->ArrumaNcm = arrumaNcm;
    form->Show();
    form->SetFocus();
    form->BitBtnImporta->Click();
  };
  Atualizacao->OnImportaMunicipios = [this] {
    auto* form = NewForm<TFormImportaIbge>(Application, Atualizacao->Banco);
    form->Show();
    form->SetFocus();
    form->BitBtn1->Click();
  };

  OnCreate = [this](TObject* Sender) { FormCreate(Sender); };
  OnCloseQuery = [this](TObject* Sender, bool& CanClose) { FormCloseQuery(Sender, CanClose); };
  BitBtnConfirma->OnClick = [this](TObject* Sender) { BitBtnConfirmaClick(Sender); };
}

void TFormAtualizaVersao::FormCreate(TObject* Sender) { FormBaseCreate(Sender); }

// The window is never closed under the running upgrade: a close asked for
// meanwhile takes effect when the upgrade returns (the window closes then).
void TFormAtualizaVersao::FormCloseQuery(TObject*, bool& CanClose) { CanClose = !executando_; }

void TFormAtualizaVersao::BitBtnConfirmaClick(TObject*) {
  BitBtnConfirma->SetEnabled(false);
  Label1->SetVisible(true);
  Label3->SetVisible(true);
  // Lets the disabled button and the warnings paint before the long upgrade call starts.
  Application->ProcessMessages();
  ExecutaAtualizacaoBanco();
  // Not reached when the upgrade throws, so the window then stays open, with executando_ already
  // cleared.
  Close();
}

void TFormAtualizaVersao::ExecutaAtualizacaoBanco() {
  executando_ = true;
  try {
    Atualizacao->ExecutaAtualizacaoBanco();
  } catch (...) {
    // Cleared before rethrowing, so a failed upgrade does not leave the window refusing every
    // close.
    executando_ = false;
    throw;
  }
  executando_ = false;
  // Only a normal return gets here, so a throw leaves the session's VersaoBd and BdAtualizado as
  // they were.
  if (FormBib) {
    FormBib->VersaoBd = Atualizacao->VersaoBd;
    FormBib->BdAtualizado = Atualizacao->BdAtualizado;
  }
}
