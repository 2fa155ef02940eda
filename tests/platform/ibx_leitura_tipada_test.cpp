// The forward-only typed reads of TIBSQL against the dataset's fields on the
// same statement: every column type the program reads, NULLs, text in
// Windows-1252 with its trailing blanks, and the rows read one at a time.
#include "TestDatabase.h"
#include <gtest/gtest.h>

namespace {

// Fixture for the typed-read tests, each with a fresh database holding the table TIPOS and three
// rows: row 1 with every column filled, row 2 with only the key, and row 3 with empty texts and a
// negative cent. The create and the inserts are each committed, and a new transaction is started
// after each commit, so every test reads committed rows in an open transaction.
class LeituraTipada : public ::testing::Test {
protected:
  void SetUp() override {
    conn = db.Connect();
    tr = conn->DefaultTransaction;
    // The numeric columns have scales of 2, 4, 1 and 6, so the four-decimal Currency reads are
    // checked below, at and above its own scale.
    Exec("create table TIPOS (ID integer not null primary key, PRECO numeric(15,2), TAXA numeric(9,4), "
         "MIUDO numeric(4,1), FINO numeric(18,6), QTD smallint, GRANDE bigint, REAL_ double precision, "
         "CODIGO char(8), NOME varchar(40), DIA date, HORA time, MOMENTO timestamp, OBS blob sub_type text)");
    tr->Commit();
    tr->StartTransaction();
    // Row 1 holds a NOME with two trailing blanks and a CODIGO shorter than its char(8). It also
    // has a leap day and times with fractional seconds, which the exact-value test compares to the
    // millisecond.
    Exec(QString::fromUtf8("insert into TIPOS values (1, 1234.56, -0.0125, 12.3, 1.2345675, -7, 9000000000, 2.5, "
                           "'AB', 'Calção Açaí  ', '2024-02-29', '13:45:07.1230', '2024-03-05 23:59:58.9990', "
                           "'Observação ½ €')"));
    Exec("insert into TIPOS (ID) values (2)");
    Exec("insert into TIPOS (ID, PRECO, NOME, CODIGO, OBS) values (3, -0.01, '', '', '')");
    tr->Commit();
    tr->StartTransaction();
  }
  void Exec(const QString& sql) {
    TIBSQL q;
    q.SetDatabase(conn.get());
    q.SetTransaction(tr);
    q.SQL()->Add(sql);
    q.ExecQuery();
  }

