// The reading and filter toolkit of the reports: typed codes, numbers, texts
// and LIKE patterns; company groups; the forward-only reader's typed values
// and parameters; a streamed report cut short leaving no page; the plain-text
// file written whole or not at all.
#include "SqlTeste.h"
#include "ibx/IBX.h"
#include "os/Paths.h"
#include "os/Shell.h"
#include "rtl/Win1252.h"
#include "shared/ArquivoTexto.h"
#include "shared/Consulta.h"
#include "shared/FiltrosRelatorio.h"
#include "shared/Quebras.h"
#include "shared/RelatorioHtml.h"
#include "ScriptedDialogs.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

template <class F>
QString erro(F f) {
  try {
    f();
  } catch (const Exception& e) {
    return e.Message;
  }
  return QStringLiteral("<none>");
}

TEST(FiltrosRelatorio, TypedCodesNumbersAndTexts) {
  struct Caso {
    const char* texto;
    std::optional<int> codigo;
    const char* mensagem;
  };
  for (const Caso& c : {Caso{"", std::nullopt, "<none>"}, Caso{"  ", std::nullopt, "<none>"}, Caso{" 12 ", 12, "<none>"},
                        Caso{"-3", -3, "<none>"}, Caso{"1O", std::nullopt, "Grupo inválido(a): 1O"},
                        Caso{"1 or 1=1", std::nullopt, "Grupo inválido(a): 1 or 1=1"},
                        Caso{"99999999999", std::nullopt, "Grupo inválido(a): 99999999999"}}) {
    std::optional<int> lido;
    EXPECT_EQ(erro([&] { lido = CodigoDoFiltro(QString::fromUtf8(c.texto), "Grupo"); }), QString::fromUtf8(c.mensagem))
        << c.texto;
    EXPECT_EQ(lido, c.codigo) << c.texto;
  }
  EXPECT_EQ(erro([] { CodigoObrigatorio(" ", "Filial"); }), QStringLiteral("Filial não informado(a)!"));
  EXPECT_EQ(NumeroDoFiltro("1.234,5", "Valor"), 1234.5);
  EXPECT_EQ(NumeroDoFiltro("2.5", "Valor"), 2.5);
  EXPECT_EQ(erro([] { NumeroDoFiltro("abc", "Valor"); }), QStringLiteral("Valor inválido(a): abc"));
  EXPECT_EQ(TextoDoFiltro("  camisa ", "Descrição"), QStringLiteral("camisa"));
  EXPECT_NE(erro([] { TextoDoFiltro(QString("a") + QChar(0) + "b", "Descrição"); }), QStringLiteral("<none>"));
  EXPECT_NE(erro([] { TextoDoFiltro("a\nb", "Descrição"); }), QStringLiteral("<none>"));
  EXPECT_EQ(PadraoContem("50%_x\\"), QStringLiteral("%50\\%\\_x\\\\%"));
  EXPECT_EQ(PadraoComeca("A_"), QStringLiteral("A\\_%"));
  EXPECT_FALSE(DataDoFiltro("/  /").isValid());
  EXPECT_THROW(DataDoFiltro("31/02/24"), EConvertError);
}

TEST(FiltrosRelatorio, CompanyGroups) {
  EXPECT_EQ(FiliaisDoGrupo(0, "1,2"), QList<int>());  // no group: every branch
  EXPECT_EQ(FiliaisDoGrupo(1, "1, 2,3"), (QList<int>{1, 2, 3}));
  EXPECT_EQ(FiliaisDoGrupo(4, "1,x,3"), (QList<int>{1, 3}));
  EXPECT_EQ(FiliaisDoGrupo(4, ""), QList<int>{-1});  // a group without branches reaches none
  EXPECT_EQ(RestricaoGrupoSql("v.filial", {}), QString());
  EXPECT_EQ(RestricaoGrupoSql("v.filial", {1, 3}), QStringLiteral(" and v.filial in (1,3)"));
  EXPECT_EQ(RestricaoGrupoSql("v.filial", {-1}), QStringLiteral(" and v.filial in (-1)"));
  // The line of its own, as a statement built line by line takes it.
  EXPECT_EQ(CondicaoFiliais("v.filial", {1, 3}), QStringLiteral("and v.filial in (1,3)"));
  EXPECT_EQ(CondicaoFiliais("v.filial", {}), QString());
  EXPECT_EQ(CondicaoFiliais("qt.loja", {2, 5}, "where"), QStringLiteral("where qt.loja in (2,5)"));  // the first condition
  EXPECT_EQ(TSql{QStringLiteral("where 1 = 1")}.Filiais("v.filial", {2}).Texto(),
            QStringLiteral("where 1 = 1\nand v.filial in (2)"));
  EXPECT_TRUE(TSql().Filiais("v.filial", {}).Vazio());
}

