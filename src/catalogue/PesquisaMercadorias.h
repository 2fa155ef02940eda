#pragma once
// The goods register's search as a function of its filters: the condition on
// MERCAD (for TFormCadastro::Seleciona) and its parameters. Typed texts and
// codes go in only as parameters; the connective of each filter restricts
// all the others, the barcode-or-GTIN alternative included.
#include <QString>
#include "shared/Consulta.h"

struct TFiltroMercadorias {
  QString Grupo, Marca;       // codes of the search pairs ("" none)
  QString Refer;
  bool ParteRef = false;      // "pesq. parte" of the reference
  QString Descri;
  bool ParteDescr = true;     // "pesq. parte" of the description
  QString CodBar;
  bool PesqGtin = true;       // the barcode also finds the GTIN
  QString CodIte;             // internal code of an item

  // Every filter empty: the whole register is listed.
  bool Vazio() const;
  // Barcode and internal code together are refused.
  bool CodigosEmConflito() const;
};

// The register's condition for the filters (none: every goods).
TSql PesquisaMercadorias(const TFiltroMercadorias& f);

// The list's order.
inline QString OrdemMercadorias() { return QStringLiteral("upper(descri)"); }
