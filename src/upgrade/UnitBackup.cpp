#include "upgrade/UnitBackup.h"

#include "ibx/IBX.h"
#include "os/Paths.h"
#include "os/Shell.h"
#include "os/WholeFile.h"
#include "shared/UnitBibHelpers.h"
#include "shell/CriaComponentes.h"
#include "shell/UnitBib.h"
#include "shared/RelatorioHtml.h"
#include "shell/UnitDataModule1.h"
#include "upgrade/UnitLoginAdministrador.h"
#include "upgrade/UnitSaidaFerramenta.h"
#include "vcl/Buttons.h"
#include "vcl/ComCtrls.h"
#include "vcl/IniFiles.h"
#include "vcl/StdCtrls.h"
#include "vcl/Windows.h"
#include "shared/Consulta.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QVBoxLayout>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

QString CaminhoGbak() {
  // The tool receives the database login: it comes from this station's own
  // configuration file, never from a row every station shares.
  QString pasta;
  if (FormBib && !FormBib->ArquivoIni.isEmpty()) {
    QString ini = FormBib->ArquivoIni;
    ini.replace(QLatin1Char('\\'), QLatin1Char('/'));
    pasta = TIniFile(ini).ReadString(QStringLiteral("DatabaseServer"), QStringLiteral("PathFirebird"), QString()).trimmed();
  }
  if (pasta.isEmpty()) return QStringLiteral("/usr/bin/gbak");
  return os::LocalPath(pasta) + QStringLiteral("/gbak");
}

QString ArquivoBackup() { return os::LocalPath(QStringLiteral("c:\\Zorvek\\Servidor\\Backup\\backup.fbk")); }

QString ArquivoBackupEmCurso() { return ArquivoBackup() + QStringLiteral(".novo"); }

QString BancoRestaurado(const QString& bd) {
  return QFileInfo(os::LocalPath(bd)).absolutePath() + QStringLiteral("/K7Restore.GDB");
}

QProcessEnvironment CredenciaisGbak() {
  QProcessEnvironment env;
  env.insert(QStringLiteral("ISC_USER"), FormBib->UsuarioBd);
  env.insert(QStringLiteral("ISC_PASSWORD"), FormBib->SenhaBd);
  return env;
}

