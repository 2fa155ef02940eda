#pragma once
// Accounts payable (CONPAG) without a window: the search condition built from
// the typed filters (values always as parameters), the totals of a search,
// the batch settle and delete of the documents a station marked, and the
// report's rows.
//
// A document is open while DATPAG is NULL; TIPO 1 marks the instalments of an
// incoming invoice, 2 and 3 documents typed in the payables register.
#include "rtl/Currency.h"
#include "shared/Consulta.h"
#include "shared/RelatorioHtml.h"
#include <QDate>
#include <QList>
#include <QSet>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>

class TIBDatabase;
class TIBTransaction;

enum class TSituacaoPagar { APagar, Pagas, Todas };
enum class TOrdemPagar { Vencimento, Pagamento, Fornecedor };

struct TFiltroContasPagar {
  std::optional<int> Fornecedor;
  QString NrDoc, NrNf;           // whole value, trimmed
  bool SemGrupo = false;         // "Em Branco": documents without expense group
  std::optional<int> Grupo;      // ignored with SemGrupo
  QDate EmissaoIni, EmissaoFim, VenctoIni, VenctoFim, PagtoIni, PagtoFim;  // invalid: not set
  std::optional<Currency> ValorIni, ValorFim;
  TSituacaoPagar Situacao = TSituacaoPagar::APagar;
  int Cheques = 0;               // 0 all, 1 only cheques, 2 all but cheques
  int Dda = 0;                   // 0 all, 1 only DDA, 2 all but DDA
  int Classe = 0;                // 0 all, 1 to 4
  QList<int> Filiais;            // empty: every branch
  std::optional<int> Banco, Empresa;
  TOrdemPagar Ordem = TOrdemPagar::Vencimento;
};

// The condition on "conpag cp" with its parameters ("cp.nrseq > 0 and ...").
TSql CondicaoContasPagar(const TFiltroContasPagar& f);
QString OrdemContasPagar(TOrdemPagar ordem);
// A typed branch list ("1,3", "1, 3"): the codes; raises EFiltroInvalido for
// anything that is not a list of whole numbers.
QList<int> FiliaisDoTexto(const QString& texto);

// The select of the register: each document with its supplier's trade name
// and its expense group's description.
extern const char* const kSelecaoContasPagar;

struct TTotaisContasPagar {
  Currency Total, Aberto, Atraso, Pagos;
  int QtdeMarcados = 0;
  Currency Marcados;
};
// The sums over the documents the filter finds; overdue: open and due before
// `hoje`; marked: those among `marcados` (documents without value not counted).
TTotaisContasPagar TotaisContasPagar(TIBDatabase* banco, const TFiltroContasPagar& f, const QDate& hoje,
                                     const QSet<int>& marcados);
// The keys of the documents the filter finds.
QList<int> DocumentosDoFiltro(TIBDatabase* banco, const TFiltroContasPagar& f);

// Settles the marked documents still open, in one transaction: payment date
// `data`, paid value the document's whole value (whatever was typed before,
// as the confirmation says), change stamped with `sigla` and `data`. Paid or vanished documents are
// passed over. A marked open document without supplier or document number
// refuses the whole batch. Returns how many were settled.
int BaixaSelecionados(TIBDatabase* banco, const QList<int>& marcados, const QDate& data, const QString& sigla);
// Deletes the marked documents in one transaction. When paid documents are
// among them, `confirmaPagos(quantos)` decides whether they go too; without a
// yes only the open ones are deleted. Returns how many were deleted.
int ExcluiSelecionados(TIBDatabase* banco, const QList<int>& marcados, const std::function<bool(int)>& confirmaPagos);

// The report.
struct TLinhaContasPagar {
  TTipoLinha Tipo = TTipoLinha::Dados;  // Dados, Subtotal (a group's values), Total
  int Filial = 0;
  QString Fornecedor, NrDoc;
  QDate Emissao, Vencimento, Pagamento;
  Currency Valor, ValorPago;            // Subtotal and Total: Valor is the sum of the values
  QString DetPag, Banco, BancoBoleto, GrupoDespesa, Obs;
  Currency Aberto, Atraso, Pagos, Juros;  // Total only
};
// The group key of a document in the report: the due date moved off the
// weekend to the Monday, the payment date, or the supplier.
QString ChaveGrupoPagar(TOrdemPagar ordem, const QDate& vencimento, const QDate& pagamento, int fornecedor);
// The documents of the filter in its order, a Subtotal after each group whose
// values do not add up to 0, and the Total. Overdue counts from `hoje`.
void ConsultaContasPagar(TIBDatabase* banco, const TFiltroContasPagar& f, const QDate& hoje,
                         const TSaida<TLinhaContasPagar>& saida);

