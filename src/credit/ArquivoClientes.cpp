#include "credit/ArquivoClientes.h"
#include "shared/Exportacao.h"
#include "rtl/SysUtils.h"
#include "rtl/Win1252.h"
#include "shared/ArquivoTexto.h"
#include "shared/UnitBibHelpers.h"
#include <QDir>

QString CaminhoArquivoClientes(const QString& nome) { return PastaRelatorios() + nome + QStringLiteral(".txt"); }

bool GeraArquivoClientes(TControl* botao, const QString& nome, const std::function<void(const TLinhaArquivo&)>& escreve) {
  const QString caminho = CaminhoArquivoClientes(nome);
  QString escrito;
  const bool ok = ExecutaExportacao(botao, [&] {
    // Readable by everyone but writable by the owner only.
    TArquivoTexto arquivo(caminho, 0644);
    escreve([&](int codigo, const QString& cliente, const QString& texto) {
      if (!win1252::canEncode(texto))
        throw Exception(QStringLiteral("O cliente %1 (%2) tem caracteres que o arquivo não pode gravar. Nenhum arquivo foi "
                                       "gerado.").arg(codigo).arg(cliente.trimmed()));
      arquivo.Linha(texto);
    });
    escrito = arquivo.Conclui();
  });
  // Where it is, not a viewer the desktop may choose for a text file.
  if (ok) Mensagem(QStringLiteral("Arquivo gerado: ") + QDir::toNativeSeparators(escrito), 64);
  return ok;
}
