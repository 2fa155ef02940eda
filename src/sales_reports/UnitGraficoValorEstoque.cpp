/*
 * Builds a pie chart and an HTML report of the stock on hand, either current or retroactive to a
 * base day, totalled by branch, group or brand. It measures at sale price, cost price or average
 * cost, or counts units. EstoqueSql yields totals of all four measures per branch, brand and
 * group, and ConsultaValorEstoque wraps it, picks the measure column through ColunaMedida, then
 * groups and filters. Prepara turns the controls into a TFiltroValorEstoque and stores the filter
 * texts for EscreveRelatorio. kMedidas, kSubtitulos and kPalavras must follow their enum orders,
 * since combo indexes are cast or used directly.
 */
#include "sales_reports/UnitGraficoValorEstoque.h"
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

// Maps the measure to the column alias that EstoqueSql gives it; a value outside the enum yields
// an empty name.
const char* ColunaMedida(TMedidaEstoque m) {
  switch (m) {
    case TMedidaEstoque::PrecoVenda: return "totpreven";
    case TMedidaEstoque::PrecoCusto: return "totprecus";
    case TMedidaEstoque::Quantidade: return "totqtde";
    case TMedidaEstoque::CustoMedio: return "totcusmed";
  }
  return "";
}

// Per branch, brand and group, the four measures of the stock on hand.
QString EstoqueSql(bool retroativo, bool colecao) {
  // The collection filter goes inside the subquery, because that is where the goods table is
  // joined.
  const QString filtro = colecao ? QStringLiteral(" and me.colecao = :COLECAO") : QString();
  // Current stock reads the grouping codes and the sale and cost prices from qtest_codmer itself,
  // taking only the average cost from the goods table. Zero balances are left out, while negative
  // balances stay in.
  if (!retroativo)
    return QStringLiteral(
               "select qc.loja filial, qc.marca marca, qc.grupo grupo, sum(qc.estatu) totqtde,"
               " sum(qc.estatu*qc.preven) totpreven, sum(qc.estatu*qc.precus) totprecus,"
               " sum(qc.estatu*me.cusmed) totcusmed"
               " from qtest_codmer qc left join mercad me on me.codmer = qc.codmer"
               " where qc.estatu <> 0") +
           filtro + QStringLiteral(" group by qc.loja, qc.marca, qc.grupo");
  // The retroactive branch takes balances from qtest_retro at :DATBAS, and takes all prices, brand
  // and group from the goods table through the item.
  return QStringLiteral(
             "select qr.loja filial, me.marca marca, me.grupo grupo, sum(qr.estoque) totqtde,"
             " sum(qr.estoque*me.preven) totpreven, sum(qr.estoque*me.precus) totprecus,"
             " sum(qr.estoque*me.cusmed) totcusmed"
             " from qtest_retro(:DATBAS) qr left join itens it on it.codite = qr.codite"
             " left join mercad me on me.codmer = it.codmer"
             " where qr.estoque <> 0") +
         filtro + QStringLiteral(" group by qr.loja, me.marca, me.grupo");
}

// Measure entries follow TMedidaEstoque order, and kSubtitulos uses the same index for the title's
// second line.
const QStringList kMedidas = {QStringLiteral("Pelo Preço de Venda"), QStringLiteral("Pelo Preço de Custo"),
                              QStringLiteral("Em Quantidade"), QStringLiteral("Pelo Custo Médio")};
const QStringList kSubtitulos = {QStringLiteral("pelo Preço de Venda"), QStringLiteral("pelo Preço de Custo"),
                                 QStringLiteral("em Quantidade"), QStringLiteral("pelo Custo Médio")};
const QStringList kPalavras = {QStringLiteral("Loja"), QStringLiteral("Grupo"), QStringLiteral("Marca")};

}  // namespace

