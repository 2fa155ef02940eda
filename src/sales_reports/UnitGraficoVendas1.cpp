/*
 * Builds a pie chart and an HTML report of the sales in a period, totalled by branch, group,
 * brand, salesperson, reason/origin or sale type. The measure is sale value, gross profit over
 * current cost, quantity, or cost of goods sold at current or at-sale cost. Definicao supplies
 * each grouping's SQL pieces and Medida supplies each measure's sum plus the cost condition it
 * needs; ConsultaGraficoVendas1 joins them with the filters into one grouped query. Prepara reads
 * the controls into a TFiltroGraficoVendas1, runs the query and stores the filter texts that
 * EscreveRelatorio prints later. kAgrupamentos and kMedidas must follow the enum orders, since
 * combo indexes are cast straight to them.
 */
#include "sales_reports/UnitGraficoVendas1.h"
#include "sales_reports/ConsultasGraficos.h"
#include "sales_reports/ConsultasVendas.h"
#include "jvcl/JvDBSearchComboBox.h"
#include "jvcl/JvDBSearchEdit.h"
#include "jvcl/JvToolEdit.h"
#include "jvcl/JvValidateEdit.h"
#include "shared/Consulta.h"
#include "shared/FiltrosRelatorio.h"
#include "shared/RelatorioHtml.h"
#include "shell/CriaComponentes.h"
#include "vcl/StdCtrls.h"

namespace {

// Holds the SQL pieces of one grouping; in every case the label and the group-by are the same
// expression.
struct TDefAgrupamento {
  const char* cabeca;    // the label column
  const char* juncao;    // the grouping's own join
  const char* grupo;     // its "group by"
};

TDefAgrupamento Definicao(TAgrupamentoGraficoVendas a) {
  switch (a) {
    // Branch, salesperson, reason and type are columns of the sale tables already joined, so these
    // groupings need no join of their own.
    case TAgrupamentoGraficoVendas::Loja: return {"vendas.filial", "", "vendas.filial"};
    case TAgrupamentoGraficoVendas::Grupo: return {"grest.descri", " left join grest on grest.codigo = mercad.grupo", "grest.descri"};
    case TAgrupamentoGraficoVendas::Marca: return {"marcas.descri", " left join marcas on marcas.codigo = mercad.marca", "marcas.descri"};
    case TAgrupamentoGraficoVendas::Vendedor: return {"mercvend.vended", "", "mercvend.vended"};
    // Reason and type map null to an empty string, so sales without one and sales with an empty
    // one form a single point with an empty label.
    case TAgrupamentoGraficoVendas::Motivo: return {"coalesce(vendas.motivo,'')", "", "coalesce(vendas.motivo,'')"};
    case TAgrupamentoGraficoVendas::Tipo: return {"coalesce(vendas.tipo,'')", "", "coalesce(vendas.tipo,'')"};
  }
  return {};
}

// The measure's sum and the condition on the cost it needs.
std::pair<QString, QString> Medida(TMedidaGraficoVendas m) {
  // The line total is multiplied by the sale-level factor from FatorVendaSql, and the value and
  // profit measures build on this.
  const QString liquido = QStringLiteral("mercvend.pretot*") + FatorVendaSql(QStringLiteral("vendas"));
  switch (m) {
    case TMedidaGraficoVendas::Valor: return {QStringLiteral("sum(%1)").arg(liquido), {}};
    // Profit subtracts current cost times quantity, and only lines whose goods have a positive
    // current cost count, as the form's warning says. For example, with a factor of 1, a line of
    // 300,00 for 2 pieces at a cost of 80,00 adds 140,00.
    case TMedidaGraficoVendas::LucroBruto:
      return {QStringLiteral("sum(%1-mercad.precus*mercvend.qtde)").arg(liquido),
              QStringLiteral(" and coalesce(mercad.precus,0) > 0")};
    case TMedidaGraficoVendas::Quantidade: return {QStringLiteral("sum(mercvend.qtde)"), {}};
    case TMedidaGraficoVendas::CustoAtual:
      return {QStringLiteral("sum(mercad.precus*mercvend.qtde)"), QStringLiteral(" and coalesce(mercad.precus,0) > 0")};
    // At-sale cost uses the cost stored on the sale line and requires that cost to be positive,
    // instead of the goods' current cost.
    case TMedidaGraficoVendas::CustoNaVenda:
      return {QStringLiteral("sum(mercvend.precus*mercvend.qtde)"),
              QStringLiteral(" and coalesce(mercvend.precus,0) > 0")};
  }
  return {};
}

// The order must match TAgrupamentoGraficoVendas, because the constructor derives the grouping
// words by index.
const QStringList kAgrupamentos = {QStringLiteral("Total Por Loja"),          QStringLiteral("Total Por Grupo"),
                                   QStringLiteral("Total Por Marca"),         QStringLiteral("Total Por Vendedor"),
                                   QStringLiteral("Total Por Motivo/Origem"), QStringLiteral("Total Por Tipo de Venda")};
const QStringList kMedidas = {QStringLiteral("Valor das Vendas"), QStringLiteral("Valor do Lucro Bruto - Sobre Custo Atual"),
                              QStringLiteral("Qtde Vendida"), QStringLiteral("Custo das Merc. Vendidas - Atual"),
                              QStringLiteral("Custo das Merc. Vendidas - na Venda")};

}  // namespace

