// Sending a return invoice without the window, and settling the numbers
// whose fate was not recorded: the program killed with the request at the
// web service or the document in the signing program's folder, a proxy's
// "Error" answer, a rejection file beside a whole authorisation, and the
// issued-invoice list collecting, sending again and recording an outcome
// with a supervisor.
#include "fixture_devolucao.h"
#include "HttpFixtureServer.h"
#include "ProcessoFilho.h"
#include "TestDatabase.h"
#include "net/IdHTTP.h"
#include "purchasing/NumeracaoNFe.h"
#include "purchasing/UnitNFsDevolucao.h"
#include "shell/UnitBib.h"
#include "shell/UnitValidaSupervisor.h"
#include "vcl/DBGrids.h"

#include <QThread>
#include <csignal>

using namespace devolucao;

namespace {

const QString caminhoWs = QStringLiteral("/k7ws/k7ws_nfe01.php");

QByteArray Recibo(const QString& chave, const char* status, const char* numero) {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<retConsReciNFe versao=\"4.00\" "
         "xmlns=\"http://www.portalfiscal.inf.br/nfe\"><cStat>104</cStat><protNFe versao=\"4.00\"><infProt><chNFe>" +
         chave.toLatin1() + "</chNFe><nProt>" + numero + "</nProt><cStat>" + status +
         "</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe></retConsReciNFe>\n";
}
QByteArray Assinada(const QString& chave) {
  return "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe Id=\"NFe" + chave.toLatin1() +
         "\" versao=\"4.00\">assinada</infNFe></NFe>";
}
QByteArray Autorizada(const QString& chave, const char* numero) {
  return "<nfeProc versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\">" + Assinada(chave) +
         "<protNFe versao=\"4.00\"><infProt><chNFe>" + chave.toLatin1() + "</chNFe><nProt>" + numero +
         "</nProt><cStat>100</cStat></infProt></protNFe></nfeProc>";
}
void Grava(const QString& caminho, const QByteArray& texto) {
  QDir().mkpath(QFileInfo(caminho).absolutePath());
  QFile f(caminho);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(texto);
}

}  // namespace

// The emission as a second program: it numbers the partial return and sends
// it the branch's way. The parent kills it while the service holds its
// answer; in the signing program's way it dies by itself the moment the
// document is whole in the sending folder.
TEST(EnvioNFeFilho, NumeraEEnvia) {
  const QString banco = OrdemDoFilho("K7_FILHO_BANCO");
  if (banco.isEmpty()) GTEST_SKIP() << "só como processo filho";
  TFormBib bib;
  auto db = TestDatabase::ConnectFile(banco);
  TIBTransaction tr;
  tr.SetDefaultDatabase(db.get());
  tr.Params()->Add(QStringLiteral("read_committed"));
  tr.Params()->Add(QStringLiteral("rec_version"));
  TConfiguracaoNFe c;
  c.PastaAssinador = OrdemDoFilho("K7_FILHO_PASTA");
  c.EnderecoWebService = OrdemDoFilho("K7_FILHO_URL");
  c.IdentificacaoInstalacao = QStringLiteral("K7-TESTE-01");
  c.Responsavel = Responsavel();
  c.TempoLimiteWebServiceSegundos = 300;
  DefineConfiguracaoNFe(c);
  const std::optional<TFilialNFe> filial = LeFilialNFe(db.get(), QStringLiteral("12.345.678/0001-95"));
  ASSERT_TRUE(filial);
  const TNFeNumerada nf = NumeraEGravaNFe(&tr, *filial, NotaParcial(), QStringLiteral("35"));
  TIdHTTP http;
  TMeiosEnvio meios;
  meios.Http = &http;
  meios.GravaEnvio = [](const QString& caminho, const QString& xml) {
    GravaEnvioAssinador(caminho, xml);
    std::raise(SIGKILL);
  };
  if (filial->Integracao == QLatin1String("1"))
    TransmiteWebService(&tr, *filial, nf, meios);
  else
    TransmiteAssinador(&tr, *filial, nf, meios);
  ADD_FAILURE() << "o envio terminou sem ser interrompido";
}

