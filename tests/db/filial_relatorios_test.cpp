// The branch rule of the report forms, over every report form registered:
// where the branch starts, what a user bound to a branch and a user bound to
// a company group may ask for, and what a group's user sees with the branch
// left empty (on the demo shop, which has sales, store credit and stock at
// three branches).
#include "DemoConstruido.h"
#include "RelatoriosDemo.h"
#include "jvcl/JvToolEdit.h"
#include "jvcl/JvValidateEdit.h"
#include "shell/MenuFormularios.h"
#include "vcl/Buttons.h"
#include <QFile>
#include <QPointer>
#include <map>

namespace {

// Where the branch edit starts for a user bound to nothing (SemCampo: the
// form has no branch edit).
enum class Inicio { Estacao, Vazia, SemCampo };
// What a user of a company group gets with the branch edit left empty.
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
    for (const QString& classe : ClassesRegistradas()) {
      TForm* f = CriaFormulario(classe, Application);
      if (auto* rel = dynamic_cast<TFormRelatorio*>(f))
        r[classe] = rel;
      else
        delete f;
    }
    return r;
  }
  static void Fecha(std::map<QString, QPointer<TFormRelatorio>>& forms) {
    for (auto& [classe, f] : forms) delete f.data();
    LiberaFormularios();
  }
  AmbienteLogin l;
  ScriptedDialogs dialogos;
};

