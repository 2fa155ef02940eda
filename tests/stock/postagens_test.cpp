// The stock toolkit on a small shop: typed values, the packed list, finding
// items, and every posting's rows, stock before and after, refusals, and
// all-or-nothing when the database fails in the middle.
#include "ScriptedDialogs.h"
#include "estoque_fixture.h"
#include "shared/UnitBibHelpers.h"
#include "stock/PostagensEstoque.h"

namespace {

TEST(ValoresDigitados, BranchOfAManualPostingIsAWholeNumberBelowTheTransitBranch) {
  struct Caso {
    const char* texto;
    int filial;  // 0: refused
    const char* mensagem;
  };
  // Spaces around the number are trimmed, 998 is the highest branch accepted, 999 has a message of
  // its own, and anything else outside 1 to 998 is invalid, including an empty text and a text
  // with SQL in it.
  const Caso casos[] = {{"1", 1, ""},   {" 12 ", 12, ""}, {"998", 998, ""},
                        {"999", 0, "Filial 999 é reservada para o sistema"},
                        {"0", 0, "Filial Inválida!"}, {"1000", 0, "Filial Inválida!"}, {"", 0, "Filial Inválida!"},
                        {"1 or 1=1", 0, "Filial Inválida!"}, {"-3", 0, "Filial Inválida!"}};
  for (const Caso& c : casos) {
    const auto f = FilialManual(c.texto);
    EXPECT_EQ(f.value_or(0), c.filial) << c.texto;
    // Only a refused text has a message to check.
    if (!f) {
      EXPECT_EQ(MensagemFilialRecusada(c.texto), QString::fromUtf8(c.mensagem)) << c.texto;
    }
  }
}

TEST(ValoresDigitados, QuantitiesKeepThreeDecimals) {
  const struct {
    double qtde;
    const char* texto;
    qint64 bruto;  // the value bound, in ten-thousandths
  } casos[] = {{2.5, "2.500", 25000},     {1.125, "1.125", 11250},     {-1.0005, "-1.001", -10010},
               {150, "150.000", 1500000}, {-0.0001, "0.000", 0}};
  // Quantities round to thousandths first: -1.0005 becomes -1.001, which is bound as -10010
  // ten-thousandths, and -0.0001 rounds to zero with no minus sign.
  for (const auto& c : casos) {
    EXPECT_EQ(QuantidadeTexto(c.qtde), QLatin1String(c.texto)) << c.qtde;
    EXPECT_EQ(QuantidadeMilesimos(c.qtde).Raw(), c.bruto) << c.qtde;
  }
}

TEST(ValoresDigitados, QuantityAboveAHundredAsksFirst) {
  ScriptedDialogs d;
  // A hundred itself passes without a box, since no answer is scripted for it.
  EXPECT_TRUE(ConfirmaQuantidade(100));
  d.Answer(QStringLiteral("Quantidade acima de 100!\n\nConfirma esta quantidade?"), IDNO);
  // 100,5 is above a hundred, so it is asked, and the No refuses it.
  EXPECT_FALSE(ConfirmaQuantidade(StrToCurr("100,5")));
  d.Answer(IDYES);
  EXPECT_TRUE(ConfirmaQuantidade(150));
  EXPECT_EQ(d.Boxes().at(0).flags & 0xFFFF, 292);
}

TEST(ListaCompactada, FixedWidthFieldsPerLine) {
  // Each barcode takes a 13-character field and each quantity a 15-character field with three
  // decimals, both padded with spaces and joined line after line.
  const auto dois = ListaItensCompactada({{"12345", "2"}, {"678", "1,5"}});
  EXPECT_EQ(dois.Quantidade, 2);
  // The field is "12345" plus eight spaces, then "678" plus ten.
  EXPECT_EQ(dois.CodigosBarras, "12345        678          ");
  // The comma of 1,5 becomes a dot in the packed list.
  EXPECT_EQ(dois.Quantidades, "2.000          1.500          ");

  struct Caso {
    QString codbar, qtde, campoCb, campoQt;
  };
  // In a typed quantity the dot is taken as a thousands separator, so 1.000 packs as a thousand.
  const Caso casos[] = {
      {"", "", "             ", "0.000          "},                     // the empty row of an empty grid
      {"7", "1,257", "7            ", "1.257          "},               // three decimals travel
      {"1234567890123", "10", "1234567890123", "10.000         "},      // 13 digits fill the field
      {"55", "1.000", "55           ", "1000.000       "},              // typed thousands dot
  };
  for (const Caso& c : casos) {
    const auto l = ListaItensCompactada({{c.codbar, c.qtde}});
    EXPECT_EQ(l.CodigosBarras, c.campoCb) << c.codbar.toStdString();
    EXPECT_EQ(l.Quantidades, c.campoQt) << c.qtde.toStdString();
  }

  QList<TLinhaLista> cinquenta;
  for (int i = 0; i < 50; ++i) cinquenta.append(TLinhaLista{"1001", "1"});
  const auto l = ListaItensCompactada(cinquenta);
  EXPECT_EQ(l.Quantidade, 50);
  // Fifty lines give 50 × 13 = 650 and 50 × 15 = 750 characters.
  EXPECT_EQ(l.CodigosBarras.size(), 650);
  EXPECT_EQ(l.Quantidades.size(), 750);
  // The fiftieth field starts at 13 × 49.
  EXPECT_EQ(l.CodigosBarras.mid(13 * 49, 13), "1001         ") << "the same item on two lines stays two fields";
}

class Postagens : public EstoqueTeste {
protected:
  // Builds a movement for the shop's goods with a fixed history, date, user and unit value; the
  // quote in the history must reach the row intact.
  TMovimentoManual Movimento(int codite, double qtde, int tipo, int filial = 1) {
    TMovimentoManual m;
    m.Filial = filial;
    m.CodMer = codmer;
    m.CodIte = codite;
    m.Qtde = Currency::FromDouble(qtde);
    m.TipMov = tipo;
    m.Histor = "HIST D'AGUA";
    m.Data = "05/03/24";
    m.Usuario = "BIA";
    m.ValUni = 10;
    return m;
  }
  // The station posts through its own query and transaction on the test database.
  Estacao a{db};
};

TEST_F(Postagens, FindsGoodsByBarcodeGtinOrBrandAndReference) {
  // Leading zeros are normalised before the search, and the item found carries its colour, size
  // and cost.
  auto porCodigo = ProcuraCodigoBarras(a.sql.get(), NormalizaCodigoBarras("0001002"));
  ASSERT_TRUE(porCodigo);
  EXPECT_EQ(porCodigo->CodMer, codmer);
  EXPECT_EQ(porCodigo->Comple, "AZUL");
  EXPECT_EQ(porCodigo->Tam.trimmed(), "M");
  EXPECT_EQ(porCodigo->PreCus, 10);

  auto porGtin = ProcuraCodigoBarras(a.sql.get(), NormalizaCodigoBarras("7891234567895"));
  ASSERT_TRUE(porGtin);
  EXPECT_EQ(porGtin->Comple, "VERDE");
  // An unknown code finds nothing rather than failing.
  EXPECT_FALSE(ProcuraCodigoBarras(a.sql.get(), "555"));

  EXPECT_EQ(ProcuraMarcaReferencia(a.sql.get(), "1", "B100").value_or(TMercadoriaEncontrada{}).CodMer, codmer);
  EXPECT_FALSE(ProcuraMarcaReferencia(a.sql.get(), "2", "B100"));
  // A brand that is not a number, or a reference holding quotes, finds nothing instead of widening
  // the search.
  EXPECT_FALSE(ProcuraMarcaReferencia(a.sql.get(), "1 or 1=1", "B100")) << "a brand code is a number or nothing";
  EXPECT_FALSE(ProcuraMarcaReferencia(a.sql.get(), "1", "B100' or ''='"));

  const auto itens = CarregaItens(a.sql.get(), codmer, 1);
  EXPECT_EQ(Complementos(itens), (QStringList{"AZUL", "VERDE"}));
  // Trailing spaces on the complement and spaces around the size are ignored, but case is not, so
  // the lower-case p misses.
  const TItemMercadoria* p = ItemDoComplementoTamanho(itens, "AZUL  ", " p");
  EXPECT_EQ(p, nullptr) << "sizes are compared as typed (upper case comes from the edit)";
  p = ItemDoComplementoTamanho(itens, "AZUL  ", " P ");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->CodIte, itemP);
  EXPECT_EQ(p->EstAtu, Currency(5));
  EXPECT_EQ(ItemDoComplementoTamanho(itens, "VERDE", "M"), nullptr);
}

