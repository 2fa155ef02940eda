#pragma once
// Report of the supervisor signatures (rows of LOG) of a period, optionally
// for one branch and one customer, written as an HTML report.
#include "shell/UnitBase.h"
#include <QString>

class TLabel;
class TBitBtn;
class TJvDateEdit;
class TJvValidateEdit;
class TIBQuery;

class TFormLogSupervisor : public TFormBase {
public:
  explicit TFormLogSupervisor(TComponent* Owner);
  ~TFormLogSupervisor() override;
  QString ClassName() const override { return QStringLiteral("TFormLogSupervisor"); }

  TLabel* Label1;             // "Período de:"
  TLabel* Label2;             // "a"
  TLabel* Label3;             // "Filial:"
  TLabel* Label4;             // "Cod.Cliente:"
  TJvDateEdit* EditDatIni;
  TJvDateEdit* EditDatFim;
  TJvValidateEdit* EditFilial;   // empty when zero
  TJvValidateEdit* EditCodCli;   // empty when zero
  TBitBtn* BitBtn1;           // "Gerar Relatório"
  TIBQuery* IBQueryTrab;

  void FormCreate(TObject* Sender);
  void BitBtn1Click(TObject* Sender);
  void FormClose(TObject* Sender, TCloseAction& Action);

private:
  int contLinha_ = 0;  // alternates the row colours
};
