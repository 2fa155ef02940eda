// The demo database (base database plus the demo shop) made by k7db: it
// loads, and its figures hold together as the program's reports expect.
#include "BancoDb.h"

using namespace bancodb;

TEST(Demo, DemoShopLoadsAndItsFiguresHoldTogether) {
  const QString caminho =
      QStringLiteral("%1/demo_%2.fdb").arg(TestDatabase::CopiesDir()).arg(QCoreApplication::applicationPid());
  const QString erro = ExecutaK7db(QStringLiteral("demo"), caminho);
  ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
  {
    Sessao s(TestDatabase::ConnectFile(caminho));

    EXPECT_EQ(s.Valor("select VERSAO_BD from PAREMP"), "1.7.018") << "the program upgrades it itself";
    EXPECT_EQ(s.Valor("select count(*) from FILIAIS"), "3");
    EXPECT_EQ(s.Valor("select count(*) from USUARIOS where coalesce(SENHA, '') <> ''"), "2");
    EXPECT_GE(s.Inteiro("select count(*) from MERCAD"), 30);
    EXPECT_GE(s.Inteiro("select count(*) from CLIENTES"), 40);
    EXPECT_EQ(s.Valor("select count(*) from (select CODBAR from ITENS group by CODBAR having count(*) > 1)"), "0");
    EXPECT_EQ(s.Valor("select count(*) from ITENS where CODBAR <= 1"), "0");

    // The stock of every item and branch is the sum of its movements.
    EXPECT_EQ(s.Valor("select count(*) from QTEST qt where qt.ESTATU <> "
                      "(select coalesce(sum(m.QTDE), 0) from MOVEST m where m.CODITE = qt.CODITE and m.FILIAL = qt.LOJA)"),
              "0");
    EXPECT_GT(s.Inteiro("select sum(ESTATU) from QTEST"), 0);

    // Sales of every kind at every branch, with their items, instalments and card summaries.
    EXPECT_EQ(s.Valor("select count(distinct FILIAL) from VENDAS"), "3");
    for (const char* forma : {"AVista", "Credia", "CarCre", "ChePre"})
      EXPECT_GT(s.Inteiro(QStringLiteral("select count(*) from VENDAS where FORPAG = '%1'").arg(forma)), 0) << forma;
    EXPECT_EQ(s.Valor("select count(*) from VENDAS v where v.QTDITE <> (select count(*) from MERCVEND m "
                      "where m.NRSEQ = v.NRSEQ)"),
              "0");
    EXPECT_EQ(s.Valor("select count(*) from VENDAS v where v.FORPAG = 'Credia' and v.VALLIQ <> "
                      "(select sum(p.VALPRE) from PARCVEND p where p.NRSEQ = v.NRSEQ)"),
              "0");
    EXPECT_GT(s.Inteiro("select count(*) from PARCVEND where DATQUI is null"), 0) << "open store credit";
    EXPECT_GT(s.Inteiro("select count(*) from PARCVEND where DATQUI is null and DATVEN < current_date"), 0)
        << "overdue instalments for the collection forms";
    EXPECT_GT(s.Inteiro("select count(*) from RECPRE where FORPAG = 'Credia'"), 0);
    EXPECT_GT(s.Inteiro("select count(*) from RESVENCAR"), 0);
    EXPECT_GT(s.Inteiro("select count(*) from ENTRADASCXA"), 0);
    EXPECT_GT(s.Inteiro("select count(*) from SAIDASCXA"), 0);
    EXPECT_GT(s.Inteiro("select count(*) from SALDOSCXA"), 0);
    EXPECT_GT(s.Inteiro("select count(*) from CONPAG"), 0);
    EXPECT_GT(s.Inteiro("select count(*) from CONSIG where SITUAC = 1"), 0);
  }
  QFile::remove(caminho);
}
