/*
 * Sums the valid sales of a period into nineteen payment-method totals with one aggregate query
 * and shows them as a pie. The kFormas table drives everything together: the select list, the
 * aliases returned by ColunasFormasPagamento and the slice labels all come from it in the same
 * order, so result column i is always table entry i. Prepara runs the query and records the period
 * and branch text for EscreveRelatorio. DesenhaPontos reorders only the drawn slices, so the
 * report still lists the points in table order.
 */
#include "sales_reports/UnitGraficoVendas3.h"
#include "jvcl/JvToolEdit.h"
#include "jvcl/JvValidateEdit.h"
#include "shared/Consulta.h"
#include "shared/FiltrosRelatorio.h"
#include "shared/RelatorioHtml.h"
#include "shell/CriaComponentes.h"
#include "vcl/StdCtrls.h"
#include <algorithm>
#include <numeric>

namespace {

// One payment method: the alias of its result column, the SQL expression its sum adds, and the
// label shown on the slice and in the report.
struct TForma {
  const char* coluna;
  const char* soma;  // what the sum adds, each column counted 0 when NULL
  const char* rotulo;
};

// Order matters: the query's results are read by position, so adding, removing or moving an entry
// changes the select list, the labels and ColunasFormasPagamento together.
const TForma kFormas[] = {
    {"DINHEIRO", "coalesce(pagdinhei,0)", "Dinheiro"},
    {"CHEQUE", "coalesce(pagcheque,0)", "Cheque a Vista"},
    {"CHEQUE_PRE", "coalesce(pagchepre,0)", "Cheque Predatado"},
    {"CARTAO_DEBITO", "coalesce(pagcardeb,0)+coalesce(pagcardeb2,0)", "Cartão de Débito"},
    {"CARTAO_CREDITO", "coalesce(pagcarcre,0)+coalesce(pagcarcre2,0)", "Cartão de Crédito"},
    {"CREDIARIO", "coalesce(pagcredia,0)", "Crediário"},
    {"DEPOSITO", "coalesce(valpagdep,0)", "Depósito"},
    {"DOC", "coalesce(valpagdoc,0)", "DOC"},
    {"TED", "coalesce(valpagted,0)", "TED"},
    {"TRANSFERENCIAS", "coalesce(valpagtra,0)", "Transferência"},
    {"PIX", "coalesce(valpagpix,0)", "PIX"},
    {"BOLETO", "coalesce(valpagbol,0)", "Boleto"},
    {"BANCOS_OUTROS", "coalesce(valpagbanout,0)", "Bancos-Outros"},
    {"CONVENIO", "coalesce(pagconven,0)", "Convênio"},
    {"FATURA", "coalesce(pagfatura,0)", "Fatura"},
    {"DEBITO_FOLHA", "coalesce(pagfolha,0)", "Débito em Folha"},
    {"CRED_TERCEI", "coalesce(pagcreter,0)", "Crediário Terceirizado"},
    {"FINANCEIRA", "coalesce(pagfinanc,0)", "Financeira"},
    {"VALE_PRESENTE", "coalesce(pagvalpre,0)", "Vale Presente"},
};

}  // namespace

const QStringList& ColunasFormasPagamento() {
  // Built once, on the first call, from the aliases in kFormas.
  static const QStringList colunas = [] {
    QStringList l;
    for (const TForma& f : kFormas) l << QLatin1String(f.coluna);
    return l;
  }();
  return colunas;
}

