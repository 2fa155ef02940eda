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
//
// A statement whose text depends on the filters is built with TSql: lines of
// the program's own text, each condition added together with its typed
// parameter, run by TConsulta (or bound to a grid's query).
//
//   TSql sql{"select CODIGO, DESCRI from MERCADORIAS", "where CODIGO > 0"};
//   if (f.Grupo) sql.Linha("and CODGRU = :GRUPO", "GRUPO", *f.Grupo);
//   sql.Contem("DESCRI", f.Descricao);
//   TConsulta q(banco, sql);
//
// One rule binds every parameter (TValorSql): an invalid date, an empty
// optional or TValorSql() is NULL; money goes as its exact decimals.
#include "rtl/Currency.h"
#include <QDate>
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QVariant>
#include <QList>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <variant>

class TIBDatabase;
class TIBTransaction;
class TIBSQL;
class TParam;
class TParams;

// A parameter's typed value.
class TValorSql {
public:
  TValorSql() = default;  // NULL
  TValorSql(int v) : v_(static_cast<qint64>(v)) {}
  TValorSql(qint64 v) : v_(v) {}
  TValorSql(double v) : v_(v) {}
  TValorSql(Currency v) : v_(v) {}
  TValorSql(const QString& v) : v_(v) {}
  TValorSql(const char* v) : v_(QString::fromUtf8(v)) {}
  // Bytes for a binary BLOB (a file kept in a row).
  TValorSql(const QByteArray& v) : v_(v) {}
  TValorSql(const QDate& v) { if (v.isValid()) v_ = v; }
  TValorSql(const QTime& v) { if (v.isValid()) v_ = v; }
  TValorSql(const QDateTime& v) { if (v.isValid()) v_ = v; }
  template <class T>
  TValorSql(const std::optional<T>& v) { if (v) *this = TValorSql(*v); }

  bool Nulo() const { return std::holds_alternative<std::monostate>(v_); }
  // Sets the parameter (cleared for NULL).
  void Liga(TParam* p) const;
  // The value written as an SQL literal, for reading a statement outside the
  // program (isql); never run by the program.
  QString Literal() const;

private:
  std::variant<std::monostate, qint64, double, Currency, QString, QDate, QTime, QDateTime, QByteArray> v_;
};

// A statement's text and its parameters, built together.
class TSql {
public:
  TSql() = default;
  TSql(std::initializer_list<QString> linhas);

  // A line of the program's own text (lines are joined by a line break).
  TSql& operator<<(const QString& linha);
  // Another statement's lines and parameters (a condition built apart).
  TSql& operator<<(const TSql& outra);
  // A parameter of the text (":NOME"); a name given again takes the new value.
  TSql& Param(const QString& nome, const TValorSql& valor);
  // A line and the one parameter it names.
  TSql& Linha(const QString& linha, const QString& nome, const TValorSql& valor);
  // "and <coluna> = <código>" when a code is chosen. The code is a number the
  // program parsed, written in the text as the report statements keep it.
  TSql& Codigo(const QString& coluna, std::optional<int> codigo);
  // "and <coluna> in (1,2,3)" for a company group's branches (FiliaisDoGrupo),
  // nothing for an empty list; parsed numbers, written in the text like Codigo.
  TSql& Filiais(const QString& coluna, const QList<int>& filiais);
  // "and upper(<coluna>) like upper(:Fn) escape '\'": the column contains
  // the text, case ignored, its '%' and '_' taken literally. Nothing for an
  // empty text.
  TSql& Contem(const QString& coluna, const QString& texto);
  // "and upper(<coluna>) = upper(:Fn)" (or, with `parte`, Contem).
  TSql& Igual(const QString& coluna, const QString& texto, bool parte = false);
  // From `de` to `ate` (case ignored) when `ate` is given, else Igual(de).
  TSql& Faixa(const QString& coluna, const QString& de, const QString& ate);
  // A new parameter ":Fn" holding `valor`, for a line written by the caller.
  QString NovoParametro(const TValorSql& valor);

  QString Texto() const { return linhas_.join(QLatin1Char('\n')); }
  bool Vazio() const { return linhas_.isEmpty(); }
  // Binds every value to a statement made from Texto().
  void Liga(TParams* params) const;
  // The text with its values written in as literals (for isql).
  QString ComLiterais() const;

private:
  QStringList linhas_;
  QList<std::pair<QString, TValorSql>> params_;
  int contagem_ = 0;  // values given so far (names the next ":Fn")
};

class TConsulta {
public:
  // `tr` null: the database's default transaction (started when needed).
  TConsulta(TIBDatabase* banco, const QString& sql, TIBTransaction* tr = nullptr);
  // The built statement, its values bound.
  TConsulta(TIBDatabase* banco, const TSql& sql, TIBTransaction* tr = nullptr);
  ~TConsulta();
  TConsulta(const TConsulta&) = delete;
  TConsulta& operator=(const TConsulta&) = delete;

  // Parameters (":NOME" in the text), by TValorSql's rule: an invalid date
  // or an empty optional is NULL.
  TConsulta& Param(const QString& nome, const TValorSql& v);
  TConsulta& ParamNulo(const QString& nome) { return Param(nome, TValorSql()); }

  // Position of a returned column (prepares the statement when needed).
  int Coluna(const QString& nome);

  // Runs the statement: a select is then on its first row (or at its end).
  void Abre();
  bool Fim() const;
  void Proxima();
  // Runs a statement that returns no rows.
  void Executa();

  bool Nulo(int c) const;
  // A whole number as TField::AsInteger reads it: EOverflow ("O valor ...
  // passa do limite que o sistema guarda!") beyond 32 bits, never wrapped.
  int Inteiro(int c) const;
  qint64 Inteiro64(int c) const;
  double Real(int c) const;
  Currency Dinheiro(int c) const;
  // A quantity (stock, pieces; three decimals in the tables), exact as money is.
  Currency Quantidade(int c) const;
  QString Texto(int c) const;    // without trailing blanks
  QDate Data(int c) const;       // invalid for NULL
  QTime Hora(int c) const;       // invalid for NULL
  QDateTime DataHora(int c) const;
  QByteArray Bytes(int c) const;  // a BLOB's content, empty for NULL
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
