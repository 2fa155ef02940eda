/*
 * Builds a pie chart and a matching HTML report of the goods received (stock movements of type 11)
 * in a period, totalled by branch, group, brand or supplier, as purchase value or as quantity.
 * Prepara reads the controls into a TFiltroGraficoCompras, runs ConsultaGraficoCompras for the
 * points and stores the filter texts in preparado_. EscreveRelatorio later writes the report from
 * that stored state and the chart's points. The order of the grouping combo, kPalavras and
 * TAgrupamentoCompras must stay aligned, because the combo index is cast straight to the enum.
 */
#include "sales_reports/UnitGraficoMovimEstoque.h"
#include "sales_reports/ConsultasGraficos.h"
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
// Each word pairs with the grouping combo entry at the same index.
const QStringList kPalavras = {QStringLiteral("Loja"), QStringLiteral("Grupo"), QStringLiteral("Marca"),
                               QStringLiteral("Fornecedor")};
}

// Each grouping supplies its label expression, its join and its group-by. The sum is either unit
// value times quantity or quantity alone, and it is zero when nothing matches. A filter on the
// same dimension as the grouping is dropped, because the chart already splits on it; the
// collection filter always applies when set. Points come largest first, with ties in label order.
std::vector<TPontoGrafico> ConsultaGraficoCompras(TIBDatabase* banco, const TFiltroGraficoCompras& f) {
  QString cabeca, juncao, grupo;
  switch (f.Agrupamento) {
    // The branch by its code and name ("1 - MATRIZ"), by its code alone when it has no name.
    case TAgrupamentoCompras::Loja:
      cabeca = QStringLiteral("movest.filial || coalesce(' - ' || nullif(trim(filiais.nomfan), ''), '')");
      grupo = QStringLiteral("movest.filial, filiais.nomfan");
      juncao = QStringLiteral(" left join filiais on filiais.codigo = movest.filial");
      break;
    case TAgrupamentoCompras::Grupo:
      cabeca = grupo = QStringLiteral("grest.descri");
      juncao = QStringLiteral(" left join grest on grest.codigo = mercad.grupo");
      break;
    case TAgrupamentoCompras::Marca:
      cabeca = grupo = QStringLiteral("marcas.descri");
      juncao = QStringLiteral(" left join marcas on marcas.codigo = mercad.marca");
      break;
    case TAgrupamentoCompras::Fornecedor:
      cabeca = QStringLiteral("fornec.nomfan");
      // The supplier code is grouped and selected too, so two suppliers sharing a trade name stay
      // separate points.
      grupo = QStringLiteral("fornec.nomfan, movest.codfor");
      juncao = QStringLiteral(" left join fornec on fornec.codigo = movest.codfor");
      break;
  }
  const QString soma = f.Quantidade ? QStringLiteral("coalesce(sum(movest.qtde), 0)") : QStringLiteral("coalesce(sum(movest.valuni*movest.qtde), 0)");
  const auto proprio = [&f](TAgrupamentoCompras a) { return f.Agrupamento == a; };
  QString sql = QStringLiteral("select %1 titulo, %2 valor").arg(cabeca, soma) +
                (proprio(TAgrupamentoCompras::Fornecedor) ? QStringLiteral(", movest.codfor") : QString()) +
                QStringLiteral(" from movest left join itens on itens.codite = movest.codite"
                               " left join mercad on mercad.codmer = itens.codmer") +
                juncao +
                QStringLiteral(" where movest.data >= :DATAINI and movest.data <= :DATAFIM and movest.tipmov = 11");
  if (f.Filial && !proprio(TAgrupamentoCompras::Loja)) sql += QStringLiteral(" and movest.filial = :FILIAL");
  if (f.Grupo && !proprio(TAgrupamentoCompras::Grupo)) sql += QStringLiteral(" and mercad.grupo = :GRUPO");
  if (f.Fornecedor && !proprio(TAgrupamentoCompras::Fornecedor)) sql += QStringLiteral(" and movest.codfor = :CODFOR");
  if (f.Marca && !proprio(TAgrupamentoCompras::Marca)) sql += QStringLiteral(" and mercad.marca = :MARCA");
  if (f.Colecao) sql += QStringLiteral(" and mercad.colecao = :COLECAO");
  sql += RestricaoGrupoSql(QStringLiteral("movest.filial"), f.FiliaisGrupo);
  sql += QStringLiteral(" group by %1 order by 2 desc, 1").arg(grupo);

  TConsulta q(banco, sql);
  q.Param(QStringLiteral("DATAINI"), f.DataIni).Param(QStringLiteral("DATAFIM"), f.DataFim);
  // Each placeholder is appended only under its own has_value test, so finding it in the text
  // guarantees the dereference below has a value.
  for (const auto& [nome, valor] : {std::pair{"FILIAL", f.Filial}, std::pair{"GRUPO", f.Grupo},
                                    std::pair{"CODFOR", f.Fornecedor}, std::pair{"MARCA", f.Marca},
                                    std::pair{"COLECAO", f.Colecao}})
    if (sql.contains(QLatin1Char(':') + QLatin1String(nome))) q.Param(QLatin1String(nome), *valor);
  return PontosRotuloValor(q);
}

