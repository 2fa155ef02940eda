/*
 * Reads three company parameters into switches and builds a goods description from the trimmed
 * text, adding brand name, brand code and reference in that order, each only when its switch is
 * on.
 */
#include "shared/DescricaoMercadoria.h"
#include "shared/UnitBibHelpers.h"

namespace {
// An exact, case-sensitive match: only "SIM" turns a switch on, any other text leaves it off.
bool Sim(const char* chave) { return LeParametro(QString::fromUtf8(chave)) == QLatin1String("SIM"); }
}  // namespace

TInsercoesDescricao TInsercoesDescricao::DosParametros() {
  return {Sim("INSERE MARCA NA DESCR DA MERCAD EM RELAT"), Sim("INSERE COD MARCA NA DESCR DA MERCAD EM RELAT"),
          Sim("INSERE REFER NA DESCR DA MERCAD EM RELAT")};
}

TInsercoesDescricao TInsercoesDescricao::SoReferencia() {
  // Brand name and brand code stay off.
  return {false, false, Sim("INSERE REFER NA DESCR DA MERCAD EM RELAT")};
}

QString DescricaoMercadoria(const QString& descri, const QString& nomeMarca, int codigoMarca, const QString& refer,
                            const TInsercoesDescricao& insercoes) {
  QString d = descri.trimmed();
  if (insercoes.Marca) d += QLatin1Char(' ') + nomeMarca.trimmed();
  if (insercoes.CodigoMarca) d += QStringLiteral(" (%1)").arg(codigoMarca);
  if (insercoes.Referencia) d += QLatin1Char(' ') + refer.trimmed();
  return d;
}
