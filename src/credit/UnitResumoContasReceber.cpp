/*
 * Sums the open store-credit balance by how many days each instalment is past due or still to fall
 * due, and lays the sums out as a two-sided HTML table. SomasPorFaixa writes one conditional sum
 * per band. ConsultaResumoContasReceber wraps those sums around a derived table of open
 * instalments and reads the single row back, in the same column order, into TResumoContasReceber.
 * Escreve pairs the overdue and to-fall-due bands row by row with the label arrays, so band
 * counts, column order and labels must change together.
 */
#include "credit/UnitResumoContasReceber.h"
#include "credit/CondicoesCrediario.h"
#include "shared/FiltrosRelatorio.h"
#include "shared/Dinheiro.h"
#include "shared/UnitBibHelpers.h"
#include "shell/CriaComponentes.h"
#include "vcl/StdCtrls.h"
#include <QVBoxLayout>

namespace {
// Thirteen labels, one per Atraso entry and in the same order.
const char* const rotulosAtraso[] = {"De 1 a 10 dias:",   "De 11 a 20 dias:",  "De 21 a 30 dias:",  "De 31 a 40 dias:",
                                     "De 41 a 50 dias:",  "De 51 a 60 dias:",  "De 61 a 70 dias:",  "De 71 a 80 dias:",
                                     "De 81 a 90 dias:",  "De 91 a 100 dias:", "De 101 a 110 dias:", "De 111 a 120 dias:",
                                     "Acima de 120 dias:"};
// Nine labels, one per AVencer entry and in the same order.
const char* const rotulosAVencer[] = {"De 1 a 15 dias:",  "De 16 a 30 dias:",  "De 31 a 45 dias:",   "De 46 a 60 dias:",
                                      "De 61 a 75 dias:", "De 76 a 90 dias:",  "De 91 a 105 dias:",  "De 106 a 120 dias:",
                                      "Acima de 120 dias:"};

// The bands of the database's view CREDIARIO_ABERTO_GERAL, in its column
// order: the days past due (DIAS above 0) in steps of ten, then those to fall
// due (DIAS 0 or below) in steps of fifteen, each list closed by "above 120"
// and its total.
QString SomasPorFaixa() {
  QStringList somas;
  // coalesce turns an empty sum into 0, so a band with no instalment reads zero rather than NULL.
  const auto soma = [&](const QString& condicao) {
    somas << QStringLiteral("coalesce(sum(iif(%1, saldop, 0)), 0)").arg(condicao);
  };
  // de runs 1, 11 ... 111, giving twelve bands up to 111-120; with the above-120 band that makes
  // thirteen overdue columns. An instalment due 12 days ago has dias 12 and falls in 11-20.
  for (int de = 1; de <= 111; de += 10) soma(QStringLiteral("dias between %1 and %2").arg(de).arg(de + 9));
  soma(QStringLiteral("dias > 120"));
  soma(QStringLiteral("dias > 0"));
  // Negated dias counts the days until due, and this first band also takes dias 0, meaning due
  // today.
  soma(QStringLiteral("-dias between 0 and 15"));
  // de runs 16, 31 ... 106, giving seven bands, and nine in all with the first band and the
  // above-120 band. An instalment due in 20 days has dias -20 and lands in 16-30.
  for (int de = 16; de <= 106; de += 15) soma(QStringLiteral("-dias between %1 and %2").arg(de).arg(de + 14));
  soma(QStringLiteral("-dias > 120"));
  soma(QStringLiteral("dias <= 0"));
  return somas.join(QStringLiteral(",\n"));
}
}  // namespace

void ConsultaResumoContasReceber(TIBDatabase* banco, const QList<int>& filiaisGrupo,
                                 const TSaida<TResumoContasReceber>& saida) {
  // The view's counting over the tables, so that a company group's user
  // reads the instalments of the group's sales alone.
  TConsulta q(banco, QStringLiteral("select ") + SomasPorFaixa() +
                         QStringLiteral("\nfrom (select current_date - p.datven dias, p.saldop from parcvend p\n"
                                        "join vendas v on v.nrseq = p.nrseq\n"
                                        "where v.situac is null and p.datqui is null and p.saldop > 0 and ") +
                         VendaComCrediario() + RestricaoGrupoSql(QStringLiteral("v.filial"), filiaisGrupo) +
                         QLatin1Char(')'));
  TResumoContasReceber r;
  q.Abre();
  // If no row came back, every amount keeps its default.
  if (!q.Fim()) {
    int coluna = 0;
    // Columns are read in the order SomasPorFaixa wrote them: 13 bands, their total, 9 bands,
    // their total, 24 in all.
    for (size_t i = 0; i < r.Atraso.size(); ++i) r.Atraso[i] = q.Dinheiro(coluna++);
    r.TotalAtraso = q.Dinheiro(coluna++);
    for (size_t i = 0; i < r.AVencer.size(); ++i) r.AVencer[i] = q.Dinheiro(coluna++);
    r.TotalAVencer = q.Dinheiro(coluna++);
  }
  // The grand total is added here rather than queried.
  r.TotalGeral = r.TotalAtraso + r.TotalAVencer;
  saida(r);
}

