#include "shell/UnitDataSistema.h"

#include "ibx/IBX.h"
#include "jvcl/JvToolEdit.h"
#include "shell/UnitBaseMenu.h"
#include "shell/UnitBib.h"
#include "shell/UnitDataModule1.h"
#include "shell/UnitValidaSupervisor.h"
#include "vcl/Buttons.h"
#include "vcl/StdCtrls.h"

#include <QGridLayout>
#include <QVBoxLayout>

TFormDataSistema::TFormDataSistema(TComponent* Owner) : TFormBase(Owner) {
  Name = QStringLiteral("FormDataSistema");
  SetText(QStringLiteral("Alteração da Data do Sistema"));
  SetBorderIcons({biSystemMenu, biMaximize});

  Label1 = new TLabel(this);
  Label1->Name = QStringLiteral("Label1");
  Label1->SetText(QStringLiteral("Data do Servidor:"));
  Label2 = new TLabel(this);
  Label2->Name = QStringLiteral("Label2");
  Label2->SetText(QStringLiteral("Data do Sistema:"));

  EditDataServidor = new TEdit(this);
  EditDataServidor->Name = QStringLiteral("EditDataServidor");
  EditDataServidor->SetReadOnly(true);
  EditDataServidor->SetColor(clBtnFace);
  EditDataServidor->SetTabStop(false);
  EditDataSistema = new TJvDateEdit(this);
  EditDataSistema->Name = QStringLiteral("EditDataSistema");

  BitBtnConfirma = new TBitBtn(this);
  BitBtnConfirma->Name = QStringLiteral("BitBtnConfirma");
  BitBtnConfirma->SetText(QStringLiteral("CONFIRMAR ALTERAÇÃO!"));
  BitBtnConfirma->SetTabStop(false);

  IBQueryTrab = new TIBQuery(this);
  IBQueryTrab->Name = QStringLiteral("IBQueryTrab");
  if (DataModule1) {
    IBQueryTrab->SetDatabase(DataModule1->IBDatabase1);
    IBQueryTrab->SetTransaction(DataModule1->IBTransaction1);
  }

  auto* grade = new QGridLayout;
  grade->addWidget(Label1, 0, 0);
  grade->addWidget(EditDataServidor, 0, 1);
  grade->addWidget(Label2, 1, 0);
  grade->addWidget(EditDataSistema, 1, 1);
  auto* tudo = new QVBoxLayout(this);
  tudo->addLayout(grade);
  tudo->addWidget(BitBtnConfirma);

  OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
  BitBtnConfirma->OnClick = [this](TObject* s) { BitBtnConfirmaClick(s); };
}

TFormDataSistema::~TFormDataSistema() = default;

void TFormDataSistema::FormBaseCreate(TObject*) {
  IBQueryTrab->Close();
  IBQueryTrab->SQL()->Clear();
  IBQueryTrab->SQL()->Add(QStringLiteral("select cast('today' as date) data from paremp"));
  IBQueryTrab->Open();
  EditDataServidor->SetText(IBQueryTrab->FieldByName(QStringLiteral("data"))->AsString());
  IBQueryTrab->Close();
  EditDataSistema->SetText(FormBib->DataSistema);
  SetActiveControl(EditDataSistema);
}

void TFormDataSistema::BitBtnConfirmaClick(TObject*) {
  const QString nova = EditDataSistema->Text();
  // Every report and stamp reads the system date: a text that is not a date
  // is refused here (the conversion error names it) instead of breaking them.
  const QDate data = StrToDate(nova);
  if (nova == EditDataServidor->Text()) {
    FormBib->DataSistemaAlterada = false;
  } else {
    if (Mensagem(QStringLiteral("ATENÇÃO:\n\nTome muito cuidado ao utilizar essa rotina!\n\n"
                                "Essa alteração somente tem validade em determinadas rotinas e até sair do sistema.\n"
                                "Em caso de dúvida consulte o suporte técnico.\nDeseja continuar?"),
                 36) != IDYES) {
      Close();
      return;
    }
    if (!AutorizacaoSupervisor(QStringLiteral("Confirma alteração da data do sistema para ") + Trim(nova))) {
      Close();
      return;
    }
    FormBib->DataSistemaAlterada = true;
  }
  // Stored as the program writes dates (dd/mm/yy), whatever the edit shows.
  FormBib->DataSistema = DateToStr(data);
  AtualizaBarraStatusDatas();
  Close();
}

void TFormDataSistema::FormClose(TObject*, TCloseAction& Action) { Action = caFree; }