TEST_F(Postagens, EntryPostsOneRowAndAReceiptRaisesTheLastReceiptQuantity) {
  // The first entry raises itemP from 5 to 7.125 and its row records both values; the branch 2
  // entry starts from 0, since itemM has no stock there.
  PostaEntrada(a.sql.get(), Movimento(itemP, 2.125, 11));
  PostaEntrada(a.sql.get(), Movimento(itemM, 1, 19, 2));
  EXPECT_EQ(Linhas(QStringLiteral("select FILIAL, CODITE, QTDE, TIPMOV, DESCRI, DATA, DIGITA, CODFOR, VALUNI, ESTANT, ESTPOS "
                                  "from MOVEST where DIGITA = 'BIA' order by NRSEQ")),
            (QList<QStringList>{
                {"1", QString::number(itemP), "2.125", "11", "HIST D'AGUA", "2024-03-05", "BIA", "0", "10", "5", "7.125"},
                {"2", QString::number(itemM), "1", "19", "HIST D'AGUA", "2024-03-05", "BIA", "0", "10", "0", "1"}}));
  // Only the type 11 entry counts as a receipt.
  EXPECT_EQ(Valor(QStringLiteral("select QTDREC from MERCAD where CODMER = %1").arg(codmer)), "2.125")
      << "NULL counts as 0; type 19 leaves it";
}

