/*
 * Reads and writes three HTML reports about goods: the stock position per complement, shop and
 * size slot; one item's stock movements by branch with its consignment history; and the
 * average-cost history. Each report has a Consulta function that runs the queries into plain rows,
 * and an Escreve function that turns those rows into tables on a TRelatorioHtml. Rows of type
 * TTipoLinha::Secao mark where a block starts. The writer closes the previous table there, opens a
 * new one, and closes the last one at the end.
 */
#include "catalogue/RelatoriosMercadorias.h"
#include "shared/Dinheiro.h"
#include "ibx/IBX.h"
#include "shared/Consulta.h"
#include "shared/UnitBibHelpers.h"
#include <algorithm>
#include <optional>

namespace {

// Masks for FormataNumero: three decimals for quantities, two for money.
const QString kQuantidade3 = QStringLiteral("###,###,##0.000");
const QString kDinheiro = QStringLiteral("###,###,##0.00");

// Every database text placed in a movement's note goes through this, because the note is later
// joined with raw markup such as "<br>".
QString T(const QString& texto) { return TextoHtml(texto); }

// The cell style of a negative quantity.
QString Vermelho(Currency valor) { return valor < Currency() ? QStringLiteral(" STYLE='color=#FF0000'") : QString(); }

}  // namespace

// ---------------------------------------------------------------------------
// Stock position

int SlotTamanho(const QStringList& tamanhos, const QString& tam) {
  const QString t = tam.trimmed();
  for (int i = 0; i < tamanhos.size() && i < kSlotSemTamanho; ++i)
    if (!tamanhos[i].isEmpty() && tamanhos[i] == t) return i;
  return kSlotSemTamanho;
}

std::vector<TLinhaConsultaEstoque> ConsultaEstoque(TIBDatabase* banco, const TFiltroConsultaEstoque& filtro) {
  TConsulta consulta(banco, QStringLiteral("select qtest_codmer.descri,comple,loja,tam,estatu,estconsig, "
                                           "tam01,tam02,tam03,tam04,tam05,tam06,tam07, "
                                           "tam08,tam09,tam10,tam11,tam12,tam13, codmer "
                                           "from qtest_codmer left join tabtam on tabtam.codigo = qtest_codmer.tabtam "
                                           "where codmer = :CODMER order by comple,loja,tam"));
  consulta.Param("CODMER", filtro.CodMer);
  consulta.Abre();
  TIBSQL* q = consulta.Sql();
  std::vector<TLinhaConsultaEstoque> linhas;
  QString mercadoria, complemento;
  bool emBloco = false;
  std::optional<TLinhaConsultaEstoque> loja;  // the branch row being summed
  // The total sums only the stock slots; consigned amounts are kept per slot but never added into
  // it.
  auto fechaLoja = [&] {
    if (!loja) return;
    for (Currency v : loja->Estoque) loja->Total += v;
    linhas.push_back(*loja);
    loja.reset();
  };
  QStringList tamanhos;
  for (; !q->Eof(); q->Next()) {
    const QString codmer = q->FieldByName(QStringLiteral("CODMER"))->AsString();
    const QString comple = q->FieldByName(QStringLiteral("COMPLE"))->AsString();
    // emBloco makes the first row open a block even when its codes are empty strings. After that,
    // a change of goods or complement starts a section row that carries that block's size table,
    // read from the row's TAM01 to TAM13.
    if (!emBloco || codmer != mercadoria || comple != complemento) {
      fechaLoja();
      TLinhaConsultaEstoque bloco;
      bloco.Tipo = TTipoLinha::Secao;
      bloco.Descricao = q->FieldByName(QStringLiteral("DESCRI"))->AsString();
      bloco.Complemento = comple;
      for (int i = 1; i <= 13; ++i)
        bloco.Tamanhos << q->FieldByName(QStringLiteral("TAM%1").arg(i, 2, 10, QLatin1Char('0')))->AsString().trimmed();
      tamanhos = bloco.Tamanhos;
      linhas.push_back(bloco);
      emBloco = true;
    }
    const QString filial = q->FieldByName(QStringLiteral("LOJA"))->AsString();
    // Rows come ordered by complement, shop and size, so one running shop row is enough. It is
    // closed when the shop changes, and by fechaLoja above when a new block starts.
    if (loja && loja->Loja != filial) fechaLoja();
    if (!loja) {
      loja.emplace();
      loja->Loja = filial;
    }
    const int slot = SlotTamanho(tamanhos, q->FieldByName(QStringLiteral("TAM"))->AsString());
    // Rows that fall into the same slot, such as several sizes missing from the table, add up in
    // one cell.
    loja->Estoque[slot] += q->FieldByName(QStringLiteral("ESTATU"))->AsCurrency();
    loja->Consignado[slot] += q->FieldByName(QStringLiteral("ESTCONSIG"))->AsCurrency();
    mercadoria = codmer;
    complemento = comple;
  }
  fechaLoja();
  return linhas;
}