// A user bound to a branch is a group of that one branch.
TEST(FiltrosRelatorio, FiliaisDoUsuario) {
  const struct {
    const char* filialUsuario;
    int empresa;
    const char* filiaisEmpresa;
    QList<int> filiais;
  } casos[] = {
      {"", 0, "", {}},               // every branch
      {"", 4, "1,3", {1, 3}},        // his company group's
      {" 2 ", 0, "", {2}},           // the branch he is bound to
      {"3", 4, "1,3", {3}},          // both rights
      {"2", 4, "1,3", {-1}},         // bound outside his group: none
      {"x", 0, "", {-1}},            // not a branch: none
  };
  for (const auto& c : casos)
    EXPECT_EQ(FiliaisDoUsuario(c.filialUsuario, c.empresa, c.filiaisEmpresa), c.filiais) << c.filialUsuario;
}

TEST(Quebras, SubtotalsCloseInnermostFirstAndAtTheEnd) {
  QStringList saida;
  TQuebras<int> q(2, [&](int nivel, const QStringList& chaves, const int& soma) {
    saida << QStringLiteral("%1:%2=%3").arg(nivel).arg(chaves.join('/')).arg(soma);
  });
  const QList<std::pair<QStringList, int>> linhas = {{{"ANA", "05"}, 1}, {{"ANA", "05"}, 2}, {{"ANA", "06"}, 4},
                                                     {{"BIA", "06"}, 8}};
  for (const auto& [chaves, v] : linhas) q.Linha(chaves, [&](int& s) { s += v; });
  q.Fim();
  EXPECT_EQ(saida, (QStringList{"1:ANA/05=3", "1:ANA/06=4", "0:ANA=7", "1:BIA/06=8", "0:BIA=8"}));
  q.Fim();  // nothing more after the end
  EXPECT_EQ(saida.size(), 5);
}

class Consulta : public TesteNoBancoComum<> {};

TEST_F(Consulta, ReadsEachTypeAndBindsParameters) {
  const QString sql = QStringLiteral(
      "select cast(:VALOR as numeric(15,4)) as n, cast('2024-02-29' as date) as d, cast('07:59:30' as time) as h, "
      "cast('2024-02-29 08:00:00' as timestamp) as ts, cast('ab' as char(6)) as c, cast(:TEXTO as varchar(20)) as v, "
      "cast('linha 1' as blob sub_type text) as b, cast(null as integer) as i, cast(null as numeric(15,2)) as nn "
      "from rdb$database where :DIA is null or :DIA = cast('2024-02-29' as date)");
  TConsulta q(Banco(), sql, Transacao());
  q.Param("VALOR", Currency::FromRaw(-12345)).Param("TEXTO", QString::fromUtf8("Ação Ç")).Param("DIA", QDate());
  const int n = q.Coluna("N"), d = q.Coluna("d"), h = q.Coluna("H"), ts = q.Coluna("TS"), c = q.Coluna("C"),
            v = q.Coluna("V"), b = q.Coluna("B"), i = q.Coluna("I"), nn = q.Coluna("NN");
  q.Abre();
  ASSERT_FALSE(q.Fim());
  EXPECT_EQ(q.Dinheiro(n).Raw(), -12345);
  EXPECT_EQ(q.Data(d), QDate(2024, 2, 29));
  EXPECT_EQ(q.Hora(h), QTime(7, 59, 30));
  EXPECT_EQ(q.DataHora(ts), QDateTime(QDate(2024, 2, 29), QTime(8, 0)));
  EXPECT_EQ(q.Texto(c), QStringLiteral("ab"));
  EXPECT_EQ(q.Texto(v), QString::fromUtf8("Ação Ç"));
  EXPECT_EQ(q.Texto(b), QStringLiteral("linha 1"));
  EXPECT_TRUE(q.Nulo(i));
  EXPECT_EQ(q.Inteiro(i), 0);
  EXPECT_EQ(q.Dinheiro(nn).Raw(), 0);
  EXPECT_FALSE(q.Data(i).isValid());
  q.Proxima();
  EXPECT_TRUE(q.Fim());
  // A typed value never changes the statement; another date finds no row.
  q.Param("DIA", QDate(2024, 3, 1));
  q.Abre();
  EXPECT_TRUE(q.Fim());
  EXPECT_EQ(erro([&] { q.Coluna("NAO_EXISTE"); }), QStringLiteral("Campo NAO_EXISTE não encontrado."));
}

