// Supervisor authorisation: one LOG row per signature, written in the
// dialog's own transaction; every refusal keeps the dialog open.
#include "login_fixture.h"
#include "shell/UnitValidaSupervisor.h"
#include "vcl/Buttons.h"
#include "vcl/StdCtrls.h"
#include "Interacao.h"

namespace {

// The class name the modal hook matches, so Autoriza's script runs on the supervisor dialog.
const QString kSupervisor = QStringLiteral("TFormValidaSupervisor");

// Each test starts with two users. CHEFE is a supervisor with password XYZ9 and the BLSU flags
// below. MARIA has SEC123 and is made the session's user, so every LOG row here starts with MARIA.
class Supervisor : public ::testing::Test {
protected:
  void SetUp() override {
    // The trailing space in 'S ' tests trimming: SupervisorAssinaEUmaLinhaEGravada expects
    // BlsuAtrpag read back as "S".
    l.Sql(SqlUsuario(QStringLiteral("CHEFE"), QStringLiteral("XYZ9"), QStringLiteral("supervisor = 'S', "
                                                                                      "blsu_atrpag = 'S ', "
                                                                                      "blsu_limren = 'N'")));
    l.Sql(SqlUsuario(QStringLiteral("MARIA"), QStringLiteral("SEC123")));
    FormBib->Sigla = QStringLiteral("MARIA");
  }
  // Asks for a signature; the script plays the supervisor.
  bool Autoriza(const QString& operacao, const std::function<void(TFormValidaSupervisor&)>& script) {
    // The hook is set before AutorizacaoSupervisor opens the modal dialog. The cast relies on the
    // hook firing only for kSupervisor forms, and the method returns whatever
    // AutorizacaoSupervisor returns.
    l.a.dialogos.OnModal(kSupervisor, [script](TForm& f) { script(static_cast<TFormValidaSupervisor&>(f)); });
    return AutorizacaoSupervisor(operacao);
  }
  AmbienteLogin l;
};

TEST_F(Supervisor, SupervisorAssinaEUmaLinhaEGravada) {
  // A stale signer, so the check inside the script shows that opening the dialog empties it.
  FormBib->SiglaSupervisor = QStringLiteral("VELHO");
  const bool ok = Autoriza(QStringLiteral("Alteração de Parâmetros"), [](TFormValidaSupervisor& f) {
    // Cleared when the dialog is created.
    EXPECT_TRUE(FormBib->SiglaSupervisor.isEmpty());
    EXPECT_EQ(f.LabelMens->Text(), QStringLiteral("Alteração de Parâmetros"));
    EXPECT_EQ(f.Modo, 1);
    EXPECT_EQ(f.CodCli, 0);
    EXPECT_EQ(f.EditSenha->PasswordChar(), QLatin1Char('*'));
    Digita(f, QStringLiteral("CHEFE"), QStringLiteral("XYZ9"));
  });
  EXPECT_TRUE(ok);
  EXPECT_TRUE(l.a.dialogos.Boxes().empty());
  EXPECT_EQ(FormBib->SiglaSupervisor, QStringLiteral("CHEFE"));
  EXPECT_EQ(FormBib->BlsuAtrpag, QStringLiteral("S"));
  EXPECT_EQ(FormBib->BlsuLimren, QStringLiteral("N"));
  // One row: MARIA asked and CHEFE signed. The operation text is in the fifth field and the sixth
  // is empty, since the text fits in 50 characters (see TextoLongoEComAspasEmDuasPartes).
  EXPECT_EQ(l.LinhasLog(), QStringList{QStringLiteral("MARIA|CHEFE|1|1|Alteração de Parâmetros||0|1")});
}

TEST_F(Supervisor, OProprioUsuarioSupervisorPodeAssinar) {
  // Once MARIA is a supervisor she can sign her own request, so the LOG row names her twice.
  l.Sql(QStringLiteral("update usuarios set supervisor = 'S' where sigla = 'MARIA'"));
  EXPECT_TRUE(Autoriza(QStringLiteral("X"), [](TFormValidaSupervisor& f) {
    Digita(f, QStringLiteral("MARIA"), QStringLiteral("SEC123"));
  }));
  EXPECT_EQ(l.LinhasLog(), QStringList{QStringLiteral("MARIA|MARIA|1|1|X||0|1")});
}

// One refusal case. ajuste is a SET clause run on CHEFE's row (empty for none), sigla and senha
// are typed, and mensagem is the warning the dialog must show.
struct RecusaSup {
  const char* caso;
  const char* ajuste;  // columns of CHEFE's row
  const char* sigla;
  const char* senha;
  const char* mensagem;
};
// Lets gtest print a case by its name instead of dumping the struct's bytes.
void PrintTo(const RecusaSup& c, std::ostream* os) { *os << c.caso; }

class SupervisorRecusa : public Supervisor, public ::testing::WithParamInterface<RecusaSup> {};

TEST_P(SupervisorRecusa, MensagemECancelarNaoGravaNada) {
  const RecusaSup& r = GetParam();
  // *r.ajuste is false only for an empty string, so those cases leave CHEFE's row as SetUp wrote
  // it.
  if (*r.ajuste) l.Sql(QStringLiteral("update usuarios set %1 where sigla = 'CHEFE'").arg(QLatin1String(r.ajuste)));
  l.a.dialogos.Answer(QString::fromUtf8(r.mensagem), IDOK);
  const bool ok = Autoriza(QStringLiteral("Alteração de Parâmetros"), [&](TFormValidaSupervisor& f) {
    Digita(f, QString::fromUtf8(r.sigla), QString::fromUtf8(r.senha));
    EXPECT_EQ(f.EditSigla->Text(), QString::fromUtf8(r.sigla));
    // After the refusal the dialog stays open with Confirmar enabled, so the script has to cancel
    // it itself.
    EXPECT_TRUE(f.BitBtnConfirma->Enabled());
    ClicaBotao(f.BitBtnCancelar);
  });
  EXPECT_FALSE(ok);
  ASSERT_EQ(l.a.dialogos.Boxes().size(), 1u);
  // Masking with 0xFFF keeps the button, icon and default-button bits; 48 is MB_OK with
  // MB_ICONWARNING.
  EXPECT_EQ(l.a.dialogos.Boxes()[0].flags & 0xFFF, 48);
  EXPECT_TRUE(FormBib->SiglaSupervisor.isEmpty());
  EXPECT_TRUE(l.LinhasLog().isEmpty());
}

// Each generated test is named after its caso. The last two cases show that an empty password and
// a null one get the same refusal.
INSTANTIATE_TEST_SUITE_P(
    Casos, SupervisorRecusa,
    ::testing::Values(
        RecusaSup{"Desconhecido", "", "NINGUE", "XYZ9", "Usuário desconhecido!"},
        RecusaSup{"SenhaErrada", "", "CHEFE", "XYZ8", "Senha Inválida!"},
        RecusaSup{"NaoSupervisor", "", "MARIA", "SEC123", "Usuário não é supervisor!"},
        RecusaSup{"SomenteLimiteGeral", "blsu_somente_limite_geral = 'S'", "CHEFE", "XYZ9", "Sem Acesso!"},
        RecusaSup{"OutraFilial", "filial = 2", "CHEFE", "XYZ9", "Usuário sem Acesso a esta Filial!"},
        RecusaSup{"SemSenha", "senha = ''", "CHEFE", "", "Supervisor sem senha cadastrada não pode autorizar!"},
        RecusaSup{"SenhaNula", "senha = null", "CHEFE", "", "Supervisor sem senha cadastrada não pode autorizar!"}),
    [](const ::testing::TestParamInfo<RecusaSup>& i) { return std::string(i.param.caso); });

TEST_F(Supervisor, SomenteLimiteGeralAssinaApenasEssaOperacao) {
  // The operation text below is exactly the general-limit message, the only one such a supervisor
  // may sign. filial = 1, unlike OutraFilial's 2, keeps the branch check passing.
  l.Sql(QStringLiteral("update usuarios set blsu_somente_limite_geral = 'S', filial = 1 where sigla = 'CHEFE'"));
  EXPECT_TRUE(Autoriza(QStringLiteral("Ultrapassado Limite Geral de Crediário por Cliente!"),
                       [](TFormValidaSupervisor& f) { Digita(f, QStringLiteral("CHEFE"), QStringLiteral("XYZ9")); }));
  EXPECT_EQ(l.LinhasLog().size(), 1);
}

TEST_F(Supervisor, TresSenhasErradasEDepoisACertaGravamUmaLinha) {
  // Three OK answers for the three wrong tries. The dialog stays open between them, and only the
  // fourth, correct password writes a row.
  for (int i = 0; i < 3; ++i) l.a.dialogos.Answer(QStringLiteral("Senha Inválida!"), IDOK);
  EXPECT_TRUE(Autoriza(QStringLiteral("Op"), [](TFormValidaSupervisor& f) {
    for (const char* s : {"A", "B", "C", "XYZ9"}) Digita(f, QStringLiteral("CHEFE"), QLatin1String(s));
  }));
  EXPECT_EQ(l.LinhasLog().size(), 1);
}

TEST_F(Supervisor, TextoLongoEComAspasEmDuasPartes) {
  // 120 characters after trimming, with a quote: 50 + 50 kept, 20 lost.
  const QString parte1 = QStringLiteral("D'ÁVILA ") + QString(42, QLatin1Char('a'));
  const QString parte2 = QString(50, QLatin1Char('b'));
  const QString resto = QString(20, QLatin1Char('c'));
  ASSERT_EQ(parte1.size(), 50);
  EXPECT_TRUE(Autoriza(QStringLiteral("  ") + parte1 + parte2 + resto + QStringLiteral("  "),
                       [](TFormValidaSupervisor& f) { Digita(f, QStringLiteral("CHEFE"), QStringLiteral("XYZ9")); }));
  EXPECT_EQ(l.LinhasLog(), QStringList{QStringLiteral("MARIA|CHEFE|1|1|%1|%2|0|1").arg(parte1, parte2)});
}

// The branch and station go into the statement as numbers: a text that is
// not one fails the signature (its error shown) instead of becoming SQL.
TEST_F(Supervisor, FilialQueNaoENumeroNaoEntraNoSql) {
  // Commas, quotes, a parenthesis and a comment marker: text that is not a whole number.
  FormBib->Filial = QStringLiteral("1,1,'X','Y',0,1);--");
  // An answer without text replies to the next box whatever it says, here the conversion error.
  l.a.dialogos.Answer(IDOK);  // the error box
  const bool ok = Autoriza(QStringLiteral("Op"), [&](TFormValidaSupervisor& f) {
    Digita(f, QStringLiteral("CHEFE"), QStringLiteral("XYZ9"));
    // The error box is already up while the dialog is still open, and no signer was kept.
    EXPECT_EQ(l.a.dialogos.Boxes().size(), 1u);
    EXPECT_TRUE(FormBib->SiglaSupervisor.isEmpty());
    ClicaBotao(f.BitBtnCancelar);
  });
  EXPECT_FALSE(ok);
  ASSERT_EQ(l.a.dialogos.Boxes().size(), 1u);
  // 16 is MB_ICONERROR, a stop box, unlike the 48 warnings of refused signatures.
  EXPECT_EQ(l.a.dialogos.Boxes()[0].flags & 0xFFF, 16);
  EXPECT_TRUE(l.LinhasLog().isEmpty());
}

}  // namespace