std::vector<TPontoGrafico> ConsultaValorEstoque(TIBDatabase* banco, const TFiltroValorEstoque& f) {
  QString cabeca, juncao, grupo;
  switch (f.Agrupamento) {
    case TAgrupamentoEstoque::Loja: cabeca = grupo = QStringLiteral("e.filial"); break;
    case TAgrupamentoEstoque::Grupo:
      cabeca = grupo = QStringLiteral("grest.descri");
      juncao = QStringLiteral(" left join grest on grest.codigo = e.grupo");
      break;
    case TAgrupamentoEstoque::Marca:
      cabeca = grupo = QStringLiteral("marcas.descri");
      juncao = QStringLiteral(" left join marcas on marcas.codigo = e.marca");
      break;
  }
  // For example, grouping by brand at cost price selects marcas.descri and the sum of e.totprecus
  // over the subquery, joined to the brand table. Branch 0 is always left out.
  QString sql = QStringLiteral("select %1 titulo, coalesce(sum(e.%2), 0) valor from (").arg(cabeca, QLatin1String(ColunaMedida(f.Medida))) +
                EstoqueSql(f.Retroativo, f.Colecao.has_value()) + QStringLiteral(") e") + juncao +
                QStringLiteral(" where e.filial <> 0");
  const bool porLoja = f.Agrupamento == TAgrupamentoEstoque::Loja;
  // A branch filter is ignored when grouping by branch, and the group and brand filters likewise
  // under their own groupings. The user's branch list always applies.
  if (f.Filial && !porLoja) sql += QStringLiteral(" and e.filial = :FILIAL");
  sql += CondicaoFiliais(f.FiliaisGrupo, QStringLiteral("e.filial"));
  if (f.Grupo && f.Agrupamento != TAgrupamentoEstoque::Grupo) sql += QStringLiteral(" and e.grupo = :GRUPO");
  if (f.Marca && f.Agrupamento != TAgrupamentoEstoque::Marca) sql += QStringLiteral(" and e.marca = :MARCA");
  sql += QStringLiteral(" group by %1 order by 2 desc, 1").arg(grupo);

  TConsulta q(banco, sql);
  if (f.Retroativo) q.Param(QStringLiteral("DATBAS"), f.DataBase);
  if (f.Colecao) q.Param(QStringLiteral("COLECAO"), *f.Colecao);
  // These placeholders appear only when their optional was tested as set, so the dereferences have
  // a value.
  if (sql.contains(QLatin1String(":FILIAL"))) q.Param(QStringLiteral("FILIAL"), *f.Filial);
  if (sql.contains(QLatin1String(":GRUPO"))) q.Param(QStringLiteral("GRUPO"), *f.Grupo);
  if (sql.contains(QLatin1String(":MARCA"))) q.Param(QStringLiteral("MARCA"), *f.Marca);
  std::vector<TPontoGrafico> pontos = PontosRotuloValor(q);
  // Branch labels are the bare branch number, so the transit branch is found by the text of
  // kFilialEmTransito; for example, "999" becomes "999 - Em Trânsito".
  if (porLoja)
    for (TPontoGrafico& p : pontos)
      if (p.Rotulo == QString::number(kFilialEmTransito)) p.Rotulo += QStringLiteral(" - Em Trânsito");
  return pontos;
}

TFormGraficoValorEstoque::TFormGraficoValorEstoque(TComponent* Owner)
    : TFormGrafico(Owner, QStringLiteral("FormGraficoValorEstoque"), QStringLiteral("Gráfico de Valor do Estoque")) {
  ComboBox2 = EscolhaAgrupamento(QStringLiteral("ComboBox2"),
                                 {QStringLiteral("Total Por Loja"), QStringLiteral("Total Por Grupo"),
                                  QStringLiteral("Total Por Marca")},
                                 kPalavras);
  // There is no period here, because the stock is of one moment: today or the base day.
  ComboBox3 = Escolha(QStringLiteral("ComboBox3"), kMedidas);
  ComboLegenda();
  Campos()
      .Linha(QStringLiteral("Totalização:"), ComboBox2)
      .Linha(QStringLiteral("Valores:"), ComboBox3)
      .Linha(QStringLiteral("Legenda:"), ComboBox1);
  EditLoja = Filial(QStringLiteral("Loja:"), QStringLiteral("EditLoja"));
  GrEst = Par(QStringLiteral("GrEst"), QStringLiteral("Grupo:"), DefinicaoClassificacao(TClassificacao::Grupo));
  Marca = Par(QStringLiteral("Marca"), QStringLiteral("Marca:"), DefinicaoClassificacao(TClassificacao::Marca));
  Colecao = Par(QStringLiteral("Colecao"), QStringLiteral("Coleção:"), DefinicaoClassificacao(TClassificacao::Colecao));
  CheckBox1 = CriaCaixaMarcar(this, QStringLiteral("CheckBox1"), QStringLiteral("Estoque Retroativo:"));
  LabelDataBase = CriaLabel(this, QStringLiteral("LabelDataBase"), QStringLiteral("Data Base:"));
  EditDatRef = CriaData(this, QStringLiteral("EditDatRef"));
  Campos().Linha(QString(), {CheckBox1, LabelDataBase, EditDatRef});
  Label6 = CriaLabel(this, QStringLiteral("Label6"),
                     QStringLiteral("Atenção: Itens com estoque negativo também são considerados na totalização."));
  Label6->Font()->SetColor(clMaroon);
  Campos().Linha(QString(), Label6);
  // Ticking the box enables or disables the base-day label and edit.
  CheckBox1->OnClick = [this](TObject* s) { CheckBox1Click(s); };
  using A = TAgrupamentoEstoque;
  // Colecao's -1 ties it to no grouping, while each other filter is tied to the grouping it
  // duplicates.
  FiltrosAgrupados({{EditLoja, int(A::Loja)}, {GrEst, int(A::Grupo)}, {Marca, int(A::Marca)}, {Colecao, -1}});
  Pizza(778, 421);
  DBChart1->SetGradient(0xFFE2C6, 0xD2D2A4);
}

