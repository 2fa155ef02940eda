// The database layer against the real server: transactions, text in
// Windows-1252, NULLs, exact numerics, dates, blobs and PSQL bodies.
#include "TestDatabase.h"
#include "ibx/ErroBanco.h"
#include "ibx/IBStatement.h"
#include <gtest/gtest.h>
#include <malloc.h>

namespace {

// Runs one statement on a throwaway TIBSQL and commits nothing, so the caller decides how the
// transaction ends. Passing paramCheck as false reaches ParamCheck, so text full of colons, such
// as the PSQL body below, goes to the server without being read for named parameters.
void exec(TIBDatabase* db, TIBTransaction* tr, const QString& sql, bool paramCheck = true) {
  TIBSQL q;
  q.SetDatabase(db);
  q.SetTransaction(tr);
  q.ParamCheck = paramCheck;
  q.SQL()->Add(sql);
  q.ExecQuery();
}

// Each test gets its own TestDatabase and one connection to it, with tr as that connection's
// default transaction. Statements given no transaction, as in several tests here, run on tr.
class IbxTest : public ::testing::Test {
protected:
  void SetUp() override {
    conn = db.Connect();
    tr = conn->DefaultTransaction;
  }
  // Commits a schema change at once and opens tr again, so the new table exists for the test's
  // later statements and tr is in a transaction when they run.
  void ddl(const QString& sql) {
    exec(conn.get(), tr, sql);
    tr->Commit();
    tr->StartTransaction();
  }
  // Members are destroyed in reverse order, so conn is released before db.
  TestDatabase db;
  std::unique_ptr<TIBDatabase> conn;
  TIBTransaction* tr = nullptr;
};

TEST_F(IbxTest, TwoTransactionsSeeEachOthersWorkOnlyAfterCommit) {
  ddl("create table T (ID integer not null primary key, NOME varchar(20))");
  TIBTransaction other(conn.get());
  other.SetDefaultDatabase(conn.get());
  // Read committed with rec_version makes each statement of `other` read the latest committed
  // rows. Nowait makes a lock conflict fail at once instead of waiting, which the Portuguese-error
  // test below relies on.
  other.Params()->Add("read_committed");
  other.Params()->Add("rec_version");
  other.Params()->Add("nowait");

  exec(conn.get(), tr, "insert into T values (1, 'um')");
  TIBQuery q;
  q.SetDatabase(conn.get());
  q.SetTransaction(&other);
  q.SQL()->Add("select count(*) as N from T");
  q.Open();
  // tr's insert is still uncommitted, so `other` counts 0; the lowercase "n" also shows that
  // FieldByName ignores case.
  EXPECT_EQ(q.FieldByName("n")->AsInteger(), 0);
  q.Close();

  tr->Commit();
  // The same open `other` runs the select again. Being read committed, it now sees the row tr
  // committed and counts 1.
  q.Open();
  EXPECT_EQ(q.FieldByName("N")->AsInteger(), 1);
  other.Commit();
  EXPECT_FALSE(q.Active()) << "a hard commit closes the datasets of the transaction";
}

TEST_F(IbxTest, CommitRetainingKeepsAnOpenQueryReadable) {
  ddl("create table T (ID integer)");
  for (int i = 1; i <= 3; ++i) exec(conn.get(), tr, QString("insert into T values (%1)").arg(i));
  TIBQuery q;
  q.SetDatabase(conn.get());
  q.SQL()->Add("select ID from T order by ID");
  q.Open();
  EXPECT_EQ(q.FieldByName("ID")->AsInteger(), 1);
  // Unlike the hard commit above, CommitRetaining leaves q open on its cursor, so the reads below
  // go on from row 1.
  tr->CommitRetaining();
  ASSERT_TRUE(q.Active());
  q.Next();
  q.Next();
  EXPECT_EQ(q.FieldByName("ID")->AsInteger(), 3);
  q.Next();
  EXPECT_TRUE(q.Eof());
  // RecordCount is taken once the cursor has passed the last row. First and Last then move back
  // and forth over rows already fetched.
  EXPECT_EQ(q.RecordCount(), 3);
  q.First();
  EXPECT_EQ(q.FieldByName("ID")->AsInteger(), 1);
  q.Last();
  EXPECT_EQ(q.FieldByName("ID")->AsInteger(), 3);
}

TEST_F(IbxTest, FailingStatementRaisesFirebirdsMessageAndRollbackLeavesNothing) {
  ddl("create table T (ID integer not null primary key)");
  exec(conn.get(), tr, "insert into T values (1)");
  try {
    exec(conn.get(), tr, "insert into T values (1)");
    FAIL() << "duplicate key accepted";
  } catch (const EIBError& e) {
    // The duplicate key comes back as a Portuguese message naming the key value and the table.
    // SQLCode and IBErrorCode keep the server's own codes, so the program's checks still work.
    EXPECT_EQ(e.Message, "Já existe um registro com ID = 1 (tabela T). Nada foi gravado: informe outro valor.");
    EXPECT_EQ(e.SQLCode, -803);
    EXPECT_TRUE(ChaveJaExiste(e.IBErrorCode)) << e.IBErrorCode;
  }
  // The first insert was never committed, so the rollback removes it too, and the count below is
  // 0.
  tr->Rollback();
  tr->StartTransaction();
  TIBSQL q;
  q.SetDatabase(conn.get());
  q.SQL()->Add("select count(*) from T");
  q.ExecQuery();
  EXPECT_EQ(q.Fields(0)->AsInteger(), 0);

  EXPECT_THROW(exec(conn.get(), tr, "select * from NAO_EXISTE"), EIBError);
}

// The server's errors a user meets at work reach him in Portuguese, saying
// what to do; any other error keeps the server's own text.
TEST(OrientacaoErroBanco, ConflitosEValoresLongosDemais) {
  // Each case pairs a list of status codes, in the order the server sends them, with the guidance
  // expected back. An empty QString means no guidance, and the caller keeps the server's text. The
  // lock conflict and object-in-use lists share their first code yet expect different results, so
  // OrientacaoErroBanco must weigh more than the first code. An empty list also gives no guidance.
  const QString conflito = QStringLiteral("Outro usuário alterou os mesmos dados ao mesmo tempo e a operação não foi "
                                          "concluída. Tente novamente.");
  const QString texto = QStringLiteral("O texto digitado é longo demais para o campo. Encurte-o e tente novamente.");
  const QString valor = QStringLiteral("O valor digitado é grande demais para o campo. Corrija-o e tente novamente.");
  struct Caso {
    const char* caso;
    QList<long> codigos;
    QString esperado;
  };
  const Caso casos[] = {
      {"deadlock", {335544336, 335544451}, conflito},
      {"lock conflict on a nowait transaction", {335544345, 335544336, 335544451}, conflito},
      {"lock time-out", {335544510, 335544336}, conflito},
      {"string right truncation", {335544569, 335544321, 335544914, 335545033}, texto},
      {"numeric value out of range", {335544321, 335544916}, valor},
      {"integer divide by zero", {335544321, 335544778}, QString()},
      {"duplicate key", {335544665, 335545072}, QString()},
      {"object in use (a schema change while stations work)", {335544345, 335544453}, QString()},
      {"no codes", {}, QString()},
  };
  for (const Caso& c : casos) EXPECT_EQ(OrientacaoErroBanco(c.codigos), c.esperado) << c.caso;
}

TEST_F(IbxTest, ErrosQueOUsuarioEncontraChegamEmPortugues) {
  ddl("create table T (ID integer not null primary key, NOME varchar(5), VALOR numeric(4,2))");
  exec(conn.get(), tr, "insert into T values (1, 'ANA', 1)");
  tr->Commit();
  tr->StartTransaction();
  // Runs sql on t and returns the EIBError it throws. :N is bound only when a name is passed, and
  // the default null QString means no parameter. A statement that succeeds returns a stand-alone
  // error whose text matches none of the checks, so it fails them.
  auto erro = [this](TIBTransaction* t, const QString& sql, const QString& nome = {}) -> EIBError {
    TIBSQL q;
    q.SetDatabase(conn.get());
    q.SetTransaction(t);
    q.SQL()->Add(sql);
    if (!nome.isNull()) q.ParamByName("N")->SetAsString(nome);
    try {
      q.ExecQuery();
    } catch (const EIBError& e) {
      return e;
    }
    return EIBError(QStringLiteral("<nenhum erro>"));
  };
  // A name longer than the column, written or searched for.
  EXPECT_TRUE(erro(tr, "update T set NOME = :N", "ANA MARIA").Message.startsWith("O texto digitado é longo demais"));
  // A 50-character value compared with a varchar(5) column fails the same way, so the length check
  // covers values searched for as well as values written.
  EXPECT_TRUE(erro(tr, "select count(*) from T where NOME = :N", QString(50, 'A')).Message.startsWith("O texto digitado"));
  const EIBError numero = erro(tr, "update T set VALOR = 123456");
  EXPECT_TRUE(numero.Message.startsWith("O valor digitado é grande demais")) << numero.Message.toStdString();

  // Two stations change the same row: the second is told to try again, and
  // the code stays the server's for the program's own checks.
  exec(conn.get(), tr, "update T set NOME = 'BIA' where ID = 1");
  TIBTransaction other(conn.get());
  other.SetDefaultDatabase(conn.get());
  other.Params()->Add("read_committed");
  other.Params()->Add("rec_version");
  other.Params()->Add("nowait");
  other.StartTransaction();
  const EIBError e = erro(&other, "update T set NOME = 'CAIO' where ID = 1");
  EXPECT_TRUE(e.Message.endsWith("Tente novamente.")) << e.Message.toStdString();
  EXPECT_FALSE(e.Message.contains("deadlock")) << e.Message.toStdString();
  // Only the message is replaced; IBErrorCode stays the server's code.
  EXPECT_EQ(e.IBErrorCode, 335544336);
  other.Rollback();
  // A key already taken says which record exists; anything else keeps the server's words.
  EXPECT_EQ(erro(tr, "insert into T values (1, 'X', 0)").Message,
            "Já existe um registro com ID = 1 (tabela T). Nada foi gravado: informe outro valor.");
  EXPECT_TRUE(erro(tr, "select 1 / 0 from rdb$database").Message.contains("divide by zero"));
}

TEST_F(IbxTest, AccentedTextRoundTripsThroughWin1252ColumnAndUtf8Blob) {
  ddl("create table T (ID integer, TXT varchar(40) character set WIN1252, "
      "MEMO blob sub_type 1 character set UTF8, BIN blob sub_type 0)");
  const QString text = QString::fromUtf8("AÇÃO, coração, Ñ, ü, €");
  TIBSQL ins;
  ins.SetDatabase(conn.get());
  ins.SQL()->Add("insert into T (ID, TXT, MEMO, BIN) values (1, :TXT, :MEMO, :BIN)");
  // Lowercase "txt" binds :TXT, so parameter names are matched regardless of case.
  ins.ParamByName("txt")->SetAsString(text);
  ins.ParamByName("MEMO")->SetAsString(text + "\r\n" + QString(20000, 'x'));
  ins.ParamByName("BIN")->SetAsBlob(QByteArray("\x00\x01\xff", 3));
  ins.ExecQuery();
  // The same text as a literal in the SQL itself.
  exec(conn.get(), tr, "insert into T (ID, TXT) values (2, '" + text + "')");

  TIBQuery q;
  q.SetDatabase(conn.get());
  q.SQL()->Add("select TXT, MEMO, BIN from T where ID = :ID");
  q.ParamByName("ID")->SetAsInteger(1);
  q.Open();
  EXPECT_EQ(q.FieldByName("TXT")->AsString(), text);
  EXPECT_EQ(q.FieldByName("MEMO")->AsString(), text + "\r\n" + QString(20000, 'x'));
  EXPECT_EQ(q.FieldByName("BIN")->AsBytes(), QByteArray("\x00\x01\xff", 3));
  q.Close();
  q.ParamByName("ID")->SetAsInteger(2);
  q.Open();
  EXPECT_EQ(q.FieldByName("TXT")->AsString(), text);

  // A character Windows-1252 cannot hold is refused, not turned into '?'.
  ins.ParamByName("TXT")->SetAsString(QString::fromUtf8("ação ✓"));
  EXPECT_THROW(ins.ExecQuery(), EConvertError);
}

TEST_F(IbxTest, NullsOfEveryTypeAndExactNumerics) {
  ddl("create table T (ID integer, A numeric(18,2), B numeric(18,3), C numeric(9,2), D numeric(13,0), "
      "E date, F time, G timestamp, H char(5), I varchar(5), J double precision, K blob sub_type 1, "
      "L blob sub_type 0, M smallint, N bigint)");
  // Row 1 sets only ID, so every other column of it is NULL. Row 2 fills all fifteen columns.
  exec(conn.get(), tr, "insert into T (ID) values (1)");
  exec(conn.get(), tr,
       "insert into T values (2, 1234567.89, -0.125, 0.05, 1234567890123, '2026-02-28', '13:45:07', "
       "'2026-12-13 08:09:10', 'ab', 'cd', 12.5, 'memo', 'bin', -7, 9007199254740993)");
  TIBQuery q;
  q.SetDatabase(conn.get());
  q.SQL()->Add("select * from T order by ID");
  q.Open();
  // Starts at 1 to skip ID, the only column row 1 filled.
  for (int i = 1; i < q.FieldCount(); ++i) {
    EXPECT_TRUE(q.Fields(i)->IsNull()) << q.Fields(i)->FieldName().toStdString();
    EXPECT_EQ(q.Fields(i)->AsString(), "");
  }
  EXPECT_EQ(q.FieldByName("A")->AsFloat(), 0.0);
  q.Next();
  EXPECT_EQ(q.FieldByName("A")->AsString(), "1234567,89");
  // A raw value of 12345678900 is 1234567.89 × 10000, so Currency keeps four decimal places. The
  // text above shows the decimal comma.
  EXPECT_EQ(q.FieldByName("A")->AsCurrency().Raw(), 12345678900LL);
  EXPECT_EQ(q.FieldByName("B")->AsString(), "-0,125");
  EXPECT_EQ(q.FieldByName("C")->AsString(), "0,05");
  EXPECT_DOUBLE_EQ(q.FieldByName("C")->AsFloat(), 0.05);
  EXPECT_EQ(q.FieldByName("D")->AsString(), "1234567890123");
  EXPECT_EQ(q.FieldByName("D")->AsInt64(), 1234567890123LL);
  EXPECT_EQ(q.FieldByName("E")->AsString(), "28/02/26");
  EXPECT_EQ(q.FieldByName("E")->AsDate(), QDate(2026, 2, 28));
  EXPECT_EQ(q.FieldByName("F")->AsString(), "13:45:07");
  EXPECT_EQ(q.FieldByName("G")->AsString(), "13/12/26 08:09:10");
  EXPECT_EQ(q.FieldByName("G")->AsDateTime(), QDateTime(QDate(2026, 12, 13), QTime(8, 9, 10)));
  // char(5) comes back padded with spaces to five characters ("ab" plus three spaces), while
  // varchar(5) keeps "cd" as stored.
  EXPECT_EQ(q.FieldByName("H")->AsString(), "ab   ");
  EXPECT_EQ(q.FieldByName("I")->AsString(), "cd");
  EXPECT_EQ(q.FieldByName("J")->AsString(), "12,5");
  EXPECT_EQ(q.FieldByName("K")->AsString(), "memo");
  EXPECT_EQ(q.FieldByName("M")->AsInteger(), -7);
  // 9007199254740993 is 2^53 + 1, which a double cannot hold exactly. An exact result shows the
  // bigint never passed through floating point.
  EXPECT_EQ(q.FieldByName("N")->AsInt64(), 9007199254740993LL);

  // Parameters of every kind going in.
  TIBSQL ins;
  ins.SetDatabase(conn.get());
  ins.SQL()->Add("insert into T (ID, A, C, E, G, F) values (3, :A, :C, :E, :G, :F)");
  ins.ParamByName("A")->SetAsCurrency(Currency::FromRaw(12345));  // 1,2345 -> 1,23
  ins.ParamByName("C")->SetAsFloat(2.5);
  ins.ParamByName("E")->SetAsDate(QDate(2024, 2, 29));
  ins.ParamByName("G")->SetAsDateTime(QDateTime(QDate(2001, 1, 2), QTime(3, 4, 5)));
  // Clear binds NULL, which the read of F below confirms.
  ins.ParamByName("F")->Clear();
  ins.ExecQuery();
  TIBSQL sel;
  sel.SetDatabase(conn.get());
  sel.SQL()->Add("select A, C, E, G, F from T where ID = 3");
  sel.ExecQuery();
  EXPECT_EQ(sel.FieldByName("A")->AsString(), "1,23");
  EXPECT_EQ(sel.FieldByName("C")->AsString(), "2,5");
  EXPECT_EQ(sel.FieldByName("E")->AsDate(), QDate(2024, 2, 29));
  // The timestamp prints as day/month/two-digit year with seconds, the same form as G above.
  EXPECT_EQ(sel.FieldByName("G")->AsString(), "02/01/01 03:04:05");
  EXPECT_TRUE(sel.FieldByName("F")->IsNull());
}

TEST_F(IbxTest, PsqlBodyWithColonsRunsWithParameterCheckingOff) {
  ddl("create table T (ID integer)");
  exec(conn.get(), tr,
       "create or alter procedure DOBRO (X integer) returns (Y integer) as\n"
       "declare variable Z integer; -- :comentario\n"
       "begin\n  Z = :X * 2; /* :outro */\n  Y = :Z;\n  insert into T values (:Y);\n  suspend;\nend",
       false);
  tr->Commit();
  tr->StartTransaction();
  TIBSQL q;
  q.SetDatabase(conn.get());
  // DOBRO is selectable (it suspends), so it is read as a table. 21 goes in and Y comes back as
  // 42.
  q.SQL()->Add("select Y from DOBRO(:X)");
  q.ParamByName("X")->SetAsInteger(21);
  q.ExecQuery();
  EXPECT_FALSE(q.Eof());
  EXPECT_EQ(q.FieldByName("Y")->AsInteger(), 42);
  q.Close();

  TIBSQL ep;
  ep.SetDatabase(conn.get());
  // A literal argument needs no parameter. The output Y, 5 × 2 = 10, is read as a field.
  ep.SQL()->Add("execute procedure DOBRO 5");
  ep.ExecQuery();
  EXPECT_EQ(ep.FieldByName("Y")->AsInteger(), 10);
}

TEST(IbxParams, NamedParametersSkipStringsAndComments) {
  std::vector<QString> names;
  // Only :cod and :COD outside quotes and comments become '?'. Each occurrence adds its own name,
  // so the same name counted twice gives size 2, and "cod" is stored uppercased as "COD".
  const QString sql = IBStatement::ParseParams("select ':A', \"x:y\" from T -- :B\n where C = :cod and D = :COD /* :E */", names);
  EXPECT_EQ(sql, "select ':A', \"x:y\" from T -- :B\n where C = ? and D = ? /* :E */");
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(names[0], "COD");
}

TEST_F(IbxTest, ReconnectKeepsComponentsUsable) {
  ddl("create table T (ID integer)");
  // After Reconnect, tr is no longer in a transaction, yet the existing components still work on
  // the new attachment.
  conn->Reconnect();
  EXPECT_TRUE(conn->Connected());
  EXPECT_FALSE(tr->InTransaction());
  TIBSQL q;
  q.SetDatabase(conn.get());
  q.SQL()->Add("select count(*) from T");
  q.ExecQuery();  // the default transaction starts by itself
  EXPECT_EQ(q.Fields(0)->AsInteger(), 0);
  EXPECT_TRUE(conn->TestConnected());
}

TEST_F(IbxTest, TextBlobsUseWindows1252LikeEveryOtherText) {
  ddl("create table B (ID integer, BIN blob sub_type 0)");
  exec(conn.get(), tr, "insert into B values (1, null)");
  // BIN is a binary blob, yet SetAsString still stores its text as Windows-1252.
  TIBDataSet ds;
  ds.SetDatabase(conn.get());
  ds.SelectSQL()->Add("select * from B");
  // :OLD_ID takes the ID the row had before the edit, which locates the row to update on Post.
  ds.ModifySQL()->Add("update B set BIN = :BIN where ID = :OLD_ID");
  ds.Open();
  ds.Edit();
  const QString text = QString::fromUtf8("€ Œ — ç");
  ds.FieldByName("BIN")->SetAsString(text);
  // Each character becomes one byte, and AsString turns those bytes back into the same text before
  // and after the round trip.
  EXPECT_EQ(ds.FieldByName("BIN")->AsBytes(), QByteArray("\x80 \x8c \x97 \xe7"));
  EXPECT_EQ(ds.FieldByName("BIN")->AsString(), text);
  ds.Post();
  ds.Close();
  ds.Open();
  EXPECT_EQ(ds.FieldByName("BIN")->AsString(), text);
}

TEST_F(IbxTest, FreeingATransactionOrConnectionDetachesItsStatements) {
  auto* work = new TIBTransaction;
  work->SetDefaultDatabase(conn.get());
  TIBSQL sql;
  sql.SetTransaction(work);
  sql.SQL()->Add("select 1 from rdb$database");
  sql.ExecQuery();
  TIBQuery query;
  query.SetTransaction(work);
  query.SQL()->Add("select 1 from rdb$database");
  query.Open();
  // Deleting the transaction clears Transaction() on both statements and closes the open query, so
  // none keeps a dangling pointer.
  delete work;
  EXPECT_EQ(sql.Transaction(), nullptr);
  EXPECT_EQ(query.Transaction(), nullptr);
  EXPECT_FALSE(query.Active());
  EXPECT_THROW(sql.ExecQuery(), EIBError) << "a statement without its transaction refuses to run";

  // The connection freed first: the statements on its transactions forget it.
  TIBQuery onDefault;
  onDefault.SetDatabase(conn.get());
  onDefault.SQL()->Add("select 1 from rdb$database");
  onDefault.Open();
  // tr2 is deleted only after conn, to check that a transaction outliving its connection has its
  // DefaultDatabase cleared.
  auto* tr2 = new TIBTransaction;  // outlives the connection
  tr2->SetDefaultDatabase(conn.get());
  TIBSQL orphan;
  orphan.SetTransaction(tr2);
  conn.reset();
  EXPECT_EQ(onDefault.Database(), nullptr);
  EXPECT_EQ(orphan.Database(), nullptr);
  EXPECT_EQ(tr2->DefaultDatabase(), nullptr);
  delete tr2;
  // Deleting tr2 then clears the statement's link to it as well.
  EXPECT_EQ(orphan.Transaction(), nullptr);
}

TEST_F(IbxTest, ATransactionFreedWithWorkPendingRollsItBack) {
  ddl("create table P (ID integer)");
  auto* work = new TIBTransaction;
  work->SetDefaultDatabase(conn.get());
  // Even with DefaultAction set to commit, deleting a transaction that still has work pending
  // rolls the work back, as the count of 0 below shows.
  work->DefaultAction = TTransactionAction::TACommit;
  exec(conn.get(), work, "insert into P values (1)");
  ASSERT_TRUE(work->InTransaction());
  delete work;
  tr->Commit();
  tr->StartTransaction();
  TIBSQL q;
  q.SetDatabase(conn.get());
  q.SQL()->Add("select count(*) from P");
  q.ExecQuery();
  EXPECT_EQ(q.Fields(0)->AsInteger(), 0) << "only an explicit commit saves";
}

TEST_F(IbxTest, PreparingAStatementAgainFreesWhatThePreviousPrepareHeld) {
  QString wide = "select ";
  // Builds a select of 60 columns, C0 to C59, with "where 1 = ?" adding an input parameter, so
  // each prepare needs descriptors for both input and output.
  for (int i = 0; i < 60; ++i) wide += QStringLiteral("%1cast(%2 as integer) as C%2").arg(i ? ", " : "").arg(i);
  wide += " from rdb$database where 1 = ?";
  IBStatement st(conn.get(), tr);
  // One prepare before measuring, so its first allocations are not counted as growth.
  st.Prepare(wide, false);
  const size_t before = mallinfo2().uordblks;
  for (int i = 0; i < 300; ++i) st.Prepare(wide, false);
  // 300 leaking prepares at about 10 KB each would add some 3 MB. The limit, 300 × 1024 = 307200
  // bytes, allows under 1 KB per prepare. The subtraction stays at 0 when the heap shrank.
  const size_t after = mallinfo2().uordblks;
  // Each leaked prepare would keep two descriptor areas (about 10 KB here).
  EXPECT_LT(after > before ? after - before : 0, 300u * 1024u);
}

}  // namespace
