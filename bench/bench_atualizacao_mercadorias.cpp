// The goods listing of a small group, of the largest group and of the whole
// catalogue, from the button to its HTML file, and a 10 % sale-price adjustment of the brand with the most goods (rolled
// back each time), on the chain database.
#include "Bancada.h"
#include "catalogue/UnitAtualPrecos.h"
#include "catalogue/UnitListagemMercadorias.h"
#include "ibx/IBX.h"
#include "jvcl/JvDBSearchEdit.h"
#include "os/Paths.h"
#include "os/Shell.h"
#include "shared/SessaoHelpers.h"
#include "shell/UnitDataModule1.h"
#include "vcl/Buttons.h"
#include "vcl/Forms.h"
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

int main(int argc, char** argv) {
  bancada::SemTela();
  QApplication app(argc, argv);
  const QString arquivo = bancada::BancoCadeia();
  auto db = bancada::Conecta(arquivo);
  QTemporaryDir pasta;
  os::SetProgramDir(pasta.filePath(QStringLiteral("programa")));
  QDir().mkpath(os::ReportDir());
  SessaoHelpers().ComandoVisualHtml = [] { return QStringLiteral("B"); };
  QString pagina;
  os::SetOpener([&](const os::OpenRequest& r) {  // no browser
    pagina = r.path;
    return true;
  });
  // The form as the menu opens it: on the data module's connection, whose
  // lookup lists the group pair finds a typed code in.
  auto* dm = new TDataModule1(Application);
  dm->IBDatabase1->DatabaseName = db->DatabaseName;
  dm->IBDatabase1->Params()->SetText(db->Params()->Text());
  dm->IBDatabase1->Open();
  dm->IBTransaction1->StartTransaction();

  // One group of about 2,000 items, the largest group, then the whole
  // catalogue: the peak memory printed after each shows whether the listing
  // grows with its rows (the smallest first, as the peak only grows).
  const QString pequeno = bancada::Valor(
      db.get(), QStringLiteral("select first 1 me.grupo from itens it join mercad me on me.codmer = it.codmer "
                               "where it.codbar > 0 group by me.grupo order by abs(count(*) - 2000), 1"));
  const QString maior = bancada::Valor(
      db.get(), QStringLiteral("select first 1 me.grupo from itens it join mercad me on me.codmer = it.codmer "
                               "where it.codbar > 0 group by me.grupo order by count(*) desc, 1"));
  const QString listagem = QStringLiteral(
      "select it.codbar, me.descri, me.refer, it.tam, it.comple, me.grupo, gr.descri gr_descri, "
      "gr.setor, se.descri se_descri, me.colecao, co.descri co_descri, me.marca, ma.descri ma_descri, "
      "se.depto, de.descri de_descri, me.precus, me.preven from itens it "
      "left join mercad me on me.codmer = it.codmer left join grest gr on me.grupo = gr.codigo "
      "left join setest se on gr.setor = se.codigo left join marcas ma on me.marca = ma.codigo "
      "left join colecoes co on co.codigo = me.colecao left join depest de on de.codigo = se.depto "
      "where it.codbar > 0%1 order by it.codbar");
  const struct {
    QString nome, grupo;
  } listagens[] = {{QStringLiteral("listagem de mercadorias de um grupo pequeno"), pequeno},
                   {QStringLiteral("listagem de mercadorias do maior grupo"), maior},
                   {QStringLiteral("listagem de mercadorias, catálogo inteiro"), QString()}};
  for (const auto& l : listagens) {
    auto* form = NewForm<TFormListagemMercadorias>(Application);
    form->EditGrEstPesq->SetText(l.grupo);
    if (form->EditGrEstPesq->Text().trimmed() != l.grupo) {
      std::fprintf(stderr, "o grupo %s não ficou no filtro da listagem\n", l.grupo.toUtf8().constData());
      return 1;
    }
    const QString condicao = l.grupo.isEmpty() ? QString() : QStringLiteral(" and me.grupo = ") + l.grupo;
    bancada::Compara(l.nome, [&] { form->BitBtn1->Click(); }, listagem.arg(condicao) + QStringLiteral(";"),
                     db->DatabaseName);
    // The page's rows against the count of isql's statement.
    QFile f(pagina);
    qint64 linhasPagina = 0;  // the rows of the page's last table, less its column titles
    bool naTabela = false;
    if (f.open(QIODevice::ReadOnly))
      while (!f.atEnd()) {
        const QByteArray linha = f.readLine();
        const qsizetype tabela = linha.lastIndexOf("<table ");
        if (tabela >= 0) {
          naTabela = true;
          linhasPagina = -1 + linha.mid(tabela).count("<tr");
        } else if (linha.contains("</table>")) {
          naTabela = false;
        } else if (naTabela) {
          linhasPagina += linha.count("<tr");
        }
      }
    const QString contagem = bancada::Valor(
        db.get(), QStringLiteral("select count(*) from (%1)").arg(listagem.arg(condicao).section(QStringLiteral(" order by"), 0, 0)));
    std::printf("  (grupo %s: página %lld linhas, isql %s)\n", l.grupo.isEmpty() ? "todos" : l.grupo.toUtf8().constData(),
                linhasPagina, contagem.toUtf8().constData());
    form->Close();
    Application->ProcessMessages();
  }

  // The statement the form runs, in a transaction rolled back each time so
  // the chain's prices stay as they are.
  const QString marca = bancada::Valor(
      db.get(), QStringLiteral("select first 1 marca from mercad group by marca order by count(*) desc"));
  const TSql comando = ComandoAjustePercentual(Currency(10), Currency(0), Currency(0), {.Marca = marca});
  TIBTransaction tr;
  tr.SetDefaultDatabase(db.get());
  TIBSQL sql;
  sql.SetDatabase(db.get());
  sql.SetTransaction(&tr);
  int alteradas = 0;
  bancada::Compara(QStringLiteral("ajuste de 10% nos preços de uma marca"), [&] {
    tr.StartTransaction();
    sql.Close();
    sql.SQL()->SetText(comando.Texto());
    comando.Liga(sql.Params());
    sql.ExecQuery();
    alteradas = sql.RowsAffected();
    sql.Close();
  }, QStringLiteral("update mercad set preven = preven * (1 + cast(10.00 as numeric(9,2)) / 100.00), "
                    "prepro = prepro * (1 + cast(0.00 as numeric(9,2)) / 100.00), "
                    "prepro2 = prepro2 * (1 + cast(0.00 as numeric(9,2)) / 100.00) "
                    "where codmer > 0 and marca = %1;").arg(marca),
     db->DatabaseName, 5, [&] { tr.Rollback(); });
  std::printf("  (marca %s, %d mercadorias)\n", marca.toUtf8().constData(), alteradas);
  return 0;
}