namespace {

bool Administrador(const QString& usuario) { return usuario.trimmed().compare(QStringLiteral("SYSDBA"), Qt::CaseInsensitive) == 0; }

// The database's owner may back it up; when the owner cannot be read, the
// tool is left to say what is wrong.
bool DonoDoBanco(const QString& usuario) {
  if (!DataModule1 || !DataModule1->IBDatabase1->Connected()) return true;
  try {
    TConsulta q(DataModule1->IBDatabase1, QStringLiteral("select trim(MON$OWNER) from MON$DATABASE"));
    q.Abre();
    return !q.Fim() && q.Texto(0).compare(usuario.trimmed(), Qt::CaseInsensitive) == 0;
  } catch (const Exception&) {
    return true;
  }
}

QByteArray nomeEm(const QString& caminho) { return QFile::encodeName(QFileInfo(caminho).fileName()); }

// The file holds every table, so it is the program's user's alone: its
// folder is made 0700 and opened without following a link in place of it
// or of a folder above it (a link there would carry the backup, and the
// mode, elsewhere), and the file the tool writes is made empty, 0600, before
// the tool writes a byte. The last good copy's name must hold nothing the
// new copy may not replace. False with the reason.
bool preparaBackup(const QString& arquivo, const QString& emCurso, QString& motivo) {
  const int pasta = os::OpenPrivateFolderFor(arquivo, &motivo);
  if (pasta < 0) return false;
  const QByteArray novo = nomeEm(emCurso);
  ::unlinkat(pasta, novo.constData(), 0);
  bool ok = os::MayReplaceAt(pasta, QFileInfo(arquivo).fileName(), &motivo);
  if (ok) {
    const int fd = ::openat(pasta, novo.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    ok = fd >= 0;
    if (ok) ::close(fd);
    else motivo = os::FileErrorReason(errno, QFileInfo(arquivo).absolutePath());
  }
  ::close(pasta);
  return ok;
}

// The finished copy takes the last good one's place, within its folder
// opened again the same way. Empty, or what went wrong.
QString substituiBackup(const QString& arquivo, const QString& emCurso) {
  QString motivo;
  const int pasta = os::OpenFolder(QFileInfo(arquivo).absolutePath(), false, &motivo);
  if (pasta >= 0) {
    const QByteArray novo = nomeEm(emCurso);
    const int fd = ::openat(pasta, novo.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0 || ::fchmod(fd, 0600) != 0 || ::renameat(pasta, novo.constData(), pasta, nomeEm(arquivo).constData()) != 0)
      motivo = os::FileErrorReason(errno, QFileInfo(arquivo).absolutePath());
    if (fd >= 0) ::close(fd);
    ::close(pasta);
  }
  if (motivo.isEmpty()) return {};
  return QStringLiteral("Não foi possível substituir %1: %2").arg(QDir::toNativeSeparators(arquivo), motivo);
}

}  // namespace

bool LoginDoProgramaFazBackup() { return Administrador(FormBib->UsuarioBd) || DonoDoBanco(FormBib->UsuarioBd); }
bool LoginDoProgramaRestaura() { return Administrador(FormBib->UsuarioBd); }

namespace {
QVBoxLayout* linhas(QWidget* pagina, const QStringList& textos) {
  auto* l = new QVBoxLayout(pagina);
  for (const QString& t : textos) {
    auto* rotulo = new QLabel(t, pagina);
    rotulo->setTextInteractionFlags(Qt::TextSelectableByMouse);
    l->addWidget(rotulo);
  }
  return l;
}
}  // namespace

TFormBackup::TFormBackup(TComponent* Owner) : TFormBase(Owner) {
  Name = QStringLiteral("FormBackup");
  SetText(QStringLiteral("Backup"));
  const QString bd = QDir::toNativeSeparators(os::LocalPath(FormBib ? FormBib->BD : QString()));
  const QString copia = QDir::toNativeSeparators(ArquivoBackup());
  const QString restaurado = QDir::toNativeSeparators(BancoRestaurado(FormBib ? FormBib->BD : QString()));

  PageControl1 = CriaPaginas(this, QStringLiteral("PageControl1"));
  TabSheet1 = CriaPagina(this, PageControl1, QStringLiteral("TabSheet1"), QStringLiteral("Cópia de Segurança"));
  TabSheet2 = CriaPagina(this, PageControl1, QStringLiteral("TabSheet2"), QStringLiteral("Restauração"));

  QVBoxLayout* p1 = linhas(TabSheet1, {QStringLiteral("Atenção: As transações em aberto não são incluídas no Backup!"),
                                       QStringLiteral("Arquivo de Backup a Ser Criado:"), copia});
  BitBtnBackup = CriaBitBtn(this, QStringLiteral("BitBtnBackup"), QStringLiteral("Criar Arquivo de Backup do Banco de Dados"));
  p1->addWidget(BitBtnBackup);
  p1->addWidget(new QLabel(QStringLiteral("Inclua este Arquivo no seu Backup em Mídia Externa (CD, DVD, Fita, etc)"), TabSheet1));
  p1->addWidget(new QLabel(QStringLiteral("e mantenha esta Mídia em local seguro."), TabSheet1));
  p1->addStretch();

  QVBoxLayout* p2 = linhas(TabSheet2, {QStringLiteral("Atenção: Todos os dados atuais serão PERDIDOS!"),
                                       QStringLiteral("1º) Saia do K7 em Todos os Micros."),
                                       QStringLiteral("2º) Renomeie o arquivo %1 para %2").arg(bd, QFileInfo(bd).path() + QStringLiteral("/K7.BKP")),
                                       QStringLiteral("3º) Recupere o Arquivo de Backup da sua Mídia Externa (CD, DVD, Fita, etc)"),
                                       QStringLiteral("salvando-o neste local:"), copia,
                                       QStringLiteral("4º) Restaure o Banco de Dados, clicando no Botão Abaixo.")});
  BitBtnRestore = CriaBitBtn(this, QStringLiteral("BitBtnRestore"),
                             QStringLiteral("Restaurar Banco de Dados a partir do Arquivo de Backup"));
  p2->addWidget(BitBtnRestore);
  for (const QString& t : {QStringLiteral("Será criado um novo banco de dados chamado:"), restaurado,
                           QStringLiteral("5º) Renomeie este arquivo para:"), bd})
    p2->addWidget(new QLabel(t, TabSheet2));
  p2->addStretch();

  auto* tudo = new QVBoxLayout(this);
  tudo->addWidget(PageControl1);

  OnCreate = [this](TObject* s) { FormCreate(s); };
  BitBtnBackup->OnClick = [this](TObject* s) { BitBtnBackupClick(s); };
  BitBtnRestore->OnClick = [this](TObject* s) { BitBtnRestoreClick(s); };
}

void TFormBackup::FormCreate(TObject* Sender) {
  FormBaseCreate(Sender);
  PageControl1->SetActivePage(TabSheet1);
}

void TFormBackup::BitBtnBackupClick(TObject*) {
  if (Mensagem(QStringLiteral("Atenção: As transações em aberto não são incluídas no Backup.\n\nConfirma execução?"), 36) !=
      IDYES)
    return;
  QProcessEnvironment credenciais;
  if (!credenciaisDaExecucao(LoginDoProgramaFazBackup(), credenciais)) return;
  // The tool writes beside the last good backup, which is replaced only
  // when the tool ended well.
  const QString arquivo = ArquivoBackup();
  const QString emCurso = ArquivoBackupEmCurso();
  QString motivo;
  if (!preparaBackup(arquivo, emCurso, motivo)) {
    Mensagem(QStringLiteral("Não foi possível criar o arquivo %1: %2.").arg(QDir::toNativeSeparators(emCurso), motivo), 16);
    return;
  }
  // Read through the server on this computer; the file is written here by
  // the tool, as the program's user.
  inicia(QStringLiteral("Backup do Banco de Dados"),
         {QStringLiteral("-v"), QStringLiteral("-t"), QStringLiteral("localhost:") + FormBib->BD, emCurso}, credenciais,
         [arquivo, emCurso](bool sucesso) -> QString {
           if (!sucesso) {
             os::RemoveOwnFile(emCurso);
             return {};
           }
           return substituiBackup(arquivo, emCurso);
         });
}

void TFormBackup::BitBtnRestoreClick(TObject*) {
  if (Mensagem(QStringLiteral("ATENÇÃO: TODOS OS DADOS ATUAIS SERÃO PERIDOS!!!\nVocê tem certeza ABSOLUTA do que está fazendo?"),
               20) != IDYES)
    return;
  const QString destino = BancoRestaurado(FormBib->BD);
  // Never over the live database nor over an earlier restored file (the
  // tool refuses the latter too, when the file is out of this user's sight).
  if (QDir::cleanPath(destino) == QDir::cleanPath(os::LocalPath(FormBib->BD)) || QFileInfo::exists(destino)) {
    Mensagem(QStringLiteral("O arquivo %1 já existe!\n\nRenomeie-o ou remova-o antes de restaurar.")
                 .arg(QDir::toNativeSeparators(destino)),
             16);
    return;
  }
  QProcessEnvironment credenciais;
  if (!credenciaisDaExecucao(LoginDoProgramaRestaura(), credenciais)) return;
  inicia(QStringLiteral("Restauração do Banco de Dados"),
         {QStringLiteral("-c"), QStringLiteral("-v"), ArquivoBackup(), QStringLiteral("localhost:") + destino}, credenciais);
}

// The program's login, or, when it cannot run the tool, the administrator's
// typed for this run only. False when the user cancels.
bool TFormBackup::credenciaisDaExecucao(bool loginDoProgramaBasta, QProcessEnvironment& credenciais) {
  credenciais = CredenciaisGbak();
  if (loginDoProgramaBasta) return true;
  QString usuario, senha;
  if (!PedeLoginAdministrador(usuario, senha)) return false;
  credenciais.insert(QStringLiteral("ISC_USER"), usuario);
  credenciais.insert(QStringLiteral("ISC_PASSWORD"), senha);
  return true;
}

void TFormBackup::inicia(const QString& titulo, const QStringList& argumentos, const QProcessEnvironment& credenciais,
                         std::function<QString(bool)> aoTerminar) {
  const QString gbak = CaminhoGbak();
  const QString recusa = os::UntrustedToolReason(gbak);
  if (!recusa.isEmpty()) {
    if (aoTerminar) aoTerminar(false);
    Mensagem(recusa, 16);
    return;
  }
  ultima_ = NewForm<TFormSaidaFerramenta>(Application);
  ultima_->AoTerminar = std::move(aoTerminar);
  // Above this window, which stays on top: the user sees the run.
  ultima_->SetFormStyle(fsStayOnTop);
  ultima_->Show();
  ultima_->raise();
  ultima_->activateWindow();
  // The file checked is the file run, whatever a link pointed to.
  ultima_->Executa(titulo, QFileInfo(gbak).canonicalFilePath(), argumentos, credenciais);
}
