/*
 * Builds the NF-e settings from environment variables, falling back to "NOME=valor" lines of the
 * database settings file, unless a test has replaced them. Without an override, every call reads
 * the file and the environment again.
 */
#include "purchasing/ConfiguracaoNFe.h"

#include "ibx/Configuracao.h"
#include "ibx/IBSettings.h"
#include "os/Paths.h"

#include <QHash>

namespace {

std::optional<TConfiguracaoNFe>& definida() {
  static std::optional<TConfiguracaoNFe> c;
  return c;
}

// Trimmed lines starting with '#' are skipped. So is a line with no '=' or one that starts with
// '='. A repeated name keeps its last value.
QHash<QString, QString> linhasDoArquivo() {
  QHash<QString, QString> r;
  for (const QString& lida : LinhasConfiguracao(ArquivoConfiguracaoBanco())) {
    const QString linha = lida.trimmed();
    if (linha.startsWith(QLatin1Char('#'))) continue;
    const int eq = linha.indexOf(QLatin1Char('='));
    if (eq > 0) r.insert(linha.left(eq).trimmed(), linha.mid(eq + 1).trimmed());
  }
  return r;
}

}  // namespace

void DefineConfiguracaoNFe(const std::optional<TConfiguracaoNFe>& config) { definida() = config; }

TConfiguracaoNFe ConfiguracaoNFe() {
  if (definida()) return *definida();
  const QHash<QString, QString> arquivo = linhasDoArquivo();
  // A variable that is unset, empty or only blanks lets the file's line decide.
  auto valor = [&](const char* nome) {
    const QString v = qEnvironmentVariable(nome).trimmed();
    return v.isEmpty() ? arquivo.value(QLatin1String(nome)) : v;
  };
  // A zero, negative or non-numeric value gives the default: "K7_NFE_ESPERA=0" yields 60.
  auto segundos = [&](const char* nome, int padrao) {
    bool ok = false;
    const int s = valor(nome).toInt(&ok);
    return ok && s > 0 ? s : padrao;
  };
  TConfiguracaoNFe c;
  c.EnderecoWebService = valor("K7_NFE_URL");
  c.IdentificacaoInstalacao = valor("K7_SN");
  c.Responsavel = {valor("K7_RESP_CNPJ"), valor("K7_RESP_CONTATO"), valor("K7_RESP_EMAIL"), valor("K7_RESP_FONE")};
  c.EsperaAssinadorSegundos = segundos("K7_NFE_ESPERA", 60);
  c.TempoLimiteWebServiceSegundos = segundos("K7_NFE_TEMPO_WS", 30);
  c.PastaAssinador = valor("K7_UNINFE_PASTA");
  return c;
}

QString PastaAssinadorNFe() {
  const QString pasta = ConfiguracaoNFe().PastaAssinador;
  return os::LocalPath(pasta.isEmpty() ? QStringLiteral("C:\\UniMake\\UniNFe") : pasta);
}