// A whole number past 32 bits is refused by both readers alike, naming the
// value: it never comes back as another figure (3000000000 as -1294967296).
TEST_F(Consulta, AWholeNumberPast32BitsIsRefusedNotWrapped) {
  const QString sql = QStringLiteral(
      "select cast(3000000000 as bigint) as grande, cast(-3000000000 as bigint) as negativo, "
      "cast(2147483647 as bigint) as limite from rdb$database");
  TConsulta q(Banco(), sql, Transacao());
  q.Abre();
  TIBQuery ds;
  ds.SetDatabase(Banco());
  ds.SetTransaction(Transacao());
  ds.SQL()->Add(sql);
  ds.Open();
  const struct {
    const char* coluna;
    const char* lido;
  } casos[] = {{"GRANDE", "O valor 3000000000 passa do limite que o sistema guarda!"},
               {"NEGATIVO", "O valor -3000000000 passa do limite que o sistema guarda!"},
               {"LIMITE", "<none>"}};
  for (const auto& c : casos) {
    const int i = q.Coluna(c.coluna);
    EXPECT_EQ(erro([&] { q.Inteiro(i); }), QString::fromUtf8(c.lido)) << c.coluna;
    EXPECT_EQ(erro([&] { ds.FieldByName(c.coluna)->AsInteger(); }), QString::fromUtf8(c.lido)) << c.coluna;
  }
  EXPECT_EQ(q.Inteiro(q.Coluna("LIMITE")), 2147483647);
  EXPECT_EQ(ds.FieldByName("LIMITE")->AsInteger(), 2147483647);
  EXPECT_EQ(q.Inteiro64(q.Coluna("GRANDE")), 3000000000LL) << "the 64-bit read keeps it";
}

// One rule binds every value: no value, an invalid date or time stamp and an
// empty optional are NULL; money keeps its four decimals (a half cent is not
// rounded away) and a quote in a text is only text.
TEST_F(Consulta, EveryValueIsBoundByOneRule) {
  struct Caso {
    const char* nome;
    TValorSql valor;
    const char* tipo;
    const char* lido;  // as text ("<null>" for NULL), money in ten-thousandths
  };
  const Caso casos[] = {
      {"nenhum", TValorSql(), "integer", "<null>"},
      {"data inválida", QDate(), "date", "<null>"},
      {"hora inválida", QDateTime(), "timestamp", "<null>"},
      {"opcional vazio", std::optional<int>(), "integer", "<null>"},
      {"opcional", std::optional<int>(7), "integer", "7"},
      {"inteiro", 41, "integer", "41"},
      {"inteiro longo", qint64(9000000000), "bigint", "9000000000"},
      {"meio centavo", Currency::FromRaw(10050), "numeric(15,4)", "10050"},
      {"negativo", Currency::FromRaw(-26750), "numeric(15,4)", "-26750"},
      {"aspas", QStringLiteral("D'ÁVILA' or '1'='1"), "varchar(30)", "D'ÁVILA' or '1'='1"},
      {"data", QDate(2024, 2, 29), "date", "2024-02-29"},
  };
  for (const Caso& c : casos) {
    TSql sql{QStringLiteral("select cast(:V as %1) from rdb$database").arg(QLatin1String(c.tipo))};
    sql.Param("V", c.valor);
    TConsulta q(Banco(), sql, Transacao());
    q.Abre();
    ASSERT_FALSE(q.Fim()) << c.nome;
    const QLatin1String tipo(c.tipo);
    QString lido = q.Texto(0);
    if (q.Nulo(0)) lido = QStringLiteral("<null>");
    else if (tipo == "date") lido = q.Data(0).toString(Qt::ISODate);
    else if (tipo.startsWith(QLatin1String("numeric"))) lido = QString::number(q.Dinheiro(0).Raw());
    EXPECT_EQ(lido, QString::fromUtf8(c.lido)) << c.nome;
  }
  // A file's bytes go whole (a NUL, a quote, a byte no text encoding takes)
  // and come back the same; written out for isql they are the same bytes.
  const QByteArray bytes("PK\0'\xff\x80", 6);
  TSql blob{QStringLiteral("select cast(:V as blob sub_type 0) from rdb$database")};
  blob.Param("V", bytes);
  TConsulta q(Banco(), blob, Transacao());
  q.Abre();
  EXPECT_EQ(q.Bytes(0), bytes);
  TConsulta literal(Banco(), blob.ComLiterais(), Transacao());
  literal.Abre();
  EXPECT_EQ(literal.Bytes(0), bytes);
}

