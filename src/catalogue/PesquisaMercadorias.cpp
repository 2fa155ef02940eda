#include "catalogue/PesquisaMercadorias.h"
#include <QStringList>
#include "shared/FiltrosRelatorio.h"

bool TFiltroMercadorias::Vazio() const {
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
  const qint64 n = texto.trimmed().toLongLong(&ok);
  return ok ? n : -1;
}

QString Like(const QString& texto) { return PadraoContem(texto.trimmed()); }

}  // namespace

TPesquisaMercadorias PesquisaMercadorias(const TFiltroMercadorias& f) {
  QStringList condicoes;
  QVariantMap p;
  const QString codite = f.CodIte.trimmed(), codbar = f.CodBar.trimmed();
  if (!codite.isEmpty()) {
    condicoes << QStringLiteral("exists (select 1 from itens it where it.codmer = mercad.codmer and it.codite = :CODITE)");
    p[QStringLiteral("CODITE")] = Numero(codite);
  } else if (!codbar.isEmpty()) {
    if (f.PesqGtin) {
      condicoes << QStringLiteral("exists (select 1 from itens it where it.codmer = mercad.codmer "
                                  "and (it.codbar = :CODBAR or it.gtin = :GTIN))");
      p[QStringLiteral("GTIN")] = codbar;
    } else {
      condicoes << QStringLiteral("exists (select 1 from itens it where it.codmer = mercad.codmer and it.codbar = :CODBAR)");
    }
    p[QStringLiteral("CODBAR")] = Numero(codbar);
  }
  if (!f.Grupo.trimmed().isEmpty()) {
    condicoes << QStringLiteral("grupo = :GRUPO");
    p[QStringLiteral("GRUPO")] = Numero(f.Grupo);
  }
  if (!f.Marca.trimmed().isEmpty()) {
    condicoes << QStringLiteral("marca = :MARCA");
    p[QStringLiteral("MARCA")] = Numero(f.Marca);
  }
  TextoDoFiltro(f.Refer, QString::fromUtf8("Referência"));
  TextoDoFiltro(f.Descri, QString::fromUtf8("Descrição"));
  if (!f.Refer.trimmed().isEmpty()) {
    condicoes << (f.ParteRef ? QStringLiteral("refer like :REFER escape '\\'") : QStringLiteral("refer = :REFER"));
    p[QStringLiteral("REFER")] = f.ParteRef ? Like(f.Refer) : f.Refer;
  }
  if (!f.Descri.trimmed().isEmpty()) {
    condicoes << (f.ParteDescr ? QStringLiteral("upper(descri) like upper(:DESCRI) escape '\\'")
                               : QStringLiteral("upper(descri) = upper(:DESCRI)"));
    p[QStringLiteral("DESCRI")] = f.ParteDescr ? Like(f.Descri) : f.Descri.trimmed();
  }
  return {condicoes.join(QStringLiteral(" and ")), p};
}
