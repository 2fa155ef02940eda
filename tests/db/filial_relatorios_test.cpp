// The branch rule of the report forms, over every report form registered:
// where the branch starts, what a user bound to a branch and a user bound to
// a company group may ask for, and what each of them sees with the branch
// left empty or another branch typed (on the demo shop, which has sales,
// store credit and stock at three branches): a user bound to a branch is a
// group of that one branch. The windows that are not report forms and make a
// branch edit of their own follow the same rule.
#include "ChamadaVenda.h"
#include "ClassesRegistradasQueSao.h"
#include "DemoConstruido.h"
#include "RelatoriosDemo.h"
#include "jvcl/JvToolEdit.h"
#include "jvcl/JvValidateEdit.h"
#include "SqlTeste.h"
#include "shell/MenuFormularios.h"
#include "vcl/Buttons.h"
#include <QFile>
#include <QPointer>
#include <map>
#include <set>

namespace {

// Where the branch edit starts for a user bound to nothing (SemCampo: the
// form has no branch edit).
enum class Inicio { Estacao, Vazia, SemCampo };
// What a user of a company group (or bound to a branch) gets with the branch
// edit left empty.
enum class Grupo {
  Filiais,      // the group's branches alone
  Obrigatoria,  // nothing: the report needs a branch
  Todas,        // every branch, as a user without a group (a form with no branch filter)
};
struct Regra {
  Inicio inicio;
  Grupo grupo;
};

class FilialRelatorios : public ::testing::Test {
protected:
  void TearDown() override {
    FormBib->FilialUsuario.clear();
    FormBib->Empresa = 0;
    FormBib->FiliaisEmpresa.clear();
    LiberaFormularios();
  }
  // The report forms among the registered ones, created as the menu creates them.
  std::map<QString, QPointer<TFormRelatorio>> Relatorios() {
    std::map<QString, QPointer<TFormRelatorio>> r;
    for (const QString& classe : ClassesRegistradasQueSao<TFormRelatorio>())
      r[classe] = dynamic_cast<TFormRelatorio*>(CriaFormulario(classe, Application));
    return r;
  }
  static void Fecha(std::map<QString, QPointer<TFormRelatorio>>& forms) {
    for (auto& [classe, f] : forms) delete f.data();
    LiberaFormularios();
  }
  AmbienteLogin l;
  ScriptedDialogs dialogos;
};

// A report form's branch edit starts empty, and a user of a company group who
// leaves it empty gets the group's branches. The forms that differ, each with
// its rule (a new report that keeps the rule needs no row here):
const Regra kRegraComum = {Inicio::Vazia, Grupo::Filiais};
const std::map<QString, Regra> kFormularios = {
    {"TFormComissoes", {Inicio::Estacao, Grupo::Filiais}},
    {"TFormComissoesGrupo", {Inicio::Estacao, Grupo::Filiais}},
    {"TFormConsigAberto", {Inicio::Estacao, Grupo::Obrigatoria}},
    {"TFormConsigHistor", {Inicio::Estacao, Grupo::Filiais}},
    {"TFormDiferCaixa", {Inicio::Estacao, Grupo::Filiais}},
    {"TFormDiferencaEstoque", {Inicio::Vazia, Grupo::Obrigatoria}},
    {"TFormInventario", {Inicio::Vazia, Grupo::Obrigatoria}},
    {"TFormInventario2", {Inicio::Vazia, Grupo::Obrigatoria}},
    {"TFormInventarioB", {Inicio::Vazia, Grupo::Obrigatoria}},
    {"TFormInventarioRetroativo", {Inicio::Estacao, Grupo::Obrigatoria}},
    {"TFormMercadVendidas", {Inicio::Estacao, Grupo::Filiais}},
    {"TFormMovtoCaixa", {Inicio::Estacao, Grupo::Obrigatoria}},
    {"TFormRelatGiroGrade", {Inicio::Estacao, Grupo::Filiais}},
    {"TFormRelatMovimEstoque", {Inicio::Estacao, Grupo::Filiais}},
    {"TFormRelatOrdSer", {Inicio::Estacao, Grupo::Filiais}},
    {"TFormRelatPrevRecebCT", {Inicio::Estacao, Grupo::Filiais}},
    {"TFormRelatRecebCT", {Inicio::Estacao, Grupo::Filiais}},
    {"TFormRelatVendasCT", {Inicio::Estacao, Grupo::Filiais}},
    {"TFormTotMercPorVendedor", {Inicio::Estacao, Grupo::Filiais}},
    {"TFormVendasMercadForpag", {Inicio::Estacao, Grupo::Obrigatoria}},
    // Forms without a branch edit.
    {"TFormFaturamPorLoja", {Inicio::SemCampo, Grupo::Filiais}},
    {"TFormGiroEstoque3", {Inicio::SemCampo, Grupo::Filiais}},
    {"TFormGraficoCrediario", {Inicio::SemCampo, Grupo::Filiais}},
    {"TFormQtdeVendasPorLoja", {Inicio::SemCampo, Grupo::Filiais}},
    {"TFormVendasDiariasPorLoja", {Inicio::SemCampo, Grupo::Filiais}},
    {"TFormCarteiraCobranca", {Inicio::SemCampo, Grupo::Filiais}},
    {"TFormChePreEmAberto", {Inicio::SemCampo, Grupo::Filiais}},
    {"TFormClientesABaixar", {Inicio::SemCampo, Grupo::Filiais}},
    {"TFormComprasFunc", {Inicio::SemCampo, Grupo::Filiais}},
    {"TFormEstatInadimp", {Inicio::SemCampo, Grupo::Filiais}},
    {"TFormGraficoClientes", {Inicio::SemCampo, Grupo::Filiais}},
    {"TFormRelRecCred", {Inicio::SemCampo, Grupo::Filiais}},
    {"TFormResumoContasReceber", {Inicio::SemCampo, Grupo::Filiais}},
    // Every branch for every user: the exports, the goods listings, the
    // turnover over every branch's stock, the transfer reconciliation, the
    // movement per branch and the receipts summary (whose branch edit stays
    // free to a user bound to a branch).
    {"TFormExportaDadosCSV", {Inicio::SemCampo, Grupo::Todas}},
    {"TFormExportaDadosSite", {Inicio::SemCampo, Grupo::Todas}},
    {"TFormExportaSiscobra", {Inicio::SemCampo, Grupo::Todas}},
    {"TFormExportaTidas", {Inicio::SemCampo, Grupo::Todas}},
    {"TFormGiroEstoque", {Inicio::SemCampo, Grupo::Todas}},
    {"TFormGiroEstoque4", {Inicio::SemCampo, Grupo::Todas}},
    {"TFormGiroEstoque4b", {Inicio::SemCampo, Grupo::Todas}},
    {"TFormListagemMercadorias", {Inicio::SemCampo, Grupo::Todas}},
    {"TFormListagemNcm", {Inicio::SemCampo, Grupo::Todas}},
    {"TFormMovtoPorLoja", {Inicio::SemCampo, Grupo::Todas}},
    {"TFormRelatConcTransf", {Inicio::SemCampo, Grupo::Todas}},
    {"TFormResumoMovto", {Inicio::Estacao, Grupo::Todas}},
};

Regra RegraDe(const QString& classe) {
  const auto r = kFormularios.find(classe);
  return r == kFormularios.end() ? kRegraComum : r->second;
}

TEST_F(FilialRelatorios, OndeAFilialComecaEOUsuarioDeUmaFilial) {
  FormBib->Filial = QStringLiteral("2");  // the station's branch
  auto forms = Relatorios();
  for (const auto& [classe, regra] : kFormularios) EXPECT_TRUE(forms.count(classe)) << "not a report form: " << qPrintable(classe);
  std::map<QString, Inicio> comFilial, esperado;
  for (auto& [classe, f] : forms) {
    const Inicio inicio = RegraDe(classe).inicio;
    if (inicio != Inicio::SemCampo) esperado[classe] = inicio;
    if (TCustomEdit* filial = relatoriosdemo::EdicaoFilial(f.data())) {
      comFilial[classe] = filial->Text().isEmpty() ? Inicio::Vazia : Inicio::Estacao;
      EXPECT_TRUE(filial->Text().isEmpty() || filial->Text() == QLatin1String("2")) << qPrintable(classe);
      EXPECT_TRUE(filial->Enabled()) << qPrintable(classe);
    }
  }
  EXPECT_EQ(comFilial, esperado) << "a report form without a branch edit, or starting elsewhere, missing from the table";
  Fecha(forms);

  // A user bound to branch 2 reports on it alone, in every form that does
  // not show every branch to every user.
  FormBib->FilialUsuario = QStringLiteral("2");
  forms = Relatorios();
  for (auto& [classe, f] : forms)
    if (TCustomEdit* filial = relatoriosdemo::EdicaoFilial(f.data())) {
      const bool todas = RegraDe(classe).grupo == Grupo::Todas;
      if (!todas) {
        EXPECT_EQ(filial->Text(), QStringLiteral("2")) << qPrintable(classe);
      }
      EXPECT_EQ(filial->Enabled(), todas) << qPrintable(classe);
    }
  Fecha(forms);
  FormBib->Filial = QStringLiteral("1");
}

TEST_F(FilialRelatorios, UsuarioDeUmGrupoNaoPedeFilialDeFora) {
  FormBib->Empresa = 1;
  FormBib->FiliaisEmpresa = QStringLiteral("1");
  auto forms = Relatorios();
  for (auto& [classe, f] : forms) {
    TCustomEdit* filial = relatoriosdemo::EdicaoFilial(f.data());
    if (!filial || RegraDe(classe).grupo == Grupo::Todas) continue;
    SCOPED_TRACE(qPrintable(classe));
    ShowAndActivate(f.data());
    if (!filial->Visible()) continue;  // a chart whose grouping hides the branch
    auto* grafico = dynamic_cast<TFormGrafico*>(f.data());
    QWidget* botao = grafico ? static_cast<QWidget*>(grafico->BitBtnPrepararGrafico) : f->BitBtn1;
    if (!botao || !botao->isVisible()) continue;  // a form whose search is not a report button shown now
    Redigita(filial, QStringLiteral("2"));
    const size_t antes = dialogos.Boxes().size();
    dialogos.Answer(QStringLiteral("Usuário sem acesso a esta filial!"), IDOK);
    ClicaBotao(botao);
    LiberaFormularios();
    EXPECT_EQ(dialogos.Boxes().size(), antes + 1);
    if (grafico) {
      EXPECT_FALSE(grafico->GraficoMostrado());
    }
  }
  Fecha(forms);
}

// The windows that are not report forms and make branch edits of their own,
// each edit with the button that reads it (none: one shown only after a
// choice, checked for its lock alone).
struct JanelaComFilial {
  const char* classe;
  std::vector<std::pair<const char*, const char*>> edicoes;
};
const JanelaComFilial kJanelasComFilial[] = {
    {"TFormConferCartoes",
     {{"EditFilial", "BitBtnOK"}, {"EditFilialCre", "BitBtn2"}, {"EditTotVenFil", "BitBtnRelTotVen"}}},
    {"TFormCartasCobranca", {{"EditFilial", "BitBtnAtualizarRelacao"}}},
    {"TFormAniversariantes", {{"EditFilial", "BitBtn1"}}},
    {"TFormEmailsClientes", {{"EditFilial", "BitBtn3"}, {"EditFilial2", nullptr}}},
    {"TFormBaixarCrediario", {{"EditFilialVenda", "BitBtn1"}}},
};

// Their branch edits follow the report forms' rule: locked on the station's
// branch for a user bound to a branch; for a user of a company group, a
// branch typed outside the group is refused at the button.
TEST_F(FilialRelatorios, JanelasComFilialPropriaSeguemARegra) {
  FormBib->Filial = QStringLiteral("2");
  for (const JanelaComFilial& j : kJanelasComFilial) {
    SCOPED_TRACE(j.classe);
    FormBib->FilialUsuario = QStringLiteral("2");
    QPointer<TForm> f = CriaFormulario(QLatin1String(j.classe), Application);
    for (const auto& [nome, botao] : j.edicoes) {
      auto* e = f->findChild<TCustomEdit*>(QLatin1String(nome));
      ASSERT_TRUE(e) << nome;
      EXPECT_EQ(e->Text(), QStringLiteral("2")) << nome;
      EXPECT_FALSE(e->Enabled()) << nome;
    }
    delete f.data();
    LiberaFormularios();

    FormBib->FilialUsuario.clear();
    FormBib->Empresa = 1;
    FormBib->FiliaisEmpresa = QStringLiteral("1");
    f = CriaFormulario(QLatin1String(j.classe), Application);
    ShowAndActivate(f.data());
    for (const auto& [nome, botao] : j.edicoes) {
      if (!botao) continue;
      auto* e = f->findChild<TCustomEdit*>(QLatin1String(nome));
      MostraAbaDe(e);
      Redigita(e, QStringLiteral("2"));
      dialogos.Answer(QStringLiteral("Usuário sem acesso a esta filial!"), IDOK);
      ClicaBotao(f->findChild<QWidget*>(QLatin1String(botao)));
      LiberaFormularios();
      EXPECT_EQ(NomeDoFoco(), QLatin1String(nome)) << "the focus back on the branch";
    }
    delete f.data();
    LiberaFormularios();
    FormBib->Empresa = 0;
    FormBib->FiliaisEmpresa.clear();
  }
  FormBib->Filial = QStringLiteral("1");
}

// Forms whose figures the demo cannot judge,
// each with its reason: run, but not judged.
const std::map<QString, const char*> kNaoJulgados = {
    {"TFormRelatOrdSer", "the demo's service orders are all taken at the head office (branch 1)"},
    {"TFormRelatRecebCT", "the demo shop has no outsourced-credit receipts"},
    {"TFormConsigHistor", "the demo's consignments are all taken at branch 1"},
    {"TFormClientesABaixar", "the demo's payments of customers at SPC or an agency are all taken at branch 1"},
    {"TFormGraficoPagar1", "the demo's payables are all charged to the head office"},
};

// From five months back, so that every branch has sales, receipts and
// payments in the period, to a month ahead: the open post-dated cheques, and
// what the server dates on the day the test runs, fall in it should the test
// run after the demo's day.
void PeriodoLargo(TForm* form) {
  auto* r = dynamic_cast<TFormRelatorio*>(form);
  if (!r || !r->EditDatIni || !r->EditDatFim || !r->EditDatIni->isVisible() || !r->EditDatIni->isEnabled()) return;
  Redigita(r->EditDatIni, relatoriosdemo::Texto("%HOJE-150%"));
  Redigita(r->EditDatFim, relatoriosdemo::Texto("%HOJE+30%"));
}

// Runs the report form `classe` with `filial` typed into its branch edit
// (empty: emptied) by the user logged in, over the wide period; a report that
// needs a branch keeps its own period: it shows nothing with the branch empty.
relatoriosdemo::Resultado RodaComFilial(const QString& classe, const QString& filial, AmbienteLogin& l,
                                        ScriptedDialogs& dialogos) {
  TForm* f = CriaFormulario(classe, Application);
  const bool periodoLargo = RegraDe(classe).grupo != Grupo::Obrigatoria;
  const relatoriosdemo::Resultado r =
      relatoriosdemo::Roda(f, classe, l, dialogos, filial, periodoLargo ? PeriodoLargo : nullptr);
  f->Close();
  LiberaFormularios();
  return r;
}

// The same with the branch empty for a user of company `empresa` bound to the
// branches `filiais` (0 and none: a user without a group).
relatoriosdemo::Resultado RodaComFilialVazia(const QString& classe, int empresa, const QString& filiais,
                                             AmbienteLogin& l, ScriptedDialogs& dialogos) {
  FormBib->Empresa = empresa;
  FormBib->FiliaisEmpresa = filiais;
  return RodaComFilial(classe, QString(), l, dialogos);
}

// What comes out of a run, to compare: a chart's points, or a page's text.
QString Saida(const relatoriosdemo::Resultado& r) {
  return r.pontos >= 0 ? r.rotulos.join(QLatin1Char(';')) : r.texto;
}

}  // namespace

