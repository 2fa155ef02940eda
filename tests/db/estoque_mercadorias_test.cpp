// Stock and goods objects of the database the program is given: the movement
// trigger, reference and barcode numbering, goods removal, cost histories and
// promotions. They run on a copy of the template database.
#include "BancoDb.h"

using namespace bancodb;

using EstoqueMercadorias = BancoTemplate;

// Each Movimenta posts one MOVEST row, and the stock row of that item and branch follows it.
// Branch 2 goes from 0 to 5 and then to 3. Branch 3 has no row yet, so it starts from 0 and falls
// to -1.5.
TEST_F(EstoqueMercadorias, EachMovementChangesTheStockAndRecordsBeforeAndAfter) {
  const int codmer = NovaMercadoria("00001");
  const int item = NovoItem(codmer, "P", 0);
  // A new item has no stock row at any branch until its first movement reaches that branch.
  EXPECT_EQ(Estoque(item, 2), "<none>");

  Movimenta(item, 2, 5, 11);
  Movimenta(item, 2, -2, 22);
  Movimenta(item, 3, -1.5, 29);  // a branch without stock row goes negative
  EXPECT_EQ(Estoque(item, 2), "3");
  EXPECT_EQ(Estoque(item, 3), "-1.5");
  const auto movs = Linhas(QStringLiteral("select FILIAL, QTDE, ESTANT, ESTPOS from MOVEST where CODITE = %1 "
                                          "order by NRSEQ").arg(item));
  // ESTANT and ESTPOS record the branch's stock before and after each movement. The second row
  // reads 5 to 3 because the first movement already raised branch 2 to 5.
  EXPECT_EQ(movs, (QList<QStringList>{{"2", "5", "0", "5"}, {"2", "-2", "5", "3"}, {"3", "-1.5", "0", "-1.5"}}));
  // The three movements get three distinct NRSEQ values.
  EXPECT_EQ(Valor(QStringLiteral("select count(distinct NRSEQ) from MOVEST where CODITE = %1").arg(item)), "3");

  // The stock equals the sum of the movements; a posted movement keeps its quantity.
  EXPECT_EQ(Valor(QStringLiteral("select sum(QTDE) from MOVEST where CODITE = %1 and FILIAL = 2").arg(item)), "3");
  // A posted quantity cannot change, so the update returns an error. Editing the description is
  // accepted and returns an empty error.
  EXPECT_FALSE(Erro(QStringLiteral("update MOVEST set QTDE = 50 where CODITE = %1").arg(item)).isEmpty());
  EXPECT_EQ(Erro(QStringLiteral("update MOVEST set DESCRI = 'CORRIGIDO' where CODITE = %1").arg(item)), "");
}

// Each case pairs the goods' label flag, the movement type and the branch with the pending labels
// expected after 4 pieces come in. Only the S flag with types 11 or 19 at branch 1 queues the 4
// labels. Flag N, type 30 or branch 999 queue none.
TEST_F(EstoqueMercadorias, ReceiptsQueueLabelsForGoodsWithPriceTags) {
  struct Caso {
    const char* usaEti;
    int tipo;
    int filial;
    const char* etiquetas;
  } casos[] = {{"S", 11, 1, "4"}, {"S", 19, 1, "4"}, {"N", 11, 1, "0"}, {"S", 30, 1, "0"}, {"S", 11, 999, "0"}};
  int n = 0;
  for (const Caso& c : casos) {
    // The pre-increment gives each case its own reference, E1 to E5.
    const int item = NovoItem(NovaMercadoria(QStringLiteral("E%1").arg(++n), 1, c.usaEti), "M", 0);
    Movimenta(item, c.filial, 4, c.tipo);
    EXPECT_EQ(Valor(QStringLiteral("select ETIPEN from QTEST where CODITE = %1").arg(item)), c.etiquetas)
        << c.usaEti << " type " << c.tipo << " branch " << c.filial;
  }
  // Selling pieces whose labels are still pending leaves no more labels than pieces.
  const int item = NovoItem(NovaMercadoria("E9", 1, "S"), "G", 0);
  Movimenta(item, 1, 4, 11);
  // Four pieces come in with 4 pending labels, then three are sold. The pending count drops to 4 -
  // 3 = 1.
  Movimenta(item, 1, -3, 20);
  EXPECT_EQ(Valor(QStringLiteral("select ETIPEN from QTEST where CODITE = %1 and LOJA = 1").arg(item)), "1");
}

