/*
 * Counts how many valid sales, or how many units of sold items, fall into value bands the user
 * sets. It runs one union query with a select per band, one select above the last limit and one
 * for all. Each select carries a band id that orders the result and picks the row's label. The
 * form offers two to five bands, shows one limit field fewer than the bands, and writes the rows
 * into a two-column table.
 */
#include "sales_reports/UnitEstatFaixaValor.h"
#include "jvcl/JvBaseEdits.h"
#include "jvcl/JvToolEdit.h"
#include "jvcl/JvValidateEdit.h"
#include "shared/Dinheiro.h"
#include "shared/UnitBibHelpers.h"
#include "shell/CriaComponentes.h"
#include "vcl/StdCtrls.h"

void ConsultaEstatFaixaValor(TIBDatabase* banco, const TFiltroEstatFaixaValor& filtro,
                             const TSaida<TLinhaEstatFaixaValor>& saida) {
  // The item base sums mv.qtde over the items of valid sales; the sale base counts the sales. The
  // shared tail ends in the sales filter, so each band only appends its value test.
  const QString comum = (filtro.Mercadoria ? QStringLiteral(" id, sum(mv.qtde) qtde from mercvend mv "
                                                            "left join vendas v on v.nrseq = mv.nrseq where v.situac is null")
                                           : QStringLiteral(" id, count(v.data) qtde from vendas v where v.situac is null")) +
                        CondicaoVendas(filtro.Vendas);
  const QString valor = filtro.Mercadoria ? QStringLiteral("mv.preliq") : QStringLiteral("v.valliq");
  const int n = static_cast<int>(filtro.Limites.size());
  const auto limite = [](int i) { return QStringLiteral(":L%1").arg(i + 1); };
  QStringList linhas;
  // Band i+1 takes values up to its limit and above the previous one: limits 50, 100 and 200 give
  // ≤50, >50 to ≤100, and >100 to ≤200.
  for (int i = 0; i < n; ++i) {
    QString l = QStringLiteral("select %1").arg(i + 1) + comum + QStringLiteral(" and %1 <= %2").arg(valor, limite(i));
    if (i > 0) l += QStringLiteral(" and %1 > %2").arg(valor, limite(i - 1));
    linhas << l;
  }
  // Id 8 sits after the band ids (at most 4 from the form) and before the total, 9; it needs at
  // least one limit, which the form always gives.
  linhas << QStringLiteral("select 8") + comum + QStringLiteral(" and %1 > %2").arg(valor, limite(n - 1));
  linhas << QStringLiteral("select 9") + comum;
  TConsulta q(banco, linhas.join(QStringLiteral("\nunion all ")) + QStringLiteral("\norder by 1"));
  ParametrosVendas(q, filtro.Vendas);
  // mid(1) drops the colon, so the placeholder :L1 is bound as L1.
  for (int i = 0; i < n; ++i) q.Param(limite(i).mid(1), filtro.Limites[i]);
  for (q.Abre(); !q.Fim(); q.Proxima()) {
    TLinhaEstatFaixaValor l;
    l.Faixa = q.Inteiro(0);
    // Over no rows the sum is null and Qtde stays empty; the count gives 0.
    if (!q.Nulo(1)) l.Qtde = q.Dinheiro(1);
    if (l.Faixa == 9) {
      l.Tipo = TTipoLinha::Total;
      l.Rotulo = QStringLiteral("TOTAL:");
    } else if (l.Faixa == 8) {
      l.Rotulo = QStringLiteral("Maior que ") + FormataValor(QStringLiteral("###,###,##0.00"), filtro.Limites.last());
    } else {
      l.Rotulo = QStringLiteral("Até ") + FormataValor(QStringLiteral("###,###,##0.00"), filtro.Limites[l.Faixa - 1]);
    }
    saida(l);
  }
}

