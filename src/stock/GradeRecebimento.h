#pragma once
// The size grid of the goods receipt: the colour and destination branch
// checks and the 13 size slots, each with its size, the quantity to receive,
// the item's barcode ("CB Sistema"), the destination branch's stock
// ("Saldo") and the GTIN, plus the slot's buttons ("+" and the hand-over
// buttons), the total and "CONFIRMAR ENTRADA".
//
// The slots are arrays indexed 0..12 (slot 01 is index 0); every control
// also carries its own name (EditTam01 ... EditGtin13, BitBtnAddTam01 ...),
// so the receiving form finds them by name as well. The controls belong to
// the form given at creation and are laid out in the panel given.
//
// The grid works from a few inputs (goods code, colour, destination branch
// text, the size table's 13 sizes) and reads the database through the
// statement it is given (the form's reads on the default transaction), with
// every code passed as a parameter.
#include "rtl/Currency.h"
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

class TComponent;
class TObject;
class TPanel;
class TEdit;
class TLabel;
class TBitBtn;
class TJvValidateEdit;
class TIBSQL;
class QGridLayout;

constexpr int SlotsGrade = 13;

// One size of a receipt as the posting takes it.
struct TSlotRecebimento {
  QString Tam;     // the slot's size; empty for a slot the size table leaves empty
  QString Qtde;    // quantity as typed (decimal comma, up to three decimals); empty = 0
  QString CodBar;  // "CB Sistema" as shown; empty = a new barcode is generated
  QString Gtin;    // empty clears the item's GTIN
  int CodIte = 0;  // the existing item of this colour and size; 0 = created by the posting
  int Excb = 0;    // 1 when that item exists (with its barcode)
};

// An item of the goods, as the grid reads it.
struct TItemGrade {
  int CodIte = 0;
  QString Comple, Tam;  // as stored
  QString CodBar;       // digits, empty for none
  QString Gtin;
};

// The 13 sizes (TAM01..TAM13, trimmed) of a size table; 13 empty texts for
// a table that does not exist.
QStringList TamanhosDaTabela(TIBSQL* leitura, int tabtam);
// Every item of the goods, ordered by colour and size.
QList<TItemGrade> ItensDaMercadoria(TIBSQL* leitura, int codmer);
// Each colour once, in the items' order (consecutive equal texts collapse).
QStringList CoresDosItens(const QList<TItemGrade>& itens);
// Sum of slot texts, each read by QuantidadeDoTexto; a text that is not a
// number counts as 0, so the total never raises, decimals included (1,5 + 2
// = 3,5).
Currency SomaQuantidades(const QStringList& textos);

class TGradeRecebimento {
public:
  // Creates the slot controls owned by `dono` (the form) inside `painel`
  // (PanelQtdes), the headings "Tam", "Qtde", "CB Sistema", "Saldo", "GTIN",
  // "Total:" with EditQtdeTotal, and BitBtnConfirmaMovimento.
  // `leitura` is used for every read.
  TGradeRecebimento(TComponent* dono, TPanel* painel, TIBSQL* leitura);

  // ---- controls, index 0 = slot 01
  std::array<TEdit*, SlotsGrade> EditTam{};
  std::array<TJvValidateEdit*, SlotsGrade> EditQtde{};
  std::array<TEdit*, SlotsGrade> EditCodBar{};
  std::array<TJvValidateEdit*, SlotsGrade> EditSaldo{};
  std::array<TEdit*, SlotsGrade> EditGtin{};
  std::array<TBitBtn*, SlotsGrade> BitBtnAddTam{};        // "+"
  std::array<TBitBtn*, SlotsGrade> BitBtnImportaQtde{};   // hand-over of the quantity
  std::array<TBitBtn*, SlotsGrade> BitBtnImportaCodBar{}; // hand-over of barcode and GTIN
  std::array<TBitBtn*, SlotsGrade> BitBtnImportaGtin{};   // hand-over of the GTIN
  TJvValidateEdit* EditQtdeTotal = nullptr;
  TBitBtn* BitBtnConfirmaMovimento = nullptr;              // "CONFIRMAR ENTRADA"

  // ---- state kept per slot (the posting passes both)
  std::array<int, SlotsGrade> CodIte{};
  std::array<int, SlotsGrade> Excb{};
  // The quantity edit entered last.
  TJvValidateEdit* EditQtdeAtual = nullptr;

  // ---- inputs
  void SetCodMer(int codmer) { codmer_ = codmer; }
  int CodMer() const { return codmer_; }
  // The 13 sizes of the goods' size table (as TamanhosDaTabela gives them).
  void SetTamanhos(const QStringList& tamanhos);
  const QStringList& Tamanhos() const { return tamanhos_; }
  // The colour and destination branch texts as typed.
  void SetComplemento(const QString& comple) { comple_ = comple; }
  const QString& Complemento() const { return comple_; }
  void SetFilialDestino(const QString& filial) { filial_ = filial; }
  const QString& FilialDestinoTexto() const { return filial_; }

  // ---- steps
  // Reads the goods' items; returns the colour list for ComboComple (each
  // colour once, in order; empty when the goods has no item yet).
  QStringList CarregaComplementos();
  // "OK" of the colour and branch panel: the branch rule's refusal
  // (RecusaFilial, 48) and "O
  // Complemento/cor não pode começar por espaço" (48); with "ENTRADA POR
  // GRADE - CONFIRMA FILIAL" = "SIM" the question "Confirma entrada na
  // filial informada?" (36). On success every slot is configured and the
  // stock read (CarregaGradeTamanhos); false when refused (the form then
  // focuses the colour and leaves the grid hidden).
  bool ConfirmaCorFilial();
  // One slot (0..12) from the size and the goods' items: size shown or the
  // slot's controls hidden, barcode/GTIN/CodIte/Excb of the existing item,
  // quantity and "Saldo" emptied.
  void ConfiguraTamanhoGrade(int slot);
  // Barcodes, GTINs and stock of the destination branch for the colour; an
  // empty barcode or GTIN edit takes the item's, "Saldo" always its stock.
  void CarregaGradeTamanhos();
  // What the posting takes, slot by slot.
  std::array<TSlotRecebimento, SlotsGrade> Slots() const;
  // True when every quantity is empty (after trimming).
  bool SemQuantidades() const;
  // Empties the 13 quantities (the total follows).
  void LimpaQuantidades();
  // EditQtdeTotal = sum of the slots, decimals kept, never raising.
  void AtualizaTotalQuantidades();
  // "+": one piece more in the slot (1,5 becomes 2,5).
  void AdicionaUm(int slot);

  // A slot's control by the name's prefix ("EditQtde", "BitBtnAddTam"...).
  TComponent* ControleDoSlot(const QString& prefixo, int slot) const;
  // The grid's reads (the form's statement on the default transaction).
  TIBSQL* Leitura() const { return leitura_; }

private:
  void criaSlot(int i, QGridLayout* grade);
  void entraQtde(int i);
  void saiQtde();

  TComponent* dono_;
  TPanel* painel_;
  TIBSQL* leitura_;
  int codmer_ = 0;
  QStringList tamanhos_;
  QString comple_, filial_;
  QList<TItemGrade> itens_;
};
