#pragma once
// A small shop for the stock tests: goods "BLUSA LISA" (brand 1, reference
// B100, cost 10, sale 25) with three items (AZUL P, AZUL M, VERDE P, the
// last also with a GTIN), 5 pieces of AZUL P at branch 1, branch 2
// registered; and stations: a connection with its own work transaction and
// statement, as a posting form has.
#include "SqlTeste.h"
#include "ibx/IBX.h"
#include <QStringList>
#include <memory>

// A station posting: its own connection, work transaction and statement.
struct Estacao {
  explicit Estacao(const TestDatabase& db) {
    conn = db.Connect();
    tr = std::make_unique<TIBTransaction>();
    tr->SetDefaultDatabase(conn.get());
    // The stock row another station is posting is not waited for here, so
    // the tests never depend on time.
    tr->Params()->Add("read_committed");
    tr->Params()->Add("rec_version");
    tr->Params()->Add("nowait");
    sql = std::make_unique<TIBSQL>();
    sql->SetDatabase(conn.get());
    sql->SetTransaction(tr.get());
  }
  std::unique_ptr<TIBDatabase> conn;
  std::unique_ptr<TIBTransaction> tr;
  std::unique_ptr<TIBSQL> sql;
};

// Committed rows as another station sees them, every column as TextoCampo
// gives it.
inline QList<QStringList> Confirmadas(const TestDatabase& db, const QString& sql) {
  TIBDatabase outra;
  db.Configure(outra);
  TIBTransaction tr(&outra);
  tr.SetDefaultDatabase(&outra);
  tr.Params()->Add("read_committed");
  tr.Params()->Add("rec_version");
  outra.Open();
  TIBSQL q;
  q.SetDatabase(&outra);
  q.SetTransaction(&tr);
  q.ParamCheck = false;
  q.SQL()->Add(sql);
  QList<QStringList> linhas;
  for (q.ExecQuery(); !q.Eof(); q.Next()) {
    QStringList l;
    for (int i = 0; i < q.FieldCount(); ++i) l << TextoCampo(q.Fields(i));
    linhas << l;
  }
  q.Close();
  tr.Rollback();
  return linhas;
}

class EstoqueTeste : public ::testing::Test {
protected:
  static constexpr qint64 CbP = 1001, CbM = 1002, CbVerde = 1003;

  EstoqueTeste() : base(db.Connect()) {}

  void SetUp() override {
    codmer = base.Inteiro("select gen_id(GEN_MERCAD_ID, 1) from rdb$database");
    base.Executa(QStringLiteral("insert into MERCAD (CODMER, DESCRI, MARCA, REFER, GRUPO, TABTAM, UNID, CODTRI, USAETI, "
                                "PRECUS, PREVEN, DATCAD) values (%1, 'BLUSA LISA', 1, 'B100', 1, 1, 'PC', 'T', 'N', 10, 25, "
                                "'1-10-2023')")
                     .arg(codmer));
    itemP = NovoItem("AZUL", "P", CbP);
    itemM = NovoItem("AZUL", "M", CbM);
    itemVerde = NovoItem("VERDE", "P", CbVerde);
    base.Executa(QStringLiteral("update ITENS set GTIN = '7891234567895' where CODITE = %1").arg(itemVerde));
    base.Executa("insert into FILIAIS (CODIGO, NOMFAN, RAZSOC, NOMETI) values (2, 'LOJA DOIS', 'LOJA DOIS LTDA', 'LOJA 2')");
    base.Executa(QStringLiteral("insert into MOVEST (CODITE, FILIAL, QTDE, TIPMOV, DATA, DIGITA) values (%1, 1, 5, 11, "
                                "'2-1-2024', 'ANA')")
                     .arg(itemP));
    Confirma();
  }

  int NovoItem(const QString& comple, const QString& tam, qint64 codbar) {
    return base.Inteiro(
        QStringLiteral("select NOVCODITE from NOVO_ITEM(%1, '%2', '%3', %4)").arg(codmer).arg(comple, tam).arg(codbar));
  }
  // Statements of the test's own set-up, kept by Confirma().
  void Sql(const QString& sql) { base.Executa(sql); }
  void Confirma() {
    base.Transacao()->Commit();
    base.Transacao()->StartTransaction();
  }
  // Created and committed at once (a trigger that makes a posting fail).
  void Ddl(const QString& sql) { ExecutaDdl(base.Banco(), sql); }
  QList<QStringList> Linhas(const QString& sql) { return Confirmadas(db, sql); }
  QString Valor(const QString& sql) {
    const auto l = Confirmadas(db, sql);
    return l.isEmpty() ? QStringLiteral("<none>") : l.first().value(0);
  }
  QString Estoque(int codite, int loja = 1) {
    return Valor(QStringLiteral("select ESTATU from QTEST where CODITE = %1 and LOJA = %2").arg(codite).arg(loja));
  }
  int Movimentos() { return Valor("select count(*) from MOVEST").toInt(); }

  TestDatabase db;
  SqlTeste base;
  int codmer = 0, itemP = 0, itemM = 0, itemVerde = 0;
};
