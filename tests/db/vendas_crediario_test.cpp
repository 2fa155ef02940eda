// Sales, store credit, cards, the audit log and the text functions of the
// database the program is given, on a copy of the template database; the
// point-of-sale procedures as the base database holds them, on a fresh base.
#include "BancoDb.h"

using namespace bancodb;

namespace {

// A store-credit sale of branch `filial` with `parcelas` instalments of 50.
int VendaCrediario(Sessao& s, int filial, int parcelas) {
  // Draws the next sale number from the generator so that the sale, its instalments and its item
  // row below all share one NRSEQ. The whole value is store credit: VALBRU, VALLIQ and PAGCREDIA
  // are each 50 × parcelas, so 2 instalments give 100, and QTDPARQ starts at 0 with nothing
  // settled.
  const int nrseq = s.Inteiro("select gen_id(GEN_VENDAS_ID, 1) from rdb$database");
  s.Executa(QStringLiteral("insert into VENDAS (NRSEQ, FILIAL, CAIXA, DATA, CODCLI, QTDITE, VALBRU, VALLIQ, PAGCREDIA, "
                           "QTDPAR, QTDPARQ) values (%1, %2, 1, current_date, 1, 1, %3, %3, %3, %4, 0)")
                .arg(nrseq)
                .arg(filial)
                .arg(50 * parcelas)
                .arg(parcelas));
  // Instalment p falls due 30 × p days from today and is fully open (SALDOP = VALPRE = 50). For 2
  // instalments that is today + 30 and today + 60.
  for (int p = 1; p <= parcelas; ++p)
    s.Executa(QStringLiteral("insert into PARCVEND (NRSEQ, PARCELA, DATVEN, VALPRE, SALDOP) "
                             "values (%1, %2, current_date + %3, 50, 50)")
                  .arg(nrseq)
                  .arg(p)
                  .arg(30 * p));
  // One item row worth the whole sale, so the removal test has a MERCVEND row to check.
  s.Executa(QStringLiteral("insert into MERCVEND (NRSEQ, ITEM, QTDE, PRELIQ, PRETOT) values (%1, 1, 1, %2, %2)")
                .arg(nrseq)
                .arg(50 * parcelas));
  return nrseq;
}

}  // namespace

using Vendas = BancoTemplate;

// FORPAG and FATOR are left out of the insert. The database must fill them: with 50 in cash and
// 100 on credit card the form comes out as "CarCre", and FATOR is 0.75, which here is 150 / 200.
TEST_F(Vendas, SaleRowIsCompletedByTheDatabase) {
  const int nrseq = Inteiro("select gen_id(GEN_VENDAS_ID, 1) from rdb$database");
  Executa(QStringLiteral("insert into VENDAS (NRSEQ, FILIAL, CAIXA, DATA, CODCLI, VALBRU, VALLIQ, PAGDINHEI, PAGCARCRE) "
                         "values (%1, 1, 1, current_date, 1, 200, 150, 50, 100)").arg(nrseq));
  EXPECT_EQ(Linhas(QStringLiteral("select FORPAG, FATOR from VENDAS where NRSEQ = %1").arg(nrseq)),
            (QList<QStringList>{{"CarCre", "0.75"}}));
  // Customer 99999 is assumed not to exist. Erro returns the server's message, so any non-empty
  // text means the insert was refused.
  EXPECT_FALSE(Erro("insert into VENDAS (FILIAL, CAIXA, DATA, CODCLI) values (1, 1, current_date, 99999)").isEmpty())
      << "a sale of an unknown customer is refused";
}

