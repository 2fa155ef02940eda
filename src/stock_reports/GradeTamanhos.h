#pragma once
// One line of a size grid: a quantity for each of the thirteen sizes of a
// size table (TAM01..TAM13, in grid order) and one for the sizes outside
// them ("Tam?"). A size goes to the first column whose name equals it
// (trailing blanks ignored), so goods without a size table (thirteen empty
// names) put an item without a size in the first column and every other
// one in "Tam?".
#include "rtl/Currency.h"
#include <QStringList>
#include <array>

class TGradeTamanhos {
public:
  static constexpr int Colunas = 13;
  static constexpr int Fora = Colunas;  // the "Tam?" column

  TGradeTamanhos() = default;
  // The size table's thirteen names as read (fewer are taken as empty).
  explicit TGradeTamanhos(const QStringList& nomes);

  int Coluna(const QString& tam) const;
  void Soma(const QString& tam, Currency qtde) { valores_[Coluna(tam)] += qtde; }
  // 0..12 the sizes, Fora the sizes outside them.
  Currency Valor(int coluna) const { return valores_[coluna]; }
  Currency Total() const;
  void Zera() { valores_.fill(Currency()); }
  const QStringList& Nomes() const { return nomes_; }

private:
  QStringList nomes_ = QStringList(Colunas, QString());
  std::array<Currency, Colunas + 1> valores_{};
};
