// The incoming NF-e as read: the typed invoice of each fixture file, and the
// refusals with the message that names what is wrong.
#include "fixture_nfe.h"
#include "purchasing/NFeEntrada.h"
#include "QStringPrinter.h"
#include <gtest/gtest.h>

namespace {

struct CasoArquivo {
  const char* arquivo;
  bool aceito;
  TFalhaNFe falha;        // when refused
  const char* mensagem;   // the start of the message, or a piece of it
  size_t itens;           // when accepted
};
void PrintTo(const CasoArquivo& c, std::ostream* os) { *os << c.arquivo; }

class LeituraNFe : public ::testing::TestWithParam<CasoArquivo> {};

TEST_P(LeituraNFe, AceitaOuRecusaComAMensagemDoQueFalta) {
  const CasoArquivo& c = GetParam();
  try {
    const TNFeEntrada nf = LeNFeEntrada(nfe::Arquivo(QString::fromUtf8(c.arquivo)));
    ASSERT_TRUE(c.aceito) << "refused file was read";
    EXPECT_EQ(nf.Itens.size(), c.itens);
    EXPECT_EQ(nf.Numero, "4512");
    EXPECT_EQ(nf.Chave, nfe::Chave);
    EXPECT_EQ(nf.Emissao, QDate(2024, 3, 12));
    EXPECT_EQ(nf.Emitente.Cnpj, nfe::CnpjFornecedor);
  } catch (const ENFeEntrada& e) {
    ASSERT_FALSE(c.aceito) << e.Message.toStdString();
    EXPECT_EQ(e.Falha, c.falha);
    EXPECT_TRUE(e.Message.contains(QString::fromUtf8(c.mensagem))) << e.Message.toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Arquivos, LeituraNFe,
    ::testing::Values(
        CasoArquivo{"nfe400_proc.xml", true, {}, "", 3},
        CasoArquivo{"nfe400_bare.xml", true, {}, "", 1},
        CasoArquivo{"comentario.xml", true, {}, "", 3},
        CasoArquivo{"icms_outros.xml", true, {}, "", 3},
        CasoArquivo{"nfe310.xml", false, TFalhaNFe::Versao, "Somente NFe Versão 4.00!\n\nVersão do arquivo: 3.10", 0},
        CasoArquivo{"dtd_entidade.xml", false, TFalhaNFe::Xml, "DTD", 0},
        CasoArquivo{"truncado.xml", false, TFalhaNFe::Xml, "Arquivo XML inválido", 0},
        CasoArquivo{"nao_existe.xml", false, TFalhaNFe::Xml, "nao_existe.xml: arquivo não encontrado", 0}));

TEST(LeituraNFe, TresItensComCestIpiEDescontoESemGtin) {
  const TNFeEntrada nf = LeNFeEntrada(nfe::Arquivo(QStringLiteral("nfe400_proc.xml")));
  ASSERT_EQ(nf.Itens.size(), 3u);
  struct Esperado {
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
    EXPECT_EQ(QStringList({i.Referencia, i.Descricao, i.Unidade, i.Cest, i.Ncm, i.CodBarras, TextoQuantidade(i.Quantidade),
                           TextoValor(i.PrecoUnitario), i.PrecoUnitarioExato, TextoValor(i.Desconto), i.GrupoIcms,
                           i.Origem, TextoValor(i.BaseIcms), TextoValor(i.AliquotaIcms), TextoValor(i.ValorIpi)}),
              (QStringList{e.ref, e.descr, e.unid, e.cest, e.ncm, e.gtin, e.qtde, e.preco, e.exato, e.desc, e.grupo,
                           e.orig, e.bc, e.aliq, e.ipi}))
        << "item " << k + 1;
  }
  const TParticipanteNFe& f = nf.Emitente;
  EXPECT_EQ(QStringList({f.Ie, f.Nome, f.Fantasia, f.Endereco.Logradouro, f.Endereco.Numero, f.Endereco.Complemento,
                         f.Endereco.Bairro, f.Endereco.CodMunicipio, f.Endereco.Municipio, f.Endereco.Uf,
                         f.Endereco.Cep, f.Endereco.Fone}),
            (QStringList{"9012345678", "CONFECÇÕES AURORA INDÚSTRIA E COMÉRCIO DE MALHAS FINAS LTDA", "AURORA MALHAS",
                         "RUA DAS TECELÃS", "120", "GALPÃO 3", "DISTRITO INDUSTRIAL", "4106902", "CURITIBA", "PR",
                         "81000123", "4133334444"}));
  const TParticipanteNFe& d = nf.Destinatario;
  EXPECT_TRUE(d.PessoaJuridica);
  EXPECT_EQ(d.Cnpj, nfe::CnpjFilial);
  EXPECT_EQ(d.Fantasia, "") << "the file has none";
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

TEST(LeituraNFe, ElementoObrigatorioAusenteOuSeparadoDosItens) {
  QTemporaryDir pasta;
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
  int k = 0;
  for (const Caso& c : casos) {
    const QString arquivo = nfe::Variante(pasta, QStringLiteral("nfe400_proc.xml"), QStringLiteral("v%1.xml").arg(++k), {{c.de, c.para}});
    try {
      LeNFeEntrada(arquivo);
      ADD_FAILURE() << c.mensagem.toStdString() << ": read";
    } catch (const ENFeEntrada& e) {
      EXPECT_TRUE(e.Message.contains(c.mensagem)) << e.Message.toStdString();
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
  EXPECT_EQ(LeNFeEntrada(semEan).Itens[0].CodBarras, "");
}

TEST(LeituraNFe, DecimaisArredondadosNosDigitosExatos) {
  struct Caso {
    const char* texto;
    int casas;
    const char* esperado;  // nullptr: not a number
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
    EXPECT_EQ(ok, c.esperado != nullptr) << c.texto;
    if (ok && c.esperado) {
      EXPECT_EQ(c.casas == 3 ? TextoQuantidade(v) : TextoValor(v), QString::fromUtf8(c.esperado)) << c.texto;
    }
    EXPECT_EQ(DecimalExatoNFe(QString::fromUtf8(c.texto)), QString::fromUtf8(c.exato)) << c.texto;
  }
}

}  // namespace