// Brand 7 starts at ULTREF 0 and brand 8 at 41. The hand-typed reference 00002 in brand 7 makes
// the numbering give 1, skip 2 and give 3. Brand 8 simply continues to 42. ULTREF ends at 3, the
// last number handed out.
TEST_F(EstoqueMercadorias, NewReferenceIsNumberedPerBrandAndSkipsUsedOnes) {
  Executa("insert into MARCAS (CODIGO, DESCRI, REFSEQ, ULTREF) values (7, 'MARCA SETE', 'S', 0)");
  Executa("insert into MARCAS (CODIGO, DESCRI, REFSEQ, ULTREF) values (8, 'MARCA OITO', 'S', 41)");
  NovaMercadoria("00002", 7);  // typed by hand: the numbering must not give it again
  EXPECT_EQ(Valor("select NOVREFER from NOVA_REFER(7)"), "1");
  EXPECT_EQ(Valor("select NOVREFER from NOVA_REFER(7)"), "3");
  EXPECT_EQ(Valor("select NOVREFER from NOVA_REFER(8)"), "42");
  EXPECT_EQ(Valor("select ULTREF from MARCAS where CODIGO = 7"), "3");
}

TEST_F(EstoqueMercadorias, NewBarcodeIsNeverOneInUse) {
  const int codmer = NovaMercadoria("00003");
  // gen_id with step 0 reads the generator without advancing it. So proximo is the value the
  // generator would give next, and the two items below take it and the one after by hand.
  const qint64 proximo = Valor("select gen_id(GEN_CODBAR_ID, 0) + 1 from rdb$database").toLongLong();
  NovoItem(codmer, "P", proximo);
  NovoItem(codmer, "M", proximo + 1);
  // NOVO_CODBAR must pass over both hand-typed barcodes and any value up to 1.
  const qint64 novo = Valor("select NOVCODBAR from NOVO_CODBAR").toLongLong();
  EXPECT_GT(novo, proximo + 1);
  EXPECT_GT(novo, 1);
  const int item = NovoItem(codmer, "G", novo);
  EXPECT_EQ(Linhas(QStringLiteral("select CODMER, COMPLE, TAM, CODBAR from ITENS where CODITE = %1").arg(item)),
            (QList<QStringList>{{QString::number(codmer), "AZUL", "G", QString::number(novo)}}));
  // The same barcode twice is refused with the database's own message.
  EXPECT_TRUE(Erro(QStringLiteral("insert into ITENS (CODMER, TAM, CODBAR) values (%1, 'GG', %2)").arg(codmer).arg(novo))
                  .contains(QStringLiteral("Código de Barras Já Existente!")));
}

