/*
 * Turns texts typed into report filters into codes, numbers, dates, plain texts and LIKE patterns,
 * raising EFiltroInvalido named by the field's label when a text does not convert. It also turns a
 * user's branch binding and company group into a list of branch numbers, which CondicaoFiliais
 * writes as an "in (...)" condition. CodigoObrigatorio builds on CodigoDoFiltro, the two pattern
 * functions on EscapaLike, and FiliaisDoUsuario on FiliaisDoGrupo. None of the functions keeps
 * state.
 */
#include "shared/FiltrosRelatorio.h"
#include <QStringList>

namespace {
// The message is built from the trimmed text. Being noreturn lets each caller go on as if the
// value had converted.
[[noreturn]] void recusa(const QString& rotulo, const QString& texto) {
  throw EFiltroInvalido(rotulo + QStringLiteral(" inválido(a): ") + texto);
}
}  // namespace

std::optional<int> CodigoDoFiltro(const QString& texto, const QString& rotulo) {
  const QString t = texto.trimmed();
  if (t.isEmpty()) return std::nullopt;
  bool ok = false;
  const int v = t.toInt(&ok);
  // "1,5", "12a" and a number too large for an int all fail here.
  if (!ok) recusa(rotulo, t);
  return v;
}

int CodigoObrigatorio(const QString& texto, const QString& rotulo) {
  const std::optional<int> v = CodigoDoFiltro(texto, rotulo);
  if (!v) throw EFiltroInvalido(rotulo + QStringLiteral(" não informado(a)!"));
  return *v;
}

std::optional<double> NumeroDoFiltro(const QString& texto, const QString& rotulo) {
  QString t = texto.trimmed();
  if (t.isEmpty()) return std::nullopt;
  // Dots count as thousands separators only when a comma is present: "1.234,5" becomes "1234.5".
  // Without a comma, "1.234" is read as 1.234, not 1234.
  if (t.contains(QLatin1Char(','))) {
    t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
  }
  bool ok = false;
  const double v = t.toDouble(&ok);
  // The message shows the text as typed (trimmed), not the rewritten one.
  if (!ok) recusa(rotulo, texto.trimmed());
  return v;
}

QDate DataDoFiltro(const QString& texto) {
  const QString t = texto.trimmed();
  // "/  /" is what an untouched date mask holds.
  if (t.isEmpty() || t == QLatin1String("/  /")) return QDate();
  return StrToDate(texto);
}

QString TextoDoFiltro(const QString& texto, const QString& rotulo) {
  // The check runs before trimming, so a leading or trailing line break is refused rather than cut
  // away.
  for (const QChar c : texto)
    if (c.unicode() < 0x20 || c.unicode() == 0x7F)
      throw EFiltroInvalido(rotulo + QStringLiteral(": o texto contém caracteres de controle."));
  return texto.trimmed();
}

QString EscapaLike(const QString& texto) {
  QString r;
  r.reserve(texto.size() + 4);
  for (const QChar c : texto) {
    // "50%" becomes "50\%" and "a_b" becomes "a\_b"; a backslash is doubled.
    if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_')) r += QLatin1Char('\\');
    r += c;
  }
  return r;
}

QString PadraoContem(const QString& texto) { return QLatin1Char('%') + EscapaLike(texto) + QLatin1Char('%'); }
QString PadraoComeca(const QString& texto) { return EscapaLike(texto) + QLatin1Char('%'); }

QList<int> FiliaisDoGrupo(int empresa, const QString& filiaisEmpresa) {
  QList<int> r;
  // With company 0 the branch list is ignored altogether.
  if (empresa == 0) return r;
  for (const QString& parte : filiaisEmpresa.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    bool ok = false;
    const int f = parte.trimmed().toInt(&ok);
    // Parts that are not numbers are skipped without an error: "1, x, 3" gives {1, 3}.
    if (ok) r << f;
  }
  // A group with no readable branch still restricts the query, instead of yielding the empty list
  // that means every branch.
  if (r.isEmpty()) r << -1;
  return r;
}

QList<int> FiliaisDoUsuario(const QString& filialUsuario, int empresa, const QString& filiaisEmpresa) {
  const QList<int> grupo = FiliaisDoGrupo(empresa, filiaisEmpresa);
  if (filialUsuario.trimmed().isEmpty()) return grupo;
  bool ok = false;
  const int filial = filialUsuario.trimmed().toInt(&ok);
  // With group {1,2}, binding "2" gives {2} and binding "3" gives {-1}. With no group (an empty
  // list), any numeric binding is taken.
  if (!ok || (!grupo.isEmpty() && !grupo.contains(filial))) return {-1};
  return {filial};
}

QString CondicaoFiliais(const QString& coluna, const QList<int>& filiais, const QString& ligacao) {
  if (filiais.isEmpty()) return {};
  QStringList partes;
  for (int f : filiais) partes << QString::number(f);
  // ("F.FILIAL", {1,2}) gives "and F.FILIAL in (1,2)", with no leading space.
  return ligacao + QLatin1Char(' ') + coluna + QStringLiteral(" in (") + partes.join(QLatin1Char(',')) + QLatin1Char(')');
}

QString RestricaoGrupoSql(const QString& coluna, const QList<int>& filiais) {
  if (filiais.isEmpty()) return {};
  return QLatin1Char(' ') + CondicaoFiliais(coluna, filiais);
}
