// The return NF-e's document, key and answer files, without a window: item
// values prorated to the quantity given back, the documents of a partial and
// a full return compared with their golden files and, once signed with a
// throwaway certificate, valid under the NF-e 4.00 schema; the access key's
// layout and check digit; the emission time's offset; the readers of the
// signing program's answers.
#include "assinatura_nfe.h"
#include "fixture_devolucao.h"
#include "os/Paths.h"
#include "purchasing/CertificadosNFe.h"
#include "purchasing/ConfiguracaoNFe.h"
#include "purchasing/NumeracaoNFe.h"
#include "shell/UnitBib.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTimeZone>

using namespace devolucao;

namespace {

TIdentificacaoNFe Identificacao(QChar ambiente, int serie, int numero) {
  TIdentificacaoNFe id;
  id.Serie = serie;
  id.Numero = numero;
  id.CodigoNumerico = QStringLiteral("00000007");
  id.CodigoUf = QStringLiteral("35");
  id.Ambiente = ambiente;
  id.Chave = ChaveAcessoNFe(id.CodigoUf, QDate(2024, 3, 5), CnpjLoja, serie, numero, id.CodigoNumerico);
  id.DataHoraEmissao = QStringLiteral("2024-03-05T10:20:30-03:00");
  return id;
}

// Compares with tests/purchasing/esperado/<nome>; a differing text is left in
// the test output folder under the same name.
bool IgualEsperado(const QString& texto, const QString& nome) {
  QFile f(TestDatabase::SourceDir() + QStringLiteral("/tests/purchasing/esperado/") + nome);
  const bool igual = f.open(QIODevice::ReadOnly) && QString::fromUtf8(f.readAll()) == texto;
  if (!igual) {
    QDir().mkpath(TestDatabase::OutputDir());
    QFile saida(TestDatabase::OutputDir() + QLatin1Char('/') + nome);
    if (saida.open(QIODevice::WriteOnly)) saida.write(texto.toUtf8());
  }
  return igual;
}

class DocumentoNFe : public ::testing::Test {
protected:
  AmbienteSessao sessao;  // FormBib, whose DigitoChaveNFe gives the check digit
};

}  // namespace

TEST(ValoresItemDevolucao, ProrateiaPelaQuantidadeDevolvida) {
  struct Caso {
    const char *recebida, *devolvida, *preco, *desconto, *base, *perc;
    double eDesconto, eBase, eIcms, eValor;
  } casos[] = {
      {"10,000", "3,000", "10,00", "10,00", "100,00", "18,00", 3.00, 30.00, 5.40, 30.00},
      {"2,000", "2,000", "12,50", "0,00", "0,00", "0,00", 0, 0, 0, 25.00},
      // 1/12 x 5 = 0,41666...; 36,75 x 12% = 4,41; 25,90 x 3 = 77,70
      {"12,000", "5,000", "7,35", "1,00", "88,20", "12,00", 0.42, 36.75, 4.41, 36.75},
      {"10,000", "3,000", "25,90", "10,00", "259,00", "18,00", 3.00, 77.70, 13.99, 77.70},
      // half a cent goes up: 0,125 x 1 = 0,13
      {"8,000", "1,000", "0,125", "1,00", "1,00", "0,00", 0.13, 0.13, 0, 0.13},
  };
  for (const Caso& c : casos) {
    TItemDevolucao i;
    i.QtdeRecebida = QString::fromUtf8(c.recebida);
    i.QtdeDevolver = QString::fromUtf8(c.devolvida);
    i.PrecoCusto = QString::fromUtf8(c.preco);
    i.Desconto = QString::fromUtf8(c.desconto);
    i.BaseIcms = QString::fromUtf8(c.base);
    i.PercIcms = QString::fromUtf8(c.perc);
    const TValoresItem v = ValoresItem(i);
    SCOPED_TRACE(std::string(c.recebida) + " " + c.devolvida + " " + c.preco);
    EXPECT_DOUBLE_EQ(v.Desconto, c.eDesconto);
    EXPECT_DOUBLE_EQ(v.BaseIcms, c.eBase);
    EXPECT_DOUBLE_EQ(v.Icms, c.eIcms);
    EXPECT_DOUBLE_EQ(v.Valor, c.eValor);
  }
}