// Every report form with a branch edit: where that edit starts, and what a
// user of a company group gets with it empty.
const std::map<QString, Regra> kFormularios = {
    {"TFormAoConsumidor", {Inicio::Vazia, Grupo::Filiais}},
    {"TFormClientesComConta", {Inicio::Vazia, Grupo::Filiais}},
    {"TFormClientesMaisCompraram", {Inicio::Vazia, Grupo::Filiais}},
    {"TFormClientesSemConta", {Inicio::Vazia, Grupo::Filiais}},
    {"TFormComissoes", {Inicio::Estacao, Grupo::Filiais}},
    {"TFormComissoesGrupo", {Inicio::Estacao, Grupo::Filiais}},
    {"TFormConsigAberto", {Inicio::Estacao, Grupo::Obrigatoria}},
    {"TFormConsigHistor", {Inicio::Estacao, Grupo::Filiais}},
    {"TFormConsultaEstoque", {Inicio::Vazia, Grupo::Filiais}},
    {"TFormContasReceber", {Inicio::Vazia, Grupo::Filiais}},
    {"TFormDiferCaixa", {Inicio::Estacao, Grupo::Filiais}},
    {"TFormEstatClientes", {Inicio::Vazia, Grupo::Filiais}},
    {"TFormEstatFaixaValor", {Inicio::Vazia, Grupo::Filiais}},
    {"TFormFechaConven", {Inicio::Vazia, Grupo::Filiais}},
    {"TFormGerInadimplentes", {Inicio::Vazia, Grupo::Filiais}},
    {"TFormGiroEstoque2", {Inicio::Vazia, Grupo::Filiais}},
    {"TFormGiroEstoque5", {Inicio::Vazia, Grupo::Filiais}},
    {"TFormGiroPorTamanho", {Inicio::Vazia, Grupo::Filiais}},
    {"TFormGraficoMovimEstoque", {Inicio::Vazia, Grupo::Filiais}},
    {"TFormGraficoPagar1", {Inicio::Vazia, Grupo::Todas}},  // payables: the menu hides it from a group's user
    {"TFormGraficoValorEstoque", {Inicio::Vazia, Grupo::Filiais}},
    {"TFormGraficoVendas1", {Inicio::Vazia, Grupo::Filiais}},
    {"TFormGraficoVendas2", {Inicio::Vazia, Grupo::Filiais}},
    {"TFormGraficoVendas3", {Inicio::Vazia, Grupo::Filiais}},
    {"TFormGraficoVendas4", {Inicio::Vazia, Grupo::Filiais}},
    {"TFormGraficoVendasHora", {Inicio::Vazia, Grupo::Filiais}},
    {"TFormInventario", {Inicio::Vazia, Grupo::Obrigatoria}},
    {"TFormInventario2", {Inicio::Vazia, Grupo::Obrigatoria}},
    {"TFormInventarioB", {Inicio::Vazia, Grupo::Obrigatoria}},
    {"TFormInventarioRetroativo", {Inicio::Estacao, Grupo::Obrigatoria}},
    {"TFormLogSupervisor", {Inicio::Vazia, Grupo::Filiais}},
    {"TFormMercadVendidas", {Inicio::Estacao, Grupo::Filiais}},
    {"TFormMercadoriasMaisVendidas", {Inicio::Vazia, Grupo::Filiais}},
    {"TFormMovtoCaixa", {Inicio::Estacao, Grupo::Obrigatoria}},
    {"TFormRelatGiroGrade", {Inicio::Estacao, Grupo::Filiais}},
    {"TFormRelatMovimEstoque", {Inicio::Estacao, Grupo::Filiais}},
    {"TFormRelatOrdSer", {Inicio::Estacao, Grupo::Filiais}},
    {"TFormRelatPrevRecebCT", {Inicio::Estacao, Grupo::Filiais}},
    {"TFormRelatRecebCT", {Inicio::Estacao, Grupo::Filiais}},
    {"TFormRelatSugestaoCompra", {Inicio::Vazia, Grupo::Filiais}},
    {"TFormRelatTotalEntradas", {Inicio::Vazia, Grupo::Filiais}},
    {"TFormRelatVendasCT", {Inicio::Estacao, Grupo::Filiais}},
    {"TFormResumoMovto", {Inicio::Estacao, Grupo::Todas}},  // the receipts summary lists every branch
    {"TFormTotMercPorVendedor", {Inicio::Estacao, Grupo::Filiais}},
    {"TFormVendasMercadForpag", {Inicio::Estacao, Grupo::Obrigatoria}},
    {"TFormVendasPorDiaFormaPagto", {Inicio::Vazia, Grupo::Filiais}},
    {"TFormVendasPorLoja", {Inicio::Vazia, Grupo::Filiais}},
    {"TFormVendasPorVendedora", {Inicio::Vazia, Grupo::Filiais}},
    {"TFormVendasPorVendedora2", {Inicio::Vazia, Grupo::Filiais}},
    // Forms without a branch edit.
    {"TFormFaturamPorLoja", {Inicio::SemCampo, Grupo::Filiais}},
    {"TFormGiroEstoque3", {Inicio::SemCampo, Grupo::Filiais}},
    {"TFormGraficoCrediario", {Inicio::SemCampo, Grupo::Filiais}},
    {"TFormQtdeVendasPorLoja", {Inicio::SemCampo, Grupo::Filiais}},
    {"TFormVendasDiariasPorLoja", {Inicio::SemCampo, Grupo::Filiais}},
    {"TFormCarteiraCobranca", {Inicio::SemCampo, Grupo::Todas}},
    {"TFormChePreEmAberto", {Inicio::SemCampo, Grupo::Todas}},
    {"TFormClientesABaixar", {Inicio::SemCampo, Grupo::Todas}},
    {"TFormComprasFunc", {Inicio::SemCampo, Grupo::Todas}},
    {"TFormDiferencaEstoque", {Inicio::SemCampo, Grupo::Obrigatoria}},
    {"TFormEstatInadimp", {Inicio::SemCampo, Grupo::Todas}},
    {"TFormExportaDadosCSV", {Inicio::SemCampo, Grupo::Todas}},
    {"TFormExportaDadosSite", {Inicio::SemCampo, Grupo::Todas}},
    {"TFormExportaSiscobra", {Inicio::SemCampo, Grupo::Todas}},
    {"TFormExportaTidas", {Inicio::SemCampo, Grupo::Todas}},
    {"TFormGiroEstoque", {Inicio::SemCampo, Grupo::Todas}},
    {"TFormGiroEstoque4", {Inicio::SemCampo, Grupo::Todas}},
    {"TFormGiroEstoque4b", {Inicio::SemCampo, Grupo::Todas}},
    {"TFormGraficoClientes", {Inicio::SemCampo, Grupo::Todas}},
    {"TFormListagemMercadorias", {Inicio::SemCampo, Grupo::Todas}},
    {"TFormListagemNcm", {Inicio::SemCampo, Grupo::Todas}},
    {"TFormMovtoPorLoja", {Inicio::SemCampo, Grupo::Todas}},
    {"TFormRelRecCred", {Inicio::SemCampo, Grupo::Todas}},
    {"TFormRelatConcTransf", {Inicio::SemCampo, Grupo::Todas}},
    {"TFormResumoContasReceber", {Inicio::SemCampo, Grupo::Todas}},
};