TEST_F(Postagens, ExitIsStoredNegativeAndAReceiptReversalLowersTheLastReceipt) {
  EXPECT_EQ(PostaSaida(a.sql.get(), Movimento(itemP, 2, 26), "N", nullptr), TResultadoSaida::Postada);
  // The exit row stores -2, with 5 before and 3 after, and no unit value even though the movement
  // carries 10.
  EXPECT_EQ(Linhas(QStringLiteral("select QTDE, TIPMOV, ESTANT, ESTPOS, VALUNI from MOVEST where DIGITA = 'BIA'")),
            (QList<QStringList>{{"-2", "26", "5", "3", "<null>"}}));
  EXPECT_EQ(Valor(QStringLiteral("select QTDREC from MERCAD where CODMER = %1").arg(codmer)), "-2");
}

// What each letter does with 3 available and an exit of 4 (and of 3).
TEST_F(Postagens, NegativeStockLetters) {
  struct Caso {
    const char* letra;
    double qtde;
    int resposta;  // of the question or supervisor: -1 must not be asked
    TResultadoSaida resultado;
    const char* estoqueDepois;  // on hand (2 of them consigned)
  };
  // With 3 available, N posts 3 and refuses 4; A and U ask and post only on yes; S posts 40
  // without asking and goes to -35; X posts without asking.
  const Caso casos[] = {
      {"N", 3, -1, TResultadoSaida::Postada, "2"},   {"N", 4, -1, TResultadoSaida::Recusada, "5"},
      {"A", 4, 0, TResultadoSaida::Desistiu, "5"},   {"A", 4, 1, TResultadoSaida::Postada, "1"},
      {"U", 4, 0, TResultadoSaida::Desistiu, "5"},   {"U", 4, 1, TResultadoSaida::Postada, "1"},
      {"S", 40, -1, TResultadoSaida::Postada, "-35"}, {"X", 4, -1, TResultadoSaida::Postada, "1"},
  };
  // Two consigned pieces leave 3 of the 5 available.
  Sql(QStringLiteral("update QTEST set ESTCONSIG = 2 where CODITE = %1 and LOJA = 1").arg(itemP));
  Confirma();  // 5 on hand, 2 on consignment: 3 available
  for (const Caso& c : casos) {
    Confirma();
    // Each case resets the stock to 5, so the cases do not depend on one another.
    Sql(QStringLiteral("update QTEST set ESTATU = 5 where CODITE = %1 and LOJA = 1").arg(itemP));
    Confirma();
    int perguntas = 0;
    double disponivelVisto = -1;
    const auto r = PostaSaida(a.sql.get(), Movimento(itemP, c.qtde, 29), c.letra, [&](double disponivel) {
      ++perguntas;
      disponivelVisto = disponivel;
      return c.resposta == 1;
    });
    EXPECT_EQ(r, c.resultado) << c.letra << " " << c.qtde;
    EXPECT_EQ(perguntas, c.resposta < 0 ? 0 : 1) << c.letra;
    if (perguntas) {
      // The callback is told the 3 available, not the 5 on hand.
      EXPECT_EQ(disponivelVisto, 3) << c.letra;
    }
    // Exits count from 5, so 4 leaves 1 and 3 leaves 2, while a refusal or a give-up leaves 5.
    EXPECT_EQ(Estoque(itemP), c.estoqueDepois) << c.letra << " " << c.qtde;
  }
  // No stock row at the branch counts as nothing available.
  EXPECT_EQ(PostaSaida(a.sql.get(), Movimento(itemM, 1, 29, 2), "N", nullptr), TResultadoSaida::Recusada);
  // The refusal creates no stock row.
  EXPECT_EQ(Estoque(itemM, 2), "<none>");
}

