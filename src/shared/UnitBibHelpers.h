#pragma once
// The shared helpers of the session store's unit, free functions that every
// form calls: the message box, the parameter lookup, typed numbers and dates,
// fixed-width texts, and the HTML report writer with its text files.
//
// Numbers and dates follow the process-wide Brazilian format settings
// (decimal comma, thousands dot, short date dd/mm/yy); conversions of text
// that is not a number or a date raise EConvertError, which no helper here
// catches.
#include "rtl/Classes.h"
#include "rtl/SysUtils.h"
#include "shared/SessaoHelpers.h"
#include "vcl/Windows.h"  // MB_ flags and ID answers
#include <QString>
#include <memory>

// ---------------------------------------------------------------------------
// Message box and parameters

// The program's one message box: caption "K7 - Aviso do Sistema", brought to
// the foreground, system-modal when the session says so, above every
// stay-on-top form of the program (they are lowered while it is shown and
// restored after). Returns the button pressed: 1 OK, 6 Yes, 7 No.
int Mensagem(const QString& texto, int flags);

// The trimmed value of the parameter whose key equals `chave` ignoring case
// (the whole key; `chave` is not trimmed); empty when there is none.
QString LeParametro(const QString& chave);

// ---------------------------------------------------------------------------
// Typed numbers

// Blank text gives 0; otherwise every "." is taken as a thousands separator
// and removed before the conversion ("1.000" is 1000, "12.5" is 125).
int TextoParaInteiro(const QString& texto);
double TextoParaValor(const QString& texto);
// The value rounded half away from zero to at most nine decimals.
double NormalizaValor(double valor);

// Numbers that are not money to text (pictures as FormatFloat); money goes
// through FormataValor (shared/Dinheiro.h), from its Currency.
// Padded with blanks in front up to the picture's length; never cut.
QString FormataNumero(const QString& mascara, double valor);
// Trimmed, every comma turned into a point.
QString FormataNumeroPonto(const QString& mascara, double valor);
// Rounds half away from zero to 10^expoente (-2: hundredths), on the binary
// value: Arredonda(2.675, -2) is 2.67, Arredonda(12.25, -1) is 12.2.
double Arredonda(double valor, int expoente);

// ---------------------------------------------------------------------------
// Texts

// Every occurrence of `pedaco` cut out, also those that a cut brings
// together ("aabb" without "ab" is empty).
QString RemoveTexto(const QString& texto, const QString& pedaco);
// Cut to `largura` characters, then padded to exactly `largura`.
QString AlinhaDireita(const QString& texto, int largura);
QString AlinhaEsquerda(const QString& texto, int largura);
// Padded in front with the first character of `preenchimento` (a blank when
// it is empty).
QString PreencheEsquerda(const QString& texto, int largura, const QString& preenchimento);
// A typed or scanned barcode as it is searched: at most 13 digits, no
// leading zeros; empty for blank or zero text; raises EConvertError for
// text that is not a number.
QString NormalizaCodigoBarras(const QString& texto);

// ---------------------------------------------------------------------------
// Dates as dd/mm/yy texts

QString SomaDias(const QString& data, int dias);
// A day missing from the target month becomes its last day.
QString SomaMeses(const QString& data, int meses);
// dd/mm/yyyy to dd/mm/yy; any other length unchanged.
QString DataCurta(const QString& data);
// dd/mm/yy to ddmmyyyy: years above "70" are 19xx, others 20xx; day "00"
// gives century "00".
QString DataOitoDigitos(const QString& data);

// ---------------------------------------------------------------------------
// Report and export files
//
// Reports are written into the report folder (the folder "html" beside the
// program): CriaRelatorioHtml, EscreveEstilosHtml, the report's own lines
// through EscreveLinha, EscreveRodapeHtml, then FechaRelatorioHtml, which
// shows the page with the station's viewer. Every file is written in
// Windows-1252, each line ended by CR LF.

// An open report or export file. Copies share the one file; it is closed by
// FechaRelatorioHtml / FechaRelatorioTxt / FechaArquivo, or when the last
// copy goes away. A default TArquivo holds no file.
class TArquivo {
public:
  TArquivo() = default;
  bool Aberto() const;
  QString Caminho() const;
  struct Estado;

private:
  explicit TArquivo(std::shared_ptr<Estado> e) : estado_(std::move(e)) {}
  std::shared_ptr<Estado> estado_;
  friend TArquivo AbreArquivoNovo(const QString&, const QString&);
  friend void EscreveLinha(const TArquivo&, const QString&);
  friend void FechaTArquivo(const TArquivo&);
  friend void DescartaArquivo(const TArquivo&);
};

// The report folder, with a trailing separator.
QString PastaRelatorios();

// Creates (emptied) "<report folder><nome>.htm" and opens its style block.
// A file that cannot be created is announced with "Erro na criação do
// relatório HTML!" (naming the file and the reason) and the operation ends
// with a silent Abort, so no report is written to nowhere or shown stale.
TArquivo CriaRelatorioHtml(const QString& nome);
// The fixed style sheet, closing the style block.
void EscreveEstilosHtml(const TArquivo& arquivo);
// The text and CR LF (gathered, written in blocks). Raises EConvertError for
// a character Windows-1252 cannot hold, and Exception with the reason in
// Portuguese when a block cannot be written whole (a full disk, the file-size
// limit), so a cut file never passes for a finished one.
void EscreveLinha(const TArquivo& arquivo, const QString& texto);
// Writes what was gathered and closes the file; when it cannot be written,
// removes the file and raises Exception the same way.
void FechaTArquivo(const TArquivo& arquivo);
// Closes the file without checking and deletes it (a run that failed).
void DescartaArquivo(const TArquivo& arquivo);
// Footer row: "Gerado por K7 v.<version> em <system date>".
void EscreveRodapeHtml(const TArquivo& arquivo);
// The same followed by " / " and the server's current time.
void EscreveRodapeHtmlHora(const TArquivo& arquivo);
// Closes the file and shows the report (MostraRelatorioHtml). `janela` is
// the calling form.
void FechaRelatorioHtml(TObject* janela, const TArquivo& arquivo, const QString& nome);
// Opens "<report folder><nome>.htm" with the station's viewer: "A" the file
// manager, "B" the desktop's handler for .htm files, "C" a file-manager
// window, "D" the browser; any other letter shows nothing.
void MostraRelatorioHtml(TObject* janela, const QString& nome);
// Every blank as "&nbsp;".
QString EspacoHtml(const QString& texto);
// The text as HTML shows it typed: "&", "<", ">" and quotes escaped.
QString TextoHtml(const QString& texto);
// Deletes the report folder's .htm files (at exit); other files stay.
void LimpaRelatoriosHtml();
// Makes the report folder at start, as the writers make their folders (a
// link in place of it or of a folder above it under the root is refused).
// A refusal is shown as a warning and the program goes on: the reports then
// refuse to run, naming the folder, until it is mended.
void PreparaPastaRelatorios();

// "<report folder><nome>.txt", emptied; a failure is announced with "Erro na
// criação do relatório TXT!" and ends with Abort.
TArquivo CriaRelatorioTxt(const QString& nome);
void FechaRelatorioTxt(const TArquivo& arquivo);
// A file at any path (Windows paths of the program are mapped to local
// folders), emptied; a failure is announced with "Erro na criação do
// arquivo!" and ends with Abort.
TArquivo CriaArquivo(const QString& caminho);
void FechaArquivo(const TArquivo& arquivo);
