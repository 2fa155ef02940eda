/*
 * Sums the net value of valid sales into time buckets of a day, a month, an hour or ten minutes
 * for the sales chart. ConsultaVendasPorTempo builds the statement from the bucket's key, the
 * period, the branch and the chosen days of the week. Ponto then turns each row into a label and
 * an X on the TDateTime scale. The form's Prepara runs the query and keeps the period and branch
 * texts, which EscreveRelatorio later prints.
 */
#include "sales_reports/GraficoVendasTempo.h"
#include "jvcl/JvToolEdit.h"
#include "jvcl/JvValidateEdit.h"
#include "shared/Consulta.h"
#include "shared/FiltrosRelatorio.h"
#include "shared/RelatorioHtml.h"

namespace {

const QDate kBase(1899, 12, 30);  // day 0 of a TDateTime

QString Chave(TBaldeVendas b) {
  switch (b) {
    case TBaldeVendas::Dia: return QStringLiteral("data");
    case TBaldeVendas::Mes: return QStringLiteral("extract(year from data) * 100 + extract(month from data)");
    // Time keys are minutes from midnight. A sale at 14:37 falls in 840 by the hour and in 870 by
    // ten minutes, its minutes cut to their ten.
    case TBaldeVendas::Hora: return QStringLiteral("extract(hour from hora) * 60");
    case TBaldeVendas::DezMinutos:
      return QStringLiteral("extract(hour from hora) * 60 + (extract(minute from hora) / 10) * 10");
  }
  return {};
}

TPontoGrafico Ponto(TBaldeVendas b, const TConsulta& q) {
  TPontoGrafico p;
  p.Valor = q.Real(1);
  if (b == TBaldeVendas::Dia) {
    const QDate d = q.Data(0);
    p.Rotulo = d.toString(QStringLiteral("dd/MM/yy"));
    // Day and month points share the TDateTime scale of days since kBase.
    p.X = kBase.daysTo(d);
  } else if (b == TBaldeVendas::Mes) {
    const int anoMes = q.Inteiro(0);
    p.Rotulo = QStringLiteral("%1-%2").arg(anoMes / 100, 4, 10, QLatin1Char('0')).arg(anoMes % 100, 2, 10, QLatin1Char('0'));
    // A month is plotted at its first day and labelled year-month.
    p.X = kBase.daysTo(QDate(anoMes / 100, anoMes % 100, 1));
  } else {
    const int minutos = q.Inteiro(0);
    p.Rotulo = QTime(0, 0).addSecs(minutos * 60).toString(QStringLiteral("hh:mm:ss"));
    // Minutes become a fraction of a day, the time part of a TDateTime. 870 gives about 0,604 and
    // the label 14:30:00.
    p.X = minutos / 1440.0;
  }
  return p;
}

}  // namespace

std::vector<TPontoGrafico> ConsultaVendasPorTempo(TIBDatabase* banco, const TFiltroVendasTempo& f) {
  const bool porHora = f.Balde == TBaldeVendas::Hora || f.Balde == TBaldeVendas::DezMinutos;
  QString sql = QStringLiteral("select ") + Chave(f.Balde) +
                QStringLiteral(", sum(valliq) from vendas where data >= :DATAINI and data <= :DATAFIM and situac is null");
  // Sales with a zero time are left out of the hour charts.
  if (porHora) sql += QStringLiteral(" and hora <> '00:00:00'");
  if (f.Filial) sql += QStringLiteral(" and filial = :FILIAL");
  sql += RestricaoGrupoSql(QStringLiteral("filial"), f.FiliaisGrupo);
  if (porHora) {
    // The false seed lets each chosen day add an "or", and with none chosen no sale qualifies.
    // Weekday 0 is Sunday and 6 is Saturday.
    sql += QStringLiteral(" and ((1=2)");
    if (f.SegundaASexta) sql += QStringLiteral(" or (extract(weekday from data) between 1 and 5)");
    if (f.Sabados) sql += QStringLiteral(" or (extract(weekday from data) = 6)");
    if (f.Domingos) sql += QStringLiteral(" or (extract(weekday from data) = 0)");
    sql += QLatin1Char(')');
  }
  sql += QStringLiteral(" group by 1 order by 1");

  TConsulta q(banco, sql);
  q.Param(QStringLiteral("DATAINI"), f.DataIni).Param(QStringLiteral("DATAFIM"), f.DataFim);
  if (f.Filial) q.Param(QStringLiteral("FILIAL"), *f.Filial);
  std::vector<TPontoGrafico> pontos;
  q.ParaCada([&](const TConsulta& l) { pontos.push_back(Ponto(f.Balde, l)); });
  return pontos;
}

TFormGraficoVendasTempo::TFormGraficoVendasTempo(TComponent* Owner, const QString& nome, const QString& titulo,
                                                 const TMembro& membro)
    : TFormGrafico(Owner, nome, titulo), membro_(membro) {
  Periodo();
  EditLoja = Filial(QStringLiteral("Loja:"), QStringLiteral("EditLoja"));
}

TFormGrafico::TPreparo TFormGraficoVendasTempo::Prepara() {
  TFiltroVendasTempo f;
  f.Balde = Balde();
  f.DataIni = DataIni();
  f.DataFim = DataFim();
  f.Filial = FilialEscolhida();
  f.FiliaisGrupo = FiliaisPermitidas();
  DiasDaSemana(f);
  TPreparo p;
  p.Pontos = ConsultaVendasPorTempo(Banco(), f);
  p.Titulo = Titulo(TotalPontos(p.Pontos));
  // The texts are kept here so the page shows the filter the points came from, even if the edits
  // change later.
  preparado_ = {TextoPeriodo(), EditLoja->Text()};
  return p;
}

void TFormGraficoVendasTempo::EscreveRelatorio(TRelatorioHtml& r) {
  AbrePagina(r);
  r.TituloDuplo(membro_.TituloRelatorio);
  r.Filtro(QStringLiteral("Período:"), preparado_.Periodo);
  LinhaTitulo(r, QStringLiteral("Filial:"), preparado_.Loja);
  r.FechaTabela();
  TabelaPontos(r, membro_.PrimeiraColuna, QStringLiteral("p3c"), QStringLiteral("Valor das Vendas"), Pontos());
  // Only members that ask for it get a total row.
  if (membro_.LinhaTotal) r.Linha({QStringLiteral("TOTAL"), ValorRelatorio(Total())}, TTipoLinha::Total);
  r.FechaTabela();
  r.Fim();
}
