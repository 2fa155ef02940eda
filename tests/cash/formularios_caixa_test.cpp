// The cash report forms as the user drives them: the pages they write
// (compared with the expected files byte for byte), the refused runs, the
// day's balances stored and reloaded, and a failure while storing them.
#include "ApagaFormularios.h"
#include "login_fixture.h"
#include "PaginaEsperada.h"
#include "cash/UnitDiferCaixa.h"
#include "cash/UnitMovtoCaixa.h"
#include "cash/UnitMovtoPorLoja.h"
#include "cash/UnitResumoMovto.h"
#include "fixture_caixa.h"
#include "jvcl/JvBaseEdits.h"
#include "jvcl/JvDBSearchComboBox.h"
#include "jvcl/JvDBSearchEdit.h"
#include "jvcl/JvToolEdit.h"
#include "jvcl/JvValidateEdit.h"
#include "vcl/Buttons.h"
#include "vcl/ExtCtrls.h"
#include "Interacao.h"
#include <QApplication>
#include <QFile>
#include <QTest>

using namespace caixa;

namespace {

QByteArray LeArquivo(const QString& caminho) {
  QFile f(caminho);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class FormulariosCaixa : public ::testing::Test {
protected:
  void SetUp() override {
    {
      SqlTeste s(l.a.Banco().Connect());
      PreencheDia(s);
      s.Executa(QStringLiteral(
          "insert into log (usulog, ususup, filial, estacao, operac, operac2, codcli, tipope) "
          "values ('OPERAD', 'CHEFE', 1, 1, 'Desconto <acima> do limite', '', 20, 1)"));
      s.Executa(QStringLiteral("update log set data = '2024-03-05', hora = '10:15:00'"));
      s.Transacao()->Commit();
    }
    l.RecarregaParametros();
    FormBib->DataSistema = QStringLiteral("05/03/24");
    FormBib->Caixa = QStringLiteral("1");
    FormBib->ComandoVisualHtml = QStringLiteral("B");
    FormBib->AceSaiCxAnt = QStringLiteral("N");
    FormBib->AtualTrocoCaixa = QStringLiteral("S");
    FormBib->CxDinhei = FormBib->CxCheque = FormBib->CxCardeb = FormBib->CxBancos = QStringLiteral("S");
    FormBib->CxChepre = FormBib->CxCarcre = FormBib->CxFolha = FormBib->CxConven = FormBib->CxVales = QStringLiteral("N");
  }
  void TearDown() override {
    LiberaFormularios();
    const QStringList nossos = {"TFormMovtoCaixa", "TFormMovtoPorLoja", "TFormDiferCaixa", "TFormResumoMovto"};
    ApagaFormularios(nossos);
  }

  QString Pagina(const QString& nome) const { return l.ProgramDir() + QStringLiteral("/html/") + nome + QStringLiteral(".htm"); }
  void ComparaComEsperado(const QString& nome, const QString& esperado) {
    EXPECT_TRUE(PaginaIgualEsperada(Pagina(nome), QStringLiteral("tests/cash/esperado/") + esperado));
  }
  TFormMovtoCaixa* MovtoCaixa() {
    auto* f = NewForm<TFormMovtoCaixa>(Application);
    ShowAndActivate(f);
    return f;
  }
  // Day mode: loads the balances with "OK", then confirms them.
  void RodaDia(TFormMovtoCaixa* f, int tipo) {
    EscolheNaLista(f->ComboBoxTipo, tipo);
    ClicaBotao(f->BitBtn2);
    ASSERT_TRUE(f->Panel1->Visible());
    ClicaBotao(f->BitBtn1);
  }
  // `fim` as typed into the date's mask: "ddmmyy".
  void RodaPeriodo(TFormMovtoCaixa* f, int tipo, const QString& fim) {
    EscolheNaLista(f->ComboBox1, 1);
    Redigita(f->EditDatFim, fim);
    EscolheNaLista(f->ComboBoxTipo, tipo);
    ClicaBotao(f->BitBtn3);
  }
  QList<QStringList> Saldos() {
    return LinhasConfirmadas(l.a.Banco(), QStringLiteral("select data, filial, caixa, salini, salfim, troco_final "
                                                         "from saldoscxa order by data"));
  }

  AmbienteLogin l;
  ScriptedDialogs dialogos;
};

TEST_F(FormulariosCaixa, OsQuatroAbremPeloMenu) {
  TFormMenuRetaguarda* m = l.CriaJanela();
  EscolheNoMenu(m->MovtoCaixa);
  EscolheNoMenu(m->MovtoPorLoja);
  EscolheNoMenu(m->DiferCaixa);
  EscolheNoMenu(m->ResumodeRecebimentos1);
  QStringList abertos;
  for (int i = 0; i < Screen->FormCount(); ++i) abertos << Screen->Forms(i)->ClassName();
  for (const char* nome : {"TFormMovtoCaixa", "TFormMovtoPorLoja", "TFormDiferCaixa", "TFormResumoMovto"})
    EXPECT_TRUE(abertos.contains(QLatin1String(nome))) << nome;
}

TEST_F(FormulariosCaixa, MovimentoCompletoDoDiaComFechamentoLogEDeclaracao) {
  l.Parametro(QStringLiteral("FORMATO RELAT MOVIM CAIXA"), QStringLiteral("2"));
  l.Parametro(QStringLiteral("OBS NO RELAT CAIXA"), QStringLiteral("SIM"));
  l.Parametro(QStringLiteral("LOG SUPERVISOR NO RELAT CAIXA"), QStringLiteral("SIM"));
  l.Parametro(QStringLiteral("VISTO CONFERENCIA NO RELAT CAIXA"), QStringLiteral("SIM"));
  TFormMovtoCaixa* f = MovtoCaixa();
  MarcaCaixa(f->CheckBoxTelefones, true);
  EscolheNaLista(f->ComboBoxTipo, 0);
  ClicaBotao(f->BitBtn2);
  Redigita(f->EditSaldoInic, QStringLiteral("100"));
  Redigita(f->EditSaldoAtual, QStringLiteral("300"));
  Redigita(f->EditTroco, QStringLiteral("50"));
  ClicaBotao(f->BitBtn1);
  ComparaComEsperado(QStringLiteral("MovimentoCaixa"), QStringLiteral("MovimentoCaixa-Completo.htm"));
  ASSERT_EQ(l.Abertos().size(), 1u);
  EXPECT_TRUE(l.Abertos()[0].endsWith(QStringLiteral("MovimentoCaixa.htm")));
  EXPECT_EQ(Saldos(), (QList<QStringList>{{"05/03/24", "1", "1", "100", "300", "50"}}));
}

TEST_F(FormulariosCaixa, CadaTipoDeRelatorioDoMovimento) {
  const struct {
    int tipo;
    bool periodo;
    const char* esperado;
  } casos[] = {{1, false, "MovimentoCaixa-Resumido.htm"},
               {2, false, "MovimentoCaixa-Saidas.htm"},
               {3, true, "MovimentoCaixa-Totalizacoes.htm"},
               {4, true, "MovimentoCaixa-Vendas.htm"}};
  for (const auto& c : casos) {
    TFormMovtoCaixa* f = MovtoCaixa();
    if (c.tipo == 4) Redigita(f->EditVendedPesq2, QStringLiteral("BIA"));
    if (c.periodo)
      RodaPeriodo(f, c.tipo, QStringLiteral("060324"));
    else
      RodaDia(f, c.tipo);
    ComparaComEsperado(QStringLiteral("MovimentoCaixa"), QLatin1String(c.esperado));
    f->Close();
  }
  EXPECT_EQ(l.Abertos().size(), 4u);
}

TEST_F(FormulariosCaixa, ExecucoesRecusadasNaoGravamNada) {
  const struct {
    const char* vendedor;
    int tipo;
    bool periodo;
    bool semCaixa;
    bool carregar;
    const char* mensagem;
  } casos[] = {
      {"BIA", 0, true, false, false, "Filtro por vendedor apenas no relatório do tipo somente vendas!"},
      {"BIA", 4, false, false, true, "Filtro por vendedor apenas no relatório por período!"},
      {"", 0, false, true, true, "Obrigatório informar Filial, Caixa e Data!"},
      {"", 0, true, true, false, "Obrigatório informar Filial, Caixa e Datas!"},
  };
  for (const auto& c : casos) {
    TFormMovtoCaixa* f = MovtoCaixa();
    if (*c.vendedor) Redigita(f->EditVendedPesq2, QLatin1String(c.vendedor));
    EscolheNaLista(f->ComboBoxTipo, c.tipo);
    if (c.periodo) {
      EscolheNaLista(f->ComboBox1, 1);
    }
    if (c.semCaixa) Redigita(f->EditCaixa, QString());
    dialogos.Answer(QString::fromUtf8(c.mensagem), IDOK);
    ClicaBotao(c.carregar ? f->BitBtn2 : f->BitBtn3);
    EXPECT_EQ(dialogos.Boxes().back().flags & 0xFF, 64) << c.mensagem;
    EXPECT_FALSE(f->Panel1->Visible());
    f->Close();
  }
  // A period with its end date blank.
  TFormMovtoCaixa* f = MovtoCaixa();
  EscolheNaLista(f->ComboBox1, 1);
  Redigita(f->EditDatFim, QString());
  dialogos.Answer(QStringLiteral("Obrigatório informar Filial, Caixa e Datas!"), IDOK);
  ClicaBotao(f->BitBtn3);
  // A branch outside the user's company group.
  FormBib->Empresa = 4;
  FormBib->FiliaisEmpresa = QStringLiteral("2,3");
  dialogos.Answer(QStringLiteral("Usuário sem acesso a esta filial!"), IDOK);
  Redigita(f->EditDatFim, QStringLiteral("050324"));
  ClicaBotao(f->BitBtn3);
  EXPECT_TRUE(l.Abertos().empty());
  EXPECT_TRUE(Saldos().isEmpty());
}

TEST_F(FormulariosCaixa, VendedorDigitadoEscolheOuLimpaOPar) {
  TFormMovtoCaixa* f = MovtoCaixa();
  Redigita(f->EditVendedPesq2, QStringLiteral("BIA"));
  PressKey(VK_TAB);
  EXPECT_EQ(f->ComboVendedPesq2->Text(), QStringLiteral("Bia"));
  Redigita(f->EditVendedPesq2, QStringLiteral("ZZZ"));
  PressKey(VK_TAB);
  EXPECT_EQ(f->EditVendedPesq2->Text(), QString());
  // With no seller registered at all.
  l.Sql(QStringLiteral("delete from vended"));
  f->IBQueryPesqVended2->Close();
  f->IBQueryPesqVended2->Open();
  Redigita(f->EditVendedPesq2, QStringLiteral("BIA"));
  PressKey(VK_TAB);
  EXPECT_EQ(f->EditVendedPesq2->Text(), QString());
}

// As a person does it: the balances and their button appear with "OK", go
// away when the focus goes back to a filter, and a typed register is the one
// loaded and reported.
TEST_F(FormulariosCaixa, SaldosAparecemComODiaESomemAoVoltarAosFiltros) {
  TFormMovtoCaixa* f = MovtoCaixa();
  EXPECT_FALSE(f->Panel1->Visible());
  EXPECT_FALSE(f->BitBtn1->Visible());
  Clica(f->BitBtn2);
  EXPECT_TRUE(f->Panel1->Visible());
  EXPECT_TRUE(f->BitBtn1->Visible());
  Clica(f->EditCaixa);
  EXPECT_FALSE(f->Panel1->Visible());
  EXPECT_FALSE(f->BitBtn1->Visible());

  Redigita(f->EditCaixa, QStringLiteral("2"));
  PressKey(VK_TAB);
  Clica(f->BitBtn2);
  Redigita(f->EditSaldoAtual, QStringLiteral("500"));
  PressKey(VK_TAB);
  Clica(f->BitBtn1);
  ASSERT_EQ(l.Abertos().size(), 1u);
  EXPECT_EQ(Saldos(), (QList<QStringList>{{"05/03/24", "1", "2", "0", "500", "0"}}));
}

TEST_F(FormulariosCaixa, FechamentoGravaERecarregaOsSaldosDoDia) {
  TFormMovtoCaixa* f = MovtoCaixa();
  ClicaBotao(f->BitBtn2);  // first day of the register: all zero and editable
  EXPECT_TRUE(f->EditSaldoInic->Enabled());
  EXPECT_EQ(f->EditSaldoInic->Value(), 0);
  Redigita(f->EditSaldoInic, QStringLiteral("100"));
  Redigita(f->EditSaldoAtual, QStringLiteral("350,12"));
  Redigita(f->EditTroco, QStringLiteral("45,5"));
  ClicaBotao(f->BitBtn1);
  EXPECT_EQ(Saldos(), (QList<QStringList>{{"05/03/24", "1", "1", "100", "350,12", "45,5"}}));

  // The next day: the change carried over opens the drawer and stays fixed.
  FormBib->DataSistema = QStringLiteral("06/03/24");
  Redigita(f->EditDatIni, QStringLiteral("060324"));
  ClicaBotao(f->BitBtn2);
  EXPECT_FALSE(f->EditSaldoInic->Enabled());
  EXPECT_TRUE(f->EditSaldoAtual->Enabled());
  EXPECT_DOUBLE_EQ(f->EditSaldoInic->Value(), 45.5);
  Redigita(f->EditSaldoAtual, QStringLiteral("745,5"));
  ClicaBotao(f->BitBtn1);
  EXPECT_EQ(Saldos().last(), (QStringList{"06/03/24", "1", "1", "45,5", "745,5", "0"}));

  // Back on the first day, reloaded as stored.
  Redigita(f->EditDatIni, QStringLiteral("050324"));
  FormBib->AceSaiCxAnt = QStringLiteral("S");
  ClicaBotao(f->BitBtn2);
  EXPECT_DOUBLE_EQ(f->EditSaldoAtual->Value(), 350.12);
  EXPECT_TRUE(f->EditSaldoAtual->Enabled());
}

TEST_F(FormulariosCaixa, SemDireitoADiasAnterioresNadaEGravado) {
  FormBib->DataSistema = QStringLiteral("08/03/24");
  TFormMovtoCaixa* f = MovtoCaixa();
  Redigita(f->EditDatIni, QStringLiteral("050324"));
  ClicaBotao(f->BitBtn2);
  EXPECT_FALSE(f->EditSaldoInic->Enabled());
  EXPECT_FALSE(f->EditSaldoAtual->Enabled());
  EXPECT_FALSE(f->EditTroco->Enabled());
  ClicaBotao(f->BitBtn1);
  // The day is reported, but no zeros are written for it.
  ASSERT_EQ(l.Abertos().size(), 1u);
  EXPECT_TRUE(Saldos().isEmpty());
}

TEST_F(FormulariosCaixa, FalhaAoGravarOsSaldosNaoDeixaNada) {
  {
    auto conn = l.a.Banco().Connect();
    ExecutaDdl(conn.get(), QStringLiteral("create exception TESTE_FALHA 'Falha no fechamento'"));
    ExecutaDdl(conn.get(), QStringLiteral("create trigger SALDOSCXA_FALHA for SALDOSCXA before insert or update as "
                                          "begin exception TESTE_FALHA; end"));
  }
  QFile::remove(Pagina(QStringLiteral("MovimentoCaixa")));
  TFormMovtoCaixa* f = MovtoCaixa();
  ClicaBotao(f->BitBtn2);
  Redigita(f->EditSaldoAtual, QStringLiteral("10"));
  dialogos.Answer(IDOK);
  ClicaBotao(f->BitBtn1);
  ASSERT_FALSE(dialogos.Boxes().empty());
  EXPECT_TRUE(dialogos.Boxes().back().text.contains(QStringLiteral("Falha no fechamento")))
      << dialogos.Boxes().back().text.toStdString();
  EXPECT_FALSE(f->IBTransactionTrab->InTransaction());
  EXPECT_TRUE(Saldos().isEmpty());
  EXPECT_FALSE(QFile::exists(Pagina(QStringLiteral("MovimentoCaixa"))));
  EXPECT_TRUE(l.Abertos().empty());
  EXPECT_TRUE(f->BitBtn1->Enabled());
}

TEST_F(FormulariosCaixa, MovimentoPorLojaEResumoNaoMostramUmORelatorioDoOutro) {
  l.Sql(QStringLiteral("insert into filiais (codigo, nomfan) values (2, 'LOJA 2')"));
  auto* porLoja = NewForm<TFormMovtoPorLoja>(Application);
  ClicaBotao(porLoja->BitBtn1);
  auto* resumo = NewForm<TFormResumoMovto>(Application);
  Redigita(resumo->EditFilial, QString());
  ClicaBotao(resumo->BitBtn1);
  ComparaComEsperado(QStringLiteral("MovtoPorLoja"), QStringLiteral("MovtoPorLoja.htm"));
  ComparaComEsperado(QStringLiteral("ResumoRecebimentos"), QStringLiteral("ResumoRecebimentos.htm"));
  ASSERT_EQ(l.Abertos().size(), 2u);
  EXPECT_TRUE(l.Abertos()[0].endsWith(QStringLiteral("/MovtoPorLoja.htm")));
  EXPECT_TRUE(l.Abertos()[1].endsWith(QStringLiteral("/ResumoRecebimentos.htm")));
  // Running the first again leaves the second's page as it was.
  const QByteArray resumoAntes = LeArquivo(Pagina(QStringLiteral("ResumoRecebimentos")));
  ClicaBotao(porLoja->BitBtn1);
  EXPECT_EQ(LeArquivo(Pagina(QStringLiteral("ResumoRecebimentos"))), resumoAntes);
}

TEST_F(FormulariosCaixa, DiferencasDeCaixa) {
  l.Sql(QStringLiteral(
      "insert into saldoscxa (data, filial, caixa, salini, salfim, troco_final) values ('2024-03-05', 1, 1, 100, 400, 50);"
      "insert into saldoscxa (data, filial, caixa, salini, salfim, troco_final) values ('2024-03-06', 1, 1, 50, 750, 50)"));
  auto* f = NewForm<TFormDiferCaixa>(Application);
  EXPECT_EQ(f->EditFilial->Text(), QStringLiteral("1"));
  Redigita(f->EditDatFim, QStringLiteral("060324"));
  ClicaBotao(f->BitBtn1);
  ComparaComEsperado(QStringLiteral("DiferCaixa"), QStringLiteral("DiferCaixa.htm"));
  // A date that is not a date: the message, and no page left.
  Redigita(f->EditDatFim, QStringLiteral("310224"));
  dialogos.Answer(IDOK);
  ClicaBotao(f->BitBtn1);
  EXPECT_TRUE(dialogos.Boxes().back().text.contains(QStringLiteral("31/02/24"))) << dialogos.Boxes().back().text.toStdString();
  EXPECT_FALSE(QFile::exists(Pagina(QStringLiteral("DiferCaixa"))));
  EXPECT_EQ(l.Abertos().size(), 1u);
}

}  // namespace
