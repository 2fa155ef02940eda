/*
 * Lets the logged-in user change their own password. The current password typed must match the
 * session's copy, the new one must be typed twice and have at least three characters once trailing
 * blanks are dropped. It is then written to the usuarios row for the session's sigla in the form's
 * own transaction, and the session copy is updated. Any refusal clears all three password fields,
 * and Confirm and Cancel both close the form, which frees it.
 */
#include "shell/UnitAlteracaoDeSenha.h"

#include "ibx/IBX.h"
#include "shared/Consulta.h"
#include "shared/Transacao.h"
#include "shell/CriaComponentes.h"
#include "shell/UnitBib.h"
#include "shell/UnitDataModule1.h"
#include "vcl/Buttons.h"
#include "vcl/StdCtrls.h"

#include <QVBoxLayout>


TFormAlteracaoDeSenha::TFormAlteracaoDeSenha(TComponent* Owner) : TFormBase(Owner) {
  Name = QStringLiteral("FormAlteracaoDeSenha");
  SetText(QStringLiteral("Alteração de Senha"));
  SetBorderIcons({biSystemMenu});

  Label1 = CriaTitulo(this, QStringLiteral("Label1"), QStringLiteral("Alteração de Senha"), 12);
  Label2 = CriaLabel(this, QStringLiteral("Label2"), QStringLiteral("Sigla:"));
  Label3 = CriaLabel(this, QStringLiteral("Label3"), QStringLiteral("Senha Atual:"));
  Label4 = CriaLabel(this, QStringLiteral("Label4"), QStringLiteral("Nova Senha:"));
  Label5 = CriaLabel(this, QStringLiteral("Label5"), QStringLiteral("Confirmação:"));

  // The sigla only shows who is logged in, so it cannot be edited and Tab skips it.
  EditSigla = CriaEdit(this, QStringLiteral("EditSigla"), {.Maximo = 6, .Maiusculas = true, .SomenteLeitura = true});
  EditSigla->SetTabStop(false);
  EditSenha = CriaEdit(this, QStringLiteral("EditSenha"), {.Maximo = 6, .Maiusculas = true});
  EditNova1 = CriaEdit(this, QStringLiteral("EditNova1"), {.Maximo = 6, .Maiusculas = true});
  EditNova2 = CriaEdit(this, QStringLiteral("EditNova2"), {.Maximo = 6, .Maiusculas = true});
  for (TEdit* e : {EditSenha, EditNova1, EditNova2}) e->SetPasswordChar(QLatin1Char('*'));

  BitBtnConfirma = CriaBitBtn(this, QStringLiteral("BitBtnConfirma"), QStringLiteral("Confirmar"));
  BitBtnCancelar = CriaBitBtn(this, QStringLiteral("BitBtnCancelar"), QStringLiteral("Cancelar"));

  // The form owns this transaction, and the update below runs in it.
  IBTransactionTrab = CriaTransacaoTrab(this);

  auto* tudo = new QVBoxLayout(this);
  tudo->addWidget(Label1);
  tudo->addLayout(GradeDeCampos({{Label2, EditSigla}, {Label3, EditSenha}, {Label4, EditNova1}, {Label5, EditNova2}}));
  tudo->addLayout(LinhaDeBotoes({BitBtnConfirma, BitBtnCancelar}));
  resize(260, 0);  // wide enough for its title in the window manager's bar
  // The tab order starts at the current password, because the sigla is not a stop.
  EditSenha->SetTabOrder(0);
  EditNova1->SetTabOrder(1);
  EditNova2->SetTabOrder(2);
  BitBtnConfirma->SetTabOrder(3);
  BitBtnCancelar->SetTabOrder(4);

  // This replaces the handler the base constructor set; both free the form on close.
  OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
  BitBtnConfirma->OnClick = [this](TObject* s) { BitBtnConfirmaClick(s); };
  BitBtnCancelar->OnClick = [this](TObject* s) { BitBtnCancelarClick(s); };
}

TFormAlteracaoDeSenha::~TFormAlteracaoDeSenha() = default;

// The base constructor's creation handler calls this virtual method, so this runs instead of the
// base's version.
void TFormAlteracaoDeSenha::FormBaseCreate(TObject*) {
  EditSigla->SetText(FormBib->Sigla);
  EditSenha->Clear();
  EditNova1->Clear();
  EditNova2->Clear();
  SetActiveControl(EditSenha);
}

void TFormAlteracaoDeSenha::LimpaCamposSenha() {
  EditSenha->Clear();
  EditNova1->Clear();
  EditNova2->Clear();
  EditSenha->SetFocus();
}

void TFormAlteracaoDeSenha::BitBtnConfirmaClick(TObject*) {
  // Every refusal shows its message and empties all three password fields, so the user retypes the
  // current password too.
  auto recusa = [this](const QString& texto) {
    Mensagem(texto, 48);
    LimpaCamposSenha();
  };
  // Trailing blanks are ignored on both sides, so "ABC " matches a stored "ABC".
  if (TrimRight(EditSenha->Text()) != TrimRight(FormBib->Senha)) {
    recusa(QStringLiteral("Senha Incorreta!"));
    return;
  }
  // The two copies are compared untrimmed, so "ABC " and "ABC" are refused as different.
  if (EditNova1->Text() != EditNova2->Text()) {
    recusa(QStringLiteral("Erro na Conferência da Nova Senha!"));
    return;
  }
  // The length is that of the password as it is stored (trailing blanks
  // are not kept), so "AB " cannot pass as three characters.
  const QString nova = TrimRight(EditNova1->Text());
  if (nova.length() < 3) {
    recusa(QStringLiteral("A senha deve ter no mínimo 3 caracteres!"));
    return;
  }

  {
    // Nothing changed on an error: the session keeps the old password, the form stays open.
    TTransacao t(IBTransactionTrab);
    TConsulta(IBTransactionTrab->DefaultDatabase(), QStringLiteral("update usuarios set senha = :SENHA where sigla = :SIGLA"),
              IBTransactionTrab)
        .Param("SENHA", nova)
        .Param("SIGLA", FormBib->Sigla)
        .Executa();
    t.Commit();
  }
  // The session copy changes only after the commit, so a second change in the same session checks
  // against the new password.
  FormBib->Senha = nova;
  Mensagem(QStringLiteral("Senha Alterada OK!"), 64);
  Close();
}

// This closes the form without writing anything.
void TFormAlteracaoDeSenha::BitBtnCancelarClick(TObject*) { Close(); }

void TFormAlteracaoDeSenha::FormClose(TObject*, TCloseAction& Action) { Action = caFree; }
