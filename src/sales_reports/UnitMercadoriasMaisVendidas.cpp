/*
 * Builds and prints a ranking of the first N goods sold in a period, by sales value, gross profit
 * or quantity. ConsultaMaisVendidas turns a TFiltroMaisVendidas into one statement that sums each
 * goods' items inside a subquery, ranks the sums and keeps the first N. It then hands each goods
 * and a closing totals row to a callback, adding per-piece averages. The form's Escreve checks N,
 * reads the filters, writes the page header and columns, and turns each row it receives into table
 * cells whose columns follow the cost checkbox.
 */
#include "sales_reports/UnitMercadoriasMaisVendidas.h"
#include "shared/Dinheiro.h"
#include "jvcl/JvDBSearchComboBox.h"
#include "jvcl/JvDBSearchEdit.h"
#include "jvcl/JvToolEdit.h"
#include "jvcl/JvValidateEdit.h"
#include "shared/FiltrosRelatorio.h"
#include "shared/UnitBibHelpers.h"
#include "vcl/StdCtrls.h"
#include "shell/CriaComponentes.h"

namespace {

// Running sums of value, cost and quantity.
struct TSomasMaisVendidas {
  Currency Valor, Custo, Qtde;
};

// Fills the per-piece averages only when the quantity is not zero, so a totals row of 0 pieces
// gets no division. For example, 150.00 over 3 pieces gives a MediaValor of 50.00.
TLinhaMaisVendidas ComMedias(TLinhaMaisVendidas l) {
  l.TemMedia = l.Qtde != Currency();
  if (l.TemMedia) {
    l.MediaValor = l.Valor / l.Qtde;
    l.MediaCusto = l.Custo / l.Qtde;
  }
  return l;
}

}  // namespace

// The value of each item is rounded to cents before it is summed. The cost is the item's stored
// cost times its quantity, with a missing cost counted as 0. Only sales whose situac is null are
// counted, and items whose codbar is 1 are left out.
void ConsultaMaisVendidas(TIBDatabase* banco, const TFiltroMaisVendidas& f, const TSaida<TLinhaMaisVendidas>& saida) {
  // N is a parsed whole number of 1 to 100.
  QString sql = QStringLiteral("select first %1 me.descri, s1.qtde, s1.valor, s1.custo from (\n"
                               "select it.codmer, sum(mv.qtde) qtde, sum(round(mv.pretot*%2,2)) valor, "
                               "sum(coalesce(mv.precus,0)*mv.qtde) custo\n"
                               "from mercvend mv\nleft join vendas ve on ve.nrseq = mv.nrseq\n"
                               "left join itens it on it.codite = mv.codite\nleft join mercad me on me.codmer = it.codmer\n"
                               "where ve.situac is null\n")
                    .arg(f.Quantidade)
                    .arg(FatorVendaSql(QStringLiteral("ve")));
  if (f.Inicio.isValid()) sql += QStringLiteral("and ve.data >= :DATAINI\n");
  if (f.Fim.isValid()) sql += QStringLiteral("and ve.data <= :DATAFIM\n");
  if (f.Filial) sql += QStringLiteral("and ve.filial = :FILIAL\n");
  else if (!f.FiliaisGrupo.isEmpty()) sql += CondicaoFiliais(QStringLiteral("ve.filial"), f.FiliaisGrupo) + QLatin1Char('\n');
  // These two conditions are still inside the subquery, so they narrow the goods before they are
  // grouped and ranked.
  if (f.Grupo) sql += QStringLiteral(" and me.grupo = :GRUPO");
  if (f.Marca) sql += QStringLiteral(" and me.marca = :MARCA");
  sql += QStringLiteral("\nand it.codbar <> 1\ngroup by it.codmer\n) s1\nleft join mercad me on me.codmer = s1.codmer\n");
  // The enum follows the combo's item order: 0 is value, 1 is profit and 2 is quantity.
  switch (f.Ordem) {
    case TOrdemMaisVendidas::Valor: sql += QStringLiteral("order by s1.valor desc"); break;
    case TOrdemMaisVendidas::Lucro: sql += QStringLiteral("order by (s1.valor-s1.custo) desc"); break;
    case TOrdemMaisVendidas::Quantidade: sql += QStringLiteral("order by s1.qtde desc"); break;
  }
  // Ties are broken by description and then by goods code, so equal sums always come out in the
  // same order.
  sql += QStringLiteral(", me.descri, s1.codmer\n");
  // Each parameter is bound only under the same test that added its condition, because a bound
  // name with no matching placeholder, or a placeholder left unbound, would not match the
  // statement.
  TConsulta q(banco, sql);
  if (f.Inicio.isValid()) q.Param(QStringLiteral("DATAINI"), f.Inicio);
  if (f.Fim.isValid()) q.Param(QStringLiteral("DATAFIM"), f.Fim);
  if (f.Filial) q.Param(QStringLiteral("FILIAL"), *f.Filial);
  if (f.Grupo) q.Param(QStringLiteral("GRUPO"), *f.Grupo);
  if (f.Marca) q.Param(QStringLiteral("MARCA"), *f.Marca);
  TLinhaMaisVendidas total;
  total.Tipo = TTipoLinha::Total;
  for (q.Abre(); !q.Fim(); q.Proxima()) {
    TLinhaMaisVendidas l;
    l.Descricao = q.Texto(0);
    l.Qtde = q.Dinheiro(1);
    l.Valor = q.Dinheiro(2);
    l.Custo = q.Dinheiro(3);
    // The first N are picked by the statement before this skip, so fewer than N lines can come
    // out.
    if (l.Valor == Currency() && l.Qtde == Currency()) continue;  // sold and fully returned
    total.Valor += l.Valor;
    total.Custo += l.Custo;
    total.Qtde += l.Qtde;
    saida(ComMedias(l));
  }
  // The totals take only the goods that were actually emitted.
  saida(ComMedias(total));
}

