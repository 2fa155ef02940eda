#pragma once
// The stock postings.
//
// Posting: every posting runs in the transaction of the IBSQL it is given,
// started and committed here and rolled back on any error, so it is applied
// whole or not at all. An exit reads the available stock with the stock row
// locked inside the posting transaction (AcaoEstoqueNegativo tells what the
// company's letter asks when the quantity exceeds it); an adjustment compares
// the count with the stock as it is when posting. Another station posting
// the same item waits for the first (or gets the database's lock message
// once the transaction's lock timeout runs out), and then sees its result.
#include "stock/FerramentasEstoque.h"

// ---------------------------------------------------------------------------
// Postings (IBSQL on the form's own work transaction)

struct TMovimentoManual {
  int Filial = 0;
  int CodMer = 0;
  int CodIte = 0;
  Currency Qtde;  // typed, positive: read exactly (ValorExato())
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
Currency EstoqueDisponivel(TIBSQL* sql, int codite, int filial, bool trava);

// An adjustment to a counted quantity through AJUSTE_ESTOQUE. When the count
// is below the stock on hand read (locked) in the posting transaction,
// `autorizaReducao` is asked (false: nothing posted, returns false).
bool PostaAjuste(TIBSQL* sql, int codite, Currency nova, int filial, const QString& data, const QString& usuario,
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
  // JaRecebido: nothing of the list is still in transit; AcimaDoEnviado: an
  // item received beyond what its list still has in transit; DeOutroRomaneio:
  // an item the list did not carry, beyond what no other list holds in transit.
  enum { Postada, Recusada, Desistiu, JaRecebido, AcimaDoEnviado, DeOutroRomaneio } Situacao = Postada;
  qint64 NrRomaneio = 0;  // the new packing list of Envio and Envio e Recebimento
  QString CodBar;         // Recusada, AcimaDoEnviado, DeOutroRomaneio: the line's barcode
  Currency Disponivel;    // and what was available (or still in transit, or free in transit) of it
  qint64 OutroRomaneio = 0;  // DeOutroRomaneio: the list the item is in transit by
};

// An item of a send packing list: what it sent, what its receipts took in
// and what a supervisor wrote off; the rest is still in transit at 999.
struct TItemEnviado {
  int CodIte = 0;
  QString CodBar;
  Currency Enviado, Recebido, Baixado;  // as read, exact
  Currency EmTransito() const;
};
// The send packing list's items, in the order they were sent (empty when no
// list has that number); with `trava`, its send rows are locked, so that two
// stations receiving one list take turns.
QList<TItemEnviado> ItensDoRomaneio(TIBSQL* sql, qint64 romaneio, bool trava);
// What a receipt leaves in transit, item by item, for the question before it
// is posted: each item of the list with what this receipt brings of it.
struct TFaltaRomaneio {
  TItemEnviado Item;
  Currency Recebendo;
  Currency Fica() const;
};
// The text of that question ("Romaneio N recebido com falta: ...").
QString PerguntaFaltasRomaneio(qint64 romaneio, const QList<TFaltaRomaneio>& faltas);
// The branch that gives the goods: the origin, or the transit branch when
// receiving.
int FilialQueEntrega(const TTransferencia& t);
// Unless the letter is 'S', every item of the list (its lines summed) is
// checked again inside the posting transaction, its stock row locked at the
// branch that gives the goods: when the quantity exceeds what is available
// there, 'N' refuses the whole transfer (Recusada), 'A' and 'U' call
// `autorizaFalta` (false: Desistiu). Then TRANSF_ESTOQUE, committed; any
// error rolls everything back and is passed on.
//
// A receipt (Recebimento) is held to its packing list, read with its send
// rows locked: a list with nothing left in transit is refused (JaRecebido),
// an item beyond what its list still has in transit too (AcimaDoEnviado);
// an item the list did not carry takes only what no other list holds in
// transit, refused otherwise naming that list (DeOutroRomaneio); the form
// lets such an item through only when the company accepts it. A receipt that leaves something of the list
// in transit calls `confirmaFaltas` (false: Desistiu). The list's first
// receipt goes through TRANSF_ESTOQUE; a later one, of what stayed in
// transit, writes the same rows itself.
TResultadoTransferencia PostaTransferencia(
    TIBSQL* sql, const TTransferencia& t, const QString& letra,
    const std::function<bool(int codite, const QString& codbar, double disponivel)>& autorizaFalta,
    const std::function<bool(const QList<TFaltaRomaneio>& faltas)>& confirmaFaltas = {});

// Writes off what an item of a send packing list still has in transit (the
// goods lost on the way): a movement out of the transit branch, type 30,
// "BAIXA ROMANEIO n", carrying the list's number. Refused ("Nada em trânsito
// deste item no romaneio N!") when nothing is. Never more than the transit
// branch holds of the item (its stock row locked): with nothing there it is
// refused ("Item sem estoque na filial de trânsito: nada a baixar no romaneio
// N!"). Committed; the quantity.
double BaixaTransito(TIBSQL* sql, qint64 romaneio, int codite, const QString& data, const QString& usuario);

// A branch typed for a zeroing or a snapshot: a number from 1 to 998 that is
// registered in FILIAIS. Shows "É obrigatório informar a loja a zerar!" (or
// the given text) for an empty edit, the FilialManual refusal, or "Filial
// não cadastrada!", and returns none then.
std::optional<int> FilialDoBalanco(TIBSQL* leitura, const QString& texto, const QString& mensagemVazia);
