// The branch rule of the report forms, over every report form registered:
// where the branch starts, what a user bound to a branch and a user bound to
// a company group may ask for.
#include "login_fixture.h"
#include "Interacao.h"
#include "ScriptedDialogs.h"
#include "frames/FormGrafico.h"
#include "jvcl/JvValidateEdit.h"
#include "shell/MenuFormularios.h"
#include "vcl/Buttons.h"
#include <QFile>
#include <QPointer>
#include <map>

namespace {

// Where the branch edit starts for a user bound to nothing.
enum class Inicio { Estacao, Vazia };

class FilialRelatorios : public ::testing::Test {
protected:
  // Clears the user's branch, the company and its branches, so the next test starts with a user
  // bound to nothing.
  void TearDown() override {
    FormBib->FilialUsuario.clear();
    FormBib->Empresa = 0;
    FormBib->FiliaisEmpresa.clear();
    LiberaFormularios();
  }
  // The report forms among the registered ones, created as the menu creates them.
  std::map<QString, QPointer<TFormRelatorio>> Relatorios() {
    // Creates each registered class as the menu does, keeps the ones that are report forms and
    // deletes the rest at once; QPointer goes null if a form is destroyed elsewhere.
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
    // Deleting a pointer that has gone null is a no-op, so forms that were already destroyed cause
    // no trouble.
    for (auto& [classe, f] : forms) delete f.data();
    LiberaFormularios();
  }
  AmbienteLogin l;
  ScriptedDialogs dialogos;
};

// Every report form with a branch edit, and where that edit starts.
const std::map<QString, Inicio> kFormularios = {
    {"TFormAoConsumidor", Inicio::Vazia},           {"TFormClientesComConta", Inicio::Vazia},
    {"TFormClientesMaisCompraram", Inicio::Vazia},  {"TFormClientesSemConta", Inicio::Vazia},
    {"TFormComissoes", Inicio::Estacao},            {"TFormComissoesGrupo", Inicio::Estacao},
    {"TFormConsigAberto", Inicio::Estacao},         {"TFormConsigHistor", Inicio::Estacao},
    {"TFormConsultaEstoque", Inicio::Vazia},        {"TFormContasReceber", Inicio::Vazia},
    {"TFormDiferCaixa", Inicio::Estacao},           {"TFormEstatClientes", Inicio::Vazia},
    {"TFormEstatFaixaValor", Inicio::Vazia},        {"TFormFechaConven", Inicio::Vazia},
    {"TFormGerInadimplentes", Inicio::Vazia},       {"TFormGiroEstoque2", Inicio::Vazia},
    {"TFormGiroEstoque5", Inicio::Vazia},           {"TFormGiroPorTamanho", Inicio::Vazia},
    {"TFormGraficoMovimEstoque", Inicio::Vazia},    {"TFormGraficoPagar1", Inicio::Vazia},
    {"TFormGraficoValorEstoque", Inicio::Vazia},    {"TFormGraficoVendas1", Inicio::Vazia},
    {"TFormGraficoVendas2", Inicio::Vazia},         {"TFormGraficoVendas3", Inicio::Vazia},
    {"TFormGraficoVendas4", Inicio::Vazia},         {"TFormGraficoVendasHora", Inicio::Vazia},
    {"TFormInventario", Inicio::Vazia},             {"TFormInventario2", Inicio::Vazia},
    {"TFormInventarioB", Inicio::Vazia},            {"TFormInventarioRetroativo", Inicio::Estacao},
    {"TFormLogSupervisor", Inicio::Vazia},          {"TFormMercadVendidas", Inicio::Estacao},
    {"TFormMercadoriasMaisVendidas", Inicio::Vazia}, {"TFormMovtoCaixa", Inicio::Estacao},
    {"TFormRelatGiroGrade", Inicio::Estacao},       {"TFormRelatMovimEstoque", Inicio::Estacao},
    {"TFormRelatOrdSer", Inicio::Estacao},          {"TFormRelatPrevRecebCT", Inicio::Estacao},
    {"TFormRelatRecebCT", Inicio::Estacao},         {"TFormRelatSugestaoCompra", Inicio::Vazia},
    {"TFormRelatTotalEntradas", Inicio::Vazia},     {"TFormRelatVendasCT", Inicio::Estacao},
    {"TFormResumoMovto", Inicio::Estacao},          {"TFormTotMercPorVendedor", Inicio::Estacao},
    {"TFormVendasMercadForpag", Inicio::Estacao},   {"TFormVendasPorDiaFormaPagto", Inicio::Vazia},
    {"TFormVendasPorLoja", Inicio::Vazia},          {"TFormVendasPorVendedora", Inicio::Vazia},
    {"TFormVendasPorVendedora2", Inicio::Vazia},
};

TEST_F(FilialRelatorios, OndeAFilialComecaEOUsuarioDeUmaFilial) {
  FormBib->Filial = QStringLiteral("2");  // the station's branch
  auto forms = Relatorios();
  std::map<QString, Inicio> comFilial;
  for (auto& [classe, f] : forms)
    if (f->EditFilial) {
      // Only an empty text or the station's "2" is allowed, so one of the two Inicio values is
      // enough to record where the edit starts.
      comFilial[classe] = f->EditFilial->Text().isEmpty() ? Inicio::Vazia : Inicio::Estacao;
      EXPECT_TRUE(f->EditFilial->Text().isEmpty() || f->EditFilial->Text() == QLatin1String("2")) << qPrintable(classe);
      EXPECT_TRUE(f->EditFilial->Enabled()) << qPrintable(classe);
    }
  // The whole map is compared, so a report form that gains or loses a branch edit, or changes
  // where it starts, fails here until kFormularios is updated.
  EXPECT_EQ(comFilial, kFormularios) << "a report form with a branch edit missing from the table, or starting elsewhere";
  Fecha(forms);

  // A user bound to branch 2 reports on it alone, in every form.
  FormBib->FilialUsuario = QStringLiteral("2");
  // The forms are created again after FilialUsuario is set, because each form reads the binding
  // when it is created.
  forms = Relatorios();
  for (auto& [classe, f] : forms)
    if (f->EditFilial) {
      EXPECT_EQ(f->EditFilial->Text(), QStringLiteral("2")) << qPrintable(classe);
      // The edit is disabled, so a branch-bound user cannot type another branch.
      EXPECT_FALSE(f->EditFilial->Enabled()) << qPrintable(classe);
    }
  Fecha(forms);
  // TearDown does not reset the station's branch, so it is put back to "1" here.
  FormBib->Filial = QStringLiteral("1");
}

// A user of a company group whose only branch is "1" types branch 2 in each report form and asks
// for the report.
TEST_F(FilialRelatorios, UsuarioDeUmGrupoNaoPedeFilialDeFora) {
  FormBib->Empresa = 1;
  FormBib->FiliaisEmpresa = QStringLiteral("1");
  auto forms = Relatorios();
  for (auto& [classe, f] : forms) {
    if (!f->EditFilial) continue;
    SCOPED_TRACE(qPrintable(classe));
    // The form is shown first, so the Visible and isVisible checks reflect it on screen.
    ShowAndActivate(f.data());
    if (!f->EditFilial->Visible()) continue;  // a chart whose grouping hides the branch
    auto* grafico = dynamic_cast<TFormGrafico*>(f.data());
    // Charts search through BitBtnPrepararGrafico, and every other report form searches through
    // BitBtn1.
    QWidget* botao = grafico ? static_cast<QWidget*>(grafico->BitBtnPrepararGrafico) : f->BitBtn1;
    if (!botao || !botao->isVisible()) continue;  // a form whose search is not a report button shown now
    Redigita(f->EditFilial, QStringLiteral("2"));
    // The box count is taken first, so each form must add exactly one box, the refusal, which the
    // scripted OK closes.
    const size_t antes = dialogos.Boxes().size();
    dialogos.Answer(QStringLiteral("Usuário sem acesso a esta filial!"), IDOK);
    ClicaBotao(botao);
    LiberaFormularios();
    EXPECT_EQ(dialogos.Boxes().size(), antes + 1);
    // For a chart, the refusal must also leave the chart unshown.
    if (grafico) EXPECT_FALSE(grafico->GraficoMostrado());
  }
  Fecha(forms);
}

}  // namespace
