#include "shared/ArquivoTexto.h"
#include "rtl/SysUtils.h"
#include "rtl/Win1252.h"
#include <QFileInfo>
#include <QSaveFile>

struct TArquivoTexto::Estado {
  QSaveFile arquivo;
  bool concluido = false;
};

namespace {
[[noreturn]] void falha(const QString& caminho, const QString& motivo) {
  throw Exception(QStringLiteral("Não foi possível gravar o arquivo ") + caminho + QStringLiteral(": ") + motivo);
}
}  // namespace

TArquivoTexto::TArquivoTexto(const QString& caminho) : e_(std::make_unique<Estado>()), caminho_(caminho) {
  e_->arquivo.setFileName(caminho);
  if (!e_->arquivo.open(QIODevice::WriteOnly)) falha(caminho, e_->arquivo.errorString());
}

TArquivoTexto::~TArquivoTexto() {
  if (!e_->concluido) e_->arquivo.cancelWriting();
}

void TArquivoTexto::Escreve(const QString& texto) {
  const QByteArray bytes = win1252::encode(texto);
  if (e_->arquivo.write(bytes) != bytes.size()) falha(caminho_, e_->arquivo.errorString());
}

void TArquivoTexto::Linha(const QString& texto) { Escreve(texto + QStringLiteral("\r\n")); }

QString TArquivoTexto::Conclui() {
  if (!e_->arquivo.commit()) falha(caminho_, e_->arquivo.errorString());
  e_->concluido = true;
  return QFileInfo(caminho_).absoluteFilePath();
}
