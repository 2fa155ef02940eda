#pragma once
// The size tables register (TABTAM): a grid of the tables, the edits of the
// current one and a navigator, over one editable dataset on the data
// module's connection and default transaction. Every post and delete is
// committed at once; size table 1 cannot be changed or deleted.
#include "shell/UnitBase.h"
#include "vcl/DBNavigator.h"
#include <array>

class TIBDataSet;
class TDataSet;
class TDataSource;
class TDBGrid;
class TDBEdit;
class TLabel;

class TFormTabTam : public TFormBase {
public:
  explicit TFormTabTam(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormTabTam"); }

  TIBDataSet* IBDataSet1;
  TDataSource* DataSource1;
  TDBGrid* DBGrid1;
  TLabel* Label1;  // "Código:"
  TLabel* Label2;  // "Descrição:"
  TLabel* Label3;  // "Tamanhos:"
  TDBEdit* EditCodigo;
  TDBEdit* EditDescri;
  TDBEdit *EditTam01, *EditTam02, *EditTam03, *EditTam04, *EditTam05, *EditTam06, *EditTam07, *EditTam08,
      *EditTam09, *EditTam10, *EditTam11, *EditTam12, *EditTam13;
  TDBNavigator* DBNavigator1;

  void FormCreate(TObject* Sender);
  void FormKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
  void DBNavigator1Click(TObject* Sender, TNavigateBtn Button);
  void IBDataSet1AfterInsert(TDataSet* DataSet);
  void IBDataSet1BeforeEdit(TDataSet* DataSet);
  void IBDataSet1BeforeDelete(TDataSet* DataSet);
  void IBDataSet1AfterPost(TDataSet* DataSet);
  void IBDataSet1AfterDelete(TDataSet* DataSet);

  // The size edits in slot order.
  std::array<TDBEdit*, 13> EditsTamanho() const;
};