TEST(ValoresItemDevolucao, RecusaQuantidadeQueNaoSePodeDevolver) {
  for (auto [recebida, devolvida] : {std::pair{"0,000", "1,000"}, {"5,000", "0,000"}, {"5,000", "6,000"}}) {
    TItemDevolucao i = LinhasEntrada()[0];
    i.QtdeRecebida = QString::fromUtf8(recebida);
    i.QtdeDevolver = QString::fromUtf8(devolvida);
    EXPECT_THROW(ValoresItem(i), Exception) << recebida << " " << devolvida;
  }
  TItemDevolucao i = LinhasEntrada()[0];
  i.QtdeDevolver = QStringLiteral("três");
  EXPECT_THROW(ValoresItem(i), EConvertError);
}

TEST(ValoresItemDevolucao, TotaisDaNotaParcialETotal) {
  const TTotaisNFe p = TotaisNota(NotaParcial());
  EXPECT_EQ(p.BaseIcms, Currency::FromDouble(114.45));
  EXPECT_EQ(p.Icms, Currency::FromDouble(18.40));
  EXPECT_EQ(p.Produtos, Currency::FromDouble(114.45));
  EXPECT_EQ(p.Desconto, Currency::FromDouble(3.42));
  EXPECT_EQ(p.Nota, Currency::FromDouble(111.03));  // taxes are not added
  const TTotaisNFe t = TotaisNota(NotaTotal());
  EXPECT_EQ(t.Produtos, Currency::FromDouble(705.20));
  EXPECT_EQ(t.Desconto, Currency::FromDouble(11.00));
  EXPECT_EQ(t.Icms, Currency::FromDouble(57.20));
  EXPECT_EQ(t.Nota, Currency::FromDouble(694.20));
}

// Partial return within the state, in production, without transport; full
// return to another state, in homologation, with carrier and volumes.
TEST_F(DocumentoNFe, DevolucoesParcialETotalComoOsArquivosEsperadosEValidasNoEsquema) {
  TNotaDevolucao parcial = NotaParcial();
  parcial.Responsavel = Responsavel();
  TNotaDevolucao total = NotaTotal();
  total.Responsavel = Responsavel();
  const struct {
    QString arquivo, xml;
  } casos[] = {
      {QStringLiteral("NFeDevolucaoParcial.xml"), XmlNFeDevolucao(parcial, Identificacao(QLatin1Char('P'), 1, 42))},
      {QStringLiteral("NFeDevolucaoTotal.xml"), XmlNFeDevolucao(total, Identificacao(QLatin1Char('H'), 900, 8))},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.arquivo.toStdString());
    EXPECT_TRUE(IgualEsperado(c.xml, c.arquivo));
    // Unsigned, the schema misses only the signature.
    const QStringList semAssinatura = ErrosEsquemaNFe(c.xml);
    ASSERT_EQ(semAssinatura.size(), 1) << semAssinatura.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(semAssinatura[0].contains(QStringLiteral("Signature"))) << semAssinatura[0].toStdString();
    QString erro;
    const QString assinado = AssinaNFe(c.xml, &erro);
    ASSERT_FALSE(assinado.isEmpty()) << erro.toStdString();
    EXPECT_EQ(ErrosEsquemaNFe(assinado), QStringList());
    EXPECT_TRUE(AssinaturaConfere(assinado));
  }
}

