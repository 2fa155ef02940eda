#include "credit/UnitResumoContasReceber.h"
#include "shared/Dinheiro.h"
#include "shared/UnitBibHelpers.h"
#include "shell/CriaComponentes.h"
#include "vcl/StdCtrls.h"
#include <QVBoxLayout>

namespace {
const char* const colunasAtraso[] = {"ATRASO1A10",   "ATRASO11A20",  "ATRASO21A30",   "ATRASO31A40",  "ATRASO41A50",
                                     "ATRASO51A60",  "ATRASO61A70",  "ATRASO71A80",   "ATRASO81A90",  "ATRASO91A100",
                                     "ATRASO101A110", "ATRASO111A120", "ATRASOACIMA120"};
const char* const colunasAVencer[] = {"AVENCER0A15",  "AVENCER16A30",  "AVENCER31A45",   "AVENCER46A60",   "AVENCER61A75",
                                      "AVENCER76A90", "AVENCER91A105", "AVENCER106A120", "AVENCERACIMA120"};
const char* const rotulosAtraso[] = {"De 1 a 10 dias:",   "De 11 a 20 dias:",  "De 21 a 30 dias:",  "De 31 a 40 dias:",
                                     "De 41 a 50 dias:",  "De 51 a 60 dias:",  "De 61 a 70 dias:",  "De 71 a 80 dias:",
                                     "De 81 a 90 dias:",  "De 91 a 100 dias:", "De 101 a 110 dias:", "De 111 a 120 dias:",
                                     "Acima de 120 dias:"};
const char* const rotulosAVencer[] = {"De 1 a 15 dias:",  "De 16 a 30 dias:",  "De 31 a 45 dias:",   "De 46 a 60 dias:",
                                      "De 61 a 75 dias:", "De 76 a 90 dias:",  "De 91 a 105 dias:",  "De 106 a 120 dias:",
                                      "Acima de 120 dias:"};
}  // namespace

void ConsultaResumoContasReceber(TIBDatabase* banco, const TSaida<TResumoContasReceber>& saida) {
  TConsulta q(banco, QStringLiteral("select * from crediario_aberto_geral"));
  TResumoContasReceber r;
  q.Abre();
  if (!q.Fim()) {
    for (size_t i = 0; i < r.Atraso.size(); ++i) r.Atraso[i] = q.Dinheiro(q.Coluna(QLatin1String(colunasAtraso[i])));
    for (size_t i = 0; i < r.AVencer.size(); ++i) r.AVencer[i] = q.Dinheiro(q.Coluna(QLatin1String(colunasAVencer[i])));
    r.TotalAtraso = q.Dinheiro(q.Coluna(QStringLiteral("TOTALATRASO")));
    r.TotalAVencer = q.Dinheiro(q.Coluna(QStringLiteral("TOTALAVENCER")));
  }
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
  ConsultaResumoContasReceber(Banco(), [&](const TResumoContasReceber& s) {
    for (size_t i = 0; i < 9; ++i) r.LinhaAlternada(esquerda(rotulosAtraso[i], s.Atraso[i]) + direita(rotulosAVencer[i], s.AVencer[i]));
    r.LinhaAlternada(esquerda(rotulosAtraso[9], s.Atraso[9]) << TCelula::Espaco().Abrange(3));
    r.LinhaAlternada(esquerda(rotulosAtraso[10], s.Atraso[10]) + direita("Total A VENCER:", s.TotalAVencer));
    r.LinhaAlternada(esquerda(rotulosAtraso[11], s.Atraso[11]) << TCelula::Espaco().Abrange(3));
    r.LinhaAlternada(esquerda(rotulosAtraso[12], s.Atraso[12]) << TCelula::Espaco() << TCelula::Espaco().Classe(QString()));
    r.LinhaAlternada({linhaVazia});
    r.LinhaAlternada(esquerda("Total EM ATRASO:", s.TotalAtraso) + direita("TOTAL GERAL:", s.TotalGeral));
    r.LinhaAlternada({linhaVazia});
  });
  r.FechaTabela();
  r.Fim();
}
