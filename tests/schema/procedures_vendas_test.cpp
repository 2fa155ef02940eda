// Sales objects of the upgraded database: the sale procedure with its packed
// lists (and the earlier texts the upgrade installs before the last one), the
// sale trigger and the receipt of store-credit instalments.
#include "ChamadaVenda.h"
#include "procedures_apoio.h"
#include "schema/PassosAtualizacao.h"
#include <QMap>
#include <QRegularExpression>

namespace {

// Its own copy of the template: one test loads earlier procedure texts and commits them.
class Vendas : public TesteNoTemplate<> {
protected:
  // Common data for every test: negative stock allowed, PRAVALTRO 30 (the 30 days found later
  // between an exchange voucher's issue and validity), and MODO_DE_EFETIVACAO 0, under which the
  // trigger test expects 0 points.
  void SetUp() override {
    Executa("update PAREMP set ESTOQNEG = 'S', PRAVALTRO = 30, MODO_DE_EFETIVACAO = 0");
    // Client 9001 with 10 points and three visit dates, which the instalment receipt test expects
    // to find cleared.
    Executa("insert into CLIENTES (CODIGO, NOME, PONTOS, DATAVI1, DATAVI2, DATAVI3) "
            "values (9001, 'MARIA DA SILVA', 10, '2024-01-01', '2024-02-01', '2024-03-01')");
    // One goods with three sizes; only P and M get stock rows in branch 1 (3 and 1), and G has
    // none, which the stock test treats as a missing row.
    Executa("insert into MERCAD (CODMER, DESCRI, GRUPO, MARCA, TABTAM, REFER, UNID, CODTRI, PREVEN, PRECUS) "
            "values (900001, 'CAMISA', 1, 1, 1, 'R1', 'UN', 'T1', 50, 20)");
    Executa("insert into ITENS (CODITE, CODMER, TAM, CODBAR) values (900011, 900001, 'P', 7899990000011)");
    Executa("insert into ITENS (CODITE, CODMER, TAM, CODBAR) values (900012, 900001, 'M', 7899990000012)");
    Executa("insert into ITENS (CODITE, CODMER, TAM, CODBAR) values (900013, 900001, 'G', 7899990000013)");
    Executa("insert into QTEST (CODITE, LOJA, ESTATU, ESTCONSIG, ETIPEN) values (900011, 1, 3, 0, 0)");
    Executa("insert into QTEST (CODITE, LOJA, ESTATU, ESTCONSIG, ETIPEN) values (900012, 1, 1, 0, 0)");
  }

