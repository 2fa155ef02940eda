#include "sales_reports/ConsultasVendas.h"
#include "shared/Dinheiro.h"
#include "frames/FormRelatorio.h"
#include "shared/FiltrosRelatorio.h"
#include "shell/UnitBib.h"

TFiltroVendas FiltroVendasDoFormulario(TFormRelatorio& form) {
  TFiltroVendas f;
  f.Filial = form.FilialEscolhida();
  f.Inicio = form.DataIni();
  f.Fim = form.DataFim();
  f.FiliaisGrupo = FiliaisDoGrupo(FormBib->Empresa, FormBib->FiliaisEmpresa);
  return f;
}

QString FatorVendaSql(const QString& venda) {
  return QStringLiteral("coalesce(%1.fator, cast(%1.valliq as double precision) / nullif(%1.valbru, 0), 1)").arg(venda);
}

QString CondicaoVendas(const TFiltroVendas& f, const QString& venda) {
  QString sql = QStringLiteral("  and %1.data >= :DATAINI  and %1.data <= :DATAFIM").arg(venda);
  if (f.Filial) sql += QStringLiteral("  and %1.filial = :FILIAL").arg(venda);
  if (!f.FiliaisGrupo.isEmpty()) {
    QStringList codigos;
    for (int c : f.FiliaisGrupo) codigos << QString::number(c);
    sql += QStringLiteral("  and %1.filial in (%2)").arg(venda, codigos.join(QLatin1Char(',')));
  }
  return sql;
}

void ParametrosVendas(TConsulta& q, const TFiltroVendas& f) {
  q.Param(QStringLiteral("DATAINI"), f.Inicio).Param(QStringLiteral("DATAFIM"), f.Fim);
  if (f.Filial) q.Param(QStringLiteral("FILIAL"), *f.Filial);
}

QString MedidasCorrelacionadas(const QList<TMedidaVendas>& medidas, const QString& grupo, const QString& filtro) {
  QStringList colunas;
  for (const TMedidaVendas& m : medidas)
    colunas << QStringLiteral(" (select ") + m.Expressao + QStringLiteral(" from ") + m.Tabelas +
                   QStringLiteral("  where ") + grupo + m.Condicao + filtro + m.Juncao +
                   QStringLiteral("  and v.situac is null) ") + m.Alias;
  return colunas.join(QLatin1Char(','));
}

QString ConsultaPorVendedorSql(const QList<TMedidaVendas>& medidas, const QString& filtro) {
  return QStringLiteral("select vdd.sigla,") + MedidasCorrelacionadas(medidas, QStringLiteral("v.vended = vdd.sigla"), filtro) +
         QStringLiteral(" from vended vdd order by vdd.sigla");
}

QString TextoDinheiro(Currency valor, const QString& mascara) { return FormataValor(mascara, valor); }

QString TextoPecas(Currency quantidade) { return CurrToStr(quantidade); }
