#pragma once
// The window shared by the postings of one item at a time (single entry,
// exit, adjustment): a header panel with the branch, the barcode/GTIN search,
// the brand + reference search with its brand pair, and the item panel with
// the description, complement, size, quantity and the confirm button.
//
// A derived form names its components as its own unit does (EditFilEnt or
// EditFilSai, Panel1/Panel2/Panel3...), adds its header fields and its
// confirm handler, and says what follows a successful search
// (MercadoriaEncontrada). Codes reach SQL as parameters; the branch must pass
// the one branch rule (RecusaFilial), in its field and again at confirming.
#include "shell/UnitBase.h"
#include "stock/JanelaPostagem.h"
#include "stock/PecasMovim.h"
#include "stock/PostagensEstoque.h"
#include <QList>
#include <memory>

class TFormMovimItem : public TFormBase, public TJanelaPostagem {
public:
  explicit TFormMovimItem(TComponent* Owner);
  ~TFormMovimItem() override;

  // Header
  TPanel* PanelPesq;
  TEdit* EditFilial;  // the branch (EditFilEnt / EditFilSai)
  // Barcode / GTIN
  TPanel* PanelCodBar;
  TEdit* EditCodBar;
  TBitBtn* BitBtn1;
  // Brand and reference
  TPanel* PanelMarca;
  TJvDBSearchEdit* EditMarca;
  TJvDBSearchComboBox* ComboMarca;
  TIBQuery* IBQueryMarcas;
  TDataSource* DataSourceMarcas;
  TEdit* EditRefer;
  TBitBtn* BitBtnConfirmaMercad;
  // Item
  TPanel* PanelCompTam;
  TEdit* EditDescri;
  TComboBox* ComboComple;
  TEdit* EditTam;
  TJvValidateEdit* EditQtde;
  TBitBtn* BitBtnConfirma;
  // Reads on the default transaction; postings on the own work transaction.
  TIBSQL* IBSQLPesq;
  TIBTransaction* IBTransactionTrab;
  TIBSQL* IBSQLTrab;

  // Found by the last successful search.
  int CodMer = 0;
  double PreCus = 0, PreVen = 0;
  QString DescriMercadoria;
  QList<TItemMercadoria> Itens;

  virtual void FormCreate(TObject* Sender);
  void FormKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
  void BitBtn1Click(TObject* Sender);
  void EditCodBarKeyPress(TObject* Sender, QChar& Key);
  void BitBtnConfirmaMercadClick(TObject* Sender);
  void EditFilialExit(TObject* Sender);
  void EditFilialClick(TObject* Sender);
  // Asks a quantity above 100 to be confirmed, the focus staying on it when
  // it is not (the entry and the exit call it as EditQtde is left).
  void EditQtdeExit(TObject* Sender);
  void PainelPesquisaEnter(TObject* Sender);
  void CarregaComplementos();

  // Puts the focus on the barcode edit for the next scan, leaving the item
  // panel as it is.
  void FocaCodigoBarras();

  // The buttons that check the branch themselves (FilialConferida): leaving
  // the branch for one of them leaves the check to its click, so that one
  // click shows one message. The confirm button, and what a form adds.
  QList<QWidget*> ConferemFilial;

  TEdit* FilialDigitada() const override { return EditFilial; }
  QList<QWidget*> BotoesQueConferemFilial() const override { return ConferemFilial; }
  TFilialVazia FilialVazia() const override { return FilialVaziaAoSair; }
  std::optional<TPostagemEstoque> QuantidadeDigitada() const override { return Postagem; }

  // The branch typed, when it is one a manual posting may use.
  std::optional<int> Filial() const;
  // The same, also registered in FILIAIS; none after the refusal's message
  // ("Filial Inválida!", "Filial 999 é reservada para o sistema", "Filial não
  // cadastrada!"), the focus then on the branch and the item panel kept.
  std::optional<int> FilialConferida();
  // The item of the typed complement and size, or null after
  // "Complemento/Tamanho Não Encontrado!".
  const TItemMercadoria* ItemEscolhido();

protected:
  // What follows a search that found the goods (by barcode: the item's
  // complement and size are already in their edits).
  virtual void MercadoriaEncontrada(bool porCodigoBarras) = 0;
  // The branch whose stock the item list carries (adjustment); none by default.
  virtual std::optional<int> FilialDoEstoque() const { return std::nullopt; }
  // A warning of this form (the adjustment shows its own caption).
  virtual void Aviso(const QString& texto, int flags);
  // A field added to the header after the branch.
  void CampoCabecalho(const QString& rotulo, QWidget* campo);
  // The movement-type list and the history edit of the one-item postings,
  // added to the header as "<rotuloTipo>" and "Histórico:".
  void CamposTipoEHistorico(const QString& rotuloTipo, TComboBox*& tipo, TEdit*& historico);
  // A row added to the barcode panel, under the barcode.
  void CampoCodigoBarras(const QString& rotulo, QWidget* campo);
  // A field added to the item panel before the confirm button.
  void CampoItem(const QString& rotulo, QWidget* campo);
  // The movement the item panel describes (entry, exit): the chosen item,
  // the typed quantity and branch, the type as the first two characters of
  // `tipo`, the history, the system date and the user. None after a refusal
  // ("Complemento/Tamanho Não Encontrado!", "Quantidade Inválida!", the
  // branch's message), the focus then on the field refused.
  std::optional<TMovimentoManual> MovimentoDigitado(const TComboBox* tipo, const TEdit* historico);
  QVBoxLayout* Principal() const { return principal_; }
  // The posting whose quantity rule the typed quantity follows.
  TPostagemEstoque Postagem = TPostagemEstoque::Entrada;
  // The barcode search also finds an item by its GTIN.
  bool AceitaGtin = true;
  // An empty branch is refused as the edit is left, unless the form asks
  // for it at its button (Passa).
  TFilialVazia FilialVaziaAoSair = TFilialVazia::Recusada;

private:
  void mostraMercadoria(const TMercadoriaEncontrada& m);
  QVBoxLayout* principal_;
  std::unique_ptr<LayoutCampos> cabecalho_;
  std::unique_ptr<LayoutCampos> codigoBarras_;
  std::unique_ptr<LayoutCampos> item_;
  bool mantemItem_ = false;
};
