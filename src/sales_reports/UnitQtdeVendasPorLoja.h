#pragma once
// Per branch, the number of sales of a period in which at least a given
// number of pieces was sold ("QtdeVendasPorLoja"); returned pieces are not
// deducted.
#include "frames/FormRelatorio.h"
#include "sales_reports/ConsultasVendas.h"
#include "shared/RelatorioHtml.h"

struct TFiltroQtdeVendasPorLoja {
  QDate Inicio, Fim;
  double Minimo = 4;  // pieces sold in the sale (quantities take decimals)
  QList<int> FiliaisGrupo;  // the user's branches; empty: every branch
};

struct TLinhaQtdeVendasPorLoja {
  TTipoLinha Tipo = TTipoLinha::Dados;  // Dados, Total
  int Filial = 0;
  int Vendas = 0;
};

void ConsultaQtdeVendasPorLoja(TIBDatabase* banco, const TFiltroQtdeVendasPorLoja& filtro,
                               const TSaida<TLinhaQtdeVendasPorLoja>& saida);

class TJvValidateEdit;

class TFormQtdeVendasPorLoja : public TFormRelatorio {
public:
  explicit TFormQtdeVendasPorLoja(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormQtdeVendasPorLoja"); }
  void FormCreate(TObject* Sender) override;
  void EditQtdeMinimaClick(TObject* Sender);

  TJvValidateEdit* EditQtdeMinima;

private:
  void Escreve(TRelatorioHtml& r);
};
