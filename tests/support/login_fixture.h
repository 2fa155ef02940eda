#pragma once
// The world of the login, the main window and the forms of its menu: a
// connected data module on the test's own database, the session store
// filled as start-up leaves it for branch 1 and station 1, the parameters
// loaded, a screen wide enough, and the report folder in a scratch place.
#include "Interacao.h"
#include "QStringPrinter.h"
#include "session_fixture.h"
#include "os/Paths.h"
#include "os/Shell.h"
#include "net/ServidorDownload.h"
#include "shell/UnitMenuRetaguarda.h"
#include "shell/UnitValidaUsuario.h"
#include "vcl/Forms.h"
#include "vcl/Buttons.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"
#include <QCoreApplication>
#include <QDate>
#include <QEvent>
#include <QTemporaryDir>
#include <vector>

// A user row of the test database: every right 'S', no branch, no company
// group; `extra` overrides columns ("ACESSOK7RET = 'N'").
inline QString SqlUsuario(const QString& sigla, const QString& senha, const QString& extra = QString()) {
  QString sql = QStringLiteral(
                    "update or insert into usuarios (sigla, senha, nome, supervisor, acessok7, acessok7ret, "
                    "aceconfsis, acerelven, acegraven, acerelest, acegraest, acert_vendas, acert_estoque, "
                    "acert_compras, acert_backup, acert_est_sai, acert_est_ent, acert_est_aju, acert_est_bal, "
                    "acefcrel02, acefcrel04, acefc_altsen, acefc_altdat, acesso_os, blsu_somente_limite_geral) "
                    "values ('%1', '%2', 'Usuário %1', 'N', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', "
                    "'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'S', 'N') matching (sigla)")
                    .arg(sigla, senha);
  if (!extra.isEmpty())
    return sql + QStringLiteral(";update usuarios set %1 where sigla = '%2'").arg(extra, sigla);
  return sql;
}

// Runs pending events and frees the forms that closed themselves.
inline void LiberaFormularios() {
  Application->ProcessMessages();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class AmbienteLogin {
public:
  // `origem`: the database file the test's copy is made of (the template
  // when empty).
  explicit AmbienteLogin(const QString& origem = QString()) : a(origem) {
    Screen->SetSizeForTests(QSize(1280, 1024));
    QDir().mkpath(programa_.path() + QStringLiteral("/html"));
    os::SetProgramDir(programa_.path());
    os::SetRoot(raiz_.path());
    // No picture server: the download after the login fails at once.
    DefineEnderecoServidorDownload(QStringLiteral("http://127.0.0.1:1/"));
    os::SetOpener([this](const os::OpenRequest& r) {
      abertos_.push_back(r.path);
      return true;
    });
    a.Conecta();
    FormBib->Filial = QStringLiteral("1");
    FormBib->Estacao = QStringLiteral("1");
    FormBib->Nomfan = QStringLiteral("LOJA 1");
    FormBib->VersaoPrograma = QStringLiteral("4.5.161");
    FormBib->VersaoBd = QStringLiteral("1.9.085");
    FormBib->AcessoEstoque = QStringLiteral("S");
    FormBib->AcessoCompras = QStringLiteral("S");
    FormBib->IntegracaoFiscal = QStringLiteral("SIM");
    FormBib->DataSistema = DateToStr(Date());
    FormBib->DataServidor = FormBib->DataSistema;
    RecarregaParametros();
  }
  ~AmbienteLogin() {
    delete FormMenuRetaguarda;
    FormMenuRetaguarda = nullptr;
    Application->SetMainForm(nullptr);
    // Forms that closed themselves go now, while the connection they name exists.
    LiberaFormularios();
    os::SetOpener(nullptr);
    os::SetProgramDir(QString());
    os::SetRoot(QString());
    DefineEnderecoServidorDownload(QString());
    Screen->SetSizeForTests(QSize());
  }

  // Statements on the test's database, committed.
  void Sql(const QString& sqls) {
    QStringList lista;
    for (const QString& s : sqls.split(QLatin1Char(';'), Qt::SkipEmptyParts)) lista << s;
    a.Sql(lista);
  }
  // A parameter's value, seen by LeParametro from now on.
  void Parametro(const QString& chave, const QString& valor) {
    Sql(QStringLiteral("update or insert into parametros (chave, conteudo) values ('%1', '%2') matching (chave)")
            .arg(chave, valor));
    RecarregaParametros();
  }
  void RecarregaParametros() {
    DataModule1->IBTransaction1->CommitRetaining();
    DataModule1->IBQueryParametros->Close();
    DataModule1->IBQueryParametros->Open();
  }

  // The main window as the program entry creates it (disabled, hidden).
  TFormMenuRetaguarda* CriaJanela() {
    FormMenuRetaguarda = NewForm<TFormMenuRetaguarda>(Application);
    Application->SetMainForm(FormMenuRetaguarda);
    return FormMenuRetaguarda;
  }
  TMenuItem* Item(const QString& nome) {
    TMenuItem* i = FormMenuRetaguarda->ItemMenu(nome);
    EXPECT_NE(i, nullptr) << nome.toStdString();
    return i;
  }

  // Rows of LOG, one text per row: "USULOG|USUSUP|FILIAL|ESTACAO|OPERAC|OPERAC2|CODCLI|TIPOPE".
  QStringList LinhasLog() {
    auto conn = a.Banco().Connect();
    TIBSQL q;
    q.SetDatabase(conn.get());
    q.SetTransaction(conn->DefaultTransaction);
    q.SQL()->Add(QStringLiteral("select usulog, ususup, filial, estacao, operac, operac2, codcli, tipope from log order by nrseq"));
    q.ExecQuery();
    QStringList r;
    while (!q.Eof()) {
      QStringList c;
      for (int i = 0; i < q.FieldCount(); ++i) c << TrimRight(q.Fields(i)->AsString());
      r << c.join(QLatin1Char('|'));
      q.Next();
    }
    return r;
  }

  QString ProgramDir() const { return programa_.path(); }
  const std::vector<QString>& Abertos() const { return abertos_; }

  AmbienteSessao a;

private:
  QTemporaryDir programa_;
  QTemporaryDir raiz_;
  std::vector<QString> abertos_;
};

// Types a code and password into a login-like dialog and presses Confirm.
template <class F>
void Digita(F& f, const QString& sigla, const QString& senha) {
  Redigita(f.EditSigla, sigla);
  Redigita(f.EditSenha, senha);
  ClicaBotao(f.BitBtnConfirma);
}
