#pragma once
// The goods customers took from one branch on consignment and have neither
// brought back nor bought ("ConsignacoesEmAberto"): the complete report, one
// line per open consignment row with optional cost columns and totals per
// customer and overall, and the summary, one line per customer with the
// quantity held.
#include "frames/FormRelatorio.h"
#include "rtl/Currency.h"
#include "shared/Consulta.h"
#include "shared/DescricaoMercadoria.h"
#include "shared/RelatorioHtml.h"
#include <optional>

class TCheckBox;
class TComboBox;

// What a consignment row is worth: the price (or cost) times the quantity
// taken to four decimals, the product truncated to four decimals.
Currency ValorConsignacao(const Currency& preco, const Currency& quantidade);
// The goods description of a consignment row: the description, a blank and
// the counter's additional text, then what the company asks to insert.
QString DescricaoConsignacao(const QString& descri, const QString& desaux, const QString& nomeMarca, int marca,
                             const QString& refer, const TInsercoesDescricao& insercoes);

struct TFiltroConsigAberto {
  int Filial = 0;  // branch of withdrawal
  std::optional<int> Marca{}, Grupo{};
  QString Vendedor{};  // empty: every seller
  bool PorData = false;  // ordered by withdrawal date, not by customer
  bool Totais = false;   // customer totals and the general total
  TInsercoesDescricao Insercoes{};
};

struct TLinhaConsigAberto {
  TTipoLinha Tipo = TTipoLinha::Dados;  // Subtotal: a customer's total; Total: the general total
  QDate DatRet{};
  int CodCli = 0;
  QString Nome{}, Descricao{}, Comple{}, Tam{}, CodBar{}, Vended{};
  Currency Qtde{}, PreUni{}, PreCus{};
  Currency Valor{}, Custo{};  // the row's, or the customer's or general sum
};

// The open rows in the chosen order; with totals, a Subtotal row after each
// customer's rows and the Total row at the end (also when nothing matched).
void ConsultaConsigAberto(TIBDatabase* banco, const TFiltroConsigAberto& f, const TSaida<TLinhaConsigAberto>& saida);

struct TLinhaConsigResumo {
  int CodCli = 0;
  QString Nome{};
  Currency Qtde{};
};
// One row per customer, by name, with the quantity held (order and totals
// do not apply).
void ConsultaConsigResumo(TIBDatabase* banco, const TFiltroConsigAberto& f, const TSaida<TLinhaConsigResumo>& saida);

class TFormConsigAberto : public TFormRelatorio {
public:
  explicit TFormConsigAberto(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormConsigAberto"); }
  void FormCreate(TObject* Sender) override;

  // EditFilial, BitBtn1 "Relatório Completo" and the brand and group pairs
  // (EditMarcaPesq, EditGrEstPesq named "EditGrupoPesq") come from the frame.
  TJvDBSearchEdit* EditVendedPesq2;
  TJvDBSearchComboBox* ComboVendedPesq2;
  TCheckBox* CheckBox2;  // colour/complement and size
  TCheckBox* CheckBox1;  // barcode
  TCheckBox* CheckBox3;  // totals; disabled in the order by date, where it does not apply
  TComboBox* ComboBox1;  // order
  TBitBtn* BitBtn2;      // "Relatório Resumido"
  // "INCLUI PR.CUSTO NO REL. CONSIGNACOES EM ABERTO", read at creation.
  bool IncluiCusto = false;

private:
  ParPesquisa vendedor_;
  TFiltroConsigAberto Filtro();
  void Cabecalho(TRelatorioHtml& r, const TFiltroConsigAberto& f);
  void EscreveCompleto(TRelatorioHtml& r);
  void EscreveResumido(TRelatorioHtml& r);
};
