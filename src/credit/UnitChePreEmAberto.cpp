#include "credit/UnitChePreEmAberto.h"
#include "shared/Dinheiro.h"
#include "shared/UnitBibHelpers.h"

void ConsultaChePreEmAberto(TIBDatabase* banco, const TFiltroChePreEmAberto& f,
                            const TSaida<TLinhaChePreEmAberto>& saida) {
  TConsulta q(banco, QStringLiteral("select ch.* from cheques_predatados ch where ch.datven >= :INI and ch.datven <= :FIM "
                                    "order by ch.datven, ch.nrcheq"));
  q.Param(QStringLiteral("INI"), f.DataIni).Param(QStringLiteral("FIM"), f.DataFim);
  auto col = [&q](const char* n) { return q.Coluna(QLatin1String(n)); };
  const int datemi = col("DATEMI"), datven = col("DATVEN"), valche = col("VALCHE"), cpf = col("CPF"),
            emitente = col("EMITENTE"), codcli = col("CODCLI"), bco = col("BANCO"), agencia = col("AGENCIA"),
            conta = col("CONTA"), nrcheq = col("NRCHEQ");
  TLinhaChePreEmAberto total;
  total.Tipo = TTipoLinha::Total;
  for (q.Abre(); !q.Fim(); q.Proxima()) {
    TLinhaChePreEmAberto l;
    l.DatEmi = q.Data(datemi);
    l.DatVen = q.Data(datven);
    l.ValChe = q.Dinheiro(valche);
    l.Cpf = q.Texto(cpf);
    l.Emitente = q.Texto(emitente);
    l.CodCli = q.Inteiro(codcli);
    l.Banco = q.Inteiro(bco);
    l.Agencia = q.Texto(agencia);
    l.Conta = q.Texto(conta);
    l.NrCheq = q.Inteiro(nrcheq);
    total.ValChe += l.ValChe;
    saida(l);
  }
  saida(total);
}

TFormChePreEmAberto::TFormChePreEmAberto(TComponent* Owner)
    : TFormRelatorio(Owner, QStringLiteral("FormChePreEmAberto"), QStringLiteral("Cheques Predatados em Aberto")) {
  Periodo(QStringLiteral("Período de:"));
  BotaoRelatorio(QStringLiteral("BitBtn1"), QStringLiteral("Gerar Relatório"), QStringLiteral("ChequePreEmAberto"),
                 [this](TRelatorioHtml& r) { Escreve(r); });
}

void TFormChePreEmAberto::Escreve(TRelatorioHtml& r) {
  const TFiltroChePreEmAberto f{DataIni(), DataFim()};
  r.AbreCabecalhoPagina(QStringLiteral("Relatório de Cheques Predatados em Aberto"));
  r.Filtro(QStringLiteral("Período:"), TextoPeriodo());
  r.FechaTabela();
  r.Html(QStringLiteral("<tr><td><table class=p11c>"));
  r.Html(QStringLiteral("<tr bgcolor=#E0F0C0><td class=p3c>Emissão<td class=p3c>Vencto<td class=p3>Valor<td class=p3c>CPF"
                        "<td class=p3l>Emitente<td class=p3c>Cliente<td class=p3c>Bco<td class=p3c>Agência<td class=p3c>Conta"
                        "<td class=p3c>Nr.Ch."));
  r.ReiniciaAlternancia();
  auto valor = [](const Currency& c) { return FormataValor(QStringLiteral("###,###,##0.00"), c); };
  auto dia = [](const QDate& d) { return d.toString(QStringLiteral("dd/MM/yy")); };
  auto c = [](const QString& classe, const QString& t) { return QStringLiteral("<td class=") + classe + QLatin1Char('>') + TextoHtml(t); };
  const QString p3c = QStringLiteral("p3c");
  ConsultaChePreEmAberto(Banco(), f, [&](const TLinhaChePreEmAberto& l) {
    if (l.Tipo == TTipoLinha::Total) {
      r.FechaTabela();
      r.Html(QStringLiteral("<tr><td><table class=p2c>"));
      r.Html(QStringLiteral("<tr><td class=p5><b>Total Geral: R$ ") + valor(l.ValChe));
      r.FechaTabela();
      return;
    }
    r.Html(r.AbreLinhaAlternada() + c(p3c, dia(l.DatEmi)) + c(p3c, dia(l.DatVen)) + c(QStringLiteral("p3"), valor(l.ValChe)) +
           c(p3c, l.Cpf) + c(QStringLiteral("p3l"), l.Emitente) + c(p3c, QString::number(l.CodCli)) +
           c(p3c, QString::number(l.Banco)) + c(p3c, l.Agencia) + c(p3c, l.Conta) + c(p3c, QString::number(l.NrCheq)));
  });
  r.Fim();
}
