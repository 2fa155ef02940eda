// Goods and stock objects of the upgraded database: the goods and item
// triggers, the goods receipt over a size grid, the partial stock zeroing and
// the stock at a past date.
#include "procedures_apoio.h"

namespace {

class Estoque : public ProcedimentosBanco {
protected:
  // A goods row with everything its insert trigger asks for.
  void Mercadoria(int codmer, const QString& preven = QStringLiteral("50"),
                  const QString& precus = QStringLiteral("20"), const QString& usaeti = QStringLiteral("S")) {
    Executa(QStringLiteral("insert into MERCAD (CODMER, DESCRI, GRUPO, MARCA, TABTAM, REFER, UNID, CODTRI, "
                           "PREVEN, PRECUS, USAETI, DATCAD) values (%1, 'CAMISA %1', 7, 3, 1, 'R%1', 'UN', 'T1', "
                           "%2, %3, '%4', '2020-01-15')")
                .arg(codmer)
                .arg(preven, precus, usaeti));
  }
  void Item(int codite, int codmer, const QString& codbar, const QString& gtin = {}, const QString& tam = "P") {
    Executa(QStringLiteral("insert into ITENS (CODITE, CODMER, COMPLE, TAM, CODBAR, GTIN) "
                           "values (%1, %2, 'AZUL', '%3', %4, '%5')")
                .arg(codite)
                .arg(codmer)
                .arg(tam, codbar, gtin));
  }
  void Saldo(int codite, int loja, const QString& estatu, const QString& estconsig = QStringLiteral("0")) {
    Executa(QStringLiteral("update or insert into QTEST (CODITE, LOJA, ESTATU, ESTCONSIG, ETIPEN) "
                           "values (%1, %2, %3, %4, 0) matching (CODITE, LOJA)")
                .arg(codite)
                .arg(loja)
                .arg(estatu, estconsig));
  }
  void Parametro(const QString& chave, const QString& conteudo) {
    Executa(QStringLiteral("delete from PARAMETROS where CHAVE = '%1'").arg(chave));
    if (!conteudo.isNull())
      Executa(QStringLiteral("insert into PARAMETROS (CHAVE, CONTEUDO) values ('%1', '%2')").arg(chave, conteudo));
  }

  // One size of a receipt, for the 13-slot call below.
  struct Tamanho {
    QString tam = QString(), qtde = QString(), codbar = QStringLiteral("0"), gtin = QString(), codite = QStringLiteral("0"), existecb = QStringLiteral("0");
  };

