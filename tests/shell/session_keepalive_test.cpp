// The keep-alive tick and the version comparison.
#include "../../db/tool/CredenciaisAdministrador.h"
#include "RelayTcp.h"
#include "session_fixture.h"
#include "SqlTeste.h"
#include <QElapsedTimer>
#include <chrono>

namespace {

const QString kErroLogin = QStringLiteral("Erro no Login!");
const QString kDesatualizado = QStringLiteral(
    "O programa está desatualizado!\nAtualize-o agora mesmo para evitar problemas!\n\n"
    "Utilize o menu Diversos / Atualização do K7");

class SessaoKeepAlive : public ::testing::Test {
protected:
  void SetUp() override {
    a.Versao(QStringLiteral("1.9.085"));
    a.Conecta();
    DefineVersoes();
  }
  void Logado() {
    a.Bib()->Sigla = QStringLiteral("TESTE");
    a.Bib()->UsuarioLogado = true;
  }
  AmbienteSessao a;
};

TEST_F(SessaoKeepAlive, TickLeDataEHoraDoServidorEReligaOTimer) {
  Logado();
  a.Dm()->Timer2Timer(nullptr);
  EXPECT_TRUE(a.dialogos.Boxes().empty());
  EXPECT_EQ(a.Bib()->DataServidor, DateToStr(Date()));
  EXPECT_EQ(a.Bib()->HoraServidor.length(), 8);
  EXPECT_TRUE(a.Dm()->Timer2->Enabled());
  EXPECT_FALSE(Application->Terminated());
}

TEST_F(SessaoKeepAlive, VersaoDiferenteAvisaACadaTickSoComUsuario) {
  struct Caso {
    QString versao;
    bool comUsuario;
    bool avisa;
  };
  for (const Caso& c : {Caso{QStringLiteral("1.9.086"), true, true}, Caso{QStringLiteral("1.9.079"), true, true},
                        Caso{QString(), true, false}, Caso{QStringLiteral("1.9.086"), false, false}}) {
    SCOPED_TRACE(c.versao.toStdString());
    a.Versao(c.versao);
    a.Bib()->Sigla = c.comUsuario ? QStringLiteral("TESTE") : QString();
    a.Bib()->UsuarioLogado = true;
    a.dialogos.Clear();
    if (c.avisa) a.dialogos.Answer(kDesatualizado, IDOK).Answer(kDesatualizado, IDOK);
    a.Dm()->Timer2Timer(nullptr);
    a.Dm()->Timer2Timer(nullptr);
    EXPECT_EQ(a.dialogos.Boxes().size(), c.avisa ? 2u : 0u);
    EXPECT_FALSE(Application->Terminated());
  }
}

TEST_F(SessaoKeepAlive, SemLoginESemDialogoEncerra) {
  a.dialogos.Answer(kErroLogin, IDOK);
  a.Dm()->Timer2->SetEnabled(true);
  a.Dm()->Timer2Timer(nullptr);
  EXPECT_TRUE(Application->Terminated());
  EXPECT_FALSE(a.Dm()->Timer2->Enabled());
  EXPECT_EQ(a.dialogos.Boxes()[0].flags & 0xFF, 16);
}

TEST_F(SessaoKeepAlive, ComODialogoInicialAbertoNaoReclama) {
  a.Bib()->DialogoInicialAtivo = true;
  a.Dm()->Timer2Timer(nullptr);
  EXPECT_TRUE(a.dialogos.Boxes().empty());
  EXPECT_FALSE(Application->Terminated());
}

TEST_F(SessaoKeepAlive, JanelaPrincipalHabilitadaSemLoginEncerra) {
  TForm principal(nullptr);
  Application->SetMainForm(&principal);
  a.Bib()->DialogoInicialAtivo = true;
  a.dialogos.Answer(kErroLogin, IDOK);
  a.Dm()->Timer2Timer(nullptr);
  Application->SetMainForm(nullptr);
  EXPECT_TRUE(Application->Terminated());
}

// A lost connection: this program's attachment is cut by the server.
TEST_F(SessaoKeepAlive, ServidorQueNaoRespondeAvisaUmaVezEEncerra) {
  Logado();
  QString minhaConexao;
  {
    TIBSQL q;
    q.SetDatabase(a.Dm()->IBDatabase1);
    q.SetTransaction(a.Dm()->IBTransaction1);
    q.SQL()->Add(QStringLiteral("select current_connection from rdb$database"));
    q.ExecQuery();
    minhaConexao = q.Fields(0)->AsString();
  }
  // Cut by the server's administrator: the program's user does not own the database.
  {
    const CredenciaisBanco adm = LeCredenciaisAdministrador();
    TIBDatabase admin;
    admin.DatabaseName = a.Banco().DatabaseName();
    admin.Params()->Add(QStringLiteral("user_name=") + adm.Usuario);
    admin.Params()->Add(QStringLiteral("password=") + adm.Senha);
    admin.Open();
    TIBTransaction tr;
    tr.SetDefaultDatabase(&admin);
    TIBSQL q;
    q.SetDatabase(&admin);
    q.SetTransaction(&tr);
    tr.StartTransaction();
    q.SQL()->Add(QStringLiteral("delete from mon$attachments where mon$attachment_id = ") + minhaConexao);
    q.ExecQuery();
    tr.Commit();
  }
  a.dialogos.Answer(QStringLiteral("O servidor não está respondendo!\n\nO programa será finalizado!"), IDOK);
  a.Dm()->Timer2->SetEnabled(true);

  a.Dm()->Timer2Timer(nullptr);

  EXPECT_TRUE(Application->Terminated());
  EXPECT_FALSE(a.Dm()->Timer2->Enabled());
  EXPECT_EQ(a.dialogos.Boxes().size(), 1u);
}

// The server freezes with the connection open: the tick gives up after its
// time limit, shows the message once and ends the program without waiting
// on the connection.
TEST_F(SessaoKeepAlive, ServidorCongeladoAvisaNoPrazoEEncerraSemEsperarAConexao) {
  RelayCongelavel relay;
  TIBDatabase* banco = a.Dm()->IBDatabase1;
  a.Dm()->IBTransaction1->Commit();
  banco->Close();
  banco->DatabaseName = QStringLiteral("127.0.0.1/%1:%2").arg(relay.Porta()).arg(a.Banco().Path());
  banco->Open();
  a.Dm()->IBTransaction1->StartTransaction();
  Logado();
  a.Dm()->Timer2Timer(nullptr);
  ASSERT_TRUE(a.dialogos.Boxes().empty());
  ASSERT_TRUE(a.Dm()->Timer2->Enabled());

  relay.Congela();
  a.Dm()->PrazoServidorMs = 100;
  int encerramentos = 0;
  a.Dm()->OnServidorParado = [&] { ++encerramentos; };
  a.dialogos.Answer(QStringLiteral("O servidor não está respondendo!\n\nO programa será finalizado!"), IDOK);
  a.Dm()->Timer2Timer(nullptr);

  EXPECT_EQ(encerramentos, 1);
  EXPECT_TRUE(Application->Terminated());
  EXPECT_FALSE(a.Dm()->Timer2->Enabled());
  EXPECT_EQ(a.dialogos.Boxes().size(), 1u);
  relay.Encerra();  // the query left waiting ends with an error
}

// A statement of the window's thread (a report, a search, a posting) on a
// server that freezes under it: the connection's watchdog finds the server
// silent within its limit, cuts the statement, and the program ends as the
// keep-alive ends it, with one message. A statement that is only slow (it
// waits on a row another station holds) on a live server is not cut.
TEST_F(SessaoKeepAlive, ConsultaNumServidorCongeladoECortadaEEncerraComoOKeepAlive) {
  RelayCongelavel relay;
  TIBDatabase* banco = a.Dm()->IBDatabase1;
  a.Dm()->IBTransaction1->Commit();
  banco->Close();
  banco->DatabaseName = QStringLiteral("127.0.0.1/%1:%2").arg(relay.Porta()).arg(a.Banco().Path());
  banco->ProbeAfterMs = 200;
  banco->ServerTimeoutMs = 3000;
  banco->Open();
  Logado();
  a.Dm()->Timer2->SetEnabled(true);
  TIBSQL q;
  q.SetDatabase(banco);
  q.SetTransaction(a.Dm()->IBTransaction1);

  auto outra = a.Banco().Connect();
  ExecutaNaConexao(outra.get(), QStringLiteral("update FILIAIS set NOMFAN = NOMFAN where CODIGO = 1"));
  std::thread libera([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    outra->DefaultTransaction->Rollback();  // the waiting update then goes on
  });
  q.SQL()->Add(QStringLiteral("update FILIAIS set NOMFAN = NOMFAN where CODIGO = 1"));
  EXPECT_NO_THROW(q.ExecQuery());
  libera.join();
  a.Dm()->IBTransaction1->Commit();
  EXPECT_TRUE(a.dialogos.Boxes().empty());
  EXPECT_FALSE(Application->Terminated());

  relay.Congela();
  std::atomic<bool> terminou{false};
  std::thread salvaguarda([&] {  // without a watchdog the statement would wait for ever
    for (int i = 0; i < 600 && !terminou; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    relay.Encerra();
  });
  a.dialogos.Answer(QStringLiteral("O servidor não está respondendo!\n\nO programa será finalizado!"), IDOK);
  q.Close();
  q.SQL()->Clear();
  q.SQL()->Add(QStringLiteral("select count(*) from RDB$RELATIONS"));
  QElapsedTimer tempo;
  tempo.start();
  EXPECT_THROW(q.ExecQuery(), EAbort);
  const qint64 decorrido = tempo.elapsed();
  terminou = true;
  salvaguarda.join();
  EXPECT_LT(decorrido, 20000);
  EXPECT_EQ(a.dialogos.Boxes().size(), 1u);
  EXPECT_TRUE(Application->Terminated());
  EXPECT_FALSE(a.Dm()->Timer2->Enabled());
  // What the window does next is refused in silence.
  EXPECT_THROW(q.ExecQuery(), EAbort);
  EXPECT_EQ(a.dialogos.Boxes().size(), 1u);
}

TEST(Versoes, ComparadasComoTexto) {
  EXPECT_EQ(ComparaVersoes(QStringLiteral("1.9.080"), QStringLiteral("1.9.080")), 0);
  EXPECT_LT(ComparaVersoes(QStringLiteral("1.9.079"), QStringLiteral("1.9.080")), 0);
  EXPECT_GT(ComparaVersoes(QStringLiteral("1.9.081"), QStringLiteral("1.9.080")), 0);
  EXPECT_LT(ComparaVersoes(QString(), QStringLiteral("1.7.018")), 0);
  EXPECT_LT(ComparaVersoes(QStringLiteral("1.9.08"), QStringLiteral("1.9.080")), 0);
  EXPECT_LT(ComparaVersoes(QStringLiteral("1.10.000"), QStringLiteral("1.9.080")), 0);
}

}  // namespace
