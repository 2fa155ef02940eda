// The login: a good login sets up the session and the main window, every
// refusal keeps the dialog open with its message, cancelling ends the program.
#include "login_fixture.h"
#include "shell/UnitAlteracaoDeSenha.h"
#include "vcl/Buttons.h"
#include "vcl/ComCtrls.h"
#include "vcl/StdCtrls.h"
#include "Interacao.h"

namespace {

const QString kLogin = QStringLiteral("TFormValidaUsuario");

// Each test starts with user MARIA (password SEC123) in the database and the main window created,
// so the login has a row to check and a window to enable.
class Login : public ::testing::Test {
protected:
  void SetUp() override {
    l.Sql(SqlUsuario(QStringLiteral("MARIA"), QStringLiteral("SEC123")));
    // CriaJanela leaves the main window disabled. The cancel and refusal tests rely on that, since
    // only a good login enables it.
    l.CriaJanela();
  }
  // Runs the login dialog as start-up does, with a script for the user.
  void Entra(const std::function<void(TFormValidaUsuario&)>& script) {
    // The hook gets the form as a TForm. The cast to TFormValidaUsuario holds because the hook is
    // registered under that class's name in kLogin.
    l.a.dialogos.OnModal(kLogin, [script](TForm& f) { script(static_cast<TFormValidaUsuario&>(f)); });
    // The assertions placed after a call to Entra read whatever state the dialog left once the
    // script has closed it.
    MostraLogin();
  }
  AmbienteLogin l;
};

TEST_F(Login, BoaEntradaCarregaOsDireitosEHabilitaAJanelaPrincipal) {
  // Each column set here has its own visible effect. Filial 1 matches the station. acert_backup
  // 'N' disables MenuBackup. A null acefcrel02 arrives as an empty string and still disables
  // MercVend. acesso_os 'N' hides the service-order report.
  l.Sql(QStringLiteral("update usuarios set filial = 1, vendedores = '1,2', acert_backup = 'N', "
                       "acefcrel02 = null, acesso_os = 'N' where sigla = 'MARIA'"));
  Entra([](TFormValidaUsuario& f) {
    // While the modal dialog is up, the session is marked as in its initial dialog and not yet
    // logged in.
    EXPECT_TRUE(FormBib->DialogoInicialAtivo);
    EXPECT_FALSE(FormBib->UsuarioLogado);
    // Both edits upper-case what is typed; the password is masked.
    EXPECT_EQ(f.EditSenha->PasswordChar(), QLatin1Char('*'));
    EXPECT_EQ(f.EditSenha->CharCase(), ecUpperCase);
    EXPECT_EQ(f.EditSigla->CharCase(), ecUpperCase);
    // Six characters, so the sigla typed can never exceed what the user table holds.
    EXPECT_EQ(f.EditSigla->MaxLength(), 6);  // the column's length
    // The blanks typed after the sigla are dropped: "MARIA  " ends up as Sigla "MARIA", which is
    // what the row is found by.
    Digita(f, QStringLiteral("MARIA  "), QStringLiteral("SEC123"));
  });

  // On failure the texts of every message box shown are joined into the assertion message, so the
  // refusal that ended the program is visible.
  ASSERT_FALSE(Application->Terminated()) << l.a.dialogos.Texts().join(QStringLiteral(" | ")).toStdString();
  EXPECT_TRUE(l.a.dialogos.Boxes().empty());
  EXPECT_TRUE(FormBib->UsuarioLogado);
  EXPECT_FALSE(FormBib->DialogoInicialAtivo);
  EXPECT_EQ(FormBib->Sigla, QStringLiteral("MARIA"));
  EXPECT_EQ(FormBib->Senha, QStringLiteral("SEC123"));
  // "S" is not set by the update above, so it comes from the row as SqlUsuario creates it.
  EXPECT_EQ(FormBib->AceRT_Vendas, QStringLiteral("S"));
  EXPECT_EQ(FormBib->AceRT_Backup, QStringLiteral("N"));
  EXPECT_EQ(FormBib->AceFcRel02, QString());
  EXPECT_EQ(FormBib->FilialUsuario, QStringLiteral("1"));
  EXPECT_EQ(FormBib->VendedoresUsuario, QStringLiteral("1,2"));
  EXPECT_EQ(FormBib->Supervisor, QStringLiteral("N"));
  // A user with no company group gets Empresa 0 and an empty branch list. Compare
  // FiliaisDoGrupoDaEmpresa.
  EXPECT_EQ(FormBib->Empresa, 0);
  EXPECT_EQ(FormBib->FiliaisEmpresa, QString());

  // The main window is enabled and set up for her, and left hidden for the
  // message loop to show.
  TFormMenuRetaguarda* m = FormMenuRetaguarda;
  EXPECT_TRUE(m->Enabled());
  // Setting up the window does not show it. Showing is left to the caller that runs the message
  // loop.
  EXPECT_FALSE(m->isVisible());
  EXPECT_TRUE(m->MenuConfigurado);
  // The title carries the branch's trade name after the login, replacing the title the window had
  // before it.
  EXPECT_EQ(m->Text(), QStringLiteral("K7 Retaguarda - LOJA 1"));
  EXPECT_FALSE(m->MenuBackup->Enabled());
  EXPECT_FALSE(m->MercVend->Enabled());
  EXPECT_FALSE(m->RelatOrdensServico1->Visible());
  EXPECT_TRUE(m->AlteracaoDeSenha->Enabled());
}

TEST_F(Login, CancelarEncerraOProgramaSemMensagem) {
  // Cancel closes the dialog with no confirmation box, marks the application terminated and leaves
  // the main window disabled.
  Entra([](TFormValidaUsuario& f) { ClicaBotao(f.BitBtnCancelar); });
  EXPECT_TRUE(Application->Terminated());
  EXPECT_TRUE(l.a.dialogos.Boxes().empty());
  EXPECT_FALSE(FormBib->UsuarioLogado);
  EXPECT_FALSE(FormMenuRetaguarda->Enabled());
}

// One refused login: the row change, the station's branch, what is typed, and the single message
// expected.
struct Recusa {
  // Becomes the test's name suffix and what PrintTo prints, so it must stay a valid identifier.
  const char* caso;
  // A SET clause for MARIA's row. An empty string leaves the row as SetUp made it.
  const char* ajuste;  // columns of MARIA's row
  // The station's branch, assigned to FormBib->Filial before the dialog opens and compared with
  // the user's filial column.
  const char* filialPosto;
  const char* sigla;
  const char* senha;
  // The box text expected. It is queued with an OK answer so the modal box returns at once.
  const char* mensagem;
};
// Without this, a failed case would be printed as raw bytes of its pointer fields.
void PrintTo(const Recusa& c, std::ostream* os) { *os << c.caso; }

class LoginRecusa : public Login, public ::testing::WithParamInterface<Recusa> {};

TEST_P(LoginRecusa, MostraAMensagemEDeixaODialogoAberto) {
  const Recusa& r = GetParam();
  if (*r.ajuste) l.Sql(QStringLiteral("update usuarios set %1 where sigla = 'MARIA'").arg(QLatin1String(r.ajuste)));
  FormBib->Filial = QLatin1String(r.filialPosto);
  // The answer must be queued before the dialog opens, because the box appears while the login is
  // modal inside Entra.
  l.a.dialogos.Answer(QString::fromUtf8(r.mensagem), IDOK);
  Entra([&](TFormValidaUsuario& f) {
    Digita(f, QString::fromUtf8(r.sigla), QString::fromUtf8(r.senha));
    // Still waiting: both edits as typed, the button usable again.
    EXPECT_FALSE(FormBib->UsuarioLogado);
    // After a refusal the confirm button is usable again and both edits keep what was typed, so
    // the user can correct and retry.
    EXPECT_TRUE(f.BitBtnConfirma->Enabled());
    EXPECT_EQ(f.EditSigla->Text(), QString::fromUtf8(r.sigla));
    EXPECT_EQ(f.EditSenha->Text(), QString::fromUtf8(r.senha));
    // Cancel is the only way out of the dialog here, so every case ends with the program
    // terminated.
    ClicaBotao(f.BitBtnCancelar);
  });
  // Exactly one box: the refusal itself. The cancel that follows adds none. The flag bits under
  // 0xFFF are the same value for every refusal.
  ASSERT_EQ(l.a.dialogos.Boxes().size(), 1u);
  EXPECT_EQ(l.a.dialogos.Boxes()[0].flags & 0xFFF, 48);
  // A refused attempt stores no sigla in the session.
  EXPECT_TRUE(FormBib->Sigla.isEmpty());
  EXPECT_TRUE(Application->Terminated());
  EXPECT_FALSE(FormMenuRetaguarda->Enabled());
}

// The order of checks shows in the cases. SenhaAntesDoModulo has both a wrong password and no
// module access, and gets the password message. FilialComZero is refused with station "01" against
// filial 1, so branches are compared as text, not as numbers. ModuloNulo treats a null module
// right like 'N'.
INSTANTIATE_TEST_SUITE_P(
    Casos, LoginRecusa,
    ::testing::Values(
        Recusa{"Desconhecido", "", "1", "JOSE", "SEC123", "Usuário desconhecido!"},
        Recusa{"SenhaErrada", "", "1", "MARIA", "SEC124", "Senha Inválida!"},
        Recusa{"SenhaAntesDoModulo", "acessok7ret = 'N'", "1", "MARIA", "X", "Senha Inválida!"},
        Recusa{"SemModulo", "acessok7ret = 'N'", "1", "MARIA", "SEC123", "Usuário sem Acesso a este Módulo!"},
        Recusa{"ModuloNulo", "acessok7ret = null", "1", "MARIA", "SEC123", "Usuário sem Acesso a este Módulo!"},
        Recusa{"OutraFilial", "filial = 2", "1", "MARIA", "SEC123", "Usuário sem Acesso a esta Filial!"},
        Recusa{"FilialZero", "filial = 0", "1", "MARIA", "SEC123", "Usuário sem Acesso a esta Filial!"},
        Recusa{"FilialComZero", "filial = 1", "01", "MARIA", "SEC123", "Usuário sem Acesso a esta Filial!"},
        Recusa{"SiglaForaDoConjunto", "", "1", "MΩRIA", "SEC123", "A sigla contém caracteres que o sistema não aceita!"}),
    [](const ::testing::TestParamInfo<Recusa>& i) { return std::string(i.param.caso); });

TEST_F(Login, TentativasSemLimiteEntramDepoisDeCorrigir) {
  // Two refusals queued for two wrong passwords. The third attempt needs no answer because it logs
  // in.
  l.a.dialogos.Answer(QStringLiteral("Senha Inválida!"), IDOK).Answer(QStringLiteral("Senha Inválida!"), IDOK);
  Entra([](TFormValidaUsuario& f) {
    Digita(f, QStringLiteral("MARIA"), QStringLiteral("A"));
    Digita(f, QStringLiteral("MARIA"), QStringLiteral("B"));
    // The third try succeeds after two failures, so failed attempts do not lock the dialog.
    Digita(f, QStringLiteral("MARIA"), QStringLiteral("SEC123"));
  });
  EXPECT_FALSE(Application->Terminated());
  EXPECT_TRUE(FormBib->UsuarioLogado);
}

// An account with a blank password sets one before the main window opens;
// giving up leaves the login waiting.
TEST_F(Login, SemSenhaCadastradaExigeANovaSenhaAntesDeEntrar) {
  // A null password, unlike a wrong one, leads to the new-password form instead of a refusal.
  l.Sql(QStringLiteral("update usuarios set senha = null where sigla = 'MARIA'"));
  const QString aviso = QStringLiteral("Usuário sem senha: cadastre uma senha para entrar no sistema.");
  // One warning for each of the two attempts, then the success box of the password change.
  l.a.dialogos.Answer(aviso, IDOK).Answer(aviso, IDOK).Answer(QStringLiteral("Senha Alterada OK!"), IDOK);
  l.a.dialogos.OnModal(kLogin, [](TForm& t) {
    auto& f = static_cast<TFormValidaUsuario&>(t);
    // First attempt: sigla with an empty password. The change form it opens is cancelled by troca,
    // so the login keeps waiting.
    Digita(f, QStringLiteral("MARIA"), QString());
    EXPECT_FALSE(FormBib->UsuarioLogado) << "gave up the new password";
    EXPECT_FALSE(FormMenuRetaguarda->Enabled());
    // Second attempt, same input. This time troca completes the change and the login goes on to
    // the main window.
    Digita(f, QStringLiteral("MARIA"), QString());
  });
  // Counts how often the change form opened, which tells the two passes of troca apart.
  int trocas = 0;
  auto troca = [&](TForm& t) {
    auto& f = static_cast<TFormAlteracaoDeSenha&>(t);
    EXPECT_FALSE(FormBib->UsuarioLogado);
    // The first showing gives up. The post-increment makes the count 1 before returning.
    if (trocas++ == 0) {
      ClicaBotao(f.BitBtnCancelar);
      return;
    }
    // Both new-password fields are given the same value so the change is accepted.
    Redigita(f.EditNova1, QStringLiteral("NOVA1"));
    Redigita(f.EditNova2, QStringLiteral("NOVA1"));
    ClicaBotao(f.BitBtnConfirma);
  };
  // Registered twice, once for each time the change form is expected to open.
  l.a.dialogos.OnModal(QStringLiteral("TFormAlteracaoDeSenha"), troca).OnModal(QStringLiteral("TFormAlteracaoDeSenha"), troca);
  MostraLogin();
  EXPECT_EQ(trocas, 2);
  ASSERT_FALSE(Application->Terminated());
  EXPECT_TRUE(FormBib->UsuarioLogado);
  EXPECT_EQ(FormBib->Senha, QStringLiteral("NOVA1"));
  // The value is read back through a new connection, so the check covers the table and not just
  // FormBib->Senha.
  auto conn = l.a.Banco().Connect();
  TIBSQL q;
  q.SetDatabase(conn.get());
  q.SetTransaction(conn->DefaultTransaction);
  q.SQL()->Add(QStringLiteral("select senha from usuarios where sigla = 'MARIA'"));
  q.ExecQuery();
  EXPECT_EQ(q.Fields(0)->AsString(), QStringLiteral("NOVA1"));
}

TEST_F(Login, SenhasComparadasSemBrancosEmVolta) {
  // Stored with trailing blanks and typed with blanks on both sides. The login succeeds and the
  // session keeps "AB1", so both sides are trimmed before comparing.
  l.Sql(QStringLiteral("update usuarios set senha = 'AB1  ' where sigla = 'MARIA'"));
  Entra([](TFormValidaUsuario& f) { Digita(f, QStringLiteral("MARIA"), QStringLiteral(" AB1 ")); });
  EXPECT_TRUE(FormBib->UsuarioLogado);
  EXPECT_EQ(FormBib->Senha, QStringLiteral("AB1"));
}

TEST_F(Login, FiliaisDoGrupoDaEmpresa) {
  // Branches 1, 4 and 7 belong to group 3 and branch 5 to group 2. MARIA is put in group 3.
  l.Sql(QStringLiteral("update filiais set empresa = 3 where codigo = 1;"
                       "insert into filiais (codigo, nomfan, empresa) values (4, 'LOJA 4', 3);"
                       "insert into filiais (codigo, nomfan, empresa) values (5, 'LOJA 5', 2);"
                       "insert into filiais (codigo, nomfan, empresa) values (7, 'LOJA 7', 3);"
                       "update usuarios set empresa = 3 where sigla = 'MARIA'"));
  Entra([](TFormValidaUsuario& f) { Digita(f, QStringLiteral("MARIA"), QStringLiteral("SEC123")); });
  EXPECT_EQ(FormBib->Empresa, 3);
  // Only the branches of the user's group, ascending and comma-separated with no blanks; branch 5
  // is left out.
  EXPECT_EQ(FormBib->FiliaisEmpresa, QStringLiteral("1,4,7"));
  // A company group other than 0 removes the payables chart.
  EXPECT_FALSE(FormMenuRetaguarda->GraficoPagar1->Enabled());
  // The group only removes the payables chart. The purchases menu stays enabled.
  EXPECT_TRUE(FormMenuRetaguarda->MenuCompras->Enabled());
}

TEST_F(Login, GrupoSemFiliaisDeixaAListaVazia) {
  // Group 9 matches no branch. The list ends empty with no message box.
  l.Sql(QStringLiteral("update usuarios set empresa = 9 where sigla = 'MARIA'"));
  Entra([](TFormValidaUsuario& f) { Digita(f, QStringLiteral("MARIA"), QStringLiteral("SEC123")); });
  EXPECT_EQ(FormBib->Empresa, 9);
  EXPECT_EQ(FormBib->FiliaisEmpresa, QString());
}

// A failed read must not leave the dialog without a usable Confirm button.
TEST_F(Login, ErroDoBancoDeixaOBotaoUtilizavel) {
  Entra([this](TFormValidaUsuario& f) {
    // The database is closed from inside the dialog, so the read the confirm button starts fails.
    DataModule1->IBDatabase1->Close();
    Redigita(f.EditSigla, QStringLiteral("MARIA"));
    Redigita(f.EditSenha, QStringLiteral("SEC123"));
    // Queued just before the click because the box only appears when the read fails.
    l.a.dialogos.Answer(QString::fromUtf8("Banco de dados não conectado."), IDOK);
    ClicaBotao(f.BitBtnConfirma);
    // The button must not stay disabled after the error, otherwise the only way out left would be
    // cancel.
    EXPECT_TRUE(f.BitBtnConfirma->Enabled());
    EXPECT_FALSE(FormBib->UsuarioLogado);
    ClicaBotao(f.BitBtnCancelar);
  });
  EXPECT_TRUE(Application->Terminated());
}

// The start-up label of connection time: its text depends on the milliseconds and the update flag,
// and its colour on the band.
TEST(LoginTempoConexao, TextoECorDoRotulo) {
  struct Caso {
    int ms;
    bool atualizado;
    const char* texto;
    TColor cor;
  } casos[] = {
      {400, false, "Conexão Normal = 0,4 seg.", clGreen},
      {4999, false, "Conexão Normal = 5,0 seg.", clGreen},
      {5000, false, "Conexão Lenta = 5,0 seg.", clOlive},
      {9999, false, "Conexão Lenta = 10,0 seg.", clOlive},
      {10000, false, "Conexão Muito Lenta = 10,0 seg.", clMaroon},
      {123456, false, "Conexão Muito Lenta = 123,5 seg.", clMaroon},
      {12000, true, "Atualizou BD = 12,0 seg.", clBlack},
  };
  for (const Caso& c : casos) {
    const TTextoConexao t = TextoTempoConexao(c.ms, c.atualizado);
    EXPECT_EQ(t.Texto, QString::fromUtf8(c.texto)) << c.ms;
    EXPECT_EQ(t.Cor, c.cor) << c.ms;
  }
}

// The whole road: start-up on the test's database, the login typed by the
// user, the main window enabled with the status bar filled.
TEST_F(Login, DaPartidaAJanelaPrincipal) {
  // The ini file points the start-up at the test's database, so Inicia connects there instead of a
  // configured server.
  l.a.EscreveIni(QStringLiteral("K7.ini"), l.a.IniDoBanco());
  l.a.Versao(QStringLiteral("1.9.086"));
  l.a.dialogos.OnModal(kLogin, [](TForm& f) {
    auto& login = static_cast<TFormValidaUsuario&>(f);
    // The connection label already has its text when the login opens, so the start-up measures the
    // connection before showing the dialog.
    EXPECT_TRUE(login.Label2->Text().startsWith(QStringLiteral("Conexão")));
    Digita(login, QStringLiteral("MARIA"), QStringLiteral("SEC123"));
  });
  // Runs the whole start-up. The modal hook above answers the login it shows.
  l.a.Inicia();
  ASSERT_FALSE(Application->Terminated()) << l.a.dialogos.Texts().join(QStringLiteral(" | ")).toStdString();
  EXPECT_TRUE(FormMenuRetaguarda->Enabled());
  // Status bar panel 3 names the logged-in user.
  EXPECT_EQ(FormMenuRetaguarda->StatusBar1->Panels()->Items(3)->Text(), QStringLiteral("Usuário MARIA"));
  // The program's own version label, which differs from the database version set above.
  EXPECT_EQ(FormMenuRetaguarda->LabelVersao->Text(), QStringLiteral("K7 v.4.5.161"));
}

}  // namespace
