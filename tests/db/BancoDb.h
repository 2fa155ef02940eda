#pragma once
// Helpers of the database tests: a connection with one open transaction that
// is never committed, statements given as text, rows read back as text, and
// fresh databases made by the k7db tool.
#include "TestDatabase.h"
#include "ibx/IBX.h"
#include <QDate>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

// Readable failure messages for texts and lists of texts.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace bancodb {

// The k7db tool of the same build (beside the template's folder).
inline QString K7db() {
  const QString build = QFileInfo(QFileInfo(TestDatabase::TemplatePath()).absolutePath()).absolutePath();
  return build + QStringLiteral("/db/k7db");
}

// Runs "k7db <comando> <caminho>"; returns its error output when it fails.
inline QString ExecutaK7db(const QString& comando, const QString& caminho) {
  QProcess p;
  p.start(K7db(), {comando, caminho});
  if (!p.waitForFinished(120000)) return QStringLiteral("k7db não terminou");
  if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
    return QString::fromLocal8Bit(p.readAllStandardError()) + QStringLiteral(" (código %1)").arg(p.exitCode());
  return {};
}

inline QString Texto(TField* f) {
  if (f->IsNull()) return QStringLiteral("<null>");
  switch (f->DataType()) {
    case TFieldType::ftBCD:
    case TFieldType::ftFloat:
    case TFieldType::ftInteger:
    case TFieldType::ftSmallint:
    case TFieldType::ftLargeint:
      return QString::number(f->AsFloat(), 'g', 15);
    case TFieldType::ftDate:
      return f->AsDate().toString(Qt::ISODate);
    case TFieldType::ftTime:
      return f->AsTime().toString(QStringLiteral("HH:mm:ss"));
    default: {
      QString s = f->AsString();
      while (s.endsWith(QLatin1Char(' '))) s.chop(1);
      return s;
    }
  }
}

// A connection to a database and the statements the tests run on it.
class Sessao {
public:
  explicit Sessao(std::unique_ptr<TIBDatabase> conn) : conn_(std::move(conn)) {}

  TIBDatabase* Banco() { return conn_.get(); }
  TIBTransaction* Transacao() { return conn_->DefaultTransaction; }

  void Executa(const QString& sql) {
    TIBSQL q;
    prepara(q, sql);
    q.ExecQuery();
  }

  // Rows of a select, every column as text (numbers without trailing zeros,
  // dates yyyy-mm-dd, texts without trailing blanks, NULL as "<null>").
  QList<QStringList> Linhas(const QString& sql) {
    TIBSQL q;
    prepara(q, sql);
    q.ExecQuery();
    QList<QStringList> linhas;
    while (!q.Eof()) {
      QStringList l;
      for (int i = 0; i < q.FieldCount(); ++i) l << Texto(q.Fields(i));
      linhas << l;
      q.Next();
    }
    return linhas;
  }

  // First column of the first row ("<none>" without rows).
  QString Valor(const QString& sql) {
    const auto l = Linhas(sql);
    return l.isEmpty() ? QStringLiteral("<none>") : l.first().first();
  }

  int Inteiro(const QString& sql) { return Valor(sql).toInt(); }

  // The database's message when the statement fails; empty when it runs.
  QString Erro(const QString& sql) {
    try {
      Executa(sql);
    } catch (const EIBError& e) {
      return e.Message;
    }
    return {};
  }

  QString Hoje() { return Valor(QStringLiteral("select current_date from rdb$database")); }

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

private:
  void prepara(TIBSQL& q, const QString& sql) {
    q.SetDatabase(conn_.get());
    q.SetTransaction(conn_->DefaultTransaction);
    q.ParamCheck = false;
    q.SQL()->Add(sql);
  }
  std::unique_ptr<TIBDatabase> conn_;
};

// The copy of the template, made before the session that connects to it.
struct CopiaTemplate {
  TestDatabase db_;
};

// Tests on a copy of the template database, in one transaction never committed.
class BancoTemplate : private CopiaTemplate, public ::testing::Test, public Sessao {
protected:
  BancoTemplate() : Sessao(db_.Connect()) {}
};

// Tests on a base database (schema version 1.7.018) made from the scripts by
// k7db for the test: the template moves on with the schema upgrade, these
// tests look at what the program is given before it.
class BancoBase : public ::testing::Test, public Sessao {
protected:
  BancoBase() : Sessao(nullptr) {}
  void SetUp() override {
    dir_ = QFileInfo(TestDatabase::TemplatePath()).absolutePath() + QStringLiteral("/copies");
    QDir().mkpath(dir_);
    caminho_ = QStringLiteral("%1/base_%2_%3.fdb").arg(dir_).arg(QCoreApplication::applicationPid()).arg(++contador_);
    const QString erro = ExecutaK7db(QStringLiteral("base"), caminho_);
    ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
    auto conn = std::make_unique<TIBDatabase>();
    conn->DatabaseName = QStringLiteral("127.0.0.1:") + caminho_;
    const CredenciaisBanco c = LeCredenciaisBanco();
    conn->Params()->Add(QStringLiteral("user_name=") + c.Usuario);
    conn->Params()->Add(QStringLiteral("password=") + c.Senha);
    conn->Params()->Add(QStringLiteral("lc_ctype=WIN1252"));
    auto* tr = new TIBTransaction(conn.get());
    tr->SetDefaultDatabase(conn.get());
    conn->DefaultTransaction = tr;
    conn->Open();
    tr->StartTransaction();
    static_cast<Sessao&>(*this) = Sessao(std::move(conn));
  }
  void TearDown() override {
    static_cast<Sessao&>(*this) = Sessao(nullptr);
    QFile::remove(caminho_);
  }
  QString caminho_, dir_;
  static inline int contador_ = 0;
};

}  // namespace bancodb
