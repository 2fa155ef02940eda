#pragma once
// The store-credit instalments still open that fall due in a period, one row
// each, with the total of the open balances ("CrediarioEmAberto").
#include "frames/FormRelatorio.h"
#include "rtl/Currency.h"
#include "shared/Consulta.h"
#include "shared/RelatorioHtml.h"
#include <optional>

class TLabel;

struct TFiltroContasReceber {
  QDate DataIni, DataFim;          // due dates; an invalid date selects nothing
  std::optional<int> Filial;       // branch of the sale
  std::optional<int> Convenio;     // agreement company of the customer's register
  QString Vendedor;                // the sale's main seller; empty: any
  QList<int> FiliaisGrupo;         // the user's branches; empty: every branch
};

struct TLinhaContasReceber {
  TTipoLinha Tipo = TTipoLinha::Dados;
  QDate Data, DatVen;
  int Filial = 0, CodCli = 0;
  QString Nome;
  Currency ValPre, SaldoP;  // the total row carries the open balances' sum in SaldoP
};

// Open instalments (balance above 0) of valid store-credit sales, by due date,
// then the total row.
void ConsultaContasReceber(TIBDatabase* banco, const TFiltroContasReceber& filtro,
                           const TSaida<TLinhaContasReceber>& saida);

class TFormContasReceber : public TFormRelatorio {
public:
  explicit TFormContasReceber(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormContasReceber"); }
  void FormCreate(TObject* Sender) override;
  // Escape does not close this form.
  void FormKeyDown(TObject*, WORD&, TShiftState) override {}

  // EditDatIni, EditDatFim, EditFilial (empty after creation: every branch)
  // and BitBtn1 come from the frame.
  TJvDBSearchEdit* EditEmpConvenPesq;
  TJvDBSearchComboBox* ComboEmpConvenPesq;
  TJvDBSearchEdit* EditVendedPesq2;
  TJvDBSearchComboBox* ComboVendedPesq2;
  TLabel* LabelConvenio;

private:
  ParPesquisa convenio_, vendedor_;
  void Escreve(TRelatorioHtml& r);
};
