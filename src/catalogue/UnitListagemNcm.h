#pragma once
// TFormListagemNcm: the NCM/IBPT code list as an HTML report, all of it or
// the codes whose description holds a piece of text, or one exact code.
#include "frames/FormRelatorio.h"
#include "shared/Consulta.h"

class TEdit;
class TIBDatabase;

struct TFiltroListagemNcm {
  QString Descricao;  // a piece of the description; wins over the code
  QString Codigo;     // the whole code
};

struct TLinhaListagemNcm {
  QString Codigo;
  QString Descricao;
};

// The codes of the filter, in code order (codes left empty are skipped),
// handed to `saida` as they are read.
void ConsultaListagemNcm(TIBDatabase* banco, const TFiltroListagemNcm& filtro, const TSaida<TLinhaListagemNcm>& saida);

class TFormListagemNcm : public TFormRelatorio {
public:
  // `banco`: the connection to read (the data module's by default).
  explicit TFormListagemNcm(TComponent* Owner, TIBDatabase* banco = nullptr);
  QString ClassName() const override { return QStringLiteral("TFormListagemNcm"); }

  TEdit* EditDescriPesq;
  TEdit* EditCodigoPesq;
  // BitBtn1 "Consultar" comes from the frame.

  void FormCreate(TObject* Sender) override;

private:
  void Escreve(TRelatorioHtml& r);
  TIBDatabase* banco_;
};
