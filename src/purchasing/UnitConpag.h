#pragma once
// The accounts payable register (CONPAG): a search panel over the documents,
// the list, the current document's fields and the navigator; under the list
// the totals of the last search, the selection marks of this window, the
// batch settle and delete of the marked documents and the payables report.
//
// Marks belong to the window that made them: they are kept here, by document,
// and never written to the table, so a search, a report or another station
// never clears or acts on them. A search keeps the marks of the documents it
// lists again and drops the others; "Selecionar Todos" reads the list again
// and marks everything the filter finds at that moment.
#include "frames/FormCadastro.h"
#include "frames/ParPesquisa.h"
#include "purchasing/ContasPagar.h"
#include <QSet>

class TCheckBox;
class TJvDBSearchEdit;
class TComboBox;
class TEdit;
class TField;
class TLabel;
class TJvDateEdit;
class TJvValidateEdit;
class TRelatorioHtml;

class TFormConpag : public TFormCadastro {
public:
  explicit TFormConpag(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormConpag"); }

  // Search panel.
  ParPesquisa PesqFornec, PesqGruDes;
  TJvDBSearchEdit* EditPesqFornec;  // the pairs' code edits
  TJvDBSearchEdit* EditPesqGruDes;
  TEdit* EditPesqNrDoc;
  TEdit* EditPesqNrNf;
  TCheckBox* CheckBox3;    // "Em Branco"
  TJvDateEdit *EditPesqEmissaoIni, *EditPesqEmissaoFim, *EditPesqVenctoIni, *EditPesqVenctoFim, *EditPesqPagtoIni,
      *EditPesqPagtoFim;
  TJvValidateEdit *EditPesqValor1, *EditPesqValor2;
  TComboBox *ComboPesqSituac, *ComboPesqTipo, *ComboPesqDDA, *ComboPesqClasse, *ComboPesqOrdem;
  TEdit* EditPesqFilial;
  TJvValidateEdit *EditPesqBanco, *EditPesqEmp;
  TBitBtn *BitBtnPesquisa, *BitBtn1;

  // The document.
  TJvDBComboBox* ComboTipoDocto;
  TDBEdit* DBEditCodFor;
  TJvDBLookupCombo* ComboFornec;
  TDBEdit *DBEditNrDoc, *DBEditNrNf, *DBEditFilFat, *DBEditEmpresa, *DBEditBancoBoleto, *DBEditNrCheq, *DBEditBanco,
      *DBEditAgencia, *DBEditConta, *DBEditDetPag, *EditObs, *DBEditGruDes;
  TJvDBLookupCombo* ComboGruDes;
  TJvDBDateEdit *DBEditDatEmi, *DBEditDatRec, *DBEditDatVen, *DBEditDatPag;
  TJvDBCalcEdit *DBEditValor, *DBEditValPag;
  TJvDBComboBox* ComboClasse;
  TDBCheckBox* CheckDDA;
  TDBEdit *DBEditUsuDig, *DBEditDatDig, *DBEditUsuAlt, *DBEditDatAlt;

  // Totals panel.
  TEdit *EditTotalDoctos, *EditTotalEmAberto, *EditTotalEmAtraso, *EditTotalPagtos, *EditTotalSelec;
  TLabel* LabelTotalSelec;
  TBitBtn *BitBtnImprimir, *BitBtnSelecTodos, *BitBtnSelecNenhum, *BitBtnBaixarSelec, *BitBtnExcluirSelec;
  TCheckBox *CheckBox1, *CheckBox2;  // "Com Subtotais", "Detalhado"

  bool PesquisaFeita = false;
  // The filter of the last search.
  TFiltroContasPagar FiltroPesquisa;

  // The filters as typed; raises EFiltroInvalido for a code or list that is not a number.
  TFiltroContasPagar FiltroDigitado();
  const QSet<int>& Marcados() const { return marcas_; }

  void FormCreate(TObject* Sender) override;
  void ValoresNovaLinha(TDataSet* DataSet) override;
  void IBDataSet1BeforePost(TDataSet* DataSet) override;
  void IBDataSet1AfterPost(TDataSet* DataSet) override;
  void IBDataSet1AfterDelete(TDataSet* DataSet) override;
  void IBDataSet1AfterScroll(TDataSet* DataSet);
  void DATPAGChange(TField* Field);
  void BitBtnPesquisaClick(TObject* Sender);
  void BitBtn1Click(TObject* Sender);
  void CheckBox3Click(TObject* Sender);
  // Shows the documents of one supplier (the supplier register opens the form so).
  void PesquisaFornecedor(int codigo);
  void AtualizaTotais();
  void DBGrid1CellClick(TColumn* Column);
  void BitBtnSelecTodosClick(TObject* Sender);
  void BitBtnSelecNenhumClick(TObject* Sender);
  void BitBtnBaixarSelecClick(TObject* Sender);
  void BitBtnExcluirSelecClick(TObject* Sender);
  void BitBtnImprimirClick(TObject* Sender);

private:
  QDate hoje() const;
  int chaveAtual() const;
  void reabre();
  // The list read again with the last search's filter; marks of documents no longer listed dropped.
  void refazLista();
  void escreveRelatorio(TRelatorioHtml& r, const TFiltroContasPagar& f);
  QSet<int> marcas_;
  QSet<int> listados_;
};