void EscreveConsultaEstoque(TRelatorioHtml& r, const std::vector<TLinhaConsultaEstoque>& linhas) {
  r.AbreCabecalhoCompacto(QStringLiteral("Relatório de Posição de Estoque"));
  r.FechaTabela();
  const QString p3 = QStringLiteral("p3"), estreita = QStringLiteral("width=5%");
  bool emBloco = false;
  for (const TLinhaConsultaEstoque& l : linhas) {
    if (l.Tipo == TTipoLinha::Secao) {
      if (emBloco) r.FechaTabela();
      r.AbreTabelaSemTitulos({.Atributos = QStringLiteral("class=p11a")});
      r.LinhaNaCor(QStringLiteral("E0F0C0"), {l.Descricao});
      r.LinhaNaCor(QString(), {l.Complemento});
      r.FechaTabela();
      // The shop, one column a size slot (each on its own line of the file) and the total.
      QList<TColuna> colunas{TColuna{}};
      // The loop adds n+1 right-aligned columns after the shop's. With 13 sizes, n is at least 14,
      // so at least 15 follow: the 13 sizes, "Tam?" and "Total".
      for (int i = 0, n = std::max<int>(kSlotsTamanho, l.Tamanhos.size() + 1); i <= n; ++i) colunas << TColuna{{}, p3};
      r.AbreTabelaSemTitulos({.Atributos = QStringLiteral("class=p11b"), .Colunas = colunas});
      QList<TCelula> titulos{TCelula(QStringLiteral("Loja"), QStringLiteral("width=10%"))};
      for (const QString& tam : l.Tamanhos) titulos << TCelula(tam, estreita).NaLinhaSeguinte();
      titulos << TCelula(QStringLiteral("Tam?"), estreita).NaLinhaSeguinte()
              << TCelula(QStringLiteral("Total"), estreita).NaLinhaSeguinte();
      r.LinhaNaCor(QStringLiteral("F0FFE0"), titulos);
      // The row shading restarts with each block, so every block's first shop row has the same
      // colour.
      r.ReiniciaAlternancia();
      emBloco = true;
      continue;
    }
    QList<TCelula> celulas{l.Loja};
    for (int i = 0; i < kSlotsTamanho; ++i) {
      QString texto = FormataQuantidadeOuVazio(l.Estoque[i]);
      // With consigned stock, the cell shows the stock followed by the free amount in parentheses.
      // For example, stock 5 with 2 consigned shows the text of 5, then that of 3. The red colour
      // follows the stock, not the free amount.
      if (l.Consignado[i] != Currency())
        texto += QStringLiteral(" (") + FormataQuantidadeOuVazio(l.Estoque[i] - l.Consignado[i]) +
                 QLatin1Char(')');
      celulas << TCelula(texto, Vermelho(l.Estoque[i])).NaLinhaSeguinte();
    }
    celulas << TCelula(FormataQuantidade(l.Total), Vermelho(l.Total)).NaLinhaSeguinte();
    r.LinhaAlternada(celulas);
  }
  // With no rows at all, only the header and the end are written.
  if (emBloco) r.FechaTabela();
  r.Fim();
}

// ---------------------------------------------------------------------------
// Item movements

namespace {

// The note after a movement's type: its own text, the sale's customer, the
// transfer's packing list and the receipt's supplier and invoice.
QString NotaMovimento(TIBSQL& q) {
  auto campo = [&q](const char* nome) { return q.FieldByName(QLatin1String(nome)); };
  QString nota = T(campo("DESCRI")->AsString().trimmed());
  auto junta = [&nota](const char* separador, const QString& texto) {
    // A separator is added only between parts, so a movement without description starts directly
    // with "Cliente:" or "Fornecedor:". For example, "AJUSTE" with customer 15 gives
    // "AJUSTE<br>Cliente: 15".
    if (!nota.isEmpty()) nota += QLatin1String(separador);
    nota += texto;
  };
  if (campo("CODCLI")->AsInt64() > 0) junta("<br>", QStringLiteral("Cliente: ") + T(campo("CODCLI")->AsString()));
  if (campo("TIPMOV")->AsInteger() == 30)
    junta(" - ", QStringLiteral("Romaneio: ") + T(campo("NR_ROMANEIO")->AsString()));
  if (campo("CODFOR")->AsInt64() > 0)
    junta("<br>", QStringLiteral("Fornecedor: ") + T(campo("CODFOR")->AsString()) + QStringLiteral(" NF: ") +
                      T(campo("NFE_NR")->AsString()) + QStringLiteral(" Filial: ") + T(campo("NFE_FILIAL")->AsString()) +
                      QStringLiteral(" Data: ") + T(campo("NFE_DATA")->AsString()));
  return nota;
}

}  // namespace

