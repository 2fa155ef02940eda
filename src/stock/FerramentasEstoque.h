#pragma once
// The stock toolkit: what every stock posting form shares, kept apart from
// the windows so that it runs (and is tested) without them.
//
// Typed values: a branch typed by hand (FilialManual), quantities written
// with their three decimals (QuantidadeMilesimos), the packed item list that hands
// a grid of lines to a stock procedure (ListaItensCompactada).
//
// Finding an item: by barcode or GTIN in ITENS_MERCAD (ProcuraCodigoBarras),
// by brand and reference in MERCAD (ProcuraMarcaReferencia), then the goods'
// items (CarregaItens), their complements (Complementos) and the item of a
// complement and size (ItemDoComplementoTamanho). Codes reach SQL as
// parameters, never as typed text.
#include "rtl/Currency.h"
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>
#include <functional>
#include <optional>

class TEdit;
class TJvValidateEdit;
class QWidget;
class TIBSQL;
class TIBTransaction;

// ---------------------------------------------------------------------------
// Typed values

// The branch of a manual entry, exit, adjustment, zeroing or import: a whole
// number from 1 to 998. Empty when the text is not one.
std::optional<int> FilialManual(const QString& texto);
// How many digits a branch edit takes: as many as a branch code can have, so
// that a longer code is refused whole instead of cut to another branch's.
constexpr int DigitosFilial = 10;
// True when the branch is registered in FILIAIS (read through `leitura`).
bool FilialCadastrada(TIBSQL* leitura, int filial);
// The message for a branch FilialManual refused: "Filial 999 é reservada para
// o sistema" for 999 (however many leading zeros), "Filial Inválida!" otherwise.
QString MensagemFilialRecusada(const QString& texto);

// The largest quantity, in thousandths, a posting takes and the largest
// stock (either sign) it may leave: 99.999.999.999,999. The stock columns
// hold 15 whole digits, but the stock procedures take numeric(15,3) and a
// packed list gives each quantity 15 characters with its point, so eleven
// whole digits are what every path holds.
constexpr qint64 MilesimosMaximos = 99'999'999'999'999;
// "Quantidade acima do limite de 99.999.999.999,999!"
QString MensagemQuantidadeAcimaDoLimite();
// The branch through which every transfer passes, which holds the goods in
// transit.
constexpr int FilialTransito = 999;
// What a posting does with its branch: moves goods in or out of it, or sends
// them through the transit branch (a transfer, which alone may name it).
enum class TUsoFilial { Movimento, Transferencia };
// The one branch rule of every stock posting, where the branch is typed and
// again at posting: a whole number (blanks and leading zeros aside)
// registered in FILIAIS, never the transit branch unless the posting is a
// transfer. Empty when the branch may be posted; otherwise the refusal:
// "Filial Inválida!", "Filial 999 é reservada para o sistema", "Filial não
// cadastrada!".
QString RecusaFilial(TIBSQL* leitura, const QString& texto, TUsoFilial uso = TUsoFilial::Movimento);
// The posting functions' own guard, in their transaction: raises the
// refusal, so that no caller posts into a branch its window would refuse.
void ExigeFilial(TIBSQL* sql, int filial, TUsoFilial uso = TUsoFilial::Movimento);
// What leaving a branch edit empty does: refused there as any branch that is
// not one ("Filial Inválida!"), or passed, the window asking for the branch
// at its button (its own message) or taking every branch (a report).
enum class TFilialVazia { Recusada, Passa };
// The check of a branch edit when the focus leaves it: a text that
// RecusaFilial refuses (an empty one only when `vazia` is Recusada) is
// refused with its message (48), emptied and keeps the focus. Leaving for
// one of `conferem` (the buttons that check the branch themselves) checks
// nothing, so that one click shows one message.
// Without `leitura` (a report's filter) only the number is checked. False
// when it was refused.
bool ConfereFilialDigitada(TEdit* edit, TIBSQL* leitura = nullptr, const QList<QWidget*>& conferem = {},
                           TFilialVazia vazia = TFilialVazia::Passa);