TEST_F(Vendas, RemovingASaleRemovesItsInstalmentsPaymentsAndItems) {
  const int venda = VendaCrediario(*this, 1, 2);
  // A second sale, so the test can show that the cascade reaches only the deleted sale's rows.
  const int outra = VendaCrediario(*this, 1, 1);
  // Pays 50 on the first instalment, so PAGTVEND holds a row that the delete must also remove.
  Executa(QStringLiteral("execute procedure REGISTRA_PAGAMENTO(%1, 1, current_date, 50, 0, 1, 1, 'TESTE', "
                         "current_time, 0)").arg(venda));
  // Only the VENDAS row is deleted. The loop below expects the child tables to be emptied for that
  // NRSEQ by the database itself.
  Executa(QStringLiteral("delete from VENDAS where NRSEQ = %1").arg(venda));
  for (const char* t : {"PARCVEND", "PAGTVEND", "MERCVEND"})
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from %1 where NRSEQ = %2").arg(QString::fromLatin1(t)).arg(venda)), "0")
        << t;
  EXPECT_EQ(Valor(QStringLiteral("select count(*) from PARCVEND where NRSEQ = %1").arg(outra)), "1");
}

TEST_F(Vendas, PaymentSettlesAndItsRemovalReopensTheInstalment) {
  const int venda = VendaCrediario(*this, 1, 2);
  // The date '5-10-2024' is read month first, as the expected DATQUI 2024-05-10 shows. The
  // placeholders are the principal and the VALPAGJ value, then branch 2, till 3 and receipt number
  // 77, which are copied into every payment row.
  const QString paga = QStringLiteral("execute procedure REGISTRA_PAGAMENTO(%1, 1, '5-10-2024', %2, %3, 2, 3, 'TESTE', "
                                      "'10:00:00', 77)");
  Executa(paga.arg(venda).arg(20).arg(1.5));
  // 20 + 30 settles the 50 of instalment 1. A negative VALPAGJ of -2 is stored as given, and
  // SEQPAG numbers the payments 1 and 2.
  Executa(paga.arg(venda).arg(30).arg(-2));
  EXPECT_EQ(Linhas(QStringLiteral("select SALDOP, DATQUI from PARCVEND where NRSEQ = %1 and PARCELA = 1").arg(venda)),
            (QList<QStringList>{{"0", "2024-05-10"}}));
  EXPECT_EQ(Linhas(QStringLiteral("select SEQPAG, VALPAGP, VALPAGJ, FILPAG, CAIPAG, NRSEQREC from PAGTVEND "
                                  "where NRSEQ = %1 order by SEQPAG").arg(venda)),
            (QList<QStringList>{{"1", "20", "1.5", "2", "3", "77"}, {"2", "30", "-2", "2", "3", "77"}}));
  // QTDPARQ counts the settled instalments, here only instalment 1.
  EXPECT_EQ(Valor(QStringLiteral("select QTDPARQ from VENDAS where NRSEQ = %1").arg(venda)), "1");

  // Removing the second payment of 30 puts its value back on SALDOP, clears DATQUI and lowers
  // QTDPARQ back to 0.
  Executa(QStringLiteral("delete from PAGTVEND where NRSEQ = %1 and SEQPAG = 2").arg(venda));
  EXPECT_EQ(Linhas(QStringLiteral("select SALDOP, DATQUI from PARCVEND where NRSEQ = %1 and PARCELA = 1").arg(venda)),
            (QList<QStringList>{{"30", "<null>"}}));
  EXPECT_EQ(Valor(QStringLiteral("select QTDPARQ from VENDAS where NRSEQ = %1").arg(venda)), "0");
}