// Two stations take the last 3 pieces at once: the first holds the stock row
// until it commits, so the second cannot pass the check on the stale stock;
// once the first is committed the second is refused by the policy.
TEST_F(Postagens, TwoStationsCannotBothTakeTheLastPieces) {
  Estacao b{db};
  Sql(QStringLiteral("update QTEST set ESTATU = 3 where CODITE = %1 and LOJA = 1").arg(itemP));
  Confirma();

  // Station A checks and inserts, but has not committed yet.
  a.tr->StartTransaction();
  // A's check sees 3, and its insert then lowers that row.
  EXPECT_EQ(EstoqueDisponivel(a.sql.get(), itemP, 1, true), 3);
  a.sql->SQL()->Clear();
  a.sql->SQL()->Add(QStringLiteral("insert into MOVEST (FILIAL, CODITE, QTDE, TIPMOV) values (1, %1, -3, 29)").arg(itemP));
  a.sql->ExecQuery();
  a.sql->Close();

  // Station B posts the same three pieces meanwhile: its check cannot read
  // the row A holds, and nothing of B stays.
  EXPECT_THROW(PostaSaida(b.sql.get(), Movimento(itemP, 3, 29), "N", nullptr), EIBError);
  // B's posting fails while A holds the row, and its transaction is rolled back.
  EXPECT_FALSE(b.tr->InTransaction());
  a.tr->Commit();
  // A's insert of -3 takes the stock to 0.
  EXPECT_EQ(Estoque(itemP), "0");

  // Trying again, B sees A's exit and is refused.
  EXPECT_EQ(PostaSaida(b.sql.get(), Movimento(itemP, 3, 29), "N", nullptr), TResultadoSaida::Recusada);
  // Only one exit row remains, A's.
  EXPECT_EQ(Estoque(itemP), "0");
  EXPECT_EQ(Valor(QStringLiteral("select count(*) from MOVEST where CODITE = %1 and TIPMOV = 29").arg(itemP)), "1");
}

