// Every report of the main menu, opened on the demo shop with its default
// filters (the system date is the day the demo was made), shows data.
//
// A report page is empty when it has no data rows: its title, filter and
// column-heading rows, and the total rows it writes even with nothing to
// total, are the rows the same report shows on a shop with nothing posted
// (the test template). A page with no more rows than that, and the same
// figures in them (a summary of fixed lines all at zero), is empty. A report
// the empty shop cannot run (it lacks the company or list the report asks
// for) is measured against the demo's own page for a year with nothing
// posted, when its page follows the period. A chart is empty when "Preparar Gráfico" gives no point with a
// value.
#include "DemoConstruido.h"
#include "RelatoriosDemo.h"
#include "shell/MenuFormularios.h"
#include <QMap>
#include <functional>

using namespace bancodb;
using namespace relatoriosdemo;

namespace {

// Lists of reference data the upgrade loads, the same on every shop: their
// rows are data however empty the shop is.
const char* const kListasDeReferencia[] = {"TFormListagemNcm"};

// Opens every report entry of the menu on a copy of `origem` as the menu
// opens it, presses its button with the defaults and counts the rows of the
// page (and the points of a chart). Keyed by "menu item/class".
QMap<QString, Resultado> RodaRelatorios(const QString& origem, const std::function<void(TForm*)>& antes = {}) {
  QMap<QString, Resultado> r;
  AmbienteLogin l(origem);
  FormBib->ComandoVisualHtml = QStringLiteral("B");
  ScriptedDialogs dialogos;
  dialogos.AllowUnexpected = true;
  for (const TEntradaMenuFormulario& e : TabelaMenuFormularios()) {
    const QString item = QLatin1String(e.Item), classe = QLatin1String(e.Classe);
    const TFabricaFormulario fabrica = FabricaDoMenu(item, classe);
    if (!fabrica) continue;
    TForm* form = fabrica(Application);
    auto* relatorio = dynamic_cast<TFormRelatorio*>(form);
    auto* grafico = dynamic_cast<TFormGrafico*>(form);
    if (!relatorio || (!grafico && !relatorio->BitBtn1)) {
      delete form;
      LiberaFormularios();
      continue;
    }
    const Resultado res = Roda(form, classe, l, dialogos, false, antes);
    r.insert(item + QLatin1Char('/') + classe, res);
    form->Close();
    LiberaFormularios();
  }
  dialogos.Clear();
  return r;
}

// The period typed as a year before the demo's first day.
void AnoSemMovimento(TForm* form) {
  for (const char* campo : {"EditDatIni", "EditDatFim"})
    if (auto* w = form->findChild<QWidget*>(QLatin1String(campo)); w && w->isVisible() && w->isEnabled())
      Redigita(w, QLatin1String(campo) == QLatin1String("EditDatIni") ? QStringLiteral("01/01/01")
                                                                       : QStringLiteral("31/12/01"));
}

}  // namespace

TEST(DemoRelatorios, EveryReportOfTheMenuShowsDataOnTheDemo) {
  QString erro;
  const QString demo = DemoConstruido::Caminho(&erro);
  ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();

  const QMap<QString, Resultado> vazio = RodaRelatorios(TestDatabase::TemplatePath());
  const QMap<QString, Resultado> loja = RodaRelatorios(demo);
  const QMap<QString, Resultado> lojaSemMovimento = RodaRelatorios(demo, AnoSemMovimento);
  ASSERT_FALSE(loja.isEmpty());
  for (auto it = loja.cbegin(); it != loja.cend(); ++it) {
    const Resultado& d = it.value();
    Resultado v = vazio.value(it.key());
    // A report whose page does not follow the period (stock positions) has
    // no such page to be measured against.
    if (v.linhas < 0 && lojaSemMovimento.value(it.key()).numeros != d.numeros) v = lojaSemMovimento.value(it.key());
    const std::string msgs = d.mensagens.join(QStringLiteral(" | ")).toStdString();
    if (d.pontos >= 0) {
      // The page of a chart is its points; a chart is empty when no point has a value.
      EXPECT_GT(d.pontos, 0) << it.key().toStdString() << ": chart without a value; " << msgs;
      continue;
    }
    bool referencia = false;
    for (const char* c : kListasDeReferencia) referencia |= it.key().endsWith(QLatin1Char('/') + QLatin1String(c));
    if (d.pontos < 0 || d.linhas >= 0 || v.linhas >= 0) {
      EXPECT_GE(d.linhas, 0) << it.key().toStdString() << ": no page; " << msgs;
      if (d.linhas >= 0 && !referencia) {
        EXPECT_TRUE(d.linhas > v.linhas || d.numeros != v.numeros) << it.key().toStdString() << ": empty page (" << d.linhas
                                    << " rows, as on a shop with nothing posted; figures "
            << d.numeros.mid(0, 40).join(QLatin1Char(' ')).toStdString() << "); " << msgs;
      }
    }
  }
}