TMovimentoItemEstoque ConsultaMovimentoItemEstoque(TIBDatabase* banco, const TFiltroMovimentoItem& filtro) {
  TMovimentoItemEstoque m;
  {
    TConsulta consulta(banco, QStringLiteral("select me.descri, it.comple, it.tam from itens it\n"
                                             " left join mercad me on me.codmer = it.codmer\n"
                                             " where it.codite = :CODITE"));
    consulta.Param("CODITE", filtro.CodIte);
    consulta.Abre();
    TIBSQL* q = consulta.Sql();
    m.Descricao = q->FieldByName(QStringLiteral("DESCRI"))->AsString();
    m.Complemento = q->FieldByName(QStringLiteral("COMPLE"))->AsString();
    m.Tamanho = q->FieldByName(QStringLiteral("TAM"))->AsString().trimmed();
  }
  {
    TConsulta consulta(banco, QStringLiteral("select tm.descri tp_descri, me.*, ve.codcli from movest me\n"
                                             " left join tipmovest tm on tm.codigo = me.tipmov\n"
                                             " left join vendas ve on ve.nrseq = me.nrdsl1\n"
                                             " where me.codite = :CODITE\n"
                                             " order by me.filial, me.nrseq\n"));
    consulta.Param("CODITE", filtro.CodIte);
    consulta.Abre();
    TIBSQL* q = consulta.Sql();
    bool primeira = true;
    QString filial;
    for (; !q->Eof(); q->Next()) {
      const QString f = q->FieldByName(QStringLiteral("FILIAL"))->AsString();
      // primeira forces a section before the first movement even when its branch text is empty.
      // Afterwards, each change of branch, in the query's branch order, starts a new section.
      if (primeira || f != filial) {
        TLinhaMovimentoItem secao;
        secao.Tipo = TTipoLinha::Secao;
        secao.Filial = f;
        m.Movimentos.push_back(secao);
        filial = f;
        primeira = false;
      }
      TLinhaMovimentoItem l;
      l.Filial = f;
      l.NrSeq = q->FieldByName(QStringLiteral("NRSEQ"))->AsString();
      l.Data = q->FieldByName(QStringLiteral("DATA"))->AsString();
      l.Usuario = q->FieldByName(QStringLiteral("DIGITA"))->AsString();
      l.TipoMovimento = q->FieldByName(QStringLiteral("TP_DESCRI"))->AsString();
      l.Nota = NotaMovimento(*q);
      l.SaldoAnterior = q->FieldByName(QStringLiteral("ESTANT"))->AsCurrency();
      l.Quantidade = q->FieldByName(QStringLiteral("QTDE"))->AsCurrency();
      l.Saldo = q->FieldByName(QStringLiteral("ESTPOS"))->AsCurrency();
      m.Movimentos.push_back(l);
    }
  }
  // The CASE has no else, so a situation outside 1 to 4 gets a null label.
  TConsulta consulta(banco, QString::fromUtf8("select consig.filret, consig.datret, consig.codcli, clientes.nome,\n"
                                              "case consig.situac\n"
                                              "when 1 then 'Pendente'\n"
                                              "when 2 then 'Devolvida'\n"
                                              "when 3 then 'Vendida'\n"
                                              "when 4 then 'Orçamento/PV'\n"
                                              "end d_situac,\n"
                                              "consig.vended, consig.situac, consig.qtde, consig.datdev\n"
                                              "from consig\n"
                                              "left join clientes on clientes.codigo = consig.codcli\n"
                                              "where consig.tipo = 'C'\n"
                                              "and consig.codite = :CODITE\n"
                                              "order by consig.datret, consig.codcli"));
  consulta.Param("CODITE", filtro.CodIte);
  consulta.Abre();
  TIBSQL* q = consulta.Sql();
  for (; !q->Eof(); q->Next()) {
    auto texto = [&q](const char* nome) { return q->FieldByName(QLatin1String(nome))->AsString(); };
    // Brace initialization fills TLinhaConsignacaoItem in the order its members are declared, so
    // this list must follow that order. Only the quantity is read as a number.
    m.Consignacoes.push_back({texto("FILRET"), texto("DATRET"), texto("CODCLI"), texto("NOME"), texto("VENDED"),
                              texto("D_SITUAC").trimmed(), texto("DATDEV"), q->FieldByName(QStringLiteral("QTDE"))->AsFloat()});
  }
  return m;
}

