#pragma once
// The goods lookup of the goods receipt: the search panel (PanelPesq) with
// the entry type, the receipt note, the brand and reference and a new
// reference from the brand's counter, the quick searches by brand and
// description, by barcode/GTIN and by sale price (each ending in the brand +
// reference search). The goods found stay on IBQueryMercad's row.
//
// Its controls belong to the window given at creation, under their own
// names; the window lays out PanelPesq and says what follows the brand +
// reference search.
#include <QString>
#include <functional>
#include <optional>

class TComponent;
class TPanel;
class TEdit;
class TBitBtn;
class TComboBox;
class TJvCalcEdit;
class TJvDBSearchEdit;
class TJvDBSearchComboBox;
class TIBQuery;
class TIBSQL;
class TIBTransaction;
class TDataSource;
class TSql;

class TPesquisaRecebimento {
public:
  explicit TPesquisaRecebimento(TComponent* dono);
  TPesquisaRecebimento(const TPesquisaRecebimento&) = delete;
  TPesquisaRecebimento& operator=(const TPesquisaRecebimento&) = delete;

  TPanel* PanelPesq;
  TComboBox* ComboTipMov;
  TEdit* EditHistor;
  TJvDBSearchEdit* EditMarca;
  TJvDBSearchComboBox* ComboMarca;
  TIBQuery* IBQueryMarcas;
  TDataSource* DataSourceMarcas;
  TEdit* EditRefer;
  TBitBtn* BitBtnPesqOK;
  TBitBtn* BitBtnGeraRefer;
  TEdit* EditPesqDescr;
  TBitBtn* BitBtnPesqDescr;
  TEdit* EditPesqCodBar;
  TBitBtn* BitBtnPesqCodBar;
  TJvCalcEdit* EditPesqPreVen;
  TBitBtn* BitBtnPesqPreVen;
  TBitBtn* BitBtnImportaMarca;
  TBitBtn* BitBtnImportaRefer;

  TIBQuery* IBQueryMercad;  // the goods found (default transaction)
  TIBTransaction* IBTransactionAux;
  TIBSQL* IBQueryAux;       // the brand's next reference, on IBTransactionAux

  // What follows "Pesquisar": the goods found; not found, and the user
  // registers them; not found, and he does not.
  std::function<void()> Encontrada;
  std::function<void()> Cadastra;
  std::function<void()> Desiste;

  // The window's opening: the two entry types, no brand chosen.
  void Inicia();
  // The movement type chosen in "Tipo de Entrada": 11 or 19.
  int TipoMovimento() const;
  // The typed brand's code, when it is a number.
  std::optional<int> Marca() const;
  // The brand list's current name; empty when none.
  QString NomeMarca() const;
  // Runs the goods query for the typed brand and reference; true when found.
  bool AbreMercadoria();
  // "Pesquisar": refuses an empty brand or reference and a reference that
  // starts with a blank, then finds the goods or offers to register them.
  void Pesquisa();
  // The brand handed over from an NF-e line: that of the goods already
  // holding the line's GTIN (as barcode or GTIN), when they are of one brand.
  void MarcaDoGtin(const QString& gtin);
  // Brand and reference emptied.
  void Zera();

private:
  void monta();
  void liga();
  // The typed brand's code; none after "É obrigatório informar a Marca!",
  // with the focus on the brand.
  std::optional<int> marcaObrigatoria();
  void geraReferencia();
  void pesquisaDescricao();
  void pesquisaCodigoBarras();
  void pesquisaPreco();
  // Opens the goods lookup on the data module's lookup query for `sql`:
  // "Descrição Não Encontrada!" when it finds nothing; true when the user
  // chose a row with Enter (the query then on it).
  bool escolheNaPesquisa(const TSql& sql);

  TComponent* dono_;
};
