#pragma once
// Report of the supervisor signatures (rows of LOG) of a period, optionally
// for one branch and one customer, written as an HTML report.
#include "shell/UnitBase.h"
#include <QString>
#include <vector>

class TLabel;
class TBitBtn;
class TJvDateEdit;
class TJvValidateEdit;
class TIBDatabase;
class TIBQuery;

struct TFiltroLogSupervisor {
  QString DataIni, DataFim;  // dd/mm/yy as typed; one that cannot be read selects nothing
  QString Filial, CodCli;    // empty: any
};

struct TLinhaLogSupervisor {
  QString DataHora;  // "dd/mm/yy hh:mm:ss", each part empty when missing
  QString Filial, Estacao, UsuarioLogin, Supervisor;
  QString Descricao;  // the operation, and the customer when there is one
};

// The supervisor signatures (LOG rows of type 1) of the filter.
std::vector<TLinhaLogSupervisor> ConsultaLogSupervisor(TIBDatabase* banco, const TFiltroLogSupervisor& filtro);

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

  void FormCreate(TObject* Sender);
  void BitBtn1Click(TObject* Sender);
  void FormClose(TObject* Sender, TCloseAction& Action);
};
