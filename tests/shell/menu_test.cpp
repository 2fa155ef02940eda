// The main window: its menu, the entries wired to their forms, the rights
// and parameter rules applied after the login, the post-login set-up, the
// resolution check and the exit.
#include "ApagaFormularios.h"
#include "login_fixture.h"
#include "HttpFixtureServer.h"
#include "shell/MenuFormularios.h"
#include "config/UnitLogSupervisor.h"
#include "net/IdHTTP.h"
#include "vcl/ComCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"
#include "Interacao.h"
#include "SemEsperarFifo.h"
#include <QBuffer>
#include <algorithm>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPointer>
#include <sys/stat.h>

namespace {

// Puts a stand-in form behind every entry whose form does not exist yet, so
// the rules can be seen on every entry; records the classes opened.
class FormulariosSubstitutos {
public:
  // Only entries whose class has no registered factory get a substitute, so the real forms keep
  // opening.
  FormulariosSubstitutos() {
    for (const auto& e : TabelaMenuFormularios()) {
      if (FabricaRegistrada(QLatin1String(e.Classe))) continue;
      const QString item = QLatin1String(e.Item), classe = QLatin1String(e.Classe);
      // The factory captures this, so the object must outlive every menu click that may use it.
      // Each opening appends the class to Abertos.
      TrocaFabricaDoMenu(item, classe, [this, classe](TComponent* dono) -> TForm* {
        Abertos << classe;
        auto* f = new TForm(dono);
        f->AfterConstruction();
        // Kept as QPointer so forms already deleted elsewhere are skipped by the destructor.
        formularios_.push_back(f);
        return f;
      });
      trocados_.push_back({item, classe});
    }
  }
  ~FormulariosSubstitutos() {
    // Passing nullptr restores each swapped entry, leaving its factory unset again for the tests
    // that follow.
    for (const auto& t : trocados_) TrocaFabricaDoMenu(t.first, t.second, nullptr);
    for (QPointer<TForm>& f : formularios_) delete f.data();
  }
  // Class names in the order the substitute forms were opened. Real forms are not recorded.
  QStringList Abertos;

private:
  std::vector<std::pair<QString, QString>> trocados_;
  std::vector<QPointer<TForm>> formularios_;
};

// Every right of the user, as a login of a user with all of them leaves it.
void TodosOsDireitos() {
  TFormBib* b = FormBib;
  // All user rights set to "S". The company-wide AcessoEstoque and AcessoCompras are not touched
  // here.
  for (QString* s : {&b->AceRT_Vendas, &b->AceRT_Estoque, &b->AceRT_Compras, &b->AceRT_Backup, &b->AceRT_Est_Sai,
                     &b->AceRT_Est_Ent, &b->AceRT_Est_Aju, &b->AceRT_Est_Bal, &b->AceRelVen, &b->AceGraVen,
                     &b->AceRelEst, &b->AceGraEst, &b->AceConfSis, &b->Acesso_OS, &b->AceFcRel02, &b->AceFcRel04,
                     &b->AceFc_AltSen, &b->AceFc_AltDat})
    *s = QStringLiteral("S");
  // Group 0 keeps the payables chart enabled, and service orders in use keep their report visible.
  b->Empresa = 0;
  b->UsaOrdensDeServico = true;
}

// Every menu item below an item, depth first.
void ColetaItens(TMenuItem* pai, std::vector<TMenuItem*>& itens) {
  // Pre-order: each item comes before its own items, so both submenus and leaves are collected.
  for (int i = 0; i < pai->Count(); ++i) {
    itens.push_back(pai->Items(i));
    ColetaItens(pai->Items(i), itens);
  }
}

QString Caminho(TMenuItem* i) {
  QStringList partes;
  // Stops at the item with no parent, the menu's root, whose caption is never part of the path. A
  // null item gives an empty string.
  for (; i && i->Parent(); i = i->Parent()) partes.prepend(i->Caption());
  return partes.join(QStringLiteral(" / "));
}

// The fixture builds only the environment. Each test creates its own window with l.CriaJanela.
class Menu : public ::testing::Test {
protected:
  AmbienteLogin l;
};

TEST_F(Menu, BarraDeMenuCompletaComEntradasSemFormularioDesabilitadas) {
  TFormMenuRetaguarda* m = l.CriaJanela();
  EXPECT_TRUE(l.a.dialogos.Boxes().empty());
  EXPECT_FALSE(m->Enabled());
  EXPECT_EQ(m->Text(), QStringLiteral("K7 - Retaguarda"));
  // The default background before any parameter is read. CorDeFundoEVersoes shows the same value
  // when the parameter is empty or not a colour.
  EXPECT_EQ(m->Color(), 11319485);

  QStringList topo;
  // Only the top level of the main menu, in its visual order.
  for (int i = 0; i < m->MainMenu1->Items()->Count(); ++i) topo << m->MainMenu1->Items()->Items(i)->Caption();
  EXPECT_EQ(topo, (QStringList{"Vendas", "Estoque", "Compras", "Geral", "Administração", "Operacional", "Diversos",
                               "Atualização", "Suporte Remoto", "Sair"}));
  std::vector<TMenuItem*> itens;
  ColetaItens(m->MainMenu1->Items(), itens);
  // Counts every item at every depth, so a table row without an item, or an item without a row,
  // changes the count.
  EXPECT_EQ(itens.size(), TabelaMenuRetaguarda().size()) << "one menu item per row of the table";
  // The trailing blank belongs to the caption as the table gives it.
  EXPECT_EQ(Caminho(m->RelatMovimEstoque), QStringLiteral("Estoque / Relatórios / Movimentação de Estoque "));
  EXPECT_EQ(Caminho(m->VendasporVendedoreCondPagto1),
            QStringLiteral("Vendas / Relatórios / Diversos / Vendas por Vendedor e Forma de Pagamento"));
  EXPECT_EQ(Caminho(m->LogSupervisor), QStringLiteral("Administração / Supervisão / Log de Uso de Senha de Supervisor"));
  // ItemMenu finds an item by its name and returns the same object as the window's field.
  EXPECT_EQ(m->ItemMenu(QStringLiteral("ExporaodeDadosparaTidas1")), m->ExporaodeDadosparaTidas1);

  // Each entry that opens a form has exactly its rows in the table; the
  // entry is usable only when its form exists.
  QSet<QString> folhas;
  for (TMenuItem* i : itens) {
    // Items with items under them only open submenus, and Sair1 ends the program, so neither
    // counts as an entry that opens a form.
    if (i->Count() > 0 || i == m->Sair1) continue;
    folhas << i->Name;
    EXPECT_TRUE(i->Visible()) << i->Name.toStdString();
    // Before any login rights apply, an entry is enabled exactly when its form can be created.
    EXPECT_EQ(i->Enabled(), EntradaMenuDisponivel(i->Name)) << i->Name.toStdString();
  }
  // Table rows that name a form. Their count must equal the number of leaves found above.
  const auto comFormulario = std::count_if(TabelaMenuRetaguarda().begin(), TabelaMenuRetaguarda().end(),
                                           [](const TEntradaMenu& e) { return e.Formulario != nullptr; });
  EXPECT_EQ(folhas.size(), comFormulario) << "every entry without entries under it opens a form";
  for (const auto& e : TabelaMenuFormularios()) EXPECT_TRUE(folhas.contains(QLatin1String(e.Item))) << e.Item;
  // Enabled because its form is registered. The supervisor log test opens that form.
  EXPECT_TRUE(m->LogSupervisor->Enabled());
}

// Each subsystem's registration reaches the table: the forms that exist are
// found by their entries, and each registered factory makes a form of the
// class it is registered under.
TEST_F(Menu, EntradasAchamOsFormulariosRegistrados) {
  // Entries whose forms each subsystem registers. Any registration dropped from the build makes
  // its entry fail here by name.
  for (const char* item : {"Tamanhos", "Mercadorias", "ListagemNcm", "ImportaNcm", "MenuImportaIbge", "AlteracaoDeSenha",
                           "AlteracaoData", "LogSupervisor", "MenuBackup", "AtualizarCustoMedio1", "AtualizaConsig",
                           "AtualizacaoK7", "AtualizacaoWixo", "SuporteRemoto1", "ListagemMercadorias",
                           "ManutMercadorias", "AtualPrecos", "AtualNcm", "AtualizaodeTributao1", "Promocoes", "Transferncia1",
                           "Entrada1", "ConferTransfer", "EntradaporLote1", "VendasporLoja1", "VendasporVendedor1",
                           "VendasDiariasLoja", "VendasPorDiaFormaPagto", "FaturamPorLoja", "QtdeVendasporLoja1",
                           "TotMercPorVendedor", "AoConsumidor", "EstatFaixaValor",
                           "VendasporVendedoreCondPagto1", "EstatInadimp", "ClientesABaixar", "GerInadimplentes",
                           "CartasCobranca", "GraficoVendas1", "Vendas21", "GraficoVendasMes", "VendasporHora1",
                           "Vendas23", "ValordoEstoque1", "MovimentodeEstoque1", "RelatGiroEstoque",
                           "RelatGiroEstoque3", "RelatGiroEstoquePorTamanho", "GirodoEstoqueporReferncia1",
                           "RelatGiroEstoquePorGrade", "GiroEstoque", "RelatGiroEstoque4", "RelatGiroEstoque4b",
                           "RelatSugestaoCompra", "TotalizacaoEntradas", "RelatInventarioRetro", "RelatInventario2", "RelatInventario", "PosicaoEstoque", "MenuConcTransf", "RelatMovimEstoque", "MercVend", "VendasMercadForpag",
                           "MercadoriasMaisVendidas1", "RelatOrdensServico1", "Comissoes", "ComprasFuncionario",
                           "ExportaSiscobra", "ExporaodeDadosparaTidas1", "ExportaodeDadosCSV1",
                           "ExportaodeDadosparaSite1", "CrediarioAberto1", "RelRecCred", "ResumoContasReceber",
                           "CarteiraCobranca", "ChequesEmAberto1", "FechaConvenio", "EmailsClientes",
                           "Aniversariantes1", "GraficoCrediario", "ConsigAberto", "HistoricoConsignacoes",
                           "MenuRelatVendasCT", "MenuRelatRecebCT", "PrevisaoRecebimentos", "VisualizaNFe",
                           "MenuNFsDevolucao", "ContasPagar", "GruposdeDespesas1", "NFsEntrada", "Fornecedores",
                           "GraficoPagar1", "ClientesSemConta", "ClientesComContaemDia1", "Clientes1",
                           "EstatClientes", "MaisCompraram1"})
    EXPECT_TRUE(EntradaMenuDisponivel(QLatin1String(item))) << item;
  // A factory with no menu entry still has to be registered, for the start-up to find it by class.
  EXPECT_TRUE(FabricaRegistrada(QStringLiteral("TFormAtualizaVersao")));  // opened at start-up, not from the menu
  for (const auto& e : TabelaMenuFormularios()) {
    const TFabricaFormulario fabrica = FabricaRegistrada(QLatin1String(e.Classe));
    // Classes without a factory are left to FormulariosSubstitutos in other tests.
    if (!fabrica) continue;
    // Owned by Application and deleted right away. The QPointer shows whether the factory returned
    // a form at all.
    QPointer<TForm> f = fabrica(Application);
    ASSERT_TRUE(f) << e.Classe;
    EXPECT_EQ(f->ClassName(), QLatin1String(e.Classe));
    delete f.data();
  }
  // Lets the deletions queued above run before CriaFormulario is tried.
  Application->ProcessMessages();
  // An unknown class name throws instead of returning null.
  EXPECT_THROW(CriaFormulario(QStringLiteral("TFormQueNaoExiste"), Application), Exception);
}

// A rule of the menu set-up: a session value and the items it disables.
struct Regra {
  const char* caso;
  std::function<void(TFormBib*)> ajuste;
  // Item names expected disabled. An empty list means the change disables nothing.
  std::vector<const char*> desabilitados;
};
void PrintTo(const Regra& c, std::ostream* os) { *os << c.caso; }

class MenuDireitos : public Menu, public ::testing::WithParamInterface<Regra> {};

TEST_P(MenuDireitos, UsuarioSemODireitoVeAsEntradasDesabilitadas) {
  // Without substitutes, entries whose forms do not exist would also be disabled and mixed into
  // the list compared.
  FormulariosSubstitutos substitutos;
  TFormMenuRetaguarda* m = l.CriaJanela();
  TodosOsDireitos();
  // The right is changed after all rights are granted and before the two set-up calls read it.
  GetParam().ajuste(FormBib);
  m->ConfiguraMenuPrincipal();
  m->AplicaDireitosMenu();
  std::vector<TMenuItem*> itens;
  ColetaItens(m->MainMenu1->Items(), itens);
  QStringList esperados;
  for (const char* n : GetParam().desabilitados) esperados << QLatin1String(n);
  QStringList desabilitados;
  for (TMenuItem* i : itens)
    if (!i->Enabled()) desabilitados << i->Name;
  // Both lists are sorted, so the order of items in the menu does not matter.
  esperados.sort();
  desabilitados.sort();
  EXPECT_EQ(desabilitados, esperados);
}

// Most rights disable on anything other than "S": Saida, Compras and Comissoes with an empty
// string, AlteracaoDaData with "n". Administration alone disables only on "N", so an empty value
// keeps it. A user right and a company right each disable MenuEstoque and MenuCompras.
INSTANTIATE_TEST_SUITE_P(
    Casos, MenuDireitos,
    ::testing::Values(
        Regra{"TodosOsDireitos", [](TFormBib*) {}, {}},
        Regra{"Balanco", [](TFormBib* b) { b->AceRT_Est_Bal = "N"; }, {"EstoqueBalanco"}},
        Regra{"Saida", [](TFormBib* b) { b->AceRT_Est_Sai = ""; }, {"MenuSaida1"}},
        Regra{"Entradas", [](TFormBib* b) { b->AceRT_Est_Ent = "N"; }, {"EntradaAvulsa1", "EntradaporLote1"}},
        Regra{"Ajuste", [](TFormBib* b) { b->AceRT_Est_Aju = "N"; }, {"AjustedeEstoque1"}},
        Regra{"Backup", [](TFormBib* b) { b->AceRT_Backup = "N"; }, {"MenuBackup"}},
        Regra{"Vendas", [](TFormBib* b) { b->AceRT_Vendas = "N"; }, {"MenuVendas"}},
        Regra{"EstoqueDoUsuario", [](TFormBib* b) { b->AceRT_Estoque = "N"; }, {"MenuEstoque"}},
        Regra{"EstoqueDaEmpresa", [](TFormBib* b) { b->AcessoEstoque = "N"; }, {"MenuEstoque"}},
        Regra{"ComprasDoUsuario", [](TFormBib* b) { b->AceRT_Compras = ""; }, {"MenuCompras"}},
        Regra{"ComprasDaEmpresa", [](TFormBib* b) { b->AcessoCompras = "N"; }, {"MenuCompras"}},
        Regra{"AdministracaoSoComN", [](TFormBib* b) { b->AceConfSis = "N"; }, {"MenuAdmin"}},
        Regra{"AdministracaoVaziaMantem", [](TFormBib* b) { b->AceConfSis = ""; }, {}},
        Regra{"GrupoDeEmpresa", [](TFormBib* b) { b->Empresa = 2; }, {"GraficoPagar1"}},
        Regra{"RelatoriosVendas", [](TFormBib* b) { b->AceRelVen = "N"; }, {"RelatoriosVendas"}},
        Regra{"GraficosVendas", [](TFormBib* b) { b->AceGraVen = "N"; }, {"GraficosVenda"}},
        Regra{"RelatoriosEstoque", [](TFormBib* b) { b->AceRelEst = "N"; }, {"RelatoriosEstoque"}},
        Regra{"GraficosEstoque", [](TFormBib* b) { b->AceGraEst = "N"; }, {"GraficosEstoque"}},
        Regra{"MercadoriasVendidas", [](TFormBib* b) { b->AceFcRel02 = "N"; }, {"MercVend"}},
        Regra{"Comissoes", [](TFormBib* b) { b->AceFcRel04 = ""; }, {"Comissoes"}},
        Regra{"AlteracaoDeSenha", [](TFormBib* b) { b->AceFc_AltSen = "N"; }, {"AlteracaoDeSenha"}},
        Regra{"AlteracaoDaData", [](TFormBib* b) { b->AceFc_AltDat = "n"; }, {"AlteracaoData"}}),
    [](const ::testing::TestParamInfo<Regra>& i) { return std::string(i.param.caso); });

// A parameter gate: the session or parameter values and the items shown.
struct Portao {
  const char* caso;
  // An empty key writes no parameter row, which is how the absent cases are built.
  const char* chave;  // parameter (empty: none)
  const char* valor;
  std::function<void(TFormBib*)> ajuste;
  std::vector<const char*> itens;
  bool visiveis;
};
void PrintTo(const Portao& c, std::ostream* os) { *os << c.caso; }

class MenuParametros : public Menu, public ::testing::WithParamInterface<Portao> {};

TEST_P(MenuParametros, ParametroMostraOuEscondeAsEntradas) {
  const Portao& p = GetParam();
  // The parameter is written before the window is created, so the set-up finds it.
  if (*p.chave) l.Parametro(QString::fromUtf8(p.chave), QString::fromUtf8(p.valor));
  TFormMenuRetaguarda* m = l.CriaJanela();
  TodosOsDireitos();
  if (p.ajuste) p.ajuste(FormBib);
  m->ConfiguraMenuPrincipal();
  m->AplicaDireitosMenu();
  for (const char* n : p.itens) EXPECT_EQ(l.Item(QLatin1String(n))->Visible(), p.visiveis) << n;
}

// Entries that share the fiscal-integration gate, read from FormBib->IntegracaoFiscal rather than
// from a parameter.
const std::vector<const char*> kFiscais = {"FaturamPorLoja", "ListagemNcm", "ImportaNcm",
                                           "AtualNcm", "AtualizaodeTributao1", "AtualizacaoWixo"};

// The value is trimmed but case-sensitive: " SIM " shows the old inventory report, while "sim"
// hides the transfer check. The service-order report needs both Acesso_OS and UsaOrdensDeServico.
INSTANTIATE_TEST_SUITE_P(
    Casos, MenuParametros,
    ::testing::Values(
        Portao{"ConferenciaSim", "CONFERENCIA DE TRANSFERENCIA", "SIM", nullptr, {"ConferTransfer", "MenuConcTransf"}, true},
        Portao{"ConferenciaNao", "CONFERENCIA DE TRANSFERENCIA", "NAO", nullptr, {"ConferTransfer", "MenuConcTransf"}, false},
        Portao{"ConferenciaAusente", "", "", nullptr, {"ConferTransfer", "MenuConcTransf"}, false},
        Portao{"ConferenciaMinusculo", "CONFERENCIA DE TRANSFERENCIA", "sim", nullptr, {"ConferTransfer"}, false},
        Portao{"InventarioAntigoSim", "HABILITA RELATORIO ANTIGO DE INVENTARIO", " SIM ", nullptr, {"RelatInventario"}, true},
        Portao{"InventarioAntigoNao", "HABILITA RELATORIO ANTIGO DE INVENTARIO", "N", nullptr, {"RelatInventario"}, false},
        Portao{"LivroSim", "HABILITA LIVRO REGISTRO DE INVENTARIO", "SIM", nullptr, {"RelatInventario2"}, true},
        Portao{"LivroAusente", "", "", nullptr, {"RelatInventario2"}, false},
        Portao{"FiscalSim", "", "", [](TFormBib* b) { b->IntegracaoFiscal = "SIM"; }, kFiscais, true},
        Portao{"FiscalVazio", "", "", [](TFormBib* b) { b->IntegracaoFiscal = ""; }, kFiscais, false},
        Portao{"OrdensComAcesso", "", "", nullptr, {"RelatOrdensServico1"}, true},
        Portao{"OrdensSemAcesso", "", "", [](TFormBib* b) { b->Acesso_OS = "N"; }, {"RelatOrdensServico1"}, false},
        Portao{"SemOrdensDeServico", "", "", [](TFormBib* b) { b->UsaOrdensDeServico = false; }, {"RelatOrdensServico1"}, false}),
    [](const ::testing::TestParamInfo<Portao>& i) { return std::string(i.param.caso); });

TEST_F(Menu, CorDeFundoEVersoes) {
  struct Caso {
    const char* valor;
    TColor cor;
  } casos[] = {{"C0C0C0", 0xC0C0C0}, {"FF0000", 0xFF0000}, {"", 11319485}, {"AZUL", 11319485}};
  for (const Caso& c : casos) {
    l.Parametro(QStringLiteral("COR DE FUNDO"), QLatin1String(c.valor));
    // A new window per case, deleted at the end of the loop, so each colour is read fresh from the
    // parameter.
    TFormMenuRetaguarda* m = l.CriaJanela();
    m->ConfiguraMenuPrincipal();
    EXPECT_EQ(m->Color(), c.cor) << c.valor;
    EXPECT_EQ(m->LabelVersao->Text(), QStringLiteral("K7 v.4.5.161"));
    // The database version comes from the environment, separate from the program version label.
    EXPECT_EQ(m->LabelVersaoBD->Text(), QStringLiteral("Banco de Dados v.1.9.086"));
    delete m;
  }
}

TEST_F(Menu, EntradasQueDependemDeParametroLidoACadaClique) {
  FormulariosSubstitutos s;
  TFormMenuRetaguarda* m = l.CriaJanela();
  TodosOsDireitos();
  // Rights are applied before any parameter below is written, so what follows can only come from
  // values read at click time.
  m->AplicaDireitosMenu();

  l.Parametro(QStringLiteral("PERMITE LIMPAR MOVIMENTO"), QStringLiteral("NAO"));
  l.Parametro(QStringLiteral("HABILITA ROTINA DE EXCLUSÃO GERAL DE MERCADORIAS"), QString());
  // One answer for each of the three blocked entries.
  for (int i = 0; i < 3; ++i) l.a.dialogos.Answer(QStringLiteral("Rotina Bloqueada!"), IDOK);
  EscolheNoMenu(m->EliminarMovimentoAntigo1);
  EscolheNoMenu(m->BaixarCrediario1);
  EscolheNoMenu(m->ExclusaoMercadorias1);
  // These entries open real forms, so no substitute opening is recorded even after they unblock.
  EXPECT_TRUE(s.Abertos.isEmpty());
  ASSERT_EQ(l.a.dialogos.Boxes().size(), 3u);
  // The blocked entries' boxes carry a different value under 0xFFF from the login refusals.
  for (const auto& b : l.a.dialogos.Boxes()) EXPECT_EQ(b.flags & 0xFFF, 16);

  // Without their parameters, these two open the commission form and the inventory book.
  EscolheNoMenu(m->Comissoes);
  EscolheNoMenu(m->RelatInventario2);
  l.Parametro(QStringLiteral("PERMITE LIMPAR MOVIMENTO"), QStringLiteral("SIM"));
  l.Parametro(QStringLiteral("HABILITA ROTINA DE EXCLUSÃO GERAL DE MERCADORIAS"), QStringLiteral("SIM"));
  l.Parametro(QStringLiteral("PERCENTUAL DE COMISSAO POR GRUPO"), QStringLiteral("SIM"));
  l.Parametro(QStringLiteral("INVENTARIO MODELO B"), QStringLiteral("SIM"));
  // With the parameters now set, the same entries open their forms instead of a box.
  EscolheNoMenu(m->EliminarMovimentoAntigo1);
  EscolheNoMenu(m->BaixarCrediario1);
  EscolheNoMenu(m->ExclusaoMercadorias1);
  // With PERCENTUAL DE COMISSAO POR GRUPO set, the commission entry opens the by-group form.
  EscolheNoMenu(m->Comissoes);
  EscolheNoMenu(m->RelatInventario2);
  EXPECT_TRUE(s.Abertos.isEmpty());
  QStringList manutencao;
  const QStringList abertos = {"TFormEliminarMovto", "TFormBaixarCrediario", "TFormExclusaoMercadorias",
                                "TFormComissoes", "TFormComissoesGrupo", "TFormInventario2", "TFormInventarioB"};
  // Deletes the forms the clicks opened and records each class, which proves every form was
  // created.
  ApagaFormularios([&](TForm* f) {
    if (!abertos.contains(f->ClassName())) return false;
    manutencao << f->ClassName();
    return true;
  });
  manutencao.sort();
  // The commission entry opened the commission form, then (with the parameter) the one by goods group; the old
  // inventory book's entry the book, then (with its parameter) the variant B report.
  EXPECT_EQ(manutencao, (QStringList{"TFormBaixarCrediario", "TFormComissoes", "TFormComissoesGrupo", "TFormEliminarMovto",
                                     "TFormExclusaoMercadorias", "TFormInventario2", "TFormInventarioB"}));
  // Still three: unblocked entries show no box.
  EXPECT_EQ(l.a.dialogos.Boxes().size(), 3u);
}

TEST_F(Menu, CadaCliqueAbreOutraInstancia) {
  TFormMenuRetaguarda* m = l.CriaJanela();
  auto contaLogs = [] {
    int n = 0;
    for (int i = 0; i < Screen->FormCount(); ++i)
      if (Screen->Forms(i)->ClassName() == QLatin1String("TFormLogSupervisor")) ++n;
    return n;
  };
  // Two clicks give two forms, so an entry never reuses an open instance.
  EscolheNoMenu(m->LogSupervisor);
  EscolheNoMenu(m->LogSupervisor);
  EXPECT_EQ(contaLogs(), 2);
  // Removes both instances so they do not reach the next test.
  ApagaFormularios({QStringLiteral("TFormLogSupervisor")});
}

TEST_F(Menu, ResolucaoDaTela) {
  struct Caso {
    int largura;
    const char* mensagem;
    bool encerra;
  } casos[] = {{799, "Resolução Mínima: 800x600 pixels!", true},
               {800, "Resolução Mínima Recomendada: 1000x700 pixels!", false},
               {999, "Resolução Mínima Recomendada: 1000x700 pixels!", false},
               {1000, nullptr, false}};
  for (const Caso& c : casos) {
    Screen->SetSizeForTests(QSize(c.largura, 768));
    // Each case creates its own window, so the previous case's termination and boxes are cleared
    // first.
    Application->ResetTerminated();
    l.a.dialogos.Clear();
    if (c.mensagem) l.a.dialogos.Answer(QString::fromUtf8(c.mensagem), IDOK);
    TFormMenuRetaguarda* m = l.CriaJanela();
    EXPECT_EQ(l.a.dialogos.Boxes().size(), c.mensagem ? 1u : 0u) << c.largura;
    if (c.mensagem) {
      EXPECT_EQ(l.a.dialogos.Boxes()[0].flags & 0xFFF, 48);
    }
    EXPECT_EQ(Application->Terminated(), c.encerra) << c.largura;
    // The window stays disabled whatever the width, since no login has run.
    EXPECT_FALSE(m->Enabled());
    delete m;
    // The global still points at the window just deleted, so it is reset before the next case
    // creates another.
    FormMenuRetaguarda = nullptr;
  }
  // Leaves later tests a running application after the 799-wide case ended it.
  Application->ResetTerminated();
}

TEST_F(Menu, SairPerguntaELimpaOsRelatorios) {
  TFormMenuRetaguarda* m = l.CriaJanela();
  m->SetEnabled(true);
  const QString htm = l.ProgramDir() + QStringLiteral("/html/Relatorio.htm");
  const QString txt = l.ProgramDir() + QStringLiteral("/html/Relatorio.txt");
  // Empty report files for the exit to clean up.
  for (const QString& n : {htm, txt}) {
    QFile f(n);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  const QString pergunta = QStringLiteral("Deseja realmente sair do K7?");
  // No, by Sair, by Escape and by the window's close: nothing happens.
  l.a.dialogos.Answer(pergunta, IDNO).Answer(pergunta, IDNO).Answer(pergunta, IDNO);
  EscolheNoMenu(m->Sair1);
  WORD esc = VK_ESCAPE;
  // Escape goes through the window's key handler, the same question as the menu's Sair.
  m->FormKeyDown(m, esc, {});
  m->Close();
  Application->ProcessMessages();
  // After three refusals the window is still the main window, and the program still runs.
  ASSERT_EQ(FormMenuRetaguarda, m);
  EXPECT_FALSE(Application->Terminated());
  EXPECT_TRUE(QFile::exists(htm));
  // Every exit question carries the same flag value under 0xFFF.
  for (const auto& b : l.a.dialogos.Boxes()) EXPECT_EQ(b.flags & 0xFFF, 36);

  l.a.dialogos.Answer(pergunta, IDYES);
  EscolheNoMenu(m->Sair1);
  EXPECT_TRUE(Application->Terminated());
  // Confirming deletes the .htm report but keeps the .txt one.
  EXPECT_FALSE(QFile::exists(htm));
  EXPECT_TRUE(QFile::exists(txt));
  Application->ProcessMessages();
  // Lets the queued close run, then clears the termination for the tests that follow.
  Application->ResetTerminated();
}

// A JPEG picture of the given size.
QByteArray Jpeg(int largura, int altura, const QColor& cor) {
  // A single-colour picture. Only its size matters to the tests that check layout.
  QImage img(largura, altura, QImage::Format_RGB32);
  img.fill(cor);
  QByteArray bytes;
  QBuffer b(&bytes);
  b.open(QIODevice::WriteOnly);
  // Encoded in memory so the test server can hand out the bytes as a download.
  img.save(&b, "JPG");
  return bytes;
}

// The picture of the day arrives behind the open window: waits for its
// download to end (answered or failed).
void EsperaImagemDoDia(TFormMenuRetaguarda* m) {
  while (m->IdHTTP1->GetPendente()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// "Sair" (the menu or Escape) asks once, although quitting closes the
// window again.
TEST_F(Menu, SairPerguntaUmaVezSo) {
  const QString pergunta = QStringLiteral("Deseja realmente sair do K7?");
  // Both paths to leaving the program are run in the same test.
  for (bool porEsc : {false, true}) {
    SCOPED_TRACE(porEsc ? "Esc" : "Sair");
    TFormMenuRetaguarda* m = l.CriaJanela();
    m->SetEnabled(true);
    // Shown and active so that quitting really closes the window, which passes through the exit
    // check a second time.
    ShowAndActivate(m);
    l.a.dialogos.Clear();
    l.a.dialogos.Answer(pergunta, IDYES);
    if (porEsc) {
      WORD esc = VK_ESCAPE;
      m->FormKeyDown(m, esc, {});
    } else {
      EscolheNoMenu(m->Sair1);
    }
    Application->ProcessMessages();
    EXPECT_TRUE(Application->Terminated());
    // One box in total, although closing the window would ask too.
    EXPECT_EQ(l.a.dialogos.Boxes().size(), 1u);
    Application->ResetTerminated();
    // Deletes the window and the forms left behind, so the next pass creates a new one.
    delete FormMenuRetaguarda;
    FormMenuRetaguarda = nullptr;
    LiberaFormularios();
  }
}

// The demo's download folder (where scripts/run points the program) holds
// the main window's picture.
TEST_F(Menu, ADemonstracaoMostraAImagemDaJanelaPrincipal) {
  // A server built with no folder. The picture asked for has to come from what the server already
  // holds.
  HttpFixtureServer servidor;
  DefineEnderecoServidorDownload(servidor.BaseUrl());
  TFormMenuRetaguarda* m = l.CriaJanela();
  TodosOsDireitos();
  m->SetEnabled(true);
  m->PreparaJanelaPrincipal();
  EsperaImagemDoDia(m);
  // One request per preparation of the window.
  EXPECT_EQ(servidor.Requests(QStringLiteral("/k7_img01.jpg")), 1);
  EXPECT_GT(m->Image3->Picture()->Width(), 100);
  EXPECT_GT(m->Image3->Picture()->Height(), 100);
}

TEST_F(Menu, PreparacaoBaixaAImagemECentraliza) {
  // Built with the program's folder, and told below which bytes to return for the picture of the
  // day.
  HttpFixtureServer servidor(l.ProgramDir());
  servidor.Serve(QStringLiteral("/k7_img01.jpg"), Jpeg(300, 200, Qt::darkCyan));
  DefineEnderecoServidorDownload(servidor.BaseUrl());
  {
    // Written in the working folder, which FormBib->Logo then names by a relative path.
    QFile logo(QStringLiteral("logo.jpg"));
    ASSERT_TRUE(logo.open(QIODevice::WriteOnly));
    logo.write(Jpeg(120, 60, Qt::yellow));
  }
  FormBib->Logo = QStringLiteral("logo.jpg");
  TFormMenuRetaguarda* m = l.CriaJanela();
  TodosOsDireitos();
  m->SetEnabled(true);
  m->PreparaJanelaPrincipal();
  EsperaImagemDoDia(m);

  EXPECT_EQ(servidor.Requests(QStringLiteral("/k7_img01.jpg")), 1);
  EXPECT_TRUE(QFile::exists(TFormMenuRetaguarda::ArquivoImagemBaixada()));
  // The downloaded picture is saved under os::Root(), and the later cases show it from there.
  EXPECT_TRUE(TFormMenuRetaguarda::ArquivoImagemBaixada().startsWith(os::Root()));
  EXPECT_EQ(m->Left(), 0);
  EXPECT_EQ(m->Top(), 0);
  // The window is placed at the origin and spans the screen's full work-area width.
  EXPECT_EQ(m->Width(), Screen->WorkAreaWidth());
  EXPECT_EQ(m->Image3->Picture()->Width(), 300);
  // The picture is centred in the client area: 1000 pixels of client width and a 300-pixel picture
  // give a left of 350.
  EXPECT_EQ(m->Image3->Left(), (m->ClientWidth() - 300) / 2);
  EXPECT_EQ(m->Image3->Top(), (m->ClientHeight() - 200) / 2);
  EXPECT_EQ(m->Image2->Picture()->Width(), 120);
  // Panel2 is centred as a 746-pixel-wide block and placed near the bottom.
  EXPECT_EQ(m->Panel2->Left(), (m->ClientWidth() - 746) / 2);
  EXPECT_EQ(m->Panel2->Top(), m->ClientHeight() - 139 - 35);
  EXPECT_EQ(m->Text(), QStringLiteral("K7 Retaguarda - LOJA 1"));
  EXPECT_FALSE(m->isVisible());
  EXPECT_TRUE(m->MenuConfigurado);
  delete m;
  FormMenuRetaguarda = nullptr;

  // The next start finds no server: the earlier picture is shown.
  servidor.Fail(QStringLiteral("/k7_img01.jpg"), 404);
  m = l.CriaJanela();
  m->PreparaJanelaPrincipal();
  EsperaImagemDoDia(m);
  EXPECT_EQ(m->Image3->Picture()->Width(), 300);
  // A failed download shows no message box.
  EXPECT_TRUE(l.a.dialogos.Boxes().empty());
  delete m;
  FormMenuRetaguarda = nullptr;

  // The window is ready before the server answers: the saved picture first,
  // the new one (saved too) once it is in, centred like the first.
  servidor.Serve(QStringLiteral("/k7_img01.jpg"), Jpeg(200, 100, Qt::darkRed));
  m = l.CriaJanela();
  m->PreparaJanelaPrincipal();
  EXPECT_TRUE(m->MenuConfigurado);
  // The preparation returns with the download still pending, so the window is ready before the
  // server answers.
  EXPECT_TRUE(m->IdHTTP1->GetPendente());
  // Meanwhile the 300-wide picture saved earlier is shown.
  EXPECT_EQ(m->Image3->Picture()->Width(), 300);
  EsperaImagemDoDia(m);
  // The new 200-wide picture replaces it and is re-centred: (ClientWidth − 200) / 2.
  EXPECT_EQ(m->Image3->Picture()->Width(), 200);
  EXPECT_EQ(m->Image3->Left(), (m->ClientWidth() - 200) / 2);
  EXPECT_EQ(m->Image3->Top(), (m->ClientHeight() - 100) / 2);
  EXPECT_EQ(QImage(TFormMenuRetaguarda::ArquivoImagemBaixada()).width(), 200);
  // Three preparations, one request each, including the one that failed.
  EXPECT_EQ(servidor.Requests(QStringLiteral("/k7_img01.jpg")), 3);
}

TEST_F(Menu, SemRedeNemImagensOMenuEPreparadoIgual) {
  // The logo names a file that does not exist, and the empty picture below shows it is skipped.
  FormBib->Logo = QStringLiteral("nao-existe.jpg");
  TFormMenuRetaguarda* m = l.CriaJanela();
  TodosOsDireitos();
  FormBib->AceRT_Backup = QStringLiteral("N");
  m->PreparaJanelaPrincipal();
  EXPECT_TRUE(m->Image3->Picture()->Empty());
  EXPECT_TRUE(m->Image2->Picture()->Empty());
  EXPECT_TRUE(m->MenuConfigurado);
  // Rights still apply with no pictures: backup stays disabled.
  EXPECT_FALSE(m->MenuBackup->Enabled());
  EXPECT_EQ(m->Text(), QStringLiteral("K7 Retaguarda - LOJA 1"));
  EXPECT_TRUE(l.a.dialogos.Boxes().empty());
}

// A FIFO at the picture of the day's name, and the station's logo a link to
// one: the set-up waited on them for good after every login. Each picture
// is left out, and the set-up goes on without a word.
TEST_F(Menu, UmFifoNoLugarDasImagensNaoPrendeAPreparacao) {
  // A FIFO replaces the saved picture of the day, and the logo is a link to a second FIFO, so
  // opening either file for reading could block.
  const QString imagem = TFormMenuRetaguarda::ArquivoImagemBaixada();
  const QString canal = QDir::current().filePath(QStringLiteral("canal"));
  const QString logo = QDir::current().filePath(QStringLiteral("logo.jpg"));
  ASSERT_TRUE(QDir().mkpath(QFileInfo(imagem).absolutePath()));
  // mkfifo returns 0 on success. The picture's folder is created first because the FIFO takes its
  // path.
  for (const QString& fifo : {imagem, canal}) ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  // The logo is a link, so the block would come from what the link points to, not from the name
  // itself.
  ASSERT_TRUE(QFile::link(canal, logo));
  FormBib->Logo = QStringLiteral("logo.jpg");
  TFormMenuRetaguarda* m = l.CriaJanela();
  TodosOsDireitos();
  // The helper gets the FIFO paths and the set-up to run. A false result means the set-up blocked
  // on one of them.
  EXPECT_TRUE(SemEsperarPelosFifos([&] { return QStringList{imagem, canal}; }, [&] { m->PreparaJanelaPrincipal(); }))
      << "the set-up waited on a FIFO";
  // Neither picture is loaded, and the set-up finishes as usual without a box.
  EXPECT_TRUE(m->Image3->Picture()->Empty());
  EXPECT_TRUE(m->Image2->Picture()->Empty());
  EXPECT_TRUE(m->MenuConfigurado);
  EXPECT_EQ(m->Text(), QStringLiteral("K7 Retaguarda - LOJA 1"));
  EXPECT_TRUE(l.a.dialogos.Boxes().empty());
}

// The picture of the README: the main window of a logged-in user.
TEST_F(Menu, ImagemDaJanelaPrincipal) {
  HttpFixtureServer servidor(l.ProgramDir());
  // A picture drawn in memory and served as the picture of the day, so the saved image shows a
  // real banner.
  QImage banner(520, 300, QImage::Format_RGB32);
  {
    QPainter p(&banner);
    QLinearGradient g(0, 0, 520, 300);
    g.setColorAt(0, QColor(0x2E, 0x6F, 0x73));
    g.setColorAt(1, QColor(0x9F, 0xC9, 0xB8));
    p.fillRect(banner.rect(), g);
    QFont f;
    f.setPixelSize(40);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(banner.rect(), Qt::AlignCenter, QStringLiteral("Coleção Verão"));
  }
  QByteArray bytes;
  QBuffer b(&bytes);
  b.open(QIODevice::WriteOnly);
  // Encoded at quality 92 for the server to return.
  banner.save(&b, "JPG", 92);
  servidor.Serve(QStringLiteral("/k7_img01.jpg"), bytes);
  DefineEnderecoServidorDownload(servidor.BaseUrl());
  // A fixed screen size, so the window's width, checked below, does not depend on the machine.
  Screen->SetSizeForTests(QSize(1280, 800));

  QImage logo(240, 120, QImage::Format_RGB32);
  {
    logo.fill(Qt::white);
    QPainter p(&logo);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0xB0, 0x3A, 0x5B), 4));
    p.drawEllipse(QPoint(50, 60), 34, 34);
    QFont f;
    f.setPixelSize(30);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(0xB0, 0x3A, 0x5B));
    p.drawText(QRect(16, 26, 68, 68), Qt::AlignCenter, QStringLiteral("M"));
    f.setPixelSize(22);
    p.setFont(f);
    p.drawText(QRect(92, 30, 148, 30), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("MODAS"));
    f.setBold(false);
    p.setFont(f);
    p.setPen(QColor(0x55, 0x55, 0x55));
    p.drawText(QRect(92, 60, 148, 30), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("CENTRO"));
  }
  // The logo is saved in the working folder, where the relative name in FormBib->Logo finds it.
  ASSERT_TRUE(logo.save(QStringLiteral("logo.jpg"), "JPG", 92));
  FormBib->Logo = QStringLiteral("logo.jpg");

