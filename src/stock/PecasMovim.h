#pragma once
// Pieces of the stock posting windows: the brand search,
// the read and work statements, the line checks and the grid of a list
// posted at once. For the one-item window (stock/FormMovimItem.h) and for
// the ones laid out otherwise (the transfer between branches, which holds
// its searches and branches in one panel).
#include "stock/FerramentasEstoque.h"
#include <QList>
#include <QString>
#include <QStringList>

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
class TComponent;

class TStringGrid;
class TControl;
struct ParPesquisa;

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
// list's count). The typed quantity under the posting's rule
// (ConfereQuantidade): false, with the focus on the edit, when refused.
bool ConfereQuantidadeLinha(TJvValidateEdit* qtde, TPostagemEstoque postagem);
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
