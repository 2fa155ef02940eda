#pragma once
// Control breaks for a report's query function. The rows come sorted by
// their keys, outermost first (seller, month, day); when the key of a level
// changes, the subtotals of that level and of every level inside it are
// closed, innermost first, before the new row is added. Fim() closes them all.
//
//   struct Soma { Currency valor; };
//   TQuebras<Soma> quebras(2, [&](int nivel, const QStringList& chaves, const Soma& s) {
//     saida(LinhaSubtotal(nivel, chaves, s));   // nivel 1: the seller's day, 0: the seller
//   });
//   ... for each row: quebras.Linha({vendedor, dia}, [&](Soma& s) { s.valor += valor; }); saida(linha);
//   quebras.Fim();
//
// The accumulator of a level is the sum of the rows since its key last
// changed; a total of the whole report is the caller's own.
#include <QStringList>
#include <functional>
#include <vector>

template <class Acumulador>
class TQuebras {
public:
  using Fecha = std::function<void(int nivel, const QStringList& chaves, const Acumulador& soma)>;
  TQuebras(int niveis, Fecha fecha) : niveis_(niveis), fecha_(std::move(fecha)), somas_(niveis) {}

  // Closes the levels whose key changed (innermost first), then adds the row
  // to every level through `soma`.
  void Linha(const QStringList& chaves, const std::function<void(Acumulador&)>& soma) {
    if (temLinha_) {
      int mudou = niveis_;
      for (int i = 0; i < niveis_; ++i)
        if (chaves.value(i) != chaves_.value(i)) {
          mudou = i;
          break;
        }
      fechaAte(mudou);
    }
    chaves_ = chaves;
    temLinha_ = true;
    for (Acumulador& a : somas_) soma(a);
  }

  // Closes every open level (nothing when no row came).
  void Fim() {
    if (temLinha_) fechaAte(0);
    temLinha_ = false;
  }

private:
  void fechaAte(int nivel) {
    for (int i = niveis_ - 1; i >= nivel; --i) {
      fecha_(i, chaves_.mid(0, i + 1), somas_[static_cast<size_t>(i)]);
      somas_[static_cast<size_t>(i)] = Acumulador{};
    }
  }

  int niveis_;
  Fecha fecha_;
  std::vector<Acumulador> somas_;
  QStringList chaves_;
  bool temLinha_ = false;
};
