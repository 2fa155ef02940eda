#pragma once
// The one way a report (or any reading code) runs a statement: forward only,
// on the caller's transaction (or the database's default one), its values
// always bound as parameters, rows read one at a time with typed getters.
//
//   TConsulta q(banco, "select CODIGO, DESCRI, PRECO from MERCADORIAS where CODGRU = :GRUPO");
//   q.Param("GRUPO", grupo);
//   const int codigo = q.Coluna("CODIGO"), descri = q.Coluna("DESCRI"), preco = q.Coluna("PRECO");
//   for (q.Abre(); !q.Fim(); q.Proxima())
//     saida({q.Inteiro(codigo), q.Texto(descri), q.Dinheiro(preco)});
//
// Columns are found by name once (Coluna) and read by position: a name that
// the statement does not return raises at once, before any row. Getters read
// NULL as 0, an empty text or an invalid date (Nulo tells them apart); texts
// come without the trailing blanks of CHAR columns.
#include "rtl/Currency.h"
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QVariant>
#include <functional>
#include <memory>

class TIBDatabase;
class TIBTransaction;
class TIBSQL;

class TConsulta {
public:
  // `tr` null: the database's default transaction (started when needed).
  TConsulta(TIBDatabase* banco, const QString& sql, TIBTransaction* tr = nullptr);
  ~TConsulta();
  TConsulta(const TConsulta&) = delete;
  TConsulta& operator=(const TConsulta&) = delete;

  // Parameters (":NOME" in the text). An invalid date is bound as NULL.
  TConsulta& Param(const QString& nome, int v);
  TConsulta& Param(const QString& nome, qint64 v);
  TConsulta& Param(const QString& nome, double v);
  TConsulta& Param(const QString& nome, Currency v);
  TConsulta& Param(const QString& nome, const QString& v);
  TConsulta& Param(const QString& nome, const char* v) { return Param(nome, QString::fromUtf8(v)); }
  TConsulta& Param(const QString& nome, const QDate& v);
  TConsulta& Param(const QString& nome, const QDateTime& v);
  TConsulta& ParamNulo(const QString& nome);

  // Position of a returned column (prepares the statement when needed).
  int Coluna(const QString& nome);

  // Runs the statement: a select is then on its first row (or at its end).
  void Abre();
  bool Fim() const;
  void Proxima();
  // Runs a statement that returns no rows.
  void Executa();

  bool Nulo(int c) const;
  int Inteiro(int c) const;
  qint64 Inteiro64(int c) const;
  double Real(int c) const;
  Currency Dinheiro(int c) const;
  QString Texto(int c) const;    // without trailing blanks
  QDate Data(int c) const;       // invalid for NULL
  QTime Hora(int c) const;       // invalid for NULL
  QDateTime DataHora(int c) const;
  QVariant Valor(int c) const;

  // Runs the statement and calls `linha` on each row (a convenience for the
  // simple loop above).
  void ParaCada(const std::function<void(const TConsulta&)>& linha);

  TIBSQL* Sql() const { return q_.get(); }

private:
  std::unique_ptr<TIBSQL> q_;
};

// Where a report's query function hands its rows, one at a time, as it reads
// them: the page writer in the program, a collecting sink in tests.
template <class Linha>
using TSaida = std::function<void(const Linha&)>;