// Gives the word for each grouping, which the constructor uses for the combo's grouping words.
QString PalavraAgrupamentoGraficoVendas(TAgrupamentoGraficoVendas a) {
  switch (a) {
    case TAgrupamentoGraficoVendas::Loja: return QStringLiteral("Loja");
    case TAgrupamentoGraficoVendas::Grupo: return QStringLiteral("Grupo");
    case TAgrupamentoGraficoVendas::Marca: return QStringLiteral("Marca");
    case TAgrupamentoGraficoVendas::Vendedor: return QStringLiteral("Vendedor");
    case TAgrupamentoGraficoVendas::Motivo: return QStringLiteral("Motivo");
    case TAgrupamentoGraficoVendas::Tipo: return QStringLiteral("Tipo");
  }
  return {};
}

// Gives the title of each measure, which Prepara uses for the first title line and the report's
// value column.
QString TituloMedidaGraficoVendas(TMedidaGraficoVendas m) {
  switch (m) {
    case TMedidaGraficoVendas::Valor: return QStringLiteral("Total das Vendas");
    case TMedidaGraficoVendas::LucroBruto: return QStringLiteral("Total do Lucro Bruto");
    case TMedidaGraficoVendas::Quantidade: return QStringLiteral("Quantidade Vendida");
    case TMedidaGraficoVendas::CustoAtual: return QStringLiteral("Custo Atual das Merc. Vendidas");
    case TMedidaGraficoVendas::CustoNaVenda: return QStringLiteral("Custo das Merc. Vendidas");
  }
  return {};
}

