#pragma once
// The installer downloads: a file of the maker's download server saved in
// c:\zorvek (mapped) and started through the launcher, only when it matches
// the SHA-256 the shop's supervisor configured for it, from a private copy of
// the very bytes that were checked.
#include <QByteArray>
#include <QString>

class TIdHTTP;
class TLabel;

// The local path of c:\zorvek\<arquivo>.
QString ArquivoZorvek(const QString& arquivo);
// The name of the setting that holds the SHA-256 a file must have to run:
// K7_SHA256_ followed by the file name in capitals, every character other
// than a letter or digit written as "_" ("k7.exe": K7_SHA256_K7_EXE).
QString ChaveSomaFixada(const QString& arquivo);
// That SHA-256, as the supervisor wrote it into the program's configuration
// (never taken from the download server), in lower-case hexadecimal; raises
// when there is none or it is not one.
QByteArray SomaFixada(const QString& arquivo);
// Checks the configured SHA-256 first, downloads the file whole into memory
// (https first where the server offers it), compares it with that sum and
// only then writes it (mode 0750; the folder is made when missing), so a
// failed, short or altered download leaves an earlier copy untouched and
// raises. Returns the checked copy to start (CopiaVerificada).
QString BaixaArquivoZorvek(TIdHTTP* http, const QString& arquivo);
// The most of a kept installer that is read to be checked: far above any
// installer the shop runs, far below what would hold the machine.
constexpr qint64 TamanhoMaximoInstalador = 256LL * 1024 * 1024;
// A file already in the folder is read once (where it stands, no link
// followed, at most TamanhoMaximoInstalador) and its bytes checked against
// the configured SHA-256; one that differs is removed and downloaded again
// (checked); one that cannot be read (a link, a FIFO, a folder, one too
// large) is never run: it is removed, the clerk is told why, and it is
// downloaded again. A missing one is downloaded. Returns the checked copy to
// start.
QString VerificaOuBaixaArquivoZorvek(TIdHTTP* http, const QString& arquivo);
// The bytes that passed the check, copied under the file's name into a new
// folder only this account may enter (made inside the account's private
// runtime folder, no link followed), so that what is started is what was
// checked whatever happens to c:\zorvek meanwhile. Earlier copies of that
// file are removed. Returns the copy's local path; raises when it cannot be made.
QString CopiaVerificada(const QString& arquivo, const QByteArray& bytes);
// Starts a checked copy with c:\zorvek as its working folder; raises when it
// cannot be started.
void IniciaCopiaVerificada(const QString& copia);
// Shows a progress text and lets the window repaint.
void MostraEtapa(TLabel* rotulo, const QString& texto);

class TBitBtn;
class TForm;
// The installer buttons: the question (any answer but Yes closes the form),
// the download, the start of the checked copy, then `depois`. The button is disabled meanwhile;
// an error enables it again and is passed on with the form left open.
void BaixaEIniciaInstalador(TForm* form, TBitBtn* botao, TLabel* rotulo, TIdHTTP* http, const QString& pergunta,
                            const QString& arquivo, void (*depois)(TForm*));
