#pragma once
// TFormMovimEstoque, "Recebimento de Mercadorias": goods delivered by the
// suppliers enter the stock of a destination branch, one goods model and one
// colour at a time, with a quantity per size.
//
// The user works from top to bottom through four panels: the search
// (PanelPesq, always shown with the invoice panel Panel1), the goods data
// (PanelDados), the colour and destination branch (PanelCompFil) and the size
// grid (PanelQtdes). A step's confirmation shows the next panel; entering an
// earlier panel hides the later ones until they are confirmed again.
//
// The unit is split by concern: this file holds the layout, the opening,
// the panel sequence and the brand + reference and brand + description
// searches; MovimEstoqueMercadoria.cpp the goods data ("Confirmar Dados",
// new reference, margin); MovimEstoquePesquisas.cpp the pickers, the barcode
// and sale-price searches and the goods register; MovimEstoqueGrade.cpp the
// size grid, the posting, the packing lists and the NF-e hand-over buttons.
// The size grid (stock/GradeRecebimento.h) creates its slots on this form under
// their own names (EditQtde01, EditCodBar01, BitBtnAddTam01...).
//
// Every code typed by the user (brand, group, collection, size table, branch)
// reaches the database as a parameter or a number, never as typed text.
#include "shell/UnitBase.h"
#include "stock/RomaneiosRecebimento.h"
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class TPanel;
class TEdit;
class TLabel;
class TBitBtn;
class TComboBox;
class TJvMaskEdit;
class TJvCalcEdit;
class TJvDateEdit;
class TJvDBSearchEdit;
class TJvDBSearchComboBox;
class TIBQuery;
class TIBSQL;
class TIBTransaction;
class TDataSource;
struct TDadosMercadoria;
struct TLinhaRecebida;
class TGradeRecebimento;
enum class TBotaoRepasse;

class TFormMovimEstoque : public TFormBase {
public:
  explicit TFormMovimEstoque(TComponent* Owner);
  ~TFormMovimEstoque() override;
  QString ClassName() const override { return QStringLiteral("TFormMovimEstoque"); }

  // ---- State kept between handlers
  int CodMer = 0;               // goods being received; 0 while not saved
  bool NovaMercadoria = false;  // "Confirmar Dados" inserts instead of updating
  // The packing list per destination branch of every posting made while the
  // form is open, and what its page shows (the cost and sale-price columns
  // as "INCLUI PRECO DE CUSTO/VENDA NO ROMANEIO DE ENTRADA" say).
  TRomaneiosRecebimento Romaneios;
  TOpcoesRomaneio OpcoesRomaneio;

  // ---- Search panel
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
  TBitBtn* BitBtnImportaRefer;
  TBitBtn* BitBtnImportaMarca;

  // ---- Goods data panel
  TPanel* PanelDados;
  TEdit* EditDescri;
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
  TEdit* EditCodTri;
  TJvMaskEdit* EditCest;    // 99.999.99, kept with its dots
  TJvMaskEdit* EditCodNcm;  // 99.99.99.99, kept without dots
  TEdit* EditUsaEti;
  TJvCalcEdit* EditPreCus;
  TJvCalcEdit* EditMargem;
  TJvCalcEdit* EditPreVen;
  TJvCalcEdit* EditPreCusAnt;  // the prices as last saved
  TJvCalcEdit* EditMargem2;    // margin implied by the two prices
  TJvCalcEdit* EditMargemAnt;
  TJvCalcEdit* EditPreVenAnt;
  TEdit* EditInfUltRec;
  TEdit* EditInfRecAnt;
  TLabel* LabelOperMercad;
  TBitBtn* BitBtnMercadOK;
  TBitBtn* BitBtnImportaDescri;
  TBitBtn* BitBtnImportaUnid;
  TBitBtn* BitBtnImportaCest;
  TBitBtn* BitBtnImportaNcm;
  TBitBtn* BitBtnImportaPreCus;

  // ---- Colour and destination panel
  TPanel* PanelCompFil;
  TComboBox* ComboComple;
  TEdit* EditFilDes;
  TBitBtn* BitBtnItemOK;
  TLabel* LabelTam;
  TComboBox* ComboTam;

  // ---- Invoice panel
  TPanel* Panel1;
  TEdit* EditNfeNr;
  TEdit* EditNfeFilial;
  TJvDateEdit* EditNfeData;
  TJvDBSearchEdit* EditFornec;
  TJvDBSearchComboBox* ComboFornec;
  TIBQuery* IBQueryFornec;
  TDataSource* DataSourceFornec;
  TBitBtn* BitBtn5;
  TBitBtn* BitBtnImportaNrNf;
  TBitBtn* BitBtnImportaDataNf;
  TBitBtn* BitBtnMercadoria;

