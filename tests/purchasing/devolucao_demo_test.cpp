// A return tried on the demo shop as its office does it: from the menu, the
// issued-invoice list (the signing program lists the station's certificates),
// "Emitir NF de Devolução a partir do Arquivo XML", the sample NF-e that comes
// with the demo chosen, every line given back, and the return issued through
// the signing program's folders, which a stand-in answers as the program does.
#include "../db/DemoConstruido.h"
#include "ApagaFormularios.h"
#include "assinatura_nfe.h"
#include "fixture_nfe.h"
#include "login_fixture.h"
#include "purchasing/ConfiguracaoNFe.h"
#include "purchasing/UnitEmissaoNFDevolucao.h"
#include "purchasing/UnitNFDevolucaoXML.h"
#include "purchasing/UnitNFsDevolucao.h"
#include "shell/UnitBib.h"
#include "vcl/Buttons.h"
#include "vcl/ComCtrls.h"
#include "vcl/Grids.h"
#include "vcl/StdCtrls.h"
#include <QDir>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// The head office of the demo, to which the sample is addressed.
const QString kCnpjMatriz = QStringLiteral("12345678000190");

template <class F>
F* Aberto() {
  for (int i = 0; i < Screen->FormCount(); ++i)
    if (auto* f = dynamic_cast<F*>(Screen->Forms(i)); f && f->isVisible()) return f;
  return nullptr;
}

class DevolucaoNoDemo : public ::testing::Test {
protected:
  void TearDown() override {
    if (assinador_ && assinador_->state() != QProcess::NotRunning) {
      assinador_->kill();
      assinador_->waitForFinished(5000);
    }
    LiberaFormularios();
    ApagaFormularios({"TFormNFsDevolucao", "TFormNFDevolucaoXML", "TFormEmissaoNFDevolucao"});
    DefineConfiguracaoNFe(std::nullopt);
  }
  // The installation's settings: the signing program's folder, and its
  // folders for the head office as the program keeps them.
  void ConfiguraAssinador() {
    TConfiguracaoNFe c;
    c.PastaAssinador = uninfe_.path();
    c.EsperaAssinadorSegundos = 20;
    DefineConfiguracaoNFe(c);
    for (const char* pasta : {"Envio", "Retorno"}) QDir().mkpath(Pasta() + QLatin1Char('/') + QLatin1String(pasta));
  }
  QString Pasta() const { return uninfe_.filePath(kCnpjMatriz); }
  // The stand-in that takes the document sent and authorises it.
  void IniciaAssinador() {
    assinador_ = std::make_unique<QProcess>();
    assinador_->setProcessChannelMode(QProcess::ForwardedChannels);
    assinador_->start(QStringLiteral(K7_SUBSTITUTO_ASSINADOR), {Pasta(), QStringLiteral("autoriza")});
    ASSERT_TRUE(assinador_->waitForStarted(5000));
  }

  QTemporaryDir uninfe_;
  std::unique_ptr<QProcess> assinador_;
};

