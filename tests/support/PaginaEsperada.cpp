/*
 * Checks a written report page against an expected file in two stages. First the page's lines must
 * begin with every line of the shared style-sheet file, compared with their line ends. Then the
 * bytes after the sheet must equal the expected file. Both stages split text with Linhas, find the
 * first differing line with PrimeiraDiferenca and word the failure with Falha, which shows each
 * side through Mostra. When the body differs or the expected file is missing, the body is written
 * to the test output folder.
 */
#include "PaginaEsperada.h"

#include "TestDatabase.h"
#include <QFile>
#include <QFileInfo>
#include <QList>

namespace {

// Reads the whole file into `conteudo` and returns false only when it cannot be opened, so an
// empty file succeeds with an empty array.
bool Le(const QString& caminho, QByteArray* conteudo) {
  QFile f(caminho);
  if (!f.open(QIODevice::ReadOnly)) return false;
  *conteudo = f.readAll();
  return true;
}

// The lines of a text, each with its line end.
QList<QByteArray> Linhas(const QByteArray& texto) {
  QList<QByteArray> linhas;
  // Each piece keeps its '\n'. A text not ending in one yields a last piece without it, and an
  // empty text yields no lines. Example: "a\r\nb" gives "a\r\n" and "b".
  for (qsizetype i = 0; i < texto.size();) {
    const qsizetype fim = texto.indexOf('\n', i);
    const qsizetype proximo = fim < 0 ? texto.size() : fim + 1;
    linhas << texto.mid(i, proximo - i);
    i = proximo;
  }
  return linhas;
}

// A line as the message shows it: without its CRLF (pages end their lines
// so), saying so when it ends otherwise.
std::string Mostra(const QByteArray& linha) {
  // Example: "x\r\n" shows as [x], "x\n" as [x] (no CR) and a final "x" as [x] (no line end), so a
  // difference only in the line end still shows in the message.
  const char* nota = linha.endsWith("\r\n") ? "" : linha.endsWith('\n') ? " (no CR)" : " (no line end)";
  const QByteArray texto = linha.endsWith("\r\n") ? linha.chopped(2) : linha.endsWith('\n') ? linha.chopped(1) : linha;
  return "[" + QString::fromLatin1(texto).toStdString() + "]" + nota;
}

// The first line where `obtido` leaves `previsto` (1-based), or 0 when the
// first holds the whole of the second (and, unless `prefixo`, nothing more).
int PrimeiraDiferenca(const QList<QByteArray>& obtido, const QList<QByteArray>& previsto, bool prefixo) {
  const int n = qMin(obtido.size(), previsto.size());
  for (int i = 0; i < n; ++i)
    if (obtido[i] != previsto[i]) return i + 1;
  // Example: obtido has 3 lines whose first 2 equal the 2 of previsto, so the loop finds nothing
  // and n is 2. The result is 0 with `prefixo` and 3 without it, which is the first extra line.
  if (obtido.size() < previsto.size() || (!prefixo && obtido.size() > previsto.size())) return n + 1;
  return 0;
}

::testing::AssertionResult Falha(const QString& arquivo, int linha, const QList<QByteArray>& obtido,
                                 const QList<QByteArray>& previsto) {
  return ::testing::AssertionFailure()
         << "line " << linha << " of " << arquivo.toStdString() << "\n  expected: "
         << (linha <= previsto.size() ? Mostra(previsto[linha - 1]) : std::string("<end of file>")) << "\n  written:  "
         << (linha <= obtido.size() ? Mostra(obtido[linha - 1]) : std::string("<end of page>"));
}

}  // namespace

::testing::AssertionResult PaginaIgualEsperada(const QString& pagina, const QString& esperado) {
  // The sheet and the expected file are read from the source tree's root, while `pagina` is used
  // as given.
  const QString raiz = TestDatabase::SourceDir() + QLatin1Char('/');
  const QString arquivoEstilo = QStringLiteral("tests/support/esperado/EstiloRelatorio.htm");
  QByteArray gerado, estilo, previsto;
  if (!Le(pagina, &gerado)) return ::testing::AssertionFailure() << "no page at " << pagina.toStdString();
  if (!Le(raiz + arquivoEstilo, &estilo) || estilo.isEmpty())
    return ::testing::AssertionFailure() << "missing " << arquivoEstilo.toStdString();

  // The sheet's lines open the page.
  const QList<QByteArray> linhasEstilo = Linhas(estilo), linhasPagina = Linhas(gerado);
  // With `prefixo` set the page may go on past the sheet, so a nonzero result is the first page
  // line that does not match the sheet.
  if (const int n = PrimeiraDiferenca(linhasPagina, linhasEstilo, true))
    return Falha(arquivoEstilo, n, linhasPagina, linhasEstilo) << "\n  (the page's style sheet; " << pagina.toStdString() << ")";

  // Once every sheet line has matched, the page's first estilo.size() bytes are the sheet itself,
  // so the body starts right after them.
  const QByteArray corpo = gerado.mid(estilo.size());
  const bool temEsperado = Le(raiz + esperado, &previsto);
  if (temEsperado && corpo == previsto) return ::testing::AssertionSuccess();

  // Only the expected file's last path component is kept, so expected files with the same name in
  // different folders share one output file.
  const QString saida = TestDatabase::OutputDir() + QLatin1Char('/') + QFileInfo(esperado).fileName();
  QFile s(saida);
  // `deixado` holds only when the file opened and every byte was written. Otherwise the message
  // leaves out where the body is.
  const bool deixado = s.open(QIODevice::WriteOnly) && s.write(corpo) == corpo.size();
  s.close();
  const std::string onde = deixado ? "\n  (the page less its style sheet is in " + saida.toStdString() + ")" : "";
  if (!temEsperado) return ::testing::AssertionFailure() << "missing " << esperado.toStdString() << onde;
  const QList<QByteArray> obtido = Linhas(corpo), linhasPrevisto = Linhas(previsto);
  // The bodies differ here, so the comparison without `prefixo` finds a line: an extra, missing or
  // changed line, or one that differs only in its line end.
  return Falha(esperado, PrimeiraDiferenca(obtido, linhasPrevisto, false), obtido, linhasPrevisto) << onde;
}