std::vector<TPontoGrafico> ConsultaGraficoVendas1(TIBDatabase* banco, const TFiltroGraficoVendas1& f) {
  const TDefAgrupamento a = Definicao(f.Agrupamento);
  const auto [soma, custo] = Medida(f.Medida);
  const auto proprio = [&f](TAgrupamentoGraficoVendas g) { return f.Agrupamento == g; };
  // The sale lines, items and goods are all left-joined from the sales, and only sales with a null
  // situac in the period count.
  QString sql = QStringLiteral("select %1 titulo, coalesce(%2, 0) valor from vendas"
                               " left join mercvend on mercvend.nrseq = vendas.nrseq"
                               " left join itens on itens.codite = mercvend.codite"
                               " left join mercad on mercad.codmer = itens.codmer")
                    .arg(QLatin1String(a.cabeca), soma) +
                QLatin1String(a.juncao) +
                QStringLiteral(" where vendas.data >= :DATAINI and vendas.data <= :DATAFIM and vendas.situac is null");
  // Each filter is skipped under its own grouping. The salesperson filter is off when its text is
  // empty, and the collection filter always applies when set.
  if (f.Filial && !proprio(TAgrupamentoGraficoVendas::Loja)) sql += QStringLiteral(" and vendas.filial = :FILIAL");
  if (!f.Vendedor.isEmpty() && !proprio(TAgrupamentoGraficoVendas::Vendedor)) sql += QStringLiteral(" and mercvend.vended = :VENDED");
  if (f.Grupo && !proprio(TAgrupamentoGraficoVendas::Grupo)) sql += QStringLiteral(" and mercad.grupo = :GRUPO");
  if (f.Marca && !proprio(TAgrupamentoGraficoVendas::Marca)) sql += QStringLiteral(" and mercad.marca = :MARCA");
  if (f.Colecao) sql += QStringLiteral(" and mercad.colecao = :COLECAO");
  // The measure's cost condition follows the filters, and the user's branch restriction comes
  // after it.
  sql += custo + RestricaoGrupoSql(QStringLiteral("vendas.filial"), f.FiliaisGrupo);
  // Orders the points by value, largest first, then by label.
  sql += QStringLiteral(" group by %1 order by 2 desc, 1").arg(QLatin1String(a.grupo));

  TConsulta q(banco, sql);
  q.Param(QStringLiteral("DATAINI"), f.DataIni).Param(QStringLiteral("DATAFIM"), f.DataFim);
  // These placeholders exist only when their optional was tested as set, so the dereferences have
  // values.
  if (sql.contains(QLatin1String(":FILIAL"))) q.Param(QStringLiteral("FILIAL"), *f.Filial);
  if (sql.contains(QLatin1String(":VENDED"))) q.Param(QStringLiteral("VENDED"), f.Vendedor);
  if (sql.contains(QLatin1String(":GRUPO"))) q.Param(QStringLiteral("GRUPO"), *f.Grupo);
  if (sql.contains(QLatin1String(":MARCA"))) q.Param(QStringLiteral("MARCA"), *f.Marca);
  if (f.Colecao) q.Param(QStringLiteral("COLECAO"), *f.Colecao);
  return PontosRotuloValor(q);
}

TFormGraficoVendas1::TFormGraficoVendas1(TComponent* Owner)
    : TFormGrafico(Owner, QStringLiteral("FormGraficoVendas1"), QStringLiteral("Gráfico de Vendas e Lucratividade")) {
  Periodo();
  QStringList palavras;
  // Walks the enum values by index across kAgrupamentos, pairing each combo entry with its word.
  for (int i = 0; i < kAgrupamentos.size(); ++i)
    palavras << PalavraAgrupamentoGraficoVendas(static_cast<TAgrupamentoGraficoVendas>(i));
  ComboBox2 = EscolhaAgrupamento(QStringLiteral("ComboBox2"), kAgrupamentos, palavras);
  ComboLegenda();
  ComboBox3 = Escolha(QStringLiteral("ComboBox3"), kMedidas);
  Label6 = Aviso(this, QStringLiteral("Label6"),
                 QStringLiteral("Atenção: na totalização pelo lucro bruto somente são consideradas mercadorias com "
                                "preço de custo."));
  Campos().Linha(QStringLiteral("Totalização:"), ComboBox2)
      .Linha(QStringLiteral("Legenda:"), ComboBox1)
      .Linha(QStringLiteral("Valores:"), {ComboBox3, Label6});
  Vendedor = CriaParPesquisa(this, QStringLiteral("Vended"),
                             {.tabela = QStringLiteral("VENDED"), .chave = QStringLiteral("SIGLA"),
                              .mostrado = QStringLiteral("APELIDO"), .inicioDoCodigo = true});
  Vendedor.Edit->Name = QStringLiteral("EditVendedPesq2");
  Vendedor.Combo->Name = QStringLiteral("ComboVendedPesq2");
  Vendedor.Edit->SetHint(QStringLiteral("Informe o vendedor que atendeu o cliente."));
  MantemVendedorDigitado(Vendedor);
  Label7 = Aviso(this, QStringLiteral("Label7"),
                 QStringLiteral("Filtro por Vendedor: Totaliza por mercadoria e não soma vales trocas."));
  Campos().Linha(QStringLiteral("Vendedor:"), {Vendedor.Edit, Vendedor.Combo, Label7});
  EditLoja = Filial(QStringLiteral("Loja:"), QStringLiteral("EditLoja"));
  GrEst = Par(QStringLiteral("GrEst"), QStringLiteral("Grupo:"), DefinicaoClassificacao(TClassificacao::Grupo));
  Marca = Par(QStringLiteral("Marca"), QStringLiteral("Marca:"), DefinicaoClassificacao(TClassificacao::Marca));
  Colecao = Par(QStringLiteral("Colecao"), QStringLiteral("Coleção:"), DefinicaoClassificacao(TClassificacao::Colecao));
  using A = TAgrupamentoGraficoVendas;
  // Colecao's -1 ties it to no grouping, while each other filter is tied to the grouping under
  // which the query ignores it.
  FiltrosAgrupados({{EditLoja, int(A::Loja)},
                    {Vendedor, int(A::Vendedor)},
                    {GrEst, int(A::Grupo)},
                    {Marca, int(A::Marca)},
                    {Colecao, -1}});
  Pizza(929, 488);
}

