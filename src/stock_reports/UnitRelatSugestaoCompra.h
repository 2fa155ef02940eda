#pragma once
// Below-minimum stock ("SugestaoCompra"): every item and branch whose stock
// has fallen below the minimum kept for it, with the maximum and the
// quantity to buy to bring the stock back up to the maximum.
#include "shared/Consulta.h"
#include "shared/RelatorioHtml.h"
#include "stock_reports/FormRelatorioEstoque.h"
#include <optional>

struct TLinhaSugestaoCompra {
  bool NovoGrupo = false;  // first row of its goods and complement
  int CodMer = 0, CodIte = 0, Loja = 0;
  QString Descri, Refer, Unid, Comple, Tam;
  Currency Estoque;  // no stock row counts as 0
  std::optional<Currency> Minimo, Maximo;
  // Maximum minus stock, never below 0; none without a maximum or with
  // negative stock.
  std::optional<Currency> Sugestao;
};

TSql SqlSugestaoCompra(const TFiltroEstoque& f);
// Rows by description, goods, complement, size position, item and branch.
void ConsultaSugestaoCompra(TIBDatabase* banco, const TFiltroEstoque& f, const TSaida<TLinhaSugestaoCompra>& saida);

class TFormRelatSugestaoCompra : public TFormRelatorioEstoque {
public:
  explicit TFormRelatSugestaoCompra(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormRelatSugestaoCompra"); }

private:
  void Escreve(TRelatorioHtml& r);
};
