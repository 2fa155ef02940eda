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
  // Lines are gathered and written in blocks: a write per line of a
  // 50,000-line export cost more than building its text.
  QByteArray bloco;
};

namespace {
[[noreturn]] void falha(const QString& caminho, const QString& motivo) {
  throw Exception(QStringLiteral("Não foi possível gravar o arquivo ") + QDir::toNativeSeparators(caminho) +
                  QStringLiteral(": ") + motivo);
}

constexpr auto kMarcaNova = ".novo.";

// What stands at the set's name may be replaced only when it is the set's
// own: nothing, a link (replaced as a name, never followed) or a folder
// holding nothing but files of the set, or links at their names (`nomes`;
// not yet known when empty). A user's file or folder there is refused,
// named, and stays as it is.
void confereLugar(const QString& pasta, const QStringList& nomes) {
  const QFileInfo lugar(pasta);
  if (lugar.isSymLink() || !lugar.exists()) return;
  const QString visivel = QDir::toNativeSeparators(pasta);
  if (!lugar.isDir())
    throw Exception(QStringLiteral("Já existe o arquivo %1 no lugar da pasta desta exportação, que grava seus arquivos "
                                   "numa pasta com este nome. Mova ou renomeie esse arquivo e tente de novo.")
                        .arg(visivel));
  if (nomes.isEmpty()) return;
  const QFileInfoList conteudo =
      QDir(pasta).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  for (const QFileInfo& i : conteudo) {
    if (nomes.contains(i.fileName()) && (i.isSymLink() || i.isFile())) continue;
    throw Exception(QStringLiteral("A pasta %1 guarda %2, que não é desta exportação; a exportação substitui a pasta "
                                   "inteira. Mova esse item para outra pasta e tente de novo.")
                        .arg(visivel, QDir::toNativeSeparators(i.absoluteFilePath())));
  }
}
}  // namespace

TArquivoTexto::TArquivoTexto(const QString& caminho, int modo)
    : e_(std::make_unique<Estado>(caminho, modo)), caminho_(caminho) {
  QString erro;
  if (!e_->arquivo.Open(&erro)) falha(caminho, erro);
}

TArquivoTexto::~TArquivoTexto() = default;

namespace {
constexpr qsizetype kBloco = 64 * 1024;
}

void TArquivoTexto::Escreve(const QString& texto) {
  e_->bloco += win1252::encode(texto);
  if (e_->bloco.size() >= kBloco) Grava();
}

void TArquivoTexto::Linha(const QString& texto) {
  Escreve(texto);
  e_->bloco += "\r\n";
}

void TArquivoTexto::Grava() {
  QString erro;
  const bool ok = e_->arquivo.Write(e_->bloco, &erro);
  e_->bloco.resize(0);  // keeps the block's room for the next lines
  if (!ok) falha(caminho_, erro);
}

QString TArquivoTexto::Conclui() {
  Grava();
  QString erro;
  if (!e_->arquivo.Commit(&erro)) falha(caminho_, erro);
  return QFileInfo(caminho_).absoluteFilePath();
}

TConjuntoArquivos::TConjuntoArquivos(const QString& pasta) : pasta_(QDir::cleanPath(QFileInfo(pasta).absoluteFilePath())) {
  const QFileInfo info(pasta_);
  const QString mae = info.absolutePath(), prefixo = QLatin1Char('.') + info.fileName() + QLatin1String(kMarcaNova);
  QString erro;
  if (!os::MakeFolderFor(pasta_, &erro)) falha(pasta_, erro);
  confereLugar(pasta_, {});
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
  QStringList nomes;
  for (const auto& a : arquivos_) nomes << QFileInfo(a->Caminho()).fileName();
  confereLugar(pasta_, nomes);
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