TFormGrafico::TPreparo TFormGraficoVendas1::Prepara() {
  TFiltroGraficoVendas1 f;
  f.Agrupamento = static_cast<TAgrupamentoGraficoVendas>(ComboBox2->ItemIndex());
  f.Medida = static_cast<TMedidaGraficoVendas>(ComboBox3->ItemIndex());
  f.DataIni = DataIni();
  f.DataFim = DataFim();
  // The branch is read only while its edit is visible.
  if (EditLoja->Visible()) f.Filial = FilialEscolhida();
  // An empty result means there is no salesperson filter.
  f.Vendedor = VendedorDoFiltro(Vendedor);
  f.Grupo = CodigoDoFiltro(GrEst.Edit->Text(), QStringLiteral("Grupo"));
  f.Marca = CodigoDoFiltro(Marca.Edit->Text(), QStringLiteral("Marca"));
  f.Colecao = CodigoDoFiltro(Colecao.Edit->Text(), QStringLiteral("Coleção"));
  f.FiliaisGrupo = FiliaisPermitidas();

  TPreparo p;
  p.Pontos = ConsultaGraficoVendas1(Banco(), f);
  TituloTotal = TituloMedidaGraficoVendas(f.Medida);
  // Reason and type use their longer captions in the title, while other groupings use the grouping
  // word; for example, "Quantidade Vendida por Loja".
  const QString sufixo = f.Agrupamento == TAgrupamentoGraficoVendas::Motivo ? QStringLiteral("Motivo/Origem")
                         : f.Agrupamento == TAgrupamentoGraficoVendas::Tipo ? QStringLiteral("Tipo de Venda")
                                                                     : Agrupamento;
  p.Titulo = {TituloTotal + QStringLiteral(" por ") + sufixo,
              LinhaTotalGrafico(TotalPontos(p.Pontos), f.Medida == TMedidaGraficoVendas::Quantidade)};
  // Takes a snapshot of the filter texts for the report, so it matches the chart even after the
  // controls change.
  preparado_ = {TextoPeriodo(), EditLoja->Text(), f.Vendedor, GrEst.Combo->Text(), Marca.Combo->Text(),
                Colecao.Combo->Text().trimmed()};
  return p;
}

void TFormGraficoVendas1::EscreveRelatorio(TRelatorioHtml& r) {
  const QStringList titulo = LinhasTitulo();
  AbrePagina(r);
  r.TituloDuplo(titulo.value(0));
  r.Filtro(QStringLiteral("Período:"), preparado_.Periodo);
  LinhaTitulo(r, QStringLiteral("Filial:"), preparado_.Loja);
  // The salesperson and collection lines appear only when filled, while the branch, group and
  // brand lines are always written.
  if (!preparado_.Vendedor.isEmpty()) LinhaTitulo(r, QStringLiteral("Vendedor:"), preparado_.Vendedor);
  LinhaTitulo(r, QStringLiteral("Grupo:"), preparado_.Grupo);
  LinhaTitulo(r, QStringLiteral("Marca:"), preparado_.Marca);
  if (!preparado_.Colecao.isEmpty()) LinhaTitulo(r, QStringLiteral("Coleção:"), preparado_.Colecao);
  r.FechaTabela();
  TabelaPontos(r, Agrupamento, QStringLiteral("p3c"), TituloTotal, Pontos());
  r.FechaTabela();
  // The total line closes the page after the points table.
  r.TituloDuplo(titulo.value(1));
  r.Fim();
}
