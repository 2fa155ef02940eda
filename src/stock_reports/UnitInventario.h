#pragma once
// The old inventory report ("Inventario"): a branch's current stock, item by
// item with its value, and the stock's total value. TFormInventario values
// at the cost price; its variant TFormInventarioB (UnitInventarioB) at the
// cost net of the brand's ICMS or, without a cost, at a share of the sale
// price.
#include "shared/Consulta.h"
#include "shared/RelatorioHtml.h"
#include "stock_reports/FormRelatorioEstoque.h"
#include <optional>

class TJvDateEdit;

struct TFiltroInventarioAtual {
  int Filial = 0;
  std::optional<int> Grupo, Marca;
  bool ModeloB = false;  // variant B's price, by brand and reference
};

struct TLinhaInventarioAtual {
  TTipoLinha Tipo = TTipoLinha::Dados;  // Total last: the stock's value
  QString Descri, Refer, Comple, Tam, CodBar;
  Currency Estoque, Preco, Valor;
};

// Variant B's unit value: the cost less the brand's ICMS rate (a percentage)
// or, without a cost, 58% of the sale price under a rate of 12 and 55% under
// any other; rounded to the cent.
Currency PrecoInventarioB(Currency custo, Currency venda, double icms);

// Every stock row of the branch that is not zero (negative stock and goods
// without a price too), then the Total.
void ConsultaInventarioAtual(TIBDatabase* banco, const TFiltroInventarioAtual& f,
                             const TSaida<TLinhaInventarioAtual>& saida);

class TFormInventario : public TFormRelatorioEstoque {
public:
  explicit TFormInventario(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormInventario"); }

  TJvDateEdit* EditDatRef = nullptr;  // printed in the title only

protected:
  TFormInventario(TComponent* Owner, const QString& nome, const QString& titulo, bool modeloB);
  void Escreve(TRelatorioHtml& r);

private:
  bool modeloB_;
};