TEST_F(Vendas, WriteOffSettlesOpenCreditOfOneBranchWithZeroPayments) {
  // Three instalments at branch 2, plus one at branch 1 that the write-off must leave alone.
  const int daLoja = VendaCrediario(*this, 2, 3);
  const int outraLoja = VendaCrediario(*this, 1, 1);
  // Instalment 1 is already paid in full before the write-off, so only instalments 2 and 3 are
  // open.
  Executa(QStringLiteral("execute procedure REGISTRA_PAGAMENTO(%1, 1, current_date, 50, 0, 2, 1, 'TESTE', "
                         "current_time, 0)").arg(daLoja));
  Executa("EXECUTE PROCEDURE BAIXAR_CREDIARIO(2)");
  // All three instalments end settled today: the first by its payment, the other two by the
  // write-off.
  EXPECT_EQ(Valor(QStringLiteral("select count(*) from PARCVEND where NRSEQ = %1 and DATQUI = current_date "
                                 "and SALDOP = 0").arg(daLoja)), "3");
  // VALPAGP still sums to the 50 paid earlier, so the write-off adds no paid principal.
  EXPECT_EQ(Valor(QStringLiteral("select sum(VALPAGP) from PAGTVEND where NRSEQ = %1").arg(daLoja)), "50")
      << "the write-off pays nothing";
  EXPECT_EQ(Valor(QStringLiteral("select QTDPARQ from VENDAS where NRSEQ = %1").arg(daLoja)), "3");
  EXPECT_EQ(Valor(QStringLiteral("select count(*) from PARCVEND where NRSEQ = %1 and DATQUI is null").arg(outraLoja)),
            "1");
}

// Here the arguments run value, start date (month first), first term, spacing, fee % and count.
// Jan 10 plus 30 days is Feb 9, then Mar 10 (2024 has Feb 29), then Apr 9. 300 less 2% is 294,
// which gives three credits of 98.
TEST_F(Vendas, CardTotalsBecomeDatedCreditsNetOfTheFee) {
  // 300.00 at 2%: 294.00 in three credits, 30 days apart from the first term.
  EXPECT_EQ(Linhas("select PP, QP, DATCRE, VALCRE from PROC_LANCTO_CARTAO(300, '1-10-2024', 30, 30, 2, 3)"),
            (QList<QStringList>{{"1", "3", "2024-02-09", "98"},
                                {"2", "3", "2024-03-10", "98"},
                                {"3", "3", "2024-04-09", "98"}}));
  // 100.00 in 3 whole-cent credits: the last one takes the remainder.
  EXPECT_EQ(Linhas("select VALCRE from PROC_LANCTO_CARTAO(100, '1-10-2024', 1, 0, 0, 3)"),
            (QList<QStringList>{{"33.33"}, {"33.33"}, {"33.34"}}));
  // A zero value yields no credits at all.
  EXPECT_EQ(Linhas("select * from PROC_LANCTO_CARTAO(0, '1-10-2024', 1, 0, 0, 1)"), QList<QStringList>());

  // The summary day '3-1-2024' is March 1. The debit 100 with a 1-day term and a 1% fee becomes 99
  // on Mar 2. The single credit 200 with a 30-day term and 3% becomes 194 on Mar 31. The 3× credit
  // 90 with 30-day terms and no fee becomes three credits of 30, on Mar 31, Apr 30 and May 30.
  Executa("insert into RESVENCAR (FILIAL, DATA, EMPCARTAO, VALDEB, PRADEB, TAXDEB, VALCRE1X, PRACRE1X, TAXCRE1X, "
          "VALCRE3X, PRACRE3X, PRACRE3XD, TAXCRE3X) values (1, '3-1-2024', 5, 100, 1, 1, 200, 30, 3, 90, 30, 30, 0)");
  EXPECT_EQ(Linhas("select TIPO, VALRES, PP, QP, DATCRE, VALCRE from CREDITOS_CARTAO where FILIAL = 1"),
            (QList<QStringList>{{"DB", "100", "1", "1", "2024-03-02", "99"},
                                {"CR", "200", "1", "1", "2024-03-31", "194"},
                                {"CR", "90", "1", "3", "2024-03-31", "30"},
                                {"CR", "90", "2", "3", "2024-04-30", "30"},
                                {"CR", "90", "3", "3", "2024-05-30", "30"}}));
}