TFormGraficoMovimEstoque::TFormGraficoMovimEstoque(TComponent* Owner)
    : TFormGrafico(Owner, QStringLiteral("FormGraficoMovimEstoque"), QStringLiteral("Gráfico de Totalização de Compras")) {
  Periodo();
  // Combo entries follow TAgrupamentoCompras order, because Prepara casts the index directly to
  // the enum.
  ComboBox2 = EscolhaAgrupamento(QStringLiteral("ComboBox2"),
                                 {QStringLiteral("Total Por Loja"), QStringLiteral("Total Por Grupo"),
                                  QStringLiteral("Total Por Marca"), QStringLiteral("Total Por Fornecedor")},
                                 kPalavras);
  ComboLegenda();
  ComboBox3 = Escolha(QStringLiteral("ComboBox3"), {QStringLiteral("Valor das Compras"), QStringLiteral("Qtde Comprada")});
  Campos()
      .Linha(QStringLiteral("Totalização:"), ComboBox2)
      .Linha(QStringLiteral("Legenda:"), ComboBox1)
      .Linha(QStringLiteral("Valores:"), ComboBox3);
  // States which movement type is totalled; it must agree with the tipmov = 11 condition in the
  // query.
  Memo1 = CriaMemo(this, QStringLiteral("Memo1"),
                   {.Texto = QStringLiteral("São totalizados os movimentos:\n(+) 11 - Recebimento de Mercadorias"),
                    .SomenteLeitura = true,
                    .Inativo = true});
  Memo1->setMaximumHeight(48);
  Campos().Linha(QString(), Memo1);
  Fornec = Par(QStringLiteral("Fornec"), QStringLiteral("Fornecedor:"), DefinicaoClassificacao(TClassificacao::Fornecedor));
  EditLoja = Filial(QStringLiteral("Loja:"), QStringLiteral("EditLoja"));
  GrEst = Par(QStringLiteral("GrEst"), QStringLiteral("Grupo:"), DefinicaoClassificacao(TClassificacao::Grupo));
  Marca = Par(QStringLiteral("Marca"), QStringLiteral("Marca:"), DefinicaoClassificacao(TClassificacao::Marca));
  Colecao = Par(QStringLiteral("Colecao"), QStringLiteral("Coleção:"), DefinicaoClassificacao(TClassificacao::Colecao));
  using A = TAgrupamentoCompras;
  // Pairs each filter with the grouping it duplicates, while Colecao's -1 matches no grouping.
  // Prepara reads the branch only while EditLoja is visible.
  FiltrosAgrupados({{Fornec, int(A::Fornecedor)}, {EditLoja, int(A::Loja)}, {GrEst, int(A::Grupo)},
                    {Marca, int(A::Marca)}, {Colecao, -1}});
  Pizza(778, 405);
  DBChart1->SetGradient(0xFFE2C6, 0xD2D2A4);
}

TFormGrafico::TPreparo TFormGraficoMovimEstoque::Prepara() {
  TFiltroGraficoCompras f;
  f.Agrupamento = static_cast<TAgrupamentoCompras>(ComboBox2->ItemIndex());
  // Index 1 is the quantity entry of ComboBox3.
  f.Quantidade = ComboBox3->ItemIndex() == 1;
  f.DataIni = DataIni();
  f.DataFim = DataFim();
  if (EditLoja->Visible()) f.Filial = FilialEscolhida();
  f.Fornecedor = CodigoDoFiltro(Fornec.Edit->Text(), QStringLiteral("Fornecedor"));
  f.Grupo = CodigoDoFiltro(GrEst.Edit->Text(), QStringLiteral("Grupo"));
  f.Marca = CodigoDoFiltro(Marca.Edit->Text(), QStringLiteral("Marca"));
  f.Colecao = CodigoDoFiltro(Colecao.Edit->Text(), QStringLiteral("Coleção"));
  f.FiliaisGrupo = FiliaisPermitidas();

  TPreparo p;
  p.Pontos = ConsultaGraficoCompras(Banco(), f);
  TituloTotal = f.Quantidade ? QStringLiteral("Quantidade Comprada") : QStringLiteral("Totalização de Compras");
  // The first title line names the measure and the grouping. The second is the points' total,
  // formatted as a quantity or as a value.
  p.Titulo = {TituloTotal + QStringLiteral(" por ") + Agrupamento, LinhaTotalGrafico(TotalPontos(p.Pontos), f.Quantidade)};
  // The filter texts are stored now, so the report written later matches the chart even if the
  // controls change.
  preparado_ = {TextoPeriodo(),      EditLoja->Text(),    Fornec.Edit->Text().trimmed(),
                GrEst.Combo->Text(), Marca.Combo->Text(), Colecao.Combo->Text().trimmed()};
  return p;
}

void TFormGraficoMovimEstoque::EscreveRelatorio(TRelatorioHtml& r) {
  const QStringList titulo = LinhasTitulo();
  AbrePagina(r);
  r.TituloDuplo(titulo.value(0));
  r.Filtro(QStringLiteral("Período:"), preparado_.Periodo);
  LinhaTitulo(r, QStringLiteral("Filial:"), preparado_.Loja);
  // Fornecedor and Coleção lines appear only when filled, while the branch, group and brand lines
  // are always written.
  if (!preparado_.Fornecedor.isEmpty()) LinhaTitulo(r, QStringLiteral("Fornecedor:"), preparado_.Fornecedor);
  LinhaTitulo(r, QStringLiteral("Grupo:"), preparado_.Grupo);
  LinhaTitulo(r, QStringLiteral("Marca:"), preparado_.Marca);
  if (!preparado_.Colecao.isEmpty()) LinhaTitulo(r, QStringLiteral("Coleção:"), preparado_.Colecao);
  r.FechaTabela();
  TabelaPontos(r, Agrupamento, QStringLiteral("p3c"), TituloTotal, Pontos());
  r.FechaTabela();
  // The total line comes after the points table. value() yields an empty string if the title has
  // fewer lines.
  r.TituloDuplo(titulo.value(1));
  r.Fim();
}
