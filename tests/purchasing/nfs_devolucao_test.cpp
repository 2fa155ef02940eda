// The issued-invoice list: the NFS rows, the certificate query through the
// signing program's folder (answered by a stand-in), and the start of a new
// return on a station that issues NF-e.
#include "formularios_nfe.h"
#include "ibx/IBX.h"
#include "os/Paths.h"
#include "os/WholeFile.h"
#include "purchasing/CertificadosNFe.h"
#include "purchasing/UnitNFDevolucaoXML.h"
#include "purchasing/UnitNFsDevolucao.h"
#include "shell/UnitBib.h"
#include "vcl/Buttons.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/StdCtrls.h"
#include <QDirIterator>
#include <cstdio>
#include <unistd.h>

namespace {

class NFsDevolucao : public FormulariosNFe {
protected:
  QString Pasta() const { return pasta.filePath(QStringLiteral("Geral")); }
  TFormNFsDevolucao* Abre() {
    auto* f = NewForm<TFormNFsDevolucao>(Application);
    ShowAndActivate(f);
    return f;
  }
  static QStringList Linhas(const TStringList& l) { return l.lines(); }
};

TEST(CertificadoNFe, SubjectDaCadaCertificado) {
  struct Caso {
    const char* subject;
    const char* cnpj;
    const char* nome;
  } casos[] = {{"CN=LOJA MODELO LTDA:44555666000199, OU=AC, O=ICP-Brasil, C=BR", "44555666000199", "LOJA MODELO LTDA"},
               {"CN=LOJA MODELO LTDA:44555666000199", "44555666000199", "LOJA MODELO LTDA"},
               {"CN=SEM CNPJ NENHUM, O=ICP-Brasil", "CN=SEM CNPJ NENHUM", ""},
               {"", "", ""}};
  for (const Caso& c : casos) {
    const TCertificadoNFe cert = CertificadoDoSubject(QString::fromUtf8(c.subject));
    EXPECT_EQ(QStringList({cert.Cnpj, cert.Nome}), (QStringList{c.cnpj, c.nome})) << c.subject;
  }
}

// The request is written as the signing program expects it, the answer to
// it (never one left from before) fills both lists.
TEST_F(NFsDevolucao, ConsultaOsCertificadosAoAbrirNaEstacaoQueEmite) {
  FormBib->EmiteNf = QStringLiteral("S");
  nfe::Assinador assinador(Pasta(), {nfe::Assinador::Certificado(QStringLiteral("LOJA MODELO LTDA"), nfe::CnpjFilial),
                                     nfe::Assinador::Certificado(QStringLiteral("OUTRA LOJA"), QStringLiteral("99888777000166"))});
  assinador.RetornoAntigo({nfe::Assinador::Certificado(QStringLiteral("ANTIGA"), QStringLiteral("12312312000112"))});
  assinador.Liga();
  TFormNFsDevolucao* f = Abre();
  ASSERT_EQ(assinador.Pedidos().size(), 1);
  EXPECT_EQ(assinador.Pedidos()[0], "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<ConsCertificado>\r\n"
                                    "  <xServ>CONS-CERTIFICADO</xServ>\r\n</ConsCertificado>\r\n");
  EXPECT_EQ(Linhas(*f->Memo1->Lines()),
            (QStringList{"44555666000199 - LOJA MODELO LTDA", "99888777000166 - OUTRA LOJA"}));
  EXPECT_EQ(Linhas(FormBib->MemoCertificados), (QStringList{"44555666000199", "99888777000166"}));
  EXPECT_TRUE(f->AmbienteUniNFeOk);
  EXPECT_TRUE(f->TabSheetAmbienteUniNFe->TabVisible());
  EXPECT_TRUE(f->Memo2->Lines()->Text().startsWith(QStringLiteral("Versão do Sistema: ")));
  EXPECT_EQ(f->PageControl1->ActivePageIndex(), 0);

  // The start button opens the return form over this one, a step below.
  ClicaBotao(f->BitBtn1);
  auto* r = Aberto<TFormNFDevolucaoXML>(QStringLiteral("TFormNFDevolucaoXML"));
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->Top(), f->Top() + 20);
}

