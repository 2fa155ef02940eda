/*
 * Builds the turnover-per-size report. Rotulos reads the labels of one size table. One grouped
 * statement sums initial stock, sales, purchases and the other movements of every goods using that
 * table. ConsultaGiroPorTamanho sends the callback one row per label, in table order, and a totals
 * row last. The form gathers the size table and the stock filters, picks the first table when
 * created, and renders the rows in Escreve.
 */
#include "stock_reports/UnitGiroPorTamanho.h"
#include "ibx/IBX.h"
#include "jvcl/JvDBSearchComboBox.h"
#include "jvcl/JvDBSearchEdit.h"
#include "jvcl/JvToolEdit.h"
#include "jvcl/JvValidateEdit.h"
#include "shared/FiltrosRelatorio.h"
#include "shell/UnitBib.h"

#include <QHash>
#include <QSet>

namespace {

// The filled labels of a size table, in grid order.
QStringList Rotulos(TIBDatabase* banco, int tabTam) {
  // The table has thirteen label slots; the number is zero-padded to two digits, so n=1 gives
  // TAM01 and n=13 gives TAM13.
  QStringList colunas;
  for (int n = 1; n <= 13; ++n) colunas << QStringLiteral("TAM%1").arg(n, 2, 10, QLatin1Char('0'));
  TConsulta q(banco, QStringLiteral("select ") + colunas.join(QStringLiteral(", ")) +
                         QStringLiteral(" from TABTAM where CODIGO = :CODIGO"));
  q.Param(QStringLiteral("CODIGO"), tabTam);
  QStringList rotulos;
  q.Abre();
  // An unknown table code yields no labels. The caller then runs no query and emits only the
  // totals row.
  if (q.Fim()) return rotulos;
  for (int n = 0; n < 13; ++n)
    if (const QString t = q.Texto(n).trimmed(); !t.isEmpty()) rotulos << t;
  return rotulos;
}

}  // namespace

TSql SqlGiroPorTamanho(const TFiltroEstoque& f, int tabTam) {
  // Figures are summed without a per-branch split, and the sale-value columns are not requested.
  const TOpcoesGiro o{.PorFilial = false, .ValoresVenda = false, .Filial = f.Filial, .FiliaisGrupo = f.FiliaisGrupo};
  TSql sql;
  sql << QStringLiteral("select it2.tam, sum(un.estatu) testatu, sum(un.vendas) vendas, sum(un.compras) compras,")
      << QStringLiteral("sum(un.movim2) movim2, sum(un.movim1) movim1")
      << QStringLiteral("from ") + TabelaGiro(o)
      << QStringLiteral("join ITENS it2 on it2.codite = un.codite")
      << QStringLiteral("join MERCAD me2 on me2.codmer = it2.codmer")
      << QStringLiteral("where me2.codmer > 0")
      << QStringLiteral("and me2.tabtam = :TABTAM");
  sql.Param(QStringLiteral("TABTAM"), tabTam);
  // The brand, group and description filters reach the goods through the MERCAD join.
  sql.Codigo(QStringLiteral("me2.marca"), f.Marca).Codigo(QStringLiteral("me2.grupo"), f.Grupo);
  sql.Contem(QStringLiteral("me2.descri"), f.Descricao);
  sql << QStringLiteral("group by it2.tam");
  // LigaGiro is applied after the group by clause has been appended.
  LigaGiro(sql, f, o);
  return sql;
}

void ConsultaGiroPorTamanho(TIBDatabase* banco, const TFiltroEstoque& f, std::optional<int> tabTam,
                            const TSaida<TLinhaGiroPorTamanho>& saida) {
  const QStringList rotulos = tabTam ? Rotulos(banco, *tabTam) : QStringList();
  // One statement for every size of the table, grouped by size.
  QHash<QString, TFigurasGiro> porTamanho;
  // With no labels, no query runs and the totals row keeps its default figures.
  if (!rotulos.isEmpty()) {
    const TSql sql = SqlGiroPorTamanho(f, *tabTam);
    TConsulta q(banco, sql);
    const int tam = q.Coluna(QStringLiteral("TAM")), testatu = q.Coluna(QStringLiteral("TESTATU")),
              vendas = q.Coluna(QStringLiteral("VENDAS")), compras = q.Coluna(QStringLiteral("COMPRAS")),
              movim2 = q.Coluna(QStringLiteral("MOVIM2")), movim1 = q.Coluna(QStringLiteral("MOVIM1"));
    // Sizes are keyed by trimmed text so they match the trimmed labels, and += merges values that
    // differ only by padding ("P " and "P" both add to "P"). Sizes that are not among the labels
    // are read but never emitted, so they count in neither the rows nor the total.
    for (q.Abre(); !q.Fim(); q.Proxima())
      porTamanho[q.Texto(tam).trimmed()] += TFigurasGiro::De(q.Dinheiro(testatu), q.Dinheiro(vendas),
                                                              q.Dinheiro(compras), q.Dinheiro(movim2),
                                                              q.Dinheiro(movim1));
  }
  TLinhaGiroPorTamanho total;
  total.Tipo = TTipoLinha::Total;
  // A table may name one size in two slots: the size gets one row, at its
  // first slot, so that the rows add up to the totals.
  QSet<QString> escritos;
  for (const QString& rotulo : rotulos) {
    if (escritos.contains(rotulo)) continue;
    escritos.insert(rotulo);
    // A label with no movements gets default-constructed figures from QHash::value.
    const TLinhaGiroPorTamanho l{TTipoLinha::Dados, rotulo, porTamanho.value(rotulo)};
    // The total is summed from the emitted rows, not from the query, so it equals their sum.
    total.Figuras += l.Figuras;
    saida(l);
  }
  saida(total);
}