// Texts as the layout takes them: accents kept, typographic marks and
// breaks made plain, other letters to their base; what cannot be mapped is
// left for the layout check, which names the line and the field.
TEST_F(DocumentoNFe, TextosComoOLeiauteAceita) {
  const struct {
    QString texto, esperado;
  } casos[] = {
      {QStringLiteral("CALÇA BÁSICA Nº 2 ½"), QStringLiteral("CALÇA BÁSICA Nº 2 ½")},
      {QStringLiteral("CAMISA “POLO” – AZUL…"), QStringLiteral("CAMISA \"POLO\" - AZUL...")},
      {QStringLiteral("  LINHA\tCOM\r\nQUEBRA\u00a0 "), QStringLiteral("LINHA COM QUEBRA")},
      {QStringLiteral("TECIDO ŐRSÉG ŠTEFAN"), QStringLiteral("TECIDO ORSÉG STEFAN")},
      {QStringLiteral("CAMISETA ☃"), QStringLiteral("CAMISETA ☃")},
  };
  for (const auto& c : casos) EXPECT_EQ(TextoNFe(c.texto), c.esperado) << c.texto.toStdString();

  const TIdentificacaoNFe id = Identificacao(QLatin1Char('P'), 1, 42);
  TNotaDevolucao n = NotaParcial();
  n.Itens[1].Descricao = QStringLiteral("MEIA “SOQUETE” – ŐRSÉG");
  const QString xml = XmlNFeDevolucao(n, id);
  EXPECT_TRUE(xml.contains(QStringLiteral("<xProd>MEIA &quot;SOQUETE&quot; - ORSÉG</xProd>")));
  EXPECT_EQ(ErrosLeiauteNFe(xml), QStringList());
  QString erro;
  EXPECT_EQ(ErrosEsquemaNFe(AssinaNFe(xml, &erro)), QStringList()) << erro.toStdString();

  n.Itens[1].Descricao = QStringLiteral("MEIA ☃");
  const QStringList erros = ErrosLeiauteNFe(XmlNFeDevolucao(n, id));
  ASSERT_EQ(erros.size(), 1) << erros.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(erros[0].startsWith(QStringLiteral("Item 2, descrição <xProd>: "))) << erros[0].toStdString();
  EXPECT_THROW(ExigeLeiauteNFe(XmlNFeDevolucao(n, id)), Exception);
}

TEST_F(DocumentoNFe, DocumentoIncompletoNaoEscrito) {
  const TIdentificacaoNFe id = Identificacao(QLatin1Char('P'), 1, 42);
  const std::function<void(TNotaDevolucao&)> estragos[] = {
      [](TNotaDevolucao& n) { n.Itens[1].QtdeDevolver = QStringLiteral("0,000"); },
      [](TNotaDevolucao& n) { n.Itens[0].Ncm.clear(); },
      [](TNotaDevolucao& n) { n.Destinatario.CodMunIbge.clear(); },
      [](TNotaDevolucao& n) { n.Emitente.Cnpj = QStringLiteral("12.345.678/0001-95"); },
      [](TNotaDevolucao& n) { n.ChaveReferenciada.chop(1); },
      [](TNotaDevolucao& n) { n.Itens.clear(); },
  };
  for (const auto& estraga : estragos) {
    TNotaDevolucao n = NotaParcial();
    estraga(n);
    EXPECT_THROW(XmlNFeDevolucao(n, id), Exception);
  }
}

TEST_F(DocumentoNFe, ChaveDeAcessoEDigito) {
  // Layout: state, yymm, CNPJ, model, series, number, emission type, cNF, digit.
  EXPECT_EQ(ChaveAcessoNFe(QStringLiteral("35"), QDate(2024, 3, 5), CnpjLoja, 1, 1, QStringLiteral("00000042")),
            QStringLiteral("3524031234567800019555001000000001100000042") +
                FormBib->DigitoChaveNFe(QStringLiteral("3524031234567800019555001000000001100000042")));
  // Check digits worked out by hand (weights 2..9 from the right, mod 11).
  const struct {
    const char* base;
    const char* digito;
  } casos[] = {
      {"3524029876543200011055001000001234100001234", "1"},
      {"3524031234567800019555001000000042100000007", "8"},
      {"3524031234567800019555001000000042100000006", "0"},   // remainder 1
      {"0000000000000000000000000000000000000000000", "0"},   // remainder 0
      {"0000000000000000000000000000000000000000001", "9"},   // 2 -> 11 - 2
      {"0000000000000000000000000000000000000000005", "1"},   // 10 -> 1
      {"1000000000000000000000000000000000000000000", "7"},   // weight 4 at the left end
  };
  for (const auto& c : casos)
    EXPECT_EQ(FormBib->DigitoChaveNFe(QString::fromLatin1(c.base)), QString::fromLatin1(c.digito)) << c.base;
  // A state missing from UFS leaves the key short: no key at all.
  EXPECT_THROW(ChaveAcessoNFe(QString(), QDate(2024, 3, 5), CnpjLoja, 1, 1, QStringLiteral("00000042")), EConvertError);
}