// The return form (1000 px wide) a step right of this window would cross the
// screen's right edge: it is moved back, with the window manager's border
// and title bar inside the screen.
TEST_F(NFsDevolucao, ADevolucaoAbreDentroDaTela) {
  FormBib->EmiteNf = QStringLiteral("S");
  nfe::Assinador assinador(Pasta(), {nfe::Assinador::Certificado(QStringLiteral("LOJA MODELO LTDA"), nfe::CnpjFilial)});
  assinador.Liga();
  for (const QSize tela : {QSize(1280, 800), QSize(1024, 768)}) {
    Screen->SetSizeForTests(tela);
    TFormNFsDevolucao* f = Abre();
    ClicaBotao(f->BitBtn1);
    auto* r = Aberto<TFormNFDevolucaoXML>(QStringLiteral("TFormNFDevolucaoXML"));
    ASSERT_NE(r, nullptr);
    // Its frame: a border of 4 px around it, the title bar of 30 above.
    const QRect comMoldura(r->pos(), r->size() + QSize(8, 34));
    EXPECT_TRUE(QRect(QPoint(0, 0), tela).contains(comMoldura))
        << tela.width() << "x" << tela.height() << ": " << comMoldura.x() << "," << comMoldura.y() << " "
        << comMoldura.width() << "x" << comMoldura.height();
    delete r;
    delete f;
    LiberaFormularios();
  }
}

// No answer within the wait: an earlier answer is not taken for this one,
// and both lists end empty without a message.
TEST_F(NFsDevolucao, SemRespostaAsListasFicamVazias) {
  FormBib->EmiteNf = QStringLiteral("S");
  FormBib->MemoCertificados.Add(QStringLiteral("11111111000111"));
  nfe::Assinador assinador(Pasta(), {}, 0);
  assinador.RetornoAntigo({nfe::Assinador::Certificado(QStringLiteral("ANTIGA"), nfe::CnpjFilial)});
  TFormNFsDevolucao* f = Abre();
  EXPECT_EQ(f->Memo1->Lines()->Count(), 0);
  EXPECT_EQ(FormBib->MemoCertificados.Count(), 0);
  EXPECT_TRUE(l.a.dialogos.Boxes().empty());
  EXPECT_TRUE(QFile::exists(ArquivoPedidoCertificados())) << "the request waits for the program";
  EXPECT_FALSE(QFile::exists(ArquivoRetornoCertificados()));
}

// A query asked while another waits for its answer is not started again.
TEST_F(NFsDevolucao, SegundaConsultaDuranteAEsperaNaoComeca) {
  nfe::Assinador assinador(Pasta(), {nfe::Assinador::Certificado(QStringLiteral("LOJA"), nfe::CnpjFilial)});
  std::optional<TSituacaoConsulta> segunda;
  QTimer::singleShot(0, [&] {
    segunda = ConsultaCertificados().Situacao;
    assinador.Liga();
  });
  const TConsultaCertificados primeira = ConsultaCertificados();
  ASSERT_TRUE(segunda);
  EXPECT_EQ(*segunda, TSituacaoConsulta::EmAndamento);
  EXPECT_EQ(primeira.Situacao, TSituacaoConsulta::Respondida);
  EXPECT_EQ(assinador.Pedidos().size(), 1);
  ASSERT_EQ(primeira.Certificados.size(), 1u);
  EXPECT_EQ(primeira.Certificados[0].Cnpj, nfe::CnpjFilial);
}

