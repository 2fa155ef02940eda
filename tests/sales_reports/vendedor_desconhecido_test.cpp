// A seller code typed that is not in the sellers' table (EXT, dismissed but
// still on old sales) is refused by name in the commission, goods-sold and
// sales-chart forms; the report never runs for every seller instead.
#include "Interacao.h"
#include "formularios_vendas.h"
#include "jvcl/JvDBSearchComboBox.h"
#include "jvcl/JvDBSearchEdit.h"
#include "jvcl/JvToolEdit.h"
#include "sales_reports/UnitComissoes.h"
#include "sales_reports/UnitGraficoVendas1.h"
#include "sales_reports/UnitMercadVendidas.h"
#include "vcl/Buttons.h"
#include <functional>

using namespace vendas;

namespace {

class VendedorDesconhecido : public FormulariosVendas {};

TEST_F(VendedorDesconhecido, CodigoForaDoCadastroRecusadoPeloNome) {
  // Each case says how to open its form, reach its seller edit and its run button, and tell
  // whether the report was made.
  struct Caso {
    const char* nome;
    std::function<TFormRelatorio*()> abre;
    std::function<TJvDBSearchEdit*(TFormRelatorio*)> vendedor;
    std::function<QWidget*(TFormRelatorio*)> botao;
    std::function<bool(TFormRelatorio*)> relatorioFeito;
  };
  // For the two page forms, "made" means their page file exists.
  auto pagina = [this](const char* nome) {
    return [this, nome](TFormRelatorio*) { return QFile::exists(Pagina(QLatin1String(nome))); };
  };
  // The chart form writes no page, so whether the chart was shown is used instead.
  const Caso casos[] = {
      {"commissions", [this] { return Abre<TFormComissoes>(); },
       [](TFormRelatorio* f) { return static_cast<TFormComissoes*>(f)->EditVendedPesq2; },
       [](TFormRelatorio* f) { return f->BitBtn1; }, pagina("Comissoes")},
      {"goods sold", [this] { return Abre<TFormMercadVendidas>(); },
       [](TFormRelatorio* f) { return static_cast<TFormMercadVendidas*>(f)->EditVendedPesq2; },
       [](TFormRelatorio* f) { return f->BitBtn1; }, pagina("MercadoriasVendidas")},
      {"sales chart", [this] { return Abre<TFormGraficoVendas1>(); },
       [](TFormRelatorio* f) { return static_cast<TFormGraficoVendas1*>(f)->Vendedor.Edit; },
       [](TFormRelatorio* f) { return static_cast<TFormGrafico*>(f)->BitBtnPrepararGrafico; },
       [](TFormRelatorio* f) { return static_cast<TFormGrafico*>(f)->GraficoMostrado(); }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    TFormRelatorio* f = c.abre();
    TJvDBSearchEdit* vendedor = c.vendedor(f);
    Redigita(vendedor, QStringLiteral("EXT"));
    // Tab moves focus off the seller field before its text is checked.
    PressKey(VK_TAB);
    EXPECT_EQ(vendedor->Text(), QStringLiteral("EXT")) << "the code stays as typed";
    // The expected refusal is registered with its exact message before the button is clicked.
    dialogos.Answer(QStringLiteral("Vendedor(a) não cadastrado(a): EXT."), IDOK);
    Clica(c.botao(f));
    LiberaFormularios();
    // The refused code must not fall back to a report for all sellers.
    EXPECT_FALSE(c.relatorioFeito(f));
    // A registered seller is taken as before.
    Redigita(vendedor, QStringLiteral("BIA"));
    PressKey(VK_TAB);
    EXPECT_EQ(vendedor->Text(), QStringLiteral("BIA"));
    // Each form is closed before the next case opens its own.
    f->Close();
    LiberaFormularios();
  }
}

}  // namespace
