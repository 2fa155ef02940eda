#pragma once
// The valid sales of one branch in a period, one row per sale with its
// payment forms and its goods side by side ("VendasMercadForpag").
#include "frames/FormRelatorio.h"
#include "sales_reports/ConsultasVendas.h"
#include "shared/RelatorioHtml.h"
#include <QList>
#include <utility>

struct TFiltroVendasMercadForpag {
  int Filial = 0;
  QDate Inicio, Fim;
  bool PrecoCusto = false;  // goods at the cost recorded with the item, else at its net unit price
};

struct TMercadoriaVendida {
  QString Descricao, CodBar;
  Currency Qtde;  // as read, exact
  Currency Preco;
};

// A sale (Dados), or the closing row (Total) with the goods' value.
struct TLinhaVendasMercadForpag {
  TTipoLinha Tipo = TTipoLinha::Dados;
  int NrSeq = 0;
  QString Data, Hora, Cliente, Vendedor;
  Currency ValBru, ValLiq;
  QList<std::pair<QString, Currency>> Pagamentos;  // label and amount, zero amounts left out
  QList<TMercadoriaVendida> Mercadorias;
  Currency TotalMercadorias;                        // Total: quantity x price over every goods line
};

// The payment forms in the order the page lists them; "Outras Formas" is what
// is left of the net value after them.
void ConsultaVendasMercadForpag(TIBDatabase* banco, const TFiltroVendasMercadForpag& f,
                                const TSaida<TLinhaVendasMercadForpag>& saida);

class TCheckBox;
class TComboBox;

class TFormVendasMercadForpag : public TFormRelatorio {
public:
  explicit TFormVendasMercadForpag(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormVendasMercadForpag"); }
  void FormCreate(TObject* Sender) override;

  TCheckBox* CheckBox1 = nullptr;  // "Incluir Nome do Cliente"
  TComboBox* ComboBox1 = nullptr;  // price of the goods lines

private:
  void Escreve(TRelatorioHtml& r);
};
