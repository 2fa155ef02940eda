#pragma once
// The label engine: price tags and address labels for the station's label
// printer, as Argox PPLA or Zebra ZPL jobs written to the station's port.
//
// One engine per program: the buffer of the next job's lines, the place of
// the next tag in the row of labels, the heat mode and the batch port are
// shared by every form that prints labels (a tag left waiting by one form
// goes out with the next job of any form).
//
// The engine reads the station's and the company's label settings through
// the binding the session store makes (LigaSessaoEtiquetas), and depends on
// no form. Folders above this one call the functions below; the shell and
// the catalogue reach the same operations through ServicoEtiquetas()
// (shared/ServicoEtiquetas.h), which InstalaServicoEtiquetas fills.
//
//   // a single price tag (goods register): it waits in the buffer until its
//   // row is full; send the unfinished row when the register closes
//   FormBib->NometiEtiqueta = FormBib->Nometi;
//   ImprimeEtiquetaMercadoria(descri, marca, comple, refer, tam, codbar, preven, 0, tipeti, precus);
//   ...
//   EnviaEtiquetasArgox();
//
//   // a batch (label queue, customer address labels)
//   if (FormBib->Modimpcb == 2) AbrePortaEtiquetas();
//   ... ImprimeEtiquetaMercadoria(...) / ImprimeEtiquetaEndereco(...) ...
//   EnviaEtiquetasArgox();
//   if (FormBib->Modimpcb == 2) FechaPortaEtiquetas();
//
// A port that cannot be opened, a write that fails and a spooler that
// refuses a job raise EPortaEtiquetas naming the port; what that job held
// is not printed and is dropped from the buffer, so callers count nothing
// as printed after such an error.
#include "rtl/Currency.h"
#include "shared/ServicoEtiquetas.h"
#include "rtl/SysUtils.h"
#include <QString>
#include <QStringList>
#include <functional>

// The printer could not be reached: the port could not be opened, a write
// failed or the spooler refused the job. Message names the port.
class EPortaEtiquetas : public Exception {
public:
  EPortaEtiquetas(const QString& porta, const QString& motivo);
  QString ClassName() const override { return QStringLiteral("EPortaEtiquetas"); }
  QString Porta;
};

// Fills ServicoEtiquetas() with the operations below.
void InstalaServicoEtiquetas();

// ---------------------------------------------------------------------------
// Engine state

enum class TLinguagemEtiqueta { Nenhuma, Argox, Zebra };

struct TEstadoEtiquetas {
  QStringList BufferEtiquetas;  // lines of the next job, in order
  int ColunaEtiqueta = 0;       // place of the next tag in its row, 0 first
  int ModoTemperaturaEtiqueta = 1;  // 1 plain, 2 textured labels
  int PortaEtiquetas = 0;       // batch port handle; 0 = none
  // The printer language of the lines in the buffer.
  TLinguagemEtiqueta Linguagem = TLinguagemEtiqueta::Nenhuma;
};
TEstadoEtiquetas& EstadoEtiquetas();

// Empties the buffer, column 0, heat mode 1.
void LimpaBufferEtiquetas();
// Opens the batch port: every job writes into it until FechaPortaEtiquetas.
// Raises EPortaEtiquetas when the port cannot be opened (nothing is open).
void AbrePortaEtiquetas();
// Closes the batch port (a printer share hands the batch to the spooler
// now: raises EPortaEtiquetas when it refuses). PortaEtiquetas is 0 after.
void FechaPortaEtiquetas();
// Closes the batch port after an error: a printer share's collected batch
// is dropped instead of handed to the spooler.
void DescartaPortaEtiquetas();

// ---------------------------------------------------------------------------
// Jobs

// Sends the buffer as one job and empties it; an empty buffer sends
// nothing. EnviaEtiquetasArgox sends a buffer of Zebra fields (an odd last
// Zebra tag) as a Zebra job.
void EnviaEtiquetasArgox();
void EnviaEtiquetasZebra();

// One address label, a whole job of its own; price tags waiting in the
// buffer stay there. Texts are printed as passed.
void ImprimeEtiquetaEndereco(const QString& nome, const QString& endereco, const QString& bairro,
                             const QString& pontoReferencia, const QString& cep, const QString& cidade,
                             const QString& estado, const QString& extra);

// ---------------------------------------------------------------------------
// Price tags

// What a layout prints of one tag. Valor is the price (layouts 2 and 5: the
// cash price or the instalment total); Parcela and Parcelas the instalment
// of layouts 2 and 5; Custo the cost of layout 16.
struct TDadosEtiqueta {
  QString Descricao, Marca, Complemento, Referencia, Tamanho, CodigoBarras;
  Currency Valor;
  int Filial = 0;
  Currency Parcela;
  int Parcelas = 0;
  Currency Custo;
};

// The layout a label model gives for a price; Layout 0 when no tag is
// printed (unknown model, or no instalment tier applies). For layouts 2
// and 5 the amounts of the instalment tier.
struct TEscolhaLayout {
  int Layout = 0;
  Currency Valor, Parcela;
  int Parcelas = 0;
};
TEscolhaLayout EscolheLayoutEtiqueta(int modelo, Currency preco);

// Puts one price tag into the buffer (sending the row when the tag fills
// it). False when the model gives no tag (nothing added).
bool ImprimeEtiquetaMercadoria(const QString& descricao, const QString& marca, const QString& complemento,
                               const QString& referencia, const QString& tamanho, const QString& codigoBarras,
                               Currency precoVenda, int filial, int modelo, Currency precoCusto);

// One tag of a layout (1 to 23) with the data as given.
void EtiquetaModelo(int layout, const TDadosEtiqueta& dados);

// The rows of the label-model lists (combo boxes), model 1 first.
const QStringList& ModelosEtiqueta();

// Cost code of layout 16: the cost with "00000.00", characters 1-5, "-",
// characters 7-8, each digit as its letter ("?" for anything else).
QString CodigoCustoEtiqueta(const QString& custo);
QString LetraCodigoCusto(QChar c);
