#pragma once
// Payments received on store-credit instalments in a period, each split into
// principal, interest and discount, with a commission on the interest
// ("RecebCrediario").
#include "frames/FormRelatorio.h"
#include "rtl/Currency.h"
#include "shared/Consulta.h"
#include "shared/RelatorioHtml.h"
#include <optional>

class TCheckBox;
class TComboBox;
class TJvCalcEdit;

// Which customers a run takes, by their collection status.
enum class TClasseCliente {
  Todos,
  SpcOuAssessoria,
  Spc,
  ForaAssessoria,
  CobrancaEscritorio,
  AssessoriaForaSpc,
  ForaCobrancaEscritorio
};

struct TFiltroRelRecCred {
  QDate DataIni, DataFim;              // payment dates; an invalid date selects nothing
  QDate VendaIni, VendaFim;            // sale dates; invalid: no bound
  QDate VencIni, VencFim;              // due dates; invalid: no bound
  int AtrasoMin = -9999, AtrasoMax = 9999;  // days from due date to payment
  std::optional<int> FilialReceb, FilialCadastro, FilialVenda;
  QList<int> FiliaisGrupo;             // the user's branches (receiving); empty: every branch
  Currency Percentual;                 // commission, percent of the interest
  bool SubtraiDescontos = true;        // the commission's base is interest less discounts
  bool ListaSemJuros = true;           // payments without interest or discount listed too
  bool RenegociacoesSemAtraso = false; // payments of renegotiation sales whatever their delay
  bool PagamentosZerados = false;      // payments of zero listed too
  TClasseCliente Classe = TClasseCliente::Todos;
};

struct TLinhaRelRecCred {
  TTipoLinha Tipo = TTipoLinha::Dados;
  QDate DatPag, DatVen;
  int Atraso = 0, CodCli = 0;
  QString Nome, Cpf;
  bool Spc = false;
  int Assessoria = 0;  // the agency's code while the customer is held by it, else 0
  Currency ValPre, Pago, Principal, Juros, Desconto, Comissao;  // the total row: the sums
  int FilPag = 0, LojCad = 0, Filial = 0;  // FilPag 0: not recorded (shown blank)
};

// The payments by payment date, then the totals row (paid = principal +
// interest - discount).
void ConsultaRelRecCred(TIBDatabase* banco, const TFiltroRelRecCred& filtro, const TSaida<TLinhaRelRecCred>& saida);

class TFormRelRecCred : public TFormRelatorio {
public:
  explicit TFormRelRecCred(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormRelRecCred"); }
  void FormCreate(TObject* Sender) override;

  // EditDatIni, EditDatFim (payments) and BitBtn1 come from the frame.
  TJvValidateEdit* EditFilialReceb;
  TJvValidateEdit* EditFilialCadastro;
  TJvValidateEdit* EditFilialVenda;
  TJvDateEdit* EditDatIniVenda;
  TJvDateEdit* EditDatFimVenda;
  TJvDateEdit* EditDatVenIni;
  TJvDateEdit* EditDatVenFim;
  TJvValidateEdit* EditAtraso1;
  TJvValidateEdit* EditAtraso2;
  TJvCalcEdit* EditPerc1;
  TCheckBox* CheckBox1;
  TCheckBox* CheckBox2;
  TCheckBox* CheckBox4;
  TCheckBox* CheckBox3;
  TComboBox* ComboBox2;

private:
  TFiltroRelRecCred Filtro();
  void Escreve(TRelatorioHtml& r);
};
