#pragma once
// TFormManutMercadorias: the goods register read in a wide grid, filtered by
// brand, group and description and sorted by the column whose title is
// clicked; nothing is edited, inserted or deleted here.
#include "catalogue/AtualizacaoMercad.h"
#include "shell/UnitBase.h"

class TButton;
class TDataSet;
class TDataSource;
class TDBGrid;
class TDBNavigator;
class TColumn;
class TIBDataSet;
class TJvDBMaskEdit;
class TLabel;

// The grid's statement for the filters, ordered by `campoOrdem` (one of the
// grid's fields; empty: the database's order). Every value is a parameter,
// so the condition is never cut.
TSql ComandoPesquisaMercadorias(const TFiltroMercad& filtro, const QString& campoOrdem);

// The goods filter controls (EditGrupoPesq ... CheckBoxParteDescr) come from TFiltrosMercad.
class TFormManutMercadorias : public TFormBase, public TFiltrosMercad {
public:
  explicit TFormManutMercadorias(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormManutMercadorias"); }

  TIBDataSet* IBDataSet1;
  TDataSource* DataSourceMercad;
  TDBGrid* DBGrid1;
  TJvDBMaskEdit* JvDBMaskEdit1;  // DESCRI
  TJvDBMaskEdit* JvDBMaskEdit5;  // REFER
  TDBNavigator* DBNavigator1;
  TButton* Button1;
  TLabel* LabelQtdeReg;
  // The sort column: empty after "Pesquisar", a field name after a title click.
  QString CampoOrdem;

  void FormCreate(TObject* Sender);
  void FormKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
  void FormClose(TObject* Sender, TCloseAction& Action);
  void Button1Click(TObject* Sender);
  void DBGrid1TitleClick(TColumn* Column);
  void PesquisaMercadorias();
  void IBDataSet1BeforeInsert(TDataSet* DataSet);
  void IBDataSet1BeforeDelete(TDataSet* DataSet);
  void IBDataSet1AfterOpen(TDataSet* DataSet);
};