  TestDatabase db;
  std::unique_ptr<TIBDatabase> conn;
  // Borrowed from conn's DefaultTransaction, so it is only valid while conn lives.
  TIBTransaction* tr = nullptr;
};

// The ORDER BY ID fixes the row order as 1, 2, 3, and the row-by-row checks below depend on that
// order.
const char* const kSelect =
    "select ID, PRECO, TAXA, MIUDO, FINO, QTD, GRANDE, REAL_, CODIGO, NOME, DIA, HORA, MOMENTO, OBS "
    "from TIPOS order by ID";

// Each column read both ways, row by row: the typed read must give what the
// dataset's field gives (text with its trailing blanks dropped).
TEST_F(LeituraTipada, EveryColumnTypeReadsAsTheDatasetReadsIt) {
  TIBQuery ds;
  ds.SetDatabase(conn.get());
  ds.SetTransaction(tr);
  ds.SQL()->Add(kSelect);
  ds.Open();

  TIBSQL q;
  q.SetDatabase(conn.get());
  q.SetTransaction(tr);
  q.SQL()->Add(kSelect);
  const int nFields = 14;
  // Maps dataset column c to the TIBSQL index. The names are looked up in lower case before
  // ExecQuery, so the test expects FieldIndex to ignore case and to work before the statement
  // runs.
  std::vector<int> idx;
  for (const char* nome : {"ID", "PRECO", "TAXA", "MIUDO", "FINO", "QTD", "GRANDE", "REAL_", "CODIGO", "NOME", "DIA",
                           "HORA", "MOMENTO", "OBS"})
    idx.push_back(q.FieldIndex(QString::fromLatin1(nome).toLower()));
  ASSERT_EQ(static_cast<int>(idx.size()), nFields);
  q.ExecQuery();

  int linhas = 0;
  // Both cursors advance together, and the dataset must not reach its end before q does.
  for (; !q.Eof(); q.Next(), ds.Next(), ++linhas) {
    ASSERT_FALSE(ds.Eof());
    for (int c = 0; c < nFields; ++c) {
      TField* f = ds.Fields(c);
      const int i = idx[static_cast<size_t>(c)];
      SCOPED_TRACE(f->FieldName().toStdString() + " row " + std::to_string(linhas + 1));
      EXPECT_EQ(q.IsNullAt(i), f->IsNull());
      // Integer and BCD columns are compared as Currency, Int64 and double, and floats as double
      // and Currency. Text is compared after dropping the trailing blanks that TextAt drops, so
      // 'AB' in char(8) reads as "AB".
      switch (f->DataType()) {
        case TFieldType::ftBCD:
        case TFieldType::ftSmallint:
        case TFieldType::ftInteger:
        case TFieldType::ftLargeint:
          EXPECT_EQ(q.CurrencyAt(i), f->AsCurrency());
          EXPECT_EQ(q.Int64At(i), f->AsInt64());
          EXPECT_DOUBLE_EQ(q.DoubleAt(i), f->AsFloat());
          break;
        case TFieldType::ftFloat:
          EXPECT_DOUBLE_EQ(q.DoubleAt(i), f->AsFloat());
          EXPECT_EQ(q.CurrencyAt(i), f->AsCurrency());
          break;
        case TFieldType::ftDate:
        case TFieldType::ftDateTime:
          EXPECT_EQ(q.DateTimeAt(i), f->AsDateTime());
          EXPECT_EQ(q.DateAt(i), f->AsDateTime().date());
          break;
        case TFieldType::ftTime: EXPECT_EQ(q.TimeAt(i), f->AsTime()); break;
        default: {
          QString esperado = f->AsString();
          while (esperado.endsWith(QLatin1Char(' '))) esperado.chop(1);
          EXPECT_EQ(q.TextAt(i), esperado);
        }
      }
      // The field objects read the buffers too.
      EXPECT_EQ(q.Fields(i)->AsString(), f->AsString());
    }
  }
  EXPECT_EQ(linhas, 3);
  EXPECT_TRUE(ds.Eof());
}

// The values themselves, so that both readers cannot be wrong alike.
TEST_F(LeituraTipada, ValuesAreExact) {
  TIBSQL q;
  q.SetDatabase(conn.get());
  q.SetTransaction(tr);
  q.SQL()->Add(kSelect);
  const int preco = q.FieldIndex("PRECO"), taxa = q.FieldIndex("TAXA"), fino = q.FieldIndex("FINO"),
            nome = q.FieldIndex("NOME"), codigo = q.FieldIndex("CODIGO"), obs = q.FieldIndex("OBS"),
            dia = q.FieldIndex("DIA"), hora = q.FieldIndex("HORA"), momento = q.FieldIndex("MOMENTO"),
            grande = q.FieldIndex("GRANDE"), miudo = q.FieldIndex("MIUDO");
  q.ExecQuery();
  // Currency keeps four decimals in its raw value: 1234.56 gives 12345600, -0.0125 gives -125,
  // 12.3 gives 123000, and 1.2345675 gives 12346.
  EXPECT_EQ(q.CurrencyAt(preco), Currency::FromRaw(12345600));
  EXPECT_EQ(q.CurrencyAt(taxa), Currency::FromRaw(-125));
  EXPECT_EQ(q.CurrencyAt(miudo), Currency::FromRaw(123000));
  EXPECT_EQ(q.CurrencyAt(fino), Currency::FromRaw(12346));  // six decimals round to four
  EXPECT_EQ(q.Int64At(grande), 9000000000LL);
  EXPECT_EQ(q.TextAt(nome), QString::fromUtf8("Calção Açaí"));
  EXPECT_EQ(q.TextAt(codigo), "AB");
  EXPECT_EQ(q.TextAt(obs), QString::fromUtf8("Observação ½ €"));
  EXPECT_EQ(q.DateAt(dia), QDate(2024, 2, 29));
  EXPECT_EQ(q.TimeAt(hora), QTime(13, 45, 7, 123));
  EXPECT_EQ(q.DateTimeAt(momento), QDateTime(QDate(2024, 3, 5), QTime(23, 59, 58, 999)));
  EXPECT_EQ(q.DateAt(momento), QDate(2024, 3, 5));

  // On a NULL column the typed reads give empty defaults: a default Currency, a null QString and
  // invalid dates.
  q.Next();  // every column NULL but the key
  EXPECT_TRUE(q.IsNullAt(preco));
  EXPECT_EQ(q.CurrencyAt(preco), Currency());
  EXPECT_EQ(q.TextAt(nome), QString());
  EXPECT_EQ(q.TextAt(obs), QString());
  EXPECT_FALSE(q.DateAt(dia).isValid());
  EXPECT_FALSE(q.DateTimeAt(momento).isValid());

  q.Next();  // empty texts are not NULL
  // -0.01 with four decimals gives a raw value of -100.
  EXPECT_EQ(q.CurrencyAt(preco), Currency::FromRaw(-100));
  EXPECT_FALSE(q.IsNullAt(nome));
  EXPECT_FALSE(q.IsNullAt(codigo));
  EXPECT_EQ(q.TextAt(codigo), QString());

  q.Next();
  ASSERT_TRUE(q.Eof());
  EXPECT_TRUE(q.IsNullAt(preco)) << "past the last row every column reads as NULL";
  EXPECT_EQ(q.Fields(preco)->AsString(), QString());
  EXPECT_THROW(q.FieldIndex("NAO_EXISTE"), EIBError);
}

// Without the first row fetched on execute nothing reads as a row; a
// procedure's single row of results reads like a select's.
TEST_F(LeituraTipada, NoRowBeforeTheFirstFetchAndProcedureResultsRead) {
  TIBSQL q;
  q.SetDatabase(conn.get());
  q.SetTransaction(tr);
  // With this flag off, ExecQuery leaves no current row, so column 0 reads as NULL until Next
  // fetches the first row.
  q.GoToFirstRecordOnExecute = false;
  q.SQL()->Add("select PRECO from TIPOS where ID = 1");
  q.ExecQuery();
  EXPECT_TRUE(q.IsNullAt(0));
  q.Next();
  EXPECT_EQ(q.CurrencyAt(0), Currency::FromRaw(12345600));

  q.ParamCheck = false;
  q.SQL()->Clear();
  q.SQL()->Add("execute block returns (V numeric(15,2), T varchar(10)) as begin V = 7.5; T = 'x  '; suspend; end");
  q.GoToFirstRecordOnExecute = true;
  q.ExecQuery();
  // 7.5 gives a raw value of 75000, and the blanks after 'x' are dropped as for a select's text.
  EXPECT_EQ(q.CurrencyAt(0), Currency::FromRaw(75000));
  EXPECT_EQ(q.TextAt(1), "x");
}

}  // namespace
