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
  AtualizaTotal();
}

double TLinhasTransferencia::ComLinhasDoItem(qint64 codbar, double qtde) const {
  const QString texto = QString::number(codbar);
  double total = qtde;
  for (const TLinhaLista& l : linhas_.Lista())
    if (l.CodBar == texto) total += TextoParaValor(l.Qtde);
  return total;
}

QList<TLinhaLista> TLinhasTransferencia::Lista() const { return linhas_.Lista(); }

QList<TLinhaRomaneio> TLinhasTransferencia::ParaRomaneio() const {
  const TStringGrid* grade = Grade();
  const TStringGrid* detalhes = Detalhes();
  QList<TLinhaRomaneio> linhas;
  for (int l = 1; l < grade->RowCount(); ++l)
    linhas << TLinhaRomaneio{grade->Cells(1, l),    QuantidadeMilesimos(TextoParaValor(grade->Cells(2, l))),    detalhes->Cells(1, l),
                             detalhes->Cells(2, l), detalhes->Cells(3, l),                  TextoParaValor(detalhes->Cells(4, l)),
                             TextoParaValor(detalhes->Cells(5, l))};
  return linhas;
}

void TLinhasTransferencia::Acrescenta(qint64 codbar, double qtde, const TDetalheLinha& d) {
  linhas_.Acrescenta({QString::number(codbar), FloatToStr(qtde)},
                     {d.Descri, d.Comple, d.Tam, FloatToStr(d.PreCus), FloatToStr(d.PreVen)});
  AtualizaTotal();
}

void TLinhasTransferencia::RemoveSelecionada() {
  linhas_.Remove(std::max(1, Grade()->Row()));
  AtualizaTotal();
}

void TLinhasTransferencia::Esvazia() {
  linhas_.Esvazia();
  AtualizaTotal();
}

void TLinhasTransferencia::AtualizaTotal() { total_->SetText(linhas_.TotalPecas()); }
