#pragma once
// How the store credit granted in a period is being collected: every
// instalment of the sales of one period due in another, whatever its
// balance, then the principal due, collected and still open with their
// shares ("CarteiraCobranca").
#include "frames/FormRelatorio.h"
#include "rtl/Currency.h"
#include "shared/Consulta.h"
#include "shared/RelatorioHtml.h"
#include <optional>

struct TFiltroCarteiraCobranca {
  QDate VendaIni, VendaFim;  // sale dates
  QDate VencIni, VencFim;    // due dates; an invalid date selects nothing
  std::optional<int> FilialVenda, FilialCliente;
  QList<int> FiliaisGrupo{};  // the user's branches (of the sale); empty: every branch
};

struct TLinhaCarteiraCobranca {
  TTipoLinha Tipo = TTipoLinha::Dados;
  QDate Data, DatVen;
  int CodCli = 0;
  QString Nome;
  Currency ValPre, SaldoP;  // the total row: principal due and still open
  Currency Cobrado;                               // total row: principal due less open
  Currency PartCobrado, PartAberto;               // total row: shares in percent, 0 when nothing is due
};

// The instalments by due date, then the total row.
void ConsultaCarteiraCobranca(TIBDatabase* banco, const TFiltroCarteiraCobranca& filtro,
                              const TSaida<TLinhaCarteiraCobranca>& saida);

class TFormCarteiraCobranca : public TFormRelatorio {
public:
  explicit TFormCarteiraCobranca(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormCarteiraCobranca"); }
  void FormCreate(TObject* Sender) override;

  // EditDatIni, EditDatFim (due dates) and BitBtn1 come from the frame.
  TJvDateEdit* EditDatIni2;  // sale dates
  TJvDateEdit* EditDatFim2;
  TJvValidateEdit* EditFilialVenda;
  TJvValidateEdit* EditFilialCliente;

private:
  void Escreve(TRelatorioHtml& r);
};
