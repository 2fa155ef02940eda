#pragma once
// Moves the system date (the working date of reports and stamps) away from
// the server's date for the rest of the run, with a warning and a
// supervisor's signature. Nothing is written to the database but the
// signature's LOG row.
#include "shell/UnitBase.h"
#include <QString>

class TLabel;
class TEdit;
class TBitBtn;
class TJvDateEdit;
class TIBQuery;

class TFormDataSistema : public TFormBase {
public:
  explicit TFormDataSistema(TComponent* Owner);
  ~TFormDataSistema() override;
  QString ClassName() const override { return QStringLiteral("TFormDataSistema"); }

  TLabel* Label1;               // "Data do Servidor:"
  TLabel* Label2;               // "Data do Sistema:"
  TEdit* EditDataServidor;      // read-only, greyed
  TJvDateEdit* EditDataSistema; // the system date, editable
  TBitBtn* BitBtnConfirma;      // "CONFIRMAR ALTERAÇÃO!"
  TIBQuery* IBQueryTrab;

  // This form's own creation handler (in place of the base form's).
  void FormBaseCreate(TObject* Sender);
  void BitBtnConfirmaClick(TObject* Sender);
  void FormClose(TObject* Sender, TCloseAction& Action);
};
