// A table edited on a form of several: the insert and the update write only
// the declared columns, rows are found by every key column, and posts and
// deletions are committed at once.
#include "session_fixture.h"
#include "SqlTeste.h"
#include "frames/DadosTabela.h"
#include "frames/LayoutCampos.h"
#include "jvcl/JvDBCombobox.h"
#include "vcl/DBCtrls.h"
#include "vcl/Forms.h"

namespace {

// Builds DT_TESTE with a two-column primary key and two rows, then opens a DadosTabela over it on
// its own read-committed, nowait transaction, giving controls only to NOME and TIPO.
class DadosTabelaTeste : public ::testing::Test {
protected:
  void SetUp() override {
    // OCULTO gets no control and is never declared, so the tests can show that the frame never
    // writes it.
    a.Sql({"create table DT_TESTE (GRUPO integer not null, CODIGO integer not null, NOME varchar(20), "
           "TIPO char(1), OCULTO varchar(20), constraint PK_DT_TESTE primary key (GRUPO, CODIGO))"});
    a.Sql({"insert into DT_TESTE values (1, 1, 'UM', 'A', 'X')", "insert into DT_TESTE values (2, 1, 'DOIS', 'A', 'Y')"});
    a.Conecta();
    form = std::make_unique<TForm>(nullptr);
    // The form is passed as the transaction's owner and is created first, so the transaction goes
    // away with the form.
    tr = new TIBTransaction(form.get());
    tr->SetDefaultDatabase(DataModule1->IBDatabase1);
    for (const char* p : {"read_committed", "rec_version", "nowait"}) tr->Params()->Add(p);
    // GRUPO and CODIGO are both key columns, so a row is matched only when both values agree.
    dados = std::make_unique<DadosTabela>(form.get(), "Teste", tr,
                                          DefinicaoTabela{"DT_TESTE", {"GRUPO", "CODIGO"}, "grupo, codigo"});
    LayoutCampos campos(form.get());
    // TIPO is a combo whose two items each pair a caption with the value stored, so it gets two
    // Values.
    controles = dados->Campos(campos, {{"NOME", "Nome:"}, {"TIPO", "Tipo:", CampoTabela::Tipo::Combo, {{"Alfa", "A"}, {"Beta", "B"}}}});
    dados->Abre();
  }
  // Reads the table through a fresh connection, so only committed work shows; rows are joined by
  // ';' and columns by ','.
  QString Linhas() {
    QStringList r;
    for (const QStringList& l : SqlTeste(a.Banco().Connect()).Linhas("select * from DT_TESTE order by grupo, codigo"))
      r << l.join(',');
    return r.join(';');
  }

  AmbienteSessao a;
  std::unique_ptr<TForm> form;
  TIBTransaction* tr;
  std::unique_ptr<DadosTabela> dados;
  std::vector<QWidget*> controles;
};

TEST_F(DadosTabelaTeste, GravaSoAsColunasDeclaradasPelaChaveInteira) {
  EXPECT_EQ(dynamic_cast<TDBEdit*>(controles.at(0))->Name, "DBTesteNOME");
  auto* combo = dynamic_cast<TJvDBComboBox*>(controles.at(1));
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->Values()->Count(), 2);
  // The columns are the key columns followed by the declared fields, and OCULTO is not among them.
  EXPECT_EQ(dados->Colunas(), QStringList({"GRUPO", "CODIGO", "NOME", "TIPO"}));

  TDataSet* ds = dados->DataSet();
  // Another session changes a column that is not declared after the dataset was opened; the post
  // below must keep MUDOU.
  a.Sql({"update DT_TESTE set OCULTO = 'MUDOU' where grupo = 2"});  // another station, meanwhile
  ASSERT_TRUE(ds->Locate("GRUPO", 2));
  ds->Edit();
  ds->FieldByName("NOME")->SetAsString("NOVO");
  ds->Post();
  EXPECT_EQ(Linhas(), "1,1,UM,A,X;2,1,NOVO,A,MUDOU");

  ds->Insert();
  ds->FieldByName("GRUPO")->SetAsInteger(3);
  ds->FieldByName("CODIGO")->SetAsInteger(1);
  // OCULTO is set on the dataset, but it is not declared, so the insert leaves it null, just like
  // the NOME and TIPO it never set.
  ds->FieldByName("OCULTO")->SetAsString("NAO VAI");
  ds->Post();
  EXPECT_EQ(Linhas(), "1,1,UM,A,X;2,1,NOVO,A,MUDOU;3,1,<null>,<null>,<null>");

  // Row (2,1) shares CODIGO 1 with row (1,1), so the delete must match GRUPO as well to remove
  // only (1,1).
  ASSERT_TRUE(ds->Locate("GRUPO", 1));
  ds->Delete();
  EXPECT_EQ(Linhas(), "2,1,NOVO,A,MUDOU;3,1,<null>,<null>,<null>");
}

}  // namespace
