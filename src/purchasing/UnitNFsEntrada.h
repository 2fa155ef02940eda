#pragma once
// The incoming-invoice register (NFENT): a search panel, the list and its
// totals, the invoice's fields and the navigator; while a new invoice is
// entered, the panel that splits its value into up to twelve payable
// instalments, shown and editable in a grid. Saving a new invoice writes it
// and one open payable of type 1 per instalment in one transaction.
//
// The grid is built again from the invoice whenever what it was built from
// (number, issue date, value, count, terms, the ticks) has changed, also at the
// moment of the save, so stale rows are never written; the rows saved must add
// up to the invoice's value, none below zero. Changing an invoice carries the
// columns the change touched into its payables (its value stays while it has
// payables); deleting it deletes them; both are refused once one of them is
// paid.
#include "frames/FormCadastro.h"
#include "frames/ParPesquisa.h"
#include "purchasing/NotasEntrada.h"
#include <array>

class TCheckBox;
class TComboBox;
class TEdit;
class TGroupBox;
class TJvDateEdit;
class TJvDBSearchEdit;
class TJvValidateEdit;
class TLabel;
class TRelatorioHtml;
class TStringGrid;

class TFormNFsEntrada : public TFormCadastro {
public:
  explicit TFormNFsEntrada(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormNFsEntrada"); }

  // Search panel.
  ParPesquisa PesqFornec, PesqGruDes;
  TJvDBSearchEdit *EditPesqFornec, *EditPesqGruDes;
  TEdit* EditPesqNrNf;
  TComboBox *ComboPesqOrdem, *ComboPesqClasse;
  TJvValidateEdit *EditPesqFilial, *EditPesqEmp;
  TJvDateEdit *EditPesqEmissaoIni, *EditPesqEmissaoFim, *EditPesqRecebIni, *EditPesqRecebFim;
  TBitBtn *BitBtnPesquisa, *BitBtn1, *BitBtnImprimir;
  TEdit *EditTotNFs, *EditTotIcms;

  // The invoice.
  TDBEdit *DBEditNrSeq, *EditCodFor, *DBEditNrNf, *DBEditGruDes, *DBEditFilFat, *DBEditEmpresa, *DBEditObs;
  TJvDBLookupCombo *ComboFornec, *ComboGruDes;
  TJvDBDateEdit *DBEditDatEmi, *DBEditDatRec;
  TJvDBCalcEdit *DBEditValor, *DBEditValIcm;
  TJvDBComboBox* ComboClasse;
  TDBEdit *DBEditUsuDig, *DBEditDatDig, *DBEditUsuAlt, *DBEditDatAlt;

  // The instalment panel.
  TGroupBox* PanelParcelas;
  TCheckBox *CheckBoxReceb, *CheckBoxDiaFixo, *CheckBoxCheques, *CheckBoxDDA, *CheckBoxArredondar;
  TJvValidateEdit* EditQtdeParcelas;
  std::array<TJvValidateEdit*, kMaxParcelasNF> EditPrazo{};
  std::array<TLabel*, kMaxParcelasNF> LabelPrazo{};  // "1ª:", "2ª:"... beside each term
  TJvValidateEdit* EditBanco;
  TEdit *EditAgencia, *EditConta;
  TStringGrid* sgParcelas;
  TLabel* LabelPrazos;

  // The filters as typed; raises EFiltroInvalido for a code that is not a number.
  TFiltroNFsEntrada FiltroDigitado();
  // The instalments as the grid holds them.
  std::vector<TParcelaNF> ParcelasDaGrade() const;

  void FormCreate(TObject* Sender) override;
  void ValoresNovaLinha(TDataSet* DataSet) override;
  void IBDataSet1BeforePost(TDataSet* DataSet) override;
  void IBDataSet1AfterPost(TDataSet* DataSet) override;
  void IBDataSet1BeforeDelete(TDataSet* DataSet) override;
  void IBDataSet1AfterDelete(TDataSet* DataSet) override;
  void DataSourceNFsEntradaStateChange(TObject* Sender);
  void BitBtnPesquisaClick(TObject* Sender);
  void BitBtn1Click(TObject* Sender);
  void BitBtnImprimirClick(TObject* Sender);
  void PesquisaFornecedor(int codigo);
  void EditQtdeParcelasValueChanged(TObject* Sender);
  void CheckBoxChequesClick(TObject* Sender);
  void MontaParcelas();
  void AtualizaTotaisNFs();

protected:
  bool event(QEvent* e) override;

private:
  void mantemNaTela();
  TEntradaParcelas entradaAtual() const;
  TDadosParcelas dadosParcelas(TDataSet* ds) const;
  void reabre();
  void desfaz();
  void escreveRelatorio(TRelatorioHtml& r, const TFiltroNFsEntrada& f);
  TSql condicao_;
  TOrdemNF ordem_ = TOrdemNF::Emissao;
  TFiltroNFsEntrada filtro_;
  bool pesquisaFeita_ = false;
  std::optional<TEntradaParcelas> montadaDe_;
  // What the post in progress writes along with the invoice.
  bool inserindo_ = false;
  std::vector<TParcelaNF> parcelas_;
  TDadosParcelas antes_;  // an edited invoice as it was stored
  QSize tamanhoSemPainel_;  // the window's size before the panel showed
  int excluindo_ = 0;
};