void EscreveMovimentoItemEstoque(TRelatorioHtml& r, const TMovimentoItemEstoque& m) {
  r.Inicio();
  r.AbreCabecalho(QStringLiteral("class=p11c"));
  r.Titulo(QStringLiteral("Relatório de Movimento de Estoque de um Item"));
  r.FechaTabela();
  r.AbreTabelaSemTitulos({.Atributos = QStringLiteral("class=p11c")});
  r.LinhaNaCor(QString(), {m.Descricao});
  r.LinhaNaCor(QString(), {m.Complemento});
  r.LinhaNaCor(QString(), {QStringLiteral("Tam: ") + m.Tamanho});
  r.FechaTabela();

  const QString p3 = QStringLiteral("p3"), p3c = QStringLiteral("p3c");
  bool tabelaAberta = false;
  for (const TLinhaMovimentoItem& l : m.Movimentos) {
    if (l.Tipo == TTipoLinha::Secao) {
      if (tabelaAberta) r.FechaTabela();
      r.AbreTabelaSemTitulos({.Atributos = QStringLiteral("class=p11c"),
                              .Colunas = {{{}, p3}, {{}, p3c}, {{}, p3c}, {{}, p3c}, {{}, p3}, {{}, p3}, {{}, p3}}});
      r.LinhaNaCor(QStringLiteral("C0E0C0"), {TCelula(QStringLiteral("Loja ") + l.Filial).Classe(p3c)});
      r.LinhaNaCor(QStringLiteral("E0F0C0"), {QStringLiteral("Nr Lancto"), QStringLiteral("Data"), QStringLiteral("Usuário"),
                                              QStringLiteral("Tipo de Movimento"), QStringLiteral("Saldo Ant."),
                                              QStringLiteral("Movimento"), QStringLiteral("Saldo")});
      r.ReiniciaAlternancia();
      tabelaAberta = true;
      continue;
    }
    // One cell a line; the note is the program's own text.
    QList<TCelula> celulas{TCelula(l.NrSeq).NaLinhaSeguinte(), TCelula(l.Data).NaLinhaSeguinte(),
                           TCelula(l.Usuario).NaLinhaSeguinte(),
                           TCelula(THtml{T(l.TipoMovimento) + (l.Nota.isEmpty() ? QString() : QStringLiteral(" - ") + l.Nota)})
                               .NaLinhaSeguinte()};
    for (Currency v : {l.SaldoAnterior, l.Quantidade, l.Saldo})
      celulas << TCelula(FormataQuantidade(v)).NaLinhaSeguinte();
    r.LinhaAlternada(celulas);
  }
  if (tabelaAberta) r.FechaTabela();

  // An empty line separates the movements from the consignment table that follows.
  r.LinhaNaCor(QString(), {TCelula::Espaco()});
  r.AbreTabelaSemTitulos({.Atributos = QStringLiteral("class=p11c"),
                          .Colunas = {{{}, p3c}, {{}, p3c}, {{}, p3}, {}, {{}, p3}, {{}, p3c}, {{}, p3c}, {{}, p3c}}});
  r.LinhaNaCor(QStringLiteral("C0E0C0"),
               {TCelula(QStringLiteral("HISTÓRICO DE CONSIGNAÇÕES"), QStringLiteral("colspan=3 class=p3c")).Classe(QString())});
  // "Cliente" spans two columns, so these seven titles cover the eight columns, matching the eight
  // cells of each consignment row (customer code and name).
  r.LinhaNaCor(QStringLiteral("E0F0C0"), {QStringLiteral("Filial"), QStringLiteral("Data Retirada"),
                                          TCelula(QStringLiteral("Cliente")).Classe(QString()).Abrange(2), QStringLiteral("Qtde"),
                                          QStringLiteral("Vended."), QStringLiteral("Situação"), QStringLiteral("Data Devolução")});
  r.ReiniciaAlternancia();
  for (const TLinhaConsignacaoItem& c : m.Consignacoes)
    r.LinhaAlternada({c.Filial, c.DataRetirada, c.Cliente, c.Nome, FormataNumero(kQuantidade3, c.Quantidade), c.Vendedor, c.Situacao,
                      c.DataDevolucao});
  r.FechaTabela();
  r.Fim();
}

