#pragma once
// The inventory report: a branch's stock as it stood at the end of a chosen
// day (its current stock less every movement dated after that day), valued
// at a price of the goods. Model 1 lists the items ("InventarioRetMod1"),
// model 3 totals them by NCM code and cost price ("InventarioRetMod3").
#include "shared/Consulta.h"
#include "shared/RelatorioHtml.h"
#include "stock_reports/DadosFilial.h"
#include "stock_reports/FormRelatorioEstoque.h"
#include <optional>

class TCheckBox;
class TComboBox;
class TJvDateEdit;
class TPageControl;
class TTabSheet;

enum class TPrecoInventario { Custo, Venda, CustoMedio };

struct TFiltroInventario {
  int Filial = 0;
  QDate Data;  // blank: the current stock
  std::optional<int> Grupo, Marca;
  TPrecoInventario Preco = TPrecoInventario::Custo;
  bool PorMarca = false;          // by brand and reference instead of by description
  bool IncluiNegativos = false;   // also items whose stock at the day is not positive
};

// Dados: an item with its stock at the day, price and value; Total: the
// quantity and value of the listed items.
struct TLinhaInventario {
  TTipoLinha Tipo = TTipoLinha::Dados;
  int CodIte = 0, Marca = 0;
  QString Descri, Refer, Comple, Tam, CodBar, CodNcm, Unid;
  Currency Estoque, Preco, Valor;
};

// The stock of each item of the branch at the end of the day, filtered by
// group and brand.
TSql SqlEstoqueRetroativo(const TFiltroInventario& f);
// The items listed by the report: positive stock (any stock with
// IncluiNegativos) and a price above zero; the Total last.
void ConsultaInventario(TIBDatabase* banco, const TFiltroInventario& f, const TSaida<TLinhaInventario>& saida);

// Model 3: Dados one row per NCM code and cost price (description and
// reference of one of its goods), Subtotal after each NCM code (also after
// none), Total last. Only stock above zero at the day with a cost price.
struct TLinhaInventarioNcm {
  TTipoLinha Tipo = TTipoLinha::Dados;
  QString CodNcm, Unid, Descri, Refer;
  Currency Estoque, Preco, Valor;
};
TSql SqlInventarioNcm(int filial, const QDate& data);
void ConsultaInventarioNcm(TIBDatabase* banco, int filial, const QDate& data, const TSaida<TLinhaInventarioNcm>& saida);

// Model 2, the inventory book "LIVRO REGISTRO DE INVENTÁRIO - MODELO 7": the
// items of ConsultaInventario at cost (positive stock only) in pages of
// `linhasPorPagina` rows (at least one) headed by the branch's legal data and
// the day as typed, the running value carried from the foot of a page ("A
// TRANSPORTAR") to the head of the next ("DE TRANSPORTE"), and the final
// total.
void EscreveLivroModelo7(TRelatorioHtml& r, TIBDatabase* banco, const TFiltroInventario& f,
                         const TDadosFilial& empresa, const QString& dia, int linhasPorPagina);

class TFormInventarioRetroativo : public TFormRelatorioEstoque {
public:
  explicit TFormInventarioRetroativo(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormInventarioRetroativo"); }
  void FormCreate(TObject* Sender) override;

  TJvDateEdit* EditDatRef;
  TPageControl* PageControl1;
  TTabSheet* TabSheet1;
  TTabSheet* TabSheetModelo2;
  TTabSheet* TabSheetModelo3;
  TEdit* EditLinhasPorPagina;
  TBitBtn* BitBtn2;
  TComboBox* ComboPreco;
  TComboBox* ComboOrdem;
  TCheckBox* CheckBox1;
  TCheckBox* CheckBox2;
  TCheckBox* CheckBox3;
  TCheckBox* CheckBox4;
  TBitBtn* BitBtn3;

private:
  TTabSheet* Pagina(const QString& nome, const QString& titulo, const QStringList& notas, TBitBtn* botao,
                    QWidget* campos = nullptr);
  QDate DataReferencia() const;
  void EscreveModelo1(TRelatorioHtml& r);
  void EscreveModelo2(TRelatorioHtml& r);
  void EscreveModelo3(TRelatorioHtml& r);
};
