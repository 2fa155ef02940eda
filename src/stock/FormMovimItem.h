#pragma once
// The window shared by the postings of one item at a time (single entry,
// exit, adjustment): a header panel with the branch, the barcode/GTIN search,
// the brand + reference search with its brand pair, and the item panel with
// the description, complement, size, quantity and the confirm button.
//
// A derived form names its components as its own unit does (EditFilEnt or
// EditFilSai, Panel1/Panel2/Panel3...), adds its header fields and its
// confirm handler, and says what follows a successful search
// (MercadoriaEncontrada). Codes reach SQL as parameters; the branch must be
// a number from 1 to 998 (FilialManual), refused in its field otherwise.
#include "shell/UnitBase.h"
#include "stock/FerramentasEstoque.h"
#include <QList>
#include <memory>

class TPanel;
class TEdit;
class TLabel;
class TBitBtn;
class TComboBox;
class TJvValidateEdit;
class TJvDBSearchEdit;
class TJvDBSearchComboBox;
class TIBQuery;
class TIBSQL;
class TIBTransaction;
class TDataSource;
class QVBoxLayout;
class LayoutCampos;
class QWidget;

class TFormMovimItem : public TFormBase {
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
  // The barcode search also finds an item by its GTIN.
  bool AceitaGtin = true;
  // An empty branch passes when the edit is left (the form asks for it when
  // it is needed).
  bool FilialVaziaAoSair = false;

private:
  void mostraMercadoria(const TMercadoriaEncontrada& m);
  QVBoxLayout* principal_;
  std::unique_ptr<LayoutCampos> cabecalho_;
  std::unique_ptr<LayoutCampos> codigoBarras_;
  std::unique_ptr<LayoutCampos> item_;
  bool mantemItem_ = false;
};

// ---------------------------------------------------------------------------
// Pieces of the stock posting windows, for this window and for the ones laid
// out otherwise (the transfer between branches, which holds its searches and
// branches in one panel).

class TStringGrid;
class TControl;
struct ParPesquisa;

// A named panel.
TPanel* CriaPainelMovim(TComponent* dono, const QString& nome);
// A named edit limited to `maximo` characters (none: 0), `largura`
// characters wide (0: as the layout makes it), in upper case when asked.
TEdit* CriaEditMovim(TComponent* dono, const QString& nome, int maximo, int largura = 0, bool maiusculas = false);
// A read-only edit the tab key passes by.
TEdit* CriaEditInformativo(TComponent* dono, const QString& nome, int largura = 0, int maximo = 0);
// "ComboComple": the complement (colour) typed or chosen, in upper case.
TComboBox* CriaComboComple(TComponent* dono);
// "EditQtde": a quantity with three decimals, empty for zero.
TJvValidateEdit* CriaEditQtde(TComponent* dono);
// The brand pair over MARCAS, its query, edit and combo named "IBQueryMarcas",
// "EditMarca" and "ComboMarca".
ParPesquisa CriaPesquisaMarca(TComponent* dono);

// The statements of a posting window: "IBSQLPesq" reads on the default
// transaction, "IBSQLTrab" posts in the window's own work transaction.
struct ComandosMovim {
  TIBSQL* Pesq;
  TIBTransaction* Transacao;
  TIBSQL* Trab;
};
ComandosMovim CriaComandosMovim(TComponent* dono);
// A named statement that reads on the default transaction.
TIBSQL* CriaSQLLeitura(TComponent* dono, const QString& nome);

// Keeps a control from taking a click or a key until the end of the scope,
// so that a click is not taken again while it is being handled. A control
// that holds the focus is not disabled (that would throw the focus to the
// next control, whose enter handler may hide what the user typed): it keeps
// the focus and ignores the mouse and the keys meanwhile.
class DesabilitaDurante {
public:
  explicit DesabilitaDurante(TControl* controle);
  ~DesabilitaDurante();
  DesabilitaDurante(const DesabilitaDurante&) = delete;
  DesabilitaDurante& operator=(const DesabilitaDurante&) = delete;

private:
  TControl* controle_;
  std::unique_ptr<class QObject> filtro_;
};

// A key typed in a number edit: any printable key but a digit is dropped.
void TeclaSoDigito(QChar& Key);
// The same for an edit whose Enter runs its search: true for Enter (the key
// consumed).
bool TeclaEnterOuDigito(QChar& Key);

// The goods of the typed brand and reference. "Por favor informe Marca e
// Referência" when either is empty, "Marca/Referência Não Encontrada!" when
// none is found, each through `aviso` and with the focus on the brand.
std::optional<TMercadoriaEncontrada> PesquisaMarcaReferencia(TIBSQL* q, TJvDBSearchEdit* marca, TEdit* refer,
                                                             const std::function<void(const QString&)>& aviso);
// The goods' complements in the combo, the first one chosen.
void MostraComplementos(TComboBox* combo, const QList<TItemMercadoria>& itens);
void MostraComplementos(TComboBox* combo, const QStringList& complementos);

// What a line added to a list needs (a transfer, a batch entry, a packing
// list's count). The typed quantity: not above zero it is refused
// ("Quantidade Inválida!"), above 100 it asks to be confirmed; false, with the
// focus on the edit, when refused.
bool ConfereQuantidadeLinha(TJvValidateEdit* qtde);
// The item of the typed complement and size; none after "Item Não
// Encontrado!", the focus then on the barcode.
const TItemMercadoria* ItemDaLinha(const QList<TItemMercadoria>& itens, TComboBox* comple, TEdit* tam,
                                   TEdit* codBar);

// The lines of a list posted at once (a transfer, a batch entry): the grid
// "StringGrid1" with the line number, the barcode, the quantity and the
// columns the form adds, and the hidden "StringGrid2" with the same rows for
// the details the form keeps of each line (from its column 1). Row 0 holds
// the headings; with no line both grids hold one empty row.
class GradeLinhas {
public:
  struct Coluna {
    const char* titulo;
    int largura;
  };
  GradeLinhas() = default;
  GradeLinhas(TComponent* dono, std::initializer_list<Coluna> colunas, int colunasDetalhe);

  TStringGrid* Grade() const { return grade_; }
  TStringGrid* Detalhes() const { return detalhes_; }
  int Linhas() const;
  // The quantities summed, as "N Peças".
  QString TotalPecas() const;
  // Barcode and quantity of each line, for the posting.
  QList<TLinhaLista> Lista() const;
  // A line after the last one, its cells from column 1 on in each grid; it
  // becomes the current row. Its number.
  int Acrescenta(const QStringList& celulas, const QStringList& detalhes);
  // Removes line `linha`, the lines below moving up (the only line is emptied).
  void Remove(int linha);
  // Back to no line.
  void Esvazia();

private:
  TStringGrid* grade_ = nullptr;
  TStringGrid* detalhes_ = nullptr;
};
