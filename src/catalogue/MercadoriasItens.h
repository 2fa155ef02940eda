#pragma once
// The items (ITENS) of the goods the register shows: their grid, the item's
// fields and navigator in the box " I T E M ", the barcode drawn by the
// database and copied, the item's stock movement and its single price tags.
// Its controls belong to the register, which lays out the grid and the box.
#include "catalogue/PesquisaMercadorias.h"
#include "rtl/Classes.h"

class TBitBtn;
class TDataSet;
class TDataSource;
class TDBEdit;
class TDBGrid;
class TDBNavigator;
class TEdit;
class TFormCadastro;
class TGroupBox;
class TIBDataSet;
class TIBTransaction;

// The checks before an item is posted, in their order: the message of the
// first that fails, or empty. The barcode's text is as typed ("0" passes);
// only the GTIN's length is checked (empty, 8, 12 or 13).
QString ErroItemMercadoria(const QString& tam, const QString& codbar, const QString& comple, const QString& gtin);

class TItensMercadoria : public TComponent {
public:
  // On the register's transaction; `aux` draws the barcodes.
  TItensMercadoria(TFormCadastro* cadastro, TIBTransaction* aux);
  QString ClassName() const override { return QStringLiteral("TItensMercadoria"); }

  TIBDataSet* IBDataSetItens;
  TDataSource* DataSourceItens;
  TDBGrid* DBGrid2;
  TGroupBox* GroupBoxItem;
  TDBEdit *EditComple, *EditTam, *EditCodBar, *EditGtin, *EditCodIte;
  TBitBtn* BitBtnGeraCodBar;
  TBitBtn* BitBtnCopiaCPF;
  TDBNavigator* DBNavigator2;
  TBitBtn* BitBtnEtiqAvulsa;
  TEdit* EditEtiquetas;
  TBitBtn* BitBtnConsultarMovtoEstoque;

  // The items of the goods (closed for none); the same statement every time,
  // only its parameter changes.
  void Carrega(qint64 codmer);
  void Fecha();
  // The item the typed code names: the internal code, else the barcode, else the GTIN.
  void Localiza(const TFiltroMercadorias& f);
  // The code of the current item; 0 when there is none.
  qint64 ItemAtual() const;
  // Sends the single price tags still waiting (when the register closes).
  static void EnviaEtiquetas();

  void BitBtnGeraCodBarClick(TObject* Sender);
  void BitBtnCopiaCPFClick(TObject* Sender);
  void BitBtnEtiqAvulsaClick(TObject* Sender);
  void BitBtnConsultarMovtoEstoqueClick(TObject* Sender);
  void IBDataSetItensAfterInsert(TDataSet* DataSet);
  void IBDataSetItensBeforePost(TDataSet* DataSet);

private:
  // True once a goods is chosen (its items read); otherwise says so.
  bool temMercadoria() const;
  void montaDados();
  void montaCaixa();
  // The brand text of the single price tags.
  QString marcaEtiqueta();
  TFormCadastro* cadastro_;
  TIBDataSet* mercad_;
  TIBTransaction* aux_;
};
