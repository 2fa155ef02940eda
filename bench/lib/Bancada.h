#pragma once
// The benchmark harness: times a piece of the program over several runs,
// times the same SQL through isql-fb in the same run, and prints both with
// their ratio. A benchmark is a few lines:
//
//   auto db = bancada::Conecta(bancada::BancoCadeia());
//   bancada::Compara("pesquisa de mercadorias", [&] { ... }, "select ... ;", db->DatabaseName);
#include "Cadeia.h"
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class TIBDatabase;

namespace bancada {

struct Medida {
  double Minimo = 0;   // seconds
  double Mediana = 0;  // seconds
};

// Minimum and median of times measured elsewhere.
Medida Resume(std::vector<double> tempos);

// Runs `fn` `vezes` times (after one warm-up run) and returns its times.
Medida Mede(const std::function<void()>& fn, int vezes = 5);

// Runs `sql` (one or more statements, each ending in ";") through isql-fb on
// the database `vezes` times (after one warm-up) in one session, each time
// rolled back, and returns the statements' elapsed times as isql reports them.
Medida MedeIsql(const QString& banco, const QString& sql, int vezes = 5);

// Prints one line: name, ours (min/median), isql (min/median), ratio of the
// minimums.
void Imprime(const QString& nome, const Medida& nossa, const Medida& isql);

// Runs a posting statement through TIBSQL on the connection's default
// transaction `vezes` times (after one warm-up), rolling it back after each
// run; only the statement is timed, as isql times it.
Medida MedePostagem(TIBDatabase* db, const QString& sql, int vezes = 5);

// Mede + MedeIsql + Imprime.
void Compara(const QString& nome, const std::function<void()>& fn, const QString& sql, const QString& banco,
             int vezes = 5);

// Widgets without a display (call before creating the QApplication).
void SemTela();

// One value of a query on the connection (its default transaction).
QString Valor(TIBDatabase* db, const QString& sql);

// A connection to a database file with a started default transaction.
std::unique_ptr<TIBDatabase> Conecta(const QString& arquivo);

}  // namespace bancada