// ELIMINA_MERCAD removes the goods together with everything hanging on its items. The item of the
// other goods keeps its stock.
TEST_F(EstoqueMercadorias, RemovingGoodsRemovesItemsMovementsAndStock) {
  const int codmer = NovaMercadoria("00004");
  const int outra = NovaMercadoria("00005");
  const int i1 = NovoItem(codmer, "P", 0), i2 = NovoItem(codmer, "M", 0), i3 = NovoItem(outra, "P", 0);
  for (int i : {i1, i2, i3}) Movimenta(i, 1, 2, 11);
  // These rows give the removal a minimum/maximum row and a cost-history row to delete as well.
  Executa(QStringLiteral("insert into ESTMIN (CODITE, LOJA, ESTMIN, ESTMAX) values (%1, 1, 1, 5)").arg(i1));
  Executa(QStringLiteral("execute procedure ATUALIZA_PRECUS(%1, '12.50', 'TESTE', current_date)").arg(codmer));

  Executa(QStringLiteral("execute procedure ELIMINA_MERCAD(%1)").arg(codmer));
  // itens is the "(i1, i2)" list spliced into each IN clause below.
  const QString itens = QStringLiteral("(%1, %2)").arg(i1).arg(i2);
  for (const QString& t : {QStringLiteral("select count(*) from ITENS where CODITE in %1"),
                           QStringLiteral("select count(*) from MOVEST where CODITE in %1"),
                           QStringLiteral("select count(*) from QTEST where CODITE in %1"),
                           QStringLiteral("select count(*) from ESTMIN where CODITE in %1")})
    EXPECT_EQ(Valor(t.arg(itens)), "0") << t.toStdString();
  EXPECT_EQ(Valor(QStringLiteral("select count(*) from MERCAD where CODMER = %1").arg(codmer)), "0");
  EXPECT_EQ(Valor(QStringLiteral("select count(*) from HISPRECUS where CODMER = %1").arg(codmer)), "0");
  EXPECT_EQ(Estoque(i3, 1), "2") << "other goods stay";
}

// Only goods V1 is expected to go. It is in brand 9, last received before the cutoff date given to
// the procedure, and holds no stock. Each other case breaks one of those conditions.
TEST_F(EstoqueMercadorias, MassDeletionTakesOnlyOldGoodsWithoutStock) {
  Executa("insert into MARCAS (CODIGO, DESCRI) values (9, 'MARCA NOVE')");
  struct Caso {
    const char* refer;
    int marca;
    const char* ultrec;
    double estoque;
    bool eliminada;
  } casos[] = {{"V1", 9, "'1-10-2020'", 0, true},     // old, no stock
               {"V2", 9, "'1-10-2020'", 3, false},    // has stock
               {"V3", 9, "'6-1-2024'", 0, false},     // received after the date
               {"V4", 1, "'1-10-2020'", 0, false},    // other brand
               {"V5", 9, "null", 0, false}};          // never received
  QList<int> codigos;
  for (const Caso& c : casos) {
    const int codmer = NovaMercadoria(QString::fromLatin1(c.refer), c.marca);
    const int item = NovoItem(codmer, "U", 0);
    // Every item first gets 2 pieces. A type-22 movement of estoque - 2 then brings it to the
    // case's stock: V2 gets +1 to reach 3, and the others get -2 to reach 0.
    Movimenta(item, 1, 2, 11);
    if (c.estoque != 2) Movimenta(item, 1, c.estoque - 2, 22);
    // ULTREC is spliced in as SQL text, so V5's "null" stores a real null rather than a string.
    Executa(QStringLiteral("update MERCAD set ULTREC = %1 where CODMER = %2").arg(c.ultrec).arg(codmer));
    codigos << codmer;
  }
  Executa("execute procedure exclusao_geral_mercadorias('12-31-2023','9.00');");
  for (int i = 0; i < codigos.size(); ++i)
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from MERCAD where CODMER = %1").arg(codigos[i])),
              casos[i].eliminada ? "0" : "1")
        << casos[i].refer;
  // The items of the removed goods go with it.
  EXPECT_EQ(Valor(QStringLiteral("select count(*) from ITENS where CODMER = %1").arg(codigos[0])), "0");
}