// A quantity typed as text, read exactly as the number edits read theirs:
// three decimals, what lies beyond rounded in decimal halves away from zero
// ("0,5005" is 0,501), thousands dots left out, empty = 0; none when the
// text is not a number. A figure past the limit below is read past it (one
// beyond what a Currency holds as one thousandth past it), for the rule to
// refuse in its own words.
std::optional<Currency> QuantidadeDoTexto(const QString& texto);
// The quantity typed in a number edit, read so (0 when its text is not a
// number, as the edit's Value() reads it).
Currency QuantidadeDigitadaEm(const TJvValidateEdit* edit);
// A quantity kept with three decimals, rounded half away from zero: as the
// value bound to a statement, and as text with a decimal point ("2.500",
// "-1.125") for the packed item list. A quantity beyond the limit (or not a
// number) raises the refusal above: it is never wrapped into another figure.
// A typed quantity is exact (Currency); a quantity worked out as a double
// (a sum read back, a stock) takes the second form.
Currency QuantidadeMilesimos(Currency quantidade);
Currency QuantidadeMilesimos(double quantidade);
QString QuantidadeTexto(double quantidade);
// A stock as read, as a number edit shows it: up to three decimals, no
// grouping ("2,5", "99999999999,999"), empty for zero.
QString QuantidadeNaTela(Currency quantidade);

// Quantities above this ask for a confirmation.
constexpr int QuantidadeLimitePergunta = 100;
// Asks "Quantidade acima de 100!\n\nConfirma esta quantidade?" (292) when
// the quantity is above 100; true when it is not, or the answer is Yes.
bool ConfirmaQuantidade(Currency quantidade);

// The stock postings that take a quantity, and the one rule they share:
// - none takes a negative quantity: a movement's direction comes from the
//   posting, never from the sign typed;
// - the adjustment's count takes zero, which is what was found; every other
//   posting takes more than zero (a collector file's line of zero pieces
//   counts nothing);
// - decimals: up to three (goods sold by weight or length) everywhere but in
//   the collector file, which counts whole pieces;
// - none above MilesimosMaximos, refused with its own message;
// - above 100 the clerk confirms the quantity (ConfirmaQuantidade).
// Zeroing takes no quantity: it brings every item of the branch to zero.
enum class TPostagemEstoque {
  Entrada, Saida, GradeRecebimento, RepasseNFe, Lote, EnvioTransferencia, RecebimentoTransferencia,
  Ajuste, ContagemColetor
};
// The message a quantity is refused with ("Quantidade Inválida!"); empty
// when the posting takes it.
// The quantity is the typed figure read exactly (ValorExato(),
// QuantidadeDoTexto), never a double.
QString RecusaQuantidade(TPostagemEstoque postagem, Currency quantidade);
// The posting functions' own guard: raises the refusal, so that no caller
// posts a quantity its window would have refused.
void ExigeQuantidade(TPostagemEstoque postagem, Currency quantidade);
// The whole check of a typed quantity: the refusal shown (48), then the
// confirmation above 100. True when the quantity may be posted.
bool ConfereQuantidade(TPostagemEstoque postagem, Currency quantidade);

// The packed list of a grid of lines: each line's barcode left aligned in
// 13 characters and its quantity ("#0.00" with a point) in 15, side by side.
struct TListaCompactada {
  int Quantidade = 0;   // number of lines
  QString CodigosBarras;
  QString Quantidades;
};
struct TLinhaLista {
  QString CodBar;  // the item's barcode as the grid shows it
  QString Qtde;    // the quantity as the grid shows it (decimal comma)
};
TListaCompactada ListaItensCompactada(const QList<TLinhaLista>& linhas);
// ExigeQuantidade for every line of a list (numbered from 1): "Quantidade
// Inválida na linha N!".
void ExigeQuantidades(TPostagemEstoque postagem, const QList<TLinhaLista>& linhas);

