#pragma once
// The goods' history on the register's page control: the pages "NFs Entrada"
// (the invoices that brought the goods, shown on demand), "Est. Mínimo" (the
// current item's stock and limits per branch, the limits typed in) and
// "Preços de Custo" (the average cost and the two cost histories, printable),
// and the goods' stock report. What the pages show is
// read only while they are on view. The controls belong to the register.
#include "rtl/Classes.h"

class TBitBtn;
class TDataSet;
class TDataSource;
class TDBEdit;
class TDBGrid;
class TEdit;
class TFormCadastro;
class TIBDataSet;
class TIBQuery;
class TItensMercadoria;
class TJvDBCalcEdit;
class TPageControl;
class TTabSheet;

class TAbasMercadoria : public TComponent {
public:
  // Adds its three pages to `paginas`; the items give the current item.
  TAbasMercadoria(TFormCadastro* cadastro, TPageControl* paginas, TItensMercadoria* itens);
  QString ClassName() const override { return QStringLiteral("TAbasMercadoria"); }

  TTabSheet *TabNfsEntrada, *TabEstMinimo, *TabPrecosCusto;
  // "NFs Entrada"
  TIBQuery* IBQueryHisRec;
  TDataSource* DataSourceHisRec;
  TDBGrid* DBGrid3;
  TBitBtn* BitBtnConsultaNFs;
  // "Est. Mínimo"
  TIBDataSet* IBDataSetEstMin;
  TDataSource* DataSourceEstMin;
  TDBGrid* DBGrid4;
  TEdit* EditEstAtuTot;
  // "Preços de Custo"
  TJvDBCalcEdit* EditCusMed;
  TDBEdit* EditDatCusMed;
  TIBQuery *IBQueryHisPreCus, *IBQueryHisCusMed;
  TDataSource *DataSourceHisPreCus, *DataSourceHisCusMed;
  TDBGrid *DBGrid5, *DBGrid6;
  TBitBtn* BitBtnImprimeCusMed;
  // The goods' stock report (laid out by the register).
  TBitBtn* BitBtnConsultarEstoque;

  // The list has moved to other goods (or to none).
  void MercadoriaMudou();
  // The items have moved to another item.
  void ItemMudou();

  void PageControl1Change(TObject* Sender);
  void BitBtnConsultaNFsClick(TObject* Sender);
  void DBGrid4Exit(TObject* Sender);
  void BitBtnImprimeCusMedClick(TObject* Sender);
  void BitBtnConsultarEstoqueClick(TObject* Sender);

private:
  void montaNotas();
  void montaEstMin();
  void montaCustos();
  void carregaEstMin();
  void carregaHistoricos();
  qint64 mercadoriaAtual() const;
  TFormCadastro* cadastro_;
  TPageControl* paginas_;
  TItensMercadoria* itens_;
};