// Each report form run on the demo shop with the branch edit empty by a user
// without a group, by a user of the group of branch 1, and by a user of a
// group holding every branch of the shop (the transit branch included).
TEST(FilialRelatoriosDemo, UsuarioDeUmGrupoComAFilialVazia) {
  QString erro;
  const QString demo = bancodb::DemoConstruido::Caminho(&erro);
  ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
  AmbienteLogin l(demo);
  relatoriosdemo::NoDiaDaDemo();
  FormBib->ComandoVisualHtml = QStringLiteral("B");
  ScriptedDialogs dialogos;
  dialogos.AllowUnexpected = true;
  const auto roda = [&](const QString& classe, int empresa, const QString& filiais) {
    return RodaComFilialVazia(classe, empresa, filiais, l, dialogos);
  };
  for (const QString& classe : ClassesRegistradasQueSao<TFormRelatorio>()) {
    SCOPED_TRACE(qPrintable(classe));
    const Regra regra = RegraDe(classe);
    const relatoriosdemo::Resultado livre = roda(classe, 0, QString());
    const relatoriosdemo::Resultado grupo = roda(classe, 1, QStringLiteral("1"));
    const relatoriosdemo::Resultado todas = roda(classe, 1, QStringLiteral("1,2,3,999"));
    const std::string msgs = grupo.mensagens.join(QStringLiteral(" | ")).toStdString();
    if (kNaoJulgados.count(classe)) continue;
    switch (regra.grupo) {
      case Grupo::Filiais:
        EXPECT_TRUE(livre.linhas >= 0 || livre.pontos > 0) << "no page: " << msgs;
        EXPECT_NE(Saida(grupo), Saida(livre)) << "the other branches' figures are shown to the group of branch 1";
        EXPECT_EQ(Saida(todas), Saida(livre)) << "a group of every branch sees less than a user without a group";
        break;
      case Grupo::Obrigatoria:
        EXPECT_EQ(grupo.linhas, -1) << "a page without a branch";
        EXPECT_FALSE(grupo.mensagens.isEmpty());
        break;
      case Grupo::Todas:
        EXPECT_EQ(Saida(grupo), Saida(livre));
        break;
    }
  }
  FormBib->Empresa = 0;
  FormBib->FiliaisEmpresa.clear();
}

