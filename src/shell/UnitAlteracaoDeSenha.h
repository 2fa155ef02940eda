#pragma once
// The logged-in user changes his own password: the current one is checked
// against the one typed at login, the new one is typed twice.
#include "shell/UnitBase.h"
#include <QString>

class TLabel;
class TEdit;
class TBitBtn;
class TIBSQL;
class TIBTransaction;

class TFormAlteracaoDeSenha : public TFormBase {
public:
  explicit TFormAlteracaoDeSenha(TComponent* Owner);
  ~TFormAlteracaoDeSenha() override;
  QString ClassName() const override { return QStringLiteral("TFormAlteracaoDeSenha"); }

  TLabel* Label1;     // heading "Alteração de Senha"
  TLabel* Label2;     // "Sigla:"
  TLabel* Label3;     // "Senha Atual:"
  TLabel* Label4;     // "Nova Senha:"
  TLabel* Label5;     // "Confirmação:"
  TEdit* EditSigla;   // read-only
  TEdit* EditSenha;   // current password, masked
  TEdit* EditNova1;   // new password, masked
  TEdit* EditNova2;   // confirmation, masked
  TBitBtn* BitBtnConfirma;
  TBitBtn* BitBtnCancelar;
  TIBTransaction* IBTransactionTrab;

  // This form's own creation handler (in place of the base form's).
  void FormBaseCreate(TObject* Sender);
  void BitBtnConfirmaClick(TObject* Sender);
  void BitBtnCancelarClick(TObject* Sender);
  void FormClose(TObject* Sender, TCloseAction& Action);
  // Empties the three password edits and puts the focus in EditSenha.
  void LimpaCamposSenha();
};