void TFormGraficoValorEstoque::FormCreate(TObject* Sender) {
  TFormGrafico::FormCreate(Sender);
  // Runs once so the base-day controls start in the state the checkbox shows.
  CheckBox1Click(CheckBox1);
}

void TFormGraficoValorEstoque::CheckBox1Click(TObject*) {
  LabelDataBase->SetEnabled(CheckBox1->Checked());
  EditDatRef->SetEnabled(CheckBox1->Checked());
}

TFormGrafico::TPreparo TFormGraficoValorEstoque::Prepara() {
  TFiltroValorEstoque f;
  f.Agrupamento = static_cast<TAgrupamentoEstoque>(ComboBox2->ItemIndex());
  f.Medida = static_cast<TMedidaEstoque>(ComboBox3->ItemIndex());
  f.Retroativo = CheckBox1->Checked();
  // Without the checkbox, DataBase stays an invalid date and no :DATBAS is bound.
  if (f.Retroativo) f.DataBase = DataDoFiltro(EditDatRef->Text());
  if (EditLoja->Visible()) f.Filial = CodigoDoFiltro(EditLoja->Text(), QStringLiteral("Loja"));
  f.FiliaisGrupo = FiliaisPermitidas();
  f.Grupo = CodigoDoFiltro(GrEst.Edit->Text(), QStringLiteral("Grupo"));
  f.Marca = CodigoDoFiltro(Marca.Edit->Text(), QStringLiteral("Marca"));
  f.Colecao = CodigoDoFiltro(Colecao.Edit->Text(), QStringLiteral("Coleção"));

  TPreparo p;
  p.Pontos = ConsultaValorEstoque(Banco(), f);
  // The title has three lines: the grouping, the measure subtitle, and the total, which is
  // formatted as units only for the quantity measure.
  p.Titulo = {QStringLiteral("Valor do Estoque por ") + Agrupamento, kSubtitulos.value(ComboBox3->ItemIndex()),
              LinhaTotalGrafico(TotalPontos(p.Pontos), f.Medida == TMedidaEstoque::Quantidade)};
  // The base day is stored only for a retroactive chart, and its empty text tells the report to
  // skip that line.
  preparado_ = {EditLoja->Text(), GrEst.Combo->Text(), Marca.Combo->Text(), Colecao.Combo->Text(),
                f.Retroativo ? EditDatRef->Text() : QString()};
  return p;
}

void TFormGraficoValorEstoque::EscreveRelatorio(TRelatorioHtml& r) {
  const QStringList titulo = LinhasTitulo();
  AbrePagina(r);
  r.TituloDuplo(titulo.value(0));
  r.TituloDuplo(titulo.value(1));
  // A retroactive chart says of which day.
  if (!preparado_.DataBase.isEmpty()) LinhaTitulo(r, QStringLiteral("Data Base:"), preparado_.DataBase);
  // The branch, group, brand and collection lines are always written, filled or not.
  LinhaTitulo(r, QStringLiteral("Filial:"), preparado_.Loja);
  LinhaTitulo(r, QStringLiteral("Grupo:"), preparado_.Grupo);
  LinhaTitulo(r, QStringLiteral("Marca:"), preparado_.Marca);
  LinhaTitulo(r, QStringLiteral("Coleção:"), preparado_.Colecao);
  r.FechaTabela();
  // The column header is the grouping word and a fixed Valor, whatever the measure.
  TabelaPontos(r, Agrupamento, QStringLiteral("p3c"), QStringLiteral("Valor"), Pontos());
  r.FechaTabela();
  r.Fim();
}
