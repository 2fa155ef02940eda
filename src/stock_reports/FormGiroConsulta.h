#pragma once
// TFormGiroConsulta: the turnover forms that show their result in a grid
// first ("Consultar") and print it after ("Imprimir", the page
// "GiroEstoque"). The frame holds the work query and its read-only grid, the
// total boxes under it, the run of the query (waiting cursor, errors shown,
// grid detached while the totals are summed) and the page of the rows as
// the grid holds them; a form gives its statement, its totals and its cells.
//
//   bool Consulta(TSql& sql) override;   // false: refused, nothing runs
//   void ZeraTotais() / SomaLinha() / MostraTotais()   // over every row, in order
//   QStringList Titulos(), QList<TCelula> Celulas(), QList<TCelula> LinhasTotais()  // the page
#include "stock_reports/FormRelatorioEstoque.h"
#include "vcl/Graphics.h"

class TBitBtn;
class TDataSource;
class TDBGrid;
class TField;
class TIBQuery;

class TFormGiroConsulta : public TFormRelatorioEstoque {
public:
  TIBQuery* IBQueryTrab;
  TDataSource* DataSourceTrab;
  TDBGrid* DBGrid1;
  TBitBtn* BitBtnImprimir;

  // "Consultar": runs the statement and sums the totals.
  void BitBtn1Click(TObject* Sender);

protected:
  TFormGiroConsulta(TComponent* Owner, const QString& nome, const QString& titulo);

  // A column of the grid.
  void Coluna(const QString& campo, const QString& titulo, int largura);
  // A read-only total box showing "0", on a row of the panel under the grid.
  TEdit* Total(const QString& nome, const QString& rotulo);
  // The row under the grid that holds the totals at its right: room at its
  // left for what goes with the grid's current row.
  QHBoxLayout* LinhaDosTotais() const { return linhaTotais_; }
  // The field of the current row (0, an empty text or an invalid date for NULL).
  Currency NumeroDoCampo(const QString& campo) const;
  QString TextoDoCampo(const QString& campo) const;
  QDate DataDoCampo(const QString& campo) const;

  virtual bool Consulta(TSql& sql) = 0;
  // Display formats of the fields, once the query is open.
  virtual void Formata() {}
  virtual void ZeraTotais() = 0;
  virtual void SomaLinha() = 0;
  virtual void MostraTotais() = 0;
  // After the query and its totals (the grid attached again).
  virtual void Consultado() {}

  // The page, every column centred: the column captions, the cells of the
  // current row and the total lines (each a row of one cell, spanning the
  // columns with a class of its own: "class=p3 colspan=11"); every row takes
  // its turn in the page's alternation.
  virtual QStringList Titulos() const = 0;
  virtual QList<TCelula> Celulas() const = 0;
  virtual QList<TCelula> LinhasTotais() const = 0;

private:
  void Imprime(TRelatorioHtml& r);
  QHBoxLayout* linhaTotais_;
  QVBoxLayout* totais_;
};

// Numbers of the grid pages and boxes.
QString QuantidadeTotal(Currency q);  // "###,###,##0.###": pieces without ",000"
QString ValorTotal(Currency v);       // "###,###,##0.00"
