#pragma once
// The goods register (MERCAD) with the items (ITENS) of the current goods.
// It opens empty; the search panel on the left lists goods by group, brand,
// reference, description, barcode or GTIN, or an item's internal code, and
// scrolling through the goods loads their items and the price margins.
#include "catalogue/PesquisaMercadorias.h"
#include "frames/FormCadastro.h"
#include "shared/Consulta.h"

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

// The checks before an item is posted, in their order: the message of the
// first that fails, or empty. The barcode's text is as typed ("0" passes);
// only the GTIN's length is checked (empty, 8, 12 or 13).
QString ErroItemMercadoria(const QString& tam, const QString& codbar, const QString& comple, const QString& gtin);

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

  // Goods (IBDataSet1 of the frame, also known by its own name) and items.
  TIBDataSet* IBDataSetMercad;
  TIBDataSet* IBDataSetItens;
  TDataSource* DataSourceItens;
  TDBGrid* DBGrid2;
  TGroupBox* GroupBoxMercad;
  TPageControl* PageControl1;
  TTabSheet *TabPrincipal, *TabInfAdicionais, *TabNfsEntrada, *TabEstMinimo, *TabPrecosCusto;
  TLabel* LabelMargem1;  // markup, beside the cost price
  TLabel* LabelMargem2;  // margin, beside the sale price

  TDBEdit *EditGrupo, *EditMarca, *EditDescri, *EditTabTam, *EditRefer, *EditUnid, *EditCodTri, *EditUsaEti,
      *EditDesCom;
  TJvDBCalcEdit *EditPreCus, *EditPreVen;

  // Items and the database calls of the form.
  TIBTransaction* IBTransactionAux;
  TIBQuery* IBQueryAux;
  TDBNavigator* DBNavigator2;
  TDBEdit *EditComple, *EditTam, *EditCodBar, *EditGtin, *EditCodIte;
  TBitBtn* BitBtnGeraRefer;
  TBitBtn* BitBtnGeraCodBar;

  // Goods fields: the lookups beside the codes, the rest of "Principal" and
  // "Inf. Adicionais"; the checks before post, cost audit and deletion.
  TIBQuery *IBQueryGrEst, *IBQueryMarcas, *IBQueryTabTam, *IBQueryColecao;
  TJvDBLookupCombo *ComboGrupo, *ComboMarca, *ComboTabTam, *ComboColecao;
  TJvDBDateEdit *EditDatCus, *EditDatPre;
  TJvDBCalcEdit *EditPreProAV, *EditPreProAP, *EditPerSt;
  TDBCheckBox* DBCheckBox15;
  TDBEdit *EditUltRec, *EditUltVen, *EditObsRec, *EditDatCad, *EditUsuCad, *EditDatAlt, *EditUsuAlt, *EditColecao, *EditCodNcm, *EditCest;
  TDBMemo* DBMemo1;
  TBitBtn* BitBtnCopiaCPF;
  void BitBtnCopiaCPFClick(TObject* Sender);
  void EditPreCusEnter(TObject* Sender);
  void IBDataSet1BeforePost(TDataSet* DataSet) override;
  void IBDataSet1BeforeDelete(TDataSet* DataSet) override;

  // The filters as the panel holds them.
  TFiltroMercadorias Filtro() const;

  void FormCreate(TObject* Sender) override;
  void BitBtnPesquisaClick(TObject* Sender);
  void EditCodBarPesqExit(TObject* Sender);
  void IBDataSetMercadAfterScroll(TDataSet* DataSet);
  void IBDataSet1AfterPost(TDataSet* DataSet) override;
  void IBDataSet1AfterInsert(TDataSet* DataSet) override;  // stamps the new goods
  void IBDataSetMercadAfterEdit(TDataSet* DataSet);         // stamps the change
  void BitBtnGeraReferClick(TObject* Sender);
  void BitBtnGeraCodBarClick(TObject* Sender);
  void IBDataSetItensAfterInsert(TDataSet* DataSet);
  void IBDataSetItensBeforePost(TDataSet* DataSet);

