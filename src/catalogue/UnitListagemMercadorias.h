#pragma once
// TFormListagemMercadorias: the goods items (one row per item, with its
// barcode) with their classification and prices, narrowed by department,
// sector, group, brand, collection, description, references and barcode, as
// the HTML report "ListagemMercadorias".
#include "rtl/Currency.h"
#include "shell/UnitBase.h"
#include <vector>

class TBitBtn;
class TEdit;
class TIBDatabase;
class TJvDBSearchComboBox;
class TJvDBSearchEdit;

// Codes are the search pairs' texts; a filter is in use when its trimmed
// text is not empty. The description and references are compared as typed.
struct TFiltroListagemMercadorias {
  QString Departamento, Setor, Grupo, Marca, Colecao;
  QString Descricao;  // a part of the description, any case
  QString Referencia, Referencia2;  // one reference, or the range when the second is given
  QString CodBarras;
};

struct TLinhaListagemMercadorias {
  QString CodBarras, Descricao, Complemento, Tamanho, Referencia;
  // "code-description" of each classification; a lone "-" when missing.
  QString Grupo, Setor, Departamento, Marca, Colecao;
  Currency PrecoCusto, PrecoVenda;
};

// The items with a barcode above 0 that match, in barcode order.
std::vector<TLinhaListagemMercadorias> ConsultaListagemMercadorias(TIBDatabase* banco,
                                                                    const TFiltroListagemMercadorias& filtro);

class TFormListagemMercadorias : public TFormBase {
public:
  // `banco`: the connection to read (the data module's by default).
  explicit TFormListagemMercadorias(TComponent* Owner, TIBDatabase* banco = nullptr);
  QString ClassName() const override { return QStringLiteral("TFormListagemMercadorias"); }

  TJvDBSearchEdit *EditDepEstPesq, *EditSetEstPesq, *EditGrEstPesq, *EditMarcaPesq, *EditColecaoPesq;
  TJvDBSearchComboBox *ComboDepEstPesq, *ComboSetEstPesq, *ComboGrEstPesq, *ComboMarcaPesq, *ComboColecaoPesq;
  TEdit* EditDescriPesq;
  TEdit* EditReferPesq;
  TEdit* EditRefer2Pesq;
  TEdit* EditCodBarPesq;
  TBitBtn* BitBtn1;

  void FormCreate(TObject* Sender);
  void FormKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
  void FormClose(TObject* Sender, TCloseAction& Action);
  void BitBtn1Click(TObject* Sender);
  void EditCodBarPesqExit(TObject* Sender);

  TFiltroListagemMercadorias Filtro() const;

private:
  TIBDatabase* banco_;
};
