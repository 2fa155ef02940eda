#pragma once
// Pieces and value of the goods sold in a period per seller of each item,
// returns subtracted ("TotMercPorVendedor").
#include "frames/FormRelatorio.h"
#include "sales_reports/ConsultasVendas.h"
#include "shared/RelatorioHtml.h"

struct TLinhaTotMercPorVendedor {
  TTipoLinha Tipo = TTipoLinha::Dados;  // Dados, Total
  QString Vendedor;                     // empty for items without a seller
  Currency Pecas;                       // with its decimals
  Currency Valor;                       // PRETOT x the sale's factor, rounded to cents per item
};

// `filtro`: the period and an optional branch; rows by seller code.
void ConsultaTotMercPorVendedor(TIBDatabase* banco, const TFiltroVendas& filtro,
                                const TSaida<TLinhaTotMercPorVendedor>& saida);

class TCheckBox;

class TFormTotMercPorVendedor : public TFormRelatorio {
public:
  explicit TFormTotMercPorVendedor(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormTotMercPorVendedor"); }
  void FormCreate(TObject* Sender) override;

  TCheckBox* CheckBox9;  // "Não Mostrar Valores, somente Quantidades"

private:
  void Escreve(TRelatorioHtml& r);
};
