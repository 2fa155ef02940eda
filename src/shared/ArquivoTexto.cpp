#include "shared/ArquivoTexto.h"
#include "os/WholeFile.h"
#include "rtl/SysUtils.h"
#include "rtl/Win1252.h"
#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <cstdlib>

struct TArquivoTexto::Estado {
  explicit Estado(const QString& caminho, int modo) : arquivo(caminho, modo) {}
  os::WholeFile arquivo;
};

namespace {
[[noreturn]] void falha(const QString& caminho, const QString& motivo) {
  throw Exception(QStringLiteral("Não foi possível gravar o arquivo ") + QDir::toNativeSeparators(caminho) +
                  QStringLiteral(": ") + motivo);
}

constexpr auto kMarcaNova = ".novo.";
}  // namespace

TArquivoTexto::TArquivoTexto(const QString& caminho, int modo)
    : e_(std::make_unique<Estado>(caminho, modo)), caminho_(caminho) {
  QString erro;
  if (!e_->arquivo.Open(&erro)) falha(caminho, erro);
}

TArquivoTexto::~TArquivoTexto() = default;

void TArquivoTexto::Escreve(const QString& texto) {
  QString erro;
  if (!e_->arquivo.Write(win1252::encode(texto), &erro)) falha(caminho_, erro);
}

void TArquivoTexto::Linha(const QString& texto) { Escreve(texto + QStringLiteral("\r\n")); }

QString TArquivoTexto::Conclui() {
  QString erro;
  if (!e_->arquivo.Commit(&erro)) falha(caminho_, erro);
  return QFileInfo(caminho_).absoluteFilePath();
}

TConjuntoArquivos::TConjuntoArquivos(const QString& pasta) : pasta_(QDir::cleanPath(QFileInfo(pasta).absoluteFilePath())) {
  const QFileInfo info(pasta_);
  const QString mae = info.absolutePath(), prefixo = QLatin1Char('.') + info.fileName() + QLatin1String(kMarcaNova);
  QString erro;
  if (!os::MakeFolderFor(pasta_, &erro)) falha(pasta_, erro);
  // What a killed run left behind.
  for (const QString& resto : QDir(mae).entryList({prefixo + QLatin1Char('*')}, QDir::AllEntries | QDir::Hidden | QDir::System))
    os::RemoveFolder(mae + QLatin1Char('/') + resto);
  QByteArray modelo = QFile::encodeName(mae + QLatin1Char('/') + prefixo + QStringLiteral("XXXXXX"));
  if (!::mkdtemp(modelo.data())) falha(pasta_, os::FileErrorReason(errno, mae));
  nova_ = QFile::decodeName(modelo);
  QFile::setPermissions(nova_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup);
}

TConjuntoArquivos::~TConjuntoArquivos() {
  arquivos_.clear();
  if (!nova_.isEmpty()) os::RemoveFolder(nova_);
}

TArquivoTexto& TConjuntoArquivos::Arquivo(const QString& nome) {
  arquivos_.push_back(std::make_unique<TArquivoTexto>(nova_ + QLatin1Char('/') + nome));
  return *arquivos_.back();
}

QString TConjuntoArquivos::Conclui() {
  for (const auto& a : arquivos_) {
    a->Conclui();
    if (AposEtapa) AposEtapa(QFileInfo(a->Caminho()).fileName());
  }
  QString erro;
  if (!os::SwitchFolder(nova_, pasta_, &erro)) falha(pasta_, erro);
  if (AposEtapa) AposEtapa(QStringLiteral("troca"));
  // The earlier set now stands at the new folder's name.
  os::RemoveFolder(nova_);
  nova_.clear();
  return pasta_;
}
