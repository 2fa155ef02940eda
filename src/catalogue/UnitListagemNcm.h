#pragma once
// TFormListagemNcm: the NCM/IBPT code list as an HTML report, all of it or
// the codes whose description holds a piece of text, or one exact code.
#include "ibx/IBX.h"
#include "shell/UnitBase.h"
#include "vcl/Buttons.h"
#include "vcl/StdCtrls.h"

class TFormListagemNcm : public TFormBase {
public:
  // `banco`: the connection to read (the data module's by default).
  explicit TFormListagemNcm(TComponent* Owner, TIBDatabase* banco = nullptr);
  QString ClassName() const override { return QStringLiteral("TFormListagemNcm"); }

  TLabel* LabelDescriPesq;
  TEdit* EditDescriPesq;
  TLabel* LabelCodigoPesq;
  TEdit* EditCodigoPesq;
  TBitBtn* BitBtn1;
  TIBQuery* IBQueryTrab;

  void FormCreate(TObject* Sender);
  void FormKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
  void BitBtn1Click(TObject* Sender);

  // The report's query for the typed filters.
  QString MontaConsulta() const;
};