TFormEstatFaixaValor::TFormEstatFaixaValor(TComponent* Owner)
    : TFormRelatorio(Owner, QStringLiteral("FormEstatFaixaValor"), QStringLiteral("Estatística de Vendas por Faixa de Valor")) {
  Filial();
  FilialDaEstacao = false;
  Campos().Nota(QStringLiteral("(Opcional)"));
  Periodo();
  ComboBase = CriaLista(this, QStringLiteral("ComboBase"), {QStringLiteral("Venda"), QStringLiteral("Mercadoria")});
  ComboQtde = CriaLista(this, QStringLiteral("ComboQtde"), {"2", "3", "4", "5"});
  Campos().Linha(QStringLiteral("Base de Cálculo:"), ComboBase).Linha(QStringLiteral("Qtde de Faixas:"), ComboQtde);
  auto& faixas = Campos().Grupo(QStringLiteral("Faixas de Valor:"));
  TJvCalcEdit** edits[] = {&EditFaixa1, &EditFaixa2, &EditFaixa3, &EditFaixa4};
  for (int i = 0; i < 4; ++i) {
    TJvCalcEdit* e = CriaCalc(this, QStringLiteral("EditFaixa%1").arg(i + 1));
    faixas.Linha(QStringLiteral("Até:"), e);
    *edits[i] = e;
  }
  faixas.Nota(QStringLiteral("Última faixa: acima do maior valor."));
  ComboBase->OnSelect = [this](TObject* s) { ComboQtdeSelect(s); };
  ComboQtde->OnSelect = [this](TObject* s) { ComboQtdeSelect(s); };
  BotaoRelatorio(QStringLiteral("BitBtn1"), QStringLiteral("Gerar Estatística"), QStringLiteral("EstatisticaFaixaValor"),
                 [this](TRelatorioHtml& r) { Escreve(r); });
}

void TFormEstatFaixaValor::FormCreate(TObject* Sender) {
  TFormRelatorio::FormCreate(Sender);
  EditDatIni->SetText(QString());
  EditDatFim->SetText(QString());
  ComboBase->SetItemIndex(0);
  // Index 3 is "5" bands, so all four limit fields start visible.
  ComboQtde->SetItemIndex(3);
  // Starting bands of a clothing shop's sales, for the user to change.
  const double limites[] = {50, 100, 200, 500};
  TJvCalcEdit* edits[] = {EditFaixa1, EditFaixa2, EditFaixa3, EditFaixa4};
  for (int i = 0; i < 4; ++i) edits[i]->SetValue(limites[i]);
  // Run once so field visibility matches the preset count; afterwards each combo selection runs
  // it.
  ComboQtdeSelect(this);
}

void TFormEstatFaixaValor::FormKeyDown(TObject*, WORD&, TShiftState) {}

// Index 0 to 3 maps to 2 to 5 bands.
int TFormEstatFaixaValor::Faixas() const { return ComboQtde->ItemIndex() + 2; }

// The first limit field is always shown, because even two bands need one limit; each extra band
// shows one more field.
void TFormEstatFaixaValor::ComboQtdeSelect(TObject*) {
  const int faixas = Faixas();
  EditFaixa2->SetVisible(faixas >= 3);
  EditFaixa3->SetVisible(faixas >= 4);
  EditFaixa4->SetVisible(faixas >= 5);
}

void TFormEstatFaixaValor::Escreve(TRelatorioHtml& r) {
  TFiltroEstatFaixaValor filtro;
  filtro.Vendas = FiltroVendasDoFormulario(*this);
  filtro.Mercadoria = ComboBase->ItemIndex() == 1;
  const TJvCalcEdit* edits[] = {EditFaixa1, EditFaixa2, EditFaixa3, EditFaixa4};
  // One limit fewer than the bands, in field order: three bands take fields 1 and 2, and the third
  // band is everything above.
  for (int i = 0; i < Faixas() - 1; ++i) filtro.Limites << edits[i]->AsCurrency();
  r.Inicio(QStringLiteral("<html><body topmargin=0 leftmargin=0>"));
  r.AbreCabecalho();
  r.FechaTabela();
  r.AbreTitulos();
  r.LinhaTitulo(QStringLiteral("Estatística de Vendas por Faixa de Valor"));
  const QString esquerda = QStringLiteral("class=p3l");
  r.LinhaTitulo(QStringLiteral("No período de ") + TextoPeriodo(), esquerda);
  if (!EditFilial->Text().trimmed().isEmpty())
    r.LinhaTitulo(QStringLiteral("Somente da filial ") + EditFilial->Text(), esquerda);
  r.LinhaTitulo(QStringLiteral("Base de Cálculo: ") + ComboBase->Text(), esquerda);
  r.FechaTabela();
  r.AbreTabela({.Atributos = QStringLiteral("class=p2c"),
                .Colunas = {{QStringLiteral("Faixa de Valor"), QStringLiteral("p3c")}, {QStringLiteral("Qtde"), QStringLiteral("p3c")}},
                .CorCabecalho = QStringLiteral("E0F0C0"),
                .Alternada = true});
  ConsultaEstatFaixaValor(Banco(), filtro, [&r](const TLinhaEstatFaixaValor& l) {
    // A null quantity gives an empty cell.
    r.Linha({l.Rotulo, l.Qtde ? CurrToStr(*l.Qtde) : QString()}, l.Tipo);
  });
  r.FechaTabela();
  r.Fim();
}
