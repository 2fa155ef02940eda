// A connection lost in the middle of a long read, whether the server cut the
// attachment or the network went: the reader gets a message in Portuguese
// ahead of the client library's text; on the program's watched connection it
// counts as cut, as when the watchdog cuts it (the program is told once and
// every later call is refused quietly).
#include "../../db/tool/CredenciaisAdministrador.h"
#include "RelayTcp.h"
#include "TestDatabase.h"
#include "ibx/IBStatus.h"
#include <gtest/gtest.h>
#include <memory>

namespace {

enum class Corte { PeloServidor, PelaRede };

struct Caso {
  const char* nome;
  Corte corte;
  bool vigiada;
};

// The server drops the attachment, as an administrator (or a shutdown) does.
void ServidorEncerra(const TestDatabase& banco, const QString& conexao) {
  const CredenciaisBanco adm = LeCredenciaisAdministrador();
  TIBDatabase admin;
  admin.DatabaseName = banco.DatabaseName();
  admin.Params()->Add(QStringLiteral("user_name=") + adm.Usuario);
  admin.Params()->Add(QStringLiteral("password=") + adm.Senha);
  admin.Open();
  TIBTransaction tr;
  tr.SetDefaultDatabase(&admin);
  TIBSQL q;
  q.SetDatabase(&admin);
  q.SetTransaction(&tr);
  tr.StartTransaction();
  q.SQL()->Add(QStringLiteral("delete from MON$ATTACHMENTS where MON$ATTACHMENT_ID = ") + conexao);
  q.ExecQuery();
  tr.Commit();
}

class ConexaoPerdida : public ::testing::TestWithParam<Caso> {};

TEST_P(ConexaoPerdida, NoMeioDaLeituraDizQueAConexaoCaiu) {
  const Caso c = GetParam();
  TestDatabase banco;
  RelayCongelavel relay;
  TIBDatabase db;
  banco.Configure(db);
  if (c.corte == Corte::PelaRede)
    db.DatabaseName = QStringLiteral("127.0.0.1/%1:%2").arg(relay.Porta()).arg(banco.Path());
  db.WatchServer = c.vigiada;
  db.ProbeAfterMs = 60000;  // the watchdog's own cut is not what is tested here
  int avisos = 0;
  db.OnServerStopped = [&] { ++avisos; };
  db.Open();
  TIBTransaction tr;
  tr.SetDefaultDatabase(&db);
  tr.StartTransaction();

  TIBSQL id;
  id.SetDatabase(&db);
  id.SetTransaction(&tr);
  id.SQL()->Add(QStringLiteral("select current_connection from RDB$DATABASE"));
  id.ExecQuery();
  const QString conexao = id.Fields(0)->AsString();
  id.Close();

  // More rows than the client library fetches ahead in one go.
  TIBSQL q;
  q.SetDatabase(&db);
  q.SetTransaction(&tr);
  q.SQL()->Add(QStringLiteral("select a.RDB$TYPE_NAME, b.RDB$TYPE_NAME from RDB$TYPES a cross join RDB$TYPES b"));
  q.ExecQuery();
  ASSERT_FALSE(q.Eof());
  if (c.corte == Corte::PeloServidor) ServidorEncerra(banco, conexao);
  else relay.Encerra();

  QString mensagem;
  bool abortada = false;
  try {
    while (!q.Eof()) q.Next();
  } catch (const EAbort&) {
    abortada = true;
  } catch (const EIBError& e) {
    mensagem = e.Message;
  }
  if (c.vigiada) {
    EXPECT_TRUE(abortada) << qPrintable(mensagem);
    EXPECT_EQ(avisos, 1);
    EXPECT_TRUE(db.ServerStopped());
    EXPECT_THROW(tr.Commit(), EAbort) << "nothing more goes to a lost connection";
    EXPECT_EQ(avisos, 1);
  } else {
    EXPECT_FALSE(abortada);
    EXPECT_TRUE(mensagem.startsWith(MensagemConexaoPerdida + QLatin1Char('\n'))) << qPrintable(mensagem);
    EXPECT_EQ(avisos, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Casos, ConexaoPerdida,
                         ::testing::Values(Caso{"ServidorVigiada", Corte::PeloServidor, true},
                                           Caso{"ServidorSemVigia", Corte::PeloServidor, false},
                                           Caso{"RedeVigiada", Corte::PelaRede, true},
                                           Caso{"RedeSemVigia", Corte::PelaRede, false}),
                         [](const auto& i) { return std::string(i.param.nome); });

}  // namespace
