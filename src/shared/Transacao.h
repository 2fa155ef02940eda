#pragma once
// The one way a posting runs in a transaction:
//
//   TTransacao t(sql->Transaction());    // started here
//   ... statements on sql ...
//   t.Commit();                          // nothing is kept without it
//
// Leaving the scope without Commit (an error raised, an early return) rolls
// the transaction back; a transaction of its own (the second constructor)
// is also freed there.
//
// A transaction's options are typed: TOpcoesTransacao, set by DefineOpcoes.
#include <QFlags>
#include <memory>
#include <optional>

class TIBDatabase;
class TIBTransaction;

enum class TOpcaoTransacao {
  LeituraConfirmada = 0x1,  // read committed, reading the last committed version of a row
  SemEspera = 0x2,          // a row locked by another station fails at once (no wait)
};
Q_DECLARE_FLAGS(TOpcoesTransacao, TOpcaoTransacao)
Q_DECLARE_OPERATORS_FOR_FLAGS(TOpcoesTransacao)

// The options of the program's transactions: reading what others committed,
// and the postings' work transactions, which also fail at once on a lock.
inline constexpr TOpcoesTransacao kLeituraConfirmada{TOpcaoTransacao::LeituraConfirmada};
inline constexpr TOpcoesTransacao kTransacaoTrabalho{TOpcaoTransacao::LeituraConfirmada | TOpcaoTransacao::SemEspera};

// Replaces the transaction's options (before it starts). With
// `esperaSegundos`, a row another station holds is waited for up to that
// many seconds (instead of SemEspera).
void DefineOpcoes(TIBTransaction* tr, TOpcoesTransacao opcoes, std::optional<int> esperaSegundos = std::nullopt);

class TTransacao {
public:
  // How the transaction given is begun.
  enum class Inicio {
    Nova,      // what it still had pending is rolled back, then it starts
    Continua,  // one already running goes on (committed by this guard), else it starts
  };
  explicit TTransacao(TIBTransaction* tr, Inicio inicio = Inicio::Nova);
  // A transaction of its own on `banco`.
  TTransacao(TIBDatabase* banco, TOpcoesTransacao opcoes);
  ~TTransacao();
  TTransacao(const TTransacao&) = delete;
  TTransacao& operator=(const TTransacao&) = delete;

  void Commit();
  // Rolls back now (the destructor does it too).
  void Rollback();
  TIBTransaction* Tr() const { return tr_; }
  operator TIBTransaction*() const { return tr_; }

private:
  std::unique_ptr<TIBTransaction> propria_;
  TIBTransaction* tr_;
};