// The certificate request goes into the signing program's folder under the
// program's root and nowhere else: a link planted at the request's name is
// replaced (the file it led to stays as it was); a link in place of "Geral",
// "UniNFe" or "Retorno" is refused with the folder named, and nothing is
// written or removed where it leads. Opening the list says so.
class PedidoCertificados : public NFsDevolucao {
protected:
  void SetUp() override {
    FormBib->EmiteNf = QStringLiteral("S");
    vitima = outra.filePath(QStringLiteral("configuracao.xml"));
    Grava(vitima, "de outro");
  }
  static void Grava(const QString& caminho, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  static QString Local(const char* windows) { return os::LocalPath(QString::fromLatin1(windows)); }
  static QByteArray Le(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<nenhum>");
  }
  // Everything under the folder the links lead to.
  QStringList Fora() const {
    QStringList r;
    QDirIterator it(outra.path(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) r << it.next().mid(outra.path().size() + 1);
    r.sort();
    return r;
  }
  QTemporaryDir outra;
  QString vitima;
};

TEST_F(PedidoCertificados, LinksPlantadosNaoLevamOPedidoAOutroLugar) {
  const QString uninfe = Local("C:\\UniMake\\UniNFe"), geral = uninfe + QStringLiteral("/Geral");
  const QString pedido = geral + QStringLiteral("/uninfe-cons-certificado.xml");
  const QString retorno = geral + QStringLiteral("/Retorno/uninfe-ret-cons-certificado.xml");
  const QString linkReason = QStringLiteral("a pasta %1 é um link simbólico que leva a outro lugar, e não uma pasta do "
                                            "programa; remova o link e crie em seu lugar uma pasta comum com este nome");
  const struct {
    const char* caso;
    QString link;        // made a link
    QString alvo;        // to this
    QString erro;        // what the query says ("" when the request is written)
  } casos[] = {
      {"the request's name", pedido, vitima, {}},
      {"the folder Geral", geral, outra.path(),
       QStringLiteral("Não foi possível gravar o pedido de certificados %1: %2.").arg(pedido, linkReason.arg(geral))},
      {"the folder UniNFe", uninfe, outra.path(),
       QStringLiteral("Não foi possível gravar o pedido de certificados %1: %2.").arg(pedido, linkReason.arg(uninfe))},
      {"the answer's folder", geral + QStringLiteral("/Retorno"), outra.path(),
       QStringLiteral("Não foi possível apagar o retorno anterior %1: %2.")
           .arg(retorno, linkReason.arg(geral + QStringLiteral("/Retorno")))},
  };
  // An answer where each link leads, which no request of this station may remove.
  Grava(outra.filePath(QStringLiteral("uninfe-ret-cons-certificado.xml")), "resposta de outro");
  Grava(outra.filePath(QStringLiteral("Retorno/uninfe-ret-cons-certificado.xml")), "resposta de outro");
  const QStringList antes = Fora();
  nfe::Assinador assinador(geral, {}, 0);
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    os::RemoveFolder(uninfe);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(c.link).absolutePath()));
    ASSERT_TRUE(QFile::link(c.alvo, c.link));
    l.a.dialogos.Clear();
    if (!c.erro.isEmpty())
      l.a.dialogos.Answer(QStringLiteral("Não foi possível consultar os certificados digitais!\n\n") + c.erro, IDOK);
    Abre();
    LiberaFormularios();
    EXPECT_EQ(Fora(), antes);
    EXPECT_EQ(Le(vitima), QByteArray("de outro"));
    if (c.erro.isEmpty()) {
      EXPECT_FALSE(QFileInfo(pedido).isSymLink());
      EXPECT_TRUE(Le(pedido).contains("<xServ>CONS-CERTIFICADO</xServ>"));
    }
  }
}

// A folder this account may not write into (run as an account without
// rights, in a child process): the reason in Portuguese, never the C
// library's words.
TEST_F(PedidoCertificados, SemDireitoNaPastaDizPorQueEmPortugues) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const QString geral = Local("C:\\UniMake\\UniNFe\\Geral");
  ASSERT_TRUE(QDir().mkpath(geral));
  for (QString p = geral; p != QFileInfo(os::Root()).absolutePath(); p = QFileInfo(p).absolutePath())
    ASSERT_EQ(::chmod(QFile::encodeName(p).constData(), p == geral ? 0555 : 0755), 0) << p.toStdString();
  nfe::Assinador assinador(geral, {}, 0);
  const QString esperado =
      QStringLiteral("Não foi possível gravar o pedido de certificados %1/uninfe-cons-certificado.xml: esta conta não "
                     "tem permissão para gravar na pasta %1; peça a quem administra o computador a permissão de gravação "
                     "nela.")
          .arg(geral);
  EXPECT_EXIT(
      {
        if (::getuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(2);
        const TConsultaCertificados c = ConsultaCertificados();
        std::fprintf(stderr, "%s\n", c.Erro.toUtf8().constData());
        ::_exit(c.Situacao == TSituacaoConsulta::PedidoNaoGravado && c.Erro == esperado ? 0 : 3);
      },
      ::testing::ExitedWithCode(0), "");
  ::chmod(QFile::encodeName(geral).constData(), 0755);
}

TEST_F(NFsDevolucao, EstacaoQueNaoEmiteNaoConsultaNemAbreADevolucao) {
  FormBib->EmiteNf = QStringLiteral("N");
  FormBib->MemoCertificados.Add(nfe::CnpjFilial);
  nfe::Assinador assinador(Pasta(), {});
  TFormNFsDevolucao* f = Abre();
  EXPECT_FALSE(QFile::exists(ArquivoPedidoCertificados()));
  EXPECT_FALSE(f->TabSheetAmbienteUniNFe->TabVisible());
  EXPECT_EQ(Linhas(FormBib->MemoCertificados), QStringList{nfe::CnpjFilial}) << "no query, nothing changes";
  l.a.dialogos.Answer(QStringLiteral("Estação não configurada para emissão de NFe!\n\n"
                                     "Configure em Administração, Configuração, página Estações, aba Fiscal: "
                                     "\"Permite emissão de NFe\" Sim."),
                      IDOK);
  ClicaBotao(f->BitBtn1);
  EXPECT_EQ(l.a.dialogos.Boxes().back().flags & 0xFFFF, 16) << "the message says where the station is set";
  EXPECT_EQ(Aberto<TFormNFDevolucaoXML>(QStringLiteral("TFormNFDevolucaoXML")), nullptr);
}