  l.Sql(SqlUsuario(QStringLiteral("MARIA"), QStringLiteral("SEC123")));
  // These session values fill the title and the status bar of the picture.
  FormBib->Nomfan = QStringLiteral("MODAS CENTRO");
  FormBib->Caixa = QStringLiteral("1");
  FormBib->HoraServidor = QStringLiteral("10:42:00");
  l.CriaJanela();
  l.a.dialogos.OnModal(QStringLiteral("TFormValidaUsuario"), [](TForm& f) {
    Digita(static_cast<TFormValidaUsuario&>(f), QStringLiteral("MARIA"), QStringLiteral("SEC123"));
  });
  // A real login through the dialog, so the window is set up the way a user sees it.
  MostraLogin();
  ASSERT_TRUE(FormBib->UsuarioLogado);
  // Called directly because no message loop runs to refresh the status bar.
  AtualizaBarraStatus();
  AtualizaBarraStatusDatas();
  FormMenuRetaguarda->Show();
  // The grab waits for the picture of the day, or the banner would be missing from the image.
  EsperaImagemDoDia(FormMenuRetaguarda);
  Application->ProcessMessages();
  const QImage janela = FormMenuRetaguarda->grab().toImage();
  // Saved in the test database's output folder.
  const QString arquivo = TestDatabase::OutputDir() + QStringLiteral("/main-window.png");
  EXPECT_TRUE(janela.save(arquivo));
  EXPECT_GT(janela.width(), 1000);
  // Hidden again so the window does not stay on screen after the test.
  FormMenuRetaguarda->SetVisible(false);
}

}  // namespace
