// The incoming NF-e as read: the typed invoice of each fixture file, and the
// refusals with the message that names what is wrong.
#include "fixture_nfe.h"
#include <QRegularExpression>
#include "purchasing/NFeEntrada.h"
#include "QStringPrinter.h"
#include <gtest/gtest.h>

namespace {

// One fixture case: the file name, whether it must be read, and on refusal the failure kind and a
// piece of its message; on acceptance, the expected count of goods lines. Fields that do not apply
// to the case are left empty or zero.
struct CasoArquivo {
  const char* arquivo;
  bool aceito;
  TFalhaNFe falha;        // when refused
  const char* mensagem;   // the start of the message, or a piece of it
  size_t itens;           // when accepted
};
// googletest prints a parameter through this overload, so a failing case shows only its file name
// instead of the raw bytes of the struct.
void PrintTo(const CasoArquivo& c, std::ostream* os) { *os << c.arquivo; }

class LeituraNFe : public ::testing::TestWithParam<CasoArquivo> {};

// Every case takes exactly one branch. If the read succeeds, the case must be an accepted one and
// the header must match the shared sample. If it fails, the failure must come as ENFeEntrada with
// the expected kind. An exception of any other type is not caught here and fails the test as
// unexpected.
TEST_P(LeituraNFe, AceitaOuRecusaComAMensagemDoQueFalta) {
  const CasoArquivo& c = GetParam();
  try {
    const TNFeEntrada nf = LeNFeEntrada(nfe::Arquivo(QString::fromUtf8(c.arquivo)));
    // This is an ASSERT, so a file that should have been refused stops before the header checks,
    // which would only add noise.
    ASSERT_TRUE(c.aceito) << "refused file was read";
    EXPECT_EQ(nf.Itens.size(), c.itens);
    // All accepted fixtures are the same invoice, so they share its number, key, issue date and
    // supplier CNPJ; only the line count varies per case.
    EXPECT_EQ(nf.Numero, "4512");
    EXPECT_EQ(nf.Chave, nfe::Chave);
    EXPECT_EQ(nf.Emissao, QDate(2024, 3, 12));
    EXPECT_EQ(nf.Emitente.Cnpj, nfe::CnpjFornecedor);
  } catch (const ENFeEntrada& e) {
    ASSERT_FALSE(c.aceito) << e.Message.toStdString();
    EXPECT_EQ(e.Falha, c.falha);
    // The check is containment, not equality, so a case only needs a distinctive piece of the
    // message. Accepted cases carry an empty piece, which is never reached here.
    EXPECT_TRUE(e.Message.contains(QString::fromUtf8(c.mensagem))) << e.Message.toStdString();
  }
}

// There is one case per fixture file. A missing file counts as an XML failure whose message starts
// with the file name, and a 3.10 file's message quotes the version it found after a blank line.
INSTANTIATE_TEST_SUITE_P(
    Arquivos, LeituraNFe,
    ::testing::Values(
        CasoArquivo{"nfe400_proc.xml", true, {}, "", 3},
        CasoArquivo{"nfe400_bare.xml", false, TFalhaNFe::NaoAutorizada, "não traz o protocolo de autorização de uso", 0},
        CasoArquivo{"comentario.xml", true, {}, "", 3},
        CasoArquivo{"icms_outros.xml", true, {}, "", 3},
        CasoArquivo{"nfe310.xml", false, TFalhaNFe::Versao, "Somente NFe Versão 4.00!\n\nVersão do arquivo: 3.10", 0},
        CasoArquivo{"dtd_entidade.xml", false, TFalhaNFe::Xml, "DTD", 0},
        CasoArquivo{"truncado.xml", false, TFalhaNFe::Xml, "Arquivo XML inválido", 0},
        CasoArquivo{"nao_existe.xml", false, TFalhaNFe::Xml, "nao_existe.xml: arquivo não encontrado", 0}));

// Checks every field mapped from the signed sample's three lines, then the issuer's and
// recipient's data.
TEST(LeituraNFe, TresItensComCestIpiEDescontoESemGtin) {
  const TNFeEntrada nf = LeNFeEntrada(nfe::Arquivo(QStringLiteral("nfe400_proc.xml")));
  ASSERT_EQ(nf.Itens.size(), 3u);
  struct Esperado {
    // Each field is kept as the text it should print as, so one QStringList comparison per line
    // shows every mismatch at once.
    QString ref, descr, unid, cest, ncm, gtin, qtde, preco, exato, desc, grupo, orig, bc, aliq, ipi;
  };
  const Esperado esperado[] = {
      {"CAM-001", "CAMISETA MALHA ALGODÃO", "PC", "2803800", "61091000", "7891234567895", "2,500", "10,13", "10,129",
       "0,00", "ICMS00", "0", "25,32", "18,00", "0,00"},
      {"CAL-002", "CALÇA JEANS", "UN", "", "62034200", "7890000000017", "3,000", "89,91", "89,905", "10,00", "ICMS00",
       "2", "259,72", "12,00", "12,34"},
      {"BON-003", "BONÉ ABA CURVA", "UN", "", "65050090", "SEM GTIN", "12,000", "15,50", "15,5", "0,00", "ICMS00", "0",
       "186,00", "7,00", "0,00"},
  };
  for (size_t k = 0; k < 3; ++k) {
    const TItemNFe& i = nf.Itens[k];
    const Esperado& e = esperado[k];
    // Quantities print with three decimals and values with two, which is why the two helpers are
    // kept apart.
    EXPECT_EQ(QStringList({i.Referencia, i.Descricao, i.Unidade, i.Cest, i.Ncm, i.CodBarras, TextoQuantidade(i.Quantidade),
                           TextoValor(i.PrecoUnitario), i.PrecoUnitarioExato, TextoValor(i.Desconto), i.GrupoIcms,
                           i.Origem, TextoValor(i.BaseIcms), TextoValor(i.AliquotaIcms), TextoValor(i.ValorIpi)}),
              (QStringList{e.ref, e.descr, e.unid, e.cest, e.ncm, e.gtin, e.qtde, e.preco, e.exato, e.desc, e.grupo,
                           e.orig, e.bc, e.aliq, e.ipi}))
        << "item " << k + 1;
  }
  // The issuer's registration, names and address are compared as one list, in the same order as
  // the expected literals.
  const TParticipanteNFe& f = nf.Emitente;
  EXPECT_EQ(QStringList({f.Ie, f.Nome, f.Fantasia, f.Endereco.Logradouro, f.Endereco.Numero, f.Endereco.Complemento,
                         f.Endereco.Bairro, f.Endereco.CodMunicipio, f.Endereco.Municipio, f.Endereco.Uf,
                         f.Endereco.Cep, f.Endereco.Fone}),
            (QStringList{"9012345678", "CONFECÇÕES AURORA INDÚSTRIA E COMÉRCIO DE MALHAS FINAS LTDA", "AURORA MALHAS",
                         "RUA DAS TECELÃS", "120", "GALPÃO 3", "DISTRITO INDUSTRIAL", "4106902", "CURITIBA", "PR",
                         "81000123", "4133334444"}));
  const TParticipanteNFe& d = nf.Destinatario;
  // The recipient is a company identified by the branch CNPJ, and a file without a trade name
  // leaves it empty rather than filling it from the legal name.
  EXPECT_TRUE(d.PessoaJuridica);
  EXPECT_EQ(d.Cnpj, nfe::CnpjFilial);
  EXPECT_EQ(d.Fantasia, "") << "the file has none";
  // Faltando lists the recipient fields the file lacks, so joining it makes a failure say which
  // ones.
  EXPECT_TRUE(d.Faltando.isEmpty()) << d.Faltando.join(',').toStdString();
}

// Another ICMS group does not refuse the file: the line says its group and
// keeps the values the group has.
TEST(LeituraNFe, ItensDeOutrosGruposDoIcmsGuardamOGrupoEOQueEleTem) {
  const TNFeEntrada nf = LeNFeEntrada(nfe::Arquivo(QStringLiteral("icms_outros.xml")));
  ASSERT_EQ(nf.Itens.size(), 3u);
  EXPECT_EQ(QStringList({nf.Itens[1].GrupoIcms, nf.Itens[1].Origem, TextoValor(nf.Itens[1].BaseIcms)}),
            (QStringList{"ICMS20", "1", "200,00"}));
  EXPECT_EQ(QStringList({nf.Itens[2].GrupoIcms, nf.Itens[2].Origem, TextoValor(nf.Itens[2].BaseIcms)}),
            (QStringList{"ICMSSN102", "0", "0,00"}));
}

// Each case replaces one fragment of the sample and reads the result. Since the later test shows
// that Variante output is read as signed, a refusal here comes from the content, not from the
// signature.
TEST(LeituraNFe, ElementoObrigatorioAusenteOuSeparadoDosItens) {
  // The temporary directory holds every variant and is removed when the test ends.
  QTemporaryDir pasta;
  // de is the exact text to replace, para its replacement (empty to delete it), and mensagem a
  // piece the refusal must contain.
  struct Caso {
    QString de, para, mensagem;
  } casos[] = {
      {"<nNF>4512</nNF>", "", "Falta o elemento <ide/nNF> da NF-e."},
      {"<NCM>62034200</NCM>", "<NCM> </NCM>", "Falta o elemento <det/prod/NCM> do item 2 da NF-e."},
      {"<vIPI>12.34</vIPI>", "", "Falta o elemento <det/imposto/IPI/IPITrib/vIPI> do item 2"},
      {"<qCom>3</qCom>", "<qCom>3,5.0</qCom>", "Valor inválido \"3,5.0\" no elemento <det/prod/qCom> do item 2"},
      {"<dhEmi>2024-03-12T10:15:00-03:00</dhEmi>", "<dhEmi>2024-02-30T10:15:00-03:00</dhEmi>", "Data inválida"},
      {"<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">", "<NFe xmlns=\"http://example.org/outra\">",
       "O arquivo não traz o elemento <NFe>"},
      {"versao=\"4.00\">\n      <ide>", "versao=\"4.0\">\n      <ide>", "Somente NFe Versão 4.00!"},
      // The access key: its check digit, its digits, its length.
      {"Id=\"NFe41240311222333000181550010000045121000045120\"", "Id=\"NFe41240311222333000181550010000045121000045126\"",
       "Chave de acesso inválida: 41240311222333000181550010000045121000045126\n\nO dígito verificador da chave é 6; "
       "pelos 43 dígitos anteriores deveria ser 0."},
      {"Id=\"NFe41240311222333000181550010000045121000045120\"", "Id=\"NFe412403112223330001815500100000451210000A5120\"",
       "Chave de acesso inválida: \"NFe412403112223330001815500100000451210000A5120\"\n\nO atributo Id de <infNFe> deve "
       "ser \"NFe\" seguido dos 44 dígitos da chave."},
      {"Id=\"NFe41240311222333000181550010000045121000045120\"", "Id=\"NFe412403112223330001815500100000451210000451200\"",
       "Chave de acesso inválida: \"NFe412403112223330001815500100000451210000451200\""},
      {"Id=\"NFe41240311222333000181550010000045121000045120\"", "", "Chave de acesso inválida: \"\""},
      // Whatever the parser finds wrong is told in Portuguese, at its line.
      {"<xProd>Calça jeans</xProd>", "<xProd>Calça jeans</xprod>",
       "Arquivo XML inválido (linha 79, coluna 36): a marca de fechamento não corresponde à de abertura"},
  };
  // Each case gets its own file name, v1.xml, v2.xml and so on, so a failing message can be
  // matched to its variant.
  int k = 0;
  for (const Caso& c : casos) {
    // The NCM case writes a single space, so an element holding only whitespace counts as missing.
    // The date case writes 30 February, which has the right form but is not a real day.
    const QString arquivo = nfe::Variante(pasta, QStringLiteral("nfe400_proc.xml"), QStringLiteral("v%1.xml").arg(++k), {{c.de, c.para}});
    try {
      LeNFeEntrada(arquivo);
      ADD_FAILURE() << c.mensagem.toStdString() << ": read";
    } catch (const ENFeEntrada& e) {
      EXPECT_TRUE(e.Message.contains(c.mensagem)) << e.Message.toStdString();
      // The failure kind must be Chave exactly for the access-key cases, the ones whose message
      // starts with "Chave". Every other case must have some other kind.
      EXPECT_EQ(e.Falha == TFalhaNFe::Chave, c.mensagem.startsWith(QStringLiteral("Chave"))) << e.Message.toStdString();
    }
  }
  // Goods lines separated by another element end at it.
  const QString separado = nfe::Variante(pasta, QStringLiteral("nfe400_proc.xml"), QStringLiteral("sep.xml"),
                                         {{"<det nItem=\"2\">", "<infAdic/>\n<det nItem=\"2\">"}});
  EXPECT_EQ(LeNFeEntrada(separado).Itens.size(), 1u);
  // An empty barcode element gives an empty barcode.
  const QString semEan = nfe::Variante(pasta, QStringLiteral("nfe400_proc.xml"), QStringLiteral("ean.xml"),
                                       {{"<cEAN>7891234567895</cEAN>", "<cEAN></cEAN>"}});
  // An element that is present but empty yields an empty barcode, not a refusal.
  EXPECT_EQ(LeNFeEntrada(semEan).Itens[0].CodBarras, "");
}

// The receipt must say the use was authorised: a use denied (110, 301 to 303),
// a rejection or no status at all refuses the file naming the status; a late
// authorisation (150) is authorised.
TEST(LeituraNFe, SoAutorizadaPeloProtocolo) {
  // Each status is written into the receipt's cStat and motivo in turn. Every iteration rewrites
  // the same negada.xml, which works because each file is read before the next is written.
  QTemporaryDir pasta;
  const QString base = QStringLiteral("nfe400_proc.xml");
  const struct {
    const char *status, *motivo;
  } negados[] = {{"110", "Uso Denegado"},
                 {"301", "Uso Denegado: Irregularidade fiscal do emitente"},
                 {"302", "Uso Denegado: Irregularidade fiscal do destinatário"},
                 {"303", "Uso Denegado: Destinatário não habilitado a operar na UF"},
                 {"204", "Rejeição: Duplicidade de NF-e"},
                 {"", "Autorizado"}};
  // The last entry writes an empty cStat with an authorising motivo. It must still be refused, and
  // its message shows "(sem situação)" in place of the code.
  for (const auto& n : negados) {
    const QString arquivo = nfe::Adulterada(pasta, base, QStringLiteral("negada.xml"),
                                            {{"<cStat>100</cStat>", QStringLiteral("<cStat>%1</cStat>").arg(n.status)},
                                             {"Autorizado o uso da NF-e", QString::fromUtf8(n.motivo)}});
    try {
      LeNFeEntrada(arquivo);
      ADD_FAILURE() << n.status << ": read";
    } catch (const ENFeEntrada& e) {
      EXPECT_EQ(e.Falha, TFalhaNFe::NaoAutorizada) << n.status;
      // The full message is compared: the key, then the status and motivo as the file has them,
      // then the rule that only 100 or 150 is accepted.
      EXPECT_EQ(e.Message, QStringLiteral("NF-e sem autorização de uso: %1\n\nO protocolo diz \"%2 - %3\": só se recebe ou "
                                          "devolve a NF-e cujo uso foi autorizado (situação 100 ou 150).")
                               .arg(nfe::Chave, *n.status ? QString::fromUtf8(n.status) : QStringLiteral("(sem situação)"),
                                    QString::fromUtf8(n.motivo)));
    }
  }
  // Editing only the receipt does not trip the signature check, as this read shows. So the
  // refusals above come from the status alone.
  const QString tardia = nfe::Adulterada(pasta, base, QStringLiteral("tardia.xml"),
                                         {{"<cStat>100</cStat>", "<cStat>150</cStat>"},
                                          {"Autorizado o uso da NF-e", "Autorizado o uso da NF-e, autorização fora de prazo"}});
  EXPECT_EQ(LeNFeEntrada(tardia).Chave, nfe::Chave);
}

// The signer must be the issuer: the certificate names its holder's CNPJ (in
// the common name after ":" and in the alternative name 2.16.76.1.3.3), and
// its base is the issuer's. A file edited and signed again by another CNPJ,
// its receipt's digest made to match, is refused naming both.
TEST(LeituraNFe, OCertificadoEDoEmitente) {
  // Each case re-signs the sample with the given holder after the same price edit. The read must
  // either refuse with a signature failure or return the edited price.
  QTemporaryDir pasta;
  const QString base = QStringLiteral("nfe400_proc.xml");
  const QString conferir = QStringLiteral("Assinatura digital da NF-e não confere: ");
  const QString aurora = QStringLiteral("CONFECCOES AURORA MALHAS");
  // A holder naming a CNPJ whose first eight digits differ from the issuer's.
  const TitularCertificado outro = TitularCnpj(QStringLiteral("MALHARIA FALSA"), QStringLiteral("99888777000166"));
  // Both fields are edited together so the line stays consistent: 3 × 8,99 = 26,97, just as 3 ×
  // 89,905 = 269,715 was stored as 269.72.
  const std::vector<std::pair<QString, QString>> preco = {{"<vUnCom>89.905</vUnCom>", "<vUnCom>8.99</vUnCom>"},
                                                          {"<vProd>269.72</vProd>", "<vProd>26.97</vProd>"}};
  // The holder is given as common name, alternative-name OID and that name's value. Empty OID and
  // value mean the certificate carries no alternative name.
  const struct {
    const char* nome;
    TitularCertificado titular;
    QString recusa;  // empty: read
  } casos[] = {
      {"outro_cnpj.xml", outro,
       conferir + "o certificado que a assinou é do CNPJ 99.888.777/0001-66, e o emitente da NF-e é o CNPJ "
                  "11.222.333/0001-81 (<emit/CNPJ>): só assina pelo emitente o certificado de um CNPJ de mesma raiz "
                  "(os oito primeiros dígitos)."},
      {"ecpf.xml", {"FULANO DE TAL:12345678909", "2.16.76.1.3.1", "0101198012345678909"},
       conferir + "o certificado que a assinou é do CPF 123.456.789-09, e o emitente da NF-e é o CNPJ 11.222.333/0001-81"},
      {"divergem.xml", {aurora + ":11222333000181", "2.16.76.1.3.3", "99888777000166"},
       conferir + "o certificado que a assinou nomeia dois titulares, o CNPJ 11.222.333/0001-81 e o CNPJ "
                  "99.888.777/0001-66: o nome do titular e o nome alternativo divergem."},
      {"anonimo.xml", {aurora, {}, {}},
       conferir + "o certificado que a assinou não diz de quem é: nem o nome do titular (\"NOME:CNPJ\") nem o nome "
                  "alternativo (2.16.76.1.3.3) trazem o CNPJ."},
      {"outro_oid.xml", {aurora, "2.16.76.1.3.4", "0101198012345678909"}, conferir + "o certificado que a assinou não diz de quem é"},
      // The issuer's CNPJ base, but check digits no CNPJ has.
      {"dv_errado.xml", TitularCnpj(aurora, QStringLiteral("11222333000199")),
       conferir + "o certificado que a assinou traz o CNPJ 11.222.333/0001-99, cujos dígitos verificadores não "
                  "conferem (pelos doze primeiros seriam 81): não é o CNPJ de um estabelecimento do emitente."},
      // The issuer's own: another branch of the company, or named only one way.
      {"filial.xml", TitularCnpj(aurora, QStringLiteral("11222333000262")), {}},
      {"so_nome.xml", {aurora + ":11222333000181", {}, {}}, {}},
      {"so_alternativo.xml", {aurora, "2.16.76.1.3.3", "11222333000181"}, {}},
  };
  // The recusa string is the required message start. It is empty for the three accepted holders:
  // another branch with the same eight-digit base, or a CNPJ given only in the common name or only
  // in the alternative name.
  for (const auto& c : casos) {
    const QString arquivo = nfe::ReassinadaPor(pasta, base, QString::fromUtf8(c.nome), preco, c.titular);
    try {
      const TNFeEntrada nf = LeNFeEntrada(arquivo);
      EXPECT_TRUE(c.recusa.isEmpty()) << c.nome << ": read";
      // Reading 8,99 proves that the content signed by the new certificate is the one returned.
      EXPECT_EQ(TextoValor(nf.Itens[1].PrecoUnitario), "8,99");
    } catch (const ENFeEntrada& e) {
      // A refusal is wrong both when the case expected a read and when the message starts
      // differently.
      EXPECT_TRUE(!c.recusa.isEmpty() && e.Message.startsWith(c.recusa)) << c.nome << ": " << e.Message.toStdString();
      // Every signature refusal ends with the same closing sentence, whatever its cause.
      EXPECT_TRUE(e.Message.endsWith(QStringLiteral("\n\nSó se aceita a NF-e como o emitente a assinou."))) << c.nome;
      EXPECT_EQ(e.Falha, TFalhaNFe::Assinatura) << c.nome;
    }
  }
}

// A purchase file is read only as its supplier signed it: hostile files made
// from the signed sample, each refused naming what does not match.
TEST(LeituraNFe, SoComoOEmitenteAssinou) {
  QTemporaryDir pasta;
  const QString base = QStringLiteral("nfe400_proc.xml");
  const QString conferir = QStringLiteral("Assinatura digital da NF-e não confere: ");
  const QString alterado = QStringLiteral("o conteúdo de <infNFe> não confere com o resumo assinado (<DigestValue>): o "
                                          "arquivo foi alterado depois de assinado.");
  const QString texto = QString::fromUtf8(nfe::Conteudo(base));
  // The 9 added to fim is the length of "</infNFe>", so the slice runs from the opening tag
  // through the closing one.
  const int ini = texto.indexOf(QStringLiteral("<infNFe ")), fim = texto.indexOf(QStringLiteral("</infNFe>")) + 9;
  const QString falsa = texto.mid(ini, fim - ini).replace(QStringLiteral("<vUnCom>89.905</vUnCom>"), QStringLiteral("<vUnCom>8.99</vUnCom>"));
  // Template for key mismatches: the key field, the key's value, the element path, and the
  // element's value.
  const QString semNovidade = QStringLiteral("O %1 na chave é %2, mas o da NF-e (<%3>) é \"%4\".");
  // Captures the whole Reference element and its newline. The match is greedy and spans lines, so
  // it runs to the last closing tag.
  const QString referencia = QRegularExpression(QStringLiteral("<Reference .*</Reference>\n"),
                                                QRegularExpression::DotMatchesEverythingOption)
                                 .match(texto)
                                 .captured();
  // Adulterada edits keep the original signature, while Variante edits are re-signed. So the first
  // group fails on the signature, and the key group fails on the key, since it passes the
  // signature.
  struct Caso {
    QString arquivo;
    TFalhaNFe falha;
    QString mensagem;
  } casos[] = {
      // A line's price and value edited after signing.
      {nfe::Adulterada(pasta, base, "preco.xml", {{"<vUnCom>89.905</vUnCom>", "<vUnCom>8.99</vUnCom>"}, {"<vProd>269.72</vProd>", "<vProd>26.97</vProd>"}}),
       TFalhaNFe::Assinatura, conferir + alterado},
      // A second, forged infNFe put before the signed one, under the same Id.
      {nfe::GravaTexto(pasta, "duas.xml", QString(texto).insert(ini, falsa)), TFalhaNFe::Assinatura, conferir + alterado},
      {nfe::Adulterada(pasta, base, "valor.xml", {{"<SignatureValue>", "<SignatureValue>AAAA"}}), TFalhaNFe::Assinatura,
       conferir + "o valor da assinatura (<SignatureValue>) não confere com o certificado que o arquivo traz."},
      {nfe::GravaTexto(pasta, "sem.xml", QString(texto).remove(QRegularExpression(QStringLiteral("<Signature .*</Signature>"),
                                                                                 QRegularExpression::DotMatchesEverythingOption))),
       TFalhaNFe::Assinatura, conferir + "o arquivo não traz a assinatura do emitente (<Signature> depois de <infNFe>)."},
      {nfe::Adulterada(pasta, base, "uri.xml", {{"URI=\"#NFe", "URI=\"#nfe"}}), TFalhaNFe::Assinatura,
       conferir + "a assinatura se refere a \"#nfe" + nfe::Chave + "\", e não ao <infNFe> da NF-e (\"#NFe" + nfe::Chave + "\")."},
      // A second reference beside the one to the infNFe.
      {nfe::GravaTexto(pasta, "referencias.xml", QString(texto).replace(QStringLiteral("</SignedInfo>"), referencia + QStringLiteral("</SignedInfo>"))),
       TFalhaNFe::Assinatura,
       conferir + "a assinatura deve ter exatamente uma referência (<Reference>), ao <infNFe> da NF-e (\"#NFe" + nfe::Chave +
           "\"), e tem 2."},
      {nfe::Adulterada(pasta, base, "certificado.xml", {{QRegularExpression(QStringLiteral("<X509Data>.*</X509Data>"),
                                                                             QRegularExpression::DotMatchesEverythingOption)
                                                             .match(texto)
                                                             .captured(),
                                                         "<X509Data></X509Data>"}}),
       TFalhaNFe::Assinatura, conferir + "a assinatura não traz o certificado do emitente (<X509Certificate>)."},
      // The receipt: another invoice's digest, a cancellation.
      {nfe::Adulterada(pasta, base, "digval.xml", {{"<digVal>", "<digVal>AAAA"}}), TFalhaNFe::Protocolo,
       "O protocolo de autorização não é desta NF-e assinada: o resumo do protocolo (<protNFe/infProt/digVal>) é \"AAAA"},
      {nfe::Adulterada(pasta, base, "cancelada.xml", {{"<cStat>100</cStat>", "<cStat>101</cStat>"},
                                                      {"Autorizado o uso da NF-e", "Cancelamento de NF-e homologado"}}),
       TFalhaNFe::Cancelada,
       "NF-e cancelada pelo emitente: " + nfe::Chave + "\n\nO protocolo da autorização diz \"101 - Cancelamento de NF-e "
       "homologado\": esta compra não vale mais e não pode ser recebida nem devolvida."},
      // Signed by the supplier, but with a key that is not the invoice's.
      {nfe::Variante(pasta, base, "uf.xml", {{nfe::Chave, nfe::ChaveCom(0, "35")}}), TFalhaNFe::Chave,
       semNovidade.arg("código da UF", "35", "ide/cUF", "41")},
      {nfe::Variante(pasta, base, "cnpj.xml", {{nfe::Chave, nfe::ChaveCom(6, "11222333000262")}}), TFalhaNFe::Chave,
       semNovidade.arg("CNPJ do emitente", "11222333000262", "emit/CNPJ", nfe::CnpjFornecedor)},
      {nfe::Variante(pasta, base, "mod.xml", {{nfe::Chave, nfe::ChaveCom(20, "65")}}), TFalhaNFe::Chave,
       semNovidade.arg("modelo", "65", "ide/mod", "55")},
      {nfe::Variante(pasta, base, "serie.xml", {{nfe::Chave, nfe::ChaveCom(22, "002")}}), TFalhaNFe::Chave,
       semNovidade.arg("série", "002", "ide/serie", "1")},
      {nfe::Variante(pasta, base, "numero.xml", {{"<nNF>4512</nNF>", "<nNF>4513</nNF>"}}), TFalhaNFe::Chave,
       semNovidade.arg("número", "000004512", "ide/nNF", "4513")},
  };
  // The expected text may be either the message's start or its end. The key cases give only the
  // final sentence.
  for (const Caso& c : casos) {
    try {
      LeNFeEntrada(c.arquivo);
      ADD_FAILURE() << c.arquivo.toStdString() << ": read";
    } catch (const ENFeEntrada& e) {
      // Each case still needs the right failure kind, so a signature refusal cannot stand in for a
      // key one.
      EXPECT_TRUE(e.Message.startsWith(c.mensagem) || e.Message.endsWith(c.mensagem)) << e.Message.toStdString();
      EXPECT_EQ(e.Falha, c.falha) << e.Message.toStdString();
    }
  }
  // The sample signed again after a change (another invoice its supplier
  // signed) is read, and so is the bare one once distributed with its receipt.
  EXPECT_EQ(LeNFeEntrada(nfe::Distribuida(pasta, "distribuida.xml")).Itens.size(), 1u);
  // Only vUnCom changes here and vProd keeps 269.72. The file is still read, and the new unit
  // price is kept as 8,99.
  const TNFeEntrada outra = LeNFeEntrada(nfe::Variante(pasta, base, "outra.xml", {{"<vUnCom>89.905</vUnCom>", "<vUnCom>8.99</vUnCom>"}}));
  EXPECT_EQ(TextoValor(outra.Itens[1].PrecoUnitario), "8,99");
}

// One receipt only: a file whose first receipt authorises and a later one
// cancels or denies the same invoice (or repeats it) is refused, naming how
// many it carries; only the first was looked at.
TEST(LeituraNFe, UmSoProtocoloDeAutorizacao) {
  // Each case appends a second receipt, a copy of the first with another status, after the first
  // one.
  QTemporaryDir pasta;
  const QString texto = QString::fromUtf8(nfe::Conteudo(QStringLiteral("nfe400_proc.xml")));
  // The match is greedy and spans lines, taking the sample's only receipt from its opening tag to
  // its closing one.
  const QString protocolo = QRegularExpression(QStringLiteral("<protNFe.*</protNFe>"),
                                               QRegularExpression::DotMatchesEverythingOption)
                                .match(texto)
                                .captured();
  // Without a receipt to copy, every case below would test an unchanged file.
  ASSERT_FALSE(protocolo.isEmpty());
  // The second receipt cancels (101), denies (110) or repeats the authorisation (100). All three
  // are refused alike, so the refusal depends on the count, not on what the second one says.
  for (const char* status : {"101", "110", "100"}) {
    const QString outro = QString(protocolo).replace(QStringLiteral("<cStat>100</cStat>"),
                                                     QStringLiteral("<cStat>%1</cStat>").arg(QLatin1String(status)));
    // Every status rewrites the same dois.xml before it is read.
    const QString arquivo = nfe::GravaTexto(pasta, QStringLiteral("dois.xml"),
                                            QString(texto).replace(protocolo, protocolo + QLatin1Char('\n') + outro));
    try {
      LeNFeEntrada(arquivo);
      ADD_FAILURE() << status << ": read";
    } catch (const ENFeEntrada& e) {
      EXPECT_EQ(e.Falha, TFalhaNFe::Protocolo) << status;
      // The message gives the count and the key, with no trace of which status the extra receipt
      // had.
      EXPECT_EQ(e.Message, QStringLiteral("A NF-e %1 traz 2 protocolos de autorização (<protNFe>): a NF-e distribuída "
                                          "traz um só, e não se sabe qual deles vale. Peça ao fornecedor o XML "
                                          "autorizado.")
                               .arg(nfe::Chave))
          << status;
    }
  }
}

// DecimalNFe rounds the exact decimal text half away from zero: 0.005 gives 0,01, -1.005 gives
// -1,01, and 2.675 gives 2,68. Since 0.0049999999 gives 0,00, the rounding looks only at the
// digits written and does not round twice.
TEST(LeituraNFe, DecimaisArredondadosNosDigitosExatos) {
  struct Caso {
    const char* texto;
    int casas;
    // A null here means DecimalNFe must return false. Empty text is not in that group: it reads as
    // zero.
    const char* esperado;  // nullptr: not a number
    // Leading and trailing zeros are dropped and the comma is used, so 007.10 gives 7,1. Spaces
    // are trimmed and a comma is accepted as input. Text that is not a number gives an empty
    // string.
    const char* exato;     // every digit of the text
  } casos[] = {{"3", 3, "3,000", "3"},
               {"2.5000", 3, "2,500", "2,5"},
               {"0.005", 2, "0,01", "0,005"},
               {"2.675", 2, "2,68", "2,675"},
               {"0.0049999999", 2, "0,00", "0,0049999999"},
               {"10.1290000000", 2, "10,13", "10,129"},
               {" 1,5 ", 2, "1,50", "1,5"},
               {"", 2, "0,00", "0"},
               {"-1.005", 2, "-1,01", "-1,005"},
               {"007.10", 2, "7,10", "7,1"},
               {".25", 2, "0,25", "0,25"},
               {"1.2.3", 2, nullptr, ""},
               {"abc", 2, nullptr, ""},
               {".", 2, nullptr, ""}};
  for (const Caso& c : casos) {
    Currency v;
    const bool ok = DecimalNFe(QString::fromUtf8(c.texto), c.casas, v);
    // A failed parse must report false whatever it left in v, so v is only checked on success.
    EXPECT_EQ(ok, c.esperado != nullptr) << c.texto;
    if (ok && c.esperado) {
      // Three places selects the quantity format, matching how quantities were checked in the item
      // test.
      EXPECT_EQ(c.casas == 3 ? TextoQuantidade(v) : TextoValor(v), QString::fromUtf8(c.esperado)) << c.texto;
    }
    // The exact text is checked for every case, including the refused ones, where it must be
    // empty.
    EXPECT_EQ(DecimalExatoNFe(QString::fromUtf8(c.texto)), QString::fromUtf8(c.exato)) << c.texto;
  }
}

}  // namespace
