#include "stock/DiferencasEstoque.h"
#include "ibx/IBX.h"
#include "rtl/SysUtils.h"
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

void EscreveRelatorioDiferencas(const TArquivo& a, const QString& nomfan, bool precoVenda, const TDiferencasEstoque& d) {
  const auto linha = [&a](const QString& t) { EscreveLinha(a, t); };
  linha(QStringLiteral("<html><body>"));
  linha(QStringLiteral("<table width=100%>"));
  linha(QStringLiteral("<tr><td><table widht=100% class=p2c>"));
  linha(QStringLiteral("<tr bgcolor=#C0E0C0><td class=p6><b>") + TextoHtml(nomfan) + QStringLiteral("</b>"));
  linha(QStringLiteral("<tr><td class=p5><b>Relatório de Diferenças de Estoque</b>"));
  linha(precoVenda ? QStringLiteral(" - Pelo Preço de Venda") : QStringLiteral(" - Pelo Preço de Custo"));
  linha(QStringLiteral("</table>"));
  linha(QStringLiteral("<tr><td><table width=100% class=p11a>"));
  linha(QStringLiteral("<tr><td>Descrição da Mercadoria<td class=p3>Est.Ant.<td class=p3>Est.Pos.<td class=p3>Diferença"
                       "<td class=p3>Vlr.Unit.<td class=p3>Vlr.Difer."));
  for (const TLinhaDiferenca& l : d.Linhas) {
    linha(QStringLiteral("<tr><td>") + TextoHtml(l.Descri));
    linha(QStringLiteral(" ") + TextoHtml(l.Refer));
    linha(QStringLiteral(" ") + TextoHtml(l.Comple));
    linha(QStringLiteral(" ") + TextoHtml(l.Tam));
    linha(QStringLiteral(" - CB: ") + l.CodBar);
    linha(QStringLiteral("<td class=p3>") + FormataQuantidade(static_cast<float>(l.Qtde1)));
    linha(QStringLiteral("<td class=p3>") + FormataQuantidade(static_cast<float>(l.Qtde2)));
    linha(QStringLiteral("<td class=p3>") + FormataQuantidade(static_cast<float>(l.Diferenca)));
    linha(QStringLiteral("<td class=p3>") + Valor(l.Preco));
    linha(QStringLiteral("<td class=p3>") + Valor(l.Valor));
  }
  linha(QStringLiteral("</table>"));
  linha(QStringLiteral("<tr><td><table class=p11c>"));
  const auto total = [&](const QString& rotulo, double valor, double qtde) {
    linha(QStringLiteral("<tr><td class=p5>") + rotulo + QStringLiteral("<td class=p5>") + Valor(valor) +
          QStringLiteral("<td class=p5>") + FormataQuantidade(static_cast<float>(qtde)) + QStringLiteral(" Peças"));
  };
  total(QStringLiteral("Antes do Balanço:"), d.ValorAntes, d.QtdeAntes);
  total(QStringLiteral("Depois do Balanço:"), d.ValorDepois, d.QtdeDepois);
  total(QStringLiteral("Diferença:"), d.ValorDiferenca, d.QtdeDiferenca);
  linha(QStringLiteral("</table>"));
  EscreveRodapeHtml(a);
  linha(QStringLiteral("</table>"));
  linha(QStringLiteral("</body></html>"));
}
