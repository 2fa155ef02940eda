#pragma once
// The supplier register (FORNEC): search by code or by name, the supplier's
// fields, and from the current supplier its payables, its incoming invoices,
// its purchase-order files and the list of suppliers. A supplier is deleted
// together with its purchase-order files, in one transaction: when the
// database refuses the supplier, its files stay.
#include "frames/FormCadastro.h"
#include "purchasing/ContasPagar.h"

class TJvValidateEdit;
class TEdit;
class TRelatorioHtml;

struct TFiltroFornecedores {
  int Codigo = 0;  // above 0: that supplier only
  QString Nome;    // else: corporate or trade name containing it, any case
};
// "codigo = :CODIGO" or the name condition, with its parameters.
TSql CondicaoFornecedores(const TFiltroFornecedores& f);

struct TLinhaFornecedor {
  int Codigo = 0;
  QString NomFan, RazSoc, Cnpj;
};
void ConsultaFornecedores(TIBDatabase* banco, const TFiltroFornecedores& f, const TSaida<TLinhaFornecedor>& saida);

// Deletes the supplier's purchase-order files ("PEDCOM") in the caller's transaction.
void ExcluiPedidosFornecedor(TIBDatabase* banco, TIBTransaction* tr, int codigo);

class TFormFornec : public TFormCadastro {
public:
  explicit TFormFornec(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormFornec"); }

  TJvValidateEdit* EditPesqCodigo;
  TEdit* EditPesqNome;
  TBitBtn *BitBtnPesquisa, *BitBtnContasPagar, *BitBtnNFsEntrada, *BitBtnPedCompra, *BitBtnRelatorio;

  TDBEdit *EditCodigo, *EditNomFan, *EditRazSoc, *EditEnder, *EditBairro, *EditCidade, *EditCep, *EditEstado, *EditFones,
      *EditCnpj, *EditInsEst, *EditPrincMerc, *EditRepres, *EditFonRep, *EditContatoCompras, *EditContatoPagtos,
      *EditOutroContato, *EditObs1, *EditObs2, *EditObs3, *EditObs4, *EditObs5, *EditObs6, *EditEmail, *EditWebsite,
      *EditFormaDev, *EditGruDes;
  TJvDBDateEdit* EditDesde;
  TJvDBLookupCombo* ComboGruDes;
  TJvDBComboBox* ComboDesdobDupl;
  TDBEdit *EditUsuCad, *EditDatCad, *EditUsuAlt, *EditDatAlt;

  TFiltroFornecedores FiltroDigitado() const;
  void IBDataSet1BeforeDelete(TDataSet* DataSet) override;
  void IBDataSet1AfterDelete(TDataSet* DataSet) override;
  void BitBtnPesquisaClick(TObject* Sender);
  void EditPesqNomeExit(TObject* Sender);
  void EditPesqCodigoExit(TObject* Sender);
  void BitBtnContasPagarClick(TObject* Sender);
  void BitBtnNFsEntradaClick(TObject* Sender);
  void BitBtnPedCompraClick(TObject* Sender);
  void BitBtnRelatorioClick(TObject* Sender);

private:
  int codigoAtual() const;
  TSql condicao_;  // of the last search (none: every supplier)
  int excluindo_ = 0;
  void escreveRelatorio(TRelatorioHtml& r, const TFiltroFornecedores& f);
};