TEST_F(Vendas, CardPostingsListDebitSalesReceiptsAndCreditSales) {
  // One sale paid partly by debit card (40, company 3) and partly by credit card (60, company 4, 2
  // instalments), which is listed as two postings.
  Executa("insert into VENDAS (FILIAL, CAIXA, DATA, HORA, CODCLI, VALBRU, VALLIQ, PAGCARDEB, EMPCARDEB, PAGCARCRE, "
          "EMPCARCRE, QTDPARCC) values (1, 1, '4-2-2024', '10:00:00', 1, 100, 100, 40, 3, 60, 4, 2)");
  // A cancelled sale (SITUAC 'C'). Its debit of 10 must not appear in the listing.
  Executa("insert into VENDAS (FILIAL, CAIXA, DATA, CODCLI, VALBRU, VALLIQ, PAGCARDEB, EMPCARDEB, SITUAC) "
          "values (1, 1, '4-2-2024', 1, 10, 10, 10, 3, 'C')");
  // A store-credit receipt paid by debit card, listed as a DR posting.
  Executa("insert into RECPRE (FORPAG, DATREC, HORA, FILREC, CODCLI, PAGCARDEB, EMPCARDEB) "
          "values ('Credia', '4-2-2024', '11:00:00', 1, 1, 25, 3)");
  // Ordering by HORA and then TIPO puts the 10:00 credit sale (CV) before the debit sale (DV).
  EXPECT_EQ(Linhas("select EMPCARTAO, HORA, VALOR, TIPO, VEZES from LANCTOS_CARTAO where DATA = '4-2-2024' "
                   "and FILIAL = 1 order by HORA, TIPO"),
            (QList<QStringList>{{"4", "10:00:00", "60", "CV", "2"},
                                {"3", "10:00:00", "40", "DV", "1"},
                                {"3", "11:00:00", "25", "DR", "1"}}));
  Executa("execute procedure atualiza_confer_cartoes(1, 3, '4-2-2024', 'DB', 1, 'S')");
  // The same key called again with 'N'. The single expected row shows that the second call updates
  // the check mark rather than adding a row.
  Executa("execute procedure atualiza_confer_cartoes(1, 3, '4-2-2024', 'DB', 1, 'N')");
  EXPECT_EQ(Linhas("select CONFERIDO from CONFER_CARTOES"), (QList<QStringList>{{"N"}}));
}

TEST_F(Vendas, SupervisorLogIsStampedByTheServerAndPayablesGetTheirKey) {
  // DATA and HORA are left out, and the expectation needs the server to stamp them. The accented
  // text must round-trip unchanged.
  Executa("INSERT INTO LOG (USULOG, USUSUP, FILIAL, ESTACAO, OPERAC, OPERAC2, CODCLI, TIPOPE)\n"
          "VALUES ('OPERAD','SUPERV',1,1,'Alt. Parâmetro X','',0,1);");
  EXPECT_EQ(Linhas("select OPERAC, iif(DATA = current_date, 1, 0), iif(HORA is not null, 1, 0) from LOG"),
            (QList<QStringList>{{QStringLiteral("Alt. Parâmetro X"), "1", "1"}}));
  // Incrementing gen_id by 0 reads the generator without moving it, so the next CONPAG insert
  // without a key should receive exactly this value.
  const int proximo = Inteiro("select gen_id(GEN_CONPAG_ID, 0) + 1 from rdb$database");
  Executa("insert into CONPAG (CODFOR, NRDOC, VALOR, TIPO) values (1, 'NF 1/1', 10, 1)");
  EXPECT_EQ(Valor("select NRSEQ from CONPAG where NRDOC = 'NF 1/1'"), QString::number(proximo));
}

