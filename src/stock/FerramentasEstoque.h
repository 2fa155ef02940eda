#pragma once
// The stock toolkit: what every stock posting form shares, kept apart from
// the windows so that it runs (and is tested) without them.
//
// Typed values: a branch typed by hand (FilialManual), quantities written
// with their three decimals (QuantidadeSql), the packed item list that hands
// a grid of lines to a stock procedure (ListaItensCompactada).
//
// Finding an item: by barcode or GTIN in ITENS_MERCAD (ProcuraCodigoBarras),
// by brand and reference in MERCAD (ProcuraMarcaReferencia), then the goods'
// items (CarregaItens), their complements (Complementos) and the item of a
// complement and size (ItemDoComplementoTamanho). Codes reach SQL as
// parameters, never as typed text.
//
// Posting: every posting runs in the transaction of the IBSQL it is given,
// started and committed here and rolled back on any error, so it is applied
// whole or not at all. An exit reads the available stock with the stock row
// locked inside the posting transaction (AcaoEstoqueNegativo tells what the
// company's letter asks when the quantity exceeds it); an adjustment compares
// the count with the stock as it is when posting. Another station posting
// the same item waits for the first (or gets the database's lock message
// once the transaction's lock timeout runs out), and then sees its result.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>
#include <functional>
#include <optional>

class TEdit;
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
// The check of a branch edit when the focus leaves it: a text that is not
// empty and not a branch FilialManual accepts is refused with its message,
// emptied and keeps the focus. False when it was refused.
bool ConfereFilialDigitada(TEdit* edit);
// The message for a branch FilialManual refused: "Filial 999 é reservada para
// o sistema" for 999, "Filial Inválida!" otherwise.
QString MensagemFilialRecusada(const QString& texto);

// A quantity as an SQL literal with three decimals and a decimal point,
// quoted ('2.500', '-1.125'), rounded half away from zero.
QString QuantidadeSql(double quantidade);

// Quantities above this ask for a confirmation.
constexpr double QuantidadeLimitePergunta = 100;
// Asks "Quantidade acima de 100!\n\nConfirma esta quantidade?" (292) when
// the quantity is above 100; true when it is not, or the answer is Yes.
bool ConfirmaQuantidade(double quantidade);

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

// A packed list names its items by barcode alone, and every item without
// one holds 0, so an item goes on a list only with a barcode of its own:
// one without (CODBAR 0 or NULL) is given a new one from NOVO_CODBAR,
// committed at once in the statement's transaction, and the user is told
// ("Item sem código de barras: recebeu o código N."); a barcode that is on
// another item too is refused ("Código de barras N pertence a mais de um
// item! ..."), returning none. Otherwise the item's barcode.
std::optional<qint64> CodigoBarrasParaLista(TIBSQL* trabalho, int codite);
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
  double EstAtu = 0;  // stock at the branch asked for (0 when none asked or no row)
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

// ---------------------------------------------------------------------------
// Postings (IBSQL on the form's own work transaction)

struct TMovimentoManual {
  int Filial = 0;
  int CodMer = 0;
  int CodIte = 0;
  double Qtde = 0;  // typed, positive
  int TipMov = 0;
  QString Histor;
  QString Data;     // dd/mm/yy
  QString Usuario;
  double ValUni = 0;  // entries: the cost price read by the search
};

// A single entry: the movement row (and, for type 11, the goods' QTDREC).
void PostaEntrada(TIBSQL* sql, const TMovimentoManual& m);

enum class TResultadoSaida { Postada, Recusada, Desistiu };
// A manual exit. Unless the letter is 'S' the item's stock row is locked and
// its available quantity read in the posting transaction; when the quantity
// exceeds it, `letra` decides: 'N' refuses (Recusada, nothing written), 'A'
// and 'U' call `autorizaFalta` with the available quantity (false: Desistiu).
// Then the negative movement (and, for type 26, QTDREC lowered), committed.
TResultadoSaida PostaSaida(TIBSQL* sql, const TMovimentoManual& m, const QString& letra,
                           const std::function<bool(double disponivel)>& autorizaFalta);

// The available stock (on hand less consigned) of an item at a branch, 0
// without a stock row; with `trava`, the row is locked first.
double EstoqueDisponivel(TIBSQL* sql, int codite, int filial, bool trava);

// An adjustment to a counted quantity through AJUSTE_ESTOQUE. When the count
// is below the stock on hand read (locked) in the posting transaction,
// `autorizaReducao` is asked (false: nothing posted, returns false).
bool PostaAjuste(TIBSQL* sql, int codite, double nova, int filial, const QString& data, const QString& usuario,
                 const std::function<bool(double atual)>& autorizaReducao);

