/*
 * Splits the value of the credit-sale installments due in a period into eight lateness ranges and
 * writes them as a report, with each range's share of the total. ConsultaEstatInadimp sums the
 * value per range, then passes eight data rows and one Total row to the output. Escreve lays the
 * rows out in alternating colours.
 */
#include "credit/UnitEstatInadimp.h"
#include "credit/CondicoesCrediario.h"
#include "shared/FiltrosRelatorio.h"
#include "shared/Dinheiro.h"
#include "credit/CalculosCrediario.h"
#include "jvcl/JvToolEdit.h"
#include "shared/RelatorioHtml.h"
#include "shared/UnitBibHelpers.h"
#include <array>

namespace {
const char* const kLegendas[8] = {"Pagamento Pontual ou Antecipado:", "Inadimplência de até 30 dias:",
                                  "Inadimplência de 31 a 60 dias:",   "Inadimplência de 61 a 90 dias:",
                                  "Inadimplência de 91 a 120 dias:",  "Inadimplência de 121 a 150 dias:",
                                  "Inadimplência de 151 a 180 dias:", "Inadimplência superior a 180 dias:"};
}

// 0 for on time or early, 1 to 6 for each block of 30 days, and 7 for more than 180. For example,
// 30 days gives 1, 31 gives 2, 180 gives 6 and 181 gives 7.
int FaixaAtraso(int dias) {
  if (dias <= 0) return 0;
  return dias > 180 ? 7 : (dias - 1) / 30 + 1;
}

void ConsultaEstatInadimp(TIBDatabase* banco, const TFiltroEstatInadimp& filtro, const TSaida<TLinhaEstatInadimp>& saida) {
  std::array<Currency, 8> faixas{};
  // Lateness counts the days from the due date to the payment date, or to today while the
  // installment is unpaid, so an open installment moves to later ranges as time passes.
  TConsulta q(banco, QStringLiteral("select pv.valpre,\ncoalesce(datqui,cast('today' as date)) - pv.datven as atraso\n"
                                    "from parcvend pv\nleft join vendas v on v.nrseq = pv.nrseq\n"
                                    "where pv.datven between :INI and :FIM\nand v.situac is null\nand ") +
                         VendaComCrediario() + RestricaoGrupoSql(QStringLiteral("v.filial"), filtro.FiliaisGrupo));
  q.Param(QStringLiteral("INI"), filtro.DataIni).Param(QStringLiteral("FIM"), filtro.DataFim);
  const int valpre = q.Coluna(QStringLiteral("VALPRE")), atraso = q.Coluna(QStringLiteral("ATRASO"));
  for (q.Abre(); !q.Fim(); q.Proxima()) faixas[FaixaAtraso(q.Inteiro(atraso))] += q.Dinheiro(valpre);
  Currency total;
  for (const Currency& f : faixas) total += f;
  // All eight ranges are written even when their value is zero, each with its share of the overall
  // total.
  for (int i = 0; i < 8; ++i)
    saida({TTipoLinha::Dados, QString::fromUtf8(kLegendas[i]), faixas[i], Participacao(faixas[i], total)});
  saida({TTipoLinha::Total, QStringLiteral("Total Geral:"), total, {}});
}

TFormEstatInadimp::TFormEstatInadimp(TComponent* Owner)
    : TFormRelatorio(Owner, QStringLiteral("FormEstatInadimp"), QStringLiteral("Estatística de Inadimplência")) {
  Periodo(QStringLiteral("Prestações com vencimento entre:"));
  BotaoRelatorio(QStringLiteral("BitBtn1"), QStringLiteral("Gerar Relatório"), QStringLiteral("EstatisticaInadimplencia"),
                 [this](TRelatorioHtml& r) { Escreve(r); });
}

void TFormEstatInadimp::FormCreate(TObject* Sender) {
  TFormRelatorio::FormCreate(Sender);
  // Both period fields are emptied after the frame's FormCreate has run.
  EditDatIni->SetText(QString());
  EditDatFim->SetText(QString());
}

void TFormEstatInadimp::Escreve(TRelatorioHtml& r) {
  const TFiltroEstatInadimp filtro{DataIni(), DataFim(), FiliaisPermitidas()};
  r.Html(QStringLiteral("<html><body>"));
  r.Html(QStringLiteral("<table width=70%>"));
  r.AbreCabecalho();
  r.FechaTabela();
  r.AbreTitulos();
  r.Titulo(QStringLiteral("Estatística de Inadimplência"));
  r.FechaTabela();
  r.AbreTabelaSemTitulos({.Atributos = QStringLiteral("width=70% class=p11c"),
                          .Colunas = {{{}, QStringLiteral("p3l")}, {{}, QStringLiteral("p3")}, {}, {{}, QStringLiteral("p3")}}});
  // alterna_ is a member and is not reset here, so the first row's colour depends on how many rows
  // earlier runs wrote.
  auto cor = [this] {
    alterna_ = !alterna_;
    return alterna_ ? QStringLiteral("FFFFFF") : QStringLiteral("F0FFE0");
  };
  ConsultaEstatInadimp(Banco(), filtro, [&](const TLinhaEstatInadimp& l) {
    // The Total row shows only its value; the "=" and share columns are left blank.
    if (l.Tipo == TTipoLinha::Total)
      r.LinhaNaCor(cor(), {l.Legenda, TCelula::Dinheiro(l.Valor), TCelula::Espaco(), TCelula::Espaco().Classe(QString())});
    else
      r.LinhaNaCor(cor(), {l.Legenda, TCelula::Dinheiro(l.Valor), QStringLiteral("="),
                           FormataValor(QStringLiteral("##0.00"), l.Participacao) + QStringLiteral(" %")});
  });
  r.FechaTabela();
  r.Fim();
}
