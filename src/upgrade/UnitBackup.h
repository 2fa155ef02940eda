#pragma once
// TFormBackup: writes a backup file of the shop's database with the server's
// gbak, or creates a new database from that file beside the live one (never
// over it, nor over an earlier restored file). The tool runs in a window of
// its own, which shows its output and whether it ended well.
#include "shell/UnitBase.h"

#include <QPointer>
#include <QProcessEnvironment>
#include <functional>

#include "upgrade/UnitSaidaFerramenta.h"

class TBitBtn;
class TPageControl;
class TTabSheet;

// The gbak of the folder this station's configuration file names
// ([DatabaseServer] PathFirebird), else the installed server's.
QString CaminhoGbak();
// The backup file: c:\Zorvek\Servidor\Backup\backup.fbk, mapped.
QString ArquivoBackup();
// Where the tool writes until it ends well (then renamed over the backup).
QString ArquivoBackupEmCurso();
// The restored database, in the live database's folder on the server.
QString BancoRestaurado(const QString& bd);
// The credentials of the program's connection, for the tool's environment.
QProcessEnvironment CredenciaisGbak();
// Whether the program's login may back the database up (the server's
// administrator or the database's owner) and restore it (the administrator:
// a restore creates a database); otherwise the Backup window asks for the
// administrator's login.
bool LoginDoProgramaFazBackup();
bool LoginDoProgramaRestaura();

class TFormBackup : public TFormBase {
public:
  explicit TFormBackup(TComponent* Owner);
  QString ClassName() const override { return QStringLiteral("TFormBackup"); }

  TPageControl* PageControl1;
  TTabSheet* TabSheet1;
  TTabSheet* TabSheet2;
  TBitBtn* BitBtnBackup;
  TBitBtn* BitBtnRestore;

  void FormCreate(TObject* Sender);
  void BitBtnBackupClick(TObject* Sender);
  void BitBtnRestoreClick(TObject* Sender);

  // The window of the last tool started (tests wait on its process).
  TFormSaidaFerramenta* UltimaExecucao() const { return ultima_; }

private:
  bool credenciaisDaExecucao(bool loginDoProgramaBasta, QProcessEnvironment& credenciais);
  // Starts the tool when it is the system's own; `aoTerminar` runs when it
  // ends (or is refused), with whether it ended well.
  void inicia(const QString& titulo, const QStringList& argumentos, const QProcessEnvironment& credenciais,
              std::function<QString(bool)> aoTerminar = {});
  QPointer<TFormSaidaFerramenta> ultima_;
};
