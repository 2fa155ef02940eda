/*
 * Shows the server's date next to the program's system date and lets the user move the system
 * date. The creation handler reads the server's date through the form's own work query and fills
 * both edits. The confirm button checks the typed date, compares it with the server's, and stores
 * it in FormBib before refreshing the status bar. Any move away from the server's date first needs
 * the user's confirmation and then a supervisor's authorisation.
 */
#include "shell/UnitDataSistema.h"

#include "ibx/IBX.h"
#include "jvcl/JvToolEdit.h"
#include "shell/CriaComponentes.h"
#include "shell/UnitBaseMenu.h"
#include "shell/UnitBib.h"
#include "shell/UnitDataModule1.h"
#include "shell/UnitValidaSupervisor.h"
#include "vcl/Buttons.h"
#include "vcl/StdCtrls.h"

#include <QVBoxLayout>

TFormDataSistema::TFormDataSistema(TComponent* Owner) : TFormBase(Owner) {
  Name = QStringLiteral("FormDataSistema");
  SetText(QStringLiteral("Alteração da Data do Sistema"));
  // Wide enough for the whole title in the title bar.
  setMinimumWidth(320);
  SetBorderIcons({biSystemMenu, biMaximize});

  Label1 = CriaLabel(this, QStringLiteral("Label1"), QStringLiteral("Data do Servidor:"));
  Label2 = CriaLabel(this, QStringLiteral("Label2"), QStringLiteral("Data do Sistema:"));

  EditDataServidor = CriaEdit(this, QStringLiteral("EditDataServidor"), {.SomenteLeitura = true});
  EditDataServidor->SetColor(clBtnFace);
  EditDataServidor->SetTabStop(false);
  EditDataSistema = CriaData(this, QStringLiteral("EditDataSistema"));

  BitBtnConfirma = CriaBitBtn(this, QStringLiteral("BitBtnConfirma"), QStringLiteral("CONFIRMAR ALTERAÇÃO!"));
  BitBtnConfirma->SetTabStop(false);

  // Used only by the creation handler, which opens it for one read and closes it again.
  IBQueryTrab = CriaQueryTrab(this);

  auto* tudo = new QVBoxLayout(this);
  tudo->addLayout(GradeDeCampos({{Label1, EditDataServidor}, {Label2, EditDataSistema}}));
  tudo->addWidget(BitBtnConfirma);

  OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
  BitBtnConfirma->OnClick = [this](TObject* s) { BitBtnConfirmaClick(s); };
}

TFormDataSistema::~TFormDataSistema() = default;

// The system edit starts at the current system date, which may already have been moved earlier in
// the run.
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
  // The match is by text: typing back the server's date exactly as the read-only edit shows it
  // returns to it with no warning and no signature, and clears the flag.
  if (nova == EditDataServidor->Text()) {
    FormBib->DataSistemaAlterada = false;
  } else {
    if (Mensagem(QStringLiteral("ATENÇÃO:\n\nTome muito cuidado ao utilizar essa rotina!\n\n"
                                "Essa alteração somente tem validade em determinadas rotinas e até sair do sistema.\n"
                                "Em caso de dúvida consulte o suporte técnico.\nDeseja continuar?"),
                 36) != IDYES) {
      // Declining the warning or the signature closes the form and leaves the system date and its
      // flag as they were.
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

// caFree: the form is destroyed each time it closes.
void TFormDataSistema::FormClose(TObject*, TCloseAction& Action) { Action = caFree; }