  // Runs the sale and returns its result row.
  QStringList Venda(const ChamadaVenda& c, const QString& versao = QStringLiteral("1.9.038")) {
    // Each call must return exactly one row; value(0) gives an empty list rather than failing when
    // none came back.
    const auto l = Linhas(c.Sql(versao));
    EXPECT_EQ(l.size(), 1);
    return l.value(0);
  }
  // Sales of client 9001, counted before and after a refused sale to show it left no header.
  QString Vendas9001() { return Valor("select count(*) from VENDAS where CODCLI = 9001"); }
};

TEST_F(Vendas, SaleWritesHeaderItemsStockExitsInstalmentsAndUsedVouchers) {
  // An open voucher of 15 for the client, valid until 2099, which the sale spends through
  // ARRAY_VALES.
  Executa("insert into VALECOMPRAS (NRSEQ, DATEMI, VALOR, CODCLI, TIPORI, DATVAL) "
          "values (990001, '2024-01-01', 15, 9001, 2, '2099-01-01')");
  ChamadaVenda c;
  // The second line has quantity -1.000, a return, and a sixth field "S" that ends up in
  // MERCVEND.COMPRA; the first line, which has no sixth field, gets "N". The payments 50 + 15 + 5
  // add up to the net of 70. ARRAY_VALES carries the voucher number in a 9-character field built
  // by campo, and QTDE_VALES says how many vouchers there are.
  c.Arg("CODCLI", "9001").Arg("CAIXA", "3").Texto("VENDED", "ANA").Texto("OBS", "PRESENTE").Texto("MOTIVO", "TROCA")
      .Texto("TIPO", "ATACADO")
      .Itens({{"7899990000011", "2", "50.00", "ANA", "BORDADO"}, {"7899990000012", "-1.000", "30.00", "BIA", "", "S"}})
      .Arg("VALBRU", "70").Arg("VALLIQ", "70").Arg("PAGCREDIA", "50").Arg("PAGVALTRO", "15")
      .Arg("VALPAGPIX", "5").Texto("OBSOPEBAN", "PIX 123").Arg("QTDE_VALES", "1").Texto("ARRAY_VALES", campo("990001", 9))
      .Parcelas({{"2030-01-10", "25.00"}, {"2030-02-10", "25"}});
  const QStringList r = Venda(c);
  ASSERT_EQ(r.size(), 6);
  const QString nr = r[0];
  // r[4] and r[5] hold the exchange and gift voucher numbers, as the voucher test reads them; this
  // sale issues neither, so both are 0.
  EXPECT_EQ(r.mid(1), (QStringList{"0", "10", "10", "0", "0"}));
  // The number returned is the newest sale in VENDAS.
  EXPECT_EQ(nr, Valor("select max(NRSEQ) from VENDAS"));

  // Client, till and texts are stored as passed; branch 1 and user ADM are not passed by this
  // call. QTDITE counts 2 lines, QTDPAR 2 instalments, FORPAG is Credia for the store-credit
  // payment, and HORA is filled.
  EXPECT_EQ(Linhas("select DATA, CODCLI, FILIAL, CAIXA, QTDITE, VENDED, OBS, MOTIVO, TIPO, VALBRU, VALLIQ, "
                   "PAGCREDIA, PAGVALTRO, VALPAGPIX, OBSOPEBAN, QTDPAR, FORPAG, USUCAD, iif(HORA is null, 'sem', 'com') "
                   "from VENDAS where NRSEQ = " + nr),
            (QList<QStringList>{{Hoje(), "9001", "1", "3", "2", "ANA", "PRESENTE", "TROCA", "ATACADO", "70", "70",
                                 "50", "15", "5", "PIX 123", "2", "Credia", "ADM", "com"}}));
  // Lines are numbered from 1 in the order given, and quantities and prices read back as -1 and
  // 50.
  EXPECT_EQ(Linhas("select ITEM, CODITE, QTDE, PRELIQ, VENDED, DESAUX, COMPRA from MERCVEND where NRSEQ = " + nr +
                   " order by ITEM"),
            (QList<QStringList>{{"1", "900011", "2", "50", "ANA", "BORDADO", "N"},
                                {"2", "900012", "-1", "30", "BIA", "", "S"}}));
  // Stock exits: the sold item leaves, the returned one comes back.
  EXPECT_EQ(Linhas("select CODITE, ESTATU from QTEST where LOJA = 1 and CODITE in (900011, 900012) order by CODITE"),
            (QList<QStringList>{{"900011", "1"}, {"900012", "2"}}));
  // Each instalment starts with its whole value as balance and no settlement date, stamped today
  // by ADM.
  EXPECT_EQ(Linhas("select PARCELA, DATVEN, VALPRE, SALDOP, DATQUI, DATCAD, USUCAD from PARCVEND where NRSEQ = " +
                   nr + " order by PARCELA"),
            (QList<QStringList>{{"1", "2030-01-10", "25", "25", "<null>", Hoje(), "ADM"},
                                {"2", "2030-02-10", "25", "25", "<null>", Hoje(), "ADM"}}));
  // The spent voucher records the day and the sale that used it.
  EXPECT_EQ(Linhas("select DATUTI, NRVENUTI from VALECOMPRAS where NRSEQ = 990001"),
            (QList<QStringList>{{Hoje(), nr}}));
  // The sale issued no voucher of its own.
  EXPECT_EQ(Valor("select count(*) from VALECOMPRAS where NRVENORI = " + nr), "0");
}

// With negative stock forbidden, the sale procedure checks the quantities sold against QTEST; each
// case runs inside a savepoint so earlier cases cannot change the stock.
TEST_F(Vendas, StockTestRefusesShortStockWhenNegativeStockIsNotAllowed) {
  Executa("update PAREMP set ESTOQNEG = 'N'");
  const QString a = "7899990000011";  // 3 on hand
  const QString semSaldo = "7899990000013";  // an item with no stock row in the branch
  struct Caso {
    QList<QStringList> linhas;
    bool aceita;
  };
  // The cases show that an item's whole quantity in the sale is weighed, returns included: 2 + 2
  // of 3 is refused, while 2 + 2 - 1 passes.
  const Caso casos[] = {
      {{{a, "2", "10"}, {a, "2", "10"}}, false},                  // 4 of 3: refused on the first line
      {{{a, "2", "10"}, {a, "2", "10"}, {a, "-1", "10"}}, true},  // a return in the same sale makes it 3
      {{{a, "3", "10"}}, true},
      {{{a, "-5", "10"}}, true},                                  // returns are never tested
      {{{semSaldo, "1", "10"}}, false},                            // no stock row counts as 0
      {{{"7890000000017", "1", "10"}}, true},                      // not a stock item
      {{{"1", "9", "10"}}, true},                                  // goods typed by hand
  };
  for (const Caso& caso : casos) {
    ChamadaVenda c;
    // A cash sale of 10 whatever the lines, since only the stock check is under test.
    c.Arg("CODCLI", "9001").Itens(caso.linhas).Arg("VALBRU", "10").Arg("VALLIQ", "10").Arg("PAGDINHEI", "10");
    Executa("savepoint VENDA");
    const QString antes = Vendas9001();
    // Erro gives the error text, empty when the statement succeeded.
    const QString erro = Erro(c.Sql());
    if (caso.aceita) {
      EXPECT_TRUE(erro.isEmpty()) << caso.linhas.first().join(' ').toStdString() << ": " << erro.toStdString();
    } else {
      EXPECT_TRUE(erro.contains("ESTOQUE_INSUFICIENTE")) << caso.linhas.first().join(' ').toStdString() << ": "
                                                         << erro.toStdString();
      // Nothing of the refused sale remains.
      EXPECT_EQ(Vendas9001(), antes);
      // After a refusal the stock of 900011 is still 3.
      EXPECT_EQ(Valor("select ESTATU from QTEST where CODITE = 900011 and LOJA = 1"), "3");
    }
    // Undoes an accepted sale before the next case.
    Executa("rollback to savepoint VENDA");
  }
}

TEST_F(Vendas, SaleTakesAtMostOneHundredItems) {
  QList<QStringList> linhas;
  // 100 lines of one item, the most a sale may have; SetUp allows negative stock, so selling 100
  // against 3 on hand passes.
  for (int i = 0; i < 100; ++i) linhas << QStringList{"7899990000011", "1", "5"};
  ChamadaVenda c;
  c.Arg("CODCLI", "9001").Itens(linhas).Arg("VALBRU", "500").Arg("VALLIQ", "500").Arg("PAGDINHEI", "500");
  const QString nr = Venda(c).value(0);
  EXPECT_EQ(Valor("select count(*) from MERCVEND where NRSEQ = " + nr), "100");

  // Declaring 101 through QTDITE, with the lines left as they are, is enough to get
  // LIMITE_ITENS_VENDA.
  c.Arg("QTDITE", "101");
  EXPECT_TRUE(Erro(c.Sql()).contains("LIMITE_ITENS_VENDA"));
}

TEST_F(Vendas, GiftAndExchangeVouchersIssuedBySales) {
  // A gift voucher sold: the sale is worth nothing, the voucher is valid on the sale's day.
  ChamadaVenda presente;
  // No item lines; the 100 paid in cash buys a gift voucher of 100.
  presente.Arg("CODCLI", "9001").Arg("CAIXA", "2").Arg("VALBRU", "100").Arg("VALLIQ", "100").Arg("PAGDINHEI", "100")
      .Texto("GERAVALEPRESENTE", "S").Arg("VALORVALEPRESENTE", "100");
  QStringList r = Venda(presente);
  const QString nrPresente = r[0];
  ASSERT_NE(r[5], "0");
  EXPECT_EQ(r[4], "0");
  // The sale's stored net is 0 even though 100 was passed.
  EXPECT_EQ(Valor("select VALLIQ from VENDAS where NRSEQ = " + nrPresente), "0");
  // TIPORI is 3 for a gift voucher, against 2 for the exchange voucher below; it is valid from the
  // day of the sale.
  EXPECT_EQ(Linhas("select DATEMI, FILEMI, CAIEMI, USUEMI, VALOR, CODCLI, PONTOS_UTIL, TIPORI, NRVENORI, DATVAL "
                   "from VALECOMPRAS where NRSEQ = " + r[5]),
            (QList<QStringList>{{Hoje(), "1", "2", "ADM", "100", "9001", "0", "3", nrPresente, Hoje()}}));

  // An exchange keyed for yesterday whose returns exceed the purchases by 50.
  const QString ontem = Valor("select current_date - 1 from rdb$database");
  ChamadaVenda troca;
  // Keyed for yesterday, with one returned item of 50 and no payment.
  troca.Arg("CODCLI", "9001").Arg("DATA", "current_date - 1").Itens({{"7899990000011", "-1", "50"}})
      .Arg("VALBRU", "-50").Arg("VALLIQ", "-50").Texto("GERAVALETROCA", "S").Arg("VALOR_VALTROGER", "50");
  r = Venda(troca);
  const QString nrTroca = r[0];
  ASSERT_NE(r[4], "0");
  EXPECT_EQ(r[5], "0");
  // A sale keyed for another day stores 00:00:00 as its time.
  EXPECT_EQ(Linhas("select VALLIQ, VALVALTROGER, NRVALTROGER, HORA from VENDAS where NRSEQ = " + nrTroca),
            (QList<QStringList>{{"-50", "50", r[4], "00:00:00"}}));
  // Issued on the keyed day, not today, and valid for 30 days, the PRAVALTRO set in SetUp.
  EXPECT_EQ(Linhas("select DATEMI, VALOR, TIPORI, NRVENORI, DATVAL - DATEMI from VALECOMPRAS where NRSEQ = " + r[4]),
            (QList<QStringList>{{ontem, "50", "2", nrTroca, "30"}}));
}

TEST_F(Vendas, PostDatedChequesAreReceivedWithTheSale) {
  ChamadaVenda c;
  // Two cheques, 120 + 80 = 200 paid; after date and value each instalment gives bank, cheque
  // number, branch and account.
  c.Arg("CODCLI", "9001").Itens({{"7899990000011", "1", "200"}}).Arg("VALBRU", "200").Arg("VALLIQ", "200")
      .Arg("PAGCHEPRE", "200").Texto("CPF", "123.456.789-00").Texto("EMITENTE", "MARIA DA SILVA")
      .Parcelas({{"2030-01-10", "120", "1", "100201", "0123-4", "55501-2"},
                 {"2030-02-10", "80", "237", "100202", "0123-4", "55501-2"}});
  const QString nr = Venda(c).value(0);

  EXPECT_EQ(Valor("select FORPAG from VENDAS where NRSEQ = " + nr), "ChePre");
  // Cheque instalments are settled on the day of the sale.
  EXPECT_EQ(Linhas("select PARCELA, DATVEN, VALPRE, DATQUI from PARCVEND where NRSEQ = " + nr + " order by PARCELA"),
            (QList<QStringList>{{"1", "2030-01-10", "120", Hoje()}, {"2", "2030-02-10", "80", Hoje()}}));
  // One receipt per cheque, each paying its instalment.
  EXPECT_EQ(Linhas("select p.PARCELA, p.SEQPAG, p.DATPAG, p.VALPAGP, p.VALPAGJ, p.FILPAG, p.CAIPAG, r.FORPAG, "
                   "r.DATREC, r.PAGCHEQUE, r.NRCHEQ, r.BANCO, r.AGENCIA, r.CONTA, r.LOCPAG, r.CODCLI, r.CPF, "
                   "r.EMITENTE, iif(r.HORA = p.HORPAG, 'igual', 'outra') "
                   "from PAGTVEND p join RECPRE r on r.NRSEQ = p.NRSEQREC where p.NRSEQ = " + nr +
                   " order by p.PARCELA"),
            (QList<QStringList>{{"1", "1", Hoje(), "120", "0", "1", "1", "ChePre", Hoje(), "120", "100201", "1",
                                 "0123-4", "55501-2", "1", "9001", "123.456.789-00", "MARIA DA SILVA", "igual"},
                                {"2", "1", Hoje(), "80", "0", "1", "1", "ChePre", Hoje(), "80", "100202", "237",
                                 "0123-4", "55501-2", "1", "9001", "123.456.789-00", "MARIA DA SILVA", "igual"}}));
}

// The texts the upgrade installs before the last one differ in their
// arguments and in how vouchers paid and issued shape the stored net value.
TEST_F(Vendas, EarlierSaleTextsStoreTheNetValueOfTheirTime) {
  // One case per installed text of VENDA; the versions are compared as strings, which orders these
  // fixed-width numbers correctly.
  struct Caso {
    QString versao;
    QString liquidoComVales;     // net 100 paid with vouchers 10 + 20 + 30 + 5
    QString liquidoTroca;        // net -50 issuing an exchange voucher (of 40 in the last text)
    QString valeTroca;           // that voucher's value
  };
  // Only the last two texts keep the net of 100 as passed and store -50 for the exchange, and only
  // the last one issues the voucher with VALOR_VALTROGER (40) instead of 50.
  const Caso casos[] = {
      {"1.7.019", "65", "0", "50"},  {"1.7.029", "65", "0", "50"},  {"1.7.034", "35", "0", "50"},
      {"1.7.066", "35", "0", "50"},  {"1.9.028", "65", "0", "50"},  {"1.9.034", "100", "-50", "50"},
      {"1.9.038", "100", "-50", "40"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.versao.toStdString());
    // The last text is stored under VENDA and the earlier ones under VENDA_ plus the version; each
    // must define the procedure VENDA.
    const QString nome = caso.versao == "1.9.038" ? QStringLiteral("VENDA") : "VENDA_" + caso.versao;
    ASSERT_EQ(ObjetoDoTextoCarregado(nome), "VENDA");
    // Loading a text replaces the procedure VENDA, so this case runs against the text just
    // installed.
    Executa(TextoCarregado(nome));
    Transacao()->Commit();  // a new procedure text takes effect when committed

    ChamadaVenda vales;
    vales.Arg("CODCLI", "9001").Arg("VALBRU", "100").Arg("VALLIQ", "100").Arg("PAGVALCOM", "10")
        .Arg("PAGVALTRO", "20").Arg("PAGVALPRE", "30").Arg("PAGVALBRI", "5").Arg("PAGDINHEI", "35")
        .Texto("TIPO", "VAREJO").Arg("VALPAGTED", "7");
    // The version picks the call's argument list to match the text installed.
    QString nr = Venda(vales, caso.versao).value(0);
    // TIPO is stored only from 1.7.029 and VALPAGTED only from 1.7.066; older texts leave them
    // null.
    EXPECT_EQ(Linhas("select VALLIQ, PAGVALCOM, PAGVALTRO, PAGVALPRE, PAGVALBRI, TIPO, VALPAGTED from VENDAS "
                     "where NRSEQ = " + nr),
              (QList<QStringList>{{caso.liquidoComVales, "10", "20", "30", "5",
                                   caso.versao < "1.7.029" ? "<null>" : "VAREJO",
                                   caso.versao < "1.7.066" ? "<null>" : "7"}}));

    ChamadaVenda troca;
    troca.Arg("CODCLI", "9001").Arg("VALBRU", "-50").Arg("VALLIQ", "-50").Texto("GERAVALETROCA", "S")
        .Arg("VALOR_VALTROGER", "40");
    const QStringList r = Venda(troca, caso.versao);
    EXPECT_EQ(Linhas("select v.VALLIQ, v.VALVALTROGER, vc.VALOR, vc.TIPORI, vc.NRVENORI from VENDAS v "
                     "join VALECOMPRAS vc on vc.NRSEQ = v.NRVALTROGER where v.NRSEQ = " + r.value(0)),
              (QList<QStringList>{{caso.liquidoTroca, caso.valeTroca, caso.valeTroca, "2", r.value(0)}}));
  }
}

// --- sale trigger -------------------------------------------------------------

TEST_F(Vendas, SaleTriggerValidatesAndNamesThePaymentForm) {
  // Direct inserts skip the sale procedure, so only the trigger acts; the seven payment columns
  // decide FORPAG.
  const QString cols = QStringLiteral("insert into VENDAS (FILIAL, CAIXA, CODCLI, DATA, VALBRU, VALLIQ, PAGDINHEI, "
                                      "PAGCREDIA, PAGCHEPRE, PAGCARCRE, PAGCRETER, PAGFINANC, PAGCONVEN) values ");
  struct Caso {
    const char* pagamentos;  // PAGDINHEI .. PAGCONVEN
    const char* forpag;
  };
  // For example, 40 cash + 60 card gives CarCre, 30 store credit + 70 cheques gives ChePre, and 10
  // card + 90 third-party credit gives CreTer.
  const Caso casos[] = {
      {"100, 0, 0, 0, 0, 0, 0", "AVista"}, {"40, 0, 0, 60, 0, 0, 0", "CarCre"}, {"0, 50, 0, 0, 0, 0, 50", "Conven"},
      {"0, 100, 0, 0, 0, 0, 0", "Credia"}, {"0, 30, 70, 0, 0, 0, 0", "ChePre"}, {"0, 0, 0, 10, 90, 0, 0", "CreTer"},
      {"0, 0, 0, 0, 0, 100, 0", "Financ"},
  };
  for (const Caso& c : casos) {
    // Net 85 of gross 100 in every case, so FATOR is 85 / 100 = 0.85, and no points are given.
    Executa(cols + "(1, 1, 9001, current_date, 100, 85, " + QString::fromLatin1(c.pagamentos) + ")");
    EXPECT_EQ(Linhas("select FORPAG, FATOR, PONTOS, iif(NRSEQ is null, 'sem', 'com') from VENDAS "
                     "where NRSEQ = (select max(NRSEQ) from VENDAS)"),
              (QList<QStringList>{{QString::fromLatin1(c.forpag), "0.85", "0", "com"}}))
        << c.pagamentos;
  }
  // No gross value: factor 1.
  Executa(cols + "(1, 1, 9001, current_date, 0, 0, 0, 0, 0, 0, 0, 0, 0)");
  // A gross of 0 would divide by zero; the trigger stores a factor of 1 instead.
  EXPECT_EQ(Valor("select FATOR from VENDAS where NRSEQ = (select max(NRSEQ) from VENDAS)"), "1");

  // Branch 0, a null till, client 0 and the unknown client 424242 are each refused.
  for (const char* falta : {"(0, 1, 9001", "(1, null, 9001", "(1, 1, 0", "(1, 1, 424242"}) {
    const QString erro = Erro(cols + QString::fromLatin1(falta) + ", current_date, 1, 1, 1, 0, 0, 0, 0, 0, 0)");
    EXPECT_TRUE(erro.contains("INCLUSAO_VENDA")) << falta << ": " << erro.toStdString();
  }

  // With the integrity switch off rows go in as they come.
  Executa("select gen_id(GEN_FLAG_INTEGRIDADE, -gen_id(GEN_FLAG_INTEGRIDADE, 0)) from rdb$database");
  // Branch 0, till 0 and an unknown client all pass; FORPAG stays null despite the cash payment,
  // so the trigger did none of its work.
  EXPECT_EQ(Erro(cols + "(0, 0, 424242, current_date, 1, 1, 1, 0, 0, 0, 0, 0, 0)"), "");
  EXPECT_EQ(Linhas("select FORPAG, PONTOS from VENDAS where CODCLI = 424242"), (QList<QStringList>{{"<null>", "0"}}));
  // Sets the switch back on; generator changes outlive a rollback, so it is restored here.
  Executa("select gen_id(GEN_FLAG_INTEGRIDADE, 1) from rdb$database");
}

TEST_F(Vendas, SaleTriggerAwardsLoyaltyPointsExceptOnStoreCredit) {
  // With these settings a cash sale of 50 earns 5 points.
  Executa("update PAREMP set MODO_DE_EFETIVACAO = 1, PONTOS_POR_COMPRA1 = 5, VALOR1_COMPRA = 10");
  const QString ins = QStringLiteral("insert into VENDAS (FILIAL, CAIXA, CODCLI, DATA, VALBRU, VALLIQ, PAGDINHEI, "
                                     "PAGCREDIA) values (1, 1, %1, current_date, 50, 50, %2, %3)");
  const QString ultima = QStringLiteral("select PONTOS from VENDAS where NRSEQ = (select max(NRSEQ) from VENDAS)");
  Executa(ins.arg("9001", "50", "0"));
  EXPECT_EQ(Valor(ultima), "5");
  Executa(ins.arg("9001", "0", "50"));  // store credit earns when paid
  EXPECT_EQ(Valor(ultima), "0");
  // Client 1 earns nothing even when paying in cash.
  Executa(ins.arg("1", "50", "0"));  // the anonymous consumer
  EXPECT_EQ(Valor(ultima), "0");
}

// --- receipt of store-credit instalments ----------------------------------------

TEST_F(Vendas, ReceiptSettlesInstalmentsWithInterestAndDiscount) {
  ChamadaVenda c;
  c.Arg("CODCLI", "9001").Itens({{"7899990000011", "1", "300"}}).Arg("VALBRU", "300").Arg("VALLIQ", "300")
      .Arg("PAGCREDIA", "300").Parcelas({{"2030-01-10", "100"}, {"2030-02-10", "100"}, {"2030-03-10", "100"}});
  const QString nr = Venda(c).value(0);

  // One record: the sale number in 9 characters, the instalment in 3, then principal and interest
  // in 15 each, all built by campo.
  auto registro = [&](int parcela, const QString& principal, const QString& juros) {
    return campo(nr, 9) + campo(QString::number(parcela), 3) + campo(principal, 15) + campo(juros, 15);
  };
  // Instalment 1 paid with 2.50 interest, instalment 2 with a 3.00 discount given as negative
  // interest, and 40 of instalment 3: 100 + 2.5 + 100 - 3 + 40 = 239.5, which is the 139.50 cash
  // plus the 100 by PIX.
  const QString super = registro(1, "100.00", "2.50") + registro(2, "100.00", "-3.00") + registro(3, "40.00", "0");
  // Positional arguments: receipt date, validity, the count 3 matching the three records, branch
  // 1, till 4 and the user, then the amounts paid.
  const auto r = Linhas("select W_NRSEQREC, PONTOS_ANTES, PONTOS_DEPOIS, HORA_PAGTO from REGISTRA_PAGAMENTOS('" +
                        super + "', current_date, '2030-12-31', 3, 1, 4, 'CAIXA1', 0, 139.50, 0, 0, 0, 0, '', '', 0, "
                                "1, 9001, '', '', 0, 0, 0, 0, 100, 0, 0, 'PIX')");
  ASSERT_EQ(r.size(), 1);
  const QString rec = r[0][0];
  // The client's points are 10 before and after.
  EXPECT_EQ(r[0].mid(1, 2), (QStringList{"10", "10"}));
  // The time is the current hh:mm:ss, and the same value is stamped on the receipt and on each
  // payment.
  EXPECT_TRUE(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d$").match(r[0][3]).hasMatch()) << r[0][3].toStdString();

  EXPECT_EQ(Linhas("select FORPAG, DATREC, DATVAL, HORA, USUARIO, FILREC, CAIREC, PAGDINHEI, VALPAGPIX, OBSOPEBAN, "
                   "CODCLI, LOCPAG from RECPRE where NRSEQ = " + rec),
            (QList<QStringList>{{"Credia", Hoje(), "2030-12-31", r[0][3], "CAIXA1", "1", "4", "139.5", "100", "PIX",
                                 "9001", "1"}}));
  EXPECT_EQ(Linhas("select PARCELA, VALPAGP, VALPAGJ, DATPAG, HORPAG, FILPAG, CAIPAG from PAGTVEND "
                   "where NRSEQREC = " + rec + " order by PARCELA"),
            (QList<QStringList>{{"1", "100", "2.5", Hoje(), r[0][3], "1", "4"},
                                {"2", "100", "-3", Hoje(), r[0][3], "1", "4"},
                                {"3", "40", "0", Hoje(), r[0][3], "1", "4"}}));
  // Balances left: 0, 0 and 100 - 40 = 60; interest and discount do not touch the balance.
  EXPECT_EQ(Linhas("select PARCELA, SALDOP from PARCVEND where NRSEQ = " + nr + " order by PARCELA"),
            (QList<QStringList>{{"1", "0"}, {"2", "0"}, {"3", "60"}}));
  // The receipt clears the three visit dates set in SetUp.
  EXPECT_EQ(Linhas("select DATAVI1, DATAVI2, DATAVI3 from CLIENTES where CODIGO = 9001"),
            (QList<QStringList>{{"<null>", "<null>", "<null>"}}));

  // A receipt keyed for another day has no time of its own.
  const auto ontem = Linhas("select W_NRSEQREC, HORA_PAGTO from REGISTRA_PAGAMENTOS('" + registro(3, "10", "0") +
                            "', current_date - 1, null, 1, 1, 4, 'CAIXA1', 0, 10, 0, 0, 0, 0, '', '', 0, 1, 9001, "
                            "'', '', 0, 0, 0, 0, 0, 0, 0, '')");
  ASSERT_EQ(ontem.size(), 1);
  // As with sales keyed for another day, the result and RECPRE both carry 00:00:00.
  EXPECT_EQ(ontem[0][1], "00:00:00");
  EXPECT_EQ(Valor("select HORA from RECPRE where NRSEQ = " + ontem[0][0]), "00:00:00");
}

}  // namespace
