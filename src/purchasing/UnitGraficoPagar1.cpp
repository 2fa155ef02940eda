/*
 * Builds a pie of payables totals. Prepara reads the filter fields into a TFiltroGraficoPagar, and
 * ConsultaGraficoPagar turns it into one grouped query over conpag whose slices and total become
 * the chart and its title. The filter texts shown when the chart was prepared are kept in
 * preparado_, so EscreveRelatorio prints the same filters the chart used. The situation and
 * grouping combos are read by index, so their item order must stay the order of the two enums.
 */
#include "purchasing/UnitGraficoPagar1.h"
#include "shared/Dinheiro.h"
#include "jvcl/JvDBSearchComboBox.h"
#include "jvcl/JvDBSearchEdit.h"
#include "jvcl/JvToolEdit.h"
#include "jvcl/JvValidateEdit.h"
#include "shared/Consulta.h"
#include "shared/FiltrosRelatorio.h"
#include "shared/RelatorioHtml.h"
#include "shared/UnitBibHelpers.h"
#include "shell/UnitBib.h"
#include "vcl/StdCtrls.h"

// Builds the SQL from the grouping and the filters, then sums each group in Currency. The label
// column comes from the grouping, and the date and value columns from the situation.
TGraficoPagar ConsultaGraficoPagar(TIBDatabase* banco, const TFiltroGraficoPagar& f) {
  const bool pagas = f.Situacao == TSituacaoGraficoPagar::Pagas;
  QString titulo, juncao, grupo;
  switch (f.Agrupamento) {
    // By branch, the branch code is both the label and the group key.
    case TAgrupamentoPagar::Loja: titulo = grupo = QStringLiteral("cp.filfat"); break;
    case TAgrupamentoPagar::Grupo:
      // By the registered group: NULL, 0 and a code without its row fall together.
      titulo = QStringLiteral("max(g.descri)");
      grupo = QStringLiteral("g.codigo");
      juncao = QStringLiteral(" left join grudes g on g.codigo = cp.grudes and cp.grudes <> 0");
      break;
    case TAgrupamentoPagar::Fornecedor:
      // max() only lets the trade name pass the group by; the key is the code, so equal names stay
      // apart.
      titulo = QStringLiteral("max(fo.nomfan)");
      grupo = QStringLiteral("fo.codigo");
      juncao = QStringLiteral(" left join fornec fo on fo.codigo = cp.codfor");
      break;
  }
  // Payments are taken by payment date and paid value; open and all documents are taken by due
  // date and document value.
  const QString data = pagas ? QStringLiteral("cp.datpag") : QStringLiteral("cp.datven");
  QString sql = QStringLiteral("select %1 titulo, sum(%2) valor from conpag cp%3 where %4 >= :INI and %4 <= :FIM")
                    .arg(titulo, pagas ? QStringLiteral("cp.valpag") : QStringLiteral("cp.valor"), juncao, data);
  // Classe 0 adds no condition. Class 1 or 2 matches coalesce(classe,0), so a null class is taken
  // as 0.
  if (f.Classe > 0) sql += QStringLiteral(" and coalesce(cp.classe,0) = :CLASSE");
  // Only open documents need this condition; "Todas" takes every document due in the period, paid
  // or not.
  if (f.Situacao == TSituacaoGraficoPagar::APagar) sql += QStringLiteral(" and cp.datpag is null");
  const bool porLoja = f.Agrupamento == TAgrupamentoPagar::Loja, porGrupo = f.Agrupamento == TAgrupamentoPagar::Grupo,
             porFornecedor = f.Agrupamento == TAgrupamentoPagar::Fornecedor;
  // The filter of the grouping itself is skipped, so by branch the chosen branch is ignored and
  // every branch gets a slice.
  if (f.Filial && !porLoja) sql += QStringLiteral(" and cp.filfat = :FILIAL");
  if (f.Grupo && !porGrupo) sql += QStringLiteral(" and cp.grudes = :GRUDES");
  if (f.Fornecedor && !porFornecedor) sql += QStringLiteral(" and cp.codfor = :CODFOR");
  // Adds the restriction to the user's branches on the branch charged; per the filter's field, an
  // empty list restricts nothing.
  sql += RestricaoGrupoSql(QStringLiteral("cp.filfat"), f.FiliaisGrupo);
  // Sorts by the sum descending and then by label, so ties come out in alphabetical order.
  sql += QStringLiteral(" group by %1 order by 2 desc, 1").arg(grupo);

  TConsulta q(banco, sql);
  // Each optional parameter below is set under the same condition that added its placeholder
  // above, so the two blocks must change together.
  q.Param(QStringLiteral("INI"), f.Inicio).Param(QStringLiteral("FIM"), f.Fim);
  if (f.Classe > 0) q.Param(QStringLiteral("CLASSE"), f.Classe);
  if (f.Filial && !porLoja) q.Param(QStringLiteral("FILIAL"), *f.Filial);
  if (f.Grupo && !porGrupo) q.Param(QStringLiteral("GRUDES"), *f.Grupo);
  if (f.Fornecedor && !porFornecedor) q.Param(QStringLiteral("CODFOR"), *f.Fornecedor);
  TGraficoPagar g;
  for (q.Abre(); !q.Fim(); q.Proxima()) {
    // Kept in Currency for the total, so the sum of the slices carries no floating error. Only the
    // point takes a double.
    const Currency v = q.Dinheiro(1);
    g.Total += v;
    // A null label, for documents without a group or a registered supplier, comes out as an empty
    // slice name.
    g.Pontos.push_back({q.Texto(0).trimmed(), v.ToDouble()});
  }
  return g;
}