class EnvioNFe : public FixtureDevolucao {
protected:
  std::unique_ptr<QProcess> Emissao(const QString& url) {
    QProcessEnvironment ordens;
    ordens.insert(QStringLiteral("K7_FILHO_BANCO"), l.a.Banco().Path());
    ordens.insert(QStringLiteral("K7_FILHO_PASTA"), PastaAssinador());
    ordens.insert(QStringLiteral("K7_FILHO_URL"), url);
    // The child runs its one test whatever shard of the run this process is.
    ordens.insert(QStringLiteral("GTEST_TOTAL_SHARDS"), QStringLiteral("1"));
    ordens.insert(QStringLiteral("GTEST_SHARD_INDEX"), QStringLiteral("0"));
    return IniciaFilho(QStringLiteral("EnvioNFeFilho.NumeraEEnvia"), ordens);
  }
  TMeiosEnvio Meios() {
    TMeiosEnvio m;
    m.Http = &http_;
    return m;
  }
  static TChaveNFs Nf(int numero) { return {CnpjLoja, 1, numero}; }
  TIdHTTP http_;
};

// Killed while the service holds the request: the row says the request may
// be there ('4'), never "not sent"; the office sends it again and the
// service's answer settles it.
TEST_F(EnvioNFe, MortaComOPedidoNoServicoFicaAguardandoEOReenvioResolve) {
  HttpFixtureServer servidor;
  servidor.Serve(caminhoWs, "OK - NF recebida");
  servidor.SetDelayMs(600000);  // holds the answer until the test lets it go
  Configura(10, servidor.BaseUrl());
  Filial(QStringLiteral("integracao_nfe = '1'"));
  auto filho = Emissao(servidor.BaseUrl());
  for (int i = 0; i < 1200 && servidor.Requests(caminhoWs) < 1 && filho->state() != QProcess::NotRunning; ++i)
    QThread::msleep(50);
  ASSERT_EQ(servidor.Requests(caminhoWs), 1) << filho->readAll().toStdString();
  filho->kill();
  filho->waitForFinished(-1);
  EXPECT_EQ(Notas(), QStringList{QStringLiteral("42|4")});
  const QString chave = Valor(QStringLiteral("select nr_chave from nfs"));
  EXPECT_EQ(chave.mid(6, 29), CnpjLoja + QStringLiteral("550010000000421"));
  servidor.SetDelayMs(0);

  QString detalhe;
  EXPECT_EQ(ReenviaNFe(IBTransaction(), Nf(42), Meios(), &detalhe), QLatin1Char('1'));
  EXPECT_EQ(detalhe, QStringLiteral("OK - NF recebida"));
  EXPECT_EQ(servidor.Requests(caminhoWs), 2);
  EXPECT_EQ(Notas(), QStringList{QStringLiteral("42|1")});
  EXPECT_EQ(Valor(QStringLiteral("select nr_chave from nfs")), chave);  // the same document
  EXPECT_EQ(Numeracao(), QStringLiteral("42|7|7"));
}

// Killed the moment the document is whole in the sending folder: the row
// already says it is there ('3'); the signing program answers later and the
// office collects the authorisation from the list.
TEST_F(EnvioNFe, MortaComODocumentoNaPastaDeEnvioFicaNoAssinadorEORetornoERecolhido) {
  auto filho = Emissao(QStringLiteral("http://127.0.0.1:1"));
  ASSERT_TRUE(filho->waitForFinished(60000));
  ASSERT_EQ(filho->exitStatus(), QProcess::CrashExit) << filho->readAll().toStdString();
  EXPECT_EQ(Notas(), QStringList{QStringLiteral("42|3")});
  const QString chave = Valor(QStringLiteral("select nr_chave from nfs"));
  EXPECT_EQ(ArquivosEnvio(), QStringList{chave + QStringLiteral("-nfe.xml")});

  Assinador(QStringLiteral("autoriza"));
  EsperaAssinador();
  QString detalhe;
  EXPECT_EQ(RecolheRespostaNFe(IBTransaction(), Nf(42), &detalhe), QLatin1Char('2'));
  EXPECT_EQ(detalhe, QStringLiteral("autorizada, protocolo 135240000000077"));
  EXPECT_EQ(Notas(), QStringList{QStringLiteral("42|2")});
  EXPECT_EQ(Numeracao(), QStringLiteral("42|7|7"));
  // A settled row is not settled again.
  EXPECT_THROW(RecolheRespostaNFe(IBTransaction(), Nf(42), &detalhe), Exception);
}

