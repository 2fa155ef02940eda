// The demo database (base database plus the demo shop, brought up to date)
// made by k7db: it loads, and its figures hold together as the program's
// reports expect.
#include "DemoConstruido.h"
#include "os/PrinterPort.h"
#include <QFileInfo>
#include <QTemporaryDir>
#include "schema/PassosAtualizacao.h"

using namespace bancodb;

TEST(Demo, DemoShopLoadsAndItsFiguresHoldTogether) {
  QString erro;
  const QString caminho = DemoConstruido::Caminho(&erro);
  ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
  Sessao s(TestDatabase::ConnectFile(caminho));
  // The demo is checked on the day it was made, should the test run after it.
  const auto noDia = &DemoConstruido::NoDia;

  EXPECT_EQ(s.Valor("select VERSAO_BD from PAREMP"), VersaoBdRequerida) << "brought up to date by the upgrade";
  EXPECT_EQ(s.Valor("select count(*) from FILIAIS"), "3");
  EXPECT_EQ(s.Valor("select count(*) from USUARIOS where coalesce(SENHA, '') <> ''"), "2");
  EXPECT_GE(s.Inteiro("select count(*) from MERCAD"), 30);
  EXPECT_GE(s.Inteiro("select count(*) from CLIENTES"), 40);
  EXPECT_EQ(s.Valor("select count(*) from (select CODBAR from ITENS group by CODBAR having count(*) > 1)"), "0");
  EXPECT_EQ(s.Valor("select count(*) from ITENS where CODBAR <= 1"), "0");
  EXPECT_EQ(s.Valor("select count(*) from (select lower(EMAIL) E from CLIENTES where coalesce(EMAIL, '') <> '' "
                    "group by lower(EMAIL) having count(*) > 1)"),
            "0")
      << "every customer has an e-mail address of its own";

  // The stock of every item and branch is the sum of its movements.
  EXPECT_EQ(s.Valor("select count(*) from QTEST qt where qt.ESTATU <> "
                    "(select coalesce(sum(m.QTDE), 0) from MOVEST m where m.CODITE = qt.CODITE and m.FILIAL = qt.LOJA)"),
            "0");
  EXPECT_GT(s.Inteiro("select sum(ESTATU) from QTEST"), 0);
  EXPECT_EQ(s.Valor("select count(*) from MOVEST m where m.TIPMOV = 20 and m.DATA < "
                    "(select min(r.DATA) from MOVEST r where r.TIPMOV = 11)"),
            "0")
      << "nothing is sold before the goods arrive";

  // Sales of every kind at every branch in each of the last three months.
  EXPECT_EQ(s.Valor("select count(distinct FILIAL) from VENDAS"), "3");
  const struct {
    const char* forma;
    const char* condicao;
  } formas[] = {
      {"dinheiro", "PAGDINHEI > 0"},  {"cheque", "PAGCHEQUE > 0"},  {"cheque pré", "FORPAG = 'ChePre'"},
      {"débito", "PAGCARDEB > 0"},    {"crédito", "FORPAG = 'CarCre'"}, {"crediário", "FORPAG = 'Credia'"},
      {"convênio", "FORPAG = 'Conven' and EMPCONV = 1"}, {"folha", "PAGFOLHA > 0 and CODFUN > 0"},
      {"crédito de terceiros", "FORPAG = 'CreTer' and EMPCRED = 1"},
  };
  for (const auto& f : formas)
    for (int mes = 0; mes < 3; ++mes)
      EXPECT_GT(s.Inteiro(noDia(QStringLiteral("select count(*) from VENDAS where %1 and "
                                               "DATA > dateadd(%2 month to current_date) "
                                               "and DATA <= dateadd(%3 month to current_date)")
                              .arg(QLatin1String(f.condicao))
                              .arg(-mes - 1)
                              .arg(-mes))),
                0)
          << f.forma << ", " << mes << " month(s) back";
  EXPECT_GT(s.Inteiro("select count(*) from MERCVEND mv join ITENS it on it.CODITE = mv.CODITE "
                      "join MERCAD me on me.CODMER = it.CODMER where me.GRUPO = 1"),
            0)
      << "a sale in group 1";
  EXPECT_EQ(s.Valor("select count(*) from VENDAS v where v.QTDITE <> (select count(*) from MERCVEND m "
                    "where m.NRSEQ = v.NRSEQ)"),
            "0");
  EXPECT_EQ(s.Valor("select count(*) from VENDAS v where v.FORPAG = 'Credia' and v.VALLIQ <> "
                    "(select sum(p.VALPRE) from PARCVEND p where p.NRSEQ = v.NRSEQ)"),
            "0");

  // Today's stock count at the head office: the stock recorded before and
  // after it, two positions that differ in the goods counted.
  EXPECT_EQ(s.Valor("select count(*) from (select distinct DATA, HORA from QTESTESP where LOJA = 1)"), "2");
  EXPECT_EQ(s.Valor("select count(*) from (select CODITE from QTESTESP where LOJA = 1 "
                    "group by CODITE having min(ESTATU) <> max(ESTATU) or count(*) <> 2)"),
            "4");

  // Receipts in every one of the last three months.
  for (int mes = 0; mes < 3; ++mes)
    EXPECT_GT(s.Inteiro(noDia(QStringLiteral("select count(*) from RECPRE where FORPAG = 'Credia' and DATREC > "
                                       "dateadd(%1 month to current_date) and DATREC <= dateadd(%2 month to current_date)")
                            .arg(-mes - 1)
                            .arg(-mes))),
              0)
        << mes << " month(s) back";

  // The reports open on the system date: today has sales in every form,
  // receipts and instalments falling due.
  EXPECT_EQ(s.Valor(noDia("select count(distinct FORPAG) || '|' || count(distinct FILIAL) from VENDAS "
                          "where DATA = current_date")),
            "5|3");
  EXPECT_GT(s.Inteiro(noDia("select count(*) from RECPRE where FORPAG = 'Credia' and DATREC = current_date")), 0);
  EXPECT_GT(s.Inteiro(noDia("select count(*) from PARCVEND where DATVEN = current_date and DATQUI is null")), 0);

  // Customers whose oldest open instalment is 30, 60 and 90 days late, and
  // one at the collection agency since today.
  for (int dias : {30, 60, 90})
    EXPECT_EQ(s.Inteiro(noDia(QStringLiteral("select count(*) from (select v.CODCLI from PARCVEND p "
                                             "join VENDAS v on v.NRSEQ = p.NRSEQ "
                                       "where p.DATQUI is null and v.FORPAG = 'Credia' group by v.CODCLI "
                                       "having current_date - min(p.DATVEN) between %1 and %2)")
                            .arg(dias)
                            .arg(dias + 9))) > 0,
              true)
        << dias << " days late";
  EXPECT_EQ(s.Valor(noDia("select count(*) from CLIENTES c where c.CODASSCOB > 0 and c.DATASSCOB = current_date "
                          "and exists "
                    "(select 1 from PARCVEND p join VENDAS v on v.NRSEQ = p.NRSEQ where v.CODCLI = c.CODIGO "
                    "and p.DATQUI is null and p.DATVEN < current_date)")),
            "1");

  // The supplier and goods of the sample NF-e shipped with the demo.
  EXPECT_EQ(s.Valor("select NOMFAN from FORNEC where CNPJ = '11.222.333/0001-81'"), "AURORA MALHAS");
  EXPECT_EQ(s.Valor("select list(me.REFER, ' ') from ITENS it join MERCAD me on me.CODMER = it.CODMER "
                    "where it.CODBAR in (7891234567895, 7890000000017)"),
            "CAM-001 CAL-002");
  EXPECT_TRUE(QFileInfo::exists(TestDatabase::SourceDir() + QStringLiteral("/db/demo/nfe/aurora_4512.xml")));

  // The head office's office station: labels into a file of the port
  // folder, a port the label jobs open; NF-e through the signing program's
  // folders; the inventory book on the menu.
  EXPECT_EQ(s.Valor("select trim(PTAIMPCB) || '|' || EMITE_NF from ESTACOES where FILIAL = 1 and CODIGO = 1"),
            QStringLiteral("etiquetas.prn|S"));
  {
    QTemporaryDir portas;
    os::SetPortDir(portas.path());
    QString erro;
    const int porta = os::PortOpen(s.Valor("select trim(PTAIMPCB) from ESTACOES where FILIAL = 1 and CODIGO = 1"), &erro);
    EXPECT_GE(porta, 0) << erro.toStdString();
    if (porta >= 0) os::PortClose(porta);
    os::SetPortDir(QString());
    EXPECT_TRUE(QFileInfo::exists(portas.path() + QStringLiteral("/etiquetas.prn")));
  }
  EXPECT_EQ(s.Valor("select INTEGRACAO_NFE from FILIAIS where CODIGO = 1"), "2");
  EXPECT_EQ(s.Valor("select CONTEUDO from PARAMETROS where CHAVE = 'HABILITA LIVRO REGISTRO DE INVENTARIO'"), "SIM");

  EXPECT_GT(s.Inteiro("select count(*) from RESVENCAR"), 0);
  EXPECT_GT(s.Inteiro("select count(*) from ENTRADASCXA"), 0);
  EXPECT_GT(s.Inteiro("select count(*) from SAIDASCXA"), 0);
  EXPECT_GT(s.Inteiro("select count(*) from SALDOSCXA"), 0);
  EXPECT_GT(s.Inteiro("select count(*) from CONPAG"), 0);
  EXPECT_GT(s.Inteiro(noDia("select count(*) from CONPAG where DATPAG is null and DATVEN < current_date and "
                      "extract(month from DATVEN) = extract(month from dateadd(-1 month to current_date))")),
            0)
      << "a bill of last month still open";
  EXPECT_GT(s.Inteiro("select count(*) from CONSIG where SITUAC = 1"), 0);
}