// Pieces on hand are counted across branches: 6 + 4 = 10, at an average of 10. An entry of 10
// pieces at 20 gives (10·10 + 10·20) / 20 = 15. HISCUSMED stores that step: entry 20 × 10,
// previous 10 × 10, new 15 × 20.
TEST_F(EstoqueMercadorias, AverageCostWeighsTheEntryWithThePiecesOnHand) {
  const int codmer = NovaMercadoria("00006", 1, "N", 10, 30);
  const int item = NovoItem(codmer, "P", 0);
  Movimenta(item, 1, 6, 11);
  Movimenta(item, 2, 4, 11);
  Executa(QStringLiteral("update MERCAD set CUSMED = 10 where CODMER = %1").arg(codmer));
  Executa(QStringLiteral("execute procedure atualiza_cusmed(%1,'20.00','10.00','TESTE','3-15-2024')").arg(codmer));
  EXPECT_EQ(Valor(QStringLiteral("select CUSMED from MERCAD where CODMER = %1").arg(codmer)), "15");
  EXPECT_EQ(Linhas(QStringLiteral("select DATENT, DIGITA, PRECUSENT, QTDENT, CUSMEDANT, QTDANT, NOVCUSMED, NOVQTD "
                                  "from HISCUSMED where CODMER = %1").arg(codmer)),
            (QList<QStringList>{{"2024-03-15", "TESTE", "20", "10", "10", "10", "15", "20"}}));
  // Without pieces on hand the entry's cost is the average.
  const int nova = NovaMercadoria("00007", 1, "N", 0, 30);
  // Goods with no items have nothing on hand, so the entry's cost 8.40 becomes the average
  // whatever the quantity.
  Executa(QStringLiteral("execute procedure atualiza_cusmed(%1,'8.40','3.00','TESTE','3-15-2024')").arg(nova));
  EXPECT_EQ(Valor(QStringLiteral("select CUSMED from MERCAD where CODMER = %1").arg(nova)), "8.4");
}

TEST_F(EstoqueMercadorias, CostHistoryKeepsEveryChangeInOrder) {
  const int codmer = NovaMercadoria("00008");
  // Dates are passed month first, so '1-5-2024' is stored as 2024-01-05. NRSEQ keeps the rows in
  // call order.
  Executa(QStringLiteral("execute procedure atualiza_precus(%1,'11.00','ANA','1-5-2024')").arg(codmer));
  Executa(QStringLiteral("execute procedure atualiza_precus(%1,'12.30','BETO','2-5-2024')").arg(codmer));
  EXPECT_EQ(Linhas(QStringLiteral("select DATA, DIGITA, PRECUS from HISPRECUS where CODMER = %1 order by NRSEQ")
                       .arg(codmer)),
            (QList<QStringList>{{"2024-01-05", "ANA", "11"}, {"2024-02-05", "BETO", "12.3"}}));
}

TEST_F(EstoqueMercadorias, ConsignmentBalancesComeFromPendingConsignments) {
  const int item = NovoItem(NovaMercadoria("00009"), "P", 0);
  Movimenta(item, 1, 5, 11);
  // ESTCONSIG is preset to 9 to show that the procedure replaces it rather than adding to it.
  Executa(QStringLiteral("update QTEST set ESTCONSIG = 9 where CODITE = %1").arg(item));
  for (const char* linha : {"1, 2, 1", "1, 1, 1", "2, 1, 1", "3, 4, 1", "1, 1, 2"})  // situation, quantity, branch
    Executa(QStringLiteral("insert into CONSIG (TIPO, CODCLI, CODITE, SITUAC, QTDE, FILRET) values ('C', 1, %1, %2)")
                .arg(item)
                .arg(QString::fromLatin1(linha)));
  // Only situation-1 rows count, per return branch: branch 1 gets 2 + 1 = 3 and branch 2 gets 1.
  // Branch 2 had no stock row, so one is created with stock 0.
  Executa("execute procedure atualiza_saldos_consig");
  EXPECT_EQ(Linhas(QStringLiteral("select LOJA, ESTATU, ESTCONSIG from QTEST where CODITE = %1 order by LOJA").arg(item)),
            (QList<QStringList>{{"1", "5", "3"}, {"2", "0", "1"}}));
}

