/*
 * Turns the goods register's filters into a condition over MERCAD with bound parameters, and tells
 * whether the filters are empty or the two codes clash. Item code, barcode, group and brand are
 * bound as numbers through Numero, so a non-numeric entry matches nothing. Partial texts go
 * through PadraoContem and are searched with like and a backslash escape. The item code takes
 * precedence over the barcode, and the barcode can also match the GTIN.
 */
#include "catalogue/PesquisaMercadorias.h"
#include <QStringList>
#include "shared/FiltrosRelatorio.h"

bool TFiltroMercadorias::Vazio() const {
  // Only the texts count; the partial-search and GTIN flags alone never make a filter. Texts of
  // blanks count as empty.
  for (const QString* t : {&Grupo, &Marca, &Refer, &CodBar, &CodIte, &Descri})
    if (!t->trimmed().isEmpty()) return false;
  return true;
}

bool TFiltroMercadorias::CodigosEmConflito() const {
  return !CodBar.trimmed().isEmpty() && !CodIte.trimmed().isEmpty();
}

namespace {

// A typed code that is not a whole number can match no row: -1 never exists.
qint64 Numero(const QString& texto) {
  bool ok = false;
  // " 42 " gives 42, while "12a" or "" gives -1.
  const qint64 n = texto.trimmed().toLongLong(&ok);
  return ok ? n : -1;
}

QString Like(const QString& texto) { return PadraoContem(texto.trimmed()); }

}  // namespace

TSql PesquisaMercadorias(const TFiltroMercadorias& f) {
  TSql condicoes;
  // Each condition after the first starts with "and".
  auto condicao = [&condicoes](const QString& texto) {
    // For example, group and brand together give "grupo = :GRUPO and marca = :MARCA".
    condicoes << (condicoes.Vazio() ? texto : QStringLiteral("and ") + texto);
  };
  const QString codite = f.CodIte.trimmed(), codbar = f.CodBar.trimmed();
  // When an internal code is typed, the barcode adds no condition here at all.
  if (!codite.isEmpty()) {
    condicao(QStringLiteral("exists (select 1 from itens it where it.codmer = mercad.codmer and it.codite = :CODITE)"));
    condicoes.Param("CODITE", Numero(codite));
  } else if (!codbar.isEmpty()) {
    if (f.PesqGtin) {
      condicao(QStringLiteral("exists (select 1 from itens it where it.codmer = mercad.codmer "
                              "and (it.codbar = :CODBAR or it.gtin = :GTIN))"));
      // The GTIN is bound as the trimmed text, while the barcode is bound as a number below. A
      // non-numeric entry can therefore still find a GTIN.
      condicoes.Param("GTIN", codbar);
    } else {
      condicao(QStringLiteral("exists (select 1 from itens it where it.codmer = mercad.codmer and it.codbar = :CODBAR)"));
    }
    condicoes.Param("CODBAR", Numero(codbar));
  }
  if (!f.Grupo.trimmed().isEmpty()) {
    condicao(QStringLiteral("grupo = :GRUPO"));
    condicoes.Param("GRUPO", Numero(f.Grupo));
  }
  if (!f.Marca.trimmed().isEmpty()) {
    condicao(QStringLiteral("marca = :MARCA"));
    condicoes.Param("MARCA", Numero(f.Marca));
  }
  TextoDoFiltro(f.Refer, QString::fromUtf8("Referência"));
  TextoDoFiltro(f.Descri, QString::fromUtf8("Descrição"));
  if (!f.Refer.trimmed().isEmpty()) {
    condicao(f.ParteRef ? QStringLiteral("refer like :REFER escape '\\'") : QStringLiteral("refer = :REFER"));
    condicoes.Param("REFER", f.ParteRef ? Like(f.Refer) : f.Refer);
  }
  if (!f.Descri.trimmed().isEmpty()) {
    // The description is compared in upper case on both sides, so its case never matters. The
    // reference has no such fold and is compared as stored.
    condicao(f.ParteDescr ? QStringLiteral("upper(descri) like upper(:DESCRI) escape '\\'")
                          : QStringLiteral("upper(descri) = upper(:DESCRI)"));
    condicoes.Param("DESCRI", f.ParteDescr ? Like(f.Descri) : f.Descri.trimmed());
  }
  return condicoes;
}
