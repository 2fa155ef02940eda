// The password change: current password, confirmation, minimum length, and
// the update of the user's own row.
#include "login_fixture.h"
#include "shell/UnitAlteracaoDeSenha.h"
#include "vcl/Buttons.h"
#include "vcl/StdCtrls.h"
#include "Interacao.h"

namespace {

// Fixture for the password form: two users share a password, the session is MARIA's, and each test
// starts with a fresh form.
class Senha : public ::testing::Test {
protected:
  void SetUp() override {
    // JOAO gets the same password as MARIA, so a change that touched more than the session user's
    // row would show in his row.
    l.Sql(SqlUsuario(QStringLiteral("MARIA"), QStringLiteral("SEC123")));
    l.Sql(SqlUsuario(QStringLiteral("JOAO"), QStringLiteral("SEC123")));
    // The form shows this sigla read-only and works from this session password, which a successful
    // change replaces.
    FormBib->Sigla = QStringLiteral("MARIA");
    FormBib->Senha = QStringLiteral("SEC123");
    f = NewForm<TFormAlteracaoDeSenha>(Application);
  }
  void TearDown() override {
    // If the form was already freed, the QPointer holds null, and deleting through data() does
    // nothing.
    delete f.data();
    LiberaFormularios();
  }
  // Types all three fields and confirms. Any box the form shows must already be queued with
  // Answer.
  void Digita(const QString& atual, const QString& nova1, const QString& nova2) {
    Redigita(f->EditSenha, atual);
    Redigita(f->EditNova1, nova1);
    Redigita(f->EditNova2, nova2);
    ClicaBotao(f->BitBtnConfirma);
  }
  // Reads the stored password through the connection Banco().Connect() returns, so it sees what
  // the form wrote rather than the session's copy.
  QString SenhaNoBanco(const QString& sigla) {
    auto conn = l.a.Banco().Connect();
    TIBSQL q;
    q.SetDatabase(conn.get());
    q.SetTransaction(conn->DefaultTransaction);
    q.SQL()->Add(QStringLiteral("select senha from usuarios where sigla = '%1'").arg(sigla));
    q.ExecQuery();
    return q.Fields(0)->AsString();
  }
  AmbienteLogin l;
  QPointer<TFormAlteracaoDeSenha> f;
};

TEST_F(Senha, FormularioAbreComASiglaEOsCamposMascarados) {
  EXPECT_EQ(f->EditSigla->Text(), QStringLiteral("MARIA"));
  EXPECT_TRUE(f->EditSigla->ReadOnly());
  for (TEdit* e : {f->EditSenha, f->EditNova1, f->EditNova2}) {
    EXPECT_TRUE(e->Text().isEmpty());
    EXPECT_EQ(e->PasswordChar(), QLatin1Char('*'));
    EXPECT_EQ(e->MaxLength(), 6);
  }
}

// Trailing blanks do not reach the stored value: "NOVA1 " is saved and kept in the session as
// "NOVA1". In Windows MessageBox terms, 64 is MB_ICONINFORMATION with MB_OK.
TEST_F(Senha, TrocaGravaAPropriaLinhaEASessao) {
  l.a.dialogos.Answer(QStringLiteral("Senha Alterada OK!"), IDOK);
  Digita(QStringLiteral("SEC123  "), QStringLiteral("NOVA1 "), QStringLiteral("NOVA1 "));
  EXPECT_EQ(l.a.dialogos.Boxes().at(0).flags & 0xFFF, 64);
  EXPECT_EQ(FormBib->Senha, QStringLiteral("NOVA1"));
  EXPECT_EQ(SenhaNoBanco(QStringLiteral("MARIA")), QStringLiteral("NOVA1"));
  EXPECT_EQ(SenhaNoBanco(QStringLiteral("JOAO")), QStringLiteral("SEC123"));
  // The form is only freed here if a successful change closed it.
  LiberaFormularios();
  EXPECT_TRUE(f.isNull());  // closed and freed

  // A second change in the same run needs the new password.
  f = NewForm<TFormAlteracaoDeSenha>(Application);
  // The answers are taken in order: first the refusal of the old password, then the success of the
  // new one.
  l.a.dialogos.Answer(QStringLiteral("Senha Incorreta!"), IDOK).Answer(QStringLiteral("Senha Alterada OK!"), IDOK);
  Digita(QStringLiteral("SEC123"), QStringLiteral("OUTRA"), QStringLiteral("OUTRA"));
  Digita(QStringLiteral("NOVA1"), QStringLiteral("OUTRA"), QStringLiteral("OUTRA"));
  EXPECT_EQ(SenhaNoBanco(QStringLiteral("MARIA")), QStringLiteral("OUTRA"));
}

struct RecusaSenha {
  const char* atual;
  const char* nova1;
  const char* nova2;
  const char* mensagem;
};

TEST_F(Senha, CadaConferenciaRecusaELimpaOsCampos) {
  // A blank before the current password is refused. The confirmation is compared as typed, so
  // "NOVA1 " does not match "NOVA1". The length limit counts only what would be stored: "AB "
  // counts as 2 characters.
  const RecusaSenha casos[] = {
      {"SEC12", "NOVA1", "NOVA1", "Senha Incorreta!"},
      {" SEC123", "NOVA1", "NOVA1", "Senha Incorreta!"},  // only trailing blanks are ignored
      {"SEC123", "NOVA1", "NOVA2", "Erro na Conferência da Nova Senha!"},
      {"SEC123", "NOVA1", "NOVA1 ", "Erro na Conferência da Nova Senha!"},
      {"SEC123", "AB", "AB", "A senha deve ter no mínimo 3 caracteres!"},
      // Trailing blanks are not stored, so they do not count towards the length.
      {"SEC123", "AB ", "AB ", "A senha deve ter no mínimo 3 caracteres!"},
  };
  // One form takes every case in turn. Each refusal must leave it open with all three fields
  // cleared, ready for the next case.
  for (const RecusaSenha& c : casos) {
    l.a.dialogos.Answer(QString::fromUtf8(c.mensagem), IDOK);
    Digita(QString::fromUtf8(c.atual), QString::fromUtf8(c.nova1), QString::fromUtf8(c.nova2));
    // Boxes accumulate across cases, so only the last one belongs to this case. 48 is
    // MB_ICONWARNING with MB_OK.
    EXPECT_EQ(l.a.dialogos.Boxes().back().flags & 0xFFF, 48) << c.mensagem;
    for (TEdit* e : {f->EditSenha, f->EditNova1, f->EditNova2}) EXPECT_TRUE(e->Text().isEmpty()) << c.mensagem;
  }
  EXPECT_EQ(FormBib->Senha, QStringLiteral("SEC123"));
  EXPECT_EQ(SenhaNoBanco(QStringLiteral("MARIA")), QStringLiteral("SEC123"));
  ASSERT_FALSE(f.isNull());
}

// With IBDatabase1 closed, the save fails. The session keeps the old password, the form's work
// transaction is not left open, and the form stays open.
TEST_F(Senha, FalhaNaGravacaoNaoTrocaASenhaDaSessao) {
  DataModule1->IBDatabase1->Close();
  l.a.dialogos.Answer(QString::fromUtf8("Banco de dados não conectado."), IDOK);
  Digita(QStringLiteral("SEC123"), QStringLiteral("NOVA1"), QStringLiteral("NOVA1"));
  EXPECT_EQ(FormBib->Senha, QStringLiteral("SEC123"));
  EXPECT_FALSE(f->IBTransactionTrab->InTransaction());
  LiberaFormularios();
  EXPECT_FALSE(f.isNull());
}

// Cancel closes and frees the form, and the stored password stays as it was.
TEST_F(Senha, CancelarNaoMudaNada) {
  Redigita(f->EditSenha, QStringLiteral("SEC123"));
  ClicaBotao(f->BitBtnCancelar);
  LiberaFormularios();
  EXPECT_TRUE(f.isNull());
  EXPECT_EQ(SenhaNoBanco(QStringLiteral("MARIA")), QStringLiteral("SEC123"));
}

}  // namespace