TEST_F(EstoqueMercadorias, PromotionsSetPromotionalPricesOfTheGoodsTheyReach) {
  Executa("insert into GREST (CODIGO, DESCRI) values (5, 'CALCAS')");
  const int naGrupo = NovaMercadoria("P1", 1, "N", 10, 100);
  const int travada = NovaMercadoria("P2", 1, "N", 10, 100);
  const int semPromocao = NovaMercadoria("P3", 1, "N", 10, 100);
  Executa(QStringLiteral("update MERCAD set GRUPO = 5 where CODMER in (%1, %2)").arg(naGrupo).arg(travada));
  Executa(QStringLiteral("update MERCAD set PREPRO_MANUAL = 'S', PREPRO = 77 where CODMER = %1").arg(travada));
  Executa(QStringLiteral("update MERCAD set PREPRO = 50, PERDESPRO = 50 where CODMER = %1").arg(semPromocao));
  Executa("insert into PROMOCOES (CODIGO, DESCRICAO, PERC_DESC, PERC_DESC2, GRUPO, DATINI, DATFIM) "
          "values (1, 'LIQUIDA', 20, 10, 5, current_date - 1, current_date + 1)");
  Executa("insert into PROMOCOES (CODIGO, DESCRICAO, PERC_DESC, PERC_DESC2, DATINI, DATFIM) "
          "values (2, 'VENCIDA', 50, 50, current_date - 10, current_date - 1)");
  // Promotion 1 runs from yesterday to tomorrow on group 5. Promotion 2 ended yesterday.
  Executa("execute procedure atualiza_promocoes;");
  const QString sql = QStringLiteral("select PREPRO, PREPRO2, PERDESPRO from MERCAD where CODMER = %1");
  // On price 100, discounts of 20 and 10 give 80 and 90.
  EXPECT_EQ(Linhas(sql.arg(naGrupo)), (QList<QStringList>{{"80", "90", "20"}}));
  // A manual promotional price stays at 77 even though its group is on promotion.
  EXPECT_EQ(Linhas(sql.arg(travada)).first().first(), "77");
  // No running promotion reaches this goods, so its earlier promotional price and percentage drop
  // to 0.
  EXPECT_EQ(Linhas(sql.arg(semPromocao)), (QList<QStringList>{{"0", "0", "0"}}));
}

TEST_F(EstoqueMercadorias, PurchaseOrderPendingFollowsItsReceipts) {
  Executa("insert into GRPEDCOM (NRPED, GRADE, QTDPED) values (10, 1, 12)");
  Executa("insert into ITPEDCOM (NRPED, GRADE, FILDES, CODITE, QTDPED, QTDRECT, QTDCANT) values (10, 1, 1, 501, 8, 0, 1)");
  Executa("insert into ITPEDCOM (NRPED, GRADE, FILDES, CODITE, QTDPED, QTDRECT, QTDCANT) values (10, 1, 2, 501, 4, 0, 0)");
  Executa("insert into REPEDCOM (NRPED, GRADE, FILDES, CODITE, SEQREC, QTDREC) values (10, 1, 1, 501, 1, 3)");
  Executa("insert into REPEDCOM (NRPED, GRADE, FILDES, CODITE, SEQREC, QTDREC) values (10, 1, 1, 501, 2, 2)");
  Executa("insert into REPEDCOM (NRPED, GRADE, FILDES, CODITE, SEQREC, QTDREC) values (10, 1, 2, 501, 1, 6)");
  // Branch 1 ordered 8, cancelled 1 and received 3 + 2 = 5, leaving 8 - 5 - 1 = 2 pending. Branch
  // 2 ordered 4 but received 6, and its pending stops at 0 rather than going negative.
  Executa("execute procedure ATUALIZA_GRPEDCOM_PENDEN(10, 1)");
  EXPECT_EQ(Linhas("select FILDES, QTDRECT, QTDPEN from ITPEDCOM order by FILDES"),
            (QList<QStringList>{{"1", "5", "2"}, {"2", "6", "0"}}));
  // The grid row sums its branches: 5 + 6 = 11 received and 2 + 0 = 2 pending.
  EXPECT_EQ(Linhas("select QTDRECT, QTDPEN from GRPEDCOM"), (QList<QStringList>{{"11", "2"}}));
}

