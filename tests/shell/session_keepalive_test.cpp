// The keep-alive tick and the version comparison.
#include "../../db/tool/CredenciaisAdministrador.h"
#include "session_fixture.h"
#include <arpa/inet.h>
#include <atomic>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

const QString kErroLogin = QStringLiteral("Erro no Login!");
const QString kDesatualizado = QStringLiteral(
    "O programa está desatualizado!\nAtualize-o agora mesmo para evitar problemas!\n\n"
    "Utilize o menu Diversos / Atualização do K7");

class SessaoKeepAlive : public ::testing::Test {
protected:
  void SetUp() override {
    a.Versao(QStringLiteral("1.9.080"));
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
  for (const Caso& c : {Caso{QStringLiteral("1.9.081"), true, true}, Caso{QStringLiteral("1.9.079"), true, true},
                        Caso{QString(), true, false}, Caso{QStringLiteral("1.9.081"), false, false}}) {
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

// A relay between the program and the database server that can stop
// passing bytes: the connection stays open, and the server, seen through
// it, never answers again, as a frozen server does.
class RelayCongelavel {
public:
  RelayCongelavel() {
    escuta_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t n = sizeof a;
    EXPECT_EQ(bind(escuta_, reinterpret_cast<sockaddr*>(&a), n), 0);
    EXPECT_EQ(listen(escuta_, 4), 0);
    getsockname(escuta_, reinterpret_cast<sockaddr*>(&a), &n);
    porta_ = ntohs(a.sin_port);
    corre_ = std::thread([this] { corre(); });
  }
  ~RelayCongelavel() {
    Encerra();
    corre_.join();
    close(escuta_);
  }
  int Porta() const { return porta_; }
  void Congela() { congelado_ = true; }
  // Closes every connection: whoever waits on one gets an error.
  void Encerra() { parar_ = true; }

private:
  static int conectaServidor() {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(3050);
    if (connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
      close(s);
      return -1;
    }
    return s;
  }
  static bool passa(int de, int para) {
    char buf[16384];
    const ssize_t n = read(de, buf, sizeof buf);
    return n > 0 && write(para, buf, static_cast<size_t>(n)) == n;
  }
  void corre() {
    std::vector<std::pair<int, int>> pares;
    while (!parar_) {
      std::vector<pollfd> fds{{escuta_, POLLIN, 0}};
      const bool passando = !congelado_;
      if (passando)
        for (auto [c, s] : pares) {
          fds.push_back({c, POLLIN, 0});
          fds.push_back({s, POLLIN, 0});
        }
      if (poll(fds.data(), fds.size(), 20) <= 0) continue;
      if (fds[0].revents & POLLIN) {
        const int c = accept(escuta_, nullptr, nullptr);
        const int s = conectaServidor();
        if (s >= 0) pares.emplace_back(c, s);
        else close(c);
      }
      if (!passando) continue;
      for (size_t i = 0; i < pares.size() && 1 + 2 * i + 1 < fds.size(); ++i) {
        auto& [c, s] = pares[i];
        bool ok = true;
        if (fds[1 + 2 * i].revents & (POLLIN | POLLHUP | POLLERR)) ok = passa(c, s);
        if (ok && fds[2 + 2 * i].revents & (POLLIN | POLLHUP | POLLERR)) ok = passa(s, c);
        if (!ok) {
          shutdown(c, SHUT_RDWR);
          shutdown(s, SHUT_RDWR);
        }
      }
    }
    for (auto [c, s] : pares) {
      shutdown(c, SHUT_RDWR);
      shutdown(s, SHUT_RDWR);
      close(c);
      close(s);
    }
  }
  int escuta_ = -1;
  int porta_ = 0;
  std::atomic<bool> congelado_{false};
  std::atomic<bool> parar_{false};
  std::thread corre_;
};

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

TEST(Versoes, ComparadasComoTexto) {
  EXPECT_EQ(ComparaVersoes(QStringLiteral("1.9.080"), QStringLiteral("1.9.080")), 0);
  EXPECT_LT(ComparaVersoes(QStringLiteral("1.9.079"), QStringLiteral("1.9.080")), 0);
  EXPECT_GT(ComparaVersoes(QStringLiteral("1.9.081"), QStringLiteral("1.9.080")), 0);
  EXPECT_LT(ComparaVersoes(QString(), QStringLiteral("1.7.018")), 0);
  EXPECT_LT(ComparaVersoes(QStringLiteral("1.9.08"), QStringLiteral("1.9.080")), 0);
  EXPECT_LT(ComparaVersoes(QStringLiteral("1.10.000"), QStringLiteral("1.9.080")), 0);
}

}  // namespace
