#pragma once
// What is checked and written when the register posts or deletes a goods
// record: its texts, its codes in their stored form, the fiscal rules, the
// supervised cost change with its history row (written in the post's own
// transaction, so both or neither are kept) and the deletion, plain or of
// everything of the goods.
#include "rtl/Classes.h"

class TDataSet;
class TFormCadastro;
class TIBTransaction;

// A goods record's codes in their stored form: blank or missing positions
// become "0"; an empty CEST is "00.000.00" (not informed).
QString NormalizaCest(const QString& cest);
QString NormalizaNcm(const QString& ncm);
// The checks before a goods record is posted: its texts, then (with the
// fiscal integration on) the tax code against the normalised CEST and NCM.
// The message of the first that fails, or empty.
QString ErroMercadoria(const QString& descri, const QString& refer);
QString ErroFiscalMercadoria(const QString& codtri, const QString& cest, const QString& ncm);

class TGravacaoMercadoria : public TComponent {
public:
  // On the register's dataset and transaction; `aux` reads what the checks need.
  TGravacaoMercadoria(TFormCadastro* cadastro, TIBTransaction* aux);
  QString ClassName() const override { return QStringLiteral("TGravacaoMercadoria"); }

  // The cost as the list shows it now: what a change is compared with.
  void LembraCusto(TDataSet* DataSet);
  // Before the row is written: the checks (Abort after the message) and the cost audit.
  void AntesDeGravar(TDataSet* DataSet);
  // After the row was written, before its commit: the cost history when the change carried one.
  void DepoisDeGravar(TDataSet* DataSet);
  // Before the dataset's delete: the refusals and the statement that deletes.
  void AntesDeExcluir(TDataSet* DataSet);

private:
  void auditaCusto(TDataSet* DataSet);
  void gravaHistoricoCusto(TDataSet* DataSet);
  TFormCadastro* cadastro_;
  TIBTransaction* aux_;
  QString custoLembrado_;           // the cost as the last scroll found it
  bool historicoPendente_ = false;  // the post carries a cost change to record
  QString exclusaoSimples_;         // the dataset's delete of the goods row alone
};
