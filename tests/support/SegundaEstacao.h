#pragma once
// A second station on the test's database, for races: its own attachment
// (its own database session) and its own work transaction, as a posting
// window on another machine has, beside the session the test's forms use.
// Its transaction does not wait for a row another station holds, so a race
// never depends on time: the loser gets the database's lock conflict at once.
//
//   SegundaEstacao outra(l.a.Banco(), 2, QStringLiteral("CAIO"));
//   PostaSaida(outra.Sql(), movimento, ...);  // the other station posts
//   outra.Linhas("select ...");               // what it sees, committed rows
#include "TestDatabase.h"
#include "ibx/IBX.h"
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

class SegundaEstacao {
public:
  explicit SegundaEstacao(const TestDatabase& db, int filial = 1, const QString& usuario = QStringLiteral("OUTRA"));
  ~SegundaEstacao();
  SegundaEstacao(const SegundaEstacao&) = delete;
  SegundaEstacao& operator=(const SegundaEstacao&) = delete;

  // Who works there: what its postings carry.
  int Filial;
  QString Usuario;

  TIBDatabase* Banco() const { return banco_.get(); }
  // The work transaction and a statement on it, for the posting functions
  // (which start, commit and roll back the transaction themselves).
  TIBTransaction* Transacao() const { return transacao_.get(); }
  TIBSQL* Sql() const { return sql_.get(); }
  // The database's number for this attachment (CURRENT_CONNECTION): not the
  // test session's.
  qint64 Sessao();
  // Statements run and committed by this station.
  void Executa(const QString& sql);
  // A statement run and committed on the work transaction (read committed),
  // as this station's register posts a row: it writes over what others have
  // committed since it began, never failing on it.
  void Grava(const QString& sql);
  // Rows as this station sees them (committed rows), each column as text.
  QList<QStringList> Linhas(const QString& sql);

private:
  std::unique_ptr<TIBDatabase> banco_;
  std::unique_ptr<TIBTransaction> transacao_;
  std::unique_ptr<TIBSQL> sql_;
};
