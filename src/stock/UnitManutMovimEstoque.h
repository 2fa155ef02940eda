#pragma once
// TFormManutMovimEstoque, "Manutenção de Movimentos de Estoque": corrects the
// unit value, the NF-e date, branch and number and the supplier of the stock
// movements of one day. Nothing else of a movement can change here, and rows
// are neither added nor removed. Each correction is committed when posted.
#include "shell/UnitBase.h"

class TJvDateEdit;
class TIBDataSet;
class TIBTransaction;
class TDataSet;
class TDataSource;
class TDBGrid;
class TDBEdit;
class TJvDBDateEdit;
class TDBNavigator;

class TFormManutMovimEstoque : public TFormBase {
public:
  explicit TFormManutMovimEstoque(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormManutMovimEstoque"); }

  TJvDateEdit* EditDatIni;
  TIBTransaction* IBTransactionManut;
  TIBDataSet* IBDataSet1;
  TDataSource* DataSource1;
  TDBGrid* DBGrid1;
  TDBEdit* EditDescri;
  TDBEdit* EditValUni;
  TJvDBDateEdit* EditNfeData;
  TDBEdit* EditNfeFilial;
  TDBEdit* EditNfeNr;
  TDBEdit* EditCodFor;
  TDBNavigator* DBNavigator1;

  void FormCreate(TObject* Sender);
  void FormKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
  void EditDatIniAcceptDate(TObject* Sender, QDate& ADate, bool& Action);
  void EditDatIniExit(TObject* Sender);
  void IBDataSet1BeforeInsert(TDataSet* DataSet);
  void IBDataSet1BeforeDelete(TDataSet* DataSet);
  void IBDataSet1AfterPost(TDataSet* DataSet);
  void CarregaMovimentosDia(const QString& data);
};