// substr takes a start and an end position, both 1-based and inclusive: ('ABCDEF', 2, 4) gives
// BCD. An end past the text is clipped, and a start of 0 or a start past the end gives an empty
// string. Null arguments also give an empty string, not null.
TEST_F(Vendas, TextFunctionsBehaveAsTheClassicLibrary) {
  struct Caso {
    const char* expressao;
    const char* esperado;
  } casos[] = {
      {"substr('ABCDEF', 2, 4)", "BCD"},          {"substr('ABC', 2, 10)", "BC"},
      {"substr('ABC', 0, 2)", ""},                {"substr('ABC', 3, 2)", ""},
      {"substr('ABC', 4, 5)", ""},                {"substr(null, 1, 2)", ""},
      {"substr('ABC', null, 2)", ""},             {"substr_more('ABCDEFGH', 4, 4)", "D"},
      {"substr(cast('AB' as char(4)), 1, 4)", "AB  "},
      {"substr(cast('13:45:10' as time), 1, 8)", "13:45:10"},
      {"substr(cast('2024-03-07' as date), 6, 7)", "03"},
      {"cast(strlen(cast('AB' as char(5))) as varchar(5))", "5"},
      {"cast(strlen(null) as varchar(5))", "0"},  {"rtrim('ab  ')", "ab"},
      {"rtrim(null)", ""},                        {"rtrim('  x')", "  x"},
  };
  for (const Caso& c : casos) {
    TIBSQL q;
    q.SetDatabase(Banco());
    q.SetTransaction(Transacao());
    // Each result is wrapped in brackets, so trailing spaces stay visible. A null result would
    // make the whole concatenation null, so "[]" shows an empty string.
    q.SQL()->Add(QStringLiteral("select '[' || %1 || ']' from rdb$database").arg(QString::fromLatin1(c.expressao)));
    q.ExecQuery();
    EXPECT_EQ(q.Fields(0)->AsString(), QStringLiteral("[%1]").arg(QString::fromLatin1(c.esperado))) << c.expressao;
  }
}

// The point-of-sale procedures as the base database holds them (the upgrade
// replaces their texts).
using VendasBase = BancoBase;

namespace {
// Pads each field to its fixed width, which is how the procedures read their packed list
// parameters. leftJustified does not cut longer values, so a value over the width shifts every
// following field.
QString Campo(const QString& v, int largura) { return v.leftJustified(largura, QLatin1Char(' ')); }
// Builds a positional call of VENDA. Each appended entry fills the next parameter, so the order of
// the appends is the parameter order.
QString Venda(const QString& codbars, const QString& qtdes, const QString& precos, int qtdite, double valliq,
              double pagcredia, int qtdpar, const QString& datvens, const QString& valpres, double pagdinhei) {
  const auto txt = [](const QString& v) { return QLatin1Char('\'') + v + QLatin1Char('\''); };
  const auto num = [](double v) { return QString::number(v, 'f', 2); };
  QStringList a;
  a << "1" << "1" << "current_date" << "2" << QString::number(qtdite) << txt(codbars) << txt(qtdes) << txt(precos)
    << "'VEN1'" << num(pagdinhei) << "0" << "0" << QString::number(qtdpar) << "'N'";
  for (int i = 0; i < 12; ++i) a << "0";  // debit and credit cards, payroll
  a << num(valliq);                      // VALBRU
  for (int i = 0; i < 6; ++i) a << "0";  // discounts and surcharge
  // One 6-character seller code per item, and the due dates and instalment values packed as they
  // came in.
  a << num(valliq) << "0" << "'OPERAD'" << txt(QString("VEN1  ").repeated(qtdite)) << txt(datvens) << txt(valpres);
  for (int i = 0; i < 4; ++i) a << "''";  // cheques
  a << num(pagcredia);
  for (int i = 0; i < 5; ++i) a << "''";  // item descriptions, CPF, CNPJ, issuer, note
  a << "'VITRINE'" << "0" << "0" << "''" << "0" << "0" << "0" << "0" << "'N'" << "0" << "0" << "''" << "''" << "''"
    << "0" << "''" << "0" << "0" << "0" << "''" << "''" << "'N'" << "0";
  // The 72 entries must match VENDA's parameter count, since a missing one would shift every later
  // argument.
  EXPECT_EQ(a.size(), 72);
  return QStringLiteral("select NRSEQ, ITEM_ERRO from VENDA(%1)").arg(a.join(QStringLiteral(", ")));
}
}  // namespace

