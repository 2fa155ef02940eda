#pragma once
// TFormDiferencaEstoque, "Relatório de Diferenças de Estoque": lists the
// snapshots saved for a branch, and reports (HTML "Inventario") the items
// whose quantity differs between the one chosen as the start of the
// stocktaking and the one chosen as its end, valued at cost or sale price.
#include "shell/UnitBase.h"

class TEdit;
class TComboBox;
class TBitBtn;
class TPanel;
class TDBGrid;
class TIBQuery;
class TIBSQL;
class TIBTransaction;
class TDataSource;
struct TFiltroDiferencas;

class TFormDiferencaEstoque : public TFormBase {
public:
  explicit TFormDiferencaEstoque(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormDiferencaEstoque"); }

  TEdit* EditFilial;
  TComboBox* ComboBox1;  // "Preço de Custo" / "Preço de Venda"
  TBitBtn* BitBtn2;      // list the snapshots
  TPanel* Panel1;
  TIBQuery* IBQueryPos1;
  TIBQuery* IBQueryPos2;
  TDataSource* DataSourcePos1;
  TDataSource* DataSourcePos2;
  TDBGrid* DBGrid1;
  TDBGrid* DBGrid2;
  TBitBtn* BitBtn1;  // the report
  // The copies and the report's query run in a work transaction of their own.
  TIBTransaction* IBTransactionTrab;
  TIBSQL* IBSQLTrab;

  void FormCreate(TObject* Sender);
  void FormKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
  void BitBtn2Click(TObject* Sender);
  void Panel1Exit(TObject* Sender);
  void BitBtn1Click(TObject* Sender);

  // The report's filters from the form, or false after telling the user what
  // is missing.
  bool Filtro(TFiltroDiferencas& f);
};