TEST_F(Postagens, AdjustmentCountsAgainstTheStockAtPostingTime) {
  // Shown 5; another station sells 2 before the count of 4 is confirmed.
  Sql(QStringLiteral("insert into MOVEST (CODITE, FILIAL, QTDE, TIPMOV) values (%1, 1, -2, 20)").arg(itemP));
  // The type 20 exit leaves 3 on hand.
  Confirma();
  int pedidos = 0;
  const auto supervisor = [&](double) {
    ++pedidos;
    return false;
  };
  // The count of 4 is compared with the 3 on hand now, not the 5 shown, so the stock rises by 1
  // with type 19 and no signature.
  EXPECT_TRUE(PostaAjuste(a.sql.get(), itemP, 4, 1, "05/03/24", "BIA", supervisor));
  EXPECT_EQ(pedidos, 0) << "4 is above the 3 on hand: no authorisation";
  EXPECT_EQ(Estoque(itemP), "4");
  EXPECT_EQ(Linhas(QStringLiteral("select QTDE, TIPMOV, DESCRI, DATA, DIGITA from MOVEST where DIGITA = 'BIA'")),
            (QList<QStringList>{{"1", "19", "AJUSTE DE ESTOQUE", "2024-03-05", "BIA"}}));

  // Lowering asks; refused, nothing is posted.
  double atualVisto = -1;
  // Lowering 4 to 2,5 asks the supervisor with the current 4, and the refusal makes the call
  // return false.
  EXPECT_FALSE(PostaAjuste(a.sql.get(), itemP, StrToCurr("2,5"), 1, "05/03/24", "BIA", [&](double atual) {
    atualVisto = atual;
    return false;
  }));
  EXPECT_EQ(atualVisto, 4);
  EXPECT_EQ(Estoque(itemP), "4");
  EXPECT_TRUE(PostaAjuste(a.sql.get(), itemP, StrToCurr("2,5"), 1, "05/03/24", "BIA", [](double) { return true; }));
  EXPECT_EQ(Estoque(itemP), "2.5");
  // The approved lowering posts the difference of -1.5 as type 29.
  EXPECT_EQ(Valor("select TIPMOV || ' ' || QTDE from MOVEST where DIGITA = 'BIA' order by NRSEQ desc"), "29 -1.500");

  // A count on an item without stock row, and the transit branch refused before the database.
  EXPECT_TRUE(PostaAjuste(a.sql.get(), itemM, 0, 2, "05/03/24", "BIA", supervisor));
  // A count of 0 where no stock row exists returns true and creates none.
  EXPECT_EQ(Estoque(itemM, 2), "<none>");
  // Branch 999 throws before the database is reached.
  EXPECT_THROW(PostaAjuste(a.sql.get(), itemM, 3, 999, "05/03/24", "BIA", supervisor), Exception);
  EXPECT_EQ(Estoque(itemM, 999), "<none>");
}

