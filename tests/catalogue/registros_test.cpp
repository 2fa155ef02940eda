// The reference registers of sales, payments and staff: each opens from its
// menu entry and commits what is inserted, changed and deleted at once; the
// defaults of a new row; technicians numbered apart from employees; the
// database's refusals keep the row in edit; the company's default payment
// condition.
#include "cadastro_fixture.h"
#include "catalogue/UnitCondPagto.h"
#include "catalogue/UnitEmpCartao.h"
#include "catalogue/UnitTecnicos.h"
#include "jvcl/JvDBCombobox.h"
#include "jvcl/JvDBControls.h"
#include "jvcl/JvDBLookup.h"
#include "vcl/DBNavigator.h"
#include "Interacao.h"

namespace {

using Registros = CadastroCatalogo;

// One register in the table-driven test: the menu entry and form class passed to Abre, the table,
// the controls and texts typed for the new row, a where clause that finds it, the columns read
// back, and the expected "|"-joined values after the insert and after the single edit. When the
// edited column is not among those read back, as with EditDiaEnc for EMPCONVEN, alterado equals
// gravado.
struct Registro {
  const char* item;
  const char* classe;
  const char* tabela;
  QList<QPair<QString, QString>> novo;  // control, text typed
  QString onde;                          // finds the new row
  QString colunas;                       // read back
  QString gravado;
  QPair<QString, QString> alteracao;
  QString alterado;
};

TEST_F(Registros, EachOpensFromItsMenuEntryAndCommitsInsertEditAndDelete) {
  // The expected values show what the forms do to the input: "ana" is stored as "ANA" and "Aninha"
  // as "ANINHA"; "251226" typed into a date edit becomes 2026-12-25 (day, month, two-digit year);
  // decimals use a comma, as in "1500,5"; DEBITO and CREDITO are 'S' without being typed.
  const QList<Registro> registros = {
      {"Vendedores", "TFormVended", "VENDED", {{"EditSigla", "ana"}, {"EditApelido", "Aninha"}, {"EditFilial", "2"}},
       "SIGLA = 'ANA'", "SIGLA, APELIDO, FILIAL", "ANA|ANINHA|2", {"EditApelido", "Ana B"}, "ANA|ANA B|2"},
      {"EmpresasDeCartao", "TFormEmpCartao", "EMPCARTAO", {{"EditCodigo", "7"}, {"EditNomFan", "Rede"}, {"EditTaxCre24x", "3,5"}},
       "CODIGO = 7", "NOMFAN, DEBITO, CREDITO, TAXCRE24X", "Rede|S|S|3,5", {"EditNomFan", "Rede Card"}, "Rede Card|S|S|3,5"},
      {"EmpresasdeConvenios", "TFormEmpConven", "EMPCONVEN", {{"EditCodigo", "12"}, {"EditRazSoc", "Prefeitura"}},
       "CODIGO = 12", "RAZSOC, PEDAUT, PEDMAT, PEDNOM", "Prefeitura|S|S|S", {"EditDiaEnc", "25"}, "Prefeitura|S|S|S"},
      {"CondPagto", "TFormCondPagto", "CONDPAG", {{"EditCodigo", "3"}, {"EditDescricao", "3x sem juros"}, {"EditQtdeParc", "3"}},
       "CODIGO = 3", "DESCRICAO, QTDE_PARC, TIPO_PRAZO, PRECO_BASE", "3x sem juros|3|2|1", {"EditQtdeParc", "4"},
       "3x sem juros|4|2|1"},
      {"EmpCredTerc", "TFormEmpCredTerc", "EMPCRED", {{"EditCodigo", "5"}, {"EditRazSoc", "Financeira"}},
       "CODIGO = 5", "RAZSOC, FORMATO_CONTRAT", "Financeira|", {"EditFormatoContrat", "999-99"}, "Financeira|999-99"},
      {"Feriados1", "TFormFeriados", "FERIADOS", {{"EditData", "251226"}, {"EditDescricao", "Natal"}},
       "DATA = '2026-12-25'", "DESCRICAO", "Natal", {"EditDescricao", "Natal de Jesus"}, "Natal de Jesus"},
      {"DomingosTrabalhados1", "TFormDomingos", "DOMINGOS", {{"EditData", "201226"}, {"EditDescricao", "Antes do Natal"}},
       "DATA = '2026-12-20'", "DESCRICAO", "Antes do Natal", {"EditDescricao", "Vendas de Natal"}, "Vendas de Natal"},
      {"Funcionarios1", "TFormFuncion", "FUNCION", {{"EditNome", "Jose Silva"}, {"EditSalario", "1500,5"}},
       "NOME = 'Jose Silva'", "SALARIO, APELIDO", "1500,5|", {"EditApelido", "Ze"}, "1500,5|Ze"},
      {"Bancos1", "TFormBancos", "BANCOS", {{"EditCodigo", "341"}, {"EditNome", "Itau"}},
       "CODIGO = 341", "NOME", "Itau", {"EditNome", "Itau Unibanco"}, "Itau Unibanco"},
      {"Tecnicos1", "TFormTecnicos", "TECNICOS", {{"EditNome", "Carlos"}, {"EditApelido", "Cacá"}},
       "NOME = 'Carlos'", "APELIDO", "Cacá", {"EditApelido", "Carlão"}, "Carlão"},
  };
  // SCOPED_TRACE tags every failure with the form class; a failed ASSERT on Abre ends the whole
  // test, not just this register.
  for (const Registro& r : registros) {
    SCOPED_TRACE(r.classe);
    ASSERT_TRUE(Abre(r.item, r.classe));
    EXPECT_TRUE(f->isVisible());
    // Built once per register, e.g. "select SIGLA, APELIDO, FILIAL from VENDED where SIGLA =
    // 'ANA'", and reused after the insert, the edit and the delete.
    const QString sql = QStringLiteral("select %1 from %2 where %3").arg(r.colunas, r.tabela, r.onde);
    ClicaNavegador(f->DBNavigator1, nbInsert);
    EXPECT_EQ(Estado(), TDataSetState::dsInsert);
    // Insert must move focus to the form's first field, which the later TypeText calls in other
    // tests rely on.
    EXPECT_TRUE(f->PrimeiroCampo && f->PrimeiroCampo->hasFocus());
    for (const auto& [controle, texto] : r.novo) Redigita(Controle(controle), texto);
    ClicaNavegador(f->DBNavigator1, nbPost);
    EXPECT_EQ(Estado(), TDataSetState::dsBrowse);
    EXPECT_EQ(Linha(sql), r.gravado);

    // No edit button is pressed: typing into the data-aware control is what puts the row in edit
    // before the post.
    Redigita(Controle(r.alteracao.first), r.alteracao.second);
    ClicaNavegador(f->DBNavigator1, nbPost);
    EXPECT_EQ(Linha(sql), r.alterado);

    // The answer is queued before the click because the navigator's delete confirmation is modal;
    // IDOK lets the delete go through.
    a.dialogos.Answer(SDeleteRecordQuestion, IDOK);
    ClicaNavegador(f->DBNavigator1, nbDelete);
    EXPECT_TRUE(Linhas(sql).isEmpty());
    // Deleted through the guarded pointer, then messages are processed so pending events of this
    // form are handled before the next register opens.
    delete f.data();
    Application->ProcessMessages();
  }
}

TEST_F(Registros, TheNavigatorsInsertGivesOneNewRowWithTheRegistersDefaults) {
  struct Caso {
    const char* item;
    const char* classe;
    QStringList campos;
    QString valores;
  };
  const QList<Caso> casos = {
      {"EmpresasDeCartao", "TFormEmpCartao", {"DEBITO", "CREDITO", "NOMFAN"}, "S|S|"},
      {"EmpresasdeConvenios", "TFormEmpConven", {"PEDAUT", "PEDMAT", "PEDNOM", "MAXPAR"}, "S|S|S|"},
      {"CondPagto", "TFormCondPagto", {"TIPO_PRAZO", "PRECO_BASE", "COM_ENTRADA"}, "2|1|"},
      {"Funcionarios1", "TFormFuncion", {"NOME", "APELIDO"}, "|"},
      {"Tecnicos1", "TFormTecnicos", {"NOME", "APELIDO"}, "|"},
      {"Vendedores", "TFormVended", {"SIGLA", "NOME"}, "|"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.classe);
    ASSERT_TRUE(Abre(c.item, c.classe));
    // All rows are fetched first so RecordCount is the full count and the grid comparison below is
    // exact.
    f->IBDataSet1->FetchAll();
    ClicaNavegador(f->DBNavigator1, nbInsert);
    EXPECT_EQ(Estado(), TDataSetState::dsInsert);
    EXPECT_EQ(f->DBGrid1->RowCountShown(), f->IBDataSet1->RecordCount() + 1) << "exactly one new row";
    QStringList valores;
    // Empty fields show as nothing between pipes: "S|S|" means DEBITO and CREDITO are 'S' and
    // NOMFAN is empty.
    for (const QString& campo : c.campos) valores << Campo(campo);
    EXPECT_EQ(valores.join(QLatin1Char('|')), c.valores);
    // For registers whose first checked field is NOME, the empty value must be an empty string,
    // not null.
    if (c.campos.first() == QLatin1String("NOME")) {
      EXPECT_FALSE(f->IBDataSet1->FieldByName("NOME")->IsNull());
    }
    ClicaNavegador(f->DBNavigator1, nbCancel);
    delete f.data();
  }
  // The two counts are joined as text, so "00" means neither FUNCION nor TECNICOS gained a row
  // from inserts that were cancelled.
  EXPECT_EQ(Linha("select count(*) from FUNCION") + Linha("select count(*) from TECNICOS"), "00")
      << "no row posted by the insert button itself";
}

TEST_F(Registros, TechniciansAreNumberedFromTheirOwnGeneratorPastTheCodesInUse) {
  // Code 4 already exists, the employees' generator is set to 30 and the technicians' generator is
  // still 0. The expected codes 5 and 6 come after the highest code in use, not from 0 + 1 and not
  // from 30.
  a.Sql({"insert into TECNICOS (CODIGO, NOME) values (4, 'ANTIGO')", "set generator GEN_FUNCION_ID to 30"});
  ASSERT_EQ(Gerador("GEN_TECNICOS_ID"), 0);
  auto* t = Abre<TFormTecnicos>("Tecnicos1", "TFormTecnicos");
  ASSERT_TRUE(t);
  for (const char* nome : {"PRIMEIRO", "SEGUNDO"}) {
    ClicaNavegador(f->DBNavigator1, nbInsert);
    // Typed into the focused first field, which is the name on this form.
    TypeText(nome);
    ClicaNavegador(f->DBNavigator1, nbPost);
    EXPECT_EQ(Estado(), TDataSetState::dsBrowse);
  }
  EXPECT_EQ(Linhas("select CODIGO, NOME from TECNICOS order by CODIGO"),
            QStringList({"4|ANTIGO", "5|PRIMEIRO", "6|SEGUNDO"}));
  EXPECT_EQ(Gerador("GEN_FUNCION_ID"), 30) << "the employees' numbers are left alone";
}

TEST_F(Registros, ARefusedPostShowsTheDatabasesMessageAndKeepsTheRowInEdit) {
  a.Sql({"insert into BANCOS (CODIGO, NOME) values (1, 'BANCO DO BRASIL')"});
  ASSERT_TRUE(Abre("Bancos1", "TFormBancos"));
  ClicaNavegador(f->DBNavigator1, nbInsert);
  // The code field has focus after insert; "1" duplicates the existing BANCO DO BRASIL row.
  TypeText("1");
  Redigita(Controle("EditNome"), "Repetido");
  a.dialogos.Answer(IDOK);
  ClicaNavegador(f->DBNavigator1, nbPost);
  ASSERT_EQ(a.dialogos.Boxes().size(), 1u);
  EXPECT_EQ(a.dialogos.Boxes()[0].text, "Já existe um registro com CODIGO = 1 (tabela BANCOS). Nada foi gravado: informe "
                                        "outro valor.");
  // After the refusal the row is still being inserted, so the user can correct the key; the second
  // post with 104 succeeds.
  EXPECT_EQ(Estado(), TDataSetState::dsInsert);
  EXPECT_EQ(dynamic_cast<TDBEdit*>(Controle("EditNome"))->Text(), "Repetido") << "the input is kept";
  Redigita(Controle("EditCodigo"), "104");
  ClicaNavegador(f->DBNavigator1, nbPost);
  EXPECT_EQ(Linha("select NOME from BANCOS where CODIGO = 104"), "Repetido");
  delete f.data();

  // A required key left empty.
  ASSERT_TRUE(Abre("EmpCredTerc", "TFormEmpCredTerc"));
  ClicaNavegador(f->DBNavigator1, nbInsert);
  Redigita(Controle("EditRazSoc"), "Sem Codigo");
  a.dialogos.Answer(IDOK);
  ClicaNavegador(f->DBNavigator1, nbPost);
  // Boxes keeps every box shown in the test, so the new message is at index 1, after the
  // duplicate-key one.
  ASSERT_EQ(a.dialogos.Boxes().size(), 2u);
  EXPECT_TRUE(a.dialogos.Boxes()[1].text.contains("CODIGO")) << a.dialogos.Boxes()[1].text.toStdString();
  EXPECT_EQ(Estado(), TDataSetState::dsInsert);
  EXPECT_TRUE(Linhas("select * from EMPCRED").isEmpty());
}

TEST_F(Registros, ChangingATypedKeyMovesTheRowToTheNewKey) {
  a.Sql({"insert into FERIADOS (DATA, DESCRICAO) values ('2026-11-02', 'FINADOS')",
         "insert into VENDED (SIGLA, APELIDO) values ('MARIA', 'MARIA')"});
  ASSERT_TRUE(Abre("Feriados1", "TFormFeriados"));
  ASSERT_TRUE(f->IBDataSet1->Locate("DESCRICAO", "FINADOS"));
  // "031126" moves FINADOS from 02/11/26 to 03/11/26; a single remaining row shows it was moved,
  // not copied.
  Redigita(Controle("EditData"), "031126");
  ClicaNavegador(f->DBNavigator1, nbPost);
  EXPECT_EQ(Linhas("select DATA from FERIADOS"), QStringList({"03/11/26"}));
  delete f.data();

  ASSERT_TRUE(Abre("Vendedores", "TFormVended"));
  ASSERT_TRUE(f->IBDataSet1->Locate("APELIDO", "MARIA"));
  // Typed lowercase and stored as "MARI"; again only one VENDED row remains.
  Redigita(Controle("EditSigla"), "mari");
  ClicaNavegador(f->DBNavigator1, nbPost);
  EXPECT_EQ(Linhas("select SIGLA, APELIDO from VENDED"), QStringList({"MARI|MARIA"}));
}

TEST_F(Registros, TheCardCompanyEditsEveryFeeAndTerm) {
  auto* e = Abre<TFormEmpCartao>("EmpresasDeCartao", "TFormEmpCartao");
  ASSERT_TRUE(e);
  // 79 columns in the form's column list; the loop below checks the edits for installments 2 to
  // 24.
  EXPECT_EQ(TFormEmpCartao::Colunas().size(), 79);
  for (int n = 2; n <= 24; ++n) {
    ASSERT_TRUE(e->EditTaxCre[n] && e->EditPraCre[n] && e->EditPraCreD[n]);
    // For example n = 2 binds to "PRACRE2XD".
    EXPECT_EQ(e->EditPraCreD[n]->DataField(), QStringLiteral("PRACRE%1XD").arg(n));
  }
  EXPECT_FALSE(e->EditPraCreD[1]) << "one payment has no second term";
  // A picture of the window for a person to look at.
  EXPECT_TRUE(e->grab().save(TestDatabase::OutputDir() + "/empcartao_register.png", "PNG"));
}

// Two conditions are seeded and PAREMP points to condition 1 before the base SetUp runs and before
// the form opens, so its queries see them.
class CondicaoPadrao : public CadastroCatalogo {
protected:
  void SetUp() override {
    a.Sql({"insert into CONDPAG (CODIGO, DESCRICAO, TIPO_PRAZO, PRECO_BASE, PRIMEIRO_PRAZO, VALOR_MIN_PARC, "
           "ACEITAPROMOCAO2) values (1, 'A VISTA', 1, 1, 0, 0, 'N')",
           "insert into CONDPAG (CODIGO, DESCRICAO, TIPO_PRAZO, PRECO_BASE, PRIMEIRO_PRAZO, VALOR_MIN_PARC, "
           "ACEITAPROMOCAO2) values (2, '2X', 2, 1, 30, 50.25, 'S')",
           "update PAREMP set CONDPAG_PADRAO = 1"});
    CadastroCatalogo::SetUp();
    c = Abre<TFormCondPagto>("CondPagto", "TFormCondPagto");
    ASSERT_TRUE(c);
  }
  TFormCondPagto* c = nullptr;
};

TEST_F(CondicaoPadrao, TheChosenConditionIsWrittenToTheCompanyWithItsPostButton) {
  EXPECT_EQ(c->ComboCondPag->Text(), "A VISTA");
  // The second navigator edits the company's single row; it cannot insert one.
  EXPECT_FALSE(c->DBNavigator2->Button(nbInsert)->isVisible());
  c->ComboCondPag->SetFocus();
  // Choosing "2X" in the combo puts PAREMP in edit and copies the code 2 into EditCondPag;
  // cancelling restores "A VISTA".
  c->ComboCondPag->setCurrentIndex(c->ComboCondPag->findText("2X"));
  EXPECT_EQ(c->IBDataSetParEmp->State(), TDataSetState::dsEdit);
  EXPECT_EQ(c->EditCondPag->Text(), "2");
  ClicaNavegador(c->DBNavigator2, nbCancel);
  EXPECT_EQ(c->ComboCondPag->Text(), "A VISTA");

  Redigita(c->EditCondPag, "2");
  ClicaNavegador(c->DBNavigator2, nbPost);
  // Only the first column, CONDPAG_PADRAO, is compared.
  EXPECT_EQ(Linha("select CONDPAG_PADRAO, VERSAO_BD from PAREMP").section('|', 0, 0), "2");
  EXPECT_EQ(c->ComboCondPag->Text(), "2X");
}

TEST_F(CondicaoPadrao, OnlyTheTablePriceCanBeChosenAndHiddenColumnsAreKept) {
  ASSERT_TRUE(c->IBDataSet1->Locate("CODIGO", 2));
  Redigita(c->EditDescricao, "2X SEM JUROS");
  a.dialogos.Answer("Opção Ainda Não Disponível no Sistema!", IDOK);
  c->ComboPrecoRef->SetFocus();
  c->ComboPrecoRef->setCurrentIndex(2);
  // setCurrentIndex does not emit activated in Qt, so the signal is emitted by hand to run the
  // form's handler.
  emit c->ComboPrecoRef->activated(2);
  ASSERT_EQ(a.dialogos.Boxes().size(), 1u);
  // 48 is MB_ICONEXCLAMATION; the combo is then put back to index 0.
  EXPECT_EQ(a.dialogos.Boxes()[0].flags & 0xFFFF, 48);
  EXPECT_EQ(c->ComboPrecoRef->ItemIndex(), 0);
  ClicaNavegador(f->DBNavigator1, nbPost);
  // The post keeps PRIMEIRO_PRAZO 30, VALOR_MIN_PARC 50,25 and ACEITAPROMOCAO2 'S', which the form
  // does not show.
  EXPECT_EQ(Linha("select DESCRICAO, PRECO_BASE, PRIMEIRO_PRAZO, VALOR_MIN_PARC, ACEITAPROMOCAO2 from CONDPAG "
                  "where CODIGO = 2"),
            "2X SEM JUROS|1|30|50,25|S");
}

}  // namespace
