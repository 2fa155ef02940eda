#include "upgrade/UnitLoginAdministrador.h"

#include "shell/CriaComponentes.h"
#include "vcl/Buttons.h"
#include "vcl/StdCtrls.h"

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
  SetActiveControl(EditSenha);
}

bool PedeLoginAdministrador(QString& usuario, QString& senha) {
  auto* f = NewForm<TFormLoginAdministrador>(Application);
  const bool ok = f->ShowModal() == mrOk;
  usuario = f->EditUsuario->Text().trimmed();
  senha = f->EditSenha->Text();
  delete f;
  return ok && !usuario.isEmpty() && !senha.isEmpty();
}
