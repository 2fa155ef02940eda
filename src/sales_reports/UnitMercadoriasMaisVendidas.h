#pragma once
// The first N goods of a period by sales value, gross profit or quantity,
// with their quantity and average price per piece ("MercadoriasMaisVendidas").
#include "frames/FormRelatorio.h"
#include "sales_reports/ConsultasVendas.h"
#include "shared/RelatorioHtml.h"

enum class TOrdemMaisVendidas { Valor, Lucro, Quantidade };

struct TFiltroMaisVendidas {
  int Quantidade = 10;             // N, 1 to 100
  TOrdemMaisVendidas Ordem = TOrdemMaisVendidas::Valor;
  QDate Inicio, Fim;               // each optional (invalid: no limit)
  std::optional<int> Filial, Grupo, Marca;
  QList<int> FiliaisGrupo;  // with no branch: the user's branches (empty: all)
};

// A goods (Dados) or the totals (Total). Averages only when the quantity is not 0.
struct TLinhaMaisVendidas {
  TTipoLinha Tipo = TTipoLinha::Dados;
  QString Descricao;
  Currency Valor, Custo, Qtde;
  bool TemMedia = false;
  Currency MediaValor, MediaCusto;  // per piece, cut to four decimals
};

// The N goods in ranking order (ties by description), goods whose value and
// quantity are both 0 left out; then the totals.
void ConsultaMaisVendidas(TIBDatabase* banco, const TFiltroMaisVendidas& f, const TSaida<TLinhaMaisVendidas>& saida);

class TCheckBox;
class TComboBox;
class TJvDBSearchEdit;
class TJvDBSearchComboBox;
class TJvValidateEdit;

class TFormMercadoriasMaisVendidas : public TFormRelatorio {
public:
  explicit TFormMercadoriasMaisVendidas(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormMercadoriasMaisVendidas"); }
  void FormCreate(TObject* Sender) override;

  // The group and brand pairs (EditGrEstPesq, EditMarcaPesq named
  // "EditMarcasPesq") come from the frame.
  TComboBox* ComboBox1 = nullptr;         // ranking
  TJvValidateEdit* EditQtde = nullptr;    // N
  TCheckBox* CheckBox1 = nullptr;         // "Mostrar Custo das Mercadorias Vendidas"

private:
  void Escreve(TRelatorioHtml& r);
};