// The emission time is one instant written as the issuer's state reads its
// clock, with that state's offset; near midnight the state's date is not
// the UTC one.
TEST(DataHoraEmissao, OInstanteNaHoraDoEstadoEmitente) {
  const struct {
    QDateTime instante;
    const char* uf;
    const char* texto;
  } casos[] = {
      {QDateTime(QDate(2024, 3, 5), QTime(13, 20, 30), Qt::UTC), "SP", "2024-03-05T10:20:30-03:00"},
      {QDateTime(QDate(2024, 3, 5), QTime(13, 20, 30), Qt::UTC), "AM", "2024-03-05T09:20:30-04:00"},
      {QDateTime(QDate(2024, 3, 5), QTime(13, 20, 30), Qt::UTC), "AC", "2024-03-05T08:20:30-05:00"},
      {QDateTime(QDate(2024, 3, 6), QTime(2, 0, 0), Qt::UTC), "MT", "2024-03-05T22:00:00-04:00"},
      {QDateTime(QDate(2024, 4, 1), QTime(1, 30, 0), Qt::UTC), "SP", "2024-03-31T22:30:00-03:00"},
      // the same instant given in another zone
      {QDateTime(QDate(2024, 3, 5), QTime(22, 20, 30), QTimeZone("Asia/Tokyo")), "SP", "2024-03-05T10:20:30-03:00"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto);
    EXPECT_EQ(DataHoraEmissaoNFe(c.instante, QString::fromLatin1(c.uf)), QString::fromLatin1(c.texto));
    EXPECT_EQ(HoraNoEstado(c.instante, QString::fromLatin1(c.uf)).date(),
              QDate::fromString(QString::fromLatin1(c.texto).left(10), Qt::ISODate));
  }
}

// cNF is drawn, never the invoice's own number nor a run the authority
// takes for one (one digit repeated, 12345678): such a draw is drawn again.
TEST(CodigoNumerico, SorteadoEDiferenteDoNumero) {
  const struct {
    int numero;
    std::vector<quint32> sorteios;
    const char* codigo;
  } casos[] = {
      {1, {1, 1, 58213907}, "58213907"},
      {42, {42, 100000042, 7}, "00000007"},  // 100000042 is 42 in eight digits
      {42, {43}, "00000043"},
      {1, {0, 77777777, 12345678, 87654321, 5}, "00000005"},
  };
  for (const auto& c : casos) {
    size_t i = 0;
    EXPECT_EQ(CodigoNumericoNFe(c.numero, [&] { return c.sorteios.at(i++); }), QString::fromLatin1(c.codigo));
    EXPECT_EQ(i, c.sorteios.size());
  }
  // From the system's generator: eight digits, not the number, not the same twice running.
  QSet<QString> vistos;
  for (int tentativa = 0; tentativa < 5; ++tentativa) {
    const QString c = CodigoNumericoNFe(1);
    EXPECT_EQ(c.size(), 8);
    EXPECT_NE(c, QStringLiteral("00000001"));
    vistos.insert(c);
  }
  EXPECT_EQ(vistos.size(), 5);
}

