#pragma once
// Supervisor authorisation: a user flagged as supervisor in USUARIOS types
// his code and password to sign an operation; each signature is written as
// one row of LOG in the dialog's own transaction, so it stays recorded even
// when the caller's operation later fails.
#include "shell/FormSiglaSenha.h"
#include <QString>

class TLabel;
class TIBQuery;
class TIBSQL;
class TIBTransaction;

class TFormValidaSupervisor : public TFormSiglaSenha {
public:
  explicit TFormValidaSupervisor(TComponent* Owner);
  ~TFormValidaSupervisor() override;
  QString ClassName() const override { return QStringLiteral("TFormValidaSupervisor"); }

  TLabel* LabelMens;    // the operation to sign (bold maroon, centred)
  TLabel* Label1;       // heading "Autorização de Supervisor"
  // LabelSigla, EditSigla (the supervisor's code), LabelSenha, EditSenha,
  // BitBtnConfirma and BitBtnCancelar come from TFormSiglaSenha.
  TIBQuery* IBQueryTrab;             // reads USUARIOS
  TIBTransaction* IBTransactionTrab; // own transaction of the LOG row

  // Set by the caller before the dialog is shown.
  int Modo = 1;    // kind of authorisation (1: a plain signature)
  int CodCli = 0;  // customer the operation concerns (0: none)

  void FormCreate(TObject* Sender);
  void BitBtnConfirmaClick(TObject* Sender);
  void BitBtnCancelarClick(TObject* Sender);
  void FormClose(TObject* Sender, TCloseAction& Action);
};

// Asks a supervisor to sign the operation. True when a supervisor signed and
// the LOG row was committed (the session's SiglaSupervisor then holds his
// code); false when the dialog was cancelled.
bool AutorizacaoSupervisor(const QString& Operacao);
