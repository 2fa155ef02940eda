/*
 * Builds address-label data and drives label printing. ColunasEnderecoCorreio produces SELECT
 * columns that pick the home or work mailing address. ImprimeEtiquetasEndereco lets the caller
 * hand over labels one at a time and counts them. In batch mode it holds the port open across the
 * whole batch.
 */
#include "credit/EtiquetasEndereco.h"
#include "labels/MotorEtiquetas.h"

QString ColunasEnderecoCorreio(const QString& a) {
  QString r;
  const char* colunas[][2] = {{"ender", "endtrab"}, {"bairro", "baitrab"}, {"cidade", "cidtrab"},
                              {"estado", "esttrab"}, {"cep", "ceptrab"}};
  // A LOC_CORREIO that is neither 0 nor 1 matches no WHEN, so the CASE yields NULL for that
  // column.
  for (const auto& c : colunas)
    r += QStringLiteral("case coalesce(%1.loc_correio,0) when 0 then %1.%2 when 1 then %1.%3 end %2,\n")
             .arg(a, QLatin1String(c[0]), QLatin1String(c[1]));
  return r + QStringLiteral("iif(coalesce(%1.loc_correio,0) = 1, '', %1.pontoref) pontoref").arg(a);
}

int ImprimeEtiquetasEndereco(int modimpcb, const std::function<void(const TImprimeEtiqueta&)>& percorre) {
  const bool lote = modimpcb == 2;
  // Batch mode (model 2) opens the port once. Any exception discards the port before it is
  // rethrown, and only a complete pass closes it.
  if (lote) AbrePortaEtiquetas();
  int n = 0;
  try {
    percorre([&n](const TEtiquetaEndereco& e) {
      ImprimeEtiquetaEndereco(e.Nome, e.Endereco, e.Bairro, e.PontoReferencia, e.Cep, e.Cidade, e.Estado, e.Extra);
      ++n;
    });
  } catch (...) {
    if (lote) DescartaPortaEtiquetas();
    throw;
  }
  if (lote) FechaPortaEtiquetas();
  return n;
}
