#pragma once
// What the receiving form reads, computes and writes about the goods
// themselves, kept apart from the window so that it runs (and is tested)
// without it: the goods row inserted or updated from the goods-data panel,
// the cost history, the brand's next reference, the goods found by brand and
// reference, by barcode or GTIN, by description or sale price, the NCM
// table, the fiscal rules, and the margin. Every value goes as a parameter
// (TSql), money as its exact cents.
#include "rtl/Currency.h"
#include "shared/Consulta.h"
#include <QString>
#include <QStringList>
#include <optional>

class TIBDatabase;
class TIBSQL;

// The goods data as the panel holds it once checked. Codes are numbers.
struct TDadosMercadoria {
  QString Descri;
  int Grupo = 0;
  int Colecao = 0;
  int TabTam = 0;
  QString Unid, CodTri;
  QString Cest;    // 9 characters with its dots, "00.000.00" for none
  QString CodNcm;  // 8 digits, "00000000" for none
  QString UsaEti;  // "S" or "N"
  Currency PreCus, PreVen;
  // Written on insert only.
  int Marca = 0;
  QString Refer;
};

// A price as its edit holds it, read exactly (AsCurrency()), to the cent
// (halves away from zero), as the goods row keeps it.
Currency PrecoEmCentavos(Currency preco);

// Inserts the goods (codmer 0) or updates goods `codmer`, in the statement's
// transaction, started here and committed, rolled back on any error (raised
// again). The insert records the user and date of registration, the update
// those of the change; brand and reference are never changed by an update.
// Returns the goods' code.
int GravaMercadoria(TIBSQL* sql, const TDadosMercadoria& dados, int codmer, const QString& usuario,
                    const QString& data);
// Records the cost in the goods' cost-price history (ATUALIZA_PRECUS), in its
// own transaction.
void GravaHistoricoCusto(TIBSQL* sql, int codmer, Currency custo, const QString& usuario, const QString& data);
// The brand's next reference number (NOVA_REFER) as five digits, "00042", in
// the statement's own transaction, committed.
QString NovaReferencia(TIBSQL* sql, int marca);

// The goods row ("select * from mercad") of a brand and reference; the text
// is the same for every brand and reference.
TSql SqlMercadoria(int marca, const QString& refer);
// The goods lookup's rows (brand, brand name, description, reference) of a
// brand whose description contains `descricao` (case ignored), or whose
// sale price is `preco`, by description.
TSql SqlPesquisaDescricao(int marca, const QString& descricao);
TSql SqlPesquisaPreco(Currency preco);

// The goods holding `codigo` as barcode (a number) or GTIN (a text).
struct TMarcaReferencia {
  QString Marca;  // the brand's code as text
  QString Refer;
};
std::optional<TMarcaReferencia> MercadoriaDoCodigoBarras(TIBDatabase* banco, const QString& codigo);
// The brands of the goods holding `gtin` as barcode or GTIN, each once.
QStringList MarcasDoGtin(TIBDatabase* banco, const QString& gtin);
// The branch whose CNPJ is `cnpj` (as FILIAIS keeps it, "12.345.678/0001-90");
// none when no branch has it.
std::optional<int> FilialDoCnpj(TIBDatabase* banco, const QString& cnpj);
// True when the NCM table holds `ncm`.
bool NcmCadastrado(TIBDatabase* banco, const QString& ncm);

// Every blank among the first `tamanho` characters becomes "0"; the result is
// cut to `tamanho` ("12.3 .  45" -> "12.300.45").
QString CompletaComZeros(const QString& texto, int tamanho);

// The fiscal rule a goods breaks, on trimmed texts: the message, or empty
// when none. The NCM's presence in the NCM table is checked apart.
QString RegraFiscal(const QString& codtri, const QString& cest, const QString& ncm);

// The margin in percent of a sale price over a cost, rounded half away from
// zero to hundredths; none when either price is 0.
std::optional<double> MargemDosPrecos(double custo, double venda);
// The sale price for a cost and a margin in percent, to hundredths.
double PrecoDaMargem(double custo, double margem);

// The description of new goods: `descricao` followed by a blank and `texto`,
// in 40 characters, blanks on the right removed.
QString AcrescentaDescricao(const QString& descricao, const QString& texto);