TFormResumoContasReceber::TFormResumoContasReceber(TComponent* Owner)
    : TFormRelatorio(Owner, QStringLiteral("FormResumoContasReceber"), QStringLiteral("Resumo de Contas a Receber")) {
  // The form has no filter: a line says what the button gives.
  TLabel* nota = CriaLabel(
      this, QStringLiteral("LabelDescricao"),
      QStringLiteral("Resumo do crediário em aberto: os valores em atraso por dias de atraso e os valores\n"
                     "a vencer por dias até o vencimento, com seus totais e o total geral."));
  Corpo()->addWidget(nota);
  BotaoRelatorio(QStringLiteral("BitBtn1"), QStringLiteral("Gerar Relatório"), QStringLiteral("ResumoCrediario"),
                 [this](TRelatorioHtml& r) { Escreve(r); });
}

void TFormResumoContasReceber::Escreve(TRelatorioHtml& r) {
  r.AbreCabecalhoPagina(QStringLiteral("Resumo de Contas a Receber"));
  r.FechaTabela();
  const QString p3 = QStringLiteral("p3"), p3l = QStringLiteral("p3l");
  r.AbreTabelaSemTitulos({.Atributos = QStringLiteral("class=p11c"), .Colunas = {{{}, p3l}, {{}, p3}, {}, {{}, p3l}, {{}, p3}}});
  r.LinhaNaCor(QStringLiteral("E0F0C0"), {TCelula(QStringLiteral("Atrasado:")).Abrange(2), TCelula::Espaco().Com(QStringLiteral("width=5%")),
                                          TCelula(QStringLiteral("Prestações a Vencer:")).Abrange(2)});
  // Sixteen rows, an even number, so every run starts white.
  r.ReiniciaAlternancia();
  using Celulas = QList<TCelula>;
  auto esquerda = [](const char* rotulo, const Currency& c) { return Celulas{QString::fromUtf8(rotulo), TCelula::Dinheiro(c)}; };
  auto direita = [](const char* rotulo, const Currency& c) {
    return Celulas{TCelula::Espaco(), QString::fromUtf8(rotulo), TCelula::Dinheiro(c)};
  };
  const TCelula linhaVazia = TCelula(THtml{QStringLiteral("&nbsp")}).Classe(QString()).Abrange(5);
  // The callback runs once, with the single summary.
  ConsultaResumoContasReceber(Banco(), FiliaisPermitidas(), [&](const TResumoContasReceber& s) {
    // Overdue bands 1-10 to 81-90 sit beside the nine to-fall-due bands.
    for (size_t i = 0; i < 9; ++i) r.LinhaAlternada(esquerda(rotulosAtraso[i], s.Atraso[i]) + direita(rotulosAVencer[i], s.AVencer[i]));
    // A row without a right side is padded with one blank spanning three columns, to keep five
    // columns.
    r.LinhaAlternada(esquerda(rotulosAtraso[9], s.Atraso[9]) << TCelula::Espaco().Abrange(3));
    r.LinhaAlternada(esquerda(rotulosAtraso[10], s.Atraso[10]) + direita("Total A VENCER:", s.TotalAVencer));
    r.LinhaAlternada(esquerda(rotulosAtraso[11], s.Atraso[11]) << TCelula::Espaco().Abrange(3));
    r.LinhaAlternada(esquerda(rotulosAtraso[12], s.Atraso[12]) << TCelula::Espaco() << TCelula::Espaco().Classe(QString()));
    // A blank row spanning all five columns sets the totals apart from the bands.
    r.LinhaAlternada({linhaVazia});
    r.LinhaAlternada(esquerda("Total EM ATRASO:", s.TotalAtraso) + direita("TOTAL GERAL:", s.TotalGeral));
    r.LinhaAlternada({linhaVazia});
  });
  r.FechaTabela();
  r.Fim();
}
