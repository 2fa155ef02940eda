/*
 * Counts, per branch, the sales of a period that sold at least a minimum number of pieces, and
 * prints them with a total. The query first sums each sale's positive item quantities and then
 * counts, by branch, the sales whose sum reaches the minimum. The form reads the period, the
 * minimum and the user's branches into a TFiltroQtdeVendasPorLoja, writes the page and hands each
 * row from the query to the table.
 */
#include "sales_reports/UnitQtdeVendasPorLoja.h"
#include "jvcl/JvValidateEdit.h"
#include "shared/FiltrosRelatorio.h"
#include "shared/UnitBibHelpers.h"
#include "shell/CriaComponentes.h"
#include "vcl/StdCtrls.h"
#include <QVBoxLayout>

void ConsultaQtdeVendasPorLoja(TIBDatabase* banco, const TFiltroQtdeVendasPorLoja& filtro,
                               const TSaida<TLinhaQtdeVendasPorLoja>& saida) {
  // Only positive quantities enter a sale's sum, so returns never lower it. A sale with no such
  // items sums to 0 through coalesce. For example, items of 3 and 2 plus a return of -1 give 5,
  // which reaches a minimum of 4.
  TConsulta q(banco, QStringLiteral(
                         "select xfilial, count(xfilial) qtdven from (\n"
                         "  select filial xfilial, (select coalesce(sum(mv.qtde),0) from mercvend mv where mv.nrseq = "
                         "v.nrseq and mv.qtde > 0) xqtde\n"
                         "  from vendas v\n"
                         "  where v.situac is null\n"
                         "  and v.data >= :DATAINI\n"
                         "  and v.data <= :DATAFIM\n") +
                         CondicaoFiliais(filtro.FiliaisGrupo, QStringLiteral("v.filial")) + QStringLiteral("\n"
                         ")\n"
                         "where xqtde >= :MINIMO\n"
                         "group by xfilial\n"
                         "order by xfilial\n"));
  // Both dates are always bound, with no validity check.
  q.Param(QStringLiteral("DATAINI"), filtro.Inicio).Param(QStringLiteral("DATAFIM"), filtro.Fim);
  q.Param(QStringLiteral("MINIMO"), filtro.Minimo);
  // The totals row keeps Filial 0. The page prints "Totais:" in place of that number.
  TLinhaQtdeVendasPorLoja total{TTipoLinha::Total, 0, 0};
  for (q.Abre(); !q.Fim(); q.Proxima()) {
    const TLinhaQtdeVendasPorLoja l{TTipoLinha::Dados, q.Inteiro(0), q.Inteiro(1)};
    saida(l);
    total.Vendas += l.Vendas;
  }
  saida(total);
}

TFormQtdeVendasPorLoja::TFormQtdeVendasPorLoja(TComponent* Owner)
    : TFormRelatorio(Owner, QStringLiteral("FormQtdeVendasPorLoja"), QStringLiteral("Qtde de Vendas por Loja")) {
  Periodo();
  // The minimum takes three decimals, since quantities can be fractional.
  EditQtdeMinima = Numero(QStringLiteral("EditQtdeMinima"), QStringLiteral("Qtde Mínima de Peças Vendidas por Venda:"), false);
  EditQtdeMinima->SetDisplayFormat(dfFloat);
  EditQtdeMinima->SetDecimalPlaces(3);
  EditQtdeMinima->OnClick = [this](TObject* s) { EditQtdeMinimaClick(s); };
  TLabel* obs = CriaLabel(this, QStringLiteral("Label4"), QStringLiteral("Obs: Não são descontadas peças devolvidas."));
  obs->Font()->SetColor(clMaroon);
  Corpo()->addWidget(obs);
  BotaoRelatorio(QStringLiteral("BitBtn1"), QStringLiteral("Consultar Movimento"), QStringLiteral("QtdeVendasPorLoja"),
                 [this](TRelatorioHtml& r) { Escreve(r); });
}

void TFormQtdeVendasPorLoja::FormCreate(TObject* Sender) {
  TFormRelatorio::FormCreate(Sender);
  EditQtdeMinima->SetText(QStringLiteral("4"));
}

// Selects the whole text on click, so typing replaces the old minimum.
void TFormQtdeVendasPorLoja::EditQtdeMinimaClick(TObject*) { EditQtdeMinima->SelectAll(); }

void TFormQtdeVendasPorLoja::Escreve(TRelatorioHtml& r) {
  TFiltroQtdeVendasPorLoja filtro;
  // A blank minimum stops the report with EFiltroInvalido before any page output is written.
  const std::optional<double> minimo = NumeroDoFiltro(EditQtdeMinima->Text(), QStringLiteral("Qtde mínima de peças"));
  if (!minimo) throw EFiltroInvalido(QStringLiteral("Qtde mínima de peças não informado(a)!"));
  filtro.Minimo = *minimo;
  filtro.Inicio = DataIni();
  filtro.Fim = DataFim();
  filtro.FiliaisGrupo = FiliaisPermitidas();
  r.AbreCabecalhoPagina(QStringLiteral("Vendas Por Loja"), {.TituloSimples = true});
  r.LinhaTitulo(QStringLiteral("Período: ") + TextoPeriodo());
  r.LinhaTitulo(QStringLiteral("Qtde mínima de peças vendidas por venda: ") + EditQtdeMinima->Text());
  r.LinhaTitulo(QStringLiteral("Obs: Não são descontadas peças devolvidas."));
  r.FechaTabela();
  r.AbreTabela({.Atributos = QStringLiteral("class=p2c"),
                .Colunas = {{QStringLiteral("Loja"), QStringLiteral("p3c")}, {QStringLiteral("Qtde de<br>Vendas"), QStringLiteral("p3c")}},
                .CorCabecalho = QStringLiteral("E0F0C0"),
                .Alternada = true});
  ConsultaQtdeVendasPorLoja(Banco(), filtro, [&](const TLinhaQtdeVendasPorLoja& l) {
    r.Linha({l.Tipo == TTipoLinha::Total ? QStringLiteral("Totais:") : QString::number(l.Filial),
             TCelula::Quantidade(l.Vendas)},
            l.Tipo);
  });
  r.FechaTabela();
  r.Fim();
}