TFormGraficoPagar1::TFormGraficoPagar1(TComponent* Owner)
    : TFormGrafico(Owner, QStringLiteral("FormGraficoPagar1"), QStringLiteral("Gráfico de Contas a Pagar e Pagas")) {
  // Item order matches TSituacaoGraficoPagar: 0 open, 1 paid, 2 both.
  ComboSituacao = Escolha(QStringLiteral("ComboBox1"), {"Contas a Pagar", "Contas Pagas", "Contas a Pagar e Pagas"});
  // Item order matches TAgrupamentoPagar: Loja, Grupo, Fornecedor.
  ComboAgrupamento = EscolhaAgrupamento(QStringLiteral("ComboBox2"),
                                        {"Total por Loja", "Total por Gr.Despesa", "Total por Fornecedor"},
                                        {"Loja", "Grupo", "Fornecedor"});
  Campos().Linha(QString(), {ComboSituacao, ComboAgrupamento});
  Periodo(QStringLiteral("Dt.Vencto:"));
  // The period label is kept so ComboBox1Click can rename it by the situation.
  LabelPeriodo = Campos().UltimoRotulo();
  LabelPeriodo->Name = QStringLiteral("LabelPeriodo");
  Fornec = Par(QStringLiteral("Fornec"), QStringLiteral("Fornecedor:"),
               {.tabela = "FORNEC", .chave = "CODIGO", .mostrado = "NOMFAN", .maiusculas = false});
  EditLoja = Filial(QStringLiteral("Filial:"), QStringLiteral("EditLoja"));
  GruDes = Par(QStringLiteral("GruDes"), QStringLiteral("Gr.Despesa:"), {.tabela = "GRUDES", .chave = "CODIGO", .mostrado = "DESCRI"});
  // The grouping's own filter is cleared and hidden: the chart already splits by it.
  FiltrosAgrupados({{EditLoja, int(TAgrupamentoPagar::Loja)},
                    {GruDes, int(TAgrupamentoPagar::Grupo)},
                    {Fornec, int(TAgrupamentoPagar::Fornecedor)}});
  ComboPesqClasse = Escolha(QStringLiteral("ComboPesqClasse"), {"Todas", "Classe 1", "Classe 2"});
  Campos().Linha(QStringLiteral("Classe:"), ComboPesqClasse);
  Pizza(778, 421);
  DBChart1->SetGradient(0xFFE2C6, 0xD2D2A4);
  DBChart1->Legend()->SetTextStyle(ltsLeftValue);
  ComboSituacao->OnChange = [this](TObject* s) { ComboBox1Click(s); };
}

// Both dates start at the system date, and the period label is set once for the initial situation.
void TFormGraficoPagar1::FormCreate(TObject* Sender) {
  TFormGrafico::FormCreate(Sender);
  const QString hoje = FormBib->DataSistema;
  EditDatIni->SetText(hoje);
  EditDatFim->SetText(hoje);
  ComboBox1Click(ComboSituacao);
}

