#pragma once
// Stock movements ("MovimEstoque"): the movements of a period in posting
// order, each with its date, branch, user, type, details (the movement's
// text, the transfer note, the sale's customer, the receipt's supplier and
// invoice), goods, barcode, GTIN and signed quantity; the net quantity and
// its value at the current cost and sale prices.
#include "shared/Consulta.h"
#include "shared/RelatorioHtml.h"
#include "stock_reports/FormRelatorioEstoque.h"
#include <optional>

class TCheckBox;
class TComboBox;

struct TFiltroMovimEstoque {
  TFiltroEstoque Estoque;  // period, branch, group, brand, movement type, description, reference
  enum class TSentido { Todos, Entradas, Saidas } Sentido = TSentido::Todos;
  QString CodBar;                        // trimmed
  std::optional<int> FilialDestino;      // the other branch of an exit
  std::optional<int> Romaneio;           // the transfer note
};

struct TLinhaMovimEstoque {
  TTipoLinha Tipo = TTipoLinha::Dados;  // Total last: Qtde, Custo and Venda summed
  int NrSeq = 0, Filial = 0;
  QDate Data;
  QString Digita, TipoMovimento, Mercadoria, CodBar, Gtin, Comple, Tam;
  QStringList Detalhes;  // one line each
  std::optional<int> Romaneio;
  Currency Qtde, PreCus, PreVen;
  Currency Custo, Venda;  // the Total's values at the current prices
};

TSql SqlMovimEstoque(const TFiltroMovimEstoque& f);
void ConsultaMovimEstoque(TIBDatabase* banco, const TFiltroMovimEstoque& f, const TSaida<TLinhaMovimEstoque>& saida);

class TFormRelatMovimEstoque : public TFormRelatorioEstoque {
public:
  explicit TFormRelatMovimEstoque(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormRelatMovimEstoque"); }
  void FormCreate(TObject* Sender) override;

  TEdit* EditCodBarPesq;
  TComboBox* ComboBoxEntSai;
  TEdit* EditFilialDestino;
  TEdit* EditNrRomaneio;
  TCheckBox* CheckBox1;
  TCheckBox* CheckBox2;
  TCheckBox* CheckBox3;
  TCheckBox* CheckBox4;
  TCheckBox* CheckBox5;

private:
  void Escreve(TRelatorioHtml& r);
};
