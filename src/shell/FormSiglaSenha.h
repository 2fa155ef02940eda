#pragma once
// What the two sign-in dialogs share (the login and the supervisor's
// signature): the code and password fields, Confirm and Cancel, and the
// checks of the typed code and password against USUARIOS.
#include "shell/UnitBase.h"
#include <QString>
#include <functional>

class QGridLayout;
class TLabel;
class TEdit;
class TBitBtn;
class TIBQuery;

class TFormSiglaSenha : public TFormBase {
public:
  TLabel* LabelSigla = nullptr;  // "Sigla:"
  TLabel* LabelSenha = nullptr;  // "Senha:"
  TEdit* EditSigla = nullptr;    // the user's code, upper case
  TEdit* EditSenha = nullptr;    // password, upper case, masked
  TBitBtn* BitBtnConfirma = nullptr;
  TBitBtn* BitBtnCancelar = nullptr;

protected:
  explicit TFormSiglaSenha(TComponent* Owner) : TFormBase(Owner) {}

  // Creates the fields and the buttons above, in that order.
  void CriaCamposSiglaSenha();
  // The two fields under their captions.
  QGridLayout* GradeSiglaSenha() const;
  // Code, password, Confirm, Cancel.
  void OrdenaTabulacao();

  // Reads the USUARIOS row of the typed code into q and runs the checks of a
  // sign-in in order: the code holds only characters the connection carries
  // (checked before any query); the code exists; the password matches (compared on the
  // stored text, trimmed on both sides, as the point-of-sale program stores
  // it); the dialog's own access check passes (it returns its refusal, or an
  // empty text); the user's branch, when he has one, is this station's.
  // Returns the first refusal, or an empty text when the user may sign in.
  QString ConfereUsuario(TIBQuery* q, const std::function<QString()>& confereAcesso);
};