// A proxy's "Error" is not the service's refusal: the row keeps waiting
// with its number, and the next invoice takes the next one.
TEST_F(EnvioNFe, ErroDeUmProxyNaoLiberaONumero) {
  HttpFixtureServer servidor;
  servidor.Serve(caminhoWs, "Error: upstream request timeout");
  Configura(10, servidor.BaseUrl());
  Filial(QStringLiteral("integracao_nfe = '1'"));
  const std::optional<TFilialNFe> filial = LeFilialNFe(DataModule1->IBDatabase1, QStringLiteral("12.345.678/0001-95"));
  ASSERT_TRUE(filial);
  const TNFeNumerada nf = NumeraEGravaNFe(IBTransaction(), *filial, NotaParcial(), QStringLiteral("35"));
  const TResultadoEnvio r = TransmiteWebService(IBTransaction(), *filial, nf, Meios());
  EXPECT_EQ(r.Desfecho, TDesfechoEnvio::Pendente);
  EXPECT_EQ(r.Resposta, std::optional<QByteArray>("Error: upstream request timeout"));
  EXPECT_FALSE(r.Excluido);
  EXPECT_EQ(Notas(), QStringList{QStringLiteral("42|4")});
  EXPECT_EQ(NumeraEGravaNFe(IBTransaction(), *filial, NotaParcial(), QStringLiteral("35")).Id.Numero, 43);
}

// A rejection file beside a whole authorisation of the same key (left by an
// earlier sending of the same document): the authorisation is recorded.
// Without a receipt that authorises the key, the rejection stands.
TEST_F(EnvioNFe, AutorizacaoInteiraVenceArquivoDeRejeicao) {
  const std::optional<TFilialNFe> filial = LeFilialNFe(DataModule1->IBDatabase1, QStringLiteral("12.345.678/0001-95"));
  ASSERT_TRUE(filial);
  for (const bool comRecibo : {true, false}) {
    SCOPED_TRACE(comRecibo ? "recibo que autoriza" : "só a rejeição");
    l.Sql(QStringLiteral("delete from nfs"));
    for (const char* pasta : {"/Retorno", "/Enviado"}) QDir(pastas_->Base() + QLatin1String(pasta)).removeRecursively();
    const TNFeNumerada nf = NumeraEGravaNFe(IBTransaction(), *filial, NotaParcial(), QStringLiteral("35"));
    const QString k = nf.Id.Chave;
    RegistraEnvioAssinador(IBTransaction(), filial->Codigo, false, {CnpjLoja, nf.Id.Serie, nf.Id.Numero}, k,
                           nf.Id.CodigoNumerico);
    Grava(pastas_->Erro(k), "Rejeicao: duplicidade");
    if (comRecibo) {
      Grava(pastas_->Lote(k), "<r><NumeroLoteGerado>77</NumeroLoteGerado></r>");
      Grava(pastas_->Recibo(77), Recibo(k, "100", "135240000000077"));
      Grava(pastas_->Assinada(k, nf.Data), Assinada(k));
      Grava(pastas_->Autorizada(k, nf.Data), Autorizada(k, "135240000000077"));
    }
    const QStringList achados = RecolheRespostasAssinador(IBTransaction(), CnpjLoja);
    const QString n = QString::number(nf.Id.Numero);
    if (comRecibo) {
      EXPECT_EQ(achados, QStringList{QStringLiteral("NF %1: autorizada").arg(n)});
      EXPECT_EQ(Notas(), QStringList{n + QStringLiteral("|2")});
    } else {
      EXPECT_EQ(achados, QStringList{QStringLiteral("NF %1: rejeitada pelo UniNFE, registro excluído").arg(n)});
      EXPECT_EQ(Notas(), QStringList());
    }
    EXPECT_EQ(Valor(QStringLiteral("select nr_ult_nf from filiais where codigo = 1")), n);  // the number stays used
  }
}