TFormMercadoriasMaisVendidas::TFormMercadoriasMaisVendidas(TComponent* Owner)
    : TFormRelatorio(Owner, QStringLiteral("FormMercadoriasMaisVendidas"), QStringLiteral("Mercadorias Mais Vendidas")) {
  // Every branch to start with, and any branch may be typed.
  FilialDaEstacao = false;
  // The order of these calls sets the order of the fields on the form.
  Filial();
  Periodo();
  Grupo();
  Marca(QStringLiteral("Marca:"), QStringLiteral("Marcas"));
  ComboBox1 = CriaLista(this, QStringLiteral("ComboBox1"), {"Valor das Vendas", "Valor do Lucro Bruto", "Quantidade Vendida"});
  Campos().Linha(QStringLiteral("Em ordem de:"), ComboBox1);
  EditQtde = Numero(QStringLiteral("EditQtde"), QStringLiteral("Qtde de Mercadorias a Mostrar:"), false);
  CheckBox1 = CriaCaixaMarcar(this, QStringLiteral("CheckBox1"),
                              QStringLiteral("Mostrar Custo das Mercadorias Vendidas"));
  Campos().Linha(QString(), CheckBox1);
  BotaoRelatorio(QStringLiteral("BitBtn1"), QStringLiteral("Gerar Relatório"), QStringLiteral("MercadoriasMaisVendidas"),
                 [this](TRelatorioHtml& r) { Escreve(r); });
}

// The defaults are the first ranking (sales value) and N = 10.
void TFormMercadoriasMaisVendidas::FormCreate(TObject* Sender) {
  TFormRelatorio::FormCreate(Sender);
  ComboBox1->SetItemIndex(0);
  EditQtde->SetText(QStringLiteral("10"));
}