  // ---- Size grid panel
  TPanel* PanelQtdes;
  std::unique_ptr<TGradeRecebimento> Grade;

  // ---- Data
  TIBQuery* IBQueryMercad;  // the goods found (default transaction)
  TIBQuery* IBQueryTrab;    // work reads (default transaction)
  TIBSQL* IBQueryCBs;       // the size grid's reads (default transaction)
  TIBSQL* IBQueryAux;       // new reference, on IBTransactionAux
  TIBTransaction* IBTransactionAux;
  TIBTransaction* IBTransactionTrab;
  TIBSQL* IBSQLTrab;

  // ---- Opening, panels, keys (UnitMovimEstoque.cpp)
  void FormCreate(TObject* Sender);
  void FormKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
  // Offers the packing lists, then frees the form.
  void FormClose(TObject* Sender, TCloseAction& Action) override;
  void PanelPesqEnter(TObject* Sender);
  void PanelDadosEnter(TObject* Sender);
  void PanelCompFilEnter(TObject* Sender);

  // ---- Goods searches
  void BitBtnPesqOKClick(TObject* Sender);
  void BitBtnPesqDescrClick(TObject* Sender);
  void EditPesqDescrKeyPress(TObject* Sender, QChar& Key);

  // ---- Goods data (MovimEstoqueMercadoria.cpp)
  void BitBtnMercadOKClick(TObject* Sender);
  void BitBtnGeraReferClick(TObject* Sender);
  void EditMargemExit(TObject* Sender);
  bool NcmExistente(const QString& ncm);

  // ---- Pickers, searches, register, total (MovimEstoquePesquisas.cpp)
  void EditPreVenExit(TObject* Sender);
  void BitBtnPesqCodBarClick(TObject* Sender);
  void marcaDoGtin(const QString& gtin);
  void EditPesqCodBarKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
  void EditPesqCodBarKeyPress(TObject* Sender, QChar& Key);
  void EditPesqCodBarExit(TObject* Sender);
  void BitBtnPesqPreVenClick(TObject* Sender);
  void BitBtnMercadoriaClick(TObject* Sender);

  // ---- Size grid, posting, hand-over (MovimEstoqueGrade.cpp)
  void BitBtnItemOKClick(TObject* Sender);
  void BitBtnConfirmaMovimentoClick(TObject* Sender);
  // Opens the NF-e viewer (enabled only when the program has one).
  void BitBtn5Click(TObject* Sender);
  // A hand-over button: its value from the NF-e viewer into its field (slot
  // 1 to 13 for the grid's buttons).
  void BitBtnImportaClick(TBotaoRepasse botao, int slot);

  // The movement type chosen in "Tipo de Entrada": 11 or 19.
  int TipoMovimento() const;
  // The goods' last and previous receipts, from IBQueryMercad's row.
  void MostraUltimosRecebimentos();
  // Loads the goods' items and the colour list.
  void CarregaComplementos();

private:
  void montaPesquisa();
  void montaDados();
  void montaCompFil();
  void montaNotaFiscal();
  void montaQtdes();
  void ligaEventos();
  void ligaPesquisas();
  void ligaGrade();
  void incluiRecebimentoRomaneio(const QList<TLinhaRecebida>& linhas);
  void finalizaEntrada();
  void zeraTudo();
  // Runs the goods query for the typed brand and reference; true when found.
  bool abreMercadoria();
  void mostraMercadoriaEncontrada();
  void preparaNovaMercadoria();
  // The typed brand's code; none after "É obrigatório informar a Marca!",
  // with the focus on the brand.
  std::optional<int> marcaObrigatoria();
  // The data module's goods lookup query, closed, over the goods with their
  // brand's name that the lines of `filtro` select, by description.
  TIBQuery* preparaPesquisa(const QStringList& filtro);
  // Opens the lookup query: "Descrição Não Encontrada!" when it finds
  // nothing, else the goods lookup; true when the user chose a row with Enter.
  bool escolheNaPesquisa();
  TDadosMercadoria dadosDigitados() const;
  bool confereDados();
  bool confereFiscal();
  bool gravaMercadoria();
  void abrePainelCompFil();
  QString nomeMarca() const;
};