// Builds one select with a sum(expression) alias per method over vendas. It keeps rows in the date
// range whose item count is nonzero or whose seller is not blank, and whose situac is null. A
// chosen branch and the user's branch list narrow it further.
std::vector<TPontoGrafico> ConsultaGraficoVendas3(TIBDatabase* banco, const TFiltroGraficoVendas3& f) {
  QStringList somas;
  for (const TForma& forma : kFormas)
    somas << QStringLiteral("sum(%1) %2").arg(QLatin1String(forma.soma), QLatin1String(forma.coluna));
  QString sql = QStringLiteral("select ") + somas.join(QStringLiteral(", ")) +
                QStringLiteral(" from vendas where data >= :DATAINI and data <= :DATAFIM"
                               " and (qtdite <> 0 or vended <> '') and situac is null");
  if (f.Filial) sql += QStringLiteral(" and filial = :FILIAL");
  sql += RestricaoGrupoSql(QStringLiteral("filial"), f.FiliaisGrupo);

  TConsulta q(banco, sql);
  q.Param(QStringLiteral("DATAINI"), f.DataIni).Param(QStringLiteral("DATAFIM"), f.DataFim);
  if (f.Filial) q.Param(QStringLiteral("FILIAL"), *f.Filial);
  std::vector<TPontoGrafico> pontos;
  q.Abre();
  // An aggregate without group by gives a single row; Fim() is still checked, so an empty result
  // yields all nineteen points at zero.
  for (int i = 0; i < static_cast<int>(std::size(kFormas)); ++i)
    pontos.push_back({QString::fromUtf8(kFormas[i].rotulo), q.Fim() ? 0.0 : q.Real(i)});
  return pontos;
}

TFormGraficoVendas3::TFormGraficoVendas3(TComponent* Owner)
    : TFormGrafico(Owner, QStringLiteral("FormGraficoVendas3"), QStringLiteral("Gráfico de Forma de Pagamento das Vendas")) {
  Periodo();
  ComboLegenda();
  Campos().Linha(QStringLiteral("Legenda:"), ComboBox1);
  EditLoja = Filial(QStringLiteral("Loja:"), QStringLiteral("EditLoja"));
  Label2 = CriaLabel(this, QStringLiteral("Label2"), QStringLiteral("ATENÇÃO: Pode haver diferença em relação a outros"));
  Label3 = CriaLabel(this, QStringLiteral("Label3"), QStringLiteral("relatórios e gráficos devido a pagamentos com vales."));
  for (TLabel* l : {Label2, Label3}) {
    l->Font()->SetColor(clMaroon);
    Campos().Linha(QString(), l);
  }
  Pizza(778, 421);
}

TFormGrafico::TPreparo TFormGraficoVendas3::Prepara() {
  TFiltroGraficoVendas3 f;
  f.DataIni = DataIni();
  f.DataFim = DataFim();
  f.Filial = FilialEscolhida();
  f.FiliaisGrupo = FiliaisPermitidas();
  TPreparo p;
  p.Pontos = ConsultaGraficoVendas3(Banco(), f);
  p.Titulo = {LinhaTotalGrafico(TotalPontos(p.Pontos))};
  // Text of the filters as they stood at prepare time, so the report describes the chart even
  // after the fields are edited.
  preparado_ = {TextoPeriodo(), EditLoja->Text()};
  return p;
}

void TFormGraficoVendas3::DesenhaPontos() {
  // Sorts a list of indexes instead of the points, leaving Pontos() in query order for the report;
  // stable_sort keeps table order among equal values, such as several methods at zero.
  std::vector<int> ordem(Pontos().size());
  std::iota(ordem.begin(), ordem.end(), 0);
  std::stable_sort(ordem.begin(), ordem.end(),
                   [this](int a, int b) { return Pontos()[size_t(a)].Valor > Pontos()[size_t(b)].Valor; });
  // Cleared first so a redraw replaces the slices instead of adding to them.
  Series1->Clear();
  for (int i : ordem) Series1->Add(Pontos()[size_t(i)].Valor, Pontos()[size_t(i)].Rotulo);
}

// Writes the period and branch, then the points in table order, then the first title line (the
// total); value(0) gives an empty string when there are no title lines.
void TFormGraficoVendas3::EscreveRelatorio(TRelatorioHtml& r) {
  AbrePagina(r);
  r.Filtro(QStringLiteral("Período:"), preparado_.Periodo);
  LinhaTitulo(r, QStringLiteral("Filial:"), preparado_.Loja);
  r.FechaTabela();
  TabelaPontos(r, QStringLiteral("Forma de Pagamento"), QStringLiteral("p3l"), QStringLiteral("Valor"), Pontos());
  r.FechaTabela();
  r.TituloDuplo(LinhasTitulo().value(0));
  r.Fim();
}
