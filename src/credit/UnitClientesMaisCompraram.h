#pragma once
// The registered customers ranked by the net value of their valid sales in a
// period ("ClientesMaisCompraram"), with filters on their registration
// branch, their seller, their open account, their purchases since a date and
// a brand; and the text-message page of the same customers
// ("Sms-MaisCompraram").
#include "frames/FormRelatorio.h"
#include "rtl/Currency.h"
#include "shared/Consulta.h"
#include "shared/RelatorioHtml.h"
#include <optional>

class TCheckBox;
class TJvCalcEdit;
class TJvDBSearchComboBox;
class TJvDBSearchEdit;
class TLabel;

struct TFiltroClientesMaisCompraram {
  QDate DataIni, DataFim;     // sales dated in the period (a blank date selects nothing)
  QDate SemCompraDesde;       // valid: only customers without a valid sale since that day
  Currency ValorMinimo;       // the customer's sum at least this
  bool SemConta = false;      // only customers without an open account
  std::optional<int> Filial;  // registration branch (NULL counts as 0)
  QList<int> FiliaisGrupo;    // the user's branches; empty: every branch
  QString Vendedor;           // the customer's seller (empty: any)
  std::optional<int> Marca;   // only sales holding goods of this brand, at their whole value
};

struct TLinhaClientesMaisCompraram {
  TTipoLinha Tipo = TTipoLinha::Dados;
  int CodCli = 0;
  QString Nome;
  QDate UltimaCompra;  // the latest valid sale of positive value, whatever the filters
  Currency Valor;      // Total: the sum of the customers listed
  QString Fones, Celular, FonTrab;
  std::optional<int> Idade;
  QString Cargo, Bairro, NrManequim, NrCalcado;
  int Clientes = 0;    // Total: how many customers were listed
};

// The ranking, highest sum first (equal sums by name), then a Total row.
void ConsultaClientesMaisCompraram(TIBDatabase* banco, const TFiltroClientesMaisCompraram& f,
                                   const TSaida<TLinhaClientesMaisCompraram>& saida);
// The same customers with their name and mobile number only (no Total row).
void ConsultaSmsMaisCompraram(TIBDatabase* banco, const TFiltroClientesMaisCompraram& f,
                              const TSaida<TLinhaClientesMaisCompraram>& saida);

class TFormClientesMaisCompraram : public TFormRelatorio {
public:
  explicit TFormClientesMaisCompraram(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormClientesMaisCompraram"); }
  void FormCreate(TObject* Sender) override;

  TJvDateEdit* EditData1;
  TJvCalcEdit* EditValorMinimo;
  TCheckBox *CheckBox1, *CheckBox2, *CheckBox3, *CheckBox4;
  TJvDBSearchEdit* EditVendedPesq2;
  TJvDBSearchComboBox* ComboVendedPesq2;
  TLabel* LabelAtencao;
  TBitBtn* BitBtn6;  // "Gerar Arquivo para SMS"

  void BitBtn6Click(TObject* Sender);

private:
  TFiltroClientesMaisCompraram Filtro();
  void EscreveRelatorio(TRelatorioHtml& r);
  ParPesquisa vendedor_, marca_;
};
