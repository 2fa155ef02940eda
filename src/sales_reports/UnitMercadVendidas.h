#pragma once
// Goods sold in a period, one line per sold item, with its customer, seller,
// description and quantity, optionally its values, discounts, costs,
// markups and the goods' dates; then the totals of sales, of returns and of
// both, and the discount summary ("MercadoriasVendidas").
//
// The line values are worked out in floating point and rounded to cents as
// the buyers' spreadsheets do (half away from zero).
#include "frames/FormRelatorio.h"
#include "sales_reports/ConsultasVendas.h"
#include "shared/DescricaoMercadoria.h"
#include "shared/RelatorioHtml.h"
#include <QStringList>
#include <QTime>

struct TFiltroMercadVendidas {
  QDate Inicio, Fim;                   // invalid: no sale matches
  std::optional<int> Filial;           // nullopt: every branch
  QList<int> FiliaisGrupo;             // with no branch: the user's branches (empty: all)
  bool SoConsignacao = false;          // only items that came from a consignment
  std::optional<int> Colecao, Departamento, Setor, Grupo, Marca, Cliente;
  QString Referencia;                  // empty: any
  bool ParteReferencia = false;        // the reference contains the text (else equals it)
  QString Descricao;
  bool ParteDescricao = true;
  QString CodBarras;                   // the barcode, or also the GTIN when PesqGtin
  bool PesqGtin = true;
  QString VendedoresUsuario;           // the user's seller list ("ANA,BIA"); empty: every seller
  QString Vendedor;                    // one seller's code; empty: every seller
  bool OrdemAlfabetica = false;        // by description, then sale and item; else by sale and item
  TInsercoesDescricao Insercoes;       // what the description carries besides itself
};

// A line (Dados) or a totals row (Total: "Totais Vendas:", "Totais Devoluções:",
// "Totais Gerais:", in this order, after every line).
struct TLinhaMercadVendidas {
  TTipoLinha Tipo = TTipoLinha::Dados;
  QString Rotulo;                      // of a totals row
  int NrSeq = 0, Item = 0;             // the sold item
  int Filial = 0;
  QString Data, Hora;                  // as the page shows them (dd/mm/yy, hh:mm:ss)
  QString CodCli, Nome, Fones, Celular, FonTrab;
  QString Vendedor, Descricao, Cor, Tam, CodBar, Gtin;
  QString DatCad, UltRec;              // dd/mm/yy, empty when not set
  Currency Qtde;  // as read, exact
  double PrecoTabela = 0;              // as stored (the net price when the item has none)
  double ValorUnitario = 0;            // the net unit price with the sale's discount or addition spread over it
  double Valor = 0;                    // the line's value (a totals row: the sum of its lines')
  double ValorTabela = 0;              // the line at table price (Totais Gerais: every line's sum)
  double Desconto = 0;                 // the item's and its share of the sale's (Totais Gerais: every line's sum)
  double PercDesconto = 0;             // of the value at table price, to a tenth
  double CustoAtual = 0, CustoAtualTotal = 0, MarkupAtual = 0;
  double CustoVenda = 0, CustoVendaTotal = 0, MarkupVenda = 0;
};

// The statement, its values as parameters (:DATAINI, :DATAFIM, :FILIAL...).
QString ConsultaMercadVendidasSql(const TFiltroMercadVendidas& f);
void ConsultaMercadVendidas(TIBDatabase* banco, const TFiltroMercadVendidas& f, const TSaida<TLinhaMercadVendidas>& saida);

class TCheckBox;
class TComboBox;
class TEdit;
class TLabel;
class TJvDBSearchEdit;
class TJvDBSearchComboBox;

class TFormMercadVendidas : public TFormRelatorio {
public:
  explicit TFormMercadVendidas(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormMercadVendidas"); }
  void FormCreate(TObject* Sender) override;
  void CheckBox9Click(TObject* Sender);

  TLabel* LabelVended = nullptr;
  TJvDBSearchEdit* EditVendedPesq2 = nullptr;
  TJvDBSearchComboBox* ComboVendedPesq2 = nullptr;
  TComboBox* ComboBox1 = nullptr;  // order of the lines
  // The department, sector, group, collection and brand pairs come from the
  // frame (the brand named "EditMarcasPesq").
  TEdit *EditDescriPesq = nullptr, *EditReferPesq = nullptr, *EditCodBarPesq = nullptr, *EditCodCliPesq = nullptr;
  TCheckBox *CheckBoxParteDescr = nullptr, *CheckBoxParteRef = nullptr, *CheckBoxPesqGtin = nullptr;
  TCheckBox *CheckBox1 = nullptr, *CheckBox2 = nullptr, *CheckBox3 = nullptr, *CheckBox4 = nullptr,
            *CheckBox5 = nullptr, *CheckBox6 = nullptr, *CheckBox7 = nullptr, *CheckBox8 = nullptr,
            *CheckBox9 = nullptr, *CheckBox10 = nullptr;

  // The filters as typed, parsed (codes refused with a message before any statement).
  TFiltroMercadVendidas Filtro();

private:
  void Escreve(TRelatorioHtml& r);
  ParPesquisa vendedor_{};
};