// Conditions added with their values find the rows they say, and the same
// statement written out with literals (for isql) finds the same rows.
TEST_F(Consulta, ConditionsCarryTheirValues) {
  const QString tabela = QStringLiteral(
      "select * from (select 1 n, 'CAMISA 100% ALGODAO' d, 'AB-10' r from rdb$database "
      "union all select 2, 'CAMISA 100 ALGODAO', 'ab-20' from rdb$database "
      "union all select 3, 'CALCA D''AGUA', 'AC-01' from rdb$database "
      "union all select 4, 'BLUSA', 'ZZ-99' from rdb$database) t");
  auto encontra = [&](const TSql& condicoes) {
    TSql sql{tabela, QStringLiteral("where n > 0")};
    sql << condicoes << QStringLiteral("order by n");
    QList<int> pela, literal;
    TConsulta q(Banco(), sql, Transacao());
    q.ParaCada([&](const TConsulta& l) { pela << l.Inteiro(0); });
    TConsulta ql(Banco(), sql.ComLiterais(), Transacao());
    ql.ParaCada([&](const TConsulta& l) { literal << l.Inteiro(0); });
    EXPECT_EQ(literal, pela) << sql.ComLiterais().toStdString();
    return pela;
  };
  EXPECT_EQ(encontra(TSql().Contem("d", "100%")), QList<int>({1}));  // '%' is taken literally
  EXPECT_EQ(encontra(TSql().Contem("d", "d'ag")), QList<int>({3}));
  EXPECT_EQ(encontra(TSql().Contem("d", "")), QList<int>({1, 2, 3, 4}));
  EXPECT_EQ(encontra(TSql().Igual("r", "ab-10")), QList<int>({1}));
  EXPECT_EQ(encontra(TSql().Igual("r", "B-", true)), QList<int>({1, 2}));
  EXPECT_EQ(encontra(TSql().Faixa("r", "ab-15", "AC-01")), QList<int>({2, 3}));
  EXPECT_EQ(encontra(TSql().Codigo("n", 4)), QList<int>({4}));
  EXPECT_EQ(encontra(TSql().Codigo("n", std::nullopt)), QList<int>({1, 2, 3, 4}));
  EXPECT_EQ(encontra(TSql().Filiais("n", {1, 3})), QList<int>({1, 3}));
  EXPECT_EQ(encontra(TSql().Filiais("n", {-1})), QList<int>());  // a group without branches
  // Several conditions with values of their own, a name given again taking
  // the new value.
  TSql varias;
  varias.Linha("and n >= :DE", "DE", 9).Param("DE", 2).Contem("d", "camisa");
  varias.Linha("and r <> cast(:R as varchar(30))", "R", "x' or 1=1 --");
  EXPECT_EQ(encontra(varias), QList<int>({2}));
}