// A row left at '0' (the program died before the document left) or at '3'
// without its file: sending it again to the signing program hands over the
// same document, key unchanged, and its answer settles it.
TEST_F(EnvioNFe, ReenvioAoAssinadorEntregaOMesmoDocumento) {
  const std::optional<TFilialNFe> filial = LeFilialNFe(DataModule1->IBDatabase1, QStringLiteral("12.345.678/0001-95"));
  ASSERT_TRUE(filial);
  const TNFeNumerada nf = NumeraEGravaNFe(IBTransaction(), *filial, NotaParcial(), QStringLiteral("35"));
  ASSERT_EQ(Notas(), QStringList{QStringLiteral("42|0")});
  QString detalhe;
  EXPECT_EQ(ReenviaNFe(IBTransaction(), Nf(42), Meios(), &detalhe), QLatin1Char('3'));
  EXPECT_EQ(detalhe, QStringLiteral("entregue de novo ao UniNFE, aguardando retorno"));
  EXPECT_EQ(Numeracao(), QStringLiteral("42|7|7"));
  QFile enviado(pastas_->Envio(nf.Id.Chave));
  ASSERT_TRUE(enviado.open(QIODevice::ReadOnly));
  EXPECT_EQ(QString::fromUtf8(enviado.readAll()), nf.Xml);
  enviado.close();

  Assinador(QStringLiteral("autoriza"));
  EsperaAssinador();
  EXPECT_EQ(RecolheRespostaNFe(IBTransaction(), Nf(42), &detalhe), QLatin1Char('2'));
  EXPECT_EQ(Valor(QStringLiteral("select nr_chave from nfs")), nf.Id.Chave);
}

// From the list: the outcome learned elsewhere, signed by a supervisor,
// settles a waiting row; the row then says so and cannot be settled again.
TEST_F(EnvioNFe, ListaRegistraODesfechoComSupervisor) {
  l.Sql(SqlUsuario(QStringLiteral("CHEFE"), QStringLiteral("XYZ9"), QStringLiteral("supervisor = 'S'")));
  FormBib->Sigla = QStringLiteral("TESTE");
  HttpFixtureServer servidor;
  servidor.Serve(caminhoWs, "<html>502 Bad Gateway</html>");
  Configura(10, servidor.BaseUrl());
  Filial(QStringLiteral("integracao_nfe = '1'"));
  const std::optional<TFilialNFe> filial = LeFilialNFe(DataModule1->IBDatabase1, QStringLiteral("12.345.678/0001-95"));
  ASSERT_TRUE(filial);
  const TNFeNumerada nf = NumeraEGravaNFe(IBTransaction(), *filial, NotaParcial(), QStringLiteral("35"));
  ASSERT_EQ(TransmiteWebService(IBTransaction(), *filial, nf, Meios()).Desfecho, TDesfechoEnvio::Pendente);
  ASSERT_EQ(Notas(), QStringList{QStringLiteral("42|4")});

  auto* f = NewForm<TFormNFsDevolucao>(Application);
  ShowAndActivate(f);
  const QString pergunta = QStringLiteral("Desfecho da NF 42 série 1 conhecido fora do programa:\n\n"
                                          "Sim: autorizada pela SEFAZ\nNão: não autorizada");
  // Cancelled at the question or at the signature: nothing changes.
  l.a.dialogos.Answer(pergunta, IDCANCEL);
  ClicaBotao(f->BitBtnDesfecho);
  l.a.dialogos.Answer(pergunta, IDNO).OnModal(QStringLiteral("TFormValidaSupervisor"), [](TForm& d) {
    ClicaBotao(static_cast<TFormValidaSupervisor&>(d).BitBtnCancelar);
  });
  ClicaBotao(f->BitBtnDesfecho);
  EXPECT_EQ(Notas(), QStringList{QStringLiteral("42|4")});

  l.a.dialogos.Answer(pergunta, IDNO)
      .OnModal(QStringLiteral("TFormValidaSupervisor"),
               [](TForm& d) { Digita(static_cast<TFormValidaSupervisor&>(d), QStringLiteral("CHEFE"), QStringLiteral("XYZ9")); })
      .Answer(QStringLiteral("NF 42 série 1: 5-Não autorizada\n\nRegistrado pelo supervisor CHEFE.\n\nO número 42 fica usado."),
              IDOK);
  ClicaBotao(f->BitBtnDesfecho);
  EXPECT_EQ(Notas(), QStringList{QStringLiteral("42|5")});
  EXPECT_EQ(Numeracao(), QStringLiteral("42|7|7"));
  EXPECT_EQ(l.LinhasLog().value(0).section(QLatin1Char('|'), 0, 1), QStringLiteral("TESTE|CHEFE"));
  EXPECT_EQ(l.LinhasLog().value(0).section(QLatin1Char('|'), 4, 4),
            QStringLiteral("NF 42 série 1 registrada como não autorizada"));

  l.a.dialogos.Answer(QStringLiteral("A NF 42 série 1 já tem seu destino registrado: 5-Não autorizada"), IDOK);
  ClicaBotao(f->BitBtnReenvia);
  EXPECT_EQ(servidor.Requests(caminhoWs), 1);
  f->Close();
  LiberaFormularios();
}
