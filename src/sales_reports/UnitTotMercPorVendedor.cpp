/*
 * Totals the pieces and value of goods sold per seller of each item. ConsultaTotMercPorVendedor
 * runs one grouped query and streams one row per seller code, then a Total row summed in C++. The
 * form collects the branch and the period. Escreve turns the rows into an HTML table and drops the
 * value column when the checkbox asks for quantities only.
 */
#include "sales_reports/UnitTotMercPorVendedor.h"
#include "jvcl/JvValidateEdit.h"
#include "shared/FiltrosRelatorio.h"
#include "shell/CriaComponentes.h"
#include "vcl/Buttons.h"
#include "vcl/StdCtrls.h"
#include <QVBoxLayout>

void ConsultaTotMercPorVendedor(TIBDatabase* banco, const TFiltroVendas& filtro,
                                const TSaida<TLinhaTotMercPorVendedor>& saida) {
  // Each item's PRETOT is multiplied by its sale's factor and rounded to cents before the sum, so
  // a seller's value is the sum of rounded item values. Rows come ordered by seller code.
  TConsulta q(banco, QStringLiteral("select mv.vended, sum(mv.qtde) qtde, sum(round(mv.pretot * ") + FatorVendaSql(QStringLiteral("ve")) +
                         QStringLiteral(", 2)) valor\n"
                                        "from mercvend mv\n"
                                        "left join vendas ve on ve.nrseq = mv.nrseq\n"
                                        "where ve.situac is null\n") +
                         CondicaoVendas(filtro, QStringLiteral("ve")) +
                         QStringLiteral("\ngroup by mv.vended\norder by mv.vended\n"));
  // Fills the parameters of the condition that CondicaoVendas built from this same filter.
  ParametrosVendas(q, filtro);
  // The Total row starts with no seller and zero pieces and value. It is emitted after the loop
  // even when the query returns no row.
  TLinhaTotMercPorVendedor total{TTipoLinha::Total, {}, {}, {}};
  for (q.Abre(); !q.Fim(); q.Proxima()) {
    const TLinhaTotMercPorVendedor l{TTipoLinha::Dados, q.Texto(0), q.Dinheiro(1), q.Dinheiro(2)};
    saida(l);
    // Example: sellers with 3 and 2 pieces worth 10.00 and 5.50 give a Total row of 5 pieces and
    // 15.50.
    total.Pecas += l.Pecas;
    total.Valor += l.Valor;
  }
  saida(total);
}

TFormTotMercPorVendedor::TFormTotMercPorVendedor(TComponent* Owner)
    : TFormRelatorio(Owner, QStringLiteral("FormTotMercPorVendedor"),
                     QStringLiteral("Totalização de Mercadorias Vendidas por Vendedor")) {
  // An empty branch field means every branch, as the note beside it says.
  Filial();
  Campos().Nota(QStringLiteral("(vazio = todas)"));
  Periodo();
  CheckBox9 = CriaCaixaMarcar(this, QStringLiteral("CheckBox9"),
                              QStringLiteral("Não Mostrar Valores, somente Quantidades"));
  CheckBox9->SetTabStop(false);
  Campos().Linha(QString(), CheckBox9);
  // Both notes go below the field grid, in maroon.
  for (const char* nota : {"É considerado o vendedor de cada mercadoria vendida, não apenas o vendedor principal de cada venda.",
                           "Devoluções são substraídas dos totais calculados."}) {
    TLabel* l = CriaLabel(this, QString(), QString::fromUtf8(nota));
    l->Font()->SetColor(clMaroon);
    Corpo()->addWidget(l);
  }
  BotaoRelatorio(QStringLiteral("BitBtn1"), QStringLiteral("Gerar Relatório"), QStringLiteral("TotMercPorVendedor"),
                 [this](TRelatorioHtml& r) { Escreve(r); })
      ->SetTabStop(false);
}

void TFormTotMercPorVendedor::FormCreate(TObject* Sender) {
  TFormRelatorio::FormCreate(Sender);
}

void TFormTotMercPorVendedor::Escreve(TRelatorioHtml& r) {
  // The filter takes the period, the typed branch code and FiliaisPermitidas().
  // ConsultaTotMercPorVendedor hands it to both CondicaoVendas and ParametrosVendas.
  const TFiltroVendas filtro{DataIni(), DataFim(), CodigoDoFiltro(EditFilial->Text(), QStringLiteral("Filial")), FiliaisPermitidas()};
  // A checked box hides the values. The Valor column and each row's Valor cell both depend on this
  // one flag, so titles and cells stay equal in number.
  const bool valores = !CheckBox9->Checked();
  r.AbreCabecalhoPagina(QStringLiteral("Totalização de Mercadorias Vendidas por Vendedor"));
  r.Filtro(QStringLiteral("Período:"), TextoPeriodo());
  r.FechaTabela();
  QList<TColuna> colunas{{QStringLiteral("Vendedor"), QStringLiteral("p3c")}, {QStringLiteral("Qtde de Peças"), QStringLiteral("p3")}};
  if (valores) colunas << TColuna{QStringLiteral("Valor"), QStringLiteral("p3")};
  r.AbreTabela({.Atributos = QStringLiteral("class=p2c"), .Colunas = colunas, .CorCabecalho = QStringLiteral("E0F0C0"),
                .Alternada = true});
  ConsultaTotMercPorVendedor(Banco(), filtro, [&](const TLinhaTotMercPorVendedor& l) {
    // The Total row shows "Totais:" in place of a seller code.
    QList<TCelula> celulas{l.Tipo == TTipoLinha::Total ? QStringLiteral("Totais:") : l.Vendedor, TextoPecas(l.Pecas)};
    if (valores) celulas << TCelula::Dinheiro(l.Valor);
    r.Linha(celulas, l.Tipo);
  });
  r.FechaTabela();
  r.Fim();
}
