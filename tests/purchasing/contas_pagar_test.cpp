// Accounts payable without a window: the search filters, the totals, the
// report's rows and groups, and the batch settle and delete, each batch whole
// or not at all.
#include "fixture_compras.h"
#include "purchasing/ContasPagar.h"
#include "shared/FiltrosRelatorio.h"
#include <algorithm>

using namespace compras;

namespace {

// Each test uses the shared database filled by `PreencheCompras`.
class ContasPagarBanco : public TesteNoBancoComum<> {
protected:
  void SetUp() override {
    TesteNoBancoComum<>::SetUp();
    PreencheCompras(*this);
  }
  QList<int> Documentos(const TFiltroContasPagar& f) {
    QList<int> l = DocumentosDoFiltro(Banco(), f);
    // Sorted ascending, so the result doesn't depend on the order in which the query returns rows.
    std::sort(l.begin(), l.end());
    return l;
  }
};

struct CasoFiltro {
  const char* nome;
  std::function<void(TFiltroContasPagar&)> ajusta;
  QList<int> esperados;
};

TEST_F(ContasPagarBanco, CadaFiltroAchaSeusDocumentos) {
  // Every case except the first two starts from all situations, so each one isolates a single
  // filter.
  const auto todas = [](TFiltroContasPagar& f) { f.Situacao = TSituacaoPagar::Todas; };
  const std::vector<CasoFiltro> casos = {
      {"a fresh search: the open documents", [](TFiltroContasPagar&) {}, {dAluguel, dSabado, dFrete, dEstorno}},
      {"paid", [](TFiltroContasPagar& f) { f.Situacao = TSituacaoPagar::Pagas; }, {dDomingo, dSegunda}},
      {"only cheques", [&](TFiltroContasPagar& f) { todas(f); f.Cheques = 1; }, {dDomingo}},
      {"all but cheques", [&](TFiltroContasPagar& f) { todas(f); f.Cheques = 2; }, {dAluguel, dSabado, dSegunda, dFrete, dEstorno}},
      {"all but DDA leaves NULL out too", [&](TFiltroContasPagar& f) { todas(f); f.Dda = 2; }, {dSabado, dDomingo, dFrete, dEstorno}},
      {"class 1 (NULL is no class)", [&](TFiltroContasPagar& f) { todas(f); f.Classe = 1; }, {dAluguel, dDomingo, dSegunda}},
      {"branches 1 and 3", [&](TFiltroContasPagar& f) { todas(f); f.Filiais = {1, 3}; }, {dAluguel, dDomingo, dSegunda, dFrete, dEstorno}},
      {"without expense group", [&](TFiltroContasPagar& f) { todas(f); f.SemGrupo = true; f.Grupo = gAluguel; }, {dSabado, dDomingo, dSegunda}},
      {"expense group", [&](TFiltroContasPagar& f) { todas(f); f.Grupo = gFrete; }, {dFrete, dEstorno}},
      {"values 100,00 to 200,00", [&](TFiltroContasPagar& f) { todas(f); f.ValorIni = Reais(10000); f.ValorFim = Reais(20000); }, {dAluguel, dSabado, dSegunda}},
      {"due from Saturday to Monday", [&](TFiltroContasPagar& f) { todas(f); f.VenctoIni = QDate(2024, 7, 13); f.VenctoFim = Dia; }, {dSabado, dDomingo, dSegunda}},
      {"paid on Monday", [&](TFiltroContasPagar& f) { todas(f); f.PagtoIni = Dia; f.PagtoFim = Dia; }, {dSegunda}},
      {"supplier and company", [&](TFiltroContasPagar& f) { todas(f); f.Fornecedor = fGama; f.Empresa = 2; }, {dFrete, dEstorno}},
      {"document number, whole", [&](TFiltroContasPagar& f) { todas(f); f.NrDoc = "A-1"; }, {dAluguel}},
      {"a quote in a number is only text", [&](TFiltroContasPagar& f) { todas(f); f.NrNf = "77' or '1'='1"; }, {}},
      {"bank", [&](TFiltroContasPagar& f) { todas(f); f.Banco = 1; }, {dDomingo}},
  };
  // A new filter per case, so settings from one case never carry into the next.
  for (const CasoFiltro& c : casos) {
    TFiltroContasPagar f;
    c.ajusta(f);
    EXPECT_EQ(Documentos(f), c.esperados) << c.nome;
  }
}

TEST(FiliaisDoTexto, ListaDeNumerosOuRecusa) {
  EXPECT_EQ(FiliaisDoTexto("1,3"), (QList<int>{1, 3}));
  EXPECT_EQ(FiliaisDoTexto(" 1, 3 ,"), (QList<int>{1, 3}));
  EXPECT_EQ(FiliaisDoTexto("13"), (QList<int>{13}));
  EXPECT_TRUE(FiliaisDoTexto("  ").isEmpty());
  // Text that isn't a list of numbers is refused with an exception instead of being used in the
  // query.
  EXPECT_THROW(FiliaisDoTexto("1) or (1=1"), EFiltroInvalido);
}

TEST_F(ContasPagarBanco, TotaisDaPesquisaEmPontoFixo) {
  TFiltroContasPagar f;
  f.Situacao = TSituacaoPagar::Todas;
  // 99999 names no document, so only the two real marked ones count: QtdeMarcados 2 and Marcados
  // vAluguel + vDomingo.
  const TTotaisContasPagar t = TotaisContasPagar(Banco(), f, Dia, {dAluguel, dDomingo, 99999});
  EXPECT_EQ(t.Total, vAluguel + vSabado + vDomingo + vSegunda + vFrete + vEstorno);
  EXPECT_EQ(t.Aberto, vAluguel + vSabado + vFrete + vEstorno);
  EXPECT_EQ(t.Atraso, vAluguel + vSabado) << "open and due before the system date";
  EXPECT_EQ(t.Pagos, pDomingo + pSegunda);
  EXPECT_EQ(t.QtdeMarcados, 2);
  EXPECT_EQ(t.Marcados, vAluguel + vDomingo);

  f.Situacao = TSituacaoPagar::Pagas;
  // With only paid documents in the search, dAluguel falls outside it, so nothing counts as open,
  // late or marked.
  const TTotaisContasPagar p = TotaisContasPagar(Banco(), f, Dia, {dAluguel});
  EXPECT_EQ(p.Aberto, Currency());
  EXPECT_EQ(p.Atraso, Currency());
  EXPECT_EQ(p.QtdeMarcados, 0) << "a marked document outside the search is not counted";
}

TEST(ChaveGrupoPagar, FimDeSemanaVaiParaSegunda) {
  const QDate sexta(2024, 7, 12), sabado(2024, 7, 13), domingo(2024, 7, 14), segunda(2024, 7, 15);
  EXPECT_EQ(ChaveGrupoPagar(TOrdemPagar::Vencimento, sexta, {}, 0), "12/07/24");
  // 13/07/24 and 14/07/24 fall on a weekend and group under Monday 15/07/24; Friday keeps its own
  // key, formatted dd/MM/yy.
  for (const QDate& d : {sabado, domingo, segunda}) EXPECT_EQ(ChaveGrupoPagar(TOrdemPagar::Vencimento, d, {}, 0), "15/07/24");
  EXPECT_EQ(ChaveGrupoPagar(TOrdemPagar::Vencimento, {}, {}, 0), "");
  // When ordering by payment, the payment date (empty here) gives the key, so an empty one gives
  // "".
  EXPECT_EQ(ChaveGrupoPagar(TOrdemPagar::Pagamento, sexta, {}, 7), "");
  EXPECT_EQ(ChaveGrupoPagar(TOrdemPagar::Fornecedor, sexta, sabado, 7), "7");
}

TEST_F(ContasPagarBanco, RelatorioComSubtotaisPorVencimentoETotais) {
  TFiltroContasPagar f;
  f.Situacao = TSituacaoPagar::Todas;
  std::vector<TLinhaContasPagar> linhas;
  ConsultaContasPagar(Banco(), f, Dia, [&](const TLinhaContasPagar& l) { linhas.push_back(l); });
  QStringList resumo;
  for (const auto& l : linhas)
    resumo << (l.Tipo == TTipoLinha::Dados ? l.NrDoc : l.Tipo == TTipoLinha::Subtotal ? QStringLiteral("sub ") : QStringLiteral("total ")) +
                  (l.Tipo == TTipoLinha::Dados ? QString() : QString::number(l.Valor.ToDouble(), 'f', 2));
  // Groups are A-1 (100,00), A-2 to B-2 (650,00), and G-1 and G-2, whose values add up to 0,
  // giving a total of 750,00.
  EXPECT_EQ(resumo, (QStringList{"A-1", "sub 100.00", "A-2", "B-1", "B-2", "sub 650.00", "G-1", "G-2", "total 750.00"}))
      << "Saturday to Monday form one group; a group adding up to 0 has no subtotal";
  const TLinhaContasPagar& t = linhas.back();
  EXPECT_EQ(t.Aberto, vAluguel + vSabado + vFrete + vEstorno);
  EXPECT_EQ(t.Atraso, vAluguel + vSabado);
  EXPECT_EQ(t.Pagos, pDomingo + pSegunda);
  EXPECT_EQ(t.Juros, pDomingo - vDomingo) << "only what was paid above the value";

  linhas.clear();
  f.Fornecedor = 12345;
  ConsultaContasPagar(Banco(), f, Dia, [&](const TLinhaContasPagar& l) { linhas.push_back(l); });
  // A supplier with no documents still gets a single total row of zero.
  ASSERT_EQ(linhas.size(), 1u);
  EXPECT_EQ(linhas[0].Tipo, TTipoLinha::Total);
  EXPECT_EQ(linhas[0].Valor, Currency());
}

// Batches commit: each test on its own copy of the template.
class LotesPagar : public TesteNoTemplate<> {
protected:
  void SetUp() override {
    PreencheCompras(*this);
    // Committed first, because the batches commit their own work and the data must already exist
    // outside the test's transaction.
    Transacao()->Commit();
  }
  QString Doc(int nrseq) {
    // Fields are joined by '|'; with no row, `value(0, ...)` gives the single "<gone>".
    return Linhas(QStringLiteral("select datpag, valpag, usualt, datalt from conpag where nrseq = %1").arg(nrseq))
        .value(0, {QStringLiteral("<gone>")})
        .join(QLatin1Char('|'));
  }
  void Confirma() {
    if (Transacao()->InTransaction()) Transacao()->Commit();
  }
  // A trigger that refuses any change of one document.
  void FalhaEm(int nrseq, const char* evento) {
    // Each event is refused by a trigger that raises E_TESTE before an update or delete of the row
    // with nrseq `nrseq`.
    ExecutaDdl(Banco(), QStringLiteral("create exception E_TESTE 'falha de teste'"));
    ExecutaDdl(Banco(), QStringLiteral("create trigger CONPAG_TESTE for CONPAG active before %1 as begin "
                                       "if (old.nrseq = %2) then exception E_TESTE; end")
                            .arg(QLatin1String(evento))
                            .arg(nrseq));
  }
};

TEST_F(LotesPagar, BaixaSoOsAbertosPeloValorIntegral) {
  Executa("update conpag set valpag = 20 where nrseq = 1005");  // typed before, not yet paid
  Confirma();
  // Of the four numbers, 99999 doesn't exist and dDomingo is already paid, so only dAluguel and
  // dFrete are settled, dated Dia and stamped "TST".
  const int n = BaixaSelecionados(Banco(), {dAluguel, dDomingo, dFrete, 99999}, Dia, "TST");
  EXPECT_EQ(n, 2);
  Confirma();
  EXPECT_EQ(Doc(dAluguel), "2024-07-15|100|TST|2024-07-15");
  EXPECT_EQ(Doc(dDomingo), "2024-07-14|310|<null>|<null>") << "a paid document is left as it is";
  EXPECT_EQ(Doc(dFrete), "2024-07-15|50|TST|2024-07-15") << "the whole value, as the confirmation says";
}

TEST_F(LotesPagar, BaixaComFalhaNoMeioNaoGravaNada) {
  FalhaEm(dFrete, "update");
  // The trigger on dFrete fails the batch, and dAluguel, also in the batch, is left unsettled.
  EXPECT_THROW(BaixaSelecionados(Banco(), {dAluguel, dFrete}, Dia, "TST"), Exception);
  Confirma();
  EXPECT_EQ(Doc(dAluguel), "<null>|<null>|<null>|<null>");

  Executa("update conpag set nrdoc = '  ' where nrseq = 1002");
  Confirma();
  try {
    BaixaSelecionados(Banco(), {dAluguel, dSabado}, Dia, "TST");
    ADD_FAILURE() << "a document without number refuses the batch";
  } catch (const Exception& e) {
    // A blank document number refuses the batch with this exact message, and nothing in it is
    // settled.
    EXPECT_EQ(e.Message, "Falta informar o nr do docto!");
  }
  Confirma();
  EXPECT_EQ(Doc(dAluguel), "<null>|<null>|<null>|<null>");
}

TEST_F(LotesPagar, ExclusaoPerguntaPelosPagosENaoOsApagaSemSim) {
  std::vector<int> perguntas;
  int n = ExcluiSelecionados(Banco(), {dAluguel, dDomingo, dSegunda}, [&](int pagos) {
    perguntas.push_back(pagos);
    return false;
  });
  // The callback gets the number of paid documents selected (dDomingo and dSegunda, 2); answering
  // no deletes only the unpaid dAluguel.
  EXPECT_EQ(n, 1);
  EXPECT_EQ(perguntas, std::vector<int>{2});
  Confirma();
  EXPECT_EQ(Doc(dAluguel), "<gone>");
  EXPECT_EQ(Doc(dDomingo), "2024-07-14|310|<null>|<null>");

  // Answering yes deletes paid documents as well as open ones.
  n = ExcluiSelecionados(Banco(), {dDomingo, dSabado}, [](int) { return true; });
  EXPECT_EQ(n, 2);
  Confirma();
  EXPECT_EQ(Doc(dDomingo), "<gone>");
  EXPECT_EQ(Doc(dSabado), "<gone>");
  EXPECT_EQ(Doc(dSegunda), "2024-07-15|140|<null>|<null>");
}

TEST_F(LotesPagar, ExclusaoComFalhaNoMeioNaoApagaNada) {
  FalhaEm(dFrete, "delete");
  // With no callback, the trigger on dFrete still rolls back dAluguel's delete, which was in the
  // same batch.
  EXPECT_THROW(ExcluiSelecionados(Banco(), {dAluguel, dFrete, dSabado}, nullptr), Exception);
  Confirma();
  for (int d : {dAluguel, dFrete, dSabado}) EXPECT_NE(Doc(d), "<gone>") << d;
}

}  // namespace
