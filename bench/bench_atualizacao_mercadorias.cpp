// The goods listing of the largest group, from the button to its HTML file,
// and a 10 % sale-price adjustment of the brand with the most goods (rolled
// back each time), on the chain database.
#include "Bancada.h"
#include "catalogue/UnitAtualPrecos.h"
#include "catalogue/UnitListagemMercadorias.h"
#include "ibx/IBX.h"
#include "jvcl/JvDBSearchEdit.h"
#include "os/Paths.h"
#include "os/Shell.h"
#include "shared/SessaoHelpers.h"
#include "vcl/Buttons.h"
#include "vcl/Forms.h"
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

int main(int argc, char** argv) {
  bancada::SemTela();
  QApplication app(argc, argv);
  auto db = bancada::Conecta(bancada::BancoCadeia());
  QTemporaryDir pasta;
  os::SetProgramDir(pasta.filePath(QStringLiteral("programa")));
  QDir().mkpath(os::ReportDir());
  SessaoHelpers().ComandoVisualHtml = [] { return QStringLiteral("B"); };
  os::SetOpener([](const os::OpenRequest&) { return true; });  // no browser

  const QString grupo = bancada::Valor(
      db.get(), QStringLiteral("select first 1 me.grupo from itens it join mercad me on me.codmer = it.codmer "
                               "group by me.grupo order by count(*) desc"));
  auto* form = NewForm<TFormListagemMercadorias>(Application, db.get());
  form->EditGrEstPesq->SetText(grupo);
  size_t linhas = 0;
  ConsultaListagemMercadorias(db.get(), form->Filtro(), [&linhas](const TLinhaListagemMercadorias&) { ++linhas; });
  bancada::Compara(QStringLiteral("listagem de mercadorias de um grupo"), [&] { form->BitBtn1->Click(); },
                   QStringLiteral("select it.codbar, me.descri, me.refer, it.tam, it.comple, me.grupo, gr.descri gr_descri, "
                                  "gr.setor, se.descri se_descri, me.colecao, co.descri co_descri, me.marca, ma.descri ma_descri, "
                                  "se.depto, de.descri de_descri, me.precus, me.preven from itens it "
                                  "left join mercad me on me.codmer = it.codmer left join grest gr on me.grupo = gr.codigo "
                                  "left join setest se on gr.setor = se.codigo left join marcas ma on me.marca = ma.codigo "
                                  "left join colecoes co on co.codigo = me.colecao left join depest de on de.codigo = se.depto "
                                  "where it.codbar > 0 and me.grupo = %1 order by it.codbar;")
                       .arg(grupo),
                   db->DatabaseName);
  std::printf("  (grupo %s, %zu linhas)\n", grupo.toUtf8().constData(), linhas);
  form->Close();
  Application->ProcessMessages();

  // The statement the form runs, in a transaction rolled back each time so
  // the chain's prices stay as they are.
  const QString marca = bancada::Valor(
      db.get(), QStringLiteral("select first 1 marca from mercad group by marca order by count(*) desc"));
  const TComandoSql comando = ComandoAjustePercentual(Currency(10), Currency(0), Currency(0), {.Marca = marca});
  TIBTransaction tr;
  tr.SetDefaultDatabase(db.get());
  TIBSQL sql;
  sql.SetDatabase(db.get());
  sql.SetTransaction(&tr);
  int alteradas = 0;
  bancada::Compara(QStringLiteral("ajuste de 10% nos preços de uma marca"), [&] {
    tr.StartTransaction();
    sql.Close();
    sql.SQL()->SetText(comando.Sql);
    for (auto it = comando.Parametros.cbegin(); it != comando.Parametros.cend(); ++it)
      sql.ParamByName(it.key())->SetValue(it.value());
    sql.ExecQuery();
    alteradas = sql.RowsAffected();
    sql.Close();
    tr.Rollback();
  }, QStringLiteral("update mercad set preven = preven * (1 + cast(10.00 as numeric(9,2)) / 100.00), "
                    "prepro = prepro * (1 + cast(0.00 as numeric(9,2)) / 100.00), "
                    "prepro2 = prepro2 * (1 + cast(0.00 as numeric(9,2)) / 100.00) "
                    "where codmer > 0 and marca = %1;").arg(marca),
     db->DatabaseName);
  std::printf("  (marca %s, %d mercadorias)\n", marca.toUtf8().constData(), alteradas);
  return 0;
}
