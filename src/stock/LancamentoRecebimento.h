#pragma once
// Posting a goods receipt ("CONFIRMAR ENTRADA"): in one work transaction the
// average cost (ATUALIZA_CUSMED, when the company computes it) and the
// receipt of every slot with a quantity (ENTRADA_ESTOQUE_2: the movements of
// type 11, items and barcodes created on the way, the goods' last-receipt
// columns), then one commit. Any error rolls everything back and is raised
// again for the form to show; nothing is ever half posted.
//
// Every typed value reaches the database as a parameter: codes and branches
// as whole numbers, quantities with their three decimals, barcodes as
// numbers. A typed text that is not a number raises before anything is
// written.
#include "rtl/Currency.h"
#include "stock/GradeRecebimento.h"
#include <QDate>
#include <QList>
#include <QString>
#include <array>
#include <functional>
#include <optional>

class TIBSQL;

struct TRecebimento {
  int CodMer = 0;
  QString Comple;    // the colour text (ComboComple)
  QString FilDes;    // the destination branch text (EditFilDes)
  std::array<TSlotRecebimento, SlotsGrade> Slots{};  // TGradeRecebimento::Slots()
  Currency PreCus;    // the cost price of the goods panel, in whole cents (PrecoEmCentavos)
  QString NfeNr;      // invoice number; trimmed here, empty stored as ''
  QString NfeData;    // invoice date text (dd/mm/yyyy or dd/mm/yy); empty or "  /  /    " = none
  QString NfeFilial;  // invoice branch text; empty = 0, refused with an invoice number
  QString Fornec;     // supplier code text; empty = 0
  QString Usuario;    // the user's code (Sigla)
  QString Data;       // the system date (DataSistema, dd/mm/yy)
  bool CalculaCustoMedio = false;  // "CALCULA CUSTO MEDIO" = "SIM"
  // The movement type of the rows: 11 "Recebimento de Mercadorias", or 19
  // for "Outras Entradas".
  int TipMov = 11;
};

// The checks of the button, in order, with the field the form focuses.
enum class TCampoRecebimento { Filial, Custo, NrNf, DataNf, FilialNf, PrimeiraQtde, Qtde };
struct TRecusaRecebimento {
  QString Mensagem;  // shown with the warning icon (48)
  TCampoRecebimento Campo;
  int Slot = 0;      // Qtde: the slot refused (0..12)
};
// "O preço de custo não pode ser negativo!" (a price never is, typed or
// pasted), "Nr da Nf é Obrigatório!" (when `nfObrigatoria`, "NR DA NF RECEBIMENTO
// OBRIG." = "SIM"), "Data da Nf é Obrigatória!" ("DATA DA NF RECEBIMENTO
// OBRIG." = "SIM"), "Filial da NF é Obrigatória!" when an invoice number is
// given without its branch (empty or 0), a slot's quantity the receipt does not take
// ("Quantidade Inválida no tamanho P: -3", below 0 or not a number), "Falta
// informar quantidade(s)!" when no slot with a size has more than 0; none
// when it may post.
std::optional<TRecusaRecebimento> ConfereRecebimento(const TRecebimento& r, bool nfObrigatoria,
                                                     bool dataObrigatoria);

// One slot as posted, read back inside the posting transaction: what the
// packing list and the grid show after the receipt.
struct TLinhaRecebida {
  int Slot = 0;      // 0..12
  QString Tam;
  double Qtde = 0;   // three decimals
  int CodIte = 0;    // the item (created when the slot had none)
  QString CodBar;    // the item's barcode (generated when the slot had none)
  QString Gtin;
  Currency Saldo;    // the destination branch's stock after the receipt, exact
};

// What this supplier's invoice already brought in of a size the receipt
// posts: the size, the day and the pieces (an invoice received twice would
// double the stock).
struct TEntradaAnterior {
  QString Tam;
  QDate Data;
  double Qtde = 0;
};
// The earlier entries of the invoice number and supplier of `r` (an invoice
// without a number has none) into the items of the slots with a quantity,
// by size and day.
QList<TEntradaAnterior> EntradasDaNota(TIBSQL* sql, const TRecebimento& r);
// The question before posting them again ("A NF 4711 do fornecedor 1 já deu
// entrada ... Confirma a entrada?").
QString PerguntaNotaRepetida(const TRecebimento& r, const QList<TEntradaAnterior>& anteriores);

// Posts the receipt through `sql` (the form's work statement): starts its
// transaction, checks the branch (ExigeFilial), asks `confirmaRepetida` when
// the invoice already brought in some of these goods (false: nothing posted,
// EAbort raised), runs ATUALIZA_CUSMED (when asked) and ENTRADA_ESTOQUE_2,
// reads the posted lines back and commits. Returns the lines of the slots
// with a quantity, in slot order. Raises (after the rollback) on any error.
QList<TLinhaRecebida> LancaRecebimento(
    TIBSQL* sql, const TRecebimento& r,
    const std::function<bool(const QList<TEntradaAnterior>&)>& confirmaRepetida = {});

// Where the focus goes after a posting, by the company's letter
// (PAREMP.CPODIGAPOSENTGRADE): 'Z' clear everything (the goods fields back
// to a fresh form's defaults, focus on the brand), 'R' the reference, 'F'
// the destination branch, anything else the colour.
enum class TFocoAposEntrada { Complemento, Filial, Referencia, ZeraTudo };
TFocoAposEntrada FocoAposEntrada(const QString& letra);

// The whole click of "CONFIRMAR ENTRADA" over the grid; the form supplies the
// steps that are its own.
struct TPassosEntrada {
  bool NfObrigatoria = false;    // "NR DA NF RECEBIMENTO OBRIG." = "SIM"
  bool DataObrigatoria = false;  // "DATA DA NF RECEBIMENTO OBRIG." = "SIM"
  // Focus for a refusal on the cost or the invoice number, date or branch
  // (the first quantity is focused by the grid).
  std::function<void(TCampoRecebimento)> FocaRecusa;
  // After the commit and the grid's refresh: the packing list's lines.
  std::function<void(const QList<TLinhaRecebida>&)> IncluiRomaneio;
  // After a success: the goods' colours read anew, for ComboComple.
  std::function<void(const QStringList& cores)> RecarregaCores;
  // Whether the posting succeeded or not: the goods read again, the last
  // receipts shown, the focus moved by FocoAposEntrada.
  std::function<void()> Finaliza;
};
enum class TResultadoEntrada { EmAndamento, Recusada, Lancada, Falhou };
// While the button's Tag is 1 (a posting running) nothing happens. A refusal
// (the branch rule first, then ConfereRecebimento) shows its message with the
// warning icon (48). Otherwise the Tag is 1 while it posts `r` with the grid's
// slots; on success the grid is refreshed (new stock, new barcodes),
// the packing list takes the lines, the quantities are emptied, "Movimento
// Efetuado OK!" (64) is shown and the colours reloaded; a failure is shown
// with its message and leaves the quantities in the grid; then Finaliza runs
// and the Tag returns to 0.
TResultadoEntrada ConfirmaEntrada(TGradeRecebimento& grade, TIBSQL* trab, TRecebimento r, const TPassosEntrada& passos);
