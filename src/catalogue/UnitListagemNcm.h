#pragma once
// TFormListagemNcm: the NCM/IBPT code list as an HTML report, all of it or
// the codes whose description holds a piece of text, or one exact code.
#include "shell/UnitBase.h"
#include <vector>

class TBitBtn;
class TEdit;
class TIBDatabase;
class TLabel;

struct TFiltroListagemNcm {
  QString Descricao;  // a piece of the description; wins over the code
  QString Codigo;     // the whole code
};

struct TLinhaListagemNcm {
  QString Codigo;
  QString Descricao;
};

// The codes of the filter, in code order (codes left empty are skipped).
std::vector<TLinhaListagemNcm> ConsultaListagemNcm(TIBDatabase* banco, const TFiltroListagemNcm& filtro);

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

  void FormCreate(TObject* Sender);
  void FormKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
  void BitBtn1Click(TObject* Sender);

private:
  TIBDatabase* banco_;
};