TEST(PedidoWebService, EnderecoComAsChavesNaOrdem) {
  EXPECT_EQ(EnderecoPedidoNFe(QStringLiteral("http://nfe.exemplo:8080/"), QStringLiteral("K7 01&X"), 3, CnpjLoja,
                              QStringLiteral("1"), QStringLiteral("42")),
            QStringLiteral("http://nfe.exemplo:8080/k7ws/k7ws_nfe01.php?K7_SN=K7%2001%26X&NR_FILIAL=3"
                           "&CNPJ_EMIT=12345678000195&SERIE=1&NR_NF=42"));
}

// Only an answer that says it took the invoice counts as sent, only one
// that says it refused it frees the number; anything else says neither.
TEST(PedidoWebService, SoUmaRespostaQueDizConta) {
  using R = TRespostaWebService;
  const struct {
    QByteArray corpo;
    R esperado;
  } casos[] = {
      {"OK - NF recebida", R::Aceita},
      {"  ok\r\nNF 42 na fila", R::Aceita},
      {"  erro: NF ja existe\nmais", R::Recusada},
      {"ERRO", R::Recusada},
      {"Error: upstream request timeout", R::Indefinida},  // a proxy's, not the service's word
      {"ERROR 504 Gateway Timeout", R::Indefinida},
      {"Erronea resposta", R::Indefinida},
      {"", R::Indefinida},
      {"   \r\n", R::Indefinida},
      {"<html><head><title>502 Bad Gateway</title></head><body>nginx</body></html>", R::Indefinida},
      {"<!DOCTYPE html>\n<html><body>OK</body></html>", R::Indefinida},
      {"OKAY", R::Indefinida},
      {QByteArray("OK\0\x01\x02", 5), R::Indefinida},
      {"OK \xff\xfe NF", R::Indefinida},
      {"\x89PNG\r\n\x1a\n", R::Indefinida},
      {"Fatal error: Uncaught PDOException in k7ws_nfe01.php", R::Indefinida},
  };
  for (const auto& c : casos)
    EXPECT_EQ(AvaliaRespostaWebService(c.corpo), c.esperado) << c.corpo.toPercentEncoding().constData();
}

TEST(ArquivosAssinador, LoteEProtocolo) {
  QTemporaryDir pasta;
  auto grava = [&](const QString& nome, const QByteArray& texto) {
    QFile f(pasta.filePath(nome));
    f.open(QIODevice::WriteOnly);
    f.write(texto);
    return pasta.filePath(nome);
  };
  struct CasoLote {
    QByteArray texto;
    int lote;
    QString erro;
  } lotes[] = {
      {"<r><NumeroLoteGerado>123</NumeroLoteGerado></r>", 123, {}},
      {"<r><Outro>1</Outro><NumeroLoteGerado>123</NumeroLoteGerado></r>", -1,
       QStringLiteral("Erro 001 na leitura do arquivo de lote!")},
      {"<r><NumeroLoteGerado>0</NumeroLoteGerado></r>", -1, QStringLiteral("Erro 002 na leitura do arquivo de lote!")},
      {"<r><NumeroLoteGerado>12x</NumeroLoteGerado></r>", -1, QStringLiteral("Erro 002 na leitura do arquivo de lote!")},
      {"<r><NumeroLoteGerado>12", -1, QStringLiteral("Erro 001 na leitura do arquivo de lote!")},  // still being written
      {"<!DOCTYPE r [<!ENTITY n \"123\">]><r><NumeroLoteGerado>&n;</NumeroLoteGerado></r>", -1,
       QStringLiteral("Erro 001 na leitura do arquivo de lote!")},
  };
  for (const CasoLote& c : lotes) {
    QString erro;
    EXPECT_EQ(LeArquivoLoteUniNFe(grava(QStringLiteral("lote.xml"), c.texto), &erro), c.lote) << c.texto.constData();
    EXPECT_EQ(erro, c.erro) << c.texto.constData();
  }
  QString erro;
  EXPECT_EQ(LeArquivoLoteUniNFe(pasta.filePath(QStringLiteral("nao-existe.xml")), &erro), 0);

  const QByteArray chave = "35240312345678000195550010000000421000000078";
  struct CasoProtocolo {
    QByteArray texto;
    QString protocolo;
  } protocolos[] = {
      {"<retConsReciNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><protNFe><infProt><chNFe>" + chave +
           "</chNFe><cStat>100</cStat><nProt>135240000000077</nProt></infProt></protNFe></retConsReciNFe>",
       QStringLiteral("135240000000077")},
      {"<r><protNFe><infProt><chNFe>" + chave + "</chNFe><cStat>150</cStat><nProt>7</nProt></infProt></protNFe></r>",
       QStringLiteral("7")},
      {"<r><protNFe><infProt><chNFe>" + chave + "</chNFe><cStat>100</cStat><nProt></nProt></infProt></protNFe></r>",
       QStringLiteral("*")},
      {"<r><protNFe><infProt><cStat>100</cStat><nProt>1</nProt></infProt></protNFe></r>", QStringLiteral("*")},
      {"<r><infProt><chNFe>" + chave + "</chNFe><cStat>100</cStat><nProt>1</nProt></infProt></r>", QStringLiteral("*")},
  };
  for (const CasoProtocolo& c : protocolos) {
    QString e;
    EXPECT_EQ(LeArquivoProtocoloUniNFe(grava(QStringLiteral("rec.xml"), c.texto), QString::fromLatin1(chave), &e),
              c.protocolo)
        << c.texto.constData();
    EXPECT_EQ(e.isEmpty(), c.protocolo != QLatin1String("*"));
  }
  EXPECT_EQ(TPastasAssinador(CnpjLoja).Recibo(123).section(QLatin1Char('/'), -1),
            QStringLiteral("000000000000123-pro-rec.xml"));
  EXPECT_TRUE(TPastasAssinador(CnpjLoja)
                  .Autorizada(QStringLiteral("K"), QDate(2024, 3, 5))
                  .endsWith(QStringLiteral("/Enviado/Autorizados/202403/K-procNFe.xml")));
}

