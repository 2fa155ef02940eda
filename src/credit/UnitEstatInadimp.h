#pragma once
// How punctually the store-credit instalments due in a period were paid: the
// issued value of every valid store-credit instalment spread over eight delay
// bands, with each band's share ("EstatisticaInadimplencia").
#include "frames/FormRelatorio.h"
#include "rtl/Currency.h"
#include "shared/Consulta.h"
#include "shared/RelatorioHtml.h"

struct TFiltroEstatInadimp {
  QDate DataIni, DataFim;  // due dates; an invalid date selects nothing
  QList<int> FiliaisGrupo{};  // the user's branches (of the sale); empty: every branch
};

struct TLinhaEstatInadimp {
  TTipoLinha Tipo = TTipoLinha::Dados;  // eight Dados rows (the bands, in order), then the Total
  QString Legenda;
  Currency Valor;
  Currency Participacao;  // percent, cut to hundredths; 0 when the total is zero
};

// The band of a delay in days (0 for on time or early, 7 for over 180 days).
int FaixaAtraso(int dias);
// The eight bands and the total. A paid instalment counts with the delay of
// its payment, an open one with its delay to the server's date.
void ConsultaEstatInadimp(TIBDatabase* banco, const TFiltroEstatInadimp& filtro, const TSaida<TLinhaEstatInadimp>& saida);

class TFormEstatInadimp : public TFormRelatorio {
public:
  explicit TFormEstatInadimp(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormEstatInadimp"); }
  void FormCreate(TObject* Sender) override;
  // EditDatIni, EditDatFim and BitBtn1 "Gerar Relatório" come from the frame.

private:
  void Escreve(TRelatorioHtml& r);
  bool alterna_ = false;  // the row colours run on from one report to the next
};
