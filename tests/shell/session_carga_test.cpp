// Loading the session from the branch, station, company and parameter rows:
// the conversions and the station-over-company fallbacks.
#include "session_fixture.h"

namespace {

// The sessions start from branch 1 and station 1, which is the same row the Estacao helper
// updates.
class SessaoCarga : public ::testing::Test {
protected:
  void SetUp() override {
    a.Versao(QStringLiteral("1.9.085"));
    a.Bib()->Filial = QStringLiteral("1");
    a.Bib()->Estacao = QStringLiteral("1");
  }
  // Connects, then returns the load's result. Tests that load more than once close IBDatabase1
  // between loads.
  bool Carrega() {
    a.Conecta();
    return a.Bib()->CarregaConfiguracoes();
  }
  // The assignments are spliced into the update as they are, so callers write SQL literals and
  // null.
  void Estacao(const QString& atribuicoes) {
    a.Sql({QStringLiteral("update estacoes set %1 where filial = 1 and codigo = 1").arg(atribuicoes)});
  }
  // "update or insert ... matching (chave)" sets the key whether or not its row exists. A later
  // call for the same key overwrites the earlier value.
  void Parametro(const QString& chave, const QString& valor) {
    a.Sql({QStringLiteral("update or insert into parametros (chave, conteudo) values ('%1', '%2') matching (chave)")
               .arg(chave, valor)});
  }
  AmbienteSessao a;
};

// Every blank, empty or null port falls back to the text printer's port, trimmed: "  /dev/lp0 "
// becomes "/dev/lp0". A blank path_paf becomes C:\PAF.
TEST_F(SessaoCarga, PortasEmBrancoUsamAImpressoraDeTexto) {
  Estacao(QStringLiteral("ptaimptxt = '  /dev/lp0 ', ptaimpcarne = '', ptaimprecibo = '   ', ptaimproman = null, "
                         "ptaimpvale = ' ', ptaimpcarta = '', path_paf = '  '"));
  ASSERT_TRUE(Carrega());
  TFormBib* b = a.Bib();
  for (const QString& porta : {b->Ptaimpcarne, b->Ptaimprecibo, b->Ptaimproman, b->Ptaimpvale, b->Ptaimpcarta})
    EXPECT_EQ(porta, QStringLiteral("/dev/lp0"));
  EXPECT_EQ(b->PathPaf, QStringLiteral("C:\\PAF"));
}

// Blank, empty or null station values take the company's value, and an offset of 0 takes the
// parameter's value (12). A station value that is set, such as 'Q', is kept.
TEST_F(SessaoCarga, EstacaoEmBrancoTomaOValorDaEmpresaComoEsta) {
  Estacao(QStringLiteral("comando_visual_html = ' ', ve_impextrato = '', tipo_carne = 'Q', offset_115x210 = 0, "
                         "docs_crediario = null"));
  a.Sql({QStringLiteral("update paremp set comando_visual_html = 'D', impextcli = 'F', tipo_carne = 'B', "
                        "docs_crediario = 'X'")});
  Parametro(QStringLiteral("OFFSET HORIZONTAL DOCUMENTOS 115X210MM"), QStringLiteral("12"));
  ASSERT_TRUE(Carrega());
  TFormBib* b = a.Bib();
  EXPECT_EQ(b->ComandoVisualHtml, QStringLiteral("D"));
  EXPECT_EQ(b->VeImpextrato, QStringLiteral("F"));
  EXPECT_EQ(b->TipoCarne, QStringLiteral("Q"));  // the station's own value stays
  EXPECT_EQ(b->DocsCrediario, QStringLiteral("X"));
  EXPECT_EQ(b->Offset115x210, 12);
}

// With neither a station offset nor the parameter row, the offset stays 0.
TEST_F(SessaoCarga, DeslocamentoZeroSemParametroFicaZero) {
  Estacao(QStringLiteral("offset_115x210 = 0"));
  a.Sql({QStringLiteral("delete from parametros where chave = 'OFFSET HORIZONTAL DOCUMENTOS 115X210MM'")});
  ASSERT_TRUE(Carrega());
  EXPECT_EQ(a.Bib()->Offset115x210, 0);
}

// Only the first three characters are read as a number: "002 - Argox..." gives 2, and "" gives 0.
// modecf "001 - Padrao AFRAC" gives 1.
TEST_F(SessaoCarga, ModelosContamSoOsTresPrimeirosCaracteres) {
  struct Caso {
    const char* modimpcb;
    int esperado;
  };
  for (const Caso& c : {Caso{"2", 2}, Caso{"002 - Argox OS-214 TT - Arquivo Unico", 2}, Caso{"", 0}}) {
    SCOPED_TRACE(c.modimpcb);
    Estacao(QStringLiteral("modimpcb = '%1', modecf = '001 - Padrao AFRAC'").arg(QLatin1String(c.modimpcb)));
    ASSERT_TRUE(Carrega());
    EXPECT_EQ(a.Bib()->Modimpcb, c.esperado);
    EXPECT_EQ(a.Bib()->Modecf, 1);
    // Closed so that the next case's Carrega connects again and reads the updated station row.
    a.Dm()->IBDatabase1->Close();
  }
}

// A model field that is not a number makes the load fail with the error box and return false.
TEST_F(SessaoCarga, ModeloQueNaoEhNumeroFalhaACarga) {
  Estacao(QStringLiteral("imptxt = 'X'"));
  a.dialogos.Answer(QStringLiteral("Erro na carga das configurações!"), IDOK);
  EXPECT_FALSE(Carrega());
}

// A branch limit of 0 makes the branch take the company's rule too, so 'P' becomes 'B', along with
// 1500.25 and 50.
TEST_F(SessaoCarga, FilialComValorZeroTomaARegraEOLimiteDaEmpresa) {
  a.Sql({QStringLiteral("update filiais set blcr_limgen = 'P', blcr_limgen_vlr = 0, valor1_compra = 0 "
                        "where codigo = 1"),
         QStringLiteral("update paremp set blcr_limgen = 'B', blcr_limgen_vlr = 1500.25, valor1_compra = 50")});
  ASSERT_TRUE(Carrega());
  EXPECT_EQ(a.Bib()->BlcrLimgen, QStringLiteral("B"));
  EXPECT_DOUBLE_EQ(a.Bib()->BlcrLimgenVlr, 1500.25);
  EXPECT_DOUBLE_EQ(a.Bib()->Valor1Compra, 50.0);
}

// With nonzero limits, the branch keeps its own rule and values despite different company values.
TEST_F(SessaoCarga, FilialComLimiteProprioMantemOsSeus) {
  a.Sql({QStringLiteral("update filiais set blcr_limgen = 'P', blcr_limgen_vlr = 10, valor1_compra = 7 "
                        "where codigo = 1"),
         QStringLiteral("update paremp set blcr_limgen = 'B', blcr_limgen_vlr = 99, valor1_compra = 50")});
  ASSERT_TRUE(Carrega());
  EXPECT_EQ(a.Bib()->BlcrLimgen, QStringLiteral("P"));
  EXPECT_DOUBLE_EQ(a.Bib()->BlcrLimgenVlr, 10.0);
  EXPECT_DOUBLE_EQ(a.Bib()->Valor1Compra, 7.0);
}

// The station's PAF mode stands only when the parameter is exactly "SIM". Lower-case "sim" counts
// as no, so the mode is 'N'.
TEST_F(SessaoCarga, ModoFiscalSoComIntegracaoFiscal) {
  struct Caso {
    const char* integracao;
    const char* paf;
  };
  Estacao(QStringLiteral("paf = '2'"));
  for (const Caso& c : {Caso{"SIM", "2"}, Caso{"NAO", "N"}, Caso{"sim", "N"}}) {
    SCOPED_TRACE(c.integracao);
    Parametro(QStringLiteral("INTEGRACAO FISCAL"), QLatin1String(c.integracao));
    ASSERT_TRUE(Carrega());
    EXPECT_EQ(a.Bib()->Paf, QLatin1String(c.paf));
    a.Dm()->IBDatabase1->Close();
  }
}

// The branch names station 1 as its Bloco X station, which is the session's own station.
TEST_F(SessaoCarga, EstacaoDoBlocoXEParametrosLidos) {
  a.Sql({QStringLiteral("update filiais set estacao_bloco_x = 1 where codigo = 1")});
  Parametro(QStringLiteral("USA NCM PADRAO"), QStringLiteral("SIM"));
  Parametro(QStringLiteral("CODIGO NCM PADRAO"), QStringLiteral("61091000"));
  Parametro(QStringLiteral("USAR MB_SYSTEMMODAL"), QStringLiteral("SIM"));
  ASSERT_TRUE(Carrega());
  EXPECT_TRUE(a.Bib()->EstacaoEhBlocoX);
  EXPECT_TRUE(a.Bib()->UsaNcmPadrao);
  EXPECT_EQ(a.Bib()->CodigoNcmPadrao, QStringLiteral("61091000"));
  EXPECT_TRUE(a.Bib()->UsarMbSystemModal);
  EXPECT_FALSE(a.Bib()->DialogoInicialAtivo);
  // The helpers read the same rows and the same flag.
  EXPECT_EQ(LeParametro(QStringLiteral("codigo ncm padrao")), QStringLiteral("61091000"));
  // LeParametro is called with a lower-case key and still finds the row stored as "CODIGO NCM
  // PADRAO".
  EXPECT_TRUE(SessaoHelpers().UsarMbSystemModal());
}

}  // namespace
