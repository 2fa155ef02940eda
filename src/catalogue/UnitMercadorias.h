#pragma once
// The goods register (MERCAD) with the items (ITENS) of the current goods.
// It opens empty; the search panel on the left lists goods by group, brand,
// reference, description, barcode or GTIN, or an item's internal code, and
// scrolling through the goods loads their items and the price margins.
//
// The form holds the search, the goods' own fields and the order of what
// happens on a move; its parts, each a component of the form with its own
// state, do the rest: the items (MercadoriasItens.h), the history pages
// (MercadoriasAbas.h), the checks and writes of a post or delete
// (MercadoriasGravacao.h) and the attached documents (MercadoriasDocumentos.h).
#include "catalogue/MercadoriasAbas.h"
#include "catalogue/MercadoriasDocumentos.h"
#include "catalogue/MercadoriasGravacao.h"
#include "catalogue/MercadoriasItens.h"
#include "catalogue/PesquisaMercadorias.h"
#include "frames/FormCadastro.h"

class TLabel;
class TPanel;
class TEdit;
class TCheckBox;
class TGroupBox;
class TPageControl;
class TTabSheet;
class TJvDBSearchEdit;
class TJvDBSearchComboBox;
class TJvDBLookupCombo;
class TJvDBDateEdit;
class TDBCheckBox;
class TDBMemo;

class TFormMercadorias : public TFormCadastro {
public:
  explicit TFormMercadorias(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormMercadorias"); }

  // Search panel.
  TPanel* PanelPesquisa;
  TJvDBSearchEdit* EditGrEstPesq;
  TJvDBSearchComboBox* ComboGrEstPesq;
  TJvDBSearchEdit* EditMarcaPesq;
  TJvDBSearchComboBox* ComboMarcaPesq;
  TEdit* EditReferPesq;
  TCheckBox* CheckBoxParteRef;
  TEdit* EditDescriPesq;
  TCheckBox* CheckBoxParteDescr;
  TEdit* EditCodBarPesq;
  TCheckBox* CheckBoxPesqGtin;
  TEdit* EditCodItePesq;
  TBitBtn* BitBtnPesquisa;

  // The goods (IBDataSet1 of the frame, also known by its own name) and the
  // transaction of the short readings of the form and its parts.
  TIBDataSet* IBDataSetMercad;
  TIBTransaction* IBTransactionAux;

  // Goods fields: the lookups beside the codes, "Principal" and "Inf. Adicionais".
  TGroupBox* GroupBoxMercad;
  TPageControl* PageControl1;
  TTabSheet *TabPrincipal, *TabInfAdicionais;
  TLabel* LabelMargem1;  // markup, beside the cost price
  TLabel* LabelMargem2;  // margin, beside the sale price
  TDBEdit *EditGrupo, *EditMarca, *EditDescri, *EditTabTam, *EditRefer, *EditUnid, *EditCodTri, *EditUsaEti,
      *EditDesCom;
  TJvDBCalcEdit *EditPreCus, *EditPreVen;
  TBitBtn* BitBtnGeraRefer;
  TIBQuery *IBQueryGrEst, *IBQueryMarcas, *IBQueryTabTam, *IBQueryColecao;
  TJvDBLookupCombo *ComboGrupo, *ComboMarca, *ComboTabTam, *ComboColecao;
  TJvDBDateEdit *EditDatCus, *EditDatPre;
  TJvDBCalcEdit *EditPreProAV, *EditPreProAP, *EditPerSt;
  TDBCheckBox* DBCheckBox15;
  TDBEdit *EditUltRec, *EditUltVen, *EditObsRec, *EditDatCad, *EditUsuCad, *EditDatAlt, *EditUsuAlt, *EditColecao, *EditCodNcm, *EditCest;
  TDBMemo* DBMemo1;

  // The parts.
  TItensMercadoria* Itens;
  TAbasMercadoria* Abas;
  TGravacaoMercadoria* Gravacao;
  TDocumentosMercadoria* Documentos;

  // The filters as the panel holds them.
  TFiltroMercadorias Filtro() const;

  void FormCreate(TObject* Sender) override;
  void BitBtnPesquisaClick(TObject* Sender);
  void EditCodBarPesqExit(TObject* Sender);
  void IBDataSetMercadAfterScroll(TDataSet* DataSet);
  void IBDataSet1BeforePost(TDataSet* DataSet) override;
  void IBDataSet1AfterPost(TDataSet* DataSet) override;
  void IBDataSet1BeforeDelete(TDataSet* DataSet) override;
  void IBDataSet1AfterInsert(TDataSet* DataSet) override;  // stamps the new goods
  void IBDataSetMercadAfterEdit(TDataSet* DataSet);         // stamps the change
  void BitBtnGeraReferClick(TObject* Sender);
  void EditPreCusEnter(TObject* Sender);
  // Sends the single price tags still waiting, then frees the form.
  void FormClose(TObject* Sender, TCloseAction& Action) override;

private:
  void montaPesquisa();
  void montaItens();
  void montaMercadoria();
  void montaListas();
  void montaInfAdicionais();
  void montaPartes();
  // What the list shows for the goods it has just moved to: its items, pages and margins.
  void carregaMercadoria(TDataSet* DataSet);
  void limpaPesquisa();
  void carimba(TDataSet* DataSet, const char* data, const char* usuario);
  void posicionaListas();
  bool entrandoPreCus_ = false;
};
