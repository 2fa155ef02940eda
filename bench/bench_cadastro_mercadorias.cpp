// The goods register on the chain database: the search by description (as
// typed, "pesq. parte" checked) and by reference (exact and partial), from
// the button to every found row fetched (what the floor fetches), the first
// goods' items included; and the scroll through the found goods, each step
// loading the goods' items. No field is turned into text beyond what the
// window itself does. isql and the floor run the data sets' own statements
// with the values their parameters hold.
#include "Bancada.h"
#include "catalogue/UnitMercadorias.h"
#include "ibx/IBX.h"
#include "shell/UnitBib.h"
#include "shell/UnitDataModule1.h"
#include "vcl/Buttons.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include <QApplication>
#include <QEvent>

namespace {

// More runs than the default: the figures are a few milliseconds each.
constexpr int kVezes = 11;

// The data set's statement with the values its parameters hold now.
bancada::Comandos DoDataSet(TIBDataSet* ds) { return bancada::DoPrograma(ds->SelectSQL()->Text(), *ds->Params()); }

struct Pesquisa {
  QString nome;
  QString refer, descri;
  bool parteRef = false;
};

}  // namespace

int main(int argc, char** argv) {
  bancada::SemTela();
  QApplication app(argc, argv);
  const QString arquivo = bancada::BancoCadeia();
  auto ref = bancada::Conecta(arquivo);
  auto* bib = new TFormBib(Application);
  bib->Sigla = QStringLiteral("SUPERV");
  auto* dm = new TDataModule1(Application);
  dm->IBDatabase1->DatabaseName = ref->DatabaseName;
  dm->IBDatabase1->Params()->SetText(ref->Params()->Text());
  dm->IBDatabase1->Open();
  dm->IBTransaction1->StartTransaction();
  auto* m = NewForm<TFormMercadorias>(Application);

  auto pesquisa = [&](const Pesquisa& p) {
    m->EditReferPesq->SetText(p.refer);
    m->CheckBoxParteRef->SetChecked(p.parteRef);
    m->EditDescriPesq->SetText(p.descri);
    m->CheckBoxParteDescr->SetChecked(true);
  };
  const Pesquisa pesquisas[] = {
      {QStringLiteral("descrição 'CAMISA SLIM' (parte)"), {}, QStringLiteral("CAMISA SLIM"), false},
      {QStringLiteral("descrição 'CAMISA' (parte)"), {}, QStringLiteral("CAMISA"), false},
      {QStringLiteral("referência '01234' (exata)"), QStringLiteral("01234"), {}, false},
      {QStringLiteral("referência '0123' (parte)"), QStringLiteral("0123"), {}, true},
  };
  try {
    for (const Pesquisa& p : pesquisas) {
      pesquisa(p);
      qint64 linhas = 0;
      bancada::Medida nossa = bancada::Mede([&] {
        m->BitBtnPesquisa->Click();
        m->IBDataSetMercad->FetchAll();
        m->Itens->IBDataSetItens->FetchAll();
        linhas = m->IBDataSetMercad->RecordCount();
      }, kVezes);
      bancada::Comandos sql = DoDataSet(m->IBDataSetMercad);
      // a search that finds nothing loads no items
      if (m->Itens->IBDataSetItens->Active()) sql += bancada::Comandos(QStringLiteral("\n")) + DoDataSet(m->Itens->IBDataSetItens);
      bancada::ImprimeContra(QStringLiteral("pesquisa: ") + p.nome, nossa, ref->DatabaseName, sql, kVezes);
      std::printf("  (%lld mercadorias)\n", static_cast<long long>(linhas));
    }

    // Scrolling through the goods of one search, each step loading the items.
    pesquisa(pesquisas[0]);
    m->BitBtnPesquisa->Click();
    m->IBDataSetMercad->FetchAll();
    bancada::Comandos sql;
    int mercadorias = 0;
    for (m->IBDataSetMercad->First(); !m->IBDataSetMercad->Eof(); m->IBDataSetMercad->Next(), ++mercadorias)
      sql += DoDataSet(m->Itens->IBDataSetItens) + bancada::Comandos(QStringLiteral("\n"));
    qint64 itens = 0;
    bancada::Medida nossa = bancada::Mede([&] {
      itens = 0;
      for (m->IBDataSetMercad->First(); !m->IBDataSetMercad->Eof(); m->IBDataSetMercad->Next()) {
        m->Itens->IBDataSetItens->FetchAll();
        itens += m->Itens->IBDataSetItens->RecordCount();
      }
    }, kVezes);
    bancada::ImprimeContra(QStringLiteral("rolagem com itens (%1 mercadorias)").arg(mercadorias), nossa, ref->DatabaseName, sql, kVezes);
    std::printf("  (%lld itens)\n", static_cast<long long>(itens));
  } catch (const Exception& e) {
    std::fprintf(stderr, "bench_cadastro_mercadorias: %s\n", e.Message.toUtf8().constData());
    return 1;
  }
  m->Close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  delete dm;
  delete bib;
  return 0;
}
