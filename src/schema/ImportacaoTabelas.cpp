/*
 * Downloads reference tables from the maker's server into a local file, reads them back as text
 * lines, checks every line and then loads the rows in the import's own work transaction. Each
 * import first downloads its file. If the download fails, the import goes on with whatever copy is
 * already on disk. The Confere functions check the file against the table's current row count
 * before any row is changed. TImportacaoNcm packs the NCM rows into one string and hands it to the
 * importa_ncm procedure. TImportacaoIbge deletes the municipality rows, inserts each row again and
 * then fills each municipality's state from the ufs table.
 */
#include "schema/ImportacaoTabelas.h"
#include "net/ServidorDownload.h"
#include "shared/UnitBibHelpers.h"
#include "os/Paths.h"
#include "os/ReadFile.h"
#include "os/WholeFile.h"
#include "rtl/Win1252.h"
#include "shared/Consulta.h"
#include "shared/Transacao.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>
#include <algorithm>

// Every table is saved and read through this one path, so an import reads exactly the file the
// last successful download left.
QString CaminhoArquivoBaixado(const QString& nome) {
  return os::LocalPath(QStringLiteral("c:\\zorvek\\") + nome);
}

void BaixaParaArquivo(TIdHTTP* http, const QString& nome) {
  // The whole body is held in memory before anything is written, so nothing reaches the file until
  // Get has returned.
  const QByteArray conteudo = http->Get(EnderecoDownload(nome));
  const QString caminho = CaminhoArquivoBaixado(nome);
  // The program's own folder is made when missing rather than failing every
  // download on a new station.
  os::MakeFolderFor(caminho);
  GravaBytesEmArquivo(conteudo, caminho);
}

namespace {

// Windows-1252 unless the bytes say UTF-8: a byte-order mark, or valid UTF-8
// with multi-byte characters (accented Windows-1252 text almost never is).
QString DecodificaTexto(QByteArray bytes) {
  // The byte-order mark is dropped so that the first heading column does not begin with U+FEFF,
  // which would make a check such as "codigo" fail.
  if (bytes.startsWith("\xEF\xBB\xBF")) return QString::fromUtf8(bytes.mid(3));
  // Pure ASCII reads the same in both encodings, so it skips the UTF-8 attempt and goes straight
  // to the Windows-1252 decode.
  const bool soAscii = std::all_of(bytes.cbegin(), bytes.cend(), [](char c) { return (c & 0x80) == 0; });
  if (!soAscii) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString texto = utf8.decode(bytes);
    // Any invalid sequence sets hasError. For example, a Windows-1252 é (byte 0xE9) followed by a
    // plain letter is not valid UTF-8, so that text falls back to Windows-1252.
    if (!utf8.hasError()) return texto;
  }
  return win1252::decode(bytes);
}

}  // namespace

QStringList LeLinhasArquivo(const QString& caminho) {
  // Read as every file is (os/ReadFile.h): whatever stands at the name in
  // place of the downloaded table (a FIFO, a link to a device) is refused.
  const os::FileRead lido = os::ReadWholeFile(caminho, TamanhoMaximoTabelaBaixada);
  if (!lido.Ok())
    throw Exception(QStringLiteral("Não foi possível abrir o arquivo %1: %2").arg(QDir::toNativeSeparators(caminho), lido.Reason));
  const QString texto = DecodificaTexto(lido.Data);
  QStringList linhas;
  qsizetype inicio = 0;
  const qsizetype n = texto.size();
  // CR LF counts as one break: "a\r\nb" gives "a" at the CR, then the LF is skipped and "b" is
  // added at the end. A final break adds no empty line ("a\n" gives one line), but "a\n\n" gives
  // "a" and "".
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = texto.at(i);
    if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
      linhas << texto.mid(inicio, i - inicio);
      if (c == QLatin1Char('\r') && i + 1 < n && texto.at(i + 1) == QLatin1Char('\n')) ++i;
      inicio = i + 1;
    }
  }
  if (inicio < n) linhas << texto.mid(inicio);
  return linhas;
}