TEST_F(VendasBase, CreditSaleAndItsReceipt) {
  Executa("insert into CLIENTES (CODIGO, NOME, PONTOS, DATAVI1, DATAVI2) values (2, 'MARIA', 0, '1-1-2024', '2-1-2024')");
  // With negative stock forbidden, the second sale below must fail once the first has used up
  // branch 1's pieces.
  Executa("update PAREMP set ESTOQNEG = 'N'");
  const int item = NovoItem(NovaMercadoria("00001", 1, "N", 20, 60), "M", 200001);
  Movimenta(item, 1, 3, 11);

  // Two lines of the same barcode: 1 at 60 and 2 at 55, so 60 + 110 = 170. That is the net value,
  // paid wholly on credit in two instalments of 85.
  const QString codbars = Campo("200001", 13) + Campo("200001", 13);
  const QString qtdes = Campo("1.000", 15) + Campo("2.000", 15);
  const QString precos = Campo("60.00", 15) + Campo("55.00", 15);
  // Two 10-character ISO dates with no separator between them.
  const QString datvens = QStringLiteral("2024-06-102024-07-10");
  const QString valpres = Campo("85.00", 15) + Campo("85.00", 15);
  const auto r = Linhas(Venda(codbars, qtdes, precos, 2, 170, 170, 2, datvens, valpres, 0));
  ASSERT_EQ(r.size(), 1);
  const QString nrseq = r.first().at(0);
  // ITEM_ERRO 0 means no item line failed.
  EXPECT_EQ(r.first().at(1), "0");
  EXPECT_EQ(Linhas(QStringLiteral("select FORPAG, VALLIQ, QTDPAR, MOTIVO from VENDAS where NRSEQ = %1").arg(nrseq)),
            (QList<QStringList>{{"Credia", "170", "2", "VITRINE"}}));
  EXPECT_EQ(Linhas(QStringLiteral("select ITEM, CODITE, QTDE, PRELIQ, PRETAB, PRETOT, PRECUS, VENDED from MERCVEND "
                                  "where NRSEQ = %1 order by ITEM").arg(nrseq)),
            (QList<QStringList>{{"1", QString::number(item), "1", "60", "60", "60", "20", "VEN1"},
                                {"2", QString::number(item), "2", "55", "60", "110", "20", "VEN1"}}));
  EXPECT_EQ(Estoque(item, 1), "0");
  // One stock movement of type 20 for each item row, linked to the sale through NRDSL1.
  EXPECT_EQ(Valor(QStringLiteral("select count(*) from MOVEST where NRDSL1 = %1 and TIPMOV = 20").arg(nrseq)), "2");
  EXPECT_EQ(Linhas(QStringLiteral("select PARCELA, DATVEN, VALPRE, SALDOP from PARCVEND where NRSEQ = %1 "
                                  "order by PARCELA").arg(nrseq)),
            (QList<QStringList>{{"1", "2024-06-10", "85", "85"}, {"2", "2024-07-10", "85", "85"}}));

  // Nothing left on hand: the next sale of the barcode is refused on its first line.
  EXPECT_TRUE(Erro(Venda(Campo("200001", 13), Campo("1", 15), Campo("60", 15), 1, 60, 0, 0, "", "", 60))
                  .contains(QStringLiteral("Estoque Insuficiente")));

  // A receipt of both instalments, the second with a discount of 5.
  const QString registro = Campo(nrseq, 9) + Campo("1", 3) + Campo("85.00", 15) + Campo("0.00", 15) +
                           Campo(nrseq, 9) + Campo("2", 3) + Campo("85.00", 15) + Campo("-5.00", 15);
  const auto rec = Linhas(QStringLiteral("select W_NRSEQREC, HORA_PAGTO from REGISTRA_PAGAMENTOS('%1', '5-2-2024', "
                                         "null, 2, 1, 1, 'OPERAD', 0, 165, 0, 0, 0, 0, '', '', 0, 1, 2, '', '')")
                              .arg(registro));
  ASSERT_EQ(rec.size(), 1);
  // '5-2-2024' is read month first and lies in the past, so the receipt gets midnight as its time.
  EXPECT_EQ(rec.first().at(1), "00:00:00") << "a receipt of a past day has no time";
  EXPECT_EQ(Linhas(QStringLiteral("select FORPAG, PAGDINHEI, CODCLI from RECPRE where NRSEQ = %1").arg(rec.first().at(0))),
            (QList<QStringList>{{"Credia", "165", "2"}}));
  EXPECT_EQ(Valor(QStringLiteral("select count(*) from PAGTVEND where NRSEQREC = %1").arg(rec.first().at(0))), "2");
  EXPECT_EQ(Valor(QStringLiteral("select QTDPARQ from VENDAS where NRSEQ = %1").arg(nrseq)), "2");
  EXPECT_EQ(Linhas("select DATAVI1, DATAVI2 from CLIENTES where CODIGO = 2"), (QList<QStringList>{{"<null>", "<null>"}}));
}

