#pragma once
// The posting of a transfer between branches as the window makes it: the
// company's negative-stock letter for transfers (PAREMP.ESTOQNEGTR) when a
// line is added, the posting itself (PostaTransferencia) with its questions
// and refusals told in words, and the shortages the user or the supervisor
// already accepted, which the posting does not ask about again.
#include "stock/PostagensEstoque.h"
#include <QSet>

class TIBSQL;

// What became of a posting. Feita: stored, with the packing list's number;
// Recusada: a refusal was told or the user gave up, nothing stored; Falhou:
// the error was shown, nothing stored.
struct TFimTransferencia {
  enum { Feita, Recusada, Falhou } Situacao = Feita;
  qint64 NrRomaneio = 0;
};

class TLancamentoTransferencia {
public:
  // `leitura` reads on the default transaction; `trabalho` posts in the
  // window's own.
  TLancamentoTransferencia(TIBSQL* leitura, TIBSQL* trabalho) : leitura_(leitura), trabalho_(trabalho) {}

  // Whether a line of the item may be added: `total` is the item's lines
  // with the new one, checked at the branch that gives the goods. Refuses
  // ("Impossível transferir quantidade inexistente!"), asks or calls the
  // supervisor as the letter says.
  bool ConfereDisponivel(const TTransferencia& t, int codite, Currency total);
  TFimTransferencia Posta(const TTransferencia& t);
  // A new transfer: no shortage accepted yet.
  void Reinicia() { faltaAceita_.clear(); }

private:
  bool AutorizaFalta(int codite);
  void MostraRecusa(const TTransferencia& t, const TResultadoTransferencia& r) const;

  TIBSQL* leitura_;
  TIBSQL* trabalho_;
  QSet<int> faltaAceita_;
};
