/*
 * Keeps the label settings source and the single service instance in function-local statics, both
 * made on first use.
 */
#include "shared/ServicoEtiquetas.h"

namespace {
std::function<TConfiguracaoEtiquetas()>& fonte() {
  static std::function<TConfiguracaoEtiquetas()> f;
  return f;
}
}  // namespace

void LigaSessaoEtiquetas(std::function<TConfiguracaoEtiquetas()> f) { fonte() = std::move(f); }

// With no source bound, the defaults are returned.
TConfiguracaoEtiquetas ConfiguracaoSessaoEtiquetas() { return fonte() ? fonte()() : TConfiguracaoEtiquetas{}; }

TServicoEtiquetas& ServicoEtiquetas() {
  static TServicoEtiquetas s;
  return s;
}
