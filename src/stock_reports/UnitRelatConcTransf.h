#pragma once
// Transfer reconciliation ("ConciliacaoDeTransferencias"): for the transfer
// notes (romaneios) sent in a period, every item whose counted quantity
// differs from the quantity sent or that was counted at another branch than
// the destination (E1, E2), every counted item the note did not carry, and
// every item still in transit (E3: sent, neither received nor written off),
// which a supervisor may write off here ("Baixar Trânsito").
// "Consultar" shows them in the grid; "Gerar Relatório" writes the page of
// the period last consulted.
#include "shared/Consulta.h"
#include "shared/RelatorioHtml.h"
#include "stock_reports/FormRelatorioEstoque.h"
#include <optional>

class TDataSource;
class TDBEdit;
class TDBGrid;
class TIBQuery;
class TIBSQL;
class TIBTransaction;

struct TLinhaConcTransf {
  int NrRomaneio = 0, CodIte = 0;
  std::optional<int> FilOri, FilDes, FilRec;
  QString CodBar, Descri, Comple, Tam, DigEnv, DigRec;
  std::optional<Currency> QtdEnv, QtdRec;  // none: not sent / not counted
  QDate DatEnv, DatRec;
  Currency Diferenca;  // counted less sent, a missing one counting 0
  QString Status;      // " E1" (quantity), " E2" (branch), both or empty; " E3" in transit
  Currency Transito;   // E3: what the list sent and is still in transit
};

// The statement shared by the grid and the page, by romaneio number.
TSql SqlConcTransf(const QDate& inicio, const QDate& fim);
void ConsultaConcTransf(TIBDatabase* banco, const QDate& inicio, const QDate& fim, const TSaida<TLinhaConcTransf>& saida);

class TFormRelatConcTransf : public TFormRelatorioEstoque {
public:
  explicit TFormRelatConcTransf(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormRelatConcTransf"); }
  void FormCreate(TObject* Sender) override;

  TIBQuery* IBQueryTrab;
  TDataSource* DataSourceTrab;
  TDBGrid* DBGrid1;
  TBitBtn* BitBtn2;
  TBitBtn* BitBtnBaixaTransito;  // "Baixar Trânsito"
  TIBTransaction* IBTransactionTrab;
  TIBSQL* IBSQLTrab;
  TDBEdit* DBEdit1;
  TDBEdit* DBEdit2;
  TDBEdit* DBEdit3;

  // "Consultar": the period checked, the grid filled.
  void BitBtn1Click(TObject* Sender);
  // "Baixar Trânsito": the selected row's item, still in transit (E3),
  // written off after a supervisor's authorisation; the grid read again.
  void BitBtnBaixaTransitoClick(TObject* Sender);

private:
  void Escreve(TRelatorioHtml& r);
  QDate consultadoIni_, consultadoFim_;
};
