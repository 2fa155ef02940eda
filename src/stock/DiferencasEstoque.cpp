#include "stock/DiferencasEstoque.h"
#include "ibx/IBX.h"
#include "rtl/SysUtils.h"
#include "shared/RelatorioHtml.h"
#include "shared/UnitBibHelpers.h"

namespace {

void Executa(TIBSQL* sql, const QString& texto) {
  sql->Close();
  sql->SQL()->Clear();
  sql->SQL()->Add(texto);
  sql->ExecQuery();
  sql->Close();
}

// Every row of the branch stamped within the snapshot's second.
void CopiaPosicao(TIBSQL* sql, const QString& tabela, int filial, const TPosicaoGravada& p) {
  sql->Close();
  sql->SQL()->Clear();
  sql->SQL()->Add(QStringLiteral("insert into %1 select * from qtestesp qt\n"
                                 "where qt.data = :data\nand qt.hora between :hora1 and :hora2\nand qt.loja = :loja\n")
                      .arg(tabela));
  const QTime segundo(p.Hora.hour(), p.Hora.minute(), p.Hora.second());
  sql->ParamByName(QStringLiteral("data"))->SetAsDate(p.Data);
  sql->ParamByName(QStringLiteral("hora1"))->SetAsTime(segundo);
  sql->ParamByName(QStringLiteral("hora2"))->SetAsTime(segundo.addMSecs(999));
  sql->ParamByName(QStringLiteral("loja"))->SetAsInteger(filial);
  sql->ExecQuery();
  sql->Close();
}

QString Valor(double v) { return FormatFloat(QStringLiteral("###,###,##0.00"), v); }

}  // namespace

QList<TPosicaoGravada> PosicoesGravadas(TIBSQL* sql, int filial) {
  QList<TPosicaoGravada> lista;
  sql->Close();
  sql->SQL()->Clear();
  sql->SQL()->Add(QStringLiteral("select distinct data, hora from qtestesp\nwhere loja = :filial"));
  sql->ParamByName(QStringLiteral("filial"))->SetAsInteger(filial);
  for (sql->ExecQuery(); !sql->Eof(); sql->Next())
    lista.append({sql->Fields(0)->AsDate(), sql->Fields(1)->AsTime()});
  sql->Close();
  return lista;
}

TDiferencasEstoque CalculaDiferencas(TIBSQL* sql, const TFiltroDiferencas& f) {
  TDiferencasEstoque d;
  TIBTransaction* tr = sql->Transaction();
  if (tr->InTransaction()) tr->Rollback();
  tr->StartTransaction();
  try {
    Executa(sql, QStringLiteral("delete from qtestesp1"));
    Executa(sql, QStringLiteral("delete from qtestesp2"));
    CopiaPosicao(sql, QStringLiteral("qtestesp1"), f.Filial, f.Inicio);
    CopiaPosicao(sql, QStringLiteral("qtestesp2"), f.Filial, f.Termino);
    sql->SQL()->Clear();
    sql->SQL()->Add(QStringLiteral(
        "select qt1.estatu qtde1, qt2.estatu qtde2,\n"
        "me.precus, me.preven, me.descri, me.refer, it.comple, it.codbar, it.tam\n"
        "from itens it\n"
        "left join qtestesp1 qt1 on it.codite = qt1.codite\n"
        "left join qtestesp2 qt2 on it.codite = qt2.codite\n"
        "left join mercad me on me.codmer = it.codmer\n"
        "order by upper(me.descri), it.codmer, it.comple, it.tam"));
    for (sql->ExecQuery(); !sql->Eof(); sql->Next()) {
      const double preco = sql->FieldByName(f.PrecoVenda ? QStringLiteral("PREVEN") : QStringLiteral("PRECUS"))->AsFloat();
      const double q1 = sql->FieldByName(QStringLiteral("QTDE1"))->AsFloat();
      const double q2 = sql->FieldByName(QStringLiteral("QTDE2"))->AsFloat();
      d.ValorAntes += q1 * preco;
      d.QtdeAntes += q1;
      d.ValorDepois += q2 * preco;
      d.QtdeDepois += q2;
      const double diferenca = q2 - q1;
      if (diferenca == 0) continue;
      TLinhaDiferenca l;
      l.Descri = sql->FieldByName(QStringLiteral("DESCRI"))->AsString();
      l.Refer = sql->FieldByName(QStringLiteral("REFER"))->AsString();
      l.Comple = sql->FieldByName(QStringLiteral("COMPLE"))->AsString();
      l.Tam = sql->FieldByName(QStringLiteral("TAM"))->AsString().trimmed();
      l.CodBar = sql->FieldByName(QStringLiteral("CODBAR"))->AsString();
      l.Qtde1 = q1;
      l.Qtde2 = q2;
      l.Diferenca = diferenca;
      l.Preco = preco;
      l.Valor = preco * diferenca;
      d.ValorDiferenca += l.Valor;
      d.QtdeDiferenca += diferenca;
      d.Linhas.append(l);
    }
    sql->Close();
    tr->Commit();
  } catch (...) {
    sql->Close();
    if (tr->InTransaction()) tr->Rollback();
    throw;
  }
  return d;
}

void EscreveRelatorioDiferencas(TRelatorioHtml& r, bool precoVenda, const TDiferencasEstoque& d) {
  r.Inicio();
  r.AbreCabecalho(QStringLiteral("widht=100% class=p2c"));
  r.Titulo(QStringLiteral("Relatório de Diferenças de Estoque"));
  r.Html(precoVenda ? QStringLiteral(" - Pelo Preço de Venda") : QStringLiteral(" - Pelo Preço de Custo"));
  r.FechaTabela();
  TTabela tabela;
  tabela.Atributos = QStringLiteral("width=100% class=p11a");
  tabela.Colunas = {{QStringLiteral("Descrição da Mercadoria"), QString()}, {QStringLiteral("Est.Ant."), QStringLiteral("p3")},
                    {QStringLiteral("Est.Pos."), QStringLiteral("p3")},         {QStringLiteral("Diferença"), QStringLiteral("p3")},
                    {QStringLiteral("Vlr.Unit."), QStringLiteral("p3")},        {QStringLiteral("Vlr.Difer."), QStringLiteral("p3")}};
  r.AbreTabela(tabela);
  for (const TLinhaDiferenca& l : d.Linhas)
    r.Linha({l.Descri + QLatin1Char(' ') + l.Refer + QLatin1Char(' ') + l.Comple + QLatin1Char(' ') + l.Tam +
                 QStringLiteral(" - CB: ") + l.CodBar,
             FormataQuantidade(static_cast<float>(l.Qtde1)), FormataQuantidade(static_cast<float>(l.Qtde2)),
             FormataQuantidade(static_cast<float>(l.Diferenca)), Valor(l.Preco), Valor(l.Valor)});
  r.FechaTabela();
  r.Html(QStringLiteral("<tr><td><table class=p11c>"));
  const auto total = [&r](const QString& rotulo, double valor, double qtde) {
    r.Html(QStringLiteral("<tr><td class=p5>") + rotulo + QStringLiteral("<td class=p5>") + Valor(valor) +
           QStringLiteral("<td class=p5>") + FormataQuantidade(static_cast<float>(qtde)) + QStringLiteral(" Peças"));
  };
  total(QStringLiteral("Antes do Balanço:"), d.ValorAntes, d.QtdeAntes);
  total(QStringLiteral("Depois do Balanço:"), d.ValorDepois, d.QtdeDepois);
  total(QStringLiteral("Diferença:"), d.ValorDiferenca, d.QtdeDiferenca);
  r.FechaTabela();
  r.Fim();
}
