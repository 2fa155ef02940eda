#pragma once
// The login: identifies the user by code and password against USUARIOS,
// refuses users without access to this program or to the workstation's
// branch, copies the user's rights into the session store, enables the main
// window and runs its post-login set-up. Cancelling ends the program.
#include "shell/FormSiglaSenha.h"
#include <QString>

class TLabel;
class TPanel;
class TStatusBar;
class TIBQuery;

class TFormValidaUsuario : public TFormSiglaSenha {
public:
  explicit TFormValidaUsuario(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormValidaUsuario"); }

  TLabel* Label1;       // heading "Validação do Usuário"
  // LabelSigla, EditSigla (the user's code), LabelSenha, EditSenha,
  // BitBtnConfirma and BitBtnCancelar come from TFormSiglaSenha.
  TPanel* Panel1;       // small panel at the bottom holding Label2
  TLabel* Label2;       // connection time ("Conexão Normal = 0,4 seg.")
  TStatusBar* StatusBar1;
  TIBQuery* IBQueryTrab;

  void FormCreate(TObject* Sender);
  void FormShow(TObject* Sender);
  void EditSiglaClick(TObject* Sender);
  void EditSenhaClick(TObject* Sender);
  void BitBtnConfirmaClick(TObject* Sender);
  void BitBtnCancelarClick(TObject* Sender);
  void FormClose(TObject* Sender, TCloseAction& Action);

private:
  bool CadastraSenha();
};

// Creates the login dialog and shows it modally; returns when it closes.
// Called once by the start-up sequence.
void MostraLogin();

// The text and font colour of the connection label for a connection time in
// milliseconds, or for a database upgraded during this start-up.
struct TTextoConexao {
  QString Texto;
  TColor Cor;
};
TTextoConexao TextoTempoConexao(int tempoConexaoMs, bool bdAtualizado);