TEST_F(FilialRelatorios, OndeAFilialComecaEOUsuarioDeUmaFilial) {
  FormBib->Filial = QStringLiteral("2");  // the station's branch
  auto forms = Relatorios();
  for (auto& [classe, f] : forms) EXPECT_TRUE(kFormularios.count(classe)) << "a report form missing from the table: " << qPrintable(classe);
  for (const auto& [classe, regra] : kFormularios) EXPECT_TRUE(forms.count(classe)) << "not a report form: " << qPrintable(classe);
  std::map<QString, Inicio> comFilial;
  for (auto& [classe, f] : forms)
    if (f->EditFilial) {
      comFilial[classe] = f->EditFilial->Text().isEmpty() ? Inicio::Vazia : Inicio::Estacao;
      EXPECT_TRUE(f->EditFilial->Text().isEmpty() || f->EditFilial->Text() == QLatin1String("2")) << qPrintable(classe);
      EXPECT_TRUE(f->EditFilial->Enabled()) << qPrintable(classe);
    }
  std::map<QString, Inicio> esperado;
  for (const auto& [classe, regra] : kFormularios)
    if (regra.inicio != Inicio::SemCampo) esperado[classe] = regra.inicio;
  EXPECT_EQ(comFilial, esperado) << "a report form with a branch edit missing from the table, or starting elsewhere";
  Fecha(forms);

  // A user bound to branch 2 reports on it alone, in every form.
  FormBib->FilialUsuario = QStringLiteral("2");
  forms = Relatorios();
  for (auto& [classe, f] : forms)
    if (f->EditFilial) {
      EXPECT_EQ(f->EditFilial->Text(), QStringLiteral("2")) << qPrintable(classe);
      EXPECT_FALSE(f->EditFilial->Enabled()) << qPrintable(classe);
    }
  Fecha(forms);
  FormBib->Filial = QStringLiteral("1");
}

TEST_F(FilialRelatorios, UsuarioDeUmGrupoNaoPedeFilialDeFora) {
  FormBib->Empresa = 1;
  FormBib->FiliaisEmpresa = QStringLiteral("1");
  auto forms = Relatorios();
  for (auto& [classe, f] : forms) {
    if (!f->EditFilial) continue;
    SCOPED_TRACE(qPrintable(classe));
    ShowAndActivate(f.data());
    if (!f->EditFilial->Visible()) continue;  // a chart whose grouping hides the branch
    auto* grafico = dynamic_cast<TFormGrafico*>(f.data());
    QWidget* botao = grafico ? static_cast<QWidget*>(grafico->BitBtnPrepararGrafico) : f->BitBtn1;
    if (!botao || !botao->isVisible()) continue;  // a form whose search is not a report button shown now
    Redigita(f->EditFilial, QStringLiteral("2"));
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

// Forms whose figures the demo cannot judge,
// each with its reason: run, but not judged.
const std::map<QString, const char*> kNaoJulgados = {
    {"TFormRelatOrdSer", "the demo's service orders are all taken at the head office (branch 1)"},
    {"TFormRelatOrdSer", "the demo's service orders are all taken at the head office (branch 1)"},
    {"TFormRelatRecebCT", "the demo shop has no outsourced-credit receipts"},
    {"TFormClientesSemConta", "the demo's one customer without an open account is of branch 1"},
    {"TFormConsigHistor", "the demo's consignments are all taken at branch 1"},
    {"TFormEstatClientes", "its procedures take one branch or all: a group of several branches cannot be asked yet"},
};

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
  FormBib->ComandoVisualHtml = QStringLiteral("B");
  ScriptedDialogs dialogos;
  dialogos.AllowUnexpected = true;
  const auto roda = [&](const QString& classe, int empresa, const QString& filiais, bool periodoLargo) {
    FormBib->Empresa = empresa;
    FormBib->FiliaisEmpresa = filiais;
    TForm* f = CriaFormulario(classe, Application);
    // Five months back, so that every branch has sales, receipts and payments in the period.
    const auto periodo = [](TForm* form) {
      auto* r = dynamic_cast<TFormRelatorio*>(form);
      if (!r || !r->EditDatIni || !r->EditDatFim || !r->EditDatIni->isVisible() || !r->EditDatIni->isEnabled()) return;
      Redigita(r->EditDatIni, relatoriosdemo::Texto("%HOJE-150%"));
      Redigita(r->EditDatFim, relatoriosdemo::Texto("%HOJE%"));
    };
    const relatoriosdemo::Resultado r =
        relatoriosdemo::Roda(f, classe, l, dialogos, true, periodoLargo ? std::function<void(TForm*)>(periodo) : nullptr);
    f->Close();
    LiberaFormularios();
    return r;
  };
  for (const auto& [classe, regra] : kFormularios) {
    SCOPED_TRACE(qPrintable(classe));
    const bool periodoLargo = regra.grupo != Grupo::Obrigatoria;
    const relatoriosdemo::Resultado livre = roda(classe, 0, QString(), periodoLargo);
    const relatoriosdemo::Resultado grupo = roda(classe, 1, QStringLiteral("1"), periodoLargo);
    const relatoriosdemo::Resultado todas = roda(classe, 1, QStringLiteral("1,2,3,999"), periodoLargo);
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
