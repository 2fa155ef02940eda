#pragma once
// What the export forms share: where their files go, the run of one export
// (button disabled, waiting cursor, errors shown), the message saying where a
// written file is, and the field formats of the files.
//
// Files are written through TArquivoTexto, so a failed or stopped export
// leaves no file that looks complete and keeps any earlier file as it was.
#include "rtl/Currency.h"
#include <QString>
#include <functional>

class TControl;

// The local path of an export file named as the program names it
// ("c:\zorvek\siscobra.txt"); its folder is made when missing.
QString CaminhoExportacao(const QString& caminhoWindows);

// Runs one export through ExecutaBotao (shared/ExecutaBotao.h): the button
// disabled and the waiting cursor meanwhile; a raised error is shown (an
// EAbort ends silently). True when it ran whole.
bool ExecutaExportacao(TControl* botao, const std::function<void()>& exporta);

// Tells the user where a written file is, by its real path ("Exportação
// concluída OK!\n\nGerado arquivo: /home/..."). The file is not handed to a
// viewer: the desktop may give a text file to a program a clerk cannot use.
void AvisaArquivoGerado(const QString& caminho);

// An amount as whole cents with leading zeros in `largura` digits. The
// fixed-width files have no sign and no room beyond the field, so a negative
// or too long amount raises with `oque` naming where it was found.
QString CentavosFixos(const Currency& valor, int largura, const QString& oque);

// The digits of a text, in order ("111.222.333-00" gives "11122233300").
QString SoDigitos(const QString& texto);

// An amount with two decimals and the decimal comma, no thousands separator
// ("1234,50", "-3,00"), as the delimited files take it.
QString ValorDelimitado(const Currency& valor);

// A text for a field of a file another system reads: every line break, tab
// or other control character becomes a blank (a run of them one blank), so a
// stored "RUA A\r\nFUNDOS" cannot split a record or shift a column.
QString TextoDeCampo(const QString& texto);
// A text field of a ';'-terminated file: TextoDeCampo, every ';' cut out,
// then trimmed.
QString TextoDelimitado(const QString& texto);
// A name and an e-mail address for a list of recipients ("NOME <a@b.com>;"),
// so that a stored "ANA; <x@y.com>" stays one recipient: the name loses the
// characters that separate, enclose or make addresses (';' ',' '<' '>' '"'
// '@') and control characters; of a field holding more than one address
// ("a@b.com; c@d.com") the first is taken.
QString NomeDestinatario(const QString& nome);
QString EnderecoDestinatario(const QString& email);