TEST_F(EstoqueMercadorias, ViewsOfItemsAndStockCarryTheGoodsColumns) {
  Executa("insert into GREST (CODIGO, DESCRI, TIPETI) values (6, 'BLUSAS', 4)");
  const int codmer = NovaMercadoria("00010");
  Executa(QStringLiteral("update MERCAD set GRUPO = 6 where CODMER = %1").arg(codmer));
  const int item = NovoItem(codmer, "P", 123456);
  Movimenta(item, 1, 3, 11);
  // QTEST_CODMER adds the goods and group columns to the stock row; TIPETI 4 comes from group 6.
  EXPECT_EQ(Linhas(QStringLiteral("select LOJA, ESTATU, CODMER, TAM, CODBAR, REFER, GRUPO, TIPETI, PREVEN "
                                  "from QTEST_CODMER where CODITE = %1").arg(item)),
            (QList<QStringList>{{"1", "3", QString::number(codmer), "P", "123456", "00010", "6", "4", "25"}}));
  EXPECT_EQ(Valor(QStringLiteral("select REFER from ITENS_MERCAD where CODBAR = 123456")), "00010");
  EXPECT_EQ(Linhas("select TAMANHO, SEQ from TAMANHOS where CODIGO = 1"), (QList<QStringList>{{"UN", "1"}}));
}

TEST_F(EstoqueMercadorias, BatchEntryAdjustmentAndZeroingPostMovements) {
  const int codmer = NovaMercadoria("00011");
  const int a = NovoItem(codmer, "P", 300001), b = NovoItem(codmer, "M", 300002);
  // Batch entry: a packed list of two lines and a blank one.
  const QString cbs = QStringLiteral("300001       300002                    ");
  const QString qts = QStringLiteral("2.00           1.50           0.00           ");
  Executa(QStringLiteral("execute procedure entrada_lote_estoque('4',19,'BALANCO',3,'%1','%2','3-1-2024','ANA')").arg(cbs, qts));
  EXPECT_EQ(Linhas(QStringLiteral("select CODITE, QTDE, TIPMOV, DESCRI, DATA, DIGITA from MOVEST where FILIAL = 4 "
                                  "order by NRSEQ")),
            (QList<QStringList>{{QString::number(a), "2", "19", "BALANCO", "2024-03-01", "ANA"},
                                {QString::number(b), "1.5", "19", "BALANCO", "2024-03-01", "ANA"}}));
  // The error names the barcode that could not be found.
  EXPECT_TRUE(Erro("execute procedure entrada_lote_estoque('4',19,'',1,'999999       ','1.00           ',"
                   "'3-1-2024','ANA')")
                  .contains(QStringLiteral("999999")))
      << "an unknown barcode stops the posting";

  // Adjustment: the stock becomes the counted quantity through a movement.
  Executa(QStringLiteral("execute procedure ajuste_estoque(%1,'5.00','4','3-2-2024','ANA')").arg(a));
  Executa(QStringLiteral("execute procedure ajuste_estoque(%1,'0.50','4','3-2-2024','ANA')").arg(b));
  EXPECT_EQ(Estoque(a, 4), "5");
  EXPECT_EQ(Estoque(b, 4), "0.5");
  // The movements of b add up to its new stock: 1.5 - 1 = 0.5.
  EXPECT_EQ(Valor(QStringLiteral("select sum(QTDE) from MOVEST where CODITE = %1 and FILIAL = 4").arg(b)), "0.5");

  // Snapshot, then zeroing down to what is out on consignment.
  Executa(QStringLiteral("update QTEST set ESTCONSIG = 1 where CODITE = %1 and LOJA = 4").arg(a));
  // The snapshot copies branch 4's two stock rows under a single time.
  Executa("execute procedure gera_espelho_estoque('4')");
  EXPECT_EQ(Valor("select count(distinct HORA) || '/' || count(*) from QTESTESP where LOJA = 4"), "1/2");
  // Zeroing leaves a at its 1 piece out on consignment and b at 0.
  Executa("execute procedure zera_estoque('4','ANA')");
  EXPECT_EQ(Estoque(a, 4), "1");
  EXPECT_EQ(Estoque(b, 4), "0");
  // The snapshot taken before zeroing still holds 5 + 0.5.
  EXPECT_EQ(Valor("select sum(ESTATU) from QTESTESP where LOJA = 4"), "5.5") << "the snapshot keeps the old stock";
}

