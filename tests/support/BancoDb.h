#pragma once
// Helpers of the database tests: a connection with one open transaction that
// is never committed, statements given as text, rows read back as text, and
// fresh databases made by the k7db tool.
#include "SqlTeste.h"
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <memory>

namespace bancodb {

// The k7db tool of the same build (beside the template's folder).
inline QString K7db() { return TestDatabase::K7dbPath(); }

// Runs "k7db <comando> <caminho>"; returns its error output when it fails.
inline QString ExecutaK7db(const QString& comando, const QString& caminho) {
  QProcess p;
  p.start(K7db(), {comando, caminho});
  if (!p.waitForFinished(120000)) return QStringLiteral("k7db não terminou");
  if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
    return QString::fromLocal8Bit(p.readAllStandardError()) + QStringLiteral(" (código %1)").arg(p.exitCode());
  return {};
}

// A connection to a database and the statements the tests run on it, with
// the goods and stock rows they build on.
class Sessao : public SqlTeste {
public:
  using SqlTeste::SqlTeste;

  // A goods record (brand and group 1 unless given) and its items.
  int NovaMercadoria(const QString& refer, int marca = 1, const QString& usaEti = QStringLiteral("N"),
                     double precus = 10, double preven = 25) {
    const int codmer = Inteiro(QStringLiteral("select gen_id(GEN_MERCAD_ID, 1) from rdb$database"));
    Executa(QStringLiteral("insert into MERCAD (CODMER, DESCRI, MARCA, REFER, GRUPO, TABTAM, UNID, CODTRI, "
                           "USAETI, PRECUS, PREVEN) values (%1, 'BLUSA TESTE', %2, '%3', 1, 1, 'PC', 'T', '%4', %5, %6)")
                .arg(codmer)
                .arg(marca)
                .arg(refer, usaEti)
                .arg(precus, 0, 'f', 2)
                .arg(preven, 0, 'f', 2));
    return codmer;
  }
  int NovoItem(int codmer, const QString& tam, qint64 codbar) {
    return Inteiro(QStringLiteral("select NOVCODITE from NOVO_ITEM(%1, 'AZUL', '%2', %3)").arg(codmer).arg(tam).arg(codbar));
  }
  void Movimenta(int codite, int filial, double qtde, int tipmov, const QString& data = QStringLiteral("current_date")) {
    Executa(QStringLiteral("insert into MOVEST (CODITE, FILIAL, QTDE, TIPMOV, DATA, DIGITA) values (%1, %2, %3, %4, %5, 'TESTE')")
                .arg(codite)
                .arg(filial)
                .arg(qtde, 0, 'f', 3)
                .arg(tipmov)
                .arg(data));
  }
  QString Estoque(int codite, int loja) {
    return Valor(QStringLiteral("select ESTATU from QTEST where CODITE = %1 and LOJA = %2").arg(codite).arg(loja));
  }
};

// Tests on the program's shared copy of the template, each in a transaction
// rolled back when it ends.
using BancoTemplate = TesteNoBancoComum<Sessao>;

// Tests on a copy of the base database (schema version 1.7.018, made once
// from the scripts by k7db): the template moves on with the schema upgrade,
// these tests look at what the program is given before it.
class BancoBase : public ::testing::Test, public Sessao {
protected:
  BancoBase() : Sessao(nullptr) {}
  void SetUp() override {
    copia_ = std::make_unique<TestDatabase>(TestDatabase::BasePath());
    static_cast<Sessao&>(*this) = Sessao(copia_->Connect());
  }
  void TearDown() override {
    static_cast<Sessao&>(*this) = Sessao(nullptr);
    copia_.reset();
  }
  std::unique_ptr<TestDatabase> copia_;
};

}  // namespace bancodb
