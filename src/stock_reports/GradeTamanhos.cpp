/*
 * Maps a size to the first column with that trimmed name, or to Fora, and sums the fourteen cells
 * of one grid line.
 */
#include "stock_reports/GradeTamanhos.h"

TGradeTamanhos::TGradeTamanhos(const QStringList& nomes) {
  for (int i = 0; i < Colunas; ++i) nomes_[i] = i < nomes.size() ? nomes[i].trimmed() : QString();
}

int TGradeTamanhos::Coluna(const QString& tam) const {
  const int i = nomes_.indexOf(tam.trimmed());
  return i < 0 ? Fora : i;
}

Currency TGradeTamanhos::Total() const {
  Currency t;
  for (const Currency& v : valores_) t += v;
  return t;
}