TEST_F(Postagens, ZeroingLeavesTheConsignedPiecesAndItsSnapshotGoesWithIt) {
  Sql(QStringLiteral("update QTEST set ESTCONSIG = 2 where CODITE = %1 and LOJA = 1").arg(itemP));
  Sql(QStringLiteral("insert into MOVEST (CODITE, FILIAL, QTDE, TIPMOV) values (%1, 1, 3, 19)").arg(itemM));
  Sql(QStringLiteral("insert into MOVEST (CODITE, FILIAL, QTDE, TIPMOV) values (%1, 2, 4, 19)").arg(itemM));
  Confirma();
  ZeraEstoque(a.sql.get(), 1, "BIA", true);
  // itemP goes from 5 to 0 and gets its 2 consigned pieces back, and itemM goes from 3 to 0, all
  // under type 31.
  EXPECT_EQ(Linhas(QStringLiteral("select CODITE, QTDE, TIPMOV, DESCRI from MOVEST where DIGITA = 'BIA' order by NRSEQ")),
            (QList<QStringList>{{QString::number(itemP), "-5", "31", "ZERAMENTO"},
                                {QString::number(itemP), "2", "31", "SALDO CONSIGNACAO"},
                                {QString::number(itemM), "-3", "31", "ZERAMENTO"}}));
  EXPECT_EQ(Estoque(itemP), "2");
  EXPECT_EQ(Estoque(itemM), "0");
  EXPECT_EQ(Estoque(itemM, 2), "4") << "another branch is untouched";
  // The snapshot holds the stock of the two items before zeroing: 5 + 3 = 8.
  EXPECT_EQ(Valor("select count(*) || ' ' || sum(ESTATU) from QTESTESP where LOJA = 1"), "2 8.000");

  // With the snapshot flag off, zeroing branch 2 writes no snapshot.
  ZeraEstoque(a.sql.get(), 2, "BIA", false);
  EXPECT_EQ(Estoque(itemM, 2), "0");
  EXPECT_EQ(Valor("select count(*) from QTESTESP where LOJA = 2"), "0");
}

TEST_F(Postagens, PartialZeroingOfNegativeStockOnly) {
  Sql(QStringLiteral("insert into MOVEST (CODITE, FILIAL, QTDE, TIPMOV) values (%1, 1, -2, 20)").arg(itemM));
  Confirma();
  TZeramentoParcial z;
  z.Filial = 1;
  // With only negative stock chosen, itemM at -2 is zeroed and itemP at 5 is left alone.
  z.SoNegativo = true;
  ZeraEstoqueParcial(a.sql.get(), z, "BIA");
  EXPECT_EQ(Estoque(itemM), "0");
  EXPECT_EQ(Estoque(itemP), "5");
}

// A failure raised by the database in the middle of each posting of several
// rows leaves none of them.
TEST_F(Postagens, AFailureInTheMiddleLeavesNothing) {
  Ddl("create exception FALHA_TESTE 'falha provocada'");
  // This trigger fails any change to the last received quantity, and both the type 11 entry and
  // the type 26 exit make one.
  Ddl("create trigger MERCAD_FALHA for MERCAD active before update position 99 as "
      "begin if (new.QTDREC is distinct from old.QTDREC) then exception FALHA_TESTE; end");
  // This trigger fails itemM's zeroing row, so the zeroing breaks after the snapshot and itemP's
  // rows.
  Ddl(QStringLiteral("create trigger MOVEST_FALHA for MOVEST active before insert position 99 as "
                     "begin if (new.CODITE = %1 and new.TIPMOV = 31) then exception FALHA_TESTE; end")
          .arg(itemM));
  Sql(QStringLiteral("insert into MOVEST (CODITE, FILIAL, QTDE, TIPMOV) values (%1, 1, 3, 19)").arg(itemM));
  Confirma();
  const int antes = Movimentos();

  EXPECT_THROW(PostaEntrada(a.sql.get(), Movimento(itemP, 2, 11)), EIBError);
  // The letter S posts without asking, so the exit reaches the update of the last received
  // quantity and fails there.
  EXPECT_THROW(PostaSaida(a.sql.get(), Movimento(itemP, 2, 26), "S", nullptr), EIBError);
  // The zeroing fails on the second item, after the snapshot and the first item's rows.
  EXPECT_THROW(ZeraEstoque(a.sql.get(), 1, "BIA", true), EIBError);
  // The count of rows, the stock and the snapshot are as before the failures, and no transaction
  // is left open.
  EXPECT_EQ(Movimentos(), antes);
  EXPECT_EQ(Estoque(itemP), "5");
  EXPECT_EQ(Valor("select count(*) from QTESTESP"), "0");
  EXPECT_FALSE(a.tr->InTransaction());
}

}  // namespace
