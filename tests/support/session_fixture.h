#pragma once
// The start-up's world for a test: its own database, a scratch current
// directory for the configuration files, the session store and the data
// module (not started), and the scripted dialog host.
#include "ApagaFormularios.h"
#include "ScriptedDialogs.h"
#include "TestDatabase.h"
#include "ibx/IBX.h"
#include "shell/UnitBib.h"
#include "shell/UnitDataModule1.h"
#include "shell/Unitgeral.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

// Runs statements on a connection of their own and commits them.
inline void ExecutaSql(const TestDatabase& db, const QStringList& sqls) {
  auto conn = db.Connect();
  TIBSQL q;
  q.SetDatabase(conn.get());
  q.SetTransaction(conn->DefaultTransaction);
  for (const QString& sql : sqls) {
    q.Close();
    q.SQL()->Clear();
    q.SQL()->Add(sql);
    q.ExecQuery();
  }
  q.Close();
  conn->DefaultTransaction->Commit();
}

// Runs pending events and frees the forms that closed themselves. Outside an
// event loop a form freed on close only asked to be deleted: it stays (and
// its keyboard hook with it) until the deferred deletes are sent.
inline void LiberaFormularios() {
  Application->ProcessMessages();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class AmbienteSessao {
public:
  // `origem`: the database file this session's copy is made of (the template
  // when empty).
  explicit AmbienteSessao(const QString& origem = QString()) : origem_(origem) {
    anterior_ = QDir::currentPath();
    QDir::setCurrent(pasta_.path());
    Application->ResetTerminated();
    bib_ = std::make_unique<TFormBib>();
    dm_ = std::make_unique<TDataModule1>();
  }
  ~AmbienteSessao() {
    // The start-up's dialogs go while the session they name exists: those it
    // freed on close, and those still open when it ended the program (a login
    // left when the program was told to end is never closed). Left alive, they
    // would hand the next test their keyboard rules.
    LiberaFormularios();
    ApagaFormularios({QStringLiteral("TFormValidaUsuario"), QStringLiteral("TFormSelecionaIni")});
    dm_.reset();
    bib_.reset();
    LiberaFormularios();
    Application->ResetTerminated();
    QDir::setCurrent(anterior_);
  }

  TestDatabase& Banco() {
    if (!db_) db_ = origem_.isEmpty() ? std::make_unique<TestDatabase>() : std::make_unique<TestDatabase>(origem_);
    return *db_;
  }
  void Sql(const QStringList& sqls) { ExecutaSql(Banco(), sqls); }
  void Versao(const QString& versao) {
    Sql({versao.isNull() ? QStringLiteral("update paremp set versao_bd = null")
                         : QStringLiteral("update paremp set versao_bd = '%1'").arg(versao)});
  }

  // A configuration file in the current directory, written as the shops'
  // files are (Windows-1252, CR LF).
  void EscreveIni(const QString& nome, const QString& texto) {
    QFile f(nome);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    QString t = texto;
    t.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    f.write(t.toLatin1());
  }
  // The configuration of this test's database, branch and station.
  QString IniDoBanco(const QString& filial = QStringLiteral("1"), const QString& estacao = QStringLiteral("1")) {
    return QStringLiteral("[DatabaseServer]\nBD=%1\nIP=127.0.0.1\n[WorkStation]\nFilial=%2\nEstacao=%3\n")
        .arg(Banco().Path(), filial, estacao);
  }
  // A configuration whose database cannot be reached.
  static QString IniSemBanco(const QString& ip = QStringLiteral("127.0.0.1")) {
    return QStringLiteral("[DatabaseServer]\nBD=/nao/existe/k7.fdb\nIP=%1\n").arg(ip);
  }

  // The data module's creation: the whole start-up.
  void Inicia() { dm_->AfterConstruction(); }
  // Connects the data module as start-up leaves it (default transaction
  // running), without the rest of start-up.
  void Conecta() {
    Banco().Configure(*dm_->IBDatabase1);
    dm_->IBDatabase1->Open();
    dm_->IBTransaction1->StartTransaction();
  }

  TFormBib* Bib() { return bib_.get(); }
  TDataModule1* Dm() { return dm_.get(); }
  ScriptedDialogs dialogos;

private:
  QString origem_;
  QTemporaryDir pasta_;
  QString anterior_;
  std::unique_ptr<TestDatabase> db_;
  std::unique_ptr<TFormBib> bib_;
  std::unique_ptr<TDataModule1> dm_;
};

// What a successful login leaves behind, without the login form's checks
// (those are the login's own tests): the user is in, the dialog closes.
inline void EntraSemConferir(TForm& login) {
  FormBib->Sigla = QStringLiteral("TESTE");
  FormBib->UsuarioLogado = true;
  FormBib->DialogoInicialAtivo = false;
  login.SetModalResult(mrOk);
}
