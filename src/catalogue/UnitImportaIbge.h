#pragma once
// TFormImportaIbge: downloads the IBGE municipality list and reloads
// MUNICIPIOS from it, then gives every municipality its state (from UFS).
// Opened from the menu and pressed by an upgrade step.
#include "schema/ImportacaoTabelas.h"
#include "shell/UnitBase.h"
#include "vcl/Buttons.h"
#include "vcl/StdCtrls.h"

class TFormImportaIbge : public TFormBase {
public:
  // `banco`: the connection to work on (the data module's by default).
  explicit TFormImportaIbge(TComponent* Owner, TIBDatabase* banco = nullptr);
  QString ClassName() const override { return QStringLiteral("TFormImportaIbge"); }

  TBitBtn* BitBtn1;
  TLabel* Label3;  // the step being done
  TLabel* Label1;  // rows loaded
  // The import and its components.
  TImportacaoIbge* Importacao;
  TIdHTTP* IdHTTP1;

  void FormCreate(TObject* Sender);
  // Raises on failure (shown by the message loop, or failing the upgrade
  // step that pressed the button).
  void BitBtn1Click(TObject* Sender);
};
