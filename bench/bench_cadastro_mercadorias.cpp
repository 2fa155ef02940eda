// The goods register on the chain database: the search by description (as
// typed, "pesq. parte" checked) and by reference (exact and partial), from
// the button to every found row read as the grid shows it, the first goods'
// items included; and the scroll through the found goods, each step loading
// the goods' items. The isql counterparts run the same statements with the
// values written in.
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

// Every field of every fetched row as text, as the grid would paint them.
qint64 LeTudo(TDataSet* ds) {
  ds->FetchAll();
  qint64 n = 0;
  for (int linha : ds->VisibleRows())
    for (int i = 0; i < ds->FieldCount(); ++i) n += ds->DisplayTextAt(linha, ds->Fields(i)).size();
  return n;
}

QString SqlItens(const QString& codmer) {
  return QStringLiteral("select * from itens where codmer = %1 order by comple,tam;").arg(codmer);
}

struct Pesquisa {
  QString nome;
  QString refer, descri;
  bool parteRef = false;
  QString condicaoIsql;  // the register's condition with the typed value written in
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
      {QStringLiteral("descrição 'CAMISA SLIM' (parte)"), {}, QStringLiteral("CAMISA SLIM"), false,
       QStringLiteral("upper(descri) like upper('%CAMISA SLIM%')")},
      {QStringLiteral("descrição 'CAMISA' (parte)"), {}, QStringLiteral("CAMISA"), false,
       QStringLiteral("upper(descri) like upper('%CAMISA%')")},
      {QStringLiteral("referência '01234' (exata)"), QStringLiteral("01234"), {}, false, QStringLiteral("refer = '01234'")},
      {QStringLiteral("referência '0123' (parte)"), QStringLiteral("0123"), {}, true, QStringLiteral("refer like '%0123%'")},
  };
  try {
    for (const Pesquisa& p : pesquisas) {
      pesquisa(p);
      qint64 linhas = 0;
      bancada::Medida nossa = bancada::Mede([&] {
        m->BitBtnPesquisa->Click();
        LeTudo(m->IBDataSetMercad);
        LeTudo(m->IBDataSetItens);
        linhas = m->IBDataSetMercad->RecordCount();
      }, kVezes);
      const QString primeira = m->IBDataSetMercad->FieldByName(QStringLiteral("CODMER"))->AsString();
      QString sql = QStringLiteral("select * from MERCAD where %1 order by upper(descri);\n").arg(p.condicaoIsql);
      if (!primeira.isEmpty()) sql += SqlItens(primeira);  // a search that finds nothing loads no items
      bancada::ImprimeContra(QStringLiteral("pesquisa: ") + p.nome, nossa, ref->DatabaseName, sql, kVezes);
      std::printf("  (%lld mercadorias)\n", static_cast<long long>(linhas));
    }

    // Scrolling through the goods of one search, each step loading the items.
    pesquisa(pesquisas[0]);
    m->BitBtnPesquisa->Click();
    m->IBDataSetMercad->FetchAll();
    QStringList codigos;
    QString sql;
    for (int linha : m->IBDataSetMercad->VisibleRows()) {
      const QString c = m->IBDataSetMercad->AsStringAt(linha, m->IBDataSetMercad->FieldByName(QStringLiteral("CODMER")));
      codigos << c;
      sql += SqlItens(c) + QLatin1Char('\n');
    }
    qint64 itens = 0;
    bancada::Medida nossa = bancada::Mede([&] {
      itens = 0;
      for (m->IBDataSetMercad->First(); !m->IBDataSetMercad->Eof(); m->IBDataSetMercad->Next()) {
        LeTudo(m->IBDataSetItens);
        itens += m->IBDataSetItens->RecordCount();
      }
    }, kVezes);
    bancada::ImprimeContra(QStringLiteral("rolagem com itens (%1 mercadorias)").arg(codigos.size()), nossa, ref->DatabaseName, sql, kVezes);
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
