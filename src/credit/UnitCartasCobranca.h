#pragma once
// The collection letters: the database marks the customers due letters 1 to
// 3; the form lists them with their instalments, prints the letters with the
// statement (raw text on the letter printer or an HTML page), the sender
// pages and the address labels, and finally has the database record the
// letters as sent. A second tab edits the templates and the deadlines.
#include "frames/DadosTabela.h"
#include "shell/UnitBase.h"
#include <QDate>
#include <memory>

class TBitBtn;
class TCheckBox;
class TDBGrid;
class TDataSet;
class TDataSource;
class TIBDatabase;
class TIBQuery;
class TIBSQL;
class TIBTransaction;
class TJvValidateEdit;
class TMemo;
class TPageControl;
class TTabSheet;
class TExtrato;

// The statement of a collection letter: the instalments of the customer's
// open sales that fell due before the letter's date (`dataCarta`), with their
// payments; one still to fall due is no debt in arrears.
void MontaExtrato(TIBDatabase* banco, int cliente, const QDate& dataCarta, TExtrato& extrato);

class TFormCartasCobranca : public TFormBase {
public:
  explicit TFormCartasCobranca(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormCartasCobranca"); }

  TPageControl *PageControl1, *PageControl2;
  TTabSheet *TabSheetEmissao, *TabSheetConfiguracao;
  TJvValidateEdit* EditFilial;
  TBitBtn *BitBtnAtualizarRelacao, *BitBtnImprimirCartas, *BitBtnImprimirEtiquetas, *BitBtnConfirmarImpressao;
  TIBQuery *IBQueryClientes, *IBQueryDebitos;
  TDataSource *DataSourceClientes, *DataSourceDebitos;
  TDBGrid *DBGrid1, *DBGrid2;
  TCheckBox* CheckBox1;
  // The company row, edited on a transaction of its own: "Confirmar
  // Alterações" posts and commits it, "Cancelar Alterações" drops the edits.
  TIBTransaction* IBTransactionParEmp;
  std::unique_ptr<DadosTabela> ParEmp;
  QWidget *DBMemo1, *DBMemo2, *DBMemo3, *DBMemoRemetente, *EditPrazo1, *EditPrazo2, *EditPrazo3;
  TBitBtn *BitBtnConfirmarConfig, *BitBtnCancelarConfig;
  TIBTransaction* IBTransactionTrab;
  TIBSQL* IBSQLTrab;
  // The letters of the current list were printed whole: only then may the
  // labels' run let the user confirm them.
  bool CartasImpressas = false;

  void FormCreate(TObject* Sender);
  void BitBtnAtualizarRelacaoClick(TObject*);
  void BitBtnImprimirCartasClick(TObject*);
  void BitBtnImprimirEtiquetasClick(TObject*);
  void BitBtnConfirmarImpressaoClick(TObject*);
  void BitBtnConfirmarConfigClick(TObject*);
  void BitBtnCancelarConfigClick(TObject*);
  void CheckBox1Click(TObject*);

private:
  void MontaEmissao();
  void MontaConfiguracao();
  // Runs a procedure in the form's own transaction; false (error shown, rolled back) when it fails.
  bool ExecutaProcedimento(const QString& sql);
};
