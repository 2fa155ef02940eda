/*
 * Holds the session bindings and a private copy of the parameter rows in function-local statics;
 * both loaders replace that copy whole, and LeParametro scans it in order.
 */
#include "shared/SessaoHelpers.h"
#include "ibx/DB.h"
#include "rtl/SysUtils.h"
#include "shared/UnitBibHelpers.h"

namespace {
QList<QPair<QString, QString>>& linhasParametros() {
  static QList<QPair<QString, QString>> linhas;
  return linhas;
}
}  // namespace

TSessaoHelpers& SessaoHelpers() {
  static TSessaoHelpers sessao;
  return sessao;
}

void LimpaSessaoHelpers() {
  // A default struct empties every std::function, so each entry reads as unbound.
  SessaoHelpers() = TSessaoHelpers{};
  linhasParametros().clear();
}

void CarregaParametros(const QList<QPair<QString, QString>>& linhas) { linhasParametros() = linhas; }

void CarregaParametros(TDataSet* parametros) {
  QList<QPair<QString, QString>> linhas;
  parametros->First();
  while (!parametros->Eof()) {
    linhas.append({parametros->FieldByName(QStringLiteral("CHAVE"))->AsString(),
                   parametros->FieldByName(QStringLiteral("CONTEUDO"))->AsString()});
    parametros->Next();
  }
  parametros->First();
  linhasParametros() = linhas;
}

QString LeParametro(const QString& chave) {
  for (const auto& [c, conteudo] : linhasParametros())
    if (c.compare(chave, Qt::CaseInsensitive) == 0) return Trim(conteudo);
  return {};
}
