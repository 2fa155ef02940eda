#pragma once
// TFormDiferencaEstoque, "Relatório de Diferenças de Estoque": lists the
// snapshots saved for a branch, and reports (HTML "Inventario") the items
// whose quantity differs between the one chosen as the start of the
// stocktaking and the one chosen as its end, valued at cost or sale price.
// The report comes from the report form; the two lists of snapshots are the
// form's own, in a panel below the filters.
#include "frames/FormRelatorio.h"
#include <optional>

class TEdit;
class TComboBox;
class TPanel;
class TDBGrid;
class TIBQuery;
class TIBTransaction;
class TDataSource;
struct TFiltroDiferencas;

class TFormDiferencaEstoque : public TFormRelatorio {
public:
  explicit TFormDiferencaEstoque(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormDiferencaEstoque"); }

  // A plain edit checked as the stock forms check a typed branch; it starts
  // empty. (The frame's numeric branch filter is not used here.) The branch
  // rule is the report frame's: locked on his branch for a user bound to
  // one, a branch outside a company group's refused.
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
  // BitBtn1, the report, sits in the panel under the lists: leaving the
  // panel closes them.
  // The copies and the report's query run in a work transaction of their own.
  TIBTransaction* IBTransactionTrab;

  void FormCreate(TObject* Sender) override;
  void BitBtn2Click(TObject* Sender);
  void Panel1Exit(TObject* Sender);
  void BitBtn1Click(TObject* Sender);

  // The report's filters from the form, or false after telling the user what
  // is missing.
  bool Filtro(TFiltroDiferencas& f);

private:
  std::optional<int> filialListada_;  // the branch whose snapshots the lists show
};
