#pragma once
// TFormImportaNcm: downloads the published IBPT tax table and replaces the
// NCM code list TABNCMIBPT with its NCM rows (one call of IMPORTA_NCM with
// every row packed, then ARRUMA_NCM), all in one transaction. Opened from
// the menu and pressed by an upgrade step.
#include "schema/ImportacaoTabelas.h"
#include "shell/UnitBase.h"
#include "vcl/Buttons.h"
#include "vcl/StdCtrls.h"

class TFormImportaNcm : public TFormBase {
public:
  // `banco`: the connection to work on (the data module's by default).
  explicit TFormImportaNcm(TComponent* Owner, TIBDatabase* banco = nullptr);
  QString ClassName() const override { return QStringLiteral("TFormImportaNcm"); }

  TBitBtn* BitBtnImporta;
  TLabel* Label3;
  TMemo* Memo1;
  // The import and its components.
  TImportacaoNcm* Importacao;
  TIdHTTP* IdHTTP1;
  QString& RegistrosNcm() { return Importacao->RegistrosNcm; }

  void FormCreate(TObject* Sender);
  void BitBtnImportaClick(TObject* Sender);
  void BaixaTabelaNcm() { Importacao->BaixaTabelaNcm(); }
  void MontaRegistrosNcm() { Importacao->MontaRegistrosNcm(); }
  void ExecutaImportaNcm() { Importacao->ExecutaImportaNcm(); }
  void ExecutaArrumaNcm() { Importacao->ExecutaArrumaNcm(); }
};
