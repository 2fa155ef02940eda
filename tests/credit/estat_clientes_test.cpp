// Customer and sales statistics and the customers' groups.
#include "ApagaFormularios.h"
#include "credit/UnitEstatClientes.h"
#include "formularios_credito.h"
#include "ibx/IBX.h"
#include "jvcl/JvToolEdit.h"
#include "jvcl/JvValidateEdit.h"
#include "vcl/Buttons.h"
#include "Interacao.h"
#include <map>
#include <tuple>

using namespace crediario;

namespace {

class ConsultaEstatCli : public TesteNoBancoComum<> {
protected:
  void SetUp() override {
    TesteNoBancoComum::SetUp();
    PreencheCrediario(*this, Dia);
    PreencheClientesSemConta(*this, Dia);
  }
  TFiltroEstatClientes Periodo(int de, int ate, int filial = 0) { return {filial, Dia.addDays(de), Dia.addDays(ate)}; }
  std::map<int, QString> Grupos() {
    std::map<int, QString> g;
    for (const QStringList& l : Linhas(QStringLiteral("select codigo, estat from clientes where estat <> ' '")))
      g[l[0].toInt()] = l[1];
    return g;
  }
};

// In the 45 days up to the fixture's day the registered customers bought
// 150,50 (cUmDia, store credit), 45,00 (cUmDia, cheque), 200,00 and 80,00
// (cQuitado, one item each). Of the eight customers, cEmDia and cUmDia have an
// open account in normal collection, cSpc, cAssessoria and cDevolvido one at
// SPC or an agency, the three others none; cQuitado was registered 40 days ago.
TEST_F(ConsultaEstatCli, NumerosDoPeriodo) {
  const TEstatClientes e = ConsultaEstatClientes(Banco(), Periodo(-45, 0));
  EXPECT_EQ(e.QtdeVendas, 4);
  EXPECT_EQ(e.ValorMenorVenda, pCheque);
  EXPECT_EQ(e.ValorMaiorVenda, vlQuitada);
  EXPECT_EQ(e.ValorMedioVenda, Reais(11888)) << "475,50 / 4";
  EXPECT_EQ(e.QtdeVendida, 2);
  EXPECT_DOUBLE_EQ(e.MercPorVenda, 0.5);
  EXPECT_EQ(e.QtdeClientes, 8);
  EXPECT_EQ(e.ComConta1, 2);
  EXPECT_EQ(e.ComConta2, 3);
  EXPECT_EQ(e.SemConta, 3);
  EXPECT_EQ(e.ClientesNovos, 1);
  EXPECT_DOUBLE_EQ(e.ComConta1Perc, 25);
  EXPECT_DOUBLE_EQ(e.ComConta2Perc, 37.5);
  EXPECT_DOUBLE_EQ(e.SemContaPerc, 37.5);

  const TEstatClientes b2 = ConsultaEstatClientes(Banco(), Periodo(-200, 0, 2));
  EXPECT_EQ(b2.QtdeClientes, 2) << "EDUARDA and HELENA are registered at branch 2";
  EXPECT_EQ(b2.QtdeVendas, 1);
  EXPECT_EQ(b2.ValorMedioVenda, vlAssessoria);

  // No sale and no customer: every quotient is 0.
  const TEstatClientes vazio = ConsultaEstatClientes(Banco(), Periodo(1, 2, 9));
  EXPECT_EQ(vazio.QtdeVendas, 0);
  EXPECT_EQ(vazio.QtdeClientes, 0);
  EXPECT_EQ(vazio.ValorMedioVenda, Currency());
  EXPECT_DOUBLE_EQ(vazio.MercPorVenda, 0);
  EXPECT_DOUBLE_EQ(vazio.SemContaPerc, 0);
  // Empty dates count nothing of the period.
  const TEstatClientes semDatas = ConsultaEstatClientes(Banco(), {});
  EXPECT_EQ(semDatas.QtdeVendas, 0);
  EXPECT_EQ(semDatas.ClientesNovos, 0);
  EXPECT_EQ(semDatas.QtdeClientes, 8);
}

// A company group's figures are asked branch by branch and put together: the
// group of both branches gives what every branch gives, a group with a branch
// that has no customer what its other branch gives (the empty branch's zero
// smallest sale does not count).
TEST_F(ConsultaEstatCli, GrupoDeFiliaisPorFilial) {
  const auto figuras = [](const TEstatClientes& e) {
    return std::tuple(e.ValorMedioVenda, e.ValorMenorVenda, e.ValorMaiorVenda, e.QtdeVendas, e.QtdeVendida,
                      e.QtdeClientes, e.ComConta1, e.ComConta2, e.SemConta, e.ClientesNovos);
  };
  const struct {
    QList<int> grupo;
    int filial;  // the branch (0: every branch) that gives the same figures
  } casos[] = {{{1, 2}, 0}, {{1, 9}, 1}, {{9, 2}, 2}};
  for (const auto& c : casos) {
    TFiltroEstatClientes g = Periodo(-200, 0);
    g.FiliaisGrupo = c.grupo;
    EXPECT_EQ(figuras(ConsultaEstatClientes(Banco(), g)), figuras(ConsultaEstatClientes(Banco(), Periodo(-200, 0, c.filial))))
        << "group of branch " << c.filial;
  }
}

TEST_F(ConsultaEstatCli, GruposPorPeriodo) {
  struct Caso {
    const char* nome;
    TFiltroEstatClientes filtro;
    std::map<int, QString> grupos;
  };
  const Caso casos[] = {
      {"cQuitado registered and bought in the period: new", Periodo(-45, 0), {{cQuitado, "N"}}},
      {"cQuitado settled its store credit and bought", Periodo(-30, 0), {{cQuitado, "1"}}},
      {"cQuitado settled its store credit and did not buy", Periodo(-20, -10), {{cQuitado, "2"}}},
      {"cCancelado never had store credit and bought", Periodo(-120, -90), {{cQuitado, "2"}, {cCancelado, "3"}}},
      {"branch 2 clears the groups of the others", Periodo(-120, -90, 2), {}},
      {"empty dates", {}, {{cQuitado, "2"}}},
  };
  for (const Caso& c : casos) {
    Executa(QStringLiteral("execute procedure estat3_clientes(%1, %2, %3)")
                .arg(c.filtro.Filial)
                .arg(c.filtro.DataIni.isValid() ? Sql(c.filtro.DataIni) : QStringLiteral("null"),
                     c.filtro.DataFim.isValid() ? Sql(c.filtro.DataFim) : QStringLiteral("null")));
    EXPECT_EQ(Grupos(), c.grupos) << c.nome;
  }
}

TEST_F(ConsultaEstatCli, RelacaoPorGrupoENomeComTotais) {
  for (auto [codigo, grupo] : {std::pair{cSpc, "3"}, {cEmDia, "N"}, {cUmDia, "1"}, {cQuitado, "1"}, {cNunca, "X"}})
    Executa(QStringLiteral("update clientes set estat = '%1' where codigo = %2").arg(QLatin1String(grupo)).arg(codigo));
  std::vector<TLinhaGrupoClientes> linhas;
  ConsultaGruposClientes(Banco(), {}, [&](const TLinhaGrupoClientes& l) { linhas.push_back(l); });
  std::vector<int> codigos;
  for (const auto& l : linhas)
    if (l.Tipo == TTipoLinha::Dados) codigos.push_back(l.Codigo);
  EXPECT_EQ(codigos, (std::vector<int>{cUmDia, cQuitado, cSpc, cEmDia, cNunca})) << "by group, then by name";
  const TLinhaGrupoClientes& t = linhas.back();
  ASSERT_EQ(t.Tipo, TTipoLinha::Total);
  EXPECT_EQ(std::tuple(t.Grupo1, t.Grupo2, t.Grupo3, t.GrupoN), std::tuple(2, 0, 1, 1)) << "group X is listed, not counted";
}

// A failed run leaves the groups as they were and its transaction ended, so
// the next run works.
class GruposClientesFalha : public TesteNoTemplate<> {};

TEST_F(GruposClientesFalha, FalhaDesfazEDeixaRodarDeNovo) {
  PreencheCrediario(*this, Dia);
  PreencheClientesSemConta(*this, Dia);
  Executa(QStringLiteral("update clientes set estat = '2' where codigo = %1").arg(cEmDia));
  Transacao()->Commit();
  ExecutaDdl(Banco(), QStringLiteral("create trigger TESTE_ESTAT for clientes before update as begin "
                                     "if (new.estat = '3') then exception INCLUSAO_VENDA; end"));
  TIBTransaction tr(nullptr);
  tr.Params()->Add(QStringLiteral("read_committed"));
  tr.Params()->Add(QStringLiteral("rec_version"));
  tr.SetDefaultDatabase(Banco());
  TIBSQL sql(nullptr);
  sql.SetDatabase(Banco());
  sql.SetTransaction(&tr);
  EXPECT_THROW(ExecutaGruposClientes(&sql, {0, Dia.addDays(-120), Dia.addDays(-90)}), Exception);
  EXPECT_FALSE(tr.InTransaction());
  auto grupo = [&](int codigo) {
    if (Transacao()->InTransaction()) Transacao()->Commit();
    return Valor(QStringLiteral("select estat from clientes where codigo = %1").arg(codigo));
  };
  EXPECT_EQ(grupo(cEmDia), QStringLiteral("2")) << "nothing of the failed run was kept";

  ExecutaDdl(Banco(), QStringLiteral("drop trigger TESTE_ESTAT"));
  ExecutaGruposClientes(&sql, {0, Dia.addDays(-120), Dia.addDays(-90)});
  EXPECT_EQ(grupo(cEmDia), QString());
  EXPECT_EQ(grupo(cCancelado), QStringLiteral("3"));
}

class FormularioEstatCli : public FormulariosCredito {
protected:
  void TearDown() override {
    FormulariosCredito::TearDown();
    ApagaFormularios({QStringLiteral("TFormEstatClientes")});
  }
};

TEST_F(FormularioEstatCli, EstatisticasERelatorioDetalhado) {
  Prepara(Dia);
  {
    SqlTeste s(l.a.Banco().Connect());
    PreencheClientesSemConta(s, Dia);
    s.Transacao()->Commit();
  }
  l.CriaJanela();
  EscolheNoMenu(l.Item(QStringLiteral("EstatClientes")));
  auto* f = Aberto<TFormEstatClientes>(QStringLiteral("TFormEstatClientes"));
  ASSERT_TRUE(f);
  // The month of the system date so far.
  const QDate hoje = DataDoFiltro(FormBib->DataSistema);
  EXPECT_EQ(f->DataIni(), QDate(hoje.year(), hoje.month(), 1));
  EXPECT_EQ(f->DataFim(), hoje);
  EXPECT_EQ(f->EditFilial->Text(), QString());

  Redigita(f->EditDatIni, Dia.addDays(-45).toString(QStringLiteral("ddMMyy")));
  Redigita(f->EditDatFim, Dia.toString(QStringLiteral("ddMMyy")));
  ClicaBotao(f->BitBtn1);
  EXPECT_EQ(f->EditQtdeClientes->Text(), QStringLiteral("8"));
  EXPECT_EQ(f->EditQtdeClientesPerc->Text(), QStringLiteral("100"));
  EXPECT_EQ(f->EditComConta2Perc->Text(), QStringLiteral("37,5"));
  EXPECT_EQ(f->EditValorMedioVenda->Text(), QStringLiteral("118,88"));
  // Money with its two decimals, whole amounts too.
  EXPECT_EQ(f->EditValorMenorVenda->Text(), QStringLiteral("45,00"));
  EXPECT_EQ(f->EditValorMaiorVenda->Text(), QStringLiteral("200,00"));
  EXPECT_EQ(f->EditMercPorVenda->Text(), QStringLiteral("0,5"));

  // The groups of a period holding one customer of each of groups 2 and 3.
  Redigita(f->EditDatIni, Dia.addDays(-120).toString(QStringLiteral("ddMMyy")));
  Redigita(f->EditDatFim, Dia.addDays(-90).toString(QStringLiteral("ddMMyy")));
  dialogos.Answer(QStringLiteral("Esta rotina pode demorar alguns minutos, confirma execução?"), IDNO);
  ClicaBotao(f->BitBtn3);
  EXPECT_FALSE(QFile::exists(Pagina(QStringLiteral("EstatisticaClientes"))));
  EXPECT_EQ(Confirmadas(QStringLiteral("select count(*) from clientes where estat <> ' '")), (QList<QStringList>{{"0"}}));
  dialogos.Answer(QStringLiteral("Esta rotina pode demorar alguns minutos, confirma execução?"), IDYES);
  ClicaBotao(f->BitBtn3);
  ComparaComEsperado(QStringLiteral("EstatisticaClientes"), QStringLiteral("EstatisticaClientes.htm"));
}

}  // namespace
