/*
 * Builds a modal dialog asking for a database user and password, and provides
 * PedeLoginAdministrador, which shows the dialog and hands back what was typed. The user field
 * starts as SYSDBA and the focus starts on the password. The two buttons set ModalResult, so
 * either one ends ShowModal without a click handler.
 */
#include "upgrade/UnitLoginAdministrador.h"

#include "shell/CriaComponentes.h"
#include "vcl/Buttons.h"
#include "vcl/StdCtrls.h"

#include <QPointer>
#include <QVBoxLayout>

TFormLoginAdministrador::TFormLoginAdministrador(TComponent* Owner) : TFormBase(Owner) {
  Name = QStringLiteral("FormLoginAdministrador");
  SetText(QStringLiteral("Login do Administrador do Banco de Dados"));
  SetBorderIcons({biSystemMenu});
  Label1 = CriaLabel(this, QStringLiteral("Label1"),
                     QStringLiteral("O usuário do K7 não tem permissão para esta operação no banco de dados.\n"
                                    "Informe o login do administrador do servidor (usado só desta vez, não é gravado):"));
  EditUsuario = CriaEdit(this, QStringLiteral("EditUsuario"), {.Maiusculas = true});
  EditUsuario->SetText(QStringLiteral("SYSDBA"));
  EditSenha = CriaEdit(this, QStringLiteral("EditSenha"));
  EditSenha->SetPasswordChar(QLatin1Char('*'));
  BitBtnConfirma = CriaBitBtn(this, QStringLiteral("BitBtnConfirma"), QStringLiteral("Confirmar"));
  // In VCL, a button's ModalResult closes the modal window with that result. Confirm gives mrOk
  // and Cancel gives mrCancel.
  BitBtnConfirma->ModalResult = mrOk;
  BitBtnConfirma->SetDefault(true);
  BitBtnCancelar = CriaBitBtn(this, QStringLiteral("BitBtnCancelar"), QStringLiteral("Cancelar"));
  BitBtnCancelar->ModalResult = mrCancel;
  BitBtnCancelar->SetCancel(true);  // Escape gives up, as in every dialog
  auto* tudo = new QVBoxLayout(this);
  tudo->addWidget(Label1);
  tudo->addLayout(GradeDeCampos({{CriaLabel(this, QStringLiteral("Label2"), QStringLiteral("Usuário:")), EditUsuario},
                                 {CriaLabel(this, QStringLiteral("Label3"), QStringLiteral("Senha:")), EditSenha}}));
  tudo->addLayout(LinhaDeBotoes({BitBtnConfirma, BitBtnCancelar}));
  // The user name is already filled in, so typing starts in the password.
  SetActiveControl(EditSenha);
}

// Owned by the window it is asked from, in front of which it opens.
bool PedeLoginAdministrador(QString& usuario, QString& senha) {
  // With no active form, Application owns the dialog.
  TComponent* dono = Screen->ActiveForm();
  QPointer<TFormLoginAdministrador> f = NewForm<TFormLoginAdministrador>(dono ? dono : Application);
  const bool ok = f->ShowModal() == mrOk;
  // QPointer becomes null if the form was destroyed during the modal loop. In that case nothing is
  // read from it.
  if (!f) return false;  // its window went during the run
  usuario = f->EditUsuario->Text().trimmed();
  senha = f->EditSenha->Text();
  // The form is deleted as soon as its fields are read, so the typed password remains only in the
  // caller's strings.
  delete f.data();
  // Confirming with a blank field still gives false. A user of "  " trims to empty. After a
  // cancel, usuario and senha are filled all the same.
  return ok && !usuario.isEmpty() && !senha.isEmpty();
}
