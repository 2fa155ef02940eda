#pragma once
// The work of the two table imports that the upgrade steps and the menu run:
// the NCM/IBPT tax table into TABNCMIBPT and the IBGE municipality list into
// MUNICIPIOS. Their forms (catalogue/UnitImportaNcm, UnitImportaIbge) show
// the progress; this part does the download, the reading and the database
// work, so it also runs without a window.
#include "ibx/IBX.h"
#include "net/IdHTTP.h"
#include "rtl/Classes.h"
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

// Files of the maker's server and where the program keeps their copies.
inline const QString ArquivoTabelaNcm = QStringLiteral("TabelaIBPTaxSC16.1.A.csv");
inline const QString ArquivoTabelaMunicipios = QStringLiteral("TabelaMunicipiosIbge.csv");
// "c:\zorvek\<nome>" on this machine.
QString CaminhoArquivoBaixado(const QString& nome);
// Downloads the file from the maker's server and saves it there, replacing
// an earlier copy only once the whole file has arrived. Throws on failure.
void BaixaParaArquivo(TIdHTTP* http, const QString& nome);

// Lines of a text file in Windows-1252, split on CR LF, LF or CR, as a memo
// loads them. A file in UTF-8 (with a byte-order mark, or whose bytes are
// valid UTF-8 with accented characters) is read as UTF-8. Throws Exception
// when the file cannot be read, is not a regular file or is over
// TamanhoMaximoTabelaBaixada.
QStringList LeLinhasArquivo(const QString& caminho);
// The tables downloaded (NCM, towns) are a few megabytes.
inline constexpr qint64 TamanhoMaximoTabelaBaixada = 32 * 1024 * 1024;

// ---------------------------------------------------------------------------
// Checks of a reference file before its table is touched: the heading and
// columns expected, every line well formed (no character the database's
// character set cannot hold), and a plausible number of rows (at least one,
// and not fewer than half the rows the table holds now). A refused file
// raises EArquivoReferencia naming the file and its first bad line.
class EArquivoReferencia : public Exception {
public:
  using Exception::Exception;
};
// The NCM/IBPT table (heading "codigo;ex;tipo;descricao;..."); returns the
// number of NCM rows.
int ConfereTabelaNcmIbpt(const QString& nome, const QStringList& linhas, int linhasNaTabela);
// The NCM code list "ncm2.csv": "<8-digit code>;<description>" per line.
int ConfereListaNcm(const QString& nome, const QStringList& linhas, int linhasNaTabela);
// The IBGE municipalities ("CODIGO,NOME", a 7-digit code and a name per line).
int ConfereMunicipiosIbge(const QString& nome, const QStringList& linhas, int linhasNaTabela);
// select count(*) of a table, in a transaction.
int ContaLinhas(TIBDatabase* banco, TIBTransaction* transacao, const QString& tabela);

// Fields of one line of a delimited file: a field in double quotes may hold
// the delimiter, and a doubled quote inside it stands for one quote.
QStringList SeparaCamposCsv(const QString& linha, QChar separador);

// ---------------------------------------------------------------------------
// NCM/IBPT table

// The packed records of the IBPT table: one per NCM row (kind "0", an
// 8-character code, a description), code (8) + description cut or padded to
// 100, in file order. The first line (the heading) is skipped.
QString MontaRegistrosNcm(const QStringList& linhas);

class TImportacaoNcm : public TComponent {
public:
  explicit TImportacaoNcm(TIBDatabase* banco, TComponent* owner = nullptr);

  TIBTransaction* IBTransactionTrab;
  TIBSQL* IBSQLTrab;
  TIdHTTP* IdHTTP1;
  QString RegistrosNcm;
  // The duplicate clean-up that follows the load (off while the procedure
  // does not exist yet, during the upgrade).
  bool ArrumaNcm = true;

  std::function<void()> OnProcessaMensagens;
  // A failed download: shown, and the import goes on with an earlier copy.
  std::function<void(const Exception&)> OnErroDownload;

  // Download, read, load and clean up in the one work transaction; on failure
  // the transaction is rolled back (the table keeps its rows) and the
  // exception goes to the caller.
  void Executa();
  void BaixaTabelaNcm();
  void MontaRegistrosNcm();
  void ExecutaImportaNcm();
  void ExecutaArrumaNcm();

private:
  void processa();
};

// ---------------------------------------------------------------------------
// IBGE municipalities

struct MunicipioIbge {
  QString Codigo;
  QString Nome;
};

// The rows of the municipality file (heading "CODIGO,NOME"; values may be in
// double quotes). Throws Exception when the heading names other columns.
std::vector<MunicipioIbge> LeMunicipiosIbge(const QStringList& linhas);
// The whole number at the start of a text (blanks, an optional sign, digits);
// 0 when there is none.
int InteiroInicial(const QString& texto);

class TImportacaoIbge : public TComponent {
public:
  explicit TImportacaoIbge(TIBDatabase* banco, TComponent* owner = nullptr);

  TIBTransaction* IBTransactionTrab;
  TIBSQL* IBSQLTrab;
  TIdHTTP* IdHTTP1;
  int Importados = 0;

  std::function<void(const QString&)> OnEtapa;  // the step being done
  std::function<void(int)> OnContagem;          // rows loaded so far
  std::function<void()> OnProcessaMensagens;
  std::function<void(const Exception&)> OnErroDownload;

  // Download, then replace the table's rows and fill the states, all in one
  // transaction: the old rows stay until the new ones are in. On failure
  // the transaction is rolled back and the exception goes to the caller.
  void Executa();
  void BaixaTabela();

private:
  void processa();
};