// ---------------------------------------------------------------------------
// Average-cost history

QString SqlHistoricoCustoMedio() {
  // Ordered by nrseq descending, so the newest cost change comes first, as the report's title
  // says.
  return QStringLiteral("select hcm.datent, hcm.digita, hcm.precusent, hcm.qtdent,\n"
                        "hcm.cusmedant, hcm.qtdant, hcm.novcusmed, hcm.novqtd\n"
                        "from hiscusmed hcm\n"
                        "left join mercad me on me.codmer = hcm.codmer\n"
                        "where hcm.codmer = :CODMER\n"
                        "order by hcm.nrseq desc\n");
}

THistoricoCustoMedio ConsultaHistoricoCustoMedio(TIBDatabase* banco, qint64 codmer) {
  THistoricoCustoMedio h;
  {
    TConsulta consulta(banco, QStringLiteral("select cusmed, datcusmed from mercad where codmer = :CODMER"));
    consulta.Param("CODMER", codmer);
    consulta.Abre();
    TIBSQL* q = consulta.Sql();
    // The current average cost and its date come from the goods row itself, not from the history.
    h.CustoMedio = q->FieldByName(QStringLiteral("CUSMED"))->AsFloat();
    h.DataCustoMedio = q->FieldByName(QStringLiteral("DATCUSMED"))->AsString();
  }
  TConsulta consulta(banco, SqlHistoricoCustoMedio());
  consulta.Param("CODMER", codmer);
  consulta.Abre();
  TIBSQL* q = consulta.Sql();
  for (; !q->Eof(); q->Next()) {
    auto texto = [&q](const char* nome) { return q->FieldByName(QLatin1String(nome))->AsString(); };
    auto valor = [&q](const char* nome) { return q->FieldByName(QLatin1String(nome))->AsFloat(); };
    TLinhaCustoMedio l;
    l.DataEntrada = texto("DATENT");
    l.Digitador = texto("DIGITA");
    l.CustoEntrada = valor("PRECUSENT");
    // The quantities stay as the database's text and are shown unformatted; only the three costs
    // go through the money mask.
    l.QtdeEntrada = texto("QTDENT");
    l.CustoAnterior = valor("CUSMEDANT");
    l.QtdeAnterior = texto("QTDANT");
    l.NovoCusto = valor("NOVCUSMED");
    l.NovaQtde = texto("NOVQTD");
    h.Linhas.push_back(l);
  }
  return h;
}

void EscreveHistoricoCustoMedio(TRelatorioHtml& r, const THistoricoCustoMedio& h) {
  r.AbreCabecalhoCompacto(QStringLiteral("Histórico de Custo Médio em Ordem Decrescente"));
  r.FechaTabela();
  r.AbreTabelaSemTitulos({.Atributos = QStringLiteral("class=p11c")});
  // The empty cell of width 90% takes the rest of the line, so the label and its value stay narrow
  // on the left.
  r.LinhaNaCor(QString(), {QStringLiteral("Custo Médio Atual:"), FormataNumero(kDinheiro, h.CustoMedio),
                           TCelula::Espaco().Com(QStringLiteral("width=90%"))});
  r.LinhaNaCor(QString(), {QStringLiteral("Data do Custo Médio:"), h.DataCustoMedio});
  r.FechaTabela();
  const QString p3 = QStringLiteral("p3"), p3c = QStringLiteral("p3c");
  r.AbreTabela({QStringLiteral("class=p11c"),
                {{QStringLiteral("Data Entrada"), p3c}, {QStringLiteral("Digitador"), p3c},
                 {QStringLiteral("Custo Entrada"), p3}, {QStringLiteral("Qtde Entrada"), p3c},
                 {QStringLiteral("CM Anterior"), p3}, {QStringLiteral("Qtde Anterior"), p3c},
                 {QStringLiteral("Novo CM"), p3}, {QStringLiteral("Nova Qtde"), p3c}},
                QStringLiteral("E0F0C0"),
                /*Zebrada*/ true});
  for (const TLinhaCustoMedio& l : h.Linhas)
    r.Linha({l.DataEntrada, l.Digitador, FormataNumero(kDinheiro, l.CustoEntrada), l.QtdeEntrada,
             FormataNumero(kDinheiro, l.CustoAnterior), l.QtdeAnterior, FormataNumero(kDinheiro, l.NovoCusto), l.NovaQtde});
  r.FechaTabela();
  r.Fim();
}