class RelatorioCortado : public TesteNoBancoComum<> {
protected:
  void SetUp() override {
    TesteNoBancoComum<>::SetUp();
    os::SetProgramDir(raiz_.filePath("programa"));
    QDir().mkpath(os::ReportDir());
    anterior_ = os::SetOpener([this](const os::OpenRequest&) { return aberto_ = true; });
  }
  void TearDown() override {
    os::SetOpener(anterior_);
    os::SetProgramDir({});
    TesteNoBancoComum<>::TearDown();
  }
  QTemporaryDir raiz_;
  os::Opener anterior_;
  bool aberto_ = false;
  ScriptedDialogs dialogos;
};

// Rows streamed to the page until the reading fails: no page is left and the
// viewer never opens.
TEST_F(RelatorioCortado, FailureAfterSomeRowsLeavesNoPage) {
  dialogos.Answer(IDOK);
  int escritas = 0;
  EXPECT_FALSE(ExecutaRelatorio(nullptr, "Cortado", [&](TRelatorioHtml& r) {
    r.Inicio();
    r.AbreTabela({.Atributos = "class=p11c", .Colunas = {{"N", "p3"}}});
    TConsulta q(Banco(), "select rdb$relation_id from rdb$relations", Transacao());
    const int id = q.Coluna("RDB$RELATION_ID");
    q.ParaCada([&](const TConsulta& l) {
      if (++escritas == 5) throw Exception("falha na leitura");
      r.Linha({QString::number(l.Inteiro(id))});
    });
    r.Fim();
  }));
  EXPECT_EQ(escritas, 5);
  EXPECT_FALSE(QFile::exists(QDir(os::ReportDir()).filePath("Cortado.htm")));
  EXPECT_FALSE(aberto_);
  ASSERT_FALSE(dialogos.Boxes().empty());
  EXPECT_TRUE(dialogos.Boxes().back().text.startsWith(QStringLiteral("falha na leitura")));
}

// Rows streamed to the page until the server fails in the middle of the
// reading (the fifth row divides by zero): no page is left and the viewer
// never opens.
TEST_F(RelatorioCortado, ServerFailureMidReadLeavesNoPage) {
  dialogos.Answer(IDOK);
  int escritas = 0;
  EXPECT_FALSE(ExecutaRelatorio(nullptr, "CortadoServidor", [&](TRelatorioHtml& r) {
    r.Inicio();
    r.AbreTabela({.Atributos = "class=p11c", .Colunas = {{"N", "p3"}}});
    TConsulta q(Banco(),
                "execute block returns (N integer) as declare z integer = 0; begin N = 0; "
                "while (N < 10) do begin N = N + 1; if (N = 5) then N = N / z; suspend; end end",
                Transacao());
    const int n = q.Coluna("N");
    q.ParaCada([&](const TConsulta& l) {
      ++escritas;
      r.Linha({QString::number(l.Inteiro(n))});
    });
    r.Fim();
  }));
  EXPECT_EQ(escritas, 4);
  EXPECT_FALSE(QFile::exists(QDir(os::ReportDir()).filePath("CortadoServidor.htm")));
  EXPECT_FALSE(aberto_);
  ASSERT_FALSE(dialogos.Boxes().empty());
}

TEST(ArquivoTexto, WholeOrNothingInWindows1252WithCrLf) {
  QTemporaryDir dir;
  const QString caminho = dir.filePath("clientes.txt");
  {
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("antigo\r\n");
  }
  {
    TArquivoTexto a(caminho);
    a.Linha(QString::fromUtf8("JOSÉ"));
    // Gone without Conclui (an error half-way): the earlier file stays.
  }
  QFile f(caminho);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("antigo\r\n"));
  f.close();
  {
    TArquivoTexto a(caminho);
    a.Linha(QString::fromUtf8("JOSÉ"));
    a.Escreve("1");
    EXPECT_THROW(a.Linha(QString::fromUtf8("€ ok, ☃ não")), EConvertError);
    a.Conclui();
  }
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("JOS\xC9\r\n1"));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"clientes.txt"});
  EXPECT_THROW(TArquivoTexto(dir.filePath("nao/existe/x.txt")), Exception);
}

}  // namespace