// The signing program's folder comes from the station's NF-e settings (the
// environment, else the settings file), a Windows path mapped as every other
// one; without it, C:\UniMake\UniNFe. The invoices go into the issuer's
// folder and the certificate query into "Geral", both under it.
TEST(PastasAssinador, VemDaConfiguracaoNFeDaEstacao) {
  const QString padrao = os::Root() + QStringLiteral("/c/UniMake/UniNFe");
  const struct {
    const char* ambiente;  // K7_UNINFE_PASTA; null: not set
    QString pasta;
  } casos[] = {{nullptr, padrao},
               {"", padrao},
               {"/srv/uninfe", QStringLiteral("/srv/uninfe")},
               {"D:\\NFe\\UniNFe", os::Root() + QStringLiteral("/d/NFe/UniNFe")}};
  const QByteArray antes = qgetenv("K7_UNINFE_PASTA");
  const bool havia = qEnvironmentVariableIsSet("K7_UNINFE_PASTA");
  DefineConfiguracaoNFe(std::nullopt);
  DefineAssinadorNFe(std::nullopt);
  for (const auto& c : casos) {
    if (c.ambiente) qputenv("K7_UNINFE_PASTA", c.ambiente);
    else qunsetenv("K7_UNINFE_PASTA");
    const char* caso = c.ambiente ? c.ambiente : "(not set)";
    EXPECT_EQ(PastaAssinadorNFe(), c.pasta) << caso;
    EXPECT_EQ(TPastasAssinador(QStringLiteral(" 12345678000195 ")).Envio(QStringLiteral("K")),
              c.pasta + QStringLiteral("/12345678000195/Envio/K-nfe.xml"))
        << caso;
    EXPECT_EQ(ArquivoPedidoCertificados(), c.pasta + QStringLiteral("/Geral/uninfe-cons-certificado.xml")) << caso;
    EXPECT_EQ(ArquivoRetornoCertificados(), c.pasta + QStringLiteral("/Geral/Retorno/uninfe-ret-cons-certificado.xml"))
        << caso;
  }
  if (havia) qputenv("K7_UNINFE_PASTA", antes);
  else qunsetenv("K7_UNINFE_PASTA");
}
