#pragma once
// Configuration of the shop: the company row, the branches (with their
// fiscal settings, A1 certificate and Pix QR code), the users and their
// rights, the stations, and the key/value parameters, whose changes a
// supervisor signs.
#include "frames/DadosTabela.h"
#include "shell/UnitBase.h"
#include "vcl/DBNavigator.h"
#include <memory>
#include <vector>

class TBitBtn;
class TCheckBox;
class TComboBox;
class TDBGrid;
class TEdit;
class TIBDataSet;
class TIBQuery;
class TIBSQL;
class TIBTransaction;
class TImage;
class TJvDateEdit;
class TOpenDialog;
class TPageControl;
class TSaveDialog;
class TTabSheet;

class TFormConfigSistema : public TFormBase {
public:
  explicit TFormConfigSistema(TComponent* Owner);
  ~TFormConfigSistema() override;
  QString ClassName() const override { return QStringLiteral("TFormConfigSistema"); }

  TIBTransaction* IBTransaction1;
  std::unique_ptr<DadosTabela> ParEmp, Filiais, Usuarios, Estacoes;
  TIBDataSet *IBDataSetParEmp, *IBDataSetFiliais, *IBDataSetUsuarios, *IBDataSetEstacoes, *IBDataSetParametros;
  TDataSource* DataSourceParametros;
  TIBSQL* IBSQL1;
  TIBQuery* IBQuery2;
  TIBSQL* IBSQLTrab;
  TIBTransaction* IBTransactionTrab;

  TPageControl *PageControl1, *PageControl2, *PageControl3, *PageControlEst, *PageControlAcesso, *PageControlFiscal;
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

  // Fiscal pages of the branch.
  TComboBox *ComboSimplesNacional, *ComboAmbienteNf, *ComboIntegracaoNf;
  TEdit *EditNrDav, *EditSerieNfHom, *EditNrUltNfHom, *EditSerieNf, *EditNrUltNf;
  TBitBtn *BitBtnEditarFiscal[5], *BitBtnConfirmarFiscal[5];
  TEdit *EditCertNomArq, *EditCertSenha, *EditQrCodePixNomArq;
  TCheckBox* CheckBoxMostraSenha;
  TJvDateEdit* EditCertDatVal;
  TBitBtn *BitBtnEditarDadosCertificado, *BitBtnConfirmarDadosCertificado, *BitBtnSelecionaArquivoCertificado,
      *BitBtnBaixaArquivoCertificado, *BitBtnEliminaCertificado;
  TBitBtn *BitBtnSelecionaArquivoQrCodePix, *BitBtnBaixaArquivoQrCodePix, *BitBtnEliminaQrCodePix;
  TImage* Image1;
  TOpenDialog *OpenDialog1, *OpenDialog2;
  TSaveDialog* SaveDialog1;

  void FormCreate(TObject* Sender);
  void FormKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
  void FormClose(TObject* Sender, TCloseAction& Action);
  void IBDataSetParEmpAfterScroll(TDataSet* DataSet);
  void IBDataSetUsuariosAfterScroll(TDataSet* DataSet);
  void IBDataSetFiliaisAfterScroll(TDataSet* DataSet);
  void IBDataSetEstacoesNewRecord(TDataSet* DataSet);
  void DBNavigatorFiliaisClick(TObject* Sender, TNavigateBtn Button);
  void DBNavigatorUsuariosClick(TObject* Sender, TNavigateBtn Button);
  void DBNavigatorEstacoesClick(TObject* Sender, TNavigateBtn Button);
  void EditSenhaChange(TObject* Sender);
  void CheckBoxAcessoK7Click(TObject* Sender);
  void CheckBoxAcessoK7RetClick(TObject* Sender);
  void IBDataSetParametrosAfterEdit(TDataSet* DataSet);
  void IBDataSetParametrosBeforePost(TDataSet* DataSet);
  void IBDataSetParametrosFilterRecord(TDataSet* DataSet, bool& Accept);
  void EditChaveParamChange(TObject* Sender);
  void BitBtnImprimirEtiquetaClick(TObject* Sender);
  void BitBtn1Click(TObject* Sender);
  void BitBtnEditarFiscalClick(int pagina);
  void BitBtnConfirmarFiscalClick(int pagina);
  void BitBtnEditarDadosCertificadoClick(TObject* Sender);
  void BitBtnConfirmarDadosCertificadoClick(TObject* Sender);
  void BitBtnSelecionaArquivoCertificadoClick(TObject* Sender);
  void BitBtnBaixaArquivoCertificadoClick(TObject* Sender);
  void BitBtnEliminaCertificadoClick(TObject* Sender);
  void BitBtnSelecionaArquivoQrCodePixClick(TObject* Sender);
  void BitBtnBaixaArquivoQrCodePixClick(TObject* Sender);
  void BitBtnEliminaQrCodePixClick(TObject* Sender);
  void MostraQrCodePix();

private:
  void montaEmpresa();
  void montaFiliais();
  void montaFiscal(QWidget* pagina);
  void montaUsuarios();
  void montaEstacoes();
  void montaParametros();
  int codigoFilial() const;
  void reabreFiliais(int codigo);
  void editavel(QWidget* controle, bool sim);
  void LimpaSenha();
  void gravaArquivo(const QString& colunaNome, const QString& colunaDados, TOpenDialog* dialogo,
                    const QString& mensagem);
  // `tambem`: more assignments of the same update (", col = NULL").
  void eliminaArquivo(const QString& colunaNome, const QString& colunaDados, const QString& pergunta,
                      const QString& mensagem, const QString& tambem = {});
  void baixaArquivo(const QString& colunaNome, const QString& colunaDados);
  std::vector<std::vector<QWidget*>> fiscais_;  // controls of each fiscal page
  QString senhaGravada_;  // the current user row's stored password
};
