#pragma once
// The chain database of the benchmarks: a head office and its branches with
// years of sales, built from the upgraded template by the scripts of
// bench/cadeia and kept in the server's data folder under a name that is a
// hash of everything that shapes it, so that it is built once and reused.
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

class TIBDatabase;

namespace bancada {

struct ParametrosCadeia {
  int Filiais = 10;
  int Mercadorias = 20000;
  int Clientes = 50000;
  int Vendas = 600000;  // about, over the whole history
  int Dias = 1095;
  qint64 Semente = 20260101;
  // The history ends the day before; by default the first day of this month,
  // so the database stays the same for a month.
  QDate Fim;
  // An upgraded template to start from (copied); empty: k7db makes one.
  // Not part of the cache key: any template of this source gives the same.
  QString Modelo;
};

// Builds the chain database at `destino` (replacing it). `log` gets one line
// per step with its time.
void ConstroiCadeia(const ParametrosCadeia& p, const QString& destino,
                    const std::function<void(const QString&)>& log = {});

// The path of the cached chain database for these parameters, built first
// when missing (K7_CADEIA_BANCO in the environment names another database).
QString BancoCadeia(const ParametrosCadeia& p = {}, const std::function<void(const QString&)>& log = {});

// Checks that the figures hold together as the reports expect (stock equals
// its movements, sales equal their items and payments...); returns one line
// per failed check.
QStringList VerificaCadeia(TIBDatabase* banco);

// The folder of the benchmarks' databases, in the server's data folder
// (K7_CADEIA_DIR in the environment names another), made when missing.
QString PastaCadeia();

// "127.0.0.1:<absolute path>" of a database file.
QString ServidorCaminho(const QString& arquivo);

// A scratch copy of a database (the chain) for a benchmark that must post
// before it measures: consignments or invoices the chain does not hold, read
// by isql and the floor too, so they are committed, in the copy. The source
// is held in backup mode while its file is copied (its pages stay as they
// were while others read and write it), the copy's backup mark is cleared
// with nbackup, and the copy is removed when this object goes. A benchmark
// killed half-way leaves "trabalho-<pid>.fdb" in the chain's folder.
class CopiaDeTrabalho {
public:
  explicit CopiaDeTrabalho(const QString& origem);
  ~CopiaDeTrabalho();
  CopiaDeTrabalho(const CopiaDeTrabalho&) = delete;
  CopiaDeTrabalho& operator=(const CopiaDeTrabalho&) = delete;
  const QString& Arquivo() const { return arquivo_; }

private:
  QString arquivo_;
};

}  // namespace bancada
