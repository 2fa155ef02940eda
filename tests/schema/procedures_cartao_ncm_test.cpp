// Card credit forecast, NCM table loading and the items-with-goods view of the
// upgraded database.
#include "procedures_apoio.h"

namespace {

// Fixture for the card-credit view, the NCM import and repair procedures and the items view. Its
// helpers run in the fixture's database and transaction, so the queries that follow them see what
// they wrote.
class CartaoNcm : public ProcedimentosBanco {
protected:
  // Runs IMPORTA_NCM with the text as its blob parameter, as the import form does.
  void ImportaNcm(const QString& texto) {
    // A fresh TIBSQL per call, bound to the fixture's transaction, so the import's effect is
    // visible to the Tabela() reads that follow in the same test.
    TIBSQL q;
    q.SetDatabase(Banco());
    q.SetTransaction(Transacao());
    q.SQL()->Add(QStringLiteral("execute procedure IMPORTA_NCM(:pStringao)"));
    // The whole packed text goes through the one named parameter; an empty QString is passed as it
    // is.
    q.ParamByName(QStringLiteral("pStringao"))->SetAsString(texto);
    q.ExecQuery();
  }
  // Builds one fixed-width record of 108 characters: the code padded with blanks to 8, the
  // description to 100. leftJustified does not truncate, so a longer input would shift every
  // record after it. For example, Registro("61041920", "A") is "61041920A" followed by 99 blanks.
  static QString Registro(const QString& codigo, const QString& descricao) {
    return codigo.leftJustified(8, QLatin1Char(' ')) + descricao.leftJustified(100, QLatin1Char(' '));
  }
  // Ordering by code and then description makes the comparisons independent of insert order,
  // including when a code is duplicated.
  QList<QStringList> Tabela() {
    return Linhas(QStringLiteral("select CODIGO, DESCRI from TABNCMIBPT order by CODIGO, DESCRI"));
  }
};

// --- card credits -------------------------------------------------------------

TEST_F(CartaoNcm, CardCreditsFollowEachSummaryDebitFirstThenOneToTwentyFourInstalments) {
  // Clears the summaries so the view yields only the rows of the two inserted here.
  Executa("delete from RESVENCAR");
  // Branch 2, company 7: a debit total plus totals for 1, 3 and 24 instalments, each with its own
  // value, terms and rate; the other instalment columns stay null.
  Executa("insert into RESVENCAR (FILIAL, DATA, EMPCARTAO, VALDEB, PRADEB, TAXDEB, VALCRE1X, PRACRE1X, TAXCRE1X, "
          "VALCRE3X, PRACRE3X, PRACRE3XD, TAXCRE3X, VALCRE24X, PRACRE24X, PRACRE24XD, TAXCRE24X) "
          "values (2, '2024-05-10', 7, 100, 1, 2.5, 50, 30, 3, 90, 30, 30, 4, 240, 30, 31, 5)");
  // Branch 1, company 8 has only a debit total, so every credit row for it is built from null
  // arguments.
  Executa("insert into RESVENCAR (FILIAL, DATA, EMPCARTAO, VALDEB, PRADEB, TAXDEB) "
          "values (1, '2024-05-11', 8, 40, 2, 1)");

  // What the card company credits for each total is the base procedure's
  // business: expect exactly its rows, in this order, for these arguments.
  QList<QStringList> esperado;
  // Appends each row PROC_LANCTO_CARTAO returns for args, prefixed by the five header values split
  // from cab, to match the nine columns read from the view.
  auto junta = [&](const QString& cab, const QString& args) {
    for (const QStringList& l : Linhas("select PP, QP, DATCRE, VALCRE from PROC_LANCTO_CARTAO(" + args + ")"))
      esperado << (cab.split(QLatin1Char('|')) + l);
  };
  // Each summary as branch|company|date; this order fixes the order of the expected list, and the
  // view is read back in the same order below.
  const QStringList resumos{"1|8|2024-05-11", "2|7|2024-05-10"};
  for (const QString& r : resumos) {
    // Only the branch-1 summary starts with '1', so this flag marks the debit-only one.
    const bool primeiro = r.startsWith('1');
    // section('|', 2) takes the date and quotes it as an SQL literal, e.g. "'2024-05-11'".
    const QString data = "'" + r.section('|', 2) + "'";
    // The debit call comes first: 40 with term 2 and rate 1 for branch 1, 100 with term 1 and rate
    // 2.5 for branch 2, both for one instalment.
    junta(r + (primeiro ? "|40|DB" : "|100|DB"), primeiro ? "40, " + data + ", 2, 0, 1, 1" : "100, " + data + ", 1, 0, 2.5, 1");
    // Then one credit call per instalment count from 1 to 24, in that order, whether or not the
    // summary has a total for that count.
    for (int n = 1; n <= 24; ++n) {
      // By default value, term and rate are null and VALRES shows as <null>; the fourth argument
      // is 0 for one instalment and null for the rest.
      QString cab = r + "|<null>|CR", args = "null, " + data + ", null, " + QString(n == 1 ? "0" : "null") + ", null, " +
                                          QString::number(n);
      // Branch 2 replaces the three counts it has totals for with its stored columns: 1x is 50,
      // 30, 0, 3; 3x is 90, 30, 30, 4; 24x is 240, 30, 31, 5.
      if (!primeiro && n == 1) cab = r + "|50|CR", args = "50, " + data + ", 30, 0, 3, 1";
      if (!primeiro && n == 3) cab = r + "|90|CR", args = "90, " + data + ", 30, 30, 4, 3";
      if (!primeiro && n == 24) cab = r + "|240|CR", args = "240, " + data + ", 30, 31, 5, 24";
      junta(cab, args);
    }
  }
  // Stops here if the base procedure returned nothing, since two empty lists would compare equal.
  ASSERT_FALSE(esperado.isEmpty());

  QList<QStringList> obtido;
  // One query per summary, in the same order as resumos, so the concatenated rows line up with
  // esperado.
  for (const QString& r : resumos) {
    // Summaries come in no particular order; within one the order is fixed.
    const QStringList k = r.split('|');
    obtido += Linhas("select FILIAL, EMPCARTAO, DATRES, VALRES, TIPO, PP, QP, DATCRE, VALCRE from CREDITOS_CARTAO "
                     "where FILIAL = " + k[0] + " and EMPCARTAO = " + k[1]);
  }
  // Compares row count, order and every value.
  EXPECT_EQ(obtido, esperado);
}

// --- NCM table ----------------------------------------------------------------

TEST_F(CartaoNcm, NcmImportReplacesTheTableWithThePackedRecords) {
  // A leftover row that an import must remove.
  Executa("insert into TABNCMIBPT (CODIGO, DESCRI) values ('99999999', 'ANTIGO')");

  // A null text imports nothing, yet it still empties the table.
  ImportaNcm(QString());
  EXPECT_TRUE(Tabela().isEmpty());

  // Two records; the last description shorter than its 100 characters.
  ImportaNcm(Registro("61041920", "Conjuntos de fibras sintéticas") + "62034200Calças de algodão");
  // The second record is only 8 + 17 characters with no padding and is still read; the expected
  // descriptions carry none of the padding blanks.
  EXPECT_EQ(Tabela(), (QList<QStringList>{{"61041920", "Conjuntos de fibras sintéticas"},
                                          {"62034200", "Calças de algodão"}}));
  // The import leaves exactly one row in BLOBT, holding the text it was given.
  EXPECT_EQ(Valor("select count(*) from BLOBT"), "1");
  // 108 for the padded first record plus 25 for "62034200" and its 17-character description: the
  // stored text keeps its full length.
  EXPECT_EQ(Valor("select char_length(BLOBF) from BLOBT"), QString::number(108 + 25));

  // A blank code ends the table.
  ImportaNcm(Registro("61041920", "A") + Registro("", "perdido") + Registro("62034200", "B"));
  // Only the record before the blank code is loaded; the valid third record after it is dropped.
  EXPECT_EQ(Tabela(), (QList<QStringList>{{"61041920", "A"}}));

  // A whole table, far longer than one block of the procedure's reading.
  QString grande;
  // 1200 records of 108 characters, 129600 in all, with codes 10000000 to 10001199 and
  // descriptions "NCM 0" to "NCM 1199".
  for (int i = 0; i < 1200; ++i) grande += Registro(QString::number(10000000 + i), "NCM " + QString::number(i));
  ImportaNcm(grande);
  // Count, lowest and highest code show that no record was lost or doubled across reading blocks.
  EXPECT_EQ(Linhas("select count(*), min(CODIGO), max(CODIGO) from TABNCMIBPT"),
            (QList<QStringList>{{"1200", "10000000", "10001199"}}));
  // Record 300 starts at offset 300 * 108 = 32400; its description shows the offsets stay aligned
  // deep into the text.
  EXPECT_EQ(Valor("select DESCRI from TABNCMIBPT where CODIGO = '10000300'"), "NCM 300");
}

TEST_F(CartaoNcm, NcmFixKeepsOneRowPerCodeWithTheSmallestDescription) {
  // Empties the table so that only the three rows below are present.
  Executa("delete from TABNCMIBPT");
  // The larger description goes in first, so the kept row cannot simply be the first one inserted.
  Executa("insert into TABNCMIBPT (CODIGO, DESCRI) values ('61041920', 'B')");
  Executa("insert into TABNCMIBPT (CODIGO, DESCRI) values ('61041920', 'A')");
  // A code with a single row must survive unchanged.
  Executa("insert into TABNCMIBPT (CODIGO, DESCRI) values ('62034200', 'C')");
  Executa("execute procedure ARRUMA_NCM");
  EXPECT_EQ(Tabela(), (QList<QStringList>{{"61041920", "A"}, {"62034200", "C"}}));
}

// --- items with their goods -----------------------------------------------------

TEST_F(CartaoNcm, ItemsViewShowsOneRowPerItemWithItsGoodsColumns) {
  // Column names of the view in declaration order; trim drops the blank padding of the system
  // table's name column.
  QStringList colunas;
  for (const QStringList& l : Linhas("select trim(RDB$FIELD_NAME) from RDB$RELATION_FIELDS "
                                     "where RDB$RELATION_NAME = 'ITENS_MERCAD' order by RDB$FIELD_POSITION"))
    colunas << l[0];
  // The column list and order are fixed, and the select * below relies on this order.
  EXPECT_EQ(colunas, QStringLiteral("CODMER CODITE DESCRI COMPLE REFER TABTAM TAM CODBAR GTIN PREVEN PREPRO PREPRO2 "
                                    "GRUPO MARCA PRECUS DESCOM UNID CODTRI CODNCM CEST")
                         .split(' '));

  // Goods 900001 with every column the view takes from goods.
  Executa("insert into MERCAD (CODMER, DESCRI, GRUPO, MARCA, TABTAM, REFER, UNID, CODTRI, PREVEN, PREPRO, PREPRO2, "
          "PRECUS, DESCOM, CODNCM, CEST) values (900001, 'CAMISA', 4, 5, 6, 'R1', 'UN', 'T1', 50, 45, 40, 20, 'S', "
          "'61041920', '2806300')");
  Executa("insert into ITENS (CODITE, CODMER, COMPLE, TAM, CODBAR, GTIN) values "
          "(900011, 900001, 'AZUL', 'P', 7899990000011, '7891234500019')");
  // An explicitly empty GTIN comes back as an empty string, not null.
  Executa("insert into ITENS (CODITE, CODMER, COMPLE, TAM, CODBAR, GTIN) values "
          "(900012, 900001, 'VERDE', 'M', 7899990000012, '')");
  // An item whose goods row is gone.
  Executa("insert into ITENS (CODITE, CODMER, COMPLE, TAM, CODBAR) values (900013, 900404, 'ROSA', 'G', 0)");

  // The view keeps an item whose goods row is missing: its goods columns are <null>, its own
  // columns keep their values, and a GTIN never given shows as an empty string.
  EXPECT_EQ(Linhas("select * from ITENS_MERCAD where CODITE between 900011 and 900013 order by CODITE"),
            (QList<QStringList>{
                {"900001", "900011", "CAMISA", "AZUL", "R1", "6", "P", "7899990000011", "7891234500019", "50", "45",
                 "40", "4", "5", "20", "S", "UN", "T1", "61041920", "2806300"},
                {"900001", "900012", "CAMISA", "VERDE", "R1", "6", "M", "7899990000012", "", "50", "45", "40", "4",
                 "5", "20", "S", "UN", "T1", "61041920", "2806300"},
                {"<null>", "900013", "<null>", "ROSA", "<null>", "<null>", "G", "0", "", "<null>", "<null>", "<null>",
                 "<null>", "<null>", "<null>", "<null>", "<null>", "<null>", "<null>", "<null>"}}));
  // One view row per item across the whole table, so the join neither drops nor repeats items.
  EXPECT_EQ(Valor("select count(*) from ITENS_MERCAD"), Valor("select count(*) from ITENS"));
}

}  // namespace
