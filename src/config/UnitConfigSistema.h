/*
 * Declares the configuration form: a TFormBase holding one IB transaction, a dataset for each
 * configuration table with its navigator and grid, and the handlers that the form's events and
 * controls call. Four of the tables are also held through DadosTabela objects, and the fiscal part
 * is held through TFiscalFilial. These are owned by unique_ptr and are destroyed with the form,
 * while the widgets are kept as plain pointers. The private monta methods are one per table.
 */
#pragma once
// Configuration of the shop: the company row, the branches (with their
// fiscal settings, A1 certificate and Pix QR code), the users and their
// rights, the stations, and the key/value parameters, whose changes a
// supervisor signs.
#include "config/FiscalFilial.h"
#include "frames/DadosTabela.h"
#include "shell/UnitBase.h"
#include "vcl/DBNavigator.h"
#include <memory>

class TBitBtn;
class TDBGrid;
class TEdit;
class TIBDataSet;
class TIBTransaction;
class TPageControl;
class TTabSheet;

class TFormConfigSistema : public TFormBase {
public:
  explicit TFormConfigSistema(TComponent* Owner);
  ~TFormConfigSistema() override;
  QString ClassName() const override { return QStringLiteral("TFormConfigSistema"); }

  TIBTransaction* IBTransaction1;
  // These are owned here and released by the destructor of each unique_ptr, unlike the raw control
  // pointers around them.
  std::unique_ptr<DadosTabela> ParEmp, Filiais, Usuarios, Estacoes;
  TIBDataSet *IBDataSetParEmp, *IBDataSetFiliais, *IBDataSetUsuarios, *IBDataSetEstacoes, *IBDataSetParametros;
  TDataSource* DataSourceParametros;

  TPageControl *PageControl1, *PageControl2, *PageControl3, *PageControlEst, *PageControlAcesso;
  TTabSheet *TabSheetEmpresa, *TabSheetFiliais, *TabSheetUsuarios, *TabSheetEstacoes, *TabSheet27;
  TTabSheet *TabSheetAcessoK7, *TabSheetAcessoK7Ret;
  TDBNavigator *DBNavigatorParEmp, *DBNavigatorFiliais, *DBNavigatorUsuarios, *DBNavigatorEstacoes, *DBNavigatorParametros;
  TDBGrid *DBGridFiliais, *DBGridUsuarios, *DBGridEstacoes, *DBGridParametros;

  TEdit* EditQtdeEtiq;
  TBitBtn* BitBtnImprimirEtiqueta;
  TEdit* EditSenha;
  TBitBtn* BitBtn1;  // "Criar Cópia"
  QWidget *EditUsuSigla, *EditFilCodigo, *EditEstFilial;
  QWidget *CheckBoxAcessoK7, *CheckBoxAcessoK7Ret;
  TEdit* EditChaveParam;

  // The branch's fiscal settings, certificate and Pix picture.
  std::unique_ptr<TFiscalFilial> Fiscal;

  void FormCreate(TObject* Sender);
  // Key is taken by reference, so the handler can change it or set it to 0 before the key goes any
  // further.
  void FormKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
  // Action is taken by reference, so the handler decides how the form closes.
  void FormClose(TObject* Sender, TCloseAction& Action);
  void IBDataSetParEmpAfterScroll(TDataSet* DataSet);
  void IBDataSetUsuariosAfterScroll(TDataSet* DataSet);
  void IBDataSetEstacoesNewRecord(TDataSet* DataSet);
  void DBNavigatorFiliaisClick(TObject* Sender, TNavigateBtn Button);
  void DBNavigatorUsuariosClick(TObject* Sender, TNavigateBtn Button);
  void DBNavigatorEstacoesClick(TObject* Sender, TNavigateBtn Button);
  void EditSenhaChange(TObject* Sender);
  void CheckBoxAcessoK7Click(TObject* Sender);
  void CheckBoxAcessoK7RetClick(TObject* Sender);
  void IBDataSetParametrosAfterEdit(TDataSet* DataSet);
  // An exception raised here cancels the post and leaves the record in edit, with nothing written.
  void IBDataSetParametrosBeforePost(TDataSet* DataSet);
  // Setting Accept to false hides that record from the parameter grid while the dataset is
  // filtered.
  void IBDataSetParametrosFilterRecord(TDataSet* DataSet, bool& Accept);
  void EditChaveParamChange(TObject* Sender);
  void BitBtnImprimirEtiquetaClick(TObject* Sender);
  void BitBtn1Click(TObject* Sender);

private:
  void montaEmpresa();
  void montaFiliais();
  void montaUsuarios();
  void montaEstacoes();
  void montaParametros();
  void LimpaSenha();
  QString senhaGravada_;  // the current user row's stored password
};
