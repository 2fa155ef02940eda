// The start-up on a real database: version check, session load, login and
// the first keep-alive tick, with every way it ends the program.
#include "session_fixture.h"

namespace {

const QString kLogin = QStringLiteral("TFormValidaUsuario");

class StartupSequencia : public ::testing::Test {
protected:
  void SetUp() override { a.Versao(QStringLiteral("1.9.085")); }
  void IniDoBanco(const QString& filial = QStringLiteral("1"), const QString& estacao = QStringLiteral("1")) {
    a.EscreveIni(QStringLiteral("K7.ini"), a.IniDoBanco(filial, estacao));
  }
  AmbienteSessao a;
};

TEST_F(StartupSequencia, VersaoRequeridaCarregaASessaoEChegaAoLogin) {
  IniDoBanco();
  a.Sql({QStringLiteral("update filiais set nomfan = '  Loja Centro ', nometi = '  LOJA C  ', "
                        "blcr_limgen = 'A', blcr_limgen_vlr = 0 where codigo = 1"),
         QStringLiteral("update estacoes set nome = ' Caixa da frente ', caixa = 4, ptaimptxt = ' LPT1 ', "
                        "ptaimpcarne = '', ve_impborven = ' ' where filial = 1 and codigo = 1"),
         QStringLiteral("update paremp set ve_impborven = 'R', blcr_limgen = 'B', blcr_limgen_vlr = 1500.25, "
                        "percom = 2.5, etipar_usa03 = 'S', etipar_val03 = 30, es_tipeti = null")});
  bool loginAberto = false;
  a.dialogos.OnModal(kLogin, [&](TForm& f) {
    loginAberto = true;
    // While the login is open the session is loaded and the timer armed.
    EXPECT_EQ(FormBib->Nomfan, QStringLiteral("Loja Centro"));
    EXPECT_TRUE(DataModule1->Timer2->Enabled());
    EntraSemConferir(f);
  });

  a.Inicia();

  ASSERT_FALSE(Application->Terminated()) << a.dialogos.Texts().join(QStringLiteral(" | ")).toStdString();
  EXPECT_TRUE(loginAberto);
  EXPECT_TRUE(a.dialogos.Boxes().empty());
  TFormBib* b = a.Bib();
  EXPECT_EQ(b->VersaoPrograma, QStringLiteral("4.5.161"));
  EXPECT_EQ(b->VersaoBd, QStringLiteral("1.9.085"));
  EXPECT_GE(b->TempoConexaoMs, 0);
  EXPECT_FALSE(b->UsuarioBd.isEmpty());
  // Branch, station, company and parameters.
  EXPECT_EQ(b->Nometi, QStringLiteral("  LOJA C"));
  EXPECT_EQ(b->NomeEstacao, QStringLiteral("Caixa da frente"));
  EXPECT_EQ(b->Caixa, QStringLiteral("4"));
  EXPECT_EQ(b->Ptaimpcarne, QStringLiteral("LPT1"));
  EXPECT_DOUBLE_EQ(b->Percom, 2.5);
  EXPECT_EQ(b->EtiparUsaNN[3], QStringLiteral("S"));
  EXPECT_DOUBLE_EQ(b->EtiparValNN[3], 30.0);
  EXPECT_EQ(b->EsTipeti, QStringLiteral("0"));
  EXPECT_FALSE(b->UsarMbSystemModal);
  EXPECT_EQ(b->RadioButtonsConsignacao, QStringLiteral("NAO"));
  // Station over company, and the branch's limit taken from the company.
  EXPECT_EQ(b->VeImpborven, QStringLiteral("R"));
  EXPECT_EQ(b->BlcrLimgen, QStringLiteral("B"));
  EXPECT_DOUBLE_EQ(b->BlcrLimgenVlr, 1500.25);
  // The first keep-alive tick ran: the server's date is the working date.
  EXPECT_FALSE(b->DataServidor.isEmpty());
  EXPECT_EQ(b->DataServidor, b->DataSistema);
  EXPECT_EQ(b->DataSistema.length(), 8);
  EXPECT_FALSE(b->HoraServidor.isEmpty());
  EXPECT_EQ(a.Dm()->Timer2->Interval(), 60000);
  EXPECT_TRUE(a.Dm()->Timer2->Enabled());
}

TEST_F(StartupSequencia, FilialSemCadastroAvisaESegueComDadosVazios) {
  IniDoBanco(QStringLiteral("7"), QStringLiteral("1"));
  a.Sql({QStringLiteral("insert into estacoes (filial, codigo, nome) values (7, 1, 'AVULSA')")});
  a.dialogos.Answer(QStringLiteral("FILIAL NÃO CADASTRADA!"), IDOK);
  a.dialogos.OnModal(kLogin, EntraSemConferir);

  a.Inicia();

  EXPECT_FALSE(Application->Terminated());
  EXPECT_TRUE(a.Bib()->Nomfan.isEmpty());
  EXPECT_EQ(a.Bib()->EstacaoBlocoX, 0);
  EXPECT_EQ(a.Bib()->NomeEstacao, QStringLiteral("AVULSA"));
}

TEST_F(StartupSequencia, EstacaoSemCadastroEncerraDepoisDoAvisoDaFilial) {
  IniDoBanco(QStringLiteral("7"), QStringLiteral("9"));
  a.dialogos.Answer(QStringLiteral("FILIAL NÃO CADASTRADA!"), IDOK);
  a.dialogos.Answer(QStringLiteral("ESTAÇÃO NÃO CADASTRADA!"), IDOK);

  a.Inicia();

  EXPECT_TRUE(Application->Terminated());
  EXPECT_TRUE(a.dialogos.ModalForms().isEmpty());
  EXPECT_EQ(a.dialogos.Boxes().size(), 2u);
}

// The branch and station codes go into SQL: anything but a whole number is
// a load failure, and the statement is never sent.
TEST(StartupSequenciaCasos, CodigoQueNaoEhNumeroFalhaACarga) {
  for (const auto& [filial, estacao] : {std::pair{QStringLiteral("1 or 1=1"), QStringLiteral("1")},
                                        std::pair{QStringLiteral("1"), QStringLiteral("1; delete from usuarios")},
                                        std::pair{QStringLiteral(""), QStringLiteral("1")}}) {
    SCOPED_TRACE(filial.toStdString() + " / " + estacao.toStdString());
    AmbienteSessao b;
    b.Versao(QStringLiteral("1.9.085"));
    b.EscreveIni(QStringLiteral("K7.ini"), b.IniDoBanco(filial, estacao));
    b.dialogos.Answer(QStringLiteral("Erro na carga das configurações!"), IDOK);
    b.dialogos.Answer(QStringLiteral("Erro na inicialização do sistema!"), IDOK);

    b.Inicia();

    EXPECT_TRUE(Application->Terminated());
    EXPECT_TRUE(b.dialogos.ModalForms().isEmpty());
  }
}

TEST_F(StartupSequencia, BancoMaisNovoEncerraOPrograma) {
  IniDoBanco();
  a.Versao(QStringLiteral("1.9.086"));
  a.dialogos.Answer(QStringLiteral("Programa Desatualizado, baixe nova versão!"), IDOK);
  // The program-update window opens; the user closes it without updating.
  a.dialogos.OnModal(QStringLiteral("TFormAtualizaK7"), [](TForm& f) { f.Close(); });

  a.Inicia();

  EXPECT_TRUE(Application->Terminated());
  EXPECT_EQ(a.dialogos.Boxes().size(), 1u);
  EXPECT_EQ(a.dialogos.Boxes()[0].flags & 0xFF, 16);
  EXPECT_EQ(a.dialogos.ModalForms(), QStringList{QStringLiteral("TFormAtualizaK7")});
}

TEST_F(StartupSequencia, BancoMaisAntigoAbreAAtualizacaoESegueQuandoElaChegaNaVersao) {
  IniDoBanco();
  a.Versao(QStringLiteral("1.9.079"));
  // The upgrade itself is the schema's business; here it just reaches the
  // required version.
  a.dialogos.OnModal(QStringLiteral("TFormAtualizaVersao"), [&](TForm& f) {
    EXPECT_TRUE(FormBib->Nomfan.isEmpty());  // the session is loaded after the upgrade
    ExecutaSql(a.Banco(), {QStringLiteral("update paremp set versao_bd = '1.9.085'")});
    FormBib->VersaoBd = QStringLiteral("1.9.085");
    f.Close();
  });
  a.dialogos.Answer(QStringLiteral("Banco de Dados Atualizado OK!"), IDOK);
  a.dialogos.OnModal(kLogin, EntraSemConferir);

  a.Inicia();

  EXPECT_EQ(a.dialogos.ModalForms(), (QStringList{QStringLiteral("TFormAtualizaVersao"), kLogin}));
  EXPECT_EQ(a.dialogos.Boxes()[0].flags & 0xFF, 64);
  EXPECT_FALSE(Application->Terminated());
  EXPECT_FALSE(a.Bib()->NomeEstacao.isEmpty());
}

TEST(StartupSequenciaCasos, BancoAntigoQueNaoFoiAtualizadoEncerra) {
  for (const QString& versao : {QStringLiteral("1.7.018"), QString()}) {
    SCOPED_TRACE(versao.isNull() ? "NULL" : versao.toStdString());
    AmbienteSessao b;
    b.Versao(versao);
    b.EscreveIni(QStringLiteral("K7.ini"), b.IniDoBanco());
    // The user leaves the upgrade form without starting it.
    b.dialogos.OnModal(QStringLiteral("TFormAtualizaVersao"), [](TForm& f) { f.Close(); });
    b.dialogos.Answer(QStringLiteral("Não foi possível atualizar a versão do banco de dados!"), IDOK);

    b.Inicia();

    EXPECT_TRUE(Application->Terminated());
    EXPECT_EQ(b.dialogos.ModalForms(), QStringList{QStringLiteral("TFormAtualizaVersao")});
  }
}

TEST_F(StartupSequencia, SemIntervaloOTimerRodaUmaVezSo) {
  IniDoBanco();
  a.Sql({QStringLiteral("update parametros set conteudo = '' where chave = 'INTERVALO MS KEEP ALIVE'")});
  a.dialogos.OnModal(kLogin, EntraSemConferir);

  a.Inicia();

  ASSERT_FALSE(Application->Terminated());
  EXPECT_FALSE(a.Bib()->DataServidor.isEmpty());  // the one tick at the end of start-up
  EXPECT_EQ(a.Dm()->Timer2->Interval(), 0);
  EXPECT_FALSE(a.Dm()->Timer2->Running());
}

TEST_F(StartupSequencia, LoginCanceladoEncerraSemMaisNada) {
  IniDoBanco();
  a.dialogos.OnModal(kLogin, [](TForm& f) {
    Application->Terminate();  // what the login does when it is left
    f.SetModalResult(mrCancel);
  });

  a.Inicia();

  EXPECT_TRUE(Application->Terminated());
  EXPECT_TRUE(a.dialogos.Boxes().empty());  // no "Erro no Login!" from the final tick
  EXPECT_TRUE(a.Bib()->DataServidor.isEmpty());
}

}  // namespace
