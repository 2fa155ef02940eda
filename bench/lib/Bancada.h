#pragma once
// The benchmark harness: times a piece of the program over several runs,
// times the same SQL through isql-fb and through the bare client library (the
// floor) in the same rounds, and prints the three with their ratios. A benchmark is a few lines:
//
//   auto db = bancada::Conecta(bancada::BancoCadeia());
//   bancada::Compara("pesquisa de mercadorias", [&] { ... }, "select ... ;", db->DatabaseName);
#include "Cadeia.h"
#include <QDate>
#include <QString>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class TIBDatabase;
class TSql;
class TConsulta;
class TParams;
class TValorSql;

namespace bancada {

// The statements of a line as isql and the floor run them. isql takes only
// literals: the program's parameters are written into the text as typed
// literals ("date '2026-11-01'"). The floor runs the program's own text, a
// "?" for each parameter, and binds the same values with the types the
// program binds them with. A text given alone (a posting the program itself
// writes with literals) is run as it stands by both.
struct Comandos {
  Comandos() = default;
  Comandos(const QString& sql) : Isql(sql), Piso(sql) {}
  Comandos(const char* sql) : Comandos(QString::fromUtf8(sql)) {}
  Comandos& operator+=(const Comandos& outros);
  QString Isql, Piso;
};
Comandos operator+(Comandos a, const Comandos& b);

// One statement as the program runs it (the ";" that ends it added): its text
// with ":NOME" parameters and their values.
Comandos DoPrograma(const TSql& sql);
// The statements of `texto` (ended by ";", none inside a quoted text), each
// with the values of the parameters it names.
Comandos DoPrograma(const QString& texto, const std::vector<std::pair<QString, TValorSql>>& valores);
// The statement of a data set or query as it stands: its text and the values
// its parameters hold.
Comandos DoPrograma(const QString& texto, const TParams& params);
// The statement of a query function that binds its values on its TConsulta
// (`liga`, the function's own binding).
Comandos DoPrograma(TIBDatabase* db, const QString& texto, const std::function<void(TConsulta&)>& liga);

struct Medida {
  double Minimo = 0;   // seconds
  double Mediana = 0;  // seconds
  bool Terminou = true;  // false: a run went over the time limit
};

// Seconds one run of a line may take (K7_BANCADA_PRAZO, default 120). A run
// of the program past it has its statement cancelled on the server through
// the connection of Conecta; isql or the floor past it is killed and its
// attachment removed. The line then prints "não terminou em N s" for that
// part, which is not run again, and the benchmark goes on.
int PrazoSegundos();

// The figure of a part that did not finish within the time limit.
Medida NaoTerminou();

// Minimum and median of times measured elsewhere.
Medida Resume(std::vector<double> tempos);

// Runs `fn` `vezes` times (after one warm-up run) and returns its times
// (NaoTerminou when a run goes over the time limit).
Medida Mede(const std::function<void()>& fn, int vezes = 5);

// Runs `sql` (one or more statements, each ending in ";") through isql-fb on
// the database `vezes` times (after one warm-up), in one session, each run
// rolled back; the statements' elapsed times as isql reports them (the
// rollback's own is not counted). isql's figure includes turning every row
// into padded text.
Medida MedeIsql(const QString& banco, const QString& sql, int vezes = 5);

// The floor: the same statements run by k7piso, which prepares, executes and
// fetches every row through the client library and touches nothing.
Medida MedePiso(const QString& banco, const QString& sql, int vezes = 5);

// The program's peak resident memory, in MB: the highest of its runs in the
// line printed last (the peak is set back to the resident memory before each
// run, so what the harness held for isql's output does not count), or the
// process's peak so far (getrusage) where the kernel cannot set it back.
double PicoMemoriaMb();
// Runs `fn` and keeps its peak for PicoMemoriaMb.
void MedeMemoria(const std::function<void()>& fn);

// A benchmark's main: the application object, then `roda`; an error is
// printed and ends the benchmark with exit code 1 (the objects `roda` made,
// a scratch copy among them, are gone by then).
int Executa(int argc, char** argv, const std::function<int()>& roda);

// Prints one line: name, ours, isql and the floor (min/median), the ratios of
// the minimums to the floor and to isql, and the program's peak memory.
void Imprime(const QString& nome, const Medida& nossa, const Medida& isql, const Medida& piso);

// Imprime with `fim` at the end of the line.
void ImprimeLinha(const QString& nome, const Medida& nossa, const Medida& isql, const Medida& piso, const QString& fim);

// Imprime with isql's and the floor's figures for `sql`, for figures that are
// not one function (start-up, postings).
void ImprimeContra(const QString& nome, const Medida& nossa, const QString& banco, const Comandos& sql, int vezes = 5);

// Runs a posting statement through TIBSQL on the connection's default
// transaction `vezes` times (after one warm-up), rolling it back after each
// run; only the statement is timed, as isql times it.
Medida MedePostagem(TIBDatabase* db, const QString& sql, int vezes = 5);

// The program, isql and the floor in turns (program, isql, floor, program,
// ...), so that a change of the machine's load reaches all three; then Imprime.
// isql and the floor count the second of two runs in their session, as the
// program runs on a connection whose metadata is already read. `depois` runs
// after each of the program's runs, untimed: ending the transaction of a
// posting, which isql's and the floor's figures do not count either.
void Compara(const QString& nome, const std::function<void()>& fn, const Comandos& sql, const QString& banco,
             int vezes = 5, const std::function<void()>& depois = {});

// Compara for a statement whose rows the program hands on one by one: `fn`
// returns how many it handed, printed at the end of the line beside the rows
// the floor fetched in its last run ("(diferem)" when they are not the same).
void ComparaLinhas(const QString& nome, const std::function<long()>& fn, const Comandos& sql, const QString& banco,
                   int vezes = 5);

// The statement with each parameter (":NOME", the whole name) replaced by
// the literal given for it ("'2026-01-31'", "7"), for isql and the floor.
QString ComLiterais(QString sql, const std::vector<std::pair<QString, QString>>& valores);
// A date as a typed literal of the statement ("date '2026-11-01'").
QString Literal(const QDate& d);

// Widgets without a display (call before creating the QApplication).
void SemTela();

// One value of a query on the connection (its default transaction).
QString Valor(TIBDatabase* db, const QString& sql);

// A connection to a database file with a started default transaction; the
// harness cancels a run over the time limit on it, so it must live until the
// benchmark's last line.
std::unique_ptr<TIBDatabase> Conecta(const QString& arquivo);

}  // namespace bancada