TEST_F(EstoqueMercadorias, CashBalancesAreStoredOncePerDayAndRegister) {
  Executa("execute procedure grava_saldoscxa('3-1-2024', 2, 1, '100.00', '250.00', '100.00')");
  // A second call for the same day, branch and register overwrites the first row instead of adding
  // another.
  Executa("execute procedure grava_saldoscxa('3-1-2024', 2, 1, '100.00', '310.50', '80.00')");
  EXPECT_EQ(Linhas("select SALINI, SALFIM, TROCO_FINAL from SALDOSCXA where FILIAL = 2"),
            (QList<QStringList>{{"100", "310.5", "80"}}));
}

TEST_F(EstoqueMercadorias, InventoryBookScalesTheBranchStockToTheValueAtCost) {
  const int cara = NovaMercadoria("00008", 1, "N", 10, 30);
  const int semCusto = NovaMercadoria("00009", 1, "N", 0, 30);
  const int i1 = NovoItem(cara, "P", 0), i2 = NovoItem(cara, "M", 0), i3 = NovoItem(semCusto, "P", 0);
  const int negativo = NovoItem(cara, "G", 0);
  // Branch 4 holds 10 and 30 of the goods costing 10, which is 400 at cost. It also holds 5 pieces
  // of goods with no cost and -2 of a negative item.
  Movimenta(i1, 4, 10, 11);
  Movimenta(i2, 4, 30, 11);
  Movimenta(i3, 4, 5, 11);
  Movimenta(negativo, 4, -2, 29);
  Movimenta(i1, 5, 8, 11);  // another branch keeps its figure
  Executa(QStringLiteral("update QTEST set ESTINV2 = 7 where LOJA = 5"));

  // Stock at cost 400; half of it asked for, the branch and value as the book passes them.
  EXPECT_EQ(Valor("select VALTOT from INVENTARIO2('4.00', '200.00')"), "200");
  // Asking 200 of 400 halves each piece count: 10 becomes 5 and 30 becomes 15. The item without
  // cost and the negative one get 0.
  EXPECT_EQ(Linhas(QStringLiteral("select CODITE, ESTINV2 from QTEST where LOJA = 4 order by CODITE")),
            (QList<QStringList>{{QString::number(i1), "5"}, {QString::number(i2), "15"}, {QString::number(i3), "0"},
                                {QString::number(negativo), "0"}}));
  // Branch 5 is outside the call, so its preset 7 is unchanged.
  EXPECT_EQ(Valor("select ESTINV2 from QTEST where LOJA = 5"), "7");
  // A value of zero leaves the branch's book empty.
  EXPECT_EQ(Valor("select VALTOT from INVENTARIO2('4.00', '0.00')"), "0");
  // After a zero value, every branch 4 row holds 0.
  EXPECT_EQ(Valor("select count(*) from QTEST where LOJA = 4 and ESTINV2 <> 0"), "0");
}
