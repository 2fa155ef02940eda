#pragma once
// The goods data of the goods receipt (PanelDados): the goods found by the
// lookup shown for review, or new goods typed in, checked ("Dados
// Insuficientes!", the label flag, the collection, the fiscal rules) and
// saved by "Confirmar Dados" with the cost history; the margin between the
// two prices, and the goods' last receipts.
//
// Its controls belong to the window given at creation, under their own
// names; the window lays out PanelDados and says what follows "Confirmar
// Dados". The goods are saved through the window's work statement.
#include "rtl/Currency.h"
#include <QString>

class TComponent;
class TPanel;
class TEdit;
class TLabel;
class TBitBtn;
class TJvCalcEdit;
class TJvMaskEdit;
class TJvDBSearchEdit;
class TJvDBSearchComboBox;
class TIBQuery;
class TIBSQL;
class TDataSource;
class TPesquisaRecebimento;
struct TDadosMercadoria;

class TMercadoriaRecebimento {
public:
  // `pesquisa` gives the brand, the reference and the goods found; `trab`
  // is the window's work statement.
  TMercadoriaRecebimento(TComponent* dono, TPesquisaRecebimento& pesquisa, TIBSQL* trab);
  TMercadoriaRecebimento(const TMercadoriaRecebimento&) = delete;
  TMercadoriaRecebimento& operator=(const TMercadoriaRecebimento&) = delete;

  // The goods being received; 0 while new goods are not saved.
  int CodMer = 0;
  // "Confirmar Dados" inserts instead of updating.
  bool NovaMercadoria = false;

  TPanel* PanelDados;
  TEdit* EditDescri;
  TBitBtn* BitBtnImportaDescri;
  TJvDBSearchEdit* EditGrEst;
  TJvDBSearchComboBox* ComboGrEst;
  TIBQuery* IBQueryGrEst;
  TDataSource* DataSourceGrEst;
  TJvDBSearchEdit* EditTabTam;
  TJvDBSearchComboBox* ComboTabTam;
  TIBQuery* IBQueryTabTam;
  TDataSource* DataSourceTabTam;
  TJvDBSearchEdit* EditColecao;
  TJvDBSearchComboBox* ComboColecao;
  TIBQuery* IBQueryColecao;
  TDataSource* DataSourceColecao;
  TEdit* EditUnid;
  TBitBtn* BitBtnImportaUnid;
  TEdit* EditCodTri;
  TJvMaskEdit* EditCest;    // 99.999.99, kept with its dots
  TBitBtn* BitBtnImportaCest;
  TJvMaskEdit* EditCodNcm;  // 99.99.99.99, kept without dots
  TBitBtn* BitBtnImportaNcm;
  TEdit* EditUsaEti;
  TJvCalcEdit* EditPreCus;
  TBitBtn* BitBtnImportaPreCus;
  TJvCalcEdit* EditPreCusAnt;  // the prices as last saved
  TJvCalcEdit* EditMargem;
  TJvCalcEdit* EditMargem2;    // margin implied by the two prices
  TJvCalcEdit* EditMargemAnt;
  TJvCalcEdit* EditPreVen;
  TJvCalcEdit* EditPreVenAnt;
  TEdit* EditInfUltRec;
  TEdit* EditInfRecAnt;
  TLabel* LabelOperMercad;
  TBitBtn* BitBtnMercadOK;  // "Confirmar Dados"

  // The window's opening: a fresh goods' defaults.
  void Inicia();
  // The goods found by the lookup, for review; the focus on the cost.
  void MostraEncontrada();
  // New goods of the typed brand and reference: empty prices, and the
  // description started by the company's parameters; the focus on it.
  void PreparaNova();
  // The goods' last and previous receipts, from the lookup's goods row.
  void MostraUltimosRecebimentos();
  // "Confirmar Dados": the checks, each refusal with its message and focus,
  // then the goods saved (and their cost history). False when refused or
  // when saving failed (shown; the panel stays as it was).
  bool Confirma();
  // Back to a fresh goods' defaults.
  void Zera();

private:
  void monta();
  void liga();
  TDadosMercadoria dadosDigitados() const;
  bool confereDados();
  bool confereFiscal();
  bool grava();

  TComponent* dono_;
  TPesquisaRecebimento& pesquisa_;
  TIBSQL* trab_;
};