  // "execute procedure ENTRADA_ESTOQUE_2(...)" for one goods, branch 1, the
  // given sizes in the first slots and empty slots after them.
  QString Entrada(int codmer, const QList<Tamanho>& tamanhos, int nrped = 0, int grade = 0,
                  const QString& data = QStringLiteral("current_date")) {
    QStringList tam, qt, cb, gtin, codite, excb;
    for (int i = 0; i < 13; ++i) {
      const Tamanho t = i < tamanhos.size() ? tamanhos[i] : Tamanho{QString(), QStringLiteral("0")};
      tam << "'" + t.tam + "'";
      qt << t.qtde;
      cb << t.codbar;
      gtin << "'" + t.gtin + "'";
      codite << t.codite;
      excb << t.existecb;
    }
    return QStringLiteral("execute procedure ENTRADA_ESTOQUE_2(%1, 'AZUL', 1, %2, %3, %4, %5, %6, %7, "
                          "%8, 'ADM', '4512', '2024-04-30', 1, 55, %9, %10, 10.50, 1, 2, 3, 4, 5, 9.75)")
        .arg(codmer)
        .arg(tam.join(','), qt.join(','), cb.join(','), gtin.join(','), codite.join(','), excb.join(','), data)
        .arg(nrped)
        .arg(grade);
  }
};

// --- goods triggers ---------------------------------------------------------

TEST_F(Estoque, GoodsInsertRefusesMissingDataAndStampsPriceDates) {
  const char* faltas[][2] = {
      {"DESCRI", "''"}, {"DESCRI", "null"}, {"GRUPO", "0"},    {"MARCA", "null"}, {"TABTAM", "0"},
      {"REFER", "'  '"}, {"UNID", "null"},  {"CODTRI", "''"},
  };
  for (const auto& f : faltas) {
    QStringList cols{"DESCRI", "GRUPO", "MARCA", "TABTAM", "REFER", "UNID", "CODTRI"};
    QStringList vals{"'CALCA'", "1", "1", "1", "'R1'", "'UN'", "'T1'"};
    vals[cols.indexOf(QString::fromLatin1(f[0]))] = QString::fromLatin1(f[1]);
    const QString erro = Erro("insert into MERCAD (" + cols.join(',') + ") values (" + vals.join(',') + ")");
    EXPECT_TRUE(erro.contains("INCLUSAO_MERCAD")) << f[0] << " = " << f[1] << ": " << erro.toStdString();
  }

  Executa("insert into MERCAD (DESCRI, GRUPO, MARCA, TABTAM, REFER, UNID, CODTRI, PREVEN) "
          "values ('CALCA', 1, 1, 1, 'R1', 'UN', 'T1', 80)");
  const auto l = Linhas("select CODMER, DATPRE, DATCUS from MERCAD where DESCRI = 'CALCA'");
  ASSERT_EQ(l.size(), 1);
  EXPECT_NE(l[0][0], "<null>");  // numbered by the generator
  EXPECT_EQ(l[0][1], Hoje());
  EXPECT_EQ(l[0][2], "<null>");  // no cost price, no cost date
}

TEST_F(Estoque, GoodsUpdateStampsOnlyChangedPrices) {
  Mercadoria(900001);
  Executa("update MERCAD set DATPRE = '2020-01-01', DATCUS = '2020-01-01' where CODMER = 900001");

  Executa("update MERCAD set PREVEN = 50, PRECUS = 20 where CODMER = 900001");  // same prices
  EXPECT_EQ(Linhas("select DATPRE, DATCUS from MERCAD where CODMER = 900001"),
            (QList<QStringList>{{"2020-01-01", "2020-01-01"}}));

  Executa("update MERCAD set PREVEN = 55, PRECUS = null where CODMER = 900001");
  EXPECT_EQ(Linhas("select DATPRE, DATCUS from MERCAD where CODMER = 900001"),
            (QList<QStringList>{{Hoje(), "2020-01-01"}}));

  // From no price to a price of 0: an old NULL counts as 0, so nothing changed.
  Executa("update MERCAD set PRECUS = 0, DATPRE = '2020-01-01' where CODMER = 900001");
  EXPECT_EQ(Linhas("select DATPRE, DATCUS from MERCAD where CODMER = 900001"),
            (QList<QStringList>{{"2020-01-01", "2020-01-01"}}));
}

TEST_F(Estoque, PriceChangeQueuesLabelsForStockOnHand) {
  const QString chave = QStringLiteral("GERA ETIQUETAS AUTOMATICAMENTE AO MUDAR PRECO");
  Mercadoria(900001);
  Item(900011, 900001, "7899990000011");
  Item(900012, 900001, "7899990000012", {}, "M");
  Saldo(900011, 1, "5");
  Saldo(900011, 2, "-3");
  Saldo(900012, 1, "2");
  const QString etipen = QStringLiteral("select CODITE, LOJA, ETIPEN from QTEST where CODITE in (900011, 900012) "
                                        "order by CODITE, LOJA");
  const QList<QStringList> nenhuma{{"900011", "1", "0"}, {"900011", "2", "0"}, {"900012", "1", "0"}};
  // Negative stock queues no labels.
  const QList<QStringList> geradas{{"900011", "1", "5"}, {"900011", "2", "0"}, {"900012", "1", "2"}};

  struct Caso {
    QString parametro, usaeti;
    bool gera;
  };
  const Caso casos[] = {
      {QString(), "S", false},          // parameter missing
      {"NAO", "S", false},              //
      {"SIM", "N", false},              // goods without price labels
      {"SIM", "S", true},               //
      {"SIM, SEMPRE QUE MUDAR", "S", true},  // a value longer than three characters
  };
  int preco = 60;
  for (const Caso& c : casos) {
    Parametro(chave, c.parametro);
    Executa("update QTEST set ETIPEN = 0 where CODITE in (900011, 900012)");
    Executa(QStringLiteral("update MERCAD set USAETI = '%1', PREVEN = %2 where CODMER = 900001")
                .arg(c.usaeti)
                .arg(preco++));
    EXPECT_EQ(Linhas(etipen), c.gera ? geradas : nenhuma)
        << c.parametro.toStdString() << " / " << c.usaeti.toStdString();
  }

  // Other changes than the sale price queue nothing.
  Executa("update QTEST set ETIPEN = 0 where CODITE in (900011, 900012)");
  Executa("update MERCAD set PRECUS = 33, DESCRI = 'OUTRA' where CODMER = 900001");
  EXPECT_EQ(Linhas(etipen), nenhuma);
}

// --- item triggers ----------------------------------------------------------

TEST_F(Estoque, ItemInsertDefaultsAndKeepsBarcodesAndGtinsUnique) {
  Mercadoria(900001);
  Executa("insert into ITENS (CODMER) values (900001)");
  EXPECT_EQ(Linhas("select COMPLE, TAM, CODBAR, GTIN, iif(CODITE is null, 'sem', 'com') from ITENS "
                   "where CODMER = 900001"),
            (QList<QStringList>{{"", "", "0", "", "com"}}));
  // Items without barcode or GTIN never clash.
  Executa("insert into ITENS (CODMER, CODBAR, GTIN) values (900001, 0, '')");

  Item(900011, 900001, "7899990000011", "7891234500019");
  struct Caso {
    const char* codbar;
    const char* gtin;
    bool aceito;
  };
  const Caso casos[] = {
      {"7899990000011", "", false},            // barcode taken
      {"7891234500019", "", false},            // barcode equals a GTIN
      {"0", "7891234500019", false},           // GTIN taken
      {"0", "7899990000011", false},           // GTIN equals a barcode
      {"0", "7899990000011  ", false},         // ... also with trailing blanks
      {"0", "07899990000011", true},           // a leading zero is another text
      {"7899990000099", "7891234500088", true},
  };
  int codite = 900020;
  for (const Caso& c : casos) {
    const QString erro = Erro(QStringLiteral("insert into ITENS (CODITE, CODMER, CODBAR, GTIN) values (%1, 900001, %2, '%3')")
                                  .arg(codite++)
                                  .arg(QString::fromLatin1(c.codbar), QString::fromLatin1(c.gtin)));
    if (c.aceito)
      EXPECT_TRUE(erro.isEmpty()) << c.codbar << "/" << c.gtin << ": " << erro.toStdString();
    else
      EXPECT_TRUE(erro.contains("CODBAR_EXISTENTE")) << c.codbar << "/" << c.gtin << ": " << erro.toStdString();
  }
}

TEST_F(Estoque, ItemUpdateChecksBarcodeAndGtinAgainstOtherItems) {
  Mercadoria(900001);
  Item(900011, 900001, "7899990000011", "7891234500019");
  Item(900012, 900001, "7899990000012", "7891234500026", "M");

  // Updating an item without touching its codes passes.
  EXPECT_EQ(Erro("update ITENS set TAM = 'G' where CODITE = 900011"), "");
  EXPECT_EQ(Erro("update ITENS set GTIN = '7891234500019', CODBAR = 7899990000011 where CODITE = 900011"), "");

  struct Caso {
    const char* set;
    const char* excecao;
  };
  const Caso casos[] = {
      {"CODBAR = 7899990000012", "CODBAR_EXISTENTE"},  // the other's barcode
      {"CODBAR = 7891234500026", "CODBAR_EXISTENTE"},  // the other's GTIN
      {"GTIN = '7891234500026'", "GTIN_EXISTENTE"},    // the other's GTIN
      {"GTIN = '7899990000012'", "GTIN_EXISTENTE"},    // the other's barcode
  };
  for (const Caso& c : casos) {
    const QString erro = Erro(QStringLiteral("update ITENS set %1 where CODITE = 900011").arg(QString::fromLatin1(c.set)));
    EXPECT_TRUE(erro.contains(QString::fromLatin1(c.excecao))) << c.set << ": " << erro.toStdString();
  }
  // The item may take its own barcode as its GTIN.
  EXPECT_EQ(Erro("update ITENS set GTIN = '7899990000011' where CODITE = 900011"), "");
}

// --- goods receipt ----------------------------------------------------------

TEST_F(Estoque, ReceiptPostsEachSizeAndRecordsThePurchaseOrder) {
  Mercadoria(900001);
  Item(900011, 900001, "7899990000011");
  Executa("update MERCAD set ULTREC = '2024-01-10', QTDREC = 7, PRECUSREC = 18, PREVENREC = 45 "
          "where CODMER = 900001");
  Saldo(900011, 1, "1");

  Executa(Entrada(900001,
                  {{"P", "2", "7899990000011", "7891234500019", "900011", "1"},  // existing item and barcode
                   {"M", "0"},                                                    // empty slot
                   {"G", "3", "0", "7891234500026"}},                             // new item, new barcode
                  31, 2));

  const auto mov = Linhas("select m.CODITE, m.FILIAL, m.QTDE, m.TIPMOV, m.DESCRI, m.DIGITA, m.NFE_NR, m.NFE_DATA, "
                          "m.NFE_FILIAL, m.CODFOR, m.VALUNI from MOVEST m join ITENS i on i.CODITE = m.CODITE "
                          "where i.CODMER = 900001 order by i.TAM desc");
  ASSERT_EQ(mov.size(), 2);
  EXPECT_EQ(mov[0].mid(1), (QStringList{"1", "2", "11", "Ped.Compra 31", "ADM", "4512", "2024-04-30", "1", "55", "20"}));
  EXPECT_EQ(mov[0][0], "900011");
  EXPECT_EQ(mov[1].mid(1), (QStringList{"1", "3", "11", "Ped.Compra 31", "ADM", "4512", "2024-04-30", "1", "55", "20"}));
  const QString novo = mov[1][0];

  // The new item: size G of the goods, a fresh barcode, the GTIN given.
  const auto item = Linhas("select CODMER, COMPLE, TAM, CODBAR, GTIN from ITENS where CODITE = " + novo);
  ASSERT_EQ(item.size(), 1);
  EXPECT_EQ(item[0][0], "900001");
  EXPECT_EQ(item[0][2], "G");
  EXPECT_NE(item[0][3], "0");
  EXPECT_EQ(item[0][4], "7891234500026");
  EXPECT_EQ(Valor("select GTIN from ITENS where CODITE = 900011"), "7891234500019");

  EXPECT_EQ(Linhas("select CODITE, LOJA, ESTATU from QTEST where CODITE in (900011, " + novo + ") "
                   "order by iif(CODITE = 900011, 0, 1)"),
            (QList<QStringList>{{"900011", "1", "3"}, {novo, "1", "3"}}));

  // The receipt columns move on: the previous receipt becomes the one before.
  EXPECT_EQ(Linhas("select ULTREC, QTDREC, PRECUSREC, PREVENREC, ULTRECANT, QTDRECANT, PRECUSANT, PREVENANT "
                   "from MERCAD where CODMER = 900001"),
            (QList<QStringList>{{Hoje(), "5", "20", "50", "2024-01-10", "7", "18", "45"}}));

  // The order had no line for the item: one is opened with nothing ordered.
  EXPECT_EQ(Linhas("select NRPED, GRADE, FILDES, QTDPED from ITPEDCOM where CODITE = 900011"),
            (QList<QStringList>{{"31", "2", "1", "0"}}));
  EXPECT_EQ(Linhas("select SEQREC, QTDREC, DATREC, PREBRU, PERACR1, PERACR2, PERDES1, PERDES2, PERDES3, PRELIQ, "
                   "NRNFENT, FILNF, DATANF, CODFOR from REPEDCOM where CODITE = 900011"),
            (QList<QStringList>{{"1", "2", Hoje(), "10.5", "1", "2", "3", "4", "5", "9.75", "4512", "1",
                                 "2024-04-30", "55"}}));

  // A second receipt the same day adds up and numbers its order receipt on.
  Executa(Entrada(900001, {{"P", "4", "7899990000011", "7891234500019", "900011", "1"}}, 31, 2));
  EXPECT_EQ(Linhas("select ULTREC, QTDREC, ULTRECANT, QTDRECANT from MERCAD where CODMER = 900001"),
            (QList<QStringList>{{Hoje(), "9", "2024-01-10", "7"}}));
  EXPECT_EQ(Linhas("select SEQREC, QTDREC from REPEDCOM where CODITE = 900011 order by SEQREC"),
            (QList<QStringList>{{"1", "2"}, {"2", "4"}}));
  EXPECT_EQ(Valor("select ESTATU from QTEST where CODITE = 900011 and LOJA = 1"), "7");
}

TEST_F(Estoque, ReceiptWithoutPurchaseOrderAndItemsGettingABarcode) {
  Mercadoria(900001);
  Item(900011, 900001, "0");
  // An existing item without barcode: the receipt gives it a new one.
  Executa(Entrada(900001, {{"P", "1", "0", "", "900011", "0"}}));
  EXPECT_NE(Valor("select CODBAR from ITENS where CODITE = 900011"), "0");
  EXPECT_EQ(Linhas("select DESCRI, TIPMOV, QTDE from MOVEST where CODITE = 900011"),
            (QList<QStringList>{{"", "11", "1"}}));
  EXPECT_EQ(Valor("select count(*) from REPEDCOM where CODITE = 900011"), "0");
  EXPECT_EQ(Valor("select count(*) from ITPEDCOM where CODITE = 900011"), "0");
}

TEST_F(Estoque, ReceiptThatPostsNothingLeavesTheGoodsAlone) {
  Mercadoria(900001);
  Item(900011, 900001, "7899990000011");
  Executa("update MERCAD set ULTREC = '2024-01-10', QTDREC = 7 where CODMER = 900001");

  Executa(Entrada(900001, {{"P", "0", "7899990000011", "", "900011", "1"}, {"M", "-2", "0", "", "900011", "1"}}));

  EXPECT_EQ(Linhas("select ULTREC, QTDREC, ULTRECANT, QTDRECANT from MERCAD where CODMER = 900001"),
            (QList<QStringList>{{"2024-01-10", "7", "<null>", "<null>"}}));
  EXPECT_EQ(Valor("select count(*) from MOVEST where CODITE = 900011"), "0");
}

TEST_F(Estoque, ReceiptFailingInOneSizeUndoesEveryOne) {
  Mercadoria(900001);
  Item(900011, 900001, "7899990000011");
  Item(900012, 900001, "7899990000012", "7891234500026", "M");
  // The second size asks for a GTIN another item has.
  const QString erro = Erro(Entrada(900001, {{"P", "2", "7899990000011", "", "900011", "1"},
                                             {"G", "3", "0", "7891234500026"}}));
  EXPECT_TRUE(erro.contains("_EXISTENTE")) << erro.toStdString();
  EXPECT_EQ(Valor("select count(*) from MOVEST m join ITENS i on i.CODITE = m.CODITE where i.CODMER = 900001"), "0");
  EXPECT_EQ(Valor("select count(*) from ITENS where CODMER = 900001"), "2");
  EXPECT_EQ(Valor("select QTDREC from MERCAD where CODMER = 900001"), "<null>");
}

// --- partial zeroing --------------------------------------------------------

TEST_F(Estoque, PartialZeroingPostsType31MovementsForTheChosenRows) {
  Mercadoria(900001);                                       // group 7, brand 3, registered 2020-01-15
  Executa("insert into MERCAD (CODMER, DESCRI, GRUPO, MARCA, TABTAM, REFER, UNID, CODTRI, DATCAD) "
          "values (900002, 'BLUSA', 8, 3, 1, 'R2', 'UN', 'T1', '2023-06-01')");
  Item(900011, 900001, "7899990000011");                    // negative
  Item(900012, 900001, "7899990000012", {}, "M");           // positive, last moved 2021
  Item(900013, 900001, "7899990000013", {}, "G");           // only on consignment
  Item(900021, 900002, "7899990000021");                    // other group, never moved
  Saldo(900011, 1, "-2");
  Saldo(900012, 1, "4");
  Saldo(900013, 1, "0", "2");
  Saldo(900021, 1, "6");
  Saldo(900012, 2, "9");  // other branch: never touched
  Executa("insert into MOVEST (NRSEQ, CODITE, FILIAL, QTDE, TIPMOV, DATA) values (-1, 900012, 2, 0, 1, '2021-03-01')");
  Executa("insert into MOVEST (NRSEQ, CODITE, FILIAL, QTDE, TIPMOV, DATA) values (-2, 900011, 1, 0, 1, '2024-03-01')");

  const QString movs = QStringLiteral(
      "select CODITE, FILIAL, QTDE, DESCRI, iif(DATA = current_date, 'hoje', DATA), DIGITA from MOVEST "
      "where TIPMOV = 31 order by CODITE, QTDE");
  struct Caso {
    QString args;
    QList<QStringList> esperado;
  };
  const QString h = QStringLiteral("hoje");
  const Caso casos[] = {
      // Only negative stock, all groups and brands.
      {"1, 'ZE', 0, 0, 'S', 'N', null, 'N', null", {{"900011", "1", "2", "ZERAMENTO", h, "ZE"}}},
      // Group 7 only: the consignment balance comes back as stock.
      {"1, 'ZE', 7, 0, 'N', 'N', null, 'N', null",
       {{"900011", "1", "2", "ZERAMENTO", h, "ZE"},
        {"900012", "1", "-4", "ZERAMENTO", h, "ZE"},
        {"900013", "1", "2", "SALDO CONSIGNACAO", h, "ZE"}}},
      // Not moved since 2022 (in any branch); never moved counts too.
      {"1, 'ZE', 0, 3, 'N', 'S', '2022-01-01', 'N', null",
       {{"900012", "1", "-4", "ZERAMENTO", h, "ZE"},
        {"900013", "1", "2", "SALDO CONSIGNACAO", h, "ZE"},
        {"900021", "1", "-6", "ZERAMENTO", h, "ZE"}}},
      // Goods registered before 2022.
      {"1, 'ZE', 0, 0, 'N', 'N', null, 'S', '2022-01-01'",
       {{"900011", "1", "2", "ZERAMENTO", h, "ZE"},
        {"900012", "1", "-4", "ZERAMENTO", h, "ZE"},
        {"900013", "1", "2", "SALDO CONSIGNACAO", h, "ZE"}}},
  };
  for (const Caso& c : casos) {
    Executa("savepoint ZERA");
    Executa("execute procedure ZERA_ESTOQUE_PARCIAL2(" + c.args + ")");
    EXPECT_EQ(Linhas(movs), c.esperado) << c.args.toStdString();
    Executa("rollback to savepoint ZERA");
  }

  // The first procedure takes the same filters without the registration date.
  Executa("execute procedure ZERA_ESTOQUE_PARCIAL(1, 'ZE', 8, 0, 'N', 'S', '2022-01-01')");
  EXPECT_EQ(Linhas(movs), (QList<QStringList>{{"900021", "1", "-6", "ZERAMENTO", h, "ZE"}}));
  EXPECT_EQ(Valor("select ESTATU from QTEST where CODITE = 900021 and LOJA = 1"), "0");
}

// --- stock at a past date ---------------------------------------------------

TEST_F(Estoque, StockAtAPastDateTakesBackLaterMovements) {
  Mercadoria(900001);
  Item(900011, 900001, "7899990000011");
  Item(900012, 900001, "7899990000012", {}, "M");
  Saldo(900011, 1, "7");
  Saldo(900012, 2, "0");
  // Sold 2 today: 5 on hand.
  Executa("insert into MOVEST (CODITE, FILIAL, QTDE, TIPMOV, DATA) values (900011, 1, -2, 1, current_date)");
  // Received 1 in branch 2 today: the pair sums to 0 yesterday and is still returned.
  Executa("insert into MOVEST (CODITE, FILIAL, QTDE, TIPMOV, DATA) values (900012, 2, 1, 11, current_date)");
  ASSERT_EQ(Valor("select ESTATU from QTEST where CODITE = 900011 and LOJA = 1"), "5");

  const QString sql = QStringLiteral("select LOJA, CODITE, ESTOQUE from QTEST_RETRO(%1) "
                                     "where CODITE in (900011, 900012)");
  EXPECT_EQ(Linhas(sql.arg("current_date - 1")), (QList<QStringList>{{"1", "900011", "7"}, {"2", "900012", "0"}}));
  EXPECT_EQ(Linhas(sql.arg("current_date")), (QList<QStringList>{{"1", "900011", "5"}, {"2", "900012", "1"}}));

  // Rows come ordered by branch, then item.
  const auto todas = Linhas("select LOJA, CODITE from QTEST_RETRO(current_date - 1)");
  for (int i = 1; i < todas.size(); ++i) {
    const auto a = std::make_pair(todas[i - 1][0].toInt(), todas[i - 1][1].toInt());
    const auto b = std::make_pair(todas[i][0].toInt(), todas[i][1].toInt());
    EXPECT_LT(a, b);
  }
}

}  // namespace