namespace {

// The other company group's marks: branch 3 alone has a customer registered
// there, a seller of its own, a goods received there and a store-credit sale
// of amounts found nowhere else, its first instalment more than 120 days
// overdue and part paid at its counter, the second part paid by a post-dated
// cheque due in a week. Dated from the day the demo was made; what the server
// stamps (the goods' price date) is dated the day the test runs, and the open
// cheques are those not yet due by the server's date. A group's user
// (branches 1 and 2) must see none of them.
const QStringList kMarcas = {QStringLiteral("MARCADOR"), QStringLiteral("ZMK"),    QStringLiteral("876,54"),
                             QStringLiteral("438,27"),   QStringLiteral("123,45"), QStringLiteral("314,82")};

// Posted as the office registers them and as the point of sale posts a sale
// and an instalment payment.
void PostaMarcasDoOutroGrupo(const TestDatabase& banco) {
  using bancodb::DemoConstruido;
  const auto NoDia = &DemoConstruido::NoDia;  // dated from the day the demo was made
  SqlTeste s(banco.Connect());
  s.Executa(QStringLiteral("insert into VENDED (SIGLA, APELIDO, NOME, FILIAL) "
                           "values ('ZMK', 'Marcadora', 'Vendedora Marcadora', 3)"));
  s.Executa(NoDia(QStringLiteral(
      "insert into CLIENTES (CODIGO, NOME, APELIDO, SEXO, FISJUR, CPF, ENDER, BAIRRO, CIDADE, ESTADO, CEP, FONES, "
      "CELULAR, EMAIL, LOCTRAB, CARGO, REGSPC, SPC_PELA_LOJA, CODASSCOB, DEVASSCOB, PONTOS, VENDED, LOJCAD, DATCAD, "
      "USUCAD) values (900, 'CLIENTE MARCADOR', 'Marcador', 'F', 'F', '900.900.900-90', 'RUA MARCADORA, 9', "
      "'BAIRRO MARCADOR', 'BLUMENAU', 'SC', '89099-000', '(47) 3999-0900', '(47) 99999-0900', "
      "'marcador@email.com.br', 'EMPRESA MARCADORA', 'CARGO MARCADOR', 'S', 'S', 0, 'N', 0, 'ZMK', 3, "
      "current_date - 120, 'SUPERV')")));
  const QString codmer = s.Valor(NoDia(QStringLiteral(
      "insert into MERCAD (CODMER, DESCRI, MARCA, REFER, GRUPO, TABTAM, COLECAO, UNID, CODTRI, CODNCM, PRECUS, PREVEN, "
      "USAETI, DESCOM, PREPRO_MANUAL, DATCAD, USUCAD) values (gen_id(GEN_MERCAD_ID, 1), 'MERCADORIA MARCADORA', 3, "
      "'ZMK01', 2, 1, 1, 'PC', 'T', '61061000', 100.00, 876.54, 'S', 'N', 'N', current_date - 131, 'SUPERV') "
      "returning CODMER")));
  const QString codbar = s.Valor(QStringLiteral("select NOVCODBAR from NOVO_CODBAR"));
  const QString codite =
      s.Valor(QStringLiteral("select NOVCODITE from NOVO_ITEM(%1, 'MARCADOR', 'UN', %2)").arg(codmer, codbar));
  s.Executa(NoDia(QStringLiteral("insert into MOVEST (CODITE, FILIAL, QTDE, TIPMOV, DESCRI, DATA, DIGITA, "
                                 "VALUNI) "
                           "values (%1, 3, 5, 11, '', current_date - 130, 'SUPERV', 100)")
                .arg(codite)));
  const QDate hoje = DemoConstruido::Dia();
  const auto dia = [&](int dias) { return hoje.addDays(dias).toString(Qt::ISODate); };
  ChamadaVenda venda;
  venda.Arg("FILIAL", "3").Arg("DATA", "'" + dia(-125) + "'").Arg("CODCLI", "900").Texto("VENDED", "ZMK")
      .Itens({{codbar, "1", "876.54", "ZMK"}}).Arg("VALBRU", "876.54").Arg("VALLIQ", "876.54")
      .Arg("PAGCREDIA", "876.54").Parcelas({{dia(-124), "438.27"}, {dia(-20), "438.27"}});
  const QString nrseq = s.Valor(venda.Sql());
  const QString registro = campo(nrseq, 9) + campo(QStringLiteral("1"), 3) + campo(QStringLiteral("123.45"), 15) +
                           campo(QStringLiteral("0"), 15);
  s.Valor(NoDia(QStringLiteral("select W_NRSEQREC from REGISTRA_PAGAMENTOS('%1', current_date - 40, "
                               "current_date - 40, 1, "
                         "3, 1, 'SUPERV', 0, 123.45, 0, 0, 0, 0, '', '', 0, 3, 900, '', '', 0, 0, 0, 0, 0, 0, 0, '')")
              .arg(registro)));
  const QString cheque = campo(nrseq, 9) + campo(QStringLiteral("2"), 3) + campo(QStringLiteral("200.00"), 15) +
                         campo(QStringLiteral("0"), 15);
  s.Valor(NoDia(QStringLiteral("select W_NRSEQREC from REGISTRA_PAGAMENTOS('%1', current_date - 40, '%2', 1, 3, 1, "
                         "'SUPERV', 0, 0, 0, 200, 0, 909, '9090', '0909', 1, 3, 900, '900.900.900-90', "
                         "'EMITENTE MARCADOR', 0, 0, 0, 0, 0, 0, 0, '')")
              .arg(cheque, dia(7))));
  s.Transacao()->Commit();
}

// Forms whose page names a mark, or shows a marked amount apart, to a user
// without a group (the others show the marked sale only inside sums): there
// the group's run is not judged on an empty page.
const std::set<QString> kMostramMarcas = {
    "TFormCarteiraCobranca", "TFormChePreEmAberto",   "TFormClientesABaixar",     "TFormClientesMaisCompraram",
    "TFormComissoes",        "TFormComissoesGrupo",   "TFormConsultaEstoque",     "TFormContasReceber",
    "TFormEstatClientes",    "TFormGerInadimplentes", "TFormGiroEstoque2",        "TFormGiroEstoque3",
    "TFormGiroEstoque5",     "TFormGraficoClientes",  "TFormRelRecCred",          "TFormRelatGiroGrade",
    "TFormRelatMovimEstoque", "TFormRelatTotalEntradas", "TFormResumoContasReceber", "TFormTotMercPorVendedor",
    "TFormVendasDiariasPorLoja", "TFormVendasPorVendedora", "TFormVendasPorVendedora2"};

QStringList MarcasEm(const QString& saida) {
  QStringList achadas;
  for (const QString& m : kMarcas)
    if (saida.contains(m, Qt::CaseInsensitive)) achadas << m;
  return achadas;
}

// The charts that open split by branch: each point is a branch, labelled by
// its code ("2", or "2 - SHOPPING").
const std::set<QString> kGraficosPorFilial = {"TFormGraficoCrediario", "TFormGraficoMovimEstoque",
                                              "TFormGraficoPagar1", "TFormGraficoValorEstoque",
                                              "TFormGraficoVendas1"};

// The points ("label=value") of the branches `filiais`.
QStringList PontosDasFiliais(const QStringList& rotulos, const QStringList& filiais) {
  QStringList r;
  for (const QString& p : rotulos)
    if (filiais.contains(p.section(QLatin1Char('='), 0, 0).section(QLatin1Char(' '), 0, 0))) r << p;
  return r;
}

// User FIL2, bound to branch 2 and to no company group, logs in through the
// login dialog at the station (of branch 2) the test runs on.
void EntraComoUsuarioDaFilial2(AmbienteLogin& l) {
  l.Sql(SqlUsuario(QStringLiteral("FIL2"), QStringLiteral("SEN2"), QStringLiteral("filial = '2'")));
  l.CriaJanela();
  l.a.dialogos.OnModal(QStringLiteral("TFormValidaUsuario"), [](TForm& f) {
    Digita(static_cast<TFormValidaUsuario&>(f), QStringLiteral("FIL2"), QStringLiteral("SEN2"));
  });
  MostraLogin();
}

// Who walks the reports: a user of a company group, or a user bound to a
// branch (FIL2, logged in through the login dialog).
struct Caminhante {
  QStringList filiais;  // the branches he may see
  bool daFilial;        // bound to branch 2 rather than of a group
};

// The user steps in, at the station (of branch 2) the test runs on.
void Entra(const Caminhante& u, AmbienteLogin& l) {
  if (u.daFilial) {
    EntraComoUsuarioDaFilial2(l);
    ASSERT_TRUE(FormBib->UsuarioLogado) << l.a.dialogos.Texts().join(QStringLiteral(" | ")).toStdString();
    ASSERT_EQ(FormBib->FilialUsuario, QStringLiteral("2"));
    ASSERT_EQ(FormBib->Empresa, 0);
    // The menu closes the payables chart to a company group's user only.
    EXPECT_TRUE(FormMenuRetaguarda->GraficoPagar1->Enabled());
  } else {
    FormBib->Empresa = 1;
    FormBib->FiliaisEmpresa = u.filiais.join(QLatin1Char(','));
  }
}

// Every report form registered (a new report is covered by being registered)
// on the demo with the other group's marks at branch 3, run by the user `u`:
// with the branch empty, and with branch 3 typed into its branch edit with
// keys as a person types it. The forms that show every branch to every user
// show him what they show a user without a group. In the others: a user
// without a group sees the marks where the form reaches them; `u` never. The charts
// that open split by branch show his branches' points alone, as they are for
// a user who sees every branch. A typed branch 3 is refused, or the branch
// edit is locked on his branch. For a user bound to a branch the forms
// without a branch edit give him what they give a user of a group made of
// his branch alone, which is less than every branch; and no branch edit
// takes another branch.
void CaminhaPelosRelatorios(const Caminhante& u) {
  QString erro;
  const QString demo = bancodb::DemoConstruido::Caminho(&erro);
  ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
  AmbienteLogin l(demo);
  relatoriosdemo::NoDiaDaDemo();
  PostaMarcasDoOutroGrupo(l.a.Banco());
  FormBib->ComandoVisualHtml = QStringLiteral("B");
  FormBib->Filial = QStringLiteral("2");  // a station of branch 2
  QStringList classes;
  {
    ScriptedDialogs dialogos;
    classes = ClassesRegistradasQueSao<TFormRelatorio>();
  }
  const auto todas = [](const QString& classe) { return RegraDe(classe).grupo == Grupo::Todas; };
  for (const QString& classe : kMostramMarcas) EXPECT_TRUE(classes.contains(classe)) << "not a report form: " << qPrintable(classe);
  const auto semCampo = [](const QString& classe) {
    return RegraDe(classe).inicio == Inicio::SemCampo && RegraDe(classe).grupo == Grupo::Filiais &&
           !kNaoJulgados.count(classe);
  };

  // Before he steps in: a user who sees every branch, and a group of his branch.
  std::map<QString, QString> livre, grupoDaFilial;
  std::map<QString, QStringList> pontosLivres;
  {
    ScriptedDialogs dialogos;
    dialogos.AllowUnexpected = true;
    for (const QString& classe : classes) {
      SCOPED_TRACE(qPrintable(classe));
      const relatoriosdemo::Resultado r = RodaComFilialVazia(classe, 0, QString(), l, dialogos);
      livre[classe] = Saida(r);
      pontosLivres[classe] = r.rotulos;
      if (kMostramMarcas.count(classe)) {
        EXPECT_FALSE(MarcasEm(livre[classe]).isEmpty()) << "the marks do not reach this form";
      }
      if (u.daFilial && semCampo(classe))
        grupoDaFilial[classe] = Saida(RodaComFilialVazia(classe, 1, u.filiais.join(QLatin1Char(',')), l, dialogos));
    }
    FormBib->Empresa = 0;
    FormBib->FiliaisEmpresa.clear();
  }

  Entra(u, l);
  if (::testing::Test::HasFatalFailure()) return;
  ScriptedDialogs dialogos;
  dialogos.AllowUnexpected = true;
  for (const QString& classe : classes) {
    SCOPED_TRACE(qPrintable(classe));
    const relatoriosdemo::Resultado r = RodaComFilial(classe, QString(), l, dialogos);
    const QString saida = Saida(r);
    if (todas(classe)) {
      EXPECT_EQ(saida, livre[classe]) << "a form that shows every branch to every user";
      continue;
    }
    EXPECT_EQ(MarcasEm(saida), QStringList()) << "another branch's marks";
    if (kGraficosPorFilial.count(classe)) {
      EXPECT_EQ(r.rotulos, PontosDasFiliais(pontosLivres[classe], u.filiais)) << "the points of another branch";
      if (!kNaoJulgados.count(classe)) {
        EXPECT_FALSE(r.rotulos.isEmpty()) << "his branches' points";
      }
    } else if (u.daFilial && semCampo(classe)) {
      EXPECT_NE(saida, livre[classe]) << "every branch's page";
      EXPECT_EQ(saida, grupoDaFilial[classe]) << "not the page of a group of his branch";
    }

    const relatoriosdemo::Resultado outra = RodaComFilial(classe, QStringLiteral("3"), l, dialogos);
    EXPECT_EQ(MarcasEm(Saida(outra)), QStringList()) << "branch 3's marks, typed";
    if (outra.filialDigitada) {
      EXPECT_FALSE(u.daFilial) << "the branch edit of a user bound to a branch takes another branch";
      EXPECT_TRUE(outra.mensagens.contains(QStringLiteral("Usuário sem acesso a esta filial!")))
          << "branch 3 typed and not refused: " << outra.mensagens.join(QStringLiteral(" | ")).toStdString();
    } else if (!outra.filialTravada.isNull()) {
      EXPECT_TRUE(u.filiais.contains(outra.filialTravada)) << "locked on another branch";
    }
  }
  FormBib->Empresa = 0;
  FormBib->FiliaisEmpresa.clear();
}

}  // namespace

TEST(FilialRelatoriosDemo, OutroGrupoNaoAparece) { CaminhaPelosRelatorios({{"1", "2"}, false}); }

TEST(FilialRelatoriosDemo, UsuarioDeUmaFilialSoVeAFilial) { CaminhaPelosRelatorios({{"2"}, true}); }
