#pragma once
// The collection desk: the unpaid instalments due in a period with the
// customer's collection status (SPC, agency, office), the customer's details
// and collection notes; the defaulters report with corrected values and the
// summary per customer ("Inadimplentes").
#include "frames/FormRelatorio.h"
#include "rtl/Currency.h"
#include "shared/Consulta.h"
#include "shared/RelatorioHtml.h"
#include <optional>
#include <vector>

class TCheckBox;
class TComboBox;
class TDBGrid;
class TDataSet;
class TDataSource;
class TEdit;
class TIBQuery;
class TIBSQL;
class TIBTransaction;
class TPanel;

struct TFiltroInadimplentes {
  QDate DataIni, DataFim;      // due dates
  QDate Referencia;            // the working date: days late count from it
  std::optional<int> Filial;   // the customer's registration branch
  QList<int> FiliaisGrupo;     // the user's branches; empty: every branch
  bool NoSpc = true, ForaSpc = true;
  bool EmAssessoria = true, ForaAssessoria = true, DevAssessoria = false;
  bool NoEscritorio = true, ForaEscritorio = true;
  int Ordem = 0;  // 0 by name, 1 by due date, 2 by sale date
};

// The refusal of a filter whose pairs of boxes select nothing (empty when valid).
QString RecusaFiltroInadimplentes(const TFiltroInadimplentes& f);
// The list's statement with its values.
TSql SqlInadimplentes(const TFiltroInadimplentes& f);
// Opens the desk's grid query on the list.
void AbreInadimplentes(TIBQuery* q, const TFiltroInadimplentes& f);
// Writes a customer's ten collection notes (the two main ones, then the eight
// others, each trimmed) in `sql`'s transaction and commits it; on an error it
// is rolled back, nothing written, and the error raised again.
void GravaNotasCliente(TIBSQL* sql, int codigo, const QStringList& notas);

struct TLinhaInadimplente {
  int Codigo = 0, LojCad = 0, Filial = 0, Atraso = 0;
  QString Nome, Cpf, Fones, Celular, FonTrab, Ender, Bairro, Cep, Cidade, Estado;
  QDate Data, DatVen;
  Currency SaldoP;
};
// The rows of the list, in its order.
void ConsultaInadimplentes(TIBDatabase* banco, const TFiltroInadimplentes& f, const TSaida<TLinhaInadimplente>& saida);
// The issued value of the valid store-credit instalments due in the period (paid or not).
Currency TotalPeriodoCrediario(TIBDatabase* banco, const TFiltroInadimplentes& f);

// The spacer rows after each customer: the parameter as a whole number, 0 when empty or not a number.
int EspacoRelatorioInadimplentes();

class TFormGerInadimplentes : public TFormRelatorio {
public:
  explicit TFormGerInadimplentes(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormGerInadimplentes"); }
  void FormCreate(TObject* Sender) override;

  TJvValidateEdit *EditAtraso1, *EditAtraso2;
  TComboBox* ComboBox1;
  TCheckBox *CheckBoxNoSPC, *CheckBoxForaSPC, *CheckBoxEmAssessoria, *CheckBoxForaAssessoria, *CheckBoxDevAssessoria,
      *CheckBoxNoEscritorio, *CheckBoxForaEscritorio;
  TCheckBox *CheckBoxValorCorrigido, *CheckBoxPercen, *CheckBoxEnder;
  TBitBtn *BitBtn2, *BitBtn3, *BitBtn4;
  TIBQuery* IBQueryTrab;
  TDataSource* DataSource1;
  TDBGrid* DBGrid1;
  TEdit* EditTotal;
  TPanel* Panel2;
  TEdit *EditObsPri, *EditObsPri2, *EditObs[8];
  TIBTransaction* IBTransactionTrab;
  TIBSQL* IBSQLTrab;
  bool ObservacoesAlteradas = false;
  int EspacoRelatorio = 0;

  void BitBtn1Click(TObject*);
  void BitBtn3Click(TObject*) { GravaObservacoes(); }
  void IBQueryTrabAfterScroll(TDataSet*);
  void EditDatIniExit(TObject*);
  void EditDatFimExit(TObject*);
  void EditAtraso1Exit(TObject*);
  void EditAtraso2Exit(TObject*);
  void CheckBoxForaAssessoriaClick(TObject*);
  // Saves the notes of the current row's customer in a transaction of its
  // own; true when saved (a refusal is shown and nothing changes).
  bool GravaObservacoes();

private:
  TFiltroInadimplentes Filtro();
  std::vector<TEdit*> Notas() const;
  void EscreveRelatorio(TRelatorioHtml& r);
  void EscreveResumo(TRelatorioHtml& r);
  void Cabecalho(TRelatorioHtml& r);
  TFiltroInadimplentes ultimo_;
  std::vector<TLinhaInadimplente> lista_;  // the rows on the screen, as loaded
  TLinhaInadimplente LinhaDaGrade() const;
};
