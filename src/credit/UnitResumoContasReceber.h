#pragma once
// The store credit receivable on one page: overdue amounts by days past due,
// amounts to fall due by days until due, their totals and the grand total
// ("ResumoCrediario"). The amounts are counted as the database's view
// CREDIARIO_ABERTO_GERAL counts them, over the sales that took store credit
// whatever their main payment form, and the form lays the one row out.
#include "frames/FormRelatorio.h"
#include "rtl/Currency.h"
#include "shared/Consulta.h"
#include "shared/RelatorioHtml.h"
#include <array>

struct TResumoContasReceber {
  std::array<Currency, 13> Atraso;   // 1-10, 11-20 ... 111-120, above 120 days past due
  Currency TotalAtraso;
  std::array<Currency, 9> AVencer;   // 0-15, 16-30 ... 106-120, above 120 days until due
  Currency TotalAVencer;
  Currency TotalGeral;               // both totals added
};

// The one row; `filiaisGrupo`: the user's branches (of the
// sale), empty for a user without a group.
void ConsultaResumoContasReceber(TIBDatabase* banco, const QList<int>& filiaisGrupo,
                                 const TSaida<TResumoContasReceber>& saida);

class TFormResumoContasReceber : public TFormRelatorio {
public:
  explicit TFormResumoContasReceber(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormResumoContasReceber"); }
  // Escape does not close this form.
  void FormKeyDown(TObject*, WORD&, TShiftState) override {}
  // BitBtn1 "Gerar Relatório" comes from the frame.

private:
  void Escreve(TRelatorioHtml& r);
};