// A quote opens a quoted field only when the field so far is blank; any blanks before it are
// dropped. A quote in the middle of a value stays literal, and text after a closing quote is
// appended. With ';', the line "x;y";z gives x;y and z, and "a""b" gives a"b.
QStringList SeparaCamposCsv(const QString& linha, QChar separador) {
  QStringList campos;
  QString campo;
  bool entreAspas = false;
  const qsizetype n = linha.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = linha.at(i);
    if (entreAspas) {
      if (c == QLatin1Char('"')) {
        if (i + 1 < n && linha.at(i + 1) == QLatin1Char('"')) {
          campo += c;
          ++i;
        } else {
          entreAspas = false;
        }
      } else {
        campo += c;
      }
    } else if (c == QLatin1Char('"') && campo.trimmed().isEmpty()) {
      campo.clear();
      entreAspas = true;
    } else if (c == separador) {
      campos << campo;
      campo.clear();
    } else {
      campo += c;
    }
  }
  // The last field is always added, so n separators give n+1 fields: an empty line gives one empty
  // field, and a trailing separator gives a trailing empty one.
  campos << campo;
  return campos;
}

namespace {

// The import's own transaction and its statement: read committed, waiting up
// to 15 s for rows another station holds, rolled back when freed unfinished.
void PreparaTrabalho(TIBDatabase* banco, TIBTransaction* transacao, TIBSQL* sql) {
  transacao->Name = QStringLiteral("IBTransactionTrab");
  transacao->SetDefaultDatabase(banco);
  DefineOpcoes(transacao, kLeituraConfirmada, 15);
  transacao->DefaultAction = TTransactionAction::TARollback;
  sql->Name = QStringLiteral("IBSQLTrab");
  sql->SetDatabase(banco);
  sql->SetTransaction(transacao);
}

// Downloads the table's file. A failure is handed to onErro and the import
// goes on with the copy an earlier download left.
void BaixaTabelaOuAvisa(TIdHTTP* http, const QString& nome, const std::function<void()>& processa,
                        const std::function<void(const Exception&)>& onErro) {
  // processa runs only after a successful download. With onErro unset the failure passes silently,
  // and the later read throws if no earlier copy exists.
  try {
    BaixaParaArquivo(http, nome);
    processa();
  } catch (const Exception& e) {
    if (onErro) onErro(e);
  }
}

}  // namespace

// ---------------------------------------------------------------------------

