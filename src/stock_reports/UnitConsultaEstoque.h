#pragma once
// Stock position ("PosicaoEstoque"): for the goods that pass the filters, one
// block per goods and complement with its heading (description, reference,
// fiscal codes, cost with markup, sale price, last price change) and a grid
// of branches by the sizes of its size table, a column for sizes outside the
// table and each branch's total; optional rows with each size's barcode and
// GTIN; at the end the grand total of pieces. Quantities out on consignment
// show beside the stock as the balance net of them.
#include "shared/Consulta.h"
#include "shared/RelatorioHtml.h"
#include "stock_reports/FormRelatorioEstoque.h"
#include "stock_reports/GradeTamanhos.h"
#include <optional>

class TCheckBox;
class TComboBox;
class TJvDateEdit;

struct TFiltroPosicaoEstoque {
  TFiltroEstoque Estoque;  // branch, classifications, description, reference range
  QString CodBar, Gtin;    // digits; each selects every item of its goods
  QString Tamanho, CodTri, Ncm;
  bool NcmVazio = false;   // only goods without an NCM code (Ncm then ignored)
  int Condicao = 0;        // the stock condition, 0..6 as the form lists them
  int Fiscal = 0;          // the fiscal condition, 0..3
  QDate PrecoDe, PrecoAte; // last price change between (each optional)
  bool LinhaCodBar = false, LinhaGtin = false;  // the blocks' barcode and GTIN rows
};

// One size column of a branch row, or the "Tam?" column.
struct TCelulaPosicao {
  Currency Estoque, Consignado;
  bool Lido = false;  // a row of this size was read in the block
};

struct TLinhaPosicaoEstoque {
  // Secao: a block begins (sent only before its first written row);
  // Dados: a branch row, or the block's barcode or GTIN row (Especie);
  // Separador: the block ends; Total: the grand total of pieces.
  enum class TEspecie { Filial, CodigoBarras, Gtin };
  TTipoLinha Tipo = TTipoLinha::Dados;
  TEspecie Especie = TEspecie::Filial;
  // Secao
  int CodMer = 0;
  QString Descricao, Refer, Comple, CodNcm, Cest, CodTri;
  Currency PreCus, PreVen;
  QDate DatPre;
  QStringList Tamanhos;  // the shown size columns' names
  // Dados
  int Loja = 0;
  QList<TCelulaPosicao> Colunas;  // the shown columns
  TCelulaPosicao Fora;
  QStringList Codigos;            // barcode or GTIN of each shown column
  Currency Total;                 // of the branch row; of the report on Total
};

// The goods of a barcode or a GTIN (0 when no item carries it).
int MercadoriaDoCodigo(TIBDatabase* banco, const QString& coluna, const QString& codigo);
TSql SqlPosicaoEstoque(const TFiltroPosicaoEstoque& f, int mercadoria);
void ConsultaPosicaoEstoque(TIBDatabase* banco, const TFiltroPosicaoEstoque& f, const TSaida<TLinhaPosicaoEstoque>& saida);

class TFormConsultaEstoque : public TFormRelatorioEstoque {
public:
  explicit TFormConsultaEstoque(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormConsultaEstoque"); }
  void FormCreate(TObject* Sender) override;

  TEdit* EditCodBarPesq;
  TEdit* EditGtinPesq;
  TEdit* EditTamanho;
  TEdit* EditCodTri;
  TEdit* EditNcm;
  TCheckBox* CheckBoxNcm;
  TComboBox* ComboBoxCondicao;
  TCheckBox* CheckBoxMostrarPrecos;
  TCheckBox* CheckBoxMostrarCusto;
  TCheckBox* CheckBoxMostrarNcmCestSt;
  TCheckBox* CheckBoxMostrarCodBar;
  TCheckBox* CheckBoxMostrarGtin;
  TComboBox* ComboBoxFiscal;

private:
  void Escreve(TRelatorioHtml& r);
};
