// Open consignments (complete and summary) and the consignment history:
// the rows, the fixed-point values and their totals, the description rule,
// and the two forms driven as a user does.
#include "credit/UnitConsigAberto.h"
#include "credit/UnitConsigHistor.h"
#include "formularios_credito.h"
#include "jvcl/JvDBSearchEdit.h"
#include "jvcl/JvToolEdit.h"
#include "jvcl/JvValidateEdit.h"
#include "vcl/Buttons.h"
#include "Interacao.h"

using namespace crediario;

namespace {

// "D 503 183,1266 80,8325": the kind, the customer, the value and the cost.
QString Resumo(const TLinhaConsigAberto& l) {
  // Data rows are D, subtotals are S, and anything else is the general total T.
  const char* tipo = l.Tipo == TTipoLinha::Dados ? "D" : l.Tipo == TTipoLinha::Subtotal ? "S" : "T";
  // CurrToStr drops trailing zeros, so 89,90 reads 89,9 and 15,00 reads 15.
  return QStringLiteral("%1 %2 %3 %4").arg(QLatin1String(tipo)).arg(l.CodCli).arg(CurrToStr(l.Valor), CurrToStr(l.Custo));
}
// "28/06 505 Devolvida 2 179,8": withdrawal, customer, status, quantity, value.
QString Resumo(const TLinhaConsigHistor& l) {
  // The totals row carries only quantity and value.
  if (l.Tipo == TTipoLinha::Total) return QStringLiteral("T %1 %2").arg(CurrToStr(l.Qtde), CurrToStr(l.Valor));
  return QStringLiteral("%1 %2 %3 %4 %5")
      .arg(l.DatRet.toString(QStringLiteral("dd/MM")))
      .arg(l.CodCli)
      .arg(TextoSituacaoConsignacao(l.Situacao), CurrToStr(l.Qtde), CurrToStr(l.Valor));
}

class ConsultaConsignacoes : public TesteNoBancoComum<> {
protected:
  void SetUp() override {
    TesteNoBancoComum::SetUp();
    PreencheCrediario(*this, Dia);
    PreencheConsignacoes(*this);
  }
  // Runs any of the callback queries and keeps each row as its one-line summary, in the order the
  // query gives them.
  template <class Linha, class Filtro, class Consulta>
  QStringList Linhas(Consulta consulta, const Filtro& f) {
    QStringList r;
    consulta(Banco(), f, [&r](const Linha& l) { r << Resumo(l); });
    return r;
  }
  QStringList Abertas(const TFiltroConsigAberto& f) { return Linhas<TLinhaConsigAberto>(ConsultaConsigAberto, f); }
  QStringList Historico(const TFiltroConsigHistor& f) { return Linhas<TLinhaConsigHistor>(ConsultaConsigHistor, f); }
};

TEST_F(ConsultaConsignacoes, AbertasPorClienteComTotaisEmPontoFixo) {
  // Daniel's blouse: 9,99 x 0,333 = 3,32667, truncated to 3,3266; its cost 2,50 x 0,333 = 0,8325.
  // Bruno's item no longer exists: listed, cost 0. Fabio's returned part and the other kind are not open rows.
  EXPECT_EQ(Abertas({.Filial = 1, .Totais = true}),
            (QStringList{"D 501 15 0", "S 501 15 0", "D 502 89,9 40", "S 502 89,9 40", "D 503 179,8 80",
                         "D 503 3,3266 0,8325", "S 503 183,1266 80,8325", "D 505 89,9 40", "S 505 89,9 40",
                         "T 0 377,9266 160,8325"}));
  // FromRaw(3330) is the quantity 0,333, and the result Raw 33266 is 3,3266, since Currency holds
  // four decimals.
  EXPECT_EQ(ValorConsignacao(pBlusa, Currency::FromRaw(3330)), Currency::FromRaw(33266));
}

TEST_F(ConsultaConsignacoes, FiltrosEOrdemDasAbertas) {
  struct Caso {
    const char* nome;
    TFiltroConsigAberto filtro;
    QStringList esperado;
  };
  // Ordering by date lists the rows by withdrawal day: 505 on 28/06, 503 on 01/07, 502 on 02/07,
  // 503 on 03/07, 501 on 04/07. No subtotal or total appears, even when totals are requested. A
  // branch with nothing open still yields its T row when totals are asked for.
  const Caso casos[] = {
      {"by date: no totals", {.Filial = 1, .PorData = true},
       {"D 505 89,9 40", "D 503 179,8 80", "D 502 89,9 40", "D 503 3,3266 0,8325", "D 501 15 0"}},
      {"brand", {.Filial = 1, .Marca = 82}, {"D 503 3,3266 0,8325"}},
      {"group: the missing item is left out", {.Filial = 1, .Grupo = 81},
       {"D 502 89,9 40", "D 503 179,8 80", "D 505 89,9 40"}},
      {"seller", {.Filial = 1, .Vendedor = QStringLiteral("BIA")}, {"D 503 3,3266 0,8325"}},
      {"another branch", {.Filial = 2}, {"D 504 89,9 40"}},
      {"nothing open: the general total alone", {.Filial = 3, .Totais = true}, {"T 0 0 0"}},
  };
  for (const Caso& c : casos) EXPECT_EQ(Abertas(c.filtro), c.esperado) << c.nome;

  std::vector<std::tuple<int, QString, Currency>> resumo;
  // The summary gives each customer's name and open quantity. Daniel's is 2 + 0,333 = 2,333, which
  // is Raw 23330.
  ConsultaConsigResumo(Banco(), {.Filial = 1},
                       [&](const TLinhaConsigResumo& l) { resumo.emplace_back(l.CodCli, l.Nome, l.Qtde); });
  const std::vector<std::tuple<int, QString, Currency>> esperado = {
      {cEmDia, "BRUNO EM DIA", 1}, {cUmDia, "CARLA <UM DIA> & CIA", 1},
      {cSpc, "DANIEL NO SPC", Currency::FromRaw(23330)}, {cDevolvido, "FABIO DEVOLVIDO", 1}};
  EXPECT_EQ(resumo, esperado);
}

TEST_F(ConsultaConsignacoes, DescricaoDaMercadoriaConsignada) {
  const struct {
    TInsercoesDescricao insercoes;
    const char* esperado;
  } casos[] = {{{}, "VESTIDO FLORAL MANGA CURTA"},
               {{true, false, false}, "VESTIDO FLORAL MANGA CURTA MARCA <M&A>"},
               {{true, true, true}, "VESTIDO FLORAL MANGA CURTA MARCA <M&A> (81) vf1"}};
  // Every part is trimmed and the parts are joined by single spaces. The insertion flags add the
  // brand, then the group in parentheses, then the reference.
  for (const auto& c : casos)
    EXPECT_EQ(DescricaoConsignacao(QStringLiteral(" VESTIDO FLORAL "), QStringLiteral("MANGA CURTA  "),
                                   QStringLiteral("MARCA <M&A> "), 81, QStringLiteral("vf1 "), c.insercoes),
              QLatin1String(c.esperado));
  // Empty parts and a zero group add nothing, not even a leading blank.
  EXPECT_EQ(DescricaoConsignacao({}, QStringLiteral("PECA AVULSA"), {}, 0, {}, {}), QStringLiteral("PECA AVULSA"));
}

TEST_F(ConsultaConsignacoes, HistoricoComFiltrosETotais) {
  struct Caso {
    const char* nome;
    TFiltroConsigHistor filtro;
    QStringList esperado;
  };
  // The value total adds the values rounded to the cent: 3,3266 counts 3,33.
  const Caso casos[] = {
      {"every status of every branch", {},
       {"20/06 503 Devolvida 1 89,9", "21/06 502 Vendida 1 9,99", "22/06 501 Orçamento/PV 1 89,9",
        "28/06 505 Pendente 1 89,9", "28/06 505 Devolvida 2 179,8", "01/07 503 Pendente 2 179,8",
        "02/07 502 Pendente 1 89,9", "03/07 503 Pendente 0,333 3,33", "04/07 501 Pendente 1 15",
        "05/07 504 Pendente 1 89,9", "T 11,333 837,42"}},
      {"pre-sale", {.Situacao = 4}, {"22/06 501 Orçamento/PV 1 89,9", "T 1 89,9"}},
      {"period, both days included", {.DataIni = QDate(2024, 6, 28), .DataFim = QDate(2024, 7, 1), .Filial = 1},
       {"28/06 505 Pendente 1 89,9", "28/06 505 Devolvida 2 179,8", "01/07 503 Pendente 2 179,8", "T 5 449,5"}},
      {"customer and reference in any case", {.Cliente = cSpc, .Referencia = QStringLiteral("VF1")},
       {"20/06 503 Devolvida 1 89,9", "01/07 503 Pendente 2 179,8", "T 3 269,7"}},
      {"seller and brand", {.Marca = 82, .Vendedor = QStringLiteral("BIA")}, {"03/07 503 Pendente 0,333 3,33", "T 0,333 3,33"}},
      {"nothing: the totals row alone", {.Filial = 3}, {"T 0 0"}},
  };
  // A filter that matches nothing still yields the totals row, with zeros.
  for (const Caso& c : casos) EXPECT_EQ(Historico(c.filtro), c.esperado) << c.nome;
}

class FormulariosConsignacoes : public FormulariosCredito {
protected:
  void PreparaConsignacoes(bool custo) {
    Prepara(Dia);
    {
      SqlTeste s(l.a.Banco().Connect());
      // The consignments are committed before the window opens, so the form's queries can see
      // them.
      PreencheConsignacoes(s);
      s.Transacao()->Commit();
    }
    FormBib->ComandoVisualHtml = QStringLiteral("B");
    // Whether the cost column is shown follows this parameter, and the form exposes the result as
    // IncluiCusto.
    l.Parametro(QStringLiteral("INCLUI PR.CUSTO NO REL. CONSIGNACOES EM ABERTO"), custo ? QStringLiteral("SIM") : QStringLiteral("NAO"));
    // The brand is inserted into descriptions on every report in these tests.
    l.Parametro(QStringLiteral("INSERE MARCA NA DESCR DA MERCAD EM RELAT"), QStringLiteral("SIM"));
    l.CriaJanela();
  }
};

TEST_F(FormulariosConsignacoes, RelatorioCompletoComCustoETotais) {
  PreparaConsignacoes(true);
  EscolheNoMenu(l.Item(QStringLiteral("ConsigAberto")));
  auto* f = Aberto<TFormConsigAberto>(QStringLiteral("TFormConsigAberto"));
  ASSERT_TRUE(f);
  EXPECT_TRUE(f->IncluiCusto);
  EXPECT_EQ(f->EditFilial->Text(), QStringLiteral("1"));
  // The three boxes are toggled before generating, which gives the page stored as
  // ConsignacoesEmAberto.htm.
  ClicaBotao(f->CheckBox2);
  ClicaBotao(f->CheckBox1);
  ClicaBotao(f->CheckBox3);
  ClicaBotao(f->BitBtn1);
  ComparaComEsperado(QStringLiteral("ConsignacoesEmAberto"), QStringLiteral("ConsignacoesEmAberto.htm"));

  // The summary writes to the same page name, so it is compared right after generation, before the
  // next report overwrites it.
  ClicaBotao(f->BitBtn2);
  ComparaComEsperado(QStringLiteral("ConsignacoesEmAberto"), QStringLiteral("ConsignacoesEmAberto-Resumo.htm"));

  // The order by date takes no totals: the box is disabled, not unticked behind the user's back.
  f->ComboBox1->SetFocus();
  PressKey(VK_DOWN);
  // One step down the list selects the order by date.
  ASSERT_EQ(f->ComboBox1->ItemIndex(), 1);
  EXPECT_FALSE(f->CheckBox3->Enabled());
  EXPECT_TRUE(f->CheckBox3->Checked());
  ClicaBotao(f->BitBtn1);
  QFile pagina(Pagina(QStringLiteral("ConsignacoesEmAberto")));
  ASSERT_TRUE(pagina.open(QIODevice::ReadOnly));
  // With totals off for this order, the page has no TOTAL text, although the box stays ticked.
  EXPECT_FALSE(QString::fromLatin1(pagina.readAll()).contains(QStringLiteral("TOTAL")));
}

// The branch of withdrawal always applies: a blank one is refused before any statement runs.
TEST_F(FormulariosConsignacoes, FilialEmBrancoERecusada) {
  PreparaConsignacoes(false);
  EscolheNoMenu(l.Item(QStringLiteral("ConsigAberto")));
  auto* f = Aberto<TFormConsigAberto>(QStringLiteral("TFormConsigAberto"));
  ASSERT_TRUE(f);
  Redigita(f->EditFilial, QString());
  // Only the expected refusal message is queued, and exactly one box must appear. No page file may
  // exist afterwards.
  PressKey(VK_DELETE);
  dialogos.Answer(QStringLiteral("Filial não informado(a)!"), IDOK);
  ClicaBotao(f->BitBtn2);
  EXPECT_EQ(dialogos.Boxes().size(), 1u);
  EXPECT_FALSE(QFile::exists(Pagina(QStringLiteral("ConsignacoesEmAberto"))));
}

TEST_F(FormulariosConsignacoes, HistoricoPesquisadoPelaSituacaoEPeloCliente) {
  PreparaConsignacoes(false);
  EscolheNoMenu(l.Item(QStringLiteral("HistoricoConsignacoes")));
  auto* f = Aberto<TFormConsigHistor>(QStringLiteral("TFormConsigHistor"));
  ASSERT_TRUE(f);
  // The start date opens blank, which the masked field may show as only its separators.
  EXPECT_TRUE(f->EditDatIni->Text().trimmed().isEmpty() || f->EditDatIni->Text().trimmed() == QStringLiteral("/  /"));
  EXPECT_EQ(f->ComboBox1->Text(), QStringLiteral("Todas"));
  // The history is filtered by cSpc's code, and two boxes are toggled before generating. The
  // history writes its page under the open-consignments name.
  Redigita(f->EditCodCli, QString::number(cSpc));
  ClicaBotao(f->CheckBox2);
  ClicaBotao(f->CheckBox1);
  ClicaBotao(f->BitBtn1);
  ComparaComEsperado(QStringLiteral("ConsignacoesEmAberto"), QStringLiteral("HistoricoConsignacoes.htm"));
}

}  // namespace
