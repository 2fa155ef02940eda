/*
 * Counts the customer register by one grouping column and shows the counts as a pie. Each enum
 * value picks a column and a chart title from kGrupos by position, so the enum, the table and
 * ComboBox2's items must stay in the same order. Prepara reads the grouping from the combo and
 * clamps it. It then queries the counts, limited to the user's branches, and returns the points
 * with a two-line title whose second line is the total.
 */
#include "credit/UnitGraficoClientes.h"
#include "shared/Consulta.h"
#include "shared/FiltrosRelatorio.h"
#include "shared/UnitBibHelpers.h"
#include "vcl/StdCtrls.h"

namespace {
// A grouping's column name, which is pasted into the statement text, and the chart title that goes
// with it.
struct TGrupo {
  const char* coluna;
  const char* titulo;
};
// Indexed by the integer value of TAgrupamentoClientes, so the entries must stay in the enum's
// order.
const TGrupo kGrupos[] = {{"bairro", "Estatística de Clientes por Bairro"},
                          {"loctrab", "Estatística de Clientes por Empresa"},
                          {"cargo", "Estatística de Clientes por Cargo"},
                          {"sexo", "Estatística de Clientes por Sexo"}};
// Indexes the table without a bounds check, so only values 0 to 3 are valid here; Prepara clamps
// the combo's index to that range.
const TGrupo& Grupo(TAgrupamentoClientes a) { return kGrupos[static_cast<int>(a)]; }
}  // namespace

QString RotuloNaoInformado() { return QStringLiteral("(não informado)"); }

QString TituloGraficoClientes(TAgrupamentoClientes a) { return QString::fromUtf8(Grupo(a).titulo); }

std::vector<TPontoGrafico> ConsultaGraficoClientes(TIBDatabase* banco, TAgrupamentoClientes a,
                                                   const QList<int>& filiaisGrupo) {
  // Blank and NULL values count together, as one group.
  TConsulta q(banco, QStringLiteral("select coalesce(trim(%1), '') titulo, count(*) from clientes where 1 = 1")
                             .arg(QLatin1String(Grupo(a).coluna)) +
                         RestricaoGrupoSql(QStringLiteral("lojcad"), filiaisGrupo) +
                         QStringLiteral(" group by 1 order by 2 desc, 1"));
  // Column positions are looked up once, before the loop, and then reused for every row.
  const int titulo = q.Coluna(QStringLiteral("TITULO")), quantidade = q.Coluna(QStringLiteral("COUNT"));
  std::vector<TPontoGrafico> pontos;
  for (q.Abre(); !q.Fim(); q.Proxima()) {
    const QString rotulo = q.Texto(titulo);
    // NULL and blank values already arrive as '' from the query, so a single empty label is
    // renamed here. For example, one customer with '  ' and one with NULL make one slice of 2
    // under RotuloNaoInformado().
    pontos.push_back({rotulo.isEmpty() ? RotuloNaoInformado() : rotulo, double(q.Inteiro(quantidade))});
  }
  return pontos;
}

TFormGraficoClientes::TFormGraficoClientes(TComponent* Owner)
    : TFormGrafico(Owner, QStringLiteral("FormGraficoClientes"), QStringLiteral("Gráfico de Clientes")) {
  ComRelatorio = false;
  SalvarSempre = true;
  ComboBox2 = Escolha(QStringLiteral("ComboBox2"), {QStringLiteral("Por Bairro"), QStringLiteral("Por Empresa"),
                                                     QStringLiteral("Por Cargo"), QStringLiteral("Por Sexo")});
  ComboBox1 = Escolha(QStringLiteral("ComboBox1"), {QStringLiteral("Com Quantidade de Clientes"),
                                                     QStringLiteral("Com Percentuais"), QStringLiteral("Somente Descrição")});
  Campos().Linha(QStringLiteral("Agrupar:"), ComboBox2).Linha(QStringLiteral("Legenda:"), ComboBox1);
  Pizza(778, 421)->SetValueFormat(QStringLiteral("###,##0"));
  // Clears any title lines already on the chart, so the added line is its only one.
  DBChart1->Title()->Clear();
  DBChart1->Title()->Add(QStringLiteral(" Estatística de Clientes"));
}

TFormGrafico::TPreparo TFormGraficoClientes::Prepara() {
  // A combo with no selection gives -1, which qBound turns into 0 (Bairro); anything above 3
  // becomes Sexo.
  const auto a = static_cast<TAgrupamentoClientes>(qBound(0, ComboBox2->ItemIndex(), 3));
  TPreparo p;
  p.Pontos = ConsultaGraficoClientes(Banco(), a, FiliaisPermitidas());
  // The second line shows the sum of the counts. For example, slices of 10, 5 and 2 give "Qtde
  // Total: 17 Clientes".
  p.Titulo = {TituloGraficoClientes(a),
              QStringLiteral("Qtde Total: ") + FormatFloat(QStringLiteral("###,###,##0"), TotalPontos(p.Pontos)) +
                  QStringLiteral(" Clientes")};
  return p;
}