// N is checked before any page output, and Abort stops the report when N is outside 1 to 100.
void TFormMercadoriasMaisVendidas::Escreve(TRelatorioHtml& r) {
  const int n = TextoParaInteiro(EditQtde->Text());
  if (n < 1 || n > 100) {
    Mensagem(n < 1 ? QStringLiteral("No mínimo 1 mercadoria!") : QStringLiteral("No máximo 100 mercadorias!"), 16);
    Abort();
  }
  TFiltroMaisVendidas f;
  f.Quantidade = n;
  // With no selection, ItemIndex is -1, which qMax turns into the value ranking.
  f.Ordem = static_cast<TOrdemMaisVendidas>(qMax(0, ComboBox1->ItemIndex()));
  f.Inicio = DataIni();
  f.Fim = DataFim();
  f.Filial = CodigoDoFiltro(EditFilial->Text(), QStringLiteral("Filial"));
  f.FiliaisGrupo = FiliaisPermitidas();
  const TFiltroClassificacao c = Classificacao();
  f.Grupo = c.Grupo;
  f.Marca = c.Marca;
  const bool custo = CheckBox1->Checked();
  r.AbreCabecalhoPagina(QString::number(n) + QStringLiteral(" Mercadorias Mais Vendidas"));
  r.Filtro(QStringLiteral("Ordem:"), ComboBox1->Text(), QStringLiteral("class=p5"));
  r.Filtro(QStringLiteral("Período:"), TextoPeriodo());
  // A filter is printed only when its code field is not blank, and it shows the combo's text
  // beside it.
  if (!EditFilial->Text().trimmed().isEmpty())
    r.Filtro(QStringLiteral("Filial:"), EditFilial->Text(), QStringLiteral("class=p5"));
  if (!EditGrEstPesq->Text().trimmed().isEmpty())
    r.Filtro(QStringLiteral("Grupo:"), ComboGrEstPesq->Text(), QStringLiteral("class=p5"));
  if (!EditMarcaPesq->Text().trimmed().isEmpty())
    r.Filtro(QStringLiteral("Marca:"), ComboMarcaPesq->Text(), QStringLiteral("class=p5"));
  r.FechaTabela();
  const QString p3 = QStringLiteral("p3");
  // The headers are built in the same order as the cells appended below: Mercadoria, Valor, then
  // Custo when shown, Qtde, average value, then average cost when shown.
  QList<TColuna> colunas{{QStringLiteral("Mercadoria"), QStringLiteral("p3c")}, {QStringLiteral("Valor<br>Venda"), p3}};
  if (custo) colunas << TColuna{QStringLiteral("Valor<br>Custo"), p3};
  colunas << TColuna{QStringLiteral("Qtde de<br>Peças"), p3} << TColuna{QStringLiteral("Valor Médio<br>por Peça"), p3};
  if (custo) colunas << TColuna{QStringLiteral("Custo Médio<br>por Peça"), p3};
  r.AbreTabela({.Atributos = QStringLiteral("class=p11c"), .Colunas = colunas, .CorCabecalho = QStringLiteral("E0F0C0"),
                .Alternada = true});
  const TCelula vazia(THtml{QStringLiteral("&nbsp;")});
  ConsultaMaisVendidas(Banco(), f, [&](const TLinhaMaisVendidas& l) {
    const bool total = l.Tipo == TTipoLinha::Total;
    QList<TCelula> celulas{total ? QStringLiteral("Totais:") : l.Descricao, TCelula::Dinheiro(l.Valor)};
    if (custo) celulas << TCelula::Dinheiro(l.Custo);
    celulas << TCelula::Quantidade(l.Qtde);
    if (l.TemMedia) {
      celulas << TCelula::Dinheiro(l.MediaValor);
      if (custo) celulas << TCelula::Dinheiro(l.MediaCusto);
    } else if (total) {
      celulas << vazia;
      if (custo) celulas << vazia;
    }
    r.Linha(celulas, l.Tipo);
  });
  r.FechaTabela();
  r.Fim();
}
