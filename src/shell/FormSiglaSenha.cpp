/*
 * Builds the code and password fields that every dialog derived from TFormSiglaSenha shares, and
 * checks what was typed against USUARIOS. A derived dialog must call CriaCamposSiglaSenha first,
 * because GradeSiglaSenha and OrdenaTabulacao dereference the pointers it fills. On Confirm, the
 * dialog passes its own query and access check to ConfereUsuario, which leaves the query open and
 * returns the first refusal text.
 */
#include "shell/FormSiglaSenha.h"
#include "shell/ContaBloqueada.h"

#include "ibx/IBX.h"
#include "shared/Consulta.h"
#include "shell/CriaComponentes.h"
#include "shell/UnitBib.h"
#include "shell/UnitDataModule1.h"
#include "rtl/Win1252.h"
#include "vcl/Buttons.h"
#include "vcl/StdCtrls.h"

#include <QGridLayout>

void TFormSiglaSenha::CriaCamposSiglaSenha() {
  LabelSigla = CriaLabel(this, QStringLiteral("LabelSigla"), QStringLiteral("Sigla:"));
  EditSigla = CriaEdit(this, QStringLiteral("EditSigla"), {.Maiusculas = true});
  EditSigla->SetMaxLength(6);  // USUARIOS.SIGLA

  LabelSenha = CriaLabel(this, QStringLiteral("LabelSenha"), QStringLiteral("Senha:"));
  EditSenha = CriaEdit(this, QStringLiteral("EditSenha"), {.Maiusculas = true});
  // Masked only; unlike the code, the password has no length cap here.
  EditSenha->SetPasswordChar(QLatin1Char('*'));

  BitBtnConfirma = CriaBitBtn(this, QStringLiteral("BitBtnConfirma"), QStringLiteral("Confirmar"));
  BitBtnCancelar = CriaBitBtn(this, QStringLiteral("BitBtnCancelar"), QStringLiteral("Cancelar"));
}

QGridLayout* TFormSiglaSenha::GradeSiglaSenha() const {
  return GradeDeCampos({{LabelSigla, EditSigla}, {LabelSenha, EditSenha}});
}

void TFormSiglaSenha::OrdenaTabulacao() {
  EditSigla->SetTabOrder(0);
  EditSenha->SetTabOrder(1);
  BitBtnConfirma->SetTabOrder(2);
  BitBtnCancelar->SetTabOrder(3);
}

// Exact value in USUARIOS.SENHA that marks a locked account. The literal is split so the hex
// escape ends before the letters. It is compared untrimmed and before the password, so a locked
// account is refused whatever is typed.
QString SenhaContaBloqueada() { return QStringLiteral("\x7f" "bloq"); }

QString TFormSiglaSenha::ConfereUsuario(TIBQuery* q, const std::function<QString()>& confereAcesso) {
  if (!win1252::canEncode(EditSigla->Text()))
    return QStringLiteral("A sigla contém caracteres que o sistema não aceita!");
  TSql usuario;
  usuario.Linha(QStringLiteral("select * from usuarios where sigla = :SIGLA"), QStringLiteral("SIGLA"), EditSigla->Text());
  // Closed before its SQL text is replaced, so the caller's query can be reused on each attempt.
  q->Close();
  q->SQL()->SetText(usuario.Texto());
  usuario.Liga(q->Params());
  q->Open();
  if (q->Eof()) return QStringLiteral("Usuário desconhecido!");
  if (q->FieldByName(QStringLiteral("SENHA"))->AsString() == SenhaContaBloqueada())
    return QStringLiteral("Usuário bloqueado: o supervisor deve cadastrar a senha dele em Administração / "
                          "Configuração, aba Usuários.");
  if (Trim(q->FieldByName(QStringLiteral("SENHA"))->AsString()) != Trim(EditSenha->Text()))
    return QStringLiteral("Senha Inválida!");
  // Runs only after the password matched, with the user's row still current in q.
  if (QString recusa = confereAcesso(); !recusa.isEmpty()) return recusa;
  const QString filialUsuario = Trim(q->FieldByName(QStringLiteral("FILIAL"))->AsString());
  // An empty FILIAL lets the user sign in at any branch.
  if (!filialUsuario.isEmpty() && filialUsuario != FormBib->Filial)
    return QStringLiteral("Usuário sem Acesso a esta Filial!");
  return QString();
}
