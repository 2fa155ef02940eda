/*
 * Builds the stock-difference report. ConsultaDiferencas empties the two work tables, copies the
 * branch's two snapshots from QTESTESP into them, and reads the whole catalogue against both. It
 * hands each differing item, then one Total row, to a callback. EscreveRelatorioDiferencas
 * supplies a callback that writes each item as a table row and, on the Total row, closes that
 * table and writes the totals table.
 */
#include "stock/DiferencasEstoque.h"
#include "ibx/IBX.h"
#include "rtl/SysUtils.h"
#include "shared/Dinheiro.h"
#include "shared/UnitBibHelpers.h"
#include "shared/Transacao.h"

namespace {

// Every row of the branch stamped within the snapshot's second.
void CopiaPosicao(TIBDatabase* banco, TIBTransaction* tr, const QString& tabela, int filial, const TPosicaoGravada& p) {
  // The table name is placed into the text because it cannot be a parameter. Only the two fixed
  // work-table names are passed in.
  TConsulta q(banco,
              QStringLiteral("insert into %1 select * from qtestesp qt\n"
                             "where qt.data = :DATA\nand qt.hora between :HORA1 and :HORA2\nand qt.loja = :LOJA\n")
                  .arg(tabela),
              tr);
  // Milliseconds are dropped, so the range covers the whole stored second. For example,
  // 14:30:15.420 selects rows stamped from 14:30:15.000 to 14:30:15.999.
  const QTime segundo(p.Hora.hour(), p.Hora.minute(), p.Hora.second());
  q.Param("DATA", p.Data).Param("LOJA", filial).Param("HORA1", segundo).Param("HORA2", segundo.addMSecs(999));
  q.Executa();
}

void LeDiferencas(TIBDatabase* banco, TIBTransaction* tr, bool precoVenda, const TSaida<TLinhaDiferenca>& saida) {
  // Items are the left side of every join, so each catalogue item is read even when a snapshot
  // lacks it. No branch filter is needed because the work tables hold only the branch's rows.
  TConsulta q(banco,
              QStringLiteral("select qt1.estatu qtde1, qt2.estatu qtde2,\n"
                             "me.precus, me.preven, me.descri, me.refer, it.comple, it.codbar, it.tam\n"
                             "from itens it\n"
                             "left join qtestesp1 qt1 on it.codite = qt1.codite\n"
                             "left join qtestesp2 qt2 on it.codite = qt2.codite\n"
                             "left join mercad me on me.codmer = it.codmer\n"
                             "order by upper(me.descri), it.codmer, it.comple, it.tam"),
              tr);
  // Column positions are looked up once before the loop. The price column is chosen by the filter.
  const int qtde1 = q.Coluna("QTDE1"), qtde2 = q.Coluna("QTDE2"),
            preco = q.Coluna(precoVenda ? QStringLiteral("PREVEN") : QStringLiteral("PRECUS")),
            descri = q.Coluna("DESCRI"), refer = q.Coluna("REFER"), comple = q.Coluna("COMPLE"),
            codbar = q.Coluna("CODBAR"), tam = q.Coluna("TAM");
  // The single l is reused for every row. Each field it hands on is assigned again before each
  // call to saida.
  TLinhaDiferenca l, total;
  total.Tipo = TTipoLinha::Total;
  for (q.Abre(); !q.Fim(); q.Proxima()) {
    l.Preco = q.Dinheiro(preco);
    l.Qtde1 = q.Quantidade(qtde1);
    l.Qtde2 = q.Quantidade(qtde2);
    // Totals are added before the skip below, so unchanged items count too. For example, 10 before
    // and 10 after at price 5 adds 50 to both ValorAntes and ValorDepois but nothing to Diferenca.
    total.Qtde1 += l.Qtde1;
    total.Qtde2 += l.Qtde2;
    total.ValorAntes += l.Preco * l.Qtde1;
    total.ValorDepois += l.Preco * l.Qtde2;
    l.Diferenca = l.Qtde2 - l.Qtde1;
    if (l.Diferenca == Currency()) continue;
    l.Descri = q.Texto(descri);
    l.Refer = q.Texto(refer);
    l.Comple = q.Texto(comple);
    l.Tam = q.Texto(tam).trimmed();
    l.CodBar = q.Nulo(codbar) ? QString() : QString::number(q.Inteiro64(codbar));
    // For example, a price of 12.50 with 3 before and 5 after gives a Diferenca of 2 and a Valor
    // of 25.00.
    l.Valor = l.Preco * l.Diferenca;
    total.Diferenca += l.Diferenca;
    total.Valor += l.Valor;
    saida(l);
  }
  // The Total row is sent even when no item differs.
  saida(total);
}

const QString kMascaraValor = QStringLiteral("###,###,##0.00");
QString Quantidade(Currency q) { return FormataQuantidade(q); }

}  // namespace