TEST_F(Vendas, OpenCreditViewsAgeTheOpenInstalments) {
  Executa("insert into CLIENTES (CODIGO, NOME, LOJCAD, DATNAS, NOME_CJ, DATNAS_CJ) "
          "values (5, 'ROSA', 3, '7-9-1980', 'PAULO', '12-25-1978')");
  const int venda = Inteiro("select gen_id(GEN_VENDAS_ID, 1) from rdb$database");
  // A sale of 130 made 100 days ago, with 30 in cash and 100 on credit in three instalments of 40,
  // 30 and 30.
  Executa(QStringLiteral("insert into VENDAS (NRSEQ, FILIAL, CAIXA, DATA, CODCLI, VALBRU, VALLIQ, PAGDINHEI, PAGCREDIA, "
                         "QTDPAR, QTDPARQ) values (%1, 1, 1, current_date - 100, 5, 130, 130, 30, 100, 3, 0)").arg(venda));
  const QString parcela = QStringLiteral("insert into PARCVEND (NRSEQ, PARCELA, DATVEN, VALPRE, SALDOP, DATQUI) "
                                         "values (%1, %2, current_date + %3, %4, %5, %6)");
  Executa(parcela.arg(venda).arg(1).arg(-70).arg(40).arg(0).arg("current_date - 70"));  // paid
  Executa(parcela.arg(venda).arg(2).arg(-15).arg(30).arg(30).arg("null"));              // 15 days late
  Executa(parcela.arg(venda).arg(3).arg(20).arg(30).arg(30).arg("null"));               // due in 20 days
  // The paid instalment leaves the totals. The 15-day-late one falls in the 11–20 overdue band,
  // and the one due in 20 days in the 16–30 band.
  EXPECT_EQ(Linhas("select ATRASO11A20, TOTALATRASO, AVENCER16A30, TOTALAVENCER from CREDIARIO_ABERTO_GERAL"),
            (QList<QStringList>{{"30", "30", "30", "30"}}));
  // The view lists the paid instalment too. LOJCLI comes from the customer's LOJCAD 3, VALENT is
  // the 30 paid in cash, and only the late instalment shows an ATRASO.
  EXPECT_EQ(Linhas(QStringLiteral("select PARCELA, LOJCLI, VALENT, SALDOP, ATRASO from CREDIARIO_EM_ABERTO2 "
                                  "where VENDA = %1 order by PARCELA").arg(venda)),
            (QList<QStringList>{{"1", "3", "30", "0", "0"}, {"2", "3", "30", "30", "15"}, {"3", "3", "30", "30", "0"}}));
  // A marks the customer and B the spouse. DM_ANI is month × 100 + day, so the month-first dates
  // 7-9 and 12-25 give 709 and 1225.
  EXPECT_EQ(Linhas("select NOMEX, TIPOCONJ, DM_ANI from ANIVERSARIANTES where CODCLI = 5 order by TIPOCONJ"),
            (QList<QStringList>{{"ROSA", "A", "709"}, {"PAULO", "B", "1225"}}));
}