TEST_F(DevolucaoNoDemo, NotaDeExemploDevolvidaInteiraPeloAssinador) {
  QString erro;
  const QString demo = bancodb::DemoConstruido::Caminho(&erro);
  ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
  AmbienteLogin l(demo);
  // The head office's office station, as start-up loads it.
  ASSERT_TRUE(FormBib->CarregaConfiguracoes());
  ASSERT_EQ(FormBib->EmiteNf, QStringLiteral("S"));
  ConfiguraAssinador();
  nfe::Assinador certificados(
      uninfe_.filePath(QStringLiteral("Geral")),
      {nfe::Assinador::Certificado(QStringLiteral("MODA BELA COMERCIO DE CONFECCOES LTDA"), kCnpjMatriz)});
  certificados.Liga();

  l.CriaJanela();
  EscolheNoMenu(l.Item(QStringLiteral("MenuNFsDevolucao")));
  auto* lista = Aberto<TFormNFsDevolucao>();
  ASSERT_TRUE(lista);
  EXPECT_EQ(FormBib->MemoCertificados.lines(), QStringList{kCnpjMatriz});
  ClicaBotao(lista->BitBtn1);
  auto* leitura = Aberto<TFormNFDevolucaoXML>();
  ASSERT_TRUE(leitura);

  // The sample made hostile: a line's value edited after signing, the same
  // edit signed again by another company (its receipt's digest made to
  // match), a key of another state signed by the supplier, a receipt of its
  // cancellation or of its use denied. Each is refused at reading; nothing
  // goes on to be numbered.
  const QString amostra = TestDatabase::SourceDir() + QStringLiteral("/db/demo/nfe/aurora_4512.xml");
  QTemporaryDir pasta;
  const struct {
    QString arquivo, mensagem;
  } hostis[] = {
      {nfe::Adulterada(pasta, amostra, QStringLiteral("valor.xml"),
                       {{"<vUnCom>10.1290000000</vUnCom>", "<vUnCom>1.0129</vUnCom>"}, {"<vProd>30.39</vProd>", "<vProd>3.04</vProd>"}}),
       QStringLiteral("Assinatura digital da NF-e não confere: o conteúdo de <infNFe> não confere com o resumo assinado "
                      "(<DigestValue>): o arquivo foi alterado depois de assinado.\n\nSó se aceita a NF-e como o "
                      "emitente a assinou.")},
      {nfe::ReassinadaPor(pasta, amostra, QStringLiteral("reassinada.xml"),
                          {{"<vUnCom>10.1290000000</vUnCom>", "<vUnCom>1.0129</vUnCom>"}, {"<vProd>30.39</vProd>", "<vProd>3.04</vProd>"},
                           {"<vNF>488.45</vNF>", "<vNF>461.10</vNF>"}},
                          TitularCnpj(QStringLiteral("MALHARIA FALSA"), QStringLiteral("99888777000166"))),
       QStringLiteral("Assinatura digital da NF-e não confere: o certificado que a assinou é do CNPJ 99.888.777/0001-66, e "
                      "o emitente da NF-e é o CNPJ 11.222.333/0001-81 (<emit/CNPJ>): só assina pelo emitente o "
                      "certificado de um CNPJ de mesma raiz (os oito primeiros dígitos).\n\nSó se aceita a NF-e como o "
                      "emitente a assinou.")},
      {nfe::Variante(pasta, amostra, QStringLiteral("estado.xml"), {{nfe::Chave, nfe::ChaveCom(0, QStringLiteral("35"))}}),
       QStringLiteral("Chave de acesso não é desta NF-e: %1\n\nO código da UF na chave é 35, mas o da NF-e (<ide/cUF>) "
                      "é \"41\".")
           .arg(nfe::ChaveCom(0, QStringLiteral("35")))},
      {nfe::Adulterada(pasta, amostra, QStringLiteral("cancelada.xml"),
                       {{"<cStat>100</cStat>", "<cStat>101</cStat>"}, {"Autorizado o uso da NF-e", "Cancelamento de NF-e homologado"}}),
       QStringLiteral("NF-e cancelada pelo emitente: %1\n\nO protocolo da autorização diz \"101 - Cancelamento de NF-e "
                      "homologado\": esta compra não vale mais e não pode ser recebida nem devolvida.")
           .arg(nfe::Chave)},
      {nfe::Adulterada(pasta, amostra, QStringLiteral("denegada.xml"),
                       {{"<cStat>100</cStat>", "<cStat>302</cStat>"},
                        {"Autorizado o uso da NF-e", "Uso Denegado: Irregularidade fiscal do destinatário"}}),
       QStringLiteral("NF-e sem autorização de uso: %1\n\nO protocolo diz \"302 - Uso Denegado: Irregularidade fiscal "
                      "do destinatário\": só se recebe ou devolve a NF-e cujo uso foi autorizado (situação 100 ou 150).")
           .arg(nfe::Chave)},
  };
  for (const auto& h : hostis) {
    l.a.dialogos.ChooseFileName(h.arquivo);
    l.a.dialogos.Answer(h.mensagem, IDOK);
    Clica(leitura->BitBtnImporta);
    EXPECT_FALSE(leitura->PageControl1->Visible()) << h.arquivo.toStdString();
    EXPECT_FALSE(leitura->BitBtnProsseguir->Visible()) << h.arquivo.toStdString();
  }

  l.a.dialogos.ChooseFileName(amostra);
  Clica(leitura->BitBtnImporta);
  ASSERT_TRUE(leitura->PageControl1->Visible()) << "the sample read, its branch and certificate found";
  EXPECT_EQ(leitura->EditDestCnpj->Text(), kCnpjMatriz);
  EXPECT_EQ(leitura->EditForNomFan->Text(), QStringLiteral("AURORA MALHAS"));
  ClicaBotao(leitura->BitBtnDevolTodaNota);
  ClicaBotao(leitura->BitBtnProsseguir);
  QPointer<TFormEmissaoNFDevolucao> emissao = Aberto<TFormEmissaoNFDevolucao>();
  ASSERT_TRUE(emissao);
  EXPECT_EQ(emissao->StringGrid1->RowCount(), 4) << "the three lines handed over";

  IniciaAssinador();
  l.a.dialogos.Answer(QStringLiteral("NF Gerada OK!"), IDOK);
  ClicaBotao(emissao->BitBtnProsseguir);
  if (assinador_->state() != QProcess::NotRunning) {
    ASSERT_TRUE(assinador_->waitForFinished(20000));
  }
  EXPECT_EQ(assinador_->exitCode(), 0);
  LiberaFormularios();
  EXPECT_TRUE(emissao.isNull()) << "closed once issued";

  // The return of the test environment's series, authorised, to the supplier,
  // the first number (the hostile files took none); its document, signed as
  // the signing program signs it, valid.
  SqlTeste banco(l.a.Banco().Connect());
  EXPECT_EQ(banco.Linhas(QStringLiteral("select serie, nr_nf, status_sefaz, cnpj_dest, substring(nr_chave from 1 for 2) "
                                        "from nfs")),
            (QList<QStringList>{{"1", "1", "2", nfe::CnpjFornecedor, "42"}}));
  EXPECT_EQ(banco.Valor(QStringLiteral("select nr_ult_nf_homol from filiais where codigo = 1")), QStringLiteral("1"));
  QString erroAssinatura;
  const QString assinado = AssinaNFe(banco.Valor(QStringLiteral("select xml_base from nfs")), &erroAssinatura);
  ASSERT_FALSE(assinado.isEmpty()) << erroAssinatura.toStdString();
  EXPECT_EQ(ErrosEsquemaNFe(assinado), QStringList());
}

}  // namespace
