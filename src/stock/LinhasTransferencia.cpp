/*
 * Keeps a transfer's lines (a GradeLinhas pair of grids) and the total label in step: every change
 * to the lines ends with AtualizaTotal. Figures go in as CurrToStr text and are read back through
 * Figura.
 */
#include "stock/LinhasTransferencia.h"
#include "stock/FerramentasEstoque.h"
#include "shared/UnitBibHelpers.h"
#include "shell/CriaComponentes.h"
#include "vcl/Grids.h"
#include "vcl/StdCtrls.h"
#include <algorithm>

TLinhasTransferencia::TLinhasTransferencia(TComponent* dono)
    : linhas_(dono, {{"", 30}, {"Cód.Barras", 100}, {"Qtde", 60}}, 6),
      total_(CriaLabel(dono, QStringLiteral("LabelQtdeTotal"), QString())) {
  // Run once here so the label shows the empty grid's total from the start.
  AtualizaTotal();
}

namespace {
// A line's figures are written exactly (CurrToStr) and read back so.
Currency Figura(const QString& texto) { return QuantidadeDoTexto(texto).value_or(Currency()); }
}  // namespace

// Barcodes are compared as the decimal text that Acrescenta stores. For example, lines of barcode
// 123 holding 2 and 1.5, with qtde 1, give 4.5.
Currency TLinhasTransferencia::ComLinhasDoItem(qint64 codbar, Currency qtde) const {
  const QString texto = QString::number(codbar);
  Currency total = qtde;
  for (const TLinhaLista& l : linhas_.Lista())
    if (l.CodBar == texto) total += Figura(l.Qtde);
  return total;
}

QList<TLinhaLista> TLinhasTransferencia::Lista() const { return linhas_.Lista(); }

QList<TLinhaRomaneio> TLinhasTransferencia::ParaRomaneio() const {
  const TStringGrid* grade = Grade();
  const TStringGrid* detalhes = Detalhes();
  QList<TLinhaRomaneio> linhas;
  // Rows are read from 1 on. The quantity becomes thousandths, and unreadable prices in detail
  // columns 4 and 5 become zero.
  for (int l = 1; l < grade->RowCount(); ++l)
    linhas << TLinhaRomaneio{grade->Cells(1, l),    QuantidadeMilesimos(Figura(grade->Cells(2, l))), detalhes->Cells(1, l),
                             detalhes->Cells(2, l), detalhes->Cells(3, l),
                             StrToCurrDef(detalhes->Cells(4, l), Currency()), StrToCurrDef(detalhes->Cells(5, l), Currency())};
  return linhas;
}

void TLinhasTransferencia::Acrescenta(qint64 codbar, Currency qtde, const TDetalheLinha& d) {
  linhas_.Acrescenta({QString::number(codbar), CurrToStr(qtde)},
                     {d.Descri, d.Comple, d.Tam, CurrToStr(d.PreCus), CurrToStr(d.PreVen)});
  AtualizaTotal();
}

void TLinhasTransferencia::RemoveSelecionada() {
  // When row 0 or nothing is selected, row 1 is removed.
  linhas_.Remove(std::max(1, Grade()->Row()));
  AtualizaTotal();
}

void TLinhasTransferencia::Esvazia() {
  linhas_.Esvazia();
  AtualizaTotal();
}

void TLinhasTransferencia::AtualizaTotal() { total_->SetText(linhas_.TotalPecas()); }
