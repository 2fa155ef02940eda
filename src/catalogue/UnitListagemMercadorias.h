#pragma once
// TFormListagemMercadorias: the goods items (one row per item, with its
// barcode) with their classification and prices, narrowed by department,
// sector, group, brand, collection, description, references and barcode, as
// the HTML report "ListagemMercadorias".
#include "frames/FormRelatorio.h"
#include "rtl/Currency.h"
#include "shared/Consulta.h"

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

// The items with a barcode above 0 that match, in barcode order, handed to
// `saida` as they are read. Filters are checked before the statement runs.
void ConsultaListagemMercadorias(TIBDatabase* banco, const TFiltroListagemMercadorias& filtro,
                                 const TSaida<TLinhaListagemMercadorias>& saida);

class TFormListagemMercadorias : public TFormRelatorio {
public:
  // `banco`: the connection to read (the data module's by default).
  explicit TFormListagemMercadorias(TComponent* Owner, TIBDatabase* banco = nullptr);
  QString ClassName() const override { return QStringLiteral("TFormListagemMercadorias"); }

  // The department, sector, group, brand and collection pairs come from the frame.
  TEdit* EditDescriPesq;
  TEdit* EditReferPesq;
  TEdit* EditRefer2Pesq;
  TEdit* EditCodBarPesq;
  // BitBtn1 "Consultar Estoque" comes from the frame.

  void FormCreate(TObject* Sender) override;
  void EditCodBarPesqExit(TObject* Sender);

  TFiltroListagemMercadorias Filtro() const;

private:
  void Escreve(TRelatorioHtml& r);
  TIBDatabase* banco_;
};