TFormGiroPorTamanho::TFormGiroPorTamanho(TComponent* Owner)
    : TFormRelatorioEstoque(Owner, QStringLiteral("FormGiroPorTamanho"), QStringLiteral("Giro do Estoque por Tamanho")) {
  // Par builds the edit, lookup combo and query of the size-table search; they are kept in public
  // members and renamed below.
  const ParPesquisa tabela = Par(QStringLiteral("TabTam"), QStringLiteral("Tab.Tam.:"),
                                 DefinicaoClassificacao(TClassificacao::TabelaTamanhos));
  EditTabTam = tabela.Edit;
  EditTabTam->Name = QStringLiteral("EditTabTam");
  ComboTabTam = tabela.Combo;
  ComboTabTam->Name = QStringLiteral("ComboTabTam");
  IBQueryTabTam = tabela.Query;
  IBQueryTabTam->Name = QStringLiteral("IBQueryTabTam");
  FilialVazia();
  Filial();
  Grupo();
  Marca();
  Descricao();
  Periodo();
  BotaoRelatorio(QStringLiteral("BitBtn1"), QStringLiteral("Consultar"), QStringLiteral("GiroPorTamanho"),
                 [this](TRelatorioHtml& r) { Escreve(r); });
}

void TFormGiroPorTamanho::FormCreate(TObject* Sender) {
  TFormRelatorioEstoque::FormCreate(Sender);
  // The first size table by description.
  if (IBQueryTabTam->Active()) {
    IBQueryTabTam->First();
    if (!IBQueryTabTam->Eof()) EditTabTam->SetText(IBQueryTabTam->FieldByName(QStringLiteral("CODIGO"))->AsString());
  }
}

void TFormGiroPorTamanho::Escreve(TRelatorioHtml& r) {
  const TFiltroEstoque f = Filtro();
  // The edit's text counts only while the edit is bound to a data source; otherwise an empty text
  // goes to CodigoDoFiltro.
  const std::optional<int> tabTam =
      CodigoDoFiltro(EditTabTam->DataSource() ? EditTabTam->Text() : QString(), QStringLiteral("Tabela de tamanhos"));
  PeriodoObrigatorio(f);
  CabecalhoListagem(r, QStringLiteral("Giro de Estoque por Tamanho"),
                    {{QStringLiteral("Filial:"), EditFilial->Text()}, {QStringLiteral("Período:"), TextoPeriodo()}},
                    {{{QStringLiteral("Tamanho"), QStringLiteral("p3c")},
                      {QStringLiteral("Estoque<br>Inicial"), QStringLiteral("p3")},
                      {QStringLiteral("Compras"), QStringLiteral("p3")},
                      {QStringLiteral("Vendas"), QStringLiteral("p3")},
                      {QStringLiteral("Outros<br>Movim."), QStringLiteral("p3")},
                      {QStringLiteral("Estoque<br>Final"), QStringLiteral("p3")}}});
  ConsultaGiroPorTamanho(Banco(), f, tabTam, [&](const TLinhaGiroPorTamanho& l) {
    const TFigurasGiro& g = l.Figuras;
    // Each size starts the alternation again: a white separator, a green row.
    if (l.Tipo == TTipoLinha::Dados) r.ReiniciaAlternancia();
    // Every row, the totals row included, is preceded by a separator that spans the six header
    // columns.
    r.Linha({TCelula(THtml{QStringLiteral("<hr>")}).Abrange(6).Classe({})}, TTipoLinha::Separador);
    if (l.Tipo == TTipoLinha::Total) {
      r.Linha({TCelula(QStringLiteral("Totais:"), QStringLiteral("align=center")).Classe({}).NaLinhaSeguinte(),
               Quantidade(g.EstoqueInicial), Movimento(g.Compras), Movimento(g.Vendas), Movimento(g.Outros),
               Quantidade(g.EstoqueFinal)},
              l.Tipo);
      return;
    }
    // Size rows show purchases with QuantidadeSimples, whereas the totals row uses Movimento.
    r.Linha({TCelula(l.Tamanho).NaLinhaSeguinte(), TCelula(Quantidade(g.EstoqueInicial)).NaLinhaSeguinte(),
             QuantidadeSimples(g.Compras), Movimento(g.Vendas), Movimento(g.Outros), Quantidade(g.EstoqueFinal)},
            l.Tipo);
  });
  FechaListagem(r);
}