void TFormGraficoPagar1::ComboBox1Click(TObject*) {
  // Index 1 is "Contas Pagas", filtered by payment date; the other two are filtered by due date.
  LabelPeriodo->SetText(ComboSituacao->ItemIndex() == 1 ? QStringLiteral("Dt.Pagto:") : QStringLiteral("Dt.Vencto:"));
}

TFormGrafico::TPreparo TFormGraficoPagar1::Prepara() {
  TFiltroGraficoPagar f;
  // A combo with no selection (-1) falls back to index 0, the first enum value.
  f.Situacao = static_cast<TSituacaoGraficoPagar>(std::max(0, ComboSituacao->ItemIndex()));
  f.Agrupamento = static_cast<TAgrupamentoPagar>(std::max(0, AgrupamentoEscolhido()));
  f.Inicio = DataDoFiltro(EditDatIni->Text());
  f.Fim = DataDoFiltro(EditDatFim->Text());
  f.Filial = CodigoDoFiltro(EditLoja->Text(), QStringLiteral("Filial"));
  f.Grupo = CodigoDoFiltro(GruDes.Codigo(), QStringLiteral("Gr.Despesa"));
  f.Fornecedor = CodigoDoFiltro(Fornec.Codigo(), QStringLiteral("Fornecedor"));
  // The class index is the class itself: 0 "Todas", 1 and 2 the classes.
  f.Classe = std::max(0, ComboPesqClasse->ItemIndex());
  f.FiliaisGrupo = FiliaisPermitidas();
  const TGraficoPagar g = ConsultaGraficoPagar(Banco(), f);

  static const QStringList situacoes = {"Contas a Pagar em Aberto", "Contas Pagas", "Contas a Pagar e Pagas"};
  static const QStringList agrupamentos = {" por Loja", " por Grupo de Despesa", " por Fornecedor"};
  const int s = static_cast<int>(f.Situacao), a = static_cast<int>(f.Agrupamento);
  TPreparo p;
  p.Pontos = g.Pontos;
  // Title lines come from the same enum indexes. For example, Pagas by Fornecedor gives "Contas
  // Pagas por Fornecedor" and "Valor Total Pago: R$ …".
  p.Titulo = {situacoes[s] + agrupamentos[a],
              (f.Situacao == TSituacaoGraficoPagar::Pagas ? QStringLiteral("Valor Total Pago: R$ ")
                                                          : QStringLiteral("Valor Total dos Documentos: R$ ")) +
                  FormataValor(QStringLiteral("###,###,##0.00"), g.Total).trimmed()};
  // Snapshot of the filter texts at preparation, so a later edit does not change what the report
  // says was charted.
  preparado_ = {EditDatIni->Text() + QStringLiteral(" a ") + EditDatFim->Text(), EditLoja->Text(), GruDes.Combo->Text(),
                Fornec.Combo->Text()};
  return p;
}

void TFormGraficoPagar1::EscreveRelatorio(TRelatorioHtml& r) {
  // value() keeps a title shorter than two lines from breaking the report.
  const QStringList titulo = LinhasTitulo();
  auto linha = [&](const QString& rotulo, const QString& valor, const QString& largura = {}) {
    r.LinhaNaCor(QString(), {TCelula(THtml{rotulo}).Classe(QStringLiteral("p4")), TCelula(valor, largura).Classe(QStringLiteral("p4"))});
  };
  AbrePagina(r);
  r.TituloDuplo(titulo.value(0));
  linha(QStringLiteral("Período:"), preparado_.Periodo, QStringLiteral(" width=80%"));
  linha(QStringLiteral("Filial:"), preparado_.Loja);
  linha(QStringLiteral("Grupo Despesa:"), preparado_.Grupo);
  linha(QStringLiteral("Fornecedor:"), preparado_.Fornecedor);
  r.FechaTabela();
  TabelaPontos(r, Agrupamento, QStringLiteral("p3c"), QStringLiteral("Valor"), Pontos());
  r.FechaTabela();
  // The total line is escaped before the bold tags are added, and spans both columns of the table.
  r.LinhaNaCor(QString(), {TCelula(THtml{QStringLiteral("<b>") + TextoHtml(titulo.value(1)) + QStringLiteral("</b>")})
                               .Classe(QStringLiteral("p4"))
                               .Abrange(2)});
  r.Fim();
}