void ConsultaDiferencas(TIBDatabase* banco, TIBTransaction* tr, const TFiltroDiferencas& f,
                        const TSaida<TLinhaDiferenca>& saida) {
  // Both deletes and copies run in this transaction, so rows from a previous report never mix in.
  // The commit comes only after the last row has been handed on.
  TTransacao t(tr);
  TConsulta(banco, QStringLiteral("delete from qtestesp1"), tr).Executa();
  TConsulta(banco, QStringLiteral("delete from qtestesp2"), tr).Executa();
  CopiaPosicao(banco, tr, QStringLiteral("qtestesp1"), f.Filial, f.Inicio);
  CopiaPosicao(banco, tr, QStringLiteral("qtestesp2"), f.Filial, f.Termino);
  LeDiferencas(banco, tr, f.PrecoVenda, saida);
  t.Commit();
}

void EscreveRelatorioDiferencas(TRelatorioHtml& r, TIBDatabase* banco, TIBTransaction* tr, const TFiltroDiferencas& f) {
  r.Inicio();
  r.AbreCabecalho(QStringLiteral("widht=100% class=p2c"));
  r.Titulo(QStringLiteral("Relatório de Diferenças de Estoque"));
  r.Html(f.PrecoVenda ? QStringLiteral(" - Pelo Preço de Venda") : QStringLiteral(" - Pelo Preço de Custo"));
  r.FechaTabela();
  const QString p3 = QStringLiteral("p3");
  TTabela tabela;
  tabela.Atributos = QStringLiteral("width=100% class=p11a");
  tabela.Colunas = {{QStringLiteral("Descrição da Mercadoria"), QString()}, {QStringLiteral("Est.Ant."), p3},
                    {QStringLiteral("Est.Pos."), p3}, {QStringLiteral("Diferença"), p3},
                    {QStringLiteral("Vlr.Unit."), p3}, {QStringLiteral("Vlr.Difer."), p3}};
  r.AbreTabela(tabela);
  // Data rows add a line to the item table. The single Total row ends that table and writes the
  // three totals below it.
  ConsultaDiferencas(banco, tr, f, [&r](const TLinhaDiferenca& l) {
    if (l.Tipo == TTipoLinha::Dados) {
      r.Linha({l.Descri + QLatin1Char(' ') + l.Refer + QLatin1Char(' ') + l.Comple + QLatin1Char(' ') + l.Tam +
                   QStringLiteral(" - CB: ") + l.CodBar,
               Quantidade(l.Qtde1), Quantidade(l.Qtde2), Quantidade(l.Diferenca), FormataValor(kMascaraValor, l.Preco).trimmed(),
               FormataValor(kMascaraValor, l.Valor).trimmed()});
      return;
    }
    r.FechaTabela();
    const QString p5 = QStringLiteral("p5");
    r.AbreTabelaSemTitulos({.Atributos = QStringLiteral("class=p11c"), .Colunas = {{{}, p5}, {{}, p5}, {{}, p5}}});
    const auto total = [&r](const QString& rotulo, Currency valor, Currency qtde) {
      r.LinhaNaCor(QString(), {THtml{rotulo}, FormataValor(kMascaraValor, valor).trimmed(), Quantidade(qtde) + QStringLiteral(" Peças")});
    };
    total(QStringLiteral("Antes do Balanço:"), l.ValorAntes, l.Qtde1);
    total(QStringLiteral("Depois do Balanço:"), l.ValorDepois, l.Qtde2);
    total(QStringLiteral("Diferença:"), l.Valor, l.Diferenca);
  });
  // The Total row is always sent, so this closes the totals table.
  r.FechaTabela();
  r.Fim();
}
