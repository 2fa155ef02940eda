#pragma once
// Which sales and instalments the store-credit reports count.
#include <QString>

// The sale of alias `v` took store credit. The sale's payment form (FORPAG)
// names one form only, and a card or post-dated cheque in the same sale takes
// its place, so a sale partly on store credit is told by the store credit it
// took (PAGCREDIA). Instalments of post-dated cheques, settled by their
// cheques at the sale, belong to sales without store credit and stay out.
inline QString VendaComCrediario(const QString& v = QStringLiteral("v")) {
  return QStringLiteral("(%1.forpag = 'Credia' or %1.pagcredia > 0)").arg(v);
}
