/*
 * Sets up the toolkit for Brazilian Portuguese: the default locale, Qt's own translation file, and
 * a small translator for the few words that file leaves in English. A proxy model also redoes a
 * file dialog's size and date columns in the program's locale. IniciaToolkitEmPortugues runs the
 * start-up part once; ListaNaLocalidadeDoPrograma is applied to each dialog.
 */
#include "vcl/Idioma.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHash>
#include <QIdentityProxyModel>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

// The words the toolkit's translation leaves in English, by context.
class TComplementoTraducao : public QTranslator {
public:
  using QTranslator::QTranslator;
  QString translate(const char* contexto, const char* texto, const char*, int) const override {
    static const QHash<QByteArray, QString> palavras = {
        {"QAbstractFileIconProvider|Folder", QStringLiteral("Pasta")},
        {"QAbstractFileIconProvider|Drive", QStringLiteral("Unidade")},
        {"QAbstractFileIconProvider|Shortcut", QStringLiteral("Atalho")},
    };
    // Key is context and text joined by '|'. An unknown pair gives an empty string, which Qt
    // treats as no translation from this translator.
    return palavras.value(QByteArray(contexto) + '|' + texto);
  }
  // Answers non-empty even though it loads no file, since it holds its words in code.
  bool isEmpty() const override { return false; }
};

// The file list's size and date columns laid out again in the program's
// locale (the toolkit's model uses the machine's).
class TListaNaLocalidade : public QIdentityProxyModel {
public:
  using QIdentityProxyModel::QIdentityProxyModel;
  QVariant data(const QModelIndex& indice, int papel) const override {
    constexpr int kTamanho = 1, kData = 3;
    auto* arquivos = qobject_cast<QFileSystemModel*>(sourceModel());
    if (papel != Qt::DisplayRole || !arquivos || (indice.column() != kTamanho && indice.column() != kData))
      return QIdentityProxyModel::data(indice, papel);
    const QFileInfo info = arquivos->fileInfo(mapToSource(indice));
    // Short date form of QLocale(), the default set at start-up rather than the machine's locale.
    if (indice.column() == kData) return QLocale().toString(info.lastModified(), QLocale::ShortFormat);
    // Only files get a size; folders keep the source model's text in the size column.
    return info.isFile() ? QLocale().formattedDataSize(info.size()) : QIdentityProxyModel::data(indice, papel);
  }
};

}  // namespace

void IniciaToolkitEmPortugues() {
  QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
  CarregaTraducaoDoToolkit();
  // Installed after the full translation; Qt searches translators in reverse order of
  // installation, so these words are looked up first.
  QCoreApplication::installTranslator(new TComplementoTraducao(qApp));
}

bool CarregaTraducaoDoToolkit(const QString& pasta) {
  const QString onde = pasta.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : pasta;
  auto* traducao = new QTranslator(qApp);
  // The translator is kept only if it both loads and installs; otherwise it is deleted, not left
  // with qApp.
  if (traducao->load(QStringLiteral("qtbase_pt_BR"), onde) && QCoreApplication::installTranslator(traducao)) return true;
  delete traducao;
  qWarning().noquote() << "Tradução do Qt (qtbase_pt_BR.qm) não encontrada em" << onde
                       << "- as janelas do próprio Qt ficam em inglês.";
  return false;
}

// The proxy is parented to the dialog and goes away with it.
void ListaNaLocalidadeDoPrograma(QFileDialog* dialogo) { dialogo->setProxyModel(new TListaNaLocalidade(dialogo)); }