namespace {

// Longer lines are junk, not rows of these tables.
constexpr int kTamanhoMaximoLinha = 2000;

[[noreturn]] void RecusaLinha(const QString& nome, int numero, const QString& linha, const QString& motivo) {
  // Only the first 60 characters of the bad line go into the message, with "..." added when it is
  // longer. Callers pass 1-based line numbers.
  QString trecho = linha.left(60);
  if (linha.size() > 60) trecho += QStringLiteral("...");
  throw EArquivoReferencia(QStringLiteral("O arquivo %1 foi recusado e a tabela não foi alterada: %2 na linha %3 "
                                          "(\"%4\").")
                               .arg(nome, motivo)
                               .arg(numero)
                               .arg(trecho));
}

bool SoDigitos(const QString& texto, int minimo, int maximo) {
  // Both bounds are inclusive and only ASCII digits count. An empty text fails whenever minimo is
  // 1 or more.
  if (texto.size() < minimo || texto.size() > maximo) return false;
  return std::all_of(texto.cbegin(), texto.cend(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

// The checks every line shares; returns false for a blank line (skipped).
bool ConfereLinha(const QString& nome, int numero, const QString& linha) {
  // A line of blanks only counts as blank and skips the length and character checks.
  if (linha.trimmed().isEmpty()) return false;
  if (linha.size() > kTamanhoMaximoLinha) RecusaLinha(nome, numero, linha, QStringLiteral("linha longa demais"));
  // This runs on the decoded text, so a UTF-8 file passes when every character in it also exists
  // in Windows-1252.
  if (!win1252::canEncode(linha))
    RecusaLinha(nome, numero, linha, QStringLiteral("caractere que o banco de dados não aceita"));
  return true;
}

void ConfereQuantidade(const QString& nome, int registros, int linhasNaTabela) {
  if (registros == 0)
    throw EArquivoReferencia(
        QStringLiteral("O arquivo %1 foi recusado e a tabela não foi alterada: nenhum registro.").arg(nome));
  // A table holding 10000 rows refuses a file of 4999 records (9998 < 10000) and accepts one of
  // 5000. An empty table accepts any file with at least one record.
  if (registros * 2 < linhasNaTabela)
    throw EArquivoReferencia(QStringLiteral("O arquivo %1 foi recusado e a tabela não foi alterada: tem %2 "
                                            "registros, menos da metade dos %3 que a tabela tem hoje.")
                                 .arg(nome)
                                 .arg(registros)
                                 .arg(linhasNaTabela));
}

}  // namespace

int ContaLinhas(TIBDatabase* banco, TIBTransaction* transacao, const QString& tabela) {
  TIBSQL q;
  q.SetDatabase(banco);
  q.SetTransaction(transacao);
  // The table name is pasted into the text; the callers here pass fixed names. The count runs
  // inside the given transaction.
  q.SQL()->Add(QStringLiteral("select count(*) from ") + tabela);
  q.ExecQuery();
  const int n = q.Fields(0)->AsInteger();
  q.Close();
  return n;
}

int ConfereTabelaNcmIbpt(const QString& nome, const QStringList& linhas, int linhasNaTabela) {
  // The heading line skips ConfereLinha, so its length and characters are not checked.
  if (linhas.isEmpty() || linhas.first().trimmed().isEmpty())
    throw EArquivoReferencia(QStringLiteral("O arquivo %1 foi recusado e a tabela não foi alterada: está vazio.").arg(nome));
  const QStringList cabecalho = SeparaCamposCsv(linhas.first().trimmed(), QLatin1Char(';'));
  auto coluna = [&](int i) { return cabecalho.value(i).trimmed().toLower(); };
  // Only columns 0, 2 and 3 are matched, trimmed and in any case; the "ex" column and any trailing
  // columns are free. Every data row must still have exactly as many fields as the heading.
  if (coluna(0) != QLatin1String("codigo") || coluna(2) != QLatin1String("tipo") ||
      coluna(3) != QLatin1String("descricao"))
    RecusaLinha(nome, 1, linhas.first(), QStringLiteral("cabeçalho diferente de \"codigo;ex;tipo;descricao;...\""));
  int registros = 0;
  for (int i = 1; i < linhas.size(); ++i) {
    const QString& linha = linhas.at(i);
    if (!ConfereLinha(nome, i + 1, linha)) continue;
    const QStringList campos = SeparaCamposCsv(linha, QLatin1Char(';'));
    if (campos.size() != cabecalho.size())
      RecusaLinha(nome, i + 1, linha, QStringLiteral("%1 colunas em vez de %2").arg(campos.size()).arg(cabecalho.size()));
    const QString codigo = campos.at(0).trimmed(), tipo = campos.at(2).trimmed();
    // Codes written with dots pass here and are left out when the rows are packed.
    if (!SoDigitos(QString(codigo).remove(QLatin1Char('.')), 1, 10) || !SoDigitos(tipo, 1, 1))
      RecusaLinha(nome, i + 1, linha, QStringLiteral("código ou tipo inválido"));
    // This is the same condition MontaRegistrosNcm uses, so the count returned equals the number
    // of records packed from the same lines.
    if (tipo == QLatin1String("0") && codigo.size() == 8 && !campos.at(3).trimmed().isEmpty()) ++registros;
  }
  ConfereQuantidade(nome, registros, linhasNaTabela);
  return registros;
}

// This list has no heading, so every nonblank line is a record.
int ConfereListaNcm(const QString& nome, const QStringList& linhas, int linhasNaTabela) {
  int registros = 0;
  for (int i = 0; i < linhas.size(); ++i) {
    const QString& linha = linhas.at(i);
    if (!ConfereLinha(nome, i + 1, linha)) continue;
    const int separador = linha.indexOf(QLatin1Char(';'));
    // The split is at the first ';', so the description may itself hold ';'. "01012100;Cavalos"
    // passes; a 7-digit code is refused.
    if (separador < 0 || !SoDigitos(linha.left(separador).trimmed(), 8, 8) || linha.mid(separador + 1).trimmed().isEmpty())
      RecusaLinha(nome, i + 1, linha, QStringLiteral("linha diferente de \"código de 8 dígitos;descrição\""));
    ++registros;
  }
  ConfereQuantidade(nome, registros, linhasNaTabela);
  return registros;
}

int ConfereMunicipiosIbge(const QString& nome, const QStringList& linhas, int linhasNaTabela) {
  if (linhas.isEmpty() || linhas.first().trimmed().isEmpty())
    throw EArquivoReferencia(QStringLiteral("O arquivo %1 foi recusado e a tabela não foi alterada: está vazio.").arg(nome));
  QStringList cabecalho;
  for (const QString& c : SeparaCamposCsv(linhas.first(), QLatin1Char(','))) cabecalho << c.trimmed().toUpper();
  const int colCodigo = cabecalho.indexOf(QStringLiteral("CODIGO")), colNome = cabecalho.indexOf(QStringLiteral("NOME"));
  // CODIGO and NOME may come in either order, but no other column is allowed.
  if (cabecalho.size() != 2 || colCodigo < 0 || colNome < 0)
    RecusaLinha(nome, 1, linhas.first(), QStringLiteral("cabeçalho diferente de \"CODIGO,NOME\""));
  int registros = 0;
  for (int i = 1; i < linhas.size(); ++i) {
    const QString& linha = linhas.at(i);
    if (!ConfereLinha(nome, i + 1, linha)) continue;
    // Rows without a positive code are skipped by the import, not refused.
    const QStringList campos = SeparaCamposCsv(linha, QLatin1Char(','));
    if (campos.size() != 2) RecusaLinha(nome, i + 1, linha, QStringLiteral("linha diferente de \"CODIGO,NOME\""));
    // A code such as "1234x" counts as 1234. This matches the skip the import applies at insert
    // time, so the count equals the rows that will be inserted.
    if (InteiroInicial(campos.at(colCodigo)) > 0) ++registros;
  }
  ConfereQuantidade(nome, registros, linhasNaTabela);
  return registros;
}

QString MontaRegistrosNcm(const QStringList& linhas) {
  QString registros;
  for (int i = 1; i < linhas.size(); ++i) {
    const QString& linha = linhas.at(i);
    if (!linha.contains(QLatin1Char(';'))) continue;
    const QStringList campos = SeparaCamposCsv(linha, QLatin1Char(';'));
    const QString codigo = campos.value(0).trimmed();
    const QString tipo = campos.value(2).trimmed();
    const QString descricao = campos.value(3).trimmed();
    // Records are joined with no separator between them, so the procedure can only split them by
    // their fixed widths.
    if (tipo == QLatin1String("0") && codigo.size() == 8 && !descricao.isEmpty())
      registros += codigo + AlinhaEsquerda(descricao, 100);
  }
  return registros;
}

// The three components are owned by the import and freed with it.
TImportacaoNcm::TImportacaoNcm(TIBDatabase* banco, TComponent* owner)
    : TComponent(owner),
      IBTransactionTrab(new TIBTransaction(this)),
      IBSQLTrab(new TIBSQL(this)),
      IdHTTP1(new TIdHTTP(this)) {
  PreparaTrabalho(banco, IBTransactionTrab, IBSQLTrab);
  IdHTTP1->Name = QStringLiteral("IdHTTP1");
}

void TImportacaoNcm::processa() {
  if (OnProcessaMensagens) OnProcessaMensagens();
}

void TImportacaoNcm::Executa() {
  // The buffer is cleared first so that a run that fails early does not keep the records of an
  // earlier run.
  RegistrosNcm.clear();
  TTransacao t(IBTransactionTrab);
  BaixaTabelaNcm();
  // The file is checked here, before importa_ncm runs, so a refused file raises before the
  // procedure changes the table.
  MontaRegistrosNcm();
  ExecutaImportaNcm();
  if (ArrumaNcm) ExecutaArrumaNcm();
  t.Commit();
}

void TImportacaoNcm::BaixaTabelaNcm() {
  BaixaTabelaOuAvisa(IdHTTP1, ArquivoTabelaNcm, [this] { processa(); }, OnErroDownload);
}

void TImportacaoNcm::MontaRegistrosNcm() {
  // The file is read whatever the download's outcome; a missing file throws here.
  const QStringList linhas = LeLinhasArquivo(CaminhoArquivoBaixado(ArquivoTabelaNcm));
  ConfereTabelaNcmIbpt(ArquivoTabelaNcm, linhas,
                       ContaLinhas(IBSQLTrab->Database(), IBTransactionTrab, QStringLiteral("TABNCMIBPT")));
  RegistrosNcm = ::MontaRegistrosNcm(linhas);
  processa();
}

void TImportacaoNcm::ExecutaImportaNcm() {
  TSql importa{QStringLiteral("execute procedure importa_ncm(:REGISTROS)")};
  // The whole table goes to the procedure as one parameter in one call.
  importa.Param(QStringLiteral("REGISTROS"), RegistrosNcm);
  TConsulta(IBSQLTrab->Database(), importa, IBTransactionTrab).Executa();
}

void TImportacaoNcm::ExecutaArrumaNcm() {
  // The shared statement may still hold an earlier text, so it is closed and cleared before the
  // new text is set.
  IBSQLTrab->Close();
  IBSQLTrab->SQL()->Clear();
  IBSQLTrab->SQL()->Add(QStringLiteral("execute procedure ARRUMA_NCM;"));
  IBSQLTrab->ExecQuery();
  IBSQLTrab->Close();
}

// ---------------------------------------------------------------------------

int InteiroInicial(const QString& texto) {
  // Parses like atoi but clamps at 2147483647 so that long digit runs cannot overflow:
  // "99999999999" gives 2147483647, "-5abc" gives -5, " +12,3" gives 12 and "abc" gives 0.
  qsizetype i = 0;
  const qsizetype n = texto.size();
  while (i < n && texto.at(i).isSpace()) ++i;
  bool negativo = false;
  if (i < n && (texto.at(i) == QLatin1Char('+') || texto.at(i) == QLatin1Char('-'))) {
    negativo = texto.at(i) == QLatin1Char('-');
    ++i;
  }
  qint64 valor = 0;
  while (i < n && texto.at(i) >= QLatin1Char('0') && texto.at(i) <= QLatin1Char('9')) {
    valor = valor * 10 + (texto.at(i).unicode() - '0');
    if (valor > 2147483647) valor = 2147483647;
    ++i;
  }
  return static_cast<int>(negativo ? -valor : valor);
}

std::vector<MunicipioIbge> LeMunicipiosIbge(const QStringList& linhas) {
  std::vector<MunicipioIbge> municipios;
  // An empty list gives no rows rather than an error.
  if (linhas.isEmpty()) return municipios;
  QStringList cabecalho;
  for (const QString& coluna : SeparaCamposCsv(linhas.first(), QLatin1Char(',')))
    cabecalho << coluna.trimmed().toUpper();
  const int colCodigo = cabecalho.indexOf(QStringLiteral("CODIGO"));
  const int colNome = cabecalho.indexOf(QStringLiteral("NOME"));
  // The loop throws when CODIGO or NOME is missing or when any other column is present. An empty
  // heading gives a single "" column, which makes it throw.
  for (const QString& coluna : cabecalho) {
    if (colCodigo < 0 || colNome < 0 || (coluna != QLatin1String("CODIGO") && coluna != QLatin1String("NOME")))
      throw Exception(QStringLiteral("O cabeçalho do arquivo de municípios (%1) não confere com os campos CODIGO,NOME.")
                          .arg(linhas.first()));
  }
  for (int i = 1; i < linhas.size(); ++i) {
    // Only truly empty lines are skipped. A line of blanks becomes a row with a blank code, which
    // Executa later skips. Missing fields come back empty from value(), and each value is cut to
    // 80 characters.
    if (linhas.at(i).isEmpty()) continue;
    const QStringList campos = SeparaCamposCsv(linhas.at(i), QLatin1Char(','));
    municipios.push_back({campos.value(colCodigo).left(80), campos.value(colNome).left(80)});
  }
  return municipios;
}

TImportacaoIbge::TImportacaoIbge(TIBDatabase* banco, TComponent* owner)
    : TComponent(owner),
      IBTransactionTrab(new TIBTransaction(this)),
      IBSQLTrab(new TIBSQL(this)),
      IdHTTP1(new TIdHTTP(this)) {
  PreparaTrabalho(banco, IBTransactionTrab, IBSQLTrab);
  IdHTTP1->Name = QStringLiteral("IdHTTP1");
}

void TImportacaoIbge::processa() {
  if (OnProcessaMensagens) OnProcessaMensagens();
}

void TImportacaoIbge::BaixaTabela() {
  BaixaTabelaOuAvisa(IdHTTP1, ArquivoTabelaMunicipios, [this] { processa(); }, OnErroDownload);
}

void TImportacaoIbge::Executa() {
  auto etapa = [this](const QString& texto) {
    if (OnEtapa) OnEtapa(texto);
    processa();
  };
  Importados = 0;
  etapa(QStringLiteral("Fazendo download da tabela de municípios do IBGE. Por favor Aguarde..."));
  BaixaTabela();

  // Read the whole file first: a missing file or a wrong heading changes
  // nothing in the table.
  const QStringList linhas = LeLinhasArquivo(CaminhoArquivoBaixado(ArquivoTabelaMunicipios));
  const std::vector<MunicipioIbge> municipios = LeMunicipiosIbge(linhas);

  TTransacao t(IBTransactionTrab);
  {
    // The file is compared with the table's count before the delete, while the old rows are still
    // there.
    ConfereMunicipiosIbge(ArquivoTabelaMunicipios, linhas,
                          ContaLinhas(IBSQLTrab->Database(), IBTransactionTrab, QStringLiteral("MUNICIPIOS")));
    etapa(QStringLiteral("Limpando a tabela de municípios..."));
    IBSQLTrab->Close();
    IBSQLTrab->SQL()->Clear();
    IBSQLTrab->SQL()->Add(QStringLiteral("delete from municipios"));
    IBSQLTrab->ExecQuery();
    IBSQLTrab->Close();

    etapa(QStringLiteral("Importando registros..."));
    // One statement, prepared once, run for each row with its values.
    TConsulta insere(IBSQLTrab->Database(), QStringLiteral("insert into municipios (codigo, nome) values (:CODIGO, :NOME)"),
                     IBTransactionTrab);
    int lote = 0;
    for (const MunicipioIbge& m : municipios) {
      // Rows without a positive code are neither inserted nor counted.
      if (InteiroInicial(m.Codigo) <= 0) continue;
      processa();
      insere.Param(QStringLiteral("CODIGO"), m.Codigo.trimmed()).Param(QStringLiteral("NOME"), m.Nome.trimmed()).Executa();
      ++Importados;
      // Progress is reported every 100 rows, and once more after the loop for the rest. With 5570
      // rows that makes 55 reports in the loop and a final one of 5570.
      if (++lote == 100) {
        if (OnContagem) OnContagem(Importados);
        processa();
        lote = 0;
      }
    }
    if (OnContagem) OnContagem(Importados);
    processa();

    // Each municipality's state: the first two digits of its code are the
    // state's IBGE code.
    TConsulta ufs(IBSQLTrab->Database(), QStringLiteral("select sigla, codigo_ibge from ufs"), IBTransactionTrab);
    // A ufs row whose codigo_ibge is "35" sets its sigla on every municipality whose code starts
    // with "35".
    TConsulta estado(IBSQLTrab->Database(), QStringLiteral("update municipios set uf = :UF where codigo starting with :CODIGO_IBGE"),
                     IBTransactionTrab);
    const int sigla = ufs.Coluna(QStringLiteral("SIGLA")), codigo = ufs.Coluna(QStringLiteral("CODIGO_IBGE"));
    for (ufs.Abre(); !ufs.Fim(); ufs.Proxima())
      estado.Param(QStringLiteral("UF"), ufs.Texto(sigla)).Param(QStringLiteral("CODIGO_IBGE"), ufs.Texto(codigo)).Executa();
  }
  // An exception at any earlier point skips this commit, which leaves the delete, the inserts and
  // the state updates uncommitted.
  t.Commit();
}
