#pragma once
// The receiving form's packing lists (romaneios) and the goods' last
// receipts, kept apart from the window so that both run without it.
//
// While the receiving form is open, every posting that was committed adds
// its slots to the list of its destination branch; a branch's list is made
// the first time it receives goods, and the lists keep that order. There is
// room for as many destination branches as receive goods. When the form
// closes the lists are offered for printing as one HTML report,
// "RomaneiosDeRecebimento": per branch a heading, its rows and a totals row.
//
// Quantities and stock keep their three decimals in the lists and on the page.
#include "shared/RelatorioHtml.h"
#include <QString>
#include <vector>

class TControl;
class TDataSet;
class TIBDatabase;
class TObject;

// ---------------------------------------------------------------------------
// Packing lists

// What the page shows besides the fixed columns.
struct TOpcoesRomaneio {
  bool ComCusto = false;    // "INCLUI PRECO DE CUSTO NO ROMANEIO DE ENTRADA" = "SIM": the cost column
  bool ComVenda = false;    // "INCLUI PRECO DE VENDA NO ROMANEIO DE ENTRADA" = "SIM": the sale-price column
  bool ComEstoque = false;  // "MOSTRA QTDE ESTOQUE RELAT RECEBIMENTO" = "SIM": the stock column
};
// The options from the company's parameters (the form reads them when it opens).
TOpcoesRomaneio LeOpcoesRomaneio();

// The goods as the packing list names them.
struct TMercadRomaneio {
  QString Descri;     // EditDescri
  QString NomeMarca;  // the brand list's current name (ComboMarca)
  QString CodMarca;   // EditMarca
  QString Refer;      // EditRefer
};
// The description of a row: the trimmed description, then by the parameters
// "INSERE MARCA NA DESCR DA MERCAD EM RELAT" " " + brand name,
// "INSERE COD MARCA NA DESCR DA MERCAD EM RELAT" " (" + brand code + ")",
// "INSERE REFER NA DESCR DA MERCAD EM RELAT" " " + reference, and, for the
// company's label model 2 (EsTipeti), " - " + brand name.
QString DescricaoRomaneio(const TMercadRomaneio& mercad);

// One slot of the size grid as it stands after the posting (the texts of
// its edits: size, quantity, the refreshed "Saldo", barcode and GTIN).
struct TSlotRomaneio {
  QString Tamanho, Qtde, Saldo, CodBar, Gtin;
};

// One committed posting.
struct TRecebimentoRomaneio {
  int Filial = 0;          // destination branch (EditFilDes)
  QString Descricao;       // DescricaoRomaneio of the goods
  QString Cor;             // ComboComple
  double PreCus = 0;       // cost and sale price of the goods-data panel
  double PreVen = 0;
  std::vector<TSlotRomaneio> Slots;  // slots 01..13, in order
};

// One row of a branch's list.
struct TItemRomaneio {
  QString CodBar, Gtin, Descricao, Cor, Tamanho;
  double Qtde = 0, Estoque = 0, PreCus = 0, PreVen = 0;
};

struct TRomaneioFilial {
  int Filial = 0;
  std::vector<TItemRomaneio> Itens;
};

// The lists of one receiving form. Never emptied while the form lives;
// printing does not empty them.
class TRomaneiosRecebimento {
public:
  // Adds the slots with a quantity above 0 to the posting's branch list
  // (made at the end when the branch has none yet). A quantity or stock
  // text that is not a number raises EConvertError and nothing is added.
  void Inclui(const TRecebimentoRomaneio& recebimento);
  // The same from rows whose quantities are already numbers (the posted
  // lines): rows with a quantity of 0 are skipped.
  void Inclui(int filial, const std::vector<TItemRomaneio>& itens);
  // True while no branch has received goods (closing then asks nothing).
  bool Vazio() const { return romaneios_.empty(); }
  const std::vector<TRomaneioFilial>& Romaneios() const { return romaneios_; }

private:
  std::vector<TRomaneioFilial> romaneios_;
};

// The page's rows: per branch a Secao row (Filial), its Dados rows (unit
// prices) and a Total row with the sums (quantity, stock, cost × quantity,
// sale price × quantity in Custo and Venda), sums rounded to three decimals
// for the quantities and two for the amounts.
struct TLinhaRomaneioRecebimento {
  TTipoLinha Tipo = TTipoLinha::Dados;
  int Filial = 0;
  QString CodBar, Gtin, Descricao, Cor, Tamanho;
  double Qtde = 0, Estoque = 0;
  double Custo = 0, Venda = 0;
};
std::vector<TLinhaRomaneioRecebimento> LinhasRomaneiosRecebimento(const TRomaneiosRecebimento& romaneios);

// The texts of each branch's heading.
struct TCabecalhoRomaneio {
  QString Sigla;        // "Digitado Por:"
  QString Observacoes;  // "Observações:" ("Obs.Recebimento" at the time of printing, trimmed)
  QString Data;         // "Data:" (the system date)
};

// Writes the whole page (from "<html><body>" to its end) through the report
// frame; every typed or stored text is escaped.
void EscreveRomaneiosRecebimento(TRelatorioHtml& r, const std::vector<TLinhaRomaneioRecebimento>& linhas,
                                 const TOpcoesRomaneio& opcoes, const TCabecalhoRomaneio& cabecalho);

// Prints "RomaneiosDeRecebimento" and shows it in the station's viewer
// (the session's user and system date in the headings). True when written whole.
bool ImprimeRomaneiosRecebimento(TObject* janela, const TRomaneiosRecebimento& romaneios,
                                 const TOpcoesRomaneio& opcoes, const QString& observacoes);
// When the form closes: with any list, "Imprimir Romaneios?" (36) and, on
// Yes, ImprimeRomaneiosRecebimento. Nothing is asked for empty lists.
void PerguntaImprimirRomaneios(TObject* janela, const TRomaneiosRecebimento& romaneios,
                               const TOpcoesRomaneio& opcoes, const QString& observacoes);

// ---------------------------------------------------------------------------
// Last receipts

// The texts of EditInfUltRec and EditInfRecAnt:
// quantity + " " + unit + " em " + date + ": " + cost + " / " + sale price,
// the quantity and date in the columns' plain text (dd/mm/yy), empty when
// NULL, the prices "###,##0.00".
struct TUltimosRecebimentos {
  QString Ultimo;    // QTDREC, ULTREC, PRECUSREC, PREVENREC
  QString Anterior;  // QTDRECANT, ULTRECANT, PRECUSANT, PREVENANT
};
// From the current row of a goods query that holds those columns and UNID
// (the form's IBQueryMercad, "select * from mercad ...").
TUltimosRecebimentos UltimosRecebimentos(const TDataSet* mercad);
// The same read from the database for one goods (both empty when it does
// not exist).
TUltimosRecebimentos ConsultaUltimosRecebimentos(TIBDatabase* banco, int codmer);