// The list: issuers in descending order, each issuer's series and numbers
// from the highest; "Atualizar" reads it again.
TEST_F(NFsDevolucao, ListaAsNotasEmitidasDaMaisRecente) {
  FormBib->EmiteNf = QStringLiteral("N");
  l.Sql(QStringLiteral("insert into nfs (cnpj_emit, serie, nr_nf, status_sefaz) values ('11.111.111/0001-11', 1, 7, '2');"
                       "insert into nfs (cnpj_emit, serie, nr_nf, status_sefaz) values ('22.222.222/0001-22', 1, 3, '0');"
                       "insert into nfs (cnpj_emit, serie, nr_nf, status_sefaz) values ('11.111.111/0001-11', 1, 9, '1');"
                       "insert into nfs (cnpj_emit, serie, nr_nf, status_sefaz) values ('11.111.111/0001-11', 2, 1, '2')"));
  TFormNFsDevolucao* f = Abre();
  const auto lista = [f] {
    QStringList l;
    TIBQuery* q = f->IBDataSetNFe;
    for (q->First(); !q->Eof(); q->Next())
      l << q->FieldByName(QStringLiteral("CNPJ_EMIT"))->AsString().trimmed() + QLatin1Char('|') +
               q->FieldByName(QStringLiteral("SERIE"))->AsString() + QLatin1Char('|') +
               q->FieldByName(QStringLiteral("NR_NF"))->AsString() + QLatin1Char('|') +
               q->FieldByName(QStringLiteral("STATUS_SEFAZ"))->AsString();
    return l;
  };
  EXPECT_EQ(lista(), (QStringList{"22.222.222/0001-22|1|3|0", "11.111.111/0001-11|2|1|2", "11.111.111/0001-11|1|9|1",
                                  "11.111.111/0001-11|1|7|2"}));
  ClicaBotao(f->BitBtnProsseguir);
  EXPECT_EQ(lista().size(), 4);
  EXPECT_TRUE(f->IBDataSetNFe->Active());
}

// Each state reads in words in the list's "Status" column, also after
// "Atualizar"; the column holds the longest of them whole.
TEST_F(NFsDevolucao, StatusDeCadaNotaPorExtenso) {
  FormBib->EmiteNf = QStringLiteral("N");
  const struct {
    const char* status;
    const char* mostrado;
  } casos[] = {{"0", "0-Gerada, não enviada"},
               {"1", "1-Enviada"},
               {"2", "2-Autorizada"},
               {"3", "3-No UniNFe, aguardando retorno"},
               {"4", "4-Enviada, aguardando resposta"},
               {"5", "5-Não autorizada"},
               {"7", "7"}};
  QStringList esperado;
  int numero = 0;
  for (const auto& c : casos) {
    // Numbered so the list (highest first) shows them in the table's order.
    l.Sql(QStringLiteral("insert into nfs (cnpj_emit, serie, nr_nf, status_sefaz) values ('11.111.111/0001-11', 1, %1, '%2')")
              .arg(100 - numero++).arg(QLatin1String(c.status)));
    esperado << QString::fromUtf8(c.mostrado);
  }
  TFormNFsDevolucao* f = Abre();
  int coluna = -1;
  for (int c = 0; c < f->DBGrid1->Columns()->Count(); ++c)
    if (f->DBGrid1->Columns()->Items(c)->FieldName() == QLatin1String("STATUS_SEFAZ")) coluna = c;
  ASSERT_GE(coluna, 0);
  const auto mostrados = [&] {
    QStringList m;
    for (int linha = 0; linha < int(std::size(casos)); ++linha) m << f->DBGrid1->CellText(linha, coluna);
    return m;
  };
  EXPECT_EQ(mostrados(), esperado);
  const QFontMetrics fm(f->DBGrid1->font());
  EXPECT_GE(f->DBGrid1->columnWidth(coluna), fm.horizontalAdvance(esperado[3]));
  Clica(f->BitBtnProsseguir);
  EXPECT_EQ(mostrados(), esperado);
}

}  // namespace
