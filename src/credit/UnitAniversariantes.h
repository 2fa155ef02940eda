#pragma once
// Birthday customers: the customers (and, when asked, their spouses) whose
// birthday falls between two days of the year, with the details of the
// person under the cursor; from the list, or from the rows picked in it, a
// report, address labels with the birthday, an e-mail list, a text-message
// page and birthday letters with their sender pages. A second tab edits the
// letter and sender templates.
#include "credit/SelecaoClientes.h"
#include "frames/DadosTabela.h"
#include "shell/UnitBase.h"
#include "shared/Consulta.h"
#include <memory>
#include <optional>
#include <set>

class TBitBtn;
class TCheckBox;
class TComboBox;
class TDBGrid;
class TDataSet;
class TDataSource;
class TEdit;
class TIBQuery;
class TIBTransaction;
class TJvDateEdit;
class TJvValidateEdit;
class TMemo;
class TPageControl;
class TRelatorioHtml;
class TTabSheet;

struct TFiltroAniversariantes {
  // Only the day and the month count. A start after the end is a range over
  // the new year (20/12 to 10/01).
  QDate Inicio = {}, Fim = {};
  bool Todos = false;                        // every birthday, whatever the day
  bool Conjuges = false;                     // spouses too
  std::optional<int> DiasCompra = {};        // only with a purchase in the last n days
  QString Nome = {};                         // part of the customer's name, any case
  std::optional<int> DiasAtraso = {};        // only without an instalment more than n days late
  std::optional<int> Filial = {};            // registered by this branch
  QList<int> FiliaisGrupo = {};              // the user's branches (registration); empty: every branch
  bool PorNome = false;                      // else in birthday order
};

// The list's statement and its parameters.
TSql SqlAniversariantes(const TFiltroAniversariantes& f);

// One row of the list: the person (customer 'A' or spouse 'B') and the
// customer's register.
struct TAniversariante {
  TClienteSelecionado Cliente;
  QString NomeX, TipoConj;
  QDate DatNasX;
  QString FonTrabCj;
  bool Conjuge() const { return TipoConj != QLatin1String("A"); }
};
TAniversariante LeAniversariante(TDataSet* d);

class TFormAniversariantes : public TFormBase {
public:
  explicit TFormAniversariantes(TComponent* Owner);
  ~TFormAniversariantes() override;
  QString ClassName() const override { return QStringLiteral("TFormAniversariantes"); }

  TPageControl *PageControl1, *PageControl2, *PageControl3;
  TTabSheet *TabSheetEmissao, *TabSheetConfiguracao, *TabSheetCliente, *TabSheetConjuge;
  TJvDateEdit *EditDatIni, *EditDatFim;
  TJvValidateEdit *EditFilial, *EditDias, *EditDiasAtraso;
  TComboBox* ComboBox1;
  TEdit* EditNome;
  TCheckBox *CheckBox1, *CheckBox2, *CheckBox3, *CheckBoxTodos, *CheckBox4;
  TBitBtn *BitBtn1, *BitBtn2, *BitBtn3, *BitBtn4, *BitBtn5, *BitBtn6;
  TIBQuery* IBQueryTrab;
  TDataSource* DataSource1;
  TDBGrid* DBGrid1;
  // The company row's templates, edited on a transaction of the form's own:
  // "Confirmar Alterações" posts and commits, "Cancelar Alterações" drops the edits.
  TIBTransaction* IBTransactionParEmp;
  std::unique_ptr<DadosTabela> ParEmp;
  QWidget *DBMemo1, *DBMemoRemetente;
  TMemo* Memo1;
  TBitBtn *BitBtnConfirmarConfig, *BitBtnCancelarConfig;

  void FormCreate(TObject* Sender);
  void BitBtn1Click(TObject*);
  void BitBtn2Click(TObject*);
  void BitBtn3Click(TObject*);
  void BitBtn4Click(TObject*);
  void BitBtn5Click(TObject*);
  void BitBtn6Click(TObject*);
  void CheckBox3Click(TObject*);
  void BitBtnConfirmarConfigClick(TObject*);
  void BitBtnCancelarConfigClick(TObject*);

  // The list's filters as typed (raises for a date or number that cannot be read).
  TFiltroAniversariantes Filtro() const;

private:
  void MontaEmissao();
  void MontaConfiguracao();
  void ListaAberta(bool aberta);
  void EscreveRelatorio(TRelatorioHtml& r);
  // The rows to output: the picked rows when "only selected" is ticked (in
  // list order), else the whole list.
  void ParaCadaLinha(const std::function<void(const TAniversariante&)>& linha);
  QString TextoMemo(QWidget* memo) const;
  // The rows picked with the mouse (Ctrl adds or removes one), kept by the
  // form: the grid's own selection does not survive a move of the cursor.
  void ClicaLinha(int linha, bool ctrl);
  void MostraEscolhidas();
  std::set<int> escolhidas_;
};