// Full zeroing of a branch, after a snapshot when asked, in one transaction.
void ZeraEstoque(TIBSQL* sql, int filial, const QString& usuario, bool gravaEspelho);
// Partial zeroing through ZERA_ESTOQUE_PARCIAL2.
struct TZeramentoParcial {
  int Filial = 0;
  int Grupo = 0, Marca = 0;  // 0: every one
  bool SoNegativo = false;
  bool SoSemMovto = false;
  QString DataMovto;          // dd/mm/yy or empty
  bool SoCadastroAntes = false;
  QString DataCadastro;
};
void ZeraEstoqueParcial(TIBSQL* sql, const TZeramentoParcial& z, const QString& usuario);
// A snapshot of a branch's stock (GERA_ESPELHO_ESTOQUE), committed.
void GravaEspelhoEstoque(TIBSQL* sql, int filial);

// A transfer between branches through TRANSF_ESTOQUE, in one transaction.
enum class TModoTransferencia { Envio = 1, Recebimento = 2, EnvioRecebimento = 3 };
struct TTransferencia {
  TModoTransferencia Modo = TModoTransferencia::Envio;
  qint64 NrRomaneio = 0;  // the send packing list being received (Recebimento)
  int Origem = 0, Destino = 0;
  QList<TLinhaLista> Linhas;
  QString Data;     // dd/mm/yy
  QString Usuario;
};
struct TResultadoTransferencia {
  enum { Postada, Recusada, Desistiu } Situacao = Postada;
  qint64 NrRomaneio = 0;  // the new packing list of Envio and Envio e Recebimento
  QString CodBar;         // Recusada: the line's barcode found short
  double Disponivel = 0;  // and what was available of it
};
// The branch that gives the goods: the origin, or the transit branch when
// receiving.
int FilialQueEntrega(const TTransferencia& t);
// Unless the letter is 'S', every item of the list (its lines summed) is
// checked again inside the posting transaction, its stock row locked at the
// branch that gives the goods: when the quantity exceeds what is available
// there, 'N' refuses the whole transfer (Recusada), 'A' and 'U' call
// `autorizaFalta` (false: Desistiu). Then TRANSF_ESTOQUE, committed; any
// error rolls everything back and is passed on.
TResultadoTransferencia PostaTransferencia(
    TIBSQL* sql, const TTransferencia& t, const QString& letra,
    const std::function<bool(int codite, const QString& codbar, double disponivel)>& autorizaFalta);

// A branch typed for a zeroing or a snapshot: a number from 1 to 998 that is
// registered in FILIAIS. Shows "É obrigatório informar a loja a zerar!" (or
// the given text) for an empty edit, the FilialManual refusal, or "Filial
// não cadastrada!", and returns none then.
std::optional<int> FilialDoBalanco(TIBSQL* leitura, const QString& texto, const QString& mensagemVazia);

// ---------------------------------------------------------------------------
// Counting what arrived under a transfer's packing list (CONFTRAN, one row per
// list and item)

// A packing-list number as typed: a whole number the column holds (1 to
// 2147483647); none otherwise, so a number too long is refused, not cut.
std::optional<int> NumeroRomaneio(const QString& texto);

enum class TRomaneioConferencia {
  NaoEncontrado,  // no movement carries the number
  OutraFilial,    // its send rows go to another branch
  Encontrado,
};
TRomaneioConferencia ProcuraRomaneioConferencia(TIBSQL* q, int romaneio, int filial);

struct TContagemRomaneio {
  int Romaneio = 0;  // the list opened, never the number field's later text
  int CodIte = 0;
  int Filial = 0;    // the branch counting
  double Qtde = 0;
  QString Data;      // dd/mm/yy
  QString Usuario;
};
// The count of the list's item stored by another branch, day or user.
struct TContagemAlheia {
  QString Filial, Data, Usuario;
};
// Adds a count to the item's row (creating it), in the statement's
// transaction, with the row read and locked there: the same branch, day and
// user add up; a row of another branch, day or user is left as it is and
// returned. A row another station inserts meanwhile is found by the key and
// the count is read again, so a list never holds two rows of one item.
std::optional<TContagemAlheia> ArquivaContagem(TIBSQL* sql, const TContagemRomaneio& c);
// Removes the count of an item, committed.
void ExcluiContagem(TIBSQL* sql, int romaneio, int codite);

// ---------------------------------------------------------------------------
// Batch entry

struct TEntradaLote {
  int Filial = 0;
  int TipMov = 19;
  QString Histor;
  QList<TLinhaLista> Linhas;  // 1 to 50, each with its item's own barcode
  QString Data;               // dd/mm/yy
  QString Usuario;
};
// Every line as an entry at the branch through ENTRADA_LOTE_ESTOQUE, in one
// call and one transaction, committed; any error rolls all of it back and is
// passed on. A list without lines is refused (MensagemListaVazia) before any
// SQL, and so is the transit branch.
void PostaEntradaLote(TIBSQL* sql, const TEntradaLote& lote);
