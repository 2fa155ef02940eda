#pragma once
// The NF-e fixture: the incoming invoice files written for these tests
// (tests/purchasing/nfe/) and variants of them made on the fly, the company's
// branch that received them and the signing program's stand-in.
//
// nfe400_proc.xml: the authorised invoice 4512 of 12/03/2024 from the
// supplier 11.222.333/0001-81 to the branch 44.555.666/0001-99 (no trade
// name), three goods lines: CAM-001 with CEST, CAL-002 with discount and IPI,
// BON-003 "SEM GTIN". nfe400_bare.xml: the same signed invoice without the
// protocol wrapper, one line. nfe310.xml: layout 3.10. comentario.xml: a
// comment and an instruction before infNFe. dtd_entidade.xml: a DTD with an
// external entity. truncado.xml: cut in the middle. icms_outros.xml: lines 2
// and 3 taxed under ICMS20 and ICMSSN102.
#include "TestDatabase.h"
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <utility>
#include <vector>

namespace nfe {

inline const QString CnpjFornecedor = QStringLiteral("11222333000181");
inline const QString CnpjFilial = QStringLiteral("44555666000199");
inline const QString CnpjFilialFormatado = QStringLiteral("44.555.666/0001-99");
inline const QString Chave = QStringLiteral("41240311222333000181550010000045121000045126");

inline QString Arquivo(const QString& nome) {
  return TestDatabase::SourceDir() + QStringLiteral("/tests/purchasing/nfe/") + nome;
}

// A copy of a fixture file with texts replaced, in `pasta`.
inline QString Variante(const QTemporaryDir& pasta, const QString& base, const QString& nome,
                        const std::vector<std::pair<QString, QString>>& trocas) {
  QFile f(Arquivo(base));
  f.open(QIODevice::ReadOnly);
  QString texto = QString::fromUtf8(f.readAll());
  for (const auto& [de, para] : trocas) {
    const QString antes = texto;
    texto.replace(de, para);
    if (texto == antes) qFatal("variant of %s: text not found", qPrintable(base));
  }
  const QString caminho = pasta.filePath(nome);
  QFile s(caminho);
  s.open(QIODevice::WriteOnly | QIODevice::Truncate);
  s.write(texto.toUtf8());
  return caminho;
}

// The branch that received the invoices, issuing through `integracao` ("1"
// the web service, "2" the signing program).
inline QString SqlFilial(int codigo, const QString& integracao) {
  return QStringLiteral("update or insert into filiais (codigo, nomfan, cnpj, serie_nf, nr_ult_nf, integracao_nfe) "
                        "values (%1, 'LOJA MODELO', '%2', 1, 77, '%3') matching (codigo)")
      .arg(codigo)
      .arg(CnpjFilialFormatado, integracao);
}

}  // namespace nfe
