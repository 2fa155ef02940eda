#pragma once
// The installer downloads: a file of the maker's download server saved in
// c:\zorvek (mapped) and started from there through the launcher.
#include <QString>

class TIdHTTP;
class TLabel;

// The local path of c:\zorvek\<arquivo>.
QString ArquivoZorvek(const QString& arquivo);
// Downloads the file whole into memory and only then writes it, so a failed
// or short download leaves an earlier copy untouched and raises. The folder
// is not created.
void BaixaArquivoZorvek(TIdHTTP* http, const QString& arquivo);
// Starts c:\zorvek\<arquivo> from that folder; raises when it cannot be started.
void IniciaArquivoZorvek(const QString& arquivo);
// Shows a progress text and lets the window repaint.
void MostraEtapa(TLabel* rotulo, const QString& texto);

class TBitBtn;
class TForm;
// The installer buttons: the question (any answer but Yes closes the form),
// the download, the start, then `depois`. The button is disabled meanwhile;
// an error enables it again and is passed on with the form left open.
void BaixaEIniciaInstalador(TForm* form, TBitBtn* botao, TLabel* rotulo, TIdHTTP* http, const QString& pergunta,
                            const QString& arquivo, void (*depois)(TForm*));
