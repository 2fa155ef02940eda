#pragma once
// Turnover per size ("GiroPorTamanho"): the period turnover of every goods of
// one size table added up size by size, in the order of the size table, and
// a totals row.
#include "shared/Consulta.h"
#include "shared/RelatorioHtml.h"
#include "stock_reports/SqlGiro.h"

struct TLinhaGiroPorTamanho {
  TTipoLinha Tipo = TTipoLinha::Dados;  // one Dados per size name, then one Total
  QString Tamanho;
  TFigurasGiro Figuras;
};

// The sums of every size of the size table, one row per size (`tam`).
TSql SqlGiroPorTamanho(const TFiltroEstoque& f, int tabTam);
// `tabTam`: the size table (none: no size, only the zero totals). Every size
// name of the table gets one row, zeros included, at its first slot; the rows
// add up to the totals.
void ConsultaGiroPorTamanho(TIBDatabase* banco, const TFiltroEstoque& f, std::optional<int> tabTam,
                            const TSaida<TLinhaGiroPorTamanho>& saida);

class TFormGiroPorTamanho : public TFormRelatorioEstoque {
public:
  explicit TFormGiroPorTamanho(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormGiroPorTamanho"); }
  void FormCreate(TObject* Sender) override;

  TJvDBSearchEdit* EditTabTam;
  TJvDBSearchComboBox* ComboTabTam;
  TIBQuery* IBQueryTabTam;

private:
  void Escreve(TRelatorioHtml& r);
};