private:
  void montaPesquisa();
  void montaItens();
  void montaMercadoria();
  void posicionaItem(const TFiltroMercadorias& f);
  // What the list shows for the goods it has just moved to: its items, tabs and margins.
  void carregaMercadoria(TDataSet* DataSet);
  void limpaPesquisa();
  void montaCamposItem();
  // Runs a one-row select of the form's own transaction and returns its
  // first column; a failure is rolled back and raised again.
  QVariant consultaAux(const TSql& sql);
  void carimba(TDataSet* DataSet, const char* data, const char* usuario);
  void montaListas();
  void montaInfAdicionais();
  void posicionaListas();
  void auditaCusto(TDataSet* DataSet);
  void gravaHistoricoCusto(TDataSet* DataSet);
  QString custoLembrado_;         // the cost as the last scroll found it
  bool historicoPendente_ = false;  // the post carries a cost change to record
  bool entrandoPreCus_ = false;
  QString exclusaoSimples_;  // the dataset's delete of the goods row alone

  // --- Related-record tabs, stock reports and single labels (MercadoriasAbas.cpp) ---
public:
  // "NFs Entrada": the invoices that brought the goods, shown on demand.
  TIBQuery* IBQueryHisRec;
  TDataSource* DataSourceHisRec;
  TDBGrid* DBGrid3;
  TBitBtn* BitBtnConsultaNFs;
  // "Est. Mínimo": the current item's limits per branch.
  TIBDataSet* IBDataSetEstMin;
  TDataSource* DataSourceEstMin;
  TDBGrid* DBGrid4;
  TEdit* EditEstAtuTot;
  // "Preços de Custo": the average cost and the two cost histories.
  TJvDBCalcEdit* EditCusMed;
  TDBEdit* EditDatCusMed;
  TIBQuery *IBQueryHisPreCus, *IBQueryHisCusMed;
  TDataSource *DataSourceHisPreCus, *DataSourceHisCusMed;
  TDBGrid *DBGrid5, *DBGrid6;
  TBitBtn* BitBtnImprimeCusMed;
  // Reports and single price tags.
  TBitBtn* BitBtnConsultarEstoque;
  TBitBtn* BitBtnConsultarMovtoEstoque;
  TBitBtn* BitBtnEtiqAvulsa;
  TEdit* EditEtiquetas;

  void PageControl1Change(TObject* Sender);
  void BitBtnConsultaNFsClick(TObject* Sender);
  void IBDataSetItensAfterScroll(TDataSet* DataSet);
  void DBGrid4Exit(TObject* Sender);
  void BitBtnImprimeCusMedClick(TObject* Sender);
  void BitBtnConsultarEstoqueClick(TObject* Sender);
  void BitBtnConsultarMovtoEstoqueClick(TObject* Sender);
  void BitBtnEtiqAvulsaClick(TObject* Sender);
  // Sends the single price tags still waiting, then frees the form.
  void FormClose(TObject* Sender, TCloseAction& Action) override;

private:
  void montaAbas();
  // What the tabs show for the goods the list has just moved to.
  void atualizaAbas(TDataSet* DataSet);
  void carregaEstMin();
  void carregaHistoricos();
  // The brand text of the single price tags.
  QString marcaEtiqueta();

  // Attached documents: the button "Gerenciar Fotos/Arquivos" (MercadoriasDocumentos.cpp).
public:
  TBitBtn* BitBtnPedCompra;
  void BitBtnPedCompraClick(TObject* Sender);
private:
  void montaDocumentos();
};

// A goods record's codes in their stored form: blank or missing positions
// become "0"; an empty CEST is "00.000.00" (not informed).
QString NormalizaCest(const QString& cest);
QString NormalizaNcm(const QString& ncm);
// The checks before a goods record is posted: its texts, then (with the
// fiscal integration on) the tax code against the normalised CEST and NCM.
// The message of the first that fails, or empty.
QString ErroMercadoria(const QString& descri, const QString& refer);
QString ErroFiscalMercadoria(const QString& codtri, const QString& cest, const QString& ncm);
