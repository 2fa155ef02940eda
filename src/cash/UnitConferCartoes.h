#pragma once
// Card-sales checking: a card company's daily summary against the day's
// card sales, the differences per instalment count, the fees and terms of
// the summary, the sale detail, the expected credits with their conference
// marks, the totals of a period and the rebuild of a period's summaries.
// Everything it stores is committed on the form's own transaction.
#include "cash/ConsultasCartoes.h"
#include "shell/UnitBase.h"
#include <QList>
#include <QString>
#include <array>

class TBitBtn;
class TCheckBox;
class TComboBox;
class TIBTransaction;
class TJvCalcEdit;
class TJvDateEdit;
class TJvValidateEdit;
class TLabel;
class TPageControl;
class TPanel;
class TStringGrid;
class TTabSheet;

class TFormConferCartoes : public TFormBase {
public:
  explicit TFormConferCartoes(TComponent* Owner);
  ~TFormConferCartoes() override;
  QString ClassName() const override { return QStringLiteral("TFormConferCartoes"); }

  TPageControl* PageControl1;
  TTabSheet *TabSheet1, *TabSheet2, *TabSheet4, *TabSheet5;

  // "Conferência de Resumos"
  TPanel* Panel1;
  TJvDateEdit* EditDataResumo;
  TJvValidateEdit* EditFilial;
  TComboBox* ComboEmpCartaoPesq;
  TBitBtn* BitBtnOK;
  TPageControl* PageControl2;
  TTabSheet *TabSheetDadosResumo, *TabSheetTaxasPrazos, *TabSheetDetalhamento;
  // The comparison grid; index n - 1 is the credit row of n instalments
  // (named "...AV" for 1 and "...<n>x" from 2 on).
  TJvCalcEdit *EditSistDeb, *EditResDeb, *EditDifDeb, *EditQVDeb, *EditQPDeb;
  std::array<TJvCalcEdit*, MaxParcelasCartao> EditSistCred{}, EditResCred{}, EditDifCred{}, EditQVCred{};
  TJvCalcEdit *EditSistTot, *EditResTot, *EditDifTot, *EditQVTot, *EditSistDebVen, *EditSistDebRec;
  TBitBtn *BitBtnSistemaResumo, *BitBtnConfirmaResumo, *BitBtnImprimirResumo;
  // "Taxas e Prazos"
  TJvCalcEdit *EditTaxDeb, *EditPraDeb;
  std::array<TJvCalcEdit*, MaxParcelasCartao> EditTaxCred{}, EditPraCred{}, EditPraCredD{};  // no second term for 1x
  TBitBtn *BitBtnTaxasPadrao, *BitBtn1;
  // "Detalhamento"
  TStringGrid* GridDetalhamento;

  // "Conferência de Créditos"
  TPanel* Panel2;
  TJvDateEdit *EditDataCre1, *EditDataCre2;
  TJvValidateEdit* EditFilialCre;
  TComboBox* ComboCartaoCre;
  TCheckBox* CheckBoxTodos;
  TComboBox *ComboBoxTipo, *ComboBoxConfer;
  TBitBtn* BitBtn2;
  TPageControl* PageControl3;
  TTabSheet* TabSheet3;
  TStringGrid* GridCreditos;
  TJvCalcEdit* EditTotalX;
  TBitBtn* BitBtnImprimirConferencia;

  // "Totalização de Resumos"
  TJvDateEdit *EditDatTotVen1, *EditDatTotVen2;
  TJvValidateEdit* EditTotVenFil;
  TComboBox* EditTotVenCar;
  TCheckBox* CheckBox1;
  TBitBtn* BitBtnRelTotVen;

  // "Atualização"
  TJvDateEdit *EditDatIniConfAuto, *EditDatFimConfAuto;
  TBitBtn* BitBtnConfAuto;
  TLabel* LabelMsg1;

  TIBTransaction* IBTransactionTrab;

  // The company, branch and day of the last "OK", and the summary open.
  int CodigoCartao = 0;
  int MaxParcelas = 0;
  QList<EmpresaCartao> Empresas;
  ResumoCartao Resumo;
  SistemaCartao Sistema;
  ComparacaoCartao Comparacao;
  ListaCreditosCartao Creditos;

  void FormCreate(TObject* Sender);
  void FormClose(TObject* Sender, TCloseAction& Action);
  void Panel1Enter(TObject* Sender);
  void BitBtnOKClick(TObject* Sender);
  void BitBtnTaxasPadraoClick(TObject* Sender);
  void BitBtnSistemaResumoClick(TObject* Sender);
  void BitBtnConfirmaResumoClick(TObject* Sender);
  void BitBtnImprimirResumoClick(TObject* Sender);
  void AtualizaDiferencas();
  void PageControl2Change(TObject* Sender);
  void PageControl1Change(TObject* Sender);
  void Panel2Enter(TObject* Sender);
  void CheckBoxTodosClick(TObject* Sender);
  void BitBtn2Click(TObject* Sender);
  void GridCreditosClick(TObject* Sender);
  void BitBtnImprimirConferenciaClick(TObject* Sender);
  void BitBtnRelTotVenClick(TObject* Sender);
  void BitBtnConfAutoClick(TObject* Sender);

private:
  // The branch rule of the report forms, for each of the three branch edits.
  bool filialPermitida(TJvValidateEdit* edit);
  // The tabs and their controls (cash/ConferCartoesPaginas.cpp).
  void montaAbas();
  void montaResumos();
  void montaCreditos();
  void montaTotalizacao();
  void montaAtualizacao();
  void EscolheEmpresa(int indice);
  const EmpresaCartao* EmpresaEscolhida() const;
  void MostraResumo();
  void MostraTaxas();
  void LeResumoDosEdits();
  void MostraSistema();
  void MostraComparacao();
  bool sincronizando_ = false;
};
