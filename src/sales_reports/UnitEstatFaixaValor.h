#pragma once
// The sales of a period (or the pieces sold) in two to five value bands whose
// upper limits the user types ("EstatisticaFaixaValor").
#include "frames/FormRelatorio.h"
#include "sales_reports/ConsultasVendas.h"
#include "shared/RelatorioHtml.h"
#include <optional>

struct TFiltroEstatFaixaValor {
  TFiltroVendas Vendas;
  bool Mercadoria = false;   // false: sales by net value; true: item pieces by unit net price
  QList<Currency> Limites;   // the upper limits of all bands but the last (1 to 4), rising
};

struct TLinhaEstatFaixaValor {
  TTipoLinha Tipo = TTipoLinha::Dados;  // Dados, Total (the last)
  int Faixa = 0;                        // 1 to 4, 8 above the largest limit, 9 the total
  QString Rotulo;                       // "Até 100,00", "Maior que 100,00", "TOTAL:"
  std::optional<Currency> Qtde;         // sales or pieces; none for a band without item lines
};

// One row per band in band order, then the total.
void ConsultaEstatFaixaValor(TIBDatabase* banco, const TFiltroEstatFaixaValor& filtro,
                             const TSaida<TLinhaEstatFaixaValor>& saida);

class TComboBox;
class TJvCalcEdit;

class TFormEstatFaixaValor : public TFormRelatorio {
public:
  explicit TFormEstatFaixaValor(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormEstatFaixaValor"); }
  void FormCreate(TObject* Sender) override;
  void FormKeyDown(TObject* Sender, WORD& Key, TShiftState Shift) override;  // Escape does not close it
  // Shows the limit edits of the chosen number of bands.
  void ComboQtdeSelect(TObject* Sender);

  TComboBox* ComboBase;
  TComboBox* ComboQtde;
  TJvCalcEdit* EditFaixa1;
  TJvCalcEdit* EditFaixa2;
  TJvCalcEdit* EditFaixa3;
  TJvCalcEdit* EditFaixa4;

private:
  void Escreve(TRelatorioHtml& r);
  int Faixas() const;
};