// A packed list names its items by barcode alone, and every item without
// one holds 0, so an item goes on a list only with a barcode of its own:
// one without (CODBAR 0 or NULL) is given a new one from NOVO_CODBAR,
// committed at once in the statement's transaction, and the user is told
// ("Item sem código de barras: recebeu o código N."); a barcode that is on
// another item too is refused ("Código de barras N pertence a mais de um
// item! ..."), returning none. Otherwise the item's barcode.
std::optional<qint64> CodigoBarrasParaLista(TIBSQL* trabalho, int codite);
// What a posting leaves is held to the same limit as what it takes, read in
// the posting's transaction AFTER its statements ran: the movement trigger
// has then updated the item's stock row, which stays locked until the
// posting ends, so another station posting the same item at once cannot
// slip past the check. A stock past the limit raises ("O estoque da filial
// F ficaria em N, acima do limite ..."), and the posting rolls back whole:
// the item's stock at the branch, or each item of a packed list; and, for
// an entry, the goods' pieces its average-cost history row keeps: those
// before it (every branch, the sum less the entry, none below zero) plus
// the entry.
// A list's stocks are read by one statement prepared once for the list.
void ExigeEstoqueResultante(TIBSQL* sql, int codite, int filial);
void ExigeEstoquesResultantes(TIBSQL* sql, const QList<int>& codites, int filial);
void ExigeEstoquesResultantes(TIBSQL* sql, const QList<TLinhaLista>& linhas, int filial);
void ExigeTotalCustoMedio(TIBSQL* sql, int codmer, Currency entrada);
// The same limit held to an item's stock at `filial` that the posting has
// already read back in its transaction, after its statements ran.
void ExigeEstoqueLido(Currency estoque, int filial);

// A list confirmed without any line is refused with this message.
inline constexpr const char* MensagemListaVazia = "Nenhum item lançado!";

// ---------------------------------------------------------------------------
// Negative-stock policy letters of the company (PAREMP.ESTOQNEGSAI/ESTOQNEGTR)

enum class TAcaoEstoqueNegativo {
  SemVerificacao,  // 'S': availability is not even read
  Pergunta,        // 'A': a Yes/No question whose default is No
  Supervisor,      // 'U': a supervisor's authorisation
  Recusa,          // 'N': refused with a warning
  Prossegue,       // any other letter: read, but nothing stops the posting
};
TAcaoEstoqueNegativo AcaoEstoqueNegativo(const QString& letra);

// ---------------------------------------------------------------------------
// Finding goods and items

struct TMercadoriaEncontrada {
  int CodMer = 0;
  int Marca = 0;
  QString Refer, Descri;
  double PreCus = 0, PreVen = 0;
  // Filled by the barcode search: the item's own complement and size.
  QString Comple, Tam;
};
struct TItemMercadoria {
  int CodIte = 0;
  QString Comple, Tam;
  qint64 CodBar = 0;
  Currency EstAtu;  // stock at the branch asked for, exact (0 when none asked or no row)
};

// The first ITENS_MERCAD row whose CODBAR or GTIN (only CODBAR without
// `aceitaGtin`) is the normalised barcode text (digits, no leading zeros).
std::optional<TMercadoriaEncontrada> ProcuraCodigoBarras(TIBSQL* q, const QString& codigo, bool aceitaGtin = true);
// The goods of that brand code and reference; none when the brand code is
// not a whole number.
std::optional<TMercadoriaEncontrada> ProcuraMarcaReferencia(TIBSQL* q, const QString& marca, const QString& refer);
// The goods' items ordered by complement and size; with a branch, each with
// its stock on hand there.
QList<TItemMercadoria> CarregaItens(TIBSQL* q, int codmer, std::optional<int> filial = {});
// Each complement once, in the items' order (trimmed texts compared).
QStringList Complementos(const QList<TItemMercadoria>& itens);
// The first item whose trimmed complement and size are the trimmed texts.
const TItemMercadoria* ItemDoComplementoTamanho(const QList<TItemMercadoria>& itens, const QString& comple,
                                               const QString& tam);
